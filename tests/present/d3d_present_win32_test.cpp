// The Direct3D 11 presenter in a real window: the shader compiles, and the
// back buffer holds what the filters' formulas and the aspect modes give,
// computed independently on the processor (present_reference.cpp).
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "present/d3d.h"
#include "present/d3d_compile.h"
#include "present/present_reference.h"

namespace {

namespace fs = std::filesystem;

// A picture with gradients, a checkerboard of hard edges and a plane-A area.
std::vector<uint32_t> test_picture() {
    // Packed as 0xAARRGGBB, row by row from the top. The ramps reach both ends of the range: 767 *
    // 255 / 767 is 255 in the last column.
    std::vector<uint32_t> picture(768 * 280);
    for (int y = 0; y < 280; y++)
        for (int x = 0; x < 768; x++) {
            const uint32_t r = static_cast<uint32_t>(x * 255 / 767);
            // Cells are 24 by 20 pixels: (24, 0) gives 200, while (24, 20) gives 40 again because
            // both cell numbers are odd.
            const uint32_t g = ((x / 24 + y / 20) % 2) ? 200 : 40;
            const uint32_t b = static_cast<uint32_t>(y * 255 / 279);
            // The top byte marks plane A, which the reference reads as channel 3 to find its ink
            // lines. The area is 300 by 140 pixels and stays clear of the picture's borders.
            const uint32_t a = (x >= 200 && x < 500 && y >= 60 && y < 200) ? 0xFF : 0;
            picture[static_cast<size_t>(y) * 768 + x] = a << 24 | r << 16 | g << 8 | b;
        }
    return picture;
}

struct Capture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // B, G, R, A rows from the top
    // Channel c counts 0 red, 1 green, 2 blue, while the bytes lie blue first, hence 2 - c; c must
    // stay within 0 to 2. There is no bounds check, so callers compare the size first.
    int channel(int x, int y, int c) const { return pixels[(static_cast<size_t>(y) * width + x) * 4 + (2 - c)]; }
};

// A missing or too short file gives a 0 x 0 capture, which then fails the size checks of the
// tests.
Capture read_bmp(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    Capture capture;
    if (bytes.size() < 54) return capture;
    auto u32 = [&](size_t at) {
        return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    capture.width = u32(18);
    // A BMP stored from the top row down has a negative height: -840 in the file becomes 840 rows
    // here.
    capture.height = -u32(22);
    // The pixels are taken to follow the 14-byte file header and the 40-byte info header directly,
    // 4 bytes each, so rows need no padding.
    capture.pixels.assign(bytes.begin() + 54, bytes.end());
    return capture;
}

// Each test gets its own window, picture and capture file; a test may change the picture without
// touching the next one.
class PresenterTest : public ::testing::Test {
protected:
    HWND window = nullptr;
    fs::path capture_path;
    std::vector<uint32_t> picture = test_picture();

    void SetUp() override {
        std::random_device random;
        // The random number keeps test processes running side by side from overwriting each
        // other's captures.
        capture_path = fs::temp_directory_path() / ("present_test_" + std::to_string(random()) + ".bmp");
        WNDCLASSA window_class = {};
        window_class.lpfnWndProc = DefWindowProcA;
        window_class.hInstance = GetModuleHandleA(nullptr);
        window_class.lpszClassName = "PresenterTest";
        // The result is not checked: from the second test in a process on, the class is already
        // registered, and the window can still be created from it.
        RegisterClassA(&window_class);
        // A popup has no frame, so its client area equals the window size. resize() and the
        // 800-pixel check in the last test depend on that.
        window = CreateWindowA("PresenterTest", "presenter test", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                               nullptr, window_class.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        pump();
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks the window handle.
        ASSERT_EQ(d3d_init(window), 0) << "Direct3D 11 must start on the test display";
    }
    void TearDown() override {
        if (window) DestroyWindow(window);
        std::error_code ignored;
        fs::remove(capture_path, ignored);
    }
    // Handles what is queued and returns without waiting, so size and state changes have reached
    // the window before the next present.
    static void pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    void resize(int width, int height) {
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        pump();
        RECT client;
        GetClientRect(window, &client);
        // A failed assertion leaves only this helper, not the calling test; the callers' own
        // checks of the capture size stop the test.
        ASSERT_EQ(client.right, width);
        ASSERT_EQ(client.bottom, height);
    }
    Capture present_and_capture(int aspect, int filter) {
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
        // yields a value.
        EXPECT_EQ(d3d_present_frame(picture.data(), 768, 280, aspect, filter), 0);
        EXPECT_EQ(d3d_capture_bmp(capture_path.string().c_str()), 0);
        return read_bmp(capture_path);
    }
};

TEST(PresentShader, CompilesWithTheRunTimeCompiler) {
    ID3DBlob* code[3] = {};
    std::string message;
    EXPECT_EQ(d3d_compile_present_shader(code, message), 0) << message;
    for (ID3DBlob* blob : code) {
        EXPECT_NE(blob, nullptr);
        if (blob) blob->Release();
    }
}

// Nearest: every pixel is the frame pixel the picture rectangle maps it to;
// where the mapping falls exactly on a texel border either side is right.
void expect_nearest(const Capture& capture, const std::vector<uint32_t>& picture, double left, double top,
                    double width, double height) {
    int wrong = 0;
    for (int y = 0; y < capture.height; y++)
        for (int x = 0; x < capture.width; x++) {
            // Maps the pixel's centre into frame pixels: on a picture 1536 wide at left 0, column
            // 3 gives 3.5 / 1536 * 768 = 1.75, frame column 1.
            const double tx = (x + 0.5 - left) / width * 768, ty = (y + 0.5 - top) / height * 280;
            if (tx < 0 || tx >= 768 || ty < 0 || ty >= 280) continue;
            auto matches = [&](double dx, double dy) {
                // The clamp matters for the shifted tries: just inside the left edge, tx - 0.001
                // can fall to column -1.
                const int px = std::clamp(static_cast<int>(std::floor(tx + dx)), 0, 767);
                const int py = std::clamp(static_cast<int>(std::floor(ty + dy)), 0, 279);
                const uint32_t p = picture[static_cast<size_t>(py) * 768 + px];
                return capture.channel(x, y, 0) == static_cast<int>((p >> 16) & 255) &&
                       capture.channel(x, y, 1) == static_cast<int>((p >> 8) & 255) &&
                       capture.channel(x, y, 2) == static_cast<int>(p & 255);
            };
            bool match = matches(0, 0);
            // In a picture 1440 wide, column 7 lands on 7.5 / 1440 * 768 = 4.0 exactly, where
            // rounding may choose frame column 3 or 4. A shift of a thousandth of a frame pixel
            // admits both without hiding a real offset.
            for (double dx : {0.0, -1e-3, 1e-3})
                for (double dy : {0.0, -1e-3, 1e-3}) match = match || matches(dx, dy);
            // Counts each wrong pixel but reports the first five, so a wholly wrong picture does
            // not flood the log.
            if (!match && wrong++ < 5) ADD_FAILURE() << "pixel " << x << "," << y;
        }
    EXPECT_EQ(wrong, 0);
}

// Both figures are in steps of the 8-bit output, over red, green and blue.
struct Difference {
    double mean = 0;
    int worst = 0;
};

// Compares the columns x0 to x1 - 1 of the pixels the reference computed.
Difference compare(const Capture& capture, const ReferenceFrame& reference, int x0, int x1) {
    Difference difference;
    long long count = 0;
    double sum = 0;
    for (int y = 0; y < capture.height; y++)
        for (int x = x0; x < x1; x++) {
            if (!reference.known[static_cast<size_t>(y) * reference.width + x]) continue;
            const Colour& want = reference.pixels[static_cast<size_t>(y) * reference.width + x];
            for (int c = 0; c < 3; c++) {
                const int error = std::abs(capture.channel(x, y, c) - static_cast<int>(std::lround(want[c] * 255)));
                sum += error;
                count++;
                difference.worst = std::max(difference.worst, error);
            }
        }
    // If the range holds no computed pixel, both figures are 0 and pass any limit, so the columns
    // must include a multiple of the stride.
    difference.mean = count ? sum / count : 0;
    return difference;
}

struct FilterCase {
    const char* name;
    int filter;
    int stride;  // compare every stride-th pixel in each direction
};

// The GPU's arithmetic and 8-bit output stay within 3/255 of the formulas.
constexpr int kTolerance = 3;
// The mean catches what the worst error lets through: a picture off by 1 everywhere has worst 1
// but mean 1, above 0.25.
constexpr double kMeanLimit = 0.25;

TEST_F(PresenterTest, EachFilterDrawsWhatItsFormulasGive) {
    // Stretched over 1536 x 840: two screen pixels per frame pixel across,
    // three per line down, so sharp is flat over the inner thirds and CRT
    // shows its beam and mask.
    resize(1536, 840);
    // Stride 2 still meets each mask column and each third of a line: columns 0, 2, 4 are 0, 2, 1
    // modulo 3, and so are the rows. Filter 3 is missing because it is checked exactly below.
    const FilterCase cases[] = {
        {"sharp", 0, 2}, {"smooth", 1, 2}, {"CRT", 2, 2}, {"Cartoon HD", 4, 4}, {"Cartoon HD+", 5, 4},
    };
    for (const FilterCase& c : cases) {
        const Capture capture = present_and_capture(2, c.filter);
        // Must stop the test on a wrong size, since compare() indexes the capture by the
        // reference's columns.
        ASSERT_EQ(capture.width, 1536) << c.name;
        ASSERT_EQ(capture.height, 840) << c.name;
        const ReferenceFrame reference = reference_present(picture, 1536, 840, 2, c.filter, c.stride);
        const Difference d = compare(capture, reference, 0, 1536);
        EXPECT_LE(d.worst, kTolerance) << c.name << ": mean " << d.mean;
        EXPECT_LE(d.mean, kMeanLimit) << c.name;
    }
    const Capture nearest = present_and_capture(2, 3);
    expect_nearest(nearest, picture, 0, 0, 1536, 840);
    // A filter outside the table draws as nearest.
    const Capture outside = present_and_capture(2, -2);
    EXPECT_EQ(outside.pixels, nearest.pixels);
}

TEST_F(PresenterTest, CartoonHdPlusDrawsNoInkWithoutPlaneA) {
    resize(768, 560);
    // With the top byte clear, the ink term is 0 at each pixel, so filter 5 runs its ink path
    // without drawing a line.
    for (uint32_t& p : picture) p &= 0x00FFFFFF;  // no plane A anywhere
    const Capture plain = present_and_capture(2, 4);
    const Capture ink = present_and_capture(2, 5);
    const ReferenceFrame reference = reference_present(picture, 768, 560, 2, 5, 2);
    const Difference d = compare(ink, reference, 0, 768);
    EXPECT_LE(d.worst, kTolerance);
    EXPECT_LE(d.mean, kMeanLimit);
    // Without ink the two Cartoon filters differ only by the pre-pass mix and the saturation.
    EXPECT_NE(plain.pixels, ink.pixels);
}

// The expected sizes are written out by hand, so they also check the rectangle that the reference
// works out for itself.
struct AspectCase {
    int width, height, aspect;
    double picture_width, picture_height;
    bool blurred_sides;
};

TEST_F(PresenterTest, AspectModesPlaceThePictureInAResizedWindow) {
    // Height 1080 * 4/3 gives width 1440; mode 3 fills the width instead, and 1920 * 3/4 = 1440
    // rows overflow the window. In the 1441 case only half a pixel is left on each side, too
    // little for the blur.
    const AspectCase cases[] = {
        {1920, 1080, 0, 1440, 1080, true},
        {1920, 1080, 1, 1440, 1080, false},
        {1920, 1080, 3, 1920, 1440, false},
        {1000, 1000, 0, 1000, 750, false},
        {1441, 1080, 0, 1440, 1080, false},
    };
    for (const AspectCase& c : cases) {
        resize(800, 600);
        // Presents once at 800 x 600 so that the resize meets a swap chain already in use; the
        // capture itself is not needed.
        present_and_capture(c.aspect, 3);
        resize(c.width, c.height);  // the swap chain follows at the next picture
        const Capture capture = present_and_capture(c.aspect, 3);
        ASSERT_EQ(capture.width, c.width);
        ASSERT_EQ(capture.height, c.height);
        // Either may be negative or fractional: mode 3 at 1920 x 1080 gives top -180, and width
        // 1441 gives left 0.5.
        const double left = (c.width - c.picture_width) / 2, top = (c.height - c.picture_height) / 2;
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " mode " + std::to_string(c.aspect));
        expect_nearest(capture, picture, left, top, c.picture_width, c.picture_height);
        // Outside the picture: black bars, or the half-bright blur of the sides.
        const int bar = static_cast<int>(std::floor(left));
        if (c.blurred_sides) {
            const ReferenceFrame reference = reference_present(picture, c.width, c.height, c.aspect, 3, 3);
            // Compares the left bar, 240 columns at 1920 x 1080; the picture itself was checked
            // above.
            const Difference d = compare(capture, reference, 0, bar);
            EXPECT_LE(d.worst, kTolerance) << "mean " << d.mean;
            EXPECT_LE(d.mean, kMeanLimit);
            int bright = 0;
            for (int y = 0; y < c.height; y += 8)
                for (int x = 0; x < bar; x += 8)
                    for (int channel = 0; channel < 3; channel++) bright = std::max(bright, capture.channel(x, y, channel));
            // Above 20 shows that the bar is not simply black; white at half brightness is 127.5,
            // which rounds to at most 128.
            EXPECT_GT(bright, 20);
            EXPECT_LE(bright, 128);  // half bright at most
        } else {
            long long lit = 0;
            for (int y = 0; y < c.height; y++)
                for (int x = 0; x < c.width; x++) {
                    // Judged by pixel centres: with left 0.5 and width 1440, column 0 is inside
                    // and column 1440, centre 1440.5, is outside and must be black.
                    const bool inside = x + 0.5 >= left && x + 0.5 < left + c.picture_width && y + 0.5 >= top &&
                                        y + 0.5 < top + c.picture_height;
                    if (!inside) lit += capture.channel(x, y, 0) + capture.channel(x, y, 1) + capture.channel(x, y, 2);
                }
            EXPECT_EQ(lit, 0);
        }
    }
}

TEST_F(PresenterTest, MinimisedWindowSkipsPicturesWithoutFailing) {
    ShowWindow(window, SW_MINIMIZE);
    pump();
    // The call must report success while minimised, and again after the restore.
    EXPECT_EQ(d3d_present_frame(picture.data(), 768, 280, 0, 4), 0);
    ShowWindow(window, SW_RESTORE);
    pump();
    EXPECT_EQ(d3d_present_frame(picture.data(), 768, 280, 0, 4), 0);
}

// A capture that cannot be written says why, and leaves no file behind.
TEST_F(PresenterTest, CaptureIntoAMissingFolderSaysWhy) {
    std::string failure;
    ASSERT_EQ(d3d_present_frame(picture.data(), 768, 280, 0, 4), 0);
    // Built from the random capture name, so the folder is not expected to exist.
    const fs::path missing = capture_path.parent_path() / ("missing_" + capture_path.stem().string());
    const fs::path target = missing / "capture.bmp";
    EXPECT_EQ(d3d_capture_bmp(target.string().c_str(), &failure), -1);
    // The message names the .tmp file, not the target, because that is the file the capture tries
    // to create first.
    EXPECT_EQ(failure, "cannot create " + target.string() + ".tmp: the folder " + missing.string() + " does not exist");
    EXPECT_FALSE(fs::exists(missing));
    // The same call into an existing folder must then work, so the failure leaves nothing behind
    // that blocks later captures.
    EXPECT_EQ(d3d_capture_bmp(capture_path.string().c_str(), &failure), 0);
    EXPECT_EQ(read_bmp(capture_path).width, 800);  // the window's client area
}

}  // namespace
