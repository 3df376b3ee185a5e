// The front end's work between fields: the kernel's main loop calls
// front_field once for every video field that elapsed during a slice.
#pragma once
#include <cstdint>

constexpr int kFieldWidth = 768;
constexpr int kFieldHeight = 280;

extern uint64_t front_service_field;  // advanced at the start of every front_field

void front_field();
// The field copy of the last field, or null before the first field.
const uint32_t* front_field_picture();

// Back to the state at start (tests).
void front_field_services_reset();
