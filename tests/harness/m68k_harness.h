// Test harness for 68k code, translated or interpreted: set registers and
// memory, call code at an entry address in the module's calling convention,
// run it through the dispatcher until it returns to a sentinel address, and
// read back registers, memory, flags, ticks, and the system calls and hook
// calls it made. Fatal errors become HarnessFatal exceptions.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"

// Thrown in place of the fatal exit while a harness test runs; what() is the
// message without "FATAL: ".
struct HarnessFatal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The return address pushed by harness_call: even and outside the translated
// range, so no routine can be mistaken for it.
constexpr uint32_t kHarnessSentinel = 0xFFF000;
constexpr uint32_t kHarnessStackTop = 0x1F0000;
constexpr uint32_t kHarnessA6 = 0x148000;  // the game's jump-table register

struct HarnessSystemCall {
    uint32_t code;
    uint32_t next;   // address after the code word
    CpuState state;  // registers and flags as the call found them
};

struct HarnessResult {
    uint32_t d0;
    int64_t ticks;        // clock advance during the call
    uint64_t dispatches;  // rounds of the dispatcher loop
};

// What the code under test did; cleared by harness_reset.
extern std::vector<HarnessSystemCall> harness_system_calls;
extern std::vector<uint32_t> harness_hook_calls;

// Answers to TRAP #0 and to the hook. Defaults: every system call succeeds
// (C = 0) and continues at `next`; the hook never skips.
extern std::function<uint32_t(uint32_t code, uint32_t next)> harness_answer_system_call;
extern std::function<int(uint32_t address)> harness_answer_hook;

// Zeroes memory and the machine state, sets A7 to kHarnessStackTop, A6 and
// the expected A6 to kHarnessA6 and the deadline far away, builds the
// dispatch table from exactly the units given, and installs the overrides
// and the throwing fatal handler.
void harness_reset(std::initializer_list<const TranslatedUnit*> units);
// Removes the overrides and the fatal handler again.
void harness_finish();

// Calls the code at `entry` with the module's convention (first argument in
// D0, second in D1, further ones as longs from 4(A7)) and a return to
// kHarnessSentinel, runs until it gets there and removes the stack arguments.
HarnessResult harness_call(uint32_t entry, std::initializer_list<uint32_t> args = {},
                           uint64_t max_dispatches = 1000000);
// Runs the dispatcher from the current pc until pc is kHarnessSentinel.
HarnessResult harness_run(uint64_t max_dispatches = 1000000);

// Runs `body` and returns the message of the fatal error it raised, or
// "(no fatal error)".
std::string harness_fatal_message(const std::function<void()>& body);

void harness_write_words(uint32_t address, std::initializer_list<uint16_t> words);
// A JMP abs.L slot (0x4EF9 and the target) at `address`.
void harness_write_slot(uint32_t address, uint32_t target);

// Assembles a file of tests/data/routines (position-independent code) and
// copies its code to `base`. False, a failure of the test, when it cannot.
bool harness_load_assembly(const std::string& file, uint32_t base);
// The labels that file defines and their offsets in its code.
std::map<std::string, uint32_t> harness_assembly_labels(const std::string& file);

// A fixture that resets the harness around each test.
struct HarnessTest : ::testing::Test {
    void TearDown() override { harness_finish(); }
};
