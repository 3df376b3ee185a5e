// The native build has no GPU presenter: the front end stays on GDI, which
// draws nothing there either.
#include "present/d3d.h"

int d3d_init(void*) { return -1; }
int d3d_present_frame(const uint32_t*, int, int, int, int) { return -1; }
int d3d_capture_bmp(const char*, std::string* failure) {
    if (failure) *failure = "this build has no GPU presenter";
    return -1;
}
void d3d_shutdown() {}
