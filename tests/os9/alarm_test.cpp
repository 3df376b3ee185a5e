/*
 * Sets alarms through system call 0x56, moves the clock to or past their due times, and checks the
 * signals queued for the owner and the records left in alarm_state.table. The call takes the
 * function in D1 (1 one-shot, 2 cyclic, 0 cancel), the signal in D2 and the time in D3, and
 * returns the alarm's id in D0. A new alarm can lower cpu.deadline, which is what lets the idle
 * system reach it.
 */
#include "tests/os9/kernel_fixture.h"

namespace {

struct AlarmTest : KernelTest {
    uint32_t set_alarm(uint32_t function, uint32_t time, uint32_t signal = 50) {
        cpu.d[1] = static_cast<int32_t>(function);
        cpu.d[2] = static_cast<int32_t>(signal);
        cpu.d[3] = static_cast<int32_t>(time);
        call(0x56);
        return static_cast<uint32_t>(cpu.d[0]);
    }
    // Runs the idle system through every deadline up to `until` and returns
    // how many times the owner was signalled.
    static uint32_t run_until(ProcessDescriptor* owner, int64_t until) {
        proc_set_current(nullptr);
        while (cpu.deadline <= until) proc_run_slice();
        // The count is a running total, since nothing here takes signals off the queue: three
        // periods give 3, not 3 more.
        return owner->queued_signals;
    }
};

TEST_F(AlarmTest, CyclicAlarmFiresAtItsPeriod) {
    struct Case {
        uint32_t time;
        int64_t period;
    };
    // Time 10 gives 40000 clock units a count. With the top bit set, 0x40 (64) gives 15625 a
    // count, the ratio of a 100th to a 256th of a second.
    for (const Case& c : {Case{10, 400000}, Case{0x80000040u, 1000000}}) {
        alarm_reset();
        proc_reset();
        ProcessDescriptor* p = new_running_process();
        p->state = kProcChildWait;  // masked: kept off the scheduler
        p->signal_mask = 1;
        cpu.clock = 0;
        timer_init();
        set_alarm(2, c.time);
        EXPECT_EQ(alarm_state.table[0].due_time, c.period);
        EXPECT_EQ(run_until(p, c.period - 1), 0u);
        EXPECT_EQ(run_until(p, c.period), 1u);
        EXPECT_EQ(run_until(p, 3 * c.period), 3u);
        EXPECT_EQ(p->signal_queue[2], 50u);
    }
}

TEST_F(AlarmTest, OneShotWithZeroTimeFiresOneTickLaterAndLowersTheDeadline) {
    ProcessDescriptor* p = new_running_process();
    cpu.clock = 100;
    set_alarm(1, 0);
    EXPECT_EQ(cpu.deadline, 101);
    p->state = kProcChildWait;
    p->signal_mask = 1;
    EXPECT_EQ(run_until(p, 101), 1u);
    EXPECT_EQ(alarm_state.table[0].active, 0u);
}

TEST_F(AlarmTest, SeventeenthAlarmFailsAndIdsKeepRising) {
    new_running_process();
    for (uint32_t i = 1; i <= 16; i++) EXPECT_EQ(set_alarm(1, 100), i);
    set_alarm(1, 100);
    EXPECT_EQ(cpu.flag_c, 1);
    EXPECT_EQ(d1w(), 207u);
    cpu.d[0] = 3;
    cpu.d[1] = 0;
    call(0x56);
    EXPECT_EQ(set_alarm(1, 100), 17u);  // the refused one took no id; 3 is not given again
    cpu.d[0] = 0x7FFFFFFF;  // no such id: nothing changes
    cpu.d[1] = 0;
    call(0x56);
    EXPECT_EQ(cpu.flag_c, 0);
    // Id 0 cancels all alarms; D1 still holds function 0 from the call before.
    cpu.d[0] = 0;
    call(0x56);
    for (const AlarmRecord& a : alarm_state.table) EXPECT_EQ(a.active, 0u);
}

TEST_F(AlarmTest, OwnerExitRemovesItsAlarmsAndNoProcessMeansPidOne) {
    ProcessDescriptor* p = new_running_process();
    ProcessDescriptor* child = run_as(proc_alloc(p->pid, 128));
    set_alarm(1, 1);
    proc_set_current(nullptr);
    set_alarm(1, 1);
    EXPECT_EQ(alarm_state.table[0].owner_pid, 2u);
    EXPECT_EQ(alarm_state.table[1].owner_pid, 1u);
    proc_exit(child, 0);
    EXPECT_EQ(alarm_state.table[0].active, 0u);
    EXPECT_EQ(alarm_state.table[1].active, 1u);
}

TEST_F(AlarmTest, NoAlarmIsServicedWhileASystemRoutineRuns) {
    ProcessDescriptor* p = new_running_process();
    set_alarm(1, 1);
    proc_set_current(nullptr);
    // Past the due time of 40000, yet the alarm must stay pending while the depth is nonzero and
    // be delivered once it is 0 again.
    cpu.clock = 50000;
    alarm_state.system_routine_depth = 1;
    alarm_service();
    EXPECT_EQ(p->queued_signals, 0u);
    alarm_state.system_routine_depth = 0;
    alarm_service();
    EXPECT_EQ(p->queued_signals, 1u);
}

}  // namespace
