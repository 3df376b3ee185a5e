// The item screen's lists and drawing: the item tables rebuilt from the
// progress words, the rows of pictures, the selected item's box, the fixed
// icons, the counter text, the choice by a click on a row, and the long
// fill. A small screen is set up here (two image sets of 4 x 2 pictures
// whose pixels name their item, a digit font, an icon sheet) and what the
// routines draw is worked out from it, in both modes; generated states
// compare the translated routines with the interpreter. The counter's
// digits come from the module's own digit routine. A declared change
// bounds the counter: a negative one is not drawn (its characters lie
// below '0', whose glyphs would be read from before the glyph table), and
// a five-digit one, which fills the five bytes the routine declares with no
// NUL after it, is drawn as its five digits and nothing read past them.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace item_screen_table {
namespace {

constexpr uint32_t kIcons = 0x109928, kCounter = 0x1099a4, kImage = 0x109c08, kSelected = 0x109c66,
                   kSelect = 0x109ce8, kFillLongs = 0x109dc4, kRow = 0x109e18, kRows = 0x109e74,
                   kUpdate = 0x10a2c8;
constexpr uint32_t kCounterText = 0x10aea8;

// The game state, the item screen record, the progress record, a click
// record, the two image sets, the icon sheet, the font and its glyph table,
// the icon table, and the picture buffer (384 bytes a line).
constexpr uint32_t kG = 0x20000, kR = 0x22000, kProg = 0x22100, kClick = 0x22300;
constexpr uint32_t kSetFirst = 0x22400, kSetSecond = 0x22800, kSetsEnd = 0x23000;
constexpr uint32_t kSheet = 0x23000, kFont = 0x23600, kGlyphs = 0x23A00, kIconTable = 0x23D00, kFixtureEnd = 0x23E00;
constexpr uint32_t kBuffer = 0x40000, kLine = 384, kBufferEnd = kBuffer + 216 * kLine;
constexpr uint32_t kFirstTable = kG + 6808, kSecondTable = kG + 6840;
constexpr uint32_t kData = kModuleA6 - 0x8000;

// An item's picture: 4 x 2 pixels, all of one value (first set 0x10 + id,
// second set 0x80 + id).
uint8_t first_pixel(int id) { return static_cast<uint8_t>(0x10 + id); }
uint8_t second_pixel(int id) { return static_cast<uint8_t>(0x80 + id); }
constexpr uint32_t kPictureBytes = 28;

void put16(uint32_t a, int v) { cpu_write16(a, static_cast<uint16_t>(v)); }
uint32_t pixel_at(int x, int y) { return kBuffer + static_cast<uint32_t>(y) * kLine + static_cast<uint32_t>(x); }
uint8_t at(int x, int y) { return cpu_read8(pixel_at(x, y)); }

// An image set of n pictures at `set`: relocated (offsets made addresses,
// +4 the table) or as loaded (offsets from set + 8).
void image_set(uint32_t set, int n, uint8_t (*pixel)(int), bool relocated) {
    const uint32_t table = set + 8, pictures = set + 8 + 4 * static_cast<uint32_t>(n);
    cpu_write32(set, static_cast<uint32_t>(n));
    cpu_write32(set + 4, relocated ? table : 0x5A5A5A5A);
    for (int id = 0; id < n; id++) {
        const uint32_t p = pictures + kPictureBytes * static_cast<uint32_t>(id);
        const uint32_t four = 0x01010101u * pixel(id);
        cpu_write32(p, 0);
        cpu_write32(p + 4, 0x00000001);
        cpu_write32(p + 8, four);
        cpu_write32(p + 12, (kLine - 4) << 16 | 1);
        cpu_write32(p + 16, four);
        cpu_write32(p + 20, 0);
        cpu_write32(table + 4 * static_cast<uint32_t>(id), relocated ? p : p - table);
    }
}

// A font glyph per digit (3 x 2 at column 3 d, pixels '0' + d) and for 'x'
// (5 wide, pixels 'x') and 'y' (2 wide, pixels 'y'); each glyph's pixels
// are its character.
int glyph_width(char ch) { return ch == 'x' ? 5 : ch == 'y' ? 2 : 3; }
int glyph_column(char ch) { return ch == 'x' ? 40 : ch == 'y' ? 50 : 3 * (ch - '0'); }

// The icon sheet: icon i is 4 x 3 at (8 i, 0), pixels 0x40 + i except its
// top-left pixel, 0 (the key). Icon i goes to (20 + 10 i, 30).
void fixture(bool relocated) {
    cpu_fill_memory(kG, 0, kFixtureEnd - kG);
    cpu_fill_memory(kBuffer, 0x33, kBufferEnd - kBuffer);
    cpu_write32(kData + 0x28, kG);
    cpu_write32(kData + 0x2C, kR);
    cpu_write32(kG + 6908, kProg);
    cpu_write32(kR + 0, kBuffer);
    cpu_write32(kR + 24, kSetFirst);
    cpu_write32(kR + 28, kSetSecond);
    cpu_write32(kR + 32 + 4, kBuffer);
    put16(kR + 32 + 14, kLine);
    cpu_write32(kR + 112 + 4, kSheet);
    put16(kR + 112 + 14, 88);
    cpu_write32(kR + 152 + 4, kFont);
    put16(kR + 152 + 14, 128);
    cpu_write32(kR + 222, kGlyphs);
    cpu_write32(kR + 226, kIconTable);
    image_set(kSetFirst, 24, first_pixel, relocated);
    image_set(kSetSecond, 52, second_pixel, relocated);
    for (int i = 0; i < 7; i++) {
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 4; x++)
                cpu_write8(kSheet + static_cast<uint32_t>(y * 88 + 8 * i + x), x + y == 0 ? 0 : 0x40 + i);
        const uint32_t e = kIconTable + 12 * static_cast<uint32_t>(i);
        put16(e, 20 + 10 * i);
        put16(e + 2, 30);
        put16(e + 4, 8 * i);
        put16(e + 6, 0);
        put16(e + 8, 4);
        put16(e + 10, 3);
    }
    for (char ch : std::string("0123456789xy")) {
        const uint32_t g = kGlyphs + 8 * static_cast<uint32_t>(ch) - 384;
        put16(g, glyph_column(ch));
        put16(g + 2, 0);
        put16(g + 4, glyph_width(ch));
        put16(g + 6, 2);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < glyph_width(ch); x++)
                cpu_write8(kFont + static_cast<uint32_t>(y * 128 + glyph_column(ch) + x), static_cast<uint8_t>(ch));
    }
    Generator::put(kCounterText, "xy");
    put16(kG + 6904, 255);
}

bool ready(std::string&) {
    fixture(true);
    return true;
}

void progress(int k, int value) { put16(kProg + 2 * static_cast<uint32_t>(k), value); }
void choose(int id, int flag) {
    put16(kG + 6904, id);
    put16(kG + 6906, flag);
}
std::string bytes_at(uint32_t a, uint32_t n) {
    std::string s(n, '\0');
    for (uint32_t i = 0; i < n; i++) s[i] = static_cast<char>(cpu_read8(a + i));
    return s;
}
Snapshot call(uint32_t entry, bool interpreted, uint32_t d0 = 0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    const Snapshot end = run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    return end;
}

// ---- Stated cases ---------------------------------------------------------------

// Only the progress words of value 1 put items into the tables, in the
// order of their words; the rest of each table is cleared; both image sets
// are relocated.
void tables_from_progress() {
    in_both_modes([](bool interpreted) {
        fixture(false);
        cpu_fill_memory(kFirstTable, 0xEE, 96);
        for (int k : {1, 5, 24, 26, 50, 77}) progress(k, 1);
        for (int k : {3, 27, 78, 0, 25}) progress(k, 2);
        choose(255, 0);
        call(kUpdate, interpreted);
        EXPECT_EQ(bytes_at(kFirstTable, 32), std::string("\x00\x04\x17", 3) + std::string(29, '\0'));
        EXPECT_EQ(bytes_at(kSecondTable, 64), std::string("\x00\x18\x33", 3) + std::string(61, '\0'));
        EXPECT_EQ(cpu_read16(kR + 192), 3);
        EXPECT_EQ(cpu_read16(kR + 194), 3);
        // Both sets relocated once (the base that the relocation adds is
        // its own business): the table at +4, every offset moved alike.
        EXPECT_EQ(cpu_read32(kR + 24), kSetFirst);
        EXPECT_EQ(cpu_read32(kR + 28), kSetSecond);
        for (uint32_t set : {kSetFirst, kSetSecond}) {
            EXPECT_EQ(cpu_read32(set + 4), set + 8);
            const uint32_t base = cpu_read32(set + 8) - 4 * cpu_read32(set);
            EXPECT_NE(base, 0u);
            EXPECT_EQ(cpu_read32(set + 8 + 4 * 5), base + 4 * cpu_read32(set) + 5 * kPictureBytes);
        }
    });
}

// The selection stays while its item's progress word is non-zero (any
// value), else it becomes 255; the table flag is left.
void selection_check() {
    struct Case {
        const char* name;
        int id, flag, k, value, id_after;
    };
    const Case cases[] = {{"first_held", 4, 1, 5, 1, 4},
                          {"first_word_2_stays", 2, 1, 3, 2, 2},
                          {"first_dropped", 2, 1, 3, 0, 255},
                          {"second_held", 24, 0, 50, 1, 24},
                          {"second_dropped", 24, 0, 50, 0, 255},
                          {"flag_names_the_word", 24, 1, 50, 1, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&](bool interpreted) {
            fixture(false);
            progress(c.k, c.value);
            choose(c.id, c.flag);
            call(kUpdate, interpreted);
            EXPECT_EQ(cpu_read16(kG + 6904), c.id_after);
            EXPECT_EQ(cpu_read16(kG + 6906), c.flag);
        });
    }
}

// The rows: the second table's at y 119 from its first shown index, at
// most six pictures 38 apart from x 58; the first table's at y 177; the
// selected item in the box at (322, 145), the rest of the box 255.
void rows_drawn() {
    in_both_modes([](bool interpreted) {
        fixture(true);
        const std::string second = "\x05\x06\x07\x08\x09\x0a\x0b\x0c";  // 8 ids, first shown 1
        Generator::put(kSecondTable, second, false);
        put16(kR + 194, 8);
        put16(kR + 198, 1);
        Generator::put(kFirstTable, std::string("\x02\x00\x17", 3), false);
        put16(kR + 192, 3);
        choose(0x17, 1);
        call(kRows, interpreted);
        for (int i = 0; i < 7; i++) {
            SCOPED_TRACE(i);
            const int x = 58 + 38 * i;
            const uint8_t want = i < 6 ? second_pixel(second[i + 1]) : 0x33;
            EXPECT_EQ(at(x, 119), want);
            EXPECT_EQ(at(x + 3, 120), want);
            EXPECT_EQ(at(x + 4, 119), 0x33);
            EXPECT_EQ(at(x, 177), i < 3 ? first_pixel("\x02\x00\x17"[i]) : 0x33);
        }
        EXPECT_EQ(at(322, 145), first_pixel(0x17));
        EXPECT_EQ(at(325, 146), first_pixel(0x17));
        EXPECT_EQ(at(326, 145), 0xFF);
        EXPECT_EQ(at(353, 176), 0xFF);
        EXPECT_EQ(at(354, 176), 0x33);
        EXPECT_EQ(at(322, 177), 0x33);
    });
}

// Nothing selected: the box is cleared to 255 and stays empty; a picture
// drawn in mode 1 is its shape in 0xFF.
void empty_box_and_shape() {
    in_both_modes([](bool interpreted) {
        fixture(true);
        cpu_fill_memory(pixel_at(322, 145), 0x44, 4);
        choose(255, 1);
        call(kSelected, interpreted, 1, 3);
        for (int y = 145; y < 177; y++) {
            EXPECT_EQ(at(322, y), 0xFF);
            EXPECT_EQ(at(353, y), 0xFF);
        }
        EXPECT_EQ(at(321, 150), 0x33);
        EXPECT_EQ(at(322, 144), 0x33);
        call(kImage, interpreted, 10, 20, {cpu_read32(kSetSecond + 8 + 4 * 9), 1});
        EXPECT_EQ(at(10, 20), 0xFF);
        EXPECT_EQ(at(13, 21), 0xFF);
        EXPECT_EQ(at(14, 20), 0x33);
        call(kImage, interpreted, 10, 30, {cpu_read32(kSetSecond + 8 + 4 * 9), 0});
        EXPECT_EQ(at(10, 30), second_pixel(9));
    });
}

// A click on a row: the column from the half-pixel x; the second row takes
// any column past 6 as 6; an index past the count changes nothing.
void click_selects() {
    struct Case {
        const char* name;
        uint32_t row;
        int half_x, count, first, id_after, flag_after;
    };
    const int kNone = 200;  // the selection before
    const Case cases[] = {{"second_row_column_2", 0, 2 * (58 + 76 + 5), 8, 0, 12, 0},
                          {"second_row_first_shown", 0, 2 * (58 + 76), 8, 1, 13, 0},
                          {"second_row_far_right_is_column_6", 0, 2 * 500, 8, 0, 16, 0},
                          {"second_row_column_6_past_count", 0, 2 * 500, 6, 0, kNone, 1},
                          {"second_row_left_edge", 0, 2 * 58, 1, 0, 10, 0},
                          // Left of x 58 the difference wraps to 65535 - ...: past column 6.
                          {"second_row_left_of_the_row", 0, 2 * 57, 8, 0, 16, 0},
                          {"first_row_left_of_the_row", 1, 2 * 57, 12, 0, kNone, 1},
                          {"first_row_column_9", 1, 2 * (58 + 38 * 9), 12, 0, 9, 1},
                          {"first_row_past_count", 1, 2 * (58 + 38 * 3), 3, 0, kNone, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&](bool interpreted) {
            fixture(true);
            std::string ids;
            for (int i = 0; i < 16; i++) ids += static_cast<char>(10 + i);
            Generator::put(kSecondTable, ids, false);
            std::string first_ids;
            for (int i = 0; i < 16; i++) first_ids += static_cast<char>(20 + i % 4);
            first_ids[9] = 9;
            Generator::put(kFirstTable, first_ids, false);
            put16(kR + 192 + (c.row ? 0 : 2), c.count);
            put16(kR + 196 + (c.row ? 0 : 2), c.first);
            choose(kNone, 1);
            cpu_write32(kClick, c.row);
            put16(kClick + 6, c.half_x);
            call_state(0, kClick);
            cpu.d[4] = 0x0000ABCD;  // the upper word 0
            const Snapshot end = run_call(kSelect, interpreted);
            EXPECT_EQ(end.fatal, "");
            const int want = c.id_after;
            EXPECT_EQ(cpu_read16(kG + 6904), want);
            EXPECT_EQ(cpu_read16(kG + 6906), c.flag_after);
            if (want != kNone) {
                EXPECT_EQ(at(322, 145), c.flag_after ? first_pixel(want) : second_pixel(want));
                EXPECT_EQ(at(330, 150), 0xFF);
            } else {
                EXPECT_EQ(at(330, 150), 0x33);
            }
            EXPECT_EQ(static_cast<uint32_t>(cpu.d[4]), 0x0000ABCDu);
        });
    }
}

// Where the counter's two buffers lie in a call from call_state: the frame
// pointer under the return address and the saved one.
constexpr uint32_t kCounterFrame = kStackTop - 8;
constexpr uint32_t kDigitBuffer = kCounterFrame - 20, kTextBuffer = kCounterFrame - 10;

// What the stack holds beyond the five bytes the digit routine clears: 'y'
// characters, then a NUL at the digit buffer's last byte.
void stack_after_five_digits() {
    for (uint32_t a = kDigitBuffer + 5; a < kTextBuffer - 1; a++) cpu_write8(a, 'y');
    cpu_write8(kTextBuffer - 1, 0);
}

// The glyphs of `text` from (324, 118), each right after the one before,
// and nothing after them.
void expect_drawn(const char* text) {
    int x = 324;
    for (const char* p = text; *p; p++) {
        SCOPED_TRACE(*p);
        for (int dx = 0; dx < glyph_width(*p); dx++) {
            EXPECT_EQ(at(x + dx, 118), static_cast<uint8_t>(*p));
            EXPECT_EQ(at(x + dx, 119), static_cast<uint8_t>(*p));
        }
        x += glyph_width(*p);
    }
    EXPECT_EQ(at(x, 118), 0x33);
    EXPECT_EQ(at(324, 120), 0x33);
}

// The counter: the whole string and 0 when the word is 0; otherwise the
// string's first character and the digits, five of them too, with nothing
// from the stack after them; each glyph right after the one before, from
// (324, 118).
void counter_text() {
    struct Case {
        const char* name;
        int value;
        const char* text;
    };
    const Case cases[] = {{"zero: no digits", 0, "xy"}, {"one_digit", 7, "x7"},
                          {"four_digits", 9999, "x9999"}, {"five_digits", 12345, "x12345"},
                          {"largest", 32767, "x32767"}, {"five_digits_again", 30517, "x30517"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&](bool interpreted) {
            fixture(true);
            progress(157, c.value);
            stack_after_five_digits();
            call(kCounter, interpreted);
            expect_drawn(c.text);
            EXPECT_EQ(bytes_at(kTextBuffer, static_cast<uint32_t>(std::string(c.text).size()) + 1),
                      std::string(c.text) + '\0');
        });
    }
}

// The declared change against the game's own code, on the counters it
// bounds and on one it leaves alone. Without it a five-digit counter's text
// takes in the stack's bytes after the digits (drawn as 'y' glyphs), and a
// negative counter's characters below '0' take their glyphs from before the
// table (here a record 8 bytes before it, for '/', that draws 'y' pixels).
// With it the five digits are drawn alone, a negative counter not at all.
void counter_change_against_game_code() {
    struct Case {
        const char* name;
        int value;
        bool mended;
        const char* text;  // drawn; "" nothing
    };
    const Case cases[] = {
        {"five digits, game code", 12345, false, "x12345yyyy"},
        {"five digits, changed", 12345, true, "x12345"},
        {"minus one, game code", -1, false, "x/"},
        {"minus one, changed", -1, true, ""},
        {"minus 10000, changed", -10000, true, ""},
        {"seven, game code", 7, false, "x7"},
        {"seven, changed", 7, true, "x7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&](bool interpreted) {
            c.mended ? mend_reset() : mend_use(nullptr, 0);
            fixture(true);
            progress(157, c.value);
            stack_after_five_digits();
            const uint32_t before_table = kGlyphs + 8 * '/' - 384;
            put16(before_table, glyph_column('y'));
            put16(before_table + 2, 0);
            put16(before_table + 4, glyph_width('y'));
            put16(before_table + 6, 2);
            const Snapshot start = call_state(0, 0);
            const Snapshot end = run_call(kCounter, interpreted);
            mend_reset();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(end.cpu.a[7], start.cpu.a[7]);
            EXPECT_EQ(end.cpu.a[5], start.cpu.a[5]);
            if (!*c.text) {
                EXPECT_EQ(at(324, 118), 0x33);
                return;
            }
            std::string shown = c.text;
            if (c.value < 0) shown[1] = 'y';  // the glyph read from before the table
            expect_drawn(shown.c_str());
        });
    }
}

// A negative counter word is not drawn: the routine returns with the frame
// and the registers it keeps intact. The word 32767 still draws all five
// digits.
void negative_counter_not_drawn() {
    struct Case {
        const char* name;
        int value;
        bool drawn;
    };
    const Case cases[] = {{"most_negative", -32768, false},
                          {"minus_ten_thousand", -10000, false},
                          {"minus_one", -1, false},
                          {"largest", 32767, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&](bool interpreted) {
            fixture(true);
            progress(157, c.value);
            const Snapshot start = call_state(0, 0);
            const Snapshot end = run_call(kCounter, interpreted);
            ASSERT_EQ(end.fatal, "");
            for (int r : {1, 4, 5}) EXPECT_EQ(end.cpu.d[r], start.cpu.d[r]) << "D" << r;
            for (int r : {0, 2, 3, 5}) EXPECT_EQ(end.cpu.a[r], start.cpu.a[r]) << "A" << r;
            EXPECT_EQ(end.cpu.a[7], start.cpu.a[7]);
            EXPECT_EQ(at(324, 118), c.drawn ? 'x' : 0x33);
            if (c.drawn) { EXPECT_EQ(at(324 + 5 + 4 * 3, 118), '7'); }
        });
    }
}

// The fixed icons whose progress words (79..85) are non-zero, their key
// pixels leaving the screen.
void icons_drawn() {
    in_both_modes([](bool interpreted) {
        fixture(true);
        progress(79, 1);
        progress(81, -3);
        progress(85, 1);
        const Snapshot end = call(kIcons, interpreted);
        EXPECT_EQ(end.cpu.d[0], 7);
        for (int i = 0; i < 7; i++) {
            SCOPED_TRACE(i);
            const bool shown = i == 0 || i == 2 || i == 6;
            const int x = 20 + 10 * i;
            EXPECT_EQ(at(x, 30), 0x33);  // the key
            EXPECT_EQ(at(x + 1, 30), shown ? 0x40 + i : 0x33);
            EXPECT_EQ(at(x + 3, 32), shown ? 0x40 + i : 0x33);
            EXPECT_EQ(at(x + 4, 32), 0x33);
        }
    });
}

// width / 4 longs on each of `height` lines from (x, y).
void longs_filled() {
    in_both_modes([](bool interpreted) {
        fixture(true);
        call(kFillLongs, interpreted, kBuffer, 5, {3, 11, 2, 0x01020304});
        for (int y = 3; y < 5; y++) {
            EXPECT_EQ(bytes_at(pixel_at(4, y), 10), "\x33\x01\x02\x03\x04\x01\x02\x03\x04\x33");
        }
        EXPECT_EQ(at(5, 5), 0x33);
        EXPECT_EQ(at(5, 2), 0x33);
    });
}

// ---- Generated states -----------------------------------------------------------

int16_t progress_value(Generator& g) {
    static const int16_t values[] = {0, 0, 1, 1, 1, 2, -1};
    return values[g.below(7)];
}

void state(const Routine& r, const Round&, Generator& g) {
    fixture(r.entry != kUpdate);
    for (uint32_t a = kBuffer; a < kBufferEnd; a += 4) cpu_write32(a, g.below(4) ? 0x33333333 : g.any());
    for (int k = 0; k < 158; k++) progress(k, progress_value(g));
    progress(157, g.below(3) ? static_cast<int>(g.below(40000)) : 0);
    const int first = static_cast<int>(g.below(25)), second = static_cast<int>(g.below(53));
    for (int i = 0; i < 32; i++) cpu_write8(kFirstTable + static_cast<uint32_t>(i), static_cast<uint8_t>(g.below(24)));
    for (int i = 0; i < 64; i++) cpu_write8(kSecondTable + static_cast<uint32_t>(i), static_cast<uint8_t>(g.below(52)));
    put16(kR + 192, first);
    put16(kR + 194, second);
    put16(kR + 196, static_cast<int>(g.below(static_cast<uint32_t>(first > 6 ? first - 5 : 1))));
    put16(kR + 198, static_cast<int>(g.below(static_cast<uint32_t>(second > 6 ? second - 5 : 1))));
    const uint32_t flag = g.below(2);
    choose(g.below(4) ? static_cast<int>(g.below(flag ? 24 : 52)) : 255, static_cast<int>(flag));
    if (g.below(2)) Generator::put(kCounterText, "x");
}

void image(Generator& g) {
    const bool second = g.below(2);
    const uint32_t set = second ? kSetSecond : kSetFirst;
    cpu.d[0] = static_cast<int32_t>(g.below(376));
    cpu.d[1] = static_cast<int32_t>(g.below(210));
    g.push(g.below(3) ? 0 : g.any());
    g.push(cpu_read32(set + 8 + 4 * g.below(second ? 52 : 24)));
}
void selected(Generator& g) {
    const uint32_t flag = g.below(2);
    cpu.d[0] = static_cast<int32_t>(flag ? (g.below(2) ? 1 : g.any() | 1) : 0);
    cpu.d[1] = static_cast<int32_t>(g.below(flag ? 24 : 52));
}
void click(Generator& g) {
    cpu_write32(kClick, g.below(2) ? 0 : g.any() | 1);
    put16(kClick + 6, static_cast<int>(g.below(800)));
    cpu.d[1] = static_cast<int32_t>(kClick);
    cpu.d[4] &= 0xFFFF;  // the upper word 0, as the screen's pointer leaves it
}
void fill_longs(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kBuffer);
    cpu.d[1] = static_cast<int32_t>(g.below(300));
    g.push(g.any());
    g.push(g.below(8));
    g.push(g.below(80));
    g.push(g.below(200));
}
void row(Generator& g) {
    const bool second = g.below(2);
    cpu.d[0] = static_cast<int32_t>(g.below(100));
    cpu.d[1] = static_cast<int32_t>(g.below(200));
    g.push(g.below(3) ? 0 : 1);
    g.push(second ? kSecondTable : kFirstTable);
    g.push(g.below(10));
    g.push(g.below(20));
    g.push(second ? kSetSecond : kSetFirst);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "item_screen",
        .compared = {{kStackTop - 0x200, kStackTop}, {kG, kFixtureEnd}, {kBuffer, kBufferEnd}},
        .ready = ready,
        .state = state,
        .routines = {{"draw_fixed_item_icons", kIcons},
                     {"draw_item_counter", kCounter},
                     {"draw_image_at_xy", kImage, image},
                     {"draw_selected_item", kSelected, selected},
                     {"select_item_at_pointer", kSelect, click},
                     {"fill_rect_longs", kFillLongs, fill_longs},
                     {"draw_item_row", kRow, row},
                     {"draw_item_rows", kRows},
                     {"update_item_tables", kUpdate}},
        .rounds = 12,
        .sweep_rounds = 2,
        .deadline_window = 400,
        .sweep_points = 200,
        .fatal_is_a_fault = true,
        .cases = {{"TablesFromProgress", tables_from_progress},
                  {"SelectionCheck", selection_check},
                  {"RowsDrawn", rows_drawn},
                  {"EmptyBoxAndShape", empty_box_and_shape},
                  {"ClickSelects", click_selects},
                  {"CounterText", counter_text},
                  {"NegativeCounterNotDrawn", negative_counter_not_drawn},
                  {"CounterChangeAgainstGameCode", counter_change_against_game_code},
                  {"IconsDrawn", icons_drawn},
                  {"LongsFilled", longs_filled}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace item_screen_table
}  // namespace differential
