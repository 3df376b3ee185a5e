// The saved-game screen while it is shown: its activation, its tick (the
// leave handshake, the idle count, the erase countdown and the alarm that
// brings the tick back) and the idle timeout. Every callee of other units
// is a stand-in; the screen's own leave and erase run as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/save_screen_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace save_screen_control_table {
namespace {

using namespace save_screen;
using standins::Call;
using standins::call_differs;

bool ready(std::string& error) { return standins::install_with_saved_game_screen({kMemFill, kStringCopy}, error); }

std::vector<uint32_t> callees_of(const std::vector<Call>& log) {
    std::vector<uint32_t> all;
    for (const Call& c : log) all.push_back(c.callee);
    return all;
}

// The pointer's place as the coordinate stand-in answers it, then the
// alarm's id.
void pointer_at(int32_t x, int32_t y) {
    standins::reset({static_cast<uint32_t>(x), static_cast<uint32_t>(y), 0, 7});
}

// A leave request is answered with 2 and the tick sets no alarm.
void a_leave_request_ends_the_ticks() {
    in_both_modes([](bool interpreted) {
        Generator gen(101);
        screen(gen);
        cpu_write16(data(0xFEC), 1);
        cpu_write16(data(0xFEA), 33);
        standins::reset();
        const Snapshot end = run(kTick, 0, 0, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_TRUE(standins::calls().empty());
        EXPECT_EQ(cpu_read16(data(0xFEC)), 2);
        EXPECT_EQ(cpu_read16(data(0xFEA)), 33);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[2], 0xA00020u);
    });
}

// 300 still ticks keep the screen, each with its alarm of 10 ticks; the
// 301st leaves it with the idle flag set, at once (the handshake is 2) and
// without an alarm. A motion, in x or in y, counts from 0 again. The count
// is compared signed: past 0x7FFF it wraps below 300 and the screen stays.
void the_three_hundred_and_first_still_tick_leaves() {
    struct Tick {
        uint16_t count;
        int32_t x, y;
        uint16_t count_after;
        bool leaves;
    };
    const Tick ticks[] = {{0, 100, 50, 1, false},   {299, 100, 50, 300, false}, {300, 100, 50, 0, true},
                          {299, 101, 50, 0, false}, {299, 100, -50, 0, false},  {0x7FFF, 100, 50, 0x8000, false}};
    in_both_modes([&](bool interpreted) {
        for (const Tick& t : ticks) {
            SCOPED_TRACE(t.count * 1000 + t.x);
            Generator gen(111);
            screen(gen);
            cpu_write16(r(906), 0);
            cpu_write16(data(0xFEC), 0);
            cpu_write16(data(0xFEA), t.count);
            cpu_write32(data(0x4C), 100);
            cpu_write32(data(0x50), 50);
            cpu_write16(g(5012), 0);
            pointer_at(t.x, t.y);
            const Snapshot end = run(kTick, 0, 0, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_GE(log.size(), 1u);
            EXPECT_EQ(log[0].callee, static_cast<uint32_t>(standins::kPointerCoord));
            EXPECT_EQ(log[0].d0, kVideoPath);
            EXPECT_EQ(cpu_read16(data(0xFEA)), t.count_after);
            if (t.leaves) {
                EXPECT_EQ(callees_of(log),
                          (std::vector<uint32_t>{standins::kPointerCoord, standins::kSignalHandler,
                                                 standins::kDetachTable, standins::kDetachTable,
                                                 standins::kHideCursor, standins::kCancelCalls,
                                                 standins::kPlaneFade}));
                EXPECT_EQ(call_differs(log[6], standins::kPlaneFade, g(82), 63, {0, kSceneForGame, 0, 2, 3}), "");
                EXPECT_EQ(cpu_read16(g(5012)), 1);
                EXPECT_EQ(cpu_read16(data(0xFEC)), 2);
                continue;
            }
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(call_differs(log[1], standins::kAlarmSet, kTimerSignal, 10), "");
            EXPECT_EQ(cpu_read32(data(0x4C)), static_cast<uint32_t>(t.x));
            EXPECT_EQ(cpu_read32(data(0x50)), static_cast<uint32_t>(t.y));
            EXPECT_EQ(cpu_read16(g(5012)), 0);
        }
    });
}

// While the countdown runs the pointer is not read and the idle count
// stands; the count clicks at 10, 20 and 30 and erases the slot at 31.
void the_countdown_clicks_then_erases() {
    in_both_modes([](bool interpreted) {
        Generator gen(121);
        screen(gen);
        cpu_write16(data(0xFEC), 0);
        cpu_write16(data(0xFEA), 123);
        cpu_write32(r(906), 0x00010000);
        cpu_write16(r(186), 1);
        cpu_write16(slot_record(1) + 16, 1);
        std::vector<int> clicks;
        int erased_at = 0;
        for (int tick = 1; tick <= 31; tick++) {
            standins::reset({0});
            ASSERT_EQ(run(kTick, 0, 0, interpreted).fatal, "");
            const std::vector<uint32_t> order = callees_of(standins::calls());
            ASSERT_FALSE(order.empty());
            EXPECT_EQ(order.back(), static_cast<uint32_t>(standins::kAlarmSet));
            for (const uint32_t callee : order) EXPECT_NE(callee, static_cast<uint32_t>(standins::kPointerCoord));
            if (order.size() == 2 && order[0] == standins::kSoundMapEntry) clicks.push_back(tick);
            if (order.size() > 2) erased_at = tick;
        }
        EXPECT_EQ(clicks, (std::vector<int>{10, 20, 30}));
        EXPECT_EQ(erased_at, 31);
        EXPECT_EQ(cpu_read16(r(906)), 0);
        EXPECT_EQ(cpu_read16(r(908)), 31);
        EXPECT_EQ(cpu_read16(slot_record(1) + 16), 0);
        EXPECT_EQ(cpu_read16(data(0xFEA)), 123);
    });
}

// A refused alarm makes the tick the loop's pending call (argument 0), so
// that it comes back from the queue; a granted alarm, a pending place taken
// or an answered leave leave the pending call alone.
void a_refused_alarm_brings_the_tick_back_from_the_queue() {
    struct Turn {
        uint32_t alarm, pending;
        uint16_t handshake;
        uint32_t pending_after;
    };
    const Turn turns[] = {{0xFFFFFFFF, 0, 0, kTick}, {7, 0, 0, 0}, {0xFFFFFFFF, 0x108000, 0, 0x108000},
                          {0xFFFFFFFF, 0, 1, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Turn& t : turns) {
            SCOPED_TRACE(t.alarm + t.pending + t.handshake);
            Generator gen(141);
            screen(gen);
            cpu_write16(r(906), 0);
            cpu_write16(data(0xFEC), t.handshake);
            cpu_write32(data(0x15AC), t.pending);
            cpu_write32(data(0x15B0), 0x99);
            standins::reset({5, 5, 0, t.alarm});
            ASSERT_EQ(run(kTick, 0, 0, interpreted).fatal, "");
            EXPECT_EQ(cpu_read32(data(0x15AC)), t.pending_after);
            EXPECT_EQ(cpu_read32(data(0x15B0)), t.pending_after == kTick ? 0u : 0x99u);
        }
    });
}

// The activation: the idle count and the handshake cleared, the pointer's
// place kept as the idle test's start, the tick on the timer task's signal
// (posted, not at once), the input's record, both box tables on the input,
// the cursor shown, the first tick posted under the activation's tag, and
// the screen active.
void activation_starts_the_ticks() {
    in_both_modes([](bool interpreted) {
        Generator gen(131);
        screen(gen);
        cpu_write32(data(0xFEA), 0x00120001);
        cpu_write16(data(0x54), 0);
        standins::reset({77, 88, 0});
        const Snapshot end = run(kActivate, 0xFD020000, kRecord, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 6u);
        EXPECT_EQ(call_differs(log[0], standins::kPointerCoord, kVideoPath, log[0].d1, {data(0x4C), data(0x50)}), "");
        EXPECT_EQ(call_differs(log[1], standins::kSignalHandler, kTimerSignal, kTick, {0, 0}), "");
        EXPECT_EQ(call_differs(log[2], standins::kAttachTable, kBoxes, kInput, {122}), "");
        EXPECT_EQ(call_differs(log[3], standins::kAttachTable, kAreas, kInput, {30}), "");
        EXPECT_EQ(log[4].callee, standins::kShowCursor);
        EXPECT_EQ(call_differs(log[5], standins::kPost, 0xFD020000, kTick, {0}), "");
        EXPECT_EQ(cpu_read32(data(0x4C)), 77u);
        EXPECT_EQ(cpu_read32(data(0x50)), 88u);
        EXPECT_EQ(cpu_read32(data(0xFEA)), 0u);
        EXPECT_EQ(cpu_read32(kInput + 26), data(0xFDA));
        EXPECT_EQ(cpu_read16(data(0x54)), 1);
        for (int a = 0; a < 3; a++) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    screen(gen);
    cpu_write16(data(0xFEC), static_cast<uint16_t>(gen.below(3)));
    cpu_write16(data(0xFEA), static_cast<uint16_t>(gen.below(2) ? 300 : gen.any()));
    cpu_write16(r(906), static_cast<uint16_t>(gen.below(2)));
    cpu_write16(r(908), static_cast<uint16_t>(gen.below(2) ? 30 : gen.below(40)));
    const uint32_t x = gen.below(3), y = gen.below(3);
    cpu_write32(data(0x4C), x);
    cpu_write32(data(0x50), y);
    std::vector<uint32_t> list = {gen.below(3), gen.below(3)};
    for (int k = 0; k < 30; k++) list.push_back(gen.below(2) ? 0 : 0xFFFFFFFF);
    standins::reset(list);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "save_screen_control",
        .compared = compared(),
        .ready = ready,
        .state = state,
        .routines = {{"save_screen_idle_timeout", kIdleTimeout, tag_and_record},
                     {"save_screen_tick", kTick, tag_and_record},
                     {"save_screen_activate", kActivate, tag_and_record}},
        .rounds = 10,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"ALeaveRequestEndsTheTicks", a_leave_request_ends_the_ticks},
                  {"TheThreeHundredAndFirstStillTickLeaves", the_three_hundred_and_first_still_tick_leaves},
                  {"TheCountdownClicksThenErases", the_countdown_clicks_then_erases},
                  {"ActivationStartsTheTicks", activation_starts_the_ticks},
                  {"ARefusedAlarmBringsTheTickBackFromTheQueue", a_refused_alarm_brings_the_tick_back_from_the_queue}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace save_screen_control_table
}  // namespace differential
