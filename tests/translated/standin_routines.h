// Stand-ins for code that no unit translates: small pieces of 68k source
// assembled at their addresses and run on the interpreter, as the module
// map runs a routine that does not match. A translated routine is never
// stood in for: it runs as it is, and a test that must see its calls
// watches them (call_watch.h). Naming an address inside a translated
// routine stops the build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/translated/catalogue_names.h"

struct StandinRoutine {
    uint32_t address;
    const char* source;

    // At an address outside the module's routines (a test's own code).
    consteval StandinRoutine(uint32_t at, const char* code) : address(at), source(code) { refuse_translated(at); }
    // In place of a catalogued routine, by its name.
    template <size_t N>
    consteval StandinRoutine(const char (&catalogue_name)[N], const char* code)
        : address(catalogue::entry_of(catalogue_name)), source(code) {
        refuse_translated(address);
    }

private:
    static consteval void refuse_translated(uint32_t at) {
        if (catalogue::lies_in_translated_routine(at))
            throw "a translated routine runs as it is: watch its calls instead of standing in for it";
    }
};

// Assembles each stand-in at its address into emulated memory and applies
// the map; false with the reason when one does not assemble. With none,
// every routine of the module runs translated.
bool place_standin_routines(const StandinRoutine* standins, size_t count, std::string& error);

template <size_t N>
bool place_standin_routines(const StandinRoutine (&standins)[N], std::string& error) {
    return place_standin_routines(standins, N, error);
}
