// Declared changes to the player's defeat (the `mend` records of
// player_defeat.meta).
#include "translated/game_main/field_waits.h"

namespace mends {

// At the return from the field wait of each fading run of the defeat.
MendAction field_wait_bounded_defeat() { return field_wait_bounded("player defeat", "player_defeat_handler"); }

}  // namespace mends
