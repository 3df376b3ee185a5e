// The vector form of the mix, written once over a small set of vector
// operations: `Ops` is SSE2 (four pixels a step) or AVX2 (eight). Only
// mix_pixels.cpp and mix_pixels_avx2.cpp include this; each instantiates it
// with its own operations and instruction set.
//
// Per channel v of a visible plane the weighted value is (v - 16) x w / 63 + 16;
// the planes' weighted values add up over the black level 16 (mixing on) or
// the front one is taken (mixing off), and the sum s is stretched from the
// video range 16-235 to 0-255 by (s - 16) x 255 / 219. With q = (v - 16) x w / 63
// per plane and y = qA + qB clamped to 0-239 (a plane that is not used adds
// 0), the channel is y + y x 36 / 219, at most 255. Divisions truncate toward
// zero; y x 36 / 219 = (y x 10774) >> 16 for every y in 0-239, and for every
// product x = (v - 16) x w in -1008..15057, x / 63 = (x x 16645) >> 20 plus 1
// when x is negative.
#pragma once
#include <cstdint>

#include "video/mix_pixels.h"

template <class Ops>
struct PlaneVectors {
    using V = typename Ops::V;
    // A mode looks at the key or at the bit, either as it is or inverted.
    V always, key_used, key_inverted, bit_used, bit_inverted, key_colour, key_mask, weight;
    explicit PlaneVectors(const PlaneMix& p)
        : always(Ops::set32(p.always)),
          key_used(Ops::set32(p.when_key | p.when_not_key)),
          key_inverted(Ops::set32(p.when_not_key)),
          bit_used(Ops::set32(p.when_bit | p.when_not_bit)),
          bit_inverted(Ops::set32(p.when_not_bit)),
          key_colour(Ops::set32(p.key_colour)),
          key_mask(Ops::set32(p.key_mask)),
          weight(Ops::set16(static_cast<int16_t>(p.weight))) {}

    // All ones where the plane is transparent.
    V transparent(V colour, V bit) const {
        const V key = Ops::eq32(Ops::and_(Ops::xor_(colour, key_colour), key_mask), Ops::zero());
        const V by_key = Ops::and_(Ops::xor_(key, key_inverted), key_used);
        const V by_bit = Ops::and_(Ops::xor_(bit, bit_inverted), bit_used);
        return Ops::or_(always, Ops::or_(by_key, by_bit));
    }

    // (v - 16) x w / 63 for 16-bit channel values.
    template <bool kWeighted>
    V offsets(V channels) const {
        const V x = Ops::sub16(channels, Ops::set16(16));
        if (!kWeighted) return x;
        const V product = Ops::mullo16(x, weight);
        const V floor = Ops::template srai16<4>(Ops::mulhi16(product, Ops::set16(16645)));
        return Ops::sub16(floor, Ops::template srai16<15>(product));
    }
};

template <class Ops>
typename Ops::V mix_stretch(typename Ops::V y) {
    y = Ops::min16(Ops::max16(y, Ops::zero()), Ops::set16(239));
    return Ops::add16(y, Ops::mulhu16(y, Ops::set16(static_cast<int16_t>(10774))));
}

template <class Ops, bool kWeightedA, bool kWeightedB, bool kDuplicate>
int mix_run(const uint32_t* colour_a, const uint32_t* bits_a, const uint32_t* colour_b, const uint32_t* bits_b,
            uint32_t* out, int count, const PixelMix& mix) {
    using V = typename Ops::V;
    const PlaneVectors<Ops> a(mix.plane[0]), b(mix.plane[1]);
    const V a_front = Ops::set32(mix.a_front), b_front = Ops::set32(mix.b_front);
    const V backdrop = Ops::set32(mix.backdrop);
    const V rgb = Ops::set32(0x00FFFFFF), alpha = Ops::set32(0xFF000000u), ones = Ops::set32(~0u);
    int i = 0;
    for (; i + Ops::kPixels <= count; i += Ops::kPixels) {
        const V ca = Ops::load(colour_a + i), cb = Ops::load(colour_b + i);
        const V ta = a.transparent(ca, Ops::load(bits_a + i)), tb = b.transparent(cb, Ops::load(bits_b + i));
        const V use_a = Ops::andnot(Ops::or_(ta, Ops::andnot(tb, b_front)), ones);
        const V use_b = Ops::andnot(Ops::or_(tb, Ops::andnot(ta, a_front)), ones);
        const V y_low = Ops::add16(Ops::and_(a.template offsets<kWeightedA>(Ops::low8(ca)), Ops::low32(use_a)),
                                   Ops::and_(b.template offsets<kWeightedB>(Ops::low8(cb)), Ops::low32(use_b)));
        const V y_high = Ops::add16(Ops::and_(a.template offsets<kWeightedA>(Ops::high8(ca)), Ops::high32(use_a)),
                                    Ops::and_(b.template offsets<kWeightedB>(Ops::high8(cb)), Ops::high32(use_b)));
        const V channels = Ops::and_(Ops::pack16(mix_stretch<Ops>(y_low), mix_stretch<Ops>(y_high)), rgb);
        const V pixels = Ops::or_(channels, Ops::and_(use_a, alpha));
        const V both = Ops::and_(ta, tb);
        const V result = Ops::or_(Ops::andnot(both, pixels), Ops::and_(both, backdrop));
        if (kDuplicate)
            Ops::store_twice(out + 2 * i, result);
        else
            Ops::store(out + i, result);
    }
    return i;
}

// Mixes the whole groups of `count` pixels; returns how many pixels it did.
template <class Ops>
int mix_vectors(const uint32_t* ca, const uint32_t* ba, const uint32_t* cb, const uint32_t* bb, uint32_t* out,
                int count, const PixelMix& mix, bool duplicate) {
    const bool wa = mix.plane[0].weight != 63, wb = mix.plane[1].weight != 63;
    const int variant = (wa ? 4 : 0) | (wb ? 2 : 0) | (duplicate ? 1 : 0);
    switch (variant) {
        case 0: return mix_run<Ops, false, false, false>(ca, ba, cb, bb, out, count, mix);
        case 1: return mix_run<Ops, false, false, true>(ca, ba, cb, bb, out, count, mix);
        case 2: return mix_run<Ops, false, true, false>(ca, ba, cb, bb, out, count, mix);
        case 3: return mix_run<Ops, false, true, true>(ca, ba, cb, bb, out, count, mix);
        case 4: return mix_run<Ops, true, false, false>(ca, ba, cb, bb, out, count, mix);
        case 5: return mix_run<Ops, true, false, true>(ca, ba, cb, bb, out, count, mix);
        case 6: return mix_run<Ops, true, true, false>(ca, ba, cb, bb, out, count, mix);
        default: return mix_run<Ops, true, true, true>(ca, ba, cb, bb, out, count, mix);
    }
}
