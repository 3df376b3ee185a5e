// The ring scene and the callbacks of the streamed scenes: a filled video
// buffer shown as plane A's display start (through the other LCT, with the
// full-screen sequence run once, while the sequence is requested); the
// palette from the filled data buffer; the closing fades whose completion
// runs once; the fades in when the double buffer arrives; plane B's
// scroll, started on the trigger unless a stop is pending and moved a line
// every second field until its counter is used up; and the ring player's
// set-up. Every callee is a stand-in that logs its call.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/scene_players_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace streamed_scene_ring_table {
namespace {

using namespace scene_players;

constexpr uint32_t kEntry = kGameState + 5692;  // a filled video entry
constexpr uint32_t kFilled = 0x01ABCDE0;        // its buffer: the display start keeps 24 bits
constexpr uint32_t kDouble = 0x600000, kVideo1 = 0x630000, kVideo2 = 0x650000, kVideo3 = 0x670000;
constexpr uint32_t kNode = 0x22f40;
constexpr uint32_t kStart = kDouble + 92160;

std::vector<uint32_t> ring_arguments() { return {kVideo2, kVideo3, kDataBuffer}; }

void state(const Routine& r, const Round&, Generator& g) {
    scene(g.below(2), g.below(2), g);
    random_answers(g);
    cpu_write32(kEntry + 16, g.any());
    cpu_write16(kSequenceRequest, static_cast<uint16_t>(g.below(3) == 0));
    cpu_write32(kScrollCounter, g.below(4) ? 1 + g.below(3) : -static_cast<int32_t>(g.below(2)));
    cpu_write32(kScrollPhase, g.below(2) ? 0 : g.any());
    cpu_write16(kGameState + 9824, static_cast<uint16_t>(g.below(3) == 0));
    for (uint32_t k = 0; k < 46; k += 2) cpu_write16(kRingRecord + k, static_cast<uint16_t>(g.any()));
    if (r.entry == kRingScene) {
        const std::vector<uint32_t> stacked = ring_arguments();
        for (size_t k = stacked.size(); k-- > 0;) Generator::push(stacked[k]);
        cpu.d[0] = static_cast<int32_t>(kDouble);
        cpu.d[1] = static_cast<int32_t>(kVideo1);
        return;
    }
    if (r.entry == kScrollTask) cpu_write32(kGameState + 158, kNode);
    if (r.entry == kRingFadeOut) {
        cpu.d[1] = static_cast<int32_t>(kRingRecord);
        return;
    }
    cpu.d[1] = static_cast<int32_t>(r.entry == kShowFilled || r.entry == kRingPalette ? kEntry : g.any());
}

// A filled buffer becomes plane A's display start in its current LCT,
// between the video service's bracket; with the sequence requested, in
// its other LCT, and the sequence runs once and the request is cleared, so
// the next buffer goes to the current LCT again.
void a_filled_buffer_is_shown_on_plane_a() {
    using namespace standins;
    in_both_modes([](bool interpreted) {
        for (uint32_t a = 0; a < 2; a++) {
            SCOPED_TRACE("plane A's set " + std::to_string(a));
            Generator g(1);
            scene(a, 0, g);
            cpu_write32(kEntry + 16, kFilled);
            cpu_write16(kSequenceRequest, 1);
            const uint32_t instruction = 0x40000000 | (kFilled & 0xFFFFFF);
            // video_service_enter answers the path it leaves in D0.
            StepRun r = run_step(kShowFilled, interpreted, 0, kEntry, {}, {kVideoPath, 0, 0, 0});
            ASSERT_EQ(r.end.fatal, "");
            ASSERT_EQ(r.calls.size(), 4u) << calls_text(r.calls);
            EXPECT_EQ(call_differs(r.calls[0], kServiceEnter, kVideoPath, kLctA[1 - a], {kFirstLine, 0, instruction}), "");
            EXPECT_EQ(call_differs(r.calls[1], kWriteLctInstr, kVideoPath, kLctA[1 - a], {kFirstLine, 0, instruction}),
                      "");
            EXPECT_EQ(call_differs(r.calls[2], kFullscreenSequence, 0, 0), "");
            EXPECT_EQ(r.calls[3].callee, kServiceLeave);
            EXPECT_EQ(cpu_read16(kSequenceRequest), 0u);

            r = run_step(kShowFilled, interpreted, 0, kEntry, {}, {kVideoPath, 0, 0});
            ASSERT_EQ(r.end.fatal, "");
            ASSERT_EQ(r.calls.size(), 3u) << calls_text(r.calls);
            EXPECT_EQ(call_differs(r.calls[1], kWriteLctInstr, kVideoPath, kLctA[a], {kFirstLine, 0, instruction}), "");
            EXPECT_EQ(r.calls[2].callee, kServiceLeave);
            EXPECT_EQ(r.end.cpu.d[4], 0x4011);
            for (int reg : {0, 2}) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
            EXPECT_EQ(r.end.cpu.a[7], kStackTop);
        }
    });
}

// The filled data buffer: 128 colours from 4 bytes in, into both current
// FCTs.
void the_palette_comes_from_the_data_buffer() {
    using namespace standins;
    in_both_modes([](bool interpreted) {
        Generator g(2);
        scene(1, 0, g);
        cpu_write32(kEntry + 16, kDataBuffer);
        const StepRun r = run_step(kRingPalette, interpreted, 0, kEntry, {}, {0});
        ASSERT_EQ(r.end.fatal, "");
        ASSERT_EQ(r.calls.size(), 1u) << calls_text(r.calls);
        EXPECT_EQ(call_differs(r.calls[0], kLoadPalette, kVideoPath, kFctA[1], {kFctB[0], 0, 128, kDataBuffer + 4}), "");
        EXPECT_EQ(r.end.cpu.a[0], 0xA00000u);
    });
}

// The end of the ring scene: both planes fade out, plane B's fade with the
// record's completion, which is then taken out of the record; a second end
// of play finds none.
void the_ring_scene_completes_once() {
    using namespace standins;
    in_both_modes([](bool interpreted) {
        Generator g(3);
        scene(0, 1, g);
        cpu_write32(kRingRecord, kStartChain);
        cpu_write32(kRingRecord + 4, 9);
        for (const uint32_t completion : {kStartChain, 0u}) {
            SCOPED_TRACE(completion ? "the first end" : "the second end");
            const StepRun r = run_step(kRingFadeOut, interpreted, 0xFB100000, kRingRecord, {}, {0, 0});
            ASSERT_EQ(r.end.fatal, "");
            ASSERT_EQ(r.calls.size(), 2u) << calls_text(r.calls);
            EXPECT_EQ(call_differs(r.calls[0], kPlaneFade, kGameState + 82, 63, {0, 0, 0, 2, 1}), "");
            EXPECT_EQ(call_differs(r.calls[1], kPlaneFade, kGameState + 122, 63,
                                   {0, completion, completion ? 9u : 0u, 2, 1}),
                      "");
            EXPECT_EQ(cpu_read32(kRingRecord), 0u);
            EXPECT_EQ(cpu_read32(kRingRecord + 4), 0u);
        }
    });
}

void the_double_buffer_fades_both_planes_in() {
    using namespace standins;
    in_both_modes([](bool interpreted) {
        Generator g(4);
        scene(0, 0, g);
        const StepRun r = run_step(kRingFadeIn, interpreted, 0xFB040000, kRingRecord, {}, {0, 0});
        ASSERT_EQ(r.end.fatal, "");
        ASSERT_EQ(r.calls.size(), 2u) << calls_text(r.calls);
        EXPECT_EQ(call_differs(r.calls[0], kPlaneFade, kGameState + 82, 0, {63, kFadeInDone, 0, 0, 1}), "");
        EXPECT_EQ(call_differs(r.calls[1], kPlaneFade, kGameState + 122, 0, {63, kFadeInDone, 0, 0, 1}), "");
        EXPECT_EQ(r.end.cpu.a[7], kStackTop);
    });
}

// The trigger: with no stop pending a task node for plane B's context and
// the scroll task from the first start; with a stop pending, nothing.
void the_scroll_starts_unless_a_stop_is_pending() {
    using namespace standins;
    in_both_modes([](bool interpreted) {
        for (const uint32_t pending : {0u, 1u}) {
            SCOPED_TRACE(pending ? "a stop pending" : "no stop pending");
            Generator g(5);
            scene(0, 0, g);
            cpu_write32(kGameState + 158, 0);
            cpu_write16(kGameState + 9824, static_cast<uint16_t>(pending));
            const StepRun r = run_step(kStartScroll, interpreted, 0xFB200000, kStart, {}, {kNode, 0, 0});
            ASSERT_EQ(r.end.fatal, "");
            if (pending) {
                EXPECT_EQ(r.calls.size(), 0u) << calls_text(r.calls);
                EXPECT_EQ(field(158), 0u);
            } else {
                ASSERT_EQ(r.calls.size(), 3u) << calls_text(r.calls);
                EXPECT_EQ(call_differs(r.calls[0], kTaskTake, kGameState, r.calls[0].d1), "");
                EXPECT_EQ(call_differs(r.calls[1], kTaskAdd, kGameState, kNode, {kScrollTask, kStart}), "");
                EXPECT_EQ(call_differs(r.calls[2], kStartTasks, kGameState, r.calls[2].d1), "");
                EXPECT_EQ(field(158), kNode);
            }
            EXPECT_EQ(r.end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(r.end.cpu.a[7], kStackTop);
        }
    });
}

// The scroll task, field by field from the first start: each field writes
// the start it was given; every second field (phase 0) the next start is a
// line earlier and the counter one less; when the counter is 0 or below
// after a field, the node is released. A counter already at 0: one write,
// then the release, the start not moved.
struct ScrollCase {
    const char* what;
    int32_t counter;
    uint32_t phase;
    int fields;               // until the release
    uint32_t last_start;      // the start written in the last field
};

void plane_b_scrolls_a_line_every_second_field() {
    using namespace standins;
    const ScrollCase cases[] = {
        {"three lines from phase 0", 3, 0, 5, kStart - 2 * 384},
        {"two lines from phase 1", 2, 1, 4, kStart - 384},
        {"a counter at 0", 0, 0, 1, kStart},
        {"a counter below 0, phase 1", -4, 1, 1, kStart},
    };
    in_both_modes([&](bool interpreted) {
        for (const ScrollCase& c : cases) {
            SCOPED_TRACE(c.what);
            Generator g(6);
            scene(0, 1, g);
            cpu_write32(kGameState + 158, kNode);
            cpu_write32(kNode + 4, kStart);
            cpu_write32(kScrollCounter, static_cast<uint32_t>(c.counter));
            cpu_write32(kScrollPhase, c.phase);
            uint32_t start = kStart, written = 0;
            int fields = 0;
            while (field(158) != 0 && fields < 20) {
                const StepRun r = run_step(kScrollTask, interpreted, 0xFB000000, start, {}, {kVideoPath, 0, 0, 0});
                ASSERT_EQ(r.end.fatal, "");
                ASSERT_GE(r.calls.size(), 3u) << calls_text(r.calls);
                EXPECT_EQ(call_differs(r.calls[1], kWriteLctInstr, kVideoPath, kLctB[1], {kFirstLine, 0}), "");
                written = r.calls[1].stack[2] & 0xFFFFFF;
                start = cpu_read32(kNode + 4);
                fields++;
                if (field(158) == 0) {
                    ASSERT_EQ(r.calls.size(), 4u) << calls_text(r.calls);
                    EXPECT_EQ(call_differs(r.calls[3], kTaskRelease, kGameState, kNode), "");
                }
            }
            EXPECT_EQ(fields, c.fields);
            EXPECT_EQ(written, c.last_start & 0xFFFFFF);
        }
    });
}

// The ring player: both planes' programmes (plane A's weights written to
// the table the FCT ids name, as the game does), plane B's start 92160
// bytes into the double buffer, the six entries, the record and handlers,
// the stop words, the ring file's play and two sleeps.
void the_ring_scene_is_set_up() {
    using namespace standins;
    in_both_modes([](bool interpreted) {
        for (uint32_t a = 0; a < 2; a++)
            for (uint32_t b = 0; b < 2; b++) {
                SCOPED_TRACE("sets " + std::to_string(a) + " " + std::to_string(b));
                Generator g(10 + 2 * a + b);
                scene(a, b, g);
                cpu_write16(kGameState + 9826, 7);
                const StepRun r =
                    run_step(kRingScene, interpreted, kDouble, kVideo1, ring_arguments(), std::vector<uint32_t>(25, 0));
                ASSERT_EQ(r.end.fatal, "");
                const std::vector<Call>& log = r.calls;
                ASSERT_EQ(log.size(), 21u) << calls_text(log);
                const uint32_t gs = kGameState;
                const uint32_t show = kShowFilled;
                size_t k = 0;
                EXPECT_EQ(log[k++].callee, kIssueFunction16);
                EXPECT_EQ(call_differs(log[k++], kSignal, kLctB[b], 1), "");
                EXPECT_EQ(call_differs(log[k++], kSignal, kLctB[1 - b], 1), "");
                EXPECT_EQ(call_differs(log[k++], kPlaneOrder, 0, kFctA[a]), "");
                EXPECT_EQ(call_differs(log[k++], kPlaneWeight, kFctA[a], 0, {0, gs}), "");
                EXPECT_EQ(call_differs(log[k++], kPlaneWeight, kFctB[b], 1, {0, gs}), "");
                EXPECT_EQ(call_differs(log[k++], kPlaneImage, kLctA[a], gs + 82, {0, gs}), "");
                EXPECT_EQ(call_differs(log[k++], kCodingMethod, gs, kLctA[a], {3, 5}), "");
                EXPECT_EQ(call_differs(log[k++], kDisplayParams, gs, kFctA[a], {1}), "");
                EXPECT_EQ(call_differs(log[k++], kWriteLctInstr, kVideoPath, kLctB[b],
                                       {kFirstLine, 0, 0x40000000 | (kStart & 0xFFFFFF)}),
                          "");
                EXPECT_EQ(call_differs(log[k++], kPlayEntry, gs + 5956, 0, {kDataBuffer, 2048, kRingPalette, kDataBuffer}),
                          "");
                EXPECT_EQ(call_differs(log[k++], kPlayEntry, gs + 5648, gs + 5670, {kVideo1, 94080, show, kVideo1}), "");
                EXPECT_EQ(call_differs(log[k++], kPlayEntry, gs + 5670, gs + 5692, {kDouble, 188160, kRingFadeIn, kRingRecord}),
                          "");
                EXPECT_EQ(call_differs(log[k++], kPlayEntry, gs + 5692, gs + 5714, {kVideo2, 94080, show, kVideo2}), "");
                EXPECT_EQ(call_differs(log[k++], kPlayEntry, gs + 5714, gs + 5736, {kVideo3, 94080, show, kVideo3}), "");
                EXPECT_EQ(call_differs(log[k++], kPlayEntry, gs + 5736, gs + 5692, {kVideo1, 94080, show, kVideo1}), "");
                EXPECT_EQ(call_differs(log[k++], kPlayRequest, gs + 6176, gs + 5648, {0, gs + 5956}), "");
                EXPECT_EQ(call_differs(log[k++], kPrepareStream, gs + 6222, kRingName), "");
                EXPECT_EQ(call_differs(log[k++], kStartStream, gs + 6176, 1), "");
                EXPECT_EQ(log[k].d0, 0u);
                EXPECT_EQ(log[k + 1].d0, 1u);
                EXPECT_EQ(field(86), kVideo1);
                EXPECT_EQ(field(126), kDouble);
                EXPECT_EQ(field(90), 0x00FF00FFu);
                EXPECT_EQ(cpu_read32(kRingRecord), kStartChain);
                EXPECT_EQ(cpu_read32(kRingRecord + 4), 0u);
                EXPECT_EQ(cpu_read16(kRingRecord + 32), 0u);
                EXPECT_EQ(field(6396), kRingFadeOut);
                EXPECT_EQ(field(6400), kRingRecord);
                EXPECT_EQ(field(6404), kStartScroll);
                EXPECT_EQ(field(6408), kStart);
                EXPECT_EQ(field(9828), kSavedGameScreen);
                EXPECT_EQ(field(9832), 1u);
                EXPECT_EQ(word(9826), 1u);
                for (int reg : {0, 1}) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
                EXPECT_EQ(r.end.cpu.a[7], kStackTop - 12);
            }
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "streamed_scene_ring",
        .compared = compared(),
        .ready = ready,
        .state = state,
        .routines = {{"show_filled_video_buffer", kShowFilled},
                     {"load_scene_palette_from_data", kRingPalette},
                     {"ring_scene_fade_out_handler", kRingFadeOut},
                     {"ring_scene_fade_in_callback", kRingFadeIn},
                     {"scroll_plane_b_task", kScrollTask},
                     {"start_plane_b_scroll", kStartScroll},
                     {"play_streamed_scene_ring", kRingScene}},
        .rounds = 30,
        .sweep_rounds = 3,
        .sweep_points = 150,
        .fatal_is_a_fault = true,
        .cases = {{"AFilledBufferIsShownOnPlaneA", a_filled_buffer_is_shown_on_plane_a},
                  {"ThePaletteComesFromTheDataBuffer", the_palette_comes_from_the_data_buffer},
                  {"TheRingSceneCompletesOnce", the_ring_scene_completes_once},
                  {"TheDoubleBufferFadesBothPlanesIn", the_double_buffer_fades_both_planes_in},
                  {"TheScrollStartsUnlessAStopIsPending", the_scroll_starts_unless_a_stop_is_pending},
                  {"PlaneBScrollsALineEverySecondField", plane_b_scrolls_a_line_every_second_field},
                  {"TheRingSceneIsSetUp", the_ring_scene_is_set_up}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace streamed_scene_ring_table
}  // namespace differential
