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

volatile uint32_t* nested_stop_flag = nullptr;

void proc_call_68k(uint32_t routine, bool system_routine) {
    ProcessDescriptor* saved = current_process;
    if (!current_process) current_process = proc_find(1);
    uint32_t top;
    if (system_routine) {
        system_routine_depth += 1;
        top = kSystemRoutineStack;
    } else {
        if (!current_process) fatal_error("nested call without a process");
        current_process->system_depth += 1;
        top = current_process->system_depth == 1 ? kProcessSystemStack : cpu.a[7] - 1024;
    }
    cpu.a[7] = top - 4;
    cpu_write32(cpu.a[7], kNatRetStub);
    volatile uint32_t stop = 0;
    volatile uint32_t* previous = nested_stop_flag;
    nested_stop_flag = &stop;
    cpu.pc = routine;
    dispatch_run(stop);
    nested_stop_flag = previous;
    if (system_routine)
        system_routine_depth -= 1;
    else if (current_process && current_process->system_depth > 0)
        current_process->system_depth -= 1;
    current_process = saved;
}

uint32_t os9_f_natret(uint32_t after) {
    if (nested_stop_flag) *nested_stop_flag = 1;
    return PC_ALREADY_SET;
}

uint32_t os9_f_tlink(uint32_t after) {
    uint32_t n = static_cast<uint32_t>(cpu.d[0]) & 15;
    ProcessDescriptor* p = current_process ? current_process : proc_find(1);
    if (!p) fatal_error("F$TLink outside a process");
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
    uint64_t size = uint64_t{cpu_read32(e->address + 0x38)} + static_cast<uint32_t>(cpu.d[1]) + 16;
    uint32_t area = size > 0xFFFFFFFFu ? 0 : mem_alloc(static_cast<uint32_t>(size));
    if (area == 0) return os9_fail(E_NoRam, after);
    module_init_static_data(e->address, area);
    p->trap_a6[n] = area + 0x8000;
    p->trap_entry[n] = e->address + cpu_read32(e->address + 0x30);
    cpu.a[1] = p->trap_entry[n];
    cpu.a[2] = e->address;
    log_message(1, "pid %d: F$TLink trap #%d -> '%s' entry %06x", p->pid, n, name, p->trap_entry[n]);
    return os9_ok(after);
}
