// Declared changes to the actor movement (the `mend` records of
// actor_movement.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

// try_move_actor's frame: the repeat flag and the confining actor.
constexpr uint32_t kRepeat = 62, kConfiner = 48;
// The smallest rectangle whose allowed range 4-pixel nudges cannot jump over.
constexpr int kMinWidth = 35, kMinHeight = 7;

int16_t word_at(uint32_t address) { return static_cast<int16_t>(cpu_read16(address)); }

// Whether nudges of 4 along one axis can bring p no closer to [low, high]:
// it lies inside, or one nudge would carry it past the far end.
bool axis_done(int p, int low, int high) {
    if (p >= low && p <= high) return true;
    return p < low ? p + 4 > high : p - 4 < low;
}

}  // namespace

// At the head of the confinement loop (A2 the actor, A4 its probe point 0,
// A5 the frame): the loop nudges probe point 0 by 4 pixels toward the
// range 16 pixels inside the confiner's sides and 2 inside its top and
// bottom, and repeats while a nudge was made. A confiner narrower than 35
// or lower than 7 leaves a range that nudges jump over, and the actor went
// back and forth without end. For such a confiner the loop ends once no
// nudge can bring the point closer on either axis; the actor stays where
// the last nudge put it.
MendAction confinement_ends_when_stuck() {
    const uint32_t frame = static_cast<uint32_t>(cpu.a[5]);
    const uint32_t confiner = cpu_read32(frame - kConfiner);
    if (confiner == 0 || cpu_read32(frame - kRepeat) == 0) return kMendRun;
    const uint32_t type = cpu_read32(confiner);
    const int width = word_at(type + 2), height = word_at(type);
    if (width >= kMinWidth && height >= kMinHeight) return kMendRun;
    const uint32_t actor = cpu.a[2], probe = cpu.a[4];
    const int px = static_cast<int16_t>(cpu_read16(actor + 44) + cpu_read16(probe));
    const int py = static_cast<int16_t>(cpu_read16(actor + 46) + cpu_read16(probe + 2));
    const int cx = word_at(confiner + 44), cy = word_at(confiner + 46);
    if (!axis_done(px, cx + 16, cx + width - 16) || !axis_done(py, cy + 2, cy + height - 2)) return kMendRun;
    if (mend_first_note())
        log_message(1, "actor movement: confining rectangle %dx%d too small for its nudges, stopped at %d,%d",
                    width, height, px, py);
    cpu_write32(frame - kRepeat, 0);
    return kMendRun;
}

}  // namespace mends
