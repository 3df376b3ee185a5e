// The native build has no window system: only the host clock is set up, and
// a run that is not headless goes on without a picture.
#include "base/host.h"
#include "frontend/field_pacing.h"
#include "frontend/settings.h"
#include "frontend/window.h"

bool window_system_present() { return false; }

int window_init() {
    present_clock_init();
    return host_state.headless ? 0 : -1;
}

void window_toggle_fullscreen() {
    window_state.fullscreen = window_state.fullscreen ? 0 : 1;
    settings_save();
}

void window_update_title() {}
void window_pump_messages() {}
void window_present_gdi(const uint32_t*, int, int) {}
