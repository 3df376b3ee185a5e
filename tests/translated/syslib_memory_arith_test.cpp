// Copy, fill, case conversion, multiplication and division routines against
// their documented results, flags and tick counts.
#include <random>

#include "tests/translated/translated_fixture.h"

namespace translated_test {
namespace {

// Runs each routine by address on the emulated CPU and compares what it leaves behind with fixed
// tables or C++ arithmetic. A test seeds memory and registers, calls with the first two arguments
// in D0 and D1 and the rest in a braced list, then takes D0 from the return value and the time
// from ticks. The next call overwrites registers, flags and ticks, so they must be checked or
// saved before it.
constexpr uint32_t kMemMove = 0x11c870, kCharToUpper = 0x11c928, kCharToLower = 0x11c956, kIntAbs = 0x11c982,
                   kMemFill = 0x11c98a, kMul32 = 0x11ca40, kDiv32s = 0x11ca78, kMod32s = 0x11caa2,
                   kDiv32u = 0x11cab2;
constexpr uint32_t kClassTable = 0x148000 - 0x6a1b;  // the class of character 0

using MemoryArith = TranslatedFixture;

// The step of 7 is odd, so the values 1, 8, 15 and so on repeat only after 256 bytes, and a copy
// that lands a few bytes off cannot match.
std::string pattern(uint32_t length) {
    std::string s(length, '\0');
    for (uint32_t i = 0; i < length; i++) s[i] = static_cast<char>(i * 7 + 1);
    return s;
}

TEST_F(MemoryArith, MemMoveTicksFollowAlignment) {
    // The time depends on whether both addresses share their alignment: 100 bytes take 81 ticks
    // from even to even and 86 from odd to odd, but 227 from even to odd.
    struct Case {
        uint32_t destination, source, count;
        int64_t ticks;
    } cases[] = {
        {0x10000, 0x12000, 0, 9},     {0x10000, 0x10000, 5, 16},    {0x10000, 0x12000, 100, 81},
        {0x12000, 0x10000, 100, 82},  {0x10000, 0x12000, 101, 84},  {0x10001, 0x12000, 100, 227},
        {0x10001, 0x12001, 100, 86},  {0x10000, 0x12000, 1, 34},
    };
    for (const Case& c : cases) {
        const std::string data = pattern(c.count);
        put_bytes(c.source, data);
        cpu.d[2] = 0x22, cpu.a[0] = 0xA0, cpu.a[1] = 0xA1, cpu.a[2] = 0xA2;
        EXPECT_EQ(call(kMemMove, c.destination, c.source, {c.count}), c.destination);
        EXPECT_EQ(ticks, c.ticks) << std::hex << c.destination << " " << c.source << " " << std::dec << c.count;
        EXPECT_EQ(get_bytes(c.destination, c.count), data);
        EXPECT_EQ(cpu.d[2], 0x22);
        EXPECT_EQ(cpu.a[0], 0xA0u);
        EXPECT_EQ(cpu.a[2], 0xA2u);
        EXPECT_EQ(cpu.a[7], kStackTop);
    }
    call(kMemMove, 0x10000, 0x12000, {0});
    EXPECT_EQ(flags().substr(1), "-Z--");  // X is left as it was
}

TEST_F(MemoryArith, MemMoveOverlapsBothWays) {
    // A positive shift puts the destination above the source, where a plain forward copy would
    // read bytes it had already overwritten: with shift 1 and count 3, 1 8 15 would turn into 1 1
    // 1. Negative shifts need the opposite order.
    for (int shift : {1, -1, 2, -2, 3, -3, 4, -4, 37, -37}) {
        for (uint32_t count : {1u, 2u, 3u, 7u, 64u, 301u}) {
            const uint32_t source = 0x10000 + 0x41;
            const uint32_t destination = source + static_cast<uint32_t>(shift);
            const std::string data = pattern(count);
            put_bytes(source, data);
            call(kMemMove, destination, source, {count});
            EXPECT_EQ(get_bytes(destination, count), data) << shift << " " << count;
        }
    }
}

TEST_F(MemoryArith, MemFillPathsTicksAndFlags) {
    // 95 bytes take 78 ticks but 96 take only 49, because the block path starts there. A tick
    // value of 0 marks a case whose time is not compared.
    struct Case {
        uint32_t destination, count;
        int64_t ticks;
    } cases[] = {
        {0x10000, 0, 11},  {0x10000, 5, 22},   {0x10000, 11, 34},  {0x10000, 12, 36},  {0x10000, 95, 78},
        {0x10000, 96, 49}, {0x10000, 97, 57},  {0x10000, 1000, 116}, {0x10001, 12, 0}, {0x10002, 200, 0},
        {0x10003, 133, 0}, {0x10001, 70000, 0},
    };
    for (const Case& c : cases) {
        // The 0xEE area covers 8 bytes on either side of a fill at 0x10000, so both guard bytes
        // read below lie inside it even for destination 0x10003.
        cpu_fill_memory(0x10000 - 8, 0xEE, c.count + 16);
        cpu.d[2] = 0x222, cpu.a[0] = 0xA0;
        EXPECT_EQ(call(kMemFill, c.destination, 0x1234567A, {c.count}), c.destination);
        if (c.ticks) {
            EXPECT_EQ(ticks, c.ticks) << c.count;
        }
        EXPECT_EQ(get_bytes(c.destination, c.count), std::string(c.count, '\x7A')) << c.count;
        EXPECT_EQ(cpu_read8(c.destination - 1), 0xEEu);
        EXPECT_EQ(cpu_read8(c.destination + c.count), 0xEEu);
        // From 12 bytes on, the fill byte is spread over all four bytes of D1; shorter fills leave
        // the argument there as passed.
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), c.count >= 12 ? 0x7A7A7A7Au : 0x1234567Au) << c.count;
        EXPECT_EQ(cpu.d[2], 0x222);
        EXPECT_EQ(cpu.a[0], 0xA0u);
        if (c.count == 0) {
            EXPECT_EQ(flags(), "XN--C");
        }
    }
    // A fill that ends with the byte store: N and Z of the byte, X from the block path's remainder.
    call(kMemFill, 0x10000, 0x80, {97});
    EXPECT_EQ(flags(), "-N---");
    // 96 bytes leave no remainder for a byte store, so N stays clear although the fill byte is
    // 0x80.
    call(kMemFill, 0x10000, 0x80, {96});
    EXPECT_EQ(flags(), "X-Z--");
}

TEST_F(MemoryArith, CaseConversionUsesTheClassTable) {
    cpu_write8(kClassTable + 'a', 0x04);
    cpu_write8(kClassTable + 'A', 0x02);
    // Argument 0xFFFFFFFF finds its class here, at index -1. Taking off 0x20 gives 0xFFFFFFDF, and
    // the expected 0xDF shows that a converted result keeps just its low byte, while an
    // unconverted 0x161 comes back whole.
    cpu_write8(kClassTable - 1, 0x04);
    struct Case {
        uint32_t routine, argument, result;
        int64_t ticks;
        std::string flags;
    } cases[] = {
        {kCharToUpper, 'a', 'A', 13, "-----"},       {kCharToUpper, 'A', 'A', 12, "-----"},
        {kCharToUpper, 0x161, 0x161, 12, "-----"},   {kCharToUpper, 0xFFFFFFFF, 0xDF, 13, "-----"},
        {kCharToLower, 'A', 'a', 13, "--Z--"},       {kCharToLower, 'a', 'a', 12, "-----"},
        {kCharToLower, 0x80000000, 0x80000000, 12, "-N---"},
    };
    for (const Case& c : cases) {
        cpu.d[1] = 0x11, cpu.a[0] = 0xA0;
        EXPECT_EQ(call(c.routine, c.argument, 0x11), c.result) << std::hex << c.argument;
        EXPECT_EQ(ticks, c.ticks) << std::hex << c.argument;
        EXPECT_EQ(flags(), c.flags) << std::hex << c.argument;
        EXPECT_EQ(cpu.d[1], 0x11);
        EXPECT_EQ(cpu.a[0], 0xA0u);
        EXPECT_EQ(cpu.a[7], kStackTop);
    }
}

TEST_F(MemoryArith, IntAbs) {
    EXPECT_EQ(call(kIntAbs, static_cast<uint32_t>(-5), 0), 5u);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(flags(), "X---C");
    // 0x80000000 has no positive counterpart in 32 bits, so negating it gives the same value and
    // sets V.
    EXPECT_EQ(call(kIntAbs, 0x80000000, 0), 0x80000000u);
    EXPECT_EQ(flags(), "XN-VC");
    EXPECT_EQ(call(kIntAbs, 7, 0), 7u);
    EXPECT_EQ(ticks, 3);
}

TEST_F(MemoryArith, Mul32GivesTheFullProduct) {
    std::mt19937 random(8);
    std::vector<std::pair<uint32_t, uint32_t>> inputs = {
        {0xFFFFFFFF, 0xFFFFFFFF}, {0x10000, 0x10000}, {0, 5}, {1, 0xFFFFFFFF}, {0xFFFF, 0xFFFF}, {0x80000000, 2}};
    for (int i = 0; i < 200; i++) inputs.push_back({random(), random() >> (i % 32)});
    for (auto [a, b] : inputs) {
        cpu.d[2] = 2, cpu.d[3] = 3, cpu.d[4] = 4;
        const uint64_t product = static_cast<uint64_t>(a) * b;
        EXPECT_EQ(call(kMul32, a, b), static_cast<uint32_t>(product)) << a << " " << b;
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), static_cast<uint32_t>(product >> 32)) << a << " " << b;
        EXPECT_EQ(ticks, 26);
        // Z and N describe the low half alone: 0x10000 * 0x10000 leaves 0 in D0 and 1 in D1, so Z
        // is set though the product is not 0.
        EXPECT_EQ(cpu.flag_z, static_cast<uint32_t>(product) == 0);
        EXPECT_EQ(cpu.flag_n, static_cast<uint32_t>(product) >> 31);
        EXPECT_EQ(cpu.flag_x + cpu.flag_v + cpu.flag_c, 0);
        EXPECT_EQ(cpu.d[2] + cpu.d[3] + cpu.d[4], 9);
    }
}

TEST_F(MemoryArith, Div32uPathsAndTicks) {
    struct Case {
        uint32_t dividend, divisor;
        int64_t ticks;
    } cases[] = {
        {0xFFFFFFFF, 3, 311}, {100, 8, 28},          {100, 3, 78},  {0xFFFFFFFF, 0xFFFF, 171},
        {0xF0000000, 0x80000001, 17}, {12345, 1, 8}, {5, 9, 15},    {9, 9, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(kDiv32u, c.dividend, c.divisor), c.dividend / c.divisor);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), c.dividend % c.divisor);
        EXPECT_EQ(ticks, c.ticks) << c.dividend << " / " << c.divisor;
    }
    std::mt19937 random(41);
    for (int i = 0; i < 2000; i++) {
        uint32_t dividend = random() >> (random() % 32), divisor = random() >> (random() % 32);
        if (i % 7 == 0) divisor = 1u << (random() % 32);
        // Shifting can leave a divisor of 0, which raises a CPU exception in the routine and is
        // undefined in the C++ division.
        if (divisor == 0) continue;
        cpu.d[2] = 2, cpu.d[3] = 3, cpu.d[4] = 4;
        EXPECT_EQ(call(kDiv32u, dividend, divisor), dividend / divisor) << dividend << " / " << divisor;
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), dividend % divisor) << dividend << " / " << divisor;
        EXPECT_EQ(cpu.flag_z, dividend / divisor == 0);
        EXPECT_EQ(cpu.d[2] + cpu.d[3] + cpu.d[4], 9);
    }
}

TEST_F(MemoryArith, SignedDivisionAndRemainder) {
    // Quotients truncate towards zero and remainders take the dividend's sign, so -7 / 2 gives -3
    // and -1. INT32_MIN / -1 wraps to INT32_MIN; the expected values are written out because that
    // division overflows in C++.
    struct Case {
        int32_t dividend, divisor, quotient, remainder;
    } cases[] = {
        {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {7, 2, 3, 1}, {INT32_MIN, -1, INT32_MIN, 0}, {0, -3, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(call(kDiv32s, c.dividend, c.divisor)), c.quotient);
        EXPECT_EQ(cpu.d[1], c.remainder);
        const int64_t div_ticks = ticks;
        // This entry returns the same pair swapped, with the remainder in D0 and the quotient in
        // D1.
        EXPECT_EQ(static_cast<int32_t>(call(kMod32s, c.dividend, c.divisor)), c.remainder);
        EXPECT_EQ(cpu.d[1], c.quotient);
        EXPECT_EQ(ticks, div_ticks + 4);
    }
    // 14 + div32u, + 2 per negative operand, + 1 per negated result.
    call(kDiv32s, static_cast<uint32_t>(-100), 3);
    // 78 is the unsigned time of 100 / 3. One operand is negative, which adds 2, and the quotient
    // -33 and remainder -1 are both negated, which adds 1 each.
    EXPECT_EQ(ticks, 14 + 78 + 2 + 2);
}

TEST_F(MemoryArith, DivisionByZeroIsFatal) {
    for (uint32_t routine : {kDiv32u, kDiv32s, kMod32s}) {
        try {
            call(routine, 10, 0);
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalStop& e) {
            // The signed entries stop at the same address inside the unsigned routine, so they
            // rely on it to catch a zero divisor.
            EXPECT_EQ(std::string(e.what()), "CPU exception 5 at 11cabe (div32u)");
        }
    }
}

TEST_F(MemoryArith, BudgetStopsChangeNothing) {
    for (uint32_t destination : {0x10000u, 0x10001u, 0x12100u, 0x11FFFu}) {
        expect_budget_stops_change_nothing([&](bool every) {
            // The source is rewritten inside the callback because destinations 0x12100 and 0x11FFF
            // overlap its 300 bytes, so a finished copy changes it.
            put_bytes(0x12000, pattern(300));
            call(kMemMove, destination, 0x12000, {300}, every);
        });
    }
    // The counts reach each fill method: 11 is below the 12-byte limit, 50 is above it and 300 is
    // past the block limit of 96.
    for (uint32_t count : {11u, 50u, 300u}) {
        expect_budget_stops_change_nothing([&](bool every) { call(kMemFill, 0x10003, 0x5A, {count}, every); });
    }
    expect_budget_stops_change_nothing([&](bool every) { call(kDiv32u, 0xFFFFFFFF, 3, {}, every); });
    expect_budget_stops_change_nothing([&](bool every) { call(kDiv32s, 0x80000000, 0x100, {}, every); });
}

}  // namespace
}  // namespace translated_test
