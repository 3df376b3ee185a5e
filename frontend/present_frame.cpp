/*
 * Composes the picture for one presentation and brings it to the screen. present_once takes an
 * interpolated picture or the field's own, draws any on-screen message over it and passes it to
 * present_frame, which counts it, writes a dump when one is due and then picks the GPU or GDI. A
 * GPU failure clears window_state.gpu_active, and the same picture then goes out through GDI.
 */
#include <cstring>

#include "base/host.h"
#include "base/log.h"
#include "frontend/field_pacing.h"
#include "frontend/field_services.h"
#include "frontend/options.h"
#include "frontend/osd.h"
#include "frontend/present.h"
#include "frontend/window.h"
#include "present/d3d.h"
#include "video/sprite_interp.h"

PresentState present_state;

void present_reset() {
    present_state.presented_pictures = 0;
    // An empty buffer makes the next present_once allocate it again, filled with zeros.
    present_state.picture.clear();
    present_state.capture_noted = false;
}

void present_once(double t) {
    std::vector<uint32_t>& picture = present_state.picture;
    // Must come before the interpolation, which is given the buffer's bare pointer to draw into.
    if (picture.empty()) picture.assign(static_cast<size_t>(kFieldWidth) * kFieldHeight, 0);
    // With sprite interpolation, a picture between two fields where there is
    // one; otherwise the field's own.
    const bool between = command_line.smooth == 1 && sprite_interp_render_between(picture.data(), t);
    const uint32_t* field = front_field_picture();
    // The field's own picture with nothing drawn over it is shown as it is:
    // a copy would cost as much as the rest of a headless field.
    if (!between && field && pacing_state.osd_fields_left <= 0) {
        present_frame(field, kFieldWidth, kFieldHeight);
        return;
    }
    // The message is drawn into this copy, so the field's own picture stays unmarked; copying the
    // whole field also wipes a message left from an earlier picture.
    if (!between && field) std::memcpy(picture.data(), field, picture.size() * sizeof(uint32_t));
    // Centred by its width: ten characters take 240 pixels. A text wider than the picture starts
    // at a negative x, and osd_draw_text skips the pixels outside.
    if (pacing_state.osd_fields_left > 0)
        osd_draw_text(picture.data(), kFieldWidth, kFieldHeight, (kFieldWidth - osd_text_width(osd_message.text)) / 2,
                      8, osd_message.text);
    present_frame(picture.data(), kFieldWidth, kFieldHeight);
}

static void present_through_gpu(const uint32_t* picture, int width, int height) {
    if (d3d_present_frame(picture, width, height, command_line.aspect, command_line.filter) != 0) {
        log_message(1, "GPU present failed; falling back to GDI");
        // present_frame reads this flag again right after the call; left set, the failed picture
        // would not reach GDI.
        window_state.gpu_active = 0;
        window_update_title();
        return;
    }
    const int capture_field = command_line.capture_field;
    if (capture_field != 0 && pacing_state.counted_fields == static_cast<uint64_t>(capture_field)) {
        const char* path = command_line.capture_path.c_str();
        std::string failure;
        if (d3d_capture_bmp(path, &failure) == 0) log_message(1, "capture %s: ok", path);
        else log_message(1, "capture %s: failed: %s", path, failure.c_str());
    }
}

// --capture reads the GPU's back buffer: a run that shows its picture
// otherwise says once, at the field asked for, that nothing is written.
static void note_capture_not_taken(const char* why) {
    const int capture_field = command_line.capture_field;
    if (capture_field == 0 || present_state.capture_noted ||
        pacing_state.counted_fields != static_cast<uint64_t>(capture_field))
        return;
    present_state.capture_noted = true;
    log_message(1, "capture %s: not written: only a picture the GPU presents can be captured, %s",
                command_line.capture_path.c_str(), why);
}

void present_frame(const uint32_t* picture, int width, int height) {
    // Counting and dumping come before the headless test, so a run without a window writes its
    // dumps too. With dump_shows_every at 3, pictures 3, 6 and 9 are written.
    const uint64_t shown = ++present_state.presented_pictures;
    const int dump_every = command_line.dump_shows_every;
    if (dump_every > 0 && shown % static_cast<uint64_t>(dump_every) == 0)
        present_dump_bmp(picture, width, height, shown, "show");
    if (host_state.headless || !window_state.has_window) {
        note_capture_not_taken(host_state.headless ? "and a headless run shows none" : "and there is no window");
        return;
    }
    if (window_state.gpu_active) present_through_gpu(picture, width, height);
    if (window_state.gpu_active) return;
    note_capture_not_taken("and this run shows it through GDI");
    window_present_gdi(picture, width, height);
}

GdiArea present_gdi_area(int client_width, int client_height) {
    GdiArea area;
    // A client of 1920 x 1080 would need 1440 lines at full width, so the height limits it: 1440 x
    // 1080 at x 240. One of 1000 x 1000 needs only 750, so the width limits it: 1000 x 750 at y
    // 125.
    if (client_width * 3 / 4 > client_height) {
        area.width = client_height * 4 / 3;
        area.height = client_height;
    } else {
        area.width = client_width;
        area.height = client_width * 3 / 4;
    }
    area.x = (client_width - area.width) / 2;
    area.y = (client_height - area.height) / 2;
    return area;
}
