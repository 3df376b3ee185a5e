/*
 * Turns a client size and an aspect mode into rectangle sizes by plain arithmetic, with no state
 * kept. Out-of-range modes are folded onto known ones first, so the name tables are indexed in
 * range. Sizes must be positive, since the fit divides by the height.
 */
#include "present/d3d_layout.h"

static const char* const kAspectNames[] = {"4:3 + blurred sides", "4:3", "stretch to fill", "zoom to fill width"};
static const char* const kFilterNames[] = {"sharp", "smooth", "CRT", "nearest", "Cartoon HD", "Cartoon HD+"};
constexpr double kAspect = 4.0 / 3.0;

// A negative value leaves a negative remainder, which must never index a table.
int d3d_drawn_aspect(int aspect) {
    const int mode = aspect % 4;
    return mode >= 0 ? mode : kAspect43;
}
int d3d_drawn_filter(int filter) { return filter >= 0 && filter <= kFilterCartoonHdPlus ? filter : kFilterNearest; }

const char* d3d_aspect_name(int aspect) { return kAspectNames[d3d_drawn_aspect(aspect)]; }
const char* d3d_filter_name(int filter) {
    const int index = filter % 6;
    return kFilterNames[index >= 0 ? index : kFilterNearest];
}

PictureSize d3d_cover_size(int width, int height) {
    const double w = width, h = height;
    // 1920x1080 gives 1920x1440, and 800x1000 gives 1333.3x1000.
    if (h > w / kAspect) return {h * kAspect, h};
    return {w, w / kAspect};
}

PictureSize d3d_picture_size(int width, int height, int aspect) {
    const double w = width, h = height;
    switch (d3d_drawn_aspect(aspect)) {
        case kAspectStretch: return {w, h};
        case kAspectZoom: return d3d_cover_size(width, height);
        default:
            // A client wider than 4:3 is limited by its height: 1920x1080 gives 1440x1080,
            // 800x1000 gives 800x600.
            if (w / h > kAspect) return {h * kAspect, h};
            return {w, w / kAspect};
    }
}

bool d3d_has_blurred_sides(int width, int height, int aspect) {
    // The spare pixel keeps rounding from counting as a bar: at 1440x1080 the picture fills the
    // width and no sides are drawn.
    return d3d_drawn_aspect(aspect) == kAspectBlurredSides && width - 1 > d3d_picture_size(width, height, aspect).width;
}
