/*
 * Sets cpu.clock by hand, calls timer_service, a scheduler slice or a system call, and checks
 * clock_state, cpu.deadline and process states afterwards. The fixture has already run timer_init
 * at clock 0, so a test starts with a sector due at 53333 and a field due at 80000. The clock
 * counts 4000000 units a second, and the deadline follows the nearest event, which a sleeping
 * process can bring forward.
 */
#include "tests/os9/kernel_fixture.h"

namespace {

using ClockTest = KernelTest;

TEST_F(ClockTest, FirstDeadlineIsTheFirstSectorPeriod) {
    // The fixture's own timer_init left a deadline here; zeroing it proves that the call below
    // writes it.
    cpu.deadline = 0;
    timer_init();
    EXPECT_EQ(cpu.deadline, 53333);
    EXPECT_EQ(clock_state.next_field_time, 80000);
    EXPECT_EQ(clock_state.next_cd_tick, 53333);
}

TEST_F(ClockTest, SeventyFiveSectorPeriodsAreJustUnderOneSecond) {
    for (int i = 0; i < 75; i++) {
        // Landing exactly on the due time serves one period per pass. 75 x 53333 = 3999975, 25
        // units short of a second, because a period is a whole number of units.
        cpu.clock = clock_state.next_cd_tick;
        timer_service();
    }
    EXPECT_EQ(clock_state.next_cd_tick - 53333, 3999975);
}

TEST_F(ClockTest, OverrunSliceServesEveryMissedField) {
    // The fields of 80000 and 160000 are both overdue, so one call must count 2 and leave 240000
    // as the next.
    cpu.clock = 200000;
    timer_service();
    EXPECT_EQ(clock_state.fields_elapsed, 2);
    EXPECT_EQ(clock_state.next_field_time, 240000);
    EXPECT_GT(cpu.deadline, cpu.clock);
    EXPECT_EQ(cpu.deadline, 213332);  // the next sector period: 4 x 53333
}

TEST_F(ClockTest, IdleSchedulerJumpsFromDeadlineToDeadline) {
    // Multiples of 53333 and 80000 merged in order. An idle slice moves the clock to the deadline
    // and also serves what is due there, so the field at 240000 is already counted below.
    const int64_t expected[] = {53333, 80000, 106666, 159999, 160000, 213332, 240000};
    for (int64_t at : expected) {
        proc_run_slice();
        EXPECT_EQ(cpu.clock, at);
    }
    EXPECT_EQ(clock_state.fields_elapsed, 3);
}

TEST_F(ClockTest, SleeperIsWokenAtItsWakeTimeAndForeverNeverLowersTheDeadline) {
    ProcessDescriptor* a = proc_alloc(0, 128);
    ProcessDescriptor* b = proc_alloc(0, 128);
    a->state = b->state = kProcSleeping;
    a->wake_time = 30000;
    b->wake_time = kForever;
    timer_service();
    EXPECT_EQ(cpu.deadline, 30000);
    // A wake time equal to the clock counts as reached, and 30000 then drops out of the deadline.
    cpu.clock = 30000;
    timer_service();
    EXPECT_EQ(a->state, kProcReady);
    EXPECT_EQ(b->state, kProcSleeping);
    EXPECT_EQ(cpu.deadline, 53333);
}

TEST_F(ClockTest, FieldPulsesLineEventWithoutChangingIt) {
    EventRecord& line = event_state.table[event_state.line_event_index];
    line.value = 5;
    ProcessDescriptor* in_range = proc_alloc(0, 128);
    ProcessDescriptor* out_of_range = proc_alloc(0, 128);
    for (ProcessDescriptor* p : {in_range, out_of_range}) {
        p->state = kProcEventWait;
        p->event_index = static_cast<uint32_t>(event_state.line_event_index);
    }
    // Waiters are tested against the pulsed value 1, not the stored 5, so 1 to 1 is met and 2 to 2
    // is not.
    in_range->wait_min = in_range->wait_max = 1;
    out_of_range->wait_min = out_of_range->wait_max = 2;
    cpu.clock = 80000;
    timer_service();
    EXPECT_EQ(line.value, 5);
    EXPECT_EQ(in_range->state, kProcReady);
    EXPECT_EQ(in_range->value_at_wakeup, 1);
    EXPECT_EQ(out_of_range->state, kProcEventWait);
}

TEST_F(ClockTest, SleepDurations) {
    struct Case {
        uint32_t time;
        int64_t ticks;
    };
    // A plain count is in hundredths of a second: 100 x 40000 = 4000000. With the top bit set the
    // rest counts 1/256 s, and 0x100 = 256 is again one second. Zero sleeps without a wake time.
    const Case cases[] = {{100, 4000000}, {0x80000100u, 4000000}, {0, kForever}};
    for (const Case& c : cases) {
        proc_reset();
        ProcessDescriptor* p = new_running_process();
        cpu.clock = 1000;
        cpu.deadline = 53333;
        cpu.d[0] = static_cast<int32_t>(c.time);
        EXPECT_EQ(call(0x0A), PC_ALREADY_SET);
        EXPECT_EQ(cpu.pc, 0x100500u);  // back on the TRAP
        EXPECT_EQ(p->state, kProcSleeping);
        EXPECT_EQ(p->wake_time, c.ticks == kForever ? kForever : 1000 + c.ticks) << std::hex << c.time;
        EXPECT_EQ(cpu.deadline, 53333);
        EXPECT_EQ(clock_state.switch_requested, 1u);
    }
}

TEST_F(ClockTest, SleepReRunEndsWithZeroOnceTheTimeHasCome) {
    ProcessDescriptor* p = new_running_process();
    cpu.d[0] = static_cast<int32_t>(0x80000001u);  // 1/256 s: earlier than the first sector period
    call(0x0A);
    EXPECT_EQ(cpu.deadline, 15625);
    cpu.clock = 15624;
    EXPECT_EQ(call(0x0A), PC_ALREADY_SET);  // not yet
    // The re-run compares the clock with the wake time the first call stored; starting a fresh
    // sleep here would keep the process on the TRAP.
    cpu.clock = 15625;
    EXPECT_EQ(call(0x0A), 0x100504u);
    EXPECT_EQ(cpu.d[0], 0);
    EXPECT_EQ(cpu.flag_c, 0);
    EXPECT_EQ(p->sleeping, 0u);
}

}  // namespace

namespace {

using MainLoopTest = KernelTest;

TEST_F(MainLoopTest, RunFieldsStopsAfterTheSliceOfTheLastField) {
    proc_run_fields(3);
    EXPECT_EQ(clock_state.fields_elapsed, 0);
    EXPECT_EQ(cpu.clock, 240000);
    // Zero fields must not run a slice, since an idle slice would move the clock on to the next
    // deadline.
    proc_run_fields(0);
    EXPECT_EQ(cpu.clock, 240000);
}

// Needs the interpreter to run the return stub at 0xF00000; enable once the
// interpreter and the dispatcher are in.
TEST_F(MainLoopTest, SystemRoutineAlarmRunsOnTheSystemStackAndKeepsTheCaller) {
    cpu_write16(kNatRetStub, 0x4E40);
    cpu_write16(kNatRetStub + 2, 0x00F0);
    cpu_write16(0x150100, 0x4E75);  // the routine: RTS
    cpu_write32(0x151000 + 4 * 3, 0x33);  // D3 of the frame
    cpu_write32(0x151000 + 66, 0x150100);
    ProcessDescriptor* p = new_running_process();
    p->system_depth = 1;  // system state: the alarm runs a routine
    cpu.a[0] = 0x151000;
    cpu.d[1] = 1;
    // One tick is 40000 units, so an alarm set at clock 0 is due at the 40000 used below.
    cpu.d[3] = 1;
    call(0x56);
    p->system_depth = 0;
    proc_set_current(nullptr);
    // A value unlike the frame's 0x33 shows whether the routine's registers leak into the
    // interrupted caller.
    cpu.d[3] = 7;
    cpu.clock = 40000;
    timer_service();
    EXPECT_EQ(cpu.d[3], 7);
    EXPECT_EQ(alarm_state.system_routine_depth, 0u);
    EXPECT_EQ(alarm_state.table[0].active, 0u);
    EXPECT_GT(cpu.clock, 40000);
}

}  // namespace
