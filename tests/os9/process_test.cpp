/*
 * Checks how processes are set up, forked, waited for, ended and scheduled. The fork tests make
 * system calls directly on behalf of a running parent and look at the registers and the process
 * table afterwards. The slice tests instead put small routines in the dispatch table and let
 * proc_run_slice choose and run processes, so a call that blocks really gives up its turn and is
 * entered again later. A failed call sets the carry flag and leaves its error in the low word of
 * d1. The end of the main program arrives as a HostExit exception.
 */
#include <vector>

#include "machine/dispatch.h"
#include "tests/os9/kernel_fixture.h"

namespace {

using ProcessTest = KernelTest;

// The modules' entry offset is 0x100, so their programs start at 0x100100 and 0x101100. The label
// tables further down use those same addresses and must change along with these.
constexpr uint32_t kMain = 0x100000;
constexpr uint32_t kChild = 0x101000;

TEST_F(ProcessTest, SetupMemoryGivesTheEntryRegisters) {
    make_module(kMain, "cdi_marrowdeep", 0x100, 0x200, 0x300);
    ProcessDescriptor* p = proc_alloc(0, 128);
    cpu_copy_to_memory(0x150000, "abc", 3);
    EXPECT_EQ(proc_setup_memory(p, kMain, 0x150000, 3, 0, 3), 0x100100u);
    // 256 + 0x200 + 0x300 + 16 (the parameters) = 0x610
    EXPECT_EQ(p->data_start, 0x140000u);
    EXPECT_EQ(p->data_size, 0x610u);
    const CpuState& r = p->saved;
    EXPECT_EQ(r.d[0], 1);
    EXPECT_EQ(r.d[2], 128);
    EXPECT_EQ(r.d[3], 3);
    EXPECT_EQ(r.d[5], 3);
    EXPECT_EQ(r.d[6], 0x610);
    EXPECT_EQ(r.a[1], 0x140610u);
    // 0x140610 - 32 = 0x1405F0: the parameters start 32 bytes below the end of the area. The stack
    // pointer starts at the same address and grows down, away from them.
    EXPECT_EQ(r.a[5], 0x140610u - 16 - 16);
    EXPECT_EQ(r.a[7], r.a[5]);
    // The data start plus 0x8000, the usual OS-9 bias, which lets signed 16-bit offsets from a6
    // reach 64 KB from the start of the area.
    EXPECT_EQ(r.a[6], 0x148000u);
    EXPECT_EQ(r.a[3], kMain);
    EXPECT_EQ(cpu_read8(r.a[5] + 2), static_cast<uint32_t>('c'));
}

struct ForkTest : KernelTest {
    ProcessDescriptor* parent = nullptr;
    void SetUp() override {
        KernelTest::SetUp();
        make_module(kMain, "cdi_marrowdeep", 0x100);
        make_module(kChild, "child", 0x100);
        parent = proc_alloc(0, 128);
        proc_setup_memory(parent, kMain, 0, 0, 0, 3);
        run_as(parent);
        // Upper case on purpose: the module is named "child", so finding it shows that the lookup
        // ignores case. The text after the space must not count as part of the name.
        cpu_copy_to_memory(0x150000, "CHILD params", 13);
    }
    // Makes the F$Fork call (0x03) as the parent. On success d0 holds the child's id; callers
    // check the carry flag, as the returned address does not tell success from failure.
    uint32_t fork(uint32_t extra = 0, uint32_t param_size = 0) {
        // Set before every call because a successful fork leaves a0 just past the name.
        cpu.a[0] = 0x150000;
        cpu.d[0] = 0;
        cpu.d[1] = static_cast<int32_t>(extra);
        cpu.d[2] = static_cast<int32_t>(param_size);
        cpu.d[3] = 3;
        return call(0x03);
    }
};

TEST_F(ForkTest, ChildInheritsPriorityAndANameEndsAtASpace) {
    EXPECT_EQ(fork(), 0x100504u);
    EXPECT_EQ(cpu.flag_c, 0);
    EXPECT_EQ(cpu.d[0], 2);
    EXPECT_EQ(cpu.a[0], 0x150005u);  // stopped at the space
    ProcessDescriptor* child = proc_find(2);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent_pid, 1u);
    EXPECT_EQ(child->priority, 128u);
    EXPECT_EQ(child->state, kProcReady);
    EXPECT_EQ(child->saved.pc, kChild + 0x100);
}

TEST_F(ForkTest, NinthProcessFailsUnlessADeadSlotCanBeReused) {
    // The comma expression forks first and then reads the carry flag. With the parent this makes
    // eight processes, ids 1 to 8, which fills the table.
    for (int i = 0; i < 7; i++) ASSERT_EQ((fork(), cpu.flag_c), 0);
    fork();
    EXPECT_EQ(cpu.flag_c, 1);
    EXPECT_EQ(d1w(), 229u);
    // Marked dead directly, with no wait to collect it. The next fork takes over its slot, so pid
    // 5 can no longer be found afterwards.
    proc_find(5)->state = kProcDead;
    fork();
    EXPECT_EQ(cpu.flag_c, 0);
    EXPECT_EQ(cpu.d[0], 9);  // ids are never reused
    EXPECT_EQ(proc_find(5), nullptr);
}

TEST_F(ForkTest, DataSizeThatWouldWrapIsRefusedNotShrunk) {
    struct Case {
        uint32_t extra;
        uint32_t param_size;
    };
    // Each sum passes 2^32 and would wrap to a small area.
    const Case cases[] = {{0xFFFFFE00u, 0}, {0, 0xFFFFFF00u}, {0x00E00000u, 0}};
    for (const Case& c : cases) {
        // A refused fork must fail before it takes memory: the pool's high-water mark may not
        // move, and no child may be left in the table.
        uint32_t high_water = mem_pool_state.high_water;
        fork(c.extra, c.param_size);
        EXPECT_EQ(cpu.flag_c, 1) << std::hex << c.extra << " " << c.param_size;
        EXPECT_EQ(d1w(), 207u);
        EXPECT_EQ(proc_find(2), nullptr);
        EXPECT_EQ(mem_pool_state.high_water, high_water);
    }
}

TEST_F(ForkTest, UnknownModuleGives221) {
    cpu_copy_to_memory(0x150000, "nothing", 8);
    fork();
    EXPECT_EQ(cpu.flag_c, 1);
    EXPECT_EQ(d1w(), 221u);
}

TEST_F(ForkTest, WaitCollectsADeadChildAndBlocksOnALiveOne) {
    fork();
    fork();
    // Only the low 16 bits of the status reach the parent: 0x10007 is collected as 7.
    proc_exit(proc_find(2), 0x10007);
    EXPECT_EQ(proc_find(2)->state, kProcDead);
    EXPECT_EQ(call(0x04), 0x100504u);
    EXPECT_EQ(cpu.d[0], 2);
    EXPECT_EQ(cpu.d[1], 7);
    EXPECT_EQ(proc_find(2), nullptr);
    // Child 3 is still alive, so the wait blocks: PC_ALREADY_SET comes back instead of the address
    // after the call, and the parent is put in the child-wait state.
    EXPECT_EQ(call(0x04), PC_ALREADY_SET);
    EXPECT_EQ(parent->state, kProcChildWait);
    // With no current process, the parent is off the processor as it would be while blocked. The
    // exit of child 3 then only makes it ready; the wait has to be called again to collect the
    // status.
    proc_set_current(nullptr);
    proc_exit(proc_find(3), 1);
    EXPECT_EQ(parent->state, kProcReady);
    run_as(parent);
    EXPECT_EQ(call(0x04), 0x100504u);
    EXPECT_EQ(cpu.d[0], 3);
    EXPECT_EQ(call(0x04), 0x100504u);
    // Both children have been collected, so there is nothing left to wait for and the call fails
    // at once instead of blocking.
    EXPECT_EQ(d1w(), 226u);
}

TEST_F(ForkTest, OrphanFreesItsSlotAndReturnsItsMemory) {
    fork();
    ProcessDescriptor* child = proc_find(2);
    uint32_t data = child->data_start;
    // Without a parent nobody will collect the status, so the exit frees the slot at once rather
    // than leaving a dead entry.
    child->parent_pid = 0;
    proc_exit(child, 0);
    EXPECT_EQ(child->in_use, 0u);
    // Getting the child's old data address from the next allocation proves that its memory went
    // back to the pool.
    uint32_t again = mem_alloc(16);
    EXPECT_EQ(again, data);
}

TEST_F(ForkTest, ExitOfTheMainProgramEndsTheHostWithItsStatus) {
    // The host gets the low 16 bits, 3, while the second log line shows the full value: 0x7FFF0003
    // is 2147418115.
    cpu.d[1] = 0x7FFF0003;
    testing::internal::CaptureStderr();
    try {
        call(0x06);
        FAIL() << "the main program's exit returned";
    } catch (const HostExit& e) {
        EXPECT_EQ(e.status, 3);
    }
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("pid 1: F$Exit(3)"), std::string::npos) << log;
    EXPECT_NE(log.find("F$Exit(2147418115) from the main program"), std::string::npos) << log;
}

TEST_F(ProcessTest, PreemptionTest) {
    struct Case {
        uint32_t mine;
        uint32_t other_priority;
        int32_t other_age;
        int64_t ran;  // ticks since the last switch
        int expected;
        int32_t age_after;
    };
    // The other process counts with priority plus age: 100 + 29 = 129 beats 128 at once, 100 + 28
    // = 128 ties and must wait a field of 80000 ticks, and 100 + 10 = 110 loses but ages to 11
    // when a field has passed.
    const Case cases[] = {
        {128, 100, 29, 0, 1, 29},       // strictly greater: at once
        {128, 100, 28, 79999, 0, 28},   // equal, not yet a field
        {128, 100, 28, 80000, 1, 28},   // equal after a field
        {128, 100, 10, 80000, 0, 11},   // lower: ages one point per field
        {128, 100, 10, 100, 0, 10},
    };
    for (const Case& c : cases) {
        proc_reset();
        ProcessDescriptor* me = new_running_process(c.mine);
        ProcessDescriptor* other = proc_alloc(0, c.other_priority);
        other->age = c.other_age;
        proc_state.last_switch_time = 1000;
        cpu.clock = 1000 + c.ran;
        EXPECT_EQ(proc_should_preempt(), c.expected) << c.other_age << " " << c.ran;
        EXPECT_EQ(other->age, c.age_after);
        // A process inside a system call is not preempted, even in the cases where the other one
        // has just won.
        me->system_depth = 1;
        EXPECT_EQ(proc_should_preempt(), 0);
    }
}

// Hand-written routines standing for translated code: each call site is a
// TRAP #0 whose address is an entry label, so a blocked call runs again there.
std::vector<uint32_t> slice_log;

uint32_t yield_loop(uint32_t entry) {
    // 0x100300: log the pid, F$Sleep(1); 0x100304 is the TRAP, 0x100308 after it.
    switch (entry) {
        case 0x100300:
            slice_log.push_back(static_cast<uint32_t>(cpu.d[7]));
            [[fallthrough]];
        case 0x100304: {
            cpu.d[0] = 1;
            uint32_t r = os9_trap0(0x0A, 0x100308);
            // Any address other than the one after the trap means the process does not simply go
            // on, so it is handed back to the dispatcher. Falling through here would run code the
            // process has not reached yet.
            if (r != 0x100308) return r;
            [[fallthrough]];
        }
        case 0x100308:
            // The loop is closed by returning its own start as the next address, not by jumping
            // inside the function.
            return 0x100300;
    }
    fatal_error("bad entry %06x", entry);
}

uint32_t parent_program(uint32_t entry) {
    // Fork "child" (TRAP at 0x100104), wait for it (0x100108), exit with the
    // child's status plus its pid times 16 (0x10010C).
    switch (entry) {
        case 0x100100: {
            cpu.a[0] = 0x150000;
            cpu.d[0] = cpu.d[1] = cpu.d[2] = cpu.d[3] = 0;
            uint32_t r = os9_trap0(0x03, 0x100108);
            if (r != 0x100108) return r;
            [[fallthrough]];
        }
        // A blocked wait is entered again at this label, which repeats only the wait. Coming in at
        // 0x100100 instead would fork a second child.
        case 0x100108: {
            uint32_t r = os9_trap0(0x04, 0x10010C);
            if (r != 0x10010C) return r;
            [[fallthrough]];
        }
        case 0x10010C:
            // F$Wait leaves the child's id in d0 and its status in d1: 7 + 2 * 16 = 39 shows in
            // one number that both arrived.
            cpu.d[1] = cpu.d[1] + cpu.d[0] * 16;
            return os9_trap0(0x06, 0x100110);
    }
    fatal_error("bad entry %06x", entry);
}

uint32_t child_program(uint32_t entry) {
    cpu.d[1] = 7;
    return os9_trap0(0x06, 0x101104);  // 0x101100: F$Exit(7)
}

const uint32_t yield_labels[] = {0x100300, 0x100304, 0x100308};
const uint32_t parent_labels[] = {0x100100, 0x100108, 0x10010C};
const uint32_t child_labels[] = {0x101100};
// The last number in a row is the length of its label array, and the 3 in test_unit is the number
// of rows; a new label or routine needs its count raised too.
const RoutineLabels test_routines[] = {
    {0x100100, parent_program, parent_labels, 3},
    {0x100300, yield_loop, yield_labels, 3},
    {0x101100, child_program, child_labels, 1},
};
const TranslatedUnit test_unit = {"kernel tests", test_routines, 3};
const TranslatedUnit* const test_units[] = {&test_unit};

struct SliceTest : KernelTest {
    void SetUp() override {
        KernelTest::SetUp();
        dispatch_build_table_from(test_units, 1);  // no game routine at the test's addresses
        // The log is a global, so entries from an earlier test would otherwise remain in it.
        slice_log.clear();
    }
    // Makes a process without a module or data area: yield_loop needs only its start address and
    // the tag in d7, which is saved and restored with the registers and is what slice_log records.
    ProcessDescriptor* yielder(uint32_t priority, uint32_t tag) {
        ProcessDescriptor* p = proc_alloc(0, priority);
        p->saved.pc = 0x100300;
        p->saved.d[7] = static_cast<int32_t>(tag);
        return p;
    }
};

TEST_F(SliceTest, EqualProcessesTakeTurns) {
    yielder(100, 1);
    yielder(100, 2);
    yielder(100, 3);
    for (int i = 0; i < 6; i++) proc_run_slice();
    EXPECT_EQ(slice_log, (std::vector<uint32_t>{1, 2, 3, 1, 2, 3}));
}

TEST_F(SliceTest, LowerPriorityRunsOnceItsAgeCatchesUp) {
    yielder(128, 1);
    yielder(100, 2);
    for (int i = 0; i < 30; i++) proc_run_slice();
    // The waiting one gains a point per slice; at 28 it ties and, met first
    // in the scan after the running one's slot, it is chosen.
    std::vector<uint32_t> expected(28, 1);
    expected.push_back(2);
    // Its turn costs the low-priority process the lead it had gained, so the thirtieth slice goes
    // back to the first one.
    expected.push_back(1);
    EXPECT_EQ(slice_log, expected);
}

TEST_F(SliceTest, ForkedChildExitsAndTheParentCollectsIt) {
    make_module(kMain, "cdi_marrowdeep", 0x100);
    make_module(kChild, "child", 0x100);
    cpu_copy_to_memory(0x150000, "child", 6);
    ProcessDescriptor* main = proc_alloc(0, 128);
    proc_setup_memory(main, kMain, 0, 0, 0, 3);
    testing::internal::CaptureStderr();
    int status = -1;
    try {
        // Ten slices are a limit, not the expected number: the parent's exit throws out of the
        // loop. If it never came, status would stay -1 and the check below would fail.
        for (int i = 0; i < 10; i++) proc_run_slice();
    } catch (const HostExit& e) {
        status = e.status;
    }
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 7 + 2 * 16);
    EXPECT_NE(log.find("F$Wait: child pid 2 exited (7)"), std::string::npos) << log;
}

}  // namespace
