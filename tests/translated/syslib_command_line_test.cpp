// Splitting of the parameter string into the argument count and vector.
#include "tests/translated/translated_fixture.h"

namespace translated_test {
namespace {

constexpr uint32_t kSplit = 0x11cb36;
constexpr uint32_t kText = 0x8000, kProgramName = 0x7000;

// Runs the splitter on a text and reads its result back from the emulated stack. The routine
// leaves the count, a pointer to the vector and the vector itself on the stack, so split() resets
// A7 for each text.
struct SplitCommandLine : TranslatedFixture {
    std::vector<std::string> words;  // the vector's strings after the caller's entry
    uint32_t count = 0;

    // As the start-up code calls it: 0 and the program's name pushed, D2 = 1.
    void split(const std::string& text, bool every = false) {
        cpu.a[7] = kStackTop;
        cpu_fill_memory(kText, 0, 0x100);
        put_bytes(kText, text);
        push(0);
        push(kProgramName);
        push(kReturnAddress);
        cpu.a[0] = kText;
        cpu.d[5] = static_cast<int32_t>(text.size());
        cpu.d[2] = 1;
        budget_stops = 0;
        run(kSplit, kReturnAddress, every);
        count = cpu_read32(cpu.a[7]);
        const uint32_t vector = cpu_read32(cpu.a[7] + 4);
        EXPECT_EQ(vector, cpu.a[7] + 8);
        EXPECT_EQ(cpu_read32(vector), kProgramName);
        EXPECT_EQ(cpu_read32(vector + 4 * count), 0u);
        // The 0 pushed first ends the vector and stays just below kStackTop, with the words placed
        // between it and the program's name. For two words count is 3, the 0 is at vector + 12 and
        // the stack top at vector + 16.
        EXPECT_EQ(vector + 4 * count + 4, kStackTop);
        words.clear();
        for (uint32_t i = 1; i < count; i++) words.push_back(get_string(cpu_read32(vector + 4 * i)));
    }
};

TEST_F(SplitCommandLine, WordsQuotesAndSeparators) {
    using W = std::vector<std::string>;
    // A quote groups only at the start of a word: a"b c" splits at the space and keeps both marks.
    // An unclosed quote runs to the end of the text, CR included. A CR directly after a word just
    // separates, but one met between words ends the scan, so nothing after it is returned.
    struct Case {
        std::string text;
        W words;
    } cases[] = {
        {"", {}},
        {"abc\r", {"abc"}},
        {"  a,b\tc  \r", {"a", "b", "c"}},
        {"\"hello world\" 'x y' z\r", {"hello world", "x y", "z"}},
        {"a\"b c\"\r", {"a\"b", "c\""}},
        {"a\rb c\r", {"a", "b", "c"}},
        {"a,,b", {"a", "b"}},
        {std::string("a\0b", 3), {"a", "b"}},
        {"'unclosed\rx", {"unclosed\rx"}},
        {"\r ignored", {}},
    };
    for (const Case& c : cases) {
        split(c.text);
        EXPECT_EQ(count, c.words.size() + 1) << c.text;
        EXPECT_EQ(words, c.words) << c.text;
    }
}

TEST_F(SplitCommandLine, StringChangedInPlace) {
    split("abc\r");
    EXPECT_EQ(get_bytes(kText, 4), std::string("abc\0", 4));
    EXPECT_EQ(ticks, 65);
    split("\"hello world\" 'x y' z  \r");
    // The closing quotes are overwritten with NULs while the opening ones stay, as the words start
    // behind them.
    EXPECT_EQ(get_bytes(kText, 20), std::string("\"hello world\0 'x y\0 z\0", 20));
    split("  a,b\tc  \r");
    EXPECT_EQ(cpu_read8(kText + 9), 0x0Du);  // the CR at the top level stays
    split(std::string("'a\0b'", 5));
    EXPECT_EQ(words, std::vector<std::string>{"a"});  // the quoted NUL is kept
}

TEST_F(SplitCommandLine, Ticks) {
    split("");
    EXPECT_EQ(ticks, 9);
    split("\r");
    EXPECT_EQ(ticks, 13);
    split("abc def\r");
    EXPECT_EQ(ticks, 117);
}

TEST_F(SplitCommandLine, BudgetStopsChangeNothing) {
    expect_budget_stops_change_nothing([&](bool every) { split("one \"two 2\",three\tfour 'five'\r", every); });
}

}  // namespace
}  // namespace translated_test
