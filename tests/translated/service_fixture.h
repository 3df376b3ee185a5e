// What the signal tests share: a test handler outside the module that
// records how it was called, and the deferred-call queue as the module's
// own post fills it (a ring of slots in emulated memory, read back oldest
// first). Every routine of the module runs as it is, in both modes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/translated/both_modes.h"
#include "tests/translated/differential_runs.h"

namespace service_fixture {

constexpr uint32_t kData = 0x0E0000;             // below the module, above the test stacks
constexpr uint32_t kHandlerCalls = kData + 20;   // u32: calls of the test handler
constexpr uint32_t kHandlerTag = kData + 24;     // u32: its D0 at the last call
constexpr uint32_t kHandlerArgument = kData + 28;  // u32: its D1
constexpr uint32_t kHandlerInside = kData + 32;  // u32: what in_signal_handler said inside it
constexpr uint32_t kRing = kData + 0x400;        // the queue's slots, 12 bytes each
constexpr uint32_t kCapacity = 50;
constexpr uint32_t kDataEnd = kData + 0x800;
constexpr uint32_t kHandler = kData + 0x1000;    // the test handler: returns 0x77 with errno 0xbad
constexpr uint32_t kHandlerErrno = 0xBAD;

// The queue's control data in the data area, from A6 (the differential
// runs' differential::kModuleA6 unless a booted process has another).
constexpr uint32_t kA6 = 0x148000;
constexpr uint32_t kQueueCapacity = 0x6a6a, kQueueTail = 0x6a66, kQueueHead = 0x6a62, kQueueCount = 0x6a5e,
                   kQueueRing = 0x6a4c, kQueueBusy = 0x6a48;  // below A6

// Assembles the handler into memory and clears the data; the plain
// dispatch table. False, with the reason, when the handler does not assemble.
bool place(std::string& error);
// The handler's record cleared; the queue empty, kCapacity slots at kRing.
void clear_data(uint32_t a6 = kA6);
// The queue full: as many calls queued as it has slots.
void fill_queue(uint32_t a6 = kA6);

struct Posted {
    uint32_t tag, function, argument;
};
// The queued calls, oldest first.
std::vector<Posted> queued(uint32_t a6 = kA6);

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

}  // namespace service_fixture
