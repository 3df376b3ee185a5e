// The music stream: the eight play entries of the stream ring and the
// play's start in its three modes, the pending effect merged into each
// arriving sector, the positioned start, the end handler, the music change
// and its resume. Every routine they call runs as it is; the stream
// preparation, selection and channel records, the play's start and abort
// and the actor scripts are watched. The two stream files the music plays
// from have their items and names in memory, the play library's cells and
// the call queue are laid out, the actors' script 4 is an empty list; a
// kernel answers the system calls and notes each one's registers in
// emulated memory (so both runs' calls are compared too).
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace music_stream_table {
namespace {

constexpr uint32_t kEnded = 0x10798c, kMerge = 0x107a5c, kSeek = 0x107b1e, kStart = 0x107b7c;
constexpr uint32_t kChange = 0x107df4, kResume = 0x107ec2, kStreamMap = 0x1078a0;

using call_watch::differs;

// The watched routines, numbered from 1 in this order.
enum Callee { kPrepare = 1, kPrepareC, kSelect, kSetupChannel, kStartPlay, kAbort, kActorScript };

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kOptions = kData + 0x11BA;  // the play library's option bytes
// The play library's cells: the selected stream, the channel records'
// count and lowest sector, the first channel record, the play control
// block, the positioning mode, the call queue.
constexpr uint32_t kSelected = kData + 0x8E, kRecordCount = kData + 0x696, kLowestSector = kData + 0x69A;
constexpr uint32_t kRecord0 = kData + 0x1D6, kIssuedCount = kData + 0x692, kPcb = kData + 0x11A0;
constexpr uint32_t kPositioning = kData + 0x11DC;
constexpr uint32_t kQueueCapacity = kData + 0x1596, kQueueEntries = kData + 0x15B4, kQueueBusy = kData + 0x15B8;
constexpr uint32_t kGameState = 0x10000;
constexpr uint32_t kMap1 = 0x12000, kMap2 = 0x12040;
constexpr uint32_t kRequests = 0x12100, kMusicNumbers = 0x12300, kActor = 0x12400, kType = 0x12440, kPlayer = 0x12480;
// The default music's entry name as GameState+4848 gives it, the stream's
// own copy in its name table, a name the stream does not have; its one item.
constexpr uint32_t kThemeName = 0x12200, kTableName = 0x12220, kOtherName = 0x12240;
constexpr uint32_t kItems = 0x12260, kNameTable = 0x12270;
constexpr uint32_t kScripts = 0x12500;  // the actors' type chain down to script list 4
constexpr uint32_t kQueue = 0x12600, kQueueSlots = 4;
constexpr uint32_t kThemeChannel = 5, kThemeSector = 40;
constexpr uint32_t kChangeRequests = 6;  // the change file's request count
constexpr uint32_t kKernelCursor = 0x13000, kKernelError = 0x13004, kKernelPosition = 0x13008;
constexpr uint32_t kKernelLog = 0x13010, kKernelLogEnd = 0x14000;
constexpr uint32_t kRecord = 36;  // the code, D0-D6 and A0 of one call
constexpr uint32_t kRing = 0x18000, kMusicBlock = 0x1B000, kEffects = 0x20000;
constexpr uint32_t kEnd = 0x27000;
constexpr uint32_t kSector = 2304;

constexpr uint32_t kPath = 3, kMapId1 = 0x21, kMapId2 = 0x22, kDefaultPath = 7, kChangePath = 9;
constexpr uint32_t kRequestSize = 40, kAtten = 0x0F0F0000;
constexpr uint32_t kSetStt = 0x8E, kSeekCall = 0x88, kSigMask = 0x57, kPlay = 0x2D, kAbortPlay = 0x31;
constexpr uint32_t kCancelled = 0x114AD6;  // what a cancelled queued call runs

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

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("prepare_stream_play_c"),
         catalogue::entry_of("select_play_stream"), catalogue::entry_of("setup_channel_record"),
         catalogue::entry_of("start_stream_play"), catalogue::entry_of("abort_current_play"),
         catalogue::entry_of("run_actor_script")},
        error);
}
void done() { call_watch::stop_watching(); }

// ---- Entry states -------------------------------------------------------------

uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }

// An actor whose type's script list 4 is empty.
void actor(uint32_t at) {
    cpu_write32(at, kType);
    cpu_write32(kType + 10, kScripts);
    cpu_write32(kScripts + 16, kScripts + 0x20);
    cpu_write32(kScripts + 0x20 + 12, kScripts + 0x40);
    cpu_write32(kScripts + 0x40 + 16, kScripts + 0x60);
    cpu_write32(kScripts + 0x60 + 8, 0);  // no clauses
}

// The sound state as a scene leaves it: both stream files open (the default
// music's with its one named item, the change file with its requests), no
// stream selected, no music change, no effect pending, every system call
// succeeding; the call queue holding a play's call and another.
void sound_state() {
    cpu_fill_memory(kGameState, 0, kEnd - kGameState);
    cpu_write32(kGameStateCell, kGameState);
    Generator::put(kThemeName, "theme");
    Generator::put(kTableName, "theme");
    Generator::put(kOtherName, "other");
    cpu_write8(kItems + 1, 0x80 | kThemeChannel);
    cpu_write32(kItems + 2, kThemeSector);
    cpu_write32(kNameTable, kTableName);
    put(6256 + 8, 1);
    put(6256 + 24, kItems);
    put(6256 + 28, kNameTable);
    cpu_write16(kGameState + 6256 + 32, 6);
    put(6290 + 8, kChangeRequests);
    for (uint32_t k = 0; k < kChangeRequests; k++) {
        cpu_write8(kRequests + k * kRequestSize + 1, 0x80 | (8 + k));
        cpu_write32(kRequests + k * kRequestSize + 2, 100 + 10 * k);
    }
    put(4848, kThemeName);     // the default music's entry name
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
    actor(kActor);
    actor(kPlayer);
    cpu_write16(kType + 2, 32);
    cpu_write16(kActor + 44, 320 - 16);  // centre 320: attenuation 0x10 on the right
    cpu_write8(kOptions, 0x42);
    cpu_write8(kOptions + 1, 0x21);
    cpu_fill_memory(kSelected, 0, kRecordCount + 8 - kSelected);
    cpu_write32(kLowestSector, 0xFFFFFFFF);
    cpu_write32(kRecord0, 2);  // the first channel record's channel
    cpu_fill_memory(kPcb, 0, 0x10);
    cpu_write8(kPositioning, 0);
    cpu_fill_memory(kQueue, 0, 12 * kQueueSlots);
    cpu_write32(kQueue, 0xFB100012);  // a play's end, queued
    cpu_write32(kQueue + 4, 0x10c000);
    cpu_write32(kQueue + 12, 0xF5000001);  // a signal's call
    cpu_write32(kQueue + 16, 0x10c100);
    cpu_write16(kQueueCapacity, kQueueSlots);
    cpu_write32(kQueueEntries, kQueue);
    cpu_write16(kQueueBusy, 0);
    cpu_write32(kKernelCursor, kKernelLog);
    cpu_write16(kKernelError, 0);
    cpu_write32(kKernelPosition, 0x2468A);
    call_watch::clear();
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
    put(4848, g.below(3) ? kThemeName : kOtherName);
    put(6290 + 8, g.below(3) ? kChangeRequests : g.any());
    if (g.below(2)) cpu_write32(kSelected, g.below(2) ? kGameState + 6256 : kGameState + 6290);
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

// The play's system calls after the preparation: SS_Play on `path` with the
// play control block.
void expect_play(const SystemCall& c, uint32_t path) {
    EXPECT_EQ(c.code, kSetStt);
    EXPECT_EQ(c.d[0], path);
    EXPECT_EQ(c.d[1] & 0xFFFF, kPlay);
    EXPECT_EQ(c.a0, kPcb);
}
void expect_seek(const SystemCall& c, uint32_t path, uint32_t position) {
    EXPECT_EQ(c.code, kSeekCall);
    EXPECT_EQ(c.d[0], path);
    EXPECT_EQ(c.d[1], position);
}

// The play of one record as start_stream_play builds and issues it: the
// audio chain's first three entries in the first channel record's audio
// PCLs and the fourth left for later when `records` is 1, the record count
// in the control block, the play-aborted flag cleared.
void expect_issued(uint32_t records) {
    EXPECT_EQ(cpu_read32(kRecordCount), records);
    EXPECT_EQ(cpu_read32(kPcb + 4), 1u);
    EXPECT_EQ(cpu_read32(kIssuedCount), 1u);
    EXPECT_EQ(field(6776), 0u);
    if (records == 0) {
        EXPECT_EQ(cpu_read32(kRecord0 + 272), 0u);
        return;
    }
    EXPECT_EQ(cpu_read32(kRecord0 + 272), kGameState + 5780);
    for (uint32_t j = 0; j < 3; j++) EXPECT_EQ(cpu_read32(kRecord0 + 88 + 28 * j + 10), kRing + kSector * j) << j;
    EXPECT_EQ(cpu_read32(kRecord0 + 284), kGameState + 5846);
}

struct StartCase {
    const char* what;
    uint32_t x, mode;
    uint16_t error = 0;  // every system call fails with it
};

const StartCase kStartCases[] = {
    {"default music by its entry name", kThemeName, 0},
    {"a failed preparation still starts", kOtherName, 0},
    {"a music change's request", 3, 1},
    {"a position in the music change's file", 7 * kSector, 2},
    {"any other mode positions too", 0x1234, 0x80000001},
    {"a refused play: its failure comes back", kThemeName, 0, 0xF5},
};

// Every mode builds the same ring and request, sets the option bits (the
// others left), stores the end handler with x and starts one record; the
// mode chooses the stream file and how it is prepared: mode 0 the default
// music's item by its name (none when the name is not the stream's: no
// channel record, no positioning, the play issued all the same), mode 1
// the change file's request x, positioned at its first sector, any other
// mode request +6994 of the change file at byte position x.
void start_builds_the_ring_and_plays() {
    in_both_modes([](bool interpreted) {
        for (const StartCase& c : kStartCases) {
            SCOPED_TRACE(c.what);
            sound_state();
            put(6994, 4);
            put(6776, 1);
            cpu_write16(kKernelError, c.error);
            const Snapshot end = run(kStart, interpreted, c.x, c.mode);
            ASSERT_EQ(end.fatal, "");
            expect_ring_entries();
            EXPECT_EQ(cpu_read8(kOptions), 0x43);
            EXPECT_EQ(cpu_read8(kOptions + 1), 0xB1);
            EXPECT_EQ(field(6396), kEnded);
            EXPECT_EQ(field(6400), c.x);
            // SS_Play's result: 0, or -1 with its error in errno
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.error ? 0xFFFFFFFFu : 0u);
            if (c.error) {
                EXPECT_EQ(cpu_read32(kErrno) & 0xFFFF, c.error);
            }
            const std::vector<call_watch::Call> calls = call_watch::calls();
            const std::vector<SystemCall> sys = system_calls();
            ASSERT_GE(sys.size(), 2u);
            expect_atten(sys[0], 0);
            const uint32_t change = kGameState + 6290, music = kGameState + 6256;
            if (c.mode == 0 && c.x == kThemeName) {
                ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kPrepare, kSelect, kSetupChannel, kStartPlay}));
                EXPECT_EQ(differs(calls[0], kPrepare, music, c.x), "");
                EXPECT_EQ(calls[1].d0, music);
                EXPECT_EQ(differs(calls[2], kSetupChannel, music, kItems), "");
                ASSERT_EQ(sys.size(), 3u);
                expect_seek(sys[1], kDefaultPath, kThemeSector * 2048);
                expect_play(sys[2], kDefaultPath);
                EXPECT_EQ(cpu_read32(kPcb + 8), 1u << kThemeChannel);
                EXPECT_EQ(cpu_read32(kSelected), music);
                EXPECT_EQ(field(6994), 4u);
                expect_issued(1);
            } else if (c.mode == 0) {
                ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kPrepare, kSelect, kStartPlay}));
                EXPECT_EQ(differs(calls[0], kPrepare, music, c.x), "");
                ASSERT_EQ(sys.size(), 2u);
                expect_play(sys[1], kDefaultPath);
                EXPECT_EQ(cpu_read32(kPcb + 8), 0u);
                expect_issued(0);
            } else if (c.mode == 1) {
                ASSERT_EQ(call_watch::callees(),
                          (std::vector<uint32_t>{kPrepareC, kSelect, kSetupChannel, kStartPlay}));
                EXPECT_EQ(differs(calls[0], kPrepareC, change, c.x), "");
                EXPECT_EQ(differs(calls[2], kSetupChannel, change, kRequests + c.x * kRequestSize), "");
                ASSERT_EQ(sys.size(), 3u);
                expect_seek(sys[1], kChangePath, (100 + 10 * c.x) * 2048);
                expect_play(sys[2], kChangePath);
                EXPECT_EQ(cpu_read32(kPcb + 8), 1u << (8 + c.x));
                EXPECT_EQ(field(6994), c.x);
                expect_issued(1);
            } else {
                // select, the channel record of request 4 (unchecked), the
                // seek from the start of the file
                ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kSelect, kSetupChannel, kStartPlay}));
                EXPECT_EQ(calls[0].d0, change);
                EXPECT_EQ(differs(calls[1], kSetupChannel, change, kRequests + 4 * kRequestSize), "");
                ASSERT_EQ(sys.size(), 3u);
                expect_seek(sys[1], kChangePath, c.x);
                expect_play(sys[2], kChangePath);
                EXPECT_EQ(field(6994), 4u);
                expect_issued(1);
            }
            EXPECT_EQ(differs(calls.back(), kStartPlay, kGameState + 6176, 1), "");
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
            const std::vector<call_watch::Call> calls = call_watch::calls();
            ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kSelect, kSetupChannel}));
            EXPECT_EQ(differs(calls[1], kSetupChannel, kGameState + 6290, kRequests + 1000 * kRequestSize), "");
            EXPECT_EQ(cpu_read32(kSelected), kGameState + 6290);
            EXPECT_EQ(cpu_read32(kRecordCount), 1u);
            const std::vector<SystemCall> sys = system_calls();
            ASSERT_EQ(sys.size(), 1u);
            expect_seek(sys[0], kChangePath, 5 * kSector + 17);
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
// 0; the source kept), the default music started by its name (its item
// positioned and played), no effect pending.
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
            ASSERT_EQ(sys.size(), change ? 6u : 5u);
            expect_map2_loop(sys[0], sys[1]);
            if (change) expect_atten(sys[2], 0);
            const size_t s = change ? 3 : 2;
            expect_atten(sys[s], 0);  // start_audio_stream's own
            expect_seek(sys[s + 1], kDefaultPath, kThemeSector * 2048);
            expect_play(sys[s + 2], kDefaultPath);
            const std::vector<call_watch::Call> calls = call_watch::calls();
            size_t k = 0;
            if (change && c.source) {
                ASSERT_GE(calls.size(), 1u);
                EXPECT_EQ(differs(calls[k], kActorScript, 4, c.source), "");
                k++;
            }
            ASSERT_EQ(calls.size(), k + 4);
            EXPECT_EQ(differs(calls[k], kPrepare, kGameState + 6256, kThemeName), "");
            EXPECT_EQ(calls[k + 1].who, static_cast<uint32_t>(kSelect));
            EXPECT_EQ(calls[k + 2].who, static_cast<uint32_t>(kSetupChannel));
            EXPECT_EQ(calls[k + 3].who, static_cast<uint32_t>(kStartPlay));
            EXPECT_EQ(cpu_read16(kGameState + 6984), 0);
            EXPECT_EQ(field(6986), c.source);
            EXPECT_EQ(field(6978), 0u);
            EXPECT_EQ(cpu_read8(kGameState + 6982), 0);
            EXPECT_EQ(field(6400), kThemeName);
            expect_kept(end);
        }
    });
}

// The abort of the play in progress: SS_Abort on the selected stream's
// path, then the queued play calls cancelled with the signals masked (the
// play's end gets the empty routine, the signal's call stays), the
// handler cleared and the play marked aborted (until the next play).
void expect_aborted(const std::vector<SystemCall>& sys, size_t at, uint32_t path) {
    ASSERT_GE(sys.size(), at + 3);
    EXPECT_EQ(sys[at].code, kSetStt);
    EXPECT_EQ(sys[at].d[0], path);
    EXPECT_EQ(sys[at].d[1] & 0xFFFF, kAbortPlay);
    EXPECT_EQ(sys[at + 1].code, kSigMask);
    EXPECT_EQ(sys[at + 1].d[1] & 0xFFFF, 1u);
    EXPECT_EQ(sys[at + 2].code, kSigMask);
    EXPECT_EQ(sys[at + 2].d[1] & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(cpu_read32(kQueue + 4), kCancelled);
    EXPECT_EQ(cpu_read32(kQueue + 16), 0x10c100u);
    EXPECT_EQ(cpu_read16(kQueueBusy), 0u);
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

// Music number 0x00050006 over the numbers' base 100: a request index the
// change file does not have, so its preparation refuses it (no channel
// record, no positioning) and the play is issued without one.
void change_music_starts_or_defers_a_change() {
    in_both_modes([](bool interpreted) {
        for (const ChangeCase& c : kChangeCases) {
            SCOPED_TRACE(c.what);
            sound_state();
            cpu_write32(kSelected, kGameState + 6256);  // the default music plays
            cpu_write16(kGameState + 6984, c.music_change);
            cpu_write8(kGameState + 5009, c.deferred);
            put(6986, c.previous);
            put(6978, 0);
            put(6396, 0x10c000);
            const Snapshot end = run(kChange, interpreted, 0x00050006, c.actor);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> calls = call_watch::calls();
            const std::vector<SystemCall> sys = system_calls();
            EXPECT_EQ(field(6986), c.source_after);
            if (!c.plays) {
                EXPECT_TRUE(calls.empty());
                EXPECT_TRUE(sys.empty());
                EXPECT_EQ(field(6978), 0u);
                EXPECT_EQ(field(6396), 0x10c000u);
                EXPECT_EQ(cpu_read32(kQueue + 4), 0x10c000u);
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
            const uint32_t number = 100u + 0x00050006;
            ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kAbort, kPrepareC, kSelect, kStartPlay}));
            EXPECT_EQ(differs(calls[1], kPrepareC, kGameState + 6290, number), "");
            // sound map 2's loop, the abort, the stream's SC_Atten 0 and
            // play, the change's attenuation
            ASSERT_EQ(sys.size(), 8u);
            expect_map2_loop(sys[0], sys[1]);
            expect_aborted(sys, 2, kDefaultPath);
            expect_atten(sys[5], 0);
            expect_play(sys[6], kChangePath);
            expect_atten(sys[7], c.attenuation);
            expect_issued(0);
            EXPECT_EQ(cpu_read16(kGameState + 6984), 1);
            EXPECT_EQ(field(6978), kMusicBlock + 8);
            EXPECT_EQ(cpu_read8(kGameState + 6982), 7);
            EXPECT_EQ(field(6994), number);
            EXPECT_EQ(field(6396), kEnded);
            EXPECT_EQ(field(6400), number);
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
            cpu_write32(kSelected, kGameState + 6290);  // the change was playing
            put(6986, source);
            put(6994, 2);
            const Snapshot end = run(kResume, interpreted, 9 * kSector + 128);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> calls = call_watch::calls();
            ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kAbort, kSelect, kSetupChannel, kStartPlay}));
            EXPECT_EQ(differs(calls[2], kSetupChannel, kGameState + 6290, kRequests + 2 * kRequestSize), "");
            const std::vector<SystemCall> sys = system_calls();
            ASSERT_EQ(sys.size(), 9u);
            expect_map2_loop(sys[0], sys[1]);
            expect_aborted(sys, 2, kChangePath);
            expect_atten(sys[5], 0);
            expect_seek(sys[6], kChangePath, 9 * kSector + 128);
            expect_play(sys[7], kChangePath);
            expect_atten(sys[8], source ? kAtten | 0x10 : kAtten);
            expect_issued(1);
            EXPECT_EQ(cpu_read32(kPcb + 8), 1u << (8 + 2));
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
        .compared = {{call_watch::kArea, call_watch::kAreaEnd},
                     {kGameState, kEnd},
                     {kStackTop - 0x400, kStackTop},
                     {kData, kData + 0x1600}},
        .kernel = kernel,
        .ready = ready,
        .done = done,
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
