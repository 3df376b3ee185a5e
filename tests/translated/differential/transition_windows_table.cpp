// The window steps: wait_field_and_relink putting the window of the
// transition line table on screen, the grow and shrink slides run as the
// deferred-call loop runs them (60 and 61 windows), and the staging steps
// into the scroll area; and the declared changes of wait_field_and_relink
// (its field wait bounded, its continuation kept when the queue is full).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/transition_steps.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace transition_windows_table {
namespace {

using namespace transition;
using call_watch::differs;

constexpr uint32_t kUpperHalf = kGameState + 186, kLowerHalf = kGameState + 2106;

// A slide run as the loop runs it: the windows shown (the source of each
// wait_field_and_relink's write, as a line of the table), the steps posted
// after the last window (each taken from the queue's ring), the window line
// left.
struct Slide {
    std::vector<int> windows;
    std::vector<uint32_t> tail;
};

Slide run_slide(uint32_t entry, bool interpreted) {
    Slide slide;
    Posted next{kTag, entry, 0x99};
    for (int n = 0; n < 200; n++) {
        queue(0);
        call_watch::clear();
        script_waits({});
        EXPECT_EQ(run(next.routine, interpreted, next.argument, next.tag).fatal, "");
        if (next.routine == kRelink)
            slide.windows.push_back(static_cast<int>((calls_of(kWrite).at(0).stack[4] - kUpperHalf) / 8));
        const std::vector<call_watch::Call> posts = calls_of(kPost);
        if (posts.empty()) break;
        next = in_ring(0);
        EXPECT_EQ(posts[0].d1, next.routine);
        EXPECT_EQ(posts[0].stack[0], next.argument);
        EXPECT_EQ(next.tag, kTag);
        if (next.routine != kRelink && next.routine != kGrow && next.routine != kShrink) slide.tail.push_back(next.routine);
        if (next.routine == kFinish) break;
    }
    return slide;
}

// Grow: the incoming picture built into the lower half, then the windows
// 4, 8, ..., 240 (60 fields), then the upper half and finish_transition;
// the window line stays at 244. Shrink: the left half with the saved DYUV
// start values into the lower half, the incoming picture into the upper
// half, the windows 240, 236, ..., 0 (61 fields), then the restore, which
// leaves the window at 0. A grow started past 240 goes straight on.
void slides_show_their_windows() {
    in_both_modes([](bool interpreted) {
        scene();
        Slide grow = run_slide(kStartGrow, interpreted);
        ASSERT_EQ(grow.windows.size(), 60u);
        for (int k = 0; k < 60; k++) EXPECT_EQ(grow.windows[k], 4 * (k + 1));
        EXPECT_EQ(grow.tail, (std::vector<uint32_t>{kApply, kUpper, kFinish}));
        EXPECT_EQ(field16(4766), 244);

        scene();
        Slide shrink = run_slide(kStartShrink, interpreted);
        ASSERT_EQ(shrink.windows.size(), 61u);
        for (int k = 0; k <= 60; k++) EXPECT_EQ(shrink.windows[k], 240 - 4 * k);
        EXPECT_EQ(shrink.tail, (std::vector<uint32_t>{kRestore, kFinish}));
        EXPECT_EQ(field16(4766), 0);

        scene();
        put16(4766, 250);
        call_watch::clear();
        ASSERT_EQ(run(kGrow, interpreted).fatal, "");
        EXPECT_EQ(differs(calls_of(kPost).at(0), kPost, kTag, kApply, {0}), "");
        EXPECT_EQ(field16(4766), 254);
    });
}

// What the slides' first and last steps build, copy and post.
void slide_steps_build_their_halves() {
    in_both_modes([](bool interpreted) {
        scene();
        put16(4766, 77);
        ASSERT_EQ(run(kStartGrow, interpreted, 0x99).fatal, "");
        ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kBuild, kPost}));
        EXPECT_EQ(differs(call_watch::calls()[0], kBuild, kLowerHalf, kIncoming, {kIncomingDyuv, 384}), "");
        EXPECT_EQ(differs(call_watch::calls()[1], kPost, kTag, kRelink, {kGrow}), "");
        EXPECT_EQ(field16(4766), 4);

        scene();
        ASSERT_EQ(run(kStartShrink, interpreted).fatal, "");
        ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kBuild, kBuild, kPost}));
        EXPECT_EQ(differs(call_watch::calls()[0], kBuild, kLowerHalf, kScrollArea, {kGameState + 4042, 768}), "");
        EXPECT_EQ(differs(call_watch::calls()[1], kBuild, kUpperHalf, kIncoming, {kIncomingDyuv, 384}), "");
        EXPECT_EQ(differs(call_watch::calls()[2], kPost, kTag, kRelink, {kShrink}), "");
        EXPECT_EQ(field16(4766), 240);

        scene();
        ASSERT_EQ(run(kApply, interpreted).fatal, "");
        ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kBuild, kPost, kCopyDyuv}));
        EXPECT_EQ(differs(call_watch::calls()[0], kBuild, kUpperHalf, kIncoming, {kIncomingDyuv, 384}), "");
        EXPECT_EQ(differs(call_watch::calls()[1], kPost, kTag, kUpper, {kFinish}), "");

        scene();
        put16(4766, -4);
        ASSERT_EQ(run(kRestore, interpreted).fatal, "");
        ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kCopyDyuv, kPost}));
        EXPECT_EQ(differs(call_watch::calls()[1], kPost, kTag, kFinish, {0}), "");
        EXPECT_EQ(field16(4766), 0);
    });
}

// The staging steps: the incoming picture into a half of the scroll area,
// a half of the table built from it with the saved DYUV start values, and
// the switch step posted with tag 0 and follow_up_step's routine, whatever
// tag they were given; _b and _c alike.
void staging_steps_fill_a_half_and_post_with_tag_0() {
    struct Step {
        uint32_t entry, half, destination, switch_step;
    };
    const Step steps[] = {{kCopyA, kScrollArea, kLowerHalf, kLower},
                          {kCopyB, kScrollArea, kUpperHalf, kUpper},
                          {kCopyC, kScrollArea, kUpperHalf, kUpper},
                          {kCopyD, kScrollArea + 384, kUpperHalf, kUpper}};
    in_both_modes([&](bool interpreted) {
        const uint32_t follow_up = cpu_read32(kFollowUpStep);
        EXPECT_NE(follow_up, 0u);
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << std::hex << step.entry);
            scene();
            const Snapshot end = run(step.entry, interpreted, 0x99, 0x5A5A);
            ASSERT_EQ(end.fatal, "");
            ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kCopyLines, kBuild, kPost}));
            const std::vector<call_watch::Call> log = call_watch::calls();
            EXPECT_EQ(differs(log[0], kCopyLines, kIncoming, 384, {step.half, 768}), "");
            EXPECT_EQ(differs(log[1], kBuild, step.destination, step.half, {kGameState + 4042, 768}), "");
            EXPECT_EQ(differs(log[2], kPost, 0, step.switch_step, {follow_up}), "");
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// wait_field_and_relink's field wait that fails every time goes on after
// eight failures; a post of its continuation that the full queue refuses
// (full at the start, or filled during the wait) keeps it as the pending
// call, and the window is shown all the same.
void relink_changes() {
    in_both_modes([](bool interpreted) {
        scene();
        script_waits(std::vector<uint32_t>(40, kFailed));
        mend_reset();
        testing::internal::CaptureStderr();
        ASSERT_EQ(run(kRelink, interpreted, kGrow).fatal, "");
        const std::string said = testing::internal::GetCapturedStderr();
        std::vector<uint32_t> order = call_watch::callees();
        ASSERT_GT(order.size(), 8u);
        for (int k = 0; k < 8; k++) EXPECT_EQ(order[k], kWait);
        EXPECT_EQ(order[8], kEnter);
        EXPECT_NE(said.find("wait_field_and_relink failed 8 times"), std::string::npos) << said;
    });
    expect_continuation_kept(kRelink, kGrow);
}

void refused_posts_are_kept() {
    const uint32_t follow_up = cpu_read32(kFollowUpStep);
    expect_refused_posts_kept({
        {"apply", kApply, nullptr, kUpper, kFinish},
        {"grow", kGrow, nullptr, kRelink, kGrow},
        {"grow at the end", kGrow, [] { put16(4766, 240); }, kApply, 0},
        {"restore", kRestore, nullptr, kFinish, 0},
        {"shrink", kShrink, [] { put16(4766, 100); }, kRelink, kShrink},
        {"shrink at the end", kShrink, nullptr, kRestore, 0},
        {"start shrink", kStartShrink, nullptr, kRelink, kShrink},
        {"start grow", kStartGrow, nullptr, kRelink, kGrow},
        {"copy a", kCopyA, nullptr, kLower, follow_up},
        {"copy b", kCopyB, nullptr, kUpper, follow_up},
        {"copy c", kCopyC, nullptr, kUpper, follow_up},
        {"copy d", kCopyD, nullptr, kUpper, follow_up},
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "transition_windows",
        .compared = compared(),
        .kernel = kernel,
        .kernel_reset = reset_kernel,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"wait_field_and_relink", kRelink, tag_and_argument},
                     {"transition_step_apply_table", kApply, tag_and_argument},
                     {"transition_step_grow", kGrow, tag_and_argument},
                     {"transition_step_start_grow", kStartGrow, tag_and_argument},
                     {"transition_step_restore", kRestore, tag_and_argument},
                     {"transition_step_shrink", kShrink, tag_and_argument},
                     {"transition_step_start_shrink", kStartShrink, tag_and_argument},
                     {"transition_step_copy_lines_a", kCopyA, tag_and_argument},
                     {"transition_step_copy_lines_b", kCopyB, tag_and_argument},
                     {"transition_step_copy_lines_c", kCopyC, tag_and_argument},
                     {"transition_step_copy_lines_d", kCopyD, tag_and_argument}},
        .rounds = 10,
        .sweep_rounds = 1,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"SlidesShowTheirWindows", slides_show_their_windows},
                  {"SlideStepsBuildTheirHalves", slide_steps_build_their_halves},
                  {"StagingStepsFillAHalfAndPostWithTag0", staging_steps_fill_a_half_and_post_with_tag_0},
                  {"RelinkChanges", relink_changes},
                  {"RefusedPostsAreKept", refused_posts_are_kept}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace transition_windows_table
}  // namespace differential
