// The player's status tick and the way into the choice screen: palette
// cycling, the defeat's start, the count-up of a pending amount, plane B's
// fade-in, the countdown and the pointer's way out, and the fade-out to the
// screen that follows. The callees run as they are; the table watches
// their calls, and the kernel answers the pointer and the system calls.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace player_status_table {
namespace {

using call_watch::Call;
using call_watch::differs;

constexpr uint32_t kDefeat = 0x103ede, kCountUp = 0x103f88, kFadeOut = 0x103fea, kStartChoice = 0x104070,
                   kTick = 0x1040aa;
constexpr uint32_t kChoicePictures = 0x103db2, kSavedGameScreen = 0x108952, kDefeatHandler = 0x10584e,
                   kDefeatFile = 0x1059d9;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kRunsCell = kModuleA6 - 0x8000 + 0x0CE8, kUsualRoutineCell = kModuleA6 - 0x8000 + 0x166C,
                   kPlayFlags = kModuleA6 - 0x8000 + 0x11BA, kNoStream = kModuleA6 - 0x8000 + 0x8E;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kEntry = 0x23000, kPlayer = 0x23100, kRecord = 0x23200, kList = 0x23300, kObjects = 0x23400,
                   kObjectCount = 5, kDataEnd = kObjects + 60 * kObjectCount;
constexpr uint32_t kCycles = 0x23600, kProgress = 0x23700, kEffects = 0x23A00, kEffectBase = 0x23B00,
                   kMachineDataEnd = 0x23C00;
constexpr uint32_t kVideoPath = scene_machine::kVideoPath, kAudioPath = 0x43;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kCyclePalette = 1,
    kActorHandler,
    kAbortPlay,
    kSoundMapStop,
    kPrepareStream,
    kNumberDisplay,
    kSoundEffect,
    kPlaneWeight,
    kPointer,
    kTimerStop,
    kPlaneFade,
    kPost,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("cycle_palette_ranges"), catalogue::entry_of("set_actor_handler"),
         catalogue::entry_of("abort_current_play"), catalogue::entry_of("drv_sm_stop"),
         catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("update_number_display"),
         catalogue::entry_of("play_sound_effect"), catalogue::entry_of("write_plane_weight_instr"),
         catalogue::entry_of("drv_pt_coord"), catalogue::entry_of("timer_service_stop"),
         catalogue::entry_of("start_plane_fade"), catalogue::entry_of("post_deferred_call")},
        error);
}

void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
int16_t word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kGameState + offset)); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint32_t object(uint32_t k) { return kObjects + 60 * k; }

// A player steering with nothing pending: hit points 50, no countdown, no
// fade-in, plane B's tables at `b`, a timer list of five objects (the last
// linked to the one before it, down to the first), random elsewhere.
void steering(Generator& g, uint16_t b = 0) {
    cpu_fill_memory(kGameState, 0, kMachineDataEnd - kGameState);
    for (uint32_t at = kEntry; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    scene_machine::make(kGameState);
    scene_machine::table_sets(kGameState, 0, b);  // plane A shows set 0
    // The scene's four cycling ranges, still; the progress record the
    // number display marks; the global effects, the fourth at offset 0x40
    // with its byte +5 0x21, none pending.
    put32(4838, kCycles);
    put32(6908, kProgress);
    put32(6938, kEffects);
    put32(6954, kEffectBase);
    cpu_write32(kEffects + 18, 0x40);
    cpu_write8(kEffects + 23, 0x21);
    put32(178, kList);
    put32(4822, kEntry);
    cpu_write16(kEntry + 4, 0);
    put32(5018, kPlayer);
    cpu_write32(kPlayer + 12, kRecord);
    cpu_write16(kPlayer + 34, 50);
    put32(6914, kAudioPath);
    cpu_write32(kList + 24, object(kObjectCount - 1));
    for (uint32_t k = 0; k < kObjectCount; k++) cpu_write32(object(k) + 56, k ? object(k - 1) : 0);
    cpu_write32(kRunsCell, 0);
    cpu_write32(kUsualRoutineCell, 0x1000AA);
    cpu_write16(kPlayFlags, 0xFFFF);
    cpu_write32(kNoStream, 0);  // the defeat file's issue is refused at once
    scene_machine::pointer_answers({{0, 100, 50}});
    call_watch::clear();
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0, uint32_t d1 = 0) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

size_t count(const std::vector<Call>& log, uint32_t callee) {
    size_t n = 0;
    for (const Call& c : log) n += c.who == callee;
    return n;
}

// The stop of the play and the sound maps and the timer task's end with
// fade_out_to_choice_screen and `argument`, from log[at] on.
void expect_choice_started(const std::vector<Call>& log, size_t at, uint32_t argument) {
    ASSERT_GE(log.size(), at + 3);
    EXPECT_EQ(log[at].who, kAbortPlay);
    EXPECT_EQ(differs(log[at + 1], kSoundMapStop, kAudioPath, log[at + 1].d1), "");
    EXPECT_EQ(differs(log[at + 2], kTimerStop, kList, kFadeOut, {argument}), "");
    // The timer task keeps the routine and its argument for its last run.
    EXPECT_EQ(cpu_read32(kList + 62), kFadeOut);
    EXPECT_EQ(cpu_read32(kList + 66), argument);
    // Nothing follows.
    EXPECT_EQ(log.size(), at + 3);
}

// A pending amount of 12 goes in as 5, 5 and 2; the tick sounds on the
// second run only, and the run count starts again once all is shown.
void pending_amount_counts_up() {
    in_both_modes([](bool interpreted) {
        Generator g(1);
        steering(g);
        put16(5610, 12);
        put16(5108, 100);
        const int16_t shown[] = {105, 110, 112};
        const size_t sounds[] = {0, 1, 1};
        call_watch::clear();
        for (int k = 0; k < 3; k++) {
            SCOPED_TRACE(k);
            const Snapshot end = run(kCountUp, interpreted, kPlayer);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(word(5108), shown[k]);
            EXPECT_EQ(word(5610), 12 - (shown[k] - 100));
            const std::vector<Call> log = call_watch::calls();
            EXPECT_EQ(count(log, kNumberDisplay), static_cast<size_t>(k + 1));
            EXPECT_EQ(count(log, kSoundEffect), sounds[k]);
            EXPECT_EQ(cpu_read32(kRunsCell), k == 0 ? 1u : 0u);
            // The display's three digits, leading zeros as 0, and the
            // progress record's copy of the number.
            const int digits[] = {shown[k] / 100, shown[k] / 10 % 10, shown[k] % 10};
            for (uint32_t d = 0; d < 3; d++) {
                EXPECT_EQ(word(7912 + 60 * d + 38), digits[d]) << d;
                EXPECT_EQ(field(7912 + 60 * d + 22), 0x103170u) << d;
            }
            EXPECT_EQ(cpu_read16(kProgress + 144), 1u);
            EXPECT_EQ(cpu_read16(kProgress + 268), static_cast<uint16_t>(shown[k]));
        }
        for (const Call& c : call_watch::calls())
            if (c.who == kSoundEffect) {
                EXPECT_EQ(differs(c, kSoundEffect, 0, 3, {kPlayer}), "");
            }
        // The global table's fourth effect is pending.
        EXPECT_EQ(field(6978), kEffectBase + 0x40);
        EXPECT_EQ(cpu_read8(kGameState + 6982), 0x21u);
    });
}

// Plane B's weight rises by 2 a run and is written into its current LCT; 64
// is held at 63 and the fade-in ends.
void plane_b_fades_in_to_63() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t b : {0, 1}) {
            Generator g(2 + b);
            steering(g, b);
            put16(5634, 1);
            put16(5576, 60);
            const int16_t weights[] = {62, 63, 63};
            const uint16_t running[] = {1, 0, 0};
            for (int k = 0; k < 3; k++) {
                SCOPED_TRACE(k);
                call_watch::clear();
                const Snapshot end = run(kTick, interpreted);
                ASSERT_EQ(end.fatal, "");
                EXPECT_EQ(word(5576), weights[k]);
                EXPECT_EQ(word(5634), running[k]);
                const std::vector<Call> log = call_watch::calls();
                if (k == 2) {
                    EXPECT_TRUE(log.empty());
                    continue;
                }
                ASSERT_EQ(log.size(), 1u);
                EXPECT_EQ(differs(log[0], kPlaneWeight, 0xB8 + b, 1,
                                       {static_cast<uint32_t>(weights[k]), kGameState}), "");
            }
        }
    });
}

// The countdown and the pointer: past 840 the choice screen starts with 0
// and the pointer is not read; before it a button starts the saved-game
// screen (1) unless a defeat is under way.
void countdown_and_pointer_buttons() {
    struct Case {
        const char* name;
        uint16_t counter, defeat;
        uint32_t buttons;
        bool pointer_read;
        int argument;  // -1: nothing started
    };
    const Case cases[] = {
        {"840 times out", 840, 0, 3, false, 0},     {"839 reads the pointer", 839, 0, 0, true, -1},
        {"button 1", 10, 0, 1, true, 1},            {"button 2", 10, 0, 2, true, 1},
        {"both buttons", 10, 0, 3, true, 1},        {"other bits only", 10, 0, 0xFFFC, true, -1},
        {"defeat ignores buttons", 10, 1, 3, true, -1}, {"defeat does not stop the time-out", 900, 1, 0, false, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(4);
            steering(g);
            put16(5012, 1);
            put16(5014, c.counter);
            put16(5630, c.defeat);
            scene_machine::pointer_answers({{c.buttons, 100, 50}});
            call_watch::clear();
            const Snapshot end = run(kTick, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(word(5014), static_cast<int16_t>(c.counter + 1));
            const std::vector<Call> log = call_watch::calls();
            size_t at = 0;
            if (c.pointer_read) {
                ASSERT_FALSE(log.empty());
                // The buttons, then x and y, in three longs upwards.
                EXPECT_EQ(differs(log[0], kPointer, kVideoPath, log[0].d1,
                                       {log[0].d1 + 8, log[0].d1 + 4}), "");
                at = 1;
            }
            EXPECT_EQ(count(log, kPointer), c.pointer_read ? 1u : 0u);
            if (c.argument < 0) {
                EXPECT_EQ(log.size(), at);
                continue;
            }
            expect_choice_started(log, at, static_cast<uint32_t>(c.argument));
        }
    });
}

// Hit points at or below 0 start the defeat once: the idle objects stop,
// the player gets the defeat routine, the play and sound maps stop and the
// defeat file plays; the hit points are then held at 1. With the defeat
// suppressed nothing happens.
void defeat_starts_once() {
    struct Case {
        int16_t hit_points;
        uint16_t suppressed;
        bool starts;
    };
    const Case cases[] = {{0, 0, true}, {-7, 0, true}, {1, 0, false}, {0, 1, false}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.hit_points * 10 + c.suppressed);
            Generator g(5);
            steering(g);
            cpu_write16(kPlayer + 34, static_cast<uint16_t>(c.hit_points));
            put16(5620, c.suppressed);
            put16(5634, 0);
            for (uint32_t k = 0; k < kObjectCount; k++) cpu_write16(object(k) + 50, k % 2);
            put32(6776, 1);
            const uint32_t usual = cpu_read32(kRecord + 14);
            call_watch::clear();
            const Snapshot end = run(kTick, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            if (!c.starts) {
                EXPECT_TRUE(log.empty());
                EXPECT_EQ(cpu_read16(kPlayer + 34), static_cast<uint16_t>(c.hit_points));
                EXPECT_EQ(cpu_read32(kRecord + 14), usual);
                continue;
            }
            ASSERT_EQ(log.size(), 4u);
            EXPECT_EQ(differs(log[0], kActorHandler, kRecord, kDefeatHandler, {15}), "");
            EXPECT_EQ(log[1].who, kAbortPlay);
            EXPECT_EQ(log[2].who, kSoundMapStop);
            EXPECT_EQ(log[2].d0, kAudioPath);
            EXPECT_EQ(differs(log[3], kPrepareStream, kGameState + 6188, kDefeatFile), "");
            EXPECT_EQ(field(6776), 0u);  // the issue ran (and was refused: no stream)
            for (uint32_t k = 0; k < kObjectCount; k++) {
                const bool idle = k % 2 == 0;
                EXPECT_EQ(cpu_read32(object(k) + 26) == 0 && cpu_read32(object(k) + 18) == 0, idle) << k;
            }
            EXPECT_EQ(cpu_read32(kRecord + 14), 0x1000AAu);
            EXPECT_EQ(cpu_read16(kPlayFlags), 0xFEFFu);
            EXPECT_EQ(field(6412), 1u);
            EXPECT_EQ(cpu_read16(kPlayer + 34), 1u);
            EXPECT_EQ(word(5630), 1);
        }
    });
}

// The fade-out: with plane A shown both planes fade from 63 to 0 by 3, the
// second fade's end running the screen with 1; with plane A's weight 0 the
// screen is posted at once with the tag and 1. Argument 0 leads to the
// choice screen's pictures, any other to the saved-game screen.
void fade_out_leads_to_the_screen() {
    struct Case {
        uint16_t weight;
        uint32_t argument, screen;
    };
    const Case cases[] = {{0, 0, kChoicePictures}, {0, 1, kSavedGameScreen}, {0, 0x80000000, kSavedGameScreen},
                          {63, 0, kChoicePictures}, {1, 7, kSavedGameScreen}};
    constexpr uint32_t kTag = 0x0C0FFEE0;
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.weight * 100 + c.argument);
            Generator g(6);
            steering(g);
            put16(100, c.weight);
            call_watch::clear();
            const Snapshot end = run(kFadeOut, interpreted, kTag, c.argument);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            if (c.weight == 0) {
                ASSERT_EQ(log.size(), 1u);
                EXPECT_EQ(differs(log[0], kPost, kTag, c.screen, {1}), "");
                continue;
            }
            // Each fade writes its start weight at once into its plane's
            // current LCT (plane A's set 0, plane B's set 0).
            ASSERT_EQ(log.size(), 4u);
            EXPECT_EQ(differs(log[0], kPlaneFade, kGameState + 122, 63, {0, 0, 0, 2, 3}), "");
            EXPECT_EQ(differs(log[1], kPlaneWeight, 0xB8, 1, {63, kGameState}), "");
            EXPECT_EQ(differs(log[2], kPlaneFade, kGameState + 82, 63, {0, c.screen, 1, 2, 3}), "");
            EXPECT_EQ(differs(log[3], kPlaneWeight, 0xA8, 0, {63, kGameState}), "");
            // The last fade names the completion: the screen with 1; both
            // planes run down to 0 by 3, each on a task node.
            EXPECT_EQ(field(72), c.screen);
            EXPECT_EQ(field(76), 1u);
            for (const uint32_t context : {82u, 122u}) {
                EXPECT_EQ(word(context + 18), 63);
                EXPECT_EQ(word(context + 20), 0);
                EXPECT_EQ(word(context + 34), 3);
                EXPECT_NE(field(context + 36), 0u);
            }
        }
    });
}

// The scene's flag word runs the palette cycling first, with D0 = 0.
void scene_flag_cycles_the_palette() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t flag : {0, 1, 0x8000}) {
            Generator g(7);
            steering(g);
            cpu_write16(kEntry + 4, flag);
            call_watch::clear();
            const Snapshot end = run(kTick, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), flag ? 1u : 0u);
            if (flag) {
                EXPECT_EQ(differs(log[0], kCyclePalette, 0, log[0].d1), "");
            }
        }
    });
}

// Everything near its thresholds: hit points about 0, a small pending
// amount, weights near 63, the counter near 840, buttons mostly clear.
void state(const Routine&, const Round&, Generator& g) {
    steering(g, static_cast<uint16_t>(g.below(2)));
    cpu_write16(kEntry + 4, static_cast<uint16_t>(g.below(3) ? 0 : g.any()));
    cpu_write16(kPlayer + 34, static_cast<uint16_t>(static_cast<int>(g.below(6)) - 2));
    put16(5620, static_cast<uint16_t>(g.below(3) == 0));
    put16(5610, static_cast<uint16_t>(g.below(3) ? g.below(13) : 0));
    put16(5108, static_cast<uint16_t>(g.any()));
    put16(5634, static_cast<uint16_t>(g.below(2)));
    put16(5576, static_cast<uint16_t>(g.below(2) ? 55 + g.below(9) : g.below(64)));
    put16(5012, static_cast<uint16_t>(g.below(2)));
    put16(5014, static_cast<uint16_t>(836 + g.below(8)));
    put16(5630, static_cast<uint16_t>(g.below(4) == 0));
    put16(100, static_cast<uint16_t>(g.below(2) ? 63 : 0));
    for (uint32_t k = 0; k < kObjectCount; k++) cpu_write16(object(k) + 50, static_cast<uint16_t>(g.below(2)));
    cpu_write32(kRunsCell, g.below(3));
    scene_machine::pointer_answers({{g.below(3) ? g.below(4) : g.any(), 100, 50}});
    call_watch::clear();
}

void player_in_d0(Generator&) { cpu.d[0] = static_cast<int32_t>(kPlayer); }
void choice_argument(Generator& g) { cpu.d[0] = static_cast<int32_t>(g.below(2)); }
void tag_and_argument(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.below(2) ? g.below(2) : g.any());
}

std::vector<MemoryRange> compared() {
    return scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                    {kGameState, kMachineDataEnd},
                                    {kModuleA6 - 0x8000, kModuleA6 - 0x6400}});
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "player_status",
        .compared = compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"begin_player_defeat", kDefeat},
                     {"count_up_shown_number", kCountUp, player_in_d0},
                     {"fade_out_to_choice_screen", kFadeOut, tag_and_argument},
                     {"start_choice_screen_sequence", kStartChoice, choice_argument},
                     {"player_status_tick", kTick}},
        .rounds = 40,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"PendingAmountCountsUp", pending_amount_counts_up},
                  {"PlaneBFadesInTo63", plane_b_fades_in_to_63},
                  {"CountdownAndPointerButtons", countdown_and_pointer_buttons},
                  {"DefeatStartsOnce", defeat_starts_once},
                  {"FadeOutLeadsToTheScreen", fade_out_leads_to_the_screen},
                  {"SceneFlagCyclesThePalette", scene_flag_cycles_the_palette}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace player_status_table
}  // namespace differential
