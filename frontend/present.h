// Presentation of finished pictures: the on-screen message drawn in, the
// "show" dumps, then Direct3D or GDI, and the --capture of the back buffer.
#pragma once
#include <cstdint>
#include <vector>

struct PresentState {
    uint64_t presented_pictures;   // advanced by every present_frame
    std::vector<uint32_t> picture; // the presentation picture, allocated at the first presentation
    bool capture_noted;            // a --capture that could not be taken was logged
};
extern PresentState present_state;
void present_reset();

// Presents a finished picture through the GPU or GDI.
void present_frame(const uint32_t* picture, int width, int height);

// GDI draws the picture into the largest 4:3 area of the client, centred.
struct GdiArea {
    int x, y, width, height;
};
GdiArea present_gdi_area(int client_width, int client_height);
