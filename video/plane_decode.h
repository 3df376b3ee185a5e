// Decoding of one display line of a plane from emulated memory by its coding
// method: CLUT8, CLUT7, CLUT7+7, CLUT4 (normal and full resolution), RGB555,
// DYUV and run-length 7 and 3.
#pragma once
#include <cstdint>

#include "video/frame_buffer.h"

constexpr int kLogicalPixels = kFrameWidth / 2;  // a logical pixel covers two frame pixels

// Coding methods of the image coding register.
enum PlaneCoding : uint32_t {
    kCodingOff = 0,
    kCodingClut8 = 1,  // RGB555 on plane B
    kCodingClut7 = 3,
    kCodingClut77 = 4,
    kCodingDyuv = 5,
    kCodingClut4 = 11,
};

// A plane's last decoded line. Lines that give both frame pixels of every
// logical pixel one colour (all codings but full-resolution CLUT4 and
// run-length 3) are kept once per logical pixel, in `pairs`; the others in
// `colours`. Every coding but 0 writes the whole line (a run-length line
// always reaches its 384th pixel within 384 codes); under coding 0 the plane
// is transparent, so what the arrays still hold is never shown.
struct DecodedLine {
    uint32_t coding;                                // 0: the plane is off (transparent)
    int32_t paired;                                 // 1: `pairs` holds the colours, else `colours`
    const uint32_t* pairs;                          // `logical`, or a DYUV line decoded in an earlier field
    alignas(16) uint32_t logical[kLogicalPixels];   // 0x00RRGGBB per logical pixel
    alignas(16) uint32_t colours[kFrameWidth];      // 0x00RRGGBB per frame pixel
    alignas(16) uint32_t transparent[kLogicalPixels];  // 0 or ~0: the RGB555 transparency bit
    int32_t any_transparent;                        // some of `transparent` is set
    // What the decode read from the plane's memory: `reads` ranges of
    // bytes (RGB555 reads plane A's as well), each from the display start
    // address of plane `read_plane` as the decode found it, and how far it
    // moved the plane's display start address.
    int32_t reads;
    uint32_t read_address[2];
    uint32_t read_count[2];
    int32_t read_plane[2];
    uint32_t advance;
    // 1: logical pixel k comes from byte k >> `byte_shift` of each range
    // alone (and the plane's registers), so a change of a few bytes changes
    // only their pixels. Run-length and DYUV lines carry state along the line.
    int32_t local;
    int32_t byte_shift;
    // 1: `pairs` is the caller's `keep` array, which holds the whole line's
    // colours (or the plane is off), so that a later field can mix them again.
    int32_t kept;
};

// Decodes the plane's next display line and advances its display start
// address. Of a local coding only logical pixels [first, end) are written
// (the rest of the line is as an earlier decode left it); the others decode
// the whole line. With `keep` (kLogicalPixels entries, one array per display
// line and plane), the CLUT codings decode into it.
void plane_decode_line(int plane, int first = 0, int end = kLogicalPixels, uint32_t* keep = nullptr);

// In place of plane_decode_line, when `keep` holds the colours that the
// plane's decoding of this line would give again: the line logged, the
// display start address moved on by `advance`, nothing decoded.
void plane_reuse_line(int plane, const uint32_t* keep, uint32_t advance);

// Y, U, V (0-255 each) as 0x00RRGGBB.
uint32_t plane_yuv_to_rgb(int y, int u, int v);

// The colour of frame pixel x (0-767) of a decoded line.
inline uint32_t plane_colour_at(const DecodedLine& line, int x) {
    return line.paired ? line.pairs[x >> 1] : line.colours[x];
}

// Every colour 0, paired, nothing transparent.
void plane_decode_reset();
