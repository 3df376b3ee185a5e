// CD-i ADPCM as the tests compute it, written from the format's own terms
// (sound units, floor division by powers of two, the four prediction
// filters), to check the decoder and to predict what the program plays.
#pragma once
#include <cstdint>
#include <vector>

struct ReferenceHistory {
    int32_t s1[2] = {0, 0};  // last output of left, right
    int32_t s2[2] = {0, 0};  // the one before
};

// Appends the samples of one 128-byte group to left and right (mono: the
// same samples to both).
void reference_decode_group(const uint8_t* group, uint8_t coding, ReferenceHistory& history,
                            std::vector<int16_t>& left, std::vector<int16_t>& right);

// A sound group whose unit u has parameter byte params[u] (units 0-7; the
// 8-bit layout reads 0-3) and whose sample words come from `seed`.
std::vector<uint8_t> reference_group(const std::vector<uint8_t>& params, uint32_t seed);
// `count` groups with varied ranges and filters.
std::vector<uint8_t> reference_groups(int count, uint32_t seed);

inline bool reference_is_stereo(uint8_t coding) { return (coding & 3) == 1; }
inline bool reference_is_8bit(uint8_t coding) { return ((coding >> 4) & 3) == 1; }
inline double reference_rate(uint8_t coding) { return ((coding >> 2) & 3) == 1 ? 18900.0 : 37800.0; }
