/*
 * Builds the list of display scenes that the tests run and model. Each scene function pairs
 * pseudo-random images with an ordered list of calls: create the tables, fill and link them, then
 * make them active. Small helpers encode instruction words, load the CLUT and join word lists, and
 * a word list is in execution order. Images, colours and tables come from fixed seeds, so a scene
 * is the same on each run.
 */
#include "video/video_scenes.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kLineBytes = 384;
// 384 x 280 / 4 = 26880 longs, since SceneImage counts longs and not bytes.
constexpr uint32_t kPlaneLongs = kLineBytes * 280 / 4;  // a whole CLUT8 or DYUV plane

// The mask keeps a value from spilling into the opcode byte. lct_effects relies on it when it
// passes an inverted colour, whose top byte is 0xFF.
SceneWord op(uint32_t opcode, uint32_t value = 0) { return word(opcode << 24 | (value & 0xFFFFFF)); }

// The same xorshift steps as the images use. The full 32 bits carry on as state and only the
// output is cut to 24. The seed must not be 0, or each colour would be 0.
std::vector<uint32_t> colours(uint32_t seed, int count) {
    std::vector<uint32_t> out;
    uint32_t x = seed;
    for (int i = 0; i < count; i++) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out.push_back(x & 0xFFFFFF);
    }
    return out;
}

// Loads all 256 CLUT entries through the four banks, then selects bank 0.
std::vector<SceneWord> clut_load(const std::vector<uint32_t>& clut) {
    // Opcodes 0x80-0xBF reach 64 entries of the selected bank, so entry 130 is written as bank 2,
    // opcode 0x82. The caller must pass at least 256 colours.
    std::vector<SceneWord> words;
    for (uint32_t bank = 0; bank < 4; bank++) {
        words.push_back(op(0xC3, bank));
        for (uint32_t i = 0; i < 64; i++) words.push_back(op(0x80 + i, clut[bank * 64 + i]));
    }
    // Later writes through 0x80 and 0x81, such as the line table cells of lct_effects, land in
    // whichever bank is selected last.
    words.push_back(op(0xC3, 0));
    return words;
}

std::vector<SceneWord> operator+(std::vector<SceneWord> a, const std::vector<SceneWord>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The two arguments must be different vectors, because inserting a vector's own range into itself
// is undefined.
void add(std::vector<SceneCall>& calls, const std::vector<SceneCall>& more) {
    calls.insert(calls.end(), more.begin(), more.end());
}

SceneImage image(uint32_t longs, uint32_t seed, uint32_t and_mask = 0xFFFFFFFFu, uint32_t or_mask = 0) {
    SceneImage i;
    i.longs = longs;
    i.seed = seed;
    i.and_mask = and_mask;
    i.or_mask = or_mask;
    return i;
}

// Two FCTs (1 for plane A, 2 for plane B) made active.
std::vector<SceneCall> two_fcts(const std::vector<SceneWord>& a, const std::vector<SceneWord>& b) {
    // The order matters: each creation is checked to return the lowest free id, so table 1 has to
    // exist before table 2 is made. Both are filled before function 14 makes them active.
    std::vector<SceneCall> calls = fct_with(1, a);
    add(calls, fct_with(2, b));
    calls.push_back(dc(14, 1, 2));
    return calls;
}

// A scene of two FCTs, 1 for plane A and 2 for plane B, over its images.
VideoScene two_planes(const char* name, std::vector<SceneImage> images, const std::vector<SceneWord>& a,
                      const std::vector<SceneWord>& b) {
    VideoScene s;
    s.name = name;
    s.images = std::move(images);
    s.calls = two_fcts(a, b);
    return s;
}

// The simplest scene: plane B's table holds no instructions, and plane A reads one byte per pixel
// from image 0.
VideoScene clut8() {
    return two_planes("Clut8OnPlaneA", {image(kPlaneLongs, 0x1234567)},
                      clut_load(colours(11, 256)) + std::vector<SceneWord>{op(0xC0, 1), op(0xC1, 8), start_of(0)}, {});
}

VideoScene clut7_key() {
    std::vector<uint32_t> clut = colours(12, 256);
    // Upper-half entries that match plane B's key 0x40A0C0: some differ only
    // in the two lowest bits of a channel, some in the masked green bits.
    const uint32_t variants[3] = {0x40A0C0, 0x43A1C2, 0x40E0C0};
    for (int k = 128; k < 256; k += 3) clut[k] = variants[k % 3];
    clut[130] = 0x44A0C0;  // one bit above the low two: not the key
    // In the 0xC0 value the lowest hex digit is plane A's coding and the third is plane B's, here
    // 3 for both. Entry 0x40E0C0 differs from the key by 0x40 in green, which the mask 0x00C000
    // covers.
    return two_planes("Clut7BothPlanesWithColourKeyAndMask", {image(kPlaneLongs, 2), image(kPlaneLongs, 3)},
                      clut_load(clut) + std::vector<SceneWord>{op(0xC0, 0x000303), op(0xC1, 0x800108), op(0xC2, 1),
                                                               op(0xC6, 0x40A0C0), op(0xC9, 0x00C000), start_of(0)},
                      {start_of(1)});
}

// If plane B's 0xC0 did take effect, its value 1 would replace 0x400404 and change the coding of
// both planes, so the comparison would show it.
VideoScene clut77_mixing() {
    // Plane B's program cannot change the image coding: its 0xC0 is ignored.
    return two_planes("Clut77BankFromBit22MixedWithWeights", {image(kPlaneLongs, 4), image(kPlaneLongs, 5)},
                      clut_load(colours(13, 256)) + std::vector<SceneWord>{op(0xC0, 0x400404), op(0xC1, 0x000808),
                                                                           op(0xDB, 40), op(0xDC, 30), start_of(0)},
                      {op(0xC0, 0x000001), start_of(1)});
}

VideoScene clut4() {
    std::vector<uint32_t> clut = colours(14, 256);
    // Plane B looks up its codes in the upper half of the CLUT, so its pixels 5 and 9 both get the
    // key colour.
    clut[128 + 5] = clut[128 + 9] = 0x102030;
    // At normal resolution a line of 4-bit pixels takes 192 bytes, so image 0 is half the size of
    // image 1, which plane B shows at full resolution with 384 bytes a line.
    return two_planes("Clut4NormalAndFullResolution", {image(192 * 280 / 4, 6), image(kPlaneLongs, 7)},
                      clut_load(clut) + std::vector<SceneWord>{op(0xC0, 0x000B0B), op(0xC1, 0x800108), op(0xC2, 1),
                                                               op(0xC6, 0x102030), start_of(0)},
                      {op(0x78, 0x000100), start_of(1)});
}

// Image 0 has one line more than the display, 281 in all: on the last line plane B still needs its
// high bytes from the line after plane A's, and the model reports a read outside the images as an
// error.
VideoScene rgb555() {
    // Plane B takes its high bytes from the line after plane A's current one.
    return two_planes("Rgb555PlaneBWithTransparencyBitOverClut8",
                      {image(kPlaneLongs + kLineBytes / 4, 8), image(kPlaneLongs, 9)},
                      clut_load(colours(15, 256)) + std::vector<SceneWord>{op(0xC0, 0x000101), op(0xC1, 0x800208),
                                                                           op(0xC2, 1), op(0xDB, 50), start_of(0)},
                      {start_of(1)});
}

// Neither table loads the CLUT, as DYUV pixels hold luminance and colour differences and not
// indices. Each plane gets a start value of its own, so mixing up the two would change the
// picture.
VideoScene dyuv() {
    return two_planes("DyuvBothPlanesMixed", {image(kPlaneLongs, 10), image(kPlaneLongs, 11)},
                      {op(0xC0, 0x000505), op(0xC1, 0x000108), op(0xCA, 0x108080), start_of(0)},
                      {op(0xCB, 0x8040C0), op(0xC6, 0x000000), op(0xC9, 0xF0F0F0), op(0xDC, 20), start_of(1)});
}

// A byte with bit 7 set is followed by its count. 0x83 0x05 gives five pixels of code 3, 0x83 0x8F
// gives 143, and 0x83 0x00 fills the line; 0x03 alone is one pixel.
VideoScene run_length_7() {
    std::vector<uint32_t> clut = colours(16, 256);
    clut[3] = clut[7] = 0x204060;
    // Codes 0x00-0x0F and 0x80-0x8F: single pixels, and runs of 0 (the
    // rest of the line), 1-15 or 128-143 pixels.
    return two_planes("RunLength7OnBothPlanes",
                      {image(kPlaneLongs, 12, 0x8F8F8F8F), image(kPlaneLongs, 13, 0x8F8F8F8F)},
                      clut_load(clut) + std::vector<SceneWord>{op(0xC0, 0x000103), op(0xC1, 0x800108), op(0xC2, 1),
                                                               op(0xC6, 0x204060), op(0x78, 2), start_of(0)},
                      {op(0x78, 2), start_of(1)});
}

// The mask 0xF7 clears bit 3, which lies between the two 3-bit codes of a byte. Count bytes pass
// through the same mask, so a count of 0x1C comes out as 0x14.
VideoScene run_length_3() {
    // Plane B's coding 2 is no coding: black, whatever its run-length setting.
    return two_planes("RunLength3AndUnknownCodingWithRunLength",
                      {image(kPlaneLongs, 14, 0xF7F7F7F7), image(kPlaneLongs, 15)},
                      clut_load(colours(17, 256)) + std::vector<SceneWord>{op(0xC0, 0x00020B), op(0xC1, 0x000808),
                                                                           op(0x78, 2), start_of(0)},
                      {op(0x78, 2), op(0xDC, 50), start_of(1)});
}

// Packs the operation from bit 20, the flag in bit 16, the weight in bits 10-15 and x in bits 0-9.
// Nothing is masked, so weight must stay below 64 and x below 1024. region(6, 301, 45) gives
// 0x60B52D.
uint32_t region(uint32_t operation, uint32_t x, uint32_t weight = 0, uint32_t flag = 0) {
    return operation << 20 | flag << 16 | weight << 10 | x;
}

// The eight region control instructions.
std::vector<SceneWord> region_words(const uint32_t (&words)[8]) {
    std::vector<SceneWord> out;
    for (uint32_t i = 0; i < 8; i++) out.push_back(op(0xD0 + i, words[i]));
    return out;
}

VideoScene regions_one_set() {
    std::vector<uint32_t> clut = colours(18, 256);
    // Every fourth entry of the upper half gets the colour that 0xC6 sets as key below.
    for (int k = 128; k < 256; k += 4) clut[k] = 0x808080;
    // A word at an odd x splits a logical pixel; one whose x lies behind the
    // word before it acts right after it; nothing acts after operation 0.
    const uint32_t words[8] = {region(9, 64), region(4, 200, 20), region(6, 301, 45), region(9, 400, 0, 1),
                               region(8, 350), region(0, 600), region(4, 700, 0), 0};
    // Word 2 at 301 is the odd position, word 4 asks for 350 after word 3 has acted at 400, and
    // word 6 at 700 comes after the operation 0 in word 5.
    return two_planes("RegionsOneSetFlagsWeightsAndBackdrop", {image(kPlaneLongs, 16), image(kPlaneLongs, 17)},
                      clut_load(clut) +
                          std::vector<SceneWord>{op(0xC0, 0x000301), op(0xC1, 0x00060B), op(0xC6, 0x808080),
                                                 op(0xD8, 0xD), start_of(0)} +
                          region_words(words),
                      {start_of(1)});
}

// Bit 19 of the 0xC0 value, clear in regions_one_set, selects the two sets. Words 2 and 3 are
// operation 0, so set 0 acts only at 100 and 500, while set 1 uses all four of its words, two of
// them one position apart at 250 and 251.
VideoScene regions_two_sets() {
    // Set 0 (words 0-3) sets flag 0, set 1 (words 4-7) flag 1 whatever bit 16 says.
    const uint32_t words[8] = {region(0xB, 100), region(0xA, 500), 0, 0,
                               region(9, 0), region(6, 250, 10), region(0xC, 251, 33), region(9, 700)};
    return two_planes("RegionsTwoSetsMosaicAndPlaneOrder", {image(kPlaneLongs, 18), image(kPlaneLongs, 19)},
                      clut_load(colours(19, 256)) +
                          std::vector<SceneWord>{op(0xC0, 0x080301), op(0xC1, 0x800C03), op(0xC2, 1), op(0xD8, 0x6),
                                                 op(0xD9, 0x800003), op(0xDA, 0x800005), start_of(0)} +
                          region_words(words),
                      {start_of(1)});
}

// One table of 280 lines with eight cells each changes colours, start address, weight, coding and
// bank while the field is drawn. Cells of a line run from left to right, so the column order
// decides which bank a colour write reaches.
VideoScene lct_effects() {
    VideoScene s;
    s.name = "LineControlTableChangesEachLine";
    // Pixels use CLUT entries 0-3 and 64-67 only.
    s.images = {image(kPlaneLongs, 20, 0x43434343)};
    const std::vector<uint32_t> line_colours = colours(21, 280);
    std::vector<SceneWord> cells;
    for (uint32_t i = 0; i < 280; i++) {
        cells.push_back(op(0x80, line_colours[i]));                                       // entry 0 of the bank
        cells.push_back(i % 10 == 0 ? start_of(0, (i / 10 % 5) * 3 * kLineBytes) : op(0x10));
        cells.push_back(op(0xDB, i * 3 % 64));
        cells.push_back(i == 140 ? op(0xC0, 0x000003) : i == 200 ? op(0xC0, 0x00000B) : op(0x10));
        cells.push_back(op(0x60));
        cells.push_back(i % 50 == 25 ? op(0xC3, 1) : i % 50 == 0 ? op(0xC3, 0) : op(0x10));
        cells.push_back(op(0x81, ~line_colours[i]));                                      // entry 1 or 65
        cells.push_back(op(0x10));
    }
    s.calls = fct_with(1, clut_load(colours(22, 256)) +
                              std::vector<SceneWord>{op(0xC0, 0x000001), op(0xC1, 0x000008), op(0xDB, 63), start_of(0)});
    s.calls.push_back(lct_create(1, 280));
    s.calls.push_back(lct_write(1, 0, cells));
    s.calls.push_back(dc(12, 1, 1, 0));
    s.calls.push_back(dc(14, 1, 0));
    return s;
}

VideoScene links() {
    VideoScene s;
    s.name = "LinksBetweenTablesAndToADeletedOne";
    s.images = {image(kPlaneLongs, 21, 0x01010101)};
    const std::vector<uint32_t> first = colours(23, 50), second = colours(24, 40);
    std::vector<SceneWord> one, two;
    for (uint32_t l = 0; l < 50; l++) {
        one.push_back(op(0x80, first[l]));
        for (int k = 1; k < 8; k++) one.push_back(op(0x10));
    }
    for (uint32_t l = 0; l < 40; l++) {
        two.push_back(op(0x81, second[l]));
        for (int k = 1; k < 8; k++) two.push_back(op(0x10));
    }
    s.calls = fct_with(1, clut_load(colours(25, 256)) +
                              std::vector<SceneWord>{op(0xC0, 0x000001), op(0xC1, 0x000008), start_of(0)});
    s.calls.push_back(lct_create(1, 100, 0));  // half resolution: 50 lines, DC lines halved
    s.calls.push_back(lct_create(2, 40));
    s.calls.push_back(lct_create(3, 10));
    // lct_write does not halve its line numbers, so these 50 lines fill the table from 0 to 49,
    // whereas the 20, 60 and 80 passed to functions 12 and 13 below are halved.
    s.calls.push_back(lct_write(1, 0, one));
    s.calls.push_back(dc(8, 2, 0, 0, 40, 8, two));
    // LCT 2 line 20: a link in column 3 back to LCT 1 line 35; column 4 still runs.
    s.calls.push_back(dc(10, 2, 20, 3, 0x20000000 | 1 << 12 | 35));
    s.calls.push_back(dc(10, 2, 20, 4, static_cast<int32_t>(0x80FFFFFF)));
    s.calls.push_back(dc(12, 1, 1, 20));        // from LCT 1 line 10
    s.calls.push_back(dc(13, 1, 60, 2, 5));     // LCT 1 line 30 -> LCT 2 line 5
    s.calls.push_back(dc(13, 1, 80, 3, 0));     // LCT 1 line 40 -> LCT 3, deleted next
    // The deletion must follow the link to this table, which is made while LCT 3 still exists.
    s.calls.push_back(dc(11, 3));
    s.calls.push_back(dc(14, 1, 0));
    return s;
}

// Packs two 16-bit rows into each long, the first in the upper half: kArrow starts with
// 0x8000C000. An odd last row is paired with 0.
std::vector<SceneWord> pattern_words(const std::vector<uint16_t>& rows) {
    std::vector<SceneWord> words;
    for (size_t i = 0; i < rows.size(); i += 2)
        words.push_back(word(static_cast<uint32_t>(rows[i]) << 16 | (i + 1 < rows.size() ? rows[i + 1] : 0)));
    return words;
}

// 14 rows of 16 pixels, matching the 16 x 14 size given with it. The last three rows set bit 0 and
// so reach the right edge.
const std::vector<uint16_t> kArrow = {0x8000, 0xC000, 0xE000, 0xF000, 0xF800, 0xFC00, 0xFE00, 0xF800,
                                      0xD800, 0x8C00, 0x0C00, 0x0601, 0x8001, 0xFFFF};

// Uses image 0, which the calling scene has to supply.
std::vector<SceneCall> background() {
    return two_fcts(clut_load(colours(26, 256)) + std::vector<SceneWord>{op(0xC0, 1), op(0xC1, 8), start_of(0)}, {});
}

// A CLUT8 background under a cursor that these calls make and that is then shown.
VideoScene cursor_scene(const char* name, uint32_t seed, std::vector<SceneCall> cursor_calls) {
    VideoScene s;
    s.name = name;
    s.images = {image(kPlaneLongs, seed)};
    s.calls = background();
    add(s.calls, cursor_calls);
    // Showing comes last, when pattern, position and colour are already set.
    s.calls.push_back(cursor_call(1));
    return s;
}

VideoScene cursor_low_resolution() {
    // Pairs are packed with x or width in the upper half and y or height in the lower: hot spot
    // (3, 4), size 16 x 14, position (100, 50). A negative y is its 16-bit two's complement, so
    // 0xFFFA is -6.
    return cursor_scene("CursorPatternHotSpotOriginAndColour", 22,
                        {cursor_call(3, 3 << 16 | 4, 16 << 16 | 14, 0, pattern_words(kArrow)),
                         cursor_call(0, 100 << 16 | 50), cursor_call(5, 10 << 16 | 0xFFFA),  // origin (10, -6)
                         cursor_call(4, 0x80800080)});
}

VideoScene cursor_high_resolution() {
    // 40 bits wide: three words per row, of which the first is drawn.
    std::vector<uint16_t> rows;
    // The cast drops what overflows 16 bits from row 16 on: row 19 gives 0x1E180, stored as
    // 0xE180. The two filler words are all ones, so drawing them by mistake would show.
    for (int r = 0; r < 20; r++) {
        rows.push_back(static_cast<uint16_t>(0xA5C3 ^ (r * 0x1111)));
        rows.push_back(0xFFFF);
        rows.push_back(0xFFFF);
    }
    return cursor_scene("CursorHighResolutionClippedAndKeptByBlinkBit15", 23,
                        {cursor_call(3, 0, 40 << 16 | 20, 2, pattern_words(rows)),
                         cursor_call(0, 760 << 16 | 0xFFFF),  // (760, -1): clipped on the right
                         cursor_call(4, 0x00008000), cursor_call(6, 0x8102)});
}

VideoScene cursor_blinked_off() {
    // Shape, position and colour are all set and the cursor is shown, so only the blink phase can
    // keep it out of the picture.
    VideoScene s = cursor_scene("CursorHiddenInTheBlinkPhaseOfTheField", 24,
                                {cursor_call(3, 0, 16 << 16 | 14, 1, pattern_words(kArrow)),
                                 cursor_call(0, 200 << 16 | 200), cursor_call(4, 0x80008000),
                                 cursor_call(6, 0x0102)});  // shown 12 fields, hidden 24
    s.dump_field = 30;  // 30 mod 36 lies in the hidden part
    return s;
}

// No position or colour is set here, because pointer_to_cursor takes both from what PT_Coord
// returns. The picture thus carries the clamped position and the low half of D0.
VideoScene pointer_clamped() {
    return cursor_scene("PointerPositionClampedAndReadBack", 25,
                        {cursor_call(3, 0, 16 << 16 | 14, 1, pattern_words(kArrow)), pointer_call(3, 300 << 16 | 600),
                         sleep_ticks(4), pointer_to_cursor()});
}

// The display starts with FCT 1 over image 0, and the signal routine replaces it with FCT 2 over
// image 1 in another coding. Only FCT 1 is linked to the table of 0x60 cells, so none of them run
// after the switch.
VideoScene line_signal() {
    VideoScene s;
    s.name = "LineSignalSwitchesTheDisplay";
    s.images = {image(kPlaneLongs, 26), image(kPlaneLongs, 27)};
    std::vector<SceneWord> signals;
    for (int l = 0; l < 280; l++) {
        signals.push_back(op(0x60));
        for (int k = 1; k < 8; k++) signals.push_back(op(0x10));
    }
    s.calls = fct_with(1, clut_load(colours(27, 256)) + std::vector<SceneWord>{op(0xC0, 1), op(0xC1, 8), start_of(0)});
    add(s.calls, fct_with(2, clut_load(colours(28, 256)) +
                                 std::vector<SceneWord>{op(0xC0, 3), op(0xC1, 8), op(0xDB, 63), start_of(1)}));
    s.calls.push_back(lct_create(1, 280));
    s.calls.push_back(lct_write(1, 0, signals));
    s.calls.push_back(dc(12, 1, 1, 0));
    // The signal is requested before function 14 starts the display, so the first 0x60 cell to run
    // already finds the request in place.
    s.calls.push_back(dc(17, 0x1C0, 5));
    s.calls.push_back(dc(14, 1, 0));
    s.on_line_signal = {dc(14, 2, 0)};
    return s;
}

}  // namespace

// A scene runs only if it is listed here. Its name becomes part of the test name, so it must be
// unique and made of letters, digits and underscores. The list is built on the first call and the
// returned reference stays valid afterwards.
const std::vector<VideoScene>& video_test_scenes() {
    static const std::vector<VideoScene> scenes = {
        clut8(),           clut7_key(),       clut77_mixing(),          clut4(),
        rgb555(),          dyuv(),            run_length_7(),           run_length_3(),
        regions_one_set(), regions_two_sets(), lct_effects(),           links(),
        cursor_low_resolution(), cursor_high_resolution(), cursor_blinked_off(), pointer_clamped(),
        line_signal(),
    };
    return scenes;
}
