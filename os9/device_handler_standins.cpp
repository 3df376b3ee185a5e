// Stand-ins for the video and pointer devices until they are emulated: a
// device that serves no status code answers each with E$UnkSvc.
#include "os9/device_handlers.h"
#include "os9/syscall.h"

int video_getstat(uint32_t) { return E_UnkSvc; }
int video_setstat(uint32_t) { return E_UnkSvc; }
