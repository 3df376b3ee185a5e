// The presenter's pictures computed on the processor from the formulas of
// its filters, for comparison with what the GPU drew. Textures are sampled
// as Direct3D samples them: linear between texel centres, point by floor,
// addresses clamped at the edges; mip levels are 2 x 2 box averages.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

using Colour = std::array<double, 4>;  // r, g, b, a in 0..1

struct Image {
    int width = 0, height = 0;
    std::vector<Colour> texels;
    const Colour& at(int x, int y) const;  // clamped
};

Image reference_image_of(const std::vector<uint32_t>& picture, int width, int height);
Image reference_half_mip(const Image& image);
Colour reference_linear(const Image& image, double u, double v);
Colour reference_point(const Image& image, double u, double v);

// Where an aspect mode puts the 4:3 picture in a W x H client: its width
// and height (the left and top centre it).
struct ReferencePictureSize {
    double width, height;
};
ReferencePictureSize reference_picture_size(int width, int height, int aspect);

// What the presenter draws into a W x H back buffer.
struct ReferenceFrame {
    int width, height;
    std::vector<Colour> pixels;
    std::vector<bool> known;  // pixels the reference computed (a stride may skip some)
};
ReferenceFrame reference_present(const std::vector<uint32_t>& picture, int width, int height, int aspect,
                                 int filter, int stride);
