// The plane fade-outs: the quick one of the transition engine (or, with
// plane A dark already, its follow-up at once), the sequence's completion
// posted from the current descriptor, and the sequence's slow fade-out,
// which waits for running display tasks by posting itself again.
#include <gtest/gtest.h>

#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/transition_steps.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace transition_fades_table {
namespace {

using namespace transition;
using call_watch::differs;

// Both planes' fades queued as display tasks (plane B's at the head) on
// the display record, plane B's end running `completion` with `argument`,
// and the display tasks started.
void expect_fades_queued(uint32_t completion, uint32_t argument) {
    const uint32_t head = field(48);
    ASSERT_EQ(head, kNodes + 16) << "the second node taken";
    EXPECT_EQ(cpu_read32(head + 4), kGameState + 122);
    EXPECT_EQ(cpu_read32(head + 12), kNodes);
    EXPECT_EQ(cpu_read32(kNodes + 4), kGameState + 82);
    EXPECT_EQ(field(56), kNodes + 32) << "the free list goes on";
    EXPECT_EQ(field(72), completion);
    EXPECT_EQ(field(76), argument);
    EXPECT_EQ(field16(60), 1) << "the display tasks run";
}

// Plane A at weight 0: follow_up_step's routine posted at once with tag 0
// and argument 0. Otherwise plane A from 63 and plane B from word +5576
// (sign-extended) down by 3 a field, plane B's fade running the follow-up.
void quick_fade_or_follow_up_at_once() {
    in_both_modes([](bool interpreted) {
        const uint32_t follow_up = cpu_read32(kFollowUpStep);
        for (const uint16_t weight : {0, 40})
            for (const uint16_t b_weight : {63, 0x9000}) {
                SCOPED_TRACE(testing::Message() << weight << " " << b_weight);
                scene();
                put16(100, weight);
                put16(5576, b_weight);
                const Snapshot end = run(kFadePlanes, interpreted, 0x99);
                ASSERT_EQ(end.fatal, "");
                const std::vector<call_watch::Call> log = call_watch::calls();
                if (weight == 0) {
                    ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kPost}));
                    EXPECT_EQ(differs(log[0], kPost, 0, follow_up, {0}), "");
                    EXPECT_EQ(in_ring(0).routine, follow_up);
                    continue;
                }
                ASSERT_EQ(call_watch::callees(), with_fades({kFade, kFade}));
                const std::vector<call_watch::Call> fades = calls_of(kFade);
                EXPECT_EQ(differs(fades[0], kFade, kGameState + 82, 63, {0, 0, 0, 2, 3}), "");
                EXPECT_EQ(differs(fades[1], kFade, kGameState + 122, static_cast<uint32_t>(static_cast<int16_t>(b_weight)),
                                  {0, follow_up, 0, 2, 3}),
                          "");
                expect_fades_queued(follow_up, 0);
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            }
    });
}

// The completion of the current descriptor (+44) with its argument (+48)
// and the tag received.
void sequence_completion_posted_from_the_descriptor() {
    in_both_modes([](bool interpreted) {
        scene();
        cpu_write32(kDescriptor + 44, 0x1089d4);
        cpu_write32(kDescriptor + 48, 0x48);
        const Snapshot end = run(kPostCompletion, interpreted, 0x99);
        ASSERT_EQ(end.fatal, "");
        ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kPost}));
        EXPECT_EQ(differs(call_watch::calls()[0], kPost, kTag, 0x1089d4, {0x48}), "");
        EXPECT_EQ(in_ring(0).routine, 0x1089d4u);
        EXPECT_EQ(in_ring(0).argument, 0x48u);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
    });
}

// While a display task runs the fade-out posts itself again with its tag
// and argument and changes nothing; then both planes fall from 63 by 1 a
// field, plane B's end posting seq_post_completion, the maximum hit points
// rise by 20 and the two counters by 2 (16-bit, without limit) and the slot
// table is reset.
void sequence_fade_out_waits_then_fades() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t runner : {1, 0x8000}) {
            scene();
            put16(60, runner);
            ASSERT_EQ(run(kSeqFadeOut, interpreted, 0x66).fatal, "");
            ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kPost}));
            EXPECT_EQ(differs(call_watch::calls()[0], kPost, kTag, kSeqFadeOut, {0x66}), "");
            EXPECT_EQ(field16(5106), 60);
        }
        scene();
        put16(5568, 0xFFFF);
        const Snapshot end = run(kSeqFadeOut, interpreted, 0x66);
        ASSERT_EQ(end.fatal, "");
        ASSERT_EQ(call_watch::callees(), with_fades({kFade, kFade, kResetSlots}));
        const std::vector<call_watch::Call> fades = calls_of(kFade);
        EXPECT_EQ(differs(fades[0], kFade, kGameState + 82, 63, {0, 0, 0, 2, 1}), "");
        EXPECT_EQ(differs(fades[1], kFade, kGameState + 122, 63, {0, kPostCompletion, 0, 2, 1}), "");
        expect_fades_queued(kPostCompletion, 0);
        for (uint32_t slot = 0; slot < 32; slot++) {
            EXPECT_EQ(field16(4872 + 4 * slot), -1) << "the slot table emptied";
            EXPECT_EQ(field16(4874 + 4 * slot), 0);
        }
        EXPECT_EQ(field16(5106), 80);
        EXPECT_EQ(field16(5566), 32);
        EXPECT_EQ(field16(5568), 1);
        EXPECT_EQ(end.cpu.d[4], 0x4011);
        EXPECT_EQ(end.cpu.d[5], 0x5011);
    });
}

// Four chains hand on through the display's completion, which the task
// runner posts at the first field that finds no fade left: the fade-in to
// finish_transition, the quick fade-out to follow_up_step's step, the
// sequence's fade-out to seq_post_completion and a streamed scene's
// fade-out to plane_swap_finish. With the queue full at that field the
// completion becomes the loop's pending call, and run from there, as the
// loop runs it once the queue has drained, it hands on as it would have:
// the chain goes on.
void chains_go_on_when_their_fades_end_with_the_queue_full() {
    constexpr uint32_t kRunTasks = 0x113ea0;
    constexpr uint32_t kSwapFadeOut = catalogue::entry_of("plane_swap_fade_out"),
                       kSwapFinish = catalogue::entry_of("plane_swap_finish");
    constexpr uint32_t kSwapRecord = kGameState + 9840;
    constexpr uint32_t kNext = 0x1089d4, kNextArgument = 0x48;  // where each chain goes after the hand-over
    struct HandOver {
        const char* name;
        uint32_t entry, argument;
        uint32_t completion, completion_argument;
    };
    const HandOver hand_overs[] = {{"fade-in", kFadeIn, 0, kFinish, 0},
                                   {"quick fade-out", kFadePlanes, 0, kPostCompletion, 0},
                                   {"sequence fade-out", kSeqFadeOut, 0, kPostCompletion, 0},
                                   {"streamed scene's fade-out", kSwapFadeOut, kSwapRecord, kSwapFinish, kSwapRecord}};
    const uint32_t follow_up = cpu_read32(kFollowUpStep);
    in_both_modes([&](bool interpreted) {
        for (const HandOver& h : hand_overs) {
            SCOPED_TRACE(h.name);
            scene();
            put(4768, kNext);
            put(4772, kNextArgument);
            cpu_write32(kDescriptor + 44, kNext);
            cpu_write32(kDescriptor + 48, kNextArgument);
            cpu_write32(kFollowUpStep, kPostCompletion);
            put(9840, kGameState + 82);
            put(9844, kGameState + 122);
            put16(9848, 1);
            put(9850, kNext);
            put(9854, kNextArgument);
            ASSERT_EQ(run(h.entry, interpreted, h.argument).fatal, "");
            ASSERT_EQ(field(72), h.completion);
            ASSERT_EQ(field(76), h.completion_argument);
            // The fields, the queue full from the first: the runner steps
            // the fades until it finds none left.
            queue(32);
            for (int n = 0; n < 100 && field16(60) != 0; n++) ASSERT_EQ(run(kRunTasks, interpreted, kGameState).fatal, "");
            ASSERT_EQ(field16(60), 0) << "the fades ended";
            EXPECT_EQ(cpu_read32(kQueueCount), 32u);
            EXPECT_EQ(cpu_read32(kPendingRoutine), h.completion);
            EXPECT_EQ(cpu_read32(kPendingArgument), h.completion_argument);
            // The loop's turn, the queue drained: the completion posts the
            // chain's next routine.
            queue(0);
            call_watch::clear();
            ASSERT_EQ(run(h.completion, interpreted, h.completion_argument, 0xfd020000).fatal, "");
            ASSERT_EQ(calls_of(kPost).size(), 1u);
            EXPECT_EQ(in_ring(0).routine, kNext);
            EXPECT_EQ(in_ring(0).argument, kNextArgument);
        }
    });
    cpu_write32(kFollowUpStep, follow_up);
}

void refused_posts_are_kept() {
    expect_refused_posts_kept({
        {"quick fade's follow-up", kFadePlanes, [] { put16(100, 0); }, cpu_read32(kFollowUpStep), 0},
        {"sequence completion", kPostCompletion,
         [] {
             cpu_write32(kDescriptor + 44, 0x1089d4);
             cpu_write32(kDescriptor + 48, 0x48);
         },
         0x1089d4, 0x48},
        {"fade-out again", kSeqFadeOut, [] { put16(60, 1); }, kSeqFadeOut, 0x99},
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "transition_fades",
        .compared = compared(),
        .kernel = kernel,
        .kernel_reset = reset_kernel,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"transition_step_fade_planes", kFadePlanes, tag_and_argument},
                     {"seq_post_completion", kPostCompletion, tag_and_argument},
                     {"seq_fade_out_and_complete", kSeqFadeOut, tag_and_argument}},
        .rounds = 15,
        .sweep_rounds = 2,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"QuickFadeOrFollowUpAtOnce", quick_fade_or_follow_up_at_once},
                  {"SequenceCompletionPostedFromTheDescriptor", sequence_completion_posted_from_the_descriptor},
                  {"SequenceFadeOutWaitsThenFades", sequence_fade_out_waits_then_fades},
                  {"RefusedPostsAreKept", refused_posts_are_kept},
                  {"ChainsGoOnWhenTheirFadesEndWithTheQueueFull", chains_go_on_when_their_fades_end_with_the_queue_full}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace transition_fades_table
}  // namespace differential
