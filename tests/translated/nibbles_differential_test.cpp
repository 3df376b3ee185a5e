// The nibble and byte utilities against the interpreter running the same
// 68k source: generated runs (both phases, odd and aligned addresses, counts
// from 0 up, null addresses, fill values above 255, keys as sign-extended
// bytes) must leave the same registers, flags, memory and clock, also when
// budget tests stop them; the declared change for phase-1 runs of count 0
// holds in both modes.
#include <gtest/gtest.h>

#include <functional>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "tests/translated/differential_runs.h"

namespace nibbles_differential {

using differential::Generator;
using differential::Snapshot;

constexpr uint32_t kA6 = 0x148000;
constexpr uint32_t kDst = 0x10000, kSrc = 0x10400;

struct Routine {
    const char* name;
    uint32_t entry;
    int arguments;  // stacked longs: count, then phases or key
};

const Routine kRoutines[] = {
    {"fill_nibbles", 0x11aaa0, 2},          {"mem_fill_fast", 0x11ab14, 1},
    {"copy_nibbles", 0x11ab6c, 3},          {"copy_bytes_to_nibbles", 0x11ac36, 2},
    {"copy_nibbles_to_bytes", 0x11ac96, 2}, {"copy_bytes_transparent", 0x11ace2, 2},
};

// Counts around the word and long boundaries, now and then 0; phases 0 and
// 1, sometimes another value (only 0 counts as phase 0).
uint32_t count(Generator& g) { return g.below(5) == 0 ? g.below(3) : g.below(70); }
uint32_t phase(Generator& g) { return g.below(6) == 0 ? g.any() : g.below(2); }

// Registers scrambled, source bytes random, the run's addresses (one null
// in twenty), value and stacked arguments.
Snapshot entry_state(const Routine& r, Generator& g) {
    g.scramble();
    for (uint32_t i = 0; i < 0x100; i++) cpu_write8(kSrc + i, static_cast<uint8_t>(g.any()));
    for (uint32_t i = 0; i < 0x100; i++) cpu_write8(kDst + i, static_cast<uint8_t>(g.any()));
    const bool fill = r.entry == 0x11aaa0 || r.entry == 0x11ab14;
    uint32_t dst = kDst + g.below(8), src = kSrc + g.below(8);
    if (g.below(20) == 0) dst = 0;
    if (g.below(20) == 0) src = 0;
    // Overlapping runs, now and then: pixels and bytes read forward.
    if (!fill && g.below(5) == 0) src = dst - 2 + g.below(5);
    cpu.d[0] = static_cast<int32_t>(dst);
    if (r.entry == 0x11aaa0) cpu.d[1] = static_cast<int32_t>(g.any());
    else if (r.entry == 0x11ab14) cpu.d[1] = static_cast<int32_t>(g.below(3) ? g.below(256) : g.any());
    else cpu.d[1] = static_cast<int32_t>(src);
    uint32_t args[3] = {count(g), phase(g), phase(g)};
    if (r.entry == 0x11ace2) args[1] = g.below(2) ? static_cast<uint32_t>(static_cast<int8_t>(g.any())) : g.any();
    if (r.entry == 0x11ab6c && g.below(2)) args[2] = args[1];  // equal phases: the whole-byte path
    for (int i = r.arguments; i-- > 0;) g.push(args[i]);
    cpu.clock = 1000;
    cpu.deadline = INT64_MAX;
    return differential::take_snapshot();
}

const std::vector<differential::MemoryRange> kCompared = {
    {kDst - 0x10, kDst + 0x120}, {kSrc - 0x10, kSrc + 0x110}, {differential::kStackTop - 0x100, differential::kStackTop}};

struct NibblesDifferential : ::testing::Test {
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
        std::string error;
        ASSERT_TRUE(differential::prepare(kA6, kCompared, nullptr, error)) << error;
    }
    void TearDown() override { interp_all = 0; }
};

TEST_F(NibblesDifferential, SameEndStateAsInterpreter) {
    for (const Routine& r : kRoutines) {
        Generator g(r.entry);
        for (int round = 0; round < 30; round++) {
            Snapshot start = entry_state(r, g);
            // No stop, a stop at every budget test, and every stop from a point on.
            const int64_t deadlines[] = {INT64_MAX, 0, 1000 + g.below(300)};
            start.cpu.deadline = deadlines[round % 3];
            EXPECT_EQ(differential::interpreted_against_translated(r.entry, start), "")
                << r.name << " round " << round << " deadline " << start.cpu.deadline;
        }
    }
}

TEST_F(NibblesDifferential, DeadlineSweepKeepsEndStateAndTicks) {
    for (const Routine& r : kRoutines) {
        Generator g(r.entry + 1);
        for (int round = 0; round < 3; round++) {
            const Snapshot start = entry_state(r, g);
            ASSERT_EQ(differential::deadline_sweep(r.entry, start), "") << r.name << " round " << round;
        }
    }
}

// Phase 1 with a count of 0, in both modes: the leading nibble, result 0,
// the same clock, and nothing else written.
TEST_F(NibblesDifferential, PhaseOneCountZeroStopsAfterTheLeadingNibble) {
    struct Case {
        uint32_t entry;
        std::vector<uint32_t> stack;  // count, phases
    } cases[] = {{0x11aaa0, {0, 1}}, {0x11ab6c, {0, 1, 1}}};
    for (const Case& c : cases) {
        cpu_fill_memory(kDst, 0x11, 4);
        cpu_write8(kSrc, 0xab);
        cpu.a[7] = differential::kStackTop;
        cpu.d[0] = static_cast<int32_t>(kDst + 1);
        cpu.d[1] = static_cast<int32_t>(c.entry == 0x11aaa0 ? 6 : kSrc);
        for (size_t i = c.stack.size(); i-- > 0;) Generator::push(c.stack[i]);
        cpu.clock = 1000;
        cpu.deadline = INT64_MAX;
        const Snapshot start = differential::take_snapshot();
        for (bool interpreted : {true, false}) {
            differential::restore_snapshot(start);
            const Snapshot end = differential::run_call(c.entry, interpreted);
            EXPECT_EQ(end.fatal, "");
            EXPECT_EQ(end.cpu.d[0], 0);
            EXPECT_EQ(cpu_read32(kDst), c.entry == 0x11aaa0 ? 0x11161111u : 0x111b1111u) << interpreted;
        }
        EXPECT_EQ(differential::interpreted_against_translated(c.entry, start), "");
    }
}

}  // namespace nibbles_differential
