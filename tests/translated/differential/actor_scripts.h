// A script set for actor types (the long at type +10), for tests whose
// routines run an actor's script: lists 0 to 3 are one triple whose
// condition clause is empty (it holds) and whose then-clause is the one
// command word given.
#pragma once
#include <cstdint>

#include "machine/memory.h"

namespace differential {

constexpr uint32_t kScriptSetSize = 112;
// Progress word 7 := 0x0BEE, a command whose effect a test can see.
constexpr uint32_t kMarkCommand = 0x00070BEE, kMarkedOffset = 14, kMarkValue = 0x0BEE;

inline void put_script_set(uint32_t set, uint32_t command) {
    const uint32_t lists = set + 20, list = set + 36, clauses = set + 56, empty = set + 68, then = set + 88,
                   words = set + 108;
    cpu_fill_memory(set, 0, kScriptSetSize);
    cpu_write32(set + 12, lists);  // the set is its own record of lists
    cpu_write32(set + 16, set);
    for (uint32_t n = 0; n < 4; n++) cpu_write32(lists + 4 * n, list);
    cpu_write32(list + 8, 3);  // clauses: condition, then, else
    cpu_write32(list + 12, clauses);
    cpu_write32(list + 16, list);
    cpu_write32(clauses, empty);
    cpu_write32(clauses + 4, then);
    cpu_write32(clauses + 8, empty);
    cpu_write32(then + 8, 1);
    cpu_write32(then + 16, words);
    cpu_write32(words, command);
}

}  // namespace differential
