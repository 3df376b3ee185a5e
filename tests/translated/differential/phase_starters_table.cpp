// The phase starters, the saved-game screen's entry and the program's end:
// each hands the game's buffers to its player with the arguments stated for
// it, and the end comes through the exit hooks, at once or after the last
// sequence. Every callee is a stand-in that logs its arguments and answers
// from a list.
#include <gtest/gtest.h>

#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace phase_starters_table {
namespace {

namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kPictureLoading = 0x108782, kPictureScene = 0x1087f2, kFiveBuffer = 0x10884a,
                   kSceneRing = 0x1088b8, kSequenceScene = 0x108908, kSavedGame = 0x108952,
                   kTerminate = 0x108bea, kFinal = 0x108c04;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kOptions = kModuleA6 - 0x8000 + 0x11BA;
constexpr uint32_t kGameState = 0x20000, kDataEnd = kGameState + 10000;
constexpr uint32_t kAudioPath = 0x44;
constexpr uint32_t kFailed = 0xFFFFFFFF;

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// GameState with every buffer long a value of its own (its offset with a
// high byte), the audio path in place, the rest random.
void game(Generator& g) {
    for (uint32_t p = kGameState; p < kDataEnd; p += 4) cpu_write32(p, g.any());
    cpu_write32(kGameStateCell, kGameState);
    for (const uint32_t offset : {162u, 166u, 174u, 4030u, 4038u, 4792u, 4796u, 4806u, 4830u, 5084u, 6798u, 6802u})
        put(offset, 0x00500000 + offset * 0x10);
    put(6914, kAudioPath);
}

Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// Each phase starter's one call, as stated: the callee, D0, D1 and the
// stacked longs (the stand-ins log nine of them), whatever tag and
// argument it was posted with.
struct Starter {
    const char* name;
    uint32_t entry, callee;
    uint32_t d0, d1;
    std::vector<uint32_t> stack;
};

uint32_t g(uint32_t offset) { return 0x00500000 + offset * 0x10; }

void starters_hand_on_their_buffers() {
    const Starter starters[] = {
        {"begin_picture_loading", kPictureLoading, standins::kPictureViaDisc, g(162), g(162) + 47040,
         {g(6798), g(4038), g(166), g(4830), g(4806), 0x106e46, 0, 0x108cc1, 0x108cbd}},
        {"begin_picture_scene", kPictureScene, standins::kPictureScene, g(4038), g(162),
         {g(162) + 30576, g(162) + 61152, g(6798), g(4830)}},
        {"begin_five_buffer_sequence", kFiveBuffer, standins::kFiveBufferPlay, g(4038), g(162),
         {g(4030), g(166), g(6798), g(6798) + 11760, g(6798) + 23520, g(4830), g(6802)}},
        {"begin_streamed_scene_ring", kSceneRing, standins::kSceneRing, g(174), g(162),
         {g(162) + 47040, g(166), g(4830)}},
        {"begin_sequence_scene", kSequenceScene, standins::kPlaySceneSequence, 0x108cc7, g(162),
         {g(4038), kSceneRing, 0, 0, 1}},
    };
    in_both_modes([&](bool interpreted) {
        for (const Starter& s : starters) {
            SCOPED_TRACE(s.name);
            Generator gen(41);
            game(gen);
            put16(80, 0x1111);
            standins::reset({kFailed});
            const Snapshot end = run(s.entry, 0xF5010000, 0x2222, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_differs(log[0], s.callee, s.d0, s.d1, s.stack), "");
            EXPECT_EQ(cpu_read16(kGameState + 80), s.entry == kSequenceScene ? 478 : 0x1111);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            if (s.entry == kPictureScene) {
                EXPECT_EQ(end.cpu.d[1], 0x2222);
            } else {
                EXPECT_EQ(end.cpu.d[4], 0x4011);
                EXPECT_EQ(end.cpu.a[2], 0xA00020u);
            }
        }
    });
}

// The saved-game screen: the option bit cleared, sound at full volume, then
// the screen over the game's buffers with the low word of the argument,
// sign-extended, as its mode.
void saved_game_screen_takes_the_low_word() {
    struct Mode {
        uint32_t argument, mode;
    };
    const Mode modes[] = {{0x00010002, 2}, {0x0000FFFF, 0xFFFFFFFF}, {0, 0}, {0x7FFF8000, 0xFFFF8000}};
    in_both_modes([&](bool interpreted) {
        for (const Mode& m : modes) {
            SCOPED_TRACE(m.argument);
            Generator gen(51);
            game(gen);
            cpu_write16(kOptions, 0xFFFF);
            standins::reset({kFailed, kFailed});
            const Snapshot end = run(kSavedGame, 0x3333, m.argument, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(call_differs(log[0], standins::kAttenuation, kAudioPath, 0), "");
            EXPECT_EQ(call_differs(log[1], standins::kSavedGameScreen, g(162), g(4830),
                                   {g(4038), g(4796), g(5084), g(166), g(6798), g(5084) + 23520, g(4792), m.mode}),
                      "");
            EXPECT_EQ(cpu_read16(kOptions), 0xFEFF);
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(end.cpu.d[5], 0x5011);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The end: below 52 the last sequence plays muted with terminate_program to
// follow; from 52 on (signed) the exit hooks run at once with status 0 and
// the attenuation is left alone; terminate_program hands its own status on.
void the_program_ends() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t count : {51, 52, 0, 0x7FFF, 0x8000}) {
            SCOPED_TRACE(count);
            Generator gen(61);
            game(gen);
            put16(9858, count);
            standins::reset({});
            const Snapshot end = run(kFinal, 0x4444, 0x5555, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            if (static_cast<int16_t>(count) >= 52) {
                ASSERT_EQ(log.size(), 1u);
                EXPECT_EQ(call_differs(log[0], standins::kExitHooks, 0, 0), "");
            } else {
                ASSERT_EQ(log.size(), 2u);
                EXPECT_EQ(call_differs(log[0], standins::kAttenuation, kAudioPath, 0x80808080), "");
                EXPECT_EQ(call_differs(log[1], standins::kPlaySceneSequence, 0x108cd1, g(162), {g(4038), kTerminate, 0, 0, 0}),
                          "");
            }
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
        }
        for (const uint32_t status : {3u, 0u, 0xFFFFFFFFu}) {
            standins::reset({});
            const Snapshot end = run(kTerminate, status, 0x6666, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_differs(log[0], standins::kExitHooks, status, 0x6666), "");
            EXPECT_EQ(end.cpu.d[1], 0x6666);
        }
    });
}

// The buffers, the option word, the sequence counter and the callees'
// answers drawn for each round.
void state(const Routine&, const Round&, Generator& gen) {
    game(gen);
    cpu_write16(kOptions, static_cast<uint16_t>(gen.any()));
    put16(9858, static_cast<uint16_t>(gen.below(2) ? 50 + gen.below(4) : gen.any()));
    std::vector<uint32_t> answers;
    for (int k = 0; k < 4; k++) answers.push_back(gen.below(2) ? 0 : gen.any());
    standins::reset(answers);
}

void tag_and_argument(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.below(2) ? gen.below(3) : gen.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "phase_starters",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7F00},
                     {kOptions, kOptions + 2}},
        .ready = standins::install_with_phases,
        .state = state,
        .routines = {{"begin_picture_loading", kPictureLoading, tag_and_argument},
                     {"begin_picture_scene", kPictureScene, tag_and_argument},
                     {"begin_five_buffer_sequence", kFiveBuffer, tag_and_argument},
                     {"begin_streamed_scene_ring", kSceneRing, tag_and_argument},
                     {"begin_sequence_scene", kSequenceScene, tag_and_argument},
                     {"enter_saved_game_screen", kSavedGame, tag_and_argument},
                     {"terminate_program", kTerminate, tag_and_argument},
                     {"play_final_sequence_and_exit", kFinal, tag_and_argument}},
        .rounds = 8,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"StartersHandOnTheirBuffers", starters_hand_on_their_buffers},
                  {"SavedGameScreenTakesTheLowWord", saved_game_screen_takes_the_low_word},
                  {"TheProgramEnds", the_program_ends}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace phase_starters_table
}  // namespace differential
