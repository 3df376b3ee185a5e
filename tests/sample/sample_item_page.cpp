/*
 * Builds in memory the bytes that the sample item page is played from: a video stream of six fills
 * and a data stream of two. Small rule functions give the ground, colours, icon places, glyph
 * pixels and exit box, and the builders turn them into big-endian tables and pixel blocks. The
 * tests call the same rule functions for their expectations, so a changed rule moves both sides,
 * while a changed record layout must also be followed in the offsets the tests read. No state is
 * kept between calls, so their order does not matter.
 */
#include "sample/sample_item_page.h"

#include <stdexcept>
#include <utility>

#include "sample/sample_bytes.h"
#include "sample/sample_tree.h"

namespace {
namespace item_page_parts {

// Bytes of one data fill, and of one sector of a video fill; a video fill's room is its sector
// count times the latter.
constexpr size_t kDataFill = 2048, kVideoFill = 2324;
constexpr int kWidth = 384, kLines = 240, kSheetLine = 88, kFontLine = 128;
constexpr int kSetPictures = 8;  // the pictures an image set holds; ids share them by id mod 8
constexpr int kFirstIds = 24, kSecondIds = 52;
// The table is indexed by character minus '0', so reaching 'x' takes 120 - 48 + 1 = 73 entries.
constexpr int kGlyphEntries = 'x' - '0' + 1;

using sample_bytes::put16;
using sample_bytes::put32;

void append_fill(std::vector<uint8_t>& out, std::vector<uint8_t> fill, size_t room) {
    sample_bytes::append_fill(out, std::move(fill), room, "sample item page");
}

// A picture as the blitters read it: a leading long, then per line a word
// skip (from the last line's end to this line's start) and a word count of
// pixel longs, the longs; a long 0 ends it.
std::vector<uint8_t> square_picture(int colour) {
    std::vector<uint8_t> bytes(4, 0);
    const int longs = kSampleItemPictureSize / 4;
    for (int y = 0; y < kSampleItemPictureSize; y++) {
        const size_t at = bytes.size();
        // The whole line, header included, is filled with the colour first; the two put16 calls
        // then overwrite the four header bytes and leave the 8 pixels.
        bytes.resize(at + 4 + 4 * longs, static_cast<uint8_t>(colour));
        // Later lines skip 384 - 8 = 376 bytes, which leads from the end of one line to the same
        // column on the next; the first starts at the destination itself.
        put16(bytes, at, static_cast<uint16_t>(y ? kWidth - kSampleItemPictureSize : 0));
        put16(bytes, at + 2, static_cast<uint16_t>(longs));
    }
    bytes.resize(bytes.size() + 4, 0);
    return bytes;
}

// An image set as loaded: {count, 0, count offsets from the set}, then the
// pictures; every id's offset leads to the picture of its colour.
std::vector<uint8_t> image_set(int ids) {
    const size_t head = 8 + 4 * static_cast<size_t>(ids);
    std::vector<uint8_t> bytes(head, 0);
    put32(bytes, 0, static_cast<uint32_t>(ids));
    std::vector<size_t> picture_at;
    for (int p = 0; p < kSetPictures; p++) {
        // The offset is taken before the picture is appended. With 52 ids the head is 216 bytes
        // and a picture 104, so picture 2 starts at 424, and ids 2, 10 and 18 all lead there.
        picture_at.push_back(bytes.size());
        // These colours must agree with sample_item_page_item_colour, which has the same 40 and
        // modulus 8 written out.
        const std::vector<uint8_t> picture = square_picture(40 + p);
        bytes.insert(bytes.end(), picture.begin(), picture.end());
    }
    for (int id = 0; id < ids; id++) put32(bytes, 8 + 4 * static_cast<size_t>(id), static_cast<uint32_t>(picture_at[id % kSetPictures]));
    return bytes;
}

std::vector<uint8_t> icon_sheet() {
    std::vector<uint8_t> bytes(kSheetLine * 8, 0);
    for (int i = 0; i < 7; i++)
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
                if (x + y > 0) bytes[static_cast<size_t>(y * kSheetLine + 8 * i + x)] = static_cast<uint8_t>(60 + i);
    return bytes;
}

std::vector<uint8_t> digit_font() {
    std::vector<uint8_t> bytes(kFontLine * kSampleItemGlyphHeight, 0);
    // Glyphs sit 8 columns apart though only 6 wide, so 'x', glyph 10, covers columns 80 to 85.
    // The glyph table's source x uses the same step.
    for (int g = 0; g <= 10; g++)
        for (int j = 0; j < kSampleItemGlyphHeight; j++)
            for (int i = 0; i < kSampleItemGlyphWidth; i++)
                bytes[static_cast<size_t>(j * kFontLine + 8 * g + i)] = static_cast<uint8_t>(sample_item_page_glyph_pixel(g, i, j));
    return bytes;
}

// The 6-byte play-entry names of the first table's ids.
std::vector<uint8_t> play_names() {
    std::vector<uint8_t> bytes;
    for (int id = 0; id < kFirstIds; id++) {
        const std::string name = "it" + std::to_string(id / 10) + std::to_string(id % 10);
        bytes.insert(bytes.end(), name.begin(), name.end());
        // Pads with zeros to the fixed 6-byte record: "it10" gets two, so id n starts at 6n.
        bytes.resize(bytes.size() + 6 - name.size(), 0);
    }
    return bytes;
}

// The pointer boxes: one over each row (second table's row first), which
// the page does not offer, then the exit box, offered (bit 7 of its flag
// byte), whose button-1 action closes the page. Siblings in their order
// (the last with none), no child (-1 each).
std::vector<uint8_t> boxes() {
    std::vector<uint8_t> bytes(kSampleItemBoxes * 122, 0);
    const int rows[2] = {119, 177};
    for (int b = 0; b < kSampleItemBoxes; b++) {
        const size_t at = static_cast<size_t>(b) * 122;
        // Links are record indexes, giving 1, 2 and -1 for the three boxes.
        put32(bytes, at + 18, b + 1 < kSampleItemBoxes ? static_cast<uint32_t>(b + 1) : 0xFFFFFFFF);
        put32(bytes, at + 22, 0xFFFFFFFF);
        // rows has entries for the first two boxes only, so the exit box must take the other
        // branch. Row 0 gives (58, 119) to (286, 127).
        const SampleItemBox box = b == kSampleItemExitBox
                                      ? sample_item_page_exit_box()
                                      : SampleItemBox{58, rows[b], 58 + 6 * 38, rows[b] + kSampleItemPictureSize};
        if (b == kSampleItemExitBox) bytes[at] = 0x80;
        put16(bytes, at + 6, static_cast<uint16_t>(box.x0));
        put16(bytes, at + 8, static_cast<uint16_t>(box.y0));
        put16(bytes, at + 10, static_cast<uint16_t>(box.x1));
        put16(bytes, at + 12, static_cast<uint16_t>(box.y1));
    }
    return bytes;
}

std::vector<uint8_t> areas() {
    std::vector<uint8_t> bytes(kSampleItemAreas * 30, 0);
    // Only the first record gets its -1 links, which is enough while there is a single area.
    put32(bytes, 18, 0xFFFFFFFF);
    put32(bytes, 22, 0xFFFFFFFF);
    return bytes;
}

}  // namespace item_page_parts
}  // namespace

SampleItemBox sample_item_page_exit_box() { return {300, 150, 340, 171}; }

// Integer division makes the bands: y 39 gives 20, y 40 gives 21 and y 239 gives 25.
int sample_item_page_ground(int, int y) { return 20 + y / 40; }

uint32_t sample_item_page_colour(int k) {
    return static_cast<uint32_t>(k) << 16 | static_cast<uint32_t>(255 - k) << 8 | static_cast<uint32_t>((3 * k) & 255);
}

int sample_item_page_item_colour(int id) { return 40 + id % 8; }

SampleItemIcon sample_item_page_icon(int i) { return {20 + 12 * i, 40, 60 + i}; }

int sample_item_page_glyph_pixel(int glyph, int i, int j) { return (i + j) % 2 == 0 ? 80 + glyph : 100; }

std::vector<uint16_t> sample_item_page_progress() {
    std::vector<uint16_t> words(1024, 0);
    // Ids are offset by each table's first word: item 10 of the first table is word 11, item 20 of
    // the second is word 46, and icon 6 is word 85.
    for (int id : {0, 3, 4, 10}) words[1 + static_cast<size_t>(id)] = 1;
    for (int id : {0, 1, 2, 5, 7, 8, 9, 12, 20}) words[26 + static_cast<size_t>(id)] = 1;
    for (int icon : {1, 4, 6}) words[79 + static_cast<size_t>(icon)] = 1;
    words[157] = 42;
    return words;
}

std::vector<uint8_t> sample_item_page_glyph_table() {
    using namespace item_page_parts;
    std::vector<uint8_t> bytes(8 * kGlyphEntries, 0);
    // The source y at offset 2 is left 0, since all glyphs lie on the font's top line. Entries for
    // characters between '9' and 'x' stay zero, size included.
    auto glyph = [&](int entry, int g) {
        put16(bytes, 8 * static_cast<size_t>(entry), static_cast<uint16_t>(8 * g));
        put16(bytes, 8 * static_cast<size_t>(entry) + 4, kSampleItemGlyphWidth);
        put16(bytes, 8 * static_cast<size_t>(entry) + 6, kSampleItemGlyphHeight);
    };
    for (int d = 0; d < 10; d++) glyph(d, d);
    glyph('x' - '0', 10);
    return bytes;
}

std::vector<uint8_t> sample_item_page_icon_table() {
    using namespace item_page_parts;
    std::vector<uint8_t> bytes(7 * 12, 0);
    for (int i = 0; i < 7; i++) {
        const SampleItemIcon icon = sample_item_page_icon(i);
        const size_t at = 12 * static_cast<size_t>(i);
        put16(bytes, at, static_cast<uint16_t>(icon.x));
        put16(bytes, at + 2, static_cast<uint16_t>(icon.y));
        // Source x in the sheet; icon 3 is read from column 24 and drawn at x 56. The source y at
        // offset 6 stays 0.
        put16(bytes, at + 4, static_cast<uint16_t>(8 * i));
        put16(bytes, at + 8, 8);
        put16(bytes, at + 10, 8);
    }
    return bytes;
}

std::vector<uint8_t> sample_item_page_video() {
    using namespace item_page_parts;
    std::vector<uint8_t> picture;
    picture.reserve(kWidth * kLines);
    for (int y = 0; y < kLines; y++)
        for (int x = 0; x < kWidth; x++) picture.push_back(static_cast<uint8_t>(sample_item_page_ground(x, y)));
    // The order must match kSampleItemPageVideoFills, with the second table's set before the
    // first's. The picture's 92160 bytes need the 40 sectors (92960 bytes); 39 would be too few.
    const std::vector<uint8_t> fills[6] = {{}, image_set(kSecondIds), image_set(kFirstIds), picture, icon_sheet(), digit_font()};
    std::vector<uint8_t> bytes;
    for (int f = 0; f < 6; f++) append_fill(bytes, fills[f], static_cast<size_t>(kSampleItemPageVideoFills[f]) * kVideoFill);
    return bytes;
}

std::vector<uint8_t> sample_item_page_data(const std::vector<std::string>& names) {
    using namespace item_page_parts;
    // Checked before names[0] to names[6] are indexed below.
    if (names.size() != 7) throw std::runtime_error("sample item page: seven entry names wanted");
    // Four bytes the page does not read, then an RGB triple per colour.
    std::vector<uint8_t> colours(4 + 3 * 256, 0);
    for (int k = 0; k < 256; k++) {
        const uint32_t rgb = sample_item_page_colour(k);
        // Shifts of 16, 8 and 0 store red, green, blue; colour 20 becomes 20, 235, 60.
        for (int c = 0; c < 3; c++) colours[4 + 3 * static_cast<size_t>(k) + c] = static_cast<uint8_t>(rgb >> (16 - 8 * c));
    }
    const std::vector<uint8_t> tree = sample_tree_bytes(sample_tree_group({
        {names[0], sample_tree_reference(sample_item_page_glyph_table(), kGlyphEntries)},
        {names[1], sample_tree_reference(sample_item_page_icon_table(), 7)},
        {names[2], sample_tree_reference(play_names(), kFirstIds)},
        {names[3], sample_tree_reference(boxes(), kSampleItemBoxes)},
        {names[4], sample_tree_reference({0, 0, 0, 0}, kSampleItemBoxes)},
        {names[5], sample_tree_reference(areas(), kSampleItemAreas)},
        {names[6], sample_tree_reference({0, 0, 0, 0}, kSampleItemAreas)},
    }));
    std::vector<uint8_t> bytes;
    append_fill(bytes, colours, kDataFill);
    append_fill(bytes, tree, kDataFill);
    return bytes;
}
