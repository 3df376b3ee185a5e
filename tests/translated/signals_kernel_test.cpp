// Signal groups on a booted kernel: the dispatcher installed as the
// process's intercept routine, a group with handlers set, and signals sent
// to the own process; the kernel delivers each when F$Send returns, the
// intercept entry calls the dispatcher, and F$RTE resumes the sender. A
// handler to be posted goes into the deferred-call queue by the module's
// own post.
#include "tests/translated/service_fixture.h"
#include "tests/translated/wrapper_fixture.h"

namespace {


constexpr uint32_t kSkInstallDispatcher = 0x11a0ae, kSkAllocateCodes = 0x11a162, kSkSetHandler = 0x11a370,
                   kSkSendToSelf = 0x11a450;

struct SignalsOnKernel : WrapperTest {
    void SetUp() override {
        WrapperTest::SetUp();
        ASSERT_TRUE(load_code());
        std::string error;
        ASSERT_TRUE(service_fixture::place(error)) << error;
    }
};

TEST_F(SignalsOnKernel, GroupsDispatchAtOnceOrThroughTheQueue) {
    for (bool mode : {false, true}) {
        SCOPED_TRACE(mode ? "interpreted" : "translated");
        interpreted = mode;
        service_fixture::clear_data(a6);  // the queue empty
        call(kSkInstallDispatcher, 0);
        const uint32_t base = call(kSkAllocateCodes, 3);
        ASSERT_EQ(base & 0xFF, 0u);
        ASSERT_EQ(call(kSkSetHandler, base + 2, service_fixture::kHandler, {0xA46, 1}), 0u);
        ASSERT_EQ(call(kSkSetHandler, base + 1, service_fixture::kHandler, {0xB57, 0}), 0u);

        // At once, inside the intercept: the sender's errno survives the handler's.
        EXPECT_EQ(call(kSkSendToSelf, base + 2), process->pid);
        EXPECT_FALSE(waiting);
        EXPECT_EQ(cpu_read32(service_fixture::kHandlerCalls), 1u);
        EXPECT_EQ(cpu_read32(service_fixture::kHandlerTag), 0xf5020000u | (base + 2));
        EXPECT_EQ(cpu_read32(service_fixture::kHandlerArgument), 0xA46u);
        EXPECT_EQ(cpu_read32(service_fixture::kHandlerInside), 1u);
        EXPECT_EQ(errno_value(), kErrnoUnset);

        // Posted: the queue gets the handler with its tag and argument.
        EXPECT_EQ(call(kSkSendToSelf, base + 1), process->pid);
        EXPECT_EQ(cpu_read32(service_fixture::kHandlerCalls), 1u);
        ASSERT_EQ(service_fixture::queued(a6).size(), 1u);
        EXPECT_EQ(service_fixture::queued(a6)[0].tag, 0xf5010000u | (base + 1));
        EXPECT_EQ(service_fixture::queued(a6)[0].function, service_fixture::kHandler);
        EXPECT_EQ(service_fixture::queued(a6)[0].argument, 0xB57u);

        // The group's default (the nop, at once) and a code no group owns:
        // nothing is called or posted.
        for (uint32_t code : {base + 5, base + 0x100}) {
            EXPECT_EQ(call(kSkSendToSelf, code), process->pid);
            EXPECT_EQ(cpu_read32(service_fixture::kHandlerCalls), 1u);
            EXPECT_EQ(service_fixture::queued(a6).size(), 1u);
        }
        EXPECT_EQ(process->signal_mask, 0u);

        // The queue full: the signal to be posted is dropped and the
        // sender's errno stays as it was.
        service_fixture::fill_queue(a6);
        const uint32_t tail = cpu_read32(a6 - service_fixture::kQueueTail);
        capture();
        EXPECT_EQ(call(kSkSendToSelf, base + 1), process->pid);
        captured();
        EXPECT_EQ(errno_value(), kErrnoUnset);
        EXPECT_EQ(cpu_read32(a6 - service_fixture::kQueueCount), service_fixture::kCapacity);
        EXPECT_EQ(cpu_read32(a6 - service_fixture::kQueueTail), tail);
        EXPECT_EQ(cpu_read32(service_fixture::kRing + 12), 0u) << "nothing written past the one call queued";
    }
}

}  // namespace
