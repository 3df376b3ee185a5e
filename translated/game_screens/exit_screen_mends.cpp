// Declared changes to the exit pointer screen (the `mend` records of
// exit_screen.meta).
#include "translated/game_main/field_waits.h"

namespace mends {

// At the return from the field wait of the screen's loop.
MendAction field_wait_bounded_exit() { return field_wait_bounded("exit screen", "run_exit_pointer_screen"); }

}  // namespace mends
