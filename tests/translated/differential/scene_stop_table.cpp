// The scene stop and the chain's end. A skip request marks a stop pending,
// stops at once, or cuts the plane tasks off and leaves the stop to the
// display; the stop aborts the play, empties the queue and fades out the
// planes that are shown, and its completion posts the scene's successor;
// with no plane shown the successor still follows (a declared change). The
// chain's end plays the third scene. Every callee runs as it is; the calls
// into them are watched and the system calls recorded.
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

constexpr uint32_t kWatched[] = {
    catalogue::entry_of("abort_current_play"),     catalogue::entry_of("cancel_deferred_calls"),
    catalogue::entry_of("start_plane_fade"),       catalogue::entry_of("write_transparency_default_instr"),
    catalogue::entry_of("write_plane_order_instr"), catalogue::entry_of("post_deferred_call"),
    catalogue::entry_of("hide_pointer_cursor"),    catalogue::entry_of("display_task_release"),
    catalogue::entry_of("write_display_params_instr"), catalogue::entry_of("play_scene_110b50"),
};
enum Watched : uint32_t {
    kAbortPlay = 1, kCancelCalls, kPlaneFade, kTransparencyDefault, kPlaneOrder, kPost, kHidePointer,
    kTaskRelease, kDisplayParams, kPlaySceneSequence
};

bool ready(std::string& error) {
    return call_watch::watch_calls(kWatched, error);
}

// A display status call's table, entry and instruction.
std::vector<uint32_t> fct_write(const recorded_kernel::SystemCall& c) { return {c.function(), c.d3, c.d4, c.d5}; }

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
    random_system(g);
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
// With both at 0 the successor comes from the loop's pending call. A call
// already pending there goes with the queue's calls: the emptying withdraws
// it too, so it does not run after the stop.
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
        {"no plane shown, another call pending: withdrawn, scene_stop_finish pending", 0, 0, 0x10a000, kStopFinish},
        {"both planes shown, another call pending: withdrawn", 63, 40, 0x10a000, 0},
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
            const WatchedRun r = run_watched(kStopScene, interpreted, 0, 0);
            ASSERT_EQ(r.end.fatal, "");
            using call_watch::differs;
            std::vector<uint32_t> order = {kAbortPlay, kCancelCalls};
            if (c.weight_b) order.push_back(kPlaneFade);
            if (c.weight_a) order.push_back(kPlaneFade);
            ASSERT_EQ(call_watch::callees(r.calls), order);
            EXPECT_EQ(differs(r.calls[1], kCancelCalls, kFailed, 0, {0}), "");
            size_t k = 2;
            if (c.weight_b) {
                EXPECT_EQ(differs(r.calls[k++], kPlaneFade, kGameState + 122, c.weight_b, {0, kStopFinish, 0, 2, 3}), "");
            }
            if (c.weight_a) {
                EXPECT_EQ(differs(r.calls[k++], kPlaneFade, kGameState + 82, c.weight_a, {0, kStopFinish, 0, 2, 3}), "");
            }
            // The play is marked aborted without its handler, and the queue
            // is empty.
            EXPECT_EQ(field(6396), 0u);
            EXPECT_EQ(field(6776), 1u);
            EXPECT_EQ(cpu_read32(kQueueCount), 0u);
            if (c.weight_a || c.weight_b) {
                EXPECT_EQ(field(72), kStopFinish);  // the fades' completion
                EXPECT_EQ(word(60), 1u);            // and the display's tasks run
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
        const WatchedRun r = run_watched(kStopScene, interpreted, 0, 0);
        ASSERT_EQ(r.end.fatal, "");
        EXPECT_EQ(call_watch::callees(r.calls), (std::vector<uint32_t>{kAbortPlay, kCancelCalls}));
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
            cpu_write32(kQueueCount, 0);
            cpu_write32(kQueueTail, 0);
            const WatchedRun r = run_watched(kStopFinish, interpreted, kTag, kArgument);
            ASSERT_EQ(r.end.fatal, "");
            using call_watch::differs;
            ASSERT_EQ(call_watch::callees(r.calls), (std::vector<uint32_t>{kTransparencyDefault, kPlaneOrder, kPost}));
            EXPECT_EQ(differs(r.calls[0], kTransparencyDefault, 1, kArgument), "");
            EXPECT_EQ(differs(r.calls[1], kPlaneOrder, 0, kFctA[a]), "");
            EXPECT_EQ(differs(r.calls[2], kPost, kTag, kSuccessor, {kSuccessorArgument}), "");
            // Entry 1 of plane A's current FCT: transparency with mixing
            // off; entry 2: plane A in front. The successor is queued.
            const auto writes = recorded_kernel::display_calls();
            ASSERT_EQ(writes.size(), 2u);
            EXPECT_EQ(fct_write(writes[0]), (std::vector<uint32_t>{4, kFctA[a], 1, 0xC1800801}));
            EXPECT_EQ(fct_write(writes[1]), (std::vector<uint32_t>{4, kFctA[a], 2, 0xC2000000}));
            EXPECT_EQ(cpu_read32(kQueueCount), 1u);
            EXPECT_EQ(cpu_read32(kQueue), kTag);
            EXPECT_EQ(cpu_read32(kQueue + 4), kSuccessor);
            EXPECT_EQ(cpu_read32(kQueue + 8), kSuccessorArgument);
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

// The display's task list holding the nodes given (plane B's first), the
// other nodes free.
void task_list(uint32_t node_a, uint32_t node_b) {
    uint32_t tasks = 0, free = 0;
    for (uint32_t n = 0; n < 4; n++) {
        const uint32_t at = node(n);
        cpu_write32(at + 8, 0);
        if (at == node_a || at == node_b) {
            cpu_write32(at + 12, tasks);
            if (tasks) cpu_write32(tasks + 8, at);
            tasks = at;
        } else {
            cpu_write32(at + 12, free);
            free = at;
        }
    }
    cpu_write32(kGameState + 48, tasks);
    cpu_write32(kGameState + 56, free);
}

void a_skip_request_stops_as_its_state_says() {
    const SkipCase cases[] = {
        {"a stop pending already", 1, 1, 1, node(0), node(1), {}},
        {"no skippable play yet", 0, 0, 0, 0, 0, {kPost}},
        {"a play and no display task: stopped at once", 0, 1, 0, node(0), 0, {kAbortPlay, kCancelCalls}},
        {"display tasks, both planes' nodes", 0, 1, 1, node(0), node(1), {kTaskRelease, kTaskRelease}},
        {"display tasks, plane B's node only", 0, 1, 1, 0, node(1), {kTaskRelease}},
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
            task_list(c.node_a, c.node_b);
            cpu_write16(kPointerItem, 0x0123);
            const uint32_t completion = field(72), queued = cpu_read32(kQueueCount);
            const WatchedRun r = run_watched(kSkip, interpreted, 0xFB1000AA, kArgument);
            ASSERT_EQ(r.end.fatal, "");
            using call_watch::differs;
            std::vector<uint32_t> order = {kHidePointer};
            order.insert(order.end(), c.callees.begin(), c.callees.end());
            ASSERT_EQ(call_watch::callees(r.calls), order);
            EXPECT_EQ(cpu_read32(kInputObject + 26), 0u);
            EXPECT_EQ(cpu_read16(kPointerItem), 0x8123u);  // the pointer's item is off
            if (c.callees == std::vector<uint32_t>{kPost}) {
                EXPECT_EQ(differs(r.calls[1], kPost, 0xFB1000AA, kSkip, {kArgument}), "");
                EXPECT_EQ(word(9824), 1u);
                // The request is queued behind the calls there were.
                EXPECT_EQ(cpu_read32(kQueueCount), queued + 1);
                EXPECT_EQ(cpu_read32(kQueue + 12 * queued), 0xFB1000AAu);
                EXPECT_EQ(cpu_read32(kQueue + 12 * queued + 4), kSkip);
                EXPECT_EQ(cpu_read32(kQueue + 12 * queued + 8), kArgument);
            }
            if (c.pending) {
                EXPECT_EQ(word(9824), 1u);
            }
            if (c.tasks && !c.pending && c.running) {
                EXPECT_EQ(field(72), kStopScene);
                size_t k = 1;
                if (c.node_a) {
                    EXPECT_EQ(differs(r.calls[k++], kTaskRelease, kGameState, c.node_a), "");
                }
                if (c.node_b) {
                    EXPECT_EQ(differs(r.calls[k++], kTaskRelease, kGameState, c.node_b), "");
                }
                EXPECT_EQ(field(118), c.node_a);  // the nodes are left as they were
                EXPECT_EQ(field(158), c.node_b);
                // Released: the task list is empty and the last node released
                // heads the free list.
                EXPECT_EQ(field(48), 0u);
                if (c.node_a || c.node_b) {
                    EXPECT_EQ(field(56), c.node_b ? c.node_b : c.node_a);
                }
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
        const WatchedRun r = run_watched(kEndChain, interpreted, 0, 1);
        ASSERT_EQ(r.end.fatal, "");
        using call_watch::differs;
        ASSERT_EQ(call_watch::callees(r.calls), (std::vector<uint32_t>{kPlaneOrder, kDisplayParams, kPlaySceneSequence}));
        EXPECT_EQ(differs(r.calls[0], kPlaneOrder, 0, kFctA[1]), "");
        EXPECT_EQ(differs(r.calls[1], kDisplayParams, kGameState, kFctA[1], {0}), "");
        EXPECT_EQ(differs(r.calls[2], kPlaySceneSequence, kThirdName, kPlaneA, {kScenes, kSavedGameScreen, 1, 0, 1}), "");
        // Plane order 0 and plain display parameters in plane A's current
        // FCT come first.
        const auto writes = recorded_kernel::display_calls();
        ASSERT_GE(writes.size(), 2u);
        EXPECT_EQ(fct_write(writes[0]), (std::vector<uint32_t>{4, kFctA[1], 2, 0xC2000000}));
        EXPECT_EQ(fct_write(writes[1]), (std::vector<uint32_t>{4, kFctA[1], 7, 0x78000400}));
        // The third scene is played: its successor is the saved-game
        // screen with 1, and it sleeps; its result is the last sleep's.
        EXPECT_EQ(field(9850), kSavedGameScreen);
        EXPECT_EQ(field(9854), 1u);
        EXPECT_EQ(r.system.back().code, recorded_kernel::kSleep);
        EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), 0u);
        EXPECT_EQ(r.end.cpu.a[7], kStackTop);
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_stop",
        .compared = compared(),
        .kernel = recorded_kernel::answer,
        .ready = ready,
        .done = stop_watching,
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
