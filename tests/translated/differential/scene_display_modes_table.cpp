// The chained scene's trigger handler: the display set-up of full-screen
// pictures on GameState's display, D1 passed on as the handler got it.
// setup_display_modes is a stand-in that logs its call.
#include <gtest/gtest.h>

#include <cstdint>

#include "machine/cpu_state.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/scene_players_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace scene_display_modes_table {
namespace {

using namespace scene_players;

void state(const Routine&, const Round&, Generator& g) {
    scene(g.below(2), g.below(2), g);
    random_answers(g);
}

void the_display_modes_are_set_up() {
    using namespace standins;
    in_both_modes([](bool interpreted) {
        Generator g(1);
        scene(1, 0, g);
        const StepRun r = run_step(kDisplayModesHandler, interpreted, 0xFB200001, 0x5a, {}, {0x13});
        ASSERT_EQ(r.end.fatal, "");
        ASSERT_EQ(r.calls.size(), 1u) << calls_text(r.calls);
        EXPECT_EQ(call_differs(r.calls[0], kDisplayModes, kGameState, 0x5a), "");
        EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), 0x13u);
        EXPECT_EQ(r.end.cpu.a[7], kStackTop);
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_display_modes",
        .compared = compared(),
        .ready = ready,
        .state = state,
        .routines = {{"scene_display_modes_handler", kDisplayModesHandler}},
        .rounds = 10,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"TheDisplayModesAreSetUp", the_display_modes_are_set_up}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace scene_display_modes_table
}  // namespace differential
