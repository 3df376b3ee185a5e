// The 68k source of every translated unit, assembled where the module has
// it, for the differential checks of translated routines against the
// interpreter running the same code.
#pragma once
#include <string>

// Copies the code of every unit under translated/ into emulated memory, and
// the jump table's slots into the data area at the expected A6.
// False (with the reason) when a unit does not assemble.
bool load_translated_unit_code(std::string& error);
