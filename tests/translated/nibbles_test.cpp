// The nibble and byte utilities against their documented results: fills and
// copies of 4-bit pixels in both phases, the byte fill's single-byte and
// long stores, the transparent copy's key, the null-address results, and
// the leading nibble that a phase-1 run of count 0 writes and nothing more.
#include "tests/translated/translated_fixture.h"

namespace translated_test {
namespace {

constexpr uint32_t kFillNibbles = 0x11aaa0, kMemFillFast = 0x11ab14, kCopyNibbles = 0x11ab6c,
                   kBytesToNibbles = 0x11ac36, kNibblesToBytes = 0x11ac96, kCopyTransparent = 0x11ace2;
constexpr uint32_t kDst = 0x10000, kSrc = 0x10100;

struct NibbleCase {
    const char* name;
    uint32_t entry;
    uint32_t dst_offset;  // the run starts at kDst + this
    std::string dst;      // bytes at kDst before, guards included
    std::string src;      // bytes at kSrc
    uint32_t d1;          // the value, the fill byte or the source address
    std::vector<uint32_t> stack;
    std::string dst_after;  // bytes at kDst afterwards
    uint32_t result;  // none for the byte fill
    int64_t ticks = -1;  // -1: not checked
};

const std::vector<NibbleCase> kNibbleCases = {
    {"fill, odd, count 4", kFillNibbles, 0, "\x12\x34\x56\xee", "", 0x3a, {4, 1}, "\x1a\xaa\xa6\xee", 0},
    {"fill, even, count 3", kFillNibbles, 0, std::string("\0\0\xee", 3), "", 7, {3, 0}, "\x77\x70\xee", 0, 74},
    {"fill, even, count 0", kFillNibbles, 0, "\x12\x34", "", 7, {0, 0}, "\x12\x34", 0},
    {"fill, odd, count 1", kFillNibbles, 0, "\x12\x34", "", 0xf5, {1, 7}, "\x15\x34", 0},
    {"fill, odd, count 0: the leading nibble only", kFillNibbles, 1, "\xee\x12\x34\xee", "", 9, {0, 1},
     "\xee\x19\x34\xee", 0},
    {"byte fill, 1 above a multiple of 4, count 2: two bytes", kMemFillFast, 1, std::string("\xee\0\0\xee", 4), "", 0x5c, {2},
     "\xee\x5c\x5c\xee", 0, 48},
    {"byte fill, aligned, count 9: two longs and a byte", kMemFillFast, 0, std::string(10, '\xee'), "", 0x21, {9},
     std::string(9, '\x21') + "\xee", 0, 39},
    {"byte fill, count 0", kMemFillFast, 0, "\xee\xee", "", 0x21, {0}, "\xee\xee", 0, 30},
    {"byte fill, a fill value above 255", kMemFillFast, 0, std::string(7, '\xee'), "", 0x01020408, {6},
     "\x0d\x0a\x0e\x0c\x0c\x0c\xee", 0},
    {"copy, both phases 1, count 5", kCopyNibbles, 0, "\xab\xcd\xef\xee", "\x12\x34\x56\x78", kSrc, {5, 1, 1},
     "\xa2\x34\x56\xee", 0},
    {"copy, both phases 0, count 3", kCopyNibbles, 0, "\xab\xcd\xee", "\x12\x34", kSrc, {3, 0, 0}, "\x12\x3d\xee", 0},
    {"copy, phases 0 and 1, count 3", kCopyNibbles, 0, std::string("\0\0\xee", 3), "\xab\xcd", kSrc, {3, 0, 1},
     "\xbc\xd0\xee", 0},
    {"copy, phases 1 and 0, count 2", kCopyNibbles, 0, "\x11\x22\xee", "\xab\xcd", kSrc, {2, 1, 0}, "\x1a\xb2\xee", 0},
    {"copy, different phases, count 0", kCopyNibbles, 0, "\x11\x22", "\xab\xcd", kSrc, {0, 1, 0}, "\x11\x22", 0},
    {"copy, both phases 1, count 0: the leading nibble only", kCopyNibbles, 1, "\xee\x11\x22\xee", "\xab\xcd",
     kSrc, {0, 1, 1}, "\xee\x1b\x22\xee", 0},
    {"bytes to nibbles, phase 1, count 2", kBytesToNibbles, 0, "\xaa\xbb\xee", "\x1f\x2e", kSrc, {2, 1},
     "\xaf\xeb\xee", 0},
    {"bytes to nibbles, phase 0, count 3", kBytesToNibbles, 0, std::string("\0\0\xee", 3), "\x31\x42\x53", kSrc,
     {3, 0}, "\x12\x30\xee", 0},
    {"nibbles to bytes, phase 0, count 3", kNibblesToBytes, 0, std::string(4, '\xee'), "\x12\x34", kSrc, {3, 0},
     "\x01\x02\x03\xee", 0},
    {"nibbles to bytes, phase 1, count 2", kNibblesToBytes, 0, std::string(3, '\xee'), "\x12\x34", kSrc, {2, 1},
     "\x02\x03\xee", 0},
    {"transparent copy, key 0", kCopyTransparent, 0, "\x11\x22\x33\xee", std::string("\x05\0\x07", 3), kSrc, {3, 0},
     "\x05\x22\x07\xee", 0},
    {"transparent copy, key -128 as a long", kCopyTransparent, 0, "\x11\x22\x33\xee", "\x80\x01\x80", kSrc,
     {3, 0xffffff80}, "\x11\x01\x33\xee", 0},
};

using Nibbles = TranslatedFixture;

TEST_F(Nibbles, DocumentedResults) {
    for (const NibbleCase& c : kNibbleCases) {
        SCOPED_TRACE(c.name);
        reset_machine(0x20000);
        put_bytes(kDst, c.dst);
        put_bytes(kSrc, c.src);
        cpu.d[5] = 0x55555555;  // D2-D7 and A0-A6 come back as they went in
        cpu.a[3] = 0x33333333;
        const uint32_t result = call(c.entry, kDst + c.dst_offset, c.d1, c.stack);
        EXPECT_EQ(get_bytes(kDst, static_cast<uint32_t>(c.dst_after.size())), c.dst_after);
        if (c.entry != kMemFillFast) {  // the byte fill has no result
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(flags().substr(1), result ? "N---" : "-Z--");
        }
        if (c.ticks >= 0) { EXPECT_EQ(ticks, c.ticks); }
        EXPECT_EQ(cpu.d[5], 0x55555555);
        EXPECT_EQ(cpu.a[3], 0x33333333u);
        EXPECT_EQ(cpu.a[7], kStackTop);
    }
}

// A null address answers -1 before anything is written.
TEST_F(Nibbles, NullAddressWritesNothing) {
    for (uint32_t entry : {kFillNibbles, kCopyNibbles, kBytesToNibbles, kNibblesToBytes, kCopyTransparent}) {
        put_bytes(0, "\x12\x34");
        put_bytes(kSrc, "\x56\x78");
        const bool fill = entry == kFillNibbles;
        EXPECT_EQ(call(entry, 0, fill ? 5 : kSrc, {2, 1, 1}), 0xffffffffu) << std::hex << entry;
        EXPECT_EQ(get_bytes(0, 2), "\x12\x34") << std::hex << entry;
    }
}

// The phase-shifting copies toggle their phase arguments in place, once per
// pixel; the byte-to-nibble copy keeps its phase in a register.
TEST_F(Nibbles, PhaseSlotsToggleOncePerPixel) {
    put_bytes(kSrc, "\xab\xcd");
    call(kCopyNibbles, kDst, kSrc, {3, 0, 1});
    EXPECT_EQ(cpu_read32(kStackTop - 8), 1u);  // destination phase
    EXPECT_EQ(cpu_read32(kStackTop - 4), 0u);  // source phase
    call(kNibblesToBytes, kDst, kSrc, {3, 1});
    EXPECT_EQ(cpu_read32(kStackTop - 4), 0u);
    call(kBytesToNibbles, kDst, kSrc, {3, 1});
    EXPECT_EQ(cpu_read32(kStackTop - 4), 1u);
}

// Phase 1 and count 0: the game's code would go on with a count of -1 over
// the whole memory; the declared change stops after the leading nibble.
TEST_F(Nibbles, PhaseOneCountZeroLeavesTheRestOfMemory) {
    constexpr uint32_t kBelowStack = kStackTop - 0x100;  // the call's own frame lies above
    const std::string before = get_bytes(0, kBelowStack);
    put_bytes(kSrc, "\xab");
    EXPECT_EQ(call(kCopyNibbles, kDst, kSrc, {0, 1, 1}), 0u);
    EXPECT_EQ(call(kFillNibbles, kDst + 1, 6, {0, 1}), 0u);
    std::string expected = before;
    expected[kSrc] = '\xab';
    expected[kDst] = '\x0b';
    expected[kDst + 1] = '\x06';
    EXPECT_TRUE(get_bytes(0, kBelowStack) == expected);
}

TEST_F(Nibbles, BudgetStopsChangeNothing) {
    expect_budget_stops_change_nothing([this](bool every) {
        put_bytes(kSrc, "\x12\x34\x56\x78\x9a\xbc\xde\xf0");
        call(kFillNibbles, kDst + 1, 0xc, {13, 1}, every);
        call(kCopyNibbles, kDst + 0x20, kSrc, {11, 1, 0}, every);
        call(kCopyNibbles, kDst + 0x40, kSrc, {11, 1, 1}, every);
        call(kBytesToNibbles, kDst + 0x60, kSrc, {7, 1}, every);
        call(kNibblesToBytes, kDst + 0x80, kSrc, {9, 1}, every);
        call(kCopyTransparent, kDst + 0xa0, kSrc, {8, 0x56}, every);
    });
}

}  // namespace
}  // namespace translated_test
