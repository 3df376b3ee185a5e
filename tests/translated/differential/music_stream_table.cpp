// The music stream: the eight play entries of the stream ring and the
// play's start in its three modes, the pending effect merged into each
// arriving sector, the positioned start, the end handler, the music change
// and its resume. The play-entry and play-request writers, the converters,
// the sound-map and attenuation routines, the multiplication and the
// status and seek wrappers are the translated ones; a kernel answers the
// system calls and notes each one's registers in emulated memory (so both
// runs' calls are compared too); the stream preparation, the play start and
// abort and the actor scripts are stand-ins that note their calls.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/call_log_standins.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace music_stream_table {
namespace {

constexpr uint32_t kEnded = 0x10798c, kMerge = 0x107a5c, kSeek = 0x107b1e, kStart = 0x107b7c;
constexpr uint32_t kChange = 0x107df4, kResume = 0x107ec2, kStreamMap = 0x1078a0;

// The stand-ins, numbered from 1 in this order.
enum Callee { kPrepare = 1, kPrepareC, kSelect, kSetupChannel, kStartPlay, kAbort, kActorScript };
const std::vector<uint32_t> kStandins = {0x115c48, 0x115d82, 0x115ae4, 0x115b20, 0x114aa8, 0x10c834, 0x100856};

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kOptions = kModuleA6 - 0x8000 + 0x11BA;  // the play library's option bytes
constexpr uint32_t kGameState = 0x10000;
constexpr uint32_t kMap1 = 0x12000, kMap2 = 0x12040;
constexpr uint32_t kRequests = 0x12100, kMusicNumbers = 0x12300, kActor = 0x12400, kType = 0x12440, kPlayer = 0x12480;
constexpr uint32_t kKernelCursor = 0x13000, kKernelError = 0x13004, kKernelPosition = 0x13008;
constexpr uint32_t kKernelLog = 0x13010, kKernelLogEnd = 0x14000;
constexpr uint32_t kRecord = 36;  // the code, D0-D6 and A0 of one call
constexpr uint32_t kRing = 0x18000, kMusicBlock = 0x1B000, kEffects = 0x20000;
constexpr uint32_t kEnd = 0x27000;
constexpr uint32_t kSector = 2304;

constexpr uint32_t kPath = 3, kMapId1 = 0x21, kMapId2 = 0x22, kDefaultPath = 7, kChangePath = 9;
constexpr uint32_t kRequestSize = 40, kAtten = 0x0F0F0000;

// ---- The kernel: every call noted, success or the error the state chose

uint32_t kernel(uint32_t code, uint32_t next) {
    const uint32_t at = cpu_read32(kKernelCursor);
    if (at + kRecord <= kKernelLogEnd) {
        cpu_write32(at, code);
        for (int r = 0; r < 7; r++) cpu_write32(at + 4 + 4 * static_cast<uint32_t>(r), static_cast<uint32_t>(cpu.d[r]));
        cpu_write32(at + 32, cpu.a[0]);
        cpu_write32(kKernelCursor, at + kRecord);
    }
    const uint16_t error = cpu_read16(kKernelError);
    if (error) {
        cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[1]) & 0xFFFF0000u) | error);
        cpu.flag_c = 1;
        return next;
    }
    if (code == 0x8D) cpu.d[2] = static_cast<int32_t>(cpu_read32(kKernelPosition));  // SS_Pos
    cpu.flag_c = 0;
    return next;
}

struct SystemCall {
    uint32_t code;
    uint32_t d[7];
    uint32_t a0;
};

std::vector<SystemCall> system_calls() {
    std::vector<SystemCall> all;
    for (uint32_t at = kKernelLog; at < cpu_read32(kKernelCursor); at += kRecord) {
        SystemCall c{};
        c.code = cpu_read32(at);
        for (int r = 0; r < 7; r++) c.d[r] = cpu_read32(at + 4 + 4 * static_cast<uint32_t>(r));
        c.a0 = cpu_read32(at + 32);
        all.push_back(c);
    }
    return all;
}

bool ready(std::string& error) { return call_log::place(kStandins, error); }

// ---- Entry states -------------------------------------------------------------

uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }

// The sound state as a scene leaves it: both stream files open, no music
// change, no effect pending, every system call succeeding.
void sound_state() {
    cpu_fill_memory(kGameState, 0, kEnd - kGameState);
    cpu_write32(kGameStateCell, kGameState);
    put(4848, 0x12200);        // the default music's entry name
    put(4852, kMusicNumbers);  // where the music numbers' base is
    cpu_write32(kMusicNumbers, 100);
    put(5018, kPlayer);
    put(6256, kDefaultPath);
    put(6290, kChangePath);
    put(6290 + 24, kRequests);
    cpu_write16(kGameState + 6290 + 32, kRequestSize);
    put(6914, kPath);
    put(6930, kMapId1);
    put(6934, kMapId2);
    put(6946, kMap1);
    put(6950, kMap2);
    put(6970, kRing);
    put(6974, kMusicBlock);
    cpu_write32(kActor, kType);
    cpu_write16(kType + 2, 32);
    cpu_write16(kActor + 44, 320 - 16);  // centre 320: attenuation 0x10 on the right
    cpu_write8(kOptions, 0x42);
    cpu_write8(kOptions + 1, 0x21);
    cpu_write32(kKernelCursor, kKernelLog);
    cpu_write16(kKernelError, 0);
    cpu_write32(kKernelPosition, 0x2468A);
    call_log::clear();
    for (int i = 1; i <= 7; i++) call_log::answer(i, 0);
}

void state(const Routine& r, const Round&, Generator& g) {
    sound_state();
    for (uint32_t a = kMap1; a < kMap2 + 48; a += 4) cpu_write32(a, g.any());
    for (uint32_t a = kEffects; a < kEffects + 4 * kSector; a += 4) cpu_write32(a, g.any());
    for (uint32_t a = kRing; a < kRing + 5 * kSector; a += 4) cpu_write32(a, g.any());
    put(6986, g.below(3) == 0 ? 0 : (g.below(2) ? kActor : kPlayer));
    cpu_write16(kGameState + 6984, static_cast<uint16_t>(g.below(2) ? 0 : 1 + g.below(0xFFFF)));
    put(6978, g.below(3) == 0 ? 0 : kEffects + kSector * g.below(3));
    cpu_write8(kGameState + 6982, static_cast<uint8_t>(g.below(3) ? g.below(3) : g.any()));
    put(6994, g.below(6));
    cpu_write8(kGameState + 5009, static_cast<uint8_t>(g.below(3) == 0 ? 1 + g.below(255) : 0));
    cpu_write8(kOptions, static_cast<uint8_t>(g.any()));
    cpu_write8(kOptions + 1, static_cast<uint8_t>(g.any()));
    cpu_write16(kKernelError, static_cast<uint16_t>(g.below(4) ? 0 : 1 + g.below(255)));
    cpu_write32(kKernelPosition, g.any());
    cpu_write32(kErrno, g.any());
    for (int i = 1; i <= 7; i++) call_log::answer(i, g.below(3) ? g.below(4) : 0xFFFFFFFF);
    switch (r.entry) {
        case kMerge: {
            const uint32_t entries[] = {5846, 5868, 5890, 5912, 5934};
            const uint32_t entry = kGameState + entries[g.below(5)];
            cpu_write32(entry + 16, kRing + kSector * g.below(5));
            cpu.d[0] = static_cast<int32_t>(g.any());
            cpu.d[1] = static_cast<int32_t>(entry);
            break;
        }
        case kSeek:
            cpu.d[0] = static_cast<int32_t>(kGameState + 6290);
            cpu.d[1] = static_cast<int32_t>(g.below(2) ? g.below(100) * kSector : g.any());
            break;
        case kStart: {
            const uint32_t modes[] = {0, 1, 2, g.any()};
            cpu.d[0] = static_cast<int32_t>(g.below(8));
            cpu.d[1] = static_cast<int32_t>(modes[g.below(4)]);
            break;
        }
        case kChange:
            cpu.d[0] = static_cast<int32_t>(g.below(2) ? g.below(8) : g.any());
            cpu.d[1] = static_cast<int32_t>(g.below(2) ? 0 : kActor);
            break;
        case kResume: cpu.d[0] = static_cast<int32_t>(g.below(100) * kSector); break;
        default: cpu.d[0] = static_cast<int32_t>(g.any()); cpu.d[1] = static_cast<int32_t>(g.any()); break;
    }
}

// ---- Stated results -----------------------------------------------------------

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0x0BADF00D, uint32_t d1 = 0x11111111) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// Every register but D0 and D1 as call_state set it.
void expect_kept(const Snapshot& end) {
    for (int r = 2; r < 8; r++) EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[r]), 0x1000u * r + 0x11) << "D" << r;
    for (int r = 0; r < 6; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
    EXPECT_EQ(end.cpu.a[7], kStackTop);
}

// Status calls by their code word (D1's low word) on the audio path.
void expect_atten(const SystemCall& c, uint32_t value) {
    EXPECT_EQ(c.code, 0x8Eu);
    EXPECT_EQ(c.d[0], kPath);
    EXPECT_EQ(c.d[1] & 0xFFFF, 0x3Du);
    EXPECT_EQ(c.d[3], value);
}
void expect_map2_loop(const SystemCall& loop, const SystemCall& out) {
    EXPECT_EQ(loop.d[1] & 0xFFFF, 0x3Cu);
    EXPECT_EQ(loop.d[3] & 0xFFFF, kMapId2);
    EXPECT_EQ(loop.d[5] & 0xFFFF, 125u);
    EXPECT_EQ(out.d[1] & 0xFFFF, 0x3Bu);
    EXPECT_EQ(out.a0, kGameState + 6926);
    EXPECT_EQ(cpu_read32(kMap2 + 10), kMusicBlock + 8);
}

// The eight entries: {next, buffer, routine, value} by the ring's slots.
void expect_ring_entries() {
    struct Entry {
        uint32_t at, next;
        int slot;
        uint32_t routine;
        bool value_is_slot;
    };
    const Entry entries[] = {{5780, 5802, 0, 0, true},       {5802, 5824, 1, 0, false},
                             {5824, 5846, 2, kStreamMap, false}, {5846, 5868, 3, kMerge, true},
                             {5868, 5890, 4, kMerge, true},  {5890, 5912, 0, kMerge, true},
                             {5912, 5934, 1, kMerge, true},  {5934, 5846, 2, kMerge, true}};
    for (const Entry& e : entries) {
        SCOPED_TRACE("entry +" + std::to_string(e.at));
        const uint32_t slot = kRing + kSector * static_cast<uint32_t>(e.slot);
        EXPECT_EQ(field(e.at), kGameState + e.next);
        EXPECT_EQ(field(e.at + 4), slot);
        EXPECT_EQ(field(e.at + 8), kSector);
        EXPECT_EQ(field(e.at + 12), e.routine);
        EXPECT_EQ(field(e.at + 16), e.value_is_slot ? slot : 0u);
    }
    // The request: no channel mask, the first entry, no second list.
    EXPECT_EQ(field(6176), 0u);
    EXPECT_EQ(field(6180), kGameState + 5780);
    EXPECT_EQ(field(6184), 0u);
}

struct StartCase {
    const char* what;
    uint32_t x, mode;
    uint32_t prepared;  // what the preparation answers
};

const StartCase kStartCases[] = {
    {"default music by its entry name", 0x12200, 0, 5},
    {"a failed preparation still starts", 0x12200, 0, 0xFFFFFFFF},
    {"a music change's request", 3, 1, 0},
    {"a position in the music change's file", 7 * kSector, 2, 0},
    {"any other mode positions too", 0x1234, 0x80000001, 0},
};

// Every mode builds the same ring and request, sets the option bits (the
// others left), stores the end handler with x and starts one record; the
// mode chooses the stream file and how it is prepared.
void start_builds_the_ring_and_plays() {
    in_both_modes([](bool interpreted) {
        for (const StartCase& c : kStartCases) {
            SCOPED_TRACE(c.what);
            sound_state();
            put(6994, 4);
            call_log::answer(kPrepare, c.prepared);
            call_log::answer(kPrepareC, c.prepared);
            call_log::answer(kStartPlay, 0x77);
            const Snapshot end = run(kStart, interpreted, c.x, c.mode);
            ASSERT_EQ(end.fatal, "");
            expect_ring_entries();
            EXPECT_EQ(cpu_read8(kOptions), 0x43);
            EXPECT_EQ(cpu_read8(kOptions + 1), 0xB1);
            EXPECT_EQ(field(6396), kEnded);
            EXPECT_EQ(field(6400), c.x);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x77u);
            const std::vector<call_log::Call> calls = call_log::calls();
            ASSERT_GE(calls.size(), 2u);
            std::vector<SystemCall> sys = system_calls();
            ASSERT_GE(sys.size(), 1u);
            expect_atten(sys[0], 0);
            if (c.mode == 0) {
                ASSERT_EQ(calls.size(), 2u);
                EXPECT_EQ(calls[0].who, kPrepare);
                EXPECT_EQ(calls[0].d0, kGameState + 6256);
                EXPECT_EQ(calls[0].d1, c.x);
                EXPECT_EQ(field(6994), 4u);
                EXPECT_EQ(sys.size(), 1u);
            } else if (c.mode == 1) {
                ASSERT_EQ(calls.size(), 2u);
                EXPECT_EQ(calls[0].who, kPrepareC);
                EXPECT_EQ(calls[0].d0, kGameState + 6290);
                EXPECT_EQ(calls[0].d1, c.x);
                EXPECT_EQ(field(6994), c.x);
                EXPECT_EQ(sys.size(), 1u);
            } else {
                // select, the channel record of request 4 (unchecked), the
                // seek from the start of the file
                ASSERT_EQ(calls.size(), 3u);
                EXPECT_EQ(calls[0].who, kSelect);
                EXPECT_EQ(calls[0].d0, kGameState + 6290);
                EXPECT_EQ(calls[1].who, kSetupChannel);
                EXPECT_EQ(calls[1].d0, kGameState + 6290);
                EXPECT_EQ(calls[1].d1, kRequests + 4 * kRequestSize);
                ASSERT_EQ(sys.size(), 2u);
                EXPECT_EQ(sys[1].code, 0x88u);
                EXPECT_EQ(sys[1].d[0], kChangePath);
                EXPECT_EQ(sys[1].d[1], c.x);
                EXPECT_EQ(field(6994), 4u);
            }
            EXPECT_EQ(calls.back().who, kStartPlay);
            EXPECT_EQ(calls.back().d0, kGameState + 6176);
            EXPECT_EQ(calls.back().d1, 1u);
            expect_kept(end);
        }
    });
}

// The positioned start alone: its result is the seek's (the position, or
// -1 when the seek fails); the request index is not compared with the
// file's count.
void seek_positions_the_change_file() {
    in_both_modes([](bool interpreted) {
        for (uint16_t error : {0, 0xF7}) {
            SCOPED_TRACE("error " + std::to_string(error));
            sound_state();
            put(6994, 1000);
            cpu_write16(kKernelError, error);
            const Snapshot end = run(kSeek, interpreted, kGameState + 6290, 5 * kSector + 17);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_log::Call> calls = call_log::calls();
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_EQ(calls[1].d1, kRequests + 1000 * kRequestSize);
            const std::vector<SystemCall> sys = system_calls();
            ASSERT_EQ(sys.size(), 1u);
            EXPECT_EQ(sys[0].d[1], 5 * kSector + 17);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), error ? 0xFFFFFFFFu : 5 * kSector + 17);
            expect_kept(end);
        }
    });
}

struct MergeCase {
    const char* what;
    uint16_t music_change;
    uint32_t pending;  // sectors into the effects, or none
    uint8_t count;
    uint16_t error;    // of SS_Pos
    bool merged;
    uint32_t pending_after;  // 0, or an address
    uint8_t count_after;
};

constexpr uint32_t kNone = 0xFFFFFFFF;

const MergeCase kMergeCases[] = {
    {"no effect pending", 0, kNone, 0, 0, false, 0, 0},
    {"an effect of three sectors", 0, 1, 3, 0, true, kEffects + 2 * kSector, 2},
    {"its last sector", 0, 1, 1, 0, true, 0, 0},
    {"length 0: 256 sectors", 0, 0, 0, 0, true, kEffects + kSector, 255},
    {"music change: sound map 2 goes on", 1, 0, 3, 0, true, kEffects + kSector, 2},
    {"music change: its seven sectors start over", 1, 0, 1, 0, true, kMusicBlock + 8, 7},
    {"music change, nothing pending: the position only", 1, kNone, 0, 0, false, 0, 0},
    {"music change, failed SS_Pos", 0x100, 0, 2, 0xCB, true, kEffects + kSector, 1},
};

// The source sector's parameter bytes and samples 0xAB, the arriving
// sector 0: odd units take bytes 5 and 7 of a group's parameters, even
// units bytes 4 and 6; the samples come in either way.
void merge_takes_the_pending_effect() {
    in_both_modes([](bool interpreted) {
        for (const MergeCase& c : kMergeCases) {
            SCOPED_TRACE(c.what);
            sound_state();
            cpu_fill_memory(kEffects, 0xAB, 3 * kSector);
            const uint32_t sector = kRing + 3 * kSector;
            cpu_write32(kGameState + 5846 + 16, sector);
            cpu_write16(kGameState + 6984, c.music_change);
            put(6978, c.pending == kNone ? 0 : kEffects + c.pending * kSector);
            cpu_write8(kGameState + 6982, c.count);
            put(6990, 0x5555);
            cpu_write16(kKernelError, c.error);
            const Snapshot end = run(kMerge, interpreted, 0xFB000000, kGameState + 5846);
            ASSERT_EQ(end.fatal, "");
            const bool odd = c.music_change == 0;
            EXPECT_EQ(cpu_read8(sector + 5), c.merged && odd ? 0xAB : 0);
            EXPECT_EQ(cpu_read8(sector + 4), c.merged && !odd ? 0xAB : 0);
            EXPECT_EQ(cpu_read8(sector + 16), c.merged ? 0xAB : 0);
            EXPECT_EQ(cpu_read8(kRing + 4 * kSector + 16), 0);  // the next slot untouched
            EXPECT_EQ(field(6978), c.pending_after);
            EXPECT_EQ(cpu_read8(kGameState + 6982), c.count_after);
            const std::vector<SystemCall> sys = system_calls();
            if (c.music_change) {
                ASSERT_EQ(sys.size(), 1u);
                EXPECT_EQ(sys[0].code, 0x8Du);
                EXPECT_EQ(sys[0].d[0], kChangePath);
                EXPECT_EQ(sys[0].d[1] & 0xFFFF, 5u);
                EXPECT_EQ(field(6990), c.error ? 0xFFFFFFFFu : 0x2468Au);
            } else {
                EXPECT_TRUE(sys.empty());
                EXPECT_EQ(field(6990), 0x5555u);
            }
            expect_kept(end);
        }
    });
}

struct EndedCase {
    const char* what;
    uint16_t music_change;
    uint32_t source;
};

const EndedCase kEndedCases[] = {
    {"default music ended", 0, kActor},
    {"a change ended, no source", 1, 0},
    {"a change of an actor ended", 0x8000, kActor},
};

// Sound map 2 again, the change ended (the source's script 4, attenuation
// 0; the source kept), the default music started, no effect pending.
void ended_stream_restarts_the_default_music() {
    in_both_modes([](bool interpreted) {
        for (const EndedCase& c : kEndedCases) {
            SCOPED_TRACE(c.what);
            sound_state();
            cpu_write16(kGameState + 6984, c.music_change);
            put(6986, c.source);
            put(6978, kEffects);
            cpu_write8(kGameState + 6982, 4);
            const Snapshot end = run(kEnded, interpreted, 0xFB000000, 0x1234);
            ASSERT_EQ(end.fatal, "");
            const std::vector<SystemCall> sys = system_calls();
            const bool change = c.music_change != 0;
            ASSERT_EQ(sys.size(), change ? 4u : 3u);
            expect_map2_loop(sys[0], sys[1]);
            if (change) expect_atten(sys[2], 0);
            expect_atten(sys.back(), 0);  // start_audio_stream's own
            const std::vector<call_log::Call> calls = call_log::calls();
            size_t k = 0;
            if (change && c.source) {
                ASSERT_GE(calls.size(), 1u);
                EXPECT_EQ(calls[k].who, kActorScript);
                EXPECT_EQ(calls[k].d0, 4u);
                EXPECT_EQ(calls[k].d1, c.source);
                k++;
            }
            ASSERT_EQ(calls.size(), k + 2);
            EXPECT_EQ(calls[k].who, kPrepare);
            EXPECT_EQ(calls[k].d1, 0x12200u);
            EXPECT_EQ(calls[k + 1].who, kStartPlay);
            EXPECT_EQ(cpu_read16(kGameState + 6984), 0);
            EXPECT_EQ(field(6986), c.source);
            EXPECT_EQ(field(6978), 0u);
            EXPECT_EQ(cpu_read8(kGameState + 6982), 0);
            EXPECT_EQ(field(6400), 0x12200u);
            expect_kept(end);
        }
    });
}

struct ChangeCase {
    const char* what;
    uint16_t music_change;
    uint8_t deferred;
    uint32_t previous, actor;
    bool plays;
    uint32_t source_after, attenuation;
};

const ChangeCase kChangeCases[] = {
    {"a change plays: nothing", 1, 0, kActor, kActor, false, kActor, 0},
    {"deferred: the number kept", 0, 2, 0, kActor, false, kActor, 0},
    {"without a source", 0, 0, kActor, 0, true, 0, kAtten},
    {"from an actor: positional", 0, 0, 0, kActor, true, kActor, kAtten | 0x10},
    {"after the player's change: no source", 0, 0, kPlayer, kActor, true, 0, kAtten},
    {"deferred after the player's change", 0, 1, kPlayer, kActor, false, 0, 0},
};

void change_music_starts_or_defers_a_change() {
    in_both_modes([](bool interpreted) {
        for (const ChangeCase& c : kChangeCases) {
            SCOPED_TRACE(c.what);
            sound_state();
            cpu_write16(kGameState + 6984, c.music_change);
            cpu_write8(kGameState + 5009, c.deferred);
            put(6986, c.previous);
            put(6978, 0);
            put(6396, 0x10c000);
            const Snapshot end = run(kChange, interpreted, 0x00050006, c.actor);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_log::Call> calls = call_log::calls();
            const std::vector<SystemCall> sys = system_calls();
            EXPECT_EQ(field(6986), c.source_after);
            if (!c.plays) {
                EXPECT_TRUE(calls.empty());
                EXPECT_TRUE(sys.empty());
                EXPECT_EQ(field(6978), 0u);
                EXPECT_EQ(field(6396), 0x10c000u);
                EXPECT_EQ(cpu_read16(kGameState + 6984), c.music_change);
                if (c.deferred) {
                    EXPECT_EQ(cpu_read8(kGameState + 5008), 1);
                    EXPECT_EQ(cpu_read16(kGameState + 5010), 6);
                    EXPECT_EQ(cpu_read8(kGameState + 5009), 0);
                } else {
                    EXPECT_EQ(cpu_read8(kGameState + 5008), 0);
                }
                expect_kept(end);
                continue;
            }
            ASSERT_EQ(calls.size(), 3u);
            EXPECT_EQ(calls[0].who, kAbort);
            EXPECT_EQ(calls[1].who, kPrepareC);
            EXPECT_EQ(calls[1].d1, 100u + 0x00050006);
            EXPECT_EQ(calls[2].who, kStartPlay);
            ASSERT_EQ(sys.size(), 4u);  // sound map 2's loop, the stream's SC_Atten 0, the change's
            expect_map2_loop(sys[0], sys[1]);
            expect_atten(sys[2], 0);
            expect_atten(sys[3], c.attenuation);
            EXPECT_EQ(cpu_read16(kGameState + 6984), 1);
            EXPECT_EQ(field(6978), kMusicBlock + 8);
            EXPECT_EQ(cpu_read8(kGameState + 6982), 7);
            EXPECT_EQ(field(6994), 100u + 0x00050006);
            expect_kept(end);
        }
    });
}

// The resume: the change's request again (+6994 as it is) from the kept
// position, the source's attenuation, sound map 2 pending; the flag left.
void resume_restarts_the_change_at_its_position() {
    in_both_modes([](bool interpreted) {
        for (uint32_t source : {0u, kActor}) {
            SCOPED_TRACE("source " + std::to_string(source));
            sound_state();
            put(6986, source);
            put(6994, 2);
            const Snapshot end = run(kResume, interpreted, 9 * kSector + 128);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_log::Call> calls = call_log::calls();
            ASSERT_EQ(calls.size(), 4u);
            EXPECT_EQ(calls[0].who, kAbort);
            EXPECT_EQ(calls[1].who, kSelect);
            EXPECT_EQ(calls[2].d1, kRequests + 2 * kRequestSize);
            EXPECT_EQ(calls[3].who, kStartPlay);
            const std::vector<SystemCall> sys = system_calls();
            ASSERT_EQ(sys.size(), 5u);
            expect_map2_loop(sys[0], sys[1]);
            expect_atten(sys[2], 0);
            EXPECT_EQ(sys[3].code, 0x88u);
            EXPECT_EQ(sys[3].d[1], 9 * kSector + 128);
            expect_atten(sys[4], source ? kAtten | 0x10 : kAtten);
            EXPECT_EQ(cpu_read16(kGameState + 6984), 0);
            EXPECT_EQ(field(6978), kMusicBlock + 8);
            EXPECT_EQ(cpu_read8(kGameState + 6982), 7);
            EXPECT_EQ(field(6400), 9 * kSector + 128);
            expect_kept(end);
        }
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "music_stream",
        .compared = {{call_log::kLog, call_log::kLogNext + 0x10},
                     {kGameState, kEnd},
                     {kStackTop - 0x400, kStackTop},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7f00},
                     {kOptions, kOptions + 2}},
        .kernel = kernel,
        .ready = ready,
        .state = state,
        .routines = {{"music_stream_ended", kEnded},
                     {"merge_effect_into_sector", kMerge},
                     {"seek_music_stream", kSeek},
                     {"start_audio_stream", kStart},
                     {"change_music", kChange},
                     {"resume_music_change", kResume}},
        .rounds = 20,
        .sweep_rounds = 2,
        .sweep_points = 300,
        .fatal_is_a_fault = true,
        .cases = {{"StartBuildsTheRingAndPlays", start_builds_the_ring_and_plays},
                  {"SeekPositionsTheChangeFile", seek_positions_the_change_file},
                  {"MergeTakesThePendingEffect", merge_takes_the_pending_effect},
                  {"EndedStreamRestartsTheDefaultMusic", ended_stream_restarts_the_default_music},
                  {"ChangeMusicStartsOrDefersAChange", change_music_starts_or_defers_a_change},
                  {"ResumeRestartsTheChangeAtItsPosition", resume_restarts_the_change_at_its_position}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace music_stream_table
}  // namespace differential
