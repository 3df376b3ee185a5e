// The item screen's page on the sample disc, the project's own: the item
// that the screen's play takes from the first stream file, in the order it
// fills the record's lists: six video fills (a spare fill of plane B, the
// second and the first item table's image sets, the page picture, the
// fixed-icon sheet, the digit font) and two data fills (the colours, the
// page's tree). The progress words a game would have gathered by then are
// here too, for a driver to put in place.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The sectors of each video fill, in the play's order.
inline constexpr int kSampleItemPageVideoFills[6] = {1, 1, 1, 40, 1, 1};

// The page picture: 240 lines of 384 CLUT bytes in six bands of 40 lines,
// colours 20 to 25.
int sample_item_page_ground(int x, int y);
// The page's colours: colour k = (k, 255 - k, 3k mod 256); none is black.
uint32_t sample_item_page_colour(int k);
// Item pictures: the item with id n is an 8 x 8 square of colour
// 40 + n mod 8, in both image sets.
constexpr int kSampleItemPictureSize = 8;
int sample_item_page_item_colour(int id);
// Fixed icon i: an 8 x 8 square of colour 60 + i at (20 + 12i, 40) whose
// top-left pixel is 0, the key that leaves the page unchanged.
struct SampleItemIcon {
    int x, y, colour;
};
SampleItemIcon sample_item_page_icon(int i);
// The digit font: the glyph of '0'..'9' and of 'x' (glyph 10) is 6 x 8,
// its pixel (i, j) of colour 80 + glyph where i + j is even, else 100.
constexpr int kSampleItemGlyphWidth = 6, kSampleItemGlyphHeight = 8;
int sample_item_page_glyph_pixel(int glyph, int i, int j);
// Pointer boxes of the page (122-byte records) and areas (30-byte). Box 2
// is the exit box: the only one the page offers, its button-1 action (the
// module's data) closes the page. Its rectangle in pointer units, ends
// excluded.
constexpr int kSampleItemBoxes = 3, kSampleItemAreas = 1, kSampleItemExitBox = 2;
struct SampleItemBox {
    int x0, y0, x1, y1;
};
SampleItemBox sample_item_page_exit_box();

// The progress words (1024) that the page reads: the first table's items
// 0, 3, 4 and 10, the second table's 0, 1, 2, 5, 7, 8, 9, 12 and 20, icons
// 1, 4 and 6, the counter 42.
std::vector<uint16_t> sample_item_page_progress();

// The pieces as the description's item_page_video and item_page_data give
// them. names: the entries the page looks up in its tree {glyphs, icons,
// play names, boxes, box count, areas, area count}.
std::vector<uint8_t> sample_item_page_video();
std::vector<uint8_t> sample_item_page_data(const std::vector<std::string>& names);
// Single parts, as they lie in the fills above (for the checks).
std::vector<uint8_t> sample_item_page_glyph_table();
std::vector<uint8_t> sample_item_page_icon_table();
