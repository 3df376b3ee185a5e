// Runs a test body once translated and once on the interpreter: from the
// same machine, the stand-in fixtures' calls taking the mode from
// `interpreted`, or with the mode handed to the body; and single calls in
// a given mode.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/cpu_state.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/differential_runs.h"

namespace differential {

// Runs `body` once translated and once interpreted, each from the machine
// and compared memory as they are now; `interpreted` says which while it
// runs and is false again afterwards.
template <class Body>
void in_both_modes(bool& interpreted, Body body) {
    const Snapshot start = take_snapshot();
    for (bool mode : {false, true}) {
        SCOPED_TRACE(mode ? "interpreted" : "translated");
        restore_snapshot(start);
        interpreted = mode;
        body();
    }
    interpreted = false;
}

// Runs `body(interpreted)` translated, then on the interpreter where the
// interpreter has the units' code (an assembler here): a body that sets up
// its own machine for each run.
template <class Body>
void in_both_modes(Body body) {
    for (bool interpreted : {false, true}) {
        if (interpreted && !code_in_memory()) break;
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        body(interpreted);
    }
}

// A call in the mode `interpreted` from the machine's registers as they
// are (A6, A7 and the rest kept): D0, D1 and the stacked longs, removed
// again afterwards; D0 comes back. A fatal stop fails the test.
inline uint32_t call_in_place(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1 = 0,
                              const std::vector<uint32_t>& stack = {}) {
    for (size_t i = stack.size(); i-- > 0;) Generator::push(stack[i]);
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
    const Snapshot end = run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    cpu.a[7] += 4 * static_cast<uint32_t>(stack.size());
    return static_cast<uint32_t>(cpu.d[0]);
}

// A call in the mode `interpreted` from the entry state of a library call
// (call_state: A6 the data area, the other registers fixed); D0 comes back.
// A fatal stop fails the test.
inline uint32_t call_from_entry_state(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1 = 0,
                                      const std::vector<uint32_t>& stack = {}) {
    restore_snapshot(call_state(d0, d1, stack));
    const Snapshot end = run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    return static_cast<uint32_t>(cpu.d[0]);
}

}  // namespace differential
