// Stand-ins for what the display library's routines call outside their own
// units (coloured memory, the display-control and cursor bindings, the
// signal mask, the OS-9 call wrappers, the companion's start) and a kernel
// that answers their F$TLink, I$SetStt and TRAP #5 calls. The stand-ins run
// on the interpreter in both modes; each records its calls in a block of
// emulated memory that the tables compare, and answers as that block says.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/translated/differential_runs.h"
#include "tests/translated/both_modes.h"

namespace display_library_standins {

constexpr uint32_t kA6 = 0x148000;
constexpr uint32_t kErrno = kA6 - 0x7ff4;
constexpr uint32_t kData = 0x0D0000;  // the records and answers below
constexpr uint32_t kDataEnd = kData + 0x400;
constexpr uint32_t kArena = 0x0C0000;  // what the memory stand-in grants
constexpr uint32_t kArenaEnd = 0x0C2000;

// Answers (set by a test; 0 = the plain answer).
constexpr uint32_t kAllocNext = kData + 0x00;     // u32: the next block granted
constexpr uint32_t kAllocFails = kData + 0x04;    // u32: bit k: the k-th request is refused (errno 207)
constexpr uint32_t kLctFailing = kData + 0x08;    // u32: bit k: the k-th LCT write fails (errno 208)
constexpr uint32_t kInSignal = kData + 0x0C;      // u32: what in_signal_handler answers
constexpr uint32_t kHideFails = kData + 0x10;     // u32: drv_gc_hide fails (errno 208)
constexpr uint32_t kExecAnswer = kData + 0x14;    // u32: what the companion's start answers
constexpr uint32_t kEventAnswer = kData + 0x18;   // u32: what the event link answers (-1: errno 167)
constexpr uint32_t kWaitNoChild = kData + 0x1C;   // u32: the wait finds no child (errno 226)
constexpr uint32_t kWaitStatus = kData + 0x20;    // u32: the child's exit status
constexpr uint32_t kTLinkError = kData + 0x24;    // u32: F$TLink fails with this error
constexpr uint32_t kSetSttFailing = kData + 0x28;  // u32: bit k: the k-th I$SetStt fails (error 208)
constexpr uint32_t kTrap5Error = kData + 0x2C;    // u32: TRAP #5 fails with this error

// Records.
constexpr uint32_t kAllocCount = kData + 0x40;    // u32, then {size, colour} of each of the first 4
constexpr uint32_t kAllocLog = kData + 0x44;
constexpr uint32_t kFreeCount = kData + 0x68;     // u32, then {size, address} of each of the first 4
constexpr uint32_t kFreeLog = kData + 0x6C;
constexpr uint32_t kLctCount = kData + 0x90;      // u32, then {path, LCT, line, column, instruction} x 4
constexpr uint32_t kLctLog = kData + 0x94;
constexpr uint32_t kMaskCount = kData + 0xE8;     // u32, then the first 4 masks
constexpr uint32_t kMaskLog = kData + 0xEC;
constexpr uint32_t kHideCount = kData + 0x100;    // u32, then the last path
constexpr uint32_t kLoadCount = kData + 0x108;    // pointer_object_load: u32, then the last object
constexpr uint32_t kExecLog = kData + 0x110;      // {count, D0, D1, 5 stacked}
constexpr uint32_t kSleepLog = kData + 0x130;     // {count, last D0}
constexpr uint32_t kSetSysLog = kData + 0x138;    // {count, D0, D1, stacked}
constexpr uint32_t kEventLog = kData + 0x148;     // link {count, name}; pulse {count, D0, D1, stacked, state +0}
constexpr uint32_t kWaitCount = kData + 0x168;
constexpr uint32_t kTLinkLog = kData + 0x170;     // {count, D0, D1, A0}
constexpr uint32_t kSetSttCount = kData + 0x180;  // u32, then {D0.w << 16 | D1.w, D2, A0} x 4
constexpr uint32_t kSetSttLog = kData + 0x184;
constexpr uint32_t kTrap5Count = kData + 0x1B4;   // u32, then {function, D0, D1, A0, A1} x 4
constexpr uint32_t kTrap5Log = kData + 0x1B8;

// Assembles the stand-ins at their routines' addresses (with their bodies
// below the module) and clears the records: false, with the reason, without
// an assembler.
bool place(std::string& error);
// The records cleared, every answer the plain one, the memory stand-in
// granting from the arena's start.
void clear_data();
// The kernel's answers to the system calls of the display library.
uint32_t kernel(uint32_t code, uint32_t next);
// Before every run: TRAP #5 reaches the test's service.
void install_user_trap();
// After a test: the program's own trap entries again.
void forget();

// The mode of call(): everything on the interpreter, or translated.
inline bool interpreted = false;

// A library call through the differential runs: D0, D1 and stacked longs
// (removed again afterwards); D0 comes back. A fatal stop fails the test.
uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {});

// Runs `body` once translated and once interpreted (differential::in_both_modes).
template <class Body>
void in_both_modes(Body body) {
    differential::in_both_modes(interpreted, body);
}

}  // namespace display_library_standins
