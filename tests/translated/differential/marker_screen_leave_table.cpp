// The marker screen's pointer: taken away when the screen is left for the
// item screen, given back once it has faded in. Every callee is a stand-in
// that logs its arguments and answers from a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/marker_screen_game.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace marker_screen_leave_table {
namespace {

using namespace marker_screen_game;
namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kLeave = 0x10b340, kResume = 0x10b3b4;

// Leaving: cursor hidden, callback off, the queue emptied, the input
// object's screen handling cleared, both planes from 63 down in steps of 3,
// plane B's with enter_item_screen and the item screen's play handler.
void leaving_fades_out_to_the_item_screen() {
    in_both_modes([](bool interpreted) {
        Generator gen(1);
        marker_game(gen);
        standins::reset({0, 0, 0, 0, 0x77});
        call_state(0x11, 0x22);
        const Snapshot end = run_call(kLeave, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 5u);
        EXPECT_EQ(log[0].callee, standins::kHidePointer);
        EXPECT_EQ(call_differs(log[1], standins::kPointerCallback, 0, log[1].d1), "");
        EXPECT_EQ(call_differs(log[2], standins::kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
        EXPECT_EQ(call_differs(log[3], standins::kPlaneFade, g(82), 63, {0, 0, 0, 2, 3}), "");
        EXPECT_EQ(call_differs(log[4], standins::kPlaneFade, g(122), 63,
                               {0, kEnterItemScreen, kItemPlayHandler, 2, 3}),
                  "");
        EXPECT_EQ(cpu_read32(kInput + 26), 0u);
        EXPECT_EQ(end.cpu.d[0], 0x77);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[2], 0xA00020u);
        EXPECT_EQ(end.cpu.a[7], kStackTop);
    });
}

// Resuming: the cursor's item updated with 0, the pointer back at rest,
// the screen's handling (data+0xF4A) in the input object, the callback on;
// D0 the callback's answer.
void resuming_gives_the_pointer_back() {
    in_both_modes([](bool interpreted) {
        Generator gen(2);
        marker_game(gen);
        standins::reset({0, 0, 0x55});
        call_state(0x11, 0x22);
        const Snapshot end = run_call(kResume, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(call_differs(log[0], standins::kUpdateItem, kCursor, kInput, {0}), "");
        EXPECT_EQ(call_differs(log[1], standins::kRecentre, kCursor, log[1].d1), "");
        EXPECT_EQ(call_differs(log[2], standins::kPointerCallback, 1, log[2].d1), "");
        EXPECT_EQ(cpu_read32(kInput + 26), kItemPointer);
        EXPECT_EQ(end.cpu.d[0], 0x55);
        EXPECT_EQ(end.cpu.d[1], 0x22);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[1], 0xA00010u);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    marker_game(gen);
    random_answers(gen);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "marker_screen_leave",
        .compared = marker_compared(),
        .ready = install,
        .state = state,
        .routines = {{"start_sequence_10b340", kLeave}, {"resume_pointer_input_10b3b4", kResume}},
        .rounds = 6,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"LeavingFadesOutToTheItemScreen", leaving_fades_out_to_the_item_screen},
                  {"ResumingGivesThePointerBack", resuming_gives_the_pointer_back}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace marker_screen_leave_table
}  // namespace differential
