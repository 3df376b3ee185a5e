/*
 * Turns the two planes' colours and transparency bits into finished frame pixels with the kernel
 * held in kernel_in_use. mix_pixels hands the stretch to that kernel, which mixes whole groups and
 * returns how many pixels it did; the scalar mix_pixel then finishes the remainder, or does the
 * whole stretch when no vector kernel runs. Scalar and vector forms must therefore agree exactly,
 * or the join would show within a row.
 */
#include "video/mix_pixels.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>

#include "video/mix_vector.h"
#endif

#if defined(__x86_64__) || defined(__i386__)
// Built with AVX2 instructions, so it may run only on a processor that has them; kernel_in_use is
// capped by host_best_kernel to ensure this.
int mix_pixels_avx2(const uint32_t* ca, const uint32_t* ba, const uint32_t* cb, const uint32_t* bb, uint32_t* out,
                    int count, const PixelMix& mix, bool duplicate);
#endif

namespace {

// The mix of one pixel, the same sums as the vector form (mix_vector.h).
uint32_t plane_transparent(const PlaneMix& p, uint32_t colour, uint32_t bit) {
    const uint32_t key = ((colour ^ p.key_colour) & p.key_mask) == 0 ? ~0u : 0u;
    return p.always | (key & p.when_key) | (~key & p.when_not_key) | (bit & p.when_bit) | (~bit & p.when_not_bit);
}

// Signed offset from black level 16, truncated toward zero: v = 0 at weight 32 gives -512 / 63 =
// -8.
int weighted_offset(uint32_t colour, int shift, int weight) {
    const int v = static_cast<int>((colour >> shift) & 0xFF);
    return (v - 16) * weight / 63;
}

uint32_t mix_pixel(uint32_t colour_a, uint32_t bit_a, uint32_t colour_b, uint32_t bit_b, const PixelMix& mix) {
    const uint32_t ta = plane_transparent(mix.plane[0], colour_a, bit_a);
    const uint32_t tb = plane_transparent(mix.plane[1], colour_b, bit_b);
    if (ta & tb) return mix.backdrop;
    // A plane adds its colour unless it is transparent or, with mixing off, a visible plane in
    // front hides it; a transparent front plane lets the other through.
    const uint32_t use_a = ~(ta | (mix.b_front & ~tb));
    const uint32_t use_b = ~(tb | (mix.a_front & ~ta));
    uint32_t pixel = use_a & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        int y = 0;
        if (use_a) y += weighted_offset(colour_a, shift, mix.plane[0].weight);
        if (use_b) y += weighted_offset(colour_b, shift, mix.plane[1].weight);
        // Clamped after both planes are added, so a negative offset of one still lowers the other.
        // Level 235 at weight 63 gives y = 219, and 219 + 36 = 255.
        y = std::clamp(y, 0, 239);
        pixel |= static_cast<uint32_t>(std::min(255, y + ((y * 10774) >> 16))) << shift;
    }
    return pixel;
}

#if defined(__SSE2__)
struct Sse2Ops {
    using V = __m128i;
    static constexpr int kPixels = 4;
    static V load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static void store_twice(uint32_t* p, V v) {
        store(p, _mm_unpacklo_epi32(v, v));
        store(p + 4, _mm_unpackhi_epi32(v, v));
    }
    static V set32(uint32_t x) { return _mm_set1_epi32(static_cast<int>(x)); }
    static V set16(int16_t x) { return _mm_set1_epi16(x); }
    static V zero() { return _mm_setzero_si128(); }
    static V and_(V a, V b) { return _mm_and_si128(a, b); }
    static V or_(V a, V b) { return _mm_or_si128(a, b); }
    static V xor_(V a, V b) { return _mm_xor_si128(a, b); }
    static V andnot(V a, V b) { return _mm_andnot_si128(a, b); }  // ~a & b
    static V eq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    static V add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    // Signed, since products are negative for channels below 16: -512 gives a high half of -131,
    // shifted to -9, and subtracting the sign (-1) yields -8, as in weighted_offset.
    static V mulhi16(V a, V b) { return _mm_mulhi_epi16(a, b); }
    static V mulhu16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    template <int n>
    static V srai16(V a) { return _mm_srai_epi16(a, n); }
    static V min16(V a, V b) { return _mm_min_epi16(a, b); }
    static V max16(V a, V b) { return _mm_max_epi16(a, b); }
    static V low8(V a) { return _mm_unpacklo_epi8(a, zero()); }
    static V high8(V a) { return _mm_unpackhi_epi8(a, zero()); }
    static V low32(V a) { return _mm_unpacklo_epi32(a, a); }
    static V high32(V a) { return _mm_unpackhi_epi32(a, a); }
    // Saturates at 255, which stands in for the scalar form's std::min.
    static V pack16(V a, V b) { return _mm_packus_epi16(a, b); }
};
#endif

MixKernel host_best_kernel() {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2")) return kMixAvx2;
#endif
#if defined(__SSE2__)
    return kMixSse2;
#else
    return kMixScalar;
#endif
}

MixKernel kernel_in_use = host_best_kernel();

}  // namespace

MixKernel mix_best_kernel() { return host_best_kernel(); }

MixKernel mix_kernel_in_use() { return kernel_in_use; }

// MixKernel runs from slowest to fastest, so the minimum falls back to the best supported kernel.
void mix_use_kernel(MixKernel kernel) { kernel_in_use = std::min(kernel, host_best_kernel()); }

void mix_pixels(const uint32_t* colour_a, const uint32_t* bits_a, const uint32_t* colour_b, const uint32_t* bits_b,
                uint32_t* out, int count, const PixelMix& mix, bool duplicate) {
    int i = 0;
    switch (kernel_in_use) {
#if defined(__x86_64__) || defined(__i386__)
        case kMixAvx2: i = mix_pixels_avx2(colour_a, bits_a, colour_b, bits_b, out, count, mix, duplicate); break;
#endif
#if defined(__SSE2__)
        case kMixSse2: i = mix_vectors<Sse2Ops>(colour_a, bits_a, colour_b, bits_b, out, count, mix, duplicate); break;
#endif
        default: break;
    }
    // With AVX2 and count 10, i starts at 8 and two pixels are left.
    for (; i < count; i++) {
        const uint32_t pixel = mix_pixel(colour_a[i], bits_a[i], colour_b[i], bits_b[i], mix);
        if (duplicate) {
            out[2 * i] = out[2 * i + 1] = pixel;
        } else {
            out[i] = pixel;
        }
    }
}
