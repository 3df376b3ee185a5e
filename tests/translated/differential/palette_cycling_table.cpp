// Palette cycling: ranges of the scene's palette table rotated in memory
// and the upper colour block written to plane A's current FCT. The moves,
// the multiplications, the service brackets, the random numbers and the
// driver binding's FCT write are the module's own; the kernel logs the
// block that write hands over.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/fct_block_writes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace palette_cycling_table {
namespace {

namespace writes_log = fct_block_writes;

// The game's random numbers: seed := seed x 0x04B05731 + 1 (mod 65536).
uint16_t next_seed(uint16_t seed) { return static_cast<uint16_t>(seed * 0x04B05731u + 1); }

constexpr uint32_t kWrite = 0x102d48, kRotate = 0x102dfa, kCycle = 0x102f22;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kServiceCell = kModuleA6 - 0x6c52;  // data+0x13AE: the video service state
constexpr uint32_t kGameState = 0x20000, kPalette = 0x23000, kCycles = 0x23900, kService = 0x23a00;
constexpr uint32_t kServicePath = 0x23a10, kDataEnd = 0x24000;
constexpr uint32_t kTable = kPalette + 4;  // colour n at kTable + 3n
constexpr uint32_t kPath = 7, kServiceReplacement = 0x0033;
constexpr uint32_t kFcts[2] = {0x0101, 0x0111};

uint32_t record(int k) { return kCycles + 20 * static_cast<uint32_t>(k); }
int16_t word(uint32_t address) { return static_cast<int16_t>(cpu_read16(address)); }
void put_word(uint32_t address, int v) { cpu_write16(address, static_cast<uint16_t>(v)); }
uint32_t colour(int n) {
    const uint32_t at = kTable + 3 * static_cast<uint32_t>(n);
    return static_cast<uint32_t>(cpu_read8(at)) << 16 | static_cast<uint32_t>(cpu_read8(at + 1)) << 8 | cpu_read8(at + 2);
}

// GameState with the palette record, the cycling records, plane A's two
// table sets and the seed; the service state with its bit 7 as `replace`.
void scene(Generator& g, bool replace) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kServiceCell, kService);
    cpu_write8(kService, replace ? 0x80 : 0x00);
    cpu_write32(kService + 6, kServicePath);
    cpu_write16(kServicePath, kServiceReplacement);
    cpu_write32(kGameState + 8, kPath);
    cpu_write16(kGameState + 12, static_cast<uint16_t>(g.below(2)));
    cpu_write32(kGameState + 16, kFcts[0]);
    cpu_write32(kGameState + 24, kFcts[1]);
    cpu_write32(kGameState + 4830, kPalette);
    cpu_write32(kGameState + 4838, kCycles);
    cpu_write16(kGameState + 6912, static_cast<uint16_t>(g.any()));
    for (uint32_t a = kPalette; a < kPalette + 2048; a += 4) cpu_write32(a, g.any());
}

// A record: a range inside the table, a mode, period, position, timer and
// flags near the values that change the path taken.
void cycle_record(uint32_t at, Generator& g) {
    const int count = 1 + static_cast<int>(g.below(g.below(4) ? 12 : 40));
    put_word(at + 0, static_cast<int>(g.below(static_cast<uint32_t>(256 - count))));
    put_word(at + 2, count);
    static const int modes[] = {1, 2, 2, 1, 0, 3};
    put_word(at + 4, modes[g.below(6)]);
    put_word(at + 6, static_cast<int>(g.below(4)));
    put_word(at + 8, static_cast<int>(g.below(static_cast<uint32_t>(count))));
    put_word(at + 10, 1 + static_cast<int>(g.below(2)));
    put_word(at + 12, g.below(5) ? 1 : static_cast<int>(g.below(3)));
    put_word(at + 14, static_cast<int>(g.below(4)) - 1);
    put_word(at + 16, g.below(2) ? 3 : static_cast<int>(g.below(5)));
    put_word(at + 18, static_cast<int>(g.below(2)));
}

void state(const Routine& r, const Round&, Generator& g) {
    scene(g, g.below(3) == 0);
    for (int k = 0; k < 4; k++) cycle_record(record(k), g);
    writes_log::reset({g.below(5) ? 0u : writes_log::kNotInUse});
    if (r.entry == kRotate) {
        static const uint32_t directions[] = {1, 2, 0, 0xFFFFFFFF};
        cpu.d[0] = static_cast<int32_t>(g.below(2) ? directions[g.below(2)] : directions[g.below(4)]);
        cpu.d[1] = static_cast<int32_t>(record(static_cast<int>(g.below(4))));
    }
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0x0BADF00D, uint32_t d1 = 0x11111111) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

std::vector<uint32_t> colours() {
    std::vector<uint32_t> all;
    for (int n = 0; n < 256; n++) all.push_back(colour(n));
    return all;
}

struct RotateCase {
    const char* what;
    uint32_t direction;
    int first, count, mode, position;
    int position_after, flag_after;
};

const RotateCase kRotateCases[] = {
    {"up", 1, 10, 5, 1, 0, 1, 0},
    {"up to the wrap, mode 1", 1, 10, 5, 1, 4, 0, 1},
    {"up to the wrap, mode 2", 1, 10, 5, 2, 4, 0, 0},
    {"up, count 1", 1, 7, 1, 1, 0, 0, 1},
    {"up, from colour 0", 1, 0, 3, 0, 1, 2, 0},
    {"down", 2, 10, 5, 2, 3, 2, 0},
    {"down from 0 wraps to the last", 2, 10, 5, 2, 0, 4, 0},
    {"down, any other direction", 0, 250, 6, 1, 2, 1, 0},
    {"down, count 1", 5, 20, 1, 2, 0, 0, 0},
};

// Up moves each colour of the range one place up and the last to the first;
// down the other way; the colours around the range stay.
void rotation_moves_one_range() {
    in_both_modes([](bool interpreted) {
        for (const RotateCase& c : kRotateCases) {
            SCOPED_TRACE(c.what);
            Generator g(3);
            scene(g, false);
            const uint32_t at = record(2);
            put_word(at + 0, c.first);
            put_word(at + 2, c.count);
            put_word(at + 4, c.mode);
            put_word(at + 8, c.position);
            put_word(at + 18, 0);
            const std::vector<uint32_t> before = colours();
            const Snapshot end = run(kRotate, interpreted, c.direction, at);
            ASSERT_EQ(end.fatal, "");
            const std::vector<uint32_t> after = colours();
            const bool up = c.direction == 1;
            for (int n = 0; n < 256; n++) {
                int from = n;
                if (n >= c.first && n < c.first + c.count)
                    from = c.first + ((n - c.first + (up ? c.count - 1 : 1)) % c.count);
                EXPECT_EQ(after[static_cast<size_t>(n)], before[static_cast<size_t>(from)]) << "colour " << n;
            }
            EXPECT_EQ(word(at + 8), c.position_after);
            EXPECT_EQ(word(at + 18), c.flag_after);
            for (int r : {4, 5}) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
            for (int r : {0, 2, 3, 4}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
        }
    });
}

// One record driven alone (the others disabled with a long period), call
// by call: its position and completed flag after each call.
struct CycleCase {
    const char* what;
    int count, mode, period, enabled;
    std::vector<int> positions, flags, timers;
};

// With a period of 2 a step's completed flag is seen after its call and
// cleared at the next, when the timer wraps.
const CycleCase kCycleCases[] = {
    {"mode 2 runs back and forth, completed at 0", 3, 2, 2, 1,
     {1, 1, 2, 2, 1, 1, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 1, 0, 0}, {1, 0, 1, 0, 1, 0, 1, 0, 1}},
    {"mode 1 wraps", 3, 1, 2, 1, {1, 1, 2, 2, 0, 0}, {0, 0, 0, 0, 1, 0}, {1, 0, 1, 0, 1, 0}},
    {"mode 1, count 1: completed at every step", 1, 1, 2, 1, {0, 0, 0, 0}, {1, 0, 1, 0}, {1, 0, 1, 0}},
    {"period 1: the flag cleared in the call that set it", 2, 1, 1, 1, {1, 0, 1}, {0, 0, 0}, {0, 0, 0}},
    {"period 3: a step every third call", 4, 1, 3, 1, {1, 1, 1, 2, 2, 2}, {0, 0, 0, 0, 0, 0}, {1, 2, 0, 1, 2, 0}},
    {"disabled: the timer still counts", 4, 1, 3, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 0, 1}},
    {"another mode does not move", 4, 3, 2, 1, {0, 0, 0}, {0, 0, 0}, {1, 0, 1}},
};

void cycling_steps_each_record() {
    in_both_modes([](bool interpreted) {
        for (const CycleCase& c : kCycleCases) {
            SCOPED_TRACE(c.what);
            Generator g(5);
            scene(g, false);
            for (int k = 0; k < 4; k++) {
                const uint32_t at = record(k);
                put_word(at + 0, 40 + 10 * k);
                put_word(at + 2, c.count);
                put_word(at + 4, k == 1 ? c.mode : 1);
                put_word(at + 6, k == 1 ? c.period : 1000);
                put_word(at + 12, k == 1 ? c.enabled : 0);
                put_word(at + 16, 0);
            }
            const std::vector<uint32_t> before = colours();
            for (size_t call = 0; call < c.positions.size(); call++) {
                SCOPED_TRACE("call " + std::to_string(call + 1));
                const Snapshot end = run(kCycle, interpreted);
                ASSERT_EQ(end.fatal, "");
                EXPECT_EQ(end.cpu.d[0], 4);
                EXPECT_EQ(word(record(1) + 8), c.positions[call]);
                EXPECT_EQ(word(record(1) + 18), c.flags[call]);
                EXPECT_EQ(word(record(1) + 14), c.timers[call]);
                for (int k : {0, 2, 3}) EXPECT_EQ(word(record(k) + 14), static_cast<int>(call) + 1) << "record " << k;
            }
            const std::vector<uint32_t> after = colours();
            for (int n = 0; n < 256; n++) {
                if (n < 50 || n >= 50 + c.count) { EXPECT_EQ(after[static_cast<size_t>(n)], before[static_cast<size_t>(n)]) << n; }
            }
        }
    });
}

// With word +16 = 3 a completed cycle sets the timer back by the random
// value's low word >> 9; without it the timer restarts at 0.
void completed_cycle_waits_a_random_delay() {
    in_both_modes([](bool interpreted) {
        for (uint16_t seed : {0, 1, 0x1234, 0xFFFF, 0x8000}) {
            for (int delay : {3, 2}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", delay word " + std::to_string(delay));
                Generator g(9);
                scene(g, false);
                for (int k = 0; k < 4; k++) {
                    const uint32_t at = record(k);
                    put_word(at + 0, 10);
                    put_word(at + 2, 2);
                    put_word(at + 4, 1);
                    put_word(at + 6, k == 0 ? 1 : 1000);
                    put_word(at + 8, 1);  // the next step wraps
                    put_word(at + 12, k == 0 ? 1 : 0);
                    put_word(at + 16, delay);
                }
                cpu_write16(kGameState + 6912, seed);
                ASSERT_EQ(run(kCycle, interpreted).fatal, "");
                EXPECT_EQ(word(record(0) + 8), 0);
                EXPECT_EQ(word(record(0) + 18), 0);  // seen and cleared
                const uint16_t drawn = next_seed(seed);
                const int expected = delay == 3 ? -(drawn >> 9) : 0;
                EXPECT_EQ(word(record(0) + 14), expected);
                EXPECT_GE(expected, -127);
                EXPECT_EQ(cpu_read16(kGameState + 6912), delay == 3 ? drawn : seed);
            }
        }
    });
}

// Whatever the records say: entries 101-140 of plane A's current FCT get
// colours 88-127 as bank 1's slots 24-63, on the path the brackets give.
void upload_writes_colours_88_to_127() {
    in_both_modes([](bool interpreted) {
        for (int set : {0, 1}) {
            for (bool replace : {false, true}) {
                SCOPED_TRACE("set " + std::to_string(set) + (replace ? ", path replaced" : ""));
                Generator g(11 + static_cast<uint32_t>(set));
                scene(g, replace);
                cpu_write16(kGameState + 12, static_cast<uint16_t>(set));
                writes_log::reset({writes_log::kNotInUse});  // the write's result is not looked at
                const Snapshot end = run(kWrite, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<writes_log::Write> writes = writes_log::writes();
                ASSERT_EQ(writes.size(), 1u);
                EXPECT_EQ(writes_log::differs(writes[0], replace ? kServiceReplacement : kPath,
                                                  kFcts[set], 101, 24, 40, kTable + 3 * 88),
                          "");
                EXPECT_EQ(end.cpu.a[7], kStackTop);
                for (int r : {2, 4, 5, 6}) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
                for (int r : {0, 2, 3}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;  // A1: the bracket's
            }
        }
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "palette_cycling",
        .compared = {{kStackTop - 0x300, kStackTop}, {kGameState, kDataEnd}, {writes_log::kLogs, writes_log::kLogsEnd}},
        .kernel = writes_log::kernel,
        .state = state,
        .routines = {{"write_colour_instructions", kWrite},
                     {"rotate_palette_range", kRotate},
                     {"cycle_palette_ranges", kCycle}},
        .rounds = 30,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"RotationMovesOneRange", rotation_moves_one_range},
                  {"CyclingStepsEachRecord", cycling_steps_each_record},
                  {"CompletedCycleWaitsARandomDelay", completed_cycle_waits_a_random_delay},
                  {"UploadWritesColours88To127", upload_writes_colours_88_to_127}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace palette_cycling_table
}  // namespace differential
