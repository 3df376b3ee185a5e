// The ring scene and the callbacks of the streamed scenes: a filled video
// buffer shown as plane A's display start (through the other LCT, with the
// full-screen sequence run once, while the sequence is requested); the
// palette from the filled data buffer; the closing fades whose completion
// runs once; the fades in when the double buffer arrives; plane B's
// scroll, started on the trigger unless a stop is pending and moved a line
// every second field until its counter is used up; and the ring player's
// set-up. Every callee runs as it is; each case watches the calls of the
// routines it looks at, and the system calls are recorded.
#include <gtest/gtest.h>

#include <algorithm>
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
constexpr uint32_t kStart = kDouble + 92160;
constexpr uint32_t kRequestSwitch = 0x1101ce, kStepUp = 0x113b7e, kStepDown = 0x113c78;

// The routines the cases watch, by the case.
constexpr uint32_t kServiceEnter = catalogue::entry_of("video_service_enter"),
                   kWriteLct = catalogue::entry_of("drv_dc_write_lct_instr"),
                   kSequenceSwitch = catalogue::entry_of("run_fullscreen_sequence_1101e0"),
                   kServiceLeave = catalogue::entry_of("video_service_leave"),
                   kLoadPalette = catalogue::entry_of("load_palette_entries"),
                   kPlaneFade = catalogue::entry_of("start_plane_fade"),
                   kTaskTake = catalogue::entry_of("display_task_take"),
                   kTaskAdd = catalogue::entry_of("display_task_add"),
                   kStartTasks = catalogue::entry_of("start_display_tasks"),
                   kTaskRelease = catalogue::entry_of("display_task_release");
const std::vector<uint32_t> kPlayerCallees = {
    catalogue::entry_of("issue_dc_function16_all"),    catalogue::entry_of("write_signal_instr"),
    catalogue::entry_of("write_plane_order_instr"),    catalogue::entry_of("write_plane_weight_instr"),
    catalogue::entry_of("write_plane_image_instrs"),   catalogue::entry_of("write_coding_method_instr"),
    catalogue::entry_of("write_display_params_instr"), catalogue::entry_of("set_play_entry"),
    catalogue::entry_of("set_play_request"),           catalogue::entry_of("prepare_stream_play"),
    catalogue::entry_of("start_stream_play"),          catalogue::entry_of("sys_f_sleep")};

bool ready(std::string& error) {
    std::vector<uint32_t> all = kPlayerCallees;
    all.insert(all.end(), {kServiceEnter, kWriteLct, kSequenceSwitch, kServiceLeave, kLoadPalette, kPlaneFade,
                           kTaskTake, kTaskAdd, kStartTasks, kTaskRelease});
    return call_watch::watch_calls(all, error);
}

// The watched routines' numbers: the ring player's callees, then the
// others in the order `ready` gives them.
enum Watched : uint32_t {
    kIssueFunction16 = 1, kSignal, kPlaneOrder, kPlaneWeight, kPlaneImage, kCodingMethod, kDisplayParams, kPlayEntry,
    kPlayRequest, kPrepareStream, kStartStream, kSleep,
    kEnter, kWrite, kSwitch, kLeave, kPalette, kFade, kTake, kAdd, kRunTasks, kRelease
};

// The calls of the routines a case looks at, in order.
std::vector<call_watch::Call> of(const std::vector<call_watch::Call>& calls, std::initializer_list<uint32_t> watched) {
    std::vector<call_watch::Call> some;
    for (const call_watch::Call& c : calls)
        if (std::find(watched.begin(), watched.end(), c.who) != watched.end()) some.push_back(c);
    return some;
}

// The display's tasks stopped: every node free, no fade holding one.
void no_tasks() {
    cpu_write32(kGameState + 118, 0);
    cpu_write32(kGameState + 158, 0);
    for (uint32_t n = 0; n < 4; n++) {
        cpu_write32(node(n) + 8, 0);
        cpu_write32(node(n) + 12, n < 3 ? node(n + 1) : 0);
    }
    cpu_write32(kGameState + 48, 0);
    cpu_write32(kGameState + 56, node(0));
    cpu_write16(kGameState + 60, 0);
}

std::vector<uint32_t> ring_arguments() { return {kVideo2, kVideo3, kDataBuffer}; }

void state(const Routine& r, const Round&, Generator& g) {
    scene(g.below(2), g.below(2), g);
    random_system(g);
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
    if (r.entry == kScrollTask && field(158) == 0) {
        // Plane B's scroll holds a node on the task list.
        cpu_write32(node(1) + 8, 0);
        cpu_write32(node(1) + 12, field(48));
        if (field(48)) cpu_write32(field(48) + 8, node(1));
        cpu_write32(kGameState + 48, node(1));
        if (field(56) == node(1)) cpu_write32(kGameState + 56, cpu_read32(node(1) + 12));
        cpu_write32(kGameState + 158, node(1));
    }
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
    using call_watch::differs;
    in_both_modes([](bool interpreted) {
        for (uint32_t a = 0; a < 2; a++) {
            SCOPED_TRACE("plane A's set " + std::to_string(a));
            Generator g(1);
            scene(a, 0, g);
            cpu_write16(kSequence + 16, 0);
            cpu_write16(kSequence + 42, 1);
            cpu_write32(kEntry + 16, kFilled);
            cpu_write16(kSequenceRequest, 1);
            const uint32_t instruction = 0x40000000 | (kFilled & 0xFFFFFF);
            WatchedRun r = run_watched(kShowFilled, interpreted, 0, kEntry);
            ASSERT_EQ(r.end.fatal, "");
            std::vector<call_watch::Call> calls = of(r.calls, {kEnter, kWrite, kSwitch, kLeave});
            // The sequence's step writes plane B's next picture inside
            // (two writes in their brackets) and swaps the sets.
            ASSERT_EQ(call_watch::callees(calls), (std::vector<uint32_t>{kEnter, kWrite, kSwitch, kEnter, kWrite, kEnter, kWrite,
                                                           kLeave, kLeave}));
            EXPECT_EQ(differs(calls[0], kEnter, kVideoPath, kLctA[1 - a], {kFirstLine, 0, instruction}), "");
            EXPECT_EQ(differs(calls[1], kWrite, kVideoPath, kLctA[1 - a], {kFirstLine, 0, instruction}), "");
            EXPECT_EQ(differs(calls[2], kSwitch, 0, 0), "");
            EXPECT_EQ(cpu_read16(kSequenceRequest), 0u);
            // The sequence stepped: its next picture is plane B's, the sets
            // are swapped and the next switch is requested on the trigger.
            EXPECT_EQ(cpu_read16(kSequence + 16), 1u);
            EXPECT_EQ(cpu_read16(kSequence + 42), 2u);
            EXPECT_EQ(field(126), kSequencePictures + 0x10000);
            EXPECT_EQ(word(12), 1 - a);
            EXPECT_EQ(word(14), 1u);
            EXPECT_EQ(field(6404), kRequestSwitch);
            EXPECT_EQ(field(6408), 0u);
            // It waited for the next field on the display's event.
            bool waited = false;
            for (const auto& c : r.system) waited = waited || (c.code == recorded_kernel::kEvent && c.d0 == kFieldEvent);
            EXPECT_TRUE(waited);

            // The buffer shown in the other LCT is the current one now.
            r = run_watched(kShowFilled, interpreted, 0, kEntry);
            ASSERT_EQ(r.end.fatal, "");
            calls = of(r.calls, {kEnter, kWrite, kSwitch, kLeave});
            ASSERT_EQ(call_watch::callees(calls), (std::vector<uint32_t>{kEnter, kWrite, kLeave}));
            EXPECT_EQ(differs(calls[1], kWrite, kVideoPath, kLctA[1 - a], {kFirstLine, 0, instruction}), "");
            EXPECT_EQ(r.end.cpu.d[4], 0x4011);
            for (int reg : {0, 2}) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
            EXPECT_EQ(r.end.cpu.a[7], kStackTop);
        }
    });
}

// The filled data buffer: 128 colours from 4 bytes in, into both current
// FCTs.
void the_palette_comes_from_the_data_buffer() {
    in_both_modes([](bool interpreted) {
        Generator g(2);
        scene(1, 0, g);
        cpu_write32(kEntry + 16, kDataBuffer);
        const WatchedRun r = run_watched(kRingPalette, interpreted, 0, kEntry);
        ASSERT_EQ(r.end.fatal, "");
        const auto calls = of(r.calls, {kPalette});
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(call_watch::differs(calls[0], kPalette, kVideoPath, kFctA[1], {kFctB[0], 0, 128, kDataBuffer + 4}), "");
        // Banks 0 and 1: 64 colours each at entries 11 and 77 of plane A's FCT.
        std::vector<std::vector<uint32_t>> loads;
        for (const auto& c : recorded_kernel::display_calls())
            if (c.function() == 2 && c.d5 != 0) loads.push_back({c.d3, c.d4, c.d5});
        EXPECT_EQ(loads, (std::vector<std::vector<uint32_t>>{{kFctA[1], 11, 64}, {kFctA[1], 77, 64}}));
        EXPECT_EQ(r.end.cpu.a[0], 0xA00000u);
    });
}

// The end of the ring scene: both planes fade out, plane B's fade with the
// record's completion, which is then taken out of the record; a second end
// of play finds none.
void the_ring_scene_completes_once() {
    using call_watch::differs;
    in_both_modes([](bool interpreted) {
        Generator g(3);
        scene(0, 1, g);
        no_tasks();
        cpu_write32(kRingRecord, kStartChain);
        cpu_write32(kRingRecord + 4, 9);
        for (const uint32_t completion : {kStartChain, 0u}) {
            SCOPED_TRACE(completion ? "the first end" : "the second end");
            const WatchedRun r = run_watched(kRingFadeOut, interpreted, 0xFB100000, kRingRecord);
            ASSERT_EQ(r.end.fatal, "");
            const auto calls = of(r.calls, {kFade});
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_EQ(differs(calls[0], kFade, kGameState + 82, 63, {0, 0, 0, 2, 1}), "");
            EXPECT_EQ(differs(calls[1], kFade, kGameState + 122, 63, {0, completion, completion ? 9u : 0u, 2, 1}), "");
            EXPECT_EQ(cpu_read32(kRingRecord), 0u);
            EXPECT_EQ(cpu_read32(kRingRecord + 4), 0u);
            // The display's completion is the record's, then none.
            EXPECT_EQ(field(72), completion);
            EXPECT_EQ(field(76), completion ? 9u : 0u);
            const uint32_t node_b = field(158);
            ASSERT_NE(node_b, 0u);
            EXPECT_EQ(cpu_read32(node_b), kStepDown);
        }
    });
}

void the_double_buffer_fades_both_planes_in() {
    using call_watch::differs;
    in_both_modes([](bool interpreted) {
        Generator g(4);
        scene(0, 0, g);
        no_tasks();
        const WatchedRun r = run_watched(kRingFadeIn, interpreted, 0xFB040000, kRingRecord);
        ASSERT_EQ(r.end.fatal, "");
        const auto calls = of(r.calls, {kFade});
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(differs(calls[0], kFade, kGameState + 82, 0, {63, kFadeInDone, 0, 0, 1}), "");
        EXPECT_EQ(differs(calls[1], kFade, kGameState + 122, 0, {63, kFadeInDone, 0, 0, 1}), "");
        // Both nodes step up, plane B's heading the task list.
        EXPECT_EQ(field(118), node(0));
        EXPECT_EQ(field(158), node(1));
        EXPECT_EQ(field(48), node(1));
        EXPECT_EQ(cpu_read32(node(0)), kStepUp);
        EXPECT_EQ(cpu_read32(node(1)), kStepUp);
        EXPECT_EQ(field(72), kFadeInDone);
        EXPECT_EQ(r.end.cpu.a[7], kStackTop);
    });
}

// The trigger: with no stop pending a task node for plane B's context and
// the scroll task from the first start; with a stop pending, nothing.
void the_scroll_starts_unless_a_stop_is_pending() {
    using call_watch::differs;
    in_both_modes([](bool interpreted) {
        for (const uint32_t pending : {0u, 1u}) {
            SCOPED_TRACE(pending ? "a stop pending" : "no stop pending");
            Generator g(5);
            scene(0, 0, g);
            no_tasks();
            cpu_write16(kGameState + 9824, static_cast<uint16_t>(pending));
            const WatchedRun r = run_watched(kStartScroll, interpreted, 0xFB200000, kStart);
            ASSERT_EQ(r.end.fatal, "");
            const auto calls = of(r.calls, {kTake, kAdd, kRunTasks});
            if (pending) {
                EXPECT_EQ(calls.size(), 0u);
                EXPECT_EQ(field(158), 0u);
                EXPECT_EQ(field(56), node(0));
            } else {
                ASSERT_EQ(call_watch::callees(calls), (std::vector<uint32_t>{kTake, kAdd, kRunTasks}));
                EXPECT_EQ(calls[0].d0, kGameState);
                EXPECT_EQ(differs(calls[1], kAdd, kGameState, node(0), {kScrollTask, kStart}), "");
                EXPECT_EQ(calls[2].d0, kGameState);
                // The first free node runs the scroll from the first start.
                EXPECT_EQ(field(158), node(0));
                EXPECT_EQ(field(48), node(0));
                EXPECT_EQ(field(56), node(1));
                EXPECT_EQ(cpu_read32(node(0)), kScrollTask);
                EXPECT_EQ(cpu_read32(node(0) + 4), kStart);
                EXPECT_EQ(word(60), 1u);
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
    using call_watch::differs;
    const uint32_t kNode = node(1);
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
            no_tasks();
            cpu_write32(kGameState + 56, node(0));
            cpu_write32(node(0) + 12, node(2));
            cpu_write32(kNode + 12, 0);
            cpu_write32(kGameState + 48, kNode);
            cpu_write32(kGameState + 158, kNode);
            cpu_write32(kNode + 4, kStart);
            cpu_write32(kScrollCounter, static_cast<uint32_t>(c.counter));
            cpu_write32(kScrollPhase, c.phase);
            uint32_t start = kStart, written = 0;
            int fields = 0;
            while (field(158) != 0 && fields < 20) {
                const WatchedRun r = run_watched(kScrollTask, interpreted, 0xFB000000, start);
                ASSERT_EQ(r.end.fatal, "");
                const auto calls = of(r.calls, {kEnter, kWrite, kLeave, kRelease});
                ASSERT_GE(calls.size(), 3u);
                EXPECT_EQ(differs(calls[1], kWrite, kVideoPath, kLctB[1], {kFirstLine, 0}), "");
                written = calls[1].stack[2] & 0xFFFFFF;
                start = cpu_read32(kNode + 4);
                fields++;
                if (field(158) == 0) {
                    ASSERT_EQ(call_watch::callees(calls), (std::vector<uint32_t>{kEnter, kWrite, kLeave, kRelease}));
                    EXPECT_EQ(differs(calls[3], kRelease, kGameState, kNode), "");
                    // The node is free again, heading the free list.
                    EXPECT_EQ(field(48), 0u);
                    EXPECT_EQ(field(56), kNode);
                    EXPECT_EQ(cpu_read32(kNode + 12), node(0));
                } else {
                    EXPECT_EQ(call_watch::callees(calls), (std::vector<uint32_t>{kEnter, kWrite, kLeave}));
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
    using call_watch::differs;
    in_both_modes([](bool interpreted) {
        for (uint32_t a = 0; a < 2; a++)
            for (uint32_t b = 0; b < 2; b++) {
                SCOPED_TRACE("sets " + std::to_string(a) + " " + std::to_string(b));
                Generator g(10 + 2 * a + b);
                scene(a, b, g);
                cpu_write16(kGameState + 9826, 7);
                const WatchedRun r = run_watched(kRingScene, interpreted, kDouble, kVideo1, ring_arguments());
                ASSERT_EQ(r.end.fatal, "");
                const std::vector<call_watch::Call> log =
                    of(r.calls, {kIssueFunction16, kSignal, kPlaneOrder, kPlaneWeight, kPlaneImage, kCodingMethod,
                                 kDisplayParams, kPlayEntry, kPlayRequest, kPrepareStream, kStartStream, kSleep});
                ASSERT_EQ(call_watch::callees(log), (std::vector<uint32_t>{kIssueFunction16, kSignal, kSignal, kPlaneOrder, kPlaneWeight,
                                                           kPlaneWeight, kPlaneImage, kCodingMethod, kDisplayParams,
                                                           kPlayEntry, kPlayEntry, kPlayEntry, kPlayEntry, kPlayEntry,
                                                           kPlayEntry, kPlayRequest, kPrepareStream, kStartStream,
                                                           kSleep, kSleep}));
                const uint32_t gs = kGameState;
                const uint32_t show = kShowFilled;
                size_t k = 1;
                EXPECT_EQ(differs(log[k++], kSignal, kLctB[b], 1), "");
                EXPECT_EQ(differs(log[k++], kSignal, kLctB[1 - b], 1), "");
                EXPECT_EQ(differs(log[k++], kPlaneOrder, 0, kFctA[a]), "");
                EXPECT_EQ(differs(log[k++], kPlaneWeight, kFctA[a], 0, {0, gs}), "");
                EXPECT_EQ(differs(log[k++], kPlaneWeight, kFctB[b], 1, {0, gs}), "");
                EXPECT_EQ(differs(log[k++], kPlaneImage, kLctA[a], gs + 82, {0, gs}), "");
                EXPECT_EQ(differs(log[k++], kCodingMethod, gs, kLctA[a], {3, 5}), "");
                EXPECT_EQ(differs(log[k++], kDisplayParams, gs, kFctA[a], {1}), "");
                // Plane B's display start, written straight into its
                // current LCT.
                bool start_written = false;
                for (const auto& c : r.system)
                    start_written = start_written || (c.code == recorded_kernel::kSetStatus && c.function() == 10 &&
                                                      c.d3 == kLctB[b] && c.d4 == kFirstLine && c.d5 == 0 &&
                                                      c.d6 == (0x40000000 | (kStart & 0xFFFFFF)));
                EXPECT_TRUE(start_written);
                EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5956, 0, {kDataBuffer, 2048, kRingPalette, kDataBuffer}),
                          "");
                EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5648, gs + 5670, {kVideo1, 94080, show, kVideo1}), "");
                EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5670, gs + 5692, {kDouble, 188160, kRingFadeIn, kRingRecord}),
                          "");
                EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5692, gs + 5714, {kVideo2, 94080, show, kVideo2}), "");
                EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5714, gs + 5736, {kVideo3, 94080, show, kVideo3}), "");
                EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5736, gs + 5692, {kVideo1, 94080, show, kVideo1}), "");
                EXPECT_EQ(differs(log[k++], kPlayRequest, gs + 6176, gs + 5648, {0, gs + 5956}), "");
                EXPECT_EQ(differs(log[k++], kPrepareStream, gs + 6222, kRingName), "");
                EXPECT_EQ(differs(log[k++], kStartStream, gs + 6176, 1), "");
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
        .kernel = recorded_kernel::answer,
        .ready = ready,
        .done = stop_watching,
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
