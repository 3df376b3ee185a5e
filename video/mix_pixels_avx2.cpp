// The mix with AVX2, eight pixels a step; used where the processor has it.
#if defined(__x86_64__) || defined(__i386__)
#pragma GCC target("avx2")
#include <immintrin.h>

#include "video/mix_vector.h"

namespace {

// Supplies the same operation names as Sse2Ops, which mix_run is written against; an operation
// added to the mix is needed in both.
struct Avx2Ops {
    using V = __m256i;
    static constexpr int kPixels = 8;
    // Unaligned loads, because a stretch may begin at a pixel that is not a multiple of eight.
    static V load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    // Each pixel twice: the 128-bit halves of the unpacked words are put back in order.
    static void store_twice(uint32_t* p, V v) {
        // Pixels 0-7 unpack to low = 0 0 1 1 | 4 4 5 5 and high = 2 2 3 3 | 6 6 7 7; selector 0x20
        // joins the lower halves, 0x31 the upper ones.
        const V low = _mm256_unpacklo_epi32(v, v), high = _mm256_unpackhi_epi32(v, v);
        store(p, _mm256_permute2x128_si256(low, high, 0x20));
        store(p + 8, _mm256_permute2x128_si256(low, high, 0x31));
    }
    static V set32(uint32_t x) { return _mm256_set1_epi32(static_cast<int>(x)); }
    static V set16(int16_t x) { return _mm256_set1_epi16(x); }
    static V zero() { return _mm256_setzero_si256(); }
    static V and_(V a, V b) { return _mm256_and_si256(a, b); }
    static V or_(V a, V b) { return _mm256_or_si256(a, b); }
    static V xor_(V a, V b) { return _mm256_xor_si256(a, b); }
    static V andnot(V a, V b) { return _mm256_andnot_si256(a, b); }  // ~a & b
    static V eq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V mulhi16(V a, V b) { return _mm256_mulhi_epi16(a, b); }
    static V mulhu16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    template <int n>
    static V srai16(V a) { return _mm256_srai_epi16(a, n); }
    static V min16(V a, V b) { return _mm256_min_epi16(a, b); }
    static V max16(V a, V b) { return _mm256_max_epi16(a, b); }
    // Within each 128-bit half, as the pack below undoes it.
    static V low8(V a) { return _mm256_unpacklo_epi8(a, zero()); }
    static V high8(V a) { return _mm256_unpackhi_epi8(a, zero()); }
    // Selects pixels 0, 1, 4 and 5, the same as low8, so each mask lands on its own pixel's four
    // channels.
    static V low32(V a) { return _mm256_unpacklo_epi32(a, a); }
    static V high32(V a) { return _mm256_unpackhi_epi32(a, a); }
    // Saturating: a stretched channel of 278 becomes 255 here.
    static V pack16(V a, V b) { return _mm256_packus_epi16(a, b); }
};

}  // namespace

int mix_pixels_avx2(const uint32_t* ca, const uint32_t* ba, const uint32_t* cb, const uint32_t* bb, uint32_t* out,
                    int count, const PixelMix& mix, bool duplicate) {
    // Returns the pixels done, a multiple of eight: count 20 gives 16, and mix_pixels mixes the
    // other four.
    return mix_vectors<Avx2Ops>(ca, ba, cb, bb, out, count, mix, duplicate);
}
#endif
