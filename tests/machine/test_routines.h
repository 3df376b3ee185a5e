// Test routines (not game code), translated from their 68k source in
// tests/data/routines/*.s by the translator (test_routines_generated.cpp,
// which the build writes), used to test the runtime, the dispatcher and the
// harness. The interpreter runs the same sources assembled.
#pragma once
#include <cstdint>

#include "machine/dispatch.h"

namespace translated {
uint32_t test_sum_loop(uint32_t entry);        // sum_loop.s, 0x101000
uint32_t test_chain_outer(uint32_t entry);     // call_chain.s, 0x101100
uint32_t test_chain_middle(uint32_t entry);    // 0x101200
uint32_t test_chain_inner(uint32_t entry);     // 0x101300
uint32_t test_chain_landing(uint32_t entry);   // 0x101400
uint32_t test_jt_caller(uint32_t entry);       // jump_table_call.s, 0x101500
uint32_t test_jt_callee(uint32_t entry);       // 0x101600
uint32_t test_computed_caller(uint32_t entry); // 0x101700
uint32_t test_hook_guard(uint32_t entry);      // hook_guard.s, 0x110e5a
uint32_t test_rebuilt_caller(uint32_t entry);  // rebuilt_call.s, 0x101800
uint32_t test_rts_leaf(uint32_t entry);        // 0x101880
uint32_t test_mended(uint32_t entry);          // mended.s, 0x101900
uint32_t test_switch(uint32_t entry);          // switch_table.s, 0x101a00
}  // namespace translated

// All of them as one unit, ready for dispatch_build_table_from.
extern const TranslatedUnit unit_test_routines;

// The 68k source files and the address each one is loaded at.
struct TestRoutineSource {
    const char* file;  // under tests/data/routines
    uint32_t base;
};
inline constexpr TestRoutineSource test_routine_sources[7] = {
    {"sum_loop.s", 0x101000},
    {"call_chain.s", 0x101100},
    {"jump_table_call.s", 0x101500},
    {"hook_guard.s", 0x110e5a},
    {"rebuilt_call.s", 0x101800},
    {"mended.s", 0x101900},
    {"switch_table.s", 0x101a00},
};
