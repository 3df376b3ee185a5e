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

// What a fatal error tells of the machine: registers, the program addresses
// on the 68k stack and the whole emulated memory in ramdump.bin.
void fatal_dump_machine() {
    log_message(0, "  pc=%06x d=%08x %08x %08x %08x %08x %08x %08x %08x", cpu.pc, cpu.d[0], cpu.d[1], cpu.d[2],
                cpu.d[3], cpu.d[4], cpu.d[5], cpu.d[6], cpu.d[7]);
    log_message(0, "  a=%08x %08x %08x %08x %08x %08x %08x %08x", cpu.a[0], cpu.a[1], cpu.a[2], cpu.a[3], cpu.a[4],
                cpu.a[5], cpu.a[6], cpu.a[7]);
    // Before the emulated memory exists (a bad disc image at start-up) there
    // is no stack to scan and nothing to dump.
    if (!emulated_memory) return;
    CpuBacktrace trace = cpu_backtrace(cpu.a[7], 4, 64, false);
    for (uint32_t i = 0; i < trace.count; i++)
        log_message(0, "  stack+%03x: %06x (%s)", trace.offsets[i], trace.addresses[i],
                    dispatch_symbol_name(trace.addresses[i]));
    std::string dump_path = host_join_path(host_state.saves_folder, "ramdump.bin");
    if (FILE* dump = platform_fopen(dump_path, "wb")) {
        std::fwrite(emulated_memory, 1, kMemorySize, dump);
        std::fclose(dump);
    }
}

// Registered before main runs: a fatal error at any point of start-up shows the
// registers, and the stack and dump once the emulated memory exists.
const bool fatal_dump_registered = (fatal_add_reporter(fatal_dump_machine), true);

}  // namespace
