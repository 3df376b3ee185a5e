// The small machine that the display library's tables share: a kernel
// script and record in emulated memory (so that both runs of a state
// compare them), the answers to the system calls the library's routines
// make (memory, coloured memory and its return, status calls, the trap
// module's link, the companion's fork), the trap-5 service's answer, and
// calls in both modes through the differential runs. Each table's kernel
// picks the answers it needs and keeps its own cells from kTableCells on.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "harness/program_hooks.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"

namespace library_machine {

using differential::kStackTop;
using differential::MemoryRange;

constexpr uint32_t kA6 = differential::kModuleA6;
constexpr uint32_t kErrnoCell = kA6 - 0x7ff4;

constexpr uint32_t kScript = 0x0D0000, kScriptEnd = kScript + 0x200;
constexpr uint32_t kNextBlock = kScript + 0x00;      // where the next granted block lies
constexpr uint32_t kAllocFails = kScript + 0x04;     // bit k: the k-th coloured request is refused (error 207)
constexpr uint32_t kSetSttFailing = kScript + 0x08;  // bit k: the k-th logged status call fails (E_UnkSvc)
constexpr uint32_t kTLinkError = kScript + 0x0C;     // F$TLink fails with this error
constexpr uint32_t kForkAnswer = kScript + 0x10;     // the child F$Fork gives
constexpr uint32_t kForkError = kScript + 0x14;      // F$Fork fails with this error
constexpr uint32_t kTrap5Error = kScript + 0x18;     // TRAP #5 fails with this error
constexpr uint32_t kForkCount = kScript + 0x1C;
constexpr uint32_t kAllocCount = kScript + 0x20, kAllocLog = kScript + 0x24;  // {size, colour} x 4
constexpr uint32_t kFreeCount = kScript + 0x44, kFreeLog = kScript + 0x48;    // {size, block} x 4
constexpr uint32_t kTLinkLog = kScript + 0x68;                                // {count, D0, D1, A0}
// TRAP #5: count, then {function, D0, D1, A0, A1} x 4.
constexpr uint32_t kTrap5Count = kScript + 0x78, kTrap5Log = kScript + 0x7C;
// Logged status calls: count, then {D0.w << 16 | D1.w, D2, A0} x 4.
constexpr uint32_t kSetSttCount = kScript + 0xCC, kSetSttLog = kScript + 0xD0;
constexpr uint32_t kOtherCalls = kScript + 0x100;
constexpr uint32_t kTableCells = kScript + 0x104;  // the table's own cells, up to kScriptEnd
constexpr uint32_t kArena = 0x0C0000;              // what the kernel grants

// The machine's ranges that every table compares, with the first
// `arena` bytes granted and the table's own.
inline std::vector<MemoryRange> compared(uint32_t arena, std::vector<MemoryRange> own) {
    std::vector<MemoryRange> all = {
        {0, 0x100},  // what an object address of 0 reaches
        {kStackTop - 0x200, kStackTop},
        {kScript, kScriptEnd},
        {kArena, kArena + arena},
        {call_watch::kArea, call_watch::kAreaEnd},
    };
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// A BandTable at `table` with one band at `band` over `count` lines from
// `first`, its two ColumnMaps at `maps` (0x40 apart, at full resolution,
// LCTs 0x7000 and 0x7001) whose LCT lines start at `lct_line_a` and
// `lct_line_b`, their bytes at `bytes`, `stride` apart.
inline void band_table(uint32_t table, uint32_t band, uint32_t maps, uint32_t bytes, uint16_t first, uint16_t count,
                       uint16_t lct_line_a, uint16_t lct_line_b, uint32_t stride) {
    cpu_write32(table, band);
    cpu_write16(table + 80, 1);
    cpu_write16(band + 28, first);
    cpu_write16(band + 30, count);
    cpu_write32(band + 12, maps);
    cpu_write32(band + 16, maps + 0x40);
    cpu_write16(band + 34, lct_line_a);
    cpu_write16(band + 36, lct_line_b);
    for (uint32_t m = 0; m < 2; m++) {
        cpu_write32(maps + 0x40 * m, 0x7000 + m);  // the LCT
        cpu_write8(maps + 0x40 * m + 6, 1);
        cpu_write32(maps + 0x40 * m + 16, bytes + stride * m);
    }
}

// Records {first, second} as the k-th of up to four pairs at `log`; k.
inline uint32_t record_pair(uint32_t count_cell, uint32_t log, uint32_t first, uint32_t second) {
    const uint32_t k = cpu_read32(count_cell);
    cpu_write32(count_cell, k + 1);
    if (k < 4) {
        cpu_write32(log + 8 * k, first);
        cpu_write32(log + 8 * k + 4, second);
    }
    return k;
}

// The next `size` bytes from kArena on: A2 the block, D0 the size.
inline uint32_t grant(uint32_t size) {
    cpu.a[2] = cpu_read32(kNextBlock);
    cpu_write32(kNextBlock, cpu.a[2] + size);
    cpu.d[0] = static_cast<int32_t>(size);
    return cpu.a[2];
}

// F$SRqCMem: logged, refused where kAllocFails says, else granted in longs.
inline uint32_t coloured_request(uint32_t next) {
    const uint32_t k = record_pair(kAllocCount, kAllocLog, static_cast<uint32_t>(cpu.d[0]), static_cast<uint32_t>(cpu.d[1]));
    if ((cpu_read32(kAllocFails) >> (k & 31)) & 1) return os9_fail(207, next);
    grant((static_cast<uint32_t>(cpu.d[0]) + 3) & ~3u);
    return os9_ok(next);
}

// F$SRqMem: granted in 16-byte units.
inline uint32_t memory_request(uint32_t next) {
    grant((static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u);
    return os9_ok(next);
}

// F$SRtMem: logged and accepted.
inline uint32_t memory_return(uint32_t next) {
    record_pair(kFreeCount, kFreeLog, static_cast<uint32_t>(cpu.d[0]), cpu.a[2]);
    return os9_ok(next);
}

// I$SetStt: logged, failing where kSetSttFailing says.
inline uint32_t status_call(uint32_t next) {
    const uint32_t k = cpu_read32(kSetSttCount);
    cpu_write32(kSetSttCount, k + 1);
    if (k < 4) {
        const uint32_t at = kSetSttLog + 12 * k;
        cpu_write32(at, static_cast<uint32_t>(cpu.d[0]) << 16 | (static_cast<uint32_t>(cpu.d[1]) & 0xFFFF));
        cpu_write32(at + 4, static_cast<uint32_t>(cpu.d[2]));
        cpu_write32(at + 8, cpu.a[0]);
    }
    return (cpu_read32(kSetSttFailing) >> (k & 31)) & 1 ? os9_fail(E_UnkSvc, next) : os9_ok(next);
}

// F$TLink of the trap module: logged; fails with kTLinkError.
inline uint32_t trap_link(uint32_t next) {
    cpu_write32(kTLinkLog, cpu_read32(kTLinkLog) + 1);
    cpu_write32(kTLinkLog + 4, static_cast<uint32_t>(cpu.d[0]));
    cpu_write32(kTLinkLog + 8, static_cast<uint32_t>(cpu.d[1]));
    cpu_write32(kTLinkLog + 12, cpu.a[0]);
    // What F$TLink returns in A0-A2; the caller drops it.
    cpu.a[0] = 0x123450;
    cpu.a[1] = 0x123460;
    cpu.a[2] = 0x123470;
    const uint32_t error = cpu_read32(kTLinkError);
    return error ? os9_fail(error, next) : os9_ok(next);
}

// F$Fork of the service's companion: counted; kForkAnswer, or kForkError.
inline uint32_t companion_fork(uint32_t next) {
    cpu_write32(kForkCount, cpu_read32(kForkCount) + 1);
    const uint32_t error = cpu_read32(kForkError);
    if (error) return os9_fail(error, next);
    cpu.d[0] = static_cast<int32_t>(cpu_read32(kForkAnswer));
    return os9_ok(next);
}

// Any other call: counted and refused with `error`.
inline uint32_t other_call(uint32_t next, uint32_t error) {
    cpu_write32(kOtherCalls, cpu_read32(kOtherCalls) + 1);
    return os9_fail(error, next);
}

// The calls the service's start and its companion make: F$TLink and
// F$Fork as above, memory in 16-byte units, no module on a device (F$Load
// error 216), sleeps to their end; returned memory, unlinks and system
// settings accepted. Any other call is counted and refused (E_UnkSvc).
inline uint32_t service_start_call(uint32_t code, uint32_t next) {
    switch (code) {
        case 0x21:  // F$TLink
            return trap_link(next);
        case 0x03:  // F$Fork
            return companion_fork(next);
        case 0x28:  // F$SRqMem
            return memory_request(next);
        case 0x01:  // F$Load
            return os9_fail(216, next);
        case 0x0A:  // F$Sleep
            cpu.d[0] = 0;
            return os9_ok(next);
        case 0x29:  // F$SRtMem
        case 0x02:  // F$UnLink
        case 0x27:  // F$SetSys
            return os9_ok(next);
        default:
            return other_call(next, E_UnkSvc);
    }
}

// TRAP #5: the service's answer, recorded; fails with kTrap5Error.
inline uint32_t service_trap(uint32_t trap, uint32_t code, uint32_t next) {
    EXPECT_EQ(trap, 5u);
    const uint32_t k = cpu_read32(kTrap5Count);
    cpu_write32(kTrap5Count, k + 1);
    if (k < 4) {
        const uint32_t at = kTrap5Log + 20 * k;
        cpu_write32(at, code);
        cpu_write32(at + 4, static_cast<uint32_t>(cpu.d[0]));
        cpu_write32(at + 8, static_cast<uint32_t>(cpu.d[1]));
        cpu_write32(at + 12, cpu.a[0]);
        cpu_write32(at + 16, cpu.a[1]);
    }
    const uint32_t error = cpu_read32(kTrap5Error);
    return error ? os9_fail(error, next) : os9_ok(next);
}

inline void install_service_trap() { machine_user_trap = service_trap; }

// An empty script and watch log, the first block at kArena.
inline void clear_script() {
    cpu_fill_memory(kScript, 0, kScriptEnd - kScript);
    cpu_write32(kNextBlock, kArena);
    call_watch::clear();
}

// The script cleared, the data area in A6, the stack empty, no deadline.
inline void start() {
    clear_script();
    cpu.a[6] = kA6;
    cpu.a[7] = kStackTop;
    cpu.deadline = INT64_MAX;
}

// After each test: no watch, the program's hooks (the trap among them) and
// the dispatch table as they were.
inline void done() {
    call_watch::stop_watching();
    test_install_program_hooks();
    dispatch_build_table();
}

// The mode of call(): translated, or everything on the interpreter.
inline bool interpreted = false;

// A call through the differential runs: D0, D1 and stacked longs (removed
// again afterwards); D0 comes back. A fatal stop fails the test.
inline uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    install_service_trap();
    return differential::call_in_place(entry, interpreted, d0, d1, stack);
}
inline uint32_t errno_value() { return cpu_read32(kErrnoCell); }

template <class Body>
void in_both_modes(Body body) {
    differential::in_both_modes(interpreted, body);
}

}  // namespace library_machine
