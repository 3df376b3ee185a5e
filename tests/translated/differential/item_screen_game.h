// The machine the item screen's entry, reveal and transitions run on in
// their tables: a GameState with the records it points to, the item-screen
// record, and the machine the callees need as they are (scene_machine).
#pragma once
#include <cstdint>

#include "machine/memory.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace item_screen_game {

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kItemRecordCell = kModuleA6 - 0x7fd4;
constexpr uint32_t kGameState = 0x20000;
// The records GameState points to, after it; plane B's picture buffer is
// placed so that the record enter_item_screen puts at its +65856 lies here.
constexpr uint32_t kTimer = 0x23000, kInput = 0x23100, kCursor = 0x23180, kItemRecord = 0x23200,
                   kTree = 0x23400, kRecordsEnd = 0x26000;
constexpr uint32_t kPlaneB = 0x24800 - 65856;
constexpr uint32_t kVideoPath = 0x31, kAudioPath = 0x44;
// Data-area addresses the routines pass on.
constexpr uint32_t kPairs4 = 0x140e66, kPairs8 = 0x140e96, kPairs304 = 0x140ec6, kAreaTable = 0x140ef6,
                   kItemPointer = 0x140f32;

inline uint32_t g(uint32_t offset) { return kGameState + offset; }
inline void put(uint32_t offset, uint32_t value) { cpu_write32(g(offset), value); }
inline void put16(uint32_t offset, uint16_t value) { cpu_write16(g(offset), value); }
inline uint32_t field(uint32_t offset) { return cpu_read32(g(offset)); }
inline uint32_t record(uint32_t offset) { return cpu_read32(kItemRecord + offset); }
// Each buffer long a value of its own.
inline uint32_t buffer(uint32_t offset) { return 0x00500000 + offset * 0x10; }

// GameState and its records random, the pointers in place.
inline void item_game(Generator& gen) {
    for (uint32_t p = kGameState; p < kRecordsEnd; p += 4) cpu_write32(p, gen.any());
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kItemRecordCell, kItemRecord);
    put(4, kCursor);
    put(8, kVideoPath);
    put16(12, static_cast<uint16_t>(gen.below(2)));
    put16(14, static_cast<uint16_t>(gen.below(2)));
    put(162, buffer(162));
    put(166, kPlaneB);
    put(178, kTimer);
    put(4796, buffer(4796));
    put(6780, kInput);
    put(6802, buffer(6802));
    put(6914, kAudioPath);
    cpu_write32(kItemRecord + 8, kTree);
}

// The page's two box tables that the record's +12 (122-byte boxes) and +16
// (30-byte boxes) name: `buttons` and `areas` records, the last one flagged
// (bit 3 of its first byte).
constexpr uint32_t kButtonBoxes = 0x25000, kAreaBoxes = 0x25400;
inline void box_table(uint32_t at, uint32_t size, uint32_t count, Generator& gen) {
    for (uint32_t k = 0; k < count; k++) {
        const uint32_t box = at + size * k;
        for (uint32_t p = box; p < box + size; p++) cpu_write8(p, static_cast<uint8_t>(gen.any()));
        cpu_write8(box, static_cast<uint8_t>((cpu_read8(box) & ~8u) | (k + 1 == count ? 8u : 0u)));
    }
}

// item_game on the machine the real callees need: the display record and
// cursor object (at kCursor) in GameState, both box tables in place.
inline void item_machine(Generator& gen) {
    item_game(gen);
    scene_machine::make(kGameState, kCursor);
    box_table(kButtonBoxes, 122, 1 + gen.below(4), gen);
    box_table(kAreaBoxes, 30, 1 + gen.below(4), gen);
    cpu_write32(kItemRecord + 12, kButtonBoxes);
    cpu_write32(kItemRecord + 16, kAreaBoxes);
}

// The compared memory of an item-screen table on the real callees.
inline std::vector<MemoryRange> item_machine_compared() {
    std::vector<MemoryRange> ranges = {{kStackTop - 0x400, kStackTop}, {kGameState, kRecordsEnd}};
    for (const MemoryRange& r : scene_machine::compared()) ranges.push_back(r);
    return ranges;
}

}  // namespace item_screen_game
}  // namespace differential
