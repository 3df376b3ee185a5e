// The CRC against the polynomial taken bit by bit: every length around the
// folding path's 64-byte and 16-byte steps, at unaligned starts, continued
// over a split, and the catalogue's check value.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "base/crc32.h"

namespace {

// Complements the CRC on the way in and again on the way out, so a returned value can be passed
// back as the start for the bytes that follow.
uint32_t crc_bit_by_bit(uint32_t crc, const uint8_t* p, size_t size) {
    uint32_t c = ~crc;
    for (size_t i = 0; i < size; i++) {
        c ^= p[i];
        // Low bit first, with the polynomial in its reflected form: a set bit is shifted out and
        // the polynomial folded in, a clear one is only shifted out.
        for (int bit = 0; bit < 8; bit++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

std::vector<uint8_t> random_bytes(size_t size) {
    // The fixed seed gives the same bytes on every run, so a failing start and size can be
    // reproduced.
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

TEST(Crc32, CheckValue) { EXPECT_EQ(crc32_update(kCrc32Start, "123456789", 9), 0xCBF43926u); }

TEST(Crc32, EveryLengthAndStartAgreesWithTheBitwiseCrc) {
    const std::vector<uint8_t> bytes = random_bytes(700);
    // Start plus size stops at 600, inside the 700 bytes.
    for (size_t start = 0; start < 4; start++)
        for (size_t size = 0; size + start <= 600; size++)
            ASSERT_EQ(crc32_update(0x12345678, bytes.data() + start, size),
                      crc_bit_by_bit(0x12345678, bytes.data() + start, size))
                << "start " << start << " size " << size;
}

TEST(Crc32, ContinuesOverASplitAndALargeBuffer) {
    const std::vector<uint8_t> bytes = random_bytes(1 << 20);
    const uint32_t whole = crc_bit_by_bit(kCrc32Start, bytes.data(), bytes.size());
    EXPECT_EQ(crc32_update(kCrc32Start, bytes.data(), bytes.size()), whole);
    // The first part's CRC starts the second; 524288 halves the buffer.
    for (size_t split : {1, 63, 64, 65, 1000, 524288})
        EXPECT_EQ(crc32_update(crc32_update(kCrc32Start, bytes.data(), split), bytes.data() + split, bytes.size() - split),
                  whole)
            << "split at " << split;
}

}  // namespace
