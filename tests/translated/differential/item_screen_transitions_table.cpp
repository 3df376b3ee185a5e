// Into the item screen and out of it: the player control's request, the
// fade-out that opens the page, the page closed towards a given routine,
// and a zone scene started on the page's buffers. The callees run as they
// are; the table watches their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/item_screen_game.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace item_screen_transitions_table {
namespace {

using namespace item_screen_game;
using call_watch::differs;

constexpr uint32_t kFadeOut = 0x10acce, kRequest = 0x10ad44, kPlayScene = 0x10ada0, kClose = 0x10add8;
constexpr uint32_t kEnter = 0x10ac48, kPlayHandler = 0x10a876, kRestoreTimer = 0x109a76;
constexpr uint32_t kFollowUpCell = 0x25F00;
constexpr uint32_t kTimerSignal = 0x0305, kTimerHandler = 0x10f100;  // the timer service's (never run here)
constexpr uint32_t kTimerHandlerCell = kModuleA6 - 0x66b8;
constexpr uint32_t kQueueCount = kModuleA6 - 0x6a5e;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kSoundStop = 1,
    kAbortPlay,
    kPost,
    kTimerStop,
    kCancelCalls,
    kPlaneFade,
    kDetachTable,
    kUpdateItem,
    kPointerBusy,
    kPointerHideCursor,
    kRestoreTimerSignal,
    kZoneScenePlay,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("drv_sm_stop"), catalogue::entry_of("abort_current_play"),
         catalogue::entry_of("post_deferred_call"), catalogue::entry_of("timer_service_stop"),
         catalogue::entry_of("cancel_deferred_calls"), catalogue::entry_of("start_plane_fade"),
         catalogue::entry_of("detach_record_table"), catalogue::entry_of("pointer_object_update_item"),
         catalogue::entry_of("pointer_object_set_busy"), catalogue::entry_of("pointer_object_hide_cursor"),
         catalogue::entry_of("restore_timer_signal_handler"), catalogue::entry_of("start_scene_play_10bd1a")},
        error);
}

// The item machine with the timer's signal group (its default the item
// page's polling) and the timer service's handler, and the first stream
// file holding the zone scene's entry.
void transitions_machine(Generator& gen) {
    item_machine(gen);
    cpu_write32(kTimer + 48, kTimerSignal);
    scene_machine::signal_group(kTimerSignal, 2, 0x109f08, kItemRecord);
    cpu_write32(kTimerHandlerCell, kTimerHandler);
    Generator::put(0x10c194, "zon");  // the module's string
    scene_machine::stream_file(g(6188), 0, {"itemsc", "zon"});
}

// What abort_current_play leaves: no play handler, the play marked over.
void expect_play_aborted() {
    EXPECT_EQ(field(6396), 0u);
    EXPECT_EQ(field(6776), 1u);
}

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
            transitions_machine(gen);
            cpu_write16(kTimer, t.state);
            cpu_write32(kTimer + 62, 0);
            cpu_write32(kTimer + 66, 0);
            call_watch::clear();
            call_state(0x77, kPlayHandler);
            const Snapshot end = run_call(kRequest, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 3u);
            EXPECT_EQ(differs(log[0], kSoundStop, kAudioPath, kPlayHandler), "");
            EXPECT_EQ(log[1].who, kAbortPlay);
            expect_play_aborted();
            // The sound stopped by a status call on the audio path.
            const std::vector<scene_machine::SystemCall> calls = scene_machine::system_calls_of(scene_machine::kSetStt);
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls[0].d[0], kAudioPath);
            if (t.posted) {
                EXPECT_EQ(differs(log[2], kPost, 0x77, kFadeOut, {kPlayHandler}), "");
                EXPECT_EQ(cpu_read32(kQueueCount), 1u);
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing), 0x77u);
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), kFadeOut);
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 8), kPlayHandler);
                EXPECT_EQ(cpu_read16(kTimer), t.state);
            } else {
                EXPECT_EQ(differs(log[2], kTimerStop, kTimer, kFadeOut, {kPlayHandler}), "");
                EXPECT_EQ(cpu_read32(kQueueCount), 0u);
                EXPECT_EQ(cpu_read16(kTimer), 2u) << "the timer asked to stop";
                EXPECT_EQ(cpu_read32(kTimer + 62), kFadeOut);
                EXPECT_EQ(cpu_read32(kTimer + 66), kPlayHandler);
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
            transitions_machine(gen);
            put16(5576, weight);
            cpu_write32(kQueueCount, 2);
            call_watch::clear();
            call_state(0x4444, 0x5555);
            const Snapshot end = run_call(kFadeOut, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(differs(log[0], kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
            // D1 is what the cancel left in it, which the stop does not read.
            EXPECT_EQ(differs(log[1], kSoundStop, kAudioPath, log[1].d1), "");
            EXPECT_EQ(log[2].who, kAbortPlay);
            EXPECT_EQ(differs(log[3], kPlaneFade, g(122), static_cast<uint32_t>(static_cast<int16_t>(weight)),
                              {0, 0, 0, 2, 6}),
                      "");
            EXPECT_EQ(differs(log[4], kPlaneFade, g(82), 63, {0, kEnter, kPlayHandler, 2, 6}), "");
            EXPECT_EQ(cpu_read32(kQueueCount), 0u);
            expect_play_aborted();
            // Plane A's fade was started last: the display's completion is its.
            EXPECT_EQ(field(72), kEnter);
            EXPECT_EQ(field(76), kPlayHandler);
            EXPECT_EQ(cpu_read16(g(122) + 18), weight);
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
            transitions_machine(gen);
            cpu_write32(kFollowUpCell, follow_up);
            call_watch::clear();
            call_state(0x3333, kFollowUpCell);
            const Snapshot start = take_snapshot();
            const Snapshot end = run_call(kClose, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[5], 0xA00050u);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
            if (!follow_up) {
                EXPECT_TRUE(log.empty());
                EXPECT_EQ(end.cpu.d[0], 0x3333);
                EXPECT_EQ(end.cpu.d[1], static_cast<int32_t>(kFollowUpCell));
                EXPECT_EQ(difference(start, take_snapshot()).find("memory"), std::string::npos)
                    << "nothing changed";
                continue;
            }
            ASSERT_EQ(log.size(), 9u);
            EXPECT_EQ(differs(log[0], kDetachTable, kAreaBoxes, kInput, {30, follow_up}), "");
            EXPECT_EQ(differs(log[1], kDetachTable, kButtonBoxes, kInput, {122, follow_up}), "");
            EXPECT_EQ(differs(log[2], kUpdateItem, kCursor, kInput, {0xFFFFFFFF}), "");
            EXPECT_EQ(differs(log[3], kPointerBusy, kCursor, log[3].d1), "");
            EXPECT_EQ(differs(log[4], kPointerHideCursor, kCursor, log[4].d1), "");
            EXPECT_EQ(differs(log[5], kCancelCalls, 0xFFFFFFFF, 0, {0, follow_up}), "");
            EXPECT_EQ(log[6].who, kRestoreTimerSignal);
            EXPECT_EQ(differs(log[7], kPlaneFade, g(82), 63, {0, 0, 0, 2, 6, follow_up}), "");
            EXPECT_EQ(differs(log[8], kPlaneFade, g(122), 63, {0, follow_up, 0, 2, 6}), "");
            // The timer's group back on the service's handler, posted; the
            // cursor busy and hidden; the follow-up the display's completion.
            EXPECT_EQ(cpu_read32(scene_machine::kSignalGroup + 8), kTimerHandler);
            EXPECT_EQ(cpu_read32(scene_machine::kSignalGroup + 12), kTimer);
            EXPECT_EQ(cpu_read8(scene_machine::kSignalGroup + 16), 0u);
            EXPECT_EQ(cpu_read8(scene_machine::kCursorBlock) & 0xA0u, 0xA0u);
            EXPECT_EQ(field(72), follow_up);
        }
    });
}

// The zone scene on the page's buffers: plane A's picture and record +4,
// data record +20 and +24.
void scene_plays_on_the_page() {
    in_both_modes([](bool interpreted) {
        Generator gen(91);
        transitions_machine(gen);
        for (const uint32_t offset : {4u, 20u, 24u}) cpu_write32(kItemRecord + offset, buffer(offset + 0x2000));
        call_watch::clear();
        call_state(1, 2);
        const Snapshot end = run_call(kPlayScene, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(differs(log[0], kZoneScenePlay, buffer(162), buffer(0x2014), {buffer(0x2004), buffer(0x2018)}), "");
        // The zone scene's record and its play: the two pictures and data
        // blocks, the entry "zon" (the second item) started on its channel.
        EXPECT_EQ(field(9864), buffer(162));
        EXPECT_EQ(field(9868), buffer(0x2014));
        EXPECT_EQ(field(9876), buffer(0x2004));
        EXPECT_EQ(field(9880), buffer(0x2018));
        EXPECT_EQ(field(6400), g(9864));
        EXPECT_EQ(cpu_read32(scene_machine::kPlayControlBlock + 8), 2u);
        EXPECT_EQ(end.cpu.d[0], 0) << "the play started";
        EXPECT_EQ(end.cpu.a[7], kStackTop);
    });
}

void state(const Routine& r, const Round&, Generator& gen) {
    transitions_machine(gen);
    cpu_write32(kQueueCount, gen.below(4));
    if (gen.below(3) == 0) scene_machine::stream_file(g(6188), 0, {"itemsc"});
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
        .compared = item_machine_compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
