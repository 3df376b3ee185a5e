/*
 * Builds the sample disc's pictures and colour tables in memory as raw bytes. Pictures come out as
 * run-length lines made through sample_rl7_line, as DYUV codes, or as one colour byte a pixel;
 * colour tables are a big-endian count followed by RGB bytes. Small functions give a single colour
 * or step and several builders fill from them, so a caller can work out an expected pixel by the
 * same arithmetic. No state is kept between calls.
 */
#include "sample/sample_pictures.h"

#include <cstddef>

// Cuts the line greedily into runs of equal pixels. A line of 384 pixels of colour 9 gives a run
// of 255 and a tail of 129, coded 0x89 255 0x89 0. An empty line gives no codes.
std::vector<uint8_t> sample_rl7_line(const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> codes;
    size_t x = 0;
    while (x < pixels.size()) {
        size_t run = 1;
        while (x + run < pixels.size() && pixels[x + run] == pixels[x] && run < 255) run++;
        const uint8_t colour = pixels[x] & 0x7F;
        // Tested before the single-pixel case, so that a lone last pixel also gets the length 0
        // that ends the line.
        if (x + run == pixels.size()) {
            codes.push_back(0x80 | colour);
            codes.push_back(0);  // to the end of the line
        } else if (run == 1) {
            codes.push_back(colour);
        } else {
            codes.push_back(0x80 | colour);
            codes.push_back(static_cast<uint8_t>(run));
        }
        x += run;
    }
    return codes;
}

std::vector<uint8_t> sample_startup_picture() {
    std::vector<uint8_t> picture;
    for (int y = 0; y < kSamplePictureLines; y++) {
        std::vector<uint8_t> line(kSamplePictureWidth, 1);
        for (int x = 0; x < kSamplePictureWidth; x++) {
            const int dx = x - 268, dy = y - 120;
            if (x >= 48 && x < 148 && y >= 70 && y < 170) line[x] = 2;      // a square
            if (dx * dx + dy * dy < 60 * 60) line[x] = 3;                    // a disc
            if (y >= 200 && y < 216 && x >= y - 180 && x < y + 60) line[x] = 4;  // a band
            if (y >= 16 && y < 40) line[x] = static_cast<uint8_t>(2 + (x / 8 + y / 8) % 3);  // a chequered strip
        }
        const std::vector<uint8_t> codes = sample_rl7_line(line);
        picture.insert(picture.end(), codes.begin(), codes.end());
    }
    return picture;
}

int sample_sequence_ground_colour(int n) { return 8 + n; }
int sample_sequence_square_colour(int n) { return 24 + n; }

std::vector<uint8_t> sample_sequence_picture(int n) {
    std::vector<uint8_t> picture;
    // The square must fit the line, as the loop over x has no bound of its own: n runs from 0 to
    // 12, where left is 304 and the square ends at 368. The lines need no such care, because y
    // stays inside the picture.
    const int left = 16 + 24 * n, top = 40 + 8 * n;
    for (int y = 0; y < kSamplePictureLines; y++) {
        std::vector<uint8_t> line(kSamplePictureWidth, static_cast<uint8_t>(sample_sequence_ground_colour(n)));
        if (y >= top && y < top + 64)
            for (int x = left; x < left + 64; x++) line[x] = static_cast<uint8_t>(sample_sequence_square_colour(n));
        const std::vector<uint8_t> codes = sample_rl7_line(line);
        picture.insert(picture.end(), codes.begin(), codes.end());
    }
    return picture;
}

namespace {
// The step each DYUV nibble adds to Y, U or V (modulo 256).
constexpr int kDyuvStep[16] = {0, 1, 4, 9, 16, 27, 44, 79, 128, 177, 212, 229, 240, 247, 252, 255};
// Nibbles per picture, {Y, U, V}: bright enough that no pixel is black, and
// far enough apart that each picture's colour tells it from the others.
constexpr uint8_t kDyuvCodes[][3] = {{3, 13, 4}, {5, 5, 11}, {2, 10, 6}, {6, 3, 2}, {4, 2, 10}};
// Pictures count from 1 and the five colours repeat, so picture 6 looks like picture 1. An n below
// 1 would index before the table.
const uint8_t* dyuv_codes(int n) { return kDyuvCodes[(n - 1) % 5]; }
}  // namespace

// Picture 1 has the nibbles 3, 13, 4 and so the steps 9, 247, 16; 247 modulo 256 is a step of -9.
SampleYuvSteps sample_dyuv_steps(int n) {
    const uint8_t* codes = dyuv_codes(n);
    return {kDyuvStep[codes[0]], kDyuvStep[codes[1]], kDyuvStep[codes[2]]};
}

std::vector<uint8_t> sample_dyuv_picture(int n) {
    const uint8_t* codes = dyuv_codes(n);
    std::vector<uint8_t> picture(static_cast<size_t>(kSamplePictureWidth) * kSamplePictureLines, 0);
    for (size_t line = 0; line < kSamplePictureLines; line++) {
        // The pair packs U and Y, then V and the second pixel's Y. Picture 1 starts each line with
        // 0xD3 0x40; the nibbles left at 0 step by nothing, which holds the colour to the line's
        // end.
        picture[line * kSamplePictureWidth] = static_cast<uint8_t>(codes[1] << 4 | codes[0]);
        picture[line * kSamplePictureWidth + 1] = static_cast<uint8_t>(codes[2] << 4);
    }
    return picture;
}

std::vector<uint8_t> sample_palette_record() {
    std::vector<uint8_t> record = {0, 0, 0, 128};
    // With k at most 127, 2k ends at 254 and 255 - 2k at 1, so no component wraps in its byte.
    for (int k = 0; k < 128; k++) {
        record.push_back(static_cast<uint8_t>(2 * k));
        record.push_back(static_cast<uint8_t>(255 - 2 * k));
        record.push_back(static_cast<uint8_t>(k));
    }
    return record;
}

int sample_choice_colour_at(int x, int y) {
    // The frame is tested first and so cuts across the band: (0, 120) is frame, (4, 120) is band.
    if (x < 4 || x >= kSamplePictureWidth - 4 || y < 4 || y >= kSamplePictureLines - 4) return kChoiceFrameColour;
    if (y >= 100 && y < 140) return kChoiceBandColour;
    return kChoiceGroundColour;
}

std::vector<uint8_t> sample_choice_picture() {
    std::vector<uint8_t> picture;
    picture.reserve(kSamplePictureWidth * kSamplePictureLines);
    for (int y = 0; y < kSamplePictureLines; y++)
        for (int x = 0; x < kSamplePictureWidth; x++) picture.push_back(static_cast<uint8_t>(sample_choice_colour_at(x, y)));
    return picture;
}

uint32_t sample_marker_colour(int k) {
    // The mask keeps 3k out of the green byte once k passes 85: k = 100 gives 155, 100 and 300 -
    // 256 = 44, or 0x9B642C.
    return static_cast<uint32_t>(255 - k) << 16 | static_cast<uint32_t>(k) << 8 | static_cast<uint32_t>((3 * k) & 0xFF);
}

std::vector<uint8_t> sample_marker_colours() {
    std::vector<uint8_t> block = {0, 0, 1, 0};
    for (int k = 0; k < 256; k++)
        for (int b = 2; b >= 0; b--) block.push_back(static_cast<uint8_t>(sample_marker_colour(k) >> (8 * b)));
    return block;
}

std::vector<uint8_t> sample_choice_colours() {
    std::vector<uint8_t> record = {0, 0, 0, 128};
    for (int k = 0; k < 128; k++) {
        record.push_back(static_cast<uint8_t>(255 - 2 * k));
        record.push_back(static_cast<uint8_t>(k));
        record.push_back(static_cast<uint8_t>(2 * k));
    }
    return record;
}

// The colour table holds 128 entries, so n may go up to 22, which gives colour 126.
int sample_streamed_picture_colour(int n) { return 60 + 3 * n; }

std::vector<uint8_t> sample_streamed_picture(int n) {
    return std::vector<uint8_t>(static_cast<size_t>(kSamplePictureWidth) * kSamplePictureLines,
                                static_cast<uint8_t>(sample_streamed_picture_colour(n)));
}

// The offsets and moduli keep red in 40-239, green in 40-229 and blue in 60-239, so each fits its
// byte and none is black. Scene 1, colour 63 gives 195, 129, 173.
uint32_t sample_streamed_rgb(int scene, int colour) {
    const uint32_t r = static_cast<uint32_t>(40 + (colour * 5 + scene * 40) % 200);
    const uint32_t g = static_cast<uint32_t>(40 + (colour * 3 + scene * 90) % 190);
    const uint32_t b = static_cast<uint32_t>(60 + (scene * 50 + colour) % 180);
    return r << 16 | g << 8 | b;
}

std::vector<uint8_t> sample_streamed_colours(int n) {
    std::vector<uint8_t> record = {0, 0, 0, 128};
    for (int k = 0; k < 128; k++) {
        const uint32_t rgb = sample_streamed_rgb(n, k);
        record.push_back(static_cast<uint8_t>(rgb >> 16));
        record.push_back(static_cast<uint8_t>(rgb >> 8));
        record.push_back(static_cast<uint8_t>(rgb));
    }
    return record;
}
