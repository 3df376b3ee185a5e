/*
 * Writes log lines to stderr and, while one is open, to a log file, and ends the program on a
 * fatal error. Messages are formatted in log_message and written by log_write_line; fatal_error
 * uses the same path at level 0, then dumps the emulated machine before it exits.
 */
#include "frontend/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "frontend/host.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"

int log_level = 1;
bool log_muted = false;
FatalHandler fatal_handler = nullptr;

static FILE* log_file = nullptr;

void log_open(const std::string& path) {
    log_close();
    // If the file cannot be opened, log_file is null and lines go to stderr alone.
    log_file = std::fopen(path.c_str(), "w");
}

void log_close() {
    if (log_file) std::fclose(log_file);
    log_file = nullptr;
}

static void log_write_line(const char* line) {
    std::fprintf(stderr, "%s\n", line);
    if (log_file) {
        std::fprintf(log_file, "%s\n", line);
        // Flushed per line so that the last lines survive a crash.
        std::fflush(log_file);
    }
}

void log_message(int level, const char* format, ...) {
    // Level 0 passes even when muted, which keeps fatal errors visible.
    if (log_muted && level > 0) return;
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    log_write_line(line);
}

static void fatal_dump_machine() {
    log_message(0, "  pc=%06x d=%08x %08x %08x %08x %08x %08x %08x %08x", cpu.pc, cpu.d[0], cpu.d[1], cpu.d[2],
                cpu.d[3], cpu.d[4], cpu.d[5], cpu.d[6], cpu.d[7]);
    log_message(0, "  a=%08x %08x %08x %08x %08x %08x %08x %08x", cpu.a[0], cpu.a[1], cpu.a[2], cpu.a[3], cpu.a[4],
                cpu.a[5], cpu.a[6], cpu.a[7]);
    // Before the emulated memory exists (a bad disc image at start-up) there
    // is no stack to scan and nothing to dump.
    if (!emulated_memory) return;
    // Looks at 64 longwords, 256 bytes up from a7, and names those that fall in translated code.
    for (uint32_t i = 0; i < 64; i++) {
        uint32_t value = cpu_read32(cpu.a[7] + 4 * i);
        if (cpu_in_translated_range(value))
            log_message(0, "  stack+%03x: %06x (%s)", 4 * i, value, dispatch_symbol_name(value));
    }
    std::string dump_path = host_join_path(host_saves_folder, "ramdump.bin");
    if (FILE* dump = std::fopen(dump_path.c_str(), "wb")) {
        std::fwrite(emulated_memory, 1, kMemorySize, dump);
        std::fclose(dump);
    }
}

void fatal_error(const char* format, ...) {
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    log_message(0, "FATAL: %s", message);
    fatal_dump_machine();
    // The log and dump are done by now, so they exist even if the handler does not return.
    if (fatal_handler) fatal_handler(message);
    if (!host_headless) fatal_show_message_box(message);
    std::exit(1);
}
