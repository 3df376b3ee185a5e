// Leaving the saved-game screen: the leave step's wait for the tick and its
// tear-down, the request routines of the screen's boxes and the two scene
// plays they lead to. Everything runs as it is on the screen's services
// (the queue, the display, the cursor, the signal group, the streams); the
// callees are watched.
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
namespace save_screen_leave_table {
namespace {

using namespace save_screen;
using call_watch::Call;

constexpr uint32_t kWatched[] = {catalogue::entry_of("post_deferred_call"),
                                 catalogue::entry_of("set_signal_group_handler"),
                                 catalogue::entry_of("detach_record_table"),
                                 catalogue::entry_of("hide_pointer_cursor"),
                                 catalogue::entry_of("cancel_deferred_calls"),
                                 catalogue::entry_of("start_plane_fade"),
                                 catalogue::entry_of("play_sound_map_entry"),
                                 catalogue::entry_of("play_scene_110b50")};
enum Watched : uint32_t {
    kPost = 1,
    kSignalHandler,
    kDetachTable,
    kHideCursor,
    kCancelCalls,
    kPlaneFade,
    kSoundMapEntry,
    kPlaySceneSequence,
};

bool ready(std::string& error) {
    return services_ready(kWatched, error);
}

// A queue with every slot taken.
void fill_the_queue() {
    cpu_write32(data(0x15A2), kRingSlots);
    cpu_write32(data(0x159A), 3);
    cpu_write32(data(0x159E), 3);
}


// Until the tick has answered 2 the step asks (1) and posts itself again
// with the same tag and argument; every run turns the screen's actions
// off. With 2 the screen is torn down in order: the timer task's own
// handler back, both box tables off the input, the cursor hidden, every
// queued call dropped, the input's record cleared and plane A faded out
// with the next routine as its completion.
void the_leave_waits_for_the_tick_then_tears_down() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t handshake : {0, 1, 3, 2}) {
            SCOPED_TRACE(handshake);
            Generator gen(51);
            live_screen(gen);
            cpu_write16(data(0x54), 1);
            cpu_write16(data(0xFEC), handshake);
            cpu_write32(kInput + 26, 0x140FDA);
            cpu_write32(data(0x15AC), 0);
            // As the activation left them: the areas, then the boxes, lead
            // the input's chain.
            cpu_write32(kInput + 22, kAreas);
            cpu_write32(area(kAreaCount - 1) + 18, kBoxes);
            const Snapshot end = run(kLeave, kSceneForGame, 0x4444, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            EXPECT_EQ(cpu_read16(data(0x54)), 0);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            if (handshake != 2) {
                ASSERT_EQ(log.size(), 1u);
                EXPECT_EQ(call_watch::differs(log[0], kPost, kSceneForGame, kLeave, {0x4444}), "");
                EXPECT_EQ(cpu_read16(data(0xFEC)), 1);
                EXPECT_EQ(cpu_read32(kInput + 26), 0x140FDAu);
                EXPECT_EQ(cpu_read32(data(0x15AC)), 0u);  // a post taken: no pending call
                ASSERT_EQ(posted_count(), 1u);
                EXPECT_EQ(posted(0).tag, kSceneForGame);
                EXPECT_EQ(posted(0).function, kLeave);
                EXPECT_EQ(posted(0).argument, 0x4444u);
                continue;
            }
            ASSERT_EQ(log.size(), 6u);
            EXPECT_EQ(call_watch::differs(log[0], kSignalHandler, kTimerSignal, kTimerHandler, {kTimer, 0}), "");
            EXPECT_EQ(call_watch::differs(log[1], kDetachTable, kAreas, kInput, {30}), "");
            EXPECT_EQ(call_watch::differs(log[2], kDetachTable, kBoxes, kInput, {122}), "");
            EXPECT_EQ(log[3].who, static_cast<uint32_t>(kHideCursor));
            EXPECT_EQ(call_watch::differs(log[4], kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
            EXPECT_EQ(call_watch::differs(log[5], kPlaneFade, g(82), 63, {0, kSceneForGame, 0x4444, 2, 3}), "");
            EXPECT_EQ(cpu_read16(data(0xFEC)), 2);
            EXPECT_EQ(cpu_read32(kInput + 26), 0u);
            expect_torn_down(kSceneForGame, 0x4444);
        }
    });
}

// While the screen is not active a request does nothing, not even the
// click. Active, each asks for the leave with its next routine: the scene
// and the table screen click after the leave step, the quit before it.
void requests_leave_only_an_active_screen() {
    struct Request {
        uint32_t entry, next, argument;
        bool click_first;
    };
    const Request requests[] = {{kRequestScene, kSceneAndReturn, 0, false},
                                {kRequestQuit, kSceneAndQuit, 0, true},
                                {kRequestTable, kTableScreen, kRecord, false}};
    in_both_modes([&](bool interpreted) {
        for (const Request& q : requests)
            for (const uint16_t active : {0, 1}) {
                SCOPED_TRACE(q.entry + active);
                Generator gen(61);
                live_screen(gen);
                cpu_write16(data(0x54), active);
                cpu_write16(data(0xFEC), 0);
                const Snapshot end = run(q.entry, 0x1111, 0x2222, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = call_watch::calls();
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
                if (!active) {
                    EXPECT_TRUE(log.empty());
                    EXPECT_EQ(cpu_read16(data(0xFEC)), 0);
                    EXPECT_EQ(posted_count(), 0u);
                    continue;
                }
                ASSERT_EQ(log.size(), 2u);
                const Call& click = log[q.click_first ? 0 : 1];
                const Call& post = log[q.click_first ? 1 : 0];
                EXPECT_EQ(call_watch::differs(click, kSoundMapEntry, 0, kSounds, {kSoundTable, 2}), "");
                EXPECT_EQ(call_watch::differs(post, kPost, q.next, kLeave, {q.argument}), "");
                ASSERT_EQ(posted_count(), 1u);
                EXPECT_EQ(posted(0).tag, q.next);
                EXPECT_EQ(posted(0).function, kLeave);
                EXPECT_EQ(posted(0).argument, q.argument);
                EXPECT_EQ(cpu_read16(data(0xFEC)), 1);
                EXPECT_EQ(cpu_read16(data(0x54)), 0);
            }
    });
}

// A wait whose post the full queue refuses is kept as the loop's pending
// call; from there the step takes back its routine and argument (the
// record for the named-table screen) and goes on as it would have. A post
// the queue takes, or one refused with the pending place taken, leaves the
// pending place as it was.
void a_wait_refused_by_a_full_queue_is_kept() {
    struct Wait {
        uint32_t next, argument;
        bool full;
        uint32_t pending;
        bool kept;
    };
    const Wait waits[] = {{kSceneForGame, 0, true, 0, true},
                          {kTableScreen, kRecord, true, 0, true},
                          {kSceneAndQuit, 0, false, 0, false},
                          {kSceneAndReturn, 0, true, 0x108000, false}};
    in_both_modes([&](bool interpreted) {
        for (const Wait& w : waits) {
            SCOPED_TRACE(w.next + w.full);
            Generator gen(81);
            live_screen(gen);
            cpu_write16(data(0xFEC), 1);
            cpu_write32(data(0x0C), 0);
            cpu_write32(data(0x15AC), w.pending);
            cpu_write32(data(0x15B0), 0x99);
            if (w.full) fill_the_queue();
            ASSERT_EQ(run(kLeave, w.next, w.argument, interpreted).fatal, "");
            EXPECT_EQ(cpu_read32(data(0x0C)), w.full ? 0x3500u : 0u) << "errno";
            EXPECT_EQ(cpu_read32(data(0x15AC)), w.kept ? kLeave : w.pending);
            EXPECT_EQ(cpu_read32(data(0x15B0)), w.kept ? w.next : 0x99u);
            EXPECT_EQ(posted_count(), w.full ? kRingSlots : 1u);
            if (!w.kept) continue;
            // the loop posts it with its tag once the tick has answered
            cpu_write16(data(0xFEC), 2);
            call_watch::clear();
            ASSERT_EQ(run(kLeave, 0xFD020000, w.next, interpreted).fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 6u);
            EXPECT_EQ(call_watch::differs(log[5], kPlaneFade, g(82), 63, {0, w.next, w.argument, 2, 3}), "");
            EXPECT_EQ(cpu_read32(g(72)), w.next);
            EXPECT_EQ(cpu_read32(g(76)), w.argument);
        }
    });
}

// The deferred-call loop's passes as it makes them: each takes the oldest
// queued call and runs it, and one that finds the queue empty first queues
// the pending call with the tag 0xfd020000. Until nothing is queued or
// pending, or `passes` calls have run; the routines run, in order.
std::vector<uint32_t> run_as_the_loop(bool interpreted, size_t passes) {
    std::vector<uint32_t> ran;
    while (ran.size() < passes) {
        if (posted_count() == 0) {
            const uint32_t pending = cpu_read32(data(0x15AC)), tail = cpu_read32(data(0x159A));
            if (pending == 0) break;
            cpu_write32(kCallRing + 12 * tail, 0xFD020000);
            cpu_write32(kCallRing + 12 * tail + 4, pending);
            cpu_write32(kCallRing + 12 * tail + 8, cpu_read32(data(0x15B0)));
            cpu_write32(data(0x159A), (tail + 1) % kRingSlots);
            cpu_write32(data(0x15A2), 1);
            cpu_write32(data(0x15AC), 0);
        }
        const uint32_t head = cpu_read32(data(0x159E));
        const Posted call = posted(head);
        cpu_write32(data(0x159E), (head + 1) % kRingSlots);
        cpu_write32(data(0x15A2), posted_count() - 1);
        if (call.function == 0) continue;
        ran.push_back(call.function);
        EXPECT_EQ(run(call.function, call.tag, call.argument, interpreted).fatal, "");
    }
    return ran;
}

// After a refused alarm the tick waits as the loop's pending call, which
// the loop takes only when no call is queued; the leave's wait posts
// itself again and again, so the tick would never answer it. The wait
// posts the kept tick in its own place and waits as the pending call
// itself: the tick answers, and the leave, back from the loop with its
// routine and argument, tears the screen down. With the queue full at the
// wait the tick cannot be queued: its answer, that no tick is pending, is
// given in its place, and the leave waits as the pending call. So each of
// the boxes' actions, and a load, leaves the screen after a refused alarm.
void an_action_after_a_refused_alarm_leaves_the_screen() {
    constexpr uint32_t kEmptyRoutine = catalogue::entry_of("empty_service_routine");
    struct Action {
        const char* name;
        uint32_t entry, next, argument;
        bool full;
    };
    const Action actions[] = {{"scene", kRequestScene, kSceneAndReturn, 0, false},
                              {"quit", kRequestQuit, kSceneAndQuit, 0, false},
                              {"table screen, the queue full", kRequestTable, kTableScreen, kRecord, true},
                              {"load", kLoadSlot, kSceneForGame, 0, false},
                              {"load, the queue full", kLoadSlot, kSceneForGame, 0, true}};
    in_both_modes([&](bool interpreted) {
        for (const Action& a : actions) {
            SCOPED_TRACE(a.name);
            Generator gen(91);
            live_screen(gen);
            cpu_write16(data(0x54), 1);
            cpu_write32(data(0xFEA), 0);  // no leave asked for, no still tick yet
            cpu_write16(r(906), 0);
            cpu_write32(data(0x15AC), 0);
            kernel_script.refuse_alarm = true;
            ASSERT_EQ(run(kTick, 0, 0, interpreted).fatal, "");
            ASSERT_EQ(cpu_read32(data(0x15AC)), kTick) << "the tick kept";
            std::vector<uint32_t> expected = {kTick, kLeave};
            if (a.full) {
                for (uint32_t n = 0; n < kRingSlots; n++) {
                    cpu_write32(kCallRing + 12 * n, 0x77);
                    cpu_write32(kCallRing + 12 * n + 4, kEmptyRoutine);
                    cpu_write32(kCallRing + 12 * n + 8, n);
                }
                cpu_write32(data(0x15A2), kRingSlots);
                expected.assign(kRingSlots, kEmptyRoutine);
                expected.push_back(kLeave);
            }
            ASSERT_EQ(run(a.entry, 0x1111, 0x2222, interpreted).fatal, "");
            call_watch::clear();
            cpu_write32(play::kSetStatLog, 0);  // the click's status calls
            EXPECT_EQ(run_as_the_loop(interpreted, 40), expected);
            EXPECT_EQ(cpu_read16(data(0xFEC)), 2);
            EXPECT_EQ(cpu_read16(data(0x54)), 0);
            expect_torn_down(a.next, a.argument);
            EXPECT_EQ(cpu_read32(data(0x15AC)), 0u);
        }
    });
}

// The two scenes: each plays its file on the game's plane buffers and then
// runs the saved-game screen again, or the final sequence.
void the_scenes_play_then_return_or_quit() {
    in_both_modes([](bool interpreted) {
        struct Scene {
            uint32_t entry, name, next, argument, limit, sector;
        };
        const Scene scenes[] = {{kSceneAndReturn, 0x10dc17, kEnterScreen, 1, 0, 600},
                                {kSceneAndQuit, 0x10dc1b, kFinalSequence, 0, 52, 700}};
        for (const Scene& scene : scenes) {
            SCOPED_TRACE(scene.name);
            Generator gen(71);
            live_screen(gen);
            cpu_write32(g(162), 0x00510000);
            cpu_write32(g(4038), 0x00520000);
            ASSERT_EQ(run(scene.entry, 0, 0, interpreted).fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_watch::differs(log[0], kPlaySceneSequence, scene.name, 0x00510000,
                                   {0x00520000, scene.next, scene.argument, scene.limit, 1}),
                      "");
            // The scene keeps what follows it and plays its item.
            EXPECT_EQ(cpu_read32(g(9850)), scene.next);
            EXPECT_EQ(cpu_read32(g(9854)), scene.argument);
            EXPECT_EQ(cpu_read16(g(9860)), scene.limit);
            EXPECT_EQ(cpu_read16(g(9862)), 1);
            EXPECT_EQ(cpu_read32(play::kLowest), scene.sector);
            EXPECT_EQ(cpu_read32(play::kPcb + 8), 1u << 3);
            EXPECT_EQ(cpu_read32(g(6776)), 0u) << "the play issued";
        }
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    live_screen(gen);
    cpu_write16(data(0x54), static_cast<uint16_t>(gen.below(2)));
    cpu_write16(data(0xFEC), static_cast<uint16_t>(gen.below(3)));
    if (gen.below(4) == 0) fill_the_queue();
    const uint32_t pending = gen.below(3);  // none, another call, or the tick kept after a refused alarm
    cpu_write32(data(0x15AC), pending == 0 ? 0 : pending == 1 ? 0x108000 : kTick);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "save_screen_leave",
        .compared = live_compared(),
        .kernel = kernel_answer,
        .kernel_reset = kernel_reset,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"save_screen_leave", kLeave, tag_and_record},
                     {"save_screen_play_scene_and_return", kSceneAndReturn, tag_and_record},
                     {"save_screen_request_scene", kRequestScene, tag_and_record},
                     {"save_screen_play_scene_and_quit", kSceneAndQuit, tag_and_record},
                     {"save_screen_request_quit", kRequestQuit, tag_and_record},
                     {"save_screen_request_table_screen", kRequestTable, tag_and_record}},
        .rounds = 8,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"TheLeaveWaitsForTheTickThenTearsDown", the_leave_waits_for_the_tick_then_tears_down},
                  {"RequestsLeaveOnlyAnActiveScreen", requests_leave_only_an_active_screen},
                  {"TheScenesPlayThenReturnOrQuit", the_scenes_play_then_return_or_quit},
                  {"AWaitRefusedByAFullQueueIsKept", a_wait_refused_by_a_full_queue_is_kept},
                  {"AnActionAfterARefusedAlarmLeavesTheScreen", an_action_after_a_refused_alarm_leaves_the_screen}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace save_screen_leave_table
}  // namespace differential
