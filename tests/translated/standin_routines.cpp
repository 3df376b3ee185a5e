#include "tests/translated/standin_routines.h"

#include <algorithm>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "translated/game_layer.h"

bool place_standin_routines(const StandinRoutine* standins, size_t count, std::string& error) {
    // The map reads one entry past the range's end.
    std::vector<uint8_t> interpreted((translated_game_layer.code_end - translated_game_layer.code_start) / 2 + 1, 0);
    for (size_t i = 0; i < count; i++) {
        const StandinRoutine& s = standins[i];
        std::vector<uint8_t> bytes;
        if (!m68k_assemble_at(s.source, s.address, bytes, error)) return false;
        cpu_copy_to_memory(s.address, bytes.data(), static_cast<uint32_t>(bytes.size()));
        // Flags count words from code_start, so code at code_start + 6 sets flag 3; code outside
        // the range gets none.
        if (dispatch_in_translated_range(s.address))
            for (uint32_t a = s.address; a < s.address + bytes.size(); a += 2)
                interpreted[(a - translated_game_layer.code_start) / 2] = 1;
    }
    std::vector<uint32_t> kept;
    size_t unit_count = 0;
    const TranslatedUnit* const* units = dispatch_units(unit_count);
    for (size_t u = 0; u < unit_count; u++)
        for (size_t r = 0; units[u] && r < units[u]->routine_count; r++) {
            const uint32_t start = units[u]->routines[r].start;
            if (std::none_of(standins, standins + count, [&](const StandinRoutine& s) { return s.address == start; }))
                kept.push_back(start);
        }
    std::sort(kept.begin(), kept.end());
    dispatch_apply_module_map(kept.data(), kept.size(), interpreted.data());
    return true;
}
