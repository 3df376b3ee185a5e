// Return addresses into the module's translated code found on the 68k stack,
// for the fatal dump and the kernel's and the CD file manager's trace lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint32_t kMaxBacktraceSlots = 64;

struct CpuBacktrace {
    uint32_t count;
    uint32_t offsets[kMaxBacktraceSlots];    // from the scanned stack pointer
    uint32_t addresses[kMaxBacktraceSlots];  // the values found there
};

// Reads the big-endian long at stack + step * i for i < slots (at most
// kMaxBacktraceSlots) and keeps each value inside the translated range; with
// even_only also only even ones (a return address always is).
CpuBacktrace cpu_backtrace(uint32_t stack, uint32_t step, uint32_t slots, bool even_only);

// " %06x" for each address found, while the text is shorter than `limit`.
std::string cpu_backtrace_text(const CpuBacktrace& trace, size_t limit);
