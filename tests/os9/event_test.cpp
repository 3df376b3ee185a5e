/*
 * Exercises the event call, 0x53, by loading the registers as a program would and checking the
 * event table, the waiting processes and the returned registers. A call that completes returns
 * 0x100504, the address after the TRAP, while a wait that blocks returns PC_ALREADY_SET and leaves
 * the process in kProcEventWait. Signals, pulses and sets compare the event's value with the
 * waiters' ranges, and a released process runs its wait again to collect the value. The fixture's
 * line event takes index 0, so a test's first event is at index 1.
 */
#include "tests/os9/kernel_fixture.h"

namespace {

struct EventTest : KernelTest {
    // Leaves the name at 0x150000, where later calls by name can find it again. The result is an
    // id only if the carry flag is clear.
    uint32_t create(const char* name, int32_t value, int16_t winc = 0, int16_t sinc = 0) {
        cpu_copy_to_memory(0x150000, name, static_cast<uint32_t>(std::strlen(name) + 1));
        cpu.a[0] = 0x150000;
        cpu.d[0] = value;
        cpu.d[1] = 2;
        cpu.d[2] = winc;
        cpu.d[3] = sinc;
        call(0x53);
        return static_cast<uint32_t>(cpu.d[0]);
    }
    // Returns the next PC, not the event's value; values and error numbers come back in D1.
    uint32_t ev(uint32_t function, uint32_t id, int32_t d2 = 0, int32_t d3 = 0) {
        cpu.d[0] = static_cast<int32_t>(id);
        cpu.d[1] = static_cast<int32_t>(function);
        cpu.d[2] = d2;
        cpu.d[3] = d3;
        return call(0x53);
    }
};

TEST_F(EventTest, LineEventAndTheNextEventGetTheirIds) {
    // The low half of an id is the table index and the high half counts creations: the second
    // event, at index 1, is 0x20001.
    EXPECT_EQ(event_state.table[event_state.line_event_index].id, 0x10000u);
    EXPECT_EQ(create("game", 0), 0x20001u);
    EXPECT_EQ(cpu.a[0], 0x150004u);
    create("GAME", 0);
    EXPECT_EQ(cpu.flag_c, 1);
    EXPECT_EQ(d1w(), 168u);
}

TEST_F(EventTest, WaitInRangeReturnsAtOnceAndAddsTheWaitIncrement) {
    new_running_process();
    uint32_t id = create("e", 5, 2);
    // D1 gets the value that met the range, 5, before the wait increment of 2 makes it 7.
    EXPECT_EQ(ev(4, id, 0, 10), 0x100504u);
    EXPECT_EQ(cpu.d[1], 5);
    EXPECT_EQ(event_state.table[1].value, 7);
}

TEST_F(EventTest, AllWaitersBitReleasesWaitersInWaitOrder) {
    uint32_t id = create("e", 0, 1, 1);
    // Three processes start waiting in the order 3, 1, 2 on overlapping ranges.
    ProcessDescriptor* p[3];
    for (auto& q : p) q = proc_alloc(0, 128);
    const int order[] = {2, 0, 1};
    for (int i : order) {
        run_as(p[i]);
        EXPECT_EQ(ev(4, id, 1, 3), PC_ALREADY_SET);
        EXPECT_EQ(p[i]->state, kProcEventWait);
    }
    proc_set_current(nullptr);
    ev(8 | 0x8000, id);  // Ev$Signl: value 1, each release adds 1
    // Each release changes the value the next waiter is tested against: p[2] sees 1, p[0] sees 2,
    // p[1] sees 3, and the last increment leaves 4.
    EXPECT_EQ(p[2]->value_at_wakeup, 1);
    EXPECT_EQ(p[0]->value_at_wakeup, 2);
    EXPECT_EQ(p[1]->value_at_wakeup, 3);
    EXPECT_EQ(event_state.table[1].value, 4);
    // The re-run of each wait returns the value it was released with.
    run_as(p[0]);
    // The event now stands at 4, outside 1 to 3, so testing the range again would block; the
    // recorded value has to be used.
    EXPECT_EQ(ev(4, id, 1, 3), 0x100504u);
    EXPECT_EQ(cpu.d[1], 2);
}

TEST_F(EventTest, SignalWithoutAllWaitersReleasesTheFirstWaiterOnly) {
    uint32_t id = create("e", 0, 0, 1);
    ProcessDescriptor* a = proc_alloc(0, 128);
    ProcessDescriptor* b = proc_alloc(0, 128);
    for (ProcessDescriptor* q : {b, a}) {
        run_as(q);
        ev(5, id, 1, 1);  // relative: value + 1
    }
    proc_set_current(nullptr);
    // The value becomes 1 and stays there, as the wait increment is 0. It meets a's range too, so
    // a keeps waiting purely because b was first in line.
    ev(8, id);
    EXPECT_EQ(b->state, kProcReady);
    EXPECT_EQ(a->state, kProcEventWait);
}

TEST_F(EventTest, PulseSetAndSetR) {
    uint32_t id = create("e", 10);
    ProcessDescriptor* w = proc_alloc(0, 128);
    run_as(w);
    ev(4, id, 99, 99);
    proc_set_current(nullptr);
    // A pulse wakes the waiter with 99 but leaves 10 stored. The two sets that follow return the
    // previous value in D1, and the second adds 5 to 20.
    ev(9, id, 99);
    EXPECT_EQ(w->state, kProcReady);
    EXPECT_EQ(event_state.table[1].value, 10);
    ev(10, id, 20);
    EXPECT_EQ(cpu.d[1], 10);
    ev(11, id, 5);
    EXPECT_EQ(cpu.d[1], 20);
    EXPECT_EQ(event_state.table[1].value, 25);
}

TEST_F(EventTest, BadIdsAndIndexesAreErrors) {
    struct Case {
        uint32_t function;
        uint32_t d0;
        uint32_t error;
    };
    // 0x20000 points at the line event's index but has the wrong high half, so it is refused.
    // Function 7 takes an index, and none from 32 up is found. The last two rows fail on the
    // function number, even with the valid id 0x10000.
    const Case cases[] = {
        {1, 0x50004, 167}, {4, 0xFFFFFFFF, 167}, {6, 0x1F, 167},  {7, 32, 167},
        {7, 0xFFFF, 167},  {8, 0x20000, 167},    {12, 0x10000, 208}, {0xFF, 0, 208},
    };
    new_running_process();
    for (const Case& c : cases) {
        ev(c.function, c.d0);
        EXPECT_EQ(cpu.flag_c, 1) << c.function << " " << std::hex << c.d0;
        EXPECT_EQ(d1w(), c.error);
    }
}

TEST_F(EventTest, InfoDescribesTheNextEntryInUse) {
    create("a", 0);
    for (const char* n : {"b", "c", "d"}) create(n, 0);
    create("long_event_name", -3, 4, 5);
    event_state.table[2].in_use = event_state.table[3].in_use = event_state.table[4].in_use = 0;
    cpu.a[0] = 0x151000;
    // The filler makes sure that the zeros checked below, such as the long at 0x15101C, were
    // written by the call. The search starts at index 3 and skips the freed 3 and 4. The name is
    // cut to 11 characters and a zero.
    cpu_fill_memory(0x151000, 0xEE, 32);
    ev(7, 3);
    EXPECT_EQ(cpu.d[0], 5);
    EXPECT_EQ(cpu_read32(0x151000), 0x60005u);
    char name[13] = {};
    cpu_copy_from_memory(name, 0x151004, 12);
    EXPECT_STREQ(name, "long_event_");
    EXPECT_EQ(cpu_read32(0x151010), static_cast<uint32_t>(-3));
    EXPECT_EQ(cpu_read16(0x151014), 4u);
    EXPECT_EQ(cpu_read16(0x151016), 1u);
    EXPECT_EQ(cpu_read16(0x151018), 5u);
    EXPECT_EQ(cpu_read32(0x15101C), 0u);
}

TEST_F(EventTest, LinkUnlinkAndDelete) {
    uint32_t id = create("e", 0);
    ev(1, id);
    ev(1, id);  // at 0 already: stays 0
    EXPECT_EQ(cpu.flag_c, 0);
    EXPECT_EQ(event_state.table[1].link_count, 0u);
    cpu.a[0] = 0x150000;
    cpu.d[1] = 0;
    call(0x53);  // Ev$Link by name
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[0]), id);
    // Calls by name move A0 past the name, so it is loaded again each time. Deletion is refused
    // with 168 while the link count is 1 and succeeds after the unlink below.
    cpu.a[0] = 0x150000;
    cpu.d[1] = 3;
    call(0x53);
    EXPECT_EQ(d1w(), 168u);
    ev(1, id);
    cpu.a[0] = 0x150000;
    cpu.d[1] = 3;
    call(0x53);
    EXPECT_EQ(cpu.flag_c, 0);
    EXPECT_EQ(event_state.table[1].in_use, 0u);
}

TEST_F(EventTest, SignalDuringAWaitRunsTheRoutineAndRetriesTheWait) {
    ProcessDescriptor* p = new_running_process();
    p->intercept_routine = 0x100800;
    uint32_t id = create("e", 0);
    signal_send(1, 40);
    p->signal_mask = 0;
    // The value 0 is outside 5 to 5, so the wait would block, but the pending signal diverts the
    // PC to the routine. Saving the TRAP's own address makes the wait start over afterwards.
    EXPECT_EQ(ev(4, id, 5, 5), PC_ALREADY_SET);
    EXPECT_EQ(cpu.pc, 0x100800u);
    EXPECT_EQ(p->contexts[0].pc, 0x100500u);  // the wait's own TRAP
}

}  // namespace
