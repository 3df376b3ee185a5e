// Stand-ins for the routines of the program module that the signal and
// pointer-object routines call and that other units translate: the queue's
// post, coloured memory, the exit through the hooks and the display-mode
// reader. Each is small 68k code at its routine's address that runs on the
// interpreter in both modes (the dispatch table keeps every translated
// routine but these), so the tests do not depend on those units, translated
// or not. A test handler outside the module records how it was called.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/translated/differential_runs.h"
#include "tests/translated/both_modes.h"

namespace service_standins {

constexpr uint32_t kData = 0x0E0000;             // below the module, above the test stacks
constexpr uint32_t kPostEnd = kData;             // u32: where the next post is recorded
constexpr uint32_t kQueueFull = kData + 4;       // u32: posts fail with errno 0x3500 while non-zero
constexpr uint32_t kDisplayFails = kData + 8;    // u32: the display-mode reader answers -1 (errno 0x2b05)
constexpr uint32_t kDisplayWords = kData + 12;   // u16 mode code, rate, width, height it answers
constexpr uint32_t kHandlerCalls = kData + 20;   // u32: calls of the test handler
constexpr uint32_t kHandlerTag = kData + 24;     // u32: its D0 at the last call
constexpr uint32_t kHandlerArgument = kData + 28;  // u32: its D1
constexpr uint32_t kHandlerInside = kData + 32;  // u32: what in_signal_handler said inside it
constexpr uint32_t kPostLog = kData + 0x100;     // 12-byte records {tag, function, argument}
constexpr uint32_t kDataEnd = kData + 0x400;
constexpr uint32_t kHandler = kData + 0x1000;    // the test handler: returns 0x77 with errno 0xbad
constexpr uint32_t kHandlerErrno = 0xBAD;

// The stand-ins' entries.
constexpr uint32_t kPostDeferredCall = 0x11a7bc, kRunExitHooksAndExit = 0x11a6ba, kAllocColouredMemory = 0x11aa4e,
                   kReadDisplayMode = 0x11ad22;

// Assembles the stand-ins and the handler into memory, clears their data
// and makes the dispatch table run the stand-ins on the interpreter. False,
// with the reason, without an assembler.
bool place(std::string& error);
// Clears the stand-ins' data (the post log empty, the queue not full).
void clear_data();
// Back to the plain dispatch table.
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

}  // namespace service_standins
