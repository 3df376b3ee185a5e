// Pixel rectangles and glyph strings: copies (plain and keyed), fills,
// glyph strings drawn and measured, on small areas whose expected pixels
// are written out here, and random areas, rectangles and strings against
// the interpreter. Only the low word of each coordinate's long counts; the
// line routines they call are the translated ones of their units. A
// negative height or width is an empty rectangle (a declared change: the
// game's loops would run over the whole memory), in both modes.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace pixel_rects_table {
namespace {

constexpr uint32_t kKeyed = 0x107478, kCopy = 0x1074fc, kFill = 0x107580, kDraw = 0x1075de, kMeasure = 0x107648;
// Area descriptors (+4 the pixel at (0, 0), +14 bytes per line), their
// pixels, the font table and the string.
constexpr uint32_t kSourceArea = 0x40000, kDestinationArea = 0x40010, kFontArea = 0x40020;
constexpr uint32_t kSourcePixels = 0x41000, kDestinationPixels = 0x42000, kFontPixels = 0x43000;
constexpr uint32_t kTable = 0x44800, kString = 0x45000;
constexpr uint32_t kEnd = 0x46000;
// The entry of character ch (signed) is at table + 8 ch - 440.
constexpr uint32_t entry_of(int ch) { return kTable + static_cast<uint32_t>(8 * ch - 440); }
// The top of the 16 MB: what lies past it is reached by its low 24 bits.
constexpr uint32_t kTop = 0xFFFFF0;

std::string be16(uint16_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
std::string be32(uint32_t v) { return be16(static_cast<uint16_t>(v >> 16)) + be16(static_cast<uint16_t>(v)); }

// A descriptor's 16 bytes: only +4 and +14 are read; the rest is noise.
std::string area(uint32_t pixels, int16_t per_line) {
    return "\x5a\x5a\x5a\x5a" + be32(pixels) + "\x5a\x5a\x5a\x5a\x5a\x5a" + be16(static_cast<uint16_t>(per_line));
}
std::string glyph(int16_t x, int16_t y, int16_t w, int16_t h) {
    return be16(static_cast<uint16_t>(x)) + be16(static_cast<uint16_t>(y)) + be16(static_cast<uint16_t>(w)) +
           be16(static_cast<uint16_t>(h));
}
// A word argument in a long whose high word is noise.
uint32_t word(int16_t v) { return 0xC3A50000u | static_cast<uint16_t>(v); }

// ---- Written-out calls ----------------------------------------------------------

// Source 8 bytes a line, destination 6.
const std::string kSource = "ABCDEFGHIJKLMNOPQRSTUVWX";
const std::string kBlank(18, '.');

StatedCall copy(const char* name, std::vector<uint32_t> stack, const char* gives, uint32_t result) {
    return {.name = name,
            .entry = kCopy,
            .d0 = kSourceArea,
            .d1 = kDestinationArea,
            .stack = std::move(stack),
            .memory = {{kSourceArea, area(kSourcePixels, 8)},
                       {kDestinationArea, area(kDestinationPixels, 6)},
                       {kSourcePixels, kSource},
                       {kDestinationPixels, kBlank}},
            .result = result,
            .gives = {{kDestinationPixels, gives}, {kSourcePixels, kSource}}};
}

// Lines of one area moved along themselves: each line copied as it was.
StatedCall overlapping(const char* name, int16_t sx, int16_t dx, const char* gives) {
    return {.name = name,
            .entry = kCopy,
            .d0 = kSourceArea,
            .d1 = kSourceArea,
            .stack = {word(sx), word(0), word(5), word(2), word(dx), word(0)},
            .memory = {{kSourceArea, area(kSourcePixels, 8)}, {kSourcePixels, kSource}},
            .result = 2,
            .gives = {{kSourcePixels, gives}}};
}

// Key bytes in the source keep the destination's bytes under them.
StatedCall keyed(const char* name, uint32_t key, const std::string& gives, uint32_t height = word(2),
                 uint32_t result = 2, uint32_t width = word(4)) {
    return {.name = name,
            .entry = kKeyed,
            .d0 = kSourceArea,
            .d1 = kDestinationArea,
            .stack = {word(0), word(0), width, height, word(1), word(1), key},
            .memory = {{kSourceArea, area(kSourcePixels, 4)},
                       {kDestinationArea, area(kDestinationPixels, 6)},
                       {kSourcePixels, std::string("a\0b\xff\xff\0c\0", 8)},
                       {kDestinationPixels, kBlank}},
            .result = result,
            .gives = {{kDestinationPixels, gives}}};
}

StatedCall fill(const char* name, uint32_t x, std::vector<uint32_t> stack, const char* gives, uint32_t result) {
    return {.name = name,
            .entry = kFill,
            .d0 = kDestinationArea,
            .d1 = x,
            .stack = std::move(stack),
            .memory = {{kDestinationArea, area(kDestinationPixels, 6)}, {kDestinationPixels, kBlank}},
            .result = result,
            .gives = {{kDestinationPixels, gives}}};
}

// A font of three glyphs in a 16-byte-a-line area: 'A' 2 x 2 at (0, 0),
// 'B' 3 x 1 at (4, 0), and character 0x80, entry -183, 5 x 1 at (8, 1).
const std::string kFont = "ab..xyz.........cd......pqrst...";
std::vector<Bytes> font() {
    return {{kFontArea, area(kFontPixels, 16)},
            {kFontPixels, kFont},
            {entry_of('A'), glyph(0, 0, 2, 2)},
            {entry_of('B'), glyph(4, 0, 3, 1)},
            {entry_of(-128), glyph(8, 1, 5, 1)}};
}

StatedCall measure(const char* name, const std::string& text, uint32_t width) {
    std::vector<Bytes> memory = font();
    memory.push_back({kString, text + '\0'});
    return {.name = name, .entry = kMeasure, .d0 = kString, .d1 = kTable, .memory = memory, .result = width};
}

// "ABA" at x 1, y 1 in a 12-byte-a-line area: each glyph width + 1 after
// the one before, all on the same line. A 'B' of negative height draws
// nothing but still moves the next glyph on.
StatedCall draw_string(const char* name = "draw_glyphs_side_by_side", int16_t b_height = 1,
                       const char* line1 = "-ab-xyz-ab--") {
    std::vector<Bytes> memory = font();
    memory.push_back({entry_of('B'), glyph(4, 0, 3, b_height)});
    memory.push_back({kString, std::string("ABA") + '\0'});
    memory.push_back({kDestinationArea, area(kDestinationPixels, 12)});
    memory.push_back({kDestinationPixels, std::string(48, '-')});
    return {.name = name,
            .entry = kDraw,
            .d0 = kString,
            .d1 = word(1),
            .stack = {word(1), kFontArea, kDestinationArea, kTable},
            .memory = memory,
            .gives = {{kDestinationPixels,
                       std::string("------------") + line1 + "-cd-----cd--" + "------------"},
                      {kFontPixels, kFont}}};
}

// A destination whose pixels lie past the 16 MB (bits above the 24 used):
// the bytes land at the top of the emulated memory, and nothing of the host
// outside it is reached (the sanitized build checks that).
StatedCall past_the_top(const char* name, int16_t dx, const std::string& top) {
    return {.name = name,
            .entry = kCopy,
            .d0 = kSourceArea,
            .d1 = kDestinationArea,
            .stack = {word(0), word(0), word(4), word(1), word(dx), word(0)},
            .memory = {{kSourceArea, area(kSourcePixels, 8)},
                       {kDestinationArea, area(0xABFFFFF0 + 10, 4)},
                       {kSourcePixels, kSource},
                       {kTop, std::string(16, '.')}},
            .result = 1,
            .gives = {{kTop, top}}};
}

// ---- Stated cases ---------------------------------------------------------------

// The registers each routine gives back: those it lists as kept, and D1 of
// measure_glyph_string; A5 and A7 as on entry.
void registers_kept() {
    struct Case {
        const char* name;
        uint32_t entry;
        std::vector<int> d, a;
    };
    const Case cases[] = {{"keyed", kKeyed, {4, 5, 6, 7}, {0, 2, 3, 4}},
                          {"copy", kCopy, {4}, {0, 2, 3}},
                          {"fill", kFill, {4}, {0, 2}},
                          {"draw", kDraw, {}, {0, 2, 3}},
                          {"measure", kMeasure, {1, 4}, {2, 3}}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            cpu_fill_memory(0x40000, 0, kEnd - 0x40000);
            for (const Bytes& b : font())
                cpu_copy_to_memory(b.address, b.bytes.data(), static_cast<uint32_t>(b.bytes.size()));
            Generator::put(kSourceArea, area(kSourcePixels, 8), false);
            Generator::put(kDestinationArea, area(kDestinationPixels, 6), false);
            Generator::put(kString, "AB");
            Snapshot start;
            switch (c.entry) {
                case kKeyed:
                    start = call_state(kSourceArea, kDestinationArea, {1, 1, 3, 2, 0, 0, 0});
                    break;
                case kCopy: start = call_state(kSourceArea, kDestinationArea, {1, 1, 3, 2, 0, 0}); break;
                case kFill: start = call_state(kDestinationArea, 1, {1, 3, 2, 7}); break;
                case kDraw: start = call_state(kString, 0, {0, kFontArea, kDestinationArea, kTable}); break;
                default: start = call_state(kString, kTable); break;
            }
            const Snapshot end = run_call(c.entry, interpreted);
            ASSERT_EQ(end.fatal, "");
            for (int r : c.d) EXPECT_EQ(end.cpu.d[r], start.cpu.d[r]) << "D" << r;
            for (int r : c.a) EXPECT_EQ(end.cpu.a[r], start.cpu.a[r]) << "A" << r;
            EXPECT_EQ(end.cpu.a[5], start.cpu.a[5]);
            EXPECT_EQ(end.cpu.a[7], start.cpu.a[7]);
        }
    });
}

// ---- Generated states -----------------------------------------------------------

// Pixels from a few values, so that keys meet them.
uint8_t pixel(Generator& g) {
    static const uint8_t values[] = {0, 1, 2, 0x7f, 0x80, 0xff};
    return g.below(3) ? values[g.below(6)] : static_cast<uint8_t>(g.any());
}
int16_t small(Generator& g, uint32_t n) { return static_cast<int16_t>(g.below(n)); }
// A width or height: now and then 0 or negative (an empty rectangle).
int16_t size(Generator& g, uint32_t n) {
    switch (g.below(12)) {
        case 0: return 0;
        case 1: return static_cast<int16_t>(-1 - static_cast<int>(g.below(3)));
        default: return small(g, n);
    }
}
uint32_t noisy(Generator& g, int16_t v) {
    return (g.below(2) ? g.any() & 0xFFFF0000u : 0) | static_cast<uint16_t>(v);
}

// Areas of 12-40 bytes a line over random pixels (now and then one bottom
// up, with a negative line length), a font table whose every entry (the
// negative characters' too) is a glyph inside the font area, a string.
void state(const Routine&, const Round&, Generator& g) {
    for (uint32_t a = kSourcePixels; a < kEnd; a++) cpu_write8(a, pixel(g));
    const int16_t source = static_cast<int16_t>(12 + g.below(29)), destination = static_cast<int16_t>(12 + g.below(29));
    Generator::put(kSourceArea, area(kSourcePixels, source), false);
    if (g.below(6) == 0)
        Generator::put(kDestinationArea, area(kDestinationPixels + 0x300, static_cast<int16_t>(-destination)), false);
    else
        Generator::put(kDestinationArea, area(kDestinationPixels, destination), false);
    Generator::put(kFontArea, area(kFontPixels, 32), false);
    for (int ch = -128; ch < 128; ch++)
        Generator::put(entry_of(ch), glyph(small(g, 24), small(g, 8), small(g, 8), small(g, 6)), false);
    std::string text;
    for (uint32_t n = g.below(7); n > 0; n--) {
        const uint32_t pick = g.below(10);
        text += static_cast<char>(pick < 8 ? 'A' + pick : pick == 8 ? 0x80 : 0xff);
    }
    Generator::put(kString, text);
}

// A rectangle inside the areas, now and then of width or height 0 or
// below (empty), and
// now and then source and destination the same area (lines overlapping).
void rectangle(Generator& g, bool with_key) {
    const bool same = g.below(5) == 0;
    cpu.d[0] = static_cast<int32_t>(kSourceArea);
    cpu.d[1] = static_cast<int32_t>(same ? kSourceArea : kDestinationArea);
    if (with_key) g.push(g.below(2) ? pixel(g) : g.any());
    g.push(noisy(g, small(g, 10)));  // destination y
    g.push(noisy(g, small(g, 10)));  // destination x
    g.push(noisy(g, size(g, 7)));    // height
    g.push(noisy(g, size(g, 12)));   // width
    g.push(noisy(g, small(g, 10)));  // source y
    g.push(noisy(g, small(g, 10)));  // source x
}
void keyed_rectangle(Generator& g) { rectangle(g, true); }
void plain_rectangle(Generator& g) { rectangle(g, false); }

void fill_rectangle(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kDestinationArea);
    cpu.d[1] = static_cast<int32_t>(noisy(g, small(g, 10)));
    g.push(g.any());                               // fill byte
    g.push(noisy(g, size(g, 7)));                  // height
    g.push(noisy(g, size(g, 12)));                 // width
    g.push(noisy(g, small(g, 10)));                // y
}

void string_drawn(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kString);
    cpu.d[1] = static_cast<int32_t>(noisy(g, small(g, 8)));
    g.push(kTable);
    g.push(kDestinationArea);
    g.push(kFontArea);
    g.push(noisy(g, small(g, 12)));  // y
}

void string_measured(Generator&) {
    cpu.d[0] = static_cast<int32_t>(kString);
    cpu.d[1] = static_cast<int32_t>(kTable);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "pixel_rects",
        .compared = {{kStackTop - 0x200, kStackTop}, {0x40000, kEnd}, {kTop, kTop + 16}},
        .state = state,
        .routines = {{"copy_pixel_rect_keyed", kKeyed, keyed_rectangle},
                     {"copy_pixel_rect", kCopy, plain_rectangle},
                     {"fill_pixel_rect", kFill, fill_rectangle},
                     {"draw_glyph_string", kDraw, string_drawn},
                     {"measure_glyph_string", kMeasure, string_measured}},
        .rounds = 30,
        .sweep_rounds = 3,
        .deadline_window = 400,
        .sweep_points = 300,
        .fatal_is_a_fault = true,
        .calls = {copy("copy_between_line_lengths", {word(1), word(1), word(3), word(2), word(2), word(0)},
                       "..JKL...RST.......", 2),
                  copy("copy_height_zero_copies_nothing", {word(1), word(1), word(3), word(0), word(2), word(0)},
                       "..................", 0),
                  copy("copy_width_zero_copies_nothing", {word(1), word(1), word(0), word(3), word(2), word(0)},
                       "..................", 3),
                  copy("copy_negative_source_x", {word(-1), word(1), word(2), word(1), word(0), word(2)},
                       "............HI....", 1),
                  overlapping("copy_lines_onto_themselves_forward", 0, 1, "AABCDEGHIIJKLMOPQRSTUVWX"),
                  overlapping("copy_lines_onto_themselves_back", 1, 0, "BCDEFFGHJKLMNNOPQRSTUVWX"),
                  keyed("keyed_zero_keeps_what_lies_under", 0x1234500, ".......a.b\xff..\xff.c.."),
                  keyed("keyed_ff_sign_extended", 0xABCDEFFF, std::string(".......a\0b....\0c\0.", 18)),
                  {.name = "keyed_line_from_null_is_skipped",  // the line routine refuses it; the loop goes on
                   .entry = kKeyed,
                   .d0 = kSourceArea,
                   .d1 = kDestinationArea,
                   .stack = {word(0), word(0), word(4), word(1), word(1), word(1), 0},
                   .memory = {{kSourceArea, area(0, 4)},
                              {kDestinationArea, area(kDestinationPixels, 6)},
                              {kDestinationPixels, kBlank}},
                   .result = 1,
                   .gives = {{kDestinationPixels, kBlank}}},
                  fill("fill_two_lines", word(2), {word(1), word(3), word(2), 0x1A5}, "........\xa5\xa5\xa5...\xa5\xa5\xa5.", 2),
                  fill("fill_height_zero", word(2), {word(1), word(3), 0, 0xA5}, "..................", 0),
                  fill("fill_width_zero", word(2), {word(1), word(0), word(3), 0xA5}, "..................", 3),
                  measure("measure_empty", "", 0),
                  measure("measure_one_glyph", "B", 4),
                  measure("measure_three_glyphs", "ABA", 10),
                  measure("measure_high_character", "\x80" "A", 9),
                  draw_string(),
                  draw_string("draw_skips_a_glyph_of_negative_height", -1, "-ab-----ab--"),
                  // Negative sizes: an empty rectangle, the height returned.
                  copy("copy_negative_height_is_empty", {word(1), word(1), word(3), word(-1), word(2), word(0)},
                       "..................", 0xFFFFFFFF),
                  copy("copy_negative_width_is_empty", {word(1), word(1), word(-2), word(2), word(2), word(0)},
                       "..................", 2),
                  copy("copy_negative_width_no_lines", {word(1), word(1), word(-2), word(0), word(2), word(0)},
                       "..................", 0),
                  keyed("keyed_negative_height_is_empty", 0, std::string(18, '.'), word(-3), 0xFFFFFFFD),
                  keyed("keyed_negative_width_is_empty", 0, std::string(18, '.'), word(2), 2, word(-4)),
                  fill("fill_negative_height_is_empty", word(2), {word(1), word(3), word(-32768), 0xA5},
                       "..................", 0xFFFF8000),
                  fill("fill_negative_width_is_empty", word(2), {word(1), word(-1), word(2), 0xA5},
                       "..................", 2),
                  past_the_top("copy_past_the_top", 0, "..........ABCD.."),
                  past_the_top("copy_across_the_top", 4, "..............AB")},
        .cases = {{"RegistersKept", registers_kept}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace pixel_rects_table
}  // namespace differential
