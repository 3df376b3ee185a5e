// The timer service on a booted kernel, translated and on the interpreter:
// created, armed through the kernel's F$Alarm, its signal sent when the
// alarm is due, a cycle run as the deferred-call loop runs it (re-arming,
// drawing, switching, handlers), stopped with its completion posted, and
// the declared changes: a refused alarm reported, and the control block
// given back when the object array is refused. The service's callees (the
// deferred-call post, coloured memory, signal groups) are the module's own
// on the booted kernel; the objects' routines are the test's, outside the
// module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os9/alarm.h"
#include "os9/memory_pool.h"
#include "tests/translated/object_routines.h"
#include "tests/translated/service_fixture.h"
#include "tests/translated/wrapper_fixture.h"

namespace {


constexpr uint32_t kTimerInit = 0x116f9c, kTimerSignal = 0x11709a, kTimerArm = 0x117264, kTimerStop = 0x11733a,
                   kTimerAppend = 0x116f38, kTimerAlloc = 0x116e04;
constexpr uint32_t kBuffer0 = 0x60000, kBuffer1 = 0x70000, kTicksPerHundredth = 40000;
constexpr uint32_t kTimerTag = 0x44000000;

struct GamelibTimerKernel : WrapperTest, ::testing::WithParamInterface<bool> {
    void SetUp() override {
        WrapperTest::SetUp();
        ASSERT_TRUE(load_code());
        std::string error;
        ASSERT_TRUE(object_routines::install(error)) << error;
        service_fixture::clear_data(a6);  // the deferred-call queue empty
        interpreted = GetParam();
    }

    // The blocks the kernel's F$SRqCMem handed out during the last call.
    std::vector<uint32_t> granted() const {
        std::vector<uint32_t> blocks;
        for (const KernelCall& c : calls)
            if (c.code == 0x5C && !c.carry_after) blocks.push_back(c.a_after[2]);
        return blocks;
    }
    bool free_in_pool(uint32_t block, uint32_t size) const {
        for (uint32_t i = 0; i < mem_pool_state.free_count; i++) {
            const auto& r = mem_pool_state.free_list[i];
            if (r.start <= block && block + size <= r.start + r.size) return true;
        }
        return false;
    }

    const AlarmRecord* active_alarm() const {
        const AlarmRecord* found = nullptr;
        int count = 0;
        for (const AlarmRecord& a : alarm_state.table)
            if (a.active) found = &a, count++;
        EXPECT_LE(count, 1);
        return found;
    }
    uint32_t object_log_entries() const { return (cpu_read32(object_routines::kObjectLogCell) - object_routines::kObjectLog) / 20; }
    uint32_t object_log(uint32_t entry, uint32_t field) const { return cpu_read32(object_routines::kObjectLog + entry * 20 + field * 4); }
};

TEST_P(GamelibTimerKernel, ArmFireCycleAndStop) {
    const uint32_t id = cpu_read8(a6 - 0x6ab2) + 1u;  // the next signal group
    const uint32_t block = call(kTimerInit, 32, 60, {0x80, kBuffer0, kBuffer1, 7, 0x0055});
    const std::vector<uint32_t> blocks = granted();  // the control block, the objects, the group
    ASSERT_EQ(blocks.size(), 3u);
    ASSERT_EQ(block, blocks[0]);
    EXPECT_EQ(cpu_read16(block), 8u);
    EXPECT_EQ(cpu_read32(block + 36), blocks[1]);
    EXPECT_EQ(cpu_read32(block + 32), blocks[1]);
    EXPECT_EQ(cpu_read32(block + 40), 32u);
    EXPECT_EQ(cpu_read32(block + 48), id << 8);  // the group's code, zero-extended
    // The group's handler for every code: the cycle, posted from the loop
    // (not run in the intercept), with the control block.
    const uint32_t group = cpu_read32(a6 - 0x6ab0 + 4 * (id & 15));
    ASSERT_EQ(group, blocks[2]);
    for (uint32_t entry : {group + 8, group + 18}) {
        EXPECT_EQ(cpu_read32(entry), kTimerSignal);
        EXPECT_EQ(cpu_read32(entry + 4), block);
        EXPECT_EQ(cpu_read8(entry + 8), 0u);
    }
    EXPECT_EQ(active_alarm(), nullptr);

    // Two objects: one drawn, one whose handler runs.
    const uint32_t drawn = call(kTimerAlloc, block, object_routines::kLogCall, {0, 0, 0, 0, 3, 0, 0});
    const uint32_t handled = call(kTimerAlloc, block, 0, {0, 0, object_routines::kLogCall, 0, 4, 0, 0});
    cpu_write32(drawn + 2, 0x1234);
    call(kTimerAppend, block, drawn);
    call(kTimerAppend, block, handled);

    // Armed: a one-shot alarm with the service's signal, six hundredths on.
    const int64_t armed_at = cpu.clock;
    EXPECT_EQ(call(kTimerArm, block, 6, {0, object_routines::kSwitchReady, 0, 0xC0FFEE}), 0u);
    EXPECT_EQ(cpu_read16(block), 1u);
    EXPECT_EQ(cpu_read32(block + 62), 0xC0FFEEu);  // the callers' fourth long
    const AlarmRecord* alarm = active_alarm();
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->signal, id << 8);
    EXPECT_EQ(alarm->owner_pid, process->pid);
    EXPECT_EQ(alarm->period, 0);
    EXPECT_GE(alarm->due_time, armed_at + 6 * kTicksPerHundredth);
    EXPECT_LE(alarm->due_time, cpu.clock + 6 * kTicksPerHundredth);

    // Due: the signal waits for the process; the loop then runs the cycle.
    cpu.clock = alarm->due_time;
    alarm_service();
    EXPECT_EQ(active_alarm(), nullptr);
    ASSERT_EQ(process->queued_signals, 1u);
    EXPECT_EQ(process->signal_queue[0], id << 8);
    process->queued_signals = 0;
    const int64_t cycle_at = cpu.clock;
    call(kTimerSignal, kTimerTag, block);
    alarm = active_alarm();
    ASSERT_NE(alarm, nullptr);  // re-armed first
    EXPECT_GE(alarm->due_time, cycle_at + 6 * kTicksPerHundredth);
    // Logged: the draw (object, position, word, buffer 0), the switch
    // (block, its value, buffer 0, index 0), the handler (object, value).
    ASSERT_EQ(object_log_entries(), 3u);
    const uint32_t draw[] = {drawn, 0x1234, 3, kBuffer0};
    for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(object_log(0, i), draw[i]) << i;
    const uint32_t switched[] = {block, 0x55, kBuffer0, 0};
    for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(object_log(1, i), switched[i]) << i;
    EXPECT_EQ(object_log(2, 0), handled);
    EXPECT_EQ(cpu_read32(drawn + 6), 0x1234u);   // drawn into buffer 0
    EXPECT_EQ(cpu_read16(block + 20), 1u);       // buffer 1 next

    // Stopped: the pending alarm's cycle posts the completion and arms nothing.
    EXPECT_EQ(call(kTimerStop, block, object_routines::kLogCall, {0x77}), 0u);
    cpu.clock = alarm->due_time;
    alarm_service();
    EXPECT_EQ(process->queued_signals, 1u);
    call(kTimerSignal, kTimerTag, block);
    EXPECT_EQ(cpu_read16(block), 8u);
    EXPECT_EQ(active_alarm(), nullptr);
    EXPECT_EQ(object_log_entries(), 3u);  // nothing drawn
    const std::vector<service_fixture::Posted> posted = service_fixture::queued(a6);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].tag, kTimerTag);
    EXPECT_EQ(posted[0].function, object_routines::kLogCall);
    EXPECT_EQ(posted[0].argument, 0x77u);
}

// The game ignores a refused alarm; the arm now returns -1 with the kernel's
// error, and both refusals are logged.
TEST_P(GamelibTimerKernel, RefusedAlarmIsReported) {
    const uint32_t block = kName + 0x100;
    cpu_write32(block + 48, 0x0123);
    cpu_write16(block + 52, 1);
    cpu_write32(block + 54, object_routines::kSwitchReady);
    for (AlarmRecord& a : alarm_state.table) a.active = 1, a.due_time = INT64_MAX;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(call(kTimerArm, block, 6, {0, object_routines::kSwitchReady, 0, 0}), 0xFFFFFFFFu);
    EXPECT_EQ(errno_value(), kNoRam);
    EXPECT_EQ(cpu_read16(block), 1u);  // armed all the same, as the game leaves it
    call(kTimerSignal, kTimerTag, block);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("timer service: its alarm was refused (error 207)"), std::string::npos) << log;
    EXPECT_NE(log.find("timer service: the next alarm was refused (error 207)"), std::string::npos) << log;
    EXPECT_EQ(object_log_entries(), 1u);  // the cycle went on: the switch
}

// When the object array is refused, the control block goes back to the pool
// and the result is 0, as before.
TEST_P(GamelibTimerKernel, RefusedArrayGivesTheBlockBack) {
    answers = {{1, kNoRam}};  // the kernel's second call: the objects' memory
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(call(kTimerInit, 32, 60, {0x80, kBuffer0, kBuffer1, 7, 0}), 0u);
    const std::string log = ::testing::internal::GetCapturedStderr();
    const std::vector<uint32_t> blocks = granted();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(free_in_pool(blocks[0], 70)) << "the 70-byte block is not free";
    EXPECT_NE(log.find("no memory for its objects"), std::string::npos) << log;

    // A refused control block and a null buffer give nothing back.
    const uint32_t free_ranges = mem_pool_state.free_count;
    answers = {{0, kNoRam}};
    EXPECT_EQ(call(kTimerInit, 32, 60, {0x80, kBuffer0, kBuffer1, 7, 0}), 0u);
    EXPECT_EQ(call(kTimerInit, 32, 60, {0x80, 0, kBuffer1, 7, 0}), 0u);
    EXPECT_EQ(mem_pool_state.free_count, free_ranges);
}

INSTANTIATE_TEST_SUITE_P(BothModes, GamelibTimerKernel, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "interpreted" : "translated"; });

}  // namespace
