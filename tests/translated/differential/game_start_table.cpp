// The game's main routine, its start, the queue's overflow hook and the
// exit hook. Every routine they call is a stand-in that notes its call and
// returns (call_log_standins.h), so a run goes on past the calls that would
// not come back; the exit hook's stated results hold with the declared
// change in force and without it.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/differential/call_log_standins.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace game_start_table {
namespace {

constexpr uint32_t kShutdown = 0x108cd8, kStartGame = 0x108d00, kQueueHook = 0x108d2c, kGameMain = 0x108d38;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kCallerFrame = 0x2F000;  // the frame of the exit through the hooks

enum Callee {
    kVideoLibRelease = 1,
    kVideoServiceStop,
    kProgramExit,
    kInstallSignalDispatcher,
    kAddExitHook,
    kGameInitAndStart,
    kConfigureDeferredCalls,
    kStartDeferredCallLoop,
};

bool ready(std::string& error) {
    return call_log::place({0x11984e, 0x11977e, 0x11d686, 0x11a0ae, 0x11a61a, 0x1010da, 0x11a75c, 0x11a554}, error);
}

// The cursor's pointer object in GameState, a caller's frame for the exit
// hook to find, the log empty; game_init_and_start answers `init_result`.
void lay_out(uint32_t init_result) {
    cpu_fill_memory(kGameState, 0, 0x100);
    cpu_write32(kGameState + 4, 0x00ABC000);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kCallerFrame, 0);
    cpu_write32(kCallerFrame + 4, 0x108da2);
    call_log::clear();
    call_log::answer(kGameInitAndStart, init_result);
}

void state(const Routine&, const Round&, Generator& g) {
    lay_out(g.below(2) ? 0 : static_cast<uint32_t>(-static_cast<int32_t>(1 + g.below(5))));
    cpu_write32(kGameState + 4, g.any());
    if (g.below(2)) cpu.a[5] = kCallerFrame;
}

// Statuses that orderly ends and failures ask for.
void shutdown_setup(Generator& g) {
    const uint32_t statuses[] = {0, 0xFFFFFFFF, 0x3501, g.any()};
    cpu.d[0] = static_cast<int32_t>(statuses[g.below(4)]);
}

void push_envp(Generator& g) { Generator::push(g.any()); }

template <typename Check>
void in_both_modes(uint32_t entry, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack, Check check) {
    for (bool interpreted : {false, true}) {
        if (interpreted && !code_in_memory()) break;
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        lay_out(0xFFFFFFF9);
        const Snapshot start = call_state(d0, d1, stack);
        const Snapshot end = run_call(entry, interpreted);
        ASSERT_EQ(end.fatal, "");
        check(start, end, call_log::calls());
    }
}

// A queue of 50 calls in memory of type 128, the hook at 20, then the
// queue's start with start_game, argc and argv; A0 comes back.
void game_main_configures_and_starts_the_queue() {
    in_both_modes(kGameMain, 3, 0x2A000, {0x2B000},
                  [](const Snapshot&, const Snapshot& end, const std::vector<call_log::Call>& calls) {
                      ASSERT_EQ(calls.size(), 2u);
                      EXPECT_EQ(calls[0].who, kConfigureDeferredCalls);
                      EXPECT_EQ(calls[0].d0, 50u);
                      EXPECT_EQ(calls[0].d1, 128u);
                      EXPECT_EQ(calls[0].stacked, 20u);
                      EXPECT_EQ(calls[0].stacked2, kQueueHook);
                      EXPECT_EQ(calls[1].who, kStartDeferredCallLoop);
                      EXPECT_EQ(calls[1].d0, kStartGame);
                      EXPECT_EQ(calls[1].d1, 3u);
                      EXPECT_EQ(calls[1].stacked, 0x2A000u);
                      EXPECT_EQ(end.cpu.a[0], 0xA00000u);
                      EXPECT_EQ(end.cpu.a[7], kStackTop - 4);
                  });
}

// The intercept first, then the exit hook {shutdown_program, the entry D1},
// then the start-up with argc and argv; its result is start_game's.
void start_game_hooks_the_exit_and_starts_up() {
    in_both_modes(kStartGame, 3, 0x2A000, {},
                  [](const Snapshot&, const Snapshot& end, const std::vector<call_log::Call>& calls) {
                      ASSERT_EQ(calls.size(), 3u);
                      EXPECT_EQ(calls[0].who, kInstallSignalDispatcher);
                      EXPECT_EQ(calls[1].who, kAddExitHook);
                      EXPECT_EQ(calls[1].d0, kShutdown);
                      EXPECT_EQ(calls[1].d1, 0x2A000u);
                      EXPECT_EQ(calls[2].who, kGameInitAndStart);
                      EXPECT_EQ(calls[2].d0, 3u);
                      EXPECT_EQ(calls[2].d1, 0x2A000u);
                      EXPECT_EQ(end.cpu.d[0], -7);
                      EXPECT_EQ(end.cpu.a[0], 0xA00000u);
                  });
}

// Nothing changes but the long below its frame.
void queue_hook_changes_nothing() {
    in_both_modes(kQueueHook, 0x1234, 0x5678, {},
                  [](const Snapshot& start, const Snapshot& end, const std::vector<call_log::Call>& calls) {
                      EXPECT_TRUE(calls.empty());
                      for (int i = 0; i < 8; i++) EXPECT_EQ(end.cpu.d[i], start.cpu.d[i]) << "D" << i;
                      for (int i = 0; i < 7; i++) EXPECT_EQ(end.cpu.a[i], start.cpu.a[i]) << "A" << i;
                      EXPECT_EQ(end.cpu.a[7], start.cpu.a[7]);
                      EXPECT_EQ(cpu_read32(kStackTop - 12), 0x1234u);
                  });
}

struct ExitCase {
    const char* name;
    uint32_t status;     // asked of the exit through the hooks
    bool mended;
    uint32_t exit;       // what program_exit is given
    bool logged;
};

// The code alone exits with 0 whatever it is asked; with the change, a
// failure's status goes on and the log says where the exit was asked for;
// an orderly end stays 0 and quiet.
const ExitCase kExitCases[] = {
    {"failure, the code alone", 0xFFFFFFFF, false, 0, false},
    {"failure, changed", 0xFFFFFFFF, true, 0xFFFFFFFF, true},
    {"queue error, changed", 0x3501, true, 0x3501, true},
    {"orderly end, the code alone", 0, false, 0, false},
    {"orderly end, changed", 0, true, 0, false},
};

void shutdown_exit_status() {
    for (const ExitCase& c : kExitCases) {
        SCOPED_TRACE(c.name);
        for (bool interpreted : {false, true}) {
            if (interpreted && !code_in_memory()) break;
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            c.mended ? mend_reset() : mend_use(nullptr, 0);
            lay_out(0);
            call_state(c.status, 0x2A000);
            cpu.a[5] = kCallerFrame;
            ::testing::internal::CaptureStderr();
            const Snapshot end = run_call(kShutdown, interpreted);
            const std::string log = ::testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_log::Call> calls = call_log::calls();
            ASSERT_EQ(calls.size(), 3u);
            EXPECT_EQ(calls[0].who, kVideoLibRelease);
            EXPECT_EQ(calls[0].d0, 0x00ABC000u);
            EXPECT_EQ(calls[0].a0, kGameState);
            EXPECT_EQ(calls[1].who, kVideoServiceStop);
            EXPECT_EQ(calls[2].who, kProgramExit);
            EXPECT_EQ(calls[2].d0, c.exit);
            const bool said = log.find("the game ends with status") != std::string::npos;
            EXPECT_EQ(said, c.logged) << log;
            if (c.logged) {
                EXPECT_NE(log.find("asked for at 108da2"), std::string::npos) << log;
            }
        }
    }
    mend_reset();
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "game_start",
        .compared = {{kGameState, kGameState + 0x100},
                     {kCallerFrame, kCallerFrame + 8},
                     {kStackTop - 0x200, kStackTop},
                     {call_log::kLog, 0x8000},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7F00}},
        .ready = ready,
        .state = state,
        .routines = {{"shutdown_program", kShutdown, shutdown_setup},
                     {"start_game", kStartGame},
                     {"queue_default_routine", kQueueHook},
                     {"game_main", kGameMain, push_envp}},
        .rounds = 12,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"GameMainConfiguresAndStartsTheQueue", game_main_configures_and_starts_the_queue},
                  {"StartGameHooksTheExitAndStartsUp", start_game_hooks_the_exit_and_starts_up},
                  {"QueueHookChangesNothing", queue_hook_changes_nothing},
                  {"ShutdownExitStatus", shutdown_exit_status}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace game_start_table
}  // namespace differential
