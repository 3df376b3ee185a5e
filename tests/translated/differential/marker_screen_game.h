// The machine the marker screen's routines run on in their tables: a
// GameState with the progress record, the input and cursor objects, the
// cell array, the played image table and tree, the screen they are drawn
// on, and the machine the callees need as they are (scene_machine).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/memory.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace marker_screen_game {

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kProgress = 0x23000, kInput = 0x23400, kCursor = 0x23480, kCells = 0x23800,
                   kImageBlock = 0x24000, kTree = 0x24400, kCoordinates = 0x24500,
                   kSpecialEntry = 0x24700, kEnd = 0x25000;
constexpr uint32_t kVideoPath = 0x31;
constexpr uint32_t kItemPointer = 0x140f4a;
constexpr uint32_t kEnterItemScreen = 0x10ac48, kItemPlayHandler = 0x10a876;

inline uint32_t g(uint32_t offset) { return kGameState + offset; }
inline void put(uint32_t offset, uint32_t value) { cpu_write32(g(offset), value); }
inline void put16(uint32_t offset, uint16_t value) { cpu_write16(g(offset), value); }
inline uint32_t field(uint32_t offset) { return cpu_read32(g(offset)); }

// GameState and its records random, the pointers in place.
inline void marker_game(Generator& gen) {
    for (uint32_t p = kGameState; p < kEnd; p += 4) cpu_write32(p, gen.any());
    cpu_write32(kGameStateCell, kGameState);
    put(4, kCursor);
    put(8, kVideoPath);
    put16(12, static_cast<uint16_t>(gen.below(2)));
    put16(14, static_cast<uint16_t>(gen.below(2)));
    put(162, 0x00510000);
    put(166, kTree);
    put(4796, kImageBlock);
    put(6780, kInput);
    put(6802, 0x00520000);
    put(6908, kProgress);
    put(8092, kCells);
}

// The screen the markers are drawn on: data+0x2C names a record whose +0
// is the 384-byte-a-line buffer.
constexpr uint32_t kScreenRecordCell = kModuleA6 - 0x7fd4;
constexpr uint32_t kScreenRecord = kEnd - 0x40, kScreen = 0x60000, kScreenEnd = kScreen + 384 * 300;
// Image k of the played image table (four, as offsets from the block until
// relocate_offset_table makes them addresses): a picture of two pixel
// longs, one under the other.
inline uint32_t image_at(uint32_t k) { return kImageBlock + 0x40 + 0x20 * k; }
inline uint32_t image_pixels(uint32_t k) { return 0xA0A0A0A0u + 0x01010101u * k; }

// The played tree (kTree) as read from the disc: a group of three children
// named "crd" (a table whose element array is the coordinates, 16 of them),
// "cnt" (the count at +8) and "digits" (a reference to the special
// marker's word).
constexpr uint32_t kCoordinatesName = 0x10b87c, kCountName = 0x10b880, kSpecialName = 0x10b884;
inline void marker_tree(uint32_t count) {
    // The module's names of the three, between its routines.
    Generator::put(kCoordinatesName, "crd");
    Generator::put(kCountName, "cnt");
    Generator::put(kSpecialName, "digits");
    scene_machine::entry_tree(kTree, {{kCoordinatesName, 2, kCoordinates, 16},
                                      {kCountName, 3, 0, count},
                                      {kSpecialName, 1, kSpecialEntry, 0}});
}

// marker_game on the machine the real callees need: the display record and
// the cursor object (at kCursor) in GameState, the image table as read (its
// four pictures in place), the screen cleared, the tree with `count`
// markers at small coordinates.
inline void marker_machine(Generator& gen, uint32_t count = 6) {
    marker_game(gen);
    scene_machine::make(kGameState, kCursor);
    cpu_write32(kImageBlock, 4);
    for (uint32_t k = 0; k < 4; k++) {
        cpu_write32(kImageBlock + 8 + 4 * k, image_at(k) - kImageBlock);
        const uint32_t picture[6] = {0, 1, image_pixels(k), 380u << 16 | 1, image_pixels(k), 0};
        for (uint32_t w = 0; w < 6; w++) cpu_write32(image_at(k) + 4 * w, picture[w]);
    }
    cpu_write32(kScreenRecordCell, kScreenRecord);
    cpu_write32(kScreenRecord, kScreen);
    cpu_fill_memory(kScreen, 0, kScreenEnd - kScreen);
    for (uint32_t m = 0; m < 16; m++) {
        cpu_write16(kCoordinates + 4 * m, static_cast<uint16_t>(gen.below(16)));
        cpu_write16(kCoordinates + 4 * m + 2, static_cast<uint16_t>(gen.below(20)));
    }
    put16(4844, static_cast<uint16_t>(gen.below(32)));
    put16(4846, static_cast<uint16_t>(gen.below(40)));
    marker_tree(count);
}

// The screen after `drawings` {x, y, image} on a cleared one, as the
// picture format draws them: the image's long at (x, y) and under it.
struct Drawing {
    int x, y;
    uint32_t image;
};
inline std::vector<uint8_t> screen_with(const std::vector<Drawing>& drawings) {
    std::vector<uint8_t> screen(kScreenEnd - kScreen, 0);
    for (const Drawing& d : drawings)
        for (int line = 0; line < 2; line++)
            for (int b = 0; b < 4; b++)
                screen.at(static_cast<size_t>((d.y + line) * 384 + d.x + b)) =
                    static_cast<uint8_t>(image_pixels(d.image) >> (24 - 8 * b));
    return screen;
}
inline std::vector<uint8_t> screen_now() {
    std::vector<uint8_t> screen(kScreenEnd - kScreen);
    for (uint32_t k = 0; k < screen.size(); k++) screen[k] = cpu_read8(kScreen + k);
    return screen;
}

inline std::vector<MemoryRange> marker_machine_compared() {
    std::vector<MemoryRange> ranges = {{kStackTop - 0x400, kStackTop}, {kGameState, kEnd}, {kScreen, kScreenEnd}};
    for (const MemoryRange& r : scene_machine::compared()) ranges.push_back(r);
    return ranges;
}

}  // namespace marker_screen_game
}  // namespace differential
