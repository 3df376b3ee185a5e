// The pointer object's flag methods and its chain of items: stated results
// in both modes, and random objects and chains against the interpreter. The
// items' memory and the cursor come from the system through the game's own
// wrappers; a scripted kernel answers them.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/differential/library_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace pointer_items_table {
namespace {

using namespace library_machine;
using library_machine::in_both_modes;  // rather than the suite's, which passes the mode

constexpr uint32_t kLastBlock = kA6 - 0x749e;  // the memory wrapper keeps the last block granted here

// The cursor call fails (error 208) while kHideFails is set. Cursor calls:
// count, then the last one's path, D1 (group) and D2 (function).
constexpr uint32_t kHideFails = kTableCells;
constexpr uint32_t kCursorCount = kTableCells + 4, kCursorPath = kTableCells + 8, kCursorGroup = kTableCells + 12,
                   kCursorFunction = kTableCells + 16;

constexpr uint32_t kRequestColoured = 0x5C, kReturnMemory = 0x29, kSetStatus = 0x8E;

uint32_t cursor_call(uint32_t next) {
    cpu_write32(kCursorCount, cpu_read32(kCursorCount) + 1);
    cpu_write32(kCursorPath, static_cast<uint32_t>(cpu.d[0]));
    cpu_write32(kCursorGroup, static_cast<uint32_t>(cpu.d[1]));
    cpu_write32(kCursorFunction, static_cast<uint32_t>(cpu.d[2]));
    return cpu_read32(kHideFails) ? os9_fail(208, next) : os9_ok(next);
}

uint32_t answer(uint32_t code, uint32_t next) {
    switch (code) {
        case kRequestColoured:
            return coloured_request(next);
        case kReturnMemory:
            return memory_return(next);
        case kSetStatus:
            return cursor_call(next);
        default:
            return other_call(next, 208);
    }
}

constexpr uint32_t kSetBusy = 0x119bec, kHideCursor = 0x119c1a, kAddItem = 0x119c50, kUpdateItem = 0x119cdc,
                   kFindItem = 0x119d5c, kRemoveItem = 0x119d94;
constexpr uint32_t kObject = 0x20000;
constexpr uint32_t kBlock = kObject + 78;
constexpr uint32_t kItems = 0x24000;  // items built by the tests, 32 bytes apart
constexpr uint16_t kPath = 0xFFF3;    // sign-extended for the cursor call

const std::vector<MemoryRange> kCompared = compared(0x100, {
    {kA6 - 0x8000, kA6 - 0x7f00},
    {kLastBlock, kLastBlock + 4},
    {kObject, kObject + 0x100},
    {kItems, kItems + 0x100},
});

void fresh() {
    start();
    cpu_fill_memory(kObject, 0, 0x100);
    cpu_fill_memory(kItems, 0, 0x100);
    cpu_fill_memory(kArena, 0, 0x100);
    cpu_write16(kObject + 8, kPath);
    cpu_write32(kObject + 38, kBlock);
}

bool ready(std::string&) {
    fresh();
    return true;
}

uint32_t item(int i) { return kItems + 32 * static_cast<uint32_t>(i); }

// A chain of items with these keys, head first.
void chain(const std::vector<uint32_t>& keys) {
    for (size_t i = 0; i < keys.size(); i++) {
        cpu_write32(item(static_cast<int>(i)) + 12, keys[i]);
        cpu_write32(item(static_cast<int>(i)) + 20, i + 1 < keys.size() ? item(static_cast<int>(i) + 1) : 0);
    }
    cpu_write32(kBlock + 48, keys.empty() ? 0 : item(0));
}

void FlagsAndTheCursorNeedTheBlock() {
    in_both_modes([&] {
        cpu_write8(kBlock, 0x01);
        EXPECT_EQ(call(kSetBusy, kObject), 0u);
        EXPECT_EQ(cpu_read8(kBlock), 0x81u);
        for (uint32_t fails : {0u, 1u}) {
            cpu_write32(kHideFails, fails);
            cpu_write32(kCursorCount, 0);
            cpu_write32(kErrnoCell, 0);
            cpu_write8(kBlock, 0x01);
            EXPECT_EQ(call(kHideCursor, kObject), fails ? 0xFFFFFFFFu : 0u);
            EXPECT_EQ(errno_value(), fails ? 208u : 0u);
            EXPECT_EQ(cpu_read8(kBlock), 0x21u);  // set even when the call fails
            // One hide on the object's path, sign-extended.
            EXPECT_EQ(cpu_read32(kCursorCount), 1u);
            EXPECT_EQ(cpu_read32(kCursorPath), 0xFFFFFFF3u);
            EXPECT_EQ(cpu_read16(kCursorGroup + 2), 0x52u);
            EXPECT_EQ(cpu_read32(kCursorFunction), 2u);
        }
        // Without a block: refused, no cursor call.
        cpu_write32(kObject + 38, 0);
        cpu_write32(kCursorCount, 0);
        for (uint32_t entry : {kSetBusy, kHideCursor}) {
            cpu_write32(kErrnoCell, 0);
            EXPECT_EQ(call(entry, kObject), 0xFFFFFFFFu);
            EXPECT_EQ(errno_value(), 0x2A01u);
        }
        EXPECT_EQ(cpu_read32(kCursorCount), 0u);
        EXPECT_EQ(cpu_read32(kOtherCalls), 0u);
    });
}

void AddedItemBecomesTheHeadWithBusyClear() {
    in_both_modes([&] {
        chain({0x5000});
        cpu_write8(kBlock, 0x80);  // busy beforehand
        cpu_write16(kBlock + 6, 0);
        EXPECT_EQ(call(kAddItem, kObject, 0xE48, {0, 0xFFFFFFF0, 0x80}), 0u);
        const uint32_t added = kArena;
        EXPECT_EQ(cpu_read32(kBlock + 48), added);
        EXPECT_EQ(cpu_read16(added), 0u);
        EXPECT_EQ(cpu_read32(added + 4), 0u);
        EXPECT_EQ(cpu_read32(added + 8), 0xFFFFFFF0u);
        EXPECT_EQ(cpu_read32(added + 12), 0xE48u);
        EXPECT_EQ(cpu_read32(added + 16), 0u);
        EXPECT_EQ(cpu_read32(added + 20), item(0));
        EXPECT_EQ(cpu_read16(kBlock + 6), 0xFFFFu);
        EXPECT_EQ(cpu_read8(kBlock), 0x00u);
        // One request: 24 bytes of the colour given.
        EXPECT_EQ(cpu_read32(kAllocCount), 1u);
        EXPECT_EQ(cpu_read32(kAllocLog), 24u);
        EXPECT_EQ(cpu_read32(kAllocLog + 4), 0x80u);
        EXPECT_EQ(cpu_read32(kLastBlock), kArena);
        // Refusals leave the chain as it is.
        struct Case {
            const char* name;
            uint32_t key, block, alloc_fails, error;
        };
        const Case cases[] = {{"key 0", 0, kBlock, 0, 0x3408},
                              {"no block", 0xE48, 0, 0, 0x3408},
                              {"no memory", 0xE48, kBlock, ~0u, 207}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            cpu_write32(kObject + 38, c.block);
            cpu_write32(kAllocFails, c.alloc_fails);
            EXPECT_EQ(call(kAddItem, kObject, c.key, {1, 2, 0x80}), 0xFFFFFFFFu);
            EXPECT_EQ(errno_value(), c.error);
            EXPECT_EQ(cpu_read32(kBlock + 48), added);
        }
    });
}

void UpdateSwitchesTheNewestItemWithTheKey() {
    in_both_modes([&] {
        chain({0x1000, 0x2000, 0x2000});
        cpu_write16(item(1), 0x0001);
        cpu_write32(item(1) + 16, 0x1234);
        cpu_write8(kBlock + 1, 0x01);
        cpu_write16(kBlock + 6, 0);
        // -1: only bit 15 of the item, nothing else.
        EXPECT_EQ(call(kUpdateItem, kObject, 0x2000, {0xFFFFFFFF}), 0u);
        EXPECT_EQ(cpu_read16(item(1)), 0x8001u);
        EXPECT_EQ(cpu_read32(item(1) + 16), 0x1234u);
        EXPECT_EQ(cpu_read16(item(2)), 0u);
        EXPECT_EQ(cpu_read8(kBlock + 1), 0x01u);
        EXPECT_EQ(cpu_read16(kBlock + 6), 0u);
        // Any other value: active, +16 cleared, the block told.
        EXPECT_EQ(call(kUpdateItem, kObject, 0x2000, {5}), 0u);
        EXPECT_EQ(cpu_read16(item(1)), 0x0001u);
        EXPECT_EQ(cpu_read32(item(1) + 16), 0u);
        EXPECT_EQ(cpu_read8(kBlock + 1), 0x45u);
        EXPECT_EQ(cpu_read16(kBlock + 6), 0xFFFFu);
        // The head itself.
        cpu_write16(item(0), 0x8000);
        EXPECT_EQ(call(kUpdateItem, kObject, 0x1000, {0}), 0u);
        EXPECT_EQ(cpu_read16(item(0)), 0u);
        // No item with the key, an empty chain, no block.
        cpu_write32(kErrnoCell, 0);
        EXPECT_EQ(call(kUpdateItem, kObject, 0x3000, {0}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x3407u);
        chain({});
        EXPECT_EQ(call(kUpdateItem, kObject, 0x1000, {0}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x3408u);
        cpu_write32(kObject + 38, 0);
        cpu_write32(kErrnoCell, 0);
        EXPECT_EQ(call(kUpdateItem, kObject, 0x1000, {0}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x3408u);
    });
}

void FindGivesThePredecessorAndSkipsTheStart() {
    in_both_modes([&] {
        chain({0x1000});
        EXPECT_EQ(call(kFindItem, item(0), 0x1000), 0u);
        EXPECT_EQ(errno_value(), 0x3407u);
        chain({0x1000, 0x2000, 0x3000});
        EXPECT_EQ(call(kFindItem, item(0), 0x3000), item(1));
        EXPECT_EQ(call(kFindItem, item(0), 0x2000), item(0));
    });
}

void RemoveUnlinksAndFreesTheItem() {
    in_both_modes([&] {
        chain({0x1000, 0x2000, 0x3000});
        // The memory return's result: the system leaves D0, the size, as it was.
        EXPECT_EQ(call(kRemoveItem, kObject, 0x2000), 24u);
        EXPECT_EQ(cpu_read32(item(0) + 20), item(2));
        EXPECT_EQ(cpu_read32(kFreeLog), 24u);
        EXPECT_EQ(cpu_read32(kFreeLog + 4), item(1));
        EXPECT_EQ(cpu_read16(kBlock + 6), 0xFFFFu);
        EXPECT_EQ(call(kRemoveItem, kObject, 0x1000), 24u);
        EXPECT_EQ(cpu_read32(kBlock + 48), item(2));
        EXPECT_EQ(cpu_read32(kFreeLog + 12), item(0));
        cpu_write32(kErrnoCell, 0);
        EXPECT_EQ(call(kRemoveItem, kObject, 0x1000), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x3407u);
        EXPECT_EQ(cpu_read32(kFreeCount), 2u);
        EXPECT_EQ(cpu_read32(kOtherCalls), 0u);
    });
}

// ---- Against the interpreter --------------------------------------------------

const Routine kRoutines[] = {
    {"pointer_object_set_busy", kSetBusy},       {"pointer_object_hide_cursor", kHideCursor},
    {"pointer_object_add_item", kAddItem},       {"pointer_object_update_item", kUpdateItem},
    {"pointer_object_find_item", kFindItem},     {"pointer_object_remove_item", kRemoveItem},
};

// Random blocks and chains of up to five items with keys from a small set.
void state(const Routine& routine, const Round&, Generator& g) {
    clear_script();
    for (uint32_t a = kObject; a < kObject + 0x100; a += 4) cpu_write32(a, g.any());
    for (uint32_t a = kItems; a < kItems + 0x100; a += 4) cpu_write32(a, g.any());
    cpu_write32(kObject + 38, g.below(6) ? kBlock : 0);
    std::vector<uint32_t> keys(g.below(6));
    for (uint32_t& key : keys) key = 0x1000 * (1 + g.below(3));
    chain(keys);
    cpu_write32(kAllocFails, g.below(4) == 0);
    cpu_write32(kHideFails, g.below(3) == 0);
    cpu_write32(kErrnoCell, g.any());
    const uint32_t key = g.below(8) ? 0x1000 * g.below(4) : g.any();
    for (int i = 0; i < 3; i++) g.push(g.below(3) ? static_cast<uint32_t>(-static_cast<int32_t>(g.below(2))) : g.any());
    if (routine.entry == kFindItem) {
        cpu.d[0] = static_cast<int32_t>(keys.empty() ? item(0) : item(static_cast<int>(g.below(keys.size()))));
    } else {
        cpu.d[0] = static_cast<int32_t>(kObject);
    }
    cpu.d[1] = static_cast<int32_t>(key);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "pointer_items",
        .compared = kCompared,
        .kernel = answer,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {std::begin(kRoutines), std::end(kRoutines)},
        .rounds = 24,
        .sweep_rounds = 4,
        .deadline_window = 100,
        .cases = {{"FlagsAndTheCursorNeedTheBlock", FlagsAndTheCursorNeedTheBlock},
                  {"AddedItemBecomesTheHeadWithBusyClear", AddedItemBecomesTheHeadWithBusyClear},
                  {"UpdateSwitchesTheNewestItemWithTheKey", UpdateSwitchesTheNewestItemWithTheKey},
                  {"FindGivesThePredecessorAndSkipsTheStart", FindGivesThePredecessorAndSkipsTheStart},
                  {"RemoveUnlinksAndFreesTheItem", RemoveUnlinksAndFreesTheItem}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace pointer_items_table
}  // namespace differential
