// Calls of the program module's routines that no unit translates yet run on
// the interpreter, as the module map arranges for a disc whose routines are
// not all translated: every address of the translated range that is no
// label of a built-in routine is interpreted. The next dispatch_build_table
// forgets it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "translated/game_layer.h"

inline void interpret_untranslated_routines() {
    std::vector<uint32_t> starts;
    for (size_t u = 0; u < translated_unit_count; u++) {
        const TranslatedUnit* unit = translated_units[u];
        for (size_t r = 0; unit && r < unit->routine_count; r++) starts.push_back(unit->routines[r].start);
    }
    std::sort(starts.begin(), starts.end());
    const std::vector<uint8_t> everywhere((dispatch_state.range_end - dispatch_state.range_start) / 2 + 1, 1);
    dispatch_apply_module_map(starts.data(), starts.size(), everywhere.data());
}
