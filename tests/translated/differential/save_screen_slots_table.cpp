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
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace save_screen_slots_table {
namespace {

using namespace save_screen;
using standins::Call;
using standins::call_differs;

constexpr uint32_t kPickCell = kGameState + 9990;
constexpr uint16_t kLines[3] = {52, 74, 96};

bool ready(std::string& error) { return standins::install_with_saved_game_screen({kMemFill, kStringCopy}, error); }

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
                screen(gen);
                cpu_write16(slot_record(slot) + 16, used);
                const uint16_t box2 = cpu_read16(kBoxes + 244);
                standins::reset();
                const Snapshot end = run(kSelectSlot, slot, 0x2222, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = standins::calls();
                ASSERT_EQ(log.size(), 2u);
                EXPECT_EQ(call_differs(log[0], standins::kFillBlock, r(28), 80, {52, 12, 64, 255}), "");
                EXPECT_EQ(call_differs(log[1], standins::kDrawText, log[1].d0, 82, {kLines[slot]}), "");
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
        screen(gen);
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
            screen(gen);
            cpu_write16(r(186), static_cast<uint16_t>(slot));
            Generator::put(slot_record(slot), "HERO");
            cpu_write16(slot_record(slot) + 16, 1);
            cpu_write16(r(906), 1);
            const uint32_t next = slot_record(slot) + 228, after = cpu_read32(next);
            standins::reset();
            const Snapshot end = run(kWriteSlot, 0, 0x2222, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 10u);
            const uint32_t line = kLines[slot];
            EXPECT_EQ(call_differs(log[0], standins::kSetBusy, kCursor, log[0].d1), "");
            EXPECT_EQ(call_differs(log[1], standins::kFillBlock, r(28), 94, {line, 210, 16, 255}), "");
            EXPECT_EQ(call_differs(log[2], standins::kDrawText, 0x10dc0e, 94, {line}), "");
            EXPECT_EQ(call_differs(log[3], standins::kWriteSavedRecord, slot, slot_record(slot), {r(188)}), "");
            EXPECT_EQ(call_differs(log[4], standins::kFillBlock, r(28), 94, {line, 210, 16, 255}), "");
            EXPECT_EQ(call_differs(log[5], standins::kFillBlock, r(28), 80, {52, 12, 64, 255}), "");
            EXPECT_EQ(log[6].d1, 82u);
            EXPECT_EQ(call_differs(log[7], standins::kDrawText, slot_record(slot), 94, {line}), "");
            EXPECT_EQ(call_differs(log[8], standins::kRecentre, kCursor, log[8].d1), "");
            EXPECT_EQ(call_differs(log[9], standins::kSoundMapEntry, 0, kSounds, {kSoundTable, 2}), "");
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
// used slot and its name is drawn again; the countdown is off. Any result
// but 0 counts as a failure.
void erasing_that_cannot_be_written_keeps_the_slot() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t result : {0xFFFFFFFFu, 1u}) {
            SCOPED_TRACE(result);
            Generator gen(51);
            screen(gen);
            cpu_write16(r(186), 2);
            Generator::put(slot_record(2), "HERO");
            cpu_write16(slot_record(2) + 16, 1);
            cpu_write16(r(906), 1);
            std::vector<uint8_t> before;
            for (uint32_t k = 0; k < 228; k++) before.push_back(cpu_read8(slot_record(2) + k));
            standins::reset({0, 0, 0, result});
            const Snapshot end = run(kWriteSlot, 0, 0x2222, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 10u);
            EXPECT_EQ(call_differs(log[3], standins::kWriteSavedRecord, 2, slot_record(2), {r(188)}), "");
            EXPECT_EQ(call_differs(log[7], standins::kDrawText, slot_record(2), 94, {96}), "");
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
        screen(gen);
        cpu_write32(kPickCell, 2);
        standins::reset();
        const Snapshot end = run(kPickSlot, 0x1111, kPickCell, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(call_differs(log[2], standins::kSoundMapEntry, 0, kSounds, {kSoundTable, 2}), "");
        EXPECT_EQ(cpu_read16(r(186)), 2);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    screen(gen);
    cpu_write16(r(906), static_cast<uint16_t>(gen.below(2)));
    cpu_write32(kPickCell, gen.below(3));
    answers(gen);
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
        .compared = compared(),
        .ready = ready,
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
