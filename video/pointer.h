// The pointing device: a position and two buttons that the host input drives
// once per field; the game reads it with PT_Coord, moves it with PT_Pos and
// can ask for a signal whenever it moves or a button changes.
#pragma once
#include <cstdint>

struct PointerState {
    int32_t x;             // 0-767 after every field step
    int32_t y;             // 0-559 after every field step
    uint32_t signal;       // 0: none
    uint32_t process;      // the process that asked for the signal
    int32_t last_button1;  // the buttons of the previous field step
    int32_t last_button2;
};

extern PointerState pointer_state;

// Centred, no signal, and no host input latched: a reset machine must not
// start with the motion and buttons of the field before it.
void pointer_reset();

// Set-status and get-status code 0x59 with the function in D2.w.
int pointer_setstat(uint32_t function);
int pointer_getstat(uint32_t function);

// The field's step: motion from the host input, clamping, the signal.
void pointer_field_step();
