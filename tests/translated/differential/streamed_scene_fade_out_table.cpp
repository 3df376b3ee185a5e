// The end of a two-file scene's second file: both planes fall from 63 to 0
// by 1 a field, and plane B's fade leaves the scene record's completion
// with its argument as the display's completion (none when the record
// holds 0). The fades are stand-ins that log their calls.
#include <gtest/gtest.h>

#include <cstdint>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/scene_players_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace streamed_scene_fade_out_table {
namespace {

using namespace scene_players;

void state(const Routine&, const Round&, Generator& g) {
    scene(g.below(2), g.below(2), g);
    random_answers(g);
    cpu_write32(kCurrentRecord, kRecord);
    for (uint32_t k = 0; k < 46; k += 2) cpu_write16(kRecord + k, static_cast<uint16_t>(g.any()));
    if (g.below(3) == 0) cpu_write32(kRecord, 0);
}

void both_planes_fade_out_towards_the_completion() {
    using namespace standins;
    in_both_modes([](bool interpreted) {
        for (const uint32_t completion : {0x10e484u, 0u}) {
            SCOPED_TRACE(completion ? "a completion" : "none");
            Generator g(1);
            scene(0, 0, g);
            cpu_write32(kCurrentRecord, kRecord);
            cpu_write32(kRecord, completion);
            cpu_write32(kRecord + 4, 7);
            const StepRun r = run_step(kFadeOut, interpreted, 0xFB100000, 7, {}, {0, 0x21});
            ASSERT_EQ(r.end.fatal, "");
            ASSERT_EQ(r.calls.size(), 2u) << calls_text(r.calls);
            EXPECT_EQ(call_differs(r.calls[0], kPlaneFade, kGameState + 82, 63, {0, 0, 0, 2, 1}), "");
            EXPECT_EQ(call_differs(r.calls[1], kPlaneFade, kGameState + 122, 63, {0, completion, 7, 2, 1}), "");
            EXPECT_EQ(cpu_read32(kRecord), completion);  // the record is kept
            EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), 0x21u);
            EXPECT_EQ(r.end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(r.end.cpu.a[7], kStackTop);
        }
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "streamed_scene_fade_out",
        .compared = compared(),
        .ready = ready,
        .state = state,
        .routines = {{"scene_fade_out_handler", kFadeOut}},
        .rounds = 20,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"BothPlanesFadeOutTowardsTheCompletion", both_planes_fade_out_towards_the_completion}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace streamed_scene_fade_out_table
}  // namespace differential
