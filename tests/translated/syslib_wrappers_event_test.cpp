// The event wrappers on a booted kernel's events: F$Event with the
// sub-function in D1, and each group's own way with D1 on return.
#include "tests/translated/wrapper_fixture.h"

namespace {

constexpr uint32_t kNoEvent = 167, kEventBusy = 168;

struct EventWrappers : WrapperTest {
    uint32_t name = 0, other = 0;
    void SetUp() override {
        WrapperTest::SetUp();
        name = kName;
        other = kName + 0x20;
        put_text(name, "tick");
        put_text(other, "none");
    }
    uint32_t create(int32_t value) {
        const uint32_t id = call(0x11d0e2, static_cast<uint32_t>(value), 1, {2, name});
        EXPECT_NE(id, 0xFFFFFFFFu);
        return id;
    }
};

TEST_F(EventWrappers, CreateLinkInfoUnlinkDelete) {
    const uint32_t id = create(5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(ticks, 11);
    const KernelCall& creat = calls[0];
    EXPECT_EQ(creat.code, 0x53u);
    EXPECT_EQ(creat.d[0], 5u);
    EXPECT_EQ(creat.d[1], 2u);  // Ev$Creat
    EXPECT_EQ(creat.d[2], 1u);  // the wait increment
    EXPECT_EQ(creat.d[3], 2u);  // the signal increment
    EXPECT_EQ(creat.a[0], name);
    const std::vector<Case> cases = {
        // Create again: D1 comes back as the kernel left it, the error.
        {"creat fails", 0x11d0e2, 5, 1, {2, name}, 0x53, {}, 0xFFFFFFFF, kEventBusy, 13, {D2, D3, A0}},
        {"link", 0x11d10c, name, 0x77, {}, 0x53, {{A0, name}, {D1, 0}}, id, {}, 9, {D1, D2, D3, A0}},
        {"link fails", 0x11d10c, other, 0x77, {}, 0x53, {}, 0xFFFFFFFF, kNoEvent, 11, {D1, D2, D3, A0}},
        {"info", 0x11d148, 0, kBuffer, {}, 0x53, {{A0, kBuffer}, {D1, 7}, {D0, 0}}, 0, {}, 10, {D2, D3, A0}},
        {"unlnk", 0x11d12e, id, 0x77, {}, 0x53, {{D0, id}, {D1, 1}}, id, {}, 9, {D1, D2, D3, A0}},
        {"delet while linked", 0x11d13a, name, 0x77, {}, 0x53, {{A0, name}, {D1, 3}}, 0xFFFFFFFF, kEventBusy, 12,
         {D1, D2, D3, A0}},
        {"unlnk", 0x11d12e, id, 0x77, {}, 0x53, {}, id, {}, 9, {D1, D2, D3, A0}},
        {"delet", 0x11d13a, name, 0x77, {}, 0x53, {}, name, {}, 10, {D1, D2, D3, A0}},
        {"unlnk fails", 0x11d12e, id, 0x77, {}, 0x53, {}, 0xFFFFFFFF, kNoEvent, 11, {D1, D2, D3, A0}},
        {"info fails", 0x11d148, 60, kBuffer, {}, 0x53, {}, 0xFFFFFFFF, kNoEvent, 12, {D2, D3, A0}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(EventWrappers, SignalReadSetPulse) {
    const uint32_t id = create(5);
    const uint32_t bad = id + 100;
    const std::vector<Case> cases = {
        // Ev$Signl: bit 15 of the flags signals every waiter; D1 is the result.
        {"signl", 0x11d156, id, 0x8000, {}, 0x53, {{D1, 0x8008}}, 0x8008, {}, 7, {D2, D3, A0}},
        {"signl", 0x11d156, id, 0, {}, 0x53, {{D1, 8}}, 8, {}, 7, {D2, D3, A0}},
        {"read", 0x11d170, id, 0x77, {}, 0x53, {{D1, 6}}, 9, {}, 9, {D1, D2, D3, A0}},
        {"read fails", 0x11d170, bad, 0x77, {}, 0x53, {}, 0xFFFFFFFF, kNoEvent, 11, {D1, D2, D3, A0}},
        // Set and set-relative give the value before; only the flags' low word counts.
        {"set", 0x11d198, id, 7, {0x8000}, 0x53, {{D1, 0x800A}, {D2, 7}}, 9, {}, 12, {D2, D3, A0}},
        {"set", 0x11d198, id, 3, {0x00010000}, 0x53, {{D1, 0x000A}, {D2, 3}}, 7, {}, 12, {D2, D3, A0}},
        {"setr", 0x11d1a2, id, 2, {0}, 0x53, {{D1, 11}, {D2, 2}}, 3, {}, 11, {D2, D3, A0}},
        {"pulse", 0x11d18e, id, 9, {0}, 0x53, {{D1, 9}, {D2, 9}}, 9, {}, 12, {D2, D3, A0}},
        {"read", 0x11d170, id, 0x77, {}, 0x53, {}, 5, {}, 9, {D1, D2, D3, A0}},
        {"set fails", 0x11d198, bad, 7, {0}, 0x53, {}, 0xFFFFFFFF, kNoEvent, 14, {D2, D3, A0}},
        {"setr fails", 0x11d1a2, bad, 7, {0}, 0x53, {}, 0xFFFFFFFF, kNoEvent, 13, {D2, D3, A0}},
    };
    for (const Case& c : cases) check(c);
    // Group 3 fails with -1 in D1 as well as in D0.
    EXPECT_EQ(call(0x11d156, bad, 0), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0xFFFFFFFFu);
    EXPECT_EQ(errno_value(), kNoEvent);
    EXPECT_EQ(ticks, 9);
    // A failed pulse returns the flags of the restored D2, not of the -1.
    cpu.d[2] = 0;
    EXPECT_EQ(call(0x11d18e, bad, 1, {0}), 0xFFFFFFFFu);
    EXPECT_EQ(cpu.flag_z, 1);
    EXPECT_EQ(cpu.flag_n, 0);
    EXPECT_EQ(ticks, 14);
}

TEST_F(EventWrappers, WaitReturnsTheValueInD0AndD1) {
    const uint32_t id = create(1);
    const std::vector<Case> cases = {
        {"wait", 0x11d1c6, id, 1, {1}, 0x53, {{D1, 4}, {D2, 1}, {D3, 1}}, 1, {}, 11, {D2, D3, A0}},
        {"waitr", 0x11d1ee, id, 0, {10}, 0x53, {{D1, 5}, {D2, 0}, {D3, 10}}, 2, {}, 12, {D2, D3, A0}},
        {"wait fails", 0x11d1c6, id + 100, 1, {1}, 0x53, {}, 0xFFFFFFFF, kNoEvent, 13, {D2, D3, A0}},
        {"waitr fails", 0x11d1ee, id + 100, 1, {1}, 0x53, {}, 0xFFFFFFFF, kNoEvent, 14, {D2, D3, A0}},
    };
    for (const Case& c : cases) check(c);
    EXPECT_EQ(call(0x11d1c6, id, 3, {3}), 3u);
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 3u);
}

// A wait that cannot be met leaves the process at the TRAP; entered there
// again after the event changes, the call is issued again with the same
// registers and its tick counted once more.
TEST_F(EventWrappers, WaitBlocksAtItsTrapAndIsMadeAgain) {
    const uint32_t id = create(0);
    EXPECT_EQ(call(0x11d1c6, id, 1, {1}), id);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(cpu.pc, 0x11d1d6u);
    EXPECT_EQ(process->state, static_cast<uint32_t>(kProcEventWait));
    EXPECT_EQ(ticks, 6);
    const int index = event_find(id);
    event_state.table[index].value = 1;
    event_wake_waiters(index, false);
    ASSERT_EQ(process->state, static_cast<uint32_t>(kProcReady));
    EXPECT_EQ(resume(cpu.pc), 1u);
    EXPECT_FALSE(waiting);
    EXPECT_EQ(ticks, 6);  // 12 in all, one more than without the wait
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].d[1], 4u);
    EXPECT_EQ(calls[0].d[2], 1u);
    EXPECT_EQ(calls[0].d[3], 1u);
}

// Stopped at their branch back to the group's TRAP, members finish their own
// call in the group's first routine.
TEST_F(EventWrappers, MemberStoppedAtItsBranchCompletesItsOwnCall) {
    const uint32_t id = create(0);
    const struct {
        uint32_t entry, d0, d1, trap, function;
        int64_t to_branch, total;
        uint32_t result;
    } cases[] = {
        {0x11d148, 0, kBuffer, 0x11d0f6, 7, 5, 10, 0},  // info: in sys_ev_creat
        {0x11d12e, id, 0, 0x11d118, 1, 4, 9, id},       // unlnk: in sys_ev_link
        {0x11d1ee, id, 0, 0x11d1d0, 5, 4, 12, 0},       // waitr: in sys_ev_wait
    };
    for (const auto& c : cases) {
        stop_after = c.to_branch;
        EXPECT_EQ(call(c.entry, c.d0, c.d1, {0}), c.result);
        EXPECT_EQ(first_stop, c.trap);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].d[1] & 0xFF, c.function);
        EXPECT_EQ(ticks, c.total);
    }
}

}  // namespace
