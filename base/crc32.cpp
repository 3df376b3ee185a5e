#include "base/crc32.h"

#include <array>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CRC32_FOLDING 1
#endif

namespace {

// Eight tables: bytes are taken eight at a time (a snapshot file runs to
// megabytes and is checked at every save and load).
using Crc32Tables = std::array<std::array<uint32_t, 256>, 8>;

constexpr Crc32Tables make_tables() {
    Crc32Tables tables{};
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; bit++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; i++)
        for (int t = 1; t < 8; t++) tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xFF];
    return tables;
}

constexpr Crc32Tables kTables = make_tables();

#ifdef CRC32_FOLDING
// Folding with carry-less multiplication (the processor's PCLMULQDQ), about
// ten times the tables' speed: four 16-byte lanes are folded forward 64
// bytes at a time, then into one lane, then reduced to 32 bits (Barrett).
// The constants are powers of x modulo the reflected polynomial. `size` is
// at least 64 and a multiple of 16; `c` is the running register, not
// inverted.
#define CRC32_TARGET __attribute__((target("pclmul,sse4.1")))
CRC32_TARGET inline __m128i load(const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
// The lane x carried forward by the distance of `k`, plus `next`.
CRC32_TARGET inline __m128i fold_into(__m128i x, __m128i k, __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00)), next);
}

CRC32_TARGET uint32_t fold(const uint8_t* p, size_t size, uint32_t c) {
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i x2 = load(p + 16), x3 = load(p + 32), x4 = load(p + 48);
    p += 64;
    size -= 64;
    for (; size >= 64; size -= 64, p += 64) {
        x1 = fold_into(x1, k1k2, load(p));
        x2 = fold_into(x2, k1k2, load(p + 16));
        x3 = fold_into(x3, k1k2, load(p + 32));
        x4 = fold_into(x4, k1k2, load(p + 48));
    }
    x1 = fold_into(x1, k3k4, x2);
    x1 = fold_into(x1, k3k4, x3);
    x1 = fold_into(x1, k3k4, x4);
    for (; size >= 16; size -= 16, p += 16) x1 = fold_into(x1, k3k4, load(p));
    // 128 bits to 64, then to 32 by Barrett reduction.
    __m128i x = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k3k4, 0x10));
    x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), k5, 0x00), _mm_srli_si128(x, 4));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32), poly, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), poly, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

bool can_fold() {
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}
#endif

}  // namespace

uint32_t crc32_update(uint32_t crc, const void* bytes, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint32_t c = ~crc;
#ifdef CRC32_FOLDING
    if (size >= 64 && can_fold()) {
        const size_t folded = size & ~size_t{15};
        c = fold(p, folded, c);
        p += folded;
        size -= folded;
    }
#endif
    for (; size >= 8; size -= 8, p += 8) {
        const uint32_t low = c ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
        c = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
            kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
    }
    for (; size > 0; size--, p++) c = kTables[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return ~c;
}
