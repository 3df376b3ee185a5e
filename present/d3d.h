// The Direct3D 11 presenter: the picture uploaded with its mip chain, drawn
// through the presentation shader with one of six filters, placed by the
// aspect mode, and the back buffer captured as a BMP. The native build has
// no presenter (d3d_posix.cpp): d3d_init fails and GDI is used.
#pragma once
#include <cstdint>
#include <string>

// Starts the presenter on a window (an HWND); 0 when ready, -1 to use GDI.
int d3d_init(void* window);
// Presents one picture (0xAARRGGBB words); 0 on success and while the window
// is minimised, -1 on failure.
int d3d_present_frame(const uint32_t* picture, int width, int height, int aspect, int filter);
// Writes the back buffer to a BMP file; 0 when written. Otherwise -1, and
// `failure` (when given) says why in words.
int d3d_capture_bmp(const char* path, std::string* failure = nullptr);
// Releases the device, the swap chain and everything made on them; the
// presenter is off until d3d_init starts it again.
void d3d_shutdown();

// The presentation shader's HLSL text and its entry points.
extern const char kPresentShader[];
