/*
 * Works out, pixel by pixel in double precision, the colours a presented frame should have.
 * reference_present turns the packed picture into an Image, builds the half-width pre-pass for the
 * two cartoon filters and a thrice-halved level for the blurred sides, then visits the pixels the
 * stride selects. Each starts black, may take the blur, and is overwritten by the chosen filter
 * where the picture rectangle covers it. The filters read texels through the linear and point
 * samplers or Image::at, whose clamping lets them reach past the edges. No state is kept between
 * calls.
 */
#include "present/present_reference.h"

#include <algorithm>
#include <cmath>

// The image must hold at least one texel, as a width of 0 would give the clamp an upper bound
// below its lower one. The reference lives only as long as the image.
const Colour& Image::at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return texels[static_cast<size_t>(y) * width + x];
}

Image reference_image_of(const std::vector<uint32_t>& picture, int width, int height) {
    // width * height must equal the picture's size, because at() finds rows by the width alone.
    Image image{width, height, std::vector<Colour>(picture.size())};
    for (size_t i = 0; i < picture.size(); i++) {
        const uint32_t p = picture[i];
        image.texels[i] = {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0, (p >> 24) / 255.0};
    }
    return image;
}

Image reference_half_mip(const Image& image) {
    // Sizes halve rounding down but not below 1: 768 x 280 becomes 384 x 140, 192 x 70, then 96 x
    // 35. Along a side of length 1 the clamp in at() counts the same texel twice, so the division
    // by 4 still holds.
    Image mip{std::max(image.width / 2, 1), std::max(image.height / 2, 1), {}};
    mip.texels.resize(static_cast<size_t>(mip.width) * mip.height);
    for (int y = 0; y < mip.height; y++)
        for (int x = 0; x < mip.width; x++)
            for (int c = 0; c < 4; c++)
                mip.texels[static_cast<size_t>(y) * mip.width + x][c] =
                    (image.at(2 * x, 2 * y)[c] + image.at(2 * x + 1, 2 * y)[c] + image.at(2 * x, 2 * y + 1)[c] +
                     image.at(2 * x + 1, 2 * y + 1)[c]) / 4;
    return mip;
}

Colour reference_linear(const Image& image, double u, double v) {
    // Texel centres lie at half coordinates: with width 4 and u 0.5, x is 1.5, an equal mix of
    // texels 1 and 2.
    const double x = u * image.width - 0.5, y = v * image.height - 0.5;
    // floor, not a plain cast, which would round towards zero: u 0 gives x -0.5 and must give x0
    // -1 with fx 0.5.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    Colour out;
    for (int c = 0; c < 4; c++) {
        const double top = image.at(x0, y0)[c] * (1 - fx) + image.at(x0 + 1, y0)[c] * fx;
        const double bottom = image.at(x0, y0 + 1)[c] * (1 - fx) + image.at(x0 + 1, y0 + 1)[c] * fx;
        out[c] = top * (1 - fy) + bottom * fy;
    }
    return out;
}

Colour reference_point(const Image& image, double u, double v) {
    // u or v of exactly 1 gives an index one past the end, which at() brings back to the last
    // texel.
    return image.at(static_cast<int>(std::floor(u * image.width)), static_cast<int>(std::floor(v * image.height)));
}

namespace {

Colour add(Colour a, const Colour& b, double weight = 1) {
    // Channel 3 is summed along with the colour, so callers that need it opaque or empty set it
    // afterwards.
    for (int c = 0; c < 4; c++) a[c] += b[c] * weight;
    return a;
}
Colour scale(Colour a, double s) {
    for (double& c : a) c *= s;
    return a;
}
double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }
double luma(const Colour& c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; }
double smoothstep(double e0, double e1, double x) {
    // The two edges must differ. The result is 0 up to e0, 0.5 halfway and 1 from e1 on.
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
double lerp(double a, double b, double s) { return a + (b - a) * s; }

// The pre-pass target stores half floats.
double to_half(double value) {
    if (value == 0) return 0;
    int exponent = 0;
    const double mantissa = std::frexp(value, &exponent);
    // Below 2^-14 a half float has no implied leading bit and a fixed step of 2^-24.
    if (exponent < -13) return std::ldexp(std::nearbyint(std::ldexp(value, 24)), -24);
    // frexp gives a mantissa from 0.5 up to 1, so 11 bits are kept: 1/3 is 0.6667 * 2^-1, rounds
    // to 1365 / 2048, and comes back as 0.33325. There is no overflow case, as the pre-pass values
    // stay within 0 to 1.
    return std::ldexp(std::nearbyint(std::ldexp(mantissa, 11)), exponent - 11);
}

// Points at images owned by reference_present, so it must not outlive that call.
struct Source {
    const Image* tex;
    const Image* lo;
    double dest_width, dest_height;  // of the quad being drawn
};

Colour sharp(const Image& image, double u, double v, const Source& s) {
    const double ts[2] = {static_cast<double>(image.width), static_cast<double>(image.height)};
    const double dest[2] = {s.dest_width, s.dest_height};
    const double uv[2] = {u, v};
    double at[2];
    for (int i = 0; i < 2; i++) {
        // The whole number of screen pixels per texel, at least 1: 840 rows over 280 lines give 3.
        // It follows the image passed in, so the half-width pre-pass gets twice the value across.
        const double pre = std::max(std::floor(dest[i] / ts[i]), 1.0);
        const double texel = uv[i] * ts[i], fl = std::floor(texel), cd = texel - fl - 0.5;
        // Half the width of the flat zone around a texel's centre. With pre 3 it is 1/3: inside it
        // f is 0.5, the centre itself, and at the border f reaches 1, halfway to the next texel.
        // With pre 1 it is 0 and plain linear sampling remains.
        const double rr = 0.5 - 0.5 / pre;
        const double f = (cd - std::clamp(cd, -rr, rr)) * pre + 0.5;
        at[i] = (fl + f) / ts[i];
    }
    return reference_linear(image, at[0], at[1]);
}

Colour bicubic(const Image& image, double u, double v) {
    const double ts[2] = {static_cast<double>(image.width), static_cast<double>(image.height)};
    const double uv[2] = {u, v};
    double pos[2][3], weight[2][3];
    for (int i = 0; i < 2; i++) {
        const double p = uv[i] * ts[i], t1 = std::floor(p - 0.5) + 0.5, f = p - t1;
        // Catmull-Rom weights for the four texels around p; they sum to 1. At f 0.5 they are
        // -0.0625, 0.5625, 0.5625 and -0.0625.
        const double w0 = f * (-0.5 + f * (1 - 0.5 * f)), w1 = 1 + f * f * (-2.5 + 1.5 * f);
        const double w2 = f * (0.5 + f * (2 - 1.5 * f)), w3 = f * f * (-0.5 + 0.5 * f);
        const double w12 = w1 + w2;
        pos[i][0] = (t1 - 1) / ts[i];
        // The two middle texels are fetched as one linear sample placed between them by w2 / w12,
        // so 3 x 3 samples stand for 4 x 4 texels.
        pos[i][1] = (t1 + w2 / w12) / ts[i];
        pos[i][2] = (t1 + 2) / ts[i];
        weight[i][0] = w0;
        weight[i][1] = w12;
        weight[i][2] = w3;
    }
    Colour sum = {0, 0, 0, 0};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++)
            sum = add(sum, reference_linear(image, pos[0][i], pos[1][j]), weight[0][i] * weight[1][j]);
    // The negative outer weights overshoot beside hard edges, so the sum can leave 0 to 1.
    for (double& c : sum) c = clamp01(c);
    return sum;
}

Colour crt(const Image& tex, double u, double v, int column, const Source& s) {
    const double ty = v * tex.height, yc = std::floor(ty) + 0.5;
    // Sampled at the centre of the line, so neighbouring lines do not mix; the fall-off within the
    // line comes from the beam alone.
    const Colour a = sharp(tex, u, yc / tex.height, s);
    const double d = ty - yc;
    const double lum = 0.3 * a[0] + 0.6 * a[1] + 0.1 * a[2];
    // Bright lines get a broader beam: a third of a line from the centre, white keeps exp(-1.11) =
    // 0.33 and black's factor is 0.07.
    const double width = lerp(6.0, 2.5, lum), beam = std::exp(-d * d * width * 4);
    // The effect fades in with the room per line: none up to 2.5 screen rows, 0.125 at 3 rows,
    // full from 6.5.
    const double strength = clamp01((s.dest_height / tex.height - 2.5) / 4);
    const double masks[3][3] = {{1, 0.85, 0.85}, {0.85, 1, 0.85}, {0.85, 0.85, 1}};
    Colour out = {0, 0, 0, 1};
    for (int c = 0; c < 3; c++) {
        const double value = a[c] * lerp(1, beam * 1.35, strength);
        // The mask follows the screen column, not the frame pixel, so its three-column pattern
        // does not stretch with the picture.
        const double mask = lerp(1, masks[column % 3][c], strength);
        out[c] = clamp01(value * mask * lerp(1, 1.1, strength));
    }
    return out;
}

// The logical pixel: the mean of two frame pixels, and whether plane A shows.
Colour logical_pixel(const Image& tex, int x, int y) {
    // Clamped in logical pixels before doubling, so both halves come from the same pair: x 400 in
    // a 768-wide frame becomes 383, frame pixels 766 and 767.
    x = std::clamp(x, 0, tex.width / 2 - 1);
    y = std::clamp(y, 0, tex.height - 1);
    return scale(add(tex.at(2 * x, y), tex.at(2 * x + 1, y)), 0.5);
}
double front(const Image& tex, int x, int y) {
    x = std::clamp(x, 0, tex.width / 2 - 1);
    y = std::clamp(y, 0, tex.height - 1);
    // Reads the left pixel of the pair alone, so the mark is not averaged to a half where a pair
    // straddles the border of plane A.
    return tex.at(2 * x, y)[3];
}

Image prepass(const Image& tex, bool ink_lines) {
    Image out{tex.width / 2, tex.height, {}};
    out.texels.resize(static_cast<size_t>(out.width) * out.height);
    for (int qy = 0; qy < out.height; qy++)
        for (int qx = 0; qx < out.width; qx++) {
            const Colour c0 = logical_pixel(tex, qx, qy);
            Colour sum = {0, 0, 0, 0};
            double weights = 0;
            for (int y = -2; y <= 2; y++)
                for (int x = -2; x <= 2; x++) {
                    const Colour c = logical_pixel(tex, qx + x, qy + y);
                    double dd = 0;
                    for (int k = 0; k < 3; k++) dd += (c[k] - c0[k]) * (c[k] - c0[k]);
                    // Weighs by distance and by colour difference, so edges survive the smoothing:
                    // a step of 160/255 in green alone gives exp(-13.1), about 0.000002. The
                    // centre weighs 1, so the total cannot be 0.
                    const double w = std::exp(-(x * x + y * y) / 4.5 - dd / 0.03);
                    sum = add(sum, c, w);
                    weights += w;
                }
            Colour result = scale(sum, 1 / weights);
            // Channel 3 carries the ink from here on, not the plane-A mark.
            result[3] = 0;
            if (ink_lines) {
                const double neighbours = std::min(std::min(front(tex, qx - 1, qy), front(tex, qx + 1, qy)),
                                                   std::min(front(tex, qx, qy - 1), front(tex, qx, qy + 1)));
                // Ink falls on plane-A pixels with a neighbour outside the plane, the inner side
                // of its outline. At the picture's edge the clamped neighbour is the pixel itself,
                // so the edge draws no line.
                const double ink = front(tex, qx, qy) * (1 - neighbours);
                Colour best = {0, 0, 0, 0};
                double best_variance = 1e30;
                // Four 3 x 3 windows, each with the pixel in one corner. The mean of the window
                // with the least variance in brightness is used, which avoids averaging across an
                // edge.
                const int offsets[4][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
                for (const auto& o : offsets) {
                    Colour mean = {0, 0, 0, 0};
                    double l1 = 0, l2 = 0;
                    for (int j = 0; j < 3; j++)
                        for (int i = 0; i < 3; i++) {
                            const Colour c = logical_pixel(tex, qx + o[0] + i - 2, qy + o[1] + j - 2);
                            mean = add(mean, c);
                            l1 += luma(c);
                            l2 += luma(c) * luma(c);
                        }
                    const double variance = l2 / 9 - (l1 / 9) * (l1 / 9);
                    // Strictly less, so on a tie the earlier window stays, as in a flat area.
                    if (variance < best_variance) {
                        best_variance = variance;
                        best = scale(mean, 1.0 / 9);
                    }
                }
                for (int k = 0; k < 3; k++) result[k] = lerp(result[k], best[k], 0.4);
                result[3] = ink;
            }
            // Rounded last, as storing into the target does, so that the second pass reads the
            // same values as on the GPU.
            for (double& c : result) c = to_half(c);
            out.texels[static_cast<size_t>(qy) * out.width + qx] = result;
        }
    return out;
}

Colour cartoon(const Image& lo, double u, double v, bool ink_lines, const Source& s) {
    const double tw = lo.width, th = lo.height, px = 1 / tw, py = 1 / th;
    double jxx = 0, jxy = 0, jyy = 0;
    for (int y = -1; y <= 1; y++)
        for (int x = -1; x <= 1; x++) {
            // Snapped to texel centres, so the point samples stay clear of texel borders and the
            // edge direction is constant within one texel.
            const double cu = (std::floor(u * tw) + 0.5 + x) * px, cv = (std::floor(v * th) + 0.5 + y) * py;
            const double gx = luma(reference_point(lo, cu + px, cv)) - luma(reference_point(lo, cu - px, cv));
            const double gy = luma(reference_point(lo, cu, cv + py)) - luma(reference_point(lo, cu, cv - py));
            // Weights 4, 2 and 1 from the centre to the corners; they add up to 16, the divisor
            // below.
            const double w = (2 - std::abs(x)) * (2 - std::abs(y));
            jxx += gx * gx * w;
            jxy += gx * gy * w;
            jyy += gy * gy * w;
        }
    jxx /= 16;
    jxy /= 16;
    jyy /= 16;
    const double tr = jxx + jyy;
    const double df = std::sqrt(std::max((jxx - jyy) * (jxx - jyy) / 4 + jxy * jxy, 0.0));
    // The eigenvalues of the gradient matrix: l1 is the strength across the edge, l2 the strength
    // along it.
    const double l1 = tr / 2 + df, l2 = tr / 2 - df;
    double nx = jxx >= jyy ? 1 : 0, ny = jxx >= jyy ? 0 : 1;
    // For a nearly axis-aligned gradient the normal chosen above stays, which also avoids dividing
    // by a length of 0 in flat areas.
    if (std::abs(jxy) > 1e-7) {
        const double length = std::hypot(l1 - jyy, jxy);
        nx = (l1 - jyy) / length;
        ny = jxy / length;
    }
    // The normal turned by a right angle: a vertical edge has normal (1, 0), so the samples run up
    // and down along it.
    const double tx = -ny, ty = nx;
    // Near 1 for a single clear direction, 0 for none; the small term keeps flat areas from
    // dividing 0 by 0.
    const double coh = (l1 - l2) / (l1 + l2 + 0.000001);
    const double edge = smoothstep(0.05, 0.15, std::sqrt(std::max(l1, 0.0))) * smoothstep(0.55, 0.9, coh);
    const Colour base = bicubic(lo, u, v);
    Colour along = {0, 0, 0, 0};
    double weights = 0;
    for (int k = -3; k <= 3; k++) {
        // Seven samples half a texel apart, reaching 1.5 texels to each side.
        const double step = 0.5 * k, w = std::exp(-step * step * 0.8);
        along = add(along, sharp(lo, u + tx * step * px, v + ty * step * py, s), w);
        weights += w;
    }
    along = scale(along, 1 / weights);
    Colour c = {0, 0, 0, 1};
    for (int k = 0; k < 3; k++) c[k] = lerp(base[k], along[k], edge);
    if (ink_lines) {
        const double ink = smoothstep(0.25, 0.6, base[3]);
        for (int k = 0; k < 3; k++) c[k] *= 1 - 0.65 * ink;
        // Taken after the ink has darkened the colour. The factor 1.15 pushes away from grey even
        // where there is no ink, and can leave 0 to 1, hence the clamp below.
        const double y = luma(c);
        for (int k = 0; k < 3; k++) c[k] = lerp(y, c[k], 1.15);
    }
    for (int k = 0; k < 3; k++) c[k] = clamp01(c[k]);
    return c;
}

Colour blur(const Image& level, double u, double v, int mip_level, const Image& tex) {
    // One texel of the given level, in texture coordinates: level 3 steps 8 / 768 across.
    const double step_u = std::pow(2.0, mip_level) / tex.width, step_v = std::pow(2.0, mip_level) / tex.height;
    Colour sum = {0, 0, 0, 0};
    double weights = 0;
    for (int y = -2; y <= 2; y++)
        for (int x = -2; x <= 2; x++) {
            const double w = std::exp(-(x * x + y * y) / 4.0);
            sum = add(sum, reference_linear(level, u + x * step_u, v + y * step_v), w);
            weights += w;
        }
    // The 0.5 halves the brightness, so a white picture gives bars of 0.5.
    Colour out = scale(sum, 0.5 / weights);
    out[3] = 1;
    return out;
}

}  // namespace

ReferencePictureSize reference_picture_size(int width, int height, int aspect) {
    const double w = width, h = height, k = 4.0 / 3.0;
    double d = w, e = h;
    // Mode 3 covers the client and may overflow it: 1000 x 1000 gives 1333.3 x 1000. Mode 2 keeps
    // the client's own size, and any other value fits the picture inside.
    if (aspect == 3) {
        if (h > w / k) d = h * k;
        else e = w / k;
    } else if (aspect != 2) {
        if (w / h > k) d = h * k;
        else e = w / k;
    }
    return {d, e};
}

ReferenceFrame reference_present(const std::vector<uint32_t>& picture, int width, int height, int aspect,
                                 int filter, int stride) {
    const Image tex = reference_image_of(picture, 768, 280);
    const bool is_cartoon = filter == 4 || filter == 5;
    const Image lo = is_cartoon ? prepass(tex, filter == 5) : Image{};
    Image blur_level = tex;
    // Three halvings must match the mip level 3 passed to blur(), whose step depends on it.
    for (int i = 0; i < 3; i++) blur_level = reference_half_mip(blur_level);

    ReferenceFrame frame{width, height, std::vector<Colour>(static_cast<size_t>(width) * height, Colour{0, 0, 0, 1}),
                         std::vector<bool>(static_cast<size_t>(width) * height, false)};
    const double w = width, h = height, k = 4.0 / 3.0;
    const ReferencePictureSize picture_size = reference_picture_size(width, height, aspect);
    const double d = picture_size.width, e = picture_size.height;  // the picture rectangle
    double cw = w, ch = w / k;  // the cover rectangle of the blurred sides
    if (h > w / k) {
        cw = h * k;
        ch = h;
    }
    // A margin of one pixel or less in total stays black: width 1441 with a 1440 picture gives
    // 1440 > 1440, which is false.
    const bool blurred_sides = aspect == 0 && w - 1 > d;
    const Source source{&tex, &lo, d, e};
    for (int y = 0; y < height; y += stride)
        for (int x = 0; x < width; x += stride) {
            const double cx = x + 0.5, cy = y + 0.5;
            Colour& out = frame.pixels[static_cast<size_t>(y) * width + x];
            frame.known[static_cast<size_t>(y) * width + x] = true;
            // Shows the middle part of the picture that fills the client: at 1920 x 1080 the cover
            // is 1920 x 1440, so v runs from about 0.125 to 0.875.
            if (blurred_sides)
                out = blur(blur_level, (1 - w / cw) / 2 + cx / w * (w / cw), (1 - h / ch) / 2 + cy / h * (h / ch), 3, tex);
            const double u = (cx - (w - d) / 2) / d, v = (cy - (h - e) / 2) / e;
            // Outside the picture the blur or the black from the start remains, and the pixel
            // still counts as known.
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            switch (filter) {
                case 0: out = sharp(tex, u, v, source); break;
                case 1: out = bicubic(tex, u, v); break;
                case 2: out = crt(tex, u, v, x, source); break;
                case 4: out = cartoon(lo, u, v, false, source); break;
                case 5: out = cartoon(lo, u, v, true, source); break;
                // Filter 3 and any number without a case of its own draw as nearest.
                default: out = reference_point(tex, u, v); break;
            }
            // The samplers return the plane-A mark in channel 3, which must not pass for opacity.
            out[3] = 1;
        }
    return frame;
}
