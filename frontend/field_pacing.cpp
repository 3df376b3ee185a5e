/*
 * Holds the emulation to real time by sleeping until each field's end, and shows one picture per
 * field or, when interpolating, pictures on a separate 60 Hz schedule. Both schedules live in
 * pacing_state and carry over from field to field. Headless runs go through the same steps on a
 * virtual clock that never sleeps, so their picture times do not depend on the host's speed.
 */
#include "frontend/field_pacing.h"

#include "base/host.h"
#include "base/log.h"
#include "frontend/options.h"
#include "frontend/osd.h"
#include "frontend/run_progress.h"
#include "base/platform.h"

PacingState pacing_state = {0, 0, -1, -1, 0, 0, 0, 0};

// A stall longer than this (a suspended host) resynchronises the pacing
// instead of letting the emulation rush to catch up.
constexpr double kResyncSeconds = 0.25;
constexpr double kPresentSeconds = 1.0 / 60.0;

void present_clock_init() { pacing_state.host_clock_base = platform_seconds(); }

double present_host_time() { return platform_seconds() - pacing_state.host_clock_base; }

void present_sleep_until(double t) {
    for (;;) {
        double remaining = t - present_host_time();
        if (remaining <= 0) return;
        // Sleep in whole milliseconds, spin for the last 2 ms.
        if (remaining > 0.002) platform_sleep_ms(static_cast<uint32_t>((remaining - 0.001) * 1000));
    }
}

void present_pace_field(double t) {
    PacingState& pace = pacing_state;
    osd_field_passed();
    const bool interpolate = command_line.smooth == 1 && !pace.fast_forward;

    double field_end;
    if (host_state.headless) {
        pace.field_start = pace.virtual_clock;
        field_end = pace.virtual_clock + kFieldSeconds;
        pace.virtual_clock = field_end;
    } else {
        double now = present_host_time();
        // With a field start of 10.00, a call at 10.30 is past 10.25, so both schedules restart at
        // 10.30 instead of running some 15 fields without a wait.
        if (pace.field_start < 0 || now > pace.field_start + kResyncSeconds) {
            pace.field_start = now;
            pace.next_presentation = now;
        }
        field_end = pace.field_start + kFieldSeconds;
    }

    if (!interpolate) {
        present_once(t);
        if (host_state.headless) return;
        if (pace.fast_forward) {
            // Keeps the start at the present, so normal pacing resumes from here when fast forward
            // ends.
            pace.field_start = present_host_time();
        } else {
            present_sleep_until(field_end);
            // The planned end, not the time now: a late wake-up shortens the next wait instead of
            // adding up.
            pace.field_start = field_end;
        }
        return;
    }

    // 60 Hz presentation: five fields carry six pictures, each drawn for the
    // fraction of its field at which it is shown.
    if (pace.next_presentation < pace.field_start - 0.05) pace.next_presentation = pace.field_start;
    // The small margin leaves a picture due right at the field's end to the next field, despite
    // rounding.
    while (pace.next_presentation < field_end - 1e-9) {
        if (!host_state.headless) present_sleep_until(pace.next_presentation);
        // Times 50 turns seconds into fields: a picture 1/60 s into the field is drawn at t +
        // 0.83.
        present_once(t + (pace.next_presentation - pace.field_start) * 50);
        pace.next_presentation += kPresentSeconds;
    }
    if (!host_state.headless) {
        present_sleep_until(field_end);
        pace.field_start = field_end;
    }
}

void front_count_field(const uint32_t* picture, int width, int height) {
    uint64_t n = ++pacing_state.counted_fields;
    const CommandLineOptions& o = command_line;
    progress_note_field(n, o.frames > 0 && n >= static_cast<uint64_t>(o.frames));
    // From 100 and every 50 gives fields 100, 150, 200. The first test also keeps the unsigned
    // subtraction from wrapping.
    if (o.dump_every > 0 && n >= static_cast<uint64_t>(o.dump_from) &&
        (n - static_cast<uint64_t>(o.dump_from)) % static_cast<uint64_t>(o.dump_every) == 0)
        present_dump_bmp(picture, width, height, n, "frame");
    if (o.frames > 0 && n >= static_cast<uint64_t>(o.frames)) {
        log_message(1, "reached %d fields, exiting", o.frames);
        host_exit(0);
    }
}

void present_pacing_reset() {
    progress_reset();
    pacing_state = PacingState{0, 0, -1, -1, pacing_state.host_clock_base, 0, 0, 0};
}
