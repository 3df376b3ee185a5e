#include "tests/translated/wrapper_fixture.h"

#include "machine/dispatch.h"
#include "machine/hooks.h"
#include "machine/interp.h"
#include "tests/translated/module_code.h"

namespace {

WrapperTest* current_test = nullptr;

uint32_t answer(const WrapperTest::Answer& a, uint32_t next) {
    if (a.error) return os9_fail(*a.error, next);
    for (const auto& [r, value] : a.registers) current_test->set_reg(r, value);
    return os9_ok(next);
}

// In front of the kernel: records the call and its registers (before it
// runs, since some calls do not come back), or answers it when the test asks.
uint32_t recording_trap0(uint32_t code, uint32_t next) {
    if (code == 0xF0 && next == WrapperTest::kReturn + 4) {
        // The interpreter came back to the caller, whose TRAP ends the run
        // and is not the routine's tick.
        cpu.clock -= 1;
        cpu.pc = WrapperTest::kReturn;
        return PC_ALREADY_SET;
    }
    std::vector<KernelCall>& calls = current_test->calls;
    const WrapperTest::Answer* given = nullptr;
    for (const WrapperTest::Answer& a : current_test->answers)
        if (a.call == calls.size()) given = &a;
    calls.push_back(KernelCall{code, next - 4, {}, {}, {}, {}, false, cpu.clock});
    const size_t index = calls.size() - 1;
    for (int i = 0; i < 8; i++) calls[index].d[i] = static_cast<uint32_t>(cpu.d[i]), calls[index].a[i] = cpu.a[i];
    const uint32_t result = given ? answer(*given, next) : os9_trap0(code, next);
    KernelCall& call = calls[index];
    for (int i = 0; i < 8; i++) call.d_after[i] = static_cast<uint32_t>(cpu.d[i]), call.a_after[i] = cpu.a[i];
    call.carry_after = cpu.flag_c != 0;
    return result;
}

}  // namespace

void WrapperTest::SetUp() {
    IoTest::SetUp();
    dispatch_build_table();
    make_module(kModule, "wrappers", 0, 0x9000, 0x1000);
    process = new_running_process();
    proc_setup_memory(process, kModule, 0, 0, 0, 3);
    const int64_t clock = cpu.clock;
    cpu = process->saved;
    cpu.clock = clock;
    cpu.deadline = INT64_MAX;
    a6 = cpu.a[6];
    dispatch_state.expected_a6 = a6;
    current_test = this;
    machine_trap0 = recording_trap0;
    cpu_write16(kReturn, 0x4E40);  // TRAP #0 with code 0xF0: the interpreter's way back
    cpu_write16(kReturn + 2, 0x00F0);
}

bool WrapperTest::load_code() {
    std::string error;
    EXPECT_TRUE(load_translated_unit_code(error)) << error;
    return error.empty();
}

void WrapperTest::TearDown() {
    dispatch_state.interp_all = 0;
    dispatch_build_table();  // forgets a map that ran stand-ins on the interpreter
    os9_install_machine_hooks();
    current_test = nullptr;
    IoTest::TearDown();
}

uint32_t WrapperTest::run(uint32_t pc) {
    const int64_t start = cpu.clock;
    if (stop_after >= 0) cpu.deadline = start + stop_after;
    waiting = false;
    first_stop = 0;
    dispatch_state.interp_all = interpreted ? 1 : 0;
    for (int guard = 0; pc != kReturn; guard++) {
        if (guard > 100000) throw std::runtime_error("the call does not return");
        uint32_t address = pc;
        TranslatedRoutine routine = interpreted ? nullptr : dispatch_resolve(address);
        const uint32_t result = routine ? routine(address) : interp_run(address);
        pc = result == PC_ALREADY_SET ? cpu.pc : result;
        if (cpu.slice_expired) {
            cpu.slice_expired = 0;
            cpu.deadline = INT64_MAX;
            if (!first_stop) first_stop = pc;
            if (pause_at_stop) break;
        }
        if (clock_state.switch_requested) {
            clock_state.switch_requested = 0;
            // Preempted, the process goes on where it stopped when it is
            // chosen again; a process that waits stays with its pc on the TRAP.
            if (process->state == kProcReady) continue;
            waiting = true;
            break;
        }
    }
    dispatch_state.interp_all = 0;
    ticks = cpu.clock - start;
    stop_after = -1;
    return pc;
}

uint32_t WrapperTest::call(uint32_t entry, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack) {
    cpu_write32(a6 - 0x7ff4, errno_at_call);
    for (size_t i = stack.size(); i-- > 0;) {
        cpu.a[7] -= 4;
        cpu_write32(cpu.a[7], stack[i]);
    }
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], kReturn);
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
    calls.clear();
    const uint32_t pc = run(entry);
    if (pause_at_stop && !waiting && pc != kReturn) return pc;  // paused at a budget stop
    answers.clear();
    if (!waiting) cpu.a[7] += 4 * static_cast<uint32_t>(stack.size());  // the caller removes its arguments
    return static_cast<uint32_t>(cpu.d[0]);
}

uint32_t WrapperTest::resume(uint32_t pc) {
    pause_at_stop = false;
    calls.clear();
    run(pc);
    return static_cast<uint32_t>(cpu.d[0]);
}

void WrapperTest::check(const Case& c) {
    SCOPED_TRACE(c.name);
    // Registers the wrapper does not load hold values of their own.
    for (int i = 2; i < 8; i++) cpu.d[i] = static_cast<int32_t>(0x01010101u * static_cast<uint32_t>(i + 1));
    for (int i = 0; i < 5; i++) cpu.a[i] = 0x01010101u * static_cast<uint32_t>(A0 + i + 1);
    const uint32_t a7 = cpu.a[7];
    uint32_t before[16];
    for (int r = 0; r < 16; r++) before[r] = r == D0 ? c.d0 : r == D1 ? c.d1 : reg(r);
    const uint32_t result = call(c.entry, c.d0, c.d1, c.stack);
    EXPECT_FALSE(waiting);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(errno_value(), c.error.value_or(kErrnoUnset));
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(cpu.a[7], a7);
    for (Reg r : c.kept) EXPECT_EQ(reg(r), before[r]) << "register " << r << " not restored";
    EXPECT_EQ(reg(A5), before[A5]);
    EXPECT_EQ(reg(A6), before[A6]);
    if (c.code == kNoCall) {
        EXPECT_TRUE(calls.empty());
        return;
    }
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].code, c.code);
    for (const auto& [r, value] : c.at_trap)
        EXPECT_EQ(r < 8 ? calls[0].d[r] : calls[0].a[r - 8], value) << "register " << r << " at the call";
}
