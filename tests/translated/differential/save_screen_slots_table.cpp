// The saved-game screen's slots: the selection with its marker and boxes,
// the erase countdown's switches, the erase and the pick. Drawing, sound,
// the pointer and the store are stand-ins; mem_fill, string_copy and mul32
// run as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/save_screen_fixture.h"
#include "tests/translated/differential/save_screen_services.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace save_screen_slots_table {
namespace {

using namespace save_screen;
using call_watch::Call;

constexpr uint32_t kPickCell = kGameState + 9990;
constexpr uint16_t kLines[3] = {52, 74, 96};

constexpr uint32_t kWatched[] = {catalogue::entry_of("fill_pixel_rect"),
                                 catalogue::entry_of("draw_glyph_string"),
                                 catalogue::entry_of("pointer_object_set_busy"),
                                 catalogue::entry_of("pointer_object_recentre"),
                                 catalogue::entry_of("play_sound_map_entry"),
                                 catalogue::entry_of("write_saved_game_record")};
enum Watched : uint32_t { kFillBlock = 1, kDrawText, kSetBusy, kRecentre, kSoundMapEntry, kWriteSavedRecord };

bool ready(std::string& error) {
    return services_ready(kWatched, error);
}

// "" when the rectangle holds nothing but `colour`.
std::string filled(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint8_t colour) {
    for (uint32_t line = 0; line < height; line++)
        for (uint32_t k = 0; k < width; k++)
            if (pixel(x + k, y + line) != colour)
                return "pixel " + std::to_string(x + k) + "," + std::to_string(y + line);
    return "";
}

bool marked(uint32_t box) { return (cpu_read16(kBoxes + 122 * box) & 0x8000) != 0; }

// A used slot offers box 0 and takes boxes 1 and 3 away, an empty one the
// reverse; box 2 keeps its bit. The marker column is blanked, then "[" is
// drawn on the slot's line; the slot is kept in the record and data+0xFEE.
void selecting_a_slot_switches_the_boxes() {
    in_both_modes([](bool interpreted) {
        for (uint32_t slot = 0; slot < 3; slot++)
            for (const uint16_t used : {0, 1, 0x8000}) {
                SCOPED_TRACE(slot * 0x100000 + used);
                Generator gen(11 + slot);
                live_screen(gen);
                cpu_write16(slot_record(slot) + 16, used);
                const uint16_t box2 = cpu_read16(kBoxes + 244);
                const Snapshot end = run(kSelectSlot, slot, 0x2222, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = call_watch::calls();
                ASSERT_EQ(log.size(), 2u);
                EXPECT_EQ(call_watch::differs(log[0], kFillBlock, r(28), 80, {52, 12, 64, 255}), "");
                EXPECT_EQ(call_watch::differs(log[1], kDrawText, log[1].d0, 82, {kLines[slot]}), "");
                // The marker column blank but for "[" on the slot's line.
                for (uint32_t line = 0; line < 3; line++) {
                    if (line == slot) {
                        EXPECT_EQ(glyph_at('[', 82, kLines[line]), "");
                        EXPECT_EQ(filled(80, kLines[line], 2, 8, 255), "");
                    } else {
                        EXPECT_EQ(filled(80, kLines[line], 12, 8, 255), "") << line;
                    }
                }
                EXPECT_EQ(cpu_read8(log[1].d0), '[');
                EXPECT_EQ(cpu_read8(log[1].d0 + 1), 0);
                EXPECT_EQ(cpu_read32(log[1].stack[1] + 4), kFont);  // the font: the record's bitmap, 524 a line
                EXPECT_EQ(cpu_read16(log[1].stack[1] + 14), 524);
                EXPECT_EQ(log[1].stack[2], r(28));
                EXPECT_EQ(log[1].stack[3], kGlyphs);
                EXPECT_EQ(cpu_read16(r(186)), slot);
                EXPECT_EQ(cpu_read16(data(0xFEE)), slot);
                EXPECT_EQ(marked(0), used != 0);
                EXPECT_EQ(marked(1), used == 0);
                EXPECT_EQ(marked(3), used == 0);
                EXPECT_EQ(cpu_read16(kBoxes + 244), box2);
                EXPECT_EQ(end.cpu.d[1], 0x2222);
                EXPECT_EQ(end.cpu.d[4], 0x4011);
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            }
    });
}

// Arming starts the countdown from 0; cancelling stops it and keeps the
// count. Neither looks at whether the screen is active.
void the_countdown_switches() {
    in_both_modes([](bool interpreted) {
        Generator gen(21);
        live_screen(gen);
        cpu_write16(data(0x54), 0);
        cpu_write32(r(906), 0x0000001B);
        ASSERT_EQ(run(kArmErase, 1, 2, interpreted).fatal, "");
        EXPECT_EQ(cpu_read32(r(906)), 0x00010000u);
        cpu_write16(r(908), 17);
        const Snapshot end = run(kCancelErase, 1, 2, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(cpu_read16(r(906)), 0);
        EXPECT_EQ(cpu_read16(r(908)), 17);
        EXPECT_EQ(end.cpu.d[4], 0x4011);
        EXPECT_EQ(end.cpu.a[2], 0xA00020u);
        EXPECT_EQ(end.cpu.a[3], 0xA00030u);
    });
}

// The erase: the slot's copy becomes the empty-slot name with every byte
// from 16 on 0, the message stands on the line while the copy is written
// to the slot of the store, then the line is blanked again, the marker and
// the empty-slot boxes follow and the new name is drawn; the pointer is
// frozen before and put back after, the click ends it and the countdown is
// off.
void erasing_empties_the_slot_and_shows_it() {
    in_both_modes([](bool interpreted) {
        for (uint32_t slot = 0; slot < 3; slot++) {
            SCOPED_TRACE(slot);
            Generator gen(31 + slot);
            live_screen(gen);
            cpu_write16(r(186), static_cast<uint16_t>(slot));
            Generator::put(slot_record(slot), "HERO");
            cpu_write16(slot_record(slot) + 16, 1);
            cpu_write16(r(906), 1);
            const uint32_t next = slot_record(slot) + 228, after = cpu_read32(next);
            const std::string store_before = file_bytes();
            const Snapshot end = run(kWriteSlot, 0, 0x2222, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 10u);
            const uint32_t line = kLines[slot];
            EXPECT_EQ(call_watch::differs(log[0], kSetBusy, kCursor, log[0].d1), "");
            EXPECT_EQ(call_watch::differs(log[1], kFillBlock, r(28), 94, {line, 210, 16, 255}), "");
            EXPECT_EQ(call_watch::differs(log[2], kDrawText, 0x10dc0e, 94, {line}), "");
            EXPECT_EQ(call_watch::differs(log[3], kWriteSavedRecord, slot, slot_record(slot), {r(188)}), "");
            EXPECT_EQ(call_watch::differs(log[4], kFillBlock, r(28), 94, {line, 210, 16, 255}), "");
            EXPECT_EQ(call_watch::differs(log[5], kFillBlock, r(28), 80, {52, 12, 64, 255}), "");
            EXPECT_EQ(log[6].d1, 82u);
            EXPECT_EQ(call_watch::differs(log[7], kDrawText, slot_record(slot), 94, {line}), "");
            EXPECT_EQ(call_watch::differs(log[8], kRecentre, kCursor, log[8].d1), "");
            EXPECT_EQ(call_watch::differs(log[9], kSoundMapEntry, 0, kSounds, {kSoundTable, 2}), "");
            // The picture: the message gone, the new name on the line, the
            // marker on it; the pointer free again.
            EXPECT_EQ(text_at("empty", 94, line), "");
            EXPECT_EQ(filled(94 + 5 * 6, line, 210 - 5 * 6, 16, 255), "");
            EXPECT_EQ(filled(94, line + 8, 210, 8, 255), "");
            EXPECT_EQ(glyph_at('[', 82, line), "");
            EXPECT_EQ(cpu_read8(kPrivate) & 0x80, 0);
            // The store: the emptied record in the slot, the others kept.
            const std::string store = file_bytes();
            ASSERT_EQ(store.size(), store_before.size());
            for (uint32_t n = 0; n < 3; n++)
                for (uint32_t k = 0; k < 228; k++) {
                    const uint8_t want = n == slot ? cpu_read8(slot_record(slot) + k)
                                                   : static_cast<uint8_t>(store_before[store_slot(n) + k]);
                    ASSERT_EQ(static_cast<uint8_t>(store[store_slot(n) + k]), want) << n << " " << k;
                }
            std::string name;
            for (uint32_t k = 0; k < 6; k++) name += static_cast<char>(cpu_read8(slot_record(slot) + k));
            EXPECT_EQ(name, std::string("empty", 6));
            for (uint32_t k = 16; k < 228; k++) ASSERT_EQ(cpu_read8(slot_record(slot) + k), 0) << k;
            EXPECT_EQ(cpu_read32(next), after);
            EXPECT_FALSE(marked(0));
            EXPECT_TRUE(marked(1));
            EXPECT_TRUE(marked(3));
            EXPECT_EQ(cpu_read16(r(906)), 0);
            EXPECT_EQ(end.cpu.d[1], 0x2222);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
            EXPECT_EQ(end.cpu.a[3], 0xA00030u);
        }
    });
}

// A store that cannot be written keeps the slot: its copy in the record is
// as it was (name, used flag and packed game), the boxes stay those of a
// used slot and its name is drawn again; the countdown is off. The store
// is missing, or it refuses every write.
void erasing_that_cannot_be_written_keeps_the_slot() {
    in_both_modes([](bool interpreted) {
        for (const bool missing : {true, false}) {
            SCOPED_TRACE(missing ? "missing" : "refusing");
            Generator gen(51);
            live_screen(gen);
            if (missing) cpu_write32(kDisk, 0);
            else set_disk(16, 1);
            const std::string store_before = file_bytes();
            cpu_write16(r(186), 2);
            Generator::put(slot_record(2), "HERO");
            cpu_write16(slot_record(2) + 16, 1);
            cpu_write16(r(906), 1);
            std::vector<uint8_t> before;
            for (uint32_t k = 0; k < 228; k++) before.push_back(cpu_read8(slot_record(2) + k));
            const Snapshot end = run(kWriteSlot, 0, 0x2222, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 10u);
            EXPECT_EQ(call_watch::differs(log[3], kWriteSavedRecord, 2, slot_record(2), {r(188)}), "");
            EXPECT_EQ(call_watch::differs(log[7], kDrawText, slot_record(2), 94, {96}), "");
            EXPECT_EQ(text_at("HERO", 94, 96), "");
            EXPECT_EQ(file_bytes(), store_before);
            for (uint32_t k = 0; k < 228; k++) ASSERT_EQ(cpu_read8(slot_record(2) + k), before[k]) << k;
            EXPECT_TRUE(marked(0));
            EXPECT_FALSE(marked(1));
            EXPECT_FALSE(marked(3));
            EXPECT_EQ(cpu_read16(r(906)), 0);
            EXPECT_EQ(end.cpu.a[7], kStackTop);  // the kept copy given back
        }
    });
}

// A pick selects the slot its long names and clicks.
void a_pick_selects_and_clicks() {
    in_both_modes([](bool interpreted) {
        Generator gen(41);
        live_screen(gen);
        cpu_write32(kPickCell, 2);
        const Snapshot end = run(kPickSlot, 0x1111, kPickCell, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(call_watch::differs(log[2], kSoundMapEntry, 0, kSounds, {kSoundTable, 2}), "");
        EXPECT_EQ(glyph_at('[', 82, kLines[2]), "");
        EXPECT_EQ(cpu_read16(r(186)), 2);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    live_screen(gen);
    cpu_write16(r(906), static_cast<uint16_t>(gen.below(2)));
    cpu_write32(kPickCell, gen.below(3));
    if (gen.below(4) == 0) cpu_write32(kDisk, 0);
    for (uint32_t s = 0; s < 3; s++)
        if (gen.below(2)) Generator::put(slot_record(s), "SLOT" + std::to_string(gen.below(100)));
}

void slot_in_d0(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.below(3));
    cpu.d[1] = static_cast<int32_t>(gen.any());
}

void pick_cell(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(kPickCell);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "save_screen_slots",
        .compared = live_compared(),
        .kernel = kernel_answer,
        .kernel_reset = kernel_reset,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"save_screen_select_slot", kSelectSlot, slot_in_d0},
                     {"save_screen_cancel_erase", kCancelErase, tag_and_record},
                     {"save_screen_write_slot", kWriteSlot, tag_and_record},
                     {"save_screen_arm_erase", kArmErase, tag_and_record},
                     {"save_screen_pick_slot", kPickSlot, pick_cell}},
        .rounds = 8,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"SelectingASlotSwitchesTheBoxes", selecting_a_slot_switches_the_boxes},
                  {"TheCountdownSwitches", the_countdown_switches},
                  {"ErasingEmptiesTheSlotAndShowsIt", erasing_empties_the_slot_and_shows_it},
                  {"ErasingThatCannotBeWrittenKeepsTheSlot", erasing_that_cannot_be_written_keeps_the_slot},
                  {"APickSelectsAndClicks", a_pick_selects_and_clicks}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace save_screen_slots_table
}  // namespace differential
