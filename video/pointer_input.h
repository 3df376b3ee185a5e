// The host's input for the emulated pointing device, written by the front
// end's input poll every field and read by the pointer step.
#pragma once
#include <cstdint>

struct PointerInput {
    int32_t dx, dy, button1, button2, both;
};
extern PointerInput pointer_input;
