// The translated library routines against the interpreter running the same
// 68k source: from the same entry state (generated strings, buffers, counts,
// both address parities, edge-case divisors) both must leave the same
// registers, flags, memory and clock, also when budget tests stop the runs.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "harness/m68k_assemble.h"
#include "tests/translated/differential_runs.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "base/log.h"

namespace {

using differential::kStackTop;
// Counted from the same A6 value, 0x148000, that SetUp passes to differential::prepare; the two
// must change together.
constexpr uint32_t kClassTable = 0x148000 - 0x6a1b;

struct Generator : differential::Generator {
    using differential::Generator::Generator;

    // Short strings over a small alphabet find matches and common prefixes;
    // bytes above 0x7F test the signed and unsigned comparisons.
    std::string text(uint32_t max_length) {
        // a and b are listed twice so that they come up more often, which makes matches between
        // two short strings likelier.
        static const char alphabet[] = {'a', 'b', 'c', '\x80', '\xff', 'a', 'b'};
        std::string s;
        for (uint32_t n = below(max_length + 1); n > 0; n--) s += alphabet[below(sizeof alphabet)];
        return s;
    }
    // Signs, prefixes, digits and letters of every base, white space, a
    // byte above 0x7F, and sometimes a long run of digits that overflows.
    std::string number_text() {
        static const char alphabet[] = {' ', '\t', '+', '-', '0', '0', '1', '7', '9', 'x',
                                        'X', 'a', 'f', 'z', 'Y', '\x90', '5', '8'};
        std::string s;
        for (uint32_t n = below(9); n > 0; n--) s += alphabet[below(sizeof alphabet)];
        // Adds 9 to 12 equal digits. In base 10 nine 9s still fit in 32 bits, while ten exceed
        // 4294967295.
        if (below(3) == 0) s += std::string(9 + below(4), "9f1"[below(3)]);
        return s;
    }
    uint32_t base() {
        // 36 is the largest base that ten digits and 26 letters can express; 1 and 0xFFFFFFFF lie
        // outside the usual range. One draw in eight or so takes an arbitrary long instead.
        static const uint32_t edges[] = {0, 0, 10, 10, 16, 8, 2, 35, 36, 1, 0xFFFFFFFF, 11};
        return below(8) ? edges[below(sizeof edges / sizeof edges[0])] : any();
    }
    // The module's character classes (white space, digits, letters), with
    // random classes for the bytes above 0x7F, which index below the table.
    void classes() {
        // A byte above 0x7F taken as a signed char is a negative index: 0xFF reads the entry at
        // -1, 0x80 the one at -0x80. The mask 0x1E keeps just the four class bits set below.
        for (uint32_t i = 0; i < 0x80; i++) cpu_write8(kClassTable - 0x80 + i, any() & 0x1E);
        for (uint32_t c = 0; c < 0x80; c++) {
            uint8_t k = 0;
            if (c == ' ' || (c >= 9 && c <= 13)) k = 0x10;
            if (c >= '0' && c <= '9') k = 0x08;
            if (c >= 'A' && c <= 'Z') k = 0x02;
            if (c >= 'a' && c <= 'z') k = 0x04;
            cpu_write8(kClassTable + c, k);
        }
    }
    // The result can be 0, since any() shifted right by up to 31 bits may lose all its set bits.
    // Tests that use it must therefore accept a run that ends in a division by zero.
    uint32_t divisor() {
        static const uint32_t edges[] = {1, 2, 3, 0xFFFF, 0x10000, 0xFFFFFFFF, 0x80000000, 7, 0x12345};
        switch (below(4)) {
            case 0: return edges[below(sizeof edges / sizeof edges[0])];
            case 1: return 1u << below(32);
            // The random shift spreads the values over all magnitudes: a shift of 24 leaves at
            // most 255.
            default: return any() >> below(32);
        }
    }
    // Together with divisor() this can give 0x80000000 by 0xFFFFFFFF, whose signed quotient, 2^31,
    // does not fit in 32 bits.
    uint32_t dividend() {
        static const uint32_t edges[] = {0, 1, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0x10000, 100};
        return below(4) == 0 ? edges[below(sizeof edges / sizeof edges[0])] : any() >> below(32);
    }
};

// A setup writes only the inputs its routine needs; other registers keep their scrambled values.
// Each draw comes from one seeded sequence, so adding or reordering draws changes the inputs of
// the later rounds too.
struct RoutineCase {
    const char* name;
    uint32_t entry;
    std::function<void(Generator&)> setup;  // registers, memory and stack arguments
};

// Both lie in the area that entry_state() clears and in the first range of kCompared, so what a
// routine writes there is compared.
constexpr uint32_t kS = 0x10000, kT = 0x11000;

// (text, end pointer or 0, base) for the conversions in a base.
void number_in_base(Generator& g) {
    g.classes();
    g.put(kS, g.number_text());
    cpu.d[0] = kS;
    // With kT as the end pointer, whatever the routine stores through it lands in compared memory.
    cpu.d[1] = static_cast<int32_t>(g.below(2) ? kT : 0);
    g.push(g.base());
}

// A static inside a function is built on first use, so the list is ready when the suite's
// instantiation asks for its size during static initialization.
const std::vector<RoutineCase>& routine_cases() {
    static const std::vector<RoutineCase> cases = {
        {"string_find_from", 0x11bcf8,
         [](Generator& g) {
             std::string s = g.text(12);
             g.put(kS + g.below(2), s);
             g.put(kT, g.text(3));
             // Start positions go up to two past the string's end.
             cpu.d[0] = static_cast<int32_t>(g.below(static_cast<uint32_t>(s.size()) + 3));
             // A 0 at kS means that the text was put at kS + 1, or that it is empty; in the second
             // case the cleared byte at kS + 1 is an empty string as well.
             cpu.d[1] = static_cast<int32_t>(kS + (cpu_read8(kS) == 0 ? 1 : 0));
             g.push(kT);
         }},
        {"string_find_from_n", 0x11bd32,
         [](Generator& g) {
             // The text behind the NUL gives a search that runs past the end something to match.
             g.put(kS, g.text(12) + '\0' + g.text(6));
             g.put(kT + g.below(2), g.text(3));
             cpu.d[0] = static_cast<int32_t>(g.below(4));
             cpu.d[1] = kS;
             // Gives -2 to 13: the unsigned subtraction wraps, so a draw of 0 pushes 0xFFFFFFFE.
             // The other counted routines get negative counts in the same way.
             g.push(g.below(16) - 2);
             g.push(kT + (cpu_read8(kT) == 0 && cpu_read8(kT + 1) != 0 ? 1 : 0));
         }},
        {"string_has_prefix", 0x11bd6e,
         [](Generator& g) {
             g.put(kS, g.text(6));
             g.put(kT, g.text(4));
             cpu.d[0] = kS;
             cpu.d[1] = kT;
         }},
        {"string_compare", 0x11bd94,
         [](Generator& g) {
             // A shared start moves the first difference deeper into the strings, and each string
             // gets its own address parity.
             std::string common = g.text(9);
             uint32_t s = kS + g.below(2), t = kT + g.below(2);
             g.put(s, common + g.text(3));
             g.put(t, common + g.text(3));
             cpu.d[0] = static_cast<int32_t>(s);
             cpu.d[1] = static_cast<int32_t>(t);
         }},
        {"string_length", 0x11be08,
         [](Generator& g) {
             uint32_t s = kS + g.below(4);
             g.put(s, std::string(g.below(40), 'x'));
             cpu.d[0] = static_cast<int32_t>(s);
         }},
        {"string_copy", 0x11be26,
         [](Generator& g) {
             g.put(kT, g.text(30));
             cpu.d[0] = static_cast<int32_t>(kS + g.below(2));
             // May start at the second character; for an empty text that is a cleared byte, so the
             // source is still terminated.
             cpu.d[1] = static_cast<int32_t>(kT + g.below(2));
         }},
        {"string_append", 0x11be42,
         [](Generator& g) {
             uint32_t dst = kS + g.below(2);
             g.put(dst, g.text(11));
             g.put(kT, g.text(9));
             cpu.d[0] = static_cast<int32_t>(dst);
             cpu.d[1] = kT;
         }},
        {"string_copy_n", 0x11be76,
         [](Generator& g) {
             g.put(kT, g.text(8));
             cpu.d[0] = kS;
             cpu.d[1] = kT;
             g.push(g.below(13) - 2);
         }},
        {"string_compare_n", 0x11bea4,
         [](Generator& g) {
             std::string common = g.text(5);
             g.put(kS, common + g.text(3));
             g.put(kT, common + g.text(3));
             cpu.d[0] = kS;
             cpu.d[1] = kT;
             g.push(g.below(11) - 2);
         }},
        {"string_append_n", 0x11bee6,
         [](Generator& g) {
             g.put(kS, g.text(6));
             g.put(kT, g.text(6));
             cpu.d[0] = kS;
             cpu.d[1] = kT;
             g.push(g.below(10) - 2);
         }},
        {"string_find_char", 0x11bf18,
         [](Generator& g) {
             g.put(kS, g.text(10));
             cpu.d[0] = kS;
             // The mask undoes the sign extension of '\x80' where char is signed, giving 0x80.
             // About one time in three D1 is a whole random long, with bits above the low byte set
             // as well.
             cpu.d[1] = static_cast<int32_t>(g.below(3) == 0 ? g.any() : "ab\x80\0"[g.below(4)] & 0xFF);
         }},
        {"string_find_last_char", 0x11bf3c,
         [](Generator& g) {
             g.put(kS, g.text(10));
             cpu.d[0] = kS;
             cpu.d[1] = static_cast<int32_t>(g.below(3) == 0 ? g.any() : "ab\x80\0"[g.below(4)] & 0xFF);
         }},
        {"string_to_long", 0x11bf60,
         [](Generator& g) {
             g.classes();
             g.put(kS + g.below(2), g.number_text());
             cpu.d[0] = static_cast<int32_t>(kS + (cpu_read8(kS) == 0 ? 1 : 0));
         }},
        {"string_to_long_base", 0x11bf82, number_in_base},
        {"string_to_ulong_digits", 0x11c028, number_in_base},
        {"mem_move", 0x11c870,
         [](Generator& g) {
             uint32_t count = g.below(3) == 0 ? g.below(4) : g.below(300);
             uint32_t source = kS + 0x100 + g.below(4);
             // Half the moves go to between 4 bytes below and 4 above the source, so the blocks
             // overlap in either direction or coincide; the others go to a separate area.
             uint32_t destination = g.below(2) ? source + g.below(9) - 4 : kT + g.below(4);
             std::string data;
             for (uint32_t i = 0; i < count + 8; i++) data += static_cast<char>(g.any());
             // The data starts 4 bytes before the source and ends 4 after it, so a byte moved too
             // many has a random value that shows up in the comparison.
             g.put(source - 4, data, false);
             cpu.d[0] = static_cast<int32_t>(destination);
             cpu.d[1] = static_cast<int32_t>(source);
             g.push(count);
         }},
        {"char_to_upper", 0x11c928,
         [](Generator& g) {
             for (uint32_t i = 0; i < 0x120; i++) cpu_write8(kClassTable - 16 + i, g.any() & 0x16);
             // The small values run from -1 to 0x10E, inside the entries -16 to 0x10F that were
             // just filled.
             cpu.d[0] = static_cast<int32_t>(g.below(2) ? g.below(0x110) - 1 : g.any());
         }},
        {"char_to_lower", 0x11c956,
         [](Generator& g) {
             for (uint32_t i = 0; i < 0x120; i++) cpu_write8(kClassTable - 16 + i, g.any() & 0x16);
             cpu.d[0] = static_cast<int32_t>(g.below(2) ? g.below(0x110) - 1 : g.any());
         }},
        {"int_abs", 0x11c982,
         [](Generator& g) {
             // 0x80000000 has no positive counterpart in 32 bits; negating it gives the same
             // value.
             static const uint32_t edges[] = {0, 0x80000000, 0xFFFFFFFF, 1};
             cpu.d[0] = static_cast<int32_t>(g.below(3) ? g.any() : edges[g.below(4)]);
         }},
        {"mem_fill", 0x11c98a,
         [](Generator& g) {
             uint32_t count = g.below(3) == 0 ? g.below(14) : g.below(400);
             // D1 is not set here and so keeps its scrambled value.
             cpu.d[0] = static_cast<int32_t>(kS + g.below(4));
             g.push(count);
         }},
        {"mul32", 0x11ca40,
         [](Generator& g) {
             cpu.d[0] = static_cast<int32_t>(g.dividend());
             cpu.d[1] = static_cast<int32_t>(g.dividend());
         }},
        {"div32u", 0x11cab2,
         [](Generator& g) {
             cpu.d[0] = static_cast<int32_t>(g.dividend());
             cpu.d[1] = static_cast<int32_t>(g.divisor());
         }},
        {"div32s", 0x11ca78,
         [](Generator& g) {
             cpu.d[0] = static_cast<int32_t>(g.dividend());
             cpu.d[1] = static_cast<int32_t>(g.divisor());
         }},
        {"mod32s", 0x11caa2,
         [](Generator& g) {
             cpu.d[0] = static_cast<int32_t>(g.dividend());
             cpu.d[1] = static_cast<int32_t>(g.divisor());
         }},
        {"split_command_line", 0x11cb36,
         [](Generator& g) {
             static const char alphabet[] = {'a', 'b', ' ', '\t', ',', '\r', '"', '\'', '\0', 'c'};
             std::string text;
             for (uint32_t n = g.below(24); n > 0; n--) text += alphabet[g.below(sizeof alphabet)];
             // Written without a terminator: the length in D5 marks the end, and NULs can occur
             // within the text.
             g.put(kS, text, false);
             g.push(0);
             g.push(0x7000);
             cpu.a[0] = kS;
             cpu.d[5] = static_cast<int32_t>(text.size());
             cpu.d[2] = 1;
         }},
    };
    return cases;
}

using differential::Snapshot;
using differential::restore_snapshot;
using differential::run_call;
using differential::take_snapshot;

// The part of memory the cases use: data, stack, the code, errno and the
// class table.
const std::vector<differential::MemoryRange> kCompared = {
    {0x0, 0x40000}, {0x11b000, 0x11d000}, {0x140000, 0x140010}, {kClassTable - 0x100, kClassTable + 0x300}};

// A division by zero stops both with the same message, but the translated
// clock already holds the whole block; otherwise both must stop alike.
std::string compare_runs(const Snapshot& interpreted, const Snapshot& translated) {
    // div32s and mod32s stop at this same address inside div32u, so one message covers the three
    // division routines.
    if (interpreted.fatal == "CPU exception 5 at 11cabe (div32u)" && translated.fatal == interpreted.fatal) {
        Snapshot same = translated;
        same.cpu.clock -= 1;  // the translated block has counted its BRA after the DIVS.W already
        return differential::difference(interpreted, same);
    }
    return differential::difference(interpreted, translated);
}

// The parameter is an index into routine_cases().
struct SyslibDifferential : ::testing::TestWithParam<size_t> {
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
        std::string error;
        ASSERT_TRUE(differential::prepare(0x148000, kCompared, nullptr, error)) << error;
    }
    // interp_all is global, so it is reset here to keep interpreter mode from reaching later
    // tests.
    void TearDown() override { interp_all = 0; }

    // One generated entry state: registers scrambled, then the case's inputs.
    static Snapshot entry_state(const RoutineCase& routine, Generator& g) {
        // The setups rely on zeros around their strings, both as terminators and to tell at which
        // parity a text was put.
        cpu_fill_memory(0x8000, 0, 0x30000 - 0x8000);
        // Must come before the setup, whose registers it would otherwise overwrite.
        g.scramble();
        routine.setup(g);
        cpu.clock = 1000;
        cpu.deadline = INT64_MAX;
        return take_snapshot();
    }
};

TEST_P(SyslibDifferential, SameEndStateAsInterpreter) {
    const RoutineCase& routine = routine_cases()[GetParam()];
    // The seed depends on the case index alone (1 for case 0, 7920 for case 1), so a failing round
    // comes back with the same inputs.
    Generator g(static_cast<uint32_t>(GetParam()) * 7919 + 1);
    for (int round = 0; round < 30; round++) {
        Snapshot start = entry_state(routine, g);
        // No stop, a stop at every budget test, and every stop from a point on.
        const int64_t deadlines[] = {INT64_MAX, 0, 1000 + g.below(300)};
        // The clock starts at 1000, so a deadline of 0 has passed from the outset, while 1150 is
        // reached 150 ticks into the run.
        start.cpu.deadline = deadlines[round % 3];
        restore_snapshot(start);
        const Snapshot interpreted = run_call(routine.entry, true);
        // The first run changed registers and memory; both modes must start from the identical
        // state.
        restore_snapshot(start);
        const Snapshot translated = run_call(routine.entry, false);
        EXPECT_EQ(compare_runs(interpreted, translated), "")
            << routine.name << " round " << round << " deadline " << start.cpu.deadline;
    }
}

// Stopping at each budget test in turn (the dispatcher then enters the
// returned label again) gives the end state and total ticks of a run
// without stops.
TEST_P(SyslibDifferential, DeadlineSweepKeepsEndStateAndTicks) {
    const RoutineCase& routine = routine_cases()[GetParam()];
    Generator g(static_cast<uint32_t>(GetParam()) * 104729 + 3);
    for (int round = 0; round < 4; round++) {
        Snapshot start = entry_state(routine, g);
        // Needs no restore, as entry_state() leaves the machine in the state it has just captured.
        const Snapshot plain = run_call(routine.entry, false);
        if (!plain.fatal.empty()) continue;  // a division by zero: nothing to resume
        const int64_t total = plain.cpu.clock - start.cpu.clock;
        // Limits the work for long runs: 1000 ticks are sampled every 10, while runs of up to 200
        // ticks are tried at every tick.
        const int64_t step = total > 200 ? total / 100 : 1;
        for (int64_t at = 0; at <= total; at += step) {
            restore_snapshot(start);
            int stops = 0;
            const Snapshot stopped = differential::run_call_stopping_once(routine.entry, at, stops);
            ASSERT_EQ(compare_runs(plain, stopped), "") << routine.name << " stop at tick " << at;
            // There may be no stop at all, when no budget test follows the chosen tick.
            ASSERT_LE(stops, 1);
        }
    }
}

// TEST_F on the parameterised fixture runs once, and GetParam() must not be called here because no
// parameter is set.
TEST_F(SyslibDifferential, DivisionByZeroStopsBothTheSameWay) {
    for (uint32_t entry : {0x11cab2u, 0x11ca78u, 0x11caa2u}) {
        cpu.a[7] = kStackTop;
        cpu.d[0] = 1234;
        cpu.d[1] = 0;
        cpu.deadline = INT64_MAX;
        const Snapshot start = take_snapshot();
        const Snapshot interpreted = run_call(entry, true);
        restore_snapshot(start);
        const Snapshot translated = run_call(entry, false);
        EXPECT_EQ(translated.fatal, "CPU exception 5 at 11cabe (div32u)");
        EXPECT_EQ(interpreted.fatal, translated.fatal);
        // compare_runs() allows for the one tick by which the clocks differ at this stop.
        EXPECT_EQ(compare_runs(interpreted, translated), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, SyslibDifferential, ::testing::Range<size_t>(0, routine_cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // GoogleTest requires these names to be unique and made of letters,
                             // digits and underscores, which binds the name of any case that is
                             // added.
                             return std::string(routine_cases()[info.param].name);
                         });

}  // namespace
