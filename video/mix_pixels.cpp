#include "video/mix_pixels.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Per channel v of a visible plane the weighted value is (v - 16) x w / 63 + 16;
// the planes' weighted values add up over the black level 16 (mixing on) or
// the front one is taken (mixing off). The sum s is then stretched from the
// video range 16-235 to 0-255: (s - 16) x 255 / 219. With q = (v - 16) x w / 63
// per plane and y = qA + qB clamped to 0-239 (a plane that is not used adds
// 0), the channel is y + y x 36 / 219, at most 255. Divisions truncate
// toward zero; y x 36 / 219 = (y x 10774) >> 16 for every y in 0-239, and
// (x x 16645) >> 20, plus 1 for negative x, is x / 63 for |x| <= 16065.

namespace {

inline uint32_t plane_transparent(const PlaneMix& p, uint32_t colour, uint32_t bit) {
    const uint32_t key = ((colour ^ p.key_colour) & p.key_mask) == 0 ? ~0u : 0u;
    return p.always | (key & p.when_key) | (~key & p.when_not_key) | (bit & p.when_bit) | (~bit & p.when_not_bit);
}

inline int weighted_offset(uint32_t colour, int shift, int weight) {
    const int v = static_cast<int>((colour >> shift) & 0xFF);
    return (v - 16) * weight / 63;
}

uint32_t mix_pixel(uint32_t colour_a, uint32_t bit_a, uint32_t colour_b, uint32_t bit_b, const PixelMix& mix) {
    const uint32_t ta = plane_transparent(mix.plane[0], colour_a, bit_a);
    const uint32_t tb = plane_transparent(mix.plane[1], colour_b, bit_b);
    if (ta & tb) return mix.backdrop;
    const uint32_t use_a = ~(ta | (mix.b_front & ~tb));
    const uint32_t use_b = ~(tb | (mix.a_front & ~ta));
    uint32_t pixel = use_a & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        int y = 0;
        if (use_a) y += weighted_offset(colour_a, shift, mix.plane[0].weight);
        if (use_b) y += weighted_offset(colour_b, shift, mix.plane[1].weight);
        y = std::clamp(y, 0, 239);
        pixel |= static_cast<uint32_t>(std::min(255, y + ((y * 10774) >> 16))) << shift;
    }
    return pixel;
}

#if defined(__SSE2__)

struct PlaneVectors {
    __m128i always, when_key, when_not_key, when_bit, when_not_bit, key_colour, key_mask, weight;
    bool weighted;  // weight below 63
    explicit PlaneVectors(const PlaneMix& p)
        : always(_mm_set1_epi32(static_cast<int>(p.always))),
          when_key(_mm_set1_epi32(static_cast<int>(p.when_key))),
          when_not_key(_mm_set1_epi32(static_cast<int>(p.when_not_key))),
          when_bit(_mm_set1_epi32(static_cast<int>(p.when_bit))),
          when_not_bit(_mm_set1_epi32(static_cast<int>(p.when_not_bit))),
          key_colour(_mm_set1_epi32(static_cast<int>(p.key_colour))),
          key_mask(_mm_set1_epi32(static_cast<int>(p.key_mask))),
          weight(_mm_set1_epi16(static_cast<int16_t>(p.weight))),
          weighted(p.weight != 63) {}
};

inline __m128i transparent4(const PlaneVectors& p, __m128i colour, __m128i bit) {
    const __m128i key = _mm_cmpeq_epi32(_mm_and_si128(_mm_xor_si128(colour, p.key_colour), p.key_mask),
                                        _mm_setzero_si128());
    const __m128i by_key = _mm_or_si128(_mm_and_si128(key, p.when_key), _mm_andnot_si128(key, p.when_not_key));
    const __m128i by_bit = _mm_or_si128(_mm_and_si128(bit, p.when_bit), _mm_andnot_si128(bit, p.when_not_bit));
    return _mm_or_si128(p.always, _mm_or_si128(by_key, by_bit));
}

// (v - 16) x w / 63 for eight 16-bit channel values.
inline __m128i offset8(const PlaneVectors& p, __m128i channels) {
    const __m128i x = _mm_sub_epi16(channels, _mm_set1_epi16(16));
    if (!p.weighted) return x;
    const __m128i product = _mm_mullo_epi16(x, p.weight);
    const __m128i floor = _mm_srai_epi16(_mm_mulhi_epi16(product, _mm_set1_epi16(16645)), 4);
    return _mm_sub_epi16(floor, _mm_srai_epi16(product, 15));
}

// The finished channels from y = qA + qB.
inline __m128i stretch8(__m128i y) {
    y = _mm_min_epi16(_mm_max_epi16(y, _mm_setzero_si128()), _mm_set1_epi16(239));
    return _mm_add_epi16(y, _mm_mulhi_epu16(y, _mm_set1_epi16(static_cast<int16_t>(10774))));
}

inline __m128i mix4(__m128i colour_a, __m128i bit_a, __m128i colour_b, __m128i bit_b, const PlaneVectors& a,
                    const PlaneVectors& b, __m128i a_front, __m128i b_front, __m128i backdrop) {
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi32(-1);
    const __m128i ta = transparent4(a, colour_a, bit_a), tb = transparent4(b, colour_b, bit_b);
    const __m128i use_a = _mm_andnot_si128(_mm_or_si128(ta, _mm_andnot_si128(tb, b_front)), ones);
    const __m128i use_b = _mm_andnot_si128(_mm_or_si128(tb, _mm_andnot_si128(ta, a_front)), ones);
    const __m128i y_low = _mm_add_epi16(
        _mm_and_si128(offset8(a, _mm_unpacklo_epi8(colour_a, zero)), _mm_unpacklo_epi32(use_a, use_a)),
        _mm_and_si128(offset8(b, _mm_unpacklo_epi8(colour_b, zero)), _mm_unpacklo_epi32(use_b, use_b)));
    const __m128i y_high = _mm_add_epi16(
        _mm_and_si128(offset8(a, _mm_unpackhi_epi8(colour_a, zero)), _mm_unpackhi_epi32(use_a, use_a)),
        _mm_and_si128(offset8(b, _mm_unpackhi_epi8(colour_b, zero)), _mm_unpackhi_epi32(use_b, use_b)));
    const __m128i channels = _mm_and_si128(_mm_packus_epi16(stretch8(y_low), stretch8(y_high)),
                                           _mm_set1_epi32(0x00FFFFFF));
    const __m128i pixels = _mm_or_si128(channels, _mm_and_si128(use_a, _mm_set1_epi32(static_cast<int>(0xFF000000u))));
    const __m128i both = _mm_and_si128(ta, tb);
    return _mm_or_si128(_mm_andnot_si128(both, pixels), _mm_and_si128(both, backdrop));
}

#endif

}  // namespace

void mix_pixels(const uint32_t* colour_a, const uint32_t* bits_a, const uint32_t* colour_b, const uint32_t* bits_b,
                uint32_t* out, int count, const PixelMix& mix, bool duplicate) {
    int i = 0;
#if defined(__SSE2__)
    const PlaneVectors a(mix.plane[0]), b(mix.plane[1]);
    const __m128i a_front = _mm_set1_epi32(static_cast<int>(mix.a_front));
    const __m128i b_front = _mm_set1_epi32(static_cast<int>(mix.b_front));
    const __m128i backdrop = _mm_set1_epi32(static_cast<int>(mix.backdrop));
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = mix4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colour_a + i)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(bits_a + i)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour_b + i)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(bits_b + i)), a, b, a_front,
                                    b_front, backdrop);
        if (duplicate) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi32(pixels, pixels));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 4), _mm_unpackhi_epi32(pixels, pixels));
        } else {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), pixels);
        }
    }
#endif
    for (; i < count; i++) {
        const uint32_t pixel = mix_pixel(colour_a[i], bits_a[i], colour_b[i], bits_b[i], mix);
        if (duplicate) {
            out[2 * i] = out[2 * i + 1] = pixel;
        } else {
            out[i] = pixel;
        }
    }
}
