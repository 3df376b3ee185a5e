// The video device: start-up, the per-field step and the routing of the
// status calls of video and pointer paths by status code.
#include <cstring>
#include <new>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "os9/signal.h"
#include "os9/syscall.h"
#include "video/cursor.h"
#include "video/display_control.h"
#include "video/field_render.h"
#include "video/frame_buffer.h"
#include "video/pointer.h"
#include "video/sprite_interp.h"
#include "video/sprite_tracker.h"
#include "video/video.h"

VideoState video_state;

namespace {

constexpr uint32_t kDisplayControlCode = 0x56;
constexpr uint32_t kPointerCode = 0x59;
constexpr uint32_t kCursorCode = 0x52;

uint32_t function_code() { return static_cast<uint32_t>(cpu.d[2]) & 0xFFFF; }

// Sends the line signal once the countdown has run out over this render's
// signal instructions: set with count N, it goes after N + 1 of them.
void line_signal_step(uint32_t signal_instructions) {
    LineSignal& s = video_state.line_signal;
    if (s.countdown < 0 || signal_instructions == 0) return;
    if (signal_instructions > static_cast<uint32_t>(s.countdown)) {
        s.countdown = -1;
        signal_send(s.process, s.signal);
    } else {
        s.countdown -= static_cast<int32_t>(signal_instructions);
    }
}

}  // namespace

void video_reset() {
    dc_reset();
    std::memset(&video_state.registers, 0, sizeof video_state.registers);
    video_state.registers.plane[0].weight = video_state.registers.plane[1].weight = 63;
    video_state.field_count = 0;
    video_render_reset();
    pointer_reset();
    cursor_reset();
    sprite_reset();
    sprite_interp_reset();
}

void video_init() {
    constexpr size_t kPixels = static_cast<size_t>(kFrameWidth) * kFrameHeight;
    if (!video_frame_buffer) video_frame_buffer = new (std::nothrow) uint32_t[kPixels];
    if (!video_frame_buffer) fatal_error("cannot allocate the video frame buffer");
    std::memset(video_frame_buffer, 0, kPixels * sizeof(uint32_t));
    video_reset();
}

void video_field() {
    // Nothing to draw into before start-up has brought the device up.
    if (!video_frame_buffer) return;
    pointer_field_step();
    video_render.last_field_registers = video_state.registers;
    video_render_frame(video_frame_buffer);
    line_signal_step(video_state.registers.signal_count);
    video_state.field_count += 1;
    sprite_field_analyse();
    cursor_draw(video_frame_buffer);
}

int video_setstat(uint32_t code) {
    const uint32_t function = function_code();
    switch (code) {
        case kDisplayControlCode: return dc_setstat(function);
        case kPointerCode: return pointer_setstat(function);
        case kCursorCode: return cursor_setstat(function);
        default: log_message(1, "UCM setstat %x fn %x not implemented", code, function); return E_UnkSvc;
    }
}

int video_getstat(uint32_t code) {
    const uint32_t function = function_code();
    if (code == kPointerCode) return pointer_getstat(function);
    if (code == kDisplayControlCode && function == 3) return dc_setstat(function);
    log_message(1, "UCM getstat %x fn %x not implemented", code, function);
    return E_UnkSvc;
}
