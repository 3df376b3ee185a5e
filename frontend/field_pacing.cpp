#include "frontend/field_pacing.h"

#include "base/host.h"
#include "base/log.h"
#include "frontend/input.h"
#include "frontend/options.h"
#include "frontend/osd.h"
#include "base/platform.h"

uint64_t present_counted_fields = 0;
double present_virtual_clock = 0;
double present_field_start = -1;
double present_next_presentation = -1;

static double host_clock_base = 0;

// A stall longer than this (a suspended host) resynchronises the pacing
// instead of letting the emulation rush to catch up.
constexpr double kResyncSeconds = 0.25;
constexpr double kPresentSeconds = 1.0 / 60.0;

void present_clock_init() { host_clock_base = platform_seconds(); }

double present_host_time() { return platform_seconds() - host_clock_base; }

void present_sleep_until(double t) {
    for (;;) {
        double remaining = t - present_host_time();
        if (remaining <= 0) return;
        // Sleep in whole milliseconds, spin for the last 2 ms.
        if (remaining > 0.002) platform_sleep_ms(static_cast<uint32_t>((remaining - 0.001) * 1000));
    }
}

void present_pace_field(double t) {
    if (osd_message.fields_left > 0) osd_message.fields_left--;
    const bool fast_forward = input_state.fast_forward != 0;
    const bool interpolate = command_line.smooth == 1 && !fast_forward;

    double field_end;
    if (host_headless) {
        present_field_start = present_virtual_clock;
        field_end = present_virtual_clock + kFieldSeconds;
        present_virtual_clock = field_end;
    } else {
        double now = present_host_time();
        if (present_field_start < 0 || now > present_field_start + kResyncSeconds) {
            present_field_start = now;
            present_next_presentation = now;
        }
        field_end = present_field_start + kFieldSeconds;
    }

    if (!interpolate) {
        present_once(t);
        if (host_headless) return;
        if (fast_forward) {
            present_field_start = present_host_time();
        } else {
            present_sleep_until(field_end);
            present_field_start = field_end;
        }
        return;
    }

    // 60 Hz presentation: five fields carry six pictures, each drawn for the
    // fraction of its field at which it is shown.
    if (present_next_presentation < present_field_start - 0.05) present_next_presentation = present_field_start;
    while (present_next_presentation < field_end - 1e-9) {
        if (!host_headless) present_sleep_until(present_next_presentation);
        present_once(t + (present_next_presentation - present_field_start) * 50);
        present_next_presentation += kPresentSeconds;
    }
    if (!host_headless) {
        present_sleep_until(field_end);
        present_field_start = field_end;
    }
}

void front_count_field(const uint32_t* picture, int width, int height) {
    uint64_t n = ++present_counted_fields;
    const CommandLineOptions& o = command_line;
    if (o.dump_every > 0 && n >= static_cast<uint64_t>(o.dump_from) &&
        (n - static_cast<uint64_t>(o.dump_from)) % static_cast<uint64_t>(o.dump_every) == 0)
        present_dump_bmp(picture, width, height, n, "frame");
    if (o.frames > 0 && n >= static_cast<uint64_t>(o.frames)) {
        log_message(1, "reached %d fields, exiting", o.frames);
        host_exit(0);
    }
}

void present_pacing_reset() {
    present_counted_fields = 0;
    present_virtual_clock = 0;
    present_field_start = -1;
    present_next_presentation = -1;
}
