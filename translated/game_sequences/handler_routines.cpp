/*
 * Looks a value up in the routine catalogue by binary search.
 */
#include "translated/game_sequences/handler_routines.h"

#include <algorithm>

#include "translated/game_layer.h"

namespace mends {

bool is_handler_routine(uint32_t value) {
    if (value == 0) return true;
    const CatalogueRoutine* end = catalogue_routines + catalogue_routine_count;
    // Needs the catalogue in ascending entry order.
    const CatalogueRoutine* at =
        std::lower_bound(catalogue_routines, end, value, [](const CatalogueRoutine& r, uint32_t v) { return r.entry < v; });
    // An address inside a routine finds the next entry, so equality rejects it.
    return at != end && at->entry == value;
}

}  // namespace mends
