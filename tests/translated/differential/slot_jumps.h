// The interpreter here still counts the JMP of a jump-table slot that a
// JSR d16(A6) lands on, which translated code does not execute: a run that
// makes n such calls ends n ticks later interpreted. Until both count one
// tick per call, a unit whose routines call through the jump table accepts
// either clock: the same, or the interpreter's less its slot jumps.
#pragma once
#include <cstdint>
#include <string>

#include "tests/translated/differential_runs.h"

namespace differential {

inline std::string agree_but_slot_jumps(const Snapshot& interpreted, const Snapshot& translated, int64_t slot_jumps) {
    const std::string plain = difference(interpreted, translated);
    if (plain.empty()) return plain;
    Snapshot counted = interpreted;
    counted.cpu.clock -= slot_jumps;
    return difference(counted, translated).empty() ? "" : plain;
}

}  // namespace differential
