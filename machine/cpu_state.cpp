#include "machine/cpu_state.h"

#include <cstdio>
#include <string>

#include "base/host.h"
#include "base/log.h"
#include "base/platform.h"
#include "machine/backtrace.h"
#include "machine/dispatch.h"
#include "machine/memory.h"

CpuState cpu;

namespace {

// What a fatal error tells of the machine: the whole emulated memory in
// ramdump.bin (the log says where), the registers and the program addresses
// on the 68k stack.
void fatal_dump_machine() {
    // Before the emulated memory exists (a bad disc image at start-up) there
    // is nothing to dump.
    if (!emulated_memory) return;
    const std::string dump_path = host_join_path(host_state.saves_folder, "ramdump.bin");
    bool written = false;
    if (FILE* dump = platform_fopen(dump_path, "wb")) {
        written = std::fwrite(emulated_memory, 1, kMemorySize, dump) == kMemorySize;
        written = std::fclose(dump) == 0 && written;
    }
    log_message(0, "  emulated memory %s %s", written ? "written to" : "could not be written to", dump_path.c_str());
    // Until the emulated program runs, its registers and stack mean nothing.
    if (host_state.starting_up) return;
    log_message(0, "  pc=%06x d=%08x %08x %08x %08x %08x %08x %08x %08x", cpu.pc, cpu.d[0], cpu.d[1], cpu.d[2],
                cpu.d[3], cpu.d[4], cpu.d[5], cpu.d[6], cpu.d[7]);
    log_message(0, "  a=%08x %08x %08x %08x %08x %08x %08x %08x", cpu.a[0], cpu.a[1], cpu.a[2], cpu.a[3], cpu.a[4],
                cpu.a[5], cpu.a[6], cpu.a[7]);
    CpuBacktrace trace = cpu_backtrace(cpu.a[7], 4, 64, false);
    for (uint32_t i = 0; i < trace.count; i++)
        log_message(0, "  stack+%03x: %06x (%s)", trace.offsets[i], trace.addresses[i],
                    dispatch_symbol_name(trace.addresses[i]));
}

// Registered before main runs: a fatal error at any point shows the dump once
// the emulated memory exists, and the machine once the program runs.
const bool fatal_dump_registered = (fatal_add_reporter(fatal_dump_machine), true);

}  // namespace
