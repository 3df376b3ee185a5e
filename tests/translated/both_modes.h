// Runs a test body once translated and once on the interpreter: from the
// same machine, the stand-in fixtures' calls taking the mode from
// `interpreted`, or with the mode handed to the body.
#pragma once
#include <gtest/gtest.h>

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

}  // namespace differential
