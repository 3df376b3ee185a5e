// The player's defeat: the handler that turns the player while the defeat
// file plays and fades both planes out from its fifteenth run, what follows
// the defeat (a restart scene, or the choice screen in the saved-game
// screen's mode) and the script's damage command. The callees run as they
// are on the scene machine (its kernel answers the field waits); their
// entries are watched.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace player_defeat_table {
namespace {

constexpr uint32_t kResolve = 0x105798, kHandler = 0x10584e, kDamage = 0x105966;
constexpr uint32_t kControlHandler = 0x104b84, kChangeScene = 0x1022c0;
// The watched callees, numbered in this order.
enum Callee : uint32_t {
    kActorHandler = 1,
    kChoiceScreen,
    kResetTask,
    kPost,
    kResetSlots,
    kClearProgress,
    kEventWait,
    kPlaneWeight,
    kAnimation,
    kHealthIcons,
};
const std::vector<uint32_t> kCallees = {
    catalogue::entry_of("set_actor_handler"),        catalogue::entry_of("start_choice_screen_sequence"),
    catalogue::entry_of("reset_task_and_set_state"), catalogue::entry_of("post_deferred_call"),
    catalogue::entry_of("reset_slot_table"),         catalogue::entry_of("clear_progress_block"),
    catalogue::entry_of("sys_ev_wait"),              catalogue::entry_of("write_plane_weight_instr"),
    catalogue::entry_of("actor_set_animation"),      catalogue::entry_of("update_health_icons")};

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28, kTurnCell = kData + 0x0CFC, kFadeCell = kData + 0x0D00;
constexpr uint32_t kFirstTable = kData + 0x0C6A, kSecondTable = kData + 0x0C8A;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kProgress = 0x23000, kPlayer = 0x23200, kPlayerType = 0x23280, kObject = 0x23300,
                   kAnimations = 0x23400, kDataEnd = 0x23600;
constexpr uint32_t kAnimationCount = 4, kAnimationSize = 72;
constexpr uint32_t kEvent = 0x00010007, kFailed = scene_machine::kWaitFails;

void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
int16_t word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kGameState + offset)); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
int16_t hit_points() { return static_cast<int16_t>(cpu_read16(kPlayer + 34)); }
uint32_t restart_name(bool first, uint32_t i) { return 0x00C00000 + (first ? 0 : 0x100) + 16 * i; }
uint32_t lct(bool plane_b, uint32_t buffer) { return (plane_b ? 0xB0 : 0xA0) + buffer; }

// The player in its defeat: the defeat file playing, both planes shown at
// 63 from their buffers `a` and `b`, the turning counter at 0 and no fade,
// hit points 0 of 60, restart entry 2 of the second table, a type of four
// animations (animation n showing image 10 + n first), random elsewhere;
// the scene machine under it.
uint8_t first_image(uint32_t animation) { return static_cast<uint8_t>(10 + animation); }

void defeated(Generator& g, uint16_t a = 0, uint16_t b = 1) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    for (uint32_t at = kProgress; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    scene_machine::make(kGameState);
    put16(12, a);
    put16(14, b);
    for (uint32_t i = 0; i < 2; i++) {
        put32(20 + 8 * i, lct(false, i));
        put32(36 + 8 * i, lct(true, i));
    }
    put16(100, 63);
    put16(140, 63);
    put32(182, kEvent);
    put32(5018, kPlayer);
    put16(5106, 60);
    put32(6412, 1);
    put32(6908, kProgress);
    cpu_write8(kGameState + 5578, 1);
    put16(5630, 1);
    cpu_write32(kPlayer, kPlayerType);
    cpu_write32(kPlayer + 12, kObject);
    cpu_write16(kPlayer + 34, 0);
    cpu_write16(kPlayerType + 4, kAnimationCount);
    cpu_write32(kPlayerType + 6, kAnimations);
    for (uint32_t n = 0; n < kAnimationCount; n++) cpu_write8(kAnimations + kAnimationSize * n, first_image(n));
    cpu_write32(kObject + 46, kPlayer);
    cpu_write16(kProgress + 258, 0);
    cpu_write16(kProgress + 316, 2);
    cpu_write16(kProgress + 266, 0);
    for (uint32_t i = 0; i < 8; i++) {
        cpu_write32(kFirstTable + 4 * i, restart_name(true, i));
        cpu_write32(kSecondTable + 4 * i, restart_name(false, i));
    }
    cpu_write32(kTurnCell, 0);
    cpu_write32(kFadeCell, 0);
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0, uint32_t d1 = 0) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// The field waits' answers in turn (kFailed: the wait fails), the
// watched calls' log empty.
void answer_waits(const std::vector<uint32_t>& answers) {
    scene_machine::wait_answers(answers);
    call_watch::clear();
}

// One run of the handler with value n, the field wait answered with 1.
std::vector<call_watch::Call> handler_run(bool interpreted, int32_t n) {
    answer_waits({1});
    const Snapshot end = run(kHandler, interpreted, kObject, static_cast<uint32_t>(n));
    EXPECT_EQ(end.fatal, "");
    return call_watch::calls();
}

// The player shows the first image of animation `n`, restarted.
void shows_animation(uint32_t n) {
    EXPECT_EQ(cpu_read16(kPlayer + 24), n);
    EXPECT_EQ(cpu_read32(kPlayer + 4), kAnimations + kAnimationSize * n);
    EXPECT_EQ(cpu_read8(kPlayer + 28), 0u);
    EXPECT_EQ(cpu_read16(kObject + 38), first_image(n));
}

// Runs 1 to 14 only turn the player, two runs a direction from the
// counter's start, each re-installing the handler with one less; the 15th
// (n = 1) starts the fade in the same run: a field, then plane A's and
// plane B's weights into their current LCTs, then 3 off each.
void first_fourteen_runs_only_turn() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t start : {0u, 5u}) {
            SCOPED_TRACE(start);
            Generator g(1);
            defeated(g, 1, 0);
            cpu_write32(kTurnCell, start);
            for (int32_t n = 15; n >= 2; n--) {
                SCOPED_TRACE(n);
                const uint32_t turn = cpu_read32(kTurnCell);
                const std::vector<call_watch::Call> log = handler_run(interpreted, n);
                ASSERT_EQ(log.size(), 2u);
                EXPECT_EQ(call_watch::differs(log[0], kActorHandler, kObject, kHandler, {static_cast<uint32_t>(n - 1)}), "");
                EXPECT_EQ(call_watch::differs(log[1], kAnimation, kPlayer, turn / 2), "");
                shows_animation(turn / 2);
                EXPECT_EQ(cpu_read32(kTurnCell), (turn + 1) % 8);
                EXPECT_EQ(cpu_read32(kFadeCell), 0u);
                EXPECT_EQ(word(100), 63);
            }
            const std::vector<call_watch::Call> log = handler_run(interpreted, 1);
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(call_watch::differs(log[0], kEventWait, kEvent, 1, {1}), "");
            EXPECT_EQ(call_watch::differs(log[1], kPlaneWeight, lct(false, 1), 0, {63, kGameState}), "");
            EXPECT_EQ(call_watch::differs(log[2], kPlaneWeight, lct(true, 0), 1, {63, kGameState}), "");
            EXPECT_EQ(call_watch::differs(log[3], kActorHandler, kObject, kHandler, {0}), "");
            EXPECT_EQ(log[4].who, static_cast<uint32_t>(kAnimation));
            EXPECT_EQ(word(100), 60);
            EXPECT_EQ(word(140), 60);
            EXPECT_EQ(cpu_read32(kFadeCell), 1u);
        }
    });
}

// Weights of 2 and 63: one step leaves 0 and 60 with the fade still on;
// after 20 more both are 0 and the fade is over, the values written being
// those before each step; the handler value goes on below 0.
void weights_fall_by_three_to_zero() {
    in_both_modes([](bool interpreted) {
        Generator g(2);
        defeated(g);
        put16(100, 2);
        cpu_write32(kFadeCell, 1);
        int16_t b = 63;
        for (int run = 0; run < 21; run++) {
            SCOPED_TRACE(run);
            const std::vector<call_watch::Call> log = handler_run(interpreted, -run);
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(log[1].stack[0], run == 0 ? 2u : 0u);
            EXPECT_EQ(log[2].stack[0], static_cast<uint32_t>(b));
            EXPECT_EQ(call_watch::differs(log[3], kActorHandler, kObject, kHandler, {static_cast<uint32_t>(-run - 1)}), "");
            b = static_cast<int16_t>(b > 3 ? b - 3 : 0);
            EXPECT_EQ(word(100), 0);
            EXPECT_EQ(word(140), b);
            EXPECT_EQ(cpu_read32(kFadeCell), run < 20 ? 1u : 0u);
        }
        const std::vector<call_watch::Call> log = handler_run(interpreted, -21);
        ASSERT_EQ(log.size(), 2u);  // the fade is over: no field waits any more
        EXPECT_EQ(log[0].who, static_cast<uint32_t>(kActorHandler));
    });
}

// The end of the defeat file during the first 14 runs resolves the defeat
// without a fade: player control again, the restart scene posted, full hit
// points; the counter starts again and the handler installed stays.
void play_ended_before_the_fade_restarts() {
    struct Case {
        const char* name;
        uint16_t first_table, entry;
        uint32_t scene;
    };
    const Case cases[] = {{"second table, entry 2", 0, 2, restart_name(false, 2)},
                          {"first table, entry 0", 1, 0, restart_name(true, 0)},
                          {"first table, entry 7", 0xFFFF, 7, restart_name(true, 7)}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(3);
            defeated(g);
            cpu_write16(kProgress + 258, c.first_table);
            cpu_write16(kProgress + 316, c.entry);
            put32(6412, 0);
            cpu_write32(kTurnCell, 5);
            const std::vector<call_watch::Call> log = handler_run(interpreted, 9);
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(call_watch::differs(log[0], kActorHandler, kObject, kControlHandler, {0}), "");
            EXPECT_EQ(call_watch::differs(log[1], kResetTask, 4, log[1].d1), "");
            EXPECT_EQ(call_watch::differs(log[2], kPost, 4, kChangeScene, {c.scene}), "");
            EXPECT_EQ(log[3].who, static_cast<uint32_t>(kResetSlots));
            EXPECT_EQ(log[4].who, static_cast<uint32_t>(kClearProgress));
            EXPECT_EQ(word(5612), 4);  // the scene flow's next state
            // The restart scene queued: one call, tag 4, with its name.
            EXPECT_EQ(cpu_read32(kModuleA6 - 0x6a6a + 12), 1u);
            EXPECT_EQ(cpu_read32(scene_machine::kQueueRing), 4u);
            EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), kChangeScene);
            EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 8), c.scene);
            for (uint32_t slot = 0; slot < 32; slot++) {
                EXPECT_EQ(word(4872 + 4 * slot), -1);
                EXPECT_EQ(word(4874 + 4 * slot), 0);
            }
            EXPECT_EQ(word(5004), 0);
            for (uint32_t k = 272; k < 308; k++) EXPECT_EQ(cpu_read8(kProgress + k), 0u) << k;
            EXPECT_EQ(hit_points(), 60);
            EXPECT_EQ(cpu_read16(kProgress + 266), 1u);
            EXPECT_EQ(word(5630), 0);
            EXPECT_EQ(cpu_read32(kTurnCell), 0u);
            EXPECT_EQ(cpu_read8(kGameState + 5578), 0u);
            EXPECT_EQ(word(100), 63);
        }
    });
}

// The end during the fade resolves with the planes partly out and the fade
// flag still set, so that the next defeat fades from its first run; in the
// saved-game mode the object ends without a handler, the choice screen
// starts and the hit points stay as they are.
void play_ended_during_the_fade_in_the_saved_game_mode() {
    in_both_modes([](bool interpreted) {
        Generator g(4);
        defeated(g);
        put16(5012, 1);
        cpu_write16(kPlayer + 34, static_cast<uint16_t>(-5));
        put32(6396, 0x00123456);  // a play's end handler
        cpu_write32(kFadeCell, 1);
        put16(100, 30);
        put16(140, 33);
        put32(6412, 0);
        std::vector<call_watch::Call> log = handler_run(interpreted, -4);
        ASSERT_EQ(log.size(), 5u);
        EXPECT_EQ(log[0].who, static_cast<uint32_t>(kEventWait));
        EXPECT_EQ(call_watch::differs(log[3], kActorHandler, kObject, 0, {0}), "");
        EXPECT_EQ(call_watch::differs(log[4], kChoiceScreen, 0, log[4].d1), "");
        EXPECT_EQ(field(6776), 1u);  // the defeat's play aborted
        EXPECT_EQ(field(6396), 0u);
        EXPECT_EQ(hit_points(), -5);
        EXPECT_EQ(cpu_read16(kProgress + 266), 0u);
        EXPECT_EQ(word(5630), 0);
        EXPECT_EQ(word(100), 27);
        EXPECT_EQ(word(140), 30);
        EXPECT_EQ(cpu_read32(kFadeCell), 1u);

        put32(6412, 1);  // the next defeat
        log = handler_run(interpreted, 15);
        ASSERT_EQ(log.size(), 5u);
        EXPECT_EQ(log[0].who, static_cast<uint32_t>(kEventWait));
        EXPECT_EQ(word(100), 24);
    });
}

// The field wait is asked again until it answers 1; one that fails every
// time lets the fade go on after eight failures in a row (the declared
// change), saying so; without the change the wait goes on until the field
// comes.
void field_wait_repeats_and_is_bounded() {
    in_both_modes([](bool interpreted) {
        Generator g(5);
        defeated(g);
        cpu_write32(kFadeCell, 1);
        answer_waits({0, kFailed, 1});
        Snapshot end = run(kHandler, interpreted, kObject, 3);
        ASSERT_EQ(end.fatal, "");
        std::vector<uint32_t> order = call_watch::callees();
        EXPECT_EQ(order, (std::vector<uint32_t>{kEventWait, kEventWait, kEventWait, kPlaneWeight, kPlaneWeight,
                                                kActorHandler, kAnimation}));

        defeated(g);
        cpu_write32(kFadeCell, 1);
        answer_waits(std::vector<uint32_t>(8, kFailed));
        mend_reset();
        testing::internal::CaptureStderr();
        end = run(kHandler, interpreted, kObject, 3);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        order = call_watch::callees();
        ASSERT_EQ(order.size(), 12u);
        EXPECT_EQ(order[7], static_cast<uint32_t>(kEventWait));
        EXPECT_EQ(order[8], static_cast<uint32_t>(kPlaneWeight));
        EXPECT_EQ(word(100), 60);
        EXPECT_NE(said.find("player_defeat_handler"), std::string::npos) << said;

        mend_use(nullptr, 0);
        defeated(g);
        cpu_write32(kFadeCell, 1);
        std::vector<uint32_t> answers(11, kFailed);
        answers.push_back(1);
        answer_waits(answers);
        end = run(kHandler, interpreted, kObject, 3);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        order = call_watch::callees();
        ASSERT_EQ(order.size(), 16u);
        EXPECT_EQ(order[11], static_cast<uint32_t>(kEventWait));
        EXPECT_EQ(order[12], static_cast<uint32_t>(kPlaneWeight));
    });
}

// Generated states: the handler value about 1, the fade on or off with
// weights near 0 and 63, the counter about its wrap, the play running or
// ended, both modes and tables; the field waits mostly answered.
void state(const Routine&, const Round&, Generator& g) {
    defeated(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)));
    const uint16_t weights[] = {0, 1, 2, 3, 4, 62, 63, static_cast<uint16_t>(g.below(64))};
    put16(100, weights[g.below(8)]);
    put16(140, weights[g.below(8)]);
    cpu_write32(kFadeCell, g.below(2));
    cpu_write32(kTurnCell, g.below(3) ? g.below(9) : g.any());
    put32(6412, g.below(3) ? 1 : 0);
    put16(5012, static_cast<uint16_t>(g.below(3) == 0));
    cpu_write16(kProgress + 258, static_cast<uint16_t>(g.below(2) ? 0 : g.any()));
    cpu_write16(kProgress + 316, static_cast<uint16_t>(g.below(8)));
    cpu_write16(kPlayer + 34, static_cast<uint16_t>(g.any()));
    std::vector<uint32_t> answers;
    for (int k = 0; k < 12; k++) answers.push_back(g.below(4) ? 1 : g.below(2) ? kFailed : g.any());
    answer_waits(answers);
}

void object_and_value(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kObject);
    cpu.d[1] = static_cast<int32_t>(g.below(4) ? static_cast<int>(g.below(20)) - 4 : static_cast<int>(g.any()));
}

bool ready(std::string& error) { return call_watch::watch_calls(kCallees, error); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "player_defeat",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kDataEnd},
                                             {kData, kData + 0x1C00}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"resolve_player_state", kResolve, object_and_value},
                     {"player_defeat_handler", kHandler, object_and_value},
                     {"damage_player", kDamage}},
        .rounds = 40,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .calls =
            {
                // 20 off, with no lower bound, and the icons redrawn.
                {.name = "DamageFrom15LeavesMinus5",
                 .entry = kDamage,
                 .memory = {{kGameStateCell, std::string("\x00\x02\x00\x00", 4)},
                            {kGameState + 5018, std::string("\x00\x02\x32\x00", 4)},
                            {kPlayer + 34, std::string("\x00\x0F", 2)}},
                 .gives = {{kPlayer + 34, std::string("\xFF\xFB", 2)},
                           {call_watch::kLog, std::string("\x00\x00\x00\x0A", 4)}}},
                {.name = "DamageFrom100Leaves80",
                 .entry = kDamage,
                 .memory = {{kGameStateCell, std::string("\x00\x02\x00\x00", 4)},
                            {kGameState + 5018, std::string("\x00\x02\x32\x00", 4)},
                            {kPlayer + 34, std::string("\x00\x64", 2)}},
                 .gives = {{kPlayer + 34, std::string("\x00\x50", 2)}}},
                {.name = "DamageWrapsBelowTheWord",
                 .entry = kDamage,
                 .memory = {{kGameStateCell, std::string("\x00\x02\x00\x00", 4)},
                            {kGameState + 5018, std::string("\x00\x02\x32\x00", 4)},
                            {kPlayer + 34, std::string("\x80\x05", 2)}},
                 .gives = {{kPlayer + 34, std::string("\x7F\xF1", 2)}}},
            },
        .cases = {{"FirstFourteenRunsOnlyTurn", first_fourteen_runs_only_turn},
                  {"WeightsFallByThreeToZero", weights_fall_by_three_to_zero},
                  {"PlayEndedBeforeTheFadeRestarts", play_ended_before_the_fade_restarts},
                  {"PlayEndedDuringTheFadeInTheSavedGameMode", play_ended_during_the_fade_in_the_saved_game_mode},
                  {"FieldWaitRepeatsAndIsBounded", field_wait_repeats_and_is_bounded}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace player_defeat_table
}  // namespace differential
