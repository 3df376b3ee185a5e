// Rows that name routines wrongly, and stand-ins of translated routines:
// compiling this file must fail on each (tests/CMakeLists.txt compiles it
// with one of the PLANTED_* macros).
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/standin_routines.h"

namespace differential {

#if defined(PLANTED_NAME)
const Routine planted{"heap_alloc_everything"};
#elif defined(PLANTED_ENTRY)
const Routine planted{"heap_alloc", 0x11c374};
#elif defined(PLANTED_CALL)
const StatedCall planted{"row", "heap_alloc_everything"};
#elif defined(PLANTED_STANDIN)
const StandinRoutine planted{"heap_alloc", "        RTS\n"};
#elif defined(PLANTED_STANDIN_INSIDE)
const StandinRoutine planted{catalogue::entry_of("heap_alloc") + 6, "        RTS\n"};
#else
// The same rows written rightly compile.
const Routine named{"heap_alloc"};
const Routine with_entry{"heap_alloc", 0x11c372};
const Routine alias{"run_scene_script_if_flag", 0x1008c6};
const StatedCall call{"row", "heap_alloc"};
static_assert(catalogue::entry_of("heap_free") == 0x11c5b4);
// Code of the test's own, outside the module's routines.
const StandinRoutine helper{0x1000, "        RTS\n"};
const StandinRoutine above_the_module{0x300000, "        RTS\n"};
#endif

}  // namespace differential
