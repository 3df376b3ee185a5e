// The driver bindings called as the game calls them, in front of a test
// kernel that records every status call with the registers it receives and
// answers it as the test asks: success with values in some registers, or
// failure with an error number in D1's low word (the upper word kept, as
// the kernel does). Calls run through the translated routines as the
// dispatcher runs them, or everything on the interpreter from the
// assembled source.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Register numbers: D0-D7, then A0-A7.
enum Reg { D0, D1, D2, D3, D4, D5, D6, D7, A0, A1, A2, A3, A4, A5, A6, A7 };

struct StatusCall {
    uint32_t code;    // 0x8D I$GetStt, 0x8E I$SetStt
    uint32_t r[16];   // the registers at the TRAP
    int64_t ticks;    // since the binding was entered, the TRAP's tick counted
};

// How the test kernel answers one call.
struct KernelAnswer {
    std::optional<uint16_t> error;                    // failure with this error number
    std::vector<std::pair<Reg, uint32_t>> sets = {};  // on success, these registers
};

// Runs from `pc` as the dispatcher does (translated routines, or everything
// on the interpreter) until control comes back to BindingTest::kReturn; a
// budget stop is entered again at once unless `pause` is set, when the run
// ends there. Returns where it ended.
uint32_t run_binding(uint32_t pc, bool interpreted, bool pause, uint32_t& first_stop);

struct BindingTest : ::testing::Test {
    static constexpr uint32_t kA6 = 0x148000;
    static constexpr uint32_t kErrno = kA6 - 0x7ff4;
    static constexpr uint32_t kErrnoUnset = 0xE5E5E5E5;
    static constexpr uint32_t kReturn = 0xF0FF00;  // the caller, outside the module
    static constexpr uint32_t kStackTop = 0x30000;
    // Registers the caller leaves with values of their own, so that the
    // upper words a binding keeps can be seen at the TRAP.
    static constexpr uint32_t kCaller[16] = {0,          0,          0xD2D2D2D2, 0xD3D3D3D3, 0xD4D4D4D4, 0xD5D5D5D5,
                                             0xD6D6D6D6, 0xD7D7D7D7, 0xA0A0A0A0, 0xA1A1A1A1, 0xA2A2A2A2, 0xA3A3A3A3,
                                             0xA4A4A4A4, 0xA5A5A5A5, kA6,        kStackTop};

    bool interpreted = false;            // everything on the interpreter
    std::vector<StatusCall> calls;       // what the kernel received
    std::vector<KernelAnswer> answers;   // call by call; past the end: success
    int64_t ticks = 0;                   // of the last call
    uint32_t first_stop = 0;             // where a budget test stopped, 0 for none
    int64_t stop_after = -1;             // >= 0: the deadline falls this many ticks in
    bool pause_at_stop = false;          // a budget stop ends the run: call() returns its label

    void SetUp() override;
    void TearDown() override;

    // Loads the code of the translated units for the interpreter; false
    // (the test skips) without an assembler.
    bool load_code();

    // A call as the module makes it: path in D0, second argument in D1,
    // further ones on the stack; every other register as in kCaller and
    // errno set to kErrnoUnset. D0 comes back, or with pause_at_stop the
    // label of the first budget stop.
    uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack = {});
    // Runs from `pc` (a label returned at a budget stop) until the call
    // returns to its caller.
    uint32_t resume(uint32_t pc);

    static uint32_t reg(int r);
    static uint32_t errno_value();

  private:
    uint32_t run(uint32_t pc);
};
