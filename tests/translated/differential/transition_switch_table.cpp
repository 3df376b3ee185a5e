// The line-table switch steps, the chain's final step and the fade-in: the
// table written into the other buffer's LCT and linked at a field, the
// completion posted once, the fade-in's table written into the home
// buffer's LCT and both planes faded up; and the declared changes: field
// waits bounded, a completion or continuation kept when the queue is full.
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
namespace transition_switch_table {
namespace {

using namespace transition;
using call_watch::differs;

constexpr uint32_t kContinuation = 0x10f76a;
constexpr uint32_t kUpperHalf = kGameState + 186, kLowerHalf = kGameState + 2106;

// Each switch step from each current and home buffer: the source's 240
// lines, two columns from line (word +66 >> 1) into the other buffer's LCT
// on the path the service gives, that buffer made current, after the field
// the home buffer's FCT linked to it at line 0 on the path the service
// gives the second time, the service left, and the continuation posted
// with default_step_argument. show_upper_table waits between the write and
// the link, the others first. A continuation of 0 posts nothing.
void switch_steps_write_the_other_buffer_and_link_it() {
    struct Step {
        uint32_t entry;
        int16_t window;
        uint32_t source;
        bool waits_first;
    };
    const Step steps[] = {{kUpper, 0, kUpperHalf, false},         {kLower, 0, kLowerHalf, true},
                          {kRelink, 0, kUpperHalf, true},         {kRelink, 240, kLowerHalf, true},
                          {kRelink, 100, kUpperHalf + 800, true}, {kRelink, -4, kUpperHalf - 32, true}};
    in_both_modes([&](bool interpreted) {
        for (const Step& step : steps)
            for (const uint16_t home : {0, 1})
                for (const uint32_t current : {0u, 1u})
                    for (const uint32_t continuation : {kContinuation, 0u})
                        for (const uint16_t first_line : {40, 0xFFFD}) {
                            SCOPED_TRACE(testing::Message() << std::hex << step.entry << " window " << step.window
                                                            << " home " << home << " current " << current
                                                            << " continuation " << continuation << " line "
                                                            << first_line);
                            scene(home, current);
                            put16(66, first_line);
                            put16(4766, static_cast<uint16_t>(step.window));
                            const Snapshot end = run(step.entry, interpreted, continuation);
                            ASSERT_EQ(end.fatal, "");
                            std::vector<uint32_t> order = step.waits_first
                                                              ? std::vector<uint32_t>{kWait, kEnter, kWrite, kEnter,
                                                                                      kLink, kLeave}
                                                              : std::vector<uint32_t>{kEnter, kWrite, kWait, kEnter,
                                                                                      kLink, kLeave};
                            if (continuation) order.push_back(kPost);
                            ASSERT_EQ(call_watch::callees(), order);
                            const uint32_t other = current == 0 ? 1 : 0;
                            const uint32_t line = static_cast<uint32_t>(static_cast<int16_t>(first_line) >> 1);
                            EXPECT_EQ(calls_of(kEnter)[0].d0, kPath);
                            EXPECT_EQ(calls_of(kEnter)[1].d0, kPath);
                            EXPECT_EQ(differs(calls_of(kWrite)[0], kWrite, kServicePath, kLct[other],
                                              {line, 0, 240, 2, step.source}),
                                      "");
                            EXPECT_EQ(field(4800), other);
                            EXPECT_EQ(differs(calls_of(kLink)[0], kLink, kServicePath, kFct[home], {kLct[other], 0}), "");
                            EXPECT_EQ(calls_of(kWait)[0].d0, kEvent);
                            EXPECT_EQ(calls_of(kWait)[0].d1, 1u);
                            EXPECT_EQ(calls_of(kWait)[0].stack[0], 1u);
                            if (continuation) {
                                EXPECT_EQ(differs(calls_of(kPost)[0], kPost, kTag, continuation, {kDefaultStepArgument}),
                                          "");
                                EXPECT_EQ(in_ring(0).routine, continuation);
                            }
                            EXPECT_EQ(end.cpu.d[4], 0x4011);
                            EXPECT_EQ(end.cpu.d[5], 0x5011);
                            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
                            EXPECT_EQ(end.cpu.a[1], 0xA00010u);
                        }
    });
}

// Two switches in a row from buffer 0: buffer 1's LCT written and linked,
// then buffer 0's.
void two_switches_alternate_the_buffers() {
    in_both_modes([](bool interpreted) {
        scene(0, 0);
        std::vector<uint32_t> lcts;
        for (int n = 0; n < 2; n++) {
            queue(0);
            call_watch::clear();
            ASSERT_EQ(run(kUpper, interpreted, kContinuation).fatal, "");
            lcts.push_back(calls_of(kWrite).at(0).d1);
            EXPECT_EQ(calls_of(kLink).at(0).stack[0], lcts.back());
            EXPECT_EQ(calls_of(kLink).at(0).d1, kFct[0]);
        }
        EXPECT_EQ(lcts, (std::vector<uint32_t>{kLct[1], kLct[0]}));
        EXPECT_EQ(field(4800), 0u);
    });
}

// finish_transition after its field: where the current buffer's LCT is the
// home buffer's nothing is written or linked; otherwise the upper half (the
// lower half in table mode 2) goes into the other buffer's LCT and the home
// buffer's FCT is linked to it on the path of +8 (the service is entered
// once, never left), the current buffer unchanged. Then the completion is
// posted with its argument and both fields are cleared; with no completion
// nothing is posted and the argument stays.
void finish_transition_relinks_and_posts_the_completion() {
    struct Case {
        uint16_t home;
        uint32_t current;
        uint16_t mode;
        uint32_t completion;
        bool relinks;
        uint32_t source;
    };
    const Case cases[] = {
        {0, 0, 0, 0x1017ca, false, 0},       {1, 1, 2, 0x1017ca, false, 0},
        {0, 1, 0, 0x1017ca, true, kUpperHalf}, {1, 0, 2, 0x101442, true, kLowerHalf},
        {0, 1, 3, 0x101442, true, kUpperHalf}, {0, 0, 0, 0, false, 0},
        {1, 0, 0, 0, true, kUpperHalf},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "home " << c.home << " current " << c.current << " mode " << c.mode
                                            << " completion " << std::hex << c.completion);
            scene(c.home, c.current);
            put16(4804, c.mode);
            put(4768, c.completion);
            put(4772, 0x4772);
            call_watch::clear();
            const Snapshot end = run(kFinish, interpreted, 0x5555);
            ASSERT_EQ(end.fatal, "");
            std::vector<uint32_t> order = {kWait};
            if (c.relinks) order.insert(order.end(), {kEnter, kWrite, kLink});
            if (c.completion) order.push_back(kPost);
            ASSERT_EQ(call_watch::callees(), order);
            if (c.relinks) {
                const uint32_t other = c.current == 0 ? 1 : 0;
                EXPECT_EQ(differs(calls_of(kWrite)[0], kWrite, kServicePath, kLct[other], {20, 0, 240, 2, c.source}), "");
                EXPECT_EQ(differs(calls_of(kLink)[0], kLink, kPath, kFct[c.home], {kLct[other], 0}), "");
            }
            EXPECT_EQ(field(4800), c.current);
            if (c.completion) {
                EXPECT_EQ(differs(calls_of(kPost)[0], kPost, kTag, c.completion, {0x4772}), "");
                EXPECT_EQ(field(4768), 0u);
                EXPECT_EQ(field(4772), 0u);
            } else {
                EXPECT_EQ(field(4772), 0x4772u);
            }
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[1], 0xA00010u);
            EXPECT_EQ(end.cpu.d[4], 0x4011);
        }
    });
}

// The fade-in: the incoming picture's table built into the upper half,
// after the field written straight into the home buffer's own LCT on the
// path of +8, its DYUV start table saved, plane A faded from 0 to 63 and
// plane B from 0 to word +5576 (sign-extended), 3 a field, plane B's end
// running finish_transition with argument 0. Nothing posted, no buffer
// switched.
void fade_in_writes_the_home_table_and_fades_both_planes_up() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t home : {0, 1})
            for (const uint16_t weight : {63, 40, 0x8001}) {
                SCOPED_TRACE(testing::Message() << "home " << home << " weight " << weight);
                scene(home, 1);
                put16(5576, weight);
                script_waits({kFailed, 1});
                call_watch::clear();
                const Snapshot end = run(kFadeIn, interpreted, 0x1234);
                ASSERT_EQ(end.fatal, "");
                ASSERT_EQ(call_watch::callees(), with_fades({kBuild, kWait, kWait, kWrite, kCopyDyuv, kFade, kFade}));
                EXPECT_EQ(differs(calls_of(kBuild)[0], kBuild, kUpperHalf, kIncoming, {kIncomingDyuv, 384}), "");
                EXPECT_EQ(differs(calls_of(kWrite)[0], kWrite, kPath, kLct[home], {20, 0, 240, 2, kUpperHalf}), "");
                const std::vector<call_watch::Call> fades = calls_of(kFade);
                EXPECT_EQ(differs(fades[0], kFade, kGameState + 82, 0, {63, 0, 0, 0, 3}), "");
                EXPECT_EQ(differs(fades[1], kFade, kGameState + 122, 0,
                                  {static_cast<uint32_t>(static_cast<int16_t>(weight)), kFinish, 0, 0, 3}),
                          "");
                EXPECT_EQ(field(4800), 1u);
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            }
    });
}

// A field wait that fails every time (an event id that is not valid): after
// eight failures in a row the step goes on, and the log says so; a wait that
// fails a few times and then succeeds is left alone. Without the change the
// game asks again.
void failing_field_wait_is_bounded() {
    struct Step {
        uint32_t entry;
        uint32_t before;  // callees before the wait
        uint32_t after;   // the callee after it
    };
    const Step steps[] = {{kFinish, 0, kPost}, {kFadeIn, 1, kWrite}, {kUpper, 2, kEnter}, {kLower, 0, kEnter}};
    in_both_modes([&](bool interpreted) {
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << std::hex << step.entry);
            scene(0, 0);
            put(4768, 0x1017ca);
            script_waits(std::vector<uint32_t>(40, kFailed));
            call_watch::clear();
            mend_reset();  // the change logs once per run: each mode is a run here
            testing::internal::CaptureStderr();
            Snapshot end = run(step.entry, interpreted, kContinuation);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            std::vector<uint32_t> order = call_watch::callees();
            ASSERT_GT(order.size(), step.before + 8);
            for (uint32_t k = 0; k < 8; k++) EXPECT_EQ(order[step.before + k], kWait) << k;
            EXPECT_EQ(order[step.before + 8], step.after);
            EXPECT_NE(said.find("the step goes on without it"), std::string::npos) << said;

            scene(0, 0);
            put(4768, 0x1017ca);
            script_waits({kFailed, kFailed, kFailed, 1});
            end = run(step.entry, interpreted, kContinuation);
            ASSERT_EQ(end.fatal, "");
            order = call_watch::callees();
            for (uint32_t k = 0; k < 4; k++) EXPECT_EQ(order.at(step.before + k), kWait) << k;
            EXPECT_EQ(order.at(step.before + 4), step.after);
        }
        // The game's own loop: eleven failures, then the field.
        mend_use(nullptr, 0);
        std::vector<uint32_t> eleven(11, kFailed);
        eleven.push_back(1);
        scene(0, 0);
        script_waits(eleven);
        const Snapshot end = run(kLower, interpreted, 0);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        const std::vector<uint32_t> order = call_watch::callees();
        for (uint32_t k = 0; k < 12; k++) EXPECT_EQ(order.at(k), kWait) << k;
        EXPECT_EQ(order.at(12), kEnter);
    });
}

// finish_transition whose post the full queue refuses: the game clears the
// completion all the same, and the routine the transition was to run never
// runs. With the change the completion and its argument stay, and
// finish_transition becomes the loop's pending call, which runs it again
// (after a field) once the queue has drained; with the pending place taken
// the fields stay and the pending call is left alone. A post that
// succeeds clears the fields as before, whatever errno an earlier call left
// (the post refuses only a full queue here: its routine is never 0).
// Without the change the fields are cleared.
void refused_completion_post_is_kept() {
    struct Case {
        uint32_t count, error, pending;  // the queue's calls, errno before
        bool kept;
    };
    const Case cases[] = {{32, 0, 0, true},
                          {32, 0x3501, 0x10a000, true},
                          {31, 0x3501, 0, false},
                          {0, kQueueFull, 0, false}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.count << " " << std::hex << c.error << " " << c.pending);
            scene(0, 0);
            put(4768, 0x1017ca);
            put(4772, 3);
            queue(c.count);
            cpu_write32(kErrno, c.error);
            cpu_write32(kPendingRoutine, c.pending);
            mend_reset();
            testing::internal::CaptureStderr();
            const Snapshot end = run(kFinish, interpreted);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            ASSERT_EQ(calls_of(kPost).size(), 1u);
            EXPECT_EQ(field(4768), c.kept ? 0x1017cau : 0u);
            EXPECT_EQ(field(4772), c.kept ? 3u : 0u);
            EXPECT_EQ(end.cpu.a[7], kStackTop) << "the stack as the call left it";
            if (c.kept && c.pending == 0) {
                EXPECT_EQ(cpu_read32(kPendingRoutine), kFinish);
                EXPECT_EQ(cpu_read32(kPendingArgument), 0u);
                EXPECT_NE(said.find("runs once it has drained"), std::string::npos) << said;
            } else {
                EXPECT_EQ(cpu_read32(kPendingRoutine), c.pending);
            }
            if (c.kept && c.pending) { EXPECT_NE(said.find("is lost"), std::string::npos) << said; }
            EXPECT_EQ(cpu_read32(kQueueCount), c.kept ? 32u : c.count + 1);
            if (!c.kept) {
                EXPECT_EQ(in_ring(c.count).routine, 0x1017cau);
            }
        }
        // The game's own code: the fields cleared though the post failed.
        mend_use(nullptr, 0);
        scene(0, 0);
        put(4768, 0x1017ca);
        cpu_write32(kErrno, kQueueFull);
        queue(32);
        ASSERT_EQ(run(kFinish, interpreted).fatal, "");
        mend_reset();
        EXPECT_EQ(field(4768), 0u);
        EXPECT_EQ(cpu_read32(kPendingRoutine), 0u);
    });
}

// The switch steps' continuation kept when the queue refuses its post.
void full_queue_keeps_the_continuation() {
    for (const uint32_t entry : {kUpper, kLower}) expect_continuation_kept(entry, kContinuation);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "transition_switch",
        .compared = compared(),
        .kernel = kernel,
        .kernel_reset = reset_kernel,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"finish_transition", kFinish, tag_and_argument},
                     {"fade_in_picture", kFadeIn, tag_and_argument},
                     {"show_upper_table", kUpper, tag_and_argument},
                     {"show_lower_table", kLower, tag_and_argument}},
        .rounds = 15,
        .sweep_rounds = 2,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"SwitchStepsWriteTheOtherBufferAndLinkIt", switch_steps_write_the_other_buffer_and_link_it},
                  {"TwoSwitchesAlternateTheBuffers", two_switches_alternate_the_buffers},
                  {"FinishTransitionRelinksAndPostsTheCompletion", finish_transition_relinks_and_posts_the_completion},
                  {"FadeInWritesTheHomeTableAndFadesBothPlanesUp", fade_in_writes_the_home_table_and_fades_both_planes_up},
                  {"FailingFieldWaitIsBounded", failing_field_wait_is_bounded},
                  {"RefusedCompletionPostIsKept", refused_completion_post_is_kept},
                  {"FullQueueKeepsTheContinuation", full_queue_keeps_the_continuation}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace transition_switch_table
}  // namespace differential
