/*
 * Builds a colour table and a resource tree as big-endian bytes in zero-filled vectors, so fields
 * that are not set stay 0; the tree's records and both its counts come from the one list in
 * sample_zones().
 */
#include "sample/sample_zones.h"

#include "sample/sample_tree.h"

namespace {

constexpr size_t kZoneRecordSize = 122;

// High byte first; the indexing is unchecked, so at + 1 must lie inside the vector.
void put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    bytes[at] = static_cast<uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<uint8_t>(value);
}

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    put16(bytes, at, value >> 16);
    put16(bytes, at + 2, value & 0xFFFF);
}

}  // namespace

const std::vector<SampleZone>& sample_zones() {
    static const std::vector<SampleZone> zones = {{40, 60, 121, 100}, {200, 60, 300, 140}, {-3, 180, 0, 230}};
    return zones;
}

std::vector<uint8_t> sample_zone_colours() {
    std::vector<uint8_t> table(4 + 4 * 256, 0);
    put32(table, 0, 256);
    // Entry 3, for example, is red 3, green 129, blue 252, stored as the long 0x000381FC.
    for (uint32_t k = 0; k < 256; k++) put32(table, 4 + 4 * k, k << 16 | (128 + k / 2) << 8 | (255 - k));
    return table;
}

std::vector<uint8_t> sample_zone_tree() {
    const std::vector<SampleZone>& zones = sample_zones();
    std::vector<uint8_t> records(kZoneRecordSize * zones.size(), 0);
    for (size_t i = 0; i < zones.size(); i++) {
        const size_t at = i * kZoneRecordSize;
        // A negative edge keeps its two's complement form: the third zone's left of -3 becomes the
        // bytes FF FD.
        put16(records, at + 6, static_cast<uint16_t>(zones[i].left));
        put16(records, at + 8, static_cast<uint16_t>(zones[i].top));
        put16(records, at + 10, static_cast<uint16_t>(zones[i].right));
        put16(records, at + 12, static_cast<uint16_t>(zones[i].bottom));
        put32(records, at + 18, 0xFFFFFFFF);
        put32(records, at + 22, static_cast<uint32_t>(i));
    }
    const int32_t count = static_cast<int32_t>(zones.size());
    return sample_tree_bytes(sample_tree_group({{"zone", sample_tree_reference(records, count)},
                                                {"exits", sample_tree_reference({}, count)}}));
}
