// Placeholder until the dispatcher lands: enough for the program to link.
#include "machine/dispatch.h"

#include "frontend/log.h"
#include "machine/cpu_state.h"

const uint32_t dispatch_range_start = kTranslatedStart;
const uint32_t dispatch_range_end = kTranslatedEnd;
const DispatchEntry* dispatch_entries = nullptr;
uint32_t dispatch_entry_count = 0;
TranslatedRoutine* dispatch_direct_table = nullptr;
const RoutineSymbol routine_symbols[] = {{0, "?"}};
const uint32_t routine_symbol_count = 1;

const char* dispatch_symbol_name(uint32_t) { return "?"; }
