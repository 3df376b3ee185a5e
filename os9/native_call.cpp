// Nested dispatcher runs for 68k routines the kernel calls itself, and the
// user-trap handler links.
#include "os9/native_call.h"

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "os9/alarm.h"
#include "os9/memory_pool.h"
#include "os9/module_dir.h"
#include "os9/process.h"
#include "os9/syscall.h"

// Lets the kernel run a 68k routine to its end from inside its own code, and links trap handler
// modules to a process. A nested run puts the stub's address on the stack as the return address
// and gives dispatch_run the stop word of its own level. F$NatRet sets the innermost stop word, so
// runs must end in the reverse order of their start.
NativeCallState native_call_state;

void native_call_reset() { native_call_state = NativeCallState{}; }

void proc_call_68k(uint32_t routine, bool system_routine) {
    ProcessDescriptor* saved = proc_current();
    // With no current process, process 1 stands in for the run; the null is put back at the end.
    if (!saved) proc_set_current(proc_find(1));
    uint32_t top;
    if (system_routine) {
        alarm_state.system_routine_depth += 1;
        top = kSystemRoutineStack;
    } else {
        ProcessDescriptor* caller = proc_current();
        if (!caller) fatal_error("nested call without a process");
        caller->system_depth += 1;
        // The first call of a process starts at the fixed stack top; a deeper one starts 1024
        // bytes below the stack in use, which keeps the outer frames intact. With a7 at 0xF0FF00,
        // the return address goes to 0xF0FAFC.
        top = caller->system_depth == 1 ? kProcessSystemStack : cpu.a[7] - 1024;
    }
    cpu.a[7] = top - 4;
    cpu_write32(cpu.a[7], kNatRetStub);
    NativeCallState& nested = native_call_state;
    if (nested.nested_depth >= kMaxNestedCalls) fatal_error("nested native calls deeper than %u", kMaxNestedCalls);
    uint32_t level = nested.nested_depth++;
    // The last run at this level left its stop word at 1, which has to be cleared before
    // dispatching.
    nested.stop_words[level] = 0;
    cpu.pc = routine;
    dispatch_run(nested.stop_words[level]);
    nested.nested_depth = level;
    // The depth comes off the process that is current now.
    ProcessDescriptor* current = proc_current();
    if (system_routine)
        alarm_state.system_routine_depth -= 1;
    else if (current && current->system_depth > 0)
        current->system_depth -= 1;
    proc_set_current(saved);
}

// Without a nested call running this changes nothing; in either case `after` is not used as the
// next address.
uint32_t os9_f_natret(uint32_t after) {
    NativeCallState& nested = native_call_state;
    if (nested.nested_depth > 0) nested.stop_words[nested.nested_depth - 1] = 1;
    return PC_ALREADY_SET;
}

uint32_t os9_f_tlink(uint32_t after) {
    uint32_t n = static_cast<uint32_t>(cpu.d[0]) & 15;
    ProcessDescriptor* p = proc_current_or_main();
    if (!p) fatal_error("F$TLink outside a process");
    // A null or empty name unlinks the trap by clearing its entry.
    if (cpu.a[0] == 0 || cpu_read8(cpu.a[0]) == 0) {
        p->trap_entry[n] = 0;
        return os9_ok(after);
    }
    char name[64];
    os9_read_name(cpu.a[0], name, sizeof name);
    ModuleDirEntry* e = module_find(name);
    uint32_t error = E_PathNotFound;
    if (!e) e = module_link_or_load(name, &error);
    if (!e) {
        if (error == E_NoRam) return os9_fail(E_NoRam, after);
        log_message(1, "F$TLink #%d '%s': module not found", n, name);
        return os9_fail(E_ModuleNotFound, after);
    }
    // Summed in 64 bits so that a huge request fails as out of memory: 0xFFFFFFF0 + 16 would wrap
    // to 0 and be granted a 16-byte block.
    uint64_t size = uint64_t{cpu_read32(e->address + 0x38)} + static_cast<uint32_t>(cpu.d[1]) + 16;
    uint32_t area = size > 0xFFFFFFFFu ? 0 : mem_alloc(static_cast<uint32_t>(size));
    if (area == 0) return os9_fail(E_NoRam, after);
    module_init_static_data(e->address, area);
    // The stored a6 lies 0x8000 past the start of the area, so signed 16-bit displacements reach
    // its first 64K.
    p->trap_a6[n] = area + 0x8000;
    p->trap_entry[n] = e->address + cpu_read32(e->address + 0x30);
    cpu.a[1] = p->trap_entry[n];
    cpu.a[2] = e->address;
    log_message(1, "pid %d: F$TLink trap #%d -> '%s' entry %06x", p->pid, n, name, p->trap_entry[n]);
    return os9_ok(after);
}
