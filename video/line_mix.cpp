#include "video/line_mix.h"

#include <algorithm>
#include <cstdint>

#include "video/field_render.h"
#include "video/mix_pixels.h"
#include "video/plane_decode.h"
#include "video/video_state.h"

namespace {

// What region control words set; it changes only at a word's x position.
struct RegionState {
    int32_t weight[2];
    uint32_t flag[2];
};

// A stretch of the line [x, next span's x) with one region state.
struct Span {
    int x;
    RegionState state;
};

constexpr int kMaxSpans = 9;  // the line's start and one per region word

uint32_t region_operation(uint32_t word) { return (word >> 20) & 0xF; }

// Walks the region sets as the display does pixel by pixel: in each set a
// word takes effect at its x position but never before the word ahead of
// it, an operation 0 ends the set for the line, and at one x the words of
// set 0 act before those of set 1. Returns the number of spans.
int region_spans(const DisplayRegisters& r, Span* spans) {
    struct Event {
        int x, set;
        uint32_t word;
    };
    Event events[8];
    int count = 0;
    const bool two_sets = r.image_coding >> 19 & 1;
    const int sets = two_sets ? 2 : 1, words_per_set = two_sets ? 4 : 8;
    for (int set = 0; set < sets; set++) {
        int at = 0;
        for (int i = set * words_per_set; i < (set + 1) * words_per_set; i++) {
            const uint32_t word = r.region[i];
            if (region_operation(word) == 0) break;
            at = std::max(at, static_cast<int>(word & 0x3FF));
            if (at >= kFrameWidth) break;
            events[count++] = {at, set, word};
        }
    }
    std::stable_sort(events, events + count, [](const Event& p, const Event& q) { return p.x < q.x; });

    RegionState state = {{static_cast<int32_t>(r.plane[0].weight & 0x3F), static_cast<int32_t>(r.plane[1].weight & 0x3F)},
                         {0, 0}};
    int n = 0;
    spans[n++] = {0, state};
    for (int i = 0; i < count; i++) {
        const uint32_t word = events[i].word, operation = region_operation(word);
        const int flag = two_sets ? events[i].set : static_cast<int>(word >> 16 & 1);
        if (operation & 8) state.flag[flag] = operation & 1;
        if ((operation & 6) == 4) state.weight[0] = static_cast<int32_t>(word >> 10 & 0x3F);
        if ((operation & 6) == 6) state.weight[1] = static_cast<int32_t>(word >> 10 & 0x3F);
        if (spans[n - 1].x == events[i].x)
            spans[n - 1].state = state;
        else
            spans[n++] = {events[i].x, state};
    }
    return n;
}

// When a plane is transparent under its transparency mode, for one region state.
PlaneMix plane_mix(const DisplayRegisters& r, int plane, const RegionState& state) {
    const PlaneRegisters& p = r.plane[plane];
    const uint32_t mode = (r.transparency >> (plane * 8)) & 0xF;
    const uint32_t f0 = state.flag[0] ? ~0u : 0u, f1 = state.flag[1] ? ~0u : 0u;
    PlaneMix m = {};
    switch (mode) {
        case 0: m.always = ~0u; break;
        case 1: m.when_key = ~0u; break;
        case 2: m.when_bit = ~0u; break;
        case 3: m.always = f0; break;
        case 4: m.always = f1; break;
        case 5: m.always = f0; m.when_key = ~0u; break;
        case 6: m.always = f1; m.when_key = ~0u; break;
        case 9: m.when_not_key = ~0u; break;
        case 10: m.when_not_bit = ~0u; break;
        case 11: m.always = ~f0; break;
        case 12: m.always = ~f1; break;
        case 13: m.always = ~f0; m.when_not_key = ~0u; break;  // not (flag 0 and key)
        case 14: m.always = ~f1; m.when_not_key = ~0u; break;
        default: break;  // 7, 8, 15: never
    }
    if (video_render.decoded_line[plane].coding == kCodingOff) m.always = ~0u;
    m.key_colour = p.transparent_colour;
    m.key_mask = ~p.mask_colour & 0xFCFCFCu;
    m.weight = state.weight[plane];
    return m;
}

uint32_t backdrop_pixel(uint32_t backdrop) {
    // Levels 16, 126 and 235 stretched to the full range.
    const uint32_t on = backdrop & 8 ? 255 : 128;
    return (backdrop & 4 ? on : 0) << 16 | (backdrop & 2 ? on : 0) << 8 | (backdrop & 1 ? on : 0);
}

// Instructions give factors of 0-255; the mask keeps a damaged register from
// turning the group size into 0.
uint32_t mosaic_factor(const PlaneRegisters& p) { return p.mosaic_enable ? p.mosaic_factor & 0xFF : 1; }

// Each group of m logical pixels shows the colour of its first.
void mosaic_logical(const uint32_t* source, uint32_t* target, uint32_t m) {
    for (int k = 0; k < kLogicalPixels; k++) target[k] = source[k - k % m];
}

void mosaic_frame(const uint32_t* source, uint32_t* target, uint32_t m) {
    for (int x = 0; x < kFrameWidth; x++) target[x] = source[x - x % (2 * m)];
}

struct LineSources {
    const uint32_t* colour[2];
    const uint32_t* bits[2];
};

// Scratch for colours after mosaic and for lines widened to frame pixels.
alignas(16) uint32_t logical_scratch[2][kLogicalPixels];
alignas(16) uint32_t frame_colour_scratch[2][kFrameWidth];
alignas(16) uint32_t frame_bits_scratch[2][kFrameWidth];

LineSources logical_sources(const DisplayRegisters& r) {
    LineSources s;
    for (int plane = 0; plane < 2; plane++) {
        const DecodedLine& line = video_render.decoded_line[plane];
        s.colour[plane] = line.pairs;
        s.bits[plane] = line.transparent;
        const uint32_t m = mosaic_factor(r.plane[plane]);
        if (m > 1 && line.coding != kCodingOff) {
            mosaic_logical(line.pairs, logical_scratch[plane], m);
            s.colour[plane] = logical_scratch[plane];
        }
    }
    return s;
}

// Frame pixels [first, end) widened; mosaic widens the whole line.
LineSources frame_sources(const DisplayRegisters& r, int first, int end) {
    LineSources s;
    for (int plane = 0; plane < 2; plane++) {
        const DecodedLine& line = video_render.decoded_line[plane];
        uint32_t* colours = frame_colour_scratch[plane];
        uint32_t* bits = frame_bits_scratch[plane];
        const uint32_t m = mosaic_factor(r.plane[plane]);
        const bool mosaic = m > 1 && line.coding != kCodingOff;
        const int from = mosaic ? 0 : first, to = mosaic ? kFrameWidth : end;
        for (int x = from; x < to; x++) bits[x] = line.transparent[x >> 1];
        const uint32_t* source = line.colours;
        if (line.paired) {
            for (int x = from; x < to; x++) colours[x] = line.pairs[x >> 1];
            source = colours;
        }
        if (mosaic) {
            mosaic_frame(source, colours, m);  // in place is safe: a group's first pixel is read before it is written over
            source = colours;
        }
        s.colour[plane] = source;
        s.bits[plane] = bits;
    }
    return s;
}

}  // namespace

void video_mix_line(int line, int first, int end) {
    const DisplayRegisters& r = video_state.registers;
    uint32_t* row = video_render.field.output + static_cast<size_t>(line) * kFrameWidth;
    Span spans[kMaxSpans];
    const int span_count = region_spans(r, spans);

    PixelMix mix = {};
    const bool mixing_off = r.transparency >> 23 & 1;
    const bool b_in_front = (r.plane_order & 7) == 1;
    mix.a_front = mixing_off && !b_in_front ? ~0u : 0u;
    mix.b_front = mixing_off && b_in_front ? ~0u : 0u;
    mix.backdrop = backdrop_pixel(r.backdrop);

    // Lines whose frame pixels come in equal pairs are mixed once per pair,
    // unless a region word splits a pair.
    bool by_pairs = true;
    for (int plane = 0; plane < 2; plane++)
        if (!video_render.decoded_line[plane].paired && video_render.decoded_line[plane].coding != kCodingOff) by_pairs = false;
    for (int i = 0; i < span_count; i++)
        if (spans[i].x & 1) by_pairs = false;

    const LineSources s = by_pairs ? logical_sources(r) : frame_sources(r, first, end);
    for (int i = 0; i < span_count; i++) {
        const int from = std::max(spans[i].x, first), to = std::min(i + 1 < span_count ? spans[i + 1].x : kFrameWidth, end);
        if (from >= to) continue;
        mix.plane[0] = plane_mix(r, 0, spans[i].state);
        mix.plane[1] = plane_mix(r, 1, spans[i].state);
        if (by_pairs) {
            const int k = from / 2;
            mix_pixels(s.colour[0] + k, s.bits[0] + k, s.colour[1] + k, s.bits[1] + k, row + from, (to - from) / 2,
                       mix, true);
        } else {
            mix_pixels(s.colour[0] + from, s.bits[0] + from, s.colour[1] + from, s.bits[1] + from, row + from,
                       to - from, mix, false);
        }
    }
}
