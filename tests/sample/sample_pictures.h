// Pictures of the sample disc, the project's own: coloured shapes in the
// codings the game's players decode.
#pragma once
#include <cstdint>
#include <vector>

constexpr int kSamplePictureWidth = 384;   // logical pixels of a plane line
constexpr int kSamplePictureLines = 240;

// One line of run-length 7 codes: a byte below 0x80 is one pixel of that
// colour; a byte with bit 7 set is a run of colour (byte & 0x7F) whose
// length is the next byte, 0 meaning the rest of the line.
std::vector<uint8_t> sample_rl7_line(const std::vector<uint8_t>& pixels);

// The start-up picture: a run-length 7 picture for plane A, 240 lines of
// 384 pixels (colours 1 to 4: the ground, a chequered strip, a square, a
// disc, a band).
std::vector<uint8_t> sample_startup_picture();

// Picture n of the sample's picture sequence: a run-length 7 picture of
// 240 lines, its ground colour 8 + n with a square of colour 24 + n whose
// place moves with n, so that each picture shows which it is.
std::vector<uint8_t> sample_sequence_picture(int n);
int sample_sequence_ground_colour(int n);
int sample_sequence_square_colour(int n);

// Picture n of the sample's picture sequence in DYUV, for the planes that
// show the sequence's stills in that coding: 240 lines of 384 bytes, each
// line one flat colour. The first byte pair of a line steps Y, U and V away
// from the line's start value by sample_dyuv_steps(n) (each modulo 256);
// every later pair keeps them, so every pixel from the second on shows that
// colour.
std::vector<uint8_t> sample_dyuv_picture(int n);
struct SampleYuvSteps {
    int y, u, v;
};
SampleYuvSteps sample_dyuv_steps(int n);

// The sequence's palette record: a 4-byte header (the number of colours,
// 128) and 128 RGB triples, colour k = (2k, 255 - 2k, k).
std::vector<uint8_t> sample_palette_record();

// The choice screen's picture: 240 lines of 384 bytes of CLUT7 colours (one
// byte a pixel, not run-length), a ground of colour 40 with a band of
// colour 41 on lines 100-139 and a frame of colour 42 four pixels wide at
// the picture's edges.
constexpr int kChoiceGroundColour = 40, kChoiceBandColour = 41, kChoiceFrameColour = 42;
std::vector<uint8_t> sample_choice_picture();
int sample_choice_colour_at(int x, int y);

// The choice screen's colours: a 4-byte header (the number of colours,
// 128) and 128 RGB triples, colour k = (255 - 2k, k, 2k).
std::vector<uint8_t> sample_choice_colours();

// The marker screen's palette block: a long (the number of colours, 256)
// and 256 RGB triples as the palette loader reads them, colour k =
// (255 - k, k, 3k mod 256).
std::vector<uint8_t> sample_marker_colours();
uint32_t sample_marker_colour(int k);

// The streamed scenes' pictures and colours. Picture n: 240 lines of 384
// CLUT7 bytes (one byte a pixel), all of colour sample_streamed_picture_colour(n).
// Colours n: a 4-byte header and 128 RGB triples, each scene's own, that no
// two (scene, colour) pairs of the sample share.
std::vector<uint8_t> sample_streamed_picture(int n);
int sample_streamed_picture_colour(int n);
std::vector<uint8_t> sample_streamed_colours(int n);
uint32_t sample_streamed_rgb(int scene, int colour);  // 0xRRGGBB
