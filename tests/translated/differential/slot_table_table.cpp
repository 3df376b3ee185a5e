// The slot table of recently entered locations: keys from the progress
// record or the open map's grid, searches that find a key or not (an empty
// entry's -1 only matches a key of -1 as a long), the ring that wraps after
// entry 31, and the reset. Every state has its GameState and progress
// record at fixed places, the table filled at random.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace slot_table_table {
namespace {

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kProgress = 0x23000;
constexpr uint32_t kTable = kGameState + 4872, kCurrent = kGameState + 5000, kValue = kGameState + 5002,
                   kRing = kGameState + 5004;
constexpr uint32_t kCurrentKey = 0x101694, kFind = 0x1016dc, kAdd = 0x10172a, kReset = 0x10178e;

// The GameState pointer and its progress record (area number +316,
// location +320; column +4844 and row +4846 in GameState).
void place(uint16_t area, uint16_t location, uint16_t column, uint16_t row) {
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 6908, kProgress);
    cpu_write16(kProgress + 316, area);
    cpu_write16(kProgress + 320, location);
    cpu_write16(kGameState + 4844, column);
    cpu_write16(kGameState + 4846, row);
}

uint16_t key(Generator& g) {
    const uint16_t keys[] = {0, 1, 67, 0x7FFF, 0x8000, 0xFFFF};
    return g.below(3) ? static_cast<uint16_t>(g.below(40)) : keys[g.below(6)];
}

void state(const Routine&, const Round&, Generator& g) {
    cpu_fill_memory(kGameState, 0, 0x4000);
    place(g.below(2) ? 0 : static_cast<uint16_t>(g.any()), static_cast<uint16_t>(g.any()),
          static_cast<uint16_t>(g.below(4) ? g.below(32) : g.any()), static_cast<uint16_t>(g.below(4) ? g.below(32) : g.any()));
    for (uint32_t i = 0; i < 32; i++) {
        const bool empty = g.below(3) == 0;
        cpu_write16(kTable + 4 * i, empty ? 0xFFFF : key(g));
        cpu_write16(kTable + 4 * i + 2, empty ? 0 : static_cast<uint16_t>(g.any()));
    }
    cpu_write16(kCurrent, static_cast<uint16_t>(g.below(33) - 1));
    cpu_write16(kValue, static_cast<uint16_t>(g.any()));
    cpu_write16(kRing, static_cast<uint16_t>(g.below(32)));
}

std::string words(std::initializer_list<uint16_t> values) {
    std::string s;
    for (uint16_t v : values) s += {static_cast<char>(v >> 8), static_cast<char>(v)};
    return s;
}

std::string longs(std::initializer_list<uint32_t> values) {
    std::string s;
    for (uint32_t v : values) s += words({static_cast<uint16_t>(v >> 16), static_cast<uint16_t>(v)});
    return s;
}

// The GameState pointer, its progress record and the keys' places.
std::vector<Bytes> located(uint16_t area, uint16_t location, uint16_t column, uint16_t row) {
    return {{kGameStateCell, longs({kGameState})},
            {kGameState + 6908, longs({kProgress})},
            {kProgress + 316, words({area, 0, location})},
            {kGameState + 4844, words({column, row})}};
}

// A table whose entry 7 holds key 40 with value 9, entry 8 is empty, the
// others hold 100 + i; current 3, new value 0x55, ring index `ring`.
std::vector<Bytes> filled(uint16_t ring) {
    std::vector<Bytes> memory = located(0, 0, 0, 0);
    std::string table;
    for (uint16_t i = 0; i < 32; i++)
        table += i == 7 ? words({40, 9}) : i == 8 ? words({0xFFFF, 0}) : words({static_cast<uint16_t>(100 + i), i});
    memory.push_back({kTable, table});
    memory.push_back({kCurrent, words({3, 0x55, ring})});
    return memory;
}

std::string empty_table() {
    std::string table;
    for (int i = 0; i < 32; i++) table += words({0xFFFF, 0});
    return table;
}

uint32_t call(uint32_t entry, uint32_t d0, bool interpreted) {
    call_state(d0);
    const Snapshot end = run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    return static_cast<uint32_t>(end.cpu.d[0]);
}

// Entering 33 locations of one area as the scene entry does (search, then
// add when not found): the 33rd key overwrites the first at index 0 and the
// ring index becomes 1; entering a location again only finds it.
void thirty_three_locations_wrap_the_ring() {
    for (bool interpreted : {false, true}) {
        if (interpreted && !code_in_memory()) break;
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        cpu_fill_memory(kGameState, 0xAA, 0x4000);
        place(0, 0, 0, 0);
        cpu_write16(kCurrent, 0x1234);
        cpu_write16(kValue, 0x0077);
        call(kReset, 0, interpreted);
        EXPECT_EQ(cpu_read16(kRing), 0);
        EXPECT_EQ(cpu_read16(kCurrent), 0x1234);  // the reset leaves the current index
        for (uint16_t n = 0; n < 33; n++) {
            const uint32_t k = 200 + n;
            ASSERT_EQ(call(kFind, k, interpreted), 1u) << n;
            EXPECT_EQ(cpu_read16(kCurrent), 0xFFFF);
            EXPECT_EQ(call(kAdd, k, interpreted), kTable + 4u * (n % 32)) << n;
            EXPECT_EQ(cpu_read16(kCurrent), n % 32);
        }
        EXPECT_EQ(cpu_read16(kRing), 1);
        EXPECT_EQ(cpu_read16(kTable), 232);
        EXPECT_EQ(cpu_read16(kTable + 2), 0x0077);
        EXPECT_EQ(call(kFind, 200, interpreted), 1u);  // the first key is gone
        EXPECT_EQ(call(kFind, 215, interpreted), 0u);
        EXPECT_EQ(cpu_read16(kCurrent), 15);
        EXPECT_EQ(cpu_read16(kRing), 1);  // found: nothing added
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "slot_table",
        .compared = {{kStackTop - 0x100, kStackTop}, {kModuleA6 - 0x8000, kModuleA6 - 0x7F00},
                     {kGameState, kGameState + 0x4000}},
        .state = state,
        .routines =
            {
                {"current_slot_key", kCurrentKey},
                {"find_slot_entry", kFind,
                 [](Generator& g) {
                     const uint32_t i = g.below(32);
                     const uint16_t k = cpu_read16(kTable + 4 * i);
                     switch (g.below(4)) {
                         case 0: cpu.d[0] = static_cast<int32_t>(g.any()); break;
                         case 1: cpu.d[0] = k; break;  // -1 as a word matches no long but -1
                         default: cpu.d[0] = static_cast<int16_t>(k);
                     }
                 }},
                {"add_slot_entry", kAdd, [](Generator& g) { cpu.d[0] = static_cast<int32_t>(g.any()); }},
                {"reset_slot_table", kReset},
            },
        .rounds = 24,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .calls =
            {
                // The upper word of D0 stays.
                {.name = "OpenMapKeyIsColumnPlus32Rows", .entry = kCurrentKey, .d0 = 0x12340000,
                 .memory = located(0, 99, 3, 2), .result = 0x12340043},
                {.name = "AreaKeyIsTheLocation", .entry = kCurrentKey, .memory = located(2, 5, 3, 2), .result = 5},
                {.name = "OpenMapKeyWrapsIn16Bits", .entry = kCurrentKey, .memory = located(0, 0, 0xFFFF, 0xFFFF),
                 .result = 0xFFDF},
                {.name = "FindGivesTheIndex", .entry = kFind, .d0 = 40, .memory = filled(0), .result = 0,
                 .gives = {{kCurrent, words({7, 0x55, 0})}}},
                {.name = "FindMissesAKeyNotThere", .entry = kFind, .d0 = 41, .memory = filled(0), .result = 1,
                 .gives = {{kCurrent, words({0xFFFF, 0x55, 0})}}},
                // An empty entry's -1 is sign-extended: the long 0xFFFF misses it.
                {.name = "EmptyEntryMatchesOnlyMinusOne", .entry = kFind, .d0 = 0xFFFF, .memory = filled(0),
                 .result = 1},
                {.name = "FindsMinusOneInTheEmptyEntry", .entry = kFind, .d0 = 0xFFFFFFFF, .memory = filled(0),
                 .result = 0, .gives = {{kCurrent, words({8, 0x55, 0})}}},
                {.name = "AddAtRing31WrapsToZero", .entry = kAdd, .d0 = 0xABCD0123, .memory = filled(31),
                 .result = kTable + 124, .gives = {{kTable + 124, words({0x0123, 0x55})}, {kCurrent, words({31, 0x55, 0})}}},
                {.name = "AddAtRing5", .entry = kAdd, .d0 = 77, .memory = filled(5), .result = kTable + 20,
                 .gives = {{kTable + 20, words({77, 0x55})}, {kCurrent, words({5, 0x55, 6})}}},
                {.name = "ResetEmptiesTheTable", .entry = kReset, .memory = filled(12),
                 .gives = {{kTable, empty_table()}, {kCurrent, words({3, 0x55, 0})}}},
            },
        .cases = {{"ThirtyThreeLocationsWrapTheRing", thirty_three_locations_wrap_the_ring, true}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace slot_table_table
}  // namespace differential
