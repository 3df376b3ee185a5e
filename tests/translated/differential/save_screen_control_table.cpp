// The saved-game screen while it is shown: its activation, its tick (the
// leave handshake, the idle count, the erase countdown and the alarm that
// brings the tick back) and the idle timeout. Everything runs as it is on
// the screen's services, with a kernel that places the pointer and grants
// or refuses the alarms; the callees are watched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/save_screen_fixture.h"
#include "tests/translated/differential/save_screen_services.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace save_screen_control_table {
namespace {

using namespace save_screen;
using call_watch::Call;

constexpr uint32_t kWatched[] = {catalogue::entry_of("drv_pt_coord"),
                                 catalogue::entry_of("set_signal_group_handler"),
                                 catalogue::entry_of("detach_record_table"),
                                 catalogue::entry_of("attach_record_table"),
                                 catalogue::entry_of("hide_pointer_cursor"),
                                 catalogue::entry_of("show_pointer_cursor"),
                                 catalogue::entry_of("cancel_deferred_calls"),
                                 catalogue::entry_of("start_plane_fade"),
                                 catalogue::entry_of("post_deferred_call"),
                                 catalogue::entry_of("sys_f_alarm_set"),
                                 catalogue::entry_of("play_sound_map_entry"),
                                 catalogue::entry_of("write_saved_game_record")};
enum Watched : uint32_t {
    kPointerCoord = 1,
    kSignalHandler,
    kDetachTable,
    kAttachTable,
    kHideCursor,
    kShowCursor,
    kCancelCalls,
    kPlaneFade,
    kPost,
    kAlarmSet,
    kSoundMapEntry,
    kWriteSavedRecord,
};

bool ready(std::string& error) {
    return services_ready(kWatched, error);
}

// The pointer's place as the kernel gives it.
void pointer_at(int32_t x, int32_t y) {
    kernel_script.x = static_cast<int16_t>(x);
    kernel_script.y = static_cast<int16_t>(y);
}

// A leave request is answered with 2 and the tick sets no alarm.
void a_leave_request_ends_the_ticks() {
    in_both_modes([](bool interpreted) {
        Generator gen(101);
        live_screen(gen);
        cpu_write16(data(0xFEC), 1);
        cpu_write16(data(0xFEA), 33);
        const Snapshot end = run(kTick, 0, 0, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_TRUE(call_watch::calls().empty());
        EXPECT_EQ(kernel_script.alarms, 0u);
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
            live_screen(gen);
            cpu_write16(r(906), 0);
            cpu_write16(data(0xFEC), 0);
            cpu_write16(data(0xFEA), t.count);
            cpu_write32(data(0x4C), 100);
            cpu_write32(data(0x50), 50);
            cpu_write16(g(5012), 0);
            pointer_at(t.x, t.y);
            const Snapshot end = run(kTick, 0, 0, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_GE(log.size(), 1u);
            EXPECT_EQ(call_watch::differs(log[0], kPointerCoord, kVideoPath, log[0].d1), "");
            EXPECT_EQ(cpu_read16(data(0xFEA)), t.count_after);
            if (t.leaves) {
                EXPECT_EQ(call_watch::callees(log), (std::vector<uint32_t>{kPointerCoord, kSignalHandler, kDetachTable,
                                                                   kDetachTable, kHideCursor, kCancelCalls,
                                                                   kPlaneFade}));
                EXPECT_EQ(call_watch::differs(log[6], kPlaneFade, g(82), 63, {0, kSceneForGame, 0, 2, 3}), "");
                EXPECT_EQ(cpu_read16(g(5012)), 1);
                EXPECT_EQ(cpu_read16(data(0xFEC)), 2);
                EXPECT_EQ(kernel_script.alarms, 0u);
                expect_torn_down(kSceneForGame, 0);
                continue;
            }
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(call_watch::differs(log[1], kAlarmSet, kTimerSignal, 10), "");
            EXPECT_EQ(kernel_script.alarms, 1u);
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
        live_screen(gen);
        cpu_write16(data(0xFEC), 0);
        cpu_write16(data(0xFEA), 123);
        cpu_write32(r(906), 0x00010000);
        cpu_write16(r(186), 1);
        cpu_write16(slot_record(1) + 16, 1);
        std::vector<int> clicks;
        int erased_at = 0;
        for (int tick = 1; tick <= 31; tick++) {
            call_watch::clear();
            ASSERT_EQ(run(kTick, 0, 0, interpreted).fatal, "");
            const std::vector<uint32_t> order = call_watch::callees(call_watch::calls());
            ASSERT_FALSE(order.empty());
            EXPECT_EQ(order.back(), static_cast<uint32_t>(kAlarmSet));
            for (const uint32_t callee : order) EXPECT_NE(callee, static_cast<uint32_t>(kPointerCoord));
            if (order == std::vector<uint32_t>{kSoundMapEntry, kAlarmSet}) clicks.push_back(tick);
            if (order.size() > 2) {
                erased_at = tick;
                EXPECT_EQ(order, (std::vector<uint32_t>{kWriteSavedRecord, kSoundMapEntry, kAlarmSet}));
                EXPECT_EQ(call_watch::differs(call_watch::calls()[0], kWriteSavedRecord, 1, slot_record(1), {r(188)}), "");
            }
        }
        EXPECT_EQ(clicks, (std::vector<int>{10, 20, 30}));
        EXPECT_EQ(erased_at, 31);
        EXPECT_EQ(cpu_read16(r(906)), 0);
        EXPECT_EQ(cpu_read16(r(908)), 31);
        EXPECT_EQ(cpu_read16(slot_record(1) + 16), 0);
        EXPECT_EQ(cpu_read16(data(0xFEA)), 123);
        // The emptied record went to slot 1 of the store.
        const std::string file = file_bytes();
        ASSERT_GE(file.size(), store_slot(2));
        for (uint32_t k = 0; k < 228; k++)
            ASSERT_EQ(static_cast<uint8_t>(file[store_slot(1) + k]), cpu_read8(slot_record(1) + k)) << k;
        EXPECT_EQ(kernel_script.alarms, 31u);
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
            live_screen(gen);
            cpu_write16(r(906), 0);
            cpu_write16(data(0xFEC), t.handshake);
            cpu_write32(data(0x15AC), t.pending);
            cpu_write32(data(0x15B0), 0x99);
            pointer_at(5, 5);
            kernel_script.refuse_alarm = t.alarm == 0xFFFFFFFF;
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
        live_screen(gen);
        cpu_write32(data(0xFEA), 0x00120001);
        cpu_write16(data(0x54), 0);
        cpu_write16(kItem, 0x8000);  // the item off, as the last leave left it
        cpu_write8(kPrivate, 0xA0);  // busy and hidden
        pointer_at(77, 88);
        const Snapshot end = run(kActivate, 0xFD020000, kRecord, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 6u);
        EXPECT_EQ(call_watch::differs(log[0], kPointerCoord, kVideoPath, log[0].d1, {data(0x4C), data(0x50)}), "");
        EXPECT_EQ(call_watch::differs(log[1], kSignalHandler, kTimerSignal, kTick, {0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[2], kAttachTable, kBoxes, kInput, {122}), "");
        EXPECT_EQ(call_watch::differs(log[3], kAttachTable, kAreas, kInput, {30}), "");
        EXPECT_EQ(log[4].who, static_cast<uint32_t>(kShowCursor));
        EXPECT_EQ(call_watch::differs(log[5], kPost, 0xFD020000, kTick, {0}), "");
        // The tick is every code's handler of the timer task's group, posted;
        // the areas, then the boxes, lead the input's chain; the item on and
        // the cursor shown and free; the first tick queued.
        for (const uint32_t index : {0u, kTimerIndex}) {
            EXPECT_EQ(cpu_read32(group_entry(index)), kTick) << index;
            EXPECT_EQ(cpu_read32(group_entry(index) + 4), 0u) << index;
            EXPECT_EQ(cpu_read8(group_entry(index) + 8), 0) << index;
        }
        EXPECT_EQ(cpu_read32(kInput + 22), kAreas);
        EXPECT_EQ(cpu_read32(area(kAreaCount - 1) + 18), kBoxes);
        EXPECT_EQ(cpu_read32(box(kBoxCount - 1) + 18), 0u);
        EXPECT_EQ(cpu_read16(kItem) & 0x8000, 0);
        EXPECT_EQ(cpu_read8(kPrivate) & 0xA0, 0) << "neither busy nor hidden";
        ASSERT_EQ(posted_count(), 1u);
        EXPECT_EQ(posted(0).tag, 0xFD020000u);
        EXPECT_EQ(posted(0).function, kTick);
        EXPECT_EQ(cpu_read32(data(0x4C)), 77u);
        EXPECT_EQ(cpu_read32(data(0x50)), 88u);
        EXPECT_EQ(cpu_read32(data(0xFEA)), 0u);
        EXPECT_EQ(cpu_read32(kInput + 26), data(0xFDA));
        EXPECT_EQ(cpu_read16(data(0x54)), 1);
        for (int a = 0; a < 3; a++) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    live_screen(gen);
    cpu_write16(data(0xFEC), static_cast<uint16_t>(gen.below(3)));
    cpu_write16(data(0xFEA), static_cast<uint16_t>(gen.below(2) ? 300 : gen.any()));
    cpu_write16(r(906), static_cast<uint16_t>(gen.below(2)));
    cpu_write16(r(908), static_cast<uint16_t>(gen.below(2) ? 30 : gen.below(40)));
    const uint32_t x = gen.below(3), y = gen.below(3);
    cpu_write32(data(0x4C), x);
    cpu_write32(data(0x50), y);
    pointer_at(static_cast<int32_t>(gen.below(3)), static_cast<int32_t>(gen.below(3)));
    kernel_script.refuse_alarm = gen.below(3) == 0;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "save_screen_control",
        .compared = live_compared(),
        .kernel = kernel_answer,
        .kernel_reset = kernel_reset,
        .ready = ready,
        .done = call_watch::stop_watching,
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
