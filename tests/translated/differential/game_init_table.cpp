// The start-up sequence: eleven steps in a fixed order, each a stand-in
// that notes its call (call_log_standins.h), then the start-up play or a
// posted call by what the saved-data check answers.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/call_log_standins.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace game_init_table {
namespace {

constexpr uint32_t kEntry = 0x1010da;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kShortageRoutine = kModuleA6 - 0x68b0;
constexpr uint32_t kLiteral = 0x10113e, kFirstScene = 0x1087f2;

enum Callee {
    kStackCheckStub = 1,
    kAllocateGameState,
    kSetupDisplay,
    kOpenAudio,
    kAllocateGameBuffers,
    kSetupPlaneContexts,
    kSetupTimersAndCursor,
    kSeedRandom,
    kOpenDataFiles,
    kCheckSavedData,
    kStartupDiscPlay,
    kPostDeferredCall,
};

bool ready(std::string& error) {
    return call_log::place({0x114b64, 0x109648, 0x11347e, 0x109536, 0x108d74, 0x109468, 0x109684, 0x10842a,
                            0x10936a, 0x1097d4, 0x109828, 0x11a7bc},
                           error);
}

void lay_out(uint32_t check_result, uint32_t shortage_routine) {
    call_log::clear();
    for (int who = kStackCheckStub; who <= kPostDeferredCall; who++) call_log::answer(who, 0x100 + who);
    call_log::answer(kCheckSavedData, check_result);
    cpu_write32(kGameStateCell, 0x20000);
    cpu_write32(kShortageRoutine, shortage_routine);
}

void state(const Routine&, const Round&, Generator& g) {
    lay_out(g.below(2) ? 0 : g.any(), g.below(4) ? 0x10a000 + 2 * g.below(0x100) : 0);
}

// The eleven calls in order with their arguments, D1 the entry's all
// through; then the play with the first scene, or the posted routine.
void check_steps(const std::vector<call_log::Call>& calls, uint32_t d1) {
    const int steps = kCheckSavedData;
    ASSERT_EQ(calls.size(), static_cast<size_t>(steps + 1));
    for (int i = 0; i < steps; i++) {
        EXPECT_EQ(calls[i].who, i + 1);
        EXPECT_EQ(calls[i].d1, d1) << "step " << i + 1;
    }
    EXPECT_EQ(calls[0].d0, kLiteral);
    EXPECT_EQ(calls[0].a0, kLiteral);
    EXPECT_EQ(calls[2].d0, 0x20000u);  // setup_display gets GameState
}

struct StartCase {
    const char* name;
    uint32_t check_result;
    uint32_t shortage_routine;
};

// 0 from the check: the start-up play with start_first_scene and the entry
// D1, nothing posted. Anything else: the routine at data+0x1750 posted with
// tag 0 and argument 0 (a zero routine too: the queue refuses it), no play.
// The result is the last call's.
const StartCase kStartCases[] = {
    {"saved data fine", 0, 0x10a100},
    {"shortage", 1, 0x10a100},
    {"shortage, no routine", 0xFFFFFFFF, 0},
};

void first_activity() {
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.name);
        for (bool interpreted : {false, true}) {
            if (interpreted && !code_in_memory()) break;
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            lay_out(c.check_result, c.shortage_routine);
            call_state(0x3, 0x2A000);
            const Snapshot end = run_call(kEntry, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_log::Call> calls = call_log::calls();
            check_steps(calls, 0x2A000);
            if (calls.size() != kCheckSavedData + 1u) continue;
            const call_log::Call& last = calls.back();
            if (c.check_result == 0) {
                EXPECT_EQ(last.who, kStartupDiscPlay);
                EXPECT_EQ(last.d0, kFirstScene);
                EXPECT_EQ(last.a0, kFirstScene);
                EXPECT_EQ(last.d1, 0x2A000u);
            } else {
                EXPECT_EQ(last.who, kPostDeferredCall);
                EXPECT_EQ(last.d0, 0u);
                EXPECT_EQ(last.d1, c.shortage_routine);
                EXPECT_EQ(last.a0, c.shortage_routine);
                EXPECT_EQ(last.stacked, 0u);
            }
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x100u + last.who);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "game_init",
        .compared = {{kStackTop - 0x200, kStackTop}, {call_log::kLog, 0x8000}, {kModuleA6 - 0x8000, kModuleA6 - 0x6000}},
        .ready = ready,
        .state = state,
        .routines = {{"game_init_and_start", kEntry}},
        .rounds = 12,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"FirstActivity", first_activity}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace game_init_table
}  // namespace differential
