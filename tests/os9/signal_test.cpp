/*
 * Exercises how signals are queued, delivered and returned from, by making system calls directly
 * on one prepared process. signal_send puts a signal in the process's queue; the next call that
 * completes may then continue in the intercept routine, with the interrupted state saved in a
 * context that F$RTE (0x1E) restores. The address returned by call() therefore shows whether a
 * delivery took place. The signal mask, the queue and the stack of contexts are the state these
 * steps share.
 */
#include "os9/signal.h"
#include "tests/os9/kernel_fixture.h"

namespace {

// The running process has pid 1 and an intercept routine, with an A6 for the routine that differs
// from the interrupted A6, so a missed swap or restore shows.
struct SignalTest : KernelTest {
    ProcessDescriptor* p = nullptr;
    void SetUp() override {
        KernelTest::SetUp();
        p = new_running_process();
        p->intercept_routine = 0x100800;
        p->intercept_a6 = 0x149000;
        cpu.a[7] = 0x150000;
        cpu.a[6] = 0x148000;
    }
};

// Delivery raises the mask to 1, which holds signal 21 in the queue until F$RTE lowers it again.
TEST_F(SignalTest, BackToBackSignalsAreDeliveredOneAfterTheOtherRightAfterRte) {
    signal_send(1, 20);
    signal_send(1, 21);
    cpu.d[3] = 333;
    cpu_set_ccr(0x09);
    EXPECT_EQ(call(0x0C, 0x100500), 0x100800u);  // any call is a delivery point
    EXPECT_EQ(cpu.d[1], 20);
    EXPECT_EQ(cpu.a[7], 0x150000u - 80);
    EXPECT_EQ(cpu.a[6], 0x149000u);
    EXPECT_EQ(p->signal_mask, 1u);
    EXPECT_EQ(p->queued_signals, 1u);

    // The routine's own work, then F$RTE: the second comes at once.
    cpu.d[3] = 0;
    // The routine leaves its stack 12 bytes lower. F$RTE takes A7 from the context, so the second
    // delivery starts at 0x150000 - 80 again.
    cpu.a[7] -= 12;
    EXPECT_EQ(call(0x1E, 0x100820), 0x100800u);
    EXPECT_EQ(cpu.d[1], 21);
    EXPECT_EQ(cpu.d[3], 333);
    EXPECT_EQ(cpu.a[7], 0x150000u - 80);
    EXPECT_EQ(p->contexts_in_use, 1u);
    EXPECT_EQ(p->contexts[0].pc, 0x100504u);

    // The queue is empty now, so this F$RTE goes back to the code after F$ID.
    EXPECT_EQ(call(0x1E, 0x100820), 0x100504u);
    EXPECT_EQ(cpu.a[7], 0x150000u);
    EXPECT_EQ(cpu.a[6], 0x148000u);
    EXPECT_EQ(cpu.d[0], 1);  // F$ID's results
    EXPECT_EQ(cpu.d[1], 0);
    EXPECT_EQ(p->signal_mask, 0u);
    EXPECT_EQ(p->contexts_in_use, 0u);
}

// Delivery overwrites D1 with the signal number, so the carry and error 224 must be saved first
// and come back with F$RTE.
TEST_F(SignalTest, FailedCallKeepsItsErrorInTheContext) {
    signal_send(1, 20);
    cpu.d[0] = 99;  // no such process
    cpu.d[1] = 5;
    call(0x0D);
    EXPECT_EQ(p->contexts[0].flags & 1, 1);
    EXPECT_EQ(p->contexts[0].d[1] & 0xFFFF, 224u);
    call(0x1E, 0x100820);
    EXPECT_EQ(cpu.flag_c, 1);
    EXPECT_EQ(d1w(), 224u);
}

TEST_F(SignalTest, WithoutAnInterceptRoutineSignalsStayQueued) {
    p->intercept_routine = 0;
    signal_send(1, 20);
    EXPECT_EQ(call(0x0C), 0x100504u);
    EXPECT_EQ(p->queued_signals, 1u);
    cpu.a[0] = 0x100900;
    EXPECT_EQ(call(0x09), 0x100900u);  // F$Icpt, then delivery at once
}

// Signals 100 to 169 are sent; the last one kept is 100 + 63 = 163.
TEST_F(SignalTest, QueueHoldsSixtyFourAndDropsTheRest) {
    p->intercept_routine = 0;
    for (uint32_t s = 0; s < 70; s++) signal_send(1, 100 + s);
    EXPECT_EQ(p->queued_signals, 64u);
    EXPECT_EQ(p->signal_queue[63], 163u);
}

TEST_F(SignalTest, WakeUpsAndWaits) {
    struct Case {
        uint32_t state;
        uint32_t mask;
        uint32_t signal;
        uint32_t state_after;
    };
    // Signal 1 ends a wait even when masked. A masked signal 20 still wakes a sleeper, but leaves
    // event and child waits alone.
    const Case cases[] = {
        {kProcSleeping, 0, 1, kProcReady},       {kProcSleeping, 3, 20, kProcReady},
        {kProcEventWait, 3, 20, kProcEventWait}, {kProcEventWait, 0, 20, kProcReady},
        {kProcChildWait, 3, 1, kProcReady},      {kProcChildWait, 3, 20, kProcChildWait},
    };
    proc_set_current(nullptr);
    for (const Case& c : cases) {
        p->state = c.state;
        p->signal_mask = c.mask;
        p->woken = 0;
        signal_send(1, c.signal);
        EXPECT_EQ(p->state, c.state_after) << c.state << " " << c.mask << " " << c.signal;
        EXPECT_EQ(p->woken, c.signal == 1 ? 1u : 0u);
    }
}

// The first F$Sleep blocks; once woken, the process makes the same call again and it returns 0.
TEST_F(SignalTest, SleepEndsOnWakeUpWithoutTheRoutine) {
    cpu.d[0] = 0;
    EXPECT_EQ(call(0x0A), PC_ALREADY_SET);
    proc_set_current(nullptr);
    signal_send(1, 1);
    run_as(p);
    EXPECT_EQ(call(0x0A), 0x100504u);
    EXPECT_EQ(cpu.d[0], 0);
    EXPECT_EQ(p->contexts_in_use, 0u);
}

TEST_F(SignalTest, SendChecksItsPidAndSkipsTheCallerAndTheDead) {
    ProcessDescriptor* q = proc_alloc(1, 128);
    ProcessDescriptor* dead = proc_alloc(1, 128);
    dead->state = kProcDead;
    // Without a routine, a signal that reached any of the three would stay in its queue and be
    // counted.
    q->intercept_routine = dead->intercept_routine = 0;
    p->intercept_routine = 0;
    cpu.d[0] = 0;
    cpu.d[1] = 30;
    call(0x08);
    EXPECT_EQ(q->queued_signals, 1u);
    EXPECT_EQ(dead->queued_signals, 0u);
    EXPECT_EQ(p->queued_signals, 0u);
    for (uint32_t pid : {9u, 0xFFFFu, 0x10002u}) {
        cpu.d[0] = static_cast<int32_t>(pid);
        cpu.d[1] = 30;
        call(0x08);
        if (pid == 0x10002u) {
            EXPECT_EQ(cpu.flag_c, 0);  // only the low word names the pid
            EXPECT_EQ(q->queued_signals, 2u);
        } else {
            EXPECT_EQ(cpu.flag_c, 1);
            EXPECT_EQ(d1w(), 224u);
        }
    }
}

TEST_F(SignalTest, KillOfTheMainProgramEndsTheHostWithZero) {
    cpu.d[0] = 1;
    cpu.d[1] = 0;
    try {
        call(0x08);
        FAIL();
    } catch (const HostExit& e) {
        EXPECT_EQ(e.status, 0);
    }
}

TEST_F(SignalTest, SigMaskLevels) {
    struct Case {
        uint32_t before;
        uint32_t level;
        uint32_t after;
    };
    // Level 0 clears the mask, 1 adds one, 0xFFFF takes one away but stops at 0, and 7 is stored
    // as it is.
    const Case cases[] = {{3, 0, 0}, {3, 1, 4}, {3, 0xFFFF, 2}, {0, 0xFFFF, 0}, {0, 7, 7}};
    for (const Case& c : cases) {
        p->signal_mask = c.before;
        cpu.d[1] = static_cast<int32_t>(c.level);
        call(0x57);
        EXPECT_EQ(p->signal_mask, c.after);
    }
}

TEST_F(SignalTest, RteWithoutContextAndContextOverflowAreFatal) {
    EXPECT_THROW(call(0x1E), FatalError);
    for (int i = 0; i < 16; i++) {
        // Each delivery masks the next, so the mask is cleared by hand to nest all 16 contexts;
        // the 17th delivery throws.
        p->signal_mask = 0;
        signal_send(1, 20);
        ASSERT_EQ(signal_deliver(), 1);
    }
    p->signal_mask = 0;
    signal_send(1, 20);
    EXPECT_THROW(signal_deliver(), FatalError);
}

}  // namespace
