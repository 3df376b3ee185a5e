// TEMPORARY stand-ins for the dispatcher functions the interpreter and its
// tests link against, until the dispatcher lands. Removed at merge.
#include <algorithm>
#include <vector>

#include "frontend/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/interp.h"
#include "machine/memory.h"

// Owns the storage that dispatch_entries points into, so that pointer holds only until the next
// build refills the vector.
static std::vector<DispatchEntry> placeholder_entries;

void dispatch_build_table(const TranslatedUnit* const* extra_units, size_t extra_count) {
    placeholder_entries.clear();
    for (size_t u = 0; u < extra_count; u++)
        for (size_t r = 0; r < extra_units[u]->routine_count; r++) {
            const RoutineLabels& routine = extra_units[u]->routines[r];
            for (size_t l = 0; l < routine.label_count; l++)
                placeholder_entries.push_back({routine.labels[l], routine.routine});
        }
    // Stable, so that labels with equal addresses keep their unit order, which the backward fill
    // below relies on.
    std::stable_sort(placeholder_entries.begin(), placeholder_entries.end(),
                     [](const DispatchEntry& x, const DispatchEntry& y) { return x.address < y.address; });
    delete[] dispatch_direct_table;
    // One slot per even address and one more, so an empty range still gets a table: 0x1000 to
    // 0x1010 gives 9 slots, and label 0x1006 uses slot 3.
    uint32_t slots = (dispatch_range_end - dispatch_range_start) / 2 + 1;
    dispatch_direct_table = new TranslatedRoutine[slots]();
    // Backwards, so that the first of several equal addresses is written last and wins.
    for (auto it = placeholder_entries.rbegin(); it != placeholder_entries.rend(); ++it)
        dispatch_direct_table[(it->address - dispatch_range_start) / 2] = it->routine;
    dispatch_entries = placeholder_entries.data();
    dispatch_entry_count = static_cast<uint32_t>(placeholder_entries.size());
}

// Follows JMP abs.L slots outside the range, moving the caller's address along at one tick per
// jump. The fourth jump ends the search without a lookup, so at most three can lead to a routine.
TranslatedRoutine dispatch_resolve(uint32_t& address) {
    for (int hops = 0;;) {
        if (cpu_in_translated_range(address) && !(address & 1))
            return dispatch_direct_table ? dispatch_direct_table[(address - dispatch_range_start) / 2] : nullptr;
        if (cpu_read16(address) != 0x4EF9) return nullptr;
        cpu.clock++;
        address = cpu_read32(address + 2);
        if (++hops == 4) return nullptr;
    }
}

uint32_t dispatch_call_computed(uint32_t target) {
    if (interp_all) return interp_run(target);
    // Resolving moves target past the slots it followed, so interp_run below neither executes nor
    // counts their jumps again.
    if (TranslatedRoutine routine = dispatch_resolve(target)) return routine(target);
    if (cpu_in_translated_range(target)) fatal_error("call to unrecompiled code address %06x", target & 0xFFFFFF);
    return interp_run(target);
}

void fatal_bad_entry(uint32_t entry, uint32_t routine_start) {
    fatal_error("bad entry %06x into function %06x (%s)", entry & 0xFFFFFF, routine_start & 0xFFFFFF,
                dispatch_symbol_name(routine_start));
}

void fatal_cpu_exception(int number, uint32_t address) {
    fatal_error("CPU exception %d at %06x (%s)", number, address & 0xFFFFFF, dispatch_symbol_name(address));
}
