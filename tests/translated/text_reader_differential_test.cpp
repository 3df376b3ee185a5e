// The text reader's scanning helpers against the interpreter running the
// same 68k source: generated lines of colons, CRs and letters of both cases
// (the comparison goes through the module's character classes) must leave
// the same registers, flags, memory and clock, also when budget tests stop
// the runs. The lookups and readers are checked the same way on a booted
// kernel (text_reader_test.cpp).
#include <gtest/gtest.h>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "tests/translated/differential_runs.h"

namespace text_reader_differential {

using differential::Generator;
using differential::Snapshot;

constexpr uint32_t kA6 = 0x148000;
constexpr uint32_t kClasses = kA6 - 0x6a1b;  // the class of character 0
constexpr uint32_t kLine = 0x10000, kName = 0x10200;

struct Helper {
    const char* name;
    uint32_t entry;
};
const Helper kHelpers[] = {
    {"text_skip_past_colon", 0x11af20}, {"text_skip_past_cr", 0x11af3c},   {"text_name_equals", 0x11af58},
    {"text_cut_name_field", 0x11b0ce},  {"text_cut_parameters", 0x11b0f6},
};

// Texts over a small alphabet that always hold the colons and the CR that
// the scans need.
std::string text(Generator& g, uint32_t max_length) {
    static const char alphabet[] = {'a', 'B', 'b', 'A', ':', ':', '\r', '/', '\0', '1'};
    std::string s;
    for (uint32_t n = g.below(max_length + 1); n > 0; n--) s += alphabet[g.below(sizeof alphabet)];
    return s;
}

Snapshot entry_state(const Helper& h, Generator& g) {
    g.scramble();
    const std::string field = text(g, 6);
    g.put(kLine, text(g, 4) + ":" + field + ":" + text(g, 12) + "\r::\r", false);
    // A wanted name that is often the field, in either case, or a prefix of it.
    std::string name = g.below(2) ? field : text(g, 5);
    for (char& c : name)
        if (g.below(2) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    g.put(kName, name.substr(0, g.below(3) ? name.size() : g.below(static_cast<uint32_t>(name.size()) + 1)));
    cpu.d[0] = static_cast<int32_t>(h.entry == 0x11af58 ? kName : kLine + g.below(3));
    cpu.d[1] = static_cast<int32_t>(kLine + g.below(8));
    cpu.clock = 1000;
    cpu.deadline = INT64_MAX;
    return differential::take_snapshot();
}

const std::vector<differential::MemoryRange> kCompared = {
    {kLine, kLine + 0x100}, {kName, kName + 0x40}, {differential::kStackTop - 0x100, differential::kStackTop}};

struct TextReaderDifferential : ::testing::Test {
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
        std::string error;
        ASSERT_TRUE(differential::prepare(kA6, kCompared, nullptr, error)) << error;
        for (int c = 0; c < 128; c++)
            cpu_write8(kClasses + c, c >= 'a' && c <= 'z' ? 0x04 : c >= 'A' && c <= 'Z' ? 0x02 : 0);
    }
    void TearDown() override { interp_all = 0; }
};

TEST_F(TextReaderDifferential, SameEndStateAsInterpreter) {
    for (const Helper& h : kHelpers) {
        Generator g(h.entry);
        for (int round = 0; round < 20; round++) {
            Snapshot start = entry_state(h, g);
            const int64_t deadlines[] = {INT64_MAX, 0, 1000 + g.below(100)};
            start.cpu.deadline = deadlines[round % 3];
            EXPECT_EQ(differential::interpreted_against_translated(h.entry, start), "")
                << h.name << " round " << round << " deadline " << start.cpu.deadline;
        }
    }
}

TEST_F(TextReaderDifferential, DeadlineSweepKeepsEndStateAndTicks) {
    for (const Helper& h : kHelpers) {
        Generator g(h.entry + 1);
        for (int round = 0; round < 4; round++) {
            const Snapshot start = entry_state(h, g);
            ASSERT_EQ(differential::deadline_sweep(h.entry, start), "") << h.name << " round " << round;
        }
    }
}

}  // namespace text_reader_differential
