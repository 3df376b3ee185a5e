// The item screen shown: the page prepared from the played tree, plane A
// pointed at its picture, both planes faded in, and the page's two tables
// of pointer boxes bound to the input object. Every callee is a stand-in
// that logs its arguments and answers from a list; prepare_item_screen runs
// as it is under the play handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/item_screen_game.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace item_screen_reveal_table {
namespace {

using namespace item_screen_game;
namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kPrepare = 0x10a66a, kActivate = 0x10a716, kHandler = 0x10a876;
constexpr uint32_t kIconName = 0x10aeab, kCountName = 0x10aeb0, kItemsName = 0x10aeb6, kButtonsName = 0x10aebd,
                   kButtonCountName = 0x10aec1, kAreasName = 0x10aec5, kAreaCountName = 0x10aec9;
// Two count entries of the played tree and the two box tables.
constexpr uint32_t kButtonCount = kTree + 0x100, kAreaCount = kTree + 0x200;
constexpr uint32_t kButtons = 0x00610000, kAreas = 0x00620000;

// The play handler: the page prepared (palette into both current field
// tables, the tree resolved, its two entries kept, the item tables rebuilt
// and drawn), plane A's display start into the current line table at the
// signed line G+66 (the path as the display service gives it), the
// transparency 1/1/8 into plane A's current field table, and both planes
// from 0 up to 63 in steps of 6, plane B with activate_item_screen to
// follow. The set indexes are signed.
void play_handler_shows_the_page() {
    struct Display {
        uint16_t set_a, set_b, line;
        uint32_t picture, path;
    };
    const Display displays[] = {{0, 1, 40, 0x00500a20, kVideoPath}, {1, 0, 0xFFF0, 0xFF123456, 0x00310007},
                                {0xFFFF, 0xFFFF, 0, 0x00400000, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Display& d : displays) {
            SCOPED_TRACE(d.set_a);
            Generator gen(31);
            item_game(gen);
            put16(12, d.set_a);
            put16(14, d.set_b);
            put16(66, d.line);
            put(162, d.picture);
            const int32_t a = static_cast<int16_t>(d.set_a) * 8, b = static_cast<int16_t>(d.set_b) * 8;
            standins::reset({0, 0, 0x7001, 0x7002, 0, 0, 0, 0, d.path, 0, 0, 0, 0});
            call_state(0xFB100011, 0);
            const Snapshot end = run_call(kHandler, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 13u);
            EXPECT_EQ(call_differs(log[0], standins::kLoadPalette, kVideoPath, field(16 + a),
                                   {field(32 + b), 0, 256, buffer(6802) + 4}),
                      "");
            EXPECT_EQ(call_differs(log[1], standins::kResolveTree, kTree, log[1].d1), "");
            EXPECT_EQ(call_differs(log[2], standins::kEntryNamed, kTree, kIconName), "");
            EXPECT_EQ(call_differs(log[3], standins::kEntryNamed, kTree, kCountName), "");
            const uint32_t order[] = {standins::kUpdateItemTables, standins::kDrawItemRows, standins::kFixedItemIcons,
                                      standins::kItemCounter};
            for (int k = 0; k < 4; k++) EXPECT_EQ(log[4 + k].callee, order[k]);
            const uint32_t line = static_cast<uint32_t>(static_cast<int16_t>(d.line));
            const uint32_t instruction = 0x40000000 | (d.picture & 0xFFFFFF);
            EXPECT_EQ(call_differs(log[8], standins::kServiceEnter, kVideoPath, field(20 + a), {line, 0, instruction}), "");
            EXPECT_EQ(call_differs(log[9], standins::kWriteLctInstr, d.path, field(20 + a), {line, 0, instruction}), "");
            EXPECT_EQ(call_differs(log[10], standins::kTransparency, kGameState, field(16 + a), {1, 1, 8}), "");
            EXPECT_EQ(call_differs(log[11], standins::kPlaneFade, g(82), 0, {63, 0, 0, 0, 6}), "");
            EXPECT_EQ(call_differs(log[12], standins::kPlaneFade, g(122), 0, {63, kActivate, 0, 0, 6}), "");
            EXPECT_EQ(record(222), 0x7001u);
            EXPECT_EQ(record(226), 0x7002u);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The activation: the named entries kept, each box table prepared with its
// count (the 122-byte boxes with both image blocks of the record and the
// three pair tables), chained to the input object; the page's pointer
// handling in the input object, the cursor shown and the callback on. A
// count entry the tree lacks leaves its table unbound (neither prepared
// nor chained), where the game would take the long at address 8 as the
// count; the other table is bound all the same.
void activation_binds_the_boxes() {
    struct Tree {
        bool buttons, areas;
    };
    const Tree trees[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    in_both_modes([&](bool interpreted) {
        for (const Tree& t : trees) {
            SCOPED_TRACE(t.buttons * 2 + t.areas);
            Generator gen(41);
            item_game(gen);
            cpu_write32(8, 0x00FFFFFF);  // what the long at address 8 would give as a count
            cpu_write32(kButtonCount + 8, 5);
            cpu_write32(kAreaCount + 8, 7);
            std::vector<uint32_t> answers = {0x7003, kButtons, t.buttons ? kButtonCount : 0};
            if (t.buttons) answers.insert(answers.end(), {0, 0, 0, 0, 0});
            answers.insert(answers.end(), {kAreas, t.areas ? kAreaCount : 0});
            if (t.areas) answers.insert(answers.end(), {0, 0});
            answers.insert(answers.end(), {0, 0});
            standins::reset(answers);
            call_state(0xFD000000, 0);
            const uint32_t stack = cpu.a[7];
            const Snapshot end = run_call(kActivate, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), answers.size());
            size_t k = 0;
            EXPECT_EQ(call_differs(log[k++], standins::kEntryNamed, kTree, kItemsName), "");
            EXPECT_EQ(call_differs(log[k++], standins::kEntryNamed, kTree, kButtonsName), "");
            EXPECT_EQ(call_differs(log[k++], standins::kFindChild, kTree, kButtonCountName), "");
            if (t.buttons) {
                EXPECT_EQ(call_differs(log[k++], standins::kInitButtons, kButtons, 0,
                                       {kItemRecord + 72, kItemRecord + 32, 5}),
                          "");
                EXPECT_EQ(call_differs(log[k++], standins::kRecordPairs, kButtons, 4, {kPairs4, 5}), "");
                EXPECT_EQ(call_differs(log[k++], standins::kRecordPairs, kButtons, 8, {kPairs8, 5}), "");
                EXPECT_EQ(call_differs(log[k++], standins::kRecordPairs, kButtons, 304, {kPairs304, 5}), "");
                EXPECT_EQ(call_differs(log[k++], standins::kAttachTable, kButtons, kInput, {122}), "");
            }
            EXPECT_EQ(call_differs(log[k++], standins::kEntryNamed, kTree, kAreasName), "");
            EXPECT_EQ(call_differs(log[k++], standins::kFindChild, kTree, kAreaCountName), "");
            if (t.areas) {
                EXPECT_EQ(call_differs(log[k++], standins::kInitAreas, kAreas, kAreaTable, {7}), "");
                EXPECT_EQ(call_differs(log[k++], standins::kAttachTable, kAreas, kInput, {30}), "");
            }
            EXPECT_EQ(log[k++].callee, standins::kShowPointer);
            EXPECT_EQ(call_differs(log[k++], standins::kPointerCallback, 1, log[k - 1].d1), "");
            EXPECT_EQ(record(218), 0x7003u);
            EXPECT_EQ(record(12), kButtons);
            EXPECT_EQ(record(16), kAreas);
            EXPECT_EQ(cpu_read32(kInput + 26), kItemPointer);
            EXPECT_EQ(end.cpu.a[7], stack);  // every stacked long removed
            for (int r = 0; r < 3; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r);
        }
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    item_game(gen);
    put16(12, static_cast<uint16_t>(gen.below(3) - 1 + 0x10000));
    put16(14, static_cast<uint16_t>(gen.below(3) - 1 + 0x10000));
    cpu_write32(kButtonCount + 8, gen.below(20));
    cpu_write32(kAreaCount + 8, gen.below(20));
    std::vector<uint32_t> answers;
    for (int k = 0; k < 24; k++) {
        const uint32_t pick = gen.below(4);
        answers.push_back(pick == 0 ? 0 : pick == 1 ? kButtonCount : pick == 2 ? kAreaCount : gen.any());
    }
    standins::reset(answers);
}

void tag_and_argument(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.below(2) ? 0 : gen.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "item_screen_reveal",
        .compared = item_compared(),
        .ready = install,
        .state = state,
        .routines = {{"prepare_item_screen", kPrepare, tag_and_argument},
                     {"activate_item_screen", kActivate, tag_and_argument},
                     {"item_screen_play_handler", kHandler, tag_and_argument}},
        .rounds = 9,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"PlayHandlerShowsThePage", play_handler_shows_the_page},
                  {"ActivationBindsTheBoxes", activation_binds_the_boxes}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace item_screen_reveal_table
}  // namespace differential
