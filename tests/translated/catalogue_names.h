// Routines named in tests: a name's entry from the routine catalogue
// (translated/catalogue.tsv, read into catalogue_rows.h by the build). In a
// constant expression a name the catalogue does not have stops the build.
#pragma once
#include <cstdint>

#include "catalogue_rows.h"

namespace catalogue {

constexpr int compare_names(const char* a, const char* b) {
    for (; *a && *a == *b; a++, b++) {
    }
    return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

// The routine of a name or alias; null when the catalogue has none.
constexpr const NamedRoutine* find_routine(const char* name) {
    const NamedRoutine* low = kNamedRoutines;
    const NamedRoutine* high = kNamedRoutines + sizeof kNamedRoutines / sizeof kNamedRoutines[0];
    while (low < high) {
        const NamedRoutine* middle = low + (high - low) / 2;
        const int order = compare_names(middle->name, name);
        if (order == 0) return middle;
        if (order < 0) low = middle + 1;
        else high = middle;
    }
    return nullptr;
}

// Throwing here, while compiling, is what makes an unknown name an error.
consteval uint32_t entry_of(const char* name) {
    const NamedRoutine* routine = find_routine(name);
    if (!routine) throw "no routine of this name in translated/catalogue.tsv";
    return routine->entry;
}

// Whether an address is a catalogued routine's entry.
constexpr bool is_entry(uint32_t address) {
    for (const NamedRoutine& routine : kNamedRoutines)
        if (routine.entry == address) return true;
    return false;
}

// Whether an address is the entry of a routine that a unit translates.
constexpr bool is_translated_entry(uint32_t address) {
    for (const NamedRoutine& routine : kNamedRoutines)
        if (routine.entry == address && routine.translated) return true;
    return false;
}

// Whether an address lies in the code of a routine that a unit translates:
// from its entry up to the next catalogued entry (the last routine's code
// counts from its entry only).
constexpr bool lies_in_translated_routine(uint32_t address) {
    const NamedRoutine* containing = nullptr;
    for (const NamedRoutine& routine : kNamedRoutines)
        if (routine.entry <= address && (!containing || routine.entry > containing->entry)) containing = &routine;
    if (!containing) return false;
    bool last = true;
    for (const NamedRoutine& routine : kNamedRoutines)
        if (routine.entry > containing->entry) last = false;
    if (last && address != containing->entry) return false;
    for (const NamedRoutine& routine : kNamedRoutines)
        if (routine.entry == containing->entry && routine.translated) return true;
    return false;
}

}  // namespace catalogue
