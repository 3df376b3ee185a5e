// Field pacing: each 50 Hz field is held to 20 ms of host time (a virtual
// clock in headless runs), fields are counted, and --frames ends the run.
#pragma once
#include <cstdint>

constexpr double kFieldSeconds = 0.02;

struct PacingState {
    uint64_t counted_fields;   // advanced by front_count_field
    double virtual_clock;      // headless time, 0 at start
    double field_start;        // -1 before the first field
    double next_presentation;  // -1 before the first field
    double host_clock_base;    // host seconds at present_clock_init
    int32_t fast_forward;      // Tab held: no waiting, no interpolation
    int32_t osd_fields_left;   // on-screen message: fields it stays
    int32_t dump_failed;       // a BMP dump failed (logged once)
};

extern PacingState pacing_state;

// Sets the host clock's base (start-up; the only window step of a headless run).
void present_clock_init();
double present_host_time();
void present_sleep_until(double t);

// Paces and presents one field; t is the sprite tracker's field number.
void present_pace_field(double t);
// Composes and presents one picture for field time t (the presenter).
void present_once(double t);

// Counts a field: the --dump BMP and the --frames end.
void front_count_field(const uint32_t* picture, int width, int height);
// Writes "<saves>/<kind>_<number>.bmp" whole or not at all; returns false
// when it was not written, and the run's first such failure is logged.
bool present_dump_bmp(const uint32_t* picture, int width, int height, uint64_t number, const char* kind);

// Back to the state at start; the host clock's base stays.
void present_pacing_reset();
