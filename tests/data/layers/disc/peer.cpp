// One device including another.
#include "disc/image.h"
#include "video/frame_buffer.h"
