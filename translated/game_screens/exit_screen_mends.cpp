// Declared changes to the exit pointer screen (the `mend` records of
// exit_screen.meta).
#include "translated/game_screens/field_waits.h"

namespace mends {

// At the return from the field wait of the screen's loop.
MendAction field_wait_bounded_exit() { return bound_field_wait("exit screen"); }

}  // namespace mends
