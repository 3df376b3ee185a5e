// Declared changes to the choice screen (the `mend` records of
// choice_screen.meta).
#include "translated/game_main/field_waits.h"

namespace mends {

// At the return from the field wait of the screen's run a field.
MendAction field_wait_bounded_choice() { return field_wait_bounded("choice screen", "run_choice_screen"); }

}  // namespace mends
