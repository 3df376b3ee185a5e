#include "video/plane_decode.h"

#include <algorithm>
#include <cstring>

#include "machine/memory.h"
#include "video/field_render.h"
#include "video/video_state.h"


namespace {

constexpr uint32_t kRunLengthCodes = 2000;
constexpr uint32_t kMaxLineBytes = 2 * kRunLengthCodes;  // a run-length line: codes and their lengths

// The line's bytes from address `a` on: straight from emulated memory when
// they lie there in one piece, else gathered byte by byte into `scratch`
// (each address reduced to 24 bits, or taken from the overlay buffer).
const uint8_t* line_bytes(int plane, uint32_t a, uint32_t count, uint8_t* scratch) {
    const RenderOverlay& overlay = video_render.overlay;
    const bool overlaid = overlay.plane == plane && overlay.start < overlay.end && overlay.buffer;
    const bool overlay_touched = overlaid && (a > UINT32_MAX - count || (a < overlay.end && overlay.start < a + count));
    if (!overlay_touched && (a & kAddressMask) + count <= kMemorySize) return emulated_memory + (a & kAddressMask);
    for (uint32_t i = 0; i < count; i++) {
        const uint32_t x = a + i;
        scratch[i] = overlaid && x >= overlay.start && x < overlay.end ? overlay.buffer[x - overlay.start]
                                                                       : emulated_memory[x & kAddressMask];
    }
    return scratch;
}

// Each decoder writes logical pixels [first, end) of the line.
void decode_clut8(uint32_t* logical, const uint8_t* bytes, const uint32_t* clut, int first, int end) {
    for (int k = first; k < end; k++) logical[k] = clut[bytes[k]];
}

void decode_clut7(uint32_t* logical, const uint8_t* bytes, const uint32_t* clut, int first, int end) {
    for (int k = first; k < end; k++) logical[k] = clut[bytes[k] & 0x7F];
}

// Two logical pixels a byte: the bytes that hold pixels [first, end).
void decode_clut4(uint32_t* logical, const uint8_t* bytes, const uint32_t* clut, int first, int end) {
    for (int j = first / 2; j < (end + 1) / 2; j++) {
        logical[2 * j] = clut[bytes[j] >> 4];
        logical[2 * j + 1] = clut[bytes[j] & 0xF];
    }
}

void decode_clut4_full(DecodedLine& line, const uint8_t* bytes, const uint32_t* clut, int first, int end) {
    for (int k = first; k < end; k++) {
        line.colours[2 * k] = clut[bytes[k] >> 4];
        line.colours[2 * k + 1] = clut[bytes[k] & 0xF];
    }
}

void decode_rgb555(DecodedLine& line, const uint8_t* high, const uint8_t* low, int first, int end) {
    for (int k = first; k < end; k++) {
        const uint32_t w = static_cast<uint32_t>(high[k]) << 8 | low[k];
        line.logical[k] = ((w >> 10) & 0x1F) << 19 | ((w >> 5) & 0x1F) << 11 | (w & 0x1F) << 3;
        line.transparent[k] = w & 0x8000 ? ~0u : 0u;
    }
    line.any_transparent = 1;
}

// The step each DYUV nibble adds (modulo 256) to Y, U or V.
constexpr uint8_t kDelta[16] = {0, 1, 4, 9, 16, 27, 44, 79, 128, 177, 212, 229, 240, 247, 252, 255};

void decode_dyuv(uint32_t* pairs, const uint8_t* bytes, uint32_t start) {
    uint32_t y = (start >> 16) & 0xFF, u = (start >> 8) & 0xFF, v = start & 0xFF;
    for (int j = 0; j < kLogicalPixels / 2; j++) {
        const uint8_t b0 = bytes[2 * j], b1 = bytes[2 * j + 1];
        const uint32_t u1 = (u + kDelta[b0 >> 4]) & 0xFF, v1 = (v + kDelta[b1 >> 4]) & 0xFF;
        const uint32_t y1 = (y + kDelta[b0 & 0xF]) & 0xFF, y2 = (y1 + kDelta[b1 & 0xF]) & 0xFF;
        pairs[2 * j] = plane_yuv_to_rgb(static_cast<int>(y1), static_cast<int>((u + u1) >> 1),
                                        static_cast<int>((v + v1) >> 1));
        pairs[2 * j + 1] = plane_yuv_to_rgb(static_cast<int>(y2), static_cast<int>(u1), static_cast<int>(v1));
        y = y2;
        u = u1;
        v = v1;
    }
}

// DYUV pictures usually stand still for many fields, and a DYUV line depends
// only on its bytes and the start value: each display line of each plane
// remembers its last DYUV line and is decoded again only when they change.
struct DyuvLineMemo {
    uint32_t valid;
    uint32_t start;
    uint8_t bytes[kLogicalPixels];
    uint32_t colours[kLogicalPixels];
};
DyuvLineMemo dyuv_memo[2][kDisplayLines];

// Points the line at the remembered DYUV line, decoding it first when its
// bytes or start value changed.
void decode_dyuv_remembered(DecodedLine& line, const uint8_t* bytes, uint32_t start, int plane) {
    DyuvLineMemo& memo = dyuv_memo[plane][video_render.field.current_line];
    if (!memo.valid || memo.start != start || std::memcmp(memo.bytes, bytes, sizeof memo.bytes) != 0) {
        decode_dyuv(memo.colours, bytes, start);
        memo.valid = 1;
        memo.start = start;
        std::memcpy(memo.bytes, bytes, sizeof memo.bytes);
    }
    line.pairs = memo.colours;
}

// Runs of codes: a byte with bit 7 set is followed by its run length (0: the
// rest of the line). Run-length 3 gives the two frame pixels of a logical
// pixel their own colours, run-length 7 one colour. Stops after 384 logical
// pixels or 2000 codes; returns the bytes consumed.
uint32_t decode_run_length(DecodedLine& line, const uint8_t* bytes, const uint32_t* clut, bool three_bit) {
    uint32_t at = 0;
    int pixels = 0;
    for (uint32_t codes = 0; codes < kRunLengthCodes && pixels < kLogicalPixels; codes++) {
        const uint8_t code = bytes[at++];
        int run = 1;
        if (code & 0x80) {
            run = bytes[at++];
            if (run == 0) run = kLogicalPixels - pixels;
        }
        run = std::min(run, kLogicalPixels - pixels);
        if (three_bit) {
            const uint32_t first = clut[(code >> 4) & 7], second = clut[code & 7];
            for (int k = pixels; k < pixels + run; k++) {
                line.colours[2 * k] = first;
                line.colours[2 * k + 1] = second;
            }
        } else {
            std::fill(line.logical + pixels, line.logical + pixels + run, clut[code & 0x7F]);
        }
        pixels += run;
    }
    line.paired = three_bit ? 0 : 1;
    return at;
}

void read(DecodedLine& line, int from_plane, uint32_t address, uint32_t count) {
    line.read_address[line.reads] = address;
    line.read_count[line.reads] = count;
    line.read_plane[line.reads] = from_plane;
    line.reads++;
}

bool known_coding(uint32_t coding) {
    return coding == kCodingClut8 || coding == kCodingClut7 || coding == kCodingClut77 || coding == kCodingDyuv ||
           coding == kCodingClut4;
}

// Offset into the CLUT: plane B's CLUT7 and CLUT4 use the upper half, and
// CLUT7+7 the bank that image coding bit 22 selects.
uint32_t clut_offset(int plane, uint32_t coding, uint32_t image_coding) {
    if (plane == 1 && (coding == kCodingClut7 || coding == kCodingClut4)) return 128;
    if (coding == kCodingClut77 && (image_coding >> 22 & 1)) return 128;
    return 0;
}

// The DYUV conversion as tables: red and blue are Y plus an offset of V and
// of U. Green is (587 Y - 299 r - 114 b) / 587; where that numerator is
// negative both truncation and flooring give a value the clamp turns into 0,
// so green is Y plus floor((-299 r - 114 b) / 587), computed exactly.
struct YuvTables {
    int16_t red[256];        // trunc((V - 128) x 1371 / 1000)
    int16_t blue[256];       // trunc((U - 128) x 1733 / 1000)
    int32_t green_v[256];    // -299 x red[V]
    int32_t green_u[256];    // -114 x blue[U]
    uint8_t clamp[1024];     // clamp[512 + n]: n clamped to 0-255
    YuvTables() {
        for (int i = 0; i < 256; i++) {
            red[i] = static_cast<int16_t>((i - 128) * 1371 / 1000);
            blue[i] = static_cast<int16_t>((i - 128) * 1733 / 1000);
            green_v[i] = -299 * red[i];
            green_u[i] = -114 * blue[i];
        }
        for (int n = -512; n < 512; n++) clamp[n + 512] = static_cast<uint8_t>(std::clamp(n, 0, 255));
    }
};
const YuvTables yuv;

// floor(k / 587) for |k| below 587 x 256.
inline int floor_div_587(int32_t k) { return static_cast<int>(static_cast<uint32_t>(k + 587 * 256) / 587u) - 256; }

}  // namespace

uint32_t plane_yuv_to_rgb(int y, int u, int v) {
    y &= 0xFF;
    u &= 0xFF;
    v &= 0xFF;
    const int r = y + yuv.red[v], b = y + yuv.blue[u];
    const int g = y + floor_div_587(yuv.green_v[v] + yuv.green_u[u]);
    return static_cast<uint32_t>(yuv.clamp[512 + r]) << 16 | static_cast<uint32_t>(yuv.clamp[512 + g]) << 8 |
           yuv.clamp[512 + b];
}

void plane_decode_reset() {
    std::memset(dyuv_memo, 0, sizeof dyuv_memo);
    for (DecodedLine& line : video_render.decoded_line) {
        std::memset(&line, 0, sizeof line);
        line.paired = 1;
        line.pairs = line.logical;
    }
}

namespace {

// What every line of a plane starts with: the line logged, no transparency
// bit set. Returns the coding.
uint32_t start_line(int plane, DecodedLine& line) {
    const DisplayRegisters& r = video_state.registers;
    const uint32_t coding = (r.image_coding >> (plane * 8)) & 0xF;
    line.coding = coding;
    if (video_render.overlay.recording) {
        video_render.line_log.coding[plane][video_render.field.current_line] = coding;
        video_render.line_log.start_address[plane][video_render.field.current_line] = r.plane[plane].start_address;
    }
    if (line.any_transparent) {
        std::memset(line.transparent, 0, sizeof line.transparent);
        line.any_transparent = 0;
    }
    return coding;
}

}  // namespace

void plane_reuse_line(int plane, const uint32_t* keep, uint32_t advance) {
    DecodedLine& line = video_render.decoded_line[plane];
    start_line(plane, line);
    line.pairs = keep;
    line.paired = 1;
    line.kept = 1;
    video_state.registers.plane[plane].start_address += advance;
}

void plane_decode_line(int plane, int first, int end, uint32_t* keep) {
    DisplayRegisters& r = video_state.registers;
    PlaneRegisters& registers = r.plane[plane];
    DecodedLine& line = video_render.decoded_line[plane];
    const uint32_t coding = start_line(plane, line);
    const uint32_t a = registers.start_address;
    line.reads = 0;
    line.advance = 0;
    line.local = 1;
    line.byte_shift = 0;
    line.kept = keep != nullptr;
    if (coding == kCodingOff) return;
    // The codings that give each logical pixel a colour of the CLUT decode
    // into `keep`; the others into the line, as their cases say.
    uint32_t* const logical = keep ? keep : line.logical;
    line.pairs = logical;
    line.paired = 1;
    if (!known_coding(coding)) {
        std::memset(line.logical, 0, sizeof line.logical);
        line.pairs = line.logical;
        line.local = 0;
        line.kept = 0;
        return;
    }

    static uint8_t scratch[2][kMaxLineBytes];
    const uint32_t* clut = r.clut + clut_offset(plane, coding, r.image_coding);
    uint32_t consumed = kLogicalPixels;
    if ((registers.parameters & 3) == 2) {
        line.pairs = line.logical;
        consumed = decode_run_length(line, line_bytes(plane, a, kMaxLineBytes, scratch[0]), clut,
                                     coding == kCodingClut4);
        line.local = 0;
        line.kept = 0;
        read(line, plane, a, consumed);
    } else {
        const bool full_resolution = ((registers.parameters >> 8) & 3) == 1;
        if (coding == kCodingClut4 && !full_resolution) {
            consumed = kLogicalPixels / 2;
            line.byte_shift = 1;
        }
        const uint8_t* bytes = line_bytes(plane, a, consumed, scratch[0]);
        read(line, plane, a, consumed);
        switch (coding) {
            case kCodingClut8:
                if (plane == 0) {
                    decode_clut8(logical, bytes, clut, first, end);
                } else {
                    line.pairs = line.logical;
                    line.kept = 0;
                    decode_rgb555(line, line_bytes(plane, r.plane[0].start_address, kLogicalPixels, scratch[1]), bytes,
                                  first, end);
                    read(line, 0, r.plane[0].start_address, kLogicalPixels);
                }
                break;
            case kCodingClut7:
            case kCodingClut77: decode_clut7(logical, bytes, clut, first, end); break;
            case kCodingDyuv:
                decode_dyuv_remembered(line, bytes, registers.dyuv_start, plane);
                line.local = 0;
                line.kept = 0;
                break;
            default:
                if (full_resolution) {
                    decode_clut4_full(line, bytes, clut, first, end);
                    line.paired = 0;
                    line.kept = 0;
                } else {
                    decode_clut4(logical, bytes, clut, first, end);
                }
                break;
        }
    }
    registers.start_address = a + consumed;
    line.advance = consumed;
}
