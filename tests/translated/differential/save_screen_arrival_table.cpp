// The arrival of the saved-game screen's data: plane A's picture and the
// palette, the entry trees' boxes, glyphs and sounds, the store, the slot
// selected again and plane B's fade-out. Every callee is a stand-in; the
// screen's own store drawing and selection run as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/save_screen_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace save_screen_arrival_table {
namespace {

using namespace save_screen;
using standins::Call;
using standins::call_differs;

// What the trees give: the entries and the two count entries (their
// counts at +8).
constexpr uint32_t kButtonCount = kAreas + 0x80, kAreaCount = kAreas + 0xA0;
constexpr uint32_t kTree = 0x00660000, kSoundTree = 0x00670000, kColours = 0x00680000;

bool ready(std::string& error) { return standins::install_with_saved_game_screen({}, error); }

void put_trees() {
    cpu_write32(r(0), kColours);
    cpu_write32(r(12), kTree);
    cpu_write32(r(894), kSoundTree);
    cpu_write32(r(32), kPicture);
    cpu_write32(kButtonCount + 8, 4);
    cpu_write32(kAreaCount + 8, 3);
}

// The answers in call order: palette, tree, boxes, their count, (the box
// set-up and two flag picks), image copy not called, areas, their count,
// area set-up, glyphs, sound tree, sounds, then the store and the drawing.
std::vector<uint32_t> tree_answers() {
    return {0, 0, kBoxes, kButtonCount, 0, 0, 0, kAreas, kAreaCount, 0, kGlyphs, 0, kSoundTable};
}

// The slot shown last is selected again; 0xFFFF (none yet) gives slot 0,
// written to the record and data+0xFEE before the selection.
void the_last_slot_is_selected_again() {
    struct Shown {
        uint16_t last, selected;
    };
    const Shown shown[] = {{0xFFFF, 0}, {2, 2}, {1, 1}, {0, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Shown& s : shown) {
            SCOPED_TRACE(s.last);
            Generator gen(181);
            screen(gen);
            put_trees();
            cpu_write16(data(0xFEE), s.last);
            cpu_write16(g(5012), 1);
            standins::reset(tree_answers());
            const Snapshot end = run(kArrival, 0xFB100003, kRecord, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 20u);
            const uint32_t fct_a = cpu_read32(g(16 + 8 * cpu_read16(g(12))));
            const uint32_t fct_b = cpu_read32(g(32 + 8 * cpu_read16(g(14))));
            EXPECT_EQ(call_differs(log[0], standins::kLoadPalette, kVideoPath, fct_a, {fct_b, 0, 256, kColours + 4}), "");
            EXPECT_EQ(call_differs(log[1], standins::kResolveTree, kTree, log[1].d1), "");
            EXPECT_EQ(call_differs(log[2], standins::kEntryNamed, kTree, 0x10dc4b), "");
            EXPECT_EQ(call_differs(log[3], standins::kFindChild, kTree, 0x10dc4f), "");
            EXPECT_EQ(call_differs(log[4], standins::kButtonTable, kBoxes, 0, {r(68), r(28), 4}), "");
            EXPECT_EQ(call_differs(log[5], standins::kPickFlag, kBoxes, 12, {data(0xF6C), 4}), "");
            EXPECT_EQ(call_differs(log[6], standins::kPickFlag, kBoxes, 304, {data(0xF94), 4}), "");
            EXPECT_EQ(call_differs(log[7], standins::kEntryNamed, kTree, 0x10dc53), "");
            EXPECT_EQ(call_differs(log[8], standins::kFindChild, kTree, 0x10dc59), "");
            EXPECT_EQ(call_differs(log[9], standins::kAreaTable, kAreas, data(0xFBC), {3}), "");
            EXPECT_EQ(call_differs(log[10], standins::kEntryNamed, kTree, 0x10dc5f), "");
            EXPECT_EQ(call_differs(log[11], standins::kResolveTree, kSoundTree, log[11].d1), "");
            EXPECT_EQ(call_differs(log[12], standins::kEntryNamed, kSoundTree, 0x10dc64), "");
            EXPECT_EQ(log[13].callee, static_cast<uint32_t>(standins::kOpenStore));
            EXPECT_EQ(call_differs(log[18], standins::kDrawText, log[18].d0, 82, {52u + 22 * s.selected}), "");
            EXPECT_EQ(call_differs(log[19], standins::kPlaneFade, g(122), 63, {0, kDrawScreen, kRecord, 2, 6}), "");
            EXPECT_EQ(cpu_read32(g(86)), kPicture);
            EXPECT_EQ(cpu_read32(data(0x48)), kRecord);
            EXPECT_EQ(cpu_read16(g(5012)), 0);
            EXPECT_EQ(cpu_read32(r(16)), kGlyphs);
            EXPECT_EQ(cpu_read32(r(20)), kBoxes);
            EXPECT_EQ(cpu_read32(r(24)), kAreas);
            EXPECT_EQ(cpu_read32(r(898)), kSoundTable);
            EXPECT_EQ(cpu_read32(data(0x12DA)), kImageCopy);
            EXPECT_EQ(cpu_read16(r(186)), s.selected);
            EXPECT_EQ(cpu_read16(data(0xFEE)), s.selected);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
            EXPECT_EQ(end.cpu.a[3], 0xA00030u);
        }
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    screen(gen);
    put_trees();
    cpu_write16(data(0xFEE), static_cast<uint16_t>(gen.below(2) ? 0xFFFF : gen.below(3)));
    std::vector<uint32_t> list = tree_answers();
    for (uint32_t& a : list)
        if (a == 0 && gen.below(2)) a = 0xFFFFFFFF;
    standins::reset(list);
}

// D0 a tag, D1 the record: the handler is posted with nothing else.
void tag_and_the_record(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(kRecord);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "save_screen_arrival",
        .compared = compared(),
        .ready = ready,
        .state = state,
        .routines = {{"play_handler_10d5c4", kArrival, tag_and_the_record}},
        .rounds = 8,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"TheLastSlotIsSelectedAgain", the_last_slot_is_selected_again}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace save_screen_arrival_table
}  // namespace differential
