// The host's pointer input for one field: relative motion, the two buttons
// (non-zero when pressed) and the both-buttons flag. The host input writes it
// every field (and resets the both-buttons flag); the pointer's field step
// and PT_Coord read it, and pointer_reset clears it. Host state: snapshots
// do not carry it, so run-ahead replays its fields with the same input.
#pragma once
#include <cstdint>

struct PointerInput {
    int32_t dx, dy, button1, button2, both;
};
extern PointerInput pointer_input;
