// Leaving the saved-game screen: the leave step's wait for the tick and its
// tear-down, the request routines of the screen's boxes and the two scene
// plays they lead to. Every callee is a stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/save_screen_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace save_screen_leave_table {
namespace {

using namespace save_screen;
using standins::Call;
using standins::call_differs;

bool ready(std::string& error) { return standins::install_with_saved_game_screen({}, error); }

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
            screen(gen);
            cpu_write16(data(0x54), 1);
            cpu_write16(data(0xFEC), handshake);
            cpu_write32(kInput + 26, 0x140FDA);
            cpu_write32(data(0x15AC), 0);
            standins::reset();
            const Snapshot end = run(kLeave, kSceneForGame, 0x4444, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            EXPECT_EQ(cpu_read16(data(0x54)), 0);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            if (handshake != 2) {
                ASSERT_EQ(log.size(), 1u);
                EXPECT_EQ(call_differs(log[0], standins::kPost, kSceneForGame, kLeave, {0x4444}), "");
                EXPECT_EQ(cpu_read16(data(0xFEC)), 1);
                EXPECT_EQ(cpu_read32(kInput + 26), 0x140FDAu);
                EXPECT_EQ(cpu_read32(data(0x15AC)), 0u);  // a post taken: no pending call
                continue;
            }
            ASSERT_EQ(log.size(), 6u);
            EXPECT_EQ(call_differs(log[0], standins::kSignalHandler, kTimerSignal, kTimerHandler, {kTimer, 0}), "");
            EXPECT_EQ(call_differs(log[1], standins::kDetachTable, kAreas, kInput, {30}), "");
            EXPECT_EQ(call_differs(log[2], standins::kDetachTable, kBoxes, kInput, {122}), "");
            EXPECT_EQ(log[3].callee, standins::kHideCursor);
            EXPECT_EQ(call_differs(log[4], standins::kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
            EXPECT_EQ(call_differs(log[5], standins::kPlaneFade, g(82), 63, {0, kSceneForGame, 0x4444, 2, 3}), "");
            EXPECT_EQ(cpu_read16(data(0xFEC)), 2);
            EXPECT_EQ(cpu_read32(kInput + 26), 0u);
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
                screen(gen);
                cpu_write16(data(0x54), active);
                cpu_write16(data(0xFEC), 0);
                standins::reset();
                const Snapshot end = run(q.entry, 0x1111, 0x2222, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = standins::calls();
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
                if (!active) {
                    EXPECT_TRUE(log.empty());
                    EXPECT_EQ(cpu_read16(data(0xFEC)), 0);
                    continue;
                }
                ASSERT_EQ(log.size(), 2u);
                const Call& click = log[q.click_first ? 0 : 1];
                const Call& post = log[q.click_first ? 1 : 0];
                EXPECT_EQ(call_differs(click, standins::kSoundMapEntry, 0, kSounds, {kSoundTable, 2}), "");
                EXPECT_EQ(call_differs(post, standins::kPost, q.next, kLeave, {q.argument}), "");
                EXPECT_EQ(cpu_read16(data(0xFEC)), 1);
                EXPECT_EQ(cpu_read16(data(0x54)), 0);
            }
    });
}

// A wait whose post the full queue refuses is kept as the loop's pending
// call; from there the step takes back its routine and argument (the
// record for the named-table screen) and goes on as it would have. A post
// refused for another reason, or with the pending place taken, is left as
// it was.
void a_wait_refused_by_a_full_queue_is_kept() {
    struct Wait {
        uint32_t next, argument, error, pending;
        bool kept;
    };
    const Wait waits[] = {{kSceneForGame, 0, 0x3500, 0, true},
                          {kTableScreen, kRecord, 0x3500, 0, true},
                          {kSceneAndQuit, 0, 0x3501, 0, false},
                          {kSceneAndReturn, 0, 0x3500, 0x108000, false}};
    in_both_modes([&](bool interpreted) {
        for (const Wait& w : waits) {
            SCOPED_TRACE(w.next + w.error);
            Generator gen(81);
            screen(gen);
            cpu_write16(data(0xFEC), 1);
            cpu_write32(data(0x0C), w.error);
            cpu_write32(data(0x15AC), w.pending);
            cpu_write32(data(0x15B0), 0x99);
            standins::reset({0xFFFFFFFF});
            ASSERT_EQ(run(kLeave, w.next, w.argument, interpreted).fatal, "");
            EXPECT_EQ(cpu_read32(data(0x15AC)), w.kept ? kLeave : w.pending);
            EXPECT_EQ(cpu_read32(data(0x15B0)), w.kept ? w.next : 0x99u);
            if (!w.kept) continue;
            // the loop posts it with its tag once the tick has answered
            cpu_write16(data(0xFEC), 2);
            standins::reset();
            ASSERT_EQ(run(kLeave, 0xFD020000, w.next, interpreted).fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 6u);
            EXPECT_EQ(call_differs(log[5], standins::kPlaneFade, g(82), 63, {0, w.next, w.argument, 2, 3}), "");
        }
    });
}

// The two scenes: each plays its file on the game's plane buffers and then
// runs the saved-game screen again, or the final sequence.
void the_scenes_play_then_return_or_quit() {
    in_both_modes([](bool interpreted) {
        Generator gen(71);
        screen(gen);
        cpu_write32(g(162), 0x00510000);
        cpu_write32(g(4038), 0x00520000);
        standins::reset();
        ASSERT_EQ(run(kSceneAndReturn, 0, 0, interpreted).fatal, "");
        ASSERT_EQ(run(kSceneAndQuit, 0, 0, interpreted).fatal, "");
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(call_differs(log[0], standins::kPlaySceneSequence, 0x10dc17, 0x00510000,
                               {0x00520000, kEnterScreen, 1, 0, 1}),
                  "");
        EXPECT_EQ(call_differs(log[1], standins::kPlaySceneSequence, 0x10dc1b, 0x00510000,
                               {0x00520000, kFinalSequence, 0, 52, 1}),
                  "");
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    screen(gen);
    cpu_write16(data(0x54), static_cast<uint16_t>(gen.below(2)));
    cpu_write16(data(0xFEC), static_cast<uint16_t>(gen.below(3)));
    answers(gen);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "save_screen_leave",
        .compared = compared(),
        .ready = ready,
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
                  {"AWaitRefusedByAFullQueueIsKept", a_wait_refused_by_a_full_queue_is_kept}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace save_screen_leave_table
}  // namespace differential
