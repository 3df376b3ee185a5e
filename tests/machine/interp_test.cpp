// The interpreter's own rules beyond single instructions: runs, ticks, the
// budget test, traps, hooks, calls into translated code and fatal errors.
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "harness/program_hooks.h"
#include "machine/hooks.h"

namespace {

struct FatalThrown : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr uint32_t kCode = 0x200000;  // outside the translated range
constexpr uint16_t kStopCode = 0x77;  // TRAP #0 code the tests answer with PC_ALREADY_SET

std::vector<uint32_t> hook_calls;
int hook_answer = 0;
std::vector<uint32_t> trap_calls;

uint32_t stop_trap0(uint32_t code, uint32_t next) {
    trap_calls.push_back(code);
    return code == kStopCode ? PC_ALREADY_SET : next;
}

struct InterpTest : ::testing::Test {
    void SetUp() override {
        cpu_memory_allocate();
        cpu_fill_memory(0, 0, kMemorySize);
        dispatch_build_table();  // the hooked instructions
        cpu = CpuState{};
        cpu.a[7] = 0x8000;
        cpu.deadline = 1000000;
        dispatch_state.interp_all = 0;
        log_state.fatal_handler = [](const std::string& message) { throw FatalThrown(message); };
        hook_calls.clear();
        hook_answer = 0;
        trap_calls.clear();
        machine_pc_hook = [](uint32_t address) {
            hook_calls.push_back(address);
            return hook_answer;
        };
        machine_trap0 = stop_trap0;
    }
    void TearDown() override {
        log_reset();
        test_install_program_hooks();
        dispatch_state.interp_all = 0;
    }
    static void place(uint32_t address, std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) {
            cpu_write16(address, w);
            address += 2;
        }
    }
    // Executes the one instruction given at kCode.
    static InterpStep step_at(std::initializer_list<uint16_t> words) {
        place(kCode, words);
        return interp_step(kCode);
    }
    // The fatal message of running from `start`, or "" when none.
    static std::string fatal_of_run(uint32_t start) {
        try {
            interp_run(start);
        } catch (const FatalThrown& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(InterpTest, StartInTranslatedRangeReturnsAtOnceUnlessAllInterpreted) {
    place(0x100100, {0x7005, 0x4E40, kStopCode});  // MOVEQ #5,D0; TRAP #0 stop
    EXPECT_EQ(interp_run(0x100100), 0x100100u);
    EXPECT_EQ(cpu.clock, 0);
    EXPECT_EQ(cpu.d[0], 0);
    dispatch_state.interp_all = 1;
    EXPECT_EQ(interp_run(0x100100), PC_ALREADY_SET);
    EXPECT_EQ(cpu.clock, 2);
    EXPECT_EQ(cpu.d[0], 5);
}

struct PostIncrementCase {
    const char* what;
    uint16_t opcode;
    int reg;  // address register whose change is checked
    int32_t change;
};

TEST_F(InterpTest, ByteAccessThroughA7MovesItByTwo) {
    const PostIncrementCase cases[] = {
        {"MOVE.B (A7)+,D0", 0x101F, 7, 2},   {"MOVE.B (A0)+,D0", 0x1018, 0, 1},
        {"MOVE.B D0,-(A7)", 0x1F00, 7, -2},  {"MOVE.B D0,-(A0)", 0x1100, 0, -1},
        {"CLR.B (A7)+", 0x421F, 7, 2},       {"TST.B -(A7)", 0x4A27, 7, -2},
        {"MOVE.W (A7)+,D0", 0x301F, 7, 2},   {"ADDQ.B #1,(A7)+", 0x521F, 7, 2},
        {"SUBX.B -(A7),-(A7) moves twice", 0x9F0F, 7, -4},
        {"ABCD -(A7),-(A7) moves twice", 0xCF0F, 7, -4},
        {"CMPM.B (A7)+,(A7)+ moves twice", 0xBF0F, 7, 4},
    };
    for (const PostIncrementCase& c : cases) {
        cpu.a[0] = 0x300000;
        cpu.a[7] = 0x8000;
        uint32_t before = cpu.a[c.reg];
        step_at({c.opcode});
        EXPECT_EQ(static_cast<int32_t>(cpu.a[c.reg] - before), c.change) << c.what;
    }
}

TEST_F(InterpTest, MovemPredecrementOrderAndStoredRegister) {
    cpu.d[0] = 0x11111111;
    cpu.d[1] = 0x22222222;
    cpu.a[0] = 0x300010;
    const InterpStep step = step_at({0x48E0, 0xC080});  // MOVEM.L D0-D1/A0,-(A0): mask reversed, bit 15 is D0
    EXPECT_EQ(cpu.a[0], 0x300004u);
    EXPECT_EQ(cpu_read32(0x300004), 0x11111111u);
    EXPECT_EQ(cpu_read32(0x300008), 0x22222222u);
    EXPECT_EQ(cpu_read32(0x30000C), 0x300010u);  // A0 as it was before the instruction
    EXPECT_EQ(step.next, kCode + 4);

    // Back with (A0)+: A0 ends as the final address, not the loaded value.
    cpu.d[0] = cpu.d[1] = 0;
    step_at({0x4CD8, 0x0103});  // MOVEM.L (A0)+,D0-D1/A0
    EXPECT_EQ(cpu.d[0], 0x11111111);
    EXPECT_EQ(cpu.d[1], 0x22222222);
    EXPECT_EQ(cpu.a[0], 0x300010u);

    // Words load sign-extended into whole data registers.
    cpu_write16(0x300020, 0x8001);
    cpu.a[1] = 0x300020;
    cpu.d[1] = 0x12345678;
    step_at({0x4C99, 0x0002});  // MOVEM.W (A1)+,D1
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0xFFFF8001u);
    EXPECT_EQ(cpu.a[1], 0x300022u);
}

struct FatalCase {
    const char* what;
    std::vector<uint16_t> code;
    uint32_t d0, d1;
    const char* message;
};

TEST_F(InterpTest, FatalErrorsNameTheRightAddress) {
    const FatalCase cases[] = {
        // Division passes the address after the instruction.
        {"DIVS.W D1,D0 by zero", {0x81C1}, 5, 0, "CPU exception 5 at 200002 (?)"},
        {"DIVU.W #0,D0", {0x80FC, 0x0000}, 5, 0, "CPU exception 5 at 200004 (?)"},
        {"DIVS.W 4(A0),D0 by zero", {0x81E8, 0x0004}, 5, 0, "CPU exception 5 at 200004 (?)"},
        {"CHK.W D1,D0 below zero", {0x4181}, 0xFFFF, 10, "CPU exception 6 at 200002 (?)"},
        {"CHK.W D1,D0 above the bound", {0x4181}, 11, 10, "CPU exception 6 at 200002 (?)"},
        {"ILLEGAL names its own address", {0x4AFC}, 0, 0, "CPU exception 4 at 200000 (?)"},
        {"line A", {0xA000}, 0, 0, "interpreter: unsupported opcode a000 at 200000"},
        {"line F", {0xF000}, 0, 0, "interpreter: unsupported opcode f000 at 200000"},
        {"RTE", {0x4E73}, 0, 0, "interpreter: unsupported opcode 4e73 at 200000"},
        {"STOP", {0x4E72, 0x2700}, 0, 0, "interpreter: unsupported opcode 4e72 at 200000"},
        {"RESET", {0x4E70}, 0, 0, "interpreter: unsupported opcode 4e70 at 200000"},
        {"MOVE USP", {0x4E68}, 0, 0, "interpreter: unsupported opcode 4e68 at 200000"},
        {"TRAPV", {0x4E76}, 0, 0, "interpreter: unsupported opcode 4e76 at 200000"},
        {"size 11 immediate", {0x00C0}, 0, 0, "interpreter: unsupported opcode 00c0 at 200000"},
        {"bits 11-9 = 111 in line 0", {0x0E00}, 0, 0, "interpreter: unsupported opcode 0e00 at 200000"},
        {"line 4 0x4C, size 00", {0x4C00}, 0, 0, "interpreter: unsupported opcode 4c00 at 200000"},
        {"CHK.L form", {0x4100}, 0, 0, "interpreter: unsupported opcode 4100 at 200000"},
        {"undefined address mode 7/5", {0x303D}, 0, 0, "interpreter: unsupported opcode 303d at 200000"},
        {"memory shift with type above 3", {0xE8D0}, 0, 0, "interpreter: unsupported opcode e8d0 at 200000"},
    };
    for (const FatalCase& c : cases) {
        cpu.d[0] = static_cast<int32_t>(c.d0);
        cpu.d[1] = static_cast<int32_t>(c.d1);
        cpu.a[0] = 0x300000;
        for (size_t i = 0; i < c.code.size(); i++) cpu_write16(kCode + 2 * static_cast<uint32_t>(i), c.code[i]);
        EXPECT_EQ(fatal_of_run(kCode), c.message) << c.what;
        EXPECT_EQ(cpu.d[0], static_cast<int32_t>(c.d0)) << c.what;
    }
}

struct BudgetCase {
    const char* what;
    std::vector<uint16_t> code;  // at kCode
    uint32_t start;
    int64_t deadline;  // clock starts at 100
    uint32_t result;
    uint32_t slice_expired;
    int64_t ticks;
};

TEST_F(InterpTest, BudgetTestOnlyAtTakenBackwardPcRelativeBranches) {
    constexpr uint16_t kStop[] = {0x4E40, kStopCode};
    const BudgetCase cases[] = {
        {"BRA.S to itself past the deadline", {0x60FE}, kCode, 100, kCode, 1, 1},
        {"JMP (PC) to itself", {0x4EFA, 0xFFFE}, kCode, 50, kCode, 1, 1},
        {"JMP d8(PC,D0) to itself", {0x4EFB, 0x00FE}, kCode, 50, kCode, 1, 1},
        {"DBF loop stops when the deadline is reached", {0x7009, 0x51C8, 0xFFFE}, kCode, 104, kCode + 2, 1, 4},
        {"DBF loop runs out before the deadline", {0x7002, 0x51C8, 0xFFFE, kStop[0], kStop[1]}, kCode, 1000,
         PC_ALREADY_SET, 0, 5},
        {"DBF with D0.w = 0 falls through", {0x7000, 0x51C8, 0xFFFE, kStop[0], kStop[1]}, kCode, 0,
         PC_ALREADY_SET, 0, 3},
        {"forward BRA is never tested", {0x6002, 0x4E71, kStop[0], kStop[1]}, kCode, 0, PC_ALREADY_SET, 0, 2},
        {"untaken backward BNE is not tested", {0x7000, 0x66FC, kStop[0], kStop[1]}, kCode, 0, PC_ALREADY_SET, 0,
         3},
        {"BNE.W to itself past the deadline", {0x7001, 0x6600, 0xFFFE}, kCode, 100, kCode + 2, 1, 2},
        {"DBNE falls through while its condition holds", {0x7005, 0x56C8, 0xFFFE, kStop[0], kStop[1]}, kCode, 0,
         PC_ALREADY_SET, 0, 3},
        // JMP abs.L, RTS and JSR backwards make no budget test.
        {"JMP abs.L backwards", {kStop[0], kStop[1], 0x4EF9, 0x0020, 0x0000}, kCode + 4, 0, PC_ALREADY_SET, 0, 2},
        {"RTS backwards", {kStop[0], kStop[1], 0x4879, 0x0020, 0x0000, 0x4E75}, kCode + 4, 0, PC_ALREADY_SET, 0,
         3},
        {"JSR backwards", {kStop[0], kStop[1], 0x4EB8, 0x0000}, kCode + 4, 0, 0, 0, 0},
    };
    for (const BudgetCase& c : cases) {
        cpu_fill_memory(kCode, 0, 64);
        for (size_t i = 0; i < c.code.size(); i++) cpu_write16(kCode + 2 * static_cast<uint32_t>(i), c.code[i]);
        cpu.d[0] = 0;
        cpu.clock = 100;
        cpu.deadline = c.deadline;
        cpu.slice_expired = 0;
        if (std::string(c.what) == "JSR backwards") {
            // JSR to kCode through an absolute word address of the vector table
            // area would not do; use JSR (A0) instead.
            place(kCode + 4, {0x4E90});
            cpu.a[0] = kCode;
            EXPECT_EQ(interp_run(kCode + 4), PC_ALREADY_SET) << c.what;
            EXPECT_EQ(cpu.slice_expired, 0u) << c.what;
            EXPECT_EQ(cpu.clock, 102) << c.what;
            continue;
        }
        EXPECT_EQ(interp_run(c.start), c.result) << c.what;
        EXPECT_EQ(cpu.slice_expired, c.slice_expired) << c.what;
        EXPECT_EQ(cpu.clock - 100, c.ticks) << c.what;
    }
}

// Loops that close without a budget test, and runs straight on through
// memory, still end once the clock is far past the deadline: a program
// cannot keep the host in one run.
TEST_F(InterpTest, RunsWithoutABudgetTestEndFarPastTheDeadline) {
    constexpr int64_t kFarPast = 1 << 17;
    struct Case {
        const char* what;
        std::vector<uint16_t> code;  // at kCode
        uint32_t result;
    };
    const Case cases[] = {
        {"MOVE.L A0,-(A7) and RTS to itself", {0x2F08, 0x4E75}, kCode},
        {"JMP (A0) to itself", {0x4ED0}, kCode},
        {"BSR.S to itself", {0x61FE}, kCode},
        {"zeroed memory, all ORI.B #0,D0", {}, kCode + 4 * kFarPast},
    };
    for (const Case& c : cases) {
        cpu_fill_memory(0x100000, 0, 0xF00000);
        for (size_t i = 0; i < c.code.size(); i++) cpu_write16(kCode + 2 * static_cast<uint32_t>(i), c.code[i]);
        cpu.a[0] = kCode;
        cpu.a[7] = 0x8000;
        cpu.clock = 1000;
        cpu.deadline = 1000;
        cpu.slice_expired = 0;
        EXPECT_EQ(interp_run(kCode), c.result) << c.what;
        EXPECT_EQ(cpu.slice_expired, 1u) << c.what;
        EXPECT_GE(cpu.clock - 1000, kFarPast) << c.what;
        EXPECT_LE(cpu.clock - 1000, kFarPast + 2) << c.what;
    }
}

// The 68000 drives 24 address lines: a run off the top of memory goes on at
// the bottom, and that wrap is a backward transfer with its budget test, as
// is a jump to an address with high bits set.
TEST_F(InterpTest, RunOffTheTopOfMemoryWrapsWithABudgetTest) {
    constexpr uint32_t kTop = 0xFFFFF8;
    struct Case {
        const char* what;
        std::vector<uint16_t> code;  // at kTop
        int64_t deadline;            // clock starts at 100
        uint32_t result;
        uint32_t slice_expired;
        int64_t ticks;
    };
    const Case cases[] = {
        {"MOVEQ to the top, deadline passed", {0x7000, 0x7000, 0x7000, 0x7000}, 100, 0, 1, 4},
        {"MOVEQ to the top, deadline ahead", {0x7000, 0x7000, 0x7000, 0x7000}, 1000, PC_ALREADY_SET, 0, 5},
        {"JMP abs.L with high bits, deadline passed", {0x4EF9, 0xFF00, 0x0000}, 100, 0, 1, 1},
    };
    for (const Case& c : cases) {
        cpu_fill_memory(kTop, 0, 8);
        place(0, {0x4E40, kStopCode});
        for (size_t i = 0; i < c.code.size(); i++) cpu_write16(kTop + 2 * static_cast<uint32_t>(i), c.code[i]);
        cpu.clock = 100;
        cpu.deadline = c.deadline;
        cpu.slice_expired = 0;
        EXPECT_EQ(interp_run(kTop), c.result) << c.what;
        EXPECT_EQ(cpu.slice_expired, c.slice_expired) << c.what;
        EXPECT_EQ(cpu.clock - 100, c.ticks) << c.what;
    }
}

TEST_F(InterpTest, HooksAtHookedAddressesOnly) {
    dispatch_state.interp_all = 1;  // the hooked addresses lie in the translated range
    // SUB.W D5,34(A2) at the damage address, then the stop trap.
    place(0x110E5A, {0x9B6A, 0x0022, 0x4E40, kStopCode});
    struct HookCase {
        int answer;
        uint16_t hit_points_after;
        uint8_t flag_z_after;
    };
    const HookCase cases[] = {{1, 100, 1}, {0, 90, 0}};
    for (const HookCase& c : cases) {
        cpu.a[2] = 0x300000;
        cpu_write16(0x300022, 100);
        cpu.d[5] = 10;
        cpu.flag_z = 1;
        cpu.clock = 0;
        hook_answer = c.answer;
        hook_calls.clear();
        EXPECT_EQ(interp_run(0x110E5A), PC_ALREADY_SET);
        EXPECT_EQ(cpu_read16(0x300022), c.hit_points_after);
        EXPECT_EQ(cpu.flag_z, c.flag_z_after);
        EXPECT_EQ(cpu.clock, 2);  // the skipped instruction still counts its tick
        EXPECT_EQ(hook_calls, std::vector<uint32_t>{0x110E5A});
    }

    // A run of NOPs across a blitter entry calls the hook there and nowhere else.
    hook_answer = 0;
    hook_calls.clear();
    place(0x117450, {0x4E71, 0x4E71, 0x4E71, 0x4E71, 0x4E71, 0x4E40, kStopCode});
    EXPECT_EQ(interp_run(0x117450), PC_ALREADY_SET);
    EXPECT_EQ(hook_calls, std::vector<uint32_t>{0x117454});
}

uint32_t trap_waits_once(uint32_t code, uint32_t next) {
    trap_calls.push_back(code);
    if (code == kStopCode) return PC_ALREADY_SET;
    if (trap_calls.size() == 1) return next - 4;  // must wait: the call runs again later
    return next;
}

uint32_t trap_runs_nested(uint32_t code, uint32_t next) {
    trap_calls.push_back(code);
    if (code == kStopCode) return PC_ALREADY_SET;
    // A nested run of other 68k code inside the system call.
    machine_trap0 = stop_trap0;
    uint32_t result = interp_run(0x210000);
    machine_trap0 = trap_runs_nested;
    EXPECT_EQ(result, PC_ALREADY_SET);
    return next;
}

TEST_F(InterpTest, TrapsReenterAndNest) {
    // TRAP #0 $10; MOVEQ #1,D0; TRAP #0 stop.
    place(kCode, {0x4E40, 0x0010, 0x7001, 0x4E40, kStopCode});
    machine_trap0 = trap_waits_once;
    EXPECT_EQ(interp_run(kCode), kCode);  // left on the TRAP
    EXPECT_EQ(cpu.clock, 1);
    EXPECT_EQ(cpu.d[0], 0);
    EXPECT_EQ(interp_run(kCode), PC_ALREADY_SET);  // entered again, completes
    EXPECT_EQ(cpu.clock, 4);
    EXPECT_EQ(cpu.d[0], 1);
    EXPECT_EQ(trap_calls, (std::vector<uint32_t>{0x10, 0x10, kStopCode}));

    // A system call that runs 68k code itself leaves the outer run intact.
    trap_calls.clear();
    cpu.d[0] = 0;
    place(0x210000, {0x7402, 0x4E40, kStopCode});  // MOVEQ #2,D2
    machine_trap0 = trap_runs_nested;
    EXPECT_EQ(interp_run(kCode), PC_ALREADY_SET);
    EXPECT_EQ(cpu.d[0], 1);
    EXPECT_EQ(cpu.d[2], 2);

    // TRAP #5 continues at the handler's entry, which returns after the code word.
    machine_trap0 = stop_trap0;
    machine_user_trap = [](uint32_t trap, uint32_t code, uint32_t next) {
        EXPECT_EQ(trap, 5u);
        EXPECT_EQ(code, 0x1234u);
        cpu.a[7] -= 4;
        cpu_write32(cpu.a[7], next);
        return 0x220000u;
    };
    place(0x220000, {0x7603, 0x4E75});  // MOVEQ #3,D3; RTS
    place(kCode, {0x4E45, 0x1234, 0x4E40, kStopCode});
    EXPECT_EQ(interp_run(kCode), PC_ALREADY_SET);
    EXPECT_EQ(cpu.d[3], 3);
    // A handler inside the translated range ends the run there.
    machine_user_trap = [](uint32_t, uint32_t, uint32_t) { return 0x100200u; };
    EXPECT_EQ(interp_run(kCode), 0x100200u);
}

TEST_F(InterpTest, MoveToSrKeepsOnlyDefinedBits) {
    step_at({0x46FC, 0xFFFF});  // MOVE #$FFFF,SR
    EXPECT_EQ(cpu.sr_system, 0xA7);
    EXPECT_EQ(cpu_ccr(), 0x1F);
    step_at({0x40C0});  // MOVE SR,D0
    EXPECT_EQ(cpu.d[0] & 0xFFFF, 0xA71F);
}

// Translated stand-ins for the call tests: one returns normally, one unwinds.
uint32_t returns_normally(uint32_t entry) {
    cpu.clock += 2;
    cpu.d[4] = 44;
    uint32_t target = cpu_read32(cpu.a[7]);
    cpu.a[7] += 4;
    return target;
}
uint32_t unwinds(uint32_t entry) {
    cpu.clock += 1;
    cpu.pc = 0x123456;
    return PC_ALREADY_SET;
}
const uint32_t kNormalLabels[] = {0x100300};
const uint32_t kUnwindLabels[] = {0x100400};
const RoutineLabels kCallRoutines[] = {{0x100300, returns_normally, kNormalLabels, 1},
                                       {0x100400, unwinds, kUnwindLabels, 1}};
const TranslatedUnit kCallUnit = {"interp_test", kCallRoutines, 2};

TEST_F(InterpTest, CallsIntoTranslatedCode) {
    const TranslatedUnit* units[] = {&kCallUnit};
    dispatch_build_table(units, 1);
    // JSR $100300.L; MOVEQ #1,D0; TRAP #0 stop
    place(kCode, {0x4EB9, 0x0010, 0x0300, 0x7001, 0x4E40, kStopCode});
    EXPECT_EQ(interp_run(kCode), PC_ALREADY_SET);
    EXPECT_EQ(cpu.d[4], 44);
    EXPECT_EQ(cpu.d[0], 1);
    EXPECT_EQ(cpu.a[7], 0x8000u);
    EXPECT_EQ(cpu.clock, 5);

    // JSR (A0) into a routine that unwinds: the run ends with its result at once.
    cpu.d[0] = 0;
    cpu.a[0] = 0x100400;
    place(kCode, {0x4E90, 0x7001});
    EXPECT_EQ(interp_run(kCode), PC_ALREADY_SET);
    EXPECT_EQ(cpu.d[0], 0);
    EXPECT_EQ(cpu.pc, 0x123456u);
    EXPECT_EQ(cpu_read32(cpu.a[7]), kCode + 2);  // the return address stays on the 68k stack

    // BSR.W from just below the range calls the routine natively and goes on.
    cpu.d[0] = cpu.d[4] = 0;
    cpu.a[7] = 0x8000;
    cpu.clock = 0;
    place(0x100000, {0x6100, 0x02FE, 0x7001, 0x4E40, kStopCode});  // BSR.W $100300
    EXPECT_EQ(interp_run(0x100000), PC_ALREADY_SET);
    EXPECT_EQ(cpu.d[4], 44);
    EXPECT_EQ(cpu.d[0], 1);
    EXPECT_EQ(cpu.a[7], 0x8000u);
    EXPECT_EQ(cpu.clock, 5);  // BSR, the routine's two, MOVEQ, TRAP

    // A jump into the range ends the run; a call to a non-label is fatal.
    place(kCode, {0x4EF9, 0x0010, 0x0050});
    EXPECT_EQ(interp_run(kCode), 0x100050u);
    place(kCode, {0x4EB9, 0x0010, 0x0050});
    EXPECT_EQ(fatal_of_run(kCode), "call to unrecompiled code address 100050");
}

// A call through the jump table (JSR d16(A6) onto a slot) counts as translated
// code counts it: the JSR's tick, not the slot's JMP. Any other way onto a
// slot executes the JMP with its tick, as the dispatcher counts a followed
// slot; a JSR d16(A6) onto anything but a JMP abs.L is an ordinary call.
TEST_F(InterpTest, JumpTableCallsDoNotCountTheSlotsJmp) {
    constexpr uint32_t kA6 = 0x148000, kSlot = kA6 - 0x7000, kCallee = kCode + 0x100;
    const uint16_t slot[] = {0x4EF9, kCallee >> 16, kCallee & 0xFFFF};
    const uint16_t routine[] = {0x7007, 0x4E75, 0};  // MOVEQ #7,D0; RTS
    place(kCallee, {0x7007, 0x4E75});
    const struct {
        const char* what;
        uint16_t call[2];  // at kCode, then TRAP #0 stop
        const uint16_t* at_slot;
        int64_t ticks;
    } cases[] = {
        {"JSR d16(A6) onto a slot", {0x4EAE, 0x9000}, slot, 1 + 2 + 1},
        {"JSR (A0) onto the slot", {0x4E90, 0x4E71}, slot, 1 + 1 + 2 + 1 + 1},  // and a NOP
        {"JSR d16(A6) onto a routine", {0x4EAE, 0x9000}, routine, 1 + 2 + 1},
    };
    for (const auto& c : cases) {
        for (uint32_t all : {0u, 1u}) {
            SCOPED_TRACE(std::string(c.what) + (all ? ", all interpreted" : ""));
            place(kSlot, {c.at_slot[0], c.at_slot[1], c.at_slot[2]});
            place(kCode, {c.call[0], c.call[1], 0x4E40, kStopCode});
            dispatch_state.interp_all = all;
            cpu.a[0] = kSlot;
            cpu.a[6] = kA6;
            cpu.a[7] = 0x8000;
            cpu.d[0] = 0;
            cpu.clock = 0;
            EXPECT_EQ(interp_run(kCode), PC_ALREADY_SET);
            EXPECT_EQ(cpu.d[0], 7);
            EXPECT_EQ(cpu.a[7], 0x8000u);
            EXPECT_EQ(cpu.clock, c.ticks);
        }
    }
    dispatch_state.interp_all = 0;
}

// Branches, DBcc and RTS that reach translated code end the run there, before
// the target's tick; a single step of them asks its caller to leave.
TEST_F(InterpTest, TransfersIntoTranslatedCodeEndTheRun) {
    struct TransferCase {
        const char* what;
        std::vector<uint16_t> code;  // at 0x100000, just below the range
        uint32_t target;
        bool branch;  // a taken branch, which can close a loop
    };
    const TransferCase cases[] = {
        {"BRA.S", {0x6046}, 0x100048, true},
        {"BNE.W", {0x6600, 0x02FE}, 0x100300, true},
        {"DBF with D0.w = 1", {0x51C8, 0x0046}, 0x100048, true},
        {"RTS", {0x4E75}, 0x100050, false},
    };
    for (const TransferCase& c : cases) {
        for (bool single_step : {false, true}) {
            for (size_t i = 0; i < c.code.size(); i++) cpu_write16(0x100000 + 2 * static_cast<uint32_t>(i), c.code[i]);
            cpu.d[0] = 1;
            cpu.flag_z = 0;
            cpu.a[7] = 0x7FFC;
            cpu_write32(0x7FFC, 0x100050);
            cpu.clock = 0;
            if (single_step) {
                const InterpStep step = interp_step(0x100000);
                EXPECT_EQ(step.next, c.target) << c.what;
                EXPECT_TRUE(step.leave) << c.what;
                EXPECT_EQ(step.branch_taken, c.branch) << c.what;
            } else {
                EXPECT_EQ(interp_run(0x100000), c.target) << c.what;
                EXPECT_EQ(cpu.clock, 1) << c.what;
            }
        }
    }
}

}  // namespace
