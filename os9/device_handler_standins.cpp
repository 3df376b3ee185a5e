// Stand-ins for the audio device until it is emulated: a device that serves
// no status code answers each with E$UnkSvc.
#include "os9/device_handlers.h"
#include "os9/syscall.h"

int audio_getstat(uint32_t) { return E_UnkSvc; }
int audio_setstat(uint32_t) { return E_UnkSvc; }
