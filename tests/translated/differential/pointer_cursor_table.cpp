// The pointer and cursor routines: the planes' weights by argument and
// scene level, the cursor colour and its change flag, the idle callbacks
// stored in the cursor object's private block, the order of the calls that
// show and hide the cursor and what they do to the cursor object, the halved
// block copy, and the pairs handed to the pointer records. The callees run
// as they are and are watched; their system calls succeed.
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"

namespace differential {
namespace pointer_cursor_table {
namespace {

constexpr uint32_t kDimmed = 0x1080b8, kColour = 0x10812c, kDim = 0x108166, kUndim = 0x10818c,
                   kCallback = 0x1081b2, kShow = 0x1081f6, kHide = 0x108238, kBlock = 0x10827c,
                   kPairs = 0x108304;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 0x1C00;
// The cursor object and its private block; the input object and the two
// records behind it (the last holds the colour).
constexpr uint32_t kCursor = 0x22000, kPrivate = 0x22100, kInput = 0x22200, kInputSecond = 0x22220,
                   kInputThird = 0x22240, kObjectsEnd = 0x22300;
constexpr uint32_t kRecords = 0x23000, kPairList = 0x24000, kRecordsEnd = 0x24100;
constexpr uint32_t kSourceArea = 0x40000, kDestinationArea = 0x40010, kSourcePixels = 0x41000,
                   kDestinationPixels = 0x42000, kPixelsEnd = 0x43000;

// ---- The callees: they run as they are and are watched; a kernel answers
// their system calls as a quiet system would, the pointer driver withdrawing
// the wait request at the first sleep ---------------------------------------

enum Callee : uint32_t { kWeight = 1, kUpdateItem, kRecentre, kShowCursor, kSetBusy, kHideCursor, kPickRecord };
constexpr uint32_t kItem = 0x22280;  // the input object's pointer item in the cursor object's chain

struct Call {
    uint32_t callee, d0, d1, stack[3];
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("write_plane_weight_instr"), catalogue::entry_of("pointer_object_update_item"),
         catalogue::entry_of("pointer_object_recentre"), catalogue::entry_of("pointer_object_show_cursor"),
         catalogue::entry_of("pointer_object_set_busy"), catalogue::entry_of("pointer_object_hide_cursor"),
         catalogue::entry_of("set_button_actions")},
        error);
}
void done() { call_watch::stop_watching(); }

uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x0A) {  // F$Sleep: the wait ends
        cpu_write8(kPrivate + 1, cpu_read8(kPrivate + 1) & ~0x20);
        cpu.d[0] = 0;
    }
    return os9_ok(next);
}

void clear_log() { call_watch::clear(); }

// The watched calls but those the watched routines make themselves.
std::vector<Call> calls() {
    std::vector<Call> all;
    for (const call_watch::Call& c : call_watch::calls())
        all.push_back({c.who, c.d0, c.d1, {c.stack[0], c.stack[1], c.stack[2]}});
    return all;
}

// ---- The machine's records --------------------------------------------------

// GameState with plane A showing buffer `a` and plane B buffer `b` (their
// line tables 0xA0 + i and 0xB0 + j), the scene's plane B level, the cursor
// object with its private block (time base `base`) and the input object's
// chain to the colour.
void machine(uint16_t a, uint16_t b, uint16_t level, uint32_t base, Generator& g) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    cpu_fill_memory(kCursor, 0, kObjectsEnd - kCursor);
    cpu_write32(kData + 0x28, kGameState);
    cpu_write32(kGameState + 4, kCursor);
    cpu_write16(kGameState + 12, a);
    cpu_write16(kGameState + 14, b);
    for (uint32_t i = 0; i < 2; i++) {
        cpu_write32(kGameState + 20 + 8 * i, 0xA0 + i);
        cpu_write32(kGameState + 36 + 8 * i, 0xB0 + i);
    }
    cpu_write16(kGameState + 5576, level);
    cpu_write32(kGameState + 6780, kInput);
    cpu_write32(kCursor + 38, kPrivate);
    for (uint32_t i = 0; i < 0x60; i++) cpu_write8(kPrivate + i, static_cast<uint8_t>(g.any()));
    cpu_write32(kPrivate + 68, base);
    cpu_write32(kInput + 2, kInputSecond);
    cpu_write32(kInputSecond + 2, kInputThird);
    cpu_write32(kInputThird + 4, 0xFFFFFF00);
    // The input object's item, inactive, alone in the chain.
    cpu_write32(kPrivate + 48, kItem);
    cpu_write16(kItem, 0x8000);
    cpu_write32(kItem + 12, kInput);
    cpu_write32(kItem + 16, 0x1616);
    cpu_write32(kItem + 20, 0);
}

// A call on the machine as it is: D0, D1, stacked longs; the run's end.
Snapshot call(uint32_t entry, bool interpreted, uint32_t d0 = 0, uint32_t d1 = 0,
              const std::vector<uint32_t>& stack = {}) {
    clear_log();
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

std::string weight_call_differs(const Call& c, uint32_t table, uint32_t plane, uint32_t weight) {
    if (c.callee == kWeight && c.d0 == table && c.d1 == plane && c.stack[0] == weight && c.stack[1] == kGameState)
        return "";
    return "weight call " + std::to_string(c.callee) + "(" + std::to_string(c.d0) + ", " + std::to_string(c.d1) +
           "; " + std::to_string(c.stack[0]) + " " + std::to_string(c.stack[1]) + ")";
}

// ---- Stated cases -----------------------------------------------------------------

// Plane A always takes the weight (20 for D0 = 1 exactly, else 63) in the
// table it shows; plane B too when D1 is non-zero or its scene level is 63.
void weights_by_argument_and_level() {
    struct Case {
        uint32_t d0, d1;
        uint16_t level;
        uint32_t weight;
        bool plane_b;
    };
    const Case cases[] = {{1, 0, 40, 20, false},         {1, 0, 63, 20, true},  {1, 1, 40, 20, true},
                          {0, 0, 63, 63, true},          {0, 0, 40, 63, false}, {2, 0, 40, 63, false},
                          {0x10001, 0, 40, 63, false},   {0, 0x10000, 40, 63, true},
                          {0xFFFFFFFF, 0, 64, 63, false}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            for (const uint16_t set : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "D0 " << c.d0 << " D1 " << c.d1 << " level " << c.level
                                                << " set " << set);
                Generator g(c.d0 + set);
                machine(set, static_cast<uint16_t>(1 - set), c.level, 100, g);
                const Snapshot end = call(kDimmed, interpreted, c.d0, c.d1);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = calls();
                ASSERT_EQ(log.size(), c.plane_b ? 2u : 1u);
                EXPECT_EQ(weight_call_differs(log[0], 0xA0 + set, 0, c.weight), "");
                if (c.plane_b) {
                    EXPECT_EQ(weight_call_differs(log[1], 0xB0 + 1 - set, 1, c.weight), "");
                }
                EXPECT_EQ(end.cpu.d[0], 0);  // the last write's result: the system took it
                for (int r : {4, 5, 6}) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11);
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            }
        }
    });
}

// Dimming darkens the cursor and both planes whatever the scene's level;
// undimming makes it white and both planes full. Only bit 2 of the change
// flags is set; the rest of the private block stays.
void dim_and_undim() {
    struct Case {
        uint32_t entry, colour, weight;
    };
    const Case cases[] = {{kDim, 0x0F0F0F00, 20}, {kUndim, 0xFFFFFF00, 63}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.entry);
            Generator g(c.entry);
            machine(0, 1, 40, 100, g);
            cpu_write32(kInputThird + 4, 0x12345678);
            cpu_write8(kPrivate + 7, 0x41);
            std::vector<uint8_t> block(0x60);
            cpu_copy_from_memory(block.data(), kPrivate, 0x60);
            block[7] |= 4;
            const Snapshot end = call(c.entry, interpreted, 0x77, 0x88);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read32(kInputThird + 4), c.colour);
            std::vector<uint8_t> now(0x60);
            cpu_copy_from_memory(now.data(), kPrivate, 0x60);
            EXPECT_EQ(now, block);
            const std::vector<Call> log = calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(weight_call_differs(log[0], 0xA0, 0, c.weight), "");
            EXPECT_EQ(weight_call_differs(log[1], 0xB1, 1, c.weight), "");
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
        }
    });
}

// 1 stores the two routines, 0 and the time 2400 x 10 / the block's time
// base; anything else clears all four. The answer is the pointer object's.
void callbacks_set_and_removed() {
    struct Case {
        uint32_t d0, first, second, time;
    };
    const Case cases[] = {{1, kDim, kUndim, 240}, {0, 0, 0, 0}, {2, 0, 0, 0}, {0xFFFFFFFF, 0, 0, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.d0);
            Generator g(c.d0);
            machine(0, 0, 63, 100, g);
            const Snapshot end = call(kCallback, interpreted, c.d0, 0x3131);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read32(kPrivate + 72), c.first);
            EXPECT_EQ(cpu_read32(kPrivate + 76), c.second);
            EXPECT_EQ(cpu_read32(kPrivate + 80), 0u);
            EXPECT_EQ(cpu_read32(kPrivate + 84), c.time);
            EXPECT_EQ(end.cpu.d[0], 0);
            EXPECT_EQ(end.cpu.d[1], 0x3131);
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_TRUE(calls().empty());
        }
    });
}

// Showing: the input object's item on (value 0), the pointer recentred,
// the cursor shown; hiding: the item off (-1), the object busy, the cursor
// hidden. Each on the cursor object; D0 is the last call's result (the
// driver's 0), D1 and A0 kept, the stack as on entry. Showing leaves the
// item active and the object neither busy nor hidden; hiding leaves the
// item inactive and the object busy and hidden.
void show_and_hide_in_order() {
    struct Case {
        uint32_t entry, value;
        Callee second, third;
    };
    const Case cases[] = {{kShow, 0, kRecentre, kShowCursor}, {kHide, 0xFFFFFFFF, kSetBusy, kHideCursor}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.entry);
            Generator g(c.entry);
            machine(0, 0, 63, 100, g);
            const bool showing = c.entry == kShow;
            cpu_write8(kPrivate, showing ? 0xA1 : 0x01);
            cpu_write16(kItem, showing ? 0x8000 : 0x0000);
            const Snapshot end = call(c.entry, interpreted, 0x1234, 0x5678);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = calls();
            ASSERT_EQ(log.size(), 3u);
            EXPECT_EQ(log[0].callee, kUpdateItem);
            EXPECT_EQ(log[0].d0, kCursor);
            EXPECT_EQ(log[0].d1, kInput);
            EXPECT_EQ(log[0].stack[0], c.value);
            EXPECT_EQ(log[1].callee, c.second);
            EXPECT_EQ(log[1].d0, kCursor);
            EXPECT_EQ(log[2].callee, c.third);
            EXPECT_EQ(log[2].d0, kCursor);
            EXPECT_EQ(end.cpu.d[0], 0);
            if (showing) {
                EXPECT_EQ(cpu_read16(kItem) & 0x8000, 0u);
                EXPECT_EQ(cpu_read32(kItem + 16), 0u);
                EXPECT_EQ(cpu_read8(kPrivate + 1) & 0x44, 0x44u);
                EXPECT_EQ(cpu_read16(kPrivate + 6), 0xFFFFu);
                EXPECT_EQ(cpu_read8(kPrivate), 0x01u);
            } else {
                EXPECT_EQ(cpu_read16(kItem) & 0x8000, 0x8000u);
                EXPECT_EQ(cpu_read8(kPrivate), 0xA1u);
            }
            EXPECT_EQ(end.cpu.d[1], 0x5678);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[5], 0xA00050u);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

// Record i (122 bytes on from the first) gets pair i, with D1 passed on;
// a count of 0 or below (signed) makes no call.
void pairs_to_records() {
    struct Case {
        uint32_t count, calls;
    };
    const Case cases[] = {{3, 3}, {1, 1}, {0, 0}, {0xFFFFFFFF, 0}, {0x80000000, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.count);
            cpu_fill_memory(kRecords, 0, kPairList - kRecords);
            for (uint32_t i = 0; i < 4; i++) {
                cpu_write32(kPairList + 8 * i, 0x1100 + i);
                cpu_write32(kPairList + 8 * i + 4, 0x2200 + i);
                cpu_write8(kRecords + 122 * i + 7, 0x01);  // each record takes its pair in slot 0
            }
            const Snapshot end = call(kPairs, interpreted, kRecords, 0xD1D1, {kPairList, c.count});
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = calls();
            ASSERT_EQ(log.size(), c.calls);
            for (uint32_t i = 0; i < c.calls; i++) {
                EXPECT_EQ(log[i].callee, kPickRecord);
                EXPECT_EQ(log[i].d0, kRecords + 122 * i);
                EXPECT_EQ(log[i].d1, 0xD1D1u);
                EXPECT_EQ(log[i].stack[0], 0x1100 + i);
                EXPECT_EQ(log[i].stack[1], 0x2200 + i);
            }
            for (uint32_t i = 0; i < 4; i++) {
                const bool given = i < c.calls;
                EXPECT_EQ(cpu_read32(kRecords + 122 * i + 30), given ? 0x1100 + i : 0u);
                EXPECT_EQ(cpu_read32(kRecords + 122 * i + 34), given ? 0x2200 + i : 0u);
            }
            for (int r : {4, 5, 6}) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
            EXPECT_EQ(end.cpu.a[3], 0xA00030u);
        }
    });
}

// ---- Written-out calls: the halved copy -------------------------------------------

std::string be16(uint16_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
std::string be32(uint32_t v) { return be16(static_cast<uint16_t>(v >> 16)) + be16(static_cast<uint16_t>(v)); }
std::string area(uint32_t pixels, int16_t per_line) {
    return "\x5a\x5a\x5a\x5a" + be32(pixels) + "\x5a\x5a\x5a\x5a\x5a\x5a" + be16(static_cast<uint16_t>(per_line));
}
uint32_t word(int16_t v) { return 0xC3A50000u | static_cast<uint16_t>(v); }

// Source 8 bytes a line, destination 6; every argument in half pixels.
const std::string kSource = "ABCDEFGHIJKLMNOPQRSTUVWX";
StatedCall halved(const char* name, std::vector<int16_t> args, const char* gives) {
    std::vector<uint32_t> stack;
    for (int16_t a : args) stack.push_back(word(a));
    return {.name = name,
            .entry = kBlock,
            .d0 = kSourceArea,
            .d1 = kDestinationArea,
            .stack = stack,
            .memory = {{kSourceArea, area(kSourcePixels, 8)},
                       {kDestinationArea, area(kDestinationPixels, 6)},
                       {kSourcePixels, kSource},
                       {kDestinationPixels, std::string(18, '.')}},
            .gives = {{kDestinationPixels, gives}, {kSourcePixels, kSource}}};
}

// ---- Generated states -----------------------------------------------------------

void state(const Routine&, const Round&, Generator& g) {
    static const uint16_t levels[] = {63, 40, 0, 64};
    machine(static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)), levels[g.below(4)],
            1 + g.below(g.below(2) ? 100 : 0x10000), g);
    for (uint32_t a = kSourcePixels; a < kPixelsEnd; a++) cpu_write8(a, static_cast<uint8_t>(g.any()));
    Generator::put(kSourceArea, area(kSourcePixels, static_cast<int16_t>(12 + g.below(29))), false);
    Generator::put(kDestinationArea, area(kDestinationPixels, static_cast<int16_t>(12 + g.below(29))), false);
    for (uint32_t a = kRecords; a < kRecordsEnd; a++) cpu_write8(a, static_cast<uint8_t>(g.any()));
    clear_log();
}

uint32_t one_of(Generator& g, std::initializer_list<uint32_t> values) {
    return g.below(4) == 0 ? g.any() : values.begin()[g.below(static_cast<uint32_t>(values.size()))];
}
void dimmed_arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(one_of(g, {0, 1, 2}));
    cpu.d[1] = static_cast<int32_t>(one_of(g, {0, 1}));
}
void colour_argument(Generator& g) { cpu.d[0] = static_cast<int32_t>(g.any()); }
void callback_argument(Generator& g) { cpu.d[0] = static_cast<int32_t>(one_of(g, {0, 1})); }
uint32_t noisy(Generator& g, uint32_t v) { return (g.below(2) ? g.any() & 0xFFFF0000u : 0) | (v & 0xFFFF); }
void block_arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kSourceArea);
    cpu.d[1] = static_cast<int32_t>(g.below(5) ? kDestinationArea : kSourceArea);
    g.push(noisy(g, g.below(20)));              // dy
    g.push(noisy(g, g.below(20)));              // dx
    g.push(noisy(g, g.below(10) ? g.below(14) : 0xFFFF - g.below(4)));  // height, now and then negative
    g.push(noisy(g, g.below(6) ? g.below(24) : g.below(2) ? 1 : 0xFFFE));
    g.push(noisy(g, g.below(20)));              // sy
    g.push(noisy(g, g.below(8) ? g.below(20) : 0xFFFF));  // sx, now and then -1
}
void pair_arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kRecords);
    cpu.d[1] = static_cast<int32_t>(g.any());
    // count: a few records, or negative (the records the callee fills lie in
    // the compared memory)
    g.push(g.below(8) ? g.below(5) : g.any() | 0x80000000u);
    g.push(kPairList);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "pointer_cursor",
        .compared = {{kStackTop - 0x200, kStackTop},
                     {kGameState, kGameStateEnd},
                     {kCursor, kObjectsEnd},
                     {kRecords, kRecordsEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kSourceArea, 0x40020},
                     {kSourcePixels, kPixelsEnd}},
        .kernel = kernel,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"set_display_dimmed", kDimmed, dimmed_arguments},
                     {"set_cursor_colour", kColour, colour_argument},
                     {"dim_display_and_cursor", kDim},
                     {"undim_display_and_cursor", kUndim},
                     {"set_pointer_callback", kCallback, callback_argument},
                     {"show_pointer_cursor", kShow},
                     {"hide_pointer_cursor", kHide},
                     {"copy_image_block", kBlock, block_arguments},
                     {"store_record_pairs", kPairs, pair_arguments}},
        .rounds = 20,
        .sweep_rounds = 3,
        .deadline_window = 300,
        .sweep_points = 300,
        .fatal_is_a_fault = true,
        .calls = {halved("block_halves_every_argument", {2, 2, 6, 4, 4, 0}, "..JKL...RST......."),
                  halved("block_odd_values_round_down", {3, 3, 7, 5, 5, 1}, "..JKL...RST......."),
                  halved("block_minus_one_stays_minus_one", {-1, 2, 4, 2, 0, 4}, "............HI...."),
                  halved("block_width_one_copies_nothing", {2, 2, 1, 6, 4, 0}, ".................."),
                  halved("block_height_one_copies_nothing", {2, 2, 6, 1, 4, 0}, ".................."),
                  // Negative sizes: an empty block (a declared change: the game's
                  // loop would copy over the whole memory).
                  halved("block_negative_height_is_empty", {2, 2, 6, -1, 4, 0}, ".................."),
                  halved("block_negative_width_is_empty", {2, 2, -6, 4, 4, 0}, ".................."),
                  halved("block_negative_width_no_lines", {2, 2, -6, 1, 4, 0}, "..................")},
        .cases = {{"WeightsByArgumentAndLevel", weights_by_argument_and_level},
                  {"DimAndUndim", dim_and_undim},
                  {"CallbacksSetAndRemoved", callbacks_set_and_removed},
                  {"ShowAndHideInOrder", show_and_hide_in_order},
                  {"PairsToRecords", pairs_to_records}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace pointer_cursor_table
}  // namespace differential
