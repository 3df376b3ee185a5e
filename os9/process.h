// Up to eight OS-9 processes on the one shared CpuState, and the scheduler
// that picks which runs. A process that waits keeps its program counter on
// the TRAP of the waiting call, so no host stack belongs to it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "machine/cpu_state.h"

enum ProcessState : uint32_t {
    kProcReady = 1,  // the running process is ready too
    kProcSleeping = 2,
    kProcEventWait = 3,
    kProcChildWait = 4,
    kProcDead = 5,
};

// The state of code interrupted by a signal; F$RTE brings it back.
struct SignalContext {
    uint32_t d[8];
    uint32_t a[8];  // A7 as it was before delivery
    uint32_t pc;
    uint8_t flags;  // X<<4 | N<<3 | Z<<2 | V<<1 | C
    uint8_t system_byte;
    uint16_t reserved;
};
static_assert(sizeof(SignalContext) == 72);

constexpr int kProcessSlots = 8;
constexpr int kSignalQueueSize = 64;
constexpr int kSignalContexts = 16;

// Field order and widths are the snapshot's raw record.
struct ProcessDescriptor {
    uint32_t in_use;
    uint32_t pid;
    uint32_t parent_pid;
    uint32_t priority;
    int32_t age;
    uint32_t state;
    CpuState saved;
    int64_t wake_time;
    uint32_t sleeping;
    uint32_t woken;
    uint32_t event_wait;  // Ev$Wait blocked
    uint32_t event_index;
    uint32_t woken_by_event;
    int32_t wait_min;
    int32_t wait_max;
    int32_t value_at_wakeup;
    uint32_t wait_sequence;
    uint32_t exit_status;
    uint32_t data_start;
    uint32_t data_size;
    uint32_t system_depth;  // nested native calls running on this process
    uint32_t signal_queue[kSignalQueueSize];
    uint32_t queued_signals;
    uint32_t intercept_routine;
    uint32_t intercept_a6;
    uint32_t signal_mask;
    SignalContext contexts[kSignalContexts];
    uint32_t contexts_in_use;
    uint32_t trap_entry[16];
    uint32_t trap_a6[16];
};
static_assert(sizeof(ProcessDescriptor) == 1744);
static_assert(offsetof(ProcessDescriptor, saved) == 24);
static_assert(offsetof(ProcessDescriptor, wake_time) == 128);
static_assert(offsetof(ProcessDescriptor, signal_queue) == 188);
static_assert(offsetof(ProcessDescriptor, contexts) == 460);
static_assert(offsetof(ProcessDescriptor, trap_a6) == 1680);

// The process table and the scheduler's state.
struct ProcessTableState {
    ProcessDescriptor table[kProcessSlots];
    int64_t last_switch_time;
    uint32_t round_robin_start;
    uint32_t next_pid;
    int32_t current;  // slot of the running process, -1 between slices
};

extern ProcessTableState proc_state;

// Empties the process table and the scheduler state.
void proc_reset();

// The running process: set only while a slice runs (or a nested call acts
// for a process), none otherwise.
inline ProcessDescriptor* proc_current() {
    return proc_state.current < 0 ? nullptr : &proc_state.table[proc_state.current];
}
// Makes `p` (a slot of the table, or none) the running process.
void proc_set_current(ProcessDescriptor* p);
// The process a call acts for: the running one, or outside a slice the main
// program (none when it does not exist).
ProcessDescriptor* proc_current_or_main();

ProcessDescriptor* proc_alloc(uint32_t parent_pid, uint32_t priority);

// The data-area size a process of this module gets, computed without wrap.
uint64_t proc_data_area_size(uint32_t module, uint32_t param_size, uint32_t extra);

// Fills the data area and the saved registers; returns the entry address.
// No room in the pool is fatal.
uint32_t proc_setup_memory(ProcessDescriptor* p, uint32_t module, uint32_t param_address, uint32_t param_size,
                           uint32_t extra, uint32_t path_count);

ProcessDescriptor* proc_find(uint32_t pid);
uint32_t proc_current_pid();
void proc_run_slice();
ProcessDescriptor* proc_best_ready_other();
int proc_should_preempt();
uint32_t proc_block_current(uint32_t state, uint32_t resume_address);
void proc_exit(ProcessDescriptor* p, uint32_t status);

// How the program ends when the main process exits; tests replace it with
// one that throws. It must not return.
extern void (*proc_host_exit)(int status);

// System calls: F$Fork, F$Wait, F$Exit, F$Sleep, F$ID, F$SPrior.
uint32_t os9_f_fork(uint32_t after);
uint32_t os9_f_wait(uint32_t after);
uint32_t os9_f_exit(uint32_t after);
uint32_t os9_f_sleep(uint32_t after);
uint32_t os9_f_id(uint32_t after);
uint32_t os9_f_sprior(uint32_t after);
