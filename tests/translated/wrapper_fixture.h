// The translated routines that issue system calls (the wrappers and the
// driver bindings) on a booted kernel: a process running as inside a slice,
// its data area with errno at A6-0x7ff4, and every TRAP #0 the kernel
// receives recorded with the registers it saw before and after the call.
// Calls run as the dispatcher runs them, through translated routines (or,
// with `interpreted`, everything on the interpreter from the assembled
// source), until they come back to their caller or the process waits.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/os9/io_fixture.h"

struct KernelCall {
    uint32_t code;
    uint32_t trap;                  // the TRAP's address
    uint32_t d[8], a[8];            // as the kernel received them
    uint32_t d_after[8], a_after[8];  // as it left them
    bool carry_after;
    int64_t clock;                  // the clock at the call, the TRAP's tick counted
};

// The kernel's errors that the wrappers' tables expect.
constexpr uint32_t kNoRam = 207, kNotAnswered = 208;

// Register numbers of the tables: D0-D7, then A0-A7.
enum Reg { D0, D1, D2, D3, D4, D5, D6, D7, A0, A1, A2, A3, A4, A5, A6, A7 };

struct WrapperTest : IoTest {
    static constexpr uint32_t kReturn = 0xF0FF00;  // the caller, outside the module
    static constexpr uint32_t kModule = 0x0F0000;  // the process's module header
    static constexpr uint32_t kErrnoUnset = 0xE5E5E5E5;
    static constexpr uint32_t kNoCall = 0xFFFFFFFF;

    ProcessDescriptor* process = nullptr;
    uint32_t a6 = 0;
    std::vector<KernelCall> calls;
    int64_t ticks = 0;
    bool waiting = false;          // the call left the process waiting at a TRAP (a preempted one goes on)
    uint32_t first_stop = 0;       // where a budget stop returned, 0 for none
    int64_t stop_after = -1;       // >= 0: the deadline falls this many ticks into the call
    bool pause_at_stop = false;    // a budget stop ends the run there: call() returns its label
    bool interpreted = false;      // everything on the interpreter (load_code() first)
    uint32_t errno_at_call = kErrnoUnset;  // what call() leaves in errno before the call
    // Calls of the next wrapper call (0 the first) that the test answers in
    // place of the kernel: a failure with an error, or success with values
    // for some registers.
    struct Answer {
        size_t call;
        std::optional<uint32_t> error;
        std::vector<std::pair<int, uint32_t>> registers = {};
    };
    std::vector<Answer> answers;

    void SetUp() override;
    void TearDown() override;

    // Puts the code of every translated unit into memory for the
    // interpreted runs; false (a failure of the test) when it cannot.
    bool load_code();

    // A library call: D0, D1 and further arguments on the stack; D0 comes
    // back, or with pause_at_stop the label of the first budget stop. errno
    // is set to errno_at_call (kErrnoUnset unless a test sets it) before.
    uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {});
    // Runs on from `pc` (a TRAP label after a wait, or the label of a
    // budget stop) until the call returns.
    uint32_t resume(uint32_t pc);

    uint32_t errno_value() const { return cpu_read32(a6 - 0x7ff4); }
    uint32_t reg(int r) const { return r < 8 ? static_cast<uint32_t>(cpu.d[r]) : cpu.a[r - 8]; }
    void set_reg(int r, uint32_t value) {
        if (r < 8) cpu.d[r] = static_cast<int32_t>(value);
        else cpu.a[r - 8] = value;
    }

    // One row of a family's table: the call, what the kernel receives, what
    // comes back and in how many ticks.
    struct Case {
        const char* name;
        uint32_t entry;
        uint32_t d0, d1;
        std::vector<uint32_t> stack;
        uint32_t code;                                  // the call the kernel receives, or kNoCall
        std::vector<std::pair<Reg, uint32_t>> at_trap;  // registers it receives
        uint32_t result;                                // D0
        std::optional<uint32_t> error;                  // errno afterwards; none: unchanged
        int64_t ticks;
        std::vector<Reg> kept = {D1, D2, A0};           // restored to their entry values
    };
    void check(const Case& c);

  private:
    uint32_t run(uint32_t pc);
};
