// Declared changes to the sequence step chain (the `mend` records of
// sequence_steps.meta).
#include "machine/mends.h"
#include "translated/game_main/field_waits.h"

namespace mends {

// At the return from each step's field wait: a wait that keeps failing (an
// invalid event id at GameState+182) would freeze the sequence on its step.
MendAction field_wait_bounded_picture_3() { return field_wait_bounded("picture sequence", "sequence_show_picture_3"); }
MendAction field_wait_bounded_picture_4() { return field_wait_bounded("picture sequence", "sequence_show_picture_4"); }
MendAction field_wait_bounded_picture_5() { return field_wait_bounded("picture sequence", "sequence_show_picture_5"); }

}  // namespace mends
