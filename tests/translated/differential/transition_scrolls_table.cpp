// The horizontal scroll transitions: each step's offset table (a line's
// display start 768 bytes after the last, the DYUV start values of the
// offset table for the view), the offset words moving by 16 and starting
// again, and whole chains as the deferred-call loop runs them: 24 offset
// tables forward, 23 back, then the incoming picture and finish_transition.
#include <gtest/gtest.h>

#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/transition_steps.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace transition_scrolls_table {
namespace {

using namespace transition;
using call_watch::differs;

constexpr uint32_t kUpperHalf = kGameState + 186;

// The offset table for view x with the DYUV start values of table `index`,
// line by line, as the test computes it; "" when the upper half holds it.
std::string offset_table_differs(int32_t x, uint32_t index) {
    const uint32_t table = kOffsetTables + index * 720;
    for (uint32_t k = 0; k < 240; k++) {
        const uint32_t start = 0x40000000u | ((kScrollArea + static_cast<uint32_t>(x) + 768 * k) & 0xFFFFFF);
        const uint32_t dyuv = 0xCB000000u | static_cast<uint32_t>(cpu_read8(table + 3 * k)) << 16 |
                              static_cast<uint32_t>(cpu_read8(table + 3 * k + 1)) << 8 | cpu_read8(table + 3 * k + 2);
        if (field(186 + 8 * k) != start || field(190 + 8 * k) != dyuv)
            return "line " + std::to_string(k) + ": " + std::to_string(field(186 + 8 * k)) + " " +
                   std::to_string(field(190 + 8 * k));
    }
    return "";
}

// "" when the half of the scroll area at `half` holds the incoming
// picture, line by line.
std::string picture_differs(uint32_t half) {
    for (uint32_t k = 0; k < 240; k++)
        for (uint32_t x = 0; x < 384; x += 383)
            if (cpu_read8(half + 768 * k + x) != cpu_read8(kIncoming + 384 * k + x))
                return "line " + std::to_string(k) + " byte " + std::to_string(x);
    return "";
}

// One step at each offset: the table for it (forward: the offset table of
// x / 16 as an unsigned word; back: of x / 16 towards zero), the word moved
// by 16, and the next step: the same step again after show_upper_table, or
// at the end of the area the word at its start value and the last steps
// with the tag as their argument.
void scroll_steps_build_the_offset_table() {
    struct Case {
        uint32_t entry;
        int16_t x;
        uint32_t index;
        int16_t after;
        uint32_t routine, argument;
    };
    const Case cases[] = {
        {kForwardStep, 0, 0, 16, kUpper, kForwardStep},     {kForwardStep, 368, 23, 384, kUpper, kForwardStep},
        {kForwardStep, 384, 24, 0, kRightHalf, kTag},      {kForwardStep, -8, 4095, 8, kUpper, kForwardStep},
        {kForwardStep, 40, 2, 56, kUpper, kForwardStep},    {kBackStep, 368, 23, 352, kUpper, kBackStep},
        {kBackStep, 16, 1, 0, kUpper, kBackStep},           {kBackStep, 0, 0, 368, kSaveThenShow, kTag},
        {kBackStep, -40, 0, 368, kSaveThenShow, kTag},      {kBackStep, 40, 2, 24, kUpper, kBackStep},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " x " << c.x);
            scene();
            const uint32_t word = c.entry == kForwardStep ? kForwardOffset : kBackOffset;
            cpu_write16(word, static_cast<uint16_t>(c.x));
            const Snapshot end = run(c.entry, interpreted, kDefaultStepArgument);
            ASSERT_EQ(end.fatal, "");
            // x = -40 backwards: -40 / 16 is -2, the table before the first.
            const uint32_t index = c.entry == kBackStep && c.x < 0 ? static_cast<uint32_t>(c.x / 16) : c.index;
            EXPECT_EQ(offset_table_differs(c.x, index), "");
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(word)), c.after);
            ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kPost}));
            EXPECT_EQ(differs(call_watch::calls()[0], kPost, kTag, c.routine, {c.argument}), "");
            for (int r = 2; r <= 5; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11);
            EXPECT_EQ(end.cpu.a[1], 0xA00010u);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
        }
    });
}

// Whole chains, run as the loop runs them, counting the offset tables put
// on screen: forward from 0, 24 (0 to 368) then the right half, the
// incoming picture and finish_transition; from 384 none. Back from 368:
// the right half, 23 (368 to 16), then the incoming picture; from 0 none.
// Each chain leaves its word at its start value and passes the tag on.
void chains_show_their_offset_tables() {
    struct Case {
        uint32_t entry;
        uint32_t word;
        int16_t start, left;
        uint32_t step;
        int shown;  // show_upper_table posts with the step as continuation
        std::vector<uint32_t> tail;
    };
    const Case cases[] = {
        {kStartForward, kForwardOffset, 0, 0, kForwardStep, 24, {kRightHalf, kUpper, kIncomingStep, kUpper, kFinish}},
        {kStartForward, kForwardOffset, 384, 0, kForwardStep, 0, {kRightHalf, kUpper, kIncomingStep, kUpper, kFinish}},
        {kStartBack, kBackOffset, 368, 368, kBackStep, 24, {kSaveThenShow, kUpper, kFinish}},
        {kStartBack, kBackOffset, 0, 368, kBackStep, 1, {kSaveThenShow, kUpper, kFinish}},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " from " << c.start);
            scene();
            cpu_write16(c.word, static_cast<uint16_t>(c.start));
            const std::vector<Posted> posted = run_chain(c.entry, 0x77, kFinish, interpreted);
            int shown = 0;
            std::vector<uint32_t> tail;
            for (const Posted& p : posted) {
                EXPECT_EQ(p.tag, kTag);
                if (p.routine == kUpper && p.argument == c.step)
                    shown++;
                else if (p.routine != c.step)
                    tail.push_back(p.routine);
            }
            EXPECT_EQ(shown, c.shown);
            EXPECT_EQ(tail, c.tail);
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(c.word)), c.left);
        }
    });
}

// The entry steps and the last steps: what they copy and build, and in
// which order against their post.
void entry_and_last_steps() {
    in_both_modes([](bool interpreted) {
        scene();
        ASSERT_EQ(run(kStartForward, interpreted, 0x77).fatal, "");
        std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kCopyLines, kPost}));
        EXPECT_EQ(differs(log[0], kCopyLines, kIncoming, 384, {kScrollArea + 384, 768}), "");
        EXPECT_EQ(picture_differs(kScrollArea + 384), "");

        scene();
        ASSERT_EQ(run(kStartBack, interpreted, 0x77).fatal, "");
        log = call_watch::calls();
        ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kCopyLines, kBuild, kPost}));
        EXPECT_EQ(differs(log[0], kCopyLines, kIncoming, 384, {kScrollArea, 768}), "");
        EXPECT_EQ(picture_differs(kScrollArea), "");
        EXPECT_EQ(field(186 + 8 * 239), 0x40000000u | (kScrollArea + 384 + 768 * 239)) << "the upper half built";
        EXPECT_EQ(differs(log[1], kBuild, kUpperHalf, kScrollArea + 384, {kGameState + 4042, 768}), "");
        EXPECT_EQ(differs(log[2], kPost, kTag, kUpper, {kBackStep}), "");

        scene();
        ASSERT_EQ(run(kRightHalf, interpreted, kTag).fatal, "");
        log = call_watch::calls();
        ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kBuild, kPost}));
        EXPECT_EQ(differs(log[0], kBuild, kUpperHalf, kScrollArea + 384, {kIncomingDyuv, 768}), "");
        EXPECT_EQ(differs(log[1], kPost, kTag, kUpper, {kIncomingStep}), "");

        scene();
        ASSERT_EQ(run(kIncomingStep, interpreted, kDefaultStepArgument).fatal, "");
        log = call_watch::calls();
        ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kBuild, kPost, kCopyDyuv}));
        EXPECT_EQ(differs(log[0], kBuild, kUpperHalf, kIncoming, {kIncomingDyuv, 384}), "");
        EXPECT_EQ(differs(log[1], kPost, kTag, kUpper, {kFinish}), "");

        scene();
        ASSERT_EQ(run(kSaveThenShow, interpreted, kTag).fatal, "");
        log = call_watch::calls();
        ASSERT_EQ(call_watch::callees(), (std::vector<uint32_t>{kCopyDyuv, kBuild, kPost}));
        EXPECT_EQ(differs(log[1], kBuild, kUpperHalf, kIncoming, {kIncomingDyuv, 384}), "");
        EXPECT_EQ(differs(log[2], kPost, kTag, kUpper, {kFinish}), "");
    });
}

void refused_posts_are_kept() {
    expect_refused_posts_kept({
        {"incoming", kIncomingStep, nullptr, kUpper, kFinish},
        {"right half", kRightHalf, nullptr, kUpper, kIncomingStep},
        {"forward", kForwardStep, nullptr, kUpper, kForwardStep},
        {"forward at the end", kForwardStep, [] { cpu_write16(kForwardOffset, 384); }, kRightHalf, kTag},
        {"start forward", kStartForward, nullptr, kUpper, kForwardStep},
        {"save then show", kSaveThenShow, nullptr, kUpper, kFinish},
        {"back", kBackStep, nullptr, kUpper, kBackStep},
        {"back at the end", kBackStep, [] { cpu_write16(kBackOffset, 0); }, kSaveThenShow, kTag},
        {"start back", kStartBack, nullptr, kUpper, kBackStep},
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "transition_scrolls",
        .compared = compared(),
        .kernel = kernel,
        .kernel_reset = reset_kernel,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"show_incoming_picture", kIncomingStep, tag_and_argument},
                     {"show_right_half", kRightHalf, tag_and_argument},
                     {"scroll_forward_step", kForwardStep, tag_and_argument},
                     {"start_scroll_forward", kStartForward, tag_and_argument},
                     {"save_then_show_incoming_picture", kSaveThenShow, tag_and_argument},
                     {"scroll_back_step", kBackStep, tag_and_argument},
                     {"start_scroll_back", kStartBack, tag_and_argument}},
        .rounds = 12,
        .sweep_rounds = 1,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"ScrollStepsBuildTheOffsetTable", scroll_steps_build_the_offset_table},
                  {"ChainsShowTheirOffsetTables", chains_show_their_offset_tables},
                  {"EntryAndLastSteps", entry_and_last_steps},
                  {"RefusedPostsAreKept", refused_posts_are_kept}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace transition_scrolls_table
}  // namespace differential
