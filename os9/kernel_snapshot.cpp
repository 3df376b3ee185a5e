#include "os9/kernel_snapshot.h"

#include <cstring>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/alarm.h"
#include "os9/clock.h"
#include "os9/device.h"
#include "os9/event.h"
#include "os9/memory_pool.h"
#include "os9/module_dir.h"
#include "os9/native_call.h"
#include "os9/path.h"
#include "os9/process.h"

namespace {

// The kernel's state blocks as a snapshot sees them: the live ones when
// saving, a scratch copy when loading.
struct KernelBlocks {
    ProcessTableState* processes;
    ClockState* clock;
    AlarmState* alarms;
    EventState* events;
    PathState* paths;
    ModuleState* modules;
    NativeCallState* native;
    MemoryPoolState* pool;
};

// The scratch copy a load fills. The pool's free list is large, so it lives
// here once instead of on the stack.
ProcessTableState scratch_processes;
ClockState scratch_clock;
AlarmState scratch_alarms;
EventState scratch_events;
PathState scratch_paths;
ModuleState scratch_modules;
NativeCallState scratch_native;
MemoryPoolState scratch_pool;

// Timers this many periods behind the clock would make the machine catch up
// for ever; a machine between slices is at most one behind.
constexpr int64_t kMaxPeriodsBehind = 64;
// Fields the front end has not served yet; a few at most between slices.
constexpr int32_t kMaxPendingFields = 64;
// Far beyond any run (about 200 days of emulated time), and small enough
// that no conversion of a clock value overflows (the audio mixer multiplies
// ticks by its 44100 Hz rate).
constexpr int64_t kLatestClock = int64_t{1} << 46;

bool terminated(const char* text, size_t size) { return std::memchr(text, 0, size) != nullptr; }

bool flags_are_bits(const CpuState& state) {
    return state.flag_x <= 1 && state.flag_n <= 1 && state.flag_z <= 1 && state.flag_v <= 1 && state.flag_c <= 1;
}

void transfer_processes(SnapshotStream& s, ProcessTableState& table) {
    for (ProcessDescriptor& p : table.table) {
        snapshot_transfer(s, p);
        snapshot_stream_require(s, p.in_use <= 1 && p.state <= kProcDead && flags_are_bits(p.saved) &&
                                       p.queued_signals <= kSignalQueueSize &&
                                       p.contexts_in_use <= kSignalContexts && p.system_depth == 0);
        if (p.in_use && (p.event_wait || p.state == kProcEventWait))
            snapshot_stream_require(s, p.event_index < kEventSlots);
    }
    snapshot_transfer(s, table.last_switch_time);
}

void transfer_alarms(SnapshotStream& s, AlarmState& alarms) {
    for (AlarmRecord& alarm : alarms.table) {
        snapshot_transfer(s, alarm);
        snapshot_stream_require(s, alarm.active <= 1 && alarm.period >= 0);
    }
    snapshot_transfer(s, alarms.next_alarm_id);
}

void transfer_events(SnapshotStream& s, EventState& events) {
    for (EventRecord& event : events.table) {
        snapshot_transfer(s, event);
        snapshot_stream_require(s, event.in_use <= 1 && terminated(event.name, sizeof event.name));
    }
    snapshot_transfer(s, events.wait_sequence);
    snapshot_transfer(s, events.line_event_index);
    snapshot_stream_require(s, events.line_event_index >= -1 && events.line_event_index < kEventSlots);
}

// A snapshot carries no host path: storage paths find their host file from
// their name, and the field travels as zeros whatever it holds.
void transfer_paths(SnapshotStream& s, PathState& paths) {
    for (PathRecord& path : paths.table) {
        PathRecord record = path;
        std::memset(record.host_path, 0, sizeof record.host_path);
        snapshot_transfer(s, record);
        if (!s.loading) continue;
        std::memset(record.host_path, 0, sizeof record.host_path);
        path = record;
        snapshot_stream_require(s, path.type < kMaxPathTypes && path.has_host_file <= 1 &&
                                       terminated(path.name, sizeof path.name));
        const DeviceEntry* device = device_for_type(path.type);
        if (device && device->slot_count > 0)
            snapshot_stream_require(s, path.disc_slot >= 0 && path.disc_slot < device->slot_count);
    }
}

void transfer_modules(SnapshotStream& s, ModuleState& modules) {
    for (ModuleDirEntry& entry : modules.directory) {
        snapshot_transfer(s, entry);
        snapshot_stream_require(s, terminated(entry.name, sizeof entry.name) && entry.address < kMemorySize &&
                                       entry.size <= kMemorySize - entry.address);
    }
    snapshot_transfer(s, modules.count);
    snapshot_stream_require(s, modules.count <= kModuleSlots);
}

// The free list in its order: the count, then each range. Loaded ranges lie
// inside the pool, in ascending order, without overlap, in whole granules.
void transfer_free_list(SnapshotStream& s, MemoryPoolState& pool) {
    snapshot_transfer(s, pool.high_water);
    snapshot_stream_require(s, pool.high_water >= kPoolStart && pool.high_water <= kPoolEnd);
    uint32_t count = pool.free_count;
    snapshot_transfer(s, count);
    // Each range takes 8 bytes, so a count the stream cannot hold is refused
    // before anything is read.
    if (!snapshot_stream_require(s, count <= kMaxFreeRanges && (!s.loading || count <= (s.size - s.position) / 8)))
        return;
    pool.free_count = count;
    uint64_t previous_end = kPoolStart;
    for (uint32_t i = 0; i < count && !snapshot_stream_failed(s); i++) {
        FreeListNode& node = pool.free_list[i];
        snapshot_transfer(s, node.start);
        snapshot_transfer(s, node.size);
        const uint64_t end = uint64_t{node.start} + node.size;
        snapshot_stream_require(s, node.size > 0 && node.start % 16 == 0 && node.size % 16 == 0 &&
                                       node.start >= previous_end && end <= kPoolEnd);
        previous_end = end;
    }
}

void transfer_all(SnapshotStream& s, const KernelBlocks& k) {
    transfer_processes(s, *k.processes);
    snapshot_transfer(s, k.clock->fields_elapsed);
    snapshot_stream_require(s, k.clock->fields_elapsed >= 0 && k.clock->fields_elapsed <= kMaxPendingFields);
    snapshot_transfer(s, k.processes->round_robin_start);
    snapshot_stream_require(s, k.processes->round_robin_start <= kProcessSlots);
    transfer_alarms(s, *k.alarms);
    transfer_events(s, *k.events);
    snapshot_transfer(s, k.clock->next_field_time);
    snapshot_transfer(s, k.clock->next_cd_tick);
    transfer_paths(s, *k.paths);
    transfer_modules(s, *k.modules);
    snapshot_transfer(s, k.native->drvsub_module);
    snapshot_stream_require(s, k.native->drvsub_module < kMemorySize);
    snapshot_transfer(s, k.processes->next_pid);
    transfer_free_list(s, *k.pool);
}

}  // namespace

void os9_state_transfer(SnapshotStream& stream) {
    if (proc_current() || alarm_state.system_routine_depth != 0 || native_call_state.nested_depth != 0)
        fatal_error("snapshot while a process is running");
    if (!stream.loading) {
        transfer_all(stream, {&proc_state, &clock_state, &alarm_state, &event_state, &path_state, &module_state,
                              &native_call_state, &mem_pool_state});
        return;
    }
    // What a snapshot does not carry (the timer periods, the idle running
    // state) comes from the live kernel.
    scratch_processes = proc_state;
    scratch_clock = clock_state;
    scratch_alarms = alarm_state;
    scratch_events = event_state;
    scratch_paths = path_state;
    scratch_modules = module_state;
    scratch_native = native_call_state;
    scratch_pool.high_water = mem_pool_state.high_water;
    scratch_pool.free_count = 0;
    transfer_all(stream, {&scratch_processes, &scratch_clock, &scratch_alarms, &scratch_events, &scratch_paths,
                          &scratch_modules, &scratch_native, &scratch_pool});
}

void os9_state_check_times(SnapshotStream& stream, int64_t clock, int64_t deadline) {
    const ClockState& c = scratch_clock;
    if (!snapshot_stream_require(stream, clock >= 0 && clock < kLatestClock)) return;
    const int64_t field_lag = kMaxPeriodsBehind * c.field_period, sector_lag = kMaxPeriodsBehind * c.cd_sector_period;
    bool ok = c.next_field_time <= clock + c.field_period && c.next_field_time > clock - field_lag &&
              c.next_cd_tick <= clock + c.cd_sector_period && c.next_cd_tick > clock - sector_lag &&
              deadline <= c.next_field_time && deadline <= c.next_cd_tick;
    // A periodic alarm fires once per round of the timer service until it
    // has caught up with the clock.
    for (const AlarmRecord& alarm : scratch_alarms.table) {
        if (!alarm.active || alarm.period <= 0 || alarm.due_time >= clock) continue;
        const uint64_t behind = static_cast<uint64_t>(clock) - static_cast<uint64_t>(alarm.due_time);
        ok = ok && behind / static_cast<uint64_t>(alarm.period) < kMaxPeriodsBehind;
    }
    snapshot_stream_require(stream, ok);
}

void os9_state_commit() {
    proc_state = scratch_processes;
    proc_state.current = -1;
    clock_state = scratch_clock;
    alarm_state = scratch_alarms;
    event_state = scratch_events;
    path_state = scratch_paths;
    module_state = scratch_modules;
    native_call_state.drvsub_module = scratch_native.drvsub_module;
    mem_pool_state.high_water = scratch_pool.high_water;
    mem_pool_state.free_count = scratch_pool.free_count;
    std::memcpy(mem_pool_state.free_list, scratch_pool.free_list,
                scratch_pool.free_count * sizeof scratch_pool.free_list[0]);
}
