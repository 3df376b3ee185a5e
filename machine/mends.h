// Declared changes to the game's own code. Where the game's code has a fault
// that would crash, corrupt data or report a failure as success, the
// translation stays the faithful copy of the original (the disc's module is
// checked against it) and the change runs beside it: a function that runs
// just before one instruction, in translated code and on the interpreter
// alike, so both modes behave the same. The game layer registers its table
// (machine/game_layer.h); the tool writes the rows from its units' `mend`
// records, and each handler lives beside the unit it changes
// (translated/<area>/<unit>_mends.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

enum MendAction : int {
    kMendRun = 0,   // run the instruction
    kMendSkip = 1,  // go on after it, as if it had run
    kMendJump = 2,  // go on at the row's jump: only from the first instruction of a block, to a label
};

struct Mend {
    uint32_t address;       // the instruction it runs before (a `mend` record of its unit)
    uint32_t routine;       // the start of the routine whose code it changes
    const char* handler;    // the handler's name, as the record gives it
    MendAction (*apply)();  // the handler: may change registers, flags and memory
    uint32_t jump;          // where kMendJump goes on (a label the record names); 0: it may not jump
    // That instruction's words as the translation's code has them (of a
    // call through the jump table only the opcode word: its displacement is
    // the module's own choice). Where the module map binds the routine by
    // position, the change holds only where the module has these words.
    uint16_t words[5] = {};
    uint8_t word_count = 0;
};

// Uses `table` from now on (the registered game's at start; tests their own),
// with every change in force.
void mend_use(const Mend* table, size_t count);
// The registered game layer's table again.
void mend_reset();
// After the module check: a change holds only where the disc's routine is
// the one it was written for. `routine_matches(start)` says so per routine.
// A change in a routine whose labels the map bound by position sits where
// `relocate(routine, address)` puts its instruction and its jump's label in
// the module, and holds only where the module has its instruction (its
// words) there: the binding checks the routine's structure, not its bytes.
// relocate gives 0 for a routine not bound so; null: every change sits
// where its record says.
void mend_attach(bool (*routine_matches)(uint32_t start),
                 uint32_t (*relocate)(uint32_t routine, uint32_t address) = nullptr);
// Where the change of row `index` sits now, as the last attach placed it.
uint32_t mend_bound_address(size_t index);
// How many changes the table holds, and how many are in force.
size_t mend_table_size();
size_t mend_active_count();
// Row i of the table (i below mend_table_size()), and whether it holds.
const Mend& mend_row(size_t i);
bool mend_in_force(size_t i);
// Whether row i is off because the module has another instruction where the
// binding puts it (its routine matches).
bool mend_instruction_elsewhere(size_t i);

// True the first time the running change asks since the table was taken
// into use (mend_use): a change that acts while the game runs says so in the
// log once per run, not at every turn.
bool mend_first_note();

// For a change that bounds a retry loop of the game's (a wait that fails
// for ever, asked again without end): `failed` says whether this turn of
// the running change's loop failed. True on the `limit`-th failure in a
// row, and the count starts again; a success starts it again too. A count
// belongs to one run of the machine: a clock that went back (a restored
// state) or a new table (mend_use) starts it again, so a replay counts as
// the first run did.
bool mend_failed_in_a_row(bool failed, int limit);

// What runs before a hooked instruction: the change declared at `address`,
// then the front end's hook (machine_pc_hook), which may skip it.
MendAction machine_hooked_action(uint32_t address);
