// Packing and unpacking of the signed files' strings: the byte examples with
// their tick totals, on the interpreter and through the translated routines
// alike, and with the deadline at every tick of a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential_runs.h"

namespace {


// Runs the packing and unpacking entries on small buffers and checks the bytes written, the length
// returned in D0 and, for some examples, the clock. pack_run_call does the work: it lays out the
// input, a guard-filled output and the code table, pushes the arguments and, given a problem
// string, first compares the interpreter with the translated code before making the run it
// reports. Callers test the problem string before they look at the PackRun. The fixed examples
// serve both directions, with input and packed form changing places.
constexpr uint32_t kPackEntry = 0x118a08, kUnpackEntry = 0x118b38;
constexpr uint32_t kPackA6 = 0x148000;
constexpr uint32_t kPackInput = 0x20000, kPackOutput = 0x20100, kPackTable = 0x20200;
constexpr uint8_t kPackGuard = 0xA5;

const std::vector<differential::MemoryRange> kPackCompared = {
    {kPackInput, kPackTable + 0x20}, {differential::kStackTop - 0x100, differential::kStackTop}};

struct PackRun {
    uint32_t d0;
    std::string pack_bytes;  // the output buffer's first pack_bytes
    int64_t ticks;
};

// One call from a fixed state: input, an output full of guard pack_bytes, the
// alphabet A to N (12 codes the writer uses, and the two the reader takes
// beyond them).
PackRun pack_run_call(uint32_t entry, const std::string& input, uint32_t count, uint32_t width, bool interpreted,
                        std::string* problem = nullptr, bool sweep = false) {
    // Without an assembler (the Windows tests) only the translated runs are
    // made: the interpreter would have no code to run.
    std::string error;
    const bool both = differential::prepare(kPackA6, kPackCompared, nullptr, error);
    // A failed prepare is an error only where an interpreted run is asked for or an assembler
    // exists. It comes back as text in pack_bytes, so the check against the expected bytes fails.
    if (!both && (interpreted || m68k_assembler_available())) return {0, "no code: " + error, 0};
    // With no comparison possible the caller's problem string is left untouched, and its ASSERT
    // reads the empty string as no difference.
    if (!both) problem = nullptr;
    differential::Generator::put(kPackTable, "ABCDEFGHIJKLMN", false);
    differential::Generator::put(kPackInput, input, false);
    for (uint32_t i = 0; i < 0x100; i++) cpu_write8(kPackOutput + i, kPackGuard);
    differential::Generator g(count * 31 + width);
    g.scramble();
    // Pushed in reverse, so count ends on top, then the table, then width.
    differential::Generator::push(width);
    differential::Generator::push(kPackTable);
    differential::Generator::push(count);
    cpu.d[0] = static_cast<int32_t>(kPackInput);
    cpu.d[1] = static_cast<int32_t>(kPackOutput);
    const differential::Snapshot start = differential::take_snapshot();
    if (problem) {
        *problem = differential::interpreted_against_translated(entry, start);
        if (problem->empty() && sweep) *problem = differential::deadline_sweep(entry, start);
        // The comparisons have moved the machine on; without going back to start, the reported run
        // would not begin from the state set up above.
        differential::restore_snapshot(start);
    }
    const differential::Snapshot end = differential::run_call(entry, interpreted);
    PackRun r{static_cast<uint32_t>(end.cpu.d[0]), "", end.cpu.clock - start.cpu.clock};
    // Reads the live memory the run just left, a fixed 0x40 bytes, so longer output would be cut
    // off here.
    for (uint32_t i = 0; i < 0x40; i++) r.pack_bytes += static_cast<char>(cpu_read8(kPackOutput + i));
    return r;
}

// The first n pack_bytes written, and nothing after them.
::testing::AssertionResult pack_wrote(const PackRun& r, const std::string& expected) {
    if (r.pack_bytes.compare(0, expected.size(), expected) != 0) return ::testing::AssertionFailure() << "other pack_bytes";
    // The byte after the expected ones must still be the guard; this also catches output where
    // none was expected.
    if (static_cast<uint8_t>(r.pack_bytes[expected.size()]) != kPackGuard)
        return ::testing::AssertionFailure() << "a byte after them written";
    return ::testing::AssertionSuccess();
}

// Built from numbers because packed data holds zero bytes, at which a std::string made from a
// plain literal would end.
std::string pack_bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// The run's own ticks: the sentinel's TRAP that ends it is counted too.
constexpr int64_t kPackEndTick = 1;

struct PackExample {
    const char* name;
    std::string input;
    std::string packed;   // with the trailing byte the length counts
    int64_t pack_ticks;   // 0: no total given
    int64_t unpack_ticks;
};

const std::vector<PackExample>& pack_examples() {
    static const std::vector<PackExample> cases = {
        {"A", "A", pack_bytes({0x20}), 43, 68},
        {"A, B", "AB", pack_bytes({0x23, 0x00}), 67, 94},
        {"A, B, C", "ABC", pack_bytes({0x23, 0x40}), 92, 116},
        {"Z", "Z", pack_bytes({0x05, 0xA0}), 121, 79},
        {"Z, Z", "ZZ", pack_bytes({0x0D, 0xA5, 0xA0}), 202, 122},
        {"0x80", pack_bytes({0x80}), pack_bytes({0x18, 0x00}), 117, 82},
        {"A, B, C, A", "ABCA", pack_bytes({0x23, 0x42, 0x00}), 0, 0},
        {"A, Z", "AZ", pack_bytes({0x20, 0x5A, 0x00}), 0, 0},
        {"literals and escapes", pack_bytes({0x61, 0x80, 0x62, 0x7F, 0x63}), pack_bytes({0x06, 0x11, 0x80, 0x0E, 0x2F, 0xF6, 0x30}),
         0, 0},
        {"A, Z, Z: a run from a byte boundary", "AZZ", pack_bytes({0x20, 0xDA, 0x5A, 0x00}), 0, 0},
    };
    return cases;
}

TEST(GamelibPackedStrings, PackingGivesTheBytesAndTicksInBothModes) {
    for (const PackExample& c : pack_examples()) {
        SCOPED_TRACE(c.name);
        std::string problem;
        const PackRun r = pack_run_call(kPackEntry, c.input, static_cast<uint32_t>(c.input.size()), 4, false, &problem,
                                          true);
        ASSERT_EQ(problem, "");
        EXPECT_TRUE(pack_wrote(r, c.packed));
        // The length includes the trailing byte: AB packs to 0x23 and 0x00 and returns 2.
        EXPECT_EQ(r.d0, c.packed.size());
        // For A the expected clock difference is 43 + 1 = 44.
        if (c.pack_ticks) { EXPECT_EQ(r.ticks, c.pack_ticks + kPackEndTick); }
    }
}

TEST(GamelibPackedStrings, UnpackingGivesTheCharactersAndTicksInBothModes) {
    for (const PackExample& c : pack_examples()) {
        SCOPED_TRACE(c.name);
        std::string problem;
        // The packed length is passed whole, trailing byte included, and that byte must add no
        // character.
        const PackRun r = pack_run_call(kUnpackEntry, c.packed, static_cast<uint32_t>(c.packed.size()), 4, false,
                                          &problem, true);
        ASSERT_EQ(problem, "");
        EXPECT_TRUE(pack_wrote(r, c.input));
        EXPECT_EQ(r.d0, c.input.size());
        if (c.unpack_ticks) { EXPECT_EQ(r.ticks, c.unpack_ticks + kPackEndTick); }
    }
}

TEST(GamelibPackedStrings, EdgesOfCountWidthAndCodes) {
    // 257 is 0x101, and the result matches a count of its low byte, 1: just A is packed. 0xE0
    // begins with the four bits of 14, which select entry 12, M. The returned length need not
    // match what was written: width 8 writes nothing yet returns 1.
    struct PackEdge {
        const char* name;
        uint32_t entry;
        std::string input;
        uint32_t count, width;
        std::string output;
        uint32_t d0;
    } pack_edges[] = {
        {"a literal that would need the next byte", kUnpackEntry, pack_bytes({0x05, 0xA0}), 1, 4, "", 0},
        {"code 14 reads entry 12", kUnpackEntry, pack_bytes({0xE0}), 1, 4, "M", 1},
        {"code 15 reads entry 13", kUnpackEntry, pack_bytes({0xF0}), 1, 4, "N", 1},
        {"a count of 257 packs one byte", kPackEntry, "AB", 257, 4, pack_bytes({0x20}), 1},
        {"width 8 packs nothing", kPackEntry, "AB", 2, 8, "", 1},
        {"width 8 unpacks nothing", kUnpackEntry, pack_bytes({0x23}), 1, 8, "", 1},
        {"count 0 packs nothing", kPackEntry, "AB", 0, 4, "", 1},
        {"count 0 unpacks nothing", kUnpackEntry, pack_bytes({0x23}), 0, 4, "", 0},
    };
    for (const PackEdge& e : pack_edges) {
        SCOPED_TRACE(e.name);
        std::string problem;
        const PackRun r = pack_run_call(e.entry, e.input, e.count, e.width, false, &problem);
        ASSERT_EQ(problem, "");
        EXPECT_TRUE(pack_wrote(r, e.output));
        EXPECT_EQ(r.d0, e.d0);
    }
}

// Any byte string packs to a string that unpacks to it again.
TEST(GamelibPackedStrings, RandomStringsComeBack) {
    // The fixed seed gives the same thirty strings in each run of the test.
    differential::Generator g(7);
    for (int round = 0; round < 30; round++) {
        std::string text;
        for (uint32_t n = 1 + g.below(12); n > 0; n--) {
            const uint32_t kind = g.below(3);
            // Three kinds of byte, mixed within one string: letters A to N from the table, any
            // value below 0x80 including 0, and values from 0x80 up.
            text += static_cast<char>(kind == 0 ? 'A' + g.below(14) : kind == 1 ? g.below(0x80) : 0x80 + g.below(0x80));
        }
        SCOPED_TRACE(round);
        std::string problem;
        const PackRun packed = pack_run_call(kPackEntry, text, static_cast<uint32_t>(text.size()), 4, false, &problem);
        ASSERT_EQ(problem, "");
        const PackRun unpacked =
            pack_run_call(kUnpackEntry, packed.pack_bytes.substr(0, packed.d0), packed.d0, 4, false, &problem);
        ASSERT_EQ(problem, "");
        EXPECT_EQ(unpacked.d0, text.size());
        EXPECT_TRUE(pack_wrote(unpacked, text));
    }
}

}  // namespace
