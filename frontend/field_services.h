// The front end's work between fields: the kernel's main loop calls
// front_field once for every video field that elapsed during a slice.
#pragma once
#include <cstdint>

#include "frontend/hotkeys.h"

constexpr int kFieldWidth = 768;
constexpr int kFieldHeight = 280;

// Host state only: no part of it is in a snapshot, so a loaded state keeps
// the slot and the invincibility of the run.
struct FieldServiceState {
    uint64_t service_field;   // advanced at the start of every front_field
    uint32_t watch_reported;   // 0 until the watched byte's first report
    uint32_t watch_last_seen;  // the watched byte at the last report
    int32_t quick_save_slot;   // the slot F2 and F4 use, 0-9
    int32_t invincible;        // F5: the player takes no damage (frontend/pc_hook.h)
    uint32_t ramdump_failed;   // a --ramdump file failed (logged once)
    int32_t runahead_held;     // fields left to run without run-ahead (it met the program's end)
    // For each quick-save slot whose latest save failed, what the host
    // refused (a HostRefusal plus 1; 0: none), until F4 there or a later
    // save of the slot: F4 then does not load the older save at once.
    uint8_t latest_save_failed[kQuickSaveSlots];
    // The field's picture as pacing and the dumps see it: the renderer's own
    // buffer, which nothing changes before the next field, or field_copy
    // when fields were run ahead since (they render pictures that are put
    // back). Null before the first field.
    const uint32_t* field_picture;
    uint32_t field_copy[kFieldWidth * kFieldHeight];
};

extern FieldServiceState field_state;

void front_field();
// The picture of the last field (field_copy before the first field).
const uint32_t* front_field_picture();

// Back to the state at start.
void front_field_services_reset();
