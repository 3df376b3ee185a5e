// The display record (the head of GameState) as the display set-up leaves
// it, with known table ids, the two plane contexts and the pool of three
// task nodes, for the tables of the display layer's set-up, writers, tasks
// and fades; calls in both modes, and the display-control calls as the
// kernel sees them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential_runs.h"

namespace display_record {

constexpr uint32_t kGame = 0x40000;  // GameState = the display record
constexpr uint32_t kPath = 7;        // +8
constexpr uint32_t kContextA = kGame + 82, kContextB = kGame + 122;
constexpr uint32_t kCrossFade = kGame + 9968;
constexpr uint32_t kGameEnd = kGame + 0x2800;
constexpr uint32_t kNodes = 0x41000;    // the three 16-byte task nodes
constexpr uint32_t kPicture = 0x42000;  // a picture record

// Table ids: FCT of plane p, set s is 0x11 + 2p + s; its LCT is 0x10 more.
constexpr uint32_t fct(int plane, int set) { return 0x11 + 2 * plane + set; }
constexpr uint32_t lct(int plane, int set) { return 0x21 + 2 * plane + set; }

// Entries of the routines.
constexpr uint32_t kTake = 0x1131f4, kAdd = 0x11321e, kRelease = 0x11326a;
constexpr uint32_t kWeight = 0x11398c, kImage = 0x1139e4, kCoding = 0x113aa2, kSwap = 0x113af4;
constexpr uint32_t kStepUp = 0x113b7e, kStepDown = 0x113c78, kParams = 0x113d72, kTransparencyDefault = 0x113dbc;
constexpr uint32_t kOrder = 0x113e0c, kMixAndOrder = 0x113e48, kRunTasks = 0x113ea0, kStartTasks = 0x113f1a;
constexpr uint32_t kStartFade = 0x113f56, kFadeBoth = 0x11401a, kSignal = 0x1140a6, kFunction16 = 0x114106;
constexpr uint32_t kTransparency = 0x114140, kFunction16All = 0x114194;

inline uint32_t node(int n) { return kNodes + 16 * static_cast<uint32_t>(n); }

// The record after the set-up, its pointer object `pointer_object`: both
// planes on set 0, first picture line 40, signal distance 478,
// configuration flag +68 = 1, empty task list with the three nodes free,
// no completion routine; the contexts point to it.
inline void make(uint32_t pointer_object) {
    cpu_fill_memory(kGame, 0, kGameEnd - kGame);
    cpu_fill_memory(kNodes, 0, 48);
    cpu_write32(kGame + 4, pointer_object);
    cpu_write32(kGame + 8, kPath);
    for (int plane = 0; plane < 2; plane++)
        for (int set = 0; set < 2; set++) {
            cpu_write32(kGame + 16 + 16 * plane + 8 * set, fct(plane, set));
            cpu_write32(kGame + 20 + 16 * plane + 8 * set, lct(plane, set));
        }
    cpu_write32(kGame + 52, kNodes);
    cpu_write32(kGame + 56, kNodes);
    cpu_write32(node(0) + 12, node(1));
    cpu_write32(node(1) + 12, node(2));
    cpu_write16(kGame + 66, 40);
    cpu_write32(kGame + 68, 1);
    cpu_write16(kGame + 80, 478);
    for (uint32_t context : {kContextA, kContextB}) {
        cpu_write32(context, kGame);
        cpu_write16(context + 12, context == kContextA ? 0 : 1);
    }
}

// The mode of call(): translated, or everything on the interpreter.
inline bool interpreted = false;

// A call from the fixed registers of call_state, in the mode of the case's
// run; D0 comes back. A fatal stop fails the test.
inline uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    differential::call_state(d0, d1, stack);
    const differential::Snapshot end = differential::run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    return static_cast<uint32_t>(cpu.d[0]);
}

template <class Body>
void both_modes(Body body) {
    differential::in_both_modes(interpreted, body);
}

// One display-control status call: {function, table (D3), D4, D5, D6}.
struct Write {
    uint32_t function, table, a, b, c;
    bool operator==(const Write&) const = default;
};
inline void PrintTo(const Write& w, std::ostream* os) {
    *os << std::hex << "{fn " << w.function << " table " << w.table << ": " << w.a << " " << w.b << " " << w.c << "}";
}
// The call with registers D0-D6 `d`: an FCT write has no third value, and
// function 16 takes words.
inline Write write_of(const uint32_t (&d)[7]) {
    Write w{d[2], d[3] & 0xFFFF, d[4], d[5], d[6]};
    if (w.function == 4) w.c = 0;
    if (w.function == 16) w.a &= 0xFFFF, w.b &= 0xFFFF, w.c &= 0xFFFF;
    return w;
}

}  // namespace display_record
