// The saved-game screen of the sample disc, the project's own: the item
// that the screen's play takes from the first stream file, in the order it
// fills the screen's lists: three data fills (the colours, the screen's
// tree, the sound tree), three video fills (the screen picture, a spare
// buffer, the font bitmap) and one audio fill (the click).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The screen picture: 240 lines of 384 CLUT8 bytes, ground colour 20 with
// a band of colour 24 behind the slot lines (y 48..119, x 76..319).
constexpr int kSampleSaveGround = 20, kSampleSaveBand = 24;
int sample_save_screen_colour_at(int x, int y);
// The font bitmap (524 bytes a line): every glyph is the 6 x 8 block at its
// top left, of colour 200, so a text of n characters covers n blocks of 6
// with a column between them; so is '-', whose glyph entry (45 - 55) lies
// before the table, in the tree's entry before the font's.
constexpr int kSampleSaveGlyphWidth = 6, kSampleSaveGlyphHeight = 8, kSampleSaveFontColour = 200;
// The screen's colours: colour k = (k, 255 - k, 3k mod 256).
uint32_t sample_save_screen_colour(int k);
// The rectangle of pointer box b (0-3), in pointer units: x0, y0, x1, y1
// (ends excluded). Box 3 is the one the pointer is put on; box 0 loads the
// selected slot, box 1 ends the name entry, box 3 types an 'A'.
struct SampleSaveBox {
    int16_t x0, y0, x1, y1;
};
SampleSaveBox sample_save_screen_box(int box = 3);

// The pieces as the description's save_screen_data and save_screen_video
// give them. names: the entries the screen looks up {btn, nbt, areas,
// narea, font} in its tree and {sounds} in its sound tree.
std::vector<uint8_t> sample_save_screen_data(const std::vector<std::string>& names);
std::vector<uint8_t> sample_save_screen_video();
