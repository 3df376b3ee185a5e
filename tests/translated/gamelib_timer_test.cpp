// The timer service on a booted kernel, translated and on the interpreter:
// created, armed through the kernel's F$Alarm, its signal sent when the
// alarm is due, a cycle run as the deferred-call loop runs it (re-arming,
// drawing, switching, handlers), stopped with its completion posted, and
// the declared changes: a refused alarm reported, and the control block
// given back when the object array is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os9/alarm.h"
#include "os9/memory_pool.h"
#include "tests/translated/gamelib_standins.h"
#include "tests/translated/wrapper_fixture.h"

namespace {


constexpr uint32_t kTimerInit = 0x116f9c, kTimerSignal = 0x11709a, kTimerArm = 0x117264, kTimerStop = 0x11733a,
                   kTimerAppend = 0x116f38, kTimerAlloc = 0x116e04;
constexpr uint32_t kBuffer0 = 0x60000, kBuffer1 = 0x70000, kTicksPerHundredth = 40000;
constexpr uint32_t kTimerTag = 0x44000000;

struct GamelibTimerKernel : WrapperTest, ::testing::WithParamInterface<bool> {
    void SetUp() override {
        WrapperTest::SetUp();
        if (!load_code()) GTEST_SKIP() << "no 68k assembler on this host";
        std::string error;
        ASSERT_TRUE(gamelib_standins::standins_install(error)) << error;
        interpreted = GetParam();
    }

    const AlarmRecord* active_alarm() const {
        const AlarmRecord* found = nullptr;
        int count = 0;
        for (const AlarmRecord& a : alarm_state.table)
            if (a.active) found = &a, count++;
        EXPECT_LE(count, 1);
        return found;
    }
    uint32_t object_log_entries() const { return (cpu_read32(gamelib_standins::kObjectLogCell) - gamelib_standins::kObjectLog) / 20; }
    uint32_t object_log(uint32_t entry, uint32_t field) const { return cpu_read32(gamelib_standins::kObjectLog + entry * 20 + field * 4); }
};

TEST_P(GamelibTimerKernel, ArmFireCycleAndStop) {
    const uint32_t area = mem_alloc(0x1000);
    gamelib_standins::standin_memory(area, 2);
    cpu_write32(gamelib_standins::kSignalCodeCell, 0xAB120123);  // zero-extended from its low word
    const uint32_t block = call(kTimerInit, 32, 60, {0x80, kBuffer0, kBuffer1, 7, 0x0055});
    ASSERT_EQ(block, area);
    EXPECT_EQ(cpu_read16(block), 8u);
    EXPECT_EQ(cpu_read32(block + 36), area + 70);
    EXPECT_EQ(cpu_read32(block + 32), area + 70);
    EXPECT_EQ(cpu_read32(block + 40), 32u);
    EXPECT_EQ(cpu_read32(block + 48), 0x0123u);
    const uint32_t handler[] = {0x0123, kTimerSignal, block, 0};  // posted from the loop, not run in the intercept
    for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(cpu_read32(gamelib_standins::kHandlerArgs + 4 * i), handler[i]) << i;
    EXPECT_EQ(active_alarm(), nullptr);

    // Two objects: one drawn, one whose handler runs.
    const uint32_t drawn = call(kTimerAlloc, block, gamelib_standins::kLogCall, {0, 0, 0, 0, 3, 0, 0});
    const uint32_t handled = call(kTimerAlloc, block, 0, {0, 0, gamelib_standins::kLogCall, 0, 4, 0, 0});
    cpu_write32(drawn + 2, 0x1234);
    call(kTimerAppend, block, drawn);
    call(kTimerAppend, block, handled);

    // Armed: a one-shot alarm with the service's signal, six hundredths on.
    const int64_t armed_at = cpu.clock;
    EXPECT_EQ(call(kTimerArm, block, 6, {0, gamelib_standins::kSwitchReady, 0, 0xC0FFEE}), 0u);
    EXPECT_EQ(cpu_read16(block), 1u);
    EXPECT_EQ(cpu_read32(block + 62), 0xC0FFEEu);  // the callers' fourth long
    const AlarmRecord* alarm = active_alarm();
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->signal, 0x0123u);
    EXPECT_EQ(alarm->owner_pid, process->pid);
    EXPECT_EQ(alarm->period, 0);
    EXPECT_GE(alarm->due_time, armed_at + 6 * kTicksPerHundredth);
    EXPECT_LE(alarm->due_time, cpu.clock + 6 * kTicksPerHundredth);

    // Due: the signal waits for the process; the loop then runs the cycle.
    cpu.clock = alarm->due_time;
    alarm_service();
    EXPECT_EQ(active_alarm(), nullptr);
    ASSERT_EQ(process->queued_signals, 1u);
    EXPECT_EQ(process->signal_queue[0], 0x0123u);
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
    EXPECT_EQ(call(kTimerStop, block, gamelib_standins::kLogCall, {0x77}), 0u);
    cpu.clock = alarm->due_time;
    alarm_service();
    EXPECT_EQ(process->queued_signals, 1u);
    call(kTimerSignal, kTimerTag, block);
    EXPECT_EQ(cpu_read16(block), 8u);
    EXPECT_EQ(active_alarm(), nullptr);
    EXPECT_EQ(object_log_entries(), 3u);  // nothing drawn
    const uint32_t posted[] = {kTimerTag, gamelib_standins::kLogCall, 0x77};
    for (uint32_t i = 0; i < 3; i++) EXPECT_EQ(cpu_read32(gamelib_standins::kPostLog + 4 * i), posted[i]) << i;
}

// The game ignores a refused alarm; the arm now returns -1 with the kernel's
// error, and both refusals are logged.
TEST_P(GamelibTimerKernel, RefusedAlarmIsReported) {
    const uint32_t block = kName + 0x100;
    cpu_write32(block + 48, 0x0123);
    cpu_write16(block + 52, 1);
    cpu_write32(block + 54, gamelib_standins::kSwitchReady);
    for (AlarmRecord& a : alarm_state.table) a.active = 1, a.due_time = INT64_MAX;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(call(kTimerArm, block, 6, {0, gamelib_standins::kSwitchReady, 0, 0}), 0xFFFFFFFFu);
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
    const uint32_t area = mem_alloc(0x100);
    mem_alloc(0x10);  // keeps the area from merging with the pool's free end
    gamelib_standins::standin_memory(area, 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(call(kTimerInit, 32, 60, {0x80, kBuffer0, kBuffer1, 7, 0}), 0u);
    const std::string log = ::testing::internal::GetCapturedStderr();
    bool returned = false;
    for (uint32_t i = 0; i < mem_pool_state.free_count; i++)
        returned |= mem_pool_state.free_list[i].start == area && mem_pool_state.free_list[i].size == 80;
    EXPECT_TRUE(returned) << "the 70-byte block is not free";
    EXPECT_NE(log.find("no memory for its objects"), std::string::npos) << log;

    // A refused control block and a null buffer give nothing back.
    const uint32_t free_ranges = mem_pool_state.free_count;
    gamelib_standins::standin_memory(0, 5);
    EXPECT_EQ(call(kTimerInit, 32, 60, {0x80, kBuffer0, kBuffer1, 7, 0}), 0u);
    EXPECT_EQ(call(kTimerInit, 32, 60, {0x80, 0, kBuffer1, 7, 0}), 0u);
    EXPECT_EQ(mem_pool_state.free_count, free_ranges);
}

INSTANTIATE_TEST_SUITE_P(BothModes, GamelibTimerKernel, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "interpreted" : "translated"; });

}  // namespace
