// The phase starters, the saved-game screen's entry and the program's end:
// each hands the game's buffers to its player with the arguments stated for
// it, and the end comes through the exit hooks, at once or after the last
// sequence. The players run as they are on the scene players' machine; the
// table watches their entries, and the recorded kernel answers the system
// (its F$Exit ends the run).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/recorded_kernel.h"
#include "tests/translated/differential/scene_players_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace phase_starters_table {
namespace {

using call_watch::Call;
using call_watch::differs;

// The watched players and services, numbered in this order.
enum Watched : uint32_t {
    kPictureViaDisc = 1,
    kPictureScenePlay,
    kFiveBufferPlay,
    kRingPlay,
    kPlaySceneSequence,
    kSavedGameScreen,
    kExitHooks,
    kAttenuation,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("load_picture_via_disc_play"), catalogue::entry_of("play_scene_with_picture_10c4ba"),
         catalogue::entry_of("start_five_buffer_sequence_play"), catalogue::entry_of("play_streamed_scene_ring"),
         catalogue::entry_of("play_scene_110b50"), catalogue::entry_of("run_saved_game_screen"),
         catalogue::entry_of("run_exit_hooks_and_exit"), catalogue::entry_of("drv_sc_atten")},
        error);
}

constexpr uint32_t kPictureLoading = 0x108782, kPictureScene = 0x1087f2, kFiveBuffer = 0x10884a,
                   kSceneRing = 0x1088b8, kSequenceScene = 0x108908, kSavedGame = 0x108952,
                   kTerminate = 0x108bea, kFinal = 0x108c04;
constexpr uint32_t kOptions = scene_players::kOptions;
constexpr uint32_t kGameState = scene_players::kGameState;
constexpr uint32_t kAudioPath = 0x44;
// The buffers the starters hand on, each at an address of its own.
constexpr uint32_t kBuffers = 0x500000, kBuffersEnd = 0x540000;

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }

uint32_t g(uint32_t offset) { return kBuffers + offset * 0x10; }

// The scene players' GameState with every buffer long a value of its own,
// the audio path in place; the buffers clear.
void game(Generator& gen) {
    scene_players::scene(gen.below(2), gen.below(2), gen);
    cpu_fill_memory(kBuffers, 0, kBuffersEnd - kBuffers);
    call_watch::clear();
    recorded_kernel::clear();
    for (const uint32_t offset : {162u, 166u, 174u, 4030u, 4038u, 4792u, 4796u, 4806u, 4830u, 5084u, 6798u, 6802u})
        put(offset, g(offset));
    put(6914, kAudioPath);
}

Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// Each phase starter's one call, as stated: the callee, D0, D1 and the
// stacked longs (the watch logs seven; the rest are read where they were
// pushed), whatever tag and argument it was posted with.
struct Starter {
    const char* name;
    uint32_t entry, callee;
    uint32_t d0, d1;
    std::vector<uint32_t> stack;
};

// "" when the stacked longs `stack` lie on the emulated stack, one after the
// other, from the first on; else what follows the first `known` of them.
std::string stacked_after(const std::vector<uint32_t>& stack, size_t known) {
    for (uint32_t at = kStackTop - 0x400; at + 4 * stack.size() <= kStackTop; at += 2) {
        bool same = true;
        for (size_t k = 0; k < known && same; k++) same = cpu_read32(at + 4 * static_cast<uint32_t>(k)) == stack[k];
        if (!same) continue;
        std::string found;
        for (size_t k = known; k < stack.size(); k++) {
            const uint32_t v = cpu_read32(at + 4 * static_cast<uint32_t>(k));
            if (v != stack[k]) found += " stacked " + std::to_string(k + 1) + ": " + std::to_string(v);
        }
        return found;
    }
    return "the first stacked longs are not on the stack";
}

void starters_hand_on_their_buffers() {
    const Starter starters[] = {
        {"begin_picture_loading", kPictureLoading, kPictureViaDisc, g(162), g(162) + 47040,
         {g(6798), g(4038), g(166), g(4830), g(4806), 0x106e46, 0, 0x108cc1, 0x108cbd}},
        {"begin_picture_scene", kPictureScene, kPictureScenePlay, g(4038), g(162),
         {g(162) + 30576, g(162) + 61152, g(6798), g(4830)}},
        {"begin_five_buffer_sequence", kFiveBuffer, kFiveBufferPlay, g(4038), g(162),
         {g(4030), g(166), g(6798), g(6798) + 11760, g(6798) + 23520, g(4830), g(6802)}},
        {"begin_streamed_scene_ring", kSceneRing, kRingPlay, g(174), g(162),
         {g(162) + 47040, g(166), g(4830)}},
        {"begin_sequence_scene", kSequenceScene, kPlaySceneSequence, 0x108cc7, g(162),
         {g(4038), kSceneRing, 0, 0, 1}},
    };
    in_both_modes([&](bool interpreted) {
        for (const Starter& s : starters) {
            SCOPED_TRACE(s.name);
            Generator gen(41);
            game(gen);
            put16(80, 0x1111);
            const Snapshot end = run(s.entry, 0xF5010000, 0x2222, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_GE(log.size(), 1u);
            EXPECT_EQ(call_watch::calls_of(s.callee).size(), 1u);
            const std::vector<uint32_t> watched(s.stack.begin(), s.stack.begin() + std::min<size_t>(7, s.stack.size()));
            EXPECT_EQ(differs(log[0], s.callee, s.d0, s.d1, watched), "");
            if (s.stack.size() > 7) {
                EXPECT_EQ(stacked_after(s.stack, 7), "");
            }
            // The signal line: the sequence scene's starter sets it, the five-buffer player its own.
            EXPECT_EQ(cpu_read16(kGameState + 80), s.entry == kSequenceScene ? 478 : s.entry == kFiveBuffer ? 2 : 0x1111);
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
            const Snapshot end = run(kSavedGame, 0x3333, m.argument, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(differs(log[0], kAttenuation, kAudioPath, 0), "");
            const std::vector<uint32_t> stack = {g(4038), g(4796), g(5084),          g(166),
                                                 g(6798), g(5084) + 23520, g(4792), m.mode};
            EXPECT_EQ(differs(log[1], kSavedGameScreen, g(162), g(4830), {stack.begin(), stack.begin() + 7}), "");
            EXPECT_EQ(stacked_after(stack, 7), "");
            EXPECT_EQ(call_watch::calls_of(kSavedGameScreen).size(), 1u);
            EXPECT_EQ(cpu_read16(kOptions), 0xFEFF);
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(end.cpu.d[5], 0x5011);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The status the process ended with: F$Exit's D1, the last system call;
// "none" without it.
std::string exit_status() {
    const std::vector<recorded_kernel::SystemCall> system = recorded_kernel::calls();
    if (system.empty() || system.back().code != recorded_kernel::kExit) return "none";
    return std::to_string(system.back().d1);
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
            const Snapshot end = run(kFinal, 0x4444, 0x5555, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            if (static_cast<int16_t>(count) >= 52) {
                // The exit hooks end the process: the kernel's exit is the last call.
                ASSERT_GE(log.size(), 1u);
                EXPECT_EQ(differs(log[0], kExitHooks, 0, 0), "");
                EXPECT_EQ(call_watch::calls_of(kAttenuation).size(), 0u);
                EXPECT_EQ(exit_status(), "0");
            } else {
                ASSERT_GE(log.size(), 2u);
                EXPECT_EQ(differs(log[0], kAttenuation, kAudioPath, 0x80808080), "");
                EXPECT_EQ(differs(log[1], kPlaySceneSequence, 0x108cd1, g(162), {g(4038), kTerminate, 0, 0, 0}),
                          "");
                EXPECT_EQ(call_watch::calls_of(kExitHooks).size(), 0u);
                EXPECT_EQ(end.cpu.d[4], 0x4011);
                EXPECT_EQ(end.cpu.a[2], 0xA00020u);
            }
        }
        for (const uint32_t status : {3u, 0u, 0xFFFFFFFFu}) {
            Generator gen(62);
            game(gen);
            const Snapshot end = run(kTerminate, status, 0x6666, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_GE(log.size(), 1u);
            EXPECT_EQ(differs(log[0], kExitHooks, status, 0x6666), "");
            EXPECT_EQ(exit_status(), std::to_string(status));
        }
    });
}

// The buffers, the option word, the sequence counter and, now and then, a
// system call that fails, drawn for each round.
void state(const Routine&, const Round&, Generator& gen) {
    game(gen);
    cpu_write16(kOptions, static_cast<uint16_t>(gen.any()));
    put16(9858, static_cast<uint16_t>(gen.below(2) ? 50 + gen.below(4) : gen.any()));
    scene_players::random_system(gen);
}

// The scene players' machine, the whole stack the players use and the
// buffers they fill.
std::vector<MemoryRange> compared() {
    std::vector<MemoryRange> ranges = scene_players::compared();
    ranges.push_back({kStackTop - 0x1000, kStackTop - 0x200});
    ranges.push_back({kBuffers, kBuffersEnd});
    return ranges;
}

void tag_and_argument(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.below(2) ? gen.below(3) : gen.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "phase_starters",
        .compared = compared(),
        .kernel = recorded_kernel::answer,
        .ready = ready,
        .done = call_watch::stop_watching,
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
