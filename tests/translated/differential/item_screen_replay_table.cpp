// The item screen played again: its boxes leave the input object, the
// pointer goes off and both planes fade out towards play_item_screen. Every
// callee is a stand-in that logs its arguments and answers from a list.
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
namespace item_screen_replay_table {
namespace {

using namespace item_screen_game;
namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kReplay = 0x10a5d0, kPlayItemScreen = 0x109ad6;

// The pointer hidden, the queue emptied, the 30-byte then the 122-byte
// boxes detached, the callback off; plane A from 63 down to 0, then plane B
// with play_item_screen to follow, both in steps of 6. No sound is stopped
// and no play aborted.
void replay_fades_out_to_the_play() {
    in_both_modes([](bool interpreted) {
        Generator gen(51);
        item_game(gen);
        cpu_write32(kItemRecord + 12, 0x00610000);
        cpu_write32(kItemRecord + 16, 0x00620000);
        standins::reset({});
        call_state(0x1111, 0x2222);
        const Snapshot end = run_call(kReplay, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 7u);
        EXPECT_EQ(log[0].callee, standins::kHidePointer);
        EXPECT_EQ(call_differs(log[1], standins::kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
        EXPECT_EQ(call_differs(log[2], standins::kDetachTable, 0x00620000, kInput, {30}), "");
        EXPECT_EQ(call_differs(log[3], standins::kDetachTable, 0x00610000, kInput, {122}), "");
        EXPECT_EQ(call_differs(log[4], standins::kPointerCallback, 0, kInput), "");
        EXPECT_EQ(call_differs(log[5], standins::kPlaneFade, g(82), 63, {0, 0, 0, 2, 6}), "");
        EXPECT_EQ(call_differs(log[6], standins::kPlaneFade, g(122), 63, {0, kPlayItemScreen, 0, 2, 6}), "");
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[7], kStackTop);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    item_game(gen);
    random_answers(gen);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "item_screen_replay",
        .compared = item_compared(),
        .ready = install,
        .state = state,
        .routines = {{"replay_item_screen", kReplay}},
        .rounds = 6,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"ReplayFadesOutToThePlay", replay_fades_out_to_the_play}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace item_screen_replay_table
}  // namespace differential
