// Every declared change to the game's own code (see machine/mends.h). Each
// row names the instruction it runs before, the routine, and in one line
// what the game does and what runs instead; the unit's metadata declares the
// same address with a `mend` record.
#include "machine/mends.h"
#include "translated/image_rect_mends.h"
#include "translated/timer_service_mends.h"

const Mend translated_mends[] = {
    {0x116fc0, 0x116f9c, "timer_service_init: keeps its control block when the object array is refused; "
     "the block is noted here and given back below", timer_init_block_granted},
    {0x116fdc, 0x116f9c, "timer_service_init: returns 0 and loses the control block when the object array is "
     "refused; the block goes back to the pool first", timer_init_array_refused},
    {0x1170ee, 0x11709a, "timer_service_signal: ignores a refused re-arm, after which the service stays quiet; "
     "the refusal is logged", timer_cycle_alarm_refused},
    {0x1172ce, 0x117264, "timer_service_arm: returns 0 when its alarm is refused; it logs the refusal and "
     "returns -1 with the kernel's error in errno", timer_arm_alarm_refused},
    {0x118212, 0x118152, "clip_rect_to_image lets a negative width or height through, which the fill and copy take "
                         "as a huge count; such a rectangle answers 1 (nothing of it on the image)", clip_negative_size},
};
const size_t translated_mend_count = sizeof translated_mends / sizeof translated_mends[0];
