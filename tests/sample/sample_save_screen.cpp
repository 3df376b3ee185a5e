#include "sample/sample_save_screen.h"

#include <stdexcept>
#include <utility>

#include "sample/sample_bytes.h"
#include "sample/sample_tree.h"

namespace {
namespace save_screen_parts {

constexpr size_t kDataFill = 2048;
constexpr size_t kVideoFill = 2324;
constexpr int kWidth = 384, kLines = 240, kFontLine = 524;
constexpr int kBoxes = 4, kBoxBytes = 122, kAreaBytes = 30;
constexpr int kGlyphs = 72;  // characters 55 to 126

using sample_bytes::put16;
using sample_bytes::put32;

void append_fill(std::vector<uint8_t>& out, std::vector<uint8_t> fill, size_t room) {
    sample_bytes::append_fill(out, std::move(fill), room, "sample saved-game screen");
}

// The 122-byte pointer boxes: siblings in their order (the last with none),
// no child (-1), each with its rectangle at +6.
std::vector<uint8_t> boxes() {
    std::vector<uint8_t> bytes(kBoxes * kBoxBytes, 0);
    for (int b = 0; b < kBoxes; b++) {
        put32(bytes, b * kBoxBytes + 18, b + 1 < kBoxes ? static_cast<uint32_t>(b + 1) : 0xFFFFFFFF);
        put32(bytes, b * kBoxBytes + 22, 0xFFFFFFFF);
    }
    for (int b = 0; b < kBoxes; b++) {
        const SampleSaveBox box = sample_save_screen_box(b);
        put16(bytes, b * kBoxBytes + 6, static_cast<uint16_t>(box.x0));
        put16(bytes, b * kBoxBytes + 8, static_cast<uint16_t>(box.y0));
        put16(bytes, b * kBoxBytes + 10, static_cast<uint16_t>(box.x1));
        put16(bytes, b * kBoxBytes + 12, static_cast<uint16_t>(box.y1));
    }
    return bytes;
}

std::vector<uint8_t> areas() {
    std::vector<uint8_t> bytes(kAreaBytes, 0);
    put32(bytes, 18, 0xFFFFFFFF);
    put32(bytes, 22, 0xFFFFFFFF);
    return bytes;
}

// Every glyph the 6 x 8 block at the font's top left.
std::vector<uint8_t> glyphs() {
    std::vector<uint8_t> bytes(kGlyphs * 8, 0);
    for (int g = 0; g < kGlyphs; g++) {
        put16(bytes, g * 8 + 4, kSampleSaveGlyphWidth);
        put16(bytes, g * 8 + 6, kSampleSaveGlyphHeight);
    }
    return bytes;
}

// The areas' count entry, whose data the screen does not read, lies just
// before the font's entry in the tree: its 60 bytes end where that entry's
// 20 begin, so that they hold the glyph entries -10 to -4. A character
// below 55 has its glyph there: the store's empty-slot text "-----" (45,
// entry -10) draws as blocks like every other character.
std::vector<uint8_t> dash_glyph() {
    std::vector<uint8_t> bytes(60, 0);
    put16(bytes, 4, kSampleSaveGlyphWidth);
    put16(bytes, 6, kSampleSaveGlyphHeight);
    return bytes;
}

}  // namespace save_screen_parts
}  // namespace

int sample_save_screen_colour_at(int x, int y) {
    return x >= 76 && x < 320 && y >= 48 && y < 120 ? kSampleSaveBand : kSampleSaveGround;
}

uint32_t sample_save_screen_colour(int k) {
    return static_cast<uint32_t>(k) << 16 | static_cast<uint32_t>(255 - k) << 8 | static_cast<uint32_t>((3 * k) & 255);
}

SampleSaveBox sample_save_screen_box(int box) {
    static constexpr SampleSaveBox kRectangles[save_screen_parts::kBoxes] = {
        {160, 150, 200, 171}, {220, 150, 260, 171}, {40, 150, 80, 171}, {100, 150, 140, 171}};
    return kRectangles[box < 0 || box >= save_screen_parts::kBoxes ? 3 : box];
}

std::vector<uint8_t> sample_save_screen_data(const std::vector<std::string>& names) {
    using namespace save_screen_parts;
    if (names.size() != 6) throw std::runtime_error("sample saved-game screen: six entry names wanted");
    // Four bytes the screen does not read, then an RGB triple per colour.
    std::vector<uint8_t> colours(4 + 3 * 256, 0);
    for (int k = 0; k < 256; k++) {
        const uint32_t rgb = sample_save_screen_colour(k);
        for (int c = 0; c < 3; c++) colours[4 + 3 * static_cast<size_t>(k) + c] = static_cast<uint8_t>(rgb >> (16 - 8 * c));
    }
    const std::vector<uint8_t> tree = sample_tree_bytes(sample_tree_group({
        {names[0], sample_tree_reference(boxes(), kBoxes)},
        {names[1], sample_tree_reference({0, 0, 0, 0}, kBoxes)},
        {names[2], sample_tree_reference(areas(), 1)},
        {names[3], sample_tree_reference(dash_glyph(), 1)},
        {names[4], sample_tree_reference(glyphs(), kGlyphs)},
    }));
    // The click and the name entry's two sounds (the entry ended, a
    // character deleted): each the sound at offset 0 of the audio buffer,
    // one group long.
    std::vector<uint8_t> sound(3 * 6, 0);
    for (int k = 0; k < 3; k++) put16(sound, k * 6 + 4, 1);
    const std::vector<uint8_t> sound_tree = sample_tree_bytes(sample_tree_group({{names[5], sample_tree_reference(sound, 3)}}));
    std::vector<uint8_t> bytes;
    append_fill(bytes, colours, kDataFill);
    append_fill(bytes, tree, kDataFill);
    append_fill(bytes, sound_tree, kDataFill);
    return bytes;
}

std::vector<uint8_t> sample_save_screen_video() {
    using namespace save_screen_parts;
    std::vector<uint8_t> picture;
    picture.reserve(kWidth * kLines);
    for (int y = 0; y < kLines; y++)
        for (int x = 0; x < kWidth; x++) picture.push_back(static_cast<uint8_t>(sample_save_screen_colour_at(x, y)));
    std::vector<uint8_t> font(kFontLine * kSampleSaveGlyphHeight, 0);
    for (int y = 0; y < kSampleSaveGlyphHeight; y++)
        for (int x = 0; x < kSampleSaveGlyphWidth; x++) font[static_cast<size_t>(y) * kFontLine + x] = kSampleSaveFontColour;
    std::vector<uint8_t> bytes;
    append_fill(bytes, picture, 40 * kVideoFill);
    append_fill(bytes, {}, kVideoFill);
    append_fill(bytes, font, 2 * kVideoFill);
    return bytes;
}
