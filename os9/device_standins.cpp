// Stand-ins for device work that is not emulated yet: no sound map plays.
#include "os9/device_standins.h"

#include "os9/clock.h"

int64_t audio_next_event_time() { return kForever; }
void audio_catch_up() {}
void audio_field_flush() {}
