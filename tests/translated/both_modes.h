// Runs a test body once translated and once on the interpreter from the
// same machine: the stand-in fixtures' calls take the mode from `interpreted`.
#pragma once
#include <gtest/gtest.h>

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

}  // namespace differential
