// Declared changes to the choice screen (the `mend` records of
// choice_screen.meta).
#include "translated/game_screens/field_waits.h"

namespace mends {

// At the return from the field wait of run_choice_screen.
MendAction field_wait_bounded_choice() { return bound_field_wait("choice screen"); }

}  // namespace mends
