// The call switch: every call code to its handler, unknown codes to E$UnkSvc.
#include "os9/syscall.h"

#include <cstring>
#include <string>

#include "base/log.h"
#include "machine/backtrace.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "os9/alarm.h"
#include "os9/event.h"
#include "os9/memory_pool.h"
#include "os9/module_dir.h"
#include "os9/native_call.h"
#include "os9/nvr.h"
#include "os9/path.h"
#include "os9/process.h"
#include "os9/signal.h"
#include "os9/system_calls.h"

// Routes each system call to its handler and hands back the address where execution continues.
// Arguments and results travel in the registers of the global cpu, and `after` is the address
// behind the call's code word. A handler normally returns it through os9_ok or os9_fail; one that
// blocks, exits or enters an intercept routine sets its own course and returns PC_ALREADY_SET. The
// name helpers read string arguments for the handlers, and syscall_state remembers which unknown
// codes were already logged.
SyscallState syscall_state;

// After a reset each unknown code is logged once more.
void os9_syscall_reset() { syscall_state = SyscallState{}; }

uint32_t os9_fail(uint32_t error, uint32_t after) {
    cpu.flag_c = 1;
    // Replaces only the low word of D1: 0x12345678 with error 0x00DD becomes 0x123400DD.
    cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[1]) & 0xFFFF0000u) | (error & 0xFFFF));
    return after;
}

// Stops at a zero, line end or space and cuts longer names to fit, so 64 bytes hold at most 63
// characters. A size of 1 gives an empty name and a size of 0 writes nothing.
void os9_read_name(uint32_t address, char* buffer, uint32_t size) {
    uint32_t n = 0;
    if (size >= 2) {
        while (n < size - 1) {
            uint8_t c = static_cast<uint8_t>(cpu_read8(address + n));
            if (c == 0 || c == '\n' || c == '\r' || c == ' ') break;
            buffer[n++] = static_cast<char>(c);
        }
    }
    if (size > 0) buffer[n] = 0;
}

// Leaves A0 on the first byte of 0x20 or below. It does not share the length limit of
// os9_read_name, so a name that was cut there is still passed completely.
void os9_skip_name_a0() {
    // Bounded by the size of the address space: a memory full of printable
    // bytes would otherwise never end the scan.
    for (uint32_t i = 0; i < 0x1000000 && cpu_read8(cpu.a[0]) > 0x20; i++) cpu.a[0] += 1;
}

// The caller is the first return address within 24 words of the stack.
constexpr uint32_t kCallerSearchBytes = 48;

static void os9_trace_call(uint32_t code, uint32_t after) {
    CpuBacktrace trace = cpu_backtrace(cpu.a[7], 2, 64, true);
    // A return address found deeper in the stack is not taken for the caller; the trace then shows
    // 0.
    uint32_t caller = trace.count > 0 && trace.offsets[0] < kCallerSearchBytes ? trace.addresses[0] : 0;
    log_message(2, "[%d] os9 %02x d0=%08x d1=%08x d2=%08x a0=%06x from %06x caller %06x (%s)", proc_current_pid(),
                code, cpu.d[0], cpu.d[1], cpu.d[2], cpu.a[0], after, caller, dispatch_symbol_name(caller));
    // The full backtrace needs level 3, although it is logged as a level 2 message.
    if (log_state.level < 3) return;
    log_message(2, "   bt:%s", cpu_backtrace_text(trace, 480).c_str());
}

static uint32_t os9_unhandled(uint32_t code, uint32_t after) {
    // One flag per low byte of the code, so a program that polls an unknown call does not flood
    // the log.
    uint8_t& logged = syscall_state.unimplemented_logged[code & 0xFF];
    // Not while run-ahead runs muted: the real field logs it.
    if (!logged && !log_state.muted) {
        logged = 1;
        log_message(1, "unimplemented OS-9 call $%02x at %06x (%s): returning E$UnkSvc", code, after - 4,
                    dispatch_symbol_name(after));
    }
    return os9_fail(E_UnkSvc, after);
}

uint32_t os9_syscall(uint32_t code, uint32_t after) {
    // Traced before the handler runs, while the registers still hold the arguments.
    if (log_state.level >= 2) os9_trace_call(code, after);
    switch (code) {
        case 0x00: return os9_f_link(after);
        case 0x01: return os9_f_load(after);
        case 0x02: return os9_ok(after);  // F$UnLink: modules are never unloaded
        case 0x03: return os9_f_fork(after);
        case 0x04: return os9_f_wait(after);
        // Ends the run, so control does not fall through into the next case.
        case 0x05: fatal_error("F$Chain not supported");
        case 0x06: return os9_f_exit(after);
        case 0x07: return os9_f_mem(after);
        case 0x08: return os9_f_send(after);
        case 0x09: return os9_f_icpt(after);
        case 0x0A: return os9_f_sleep(after);
        case 0x0C: return os9_f_id(after);
        case 0x0D: return os9_f_sprior(after);
        case 0x15: return os9_f_time(after);
        // Succeeds without doing anything, like F$UnLink above.
        case 0x1D: return os9_ok(after);  // F$UnLoad
        case 0x1E: return os9_f_rte(after);
        case 0x21: return os9_f_tlink(after);
        case 0x27: return os9_f_setsys(after);
        case 0x28: return os9_f_srqmem(after);
        case 0x29: return os9_f_srtmem(after);
        case 0x53: return os9_f_event(after);
        case 0x56: return os9_f_alarm(after);
        case 0x57: return os9_f_sigmask(after);
        case 0x5C: return os9_f_srqcmem(after);
        case 0x82: return os9_i_dup(after);
        // Create and open share one handler; the flag tells them apart.
        case 0x83: return os9_i_open(after, true);
        case 0x84: return os9_i_open(after, false);
        case 0x87: return os9_i_delete(after);
        case 0x88: return os9_i_seek(after);
        case 0x89: return os9_i_read(after, false);
        case 0x8A: return os9_i_write(after, false);
        // The line calls reuse the plain read and write handlers with the flag set.
        case 0x8B: return os9_i_read(after, true);
        case 0x8C: return os9_i_write(after, true);
        case 0x8D: return os9_i_getstt(after);
        case 0x8E: return os9_i_setstt(after);
        case 0x8F: return os9_i_close(after);
        case 0xF0: return os9_f_natret(after);
        // An unknown code is not fatal: the program sees carry set and an error in D1, and goes
        // on.
        default: return os9_unhandled(code, after);
    }
}
