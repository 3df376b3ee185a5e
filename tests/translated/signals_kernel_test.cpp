// Signal groups on a booted kernel: the dispatcher installed as the
// process's intercept routine, a group with handlers set, and signals sent
// to the own process; the kernel delivers each when F$Send returns, the
// intercept entry calls the dispatcher, and F$RTE resumes the sender. The
// queue's post is a stand-in that records what it is given.
#include "tests/translated/service_standins.h"
#include "tests/translated/wrapper_fixture.h"

namespace {


constexpr uint32_t kSkInstallDispatcher = 0x11a0ae, kSkAllocateCodes = 0x11a162, kSkSetHandler = 0x11a370,
                   kSkSendToSelf = 0x11a450;

struct SignalsOnKernel : WrapperTest {
    void SetUp() override {
        WrapperTest::SetUp();
        if (!load_code()) GTEST_SKIP() << "no 68k assembler on this host";
        std::string error;
        ASSERT_TRUE(service_standins::place(error)) << error;
    }
    void TearDown() override {
        service_standins::forget();
        WrapperTest::TearDown();
    }
};

TEST_F(SignalsOnKernel, GroupsDispatchAtOnceOrThroughTheQueue) {
    for (bool mode : {false, true}) {
        SCOPED_TRACE(mode ? "interpreted" : "translated");
        interpreted = mode;
        service_standins::clear_data();
        cpu_write16(a6 - 0x6a6a, 50);  // the queue's capacity, none queued
        cpu_write32(a6 - 0x6a5e, 0);
        call(kSkInstallDispatcher, 0);
        const uint32_t base = call(kSkAllocateCodes, 3);
        ASSERT_EQ(base & 0xFF, 0u);
        ASSERT_EQ(call(kSkSetHandler, base + 2, service_standins::kHandler, {0xA46, 1}), 0u);
        ASSERT_EQ(call(kSkSetHandler, base + 1, service_standins::kHandler, {0xB57, 0}), 0u);

        // At once, inside the intercept: the sender's errno survives the handler's.
        EXPECT_EQ(call(kSkSendToSelf, base + 2), process->pid);
        EXPECT_FALSE(waiting);
        EXPECT_EQ(cpu_read32(service_standins::kHandlerCalls), 1u);
        EXPECT_EQ(cpu_read32(service_standins::kHandlerTag), 0xf5020000u | (base + 2));
        EXPECT_EQ(cpu_read32(service_standins::kHandlerArgument), 0xA46u);
        EXPECT_EQ(cpu_read32(service_standins::kHandlerInside), 1u);
        EXPECT_EQ(errno_value(), kErrnoUnset);

        // Posted: the queue gets the handler with its tag and argument.
        EXPECT_EQ(call(kSkSendToSelf, base + 1), process->pid);
        EXPECT_EQ(cpu_read32(service_standins::kHandlerCalls), 1u);
        EXPECT_EQ(cpu_read32(service_standins::kPostEnd), service_standins::kPostLog + 12);
        EXPECT_EQ(cpu_read32(service_standins::kPostLog), 0xf5010000u | (base + 1));
        EXPECT_EQ(cpu_read32(service_standins::kPostLog + 4), service_standins::kHandler);
        EXPECT_EQ(cpu_read32(service_standins::kPostLog + 8), 0xB57u);

        // The group's default (the nop, at once) and a code no group owns:
        // nothing is called or posted.
        for (uint32_t code : {base + 5, base + 0x100}) {
            EXPECT_EQ(call(kSkSendToSelf, code), process->pid);
            EXPECT_EQ(cpu_read32(service_standins::kHandlerCalls), 1u);
            EXPECT_EQ(cpu_read32(service_standins::kPostEnd), service_standins::kPostLog + 12);
        }
        EXPECT_EQ(process->signal_mask, 0u);

        // The queue full: the signal to be posted is dropped and the
        // sender's errno stays as it was.
        cpu_write16(a6 - 0x6a6a, 50);
        cpu_write32(a6 - 0x6a5e, 50);
        cpu_write32(service_standins::kQueueFull, 1);
        capture();
        EXPECT_EQ(call(kSkSendToSelf, base + 1), process->pid);
        captured();
        EXPECT_EQ(errno_value(), kErrnoUnset);
        EXPECT_EQ(cpu_read32(service_standins::kPostEnd), service_standins::kPostLog + 12);
        cpu_write32(a6 - 0x6a5e, 0);
    }
}

}  // namespace
