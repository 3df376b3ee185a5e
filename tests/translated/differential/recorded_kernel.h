// A kernel for tables whose routines reach the system through the game's
// own library routines: every TRAP #0 is recorded (code and D0-D6) in
// emulated memory, so the table compares both runs' calls with the rest of
// the machine, and answered as a quiet system would: success with the
// registers as they are, a new id for a created display table, a wait on
// an event ended by its range's lowest value, no event to give
// information on (the machine has none), F$Exit ending the run.
// One call, chosen by the state, fails instead, and so do a number of calls
// of one kind (a system call with one D1 low word: a status group, an
// event function). Its state
// lies in [kArea, kAreaEnd): add that range to the table's compared ranges.
#pragma once
#include <cstdint>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/differential_runs.h"

namespace recorded_kernel {

constexpr uint32_t kArea = 0x36000, kAreaEnd = 0x38000;
constexpr uint32_t kNextCell = kArea;    // where the next record goes
constexpr uint32_t kFailAt = kArea + 4;  // the call (from 1) that fails; 0: none
constexpr uint32_t kNextId = kArea + 8;  // the next created table's id
constexpr uint32_t kFailCode = kArea + 12, kFailSelector = kArea + 16, kFailCount = kArea + 20;
constexpr uint32_t kLog = kArea + 0x20, kRecord = 32;
constexpr uint32_t kFailure = 0xF5;  // the error a failing call gives
constexpr uint32_t kFirstId = 0x0700;

constexpr uint32_t kExit = 0x06, kSleep = 0x0A, kEvent = 0x53, kSetStatus = 0x8E;
constexpr uint32_t kEventWait = 4, kEventWaitRelative = 5, kEventInfo = 7, kNoEvent = 167;
constexpr uint32_t kDisplayControl = 0x56, kCreateFct = 0, kCreateLct = 6;

struct SystemCall {
    uint32_t code, d0, d1, d2, d3, d4, d5, d6;
    // The low words of D1 and D2: a status call's group and function.
    uint32_t group() const { return d1 & 0xFFFF; }
    uint32_t function() const { return d2 & 0xFFFF; }
};

// An empty log; the `fail_at`-th call fails (0: none).
inline void clear(uint32_t fail_at = 0) {
    cpu_fill_memory(kArea, 0, kAreaEnd - kArea);
    cpu_write32(kNextCell, kLog);
    cpu_write32(kFailAt, fail_at);
    cpu_write32(kNextId, kFirstId);
}

// The next `count` calls of `code` with D1's low word `selector` fail.
inline void fail_calls(uint32_t code, uint32_t selector, uint32_t count) {
    cpu_write32(kFailCode, code);
    cpu_write32(kFailSelector, selector);
    cpu_write32(kFailCount, count);
}

inline uint32_t answer(uint32_t code, uint32_t next) {
    const uint32_t at = cpu_read32(kNextCell);
    const uint32_t number = (at - kLog) / kRecord + 1;
    if (at >= kLog && at + kRecord <= kAreaEnd) {
        cpu_write32(at, code);
        for (uint32_t k = 0; k < 7; k++) cpu_write32(at + 4 + 4 * k, static_cast<uint32_t>(cpu.d[k]));
        cpu_write32(kNextCell, at + kRecord);
    }
    if (code == kExit) {
        differential::end_run();
        return PC_ALREADY_SET;
    }
    if (number == cpu_read32(kFailAt)) return os9_fail(kFailure, next);
    const uint32_t selector = static_cast<uint32_t>(cpu.d[1]) & 0xFFFF;
    const uint32_t failing = cpu_read32(kFailCount);
    if (failing && code == cpu_read32(kFailCode) && selector == cpu_read32(kFailSelector)) {
        cpu_write32(kFailCount, failing - 1);
        return os9_fail(kFailure, next);
    }
    if (code == kEvent && selector == kEventInfo) return os9_fail(kNoEvent, next);
    if (code == kEvent && (selector == kEventWait || selector == kEventWaitRelative)) cpu.d[1] = cpu.d[2];
    const uint32_t group = static_cast<uint32_t>(cpu.d[1]) & 0xFFFF, function = static_cast<uint32_t>(cpu.d[2]) & 0xFFFF;
    if (code == kSetStatus && group == kDisplayControl && (function == kCreateFct || function == kCreateLct)) {
        const uint32_t id = cpu_read32(kNextId);
        cpu_write32(kNextId, id + 1);
        cpu.d[0] = static_cast<int32_t>(id);
    }
    if (code == kSleep) cpu.d[0] = 0;  // slept to the end
    return os9_ok(next);
}

inline std::vector<SystemCall> calls() {
    std::vector<SystemCall> all;
    const uint32_t end = cpu_read32(kNextCell);
    for (uint32_t at = kLog; at + kRecord <= end && at + kRecord <= kAreaEnd; at += kRecord) {
        uint32_t v[8];
        for (uint32_t k = 0; k < 8; k++) v[k] = cpu_read32(at + 4 * k);
        all.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }
    return all;
}

// The display-control status calls of the log, in order.
inline std::vector<SystemCall> display_calls() {
    std::vector<SystemCall> some;
    for (const SystemCall& c : calls())
        if (c.code == kSetStatus && c.group() == kDisplayControl) some.push_back(c);
    return some;
}

}  // namespace recorded_kernel
