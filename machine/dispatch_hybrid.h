// Hybrid dispatch: where the module's code runs on the interpreter although
// it lies in the translated range (the instructions of routines that are not
// translated or do not match the module, as the module map found them).
#pragma once
#include <cstdint>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"

// Before a module map is applied no address of the range is interpreted, and
// every one without a label is fatal.
inline bool dispatch_interprets(uint32_t address) {
    return dispatch_state.interp_table && cpu_in_translated_range(address) && !(address & 1) &&
           dispatch_state.interp_table[(address - kTranslatedStart) / 2];
}

// Control at `address` leaves the interpreter: a label of translated code, or
// an address of the range with no code to interpret (the dispatcher's fatal
// check).
inline bool dispatch_leaves_interpreter(uint32_t address) {
    return !interp_all && cpu_in_translated_range(address) && !dispatch_interprets(address);
}
