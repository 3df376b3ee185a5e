/*
 * Keeps an emulated pointer's position and its armed signal. pointer_field_step adds the latched
 * host motion to the position and may signal the registered process; the game's set-status and
 * get-status calls change or report the same state through the CPU registers, returning 0 or
 * E_UnkSvc. Position comes from pointer_state, while reported buttons come straight from
 * pointer_input.
 */
#include "video/pointer.h"

#include <algorithm>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "os9/process.h"
#include "os9/signal.h"
#include "os9/syscall.h"
#include "video/pointer_input.h"

PointerState pointer_state;
PointerInput pointer_input;

namespace {

constexpr uint32_t kPointerCode = 0x59;

// The int16_t cast restores the sign of each half: 0xFFF60010 gives -10 here and 16 from low_half.
int32_t high_half(int32_t value) { return static_cast<int16_t>(static_cast<uint32_t>(value) >> 16); }
int32_t low_half(int32_t value) { return static_cast<int16_t>(value & 0xFFFF); }

}  // namespace

void pointer_reset() {
    pointer_state = PointerState{384, 280, 0, 1, 0, 0};
    pointer_input = PointerInput{};
}

int pointer_setstat(uint32_t function) {
    switch (function) {
        case 1:
            // A zero low word of D3 arms nothing, since 0 means no signal.
            pointer_state.signal = static_cast<uint32_t>(cpu.d[3]) & 0xFFFF;
            pointer_state.process = proc_current_pid();
            return 0;
        case 2: pointer_state.signal = 0; return 0;
        case 3:
            // Stored unclamped, so a get-status before the next field step returns the position as
            // set.
            pointer_state.x = high_half(cpu.d[3]);
            pointer_state.y = low_half(cpu.d[3]);
            if (log_state.level >= 3) log_message(2, "PT_Pos %d,%d", pointer_state.x, pointer_state.y);
            return 0;
        case 4: return 0;
        default: log_message(1, "PTR setstat %x fn %x", kPointerCode, function); return E_UnkSvc;
    }
}

int pointer_getstat(uint32_t function) {
    if (function != 0) {
        log_message(1, "PTR getstat %x fn %x", kPointerCode, function);
        return E_UnkSvc;
    }
    // The buttons are this field's host input, not the last step's copies.
    uint32_t buttons = 0;
    if (pointer_input.both) buttons |= 3;
    if (pointer_input.button2) buttons |= 2;
    if (pointer_input.button1) buttons |= 1;
    cpu.d[0] = static_cast<int32_t>(0x8000 | buttons);
    // The masks stop a negative y from spilling its sign bits into the x half.
    cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(pointer_state.x) & 0xFFFF) << 16 |
                                    (static_cast<uint32_t>(pointer_state.y) & 0xFFFF));
    if (log_state.level >= 3)
        log_message(2, "PT_Coord -> buttons %x pos %d,%d", buttons, pointer_state.x, pointer_state.y);
    return 0;
}

void pointer_field_step() {
    PointerState& p = pointer_state;
    const PointerInput input = pointer_input;
    const bool moved = input.dx != 0 || input.dy != 0;
    // Wide arithmetic: a position set far outside by PT_Pos and a large
    // motion cannot overflow before the clamp.
    p.x = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(p.x) + input.dx, 0, 767));
    p.y = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(p.y) + input.dy, 0, 559));
    // The signal stays armed after sending, until function 2 clears it. Motion counts even when
    // the clamp leaves the position unchanged at an edge.
    if (p.signal != 0 && (moved || input.button1 != p.last_button1 || input.button2 != p.last_button2))
        signal_send(p.process, p.signal);
    p.last_button1 = input.button1;
    p.last_button2 = input.button2;
}
