#include "video/line_memo.h"

#include <cstring>

#include "machine/memory.h"
#include "video/field_render.h"
#include "video/mix_pixels.h"
#include "video/plane_decode.h"

namespace {

// Lines of every coding but run-length read at most 384 bytes of a range;
// a run-length line of many short runs is rendered each field.
constexpr uint32_t kKeptBytes = 768;
constexpr int kRanges = 2 * kPlanes;

struct LineMemo {
    alignas(64) DisplayRegisters registers;  // aligned: a copy of it is made for each line
    MixKernel kernel;  // tests render with each kernel in turn
    int32_t ranges;
    uint32_t address[kRanges];
    uint32_t count[kRanges];
    uint32_t advance[kPlanes];
    uint8_t bytes[kRanges][kKeptBytes];
};
LineMemo memo[kDisplayLines];

// The bytes from `address` on, each address reduced to 24 bits, as the
// decoding read them.
bool bytes_equal(uint32_t address, uint32_t count, const uint8_t* kept) {
    const uint32_t at = address & kAddressMask;
    if (at + count <= kMemorySize) return std::memcmp(emulated_memory + at, kept, count) == 0;
    for (uint32_t i = 0; i < count; i++)
        if (emulated_memory[(address + i) & kAddressMask] != kept[i]) return false;
    return true;
}

void copy_bytes(uint32_t address, uint32_t count, uint8_t* kept) {
    const uint32_t at = address & kAddressMask;
    if (at + count <= kMemorySize) {
        std::memcpy(kept, emulated_memory + at, count);
        return;
    }
    for (uint32_t i = 0; i < count; i++) kept[i] = emulated_memory[(address + i) & kAddressMask];
}

}  // namespace

bool line_memo_matches(int line, const DisplayRegisters& registers) {
    // The bytes first: in a moving picture they are what changed.
    const LineMemo& m = memo[line];
    for (int i = 0; i < m.ranges; i++)
        if (!bytes_equal(m.address[i], m.count[i], m.bytes[i])) return false;
    return m.kernel == mix_kernel_in_use() && std::memcmp(&m.registers, &registers, sizeof registers) == 0;
}

void line_memo_replay(int line, DisplayRegisters& registers, bool recording) {
    for (int plane = 0; plane < kPlanes; plane++) {
        uint32_t& start = registers.plane[plane].start_address;
        if (recording) {
            video_render.line_log.coding[plane][line] = (registers.image_coding >> (plane * 8)) & 0xF;
            video_render.line_log.start_address[plane][line] = start;
        }
        start += memo[line].advance[plane];
    }
}

void line_memo_begin(int line, const DisplayRegisters& registers) {
    memo[line].registers = registers;
    memo[line].kernel = mix_kernel_in_use();
}

bool line_memo_end(int line) {
    LineMemo& m = memo[line];
    m.ranges = 0;
    for (int plane = 0; plane < kPlanes; plane++) {
        const DecodedLine& decoded = video_render.decoded_line[plane];
        m.advance[plane] = decoded.advance;
        for (int i = 0; i < decoded.reads; i++) {
            if (decoded.read_count[i] > kKeptBytes) return false;
            m.address[m.ranges] = decoded.read_address[i];
            m.count[m.ranges] = decoded.read_count[i];
            copy_bytes(m.address[m.ranges], m.count[m.ranges], m.bytes[m.ranges]);
            m.ranges++;
        }
    }
    return true;
}
