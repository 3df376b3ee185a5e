// Stand-ins until the audio emulation exists: a device that serves no status
// code answers each with E$UnkSvc, no sound map plays, and the audio sectors
// of real-time play are dropped.
#include "audio/device_entries.h"
#include "os9/clock.h"
#include "os9/syscall.h"

int audio_getstat(uint32_t) { return E_UnkSvc; }
int audio_setstat(uint32_t) { return E_UnkSvc; }
int64_t audio_next_event_time() { return kForever; }
void audio_catch_up() {}
void audio_field_flush() {}
void audio_decode_disc_sector(const uint8_t*) {}
void audio_reset() {}
