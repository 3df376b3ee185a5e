// Sound effects and sound maps: the positional attenuation, the effect
// table lookup, the coding switch, one table sound on sound map 1, the
// pending effect and the two sound-map loops. The driver bindings and the
// multiplications are the translated ones; a kernel answers the bindings'
// status calls and notes each one's registers in emulated memory (so both
// runs' calls are compared too); the resource-tree lookup runs on a small
// resolved tree, its entry watched.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/entry_trees.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace sound_effects_table {
namespace {

constexpr uint32_t kAttenuation = 0x107684, kFindTable = 0x1076e8, kCoding = 0x107714, kTableSound = 0x107750;
constexpr uint32_t kEffect = 0x1077fe, kStreamMap = 0x1078a0, kMusicMap = 0x107916;
constexpr uint32_t kGetEntryNamed = catalogue::entry_of("get_entry_named"), kEffectTableName = 0x107f30;

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kGameState = 0x10000;
constexpr uint32_t kMap1 = 0x12000, kMap2 = 0x12040;  // the two SoundMapDescriptors
constexpr uint32_t kGlobalTable = 0x12100, kSceneTable = 0x12200, kSoundTable = 0x12300;
constexpr uint32_t kActor = 0x12400, kType = 0x12440;
constexpr uint32_t kTree = 0x12800, kTreeEnd = 0x12900;  // the scene's resource tree
constexpr uint32_t kKernelCursor = 0x13000, kKernelError = 0x13004, kKernelLog = 0x13010, kKernelLogEnd = 0x14000;
constexpr uint32_t kRecord = 32;  // D0-D6 and A0 of one status call
constexpr uint32_t kEnd = 0x14000;

constexpr uint32_t kPath = 3, kMapId1 = 0x21, kMapId2 = 0x22;
constexpr uint32_t kGlobalBank = 0x300000, kSceneBank = 0x340000, kRing = 0x380000, kMusicBlock = 0x390000;

// ---- The kernel: every status call noted, success or the error the state chose

uint32_t kernel(uint32_t code, uint32_t next) {
    EXPECT_EQ(code, 0x8Eu) << "only I$SetStt is expected";
    const uint32_t at = cpu_read32(kKernelCursor);
    if (at + kRecord <= kKernelLogEnd) {
        for (int r = 0; r < 7; r++) cpu_write32(at + 4 * static_cast<uint32_t>(r), static_cast<uint32_t>(cpu.d[r]));
        cpu_write32(at + 28, cpu.a[0]);
        cpu_write32(kKernelCursor, at + kRecord);
    }
    const uint16_t error = cpu_read16(kKernelError);
    if (error) {
        cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[1]) & 0xFFFF0000u) | error);
        cpu.flag_c = 1;
    } else {
        cpu.flag_c = 0;
    }
    return next;
}

struct StatusCall {
    uint32_t d[7];
    uint32_t a0;
};

std::vector<StatusCall> status_calls() {
    std::vector<StatusCall> all;
    for (uint32_t at = kKernelLog; at < cpu_read32(kKernelCursor); at += kRecord) {
        StatusCall c{};
        for (int r = 0; r < 7; r++) c.d[r] = cpu_read32(at + 4 * static_cast<uint32_t>(r));
        c.a0 = cpu_read32(at + 28);
        all.push_back(c);
    }
    return all;
}

// The module's name of the effect table, and the lookup watched.
bool ready(std::string& error) {
    Generator::put(kEffectTableName, "effect");
    return call_watch::watch_calls({kGetEntryNamed}, error);
}
void done() { call_watch::stop_watching(); }

// ---- The scene's resource tree, resolved as loading leaves it ------------------

// A group of three references (each a 20-byte entry) with their names; the
// first is named "effect" and holds `effect_table` when `with_effect`, else
// it is "effects" so that no child has the name asked for.
void put_tree(bool with_effect, uint32_t effect_table) {
    cpu_fill_memory(kTree, 0, kTreeEnd - kTree);
    entry_trees::put_resolved_group(
        kTree, {{with_effect ? "effect" : "effects", effect_table}, {"music", 0x12AA0}, {"effect2", 0x12BB0}});
}

// ---- Entry states -------------------------------------------------------------

uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// The sound state as start-up leaves it, the tables and the actor filled,
// no music change and no pending effect, every status call succeeding.
void sound_state() {
    cpu_fill_memory(kGameState, 0, kEnd - kGameState);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 4868, kTree);
    cpu_write32(kGameState + 6914, kPath);
    cpu_write32(kGameState + 6930, kMapId1);
    cpu_write32(kGameState + 6934, kMapId2);
    cpu_write32(kGameState + 6938, kGlobalTable);
    cpu_write32(kGameState + 6942, kSceneTable);
    cpu_write32(kGameState + 6946, kMap1);
    cpu_write32(kGameState + 6950, kMap2);
    cpu_write32(kGameState + 6954, kGlobalBank);
    cpu_write32(kGameState + 6958, kSceneBank);
    cpu_write32(kGameState + 6970, kRing);
    cpu_write32(kGameState + 6974, kMusicBlock);
    cpu_write32(kActor, kType);
    cpu_write32(kKernelCursor, kKernelLog);
    put_tree(true, kGlobalTable);
    call_watch::clear();
}

void put_effect(uint32_t table, int index, uint32_t offset, uint8_t tag, uint8_t sectors) {
    const uint32_t at = table + 6 * static_cast<uint32_t>(index);
    cpu_write32(at, offset);
    cpu_write8(at + 4, tag);
    cpu_write8(at + 5, sectors);
}

void put_sound(int index, uint32_t offset, uint16_t sectors) {
    const uint32_t at = kSoundTable + 6 * static_cast<uint32_t>(index);
    cpu_write32(at, offset);
    cpu_write16(at + 4, sectors);
}

// An actor whose centre (x + width / 2) is `centre`.
void place_actor(int centre, int width = 32) {
    cpu_write16(kType + 2, static_cast<uint16_t>(width));
    cpu_write16(kActor + 44, static_cast<uint16_t>(centre - (width >> 1)));
}

void state(const Routine& r, const Round&, Generator& g) {
    sound_state();
    for (uint32_t a = kMap1; a < kMap2 + 48; a += 4) cpu_write32(a, g.any());
    for (int i = 0; i < 8; i++) {
        put_effect(kGlobalTable, i, g.below(4) ? g.below(18) * 2304 : g.any(), static_cast<uint8_t>(g.any()),
                   static_cast<uint8_t>(g.below(3) ? 1 + g.below(8) : g.any()));
        put_effect(kSceneTable, i, g.below(4) ? g.below(28) * 2304 : g.any(), static_cast<uint8_t>(g.any()),
                   static_cast<uint8_t>(g.below(3) ? 1 + g.below(8) : g.any()));
        put_sound(i, g.any(), static_cast<uint16_t>(g.below(3) ? g.below(9) : g.any()));
    }
    const int centres[] = {184, 185, 192, 199, 200, static_cast<int>(g.below(384)), static_cast<int>(g.below(6000)) - 3000};
    place_actor(centres[g.below(7)], static_cast<int>(g.below(4) ? g.below(80) : g.any()));
    if (g.below(6) == 0) cpu_write32(kGameState + (g.below(2) ? 6938 : 6942), 0);  // a table missing
    cpu_write16(kGameState + 6984, static_cast<uint16_t>(g.below(4) ? 0 : 1 + g.below(0xFFFF)));
    cpu_write32(kGameState + 6978, g.below(2) ? 0 : kGlobalBank + g.below(0x10000));
    cpu_write8(kGameState + 6982, static_cast<uint8_t>(g.any()));
    cpu_write16(kKernelError, static_cast<uint16_t>(g.below(4) ? 0 : 1 + g.below(255)));
    cpu_write32(kErrno, g.any());
    put_tree(g.below(4) != 0, kGlobalTable);
    switch (r.entry) {
        case kAttenuation: {
            const uint32_t bases[] = {0, 0x0F0F0000, g.any()};
            cpu.d[0] = static_cast<int32_t>(kActor);
            cpu.d[1] = static_cast<int32_t>(bases[g.below(3)]);
            break;
        }
        case kCoding: {
            const uint32_t selectors[] = {2, 5, 3, 0, g.any()};
            cpu.d[0] = static_cast<int32_t>(g.below(2) ? kMap1 : kMap2);
            cpu.d[1] = static_cast<int32_t>(selectors[g.below(5)]);
            break;
        }
        case kTableSound: {
            const uint32_t selectors[] = {2, 5, 3, g.any()};
            g.push(selectors[g.below(4)]);
            g.push(kSoundTable);
            cpu.d[0] = static_cast<int32_t>(g.below(8));
            cpu.d[1] = static_cast<int32_t>(g.any());
            break;
        }
        case kEffect: {
            const uint32_t tables[] = {0, 1, g.any()};
            g.push(g.below(2) ? kActor : 0);
            cpu.d[0] = static_cast<int32_t>(tables[g.below(3)]);
            cpu.d[1] = static_cast<int32_t>(g.below(8));
            break;
        }
        default: break;
    }
}

// ---- Stated results -----------------------------------------------------------

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0x0BADF00D, uint32_t d1 = 0x11111111,
             const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// The registers the routines keep: all but D0 and D1 at call_state's
// values; the stacked arguments are the caller's to remove.
void expect_kept(const Snapshot& end, uint32_t stacked = 0) {
    for (int r = 2; r < 8; r++) EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[r]), 0x1000u * r + 0x11) << "D" << r;
    for (int r = 0; r < 6; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
    EXPECT_EQ(end.cpu.a[7], kStackTop - 4 * stacked);
}

// SC_Atten: status code 0x3D on the audio path, the value in D3.
void expect_atten(const StatusCall& c, uint32_t value) {
    EXPECT_EQ(c.d[0], kPath);
    EXPECT_EQ(c.d[1] & 0xFFFF, 0x3Du);
    EXPECT_EQ(c.d[2], 0u);
    EXPECT_EQ(c.d[3], value);
}

// SD_Loop (0x3C, function 2) and SM_Out (0x3B, function 1): the words the
// audio device reads.
void expect_loop(const StatusCall& c, uint32_t map, uint32_t first, uint32_t last, uint32_t count) {
    EXPECT_EQ(c.d[0], kPath);
    EXPECT_EQ(c.d[1] & 0xFFFF, 0x3Cu);
    EXPECT_EQ(c.d[2], 2u);
    EXPECT_EQ(c.d[3] & 0xFFFF, map);
    EXPECT_EQ(c.d[4] & 0xFFFF, first);
    EXPECT_EQ(c.d[5] & 0xFFFF, last);
    EXPECT_EQ(c.d[6] & 0xFFFF, count);
}
void expect_out(const StatusCall& c, uint32_t map, uint32_t status_block) {
    EXPECT_EQ(c.d[0], kPath);
    EXPECT_EQ(c.d[1] & 0xFFFF, 0x3Bu);
    EXPECT_EQ(c.d[2], 1u);
    EXPECT_EQ(c.d[3] & 0xFFFF, map);
    EXPECT_EQ(c.a0, status_block);
}

struct AttenuationCase {
    int centre, width;
    uint32_t base, value;
};

// The distance from 192 in eighths: right of it in bits 0-7, left in 8-15,
// the base ORed in. Far enough away the value reaches the next byte.
const AttenuationCase kAttenuationCases[] = {
    {110, 32, 0, 0xA00},     {184, 32, 0, 0x100},     {185, 32, 0, 0},          {192, 32, 0, 0},
    {199, 32, 0, 0},         {200, 32, 0, 0x01},      {320, 32, 0, 0x10},       {2000, 32, 0, 0xE2},
    {200, 33, 0, 0x01},      {-100, 32, 0, 0x2400},   {-2000, 32, 0, 0x11200},  {184, 32, 0x0F0F0000, 0x0F0F0100},
    {320, 32, 0x0F0F0000, 0x0F0F0010}, {192, 32, 0x0F0F0000, 0x0F0F0000}, {2240, 32, 0, 0x100},
};

void attenuation_follows_the_actors_centre() {
    in_both_modes([](bool interpreted) {
        for (const AttenuationCase& c : kAttenuationCases) {
            SCOPED_TRACE("centre " + std::to_string(c.centre) + " base " + std::to_string(c.base));
            sound_state();
            place_actor(c.centre, c.width);
            const Snapshot end = run(kAttenuation, interpreted, kActor, c.base);
            ASSERT_EQ(end.fatal, "");
            const std::vector<StatusCall> calls = status_calls();
            ASSERT_EQ(calls.size(), 1u);
            expect_atten(calls[0], c.value);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), c.value);
            expect_kept(end);
        }
    });
}

struct EffectCase {
    const char* what;
    uint16_t music_change;
    uint32_t table;  // D0
    uint32_t pending_before;
    bool with_actor;
    bool taken;
    uint32_t attenuation;  // the SC_Atten value when taken
};

constexpr uint32_t kOldPending = kSceneBank + 0x1234;

const EffectCase kEffectCases[] = {
    {"global, nothing pending, no actor", 0, 0, 0, false, true, 0},
    {"global, nothing pending, an actor at 320", 0, 0, 0, true, true, 0x10},
    {"global while one is pending: refused", 0, 0, kOldPending, true, false, 0},
    {"scene while one is pending: replaces it", 0, 1, kOldPending, false, true, 0},
    {"any non-zero table is the scene's", 0, 0x80000000, kOldPending, true, true, 0x10},
    {"music change: nothing", 1, 1, 0, true, false, 0},
    {"music change, global: nothing", 0x8000, 0, 0, false, false, 0},
};

// Effect 3 of each table: the global one 5 sectors at 2304 x 4 into its
// bank, the scene one 200 sectors (an unsigned byte) at 2304 x 9 into the
// scene bank's sound data (8 bytes in).
void effect_becomes_the_pending_effect() {
    in_both_modes([](bool interpreted) {
        for (const EffectCase& c : kEffectCases) {
            SCOPED_TRACE(c.what);
            sound_state();
            put_effect(kGlobalTable, 3, 4 * 2304, 0x77, 5);
            put_effect(kSceneTable, 3, 9 * 2304, 0x66, 200);
            place_actor(320);
            cpu_write16(kGameState + 6984, c.music_change);
            cpu_write32(kGameState + 6978, c.pending_before);
            cpu_write8(kGameState + 6982, 2);
            const Snapshot end = run(kEffect, interpreted, c.table, 3, {c.with_actor ? kActor : 0});
            ASSERT_EQ(end.fatal, "");
            const std::vector<StatusCall> calls = status_calls();
            if (!c.taken) {
                EXPECT_TRUE(calls.empty());
                EXPECT_EQ(field(6978), c.pending_before);
                EXPECT_EQ(cpu_read8(kGameState + 6982), 2);
                expect_kept(end, 1);
                continue;
            }
            const bool global = c.table == 0;
            const uint32_t address = global ? kGlobalBank + 4 * 2304 : kSceneBank + 8 + 9 * 2304;
            ASSERT_EQ(calls.size(), 1u);
            expect_atten(calls[0], c.attenuation);
            EXPECT_EQ(field(6978), address);
            EXPECT_EQ(cpu_read8(kGameState + 6982), global ? 5 : 200);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), address);
            expect_kept(end, 1);
        }
    });
}

struct TableSoundCase {
    int index;
    uint32_t offset;
    uint16_t sectors;
    uint32_t selector;
    uint8_t coding_before, coding_after;
};

const TableSoundCase kTableSoundCases[] = {
    {0, 0, 1, 5, 0x00, 0x45},
    {2, 3 * 2304, 3, 2, 0xFF, 0x40},
    {7, 0x123456, 18, 3, 0x12, 0x12},
    {5, 100, 0, 5, 0x40, 0x45},  // an empty entry: no groups, the loop to group 0xFFFF
};

// The descriptor points at base + offset, n sectors (n x 18 groups, n x
// 2304 bytes); the loop runs once over every group; then the coding, then
// SM_Out with sound map 1's status block.
void table_sound_plays_on_sound_map_1() {
    in_both_modes([](bool interpreted) {
        for (const TableSoundCase& c : kTableSoundCases) {
            SCOPED_TRACE("entry " + std::to_string(c.index));
            sound_state();
            put_sound(c.index, c.offset, c.sectors);
            cpu_write8(kMap1 + 30, c.coding_before);
            const uint32_t base = 0x200000;
            const Snapshot end = run(kTableSound, interpreted, static_cast<uint32_t>(c.index), base,
                                     {kSoundTable, c.selector});
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read32(kMap1 + 10), base + c.offset);
            EXPECT_EQ(cpu_read16(kMap1 + 26), 18u * c.sectors);
            EXPECT_EQ(cpu_read32(kMap1 + 14), 2304u * c.sectors);
            EXPECT_EQ(cpu_read8(kMap1 + 30), c.coding_after);
            const std::vector<StatusCall> calls = status_calls();
            ASSERT_EQ(calls.size(), 2u);
            expect_loop(calls[0], kMapId1, 0, (18u * c.sectors - 1) & 0xFFFF, 1);
            expect_out(calls[1], kMapId1, kGameState + 6922);
            EXPECT_EQ(cpu_read32(kMap2 + 10), 0u);  // sound map 2 untouched
            expect_kept(end, 2);
        }
    });
}

// The selector: 2 keeps bit 6 alone (mono, 37.8 kHz, 4-bit), 5 gives 0x45
// whatever was there, any other leaves the byte; nothing else of the
// descriptor changes.
void coding_selector_rewrites_one_byte() {
    struct Case {
        uint32_t selector;
        uint8_t before, after;
    };
    const Case cases[] = {{2, 0xFF, 0x40}, {2, 0xBF, 0x00}, {2, 0x45, 0x40}, {5, 0x00, 0x45}, {5, 0xFF, 0x45},
                          {5, 0x01, 0x45}, {3, 0x12, 0x12}, {0, 0xFF, 0xFF}, {0x102, 0x7F, 0x7F}, {0xFFFFFFFF, 5, 5}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE("selector " + std::to_string(c.selector) + " byte " + std::to_string(c.before));
            sound_state();
            for (uint32_t a = kMap1; a < kMap1 + 48; a++) cpu_write8(a, static_cast<uint8_t>(a * 7));
            cpu_write8(kMap1 + 30, c.before);
            const Snapshot end = run(kCoding, interpreted, kMap1, c.selector);
            ASSERT_EQ(end.fatal, "");
            for (uint32_t a = kMap1; a < kMap1 + 48; a++)
                EXPECT_EQ(cpu_read8(a), a == kMap1 + 30 ? c.after : static_cast<uint8_t>(a * 7)) << a - kMap1;
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), c.selector);
            EXPECT_TRUE(status_calls().empty());
            expect_kept(end);
        }
    });
}

// The stream ring: five sectors, 90 groups, all looped 10000 times. The
// music block: its eight sectors from +8, of which the first seven (groups
// 0-125) loop. Each on its own map and status block; a failing status call
// changes nothing of that but errno.
void sound_map_loops_start() {
    in_both_modes([](bool interpreted) {
        for (uint16_t error : {0, 0xCB}) {
            SCOPED_TRACE("error " + std::to_string(error));
            sound_state();
            cpu_write16(kKernelError, error);
            cpu_write32(kErrno, 0);
            ASSERT_EQ(run(kStreamMap, interpreted, 0, 0x5000).fatal, "");
            EXPECT_EQ(cpu_read32(kMap1 + 10), kRing);
            EXPECT_EQ(cpu_read16(kMap1 + 26), 90u);
            EXPECT_EQ(cpu_read32(kMap1 + 14), 11520u);
            Snapshot end = run(kMusicMap, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read32(kMap2 + 10), kMusicBlock + 8);
            EXPECT_EQ(cpu_read16(kMap2 + 26), 144u);
            EXPECT_EQ(cpu_read32(kMap2 + 14), 18432u);
            const std::vector<StatusCall> calls = status_calls();
            ASSERT_EQ(calls.size(), 4u);
            expect_loop(calls[0], kMapId1, 0, 89, 10000);
            expect_out(calls[1], kMapId1, kGameState + 6922);
            expect_loop(calls[2], kMapId2, 0, 125, 10000);
            expect_out(calls[3], kMapId2, kGameState + 6926);
            EXPECT_EQ(cpu_read32(kErrno) & 0xFFFF, error);
            expect_kept(end);
        }
    });
}

// Declared change: a missing table (0, as find_effect_table leaves it for
// an absent name, or a scene without one) drops the effect after its
// attenuation instead of reading an entry from the bottom of memory; the
// other table still records. Without the change the garbage entry would be
// recorded as the pending effect.
void missing_effect_table_drops_the_effect() {
    struct Case {
        const char* what;
        uint32_t missing;  // the GameState field cleared
        uint32_t table;    // D0
        bool taken;
    };
    const Case cases[] = {
        {"global table missing, global effect", 6938, 0, false},
        {"scene table missing, scene effect", 6942, 1, false},
        {"global table missing, scene effect", 6938, 1, true},
        {"scene table missing, global effect", 6942, 0, true},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            sound_state();
            put_effect(kGlobalTable, 2, 4 * 2304, 0, 5);
            put_effect(kSceneTable, 2, 9 * 2304, 0, 7);
            for (uint32_t a = 0; a < 0x20; a++) cpu_write8(a, 0x5A);  // what a null table would give
            cpu_write32(kGameState + c.missing, 0);
            place_actor(200);
            const Snapshot end = run(kEffect, interpreted, c.table, 2, {kActor});
            ASSERT_EQ(end.fatal, "");
            const std::vector<StatusCall> calls = status_calls();
            ASSERT_EQ(calls.size(), 1u);
            expect_atten(calls[0], 0x01);
            const uint32_t address = c.table == 0 ? kGlobalBank + 4 * 2304 : kSceneBank + 8 + 9 * 2304;
            EXPECT_EQ(field(6978), c.taken ? address : 0u);
            EXPECT_EQ(cpu_read8(kGameState + 6982), c.taken ? (c.table == 0 ? 5 : 7) : 0);
            if (c.taken) { EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), address); }
            expect_kept(end, 1);
        }
    });
}

// The global table is the data of the tree's entry named "effect" (the
// name at 0x107f30), kept and returned; with no entry of that exact name
// (only "effects" and "effect2") it keeps 0.
void effect_table_is_looked_up_by_name() {
    in_both_modes([](bool interpreted) {
        for (uint32_t found : {kGlobalTable + 0x40, 0u}) {
            SCOPED_TRACE(found ? "named" : "absent");
            sound_state();
            put_tree(found != 0, kGlobalTable + 0x40);
            cpu_write32(kGameState + 6938, 0xDEADBEEF);
            const Snapshot end = run(kFindTable, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> calls = call_watch::calls();
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(call_watch::differs(calls[0], 1, kTree, kEffectTableName), "");
            EXPECT_EQ(field(6938), found);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), found);
            expect_kept(end);
        }
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "sound_effects",
        .compared = {{call_watch::kArea, call_watch::kAreaEnd},
                     {kGameState, kEnd},
                     {kStackTop - 0x200, kStackTop},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7f00}},
        .kernel = kernel,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"set_attenuation_level", kAttenuation},
                     {"find_effect_table", kFindTable},
                     {"set_sound_map_coding", kCoding},
                     {"play_sound_map_entry", kTableSound},
                     {"play_sound_effect", kEffect},
                     {"start_stream_sound_map", kStreamMap},
                     {"start_music_map", kMusicMap}},
        .rounds = 30,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"AttenuationFollowsTheActorsCentre", attenuation_follows_the_actors_centre},
                  {"EffectBecomesThePendingEffect", effect_becomes_the_pending_effect},
                  {"TableSoundPlaysOnSoundMap1", table_sound_plays_on_sound_map_1},
                  {"CodingSelectorRewritesOneByte", coding_selector_rewrites_one_byte},
                  {"SoundMapLoopsStart", sound_map_loops_start},
                  {"EffectTableIsLookedUpByName", effect_table_is_looked_up_by_name},
                  {"MissingEffectTableDropsTheEffect", missing_effect_table_drops_the_effect}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace sound_effects_table
}  // namespace differential
