// Where the presenter puts the picture in the client area, and the names of
// the aspect modes and filters. Portable, so the layout is tested natively.
#pragma once

enum AspectMode { kAspectBlurredSides = 0, kAspect43 = 1, kAspectStretch = 2, kAspectZoom = 3 };
enum FilterMode { kFilterSharp = 0, kFilterSmooth = 1, kFilterCrt = 2, kFilterNearest = 3,
                  kFilterCartoonHd = 4, kFilterCartoonHdPlus = 5 };

// The aspect mode and filter as drawn: the aspect is taken modulo 4, and a
// negative remainder draws as "4:3"; a filter outside 0-5 draws as "nearest".
int d3d_drawn_aspect(int aspect);
int d3d_drawn_filter(int filter);
// Names for the window title, by the remainder modulo 4 or 6; a negative
// remainder is named like what is drawn ("4:3", "nearest").
const char* d3d_aspect_name(int aspect);
const char* d3d_filter_name(int filter);

// The picture rectangle's size D x E in a W x H client for an aspect mode.
struct PictureSize {
    double width, height;
};
PictureSize d3d_picture_size(int width, int height, int aspect);
// The smallest 4:3 rectangle covering the client (zoom, and the blurred sides).
PictureSize d3d_cover_size(int width, int height);
// Whether the blurred copy fills side bars: mode 0 with bars left and right.
bool d3d_has_blurred_sides(int width, int height, int aspect);
