// The string routines against their documented results and tick counts.
#include "tests/translated/translated_fixture.h"

namespace translated_test {
namespace {

// Runs string routines at fixed guest addresses and checks what they leave in registers and memory
// and what they cost in ticks. A test writes its operands with put_string or put_bytes, then
// passes an entry address to call with the values for D0, D1 and the stack; the value it returns
// is compared as the routine's D0 result. Tick counts are written as a fixed part plus a cost per
// byte, so a changed path shows even where the result stays right. The last two tests cover stops
// when the tick budget runs out and entry at an address that is no label.
constexpr uint32_t kFindFrom = 0x11bcf8, kFindFromN = 0x11bd32, kHasPrefix = 0x11bd6e, kCompare = 0x11bd94,
                   kLength = 0x11be08, kCopy = 0x11be26, kAppend = 0x11be42, kCopyN = 0x11be76,
                   kCompareN = 0x11bea4, kAppendN = 0x11bee6, kFindChar = 0x11bf18, kFindLastChar = 0x11bf3c;
// Both addresses are even, so adding 1 to one of them selects the mixed-parity path in compare.
// They lie 0x100 bytes apart: in a test that uses both, the string at kS must fit in 256 bytes
// with its NUL or it overwrites kT.
constexpr uint32_t kS = 0x10000, kT = 0x10100;

using Strings = TranslatedFixture;

TEST_F(Strings, LengthCountsBytesWithUnrolledLoop) {
    for (const std::string& s : std::vector<std::string>{"", "a", "abc", "abcd", "abcdefg", std::string(300, 'x')}) {
        put_string(kS, s);
        EXPECT_EQ(call(kLength, kS, 0), s.size()) << s;
        // For "abcdefg" this gives 9 + 2 * 7 = 23, the total the budget test below must also
        // reach.
        EXPECT_EQ(ticks, 9 + 2 * static_cast<int64_t>(s.size())) << s;
        EXPECT_EQ(cpu.a[0], 0u);
        EXPECT_EQ(cpu.a[7], kStackTop);
    }
}

// A routine returns the next guest address to run. With the deadline at 0 the first budget test
// already stops it, after four bytes, and it must be able to go on from there with nothing but the
// CPU state.
TEST_F(Strings, LengthStopsAtBudgetTestEveryFourBytes) {
    put_string(kS, "abcdefg");
    cpu.d[0] = kS;
    // Entering the routine directly skips call, so the test itself has to supply the return
    // address that the routine will pop.
    push(kReturnAddress);
    cpu.deadline = 0;
    uint32_t next = label_map().at(kLength)(kLength);
    EXPECT_EQ(next, 0x11be0cu);
    EXPECT_EQ(cpu.slice_expired, 1u);
    EXPECT_EQ(cpu.a[0], kS + 4);
    cpu.slice_expired = 0;
    cpu.deadline = kNoDeadline;
    run(next);
    EXPECT_EQ(cpu.d[0], 7);
    // Same as 9 + 2 * 7 without a stop: being interrupted must cost no ticks.
    EXPECT_EQ(cpu.clock, 23);
}

// With equal parity a greater s gives 1. With mixed parity it gives the differing byte of s plus
// 1, so 'b' (98) gives 99 and 0x80 gives 0x81. A smaller s gives -1 on both paths. Bytes compare
// as unsigned here: 0x80 ranks above 'a'.
TEST_F(Strings, CompareResultsDependOnParity) {
    struct Case {
        std::string s, t;
        uint32_t t_address;
        int32_t result;
    } cases[] = {
        {"b", "a", kT, 1},           {"b", "a", kT + 1, 99},     {"\x80", "a", kT, 1},
        {"\x80", "a", kT + 1, 0x81}, {"a", "b", kT, -1},         {"a", "b", kT + 1, -1},
        {"abc", "abc", kT, 0},       {"abc", "abc", kT + 1, 0},  {"", "", kT, 0},
        {"ab", "abc", kT, -1},       {"abc", "ab", kT, 1},       {"abc", "ab", kT + 1, 'c' + 1},
        {"", "a", kT, -1},           {"abcd", "abce", kT, -1},   {"abcdef", "abcdef", kT, 0},
    };
    for (const Case& c : cases) {
        for (uint32_t s_address : {kS, kS + 1}) {
            // Moving t along with an odd s keeps their relative parity, so the result in the table
            // holds for both rounds.
            uint32_t t_address = c.t_address + (s_address & 1);
            put_string(s_address, c.s);
            put_string(t_address, c.t);
            // A marker the routine must hand back unchanged.
            cpu.a[1] = 0x12345678;
            int32_t parity_result = c.result;
            if (((s_address ^ t_address) & 1) == 0 && c.result > 0) parity_result = 1;
            EXPECT_EQ(static_cast<int32_t>(call(kCompare, s_address, t_address)), parity_result)
                << c.s << " vs " << c.t << " at " << std::hex << s_address << "/" << t_address;
            EXPECT_EQ(cpu.a[1], 0x12345678u);
            EXPECT_EQ(cpu.a[7], kStackTop);
        }
    }
}

TEST_F(Strings, CompareTicks) {
    put_string(kS, "b");
    put_string(kT, "a");
    call(kCompare, kS, kT);
    EXPECT_EQ(ticks, 8 + 10);  // words differ, s's first byte not NUL
    put_string(kT + 1, "a");
    call(kCompare, kS, kT + 1);
    EXPECT_EQ(ticks, 12 + 3);  // byte path, one byte
    put_string(kS, "abcd");
    put_string(kT + 1, "abcd");
    call(kCompare, kS, kT + 1);
    // The byte path costs 3 ticks a byte and counts the NUL, so four equal characters make five
    // steps.
    EXPECT_EQ(ticks, 12 + 3 * 5);
    put_string(kS + 1, "");
    put_string(kT + 1, "");
    call(kCompare, kS + 1, kT + 1);
    EXPECT_EQ(ticks, 8 + 10);  // both odd, both NUL
}

// The result is the difference of the sign-extended bytes: 97 - (-128) = 225 for 'a' against 0x80.
// A count of zero or less compares nothing and gives 0, and a count beyond the strings ends at
// their NUL.
TEST_F(Strings, CompareNUsesSignedBytes) {
    struct Case {
        std::string s, t;
        int32_t n, result;
        int64_t ticks;
    } cases[] = {
        {"a", "\x80", 1, 225, 6 + 17},    {"\x80", "a", 1, -225, 6 + 17}, {"abc", "abd", 2, 0, 31},
        {"abc", "abd", 3, -1, 39},        {"abc", "abc", 9, 0, 6 + 8 * 3 + 12}, {"x", "y", 0, 0, 6 + 9},
        {"x", "y", -5, 0, 6 + 9},
    };
    for (const Case& c : cases) {
        put_string(kS, c.s);
        put_string(kT, c.t);
        EXPECT_EQ(static_cast<int32_t>(call(kCompareN, kS, kT, {static_cast<uint32_t>(c.n)})), c.result) << c.s;
        EXPECT_EQ(ticks, c.ticks) << c.s << " " << c.n;
        if (c.result != 0) {
            EXPECT_EQ(cpu.d[1], c.result);
            // X is the borrow of the word subtraction of the sign-extended bytes.
            uint16_t s_word = static_cast<uint16_t>(static_cast<int8_t>(c.s[0] == c.t[0] ? c.s[2] : c.s[0]));
            uint16_t t_word = static_cast<uint16_t>(static_cast<int8_t>(c.s[0] == c.t[0] ? c.t[2] : c.t[0]));
            EXPECT_EQ(cpu.flag_x, s_word < t_word ? 1 : 0) << c.s;
        }
    }
}

TEST_F(Strings, CopyAndAppend) {
    put_string(kT, "hello");
    cpu.a[1] = 0xAAAA;
    EXPECT_EQ(call(kCopy, kS, kT), kS);
    EXPECT_EQ(get_string(kS), "hello");
    EXPECT_EQ(ticks, 8 + 2 * 5);
    // D1 ends one past the source's NUL: five characters and the NUL make 6.
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), kT + 6);
    EXPECT_EQ(cpu.a[1], 0xAAAAu);

    put_string(kT, " world!");
    // Appends to the "hello" that the copy above left at kS, so the order of these blocks matters.
    EXPECT_EQ(call(kAppend, kS, kT), kS);
    EXPECT_EQ(get_string(kS), "hello world!");
    EXPECT_EQ(ticks, 10 + 2 * 5 + 2 * 7);
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), kT + 8);

    put_string(kS + 0x100, "");
    put_string(kT, "");
    EXPECT_EQ(call(kAppend, kS + 0x100, kT), kS + 0x100);
    EXPECT_EQ(ticks, 11);
    put_string(kT, "");
    EXPECT_EQ(call(kAppend, kS, kT), kS);
    EXPECT_EQ(ticks, 11 + 2 * 12);
    EXPECT_EQ(get_string(kS), "hello world!");
}

// Exactly n bytes are written: with n = 3 "abc" gets no NUL, with n = 6 three NULs pad it. A
// copied byte costs 4 ticks and a padding byte 3. Zero or a negative n writes nothing.
TEST_F(Strings, CopyNPadsOrTruncates) {
    struct Case {
        int32_t n;
        std::string written;
        int64_t ticks;
    } cases[] = {
        {3, "abc", 14 + 12}, {6, std::string("abc\0\0\0", 6), 14 + 12 + 9}, {4, std::string("abc\0", 4), 14 + 12 + 3},
        {0, "", 14},         {-1, "", 14},
    };
    for (const Case& c : cases) {
        cpu_fill_memory(kS, 0xEE, 16);
        put_string(kT, "abc");
        EXPECT_EQ(call(kCopyN, kS, kT, {static_cast<uint32_t>(c.n)}), kS);
        // Read by length, since a truncated copy has no NUL to end it.
        EXPECT_EQ(get_bytes(kS, static_cast<uint32_t>(c.written.size())), c.written) << c.n;
        EXPECT_EQ(cpu_read8(kS + static_cast<uint32_t>(c.written.size())), 0xEEu) << c.n;
        EXPECT_EQ(ticks, c.ticks) << c.n;
    }
}

// Here n limits only the characters taken from t, and the NUL comes on top: n = 2 turns "xy" into
// "xyab" plus a NUL. Stopping at the source's NUL (n = 9) costs one tick more than stopping at the
// count (n = 3).
TEST_F(Strings, AppendNAlwaysTerminates) {
    struct Case {
        int32_t n;
        std::string result;
        int64_t ticks;
    } cases[] = {
        {2, "xyab", 7 + 2 * 3 + 4 * 2 + 9}, {0, "xy", 22}, {-3, "xy", 22}, {3, "xyabc", 7 + 6 + 12 + 9},
        {9, "xyabc", 7 + 6 + 12 + 10},
    };
    for (const Case& c : cases) {
        cpu_fill_memory(kS, 0xEE, 16);
        put_string(kS, "xy");
        put_string(kT, "abc");
        EXPECT_EQ(call(kAppendN, kS, kT, {static_cast<uint32_t>(c.n)}), kS);
        EXPECT_EQ(get_string(kS), c.result) << c.n;
        // One past the NUL, hence the + 1; the fill must still be there.
        EXPECT_EQ(cpu_read8(kS + static_cast<uint32_t>(c.result.size()) + 1), 0xEEu) << c.n;
        EXPECT_EQ(ticks, c.ticks) << c.n;
    }
}

// Positions count from 1 and 0 means not found: "l" in "hello" is at 3 from start 1 and at 4 from
// start 4. An empty t matches at the start position in "abc" but not in an empty s.
TEST_F(Strings, FindFromAndHasPrefix) {
    struct Case {
        std::string s, t;
        int32_t start, result;
    } cases[] = {
        {"hello", "l", 1, 3}, {"hello", "l", 5, 0}, {"hello", "l", 4, 4}, {"", "", 1, 0},  {"abc", "", 2, 2},
        {"hello", "lo", 1, 4}, {"hello", "hello!", 1, 0}, {"abab", "ab", 2, 3},
    };
    for (const Case& c : cases) {
        put_string(kS, c.s);
        put_string(kT, c.t);
        EXPECT_EQ(static_cast<int32_t>(call(kFindFrom, static_cast<uint32_t>(c.start), kS, {kT})), c.result)
            << c.s << " / " << c.t << " from " << c.start;
    }
    put_string(kS, "hello");
    put_string(kT, "l");
    EXPECT_EQ(call(kFindFrom, 1, kS, {kT}), 3u);
    EXPECT_EQ(ticks, 83);
    // Start 0 looks at the byte before s first.
    put_string(kS - 1, "xhello");
    put_string(kT, "xh");
    // The match at s - 1 is position 0, the same value as a miss, so the result alone cannot tell
    // the two apart.
    EXPECT_EQ(call(kFindFrom, 0, kS, {kT}), 0u);
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), kT);

    put_string(kS, "hello");
    put_string(kT, "hel");
    EXPECT_EQ(call(kHasPrefix, kS, kT), 1u);
    EXPECT_EQ(ticks, 11 + 4 * 3);
    put_string(kT, "help");
    EXPECT_EQ(call(kHasPrefix, kS, kT), 0u);
    // Three characters match before 'p' meets 'l'; the mismatch costs 3 ticks more than the full
    // match above.
    EXPECT_EQ(ticks, 14 + 4 * 3);
}

TEST_F(Strings, FindFromNIgnoresTheNul) {
    put_string(kS, "hello");
    put_string(kT, "lo");
    // The limit applies to where a match begins, not where it ends: "lo" begins at 4, so a limit
    // of 3 misses it and 4 finds it although its last byte is at 5.
    EXPECT_EQ(call(kFindFromN, 1, kS, {kT, 3}), 0u);
    EXPECT_EQ(call(kFindFromN, 1, kS, {kT, 4}), 4u);
    put_bytes(kS, std::string("ab\0ab\0", 6));
    put_string(kT, "ab");
    // The match lies behind the NUL at position 3, which would have ended a search by kFindFrom.
    EXPECT_EQ(call(kFindFromN, 2, kS, {kT, 4}), 4u);
    EXPECT_EQ(call(kFindFromN, 5, kS, {kT, 4}), 0u);
    EXPECT_EQ(ticks, 15);
}

TEST_F(Strings, FindCharAndFindLastChar) {
    put_string(kS, "hello");
    EXPECT_EQ(call(kFindChar, kS, 'l'), kS + 2);
    EXPECT_EQ(ticks, 11 + 4 * 2);
    // Only the low byte of the character counts: 0x16C is searched as 0x6C, 'l'.
    EXPECT_EQ(call(kFindChar, kS, 0x16C), kS + 2);
    // The terminator can be found too, so searching for 0 gives the end of the string, not a null
    // result.
    EXPECT_EQ(call(kFindChar, kS, 0), kS + 5);
    EXPECT_EQ(call(kFindChar, kS, 'z'), 0u);
    EXPECT_EQ(ticks, 12 + 4 * 5);
    EXPECT_EQ(call(kFindLastChar, kS, 'l'), kS + 3);
    EXPECT_EQ(ticks, 9 + 4 * 6 + 2);
    EXPECT_EQ(call(kFindLastChar, kS, 0), kS + 5);
    EXPECT_EQ(call(kFindLastChar, kS, 'z'), 0u);
    EXPECT_EQ(cpu.flag_z, 1);
}

TEST_F(Strings, BudgetStopsChangeNothing) {
    // 37 characters take the length loop through several of its budget tests, which come every
    // four bytes.
    const std::string long_text(37, 'q');
    // The lambdas write their operands anew before the call, so a repeated run does not start from
    // changed memory; append in particular lengthens the string at kS.
    expect_budget_stops_change_nothing([&](bool every) {
        put_string(kS, long_text);
        call(kLength, kS, 0, {}, every);
    });
    expect_budget_stops_change_nothing([&](bool every) {
        put_string(kS, "xyz");
        put_string(kT, long_text);
        call(kAppend, kS, kT, {}, every);
    });
    expect_budget_stops_change_nothing([&](bool every) {
        // Mixed parity and a difference only in the last character keep compare in its byte loop
        // for the whole text.
        put_string(kS, long_text + "a");
        put_string(kT + 1, long_text + "b");
        call(kCompare, kS, kT + 1, {}, every);
    });
    expect_budget_stops_change_nothing([&](bool every) {
        // From position 2 onward the first 'q' of the pattern matches again and again and the
        // second byte fails, until the real match at 37.
        put_string(kS, long_text + "ab");
        put_string(kT, "qab");
        call(kFindFrom, 2, kS, {kT}, every);
    });
    expect_budget_stops_change_nothing([&](bool every) {
        put_string(kS, "ab");
        put_string(kT, long_text);
        call(kCopyN, kS, kT, {20}, every);
    });
}

TEST_F(Strings, EntryBetweenLabelsIsFatal) {
    for (uint32_t bad : {kLength + 2, kLength + 1, kCompare + 4}) {
        // Passes the bad address to the routine it falls in: kCompare + 4 is below kLength and
        // belongs to compare, the other two to length.
        TranslatedRoutine routine = bad < kLength ? label_map().at(kCompare) : label_map().at(kLength);
        try {
            routine(bad);
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalStop& e) {
            EXPECT_NE(std::string(e.what()).find("bad entry"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace translated_test
