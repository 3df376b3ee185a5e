// Stand-ins for routines of other units that a test's routines call: small
// pieces of 68k source assembled at the routines' addresses and run on the
// interpreter, as the module map runs a routine that does not match, while
// every other built-in routine stays translated. Tests of one unit so hold
// whether or not the units they call are built in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct StandinRoutine {
    uint32_t address;
    const char* source;
};

// Assembles each stand-in at its address into emulated memory and applies
// the map; false with the reason when one does not assemble.
bool place_standin_routines(const StandinRoutine* standins, size_t count, std::string& error);

template <size_t N>
bool place_standin_routines(const StandinRoutine (&standins)[N], std::string& error) {
    return place_standin_routines(standins, N, error);
}
