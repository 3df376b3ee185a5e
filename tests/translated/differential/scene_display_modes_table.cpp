// The chained scene's trigger handler: the display set-up of full-screen
// pictures on GameState's display, D1 passed on as the handler got it.
// setup_display_modes runs as it is, its call watched; the system calls it
// reaches are recorded.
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
    random_system(g);
}

bool ready(std::string& error) { return watch({catalogue::entry_of("setup_display_modes")}, error); }

// The sets flip (plane A's 1 to 0, plane B's 0 to 1), the new current FCTs
// go to the display library's record at GameState+4 (plane A's at +2,
// plane B's at +4), then its driver function 0x4206 on the record's path
// and display-control function 19 on the video path with GameState+68's
// word; the handler gives what that last call leaves in D0 (the path here).
void the_display_modes_are_set_up() {
    using recorded_kernel::SystemCall;
    in_both_modes([](bool interpreted) {
        Generator g(1);
        scene(1, 0, g);
        cpu_write16(kCursorObject + 8, 0x21);  // the library record's path
        cpu_write32(kGameState + 68, 0x00010203);
        const WatchedRun r = run_watched(kDisplayModesHandler, interpreted, 0xFB200001, 0x5a);
        ASSERT_EQ(r.end.fatal, "");
        ASSERT_EQ(r.calls.size(), 1u);
        EXPECT_EQ(call_watch::differs(r.calls[0], 1, kGameState, 0x5a), "");
        EXPECT_EQ(word(12), 0u);
        EXPECT_EQ(word(14), 1u);
        EXPECT_EQ(cpu_read16(kCursorObject + 2), kFctA[0]);
        EXPECT_EQ(cpu_read16(kCursorObject + 4), kFctB[1]);
        ASSERT_EQ(r.system.size(), 2u);
        const SystemCall& driver = r.system[0];
        EXPECT_EQ(driver.code, recorded_kernel::kSetStatus);
        EXPECT_EQ(driver.d0 & 0xFFFF, 0x21u);
        EXPECT_EQ(driver.group(), 0x51u);
        EXPECT_EQ(driver.function(), 0x4206u);
        const SystemCall& nineteen = r.system[1];
        EXPECT_EQ(nineteen.code, recorded_kernel::kSetStatus);
        EXPECT_EQ(nineteen.d0, kVideoPath);
        EXPECT_EQ(nineteen.group(), recorded_kernel::kDisplayControl);
        EXPECT_EQ(nineteen.function(), 19u);
        EXPECT_EQ(nineteen.d3 & 0xFFFF, 0x0203u);
        EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), kVideoPath);
        EXPECT_EQ(r.end.cpu.a[7], kStackTop);
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_display_modes",
        .compared = compared(),
        .kernel = recorded_kernel::answer,
        .ready = ready,
        .done = stop_watching,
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
