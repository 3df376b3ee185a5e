// The number conversion routines against their documented results, end
// positions, errno and tick counts.
#include "tests/translated/translated_fixture.h"

namespace translated_test {
namespace {

// Feeds text to three number parsers and checks the value, the place where scanning ended, errno
// and the time. The tick sums show the nesting: the decimal entry goes through the signed parser,
// which goes through the unsigned core, and the core uses the division and multiplication
// routines. SetUp fills the character class table before any text is parsed. convert then lays out
// the text, end cell and errno, makes the call and leaves the end position in end_offset for the
// test to read.
constexpr uint32_t kToLong = 0x11bf60, kToLongBase = 0x11bf82, kToUlongDigits = 0x11c028, kNumDiv32u = 0x11cab2;
constexpr uint32_t kNumClassTable = 0x148000 - 0x6a1b;  // the class of character 0
constexpr uint32_t kNumErrno = 0x148000 - 0x7ff4;
constexpr uint32_t kNumText = 0x10000, kNumEnd = 0x10200;
constexpr uint32_t kNoEnd = 0;
constexpr int64_t kNumMul32Ticks = 26;

struct NumberConversion : TranslatedFixture {
    void SetUp() override {
        TranslatedFixture::SetUp();
        for (char c : std::string(" \t\n\v\f\r")) cpu_write8(kNumClassTable + c, 0x10);
        for (int c = '0'; c <= '9'; c++) cpu_write8(kNumClassTable + c, 0x08);
        for (int c = 'A'; c <= 'Z'; c++) cpu_write8(kNumClassTable + c, 0x02);
        for (int c = 'a'; c <= 'z'; c++) cpu_write8(kNumClassTable + c, 0x04);
    }
    // Converts `text` through `entry` with an end pointer; returns D0 and
    // sets `end_offset` (where scanning ended, from the text's start).
    uint32_t convert(uint32_t entry, const std::string& text, uint32_t base, uint32_t errno_before = 0xE5E5E5E5) {
        put_string(kNumText, text);
        // With this filler, a parser that stores no end address yields a wildly wrong end_offset
        // instead of a plausible one.
        cpu_write32(kNumEnd, 0xDDDDDDDD);
        cpu_write32(kNumErrno, errno_before);
        cpu.d[2] = 0x22, cpu.d[4] = 0x44, cpu.a[0] = 0xA0, cpu.a[2] = 0xA2, cpu.a[3] = 0xA3;
        const uint32_t result = call(entry, kNumText, kNumEnd, {base});
        EXPECT_EQ(cpu.d[2], 0x22) << text;
        EXPECT_EQ(cpu.d[4], 0x44) << text;
        EXPECT_EQ(cpu.a[0], 0xA0u) << text;
        EXPECT_EQ(cpu.a[2], 0xA2u) << text;
        EXPECT_EQ(cpu.a[3], 0xA3u) << text;
        EXPECT_EQ(cpu.a[7], kStackTop) << text;
        end_offset = cpu_read32(kNumEnd) - kNumText;
        return result;
    }
    uint32_t end_offset = 0;
};

struct NumberCase {
    std::string text;
    uint32_t base;
    uint32_t result;
    uint32_t end;      // offset from the text's start
    // 256 marks a value out of range; 77 means that the value stored before the call was left
    // alone.
    uint32_t errno_after;
};

// Base 0 takes the base from the prefix: 0x1F is 31, 017 is 15 and 17 is 17. Bases 1, 36 and
// 0xFFFFFFFF give 0 and take no digit, while 35 still works: Yy is 34 * 35 + 34 = 1224.
TEST_F(NumberConversion, SignedResultsEndsAndErrno) {
    // The signed parser takes one sign itself, then the core scans for blanks and a sign again. In
    // "--5" the core therefore returns -5 as 0xFFFFFFFB, which is above the limit of 0x7FFFFFFF
    // and ends as 0x80000000 with errno 256. The same scan lets "- 5" give -5.
    const NumberCase cases[] = {
        {"123", 10, 123, 3, 0},
        {" \t 7", 10, 7, 4, 0},
        {"-42x", 10, static_cast<uint32_t>(-42), 3, 0},
        {"+9", 10, 9, 2, 0},
        {"0x1F", 0, 31, 4, 0},
        {"0XfF", 0, 255, 4, 0},
        {"017", 0, 15, 3, 0},
        {"17", 0, 17, 2, 0},
        {"08", 0, 0, 1, 0},
        {"0", 0, 0, 1, 0},
        {"0x", 0, 0, 2, 0},
        {"-0x10", 0, static_cast<uint32_t>(-16), 5, 0},
        {"0x1f", 16, 31, 4, 0},
        {"1f", 16, 31, 2, 0},
        {"0x1f", 10, 0, 0, 0},
        {"1012", 2, 5, 3, 0},
        {"777", 8, 511, 3, 0},
        {"2147483647", 10, 0x7FFFFFFF, 10, 0},
        {"2147483648", 10, 0x7FFFFFFF, 10, 256},
        {"4294967296", 10, 0x7FFFFFFF, 10, 256},
        {"-2147483647", 10, static_cast<uint32_t>(-2147483647), 11, 0},
        {"-2147483648", 10, 0x80000000, 11, 256},
        {"-4294967296", 10, 0x80000000, 11, 256},
        {"--5", 10, 0x80000000, 3, 256},
        {"- 5", 10, static_cast<uint32_t>(-5), 3, 0},
        {"", 10, 0, 0, 0},
        {"   ", 10, 0, 3, 0},
        {"-", 10, 0, 1, 0},
        {"y", 35, 34, 1, 0},
        {"z", 35, 0, 0, 0},
        {"5", 36, 0, 0, 0},
        {"5", 1, 0, 0, 0},
        {" -5", 0xFFFFFFFF, 0, 2, 0},
        {"ffffffff", 16, 0x7FFFFFFF, 8, 256},
        {"zz", 35, 0, 0, 0},
        {"Yy!", 35, 34 * 35 + 34, 2, 0},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(convert(kToLongBase, c.text, c.base, 77), c.result) << "\"" << c.text << "\" base " << c.base;
        EXPECT_EQ(end_offset, c.end) << "\"" << c.text << "\" base " << c.base;
        EXPECT_EQ(cpu_read32(kNumErrno), c.errno_after) << "\"" << c.text << "\" base " << c.base;
    }
}

// The unsigned core: exact overflow at 0xFFFFFFFF, errno only ever set, the
// sign and prefix oddities of its own scan.
TEST_F(NumberConversion, UnsignedCoreResultsEndsAndErrno) {
    // A minus negates modulo 2^32 without counting as overflow, so -1 gives 0xFFFFFFFF and errno
    // stays 77. After a real overflow the result stays at 0xFFFFFFFF but the remaining digits are
    // still consumed, so 42949672960 ends at 11.
    const NumberCase cases[] = {
        {"-1", 10, 0xFFFFFFFF, 2, 77},
        {"4294967295", 10, 0xFFFFFFFF, 10, 77},
        {"4294967296", 10, 0xFFFFFFFF, 10, 256},
        {"42949672960", 10, 0xFFFFFFFF, 11, 256},
        {"FFFFFFFF0z", 16, 0xFFFFFFFF, 9, 256},
        {"-ax5", 0, static_cast<uint32_t>(-5), 4, 77},  // any byte before the x makes the prefix
        {"-7", 0, 0, 2, 77},                            // the byte after a sign is skipped as the octal 0
        {"+0x", 5, 0, 0, 77},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(convert(kToUlongDigits, c.text, c.base, 77), c.result) << "\"" << c.text << "\" base " << c.base;
        EXPECT_EQ(end_offset, c.end) << "\"" << c.text << "\" base " << c.base;
        EXPECT_EQ(cpu_read32(kNumErrno), c.errno_after) << "\"" << c.text << "\" base " << c.base;
    }
}

TEST_F(NumberConversion, StringToLongIsDecimalAndClearsErrno) {
    put_string(kNumText, "  -305 apples");
    // Starting from the overflow value makes the 0 read after the call proof that the routine
    // cleared errno.
    cpu_write32(kNumErrno, 256);
    cpu.d[1] = 0x11111111;
    EXPECT_EQ(static_cast<int32_t>(call(kToLong, kNumText, 0x11111111)), -305);
    EXPECT_EQ(cpu_read32(kNumErrno), 0u);
    put_string(kNumText, "0x10");
    // The base is fixed at 10, so the 0x prefix is not honoured and the result is 0, not 16.
    EXPECT_EQ(call(kToLong, kNumText, 0), 0u);
    put_string(kNumText, "99999999999");
    EXPECT_EQ(call(kToLong, kNumText, 0), 0x7FFFFFFFu);
    EXPECT_EQ(cpu_read32(kNumErrno), 256u);
}

// Own ticks, with those of the division and multiplication routines that a
// taken digit calls on top.
TEST_F(NumberConversion, Ticks) {
    auto div_ticks = [&](uint32_t digit, uint32_t base) {
        // ~digit is 0xFFFFFFFF - digit, and dividing it by the base gives the largest value that
        // can still take that digit. In base 10 this is 429496729 for digit 5, so 4294967295 fits,
        // but 429496728 for digit 6, so 4294967296 overflows. The division is run to time it
        // because its ticks vary with the operands.
        call(kNumDiv32u, ~digit, base);
        return ticks;
    };
    // The (digit, base) of each division: one per digit met, taken or not.
    auto decimal = [](const std::string& digits) {
        std::vector<std::pair<uint32_t, uint32_t>> d;
        for (char ch : digits) d.push_back({static_cast<uint32_t>(ch - '0'), 10});
        return d;
    };
    struct Case {
        uint32_t entry;
        std::string text;
        uint32_t base;
        bool end_pointer;
        // Ticks outside division and multiplication. For "7" this is 59 + 28; the loop below adds
        // 26 for the one multiplication and the measured time of ~7 / 10.
        int64_t own;
        std::vector<std::pair<uint32_t, uint32_t>> divisions;
        int multiplications;
    } cases[] = {
        {kToUlongDigits, "", 10, true, 59, {}, 0},
        {kToUlongDigits, "", 10, false, 57, {}, 0},
        {kToUlongDigits, "", 16, true, 66, {}, 0},
        {kToUlongDigits, "  ", 10, true, 59 + 16, {}, 0},
        {kToUlongDigits, "", 1, true, 29, {}, 0},
        {kToUlongDigits, "", 36, true, 30, {}, 0},
        {kToUlongDigits, "7", 10, true, 59 + 28, {{7, 10}}, 1},
        {kToUlongDigits, "8", 8, true, 59 + 8, {}, 0},  // a digit not below the base ends after 16, not 8
        {kToUlongDigits, "9a", 16, true, 66 + 27 + 38, {{9, 16}, {10, 16}}, 2},
        {kToUlongDigits, "g", 16, true, 66 + 9, {}, 0},
        // Nine digits taken, then two that overflow (24 each, no multiplication).
        {kToUlongDigits, "42949672960", 10, true, 59 + 9 * 28 + 2 * 24, decimal("42949672960"), 9},
        {kToLongBase, "", 10, false, 41 + 57, {}, 0},
        {kToLongBase, "-", 10, false, 41 + 3 + 5 + 57, {}, 0},
        {kToLongBase, " +", 10, false, 41 + 8 + 57, {}, 0},
        {kToLongBase, "4294967296", 10, false, 41 + 57 + 9 * 28 + 24, decimal("4294967296"), 9},
        {kToLongBase, "2147483648", 10, false, 41 + 4 + 57 + 10 * 28, decimal("2147483648"), 10},
        {kToLong, "", 10, false, 11 + 41 + 57, {}, 0},
    };
    for (const Case& c : cases) {
        int64_t expected = c.own + c.multiplications * kNumMul32Ticks;
        // div_ticks makes calls of its own that overwrite ticks, so the expected sum must be
        // complete before the tested call.
        for (auto [digit, base] : c.divisions) expected += div_ticks(digit, base);
        put_string(kNumText, c.text);
        call(c.entry, kNumText, c.end_pointer ? kNumEnd : kNoEnd, {c.base});
        EXPECT_EQ(ticks, expected) << "\"" << c.text << "\" base " << c.base << " at " << std::hex << c.entry;
    }
}

TEST_F(NumberConversion, BudgetStopsChangeNothing) {
    expect_budget_stops_change_nothing([&](bool every) {
        // Running SetUp again and rewriting the text gives each run the same class table and
        // input. The text passes through blanks, a sign, the 0x prefix, mixed-case digits and an
        // overflow at the ninth digit before z ends it.
        SetUp();
        put_string(kNumText, "  \t-0x7fFfFfFf1z");
        call(kToLongBase, kNumText, kNumEnd, {0}, every);
    });
}

}  // namespace
}  // namespace translated_test
