// Declared changes to the scene picture's decoder (the `mend` records of
// picture_loading.meta). The game trusts the coded picture: its count and
// runs must stay inside the 94080-byte plane buffer. Damaged data would
// write past the buffer (a counted run crossing the buffer's end), and a
// line run after a counted run that crossed a line's end fills "384 minus
// the column" bytes, a count that wraps to about four thousand million.
// Here nothing is written outside the plane buffer: a run is cut at its
// end, decoding stops there, and a line run from a column past the line
// writes nothing and starts the next line. Data that fits is untouched.
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kPlaneBytes = 94080;
constexpr int32_t kLineBytes = 384;

// The end of the plane buffer the decoder writes (GameState+162).
uint64_t plane_end() {
    const uint32_t game_state = cpu_read32(cpu.a[6] - 0x7fd8);  // data+0x28
    return uint64_t{cpu_read32(game_state + 162)} + kPlaneBytes;
}

void note_cut() {
    if (mend_first_note()) log_message(1, "scene picture: the coded data runs past the plane buffer; the rest is dropped");
}

// Fills the run's pixels up to the buffer's end and steps past the element
// (A2 source, A3 destination, D5 bytes consumed), as the game's own run
// does, with the destination left at the end.
void fill_to_end(uint32_t value) {
    const uint32_t end = static_cast<uint32_t>(plane_end());
    for (uint32_t at = cpu.a[3]; at < end; at++) cpu_write8(at, value);
    cpu.a[3] = end;
    cpu.a[2] += 2;
    cpu.d[5] += 2;
    note_cut();
}

}  // namespace

// At the loop head: coded bytes are left but the buffer is full. Decoding
// ends, as if the count had been used up.
MendAction picture_output_full() {
    if (cpu.a[3] < plane_end()) return kMendRun;
    note_cut();
    return kMendJump;
}

// Before a counted run (A2 at its two bytes): one that would pass the
// buffer's end is cut there; the loop head then ends the decoding.
MendAction picture_run_past_end() {
    const uint32_t count = cpu_read8(cpu.a[2] + 1);
    if (cpu.a[3] + uint64_t{count} <= plane_end()) return kMendRun;
    const uint32_t value = cpu_read8(cpu.a[2]) & 0x7F;
    cpu.d[6] += static_cast<int32_t>(count);
    fill_to_end(value);
    cpu.d[0] = static_cast<int32_t>(count);
    cpu.d[1] = static_cast<int32_t>(value);
    return kMendJump;
}

// Before a run to the end of the line: from a column past the line (after
// a counted run that crossed the line's end) it writes nothing and the next
// line starts; one that would pass the buffer's end is cut there.
MendAction picture_line_run_checked() {
    const int32_t count = kLineBytes - cpu.d[6];
    const uint32_t value = cpu_read8(cpu.a[2]) & 0x7F;
    if (count < 0) {
        if (mend_first_note()) log_message(1, "scene picture: a line run from column %d is taken as empty", cpu.d[6]);
        cpu.d[6] = 0;
        cpu.a[2] += 2;
        cpu.d[5] += 2;
        cpu.d[0] = 0;
        cpu.d[1] = static_cast<int32_t>(value);
        return kMendJump;
    }
    if (cpu.a[3] + uint64_t(static_cast<uint32_t>(count)) <= plane_end()) return kMendRun;
    cpu.d[6] = 0;
    fill_to_end(value);
    cpu.d[0] = count;
    cpu.d[1] = static_cast<int32_t>(value);
    return kMendJump;
}

}  // namespace mends
