// The process table and the priority-and-age scheduler.
#include "os9/process.h"

#include <cstdlib>
#include <cstring>

#include "base/log.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "os9/alarm.h"
#include "os9/clock.h"
#include "os9/memory_pool.h"
#include "os9/module_dir.h"

// Shares one CPU among the processes of a fixed table. proc_alloc claims a slot and
// proc_setup_memory prepares its data area and start registers; from then on proc_run_slice may
// pick it. A slice loads the saved registers into cpu, runs until a switch is requested, and
// stores them back. Blocking, exit and preemption change only states, ages and flags, so the
// switch itself happens when dispatch_run returns. An ended process keeps its slot while a live
// parent may still collect its exit status.
ProcessTableState proc_state = {{}, 0, 0, 1, -1};

static void proc_default_host_exit(int status) { std::exit(status); }
void (*proc_host_exit)(int status) = proc_default_host_exit;

void proc_reset() {
    // Zero alone would be wrong for two fields: current 0 means slot 0 is running, and pid 0
    // stands for "no parent".
    std::memset(&proc_state, 0, sizeof proc_state);
    proc_state.next_pid = 1;
    proc_state.current = -1;
}

void proc_set_current(ProcessDescriptor* p) {
    proc_state.current = p ? static_cast<int32_t>(p - proc_state.table) : -1;
}

// Takes a free slot first and a dead one only when none is free, because reusing a dead slot loses
// the exit status its parent could still collect. Returns none when all eight are alive.
ProcessDescriptor* proc_alloc(uint32_t parent_pid, uint32_t priority) {
    ProcessDescriptor* slot = nullptr;
    for (ProcessDescriptor& p : proc_state.table)
        if (!p.in_use) {
            slot = &p;
            break;
        }
    if (!slot)
        for (ProcessDescriptor& p : proc_state.table)
            if (p.state == kProcDead) {
                slot = &p;
                break;
            }
    if (!slot) return nullptr;
    slot->age = 0;
    // Clears everything from the saved registers to the end of the record; the six fields before
    // them are set one by one.
    std::memset(reinterpret_cast<char*>(slot) + offsetof(ProcessDescriptor, saved), 0,
                sizeof(ProcessDescriptor) - offsetof(ProcessDescriptor, saved));
    slot->pid = proc_state.next_pid++;
    slot->parent_pid = parent_pid;
    slot->in_use = 1;
    slot->priority = priority;
    slot->state = kProcReady;
    return slot;
}

static uint64_t round16(uint64_t n) { return (n + 15) & ~uint64_t{15}; }

// Example: extra 0, longs of 1000 and 500 at 0x38 and 0x3C, and 20 parameter bytes give 256 + 1000
// + 500 + 32 = 1788, rounded up to 1792.
uint64_t proc_data_area_size(uint32_t module, uint32_t param_size, uint32_t extra) {
    uint64_t size = uint64_t{extra} + 256 + cpu_read32(module + 0x38) + cpu_read32(module + 0x3C) +
                    round16(param_size);
    size = round16(size);
    return size == 0 ? 16 : size;
}

uint32_t proc_setup_memory(ProcessDescriptor* p, uint32_t module, uint32_t param_address, uint32_t param_size,
                           uint32_t extra, uint32_t path_count) {
    uint32_t exec_offset = cpu_read32(module + 0x30);
    uint64_t size64 = proc_data_area_size(module, param_size, extra);
    // A size beyond 32 bits is treated like a failed allocation. F$Fork checks the room
    // beforehand, so that it can refuse with an error instead of ending here.
    uint32_t start = size64 > 0xFFFFFFFFu ? 0 : mem_alloc(static_cast<uint32_t>(size64));
    if (start == 0) fatal_error("out of memory creating process");
    uint32_t size = static_cast<uint32_t>(size64);
    module_init_static_data(module, start);
    std::memset(&p->saved, 0, sizeof p->saved);
    uint32_t end = start + size;
    // Parameters sit near the top of the area and the stack grows down from just below them. With
    // start 0x10000, size 0x700 and 20 parameter bytes, end is 0x10700 and copy is 0x10700 - 0x20
    // - 0x10 = 0x106D0.
    uint32_t copy = end - static_cast<uint32_t>(round16(param_size)) - 16;
    for (uint32_t i = 0; i < param_size; i++) cpu_write8(copy + i, cpu_read8(param_address + i));
    CpuState& r = p->saved;
    r.d[0] = static_cast<int32_t>(p->pid);
    r.d[2] = static_cast<int32_t>(p->priority);
    r.d[3] = static_cast<int32_t>(path_count);
    r.d[5] = static_cast<int32_t>(param_size);
    r.d[6] = static_cast<int32_t>(size);
    r.a[1] = end;
    r.a[3] = module;
    r.a[5] = r.a[7] = copy;
    // The bias lets signed 16-bit displacements from A6 reach the first 64K of the area: -0x8000
    // addresses its first byte.
    r.a[6] = start + 0x8000;
    r.pc = module + exec_offset;
    p->data_start = start;
    p->data_size = size;
    return r.pc;
}

// Also finds dead processes that nobody has collected yet, so callers that need a live one must
// check the state.
ProcessDescriptor* proc_find(uint32_t pid) {
    for (ProcessDescriptor& p : proc_state.table)
        if (p.in_use && p.pid == pid) return &p;
    return nullptr;
}

ProcessDescriptor* proc_current_or_main() {
    ProcessDescriptor* current = proc_current();
    return current ? current : proc_find(1);
}

uint32_t proc_current_pid() { return proc_current() ? proc_current()->pid : 1; }

static bool proc_is_candidate(const ProcessDescriptor& p) { return p.in_use && p.state == kProcReady; }

void proc_run_slice() {
    ProcessDescriptor* choice = nullptr;
    int slot = 0;
    for (int k = 0; k < kProcessSlots; k++) {
        int i = static_cast<int>((proc_state.round_robin_start + k) % kProcessSlots);
        ProcessDescriptor& p = proc_state.table[i];
        if (!proc_is_candidate(p)) continue;
        // Strictly greater, so on a tie the first slot in rotation wins. After slot 2 ran the
        // search goes 3 to 7, then 0 to 2. The sum is 64-bit so that a large priority cannot
        // overflow it.
        if (!choice || p.age + static_cast<int64_t>(p.priority) > choice->age + static_cast<int64_t>(choice->priority)) {
            choice = &p;
            slot = i;
        }
    }
    if (!choice) {
        // Idle: jump straight to the next due work.
        if (cpu.clock < cpu.deadline) cpu.clock = cpu.deadline;
        timer_service();
        return;
    }
    proc_state.round_robin_start = static_cast<uint32_t>(slot + 1);
    // Ageing keeps low priorities from starving: priority 5 beside an ever-ready priority 8 draws
    // level at age 3 and then wins by rotation.
    for (ProcessDescriptor& p : proc_state.table)
        if (&p != choice && proc_is_candidate(p)) p.age += 1;
    proc_state.last_switch_time = cpu.clock;
    proc_set_current(choice);
    choice->age = 0;

    // The clock and the deadline are global and never come from a process.
    int64_t clock = cpu.clock, deadline = cpu.deadline;
    cpu = choice->saved;
    cpu.clock = clock;
    cpu.deadline = deadline;

    clock_state.switch_requested = 0;
    dispatch_run(clock_state.switch_requested);

    proc_set_current(nullptr);
    // A blocked process is saved as well, with its pc on the call to repeat. One that ended has no
    // registers worth keeping.
    if (choice->in_use && choice->state != kProcDead) choice->saved = cpu;
    if (cpu.clock >= cpu.deadline) timer_service();
}

ProcessDescriptor* proc_best_ready_other() {
    const ProcessDescriptor* current = proc_current();
    ProcessDescriptor* best = nullptr;
    for (ProcessDescriptor& p : proc_state.table) {
        if (!proc_is_candidate(p) || &p == current) continue;
        if (!best || p.age + static_cast<int64_t>(p.priority) > best->age + static_cast<int64_t>(best->priority))
            best = &p;
    }
    return best;
}

int proc_should_preempt() {
    const ProcessDescriptor* current = proc_current();
    if (!current || alarm_state.system_routine_depth != 0 || current->system_depth != 0 ||
        current->state != kProcReady)
        return 0;
    ProcessDescriptor* best = proc_best_ready_other();
    if (!best) return 0;
    int64_t total = best->age + static_cast<int64_t>(best->priority);
    // The running process counts without its age. Against priority 10, a rival with priority 8 and
    // age 1 totals 9; after 80000 clock units it ages to 10, and after 80000 more the tie
    // preempts.
    int64_t mine = current->priority;
    if (total > mine) return 1;
    if (cpu.clock - proc_state.last_switch_time < 80000) return 0;
    if (total == mine) return 1;
    for (ProcessDescriptor& p : proc_state.table)
        if (&p != current && proc_is_candidate(p)) p.age += 1;
    proc_state.last_switch_time = cpu.clock;
    return 0;
}

uint32_t proc_block_current(uint32_t state, uint32_t resume_address) {
    ProcessDescriptor* current = proc_current();
    if (!current) fatal_error("blocking system call outside a process");
    if (alarm_state.system_routine_depth != 0 || current->system_depth != 0)
        fatal_error("blocking system call in system state");
    current->state = state;
    // The register save at the end of the slice picks up this pc, so the process repeats the call
    // once it is ready again.
    cpu.pc = resume_address;
    clock_state.switch_requested = 1;
    return PC_ALREADY_SET;
}

void proc_exit(ProcessDescriptor* p, uint32_t status) {
    if (p->pid == 1) {
        // The clock at the end tells whether a translated run and one with
        // --interp took the same time.
        log_message(1, "F$Exit(%u) from the main program at clock %lld", status, static_cast<long long>(cpu.clock));
        proc_host_exit(static_cast<int>(status & 0xFFFF));
        std::exit(static_cast<int>(status & 0xFFFF));
    }
    p->exit_status = status & 0xFFFF;
    p->state = kProcDead;
    alarm_remove_owner(p->pid);
    // A zero data_start marks an area that is already returned or was never allocated.
    if (p->data_start != 0) {
        mem_free(p->data_start, p->data_size);
        p->data_start = 0;
    }
    ProcessDescriptor* parent = nullptr;
    for (ProcessDescriptor& q : proc_state.table)
        if (q.in_use && q.pid == p->parent_pid) {
            parent = &q;
            break;
        }
    // With no live parent nobody will collect the status, so the slot is freed at once. Otherwise
    // the dead record stays, and a parent blocked in F$Wait is made ready to find it.
    if (!parent || p->parent_pid == 0 || parent->state == kProcDead)
        p->in_use = 0;
    else if (parent->state == kProcChildWait)
        parent->state = kProcReady;
    // Orphans get parent 0, so their slots are freed when they exit. Those already dead stay in
    // use until proc_alloc takes the slot.
    for (ProcessDescriptor& q : proc_state.table)
        if (q.in_use && q.parent_pid == p->pid) q.parent_pid = 0;
    if (p == proc_current()) clock_state.switch_requested = 1;
}
