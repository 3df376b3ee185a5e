// What a translated unit gives the differential suite
// (differential_suite_test.cpp): its routines, how their entry states are
// made, the kernel that answers their system calls, the memory both runs
// must leave alike, and its stated results. The suite runs every routine on
// the interpreter and translated from the same states and compares what
// they leave; a unit's table holds only what differs between units.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential_runs.h"

namespace differential {

// The jump-table register of every run: the module's data area.
constexpr uint32_t kModuleA6 = 0x148000;

// Which entry state of a routine is being made: its number, and whether a
// deadline sweep starts from it (the sweep repeats the run once per tick,
// so a generator may keep those states small).
struct Round {
    int number;
    bool sweep;
};

// A routine of the table, by its catalogue name: `{"name", setup}`, its
// entry read from the catalogue, or `{"name", 0xENTRY, setup}`. A name the
// catalogue does not have, or an entry that is not that routine's, stops
// the build.
struct Routine {
    using Setup = void (*)(Generator&);  // its registers, stack and memory; none: the unit's state says all
    const char* name;
    uint32_t entry;
    Setup setup = nullptr;

    template <size_t N>
    consteval Routine(const char (&catalogue_name)[N], Setup routine_setup = nullptr)
        : name(catalogue_name), entry(catalogue::entry_of(catalogue_name)), setup(routine_setup) {}
    template <size_t N>
    consteval Routine(const char (&catalogue_name)[N], uint32_t stated_entry, Setup routine_setup = nullptr)
        : name(catalogue_name), entry(stated_entry), setup(routine_setup) {
        if (stated_entry != catalogue::entry_of(catalogue_name)) throw "the catalogue gives this routine another entry";
    }
};

// Where a written-out call enters: an address, or a routine's catalogue
// name (`"name"`, read from the catalogue while compiling). The suite
// checks that an address is a catalogued routine's entry.
struct CallEntry {
    uint32_t address;
    constexpr CallEntry(uint32_t entry_address) : address(entry_address) {}
    template <size_t N>
    consteval CallEntry(const char (&catalogue_name)[N]) : address(catalogue::entry_of(catalogue_name)) {}
    constexpr operator uint32_t() const { return address; }
};

struct Bytes {
    uint32_t address;
    std::string bytes;
};

// A call from a written-out entry state and what it gives, the same in both
// modes: D0 and D1, the stacked longs (the first on top), the other
// registers at the fixed values of call_state, the memory put beforehand
// (inside the compared ranges, so that both runs start from it).
struct StatedCall {
    const char* name;  // the row's
    CallEntry entry;
    uint32_t d0 = 0, d1 = 0;
    std::vector<uint32_t> stack = {};
    std::vector<Bytes> memory = {};
    std::optional<uint32_t> result = {};  // D0 afterwards
    std::vector<Bytes> gives = {};        // memory afterwards
    int64_t ticks = -1;                   // the call's own ticks (the return's TRAP not counted); -1: not stated
    std::string fatal = {};               // the fatal error the call ends in, or none
    bool sweep = true;                    // the deadline at each of its ticks too
};

// A stated result that a written-out call cannot say (several calls, a
// scripted kernel's record): a body of checks on the unit's machine.
struct StatedCase {
    const char* name;
    void (*body)();
    bool translated_alone = false;  // where there is no assembler the body still runs, translated only
};

// Whether the interpreted and the translated end states agree: "" or the
// first difference.
using Agreement = std::string (*)(const Snapshot& interpreted, const Snapshot& translated);

struct Unit {
    const char* name;
    std::vector<MemoryRange> compared = {};  // the memory both runs must leave alike
    TrapAnswer kernel = nullptr;             // answers its system calls; none: any call fails the test
    void (*kernel_reset)() = nullptr;        // before every run: the kernel's script from its start
    // After the machine is cleared and every unit's code placed: stand-ins,
    // tables the code reads, the state every stated result starts from.
    // False with the reason when it cannot be done here.
    bool (*ready)(std::string& error) = nullptr;
    void (*done)() = nullptr;  // after each test: undoes what `ready` set outside the machine
    // The part of an entry state that the routines share (after the
    // registers are scrambled, before the routine's own setup).
    void (*state)(const Routine&, const Round&, Generator&) = nullptr;
    std::vector<Routine> routines = {};
    int rounds = 0;                  // generated entry states per routine, run without stops, stopping at
                                     // every budget test and stopping from a point on, in turn
    int sweep_rounds = 0;            // further states, each with the deadline at every tick of its run
    uint32_t deadline_window = 200;  // that point: up to this many ticks after the start
    int sweep_points = 0;            // 0: every tick; else a long run is stopped at about this many
    Agreement agreement = nullptr;   // none: the whole machine (differential::difference)
    bool fatal_is_a_fault = false;   // a translated run may not end in a fatal error
    std::vector<StatedCall> calls = {};  // written-out states and their results
    std::vector<StatedCase> cases = {};  // stated results of several calls
};

// A table registers itself with the suite where it is defined:
// `const UnitRegistration registration{unit};` in its namespace.
struct UnitRegistration {
    explicit UnitRegistration(const Unit& (*table)());
};

// Whether the interpreter has the units' code (there is an assembler here).
bool code_in_memory();

}  // namespace differential
