// Declared changes to the timer task's display routines (the `mend`
// records of random_small.meta).
#include "translated/game_main/field_waits.h"

namespace mends {

// At the return from the display-event wait of timer_task_show_buffer: the
// game asks Ev$Wait again for as long as it fails, so an event id that is
// not valid would hold the game there for ever; after a bounded number of
// failures in a row the picture is shown as after the event.
MendAction field_wait_bounded_show_buffer() {
    return field_wait_bounded("timer task", "timer_task_show_buffer");
}

}  // namespace mends
