// The scene stop and the chain's end. A skip request marks a stop pending,
// stops at once, or cuts the plane tasks off and leaves the stop to the
// display; the stop aborts the play, empties the queue and fades out the
// planes that are shown, and its completion posts the scene's successor;
// with no plane shown the successor still follows (a declared change). The
// chain's end plays the third scene. Every callee is a stand-in that logs
// its call.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/scene_players_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace scene_stop_table {
namespace {

using namespace scene_players;

constexpr uint32_t kTag = 0xFD020000, kArgument = 0x4455;
constexpr uint32_t kSuccessor = 0x108952, kSuccessorArgument = 1;

void set_weights(uint32_t a, uint32_t b) {
    cpu_write16(kGameState + 100, static_cast<uint16_t>(a));
    cpu_write16(kGameState + 140, static_cast<uint16_t>(b));
}

void stop_words(uint32_t pending, uint32_t running) {
    cpu_write16(kGameState + 9824, static_cast<uint16_t>(pending));
    cpu_write16(kGameState + 9826, static_cast<uint16_t>(running));
}

void state(const Routine& r, const Round&, Generator& g) {
    scene(g.below(2), g.below(2), g);
    random_answers(g);
    if (g.below(3) == 0) set_weights(0, 0);
    stop_words(g.below(3) == 0, g.below(2));
    cpu_write16(kGameState + 60, static_cast<uint16_t>(g.below(2)));
    cpu_write32(kGameState + 9828, kSuccessor);
    cpu_write32(kGameState + 9832, g.below(2));
    if (g.below(4) == 0) cpu_write32(kPendingRoutine, 0x10a000);
    cpu.d[0] = static_cast<int32_t>(r.entry == kSkip || r.entry == kStopFinish ? 0xFB100000 | g.below(256) : g.any());
    cpu.d[1] = static_cast<int32_t>(g.any());
}

// The stop: both words cleared, the whole queue emptied with no
// completion, and a fade down by 3 a field to 0, with scene_stop_finish as
// its completion, for each plane whose weight is not 0 (plane B first).
// With both at 0 the successor comes from the loop's pending call; a call
// already pending there is kept.
struct StopCase {
    const char* what;
    uint32_t weight_a, weight_b;
    uint32_t pending_before;
    uint32_t pending_after;
};

void the_stop_fades_out_the_shown_planes() {
    const StopCase cases[] = {
        {"both planes shown", 63, 40, 0, 0},
        {"plane A only", 17, 0, 0, 0},
        {"plane B only", 0, 1, 0, 0},
        {"no plane shown: scene_stop_finish is pending", 0, 0, 0, kStopFinish},
        {"no plane shown, another call pending: kept", 0, 0, 0x10a000, 0x10a000},
    };
    in_both_modes([&](bool interpreted) {
        for (const StopCase& c : cases) {
            SCOPED_TRACE(c.what);
            Generator g(3);
            scene(1, 0, g);
            set_weights(c.weight_a, c.weight_b);
            stop_words(1, 1);
            cpu_write32(kPendingRoutine, c.pending_before);
            mend_reset();
            const StepRun r = run_step(kStopScene, interpreted, 0, 0, {}, {0, 5, 0, 0});
            ASSERT_EQ(r.end.fatal, "");
            using namespace standins;
            ASSERT_EQ(r.calls.size(), 2u + (c.weight_a != 0) + (c.weight_b != 0)) << calls_text(r.calls);
            EXPECT_EQ(r.calls[0].callee, kAbortPlay);
            EXPECT_EQ(call_differs(r.calls[1], kCancelCalls, kFailed, 0, {0}), "");
            size_t k = 2;
            if (c.weight_b) {
                EXPECT_EQ(call_differs(r.calls[k++], kPlaneFade, kGameState + 122, c.weight_b, {0, kStopFinish, 0, 2, 3}),
                          "");
            }
            if (c.weight_a) {
                EXPECT_EQ(call_differs(r.calls[k++], kPlaneFade, kGameState + 82, c.weight_a, {0, kStopFinish, 0, 2, 3}),
                          "");
            }
            EXPECT_EQ(word(9824), 0u);
            EXPECT_EQ(word(9826), 0u);
            EXPECT_EQ(cpu_read32(kPendingRoutine), c.pending_after);
            if (c.pending_after == kStopFinish) {
                EXPECT_EQ(cpu_read32(kPendingArgument), 0u);
            }
            for (int reg : {0, 2, 3}) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
            EXPECT_EQ(r.end.cpu.a[7], kStackTop);
        }
    });
}

// Without the change a stop with no plane shown leaves nothing behind it:
// no fade, no pending call, so nothing would ever post the successor.
void without_the_change_nothing_follows_a_stop_of_hidden_planes() {
    in_both_modes([](bool interpreted) {
        Generator g(4);
        scene(0, 1, g);
        set_weights(0, 0);
        mend_use(nullptr, 0);
        const StepRun r = run_step(kStopScene, interpreted, 0, 0, {}, {0, 5});
        ASSERT_EQ(r.end.fatal, "");
        EXPECT_EQ(r.calls.size(), 2u) << calls_text(r.calls);
        EXPECT_EQ(cpu_read32(kPendingRoutine), 0u);
        mend_reset();
    });
}

// The stop's completion: the default transparency with its flag, plane
// order 0 in plane A's current FCT, and the successor posted with the tag
// the completion was called with.
void the_finish_posts_the_successor() {
    in_both_modes([](bool interpreted) {
        for (uint32_t a = 0; a < 2; a++) {
            Generator g(5 + a);
            scene(a, 0, g);
            cpu_write32(kGameState + 9828, kSuccessor);
            cpu_write32(kGameState + 9832, kSuccessorArgument);
            const StepRun r = run_step(kStopFinish, interpreted, kTag, kArgument, {}, {0, 0, 0x77});
            ASSERT_EQ(r.end.fatal, "");
            using namespace standins;
            ASSERT_EQ(r.calls.size(), 3u) << calls_text(r.calls);
            EXPECT_EQ(call_differs(r.calls[0], kTransparencyDefault, 1, kArgument), "");
            EXPECT_EQ(call_differs(r.calls[1], kPlaneOrder, 0, kFctA[a]), "");
            EXPECT_EQ(call_differs(r.calls[2], kPost, kTag, kSuccessor, {kSuccessorArgument}), "");
            EXPECT_EQ(r.end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(r.end.cpu.a[7], kStackTop);
        }
    });
}

// The skip request in each of its states: a stop pending already only
// hides the pointer; with no skippable play it marks the stop pending and
// posts itself again; with a play and no display task it stops at once;
// with display tasks it releases the plane tasks it finds and leaves the
// stop as the display's completion.
struct SkipCase {
    const char* what;
    uint32_t pending, running, tasks;
    uint32_t node_a, node_b;
    std::vector<uint32_t> callees;  // after hide_pointer_cursor
};

void a_skip_request_stops_as_its_state_says() {
    using namespace standins;
    const SkipCase cases[] = {
        {"a stop pending already", 1, 1, 1, 0x22f00, 0x22f10, {}},
        {"no skippable play yet", 0, 0, 0, 0, 0, {kPost}},
        {"a play and no display task: stopped at once", 0, 1, 0, 0x22f00, 0, {kAbortPlay, kCancelCalls}},
        {"display tasks, both planes' nodes", 0, 1, 1, 0x22f00, 0x22f10, {kTaskRelease, kTaskRelease}},
        {"display tasks, plane B's node only", 0, 1, 1, 0, 0x22f10, {kTaskRelease}},
        {"display tasks, no node", 0, 1, 1, 0, 0, {}},
    };
    in_both_modes([&](bool interpreted) {
        for (const SkipCase& c : cases) {
            SCOPED_TRACE(c.what);
            Generator g(7);
            scene(0, 0, g);
            set_weights(0, 0);
            stop_words(c.pending, c.running);
            cpu_write16(kGameState + 60, static_cast<uint16_t>(c.tasks));
            cpu_write32(kGameState + 118, c.node_a);
            cpu_write32(kGameState + 158, c.node_b);
            const uint32_t completion = field(72);
            const StepRun r = run_step(kSkip, interpreted, 0xFB1000AA, kArgument);
            ASSERT_EQ(r.end.fatal, "");
            ASSERT_EQ(r.calls.size(), 1 + c.callees.size()) << calls_text(r.calls);
            EXPECT_EQ(r.calls[0].callee, kHidePointer);
            for (size_t k = 0; k < c.callees.size(); k++) EXPECT_EQ(r.calls[1 + k].callee, c.callees[k]) << k;
            EXPECT_EQ(cpu_read32(kInputObject + 26), 0u);
            if (c.callees == std::vector<uint32_t>{kPost}) {
                EXPECT_EQ(call_differs(r.calls[1], kPost, 0xFB1000AA, kSkip, {kArgument}), "");
                EXPECT_EQ(word(9824), 1u);
            }
            if (c.pending) {
                EXPECT_EQ(word(9824), 1u);
            }
            if (c.tasks && !c.pending && c.running) {
                EXPECT_EQ(field(72), kStopScene);
                size_t k = 1;
                if (c.node_a) {
                    EXPECT_EQ(call_differs(r.calls[k++], kTaskRelease, kGameState, c.node_a), "");
                }
                if (c.node_b) {
                    EXPECT_EQ(call_differs(r.calls[k++], kTaskRelease, kGameState, c.node_b), "");
                }
                EXPECT_EQ(field(118), c.node_a);  // the nodes are left as they were
                EXPECT_EQ(field(158), c.node_b);
            } else {
                EXPECT_EQ(field(72), completion);
            }
            for (int reg = 0; reg < 5; reg++) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
            EXPECT_EQ(r.end.cpu.a[7], kStackTop);
        }
    });
}

// The chain's end: plane order 0 and display mode 0 in plane A's current
// FCT, then the third scene into the plane buffers, followed by the
// saved-game screen with 1.
void the_chain_ends_with_the_third_scene() {
    in_both_modes([](bool interpreted) {
        Generator g(9);
        scene(1, 1, g);
        const StepRun r = run_step(kEndChain, interpreted, 0, 1, {}, {0, 0, 0x31});
        ASSERT_EQ(r.end.fatal, "");
        using namespace standins;
        ASSERT_EQ(r.calls.size(), 3u) << calls_text(r.calls);
        EXPECT_EQ(call_differs(r.calls[0], kPlaneOrder, 0, kFctA[1]), "");
        EXPECT_EQ(call_differs(r.calls[1], kDisplayParams, kGameState, kFctA[1], {0}), "");
        EXPECT_EQ(call_differs(r.calls[2], kPlaySceneSequence, kThirdName, kPlaneA, {kScenes, kSavedGameScreen, 1, 0, 1}),
                  "");
        EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), 0x31u);
        EXPECT_EQ(r.end.cpu.a[7], kStackTop);
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_stop",
        .compared = compared(),
        .ready = ready,
        .state = state,
        .routines = {{"scene_stop_finish", kStopFinish},
                     {"stop_scene", kStopScene},
                     {"request_scene_skip", kSkip},
                     {"end_scene_chain", kEndChain}},
        .rounds = 30,
        .sweep_rounds = 4,
        .fatal_is_a_fault = true,
        .cases = {{"TheStopFadesOutTheShownPlanes", the_stop_fades_out_the_shown_planes},
                  {"WithoutTheChangeNothingFollowsAStopOfHiddenPlanes",
                   without_the_change_nothing_follows_a_stop_of_hidden_planes},
                  {"TheFinishPostsTheSuccessor", the_finish_posts_the_successor},
                  {"ASkipRequestStopsAsItsStateSays", a_skip_request_stops_as_its_state_says},
                  {"TheChainEndsWithTheThirdScene", the_chain_ends_with_the_third_scene}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace scene_stop_table
}  // namespace differential
