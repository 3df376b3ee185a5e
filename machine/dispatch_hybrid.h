// Hybrid dispatch: where the module's code runs on the interpreter although
// it lies in the translated range (the instructions of routines that are not
// translated or do not match the module, as the module map found them).
#pragma once
#include <cstdint>

#include "machine/dispatch.h"

// Before a module map is applied no address of the range is interpreted, and
// every one without a label is fatal.
inline bool dispatch_interprets(uint32_t address) {
    return dispatch_state.interp_table && dispatch_in_translated_range(address) && !(address & 1) &&
           dispatch_state.interp_table[(address - dispatch_state.range_start) / 2];
}

// The instructions guarded by the PC hook or a declared change: one bit per
// word of the translated range, so that the interpreter's test before every
// instruction of the range is one load.
inline bool dispatch_is_hooked_pc(uint32_t address) {
    const uint32_t word = (address - dispatch_state.range_start) / 2;
    return word < (dispatch_state.range_end - dispatch_state.range_start) / 2 && !(address & 1) &&
           dispatch_state.hooked_bits[word / 64] >> (word % 64) & 1;
}

// Control at `address` leaves the interpreter: a label of translated code, or
// an address of the range with no code to interpret (the dispatcher's fatal
// check).
inline bool dispatch_leaves_interpreter(uint32_t address) {
    return !dispatch_state.interp_all && dispatch_in_translated_range(address) && !dispatch_interprets(address);
}
