// The game's main routine, its start, the queue's overflow hook and the
// exit hook, with every routine they call running as it is and watched.
// The kernel records the system calls and answers as an idle system
// (recorded_kernel.h); it grants small coloured-memory requests from a pool
// and refuses larger ones, so the queue's ring and the GameState record are
// refused: the queue start gives up and the main routine returns, and the
// start-up ends at its first step through the exit hooks, which run the
// hook that the start registered. The exit hook's stated results hold with
// the declared change in force and without it.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/recorded_kernel.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace game_start_table {
namespace {

using call_watch::differs;

constexpr uint32_t kShutdown = 0x108cd8, kStartGame = 0x108d00, kQueueHook = 0x108d2c, kGameMain = 0x108d38;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28, kErrno = kData + 0x0C;
constexpr uint32_t kHookHead = kModuleA6 - 0x6a6e, kQueueMemoryType = kModuleA6 - 0x6a68;
constexpr uint32_t kServiceStateCell = kModuleA6 - 0x6c52;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kObject = 0x21000;        // the cursor's pointer object (78 bytes, no private block)
constexpr uint32_t kServiceState = 0x21100;  // the display service's state
constexpr uint32_t kCallerFrame = 0x2F000;   // the frame of the exit through the hooks
// The kernel's coloured memory: the next block, the largest request it
// grants, the blocks.
constexpr uint32_t kPool = 0x22000, kPoolNext = kPool, kPoolLimit = kPool + 4, kPoolBlocks = kPool + 0x10,
                   kPoolEnd = 0x23000;
constexpr uint32_t kSmallRequests = 0x100;  // a hook node's 12 bytes: yes; the ring's 600, the GameState's 9992: no
constexpr uint32_t kRequestMemory = 0x5C, kReturnMemory = 0x29;
constexpr uint32_t kNoMemory = 207;

// The watched routines, numbered in this order.
enum Watched : uint32_t {
    kVideoLibRelease = 1,
    kVideoServiceStop,
    kProgramExit,
    kInstallSignalDispatcher,
    kAddExitHook,
    kGameInitAndStart,
    kConfigureDeferredCalls,
    kStartDeferredCallLoop,
    kShutdownProgram,
    kAllocateGameState,
    kExitHooks,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("video_lib_release"), catalogue::entry_of("video_service_stop"),
         catalogue::entry_of("program_exit"), catalogue::entry_of("install_signal_dispatcher"),
         catalogue::entry_of("add_exit_hook"), catalogue::entry_of("game_init_and_start"),
         catalogue::entry_of("configure_deferred_calls"), catalogue::entry_of("start_deferred_call_loop"),
         catalogue::entry_of("shutdown_program"), catalogue::entry_of("allocate_game_state"),
         catalogue::entry_of("run_exit_hooks_and_exit")},
        error);
}
void done() { call_watch::stop_watching(); }

// The recorded kernel, with F$SRqCMem granting requests up to the pool's
// limit in turn and refusing the others (no memory).
uint32_t kernel(uint32_t code, uint32_t next) {
    if (code != kRequestMemory) return recorded_kernel::answer(code, next);
    const uint32_t size = static_cast<uint32_t>(cpu.d[0]);
    recorded_kernel::answer(code, next);
    const uint32_t at = cpu_read32(kPoolNext);
    if (size > cpu_read32(kPoolLimit) || at + size > kPoolEnd) return os9_fail(kNoMemory, next);
    cpu_write32(kPoolNext, (at + size + 3) & ~3u);
    cpu.a[2] = at;
    return os9_ok(next);
}

// The cursor's pointer object in GameState (idle, no private block), the
// display service's state, a caller's frame for the exit hook to find, an
// empty hook list, the queue's memory type, the logs empty; the kernel
// grants requests up to `granted` bytes.
void lay_out(uint32_t granted = kSmallRequests) {
    cpu_fill_memory(kGameState, 0, 0x100);
    cpu_fill_memory(kObject, 0x11, 78);
    cpu_write16(kObject, 0x8000);
    cpu_write32(kObject + 38, 0);
    cpu_fill_memory(kServiceState, 0, 0x40);
    cpu_write8(kServiceState, 0x81);
    cpu_write32(kGameState + 4, kObject);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(4, 0);  // what a GameState of 0 would give as its pointer object
    cpu_write32(kServiceStateCell, kServiceState);
    cpu_write32(kHookHead, 0);
    cpu_write16(kQueueMemoryType, 0x80);
    cpu_write32(kErrno, 0);
    cpu_write32(kCallerFrame, 0);
    cpu_write32(kCallerFrame + 4, 0x108da2);
    cpu_fill_memory(kPool, 0, kPoolEnd - kPool);
    cpu_write32(kPoolNext, kPoolBlocks);
    cpu_write32(kPoolLimit, granted);
    call_watch::clear();
    recorded_kernel::clear();
}

// Now and then a grant large enough for the queue's ring, so that the queue
// starts, its start routine runs and the start-up ends through the hooks;
// the pointer object idle, in use, or none.
void state(const Routine&, const Round&, Generator& g) {
    const uint32_t grants[] = {0, kSmallRequests, 0x400};
    lay_out(grants[g.below(3)]);
    const uint32_t objects[] = {kObject, kObject, 0};
    cpu_write32(kGameState + 4, objects[g.below(3)]);
    if (g.below(3) == 0) cpu_write16(kObject, 0x0101);  // in use: not released
    if (g.below(2)) cpu.a[5] = kCallerFrame;
}

// Statuses that orderly ends and failures ask for.
void shutdown_setup(Generator& g) {
    const uint32_t statuses[] = {0, 0xFFFFFFFF, 0x3501, g.any()};
    cpu.d[0] = static_cast<int32_t>(statuses[g.below(4)]);
}

void push_envp(Generator& g) { Generator::push(g.any()); }

// The last system call: the process's exit, and its status.
std::string exit_status() {
    const std::vector<recorded_kernel::SystemCall> system = recorded_kernel::calls();
    if (system.empty() || system.back().code != recorded_kernel::kExit) return "none";
    return std::to_string(static_cast<int32_t>(system.back().d1));
}

std::vector<uint32_t> system_codes() {
    std::vector<uint32_t> codes;
    for (const recorded_kernel::SystemCall& c : recorded_kernel::calls()) codes.push_back(c.code);
    return codes;
}

template <typename Check>
void in_both_modes(uint32_t entry, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack, Check check) {
    for (bool interpreted : {false, true}) {
        if (interpreted && !code_in_memory()) break;
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        lay_out();
        const Snapshot start = call_state(d0, d1, stack);
        ::testing::internal::CaptureStderr();
        const Snapshot end = run_call(entry, interpreted);
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        check(start, end, log);
    }
}

// A queue of 50 calls in memory of type 128, the hook at 20, then the
// queue's start with start_game, argc and argv. The kernel has no room for
// the ring (600 bytes), so the queue does not start: the main routine
// returns its -1 with errno 0x2aed, A0 restored, start_game never run.
void game_main_configures_and_starts_the_queue() {
    in_both_modes(kGameMain, 3, 0x2A000, {0x2B000}, [](const Snapshot&, const Snapshot& end, const std::string&) {
        const std::vector<call_watch::Call> calls = call_watch::calls();
        ASSERT_EQ(call_watch::callees(),
                  (std::vector<uint32_t>{kConfigureDeferredCalls, kStartDeferredCallLoop}));
        EXPECT_EQ(differs(calls[0], kConfigureDeferredCalls, 50, 128, {20, kQueueHook}), "");
        EXPECT_EQ(differs(calls[1], kStartDeferredCallLoop, kStartGame, 3, {0x2A000}), "");
        EXPECT_EQ(cpu_read16(kModuleA6 - 0x6a6a), 50u);
        EXPECT_EQ(cpu_read16(kQueueMemoryType), 128u);
        EXPECT_EQ(cpu_read16(kModuleA6 - 0x6a5a), 20u);
        EXPECT_EQ(cpu_read32(kModuleA6 - 0x6a58), kQueueHook);
        EXPECT_EQ(system_codes(), std::vector<uint32_t>{kRequestMemory});
        EXPECT_EQ(recorded_kernel::calls()[0].d0, 600u);
        EXPECT_EQ(cpu_read32(kErrno), 0x2aedu);
        EXPECT_EQ(end.cpu.d[0], -1);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[7], kStackTop - 4);
    });
}

// The intercept first, then the exit hook {shutdown_program, the entry D1}
// at the head of the list, then the start-up with argc and argv. The kernel
// refuses the GameState, so the start-up's first step ends it through the
// exit hooks with -1: the hook that start_game registered runs with that
// status and its argument, releases the pointer object (the GameState is
// gone: none to release), stops the display service and ends the process;
// with the declared change the -1 goes on as its exit status.
void start_game_hooks_the_exit_and_starts_up() {
    in_both_modes(kStartGame, 3, 0x2A000, {}, [](const Snapshot&, const Snapshot&, const std::string& log) {
        const std::vector<call_watch::Call> calls = call_watch::calls();
        ASSERT_EQ(call_watch::callees(),
                  (std::vector<uint32_t>{kInstallSignalDispatcher, kAddExitHook, kGameInitAndStart, kAllocateGameState,
                                         kExitHooks, kShutdownProgram, kVideoLibRelease, kVideoServiceStop,
                                         kProgramExit}));
        EXPECT_EQ(differs(calls[1], kAddExitHook, kShutdown, 0x2A000), "");
        EXPECT_EQ(differs(calls[2], kGameInitAndStart, 3, 0x2A000), "");
        EXPECT_EQ(calls[4].d0, 0xFFFFFFFFu);
        EXPECT_EQ(differs(calls[5], kShutdownProgram, 0xFFFFFFFF, 0x2A000), "");
        EXPECT_EQ(calls[6].d0, 0u);  // the long at GameState(0)+4
        EXPECT_EQ(calls[8].d0, 0xFFFFFFFFu);
        EXPECT_EQ(exit_status(), "-1");
        // The hook's node: the first block granted, taken off the list by
        // the exit through the hooks.
        EXPECT_EQ(cpu_read32(kPoolBlocks + 4), kShutdown);
        EXPECT_EQ(cpu_read32(kPoolBlocks + 8), 0x2A000u);
        EXPECT_EQ(cpu_read32(kHookHead), 0u);
        const std::vector<recorded_kernel::SystemCall> system = recorded_kernel::calls();
        ASSERT_GE(system.size(), 3u);
        EXPECT_EQ(system[0].code, 0x09u);  // F$Icpt
        EXPECT_EQ(system[1].code, kRequestMemory);
        EXPECT_EQ(system[1].d0, 12u);
        EXPECT_EQ(system[1].d1, 0x80u);
        bool node_returned = false, state_refused = false;
        for (const recorded_kernel::SystemCall& c : system) {
            if (c.code == kReturnMemory && c.d0 == 12) node_returned = true;
            if (c.code == kRequestMemory && c.d0 == 9992) state_refused = true;
        }
        EXPECT_FALSE(node_returned);  // the hook ended the process before its node could go back
        EXPECT_TRUE(state_refused);
        EXPECT_EQ(cpu_read32(kGameStateCell), 0u);
        EXPECT_NE(log.find("start-up failed: no memory for the game state"), std::string::npos) << log;
    });
}

// Nothing changes but the long below its frame.
void queue_hook_changes_nothing() {
    in_both_modes(kQueueHook, 0x1234, 0x5678, {}, [](const Snapshot& start, const Snapshot& end, const std::string&) {
        EXPECT_TRUE(call_watch::calls().empty());
        EXPECT_TRUE(recorded_kernel::calls().empty());
        for (int i = 0; i < 8; i++) EXPECT_EQ(end.cpu.d[i], start.cpu.d[i]) << "D" << i;
        for (int i = 0; i < 7; i++) EXPECT_EQ(end.cpu.a[i], start.cpu.a[i]) << "A" << i;
        EXPECT_EQ(end.cpu.a[7], start.cpu.a[7]);
        EXPECT_EQ(cpu_read32(kStackTop - 12), 0x1234u);
    });
}

struct ExitCase {
    const char* name;
    uint32_t status;  // asked of the exit through the hooks
    bool mended;
    uint32_t exit;    // what program_exit is given, and the process's status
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

// The pointer object released (its flags, +14 and +18 cleared, its 78
// bytes returned), the display service asked to stop (bit 6 of its state
// set, its event pulsed, the wait for the companion), then the exit.
void shutdown_exit_status() {
    for (const ExitCase& c : kExitCases) {
        SCOPED_TRACE(c.name);
        for (bool interpreted : {false, true}) {
            if (interpreted && !code_in_memory()) break;
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            c.mended ? mend_reset() : mend_use(nullptr, 0);
            lay_out();
            call_state(c.status, 0x2A000);
            cpu.a[5] = kCallerFrame;
            ::testing::internal::CaptureStderr();
            const Snapshot end = run_call(kShutdown, interpreted);
            const std::string log = ::testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> calls = call_watch::calls();
            ASSERT_EQ(call_watch::callees(),
                      (std::vector<uint32_t>{kShutdownProgram, kVideoLibRelease, kVideoServiceStop, kProgramExit}));
            EXPECT_EQ(calls[1].d0, kObject);
            EXPECT_EQ(calls[1].a0, kGameState);
            EXPECT_EQ(calls[3].d0, c.exit);
            EXPECT_EQ(exit_status(), std::to_string(static_cast<int32_t>(c.exit)));
            EXPECT_EQ(cpu_read16(kObject), 0u);
            EXPECT_EQ(cpu_read32(kObject + 14), 0u);
            EXPECT_EQ(cpu_read32(kObject + 18), 0u);
            EXPECT_EQ(cpu_read8(kServiceState), 0xC1u);
            const std::vector<recorded_kernel::SystemCall> system = recorded_kernel::calls();
            ASSERT_EQ(system_codes(), (std::vector<uint32_t>{kReturnMemory, recorded_kernel::kEvent,
                                                             recorded_kernel::kEvent, 0x04, recorded_kernel::kExit}));
            EXPECT_EQ(system[0].d0, 78u);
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
                     {kObject, kObject + 0x80},
                     {kServiceState, kServiceState + 0x40},
                     {kPool, kPoolEnd},
                     {kCallerFrame, kCallerFrame + 8},
                     {kStackTop - 0x200, kStackTop},
                     {0, 0x10},
                     {kData, kData + 0x1800},
                     {recorded_kernel::kArea, recorded_kernel::kAreaEnd},
                     {call_watch::kArea, call_watch::kAreaEnd}},
        .kernel = kernel,
        .ready = ready,
        .done = done,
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
