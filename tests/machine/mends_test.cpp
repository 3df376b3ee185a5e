// Declared changes to the game's code: run, skip or jump before an
// instruction, the same in translated code and on the interpreter (clock
// included), held back where the module does not match, and refused where a
// skip or jump has nowhere to go.
#include "machine/mends.h"

#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "harness/m68k_assemble.h"
#include "harness/m68k_harness.h"
#include "machine/dispatch.h"
#include "machine/module_map.h"
#include "test_routines.h"

namespace {

// The routine mended.s: D0 = D1 + 1, doubled when D2 is not zero, plus 3.
constexpr uint32_t kMended = 0x101900;
constexpr uint32_t kFirstOfBlock = 0x101900;  // MOVE.L D1,D0, a label
constexpr uint32_t kInsideBlock = 0x101902;   // ADDQ.L #1,D0
constexpr uint32_t kReturn = 0x10190c;        // RTS
constexpr uint32_t kPlusThree = 0x10190a;     // a label
constexpr uint32_t kNoLabel = 0x101904;

struct MendCase {
    const char* what;
    uint32_t address;  // 0: no change declared
    MendAction action;
    uint32_t jump_to;
    uint32_t d2;
    bool in_force;
    uint32_t d0_after;      // D0 = 100, D1 = 5 before
    int64_t instructions;   // executed, the mended one included
    const char* fatal;      // part of the message, or null
};

const MendCase* current_case = nullptr;

// Changes a register so that a run can tell the change ran, then answers.
MendAction apply_case() {
    const MendCase& c = *current_case;
    if (c.action == kMendRun) {
        if (c.address == kReturn) cpu.d[0] = 42;
        else cpu.d[1] = 10;
    }
    return c.action;
}

const MendCase kMendCases[] = {
    {"none, doubled", 0, kMendRun, 0, 1, true, 15, 7, nullptr},
    {"none, not doubled", 0, kMendRun, 0, 0, true, 9, 6, nullptr},
    {"run after a change", kFirstOfBlock, kMendRun, 0, 1, true, 25, 7, nullptr},
    {"not in force: the game's own code", kFirstOfBlock, kMendRun, 0, 1, false, 15, 7, nullptr},
    {"skip a block's first instruction", kFirstOfBlock, kMendSkip, 0, 1, true, 205, 7, nullptr},
    {"skip inside a block", kInsideBlock, kMendSkip, 0, 0, true, 8, 6, nullptr},
    {"jump from a block's first instruction", kFirstOfBlock, kMendJump, kPlusThree, 1, true, 103, 3, nullptr},
    {"change the result before the return", kReturn, kMendRun, 0, 1, true, 42, 7, nullptr},
    {"jump from inside a block", kInsideBlock, kMendJump, kPlusThree, 1, true, 0, 0, "may jump only"},
    {"jump to no label", kFirstOfBlock, kMendJump, kNoLabel, 1, true, 0, 0, "may jump only"},
    {"skip a return", kReturn, kMendSkip, 0, 1, true, 0, 0, "nothing follows"},
};

struct MendTest : HarnessTest {
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
        harness_reset({&unit_test_routines});
        ASSERT_TRUE(harness_load_assembly("mended.s", kMended));
    }
    void TearDown() override {
        mend_reset();
        current_case = nullptr;
        HarnessTest::TearDown();
    }
};

TEST_F(MendTest, BothModesRunTheChangeAlike) {
    int64_t call_overhead = -1;  // the harness's own instructions around a call
    for (const MendCase& c : kMendCases) {
        current_case = &c;
        const Mend table[] = {{c.address, kMended, "apply_case", apply_case, c.jump_to}};
        mend_use(table, c.address ? 1 : 0);
        mend_attach([](uint32_t) { return current_case->in_force; });
        for (uint32_t interpreted = 0; interpreted <= 1; interpreted++) {
            SCOPED_TRACE(std::string(c.what) + (interpreted ? ", interpreted" : ", translated"));
            dispatch_state.interp_all = interpreted;
            cpu.d[0] = 100;
            cpu.d[1] = 5;
            cpu.d[2] = static_cast<int32_t>(c.d2);
            if (c.fatal) {
                const std::string message = harness_fatal_message([] { harness_call(kMended); });
                EXPECT_NE(message.find(c.fatal), std::string::npos) << message;
                EXPECT_NE(message.find("test_mended"), std::string::npos) << message;
                continue;
            }
            const HarnessResult result = harness_call(kMended);
            EXPECT_EQ(result.d0, c.d0_after);
            if (call_overhead < 0) call_overhead = result.ticks - c.instructions;
            EXPECT_EQ(result.ticks - call_overhead, c.instructions);
        }
    }
    dispatch_state.interp_all = 0;
}

// The module check decides: a change holds in routines that match the disc,
// and everywhere again once the map is forgotten.
TEST_F(MendTest, InForceOnlyWhereTheRoutineMatches) {
    const Mend table[] = {{kFirstOfBlock, kMended, "a", apply_case, 0}, {kReturn, 0x101000, "b", apply_case, 0}};
    mend_use(table, 2);
    EXPECT_EQ(mend_active_count(), 2u);
    mend_attach([](uint32_t start) { return start == kMended; });
    EXPECT_EQ(mend_active_count(), 1u);
    module_map_reset();
    EXPECT_EQ(mend_active_count(), 2u);
}

}  // namespace

// A change that acts at run time logs once per run: the first note of each
// change, until the table is taken into use again.
MendAction note_first() { return mend_first_note() ? kMendSkip : kMendRun; }

TEST(MendNotes, EachChangeNotesOncePerRun) {
    const Mend table[] = {{0x101900, 0x101900, "a", note_first, 0}, {0x101902, 0x101900, "b", note_first, 0}};
    mend_use(table, 2);
    EXPECT_EQ(machine_hooked_action(0x101900), kMendSkip);
    EXPECT_EQ(machine_hooked_action(0x101900), kMendRun);
    EXPECT_EQ(machine_hooked_action(0x101902), kMendSkip);
    mend_use(table, 2);
    EXPECT_EQ(machine_hooked_action(0x101900), kMendSkip);
    mend_reset();
}

// A field that run-ahead runs (the log muted) may never become real: the
// note there is not the first, and the real field still writes it.
TEST(MendNotes, ANoteWhileTheLogIsMutedWaitsForARealField) {
    const Mend table[] = {{0x101900, 0x101900, "a", note_first, 0}};
    mend_use(table, 1);
    log_state.muted = true;
    EXPECT_EQ(machine_hooked_action(0x101900), kMendRun);
    EXPECT_EQ(machine_hooked_action(0x101900), kMendRun);
    log_state.muted = false;
    EXPECT_EQ(machine_hooked_action(0x101900), kMendSkip);
    EXPECT_EQ(machine_hooked_action(0x101900), kMendRun);
    mend_reset();
}

// A change that bounds a retry loop: the third failure in a row of its own
// loop gives up; a success, another change's failures, a clock that went
// back or a new table start the count again.
bool loop_failed = true;
MendAction give_up_third() { return mend_failed_in_a_row(loop_failed, 3) ? kMendSkip : kMendRun; }

TEST(MendFailures, CountEachChangesFailuresInARow) {
    const Mend table[] = {{0x101900, 0x101900, "a", give_up_third, 0}, {0x101902, 0x101900, "b", give_up_third, 0}};
    struct Turn {
        uint32_t address;
        bool failed;
        int64_t clock;
        MendAction action;
    };
    const Turn turns[] = {
        {0x101900, true, 10, kMendRun},   {0x101902, true, 11, kMendRun},   // each change counts its own
        {0x101900, true, 12, kMendRun},   {0x101900, true, 13, kMendSkip},  // a's third: gives up
        {0x101900, true, 14, kMendRun},   {0x101900, false, 15, kMendRun},  // counted again; a success
        {0x101900, true, 16, kMendRun},   {0x101900, true, 17, kMendRun},   //
        {0x101900, true, 5, kMendRun},                                       // the clock went back
        {0x101900, true, 6, kMendRun},    {0x101900, true, 7, kMendSkip},   //
        {0x101902, true, 20, kMendRun},   {0x101902, true, 21, kMendSkip},  // b's third
    };
    mend_use(table, 2);
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.clock);
        loop_failed = t.failed;
        cpu.clock = t.clock;
        EXPECT_EQ(machine_hooked_action(t.address), t.action);
    }
    loop_failed = true;
    mend_use(table, 2);  // a new table: every count starts again
    EXPECT_EQ(machine_hooked_action(0x101900), kMendRun);
    EXPECT_EQ(machine_hooked_action(0x101900), kMendRun);
    EXPECT_EQ(machine_hooked_action(0x101900), kMendSkip);
    mend_reset();
    cpu.clock = 0;
}

// A handler that answers kMendJump goes on at its record's label; one whose
// record names none is refused.
using MendJumps = HarnessTest;

TEST_F(MendJumps, GoToTheRecordsLabelOnly) {
    harness_reset({});
    const Mend table[] = {{0x101900, 0x101900, "jumps", [] { return kMendJump; }, 0x10190a},
                          {0x101902, 0x101900, "jumps_nowhere", [] { return kMendJump; }, 0}};
    mend_use(table, 2);
    cpu.pc = 0;
    EXPECT_EQ(machine_hooked_action(0x101900), kMendJump);
    EXPECT_EQ(cpu.pc, 0x10190au);
    const std::string message = harness_fatal_message([] { machine_hooked_action(0x101902); });
    EXPECT_NE(message.find("jumps_nowhere at 101902 jumps, and its record names no label"), std::string::npos)
        << message;
    mend_reset();
}
