// The process, signal and intercept wrappers on a booted kernel: signals to
// other processes, waiting for children, starting modules, the ids, and the
// intercept whose entry calls the module's handler and returns through
// F$RTE.
#include "tests/translated/wrapper_fixture.h"

namespace {

constexpr uint32_t kNoProcess = 224, kNoChildren = 226, kNotAnswered = 208;
constexpr uint32_t kInterceptEntry = 0x11d54a;
constexpr int32_t kHandlerCell = -0x74a2;

struct ProcessWrappers : WrapperTest {
    uint32_t pid() const { return process->pid; }
};

TEST_F(ProcessWrappers, SignalsPrioritiesAndIds) {
    ProcessDescriptor* other = proc_alloc(0, 128);
    const uint32_t o = other->pid;
    const std::vector<Case> cases = {
        {"send", 0x11d438, o, 5, {}, 0x08, {{D0, o}, {D1, 5}}, o, {}, 8},
        {"send fails", 0x11d438, 99, 5, {}, 0x08, {}, 0xFFFFFFFF, kNoProcess, 11},
        {"sprior", 0x11d46a, o, 200, {}, 0x0D, {{D0, o}, {D1, 200}}, o, {}, 8},
        {"sprior fails", 0x11d46a, 99, 200, {}, 0x0D, {}, 0xFFFFFFFF, kNoProcess, 11},
        {"id", 0x11d4f6, 0x77, 0x77, {}, 0x0C, {}, pid(), {}, 8},
        {"id_user", 0x11d506, 0x77, 0x77, {}, 0x0C, {}, 0, {}, 10},
        // F$SUser is no call of this kernel.
        {"suser", 0x11d51c, 5, 0x77, {}, 0x1C, {{D1, 5}}, 0xFFFFFFFF, kNotAnswered, 12},
    };
    for (const Case& c : cases) check(c);
    EXPECT_EQ(other->queued_signals, 1u);
    EXPECT_EQ(other->signal_queue[0], 5u);
    EXPECT_EQ(other->priority, 200u);
    // Failures where this kernel has none.
    const struct {
        uint32_t entry;
        int64_t ticks;
    } refused[] = {{0x11d4f6, 11}, {0x11d506, 10}};
    for (const auto& c : refused) {
        answers = {Answer{0, 0x66}};
        EXPECT_EQ(call(c.entry, 0, 0), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x66u);
        EXPECT_EQ(ticks, c.ticks);
    }
}

TEST_F(ProcessWrappers, WaitForAChild) {
    EXPECT_EQ(call(0x11d448, kBuffer), 0xFFFFFFFFu);
    EXPECT_EQ(errno_value(), kNoChildren);
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(calls[0].code, 0x04u);
    EXPECT_EQ(calls[0].a[0], kBuffer);
    EXPECT_EQ(calls[0].d[0], 0u);

    // A child that has ended: its id, and its status in the long's low word.
    for (const uint32_t status : {kBuffer, 0u}) {
        ProcessDescriptor* child = proc_alloc(pid(), 128);
        proc_exit(child, 7);
        cpu_write32(kBuffer, 0xFFFFFFFF);
        EXPECT_EQ(call(0x11d448, status), child->pid);
        EXPECT_EQ(cpu_read32(kBuffer), status ? 7u : 0xFFFFFFFFu);
        EXPECT_EQ(ticks, status ? 15 : 12);
        EXPECT_EQ(errno_value(), kErrnoUnset);
    }
}

TEST_F(ProcessWrappers, ForkStartsAModuleWithItsArguments) {
    make_module(0x0F1000, "child", 0x100);
    put_text(kName, "child");
    put_text(kName + 0x20, "missing");
    const std::vector<Reg> kept = {D1, D2, D3, D4, D5, A0, A1};
    const std::vector<uint32_t> args = {kBuffer, 0x0101, 0x12340005, 0x100, 100, 2};
    const std::vector<std::pair<Reg, uint32_t>> registers = {{A0, kName}, {D2, 0x10},   {A1, kBuffer},
                                                             {D0, 0x00050101}, {D1, 0x100}, {D4, 100}};
    auto with = [&](Reg r, uint32_t value) {
        auto list = registers;
        list.push_back({r, value});
        return list;
    };
    const std::vector<Case> cases = {
        {"fork", 0x11d49a, kName, 0x10, args, 0x03, with(D3, 2), 2, {}, 27, kept},
        {"fork_three_paths", 0x11d4aa, kName, 0x10, args, 0x03, with(D3, 3), 3, {}, 25, kept},
        {"fork fails", 0x11d49a, kName + 0x20, 0x10, args, 0x03, {}, 0xFFFFFFFF, 221, 30, kept},
        {"fork_three_paths fails", 0x11d4aa, kName + 0x20, 0x10, args, 0x03, {}, 0xFFFFFFFF, 221, 28, kept},
    };
    for (const Case& c : cases) check(c);
    EXPECT_EQ(proc_find(2)->parent_pid, pid());

    // Chaining stops this system at the call; the registers are loaded
    // as for a fork, with bit 0 of the selector choosing F$Chain.
    const struct {
        uint32_t entry, paths;
    } chains[] = {{0x11d48a, 3}, {0x11d47a, 2}};
    for (const auto& c : chains) {
        EXPECT_THROW(call(c.entry, kName, 0x10, args), FatalError);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].code, 0x05u);
        EXPECT_EQ(calls[0].d[3], c.paths);
        EXPECT_EQ(calls[0].d[0], 0x00050101u);
    }
}

TEST_F(ProcessWrappers, InterceptInstallsTheEntryAndKeepsTheHandler) {
    const std::vector<Case> cases = {
        {"icpt", 0x11d52e, 0x11d4f6, 0x77, {}, 0x09, {{A0, kInterceptEntry}, {D0, 0x11d4f6}}, 0x11d4f6, {}, 11},
        {"icpt removed", 0x11d52e, 0, 0x77, {}, 0x09, {{A0, 0}, {D0, 0}}, 0, {}, 12},
    };
    check(cases[0]);
    EXPECT_EQ(cpu_read32(a6 + kHandlerCell), 0x11d4f6u);
    EXPECT_EQ(process->intercept_routine, kInterceptEntry);
    EXPECT_EQ(process->intercept_a6, a6);
    check(cases[1]);
    EXPECT_EQ(cpu_read32(a6 + kHandlerCell), 0u);
    EXPECT_EQ(process->intercept_routine, 0u);
    // The handler is kept even when F$Icpt fails.
    answers = {Answer{0, 0x66}};
    EXPECT_EQ(call(0x11d52e, 0x11d4f6), 0xFFFFFFFFu);
    EXPECT_EQ(cpu_read32(a6 + kHandlerCell), 0x11d4f6u);
    EXPECT_EQ(ticks, 14);
}

// A signal to itself, delivered after the F$Send: the intercept entry calls
// the handler (here sys_f_id) with the signal in D0 and D1, and F$RTE goes
// back to the interrupted wrapper, which returns as usual.
TEST_F(ProcessWrappers, DeliveredSignalRunsTheHandlerAndReturnsThroughRte) {
    call(0x11d52e, 0x11d4f6);
    cpu.d[5] = 0x5555;
    EXPECT_EQ(call(0x11d438, pid(), 5), pid());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].code, 0x08u);
    EXPECT_EQ(calls[1].code, 0x0Cu);  // the handler's call
    EXPECT_EQ(calls[1].d[0], 5u);
    EXPECT_EQ(calls[1].d[1], 5u);
    EXPECT_EQ(calls[1].a[6], a6);
    EXPECT_EQ(calls[2].code, 0x1Eu);
    EXPECT_EQ(calls[2].trap, 0x11d552u);
    // From the entry to the handler's first instruction 3 ticks; the handler
    // (sys_f_id) 8; the F$RTE 1; then the rest of sys_f_send.
    EXPECT_EQ(calls[2].clock - calls[0].clock, 3 + 8 + 1);
    EXPECT_EQ(ticks, 8 + 12);
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[5]), 0x5555u);
    EXPECT_EQ(process->signal_mask, 0u);
    EXPECT_EQ(process->contexts_in_use, 0u);
    EXPECT_EQ(errno_value(), kErrnoUnset);
}

}  // namespace
