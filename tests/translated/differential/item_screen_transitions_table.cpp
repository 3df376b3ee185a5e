// Into the item screen and out of it: the player control's request, the
// fade-out that opens the page, the page closed towards a given routine,
// and a zone scene started on the page's buffers. Every callee is a
// stand-in that logs its arguments and answers from a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/item_screen_game.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace item_screen_transitions_table {
namespace {

using namespace item_screen_game;
namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kFadeOut = 0x10acce, kRequest = 0x10ad44, kPlayScene = 0x10ada0, kClose = 0x10add8;
constexpr uint32_t kEnter = 0x10ac48, kPlayHandler = 0x10a876, kRestoreTimer = 0x109a76;
constexpr uint32_t kFollowUpCell = 0x25F00;

// The request: sound stopped with D1 as it came, the play aborted; with the
// timer object in state 8 the fade-out is posted with our tag and argument,
// in any other state the timer object is armed with it and nothing posted.
void request_hands_over_to_the_fade_out() {
    struct Timer {
        uint16_t state;
        bool posted;
    };
    const Timer timers[] = {{8, true}, {0, false}, {0x0802, false}, {0x0008, true}};
    in_both_modes([&](bool interpreted) {
        for (const Timer& t : timers) {
            SCOPED_TRACE(t.state);
            Generator gen(61);
            item_game(gen);
            cpu_write16(kTimer, t.state);
            standins::reset({});
            call_state(0x77, kPlayHandler);
            const Snapshot end = run_call(kRequest, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 3u);
            EXPECT_EQ(call_differs(log[0], standins::kSoundStop, kAudioPath, kPlayHandler), "");
            EXPECT_EQ(log[1].callee, standins::kAbortPlay);
            if (t.posted) {
                EXPECT_EQ(call_differs(log[2], standins::kPost, 0x77, kFadeOut, {kPlayHandler}), "");
            } else {
                EXPECT_EQ(call_differs(log[2], standins::kTimerStop, kTimer, kFadeOut, {kPlayHandler}), "");
            }
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The fade-out: the queue emptied, the sound stopped and the play aborted
// again; plane B from its signed weight G+5576, plane A from 63, both down
// in steps of 6, plane A's with enter_item_screen and the item screen's play
// handler as its argument.
void fade_out_opens_the_page_next() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t weight : {uint16_t{63}, uint16_t{0xFFF0}}) {
            SCOPED_TRACE(weight);
            Generator gen(71);
            item_game(gen);
            put16(5576, weight);
            standins::reset({7});
            call_state(0x4444, 0x5555);
            const Snapshot end = run_call(kFadeOut, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(call_differs(log[0], standins::kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
            EXPECT_EQ(call_differs(log[1], standins::kSoundStop, kAudioPath, 0), "");
            EXPECT_EQ(log[2].callee, standins::kAbortPlay);
            EXPECT_EQ(call_differs(log[3], standins::kPlaneFade, g(122),
                                   static_cast<uint32_t>(static_cast<int16_t>(weight)), {0, 0, 0, 2, 6}),
                      "");
            EXPECT_EQ(call_differs(log[4], standins::kPlaneFade, g(82), 63, {0, kEnter, kPlayHandler, 2, 6}), "");
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The close: the follow-up read on entry (a later change of its long does
// not count), both box tables detached, the cursor's item updated with -1,
// set busy and hidden, the queue emptied, the timer's handler given back,
// and both planes faded out with the follow-up after plane B's fade. A
// follow-up of 0 is refused: nothing is called, nothing changed, and the
// routine returns with the registers it keeps.
void close_fades_out_to_the_follow_up() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t follow_up : {0x10b340u, 0u}) {
            SCOPED_TRACE(follow_up);
            Generator gen(81);
            item_game(gen);
            cpu_write32(kFollowUpCell, follow_up);
            cpu_write32(kItemRecord + 12, 0x00610000);
            cpu_write32(kItemRecord + 16, 0x00620000);
            standins::reset({});
            call_state(0x3333, kFollowUpCell);
            const Snapshot start = take_snapshot();
            const Snapshot end = run_call(kClose, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[5], 0xA00050u);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
            if (!follow_up) {
                EXPECT_TRUE(log.empty());
                EXPECT_EQ(end.cpu.d[0], 0x3333);
                EXPECT_EQ(end.cpu.d[1], static_cast<int32_t>(kFollowUpCell));
                continue;
            }
            ASSERT_EQ(log.size(), 9u);
            EXPECT_EQ(call_differs(log[0], standins::kDetachTable, 0x00620000, kInput, {30, follow_up}), "");
            EXPECT_EQ(call_differs(log[1], standins::kDetachTable, 0x00610000, kInput, {122, follow_up}), "");
            EXPECT_EQ(call_differs(log[2], standins::kUpdateItem, kCursor, kInput, {0xFFFFFFFF}), "");
            EXPECT_EQ(call_differs(log[3], standins::kPointerBusy, kCursor, log[3].d1), "");
            EXPECT_EQ(call_differs(log[4], standins::kHideCursor, kCursor, log[4].d1), "");
            EXPECT_EQ(call_differs(log[5], standins::kCancelCalls, 0xFFFFFFFF, 0, {0, follow_up}), "");
            EXPECT_EQ(log[6].callee, standins::kRestoreTimerSignal);
            EXPECT_EQ(call_differs(log[7], standins::kPlaneFade, g(82), 63, {0, 0, 0, 2, 6, follow_up}), "");
            EXPECT_EQ(call_differs(log[8], standins::kPlaneFade, g(122), 63, {0, follow_up, 0, 2, 6}), "");
        }
    });
}

// The zone scene on the page's buffers: plane A's picture and record +4,
// data record +20 and +24.
void scene_plays_on_the_page() {
    in_both_modes([](bool interpreted) {
        Generator gen(91);
        item_game(gen);
        for (const uint32_t offset : {4u, 20u, 24u}) cpu_write32(kItemRecord + offset, buffer(offset + 0x2000));
        standins::reset({});
        call_state(1, 2);
        const Snapshot end = run_call(kPlayScene, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_differs(log[0], standins::kZoneScenePlay, buffer(162), buffer(0x2014),
                               {buffer(0x2004), buffer(0x2018)}),
                  "");
        EXPECT_EQ(end.cpu.a[7], kStackTop);
    });
}

void state(const Routine& r, const Round&, Generator& gen) {
    item_game(gen);
    random_answers(gen);
    cpu_write16(kTimer, static_cast<uint16_t>(gen.below(2) ? 8 : gen.any()));
    cpu_write32(kFollowUpCell, gen.below(3) ? kRestoreTimer : 0);
    (void)r;
}

void tag_and_argument(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.below(2) ? kPlayHandler : gen.any());
}

void follow_up(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(kFollowUpCell);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "item_screen_transitions",
        .compared = item_compared(),
        .ready = install,
        .state = state,
        .routines = {{"fade_out_for_item_screen", kFadeOut, tag_and_argument},
                     {"request_item_screen", kRequest, tag_and_argument},
                     {"play_scene_from_item_screen", kPlayScene, tag_and_argument},
                     {"close_item_screen", kClose, follow_up}},
        .rounds = 9,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"RequestHandsOverToTheFadeOut", request_hands_over_to_the_fade_out},
                  {"FadeOutOpensThePageNext", fade_out_opens_the_page_next},
                  {"CloseFadesOutToTheFollowUp", close_fades_out_to_the_follow_up},
                  {"ScenePlaysOnThePage", scene_plays_on_the_page}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace item_screen_transitions_table
}  // namespace differential
