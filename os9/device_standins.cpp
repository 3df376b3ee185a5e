// Stand-ins for device work that is not emulated yet: no sound map plays
// and no field is drawn.
#include "os9/device_standins.h"

#include "os9/clock.h"

int64_t audio_next_event_time() { return kForever; }
void audio_catch_up() {}
void video_field() {}
void audio_field_flush() {}
