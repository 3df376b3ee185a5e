#include "video/line_memo.h"

#include <algorithm>
#include <cstddef>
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
static_assert(kRanges == sizeof(LineMemoRanges::state) / sizeof(LineMemoRanges::state[0]));

struct LineMemo {
    alignas(64) DisplayRegisters registers;  // aligned: a copy of it is made for each line
    // Lines whose registers (but the start addresses) are the same share a
    // number: a line that starts as the line above did need not compare them.
    uint64_t registers_number;
    MixKernel kernel;  // tests render with each kernel in turn
    int32_t ranges;
    int32_t local;                // every logical pixel k depends on byte k >> shift of each range alone
    int32_t from_plane[kRanges];  // each range lies `offset` bytes on from this plane's start address
    uint32_t offset[kRanges];
    uint32_t count[kRanges];
    int32_t shift[kRanges];
    uint32_t advance[kPlanes];
    int32_t decode_kept[kPlanes];  // DecodedLine::kept of the last decoding
    uint8_t bytes[kRanges][kKeptBytes];
};
LineMemo memo[kDisplayLines];
uint64_t last_registers_number = 0;

// The bytes from `address` on, each address reduced to 24 bits, as the
// decoding read them.
bool bytes_equal(uint32_t address, uint32_t count, const uint8_t* kept) {
    const uint32_t at = address & kAddressMask;
    if (at + count <= kMemorySize) return std::memcmp(emulated_memory + at, kept, count) == 0;
    for (uint32_t i = 0; i < count; i++)
        if (emulated_memory[(address + i) & kAddressMask] != kept[i]) return false;
    return true;
}

uint64_t load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The first and last byte from `address` on that differ from `kept`, as
// bytes_equal reads them; false when none differs.
bool bytes_differ_at(uint32_t address, uint32_t count, const uint8_t* kept, uint32_t& first, uint32_t& last) {
    const uint32_t at = address & kAddressMask;
    if (at + count > kMemorySize) {
        first = kMemorySize;
        for (uint32_t i = 0; i < count; i++)
            if (emulated_memory[(address + i) & kAddressMask] != kept[i]) {
                first = std::min(first, i);
                last = i;
            }
        return first != kMemorySize;
    }
    const uint8_t* now = emulated_memory + at;
    if (std::memcmp(now, kept, count) == 0) return false;
    // Eight bytes a step from each end; a difference lies between.
    uint32_t low = 0, high = count;
    while (high - low >= 8 && load64(now + low) == load64(kept + low)) low += 8;
    while (high - low >= 8 && load64(now + high - 8) == load64(kept + high - 8)) high -= 8;
    while (now[low] == kept[low]) low++;
    while (now[high - 1] == kept[high - 1]) high--;
    first = low;
    last = high - 1;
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

// The registers but the planes' display start addresses.
bool equal_but_starts(const DisplayRegisters& x, const DisplayRegisters& y) {
    static_assert(offsetof(PlaneRegisters, start_address) == 0 && sizeof(PlaneRegisters::start_address) == 4);
    constexpr size_t a = offsetof(DisplayRegisters, plane[0]), b = offsetof(DisplayRegisters, plane[1]);
    const auto* p = reinterpret_cast<const uint8_t*>(&x);
    const auto* q = reinterpret_cast<const uint8_t*>(&y);
    return std::memcmp(p, q, a) == 0 && std::memcmp(p + a + 4, q + a + 4, b - a - 4) == 0 &&
           std::memcmp(p + b + 4, q + b + 4, sizeof x - b - 4) == 0;
}

// The registers the planes' decoding reads (but the start addresses, and
// the DYUV start values: DYUV lines are never kept, they are decoded again).
bool decode_inputs_equal(const DisplayRegisters& x, const DisplayRegisters& y) {
    for (int plane = 0; plane < kPlanes; plane++)
        if (x.plane[plane].parameters != y.plane[plane].parameters) return false;
    return x.image_coding == y.image_coding && std::memcmp(x.clut, y.clut, sizeof x.clut) == 0;
}

}  // namespace

LineMemoVerdict line_memo_compare(int line, const DisplayRegisters& registers, bool as_above, int& first, int& end,
                                  LineMemoRanges& found) {
    // The bytes first: in a moving picture they are what changed.
    const LineMemo& m = memo[line];
    first = kLogicalPixels;
    end = 0;
    for (int i = 0; i < kRanges; i++) found.state[i] = LineMemoRanges::kUnchecked;
    for (int i = 0; i < m.ranges; i++) {
        const uint32_t address = registers.plane[m.from_plane[i]].start_address + m.offset[i];
        if (!m.local) {
            if (!bytes_equal(address, m.count[i], m.bytes[i])) return LineMemoVerdict::kWhole;
            found.state[i] = LineMemoRanges::kEqual;
            continue;
        }
        uint32_t low = 0, high = 0;
        if (!bytes_differ_at(address, m.count[i], m.bytes[i], low, high)) {
            found.state[i] = LineMemoRanges::kEqual;
            continue;
        }
        found.state[i] = LineMemoRanges::kDiffers;
        found.low[i] = low;
        found.high[i] = high;
        first = std::min(first, static_cast<int>(low << m.shift[i]));
        end = std::max(end, static_cast<int>((high + 1) << m.shift[i]));
    }
    const bool registers_equal = (as_above && m.registers_number == memo[line - 1].registers_number) ||
                                 equal_but_starts(m.registers, registers);
    if (m.kernel == mix_kernel_in_use() && registers_equal)
        return first < end ? LineMemoVerdict::kPart : LineMemoVerdict::kKeep;
    // Bytes as they were and the decoding's registers too: only the mix changed.
    for (int i = 0; i < m.ranges; i++)
        if (found.state[i] != LineMemoRanges::kEqual) return LineMemoVerdict::kWhole;
    return decode_inputs_equal(m.registers, registers) ? LineMemoVerdict::kMix : LineMemoVerdict::kWhole;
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

bool line_memo_decode_kept(int line, int plane) { return memo[line].decode_kept[plane] != 0; }

uint32_t line_memo_advance(int line, int plane) { return memo[line].advance[plane]; }

void line_memo_begin(int line, const DisplayRegisters& registers, bool as_above) {
    memo[line].registers = registers;
    memo[line].registers_number = as_above ? memo[line - 1].registers_number : ++last_registers_number;
    memo[line].kernel = mix_kernel_in_use();
}

void line_memo_begin_part(int line, const DisplayRegisters& registers) {
    for (int plane = 0; plane < kPlanes; plane++)
        memo[line].registers.plane[plane].start_address = registers.plane[plane].start_address;
}

bool line_memo_end(int line, const LineMemoRanges* found) {
    LineMemo& m = memo[line];
    const int compared_ranges = found ? m.ranges : 0;
    m.ranges = 0;
    m.local = 1;
    for (int plane = 0; plane < kPlanes; plane++) {
        const DecodedLine& decoded = video_render.decoded_line[plane];
        const PlaneRegisters& own = m.registers.plane[plane];
        const bool mosaic = own.mosaic_enable && (own.mosaic_factor & 0xFF) > 1 && decoded.coding != kCodingOff;
        if (!decoded.local || mosaic) m.local = 0;
        m.advance[plane] = decoded.advance;
        m.decode_kept[plane] = decoded.kept;
        for (int i = 0; i < decoded.reads; i++) {
            if (decoded.read_count[i] > kKeptBytes) return false;
            const int r = m.ranges;
            const uint32_t offset = decoded.read_address[i] - m.registers.plane[decoded.read_plane[i]].start_address;
            // A range read where the comparison just read it needs only the
            // bytes it found different.
            const bool as_compared = r < compared_ranges && m.from_plane[r] == decoded.read_plane[i] &&
                                     m.offset[r] == offset && m.count[r] == decoded.read_count[i];
            m.from_plane[r] = decoded.read_plane[i];
            m.offset[r] = offset;
            m.count[r] = decoded.read_count[i];
            m.shift[r] = decoded.byte_shift;
            if (!as_compared || found->state[r] == LineMemoRanges::kUnchecked)
                copy_bytes(decoded.read_address[i], m.count[r], m.bytes[r]);
            else if (found->state[r] == LineMemoRanges::kDiffers)
                copy_bytes(decoded.read_address[i] + found->low[r], found->high[r] - found->low[r] + 1,
                           m.bytes[r] + found->low[r]);
            m.ranges++;
        }
    }
    return true;
}
