// The status display: 14 health icons, three digits and an emblem as
// display objects of the timer list. The list routines, the blitters, the
// arithmetic and the number-to-digits conversion are the translated ones
// (the counter is clamped to 0..999 before its digits are made, so they
// always leave room for their NUL in the five-byte buffer). Sprite blocks are loaded as the disc gives them (offsets from
// their table) and relocated by the set-up.
#include <algorithm>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace status_display_table {
namespace {

constexpr uint32_t kSetupIcons = 0x102fec, kUpdateIcons = 0x10307a, kDrawIcon = 0x103126, kEraseDigit = 0x103170,
                   kDrawDigit = 0x1031be, kSetup = 0x103208, kUpdateNumber = 0x10336a;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kProgress = 0x23000, kList = 0x24000, kPlayer = 0x24100;
constexpr uint32_t kIconBlock = 0x25000, kDigitBlock = 0x25400, kStarBlock = 0x25800, kItemBlock = 0x25C00;
constexpr uint32_t kDataEnd = 0x26000;
constexpr uint32_t kPlane = 0x40000, kPlaneEnd = 0x46000;
constexpr uint32_t kIcons = kGameState + 7002, kEmblem = kGameState + 7852, kDigits = kGameState + 7912;
int16_t word(uint32_t address) { return static_cast<int16_t>(cpu_read16(address)); }
uint32_t icon(int i) { return kIcons + 60 * static_cast<uint32_t>(i); }
uint32_t digit(int k) { return kDigits + 60 * static_cast<uint32_t>(k); }

// A block as loaded: count, table address, count offsets from block+8, then
// the sprites' run lists: a leading long, `runs` records of {skip, count,
// pixels}, the end.
void block(uint32_t at, uint32_t sprites, Generator& g) {
    cpu_write32(at, sprites);
    cpu_write32(at + 4, 0);
    uint32_t list = at + 8 + 4 * sprites;
    for (uint32_t n = 0; n < sprites; n++) {
        cpu_write32(at + 8 + 4 * n, list - (at + 8));
        cpu_write32(list, g.any());
        list += 4;
        for (uint32_t r = 0; r < 2 + n % 2; r++) {
            const uint16_t count = static_cast<uint16_t>(1 + g.below(2));
            cpu_write16(list, static_cast<uint16_t>(r ? 384 - 4 * count : 0));
            cpu_write16(list + 2, count);
            list += 4;
            for (uint16_t k = 0; k < count; k++, list += 4) cpu_write32(list, g.any() | 0x01010101);
        }
        cpu_write32(list, 0);
        list += 4;
    }
}

// GameState with the list, the player, the progress record and the blocks.
void scene(Generator& g) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_fill_memory(kPlane, 0, kPlaneEnd - kPlane);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 178, kList);
    cpu_write32(kGameState + 5018, kPlayer);
    cpu_write32(kGameState + 6908, kProgress);
    cpu_write32(kGameState + 7842, kIconBlock);
    cpu_write32(kGameState + 7846, kDigitBlock);
    cpu_write32(kGameState + 5110, kStarBlock);
    cpu_write32(kGameState + 5624, kItemBlock);
    block(kIconBlock, 4, g);
    block(kDigitBlock, 10, g);
    block(kStarBlock, 2, g);
    block(kItemBlock, 3, g);
}

// The records as the set-up leaves them (its own run), blocks relocated.
Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0x0BADF00D, uint32_t d1 = 0x11111111,
             const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

void set_up(bool interpreted) {
    Generator g(7);
    scene(g);
    ASSERT_EQ(run(kSetup, interpreted).fatal, "");
}

void set_hit_points(int16_t maximum, int16_t points) {
    cpu_write16(kGameState + 5106, static_cast<uint16_t>(maximum));
    cpu_write16(kPlayer + 34, static_cast<uint16_t>(points));
}

std::vector<uint32_t> linked() {
    std::vector<uint32_t> records;
    for (uint32_t r = cpu_read32(kList + 28); r && records.size() < 40; r = cpu_read32(r + 52)) records.push_back(r);
    return records;
}

// Positions, routines and sprite indexes of all 18 records; the blocks
// relocated; nothing linked.
void setup_places_every_record() {
    in_both_modes([](bool interpreted) {
        set_up(interpreted);
        for (int i = 0; i < 14; i++) {
            SCOPED_TRACE("icon " + std::to_string(i));
            const uint32_t line = i < 7 ? 24 : 38, column = 236 + 16 * static_cast<uint32_t>(i % 7);
            EXPECT_EQ(cpu_read32(icon(i) + 2), line * 384 + column);
            EXPECT_EQ(cpu_read32(icon(i) + 14), kDrawIcon);
            EXPECT_EQ(cpu_read32(icon(i) + 22), 0u);
            EXPECT_EQ(cpu_read16(icon(i)), 8);
            EXPECT_EQ(cpu_read16(icon(i) + 38), 0);
            EXPECT_EQ(cpu_read16(icon(i) + 50), 3);
        }
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(cpu_read32(digit(k) + 2), 9264u + 12 * static_cast<uint32_t>(k));
            EXPECT_EQ(cpu_read32(digit(k) + 14), kDrawDigit);
            EXPECT_EQ(cpu_read16(digit(k) + 38), 0);
        }
        EXPECT_EQ(cpu_read32(kEmblem + 2), 0x2724u);
        EXPECT_EQ(cpu_read16(kEmblem + 38), 3);
        EXPECT_EQ(cpu_read32(kEmblem + 14), kDrawIcon);
        for (uint32_t b : {kIconBlock, kDigitBlock, kStarBlock, kItemBlock}) {
            EXPECT_EQ(cpu_read32(b + 4), b + 8);
            EXPECT_NE(cpu_read32(b + 8), 4 * cpu_read32(b));  // the first entry is no longer an offset
        }
        EXPECT_TRUE(linked().empty());
    });
}

struct IconCase {
    int16_t maximum, points;
    int32_t count;                 // the result and the icons linked (none when negative)
    std::vector<int16_t> halves;   // icons 0.. after update_health_icons
};

// The Part's cases, and a maximum past 289 (the last two: the count stays
// 14 and no half goes beyond icon 13).
const IconCase kIconCases[] = {
    {60, 45, 3, {2, 2, 0, 0}},
    {60, 0, 3, {0, 0, 0}},
    {60, -5, 3, {0, 0, 0}},
    {60, 5, 3, {1, 0, 0}},
    {60, 15, 3, {1, 0, 0}},
    {60, 20, 3, {2, 0, 0}},
    {19, 19, 0, {1}},
    {-25, 10, -1, {1}},
    {30, 30, 1, {2, 1}},
    {280, 280, 14, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {290, 290, 14, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {1000, 1000, 14, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
};

void icons_follow_the_hit_points() {
    in_both_modes([](bool interpreted) {
        for (const IconCase& c : kIconCases) {
            SCOPED_TRACE("maximum " + std::to_string(c.maximum) + ", hit points " + std::to_string(c.points));
            set_up(interpreted);
            // Five icons linked from before, which go out first.
            for (int i = 0; i < 5; i++) {
                call_state(kList, icon(i));
                ASSERT_EQ(run_call(0x116f38, interpreted).fatal, "");
            }
            const std::string after_icons(reinterpret_cast<const char*>(emulated_memory + kGameState + 7842), 130);
            set_hit_points(c.maximum, c.points);
            const Snapshot end = run(kSetupIcons, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(end.cpu.d[0], c.count);
            const std::vector<uint32_t> records = linked();
            ASSERT_EQ(records.size(), static_cast<size_t>(c.count < 0 ? 0 : c.count));
            for (size_t i = 0; i < records.size(); i++) EXPECT_EQ(records[i], icon(static_cast<int>(i)));
            ASSERT_EQ(run(kUpdateIcons, interpreted).fatal, "");
            for (size_t i = 0; i < c.halves.size(); i++) EXPECT_EQ(word(icon(static_cast<int>(i)) + 38), c.halves[i]) << i;
            // The sprite blocks' addresses, the count and the emblem after the icons.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(emulated_memory + kGameState + 7842), 8),
                      after_icons.substr(0, 8));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(emulated_memory + kEmblem), 120),
                      after_icons.substr(10, 120));
        }
    });
}

struct NumberCase {
    int16_t counter, stored;
    int16_t digits[3];
};

const NumberCase kNumberCases[] = {
    {7, 7, {0, 0, 7}},       {0, 0, {0, 0, 0}},     {1000, 999, {9, 9, 9}},  {-3, 0, {0, 0, 0}},
    {480, 480, {4, 8, 0}},   {35, 35, {0, 3, 5}},   {12345, 999, {9, 9, 9}}, {-10000, 0, {0, 0, 0}},
    {32767, 999, {9, 9, 9}}, {999, 999, {9, 9, 9}},
};

void counter_shows_three_digits() {
    in_both_modes([](bool interpreted) {
        for (const NumberCase& c : kNumberCases) {
            SCOPED_TRACE("counter " + std::to_string(c.counter));
            set_up(interpreted);
            cpu_write16(kGameState + 5108, static_cast<uint16_t>(c.counter));
            cpu_write16(kProgress + 144, 0x5555);
            ASSERT_EQ(run(kUpdateNumber, interpreted).fatal, "");
            EXPECT_EQ(word(kGameState + 5108), c.stored);
            for (int k = 0; k < 3; k++) {
                EXPECT_EQ(word(digit(k) + 38), c.digits[k]) << k;
                EXPECT_EQ(cpu_read32(digit(k) + 22), kEraseDigit) << k;
            }
            EXPECT_EQ(word(kProgress + 144), c.stored != 0 ? 1 : 0);
            EXPECT_EQ(word(kProgress + 268), c.stored);
        }
    });
}

// What the blitters should leave: sprite n of the block at the offset, each
// pixel long copied (or 0 for the eraser) after its run's skip.
std::vector<std::pair<uint32_t, uint32_t>> sprite_longs(uint32_t block_address, int n, uint32_t destination) {
    std::vector<std::pair<uint32_t, uint32_t>> longs;
    uint32_t list = cpu_read32(cpu_read32(block_address + 4) + 4 * static_cast<uint32_t>(n)) + 4;
    for (;;) {
        const uint16_t skip = cpu_read16(list), count = cpu_read16(list + 2);
        list += 4;
        if (skip == 0 && count == 0) break;
        destination += skip;
        for (uint16_t k = 0; k < count; k++, list += 4, destination += 4) longs.push_back({destination, cpu_read32(list)});
    }
    return longs;
}

void sprites_drawn_and_erased() {
    in_both_modes([](bool interpreted) {
        set_up(interpreted);
        const uint32_t offset = 24 * 384 + 236;
        ASSERT_EQ(run(kDrawIcon, interpreted, icon(0), offset, {2, kPlane}).fatal, "");
        for (auto [at, value] : sprite_longs(kIconBlock, 2, kPlane + offset)) EXPECT_EQ(cpu_read32(at), value);
        ASSERT_EQ(run(kDrawDigit, interpreted, digit(1), offset, {0x70009, kPlane}).fatal, "");  // the low word: 9
        for (auto [at, value] : sprite_longs(kDigitBlock, 9, kPlane + offset)) EXPECT_EQ(cpu_read32(at), value);
        const Snapshot end = run(kEraseDigit, interpreted, digit(1), offset, {9, kPlane, 1});
        ASSERT_EQ(end.fatal, "");
        for (auto [at, value] : sprite_longs(kDigitBlock, 9, kPlane + offset)) EXPECT_EQ(cpu_read32(at), 0u) << at;
        for (int r : {4, 5}) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;  // kept
        for (int r : {0, 2, 3}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
    });
}

// Entry states: a scene set up or not, maxima, points and counters at
// random, some icons linked, the draw routines' arguments.
void state(const Routine& r, const Round&, Generator& g) {
    scene(g);
    if (r.entry != kSetup) {
        for (int i = 0; i < 14; i++) {
            const uint32_t rec = icon(i);
            cpu_write16(rec, g.below(3) ? 8 : 1);
            cpu_write32(rec + 2, 9452 + 16 * static_cast<uint32_t>(i));
            cpu_write16(rec + 38, static_cast<uint16_t>(g.below(3)));
            cpu_write16(rec + 50, 3);
        }
        // The list holds the icons whose state word says so, in order.
        uint32_t previous = 0;
        for (int i = 0; i < 14; i++) {
            const uint32_t rec = icon(i);
            if (cpu_read16(rec) != 1) continue;
            cpu_write32(rec + 56, previous);
            if (previous) cpu_write32(previous + 52, rec);
            else cpu_write32(kList + 28, rec);
            cpu_write32(kList + 24, rec);
            previous = rec;
        }
        for (uint32_t b : {kIconBlock, kDigitBlock}) {
            cpu_write32(b + 4, b + 8);
            for (uint32_t n = 0; n < cpu_read32(b); n++) cpu_write32(b + 8 + 4 * n, cpu_read32(b + 8 + 4 * n) + b + 8);
        }
    }
    static const int16_t maxima[] = {0, 19, 20, 60, 139, 140, 289, -25, 300};
    const int16_t maximum = g.below(4) ? maxima[g.below(9)] : static_cast<int16_t>(g.below(290));
    cpu_write16(kGameState + 5106, static_cast<uint16_t>(maximum));
    cpu_write16(kGameState + 7850, static_cast<uint16_t>(maximum / 20));
    cpu_write16(kPlayer + 34, static_cast<uint16_t>(g.below(5) ? g.below(static_cast<uint32_t>(maximum > 0 ? maximum + 1 : 1))
                                                                : g.any()));
    static const int16_t counters[] = {0, 1, 9, 10, 99, 100, 999, 1000, -1};
    cpu_write16(kGameState + 5108, static_cast<uint16_t>(g.below(2) ? counters[g.below(9)] : g.any()));
    if (r.entry == kDrawIcon || r.entry == kEraseDigit || r.entry == kDrawDigit) {
        if (r.entry == kEraseDigit) g.push(g.below(2));
        g.push(kPlane);
        g.push(r.entry == kDrawIcon ? g.below(4) : g.below(10));
        cpu.d[1] = static_cast<int32_t>(g.below(40) * 384 + g.below(300));
        cpu.d[0] = static_cast<int32_t>(icon(0));
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "status_display",
        .compared = {{kStackTop - 0x200, kStackTop}, {kGameState, kDataEnd}, {kPlane, kPlaneEnd}},
        .state = state,
        .routines = {{"setup_health_icons", kSetupIcons},
                     {"update_health_icons", kUpdateIcons},
                     {"draw_icon_sprite", kDrawIcon},
                     {"erase_digit_sprite", kEraseDigit},
                     {"draw_digit_sprite", kDrawDigit},
                     {"setup_status_display", kSetup},
                     {"update_number_display", kUpdateNumber}},
        .rounds = 24,
        .sweep_rounds = 2,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"SetupPlacesEveryRecord", setup_places_every_record},
                  {"IconsFollowTheHitPoints", icons_follow_the_hit_points},
                  {"CounterShowsThreeDigits", counter_shows_three_digits},
                  {"SpritesDrawnAndErased", sprites_drawn_and_erased}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace status_display_table
}  // namespace differential
