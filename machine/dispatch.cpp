// Placeholder until the dispatcher lands: enough for the program to link.
#include "machine/dispatch.h"

#include "frontend/log.h"
#include "machine/cpu_state.h"
#include "machine/interp.h"

const uint32_t dispatch_range_start = kTranslatedStart;
const uint32_t dispatch_range_end = kTranslatedEnd;
const DispatchEntry* dispatch_entries = nullptr;
uint32_t dispatch_entry_count = 0;
TranslatedRoutine* dispatch_direct_table = nullptr;
const RoutineSymbol routine_symbols[] = {{0, "?"}};
const uint32_t routine_symbol_count = 1;

const char* dispatch_symbol_name(uint32_t) { return "?"; }

// Minimal fatal checks until the dispatcher lands.
void fatal_bad_entry(uint32_t entry, uint32_t routine_start) {
    fatal_error("bad entry %06x into function %06x (%s)", entry & 0xFFFFFF, routine_start & 0xFFFFFF,
                dispatch_symbol_name(routine_start));
}
void fatal_register_changed(int reg, uint32_t address) {
    fatal_error("A%d changed (%08x, expected %08x) at %06x", reg, cpu.a[reg & 7], expected_a6, address & 0xFFFFFF);
}
void fatal_cpu_exception(int number, uint32_t address) {
    fatal_error("CPU exception %d at %06x (%s)", number, address & 0xFFFFFF, dispatch_symbol_name(address));
}
uint32_t dispatch_call_computed(uint32_t target) { return interp_run(target); }
