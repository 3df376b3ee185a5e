// Bytes of the sample disc's generated files: big-endian words and longs
// written in place, and a fill padded to the sectors that carry it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace sample_bytes {

inline void put16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value >> 8);
    out[at + 1] = static_cast<uint8_t>(value);
}

inline void put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    put16(out, at, static_cast<uint16_t>(value >> 16));
    put16(out, at + 2, static_cast<uint16_t>(value));
}

// `what` names the file in the error when the fill does not fit.
inline void append_fill(std::vector<uint8_t>& out, std::vector<uint8_t> fill, size_t room, const char* what) {
    if (fill.size() > room) throw std::runtime_error(std::string(what) + ": a fill takes more than its sectors hold");
    fill.resize(room, 0);
    out.insert(out.end(), fill.begin(), fill.end());
}

}  // namespace sample_bytes
