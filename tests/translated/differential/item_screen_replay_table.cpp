// The item screen played again: its boxes leave the input object, the
// pointer goes off and both planes fade out towards play_item_screen. The
// callees run as they are; the table watches their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/item_screen_game.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace item_screen_replay_table {
namespace {

using namespace item_screen_game;
using call_watch::differs;

constexpr uint32_t kReplay = 0x10a5d0, kPlayItemScreen = 0x109ad6;
constexpr uint32_t kStepDown = catalogue::entry_of("plane_fade_step_down");

// The watched callees, numbered in this order.
enum Watched : uint32_t { kHidePointer = 1, kCancelCalls, kDetachTable, kPointerCallback, kPlaneFade };

bool ready(std::string& error) {
    return call_watch::watch_calls({catalogue::entry_of("hide_pointer_cursor"), catalogue::entry_of("cancel_deferred_calls"),
                                    catalogue::entry_of("detach_record_table"), catalogue::entry_of("set_pointer_callback"),
                                    catalogue::entry_of("start_plane_fade")},
                                   error);
}

// The pointer hidden, the queue emptied, the 30-byte then the 122-byte
// boxes detached, the callback off; plane A from 63 down to 0, then plane B
// with play_item_screen to follow, both in steps of 6. No sound is stopped
// and no play aborted. What the callees leave: the cursor busy and hidden
// with its callbacks gone, the queued calls dropped, the input object's
// current box the 122-byte table's, both fades queued as display tasks
// (plane B's first) with each start weight written at once.
void replay_fades_out_to_the_play() {
    in_both_modes([](bool interpreted) {
        Generator gen(51);
        item_machine(gen);
        const uint32_t plane_a_set = cpu_read16(g(12)), plane_b_set = cpu_read16(g(14));
        cpu_write32(scene_machine::kData + 0x8000 - 0x6a5e, 3);  // three calls queued
        const uint32_t last_button = kButtonBoxes;
        cpu_write8(last_button, 8);  // one 122-byte box
        cpu_write32(last_button + 18, 0x00ABCDEF);
        call_watch::clear();
        call_state(0x1111, 0x2222);
        const Snapshot end = run_call(kReplay, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 7u);
        EXPECT_EQ(log[0].who, kHidePointer);
        EXPECT_EQ(differs(log[1], kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
        EXPECT_EQ(differs(log[2], kDetachTable, kAreaBoxes, kInput, {30}), "");
        EXPECT_EQ(differs(log[3], kDetachTable, kButtonBoxes, kInput, {122}), "");
        EXPECT_EQ(differs(log[4], kPointerCallback, 0, kInput), "");
        EXPECT_EQ(differs(log[5], kPlaneFade, g(82), 63, {0, 0, 0, 2, 6}), "");
        EXPECT_EQ(differs(log[6], kPlaneFade, g(122), 63, {0, kPlayItemScreen, 0, 2, 6}), "");
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[7], kStackTop);

        EXPECT_EQ(cpu_read8(scene_machine::kCursorBlock) & 0xA0u, 0xA0u) << "busy, cursor hidden";
        for (uint32_t offset : {72u, 76u, 80u, 84u}) EXPECT_EQ(cpu_read32(scene_machine::kCursorBlock + offset), 0u);
        EXPECT_EQ(cpu_read32(scene_machine::kData + 0x8000 - 0x6a5e), 0u) << "the queue emptied";
        EXPECT_EQ(cpu_read32(kInput + 22), 0x00ABCDEFu);
        EXPECT_EQ(cpu_read32(last_button + 18), 0u);
        // The display's completion is plane B's; its node heads the task list.
        EXPECT_EQ(field(72), kPlayItemScreen);
        EXPECT_EQ(field(76), 0u);
        const uint32_t head = field(48), node_b = cpu_read32(g(122) + 36), node_a = cpu_read32(g(82) + 36);
        EXPECT_EQ(head, node_b);
        EXPECT_EQ(cpu_read32(node_b), kStepDown);
        EXPECT_EQ(cpu_read32(node_b + 4), g(122));
        EXPECT_EQ(cpu_read32(node_b + 12), node_a);
        EXPECT_EQ(cpu_read32(node_a), kStepDown);
        EXPECT_EQ(cpu_read32(node_a + 4), g(82));
        EXPECT_EQ(cpu_read16(g(60)), 1u) << "the task runner installed";
        for (uint32_t context : {g(82), g(122)}) {
            EXPECT_EQ(cpu_read16(context + 18), 63u);
            EXPECT_EQ(cpu_read16(context + 20), 0u);
            EXPECT_EQ(cpu_read16(context + 34), 6u);
        }
        // The two start weights, each in the LCT its plane shows.
        std::vector<uint32_t> weights;
        for (const scene_machine::SystemCall& c : scene_machine::system_calls_of(scene_machine::kSetStt))
            if ((c.d[2] & 0xFFFF) == 10) weights.push_back(c.d[3] << 16 | (c.d[6] >> 24));
        EXPECT_EQ(weights, (std::vector<uint32_t>{(0x21 + plane_a_set) << 16 | 0xDB, (0x23 + plane_b_set) << 16 | 0xDC}));
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    item_machine(gen);
    cpu_write32(scene_machine::kData + 0x8000 - 0x6a5e, gen.below(4));
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "item_screen_replay",
        .compared = item_machine_compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
