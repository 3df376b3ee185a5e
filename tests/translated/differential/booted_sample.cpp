/*
 * Boots an emulated machine from a generated sample disc, freezes it where its process reaches a
 * chosen routine, and lets tests rerun that routine from the same point. A successful boot must
 * come first; it fills the shared machine record with the registers, memory image and device
 * snapshot. Before a run, reset loads the snapshot and restore_memory copies the memory back, each
 * covering what the other leaves out. The routine then runs either with answer standing in for the
 * kernel's trap or through run_slices, and both log system calls to one list. Finally shut puts
 * the host's settings back.
 */
#include "tests/translated/differential/booted_sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "audio/audio_snapshot.h"
#include "audio/audio_state.h"
#include "base/host.h"
#include "base/log.h"
#include "base/snapshot_stream.h"
#include "disc/cdfm.h"
#include "disc/image.h"
#include "frontend/hooks.h"
#include "frontend/program_main.h"
#include "harness/program_hooks.h"
#include "harness/scratch_folder.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "os9/boot.h"
#include "os9/clock.h"
#include "os9/device.h"
#include "os9/kernel_snapshot.h"
#include "os9/module_dir.h"
#include "os9/process.h"
#include "os9/trap.h"
#include "sample/sample_disc.h"
#include "tests/translated/standin_routines.h"
#include "video/sprite_tracker.h"
#include "video/video.h"
#include "video/video_snapshot.h"

namespace differential {
namespace booted_sample {
namespace {

namespace fs = std::filesystem;

struct Machine {
    fs::path saves;
    SnapshotStream parts{};  // the kernel's and the devices' state at the entry
    CpuState at_entry{};
    std::vector<uint8_t> memory;  // kMemory at the entry
    // The process is looked up by this number after each load, so no descriptor pointer is kept
    // across runs.
    int32_t pid = 0;
    std::vector<StoreFile> added;  // store files every run finds
} machine;

// Thrown by stop_hook to leave the slice loop from deep inside the dispatcher. It has no base
// class, so a handler for std::exception does not catch it.
struct Arrived {};
uint32_t stop_entry = 0;
// Kept apart from HostBefore because a repeated boot must not overwrite it.
void (*host_exit_before)(int) = nullptr;
// What boot changes outside the machine, put back by shut.
struct HostBefore {
    std::string saves_folder;
    bool headless = false, muted = false;
    int (*read_disc_file)(const char*, uint8_t**, uint32_t*) = nullptr;
    FatalHandler fatal_handler = nullptr;
} before;
int (*hook_before)(uint32_t) = nullptr;
std::vector<SystemCall> calls;
uint32_t entry_address = 0;

// Addresses other than the entry go on to the hook that was installed before, so the program's own
// hooks still work during start-up.
int stop_hook(uint32_t address) {
    if (address == stop_entry) throw Arrived{};
    return hook_before ? hook_before(address) : 0;
}

// Carries a fatal error out of the emulated machine as an exception, so that boot can return false
// and run_slices can report a test failure.
struct Ended : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void throw_ended(const std::string& message) { throw Ended(message); }
// The game's process ending (through its exit hooks) ends the run, not the
// test program.
void process_ended(int status) { fatal_error("the game's process ended with status %d", status); }

// The sample disc, written once for the test program.
std::string disc_image(std::string& error) {
    static std::string cue, failure;
    // A failure is remembered like a success, so later boots get the same message without trying
    // to write the disc again.
    if (cue.empty() && failure.empty()) {
        try {
            const fs::path folder = test_scratch_root() / "booted_sample";
            fs::create_directories(folder);
            cue = sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(),
                                    folder.string(), "sample");
        } catch (const std::exception& e) {
            failure = std::string("cannot write the sample disc: ") + e.what();
        }
    }
    error = failure;
    return cue;
}

bool load_main_module(std::string& error) {
    const DiscFileEntry* module = disc_file_lookup(kMainModuleName);
    uint8_t* bytes = nullptr;
    uint32_t size = 0;
    if (!module || disc_read_file(module, &bytes, &size) != 0 || !bytes) {
        error = "the sample disc has no readable program module";
        return false;
    }
    // The buffer from disc_read_file belongs to this function, which frees it once the loader
    // returns.
    os9_load_main_module(bytes, size);
    std::free(bytes);
    return true;
}

// The same transfer functions save and load, with the stream's mode setting the direction. The
// order here must match load_parts, and both run with no current process.
void save_parts() {
    snapshot_stream_begin_save(machine.parts);
    os9_state_transfer(machine.parts);
    cdfm_state_transfer(machine.parts);
    video_state_transfer(machine.parts);
    audio_state_transfer(machine.parts);
    sprite_state_transfer(machine.parts);
}

void load_parts() {
    snapshot_stream_begin_load(machine.parts);
    os9_state_transfer(machine.parts);
    cdfm_state_transfer(machine.parts);
    video_state_transfer(machine.parts);
    audio_state_transfer(machine.parts);
    sprite_state_transfer(machine.parts);
    // Everything is read and checked before the first commit, so a stream that fails to load is
    // never committed in part.
    if (snapshot_stream_failed(machine.parts)) throw Ended("the booted machine's state does not load back");
    os9_state_commit();
    cdfm_state_commit();
    video_state_commit();
    audio_state_commit();
    sprite_state_commit();
}

// The store's host files as a fresh run finds them: the configuration file
// the boot wrote, and the test's.
void put_store_files() {
    // Only names starting with nvr_ belong to the store; other host files in the folder stay.
    // Removal comes before writing, so the added files survive.
    for (const fs::directory_entry& e : fs::directory_iterator(machine.saves)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("nvr_", 0) == 0 && name != "nvr_csd") fs::remove(e.path());
    }
    for (const StoreFile& f : machine.added) {
        std::ofstream out(machine.saves / ("nvr_" + f.name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
    }
}

// The process waits in a call: the machine's time goes on to its next due
// work, again and again, until the process is ready. Only the kernel's own
// work runs meanwhile (no other process is ready at start-up).
void wait_until_ready(ProcessDescriptor* p) {
    // The run's own deadline is put back at the end, because the loop follows the deadlines of the
    // kernel's timed work. The clock keeps its advance.
    const int64_t deadline = cpu.deadline;
    for (int turns = 0; p->state != kProcReady; turns++) {
        // When no later work is due the clock stands still, and this limit is what ends the loop.
        if (turns > 100000) fatal_error("the game's process waits for ever");
        timer_service();
        // Tested again before the clock moves, so the process resumes at the time of the work that
        // woke it, not at the next deadline.
        if (p->state == kProcReady) break;
        for (const ProcessDescriptor& q : proc_state.table)
            if (&q != p && q.in_use && q.state == kProcReady)
                fatal_error("process %d is ready while the game's waits", q.pid);
        // With the clock at 1000 and the deadline at 5000, the clock jumps to 5000 and the next
        // timer_service finds that work due.
        if (cpu.deadline > cpu.clock && cpu.deadline != kForever) cpu.clock = cpu.deadline;
    }
    cpu.deadline = deadline;
}

}  // namespace

bool boot(uint32_t entry, std::string& error) {
    const std::string image = disc_image(error);
    if (image.empty()) return false;
    machine.saves = test_scratch_root() / "booted_sample" / "saves";
    fs::remove_all(machine.saves);
    fs::create_directories(machine.saves);
    before = {host_state.saves_folder, host_state.headless, log_state.muted, module_read_disc_file,
              log_state.fatal_handler};
    host_state.saves_folder = machine.saves.string();
    host_state.headless = true;
    log_state.muted = true;
    machine.added.clear();

    log_state.fatal_handler = throw_ended;
    // If boot runs again without shut, process_ended is already installed and must not be recorded
    // as the handler to put back.
    if (proc_host_exit != process_ended) host_exit_before = proc_host_exit;
    proc_host_exit = process_ended;
    try {
        kernel_reset();
        os9_install_machine_hooks();
        front_register_devices();
        module_read_disc_file = disc_read_named_file;
        // Replaces the last four characters, so a path ending in sample.cue becomes one ending in
        // sample.bin.
        const std::string bin = image.substr(0, image.size() - 4) + ".bin";
        if (disc_open_image(bin.c_str()) != 0) throw Ended("the sample disc does not open");
        os9_boot();
        video_init();
        audio_reset();
        device_reset_all();
        timer_init();
        if (!load_main_module(error)) throw Ended(error);
        timer_init();
        test_install_program_hooks();
        // The start-up runs as the main loop would run it, until it enters
        // the routine: a hook on its entry stops it there.
        stop_entry = entry;
        hook_before = machine_pc_hook;
        machine_pc_hook = stop_hook;
        if (!dispatch_state.interp_table && !place_standin_routines(nullptr, 0, error)) throw Ended(error);
        // The entry's block is interpreted and marked as hooked so that stop_hook gets to see its
        // address; rebuilding the table at the end of boot undoes this.
        if (!dispatch_interpret_block(entry)) throw Ended("no routine's label at the entry");
        dispatch_mark_hooked(entry);
        try {
            for (int slice = 0; slice < 100000; slice++) proc_run_slice();
            // The inner handler takes only Arrived, so this goes to the outer one and boot returns
            // false.
            throw Ended("the start-up never entered the routine");
        } catch (const Arrived&) {
        }
        machine_pc_hook = hook_before;
    } catch (const Ended& e) {
        machine_pc_hook = hook_before;
        log_state.fatal_handler = before.fatal_handler;
        error = e.what();
        return false;
    }
    log_state.fatal_handler = before.fatal_handler;
    // Arrived cut the slice short, so the process is still current and cpu still holds its live
    // registers.
    ProcessDescriptor* p = proc_current();
    machine.pid = p->pid;
    machine.at_entry = cpu;
    entry_address = entry;
    machine.memory.assign(emulated_memory + kMemory.start, emulated_memory + kMemory.end);
    // The snapshot is taken with no current process, the condition under which reset loads it; the
    // process becomes current again afterwards.
    proc_set_current(nullptr);
    save_parts();
    proc_set_current(p);
    dispatch_build_table();  // the entry translated again
    return true;
}

const CpuState& entry_registers() { return machine.at_entry; }

void restore_memory() { std::copy(machine.memory.begin(), machine.memory.end(), emulated_memory + kMemory.start); }

uint32_t answer(uint32_t code, uint32_t next) {
    const int64_t made = cpu.clock;
    const uint32_t result = os9_trap0(code, next);
    if (clock_state.switch_requested) {
        // No scheduler runs around this call, so the switch request is consumed here and a blocked
        // process is waited for on the spot.
        clock_state.switch_requested = 0;
        ProcessDescriptor* p = proc_current();
        if (p && p->state != kProcReady) wait_until_ready(p);
    }
    // Logged after any wait, so the return time includes it; a call that throws is not logged.
    calls.push_back({code, made, cpu.clock});
    return result;
}

const std::vector<SystemCall>& system_calls() { return calls; }

namespace {
// Unlike answer, this leaves a switch request standing for the slice loop to handle, so the logged
// return time excludes any wait that follows.
uint32_t recorded_trap0(uint32_t code, uint32_t next) {
    const int64_t made = cpu.clock;
    const uint32_t result = os9_trap0(code, next);
    calls.push_back({code, made, cpu.clock});
    return result;
}
}  // namespace

void run_slices(bool interpreted, size_t count, int slices) {
    ProcessDescriptor* p = proc_current();
    // Needs a current process, as reset leaves it. The entry registers go into its descriptor and
    // it stops being current, so the scheduler picks it up like any other ready process.
    p->saved = machine.at_entry;
    p->saved.pc = entry_address;
    cpu = p->saved;
    proc_set_current(nullptr);
    uint32_t (*const trap_before)(uint32_t, uint32_t) = machine_trap0;
    machine_trap0 = recorded_trap0;
    dispatch_state.interp_all = interpreted ? 1 : 0;
    log_state.fatal_handler = throw_ended;
    std::string failure;
    try {
        // The count is tested between slices and includes calls already logged since reset. With a
        // count of 3 and 2 logged, a slice that makes 4 more ends the loop at 6.
        for (int slice = 0; slice < slices && calls.size() < count; slice++) proc_run_slice();
    } catch (const Ended& e) {
        failure = e.what();
    }
    log_state.fatal_handler = before.fatal_handler;
    dispatch_state.interp_all = 0;
    machine_trap0 = trap_before;
    proc_set_current(proc_find(machine.pid));
    // Reported only after the hooks and handler are back, so a failed run does not leave its
    // settings to the next.
    if (!failure.empty()) ADD_FAILURE() << failure;
}

void reset() {
    // The order matters: the process can be found by number only once the kernel's tables are
    // loaded. Emulated memory is not touched here.
    proc_set_current(nullptr);
    load_parts();
    clock_state.switch_requested = 0;
    proc_set_current(proc_find(machine.pid));
    put_store_files();
    calls.clear();
}

void shut() {
    proc_set_current(nullptr);
    snapshot_stream_free(machine.parts);
    machine.memory = {};
    machine.added.clear();
    calls = {};
    // The added list is already empty, so this strips the tests' files from the store. The check
    // is needed because iterating over a missing folder throws.
    if (fs::exists(machine.saves)) put_store_files();
    disc_reset();
    os9_install_machine_hooks();
    test_install_program_hooks();
    kernel_reset();
    if (host_exit_before) proc_host_exit = host_exit_before;
    host_state.saves_folder = before.saves_folder;
    host_state.headless = before.headless;
    log_state.muted = before.muted;
    module_read_disc_file = before.read_disc_file;
}

void set_store_files(const std::vector<StoreFile>& files) { machine.added = files; }

std::vector<StoreFile> store_files() {
    std::vector<StoreFile> files;
    for (const fs::directory_entry& e : fs::directory_iterator(machine.saves)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("nvr_", 0) != 0) continue;
        std::ifstream in(e.path(), std::ios::binary);
        // The prefix is cut off, so nvr_csd comes back as csd. The files come in the directory's
        // order, which is unspecified.
        files.push_back({name.substr(4), std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})});
    }
    return files;
}

}  // namespace booted_sample
}  // namespace differential
