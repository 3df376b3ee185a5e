// The per-pixel mixing of the two planes' colours into finished frame
// pixels, for a stretch of a line over which the region state (weights and
// flags) does not change. Branch-free, four pixels a step with SSE2 and
// eight with AVX2 where the processor has them (mix_vector.h).
#pragma once
#include <cstdint>

// One plane's part: when it is transparent, as masks (0 or ~0) over its
// colour key and its transparency bit, and its weight.
struct PlaneMix {
    uint32_t always;        // transparent whatever the pixel
    uint32_t when_key;      // transparent where the colour matches the key
    uint32_t when_not_key;
    uint32_t when_bit;      // transparent where the transparency bit is set
    uint32_t when_not_bit;
    uint32_t key_colour;    // the transparent colour
    uint32_t key_mask;      // the bits compared: not masked, top six of each channel
    int32_t weight;         // 0-63
};

struct PixelMix {
    PlaneMix plane[2];
    uint32_t a_front;   // ~0: mixing off, plane A in front
    uint32_t b_front;   // ~0: mixing off, plane B in front
    uint32_t backdrop;  // the finished backdrop pixel (shown where both planes are transparent)
};

// The ways the mix can run, slowest first; the best one the processor has is used.
enum MixKernel { kMixScalar, kMixSse2, kMixAvx2 };
MixKernel mix_best_kernel();
// The kernel the mix runs with now.
MixKernel mix_kernel_in_use();
// Runs the mix with `kernel`, or the best one the processor has when it lacks
// it (tests run each).
void mix_use_kernel(MixKernel kernel);

// Mixes `count` pixels from colour and transparency-bit arrays of both planes
// into `out`; with `duplicate`, each pixel is written twice (a logical pixel
// covering two frame pixels).
void mix_pixels(const uint32_t* colour_a, const uint32_t* bits_a, const uint32_t* colour_b, const uint32_t* bits_b,
                uint32_t* out, int count, const PixelMix& mix, bool duplicate);
