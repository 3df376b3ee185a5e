// A table's machine that the real start-up built: the kernel booted with its
// devices on the sample disc, the sample module loaded as the game's process
// and run until it enters a chosen routine. That process stays current, as
// inside a slice, with its registers at that entry, so the routine runs on
// the real kernel, devices and disc, in both modes from the same state: the
// kernel's tables and the devices' state go back to the booted ones before
// every run (`reset`), and the table compares the memory (`kMemory`).
// Blocking calls do not leave the run: the machine's clock goes on to the
// next due work, as an idle system's would, until the process is ready
// again. The kernel's timed work (fields, sectors, alarms) runs only then;
// no other process is scheduled (the start-up needs none), and one that is
// ready while the game's waits is a fatal error.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/translated/differential_runs.h"

namespace differential {
namespace booted_sample {

// Everything a run may write: the memory below the system area and the
// system area itself (the sentinel lies there too).
constexpr MemoryRange kMemory = {0x400, 0xF20000};

// Boots and runs the start-up until the process enters `entry` (a
// catalogued routine's label). False, with the reason, when it cannot: no
// sample disc, or the start-up ended first.
bool boot(uint32_t entry, std::string& error);

// The registers and stack at that entry, the return address on top.
const CpuState& entry_registers();
// The memory (kMemory) as it was there: each entry state starts from it.
void restore_memory();

// The kernel's answer to a system call of the process (Unit.kernel).
uint32_t answer(uint32_t code, uint32_t next);
// The kernel, devices and the storage files back as `boot` left them
// (Unit.kernel_reset); storage files that a test adds with `store_file`
// are put back too.
void reset();
// Ends the booted machine (Unit.done).
void shut();

// The system calls the game's process made since the last `reset`: each
// one's code and the clock when it was made and when it came back. A wait
// puts the clock forward to the kernel's next work, so two runs that
// counted their ticks differently may still end at the same clock: these
// show where they went apart.
struct SystemCall {
    uint32_t code;
    int64_t made, returned;
    bool operator==(const SystemCall&) const = default;
};
const std::vector<SystemCall>& system_calls();

// Runs the game's process from the entry (the registers there, the
// entry's own clock and deadline) as the program runs it: slice by slice
// through the dispatcher, with the kernel's deadline work and its switches,
// until it has made `count` system calls or `slices` slices have run.
void run_slices(bool interpreted, size_t count, int slices);

// A file of the non-volatile store, as the machine finds it from the next
// `reset` on (the store's files are host files); an empty name list clears
// what was added.
struct StoreFile {
    std::string name;
    std::vector<uint8_t> bytes;
};
void set_store_files(const std::vector<StoreFile>& files);
// Host files the store holds now: name and size.
std::vector<StoreFile> store_files();

}  // namespace booted_sample
}  // namespace differential
