// The marker screen's pointer: taken away when the screen is left for the
// item screen, given back once it has faded in. The callees run as they
// are; the table watches their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/marker_screen_game.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace marker_screen_leave_table {
namespace {

using namespace marker_screen_game;
using call_watch::differs;

constexpr uint32_t kLeave = 0x10b340, kResume = 0x10b3b4;
constexpr uint32_t kBlock = scene_machine::kCursorBlock;

// The watched callees, numbered in this order.
enum Watched : uint32_t { kHidePointer = 1, kPointerCallback, kCancelCalls, kPlaneFade, kUpdateItem, kRecentre };

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("hide_pointer_cursor"), catalogue::entry_of("set_pointer_callback"),
         catalogue::entry_of("cancel_deferred_calls"), catalogue::entry_of("start_plane_fade"),
         catalogue::entry_of("pointer_object_update_item"), catalogue::entry_of("pointer_object_recentre")},
        error);
}

// The cursor's item for the input object, inactive, at the head of its chain.
constexpr uint32_t kItem = kEnd - 0x100;
void input_item() {
    cpu_fill_memory(kItem, 0, 24);
    cpu_write16(kItem, 0x8000);
    cpu_write32(kItem + 12, kInput);
    cpu_write32(kItem + 16, 0x1234);
    cpu_write32(kBlock + 48, kItem);
}

// Leaving: cursor hidden, callback off, the queue emptied, the input
// object's screen handling cleared, both planes from 63 down in steps of 3,
// plane B's with enter_item_screen and the item screen's play handler.
// Hiding makes the input object's item inactive and the cursor busy and
// hidden; D0 is what the second fade's start of the display tasks leaves:
// the runner is installed already, so the display record it was given.
void leaving_fades_out_to_the_item_screen() {
    in_both_modes([](bool interpreted) {
        Generator gen(1);
        marker_machine(gen);
        input_item();
        cpu_write16(kItem, 0);
        cpu_write32(scene_machine::kData + 0x8000 - 0x6a5e, 2);  // two calls queued
        call_watch::clear();
        call_state(0x11, 0x22);
        const Snapshot end = run_call(kLeave, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 6u);
        EXPECT_EQ(log[0].who, kHidePointer);
        EXPECT_EQ(differs(log[1], kUpdateItem, kCursor, kInput, {0xFFFFFFFF}), "") << "inside hiding";
        EXPECT_EQ(differs(log[2], kPointerCallback, 0, log[2].d1), "");
        EXPECT_EQ(differs(log[3], kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
        EXPECT_EQ(differs(log[4], kPlaneFade, g(82), 63, {0, 0, 0, 2, 3}), "");
        EXPECT_EQ(differs(log[5], kPlaneFade, g(122), 63, {0, kEnterItemScreen, kItemPlayHandler, 2, 3}), "");
        EXPECT_EQ(cpu_read32(kInput + 26), 0u);
        EXPECT_EQ(cpu_read16(kItem), 0x8000u) << "the input object's item inactive";
        EXPECT_EQ(cpu_read8(kBlock) & 0xA0u, 0xA0u) << "busy, cursor hidden";
        EXPECT_EQ(cpu_read32(scene_machine::kData + 0x8000 - 0x6a5e), 0u) << "the queue emptied";
        EXPECT_EQ(field(72), kEnterItemScreen);
        EXPECT_EQ(field(76), kItemPlayHandler);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kGameState);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[2], 0xA00020u);
        EXPECT_EQ(end.cpu.a[7], kStackTop);
    });
}

// Resuming: the cursor's item updated with 0, the pointer back at rest,
// the screen's handling (data+0xF4A) in the input object, the callback on;
// D0 the callback's answer, 0. The item becomes active, the pointer is put
// one pixel left of its rest position and is no longer busy, the cursor's
// two idle routines are installed.
void resuming_gives_the_pointer_back() {
    in_both_modes([](bool interpreted) {
        Generator gen(2);
        marker_machine(gen);
        input_item();
        cpu_write8(kBlock, 0x80);
        cpu_write16(kBlock + 22, 100);
        cpu_write16(kBlock + 24, 70);
        call_watch::clear();
        call_state(0x11, 0x22);
        const Snapshot end = run_call(kResume, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(differs(log[0], kUpdateItem, kCursor, kInput, {0}), "");
        EXPECT_EQ(differs(log[1], kRecentre, kCursor, log[1].d1), "");
        EXPECT_EQ(differs(log[2], kPointerCallback, 1, log[2].d1), "");
        EXPECT_EQ(cpu_read32(kInput + 26), kItemPointer);
        EXPECT_EQ(cpu_read16(kItem), 0u) << "active";
        EXPECT_EQ(cpu_read32(kItem + 16), 0u);
        EXPECT_EQ(cpu_read8(kBlock) & 0x80u, 0u) << "no longer busy";
        EXPECT_EQ(cpu_read32(kBlock + 72), catalogue::entry_of("dim_display_and_cursor"));
        EXPECT_EQ(cpu_read32(kBlock + 76), catalogue::entry_of("undim_display_and_cursor"));
        EXPECT_EQ(cpu_read32(kBlock + 84), 2400u * 10 / 50) << "the period in ticks of the time base";
        const std::vector<scene_machine::SystemCall> positions =
            scene_machine::system_calls_of(scene_machine::kSetStt, 0x59);
        ASSERT_EQ(positions.size(), 1u);
        EXPECT_EQ(positions[0].d[0], scene_machine::kVideoPath);
        EXPECT_EQ(positions[0].d[2] & 0xFFFF, 3u) << "the pointer's position";
        EXPECT_EQ(positions[0].d[3], 99u << 16 | 70u) << "one pixel left of its rest";
        EXPECT_EQ(end.cpu.d[0], 0);
        EXPECT_EQ(end.cpu.d[1], 0x22);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[1], 0xA00010u);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    marker_machine(gen);
    if (gen.below(2)) input_item();
    cpu_write32(scene_machine::kData + 0x8000 - 0x6a5e, gen.below(4));
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "marker_screen_leave",
        .compared = marker_machine_compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
