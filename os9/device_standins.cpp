// Stand-in for device work that is not emulated yet: no field is drawn.
#include "os9/device_standins.h"


void video_field() {}
