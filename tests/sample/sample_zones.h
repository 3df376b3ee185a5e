// The sample disc's zone scene, the project's own: its pictures are the
// choice screen's, its first data block a colour table, its second the
// resource tree whose "zone" entry holds the zone records and whose
// "exits" entry counts them.
#pragma once
#include <cstdint>
#include <vector>

struct SampleZone {
    int16_t left, top, right, bottom;
};

// The scene's zones, in record order.
const std::vector<SampleZone>& sample_zones();

// A 4-byte header (256, the number of colours), then 256 longs 0x00RRGGBB,
// colour k = (k, 128 + k / 2, 255 - k).
std::vector<uint8_t> sample_zone_colours();

// The resource tree: "zone" a reference to the 122-byte zone records
// (words +6..+12 the rectangle, long +18 -1 (no link), long +22 the
// record's own index), "exits" a reference whose count is the number of
// zones.
std::vector<uint8_t> sample_zone_tree();
