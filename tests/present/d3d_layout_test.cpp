// Where the picture goes in the client area for each aspect mode, where GDI
// puts it, and the names in the window title.
#include <gtest/gtest.h>

#include <string>

#include "frontend/present.h"
#include "present/d3d_layout.h"

namespace {

// The sizes are fractional because the picture is not rounded to whole pixels: a 1x1 client area
// gives a height of 0.75.
struct LayoutCase {
    int width, height, aspect;
    double picture_width, picture_height;
    bool blurred_sides;
};

TEST(D3dLayout, PictureRectangleForEachAspectMode) {
    // Modes 0 and 1 fit a 4:3 picture inside the client area: 1080 * 4 / 3 = 1440. Mode 2 takes
    // the whole area, and mode 3 covers it, so 1920 wide needs 1920 * 3 / 4 = 1440 lines.
    const LayoutCase cases[] = {
        {1920, 1080, 0, 1440, 1080, true},
        {1920, 1080, 1, 1440, 1080, false},
        {1920, 1080, 2, 1920, 1080, false},
        {1920, 1080, 3, 1920, 1440, false},  // cut at the top and bottom
        {1000, 1000, 0, 1000, 750, false},   // letterboxed: black bars, no blur
        {1000, 1000, 3, 1333.333333, 1000, false},
        {1441, 1080, 0, 1440, 1080, false},  // W - 1 is not above 1440
        {1442, 1080, 0, 1440, 1080, true},
        {1920, 1080, 4, 1440, 1080, true},   // 4 is mode 0 again
        {1920, 1080, -1, 1440, 1080, false}, // a negative remainder draws as 4:3
        {1920, 1080, -2, 1440, 1080, false},
        {1, 1, 0, 1, 0.75, false},
    };
    for (const LayoutCase& c : cases) {
        const PictureSize size = d3d_picture_size(c.width, c.height, c.aspect);
        // The tolerance also absorbs the table's shortened 1333.333333.
        EXPECT_NEAR(size.width, c.picture_width, 1e-6) << c.width << "x" << c.height << " mode " << c.aspect;
        EXPECT_NEAR(size.height, c.picture_height, 1e-6) << c.width << "x" << c.height << " mode " << c.aspect;
        EXPECT_EQ(d3d_has_blurred_sides(c.width, c.height, c.aspect), c.blurred_sides)
            << c.width << "x" << c.height << " mode " << c.aspect;
    }
}

// A name and the mode drawn are separate lookups: filter 7 is named "smooth" but draws as nearest.
// Aspect 6 has the name of 6 % 4 = 2, while negative remainders get "4:3".
TEST(D3dLayout, NamesAndDrawnModesStayInsideTheirTables) {
    EXPECT_STREQ(d3d_aspect_name(0), "4:3 + blurred sides");
    EXPECT_STREQ(d3d_aspect_name(6), "stretch to fill");
    EXPECT_STREQ(d3d_aspect_name(-1), "4:3");
    EXPECT_STREQ(d3d_aspect_name(-2147483647), "4:3");
    EXPECT_STREQ(d3d_filter_name(5), "Cartoon HD+");
    EXPECT_STREQ(d3d_filter_name(7), "smooth");
    EXPECT_STREQ(d3d_filter_name(-5), "nearest");
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. The
    // aspect is only checked to lie in 0 to 3, as it varies with the value.
    for (int value : {-2147483647 - 1, -7, -1, 6, 7, 2147483647}) {
        EXPECT_EQ(d3d_drawn_filter(value), kFilterNearest) << value;
        const int aspect = d3d_drawn_aspect(value);
        EXPECT_TRUE(aspect >= 0 && aspect <= 3) << value;
    }
}

TEST(GdiLayout, LargestFourThirdsAreaCentred) {
    struct GdiCase {
        int width, height;
        GdiArea area;
    };
    // For 1000x600, 1000 * 3 / 4 = 750 is above 600, so the height decides: the width is 600 * 4 /
    // 3 = 800 and x is (1000 - 800) / 2 = 100. An empty client area must give an empty rectangle.
    const GdiCase cases[] = {
        {1000, 600, {100, 0, 800, 600}},
        {800, 800, {0, 100, 800, 600}},
        {800, 600, {0, 0, 800, 600}},
        {801, 600, {0, 0, 801, 600}},  // 801 * 3 / 4 = 600 is not above 600
        {0, 0, {0, 0, 0, 0}},
    };
    for (const GdiCase& c : cases) {
        const GdiArea area = present_gdi_area(c.width, c.height);
        EXPECT_EQ(area.x, c.area.x) << c.width << "x" << c.height;
        EXPECT_EQ(area.y, c.area.y) << c.width << "x" << c.height;
        EXPECT_EQ(area.width, c.area.width) << c.width << "x" << c.height;
        EXPECT_EQ(area.height, c.area.height) << c.width << "x" << c.height;
    }
}

}  // namespace
