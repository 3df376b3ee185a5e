/*
 * Runs one driver binding at a time in front of a scripted kernel and records what it asked for.
 * SetUp lays out memory, registers and the TRAP hook; call() builds the caller's stack and goes
 * through run(), which sets the deadline, to run_binding, which steps until control is back at
 * kReturn. On the way a status TRAP lands in test_kernel, which logs it in the current fixture and
 * applies the next answer. The CPU state, the clock and the two file-level variables are shared,
 * so only one fixture can be active at a time.
 */
#include "tests/translated/bindings_fixture.h"

#include <stdexcept>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/hooks.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "harness/m68k_assemble.h"
#include "harness/program_hooks.h"
#include "tests/translated/module_code.h"

namespace {

BindingTest* current = nullptr;
int64_t call_start = 0;

struct FatalCaught : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void throw_fatal(const std::string& message) { throw FatalCaught(message); }

uint32_t test_kernel(uint32_t code, uint32_t next) {
    if (code == 0xF0 && next == BindingTest::kReturn + 4) {
        // The interpreter came back to the caller: its TRAP is the caller's,
        // not the binding's.
        cpu.clock -= 1;
        cpu.pc = BindingTest::kReturn;
        return PC_ALREADY_SET;
    }
    StatusCall call{code, {}, cpu.clock - call_start};
    for (int r = 0; r < 8; r++) call.r[r] = static_cast<uint32_t>(cpu.d[r]), call.r[8 + r] = cpu.a[r];
    // Taken before the push, so the first call gets answers[0]; past the end a default
    // KernelAnswer means success with no register set.
    const size_t index = current->calls.size();
    current->calls.push_back(call);
    const KernelAnswer answer = index < current->answers.size() ? current->answers[index] : KernelAnswer{};
    if (answer.error) {
        // Error 208 (0xD0) on a D1 of 0x00010030 gives 0x000100D0; the carry flag is what marks
        // the failure.
        cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[1]) & 0xFFFF0000u) | *answer.error);
        cpu.flag_c = 1;
        return next;
    }
    for (const auto& [r, value] : answer.sets) {
        if (r < 8) cpu.d[r] = static_cast<int32_t>(value);
        else cpu.a[r - 8] = value;
    }
    cpu.flag_c = 0;
    return next;
}

}  // namespace

void BindingTest::SetUp() {
    cpu_memory_allocate();
    cpu_fill_memory(0, 0, kMemorySize);
    cpu_write16(kReturn, 0x4E40);  // TRAP #0 with code 0xF0: the interpreter's way back
    cpu_write16(kReturn + 2, 0x00F0);
    cpu = CpuState{};
    expected_a6 = kA6;
    dispatch_build_table();
    current = this;
    machine_trap0 = test_kernel;
    fatal_handler = throw_fatal;
}

void BindingTest::TearDown() {
    test_install_program_hooks();
    fatal_handler = nullptr;
    // An exception out of run_binding skips its own reset, so the flag is cleared here as well.
    interp_all = 0;
    current = nullptr;
}

bool BindingTest::load_code() {
    if (!m68k_assembler_available()) return false;
    std::string error;
    EXPECT_TRUE(load_translated_unit_code(error)) << error;
    return error.empty();
}

uint32_t BindingTest::reg(int r) { return r < 8 ? static_cast<uint32_t>(cpu.d[r]) : cpu.a[r - 8]; }
uint32_t BindingTest::errno_value() { return cpu_read32(kErrno); }

uint32_t run_binding(uint32_t pc, bool interpreted, bool pause, uint32_t& first_stop) {
    interp_all = interpreted ? 1 : 0;
    first_stop = 0;
    for (int guard = 0; pc != BindingTest::kReturn; guard++) {
        if (guard > 100000) throw std::runtime_error("the binding does not return");
        uint32_t address = pc;
        TranslatedRoutine routine = interpreted ? nullptr : dispatch_resolve(address);
        const uint32_t result = routine ? routine(address) : interp_run(address);
        pc = result == PC_ALREADY_SET ? cpu.pc : result;
        if (cpu.slice_expired) {
            cpu.slice_expired = 0;
            // With the deadline lifted, the rest of the run is not stopped by the budget again.
            cpu.deadline = INT64_MAX;
            if (!first_stop) first_stop = pc;
            if (pause) break;
        }
    }
    interp_all = 0;
    return pc;
}

uint32_t BindingTest::run(uint32_t pc) {
    call_start = cpu.clock;
    cpu.deadline = stop_after >= 0 ? cpu.clock + stop_after : INT64_MAX;
    pc = run_binding(pc, interpreted, pause_at_stop, first_stop);
    ticks = cpu.clock - call_start;
    // The budget holds for one run: the next call() or resume() has none unless the test sets it
    // again.
    stop_after = -1;
    return pc;
}

uint32_t BindingTest::call(uint32_t entry, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack) {
    for (int r = 2; r < 8; r++) cpu.d[r] = static_cast<int32_t>(kCaller[r]);
    for (int r = 0; r < 8; r++) cpu.a[r] = kCaller[8 + r];
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
    // Pushed last to first, so that stack[0] ends up just above the return address.
    for (size_t i = stack.size(); i-- > 0;) {
        cpu.a[7] -= 4;
        cpu_write32(cpu.a[7], stack[i]);
    }
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], kReturn);
    cpu_write32(kErrno, kErrnoUnset);
    calls.clear();
    const uint32_t pc = run(entry);
    // A paused run returns its label in place of D0 and leaves its arguments on the stack.
    if (pc != kReturn) return pc;
    cpu.a[7] += 4 * static_cast<uint32_t>(stack.size());  // the caller removes its arguments
    return static_cast<uint32_t>(cpu.d[0]);
}

uint32_t BindingTest::resume(uint32_t pc) {
    pause_at_stop = false;
    run(pc);
    return static_cast<uint32_t>(cpu.d[0]);
}
