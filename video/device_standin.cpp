// Stand-ins until the video emulation exists: a device that serves no status
// code answers each with E$UnkSvc, and no field is drawn.
#include "os9/syscall.h"
#include "video/device_entries.h"

int video_getstat(uint32_t) { return E_UnkSvc; }
int video_setstat(uint32_t) { return E_UnkSvc; }
void video_field() {}
void video_reset() {}
