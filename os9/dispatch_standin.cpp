// Stand-in for the dispatcher loop and table until the dispatcher lands:
// labels of the registered units map to their routines, anything else goes
// to the interpreter. Remove this file when machine/dispatch.cpp provides
// dispatch_run and dispatch_build_table.
#include <vector>

#include "frontend/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/interp.h"
#include "os9/clock.h"

// Runs 68k code until a stop word is set, choosing at each program counter between a translated
// routine and the interpreter. dispatch_build_table fills the table, indexed by half the distance
// from kTranslatedStart, and has to run before translated addresses can be reached by
// dispatch_run, unless interp_all is set.
static std::vector<TranslatedRoutine> standin_table;

static void standin_add_unit(const TranslatedUnit* unit) {
    if (!unit) return;
    for (size_t r = 0; r < unit->routine_count; r++) {
        const RoutineLabels& routine = unit->routines[r];
        for (size_t l = 0; l < routine.label_count; l++) {
            uint32_t label = routine.labels[l];
            if (!cpu_in_translated_range(label) || (label & 1)) continue;
            TranslatedRoutine& slot = standin_table[(label - kTranslatedStart) / 2];
            // The first unit to claim a label keeps it, so translated_units, added first, take
            // precedence over the extra units.
            if (!slot) slot = routine.routine;
        }
    }
}

void dispatch_build_table(const TranslatedUnit* const* extra_units, size_t extra_count) {
    standin_table.assign((kTranslatedEnd - kTranslatedStart) / 2 + 1, nullptr);
    for (size_t i = 0; i < translated_unit_count; i++) standin_add_unit(translated_units[i]);
    for (size_t i = 0; i < extra_count; i++) standin_add_unit(extra_units[i]);
    // Taken after assign, which may move the storage and leave an earlier pointer dangling.
    dispatch_direct_table = standin_table.data();
}

void dispatch_run(const volatile uint32_t& stop_word) {
    while (!stop_word) {
        uint32_t pc = cpu.pc;
        uint32_t result;
        TranslatedRoutine routine = nullptr;
        if (!interp_all && cpu_in_translated_range(pc) && !(pc & 1) && !standin_table.empty())
            routine = standin_table[(pc - kTranslatedStart) / 2];
        if (routine)
            result = routine(pc);
        else if (!interp_all && cpu_in_translated_range(pc))
            fatal_error("jump to unrecompiled code address %06x", pc);
        else
            result = interp_run(pc);
        // PC_ALREADY_SET means that the callee has stored the next address in cpu.pc itself.
        if (result != PC_ALREADY_SET) cpu.pc = result;
        // Cleared before the call, so an expiry raised while the deadline is handled survives.
        if (cpu.slice_expired) {
            cpu.slice_expired = 0;
            clock_on_deadline();
        }
    }
}
