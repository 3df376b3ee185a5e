// Rows that name routines wrongly: compiling this file must fail on each
// (tests/CMakeLists.txt compiles it with one of the PLANTED_* macros).
#include "tests/translated/differential/unit_table.h"

namespace differential {

#if defined(PLANTED_NAME)
const Routine planted{"heap_alloc_everything"};
#elif defined(PLANTED_ENTRY)
const Routine planted{"heap_alloc", 0x11c374};
#elif defined(PLANTED_CALL)
const StatedCall planted{"row", "heap_alloc_everything"};
#else
// The same rows written rightly compile.
const Routine named{"heap_alloc"};
const Routine with_entry{"heap_alloc", 0x11c372};
const Routine alias{"run_scene_script_if_flag", 0x1008c6};
const StatedCall call{"row", "heap_alloc"};
static_assert(catalogue::entry_of("heap_free") == 0x11c5b4);
#endif

}  // namespace differential
