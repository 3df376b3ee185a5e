// The end of a two-file scene's second file: both planes fall from 63 to 0
// by 1 a field, and plane B's fade leaves the scene record's completion
// with its argument as the display's completion (none when the record
// holds 0). start_plane_fade runs as it is, its calls watched; the weight
// writes it makes reach the recorded kernel.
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
    random_system(g);
    cpu_write32(kCurrentRecord, kRecord);
    for (uint32_t k = 0; k < 46; k += 2) cpu_write16(kRecord + k, static_cast<uint16_t>(g.any()));
    if (g.below(3) == 0) cpu_write32(kRecord, 0);
}

bool ready(std::string& error) { return watch({catalogue::entry_of("start_plane_fade")}, error); }

// Each plane's fade starts at once with weight 63 written into its current
// LCT (column 3 of the first picture line), takes a free task node that
// steps it down, and the first fade starts the display's task runner at
// the next field; the completion and its argument are the display's.
void both_planes_fade_out_towards_the_completion() {
    constexpr uint32_t kStepDown = 0x113c78, kRunTasks = 0x113ea0;
    const uint32_t context_a = kGameState + 82, context_b = kGameState + 122;
    in_both_modes([&](bool interpreted) {
        for (const uint32_t completion : {0x10e484u, 0u}) {
            SCOPED_TRACE(completion ? "a completion" : "none");
            Generator g(1);
            scene(1, 0, g);
            cpu_write32(context_a + 36, 0);
            cpu_write32(context_b + 36, 0);
            cpu_write32(node(0) + 12, node(1));
            cpu_write32(node(1) + 12, 0);
            cpu_write32(kGameState + 48, 0);
            cpu_write32(kGameState + 56, node(0));
            cpu_write16(kGameState + 60, 0);
            cpu_write32(kCurrentRecord, kRecord);
            cpu_write32(kRecord, completion);
            cpu_write32(kRecord + 4, 7);
            const WatchedRun r = run_watched(kFadeOut, interpreted, 0xFB100000, 7);
            ASSERT_EQ(r.end.fatal, "");
            ASSERT_EQ(r.calls.size(), 2u);
            EXPECT_EQ(call_watch::differs(r.calls[0], 1, context_a, 63, {0, 0, 0, 2, 1}), "");
            EXPECT_EQ(call_watch::differs(r.calls[1], 1, context_b, 63, {0, completion, 7, 2, 1}), "");
            for (const uint32_t context : {context_a, context_b}) {
                SCOPED_TRACE(context == context_a ? "plane A" : "plane B");
                EXPECT_EQ(cpu_read16(context + 18), 63u);
                EXPECT_EQ(cpu_read16(context + 20), 0u);
                EXPECT_EQ(cpu_read16(context + 34), 1u);
            }
            // Plane A took the first free node, plane B the second, which
            // heads the task list now.
            EXPECT_EQ(cpu_read32(context_a + 36), node(0));
            EXPECT_EQ(cpu_read32(context_b + 36), node(1));
            EXPECT_EQ(field(48), node(1));
            EXPECT_EQ(field(56), 0u);
            const uint32_t b_node[] = {kStepDown, context_b, 0, node(0)}, a_node[] = {kStepDown, context_a, node(1), 0};
            for (uint32_t k = 0; k < 4; k++) {
                EXPECT_EQ(cpu_read32(node(1) + 4 * k), b_node[k]) << "plane B's node +" << 4 * k;
                EXPECT_EQ(cpu_read32(node(0) + 4 * k), a_node[k]) << "plane A's node +" << 4 * k;
            }
            EXPECT_EQ(field(72), completion);
            EXPECT_EQ(field(76), 7u);
            EXPECT_EQ(word(60), 1u);
            EXPECT_EQ(cpu_read32(kServiceState + 24), kRunTasks);
            EXPECT_EQ(cpu_read32(kServiceState + 28), kGameState);
            EXPECT_EQ(cpu_read32(kRecord), completion);  // the record is kept
            // The weights: plane A's set 1 and plane B's set 0.
            const auto writes = recorded_kernel::display_calls();
            ASSERT_EQ(writes.size(), 2u);
            const uint32_t want[2][5] = {{10, kLctA[1], kFirstLine, 3, 0xDB00003F}, {10, kLctB[0], kFirstLine, 3, 0xDC00003F}};
            for (int k = 0; k < 2; k++) {
                const auto& w = writes[static_cast<size_t>(k)];
                EXPECT_EQ(w.d0, kVideoPath);
                const uint32_t is[5] = {w.function(), w.d3, w.d4, w.d5, w.d6};
                for (int v = 0; v < 5; v++) EXPECT_EQ(is[v], want[k][v]) << "write " << k << " value " << v;
            }
            EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), kGameState);  // as the second fade leaves it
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
        .kernel = recorded_kernel::answer,
        .ready = ready,
        .done = stop_watching,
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
