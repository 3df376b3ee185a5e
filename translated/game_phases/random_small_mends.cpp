// Declared changes to the timer task's display routines (the `mend`
// records of random_small.meta).
#include "translated/game_main/field_waits.h"

namespace mends {

// At the return from the display-event wait of timer_task_show_buffer.
MendAction field_wait_bounded_show_buffer() {
    return field_wait_bounded("timer task", "timer_task_show_buffer");
}

}  // namespace mends
