// Declared changes to the scene entry (the `mend` records of
// scene_entry.meta).
#include "translated/game_main/field_waits.h"

namespace mends {

// The field wait before the transparency instruction: a wait that keeps
// failing would hold the scene entry, and so the whole scene change, for ever.
MendAction field_wait_bounded_scene_entry() { return field_wait_bounded("scene entry", "enter_scene"); }

}  // namespace mends
