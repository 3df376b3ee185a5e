// The map from 68k program counters to translated routines, the dispatcher
// loop, computed calls and the fatal checks of translated code.
#pragma once
#include <cstddef>
#include <cstdint>

#include "machine/opcodes.h"

// A translated routine: entered at one of its labels, returns the 68k address
// at which execution continues, or PC_ALREADY_SET.
using TranslatedRoutine = uint32_t (*)(uint32_t entry);

struct DispatchEntry {
    uint64_t address;           // entry label
    TranslatedRoutine routine;  // the first routine, in address order, that carries it
};

// A block of a translated routine as the translation saw it: the label it
// starts at, its instruction count, and how control leaves it (the flow of
// its last instruction; its branch or call target, TRAP number << 16 | code,
// jump-table displacement, or the label it runs into; what its last
// instruction tests when that is a Bcc, DBcc or Scc: its kind and condition,
// as m68k_condition gives them), the address of that last instruction, and
// where that instruction is a transfer of control its first two words (the
// opcode word << 16 | the word after it, 0 past the instruction's end), for
// the module map to compare with the module's.
struct RoutineBlock {
    uint32_t label;
    uint32_t ticks;
    M68kFlow end;
    uint32_t target;
    uint8_t condition = kNoCondition;
    uint32_t last = 0;        // 0: not given
    uint32_t last_words = 0;  // 0: the block runs on into a label
};
// Adjacent instructions of a routine's code, with the 64-bit FNV-1a hash of
// the bytes it was translated from.
struct CodeRun {
    uint32_t start;
    uint32_t length;
    uint64_t hash;
};

// A switch (JMP d8(PC,Dn.W) through a table of word offsets from the
// table's base): the label of the block that ends in the jump, the table's
// base and the target of each of its entries, in the table's order.
struct RoutineSwitch {
    uint32_t label;
    uint32_t table;
    const uint32_t* targets;
    uint32_t count;
};

// What one translated unit registers (generated from its metadata): each
// routine with its start, the labels the dispatch table maps to it and its
// name, and the instructions of its code that the PC hook guards. The module
// map compares the blocks and the code with the module on the disc.
struct RoutineLabels {
    uint32_t start;
    TranslatedRoutine routine;
    const uint32_t* labels;  // ascending, the start included
    size_t label_count;
    const char* name = nullptr;  // for fatal messages
    uint32_t end = 0;            // past its last instruction from the start on (0: the range's end)
    const RoutineBlock* blocks = nullptr;  // one per label it accepts (shared code's included), ascending
    size_t block_count = 0;
    const CodeRun* code = nullptr;
    size_t code_run_count = 0;
    // Rebuilt from block tables or prose: matched by its blocks, not its
    // bytes, and its blocks count the module's own instructions.
    bool rebuilt = false;
    // Its labels are the module's by position (their addresses are the
    // module's own choice): the module map binds them when the structure
    // agrees, and the translated code uses the bound addresses.
    bool positional = false;
    // Such a routine's switch tables, in the order of their blocks: the
    // map asks that the module's lead to the labels at the same positions.
    const RoutineSwitch* switches = nullptr;
    size_t switch_count = 0;
};
struct TranslatedUnit {
    const char* name;
    const RoutineLabels* routines;
    size_t routine_count;
    const uint32_t* hooked_pcs = nullptr;
    size_t hooked_pc_count = 0;
};

struct RoutineSymbol {
    uint32_t address;
    const char* name;
    uint32_t end;  // the name holds below it
};

// What the dispatcher and translated code look up while 68k code runs: the
// tables built from the registered game layer's units (narrowed by the
// module map) over its translated range, and the machine-wide settings. The
// entries and the routines' names behind them stay inside dispatch.cpp.
// Host-side: not part of snapshots.
struct DispatchState {
    // One slot per even address of the range: the routine that carries the
    // label there, else null.
    TranslatedRoutine* direct_table;
    // Hybrid dispatch, set up by the module map: one byte per even address of
    // the range, 1 where the module's code runs on the interpreter
    // (machine/dispatch_hybrid.h). Null until a map is applied.
    const uint8_t* interp_table;
    // One bit per word of the range: the instructions guarded by the PC hook
    // or a declared change (machine/dispatch_hybrid.h).
    const uint64_t* hooked_bits;
    // The translated range the tables were built for, [range_start,
    // range_end): the registered game layer's (machine/game_layer.h).
    uint32_t range_start;
    uint32_t range_end;
    // Set once when the main module is loaded.
    uint32_t expected_a6;
    // Non-zero with --interp (and for a module that is not the game's): all
    // 68k code runs on the interpreter.
    uint32_t interp_all;
};
extern DispatchState dispatch_state;

// Inside the translated range: the module's code, whose labels go to
// translated routines and whose other addresses are fatal unless the module
// map interprets them.
inline bool dispatch_in_translated_range(uint32_t address) {
    return address - dispatch_state.range_start < dispatch_state.range_end - dispatch_state.range_start;
}
// Slots of the tables over the range: one per even address, and one more.
inline size_t dispatch_slot_count() { return (dispatch_state.range_end - dispatch_state.range_start) / 2 + 1; }

// Builds the sorted, checked entries, the direct table, the routine names and
// the hooked instructions over the registered game layer's range, from its
// units, hooks and declared changes plus the extra units given (tests
// register routines of their own this way).
void dispatch_build_table(const TranslatedUnit* const* extra_units = nullptr, size_t extra_count = 0);
// The same from exactly the units given, without the layer's (tests of
// hand-written routines): its range, their labels and hooked instructions.
void dispatch_build_table_from(const TranslatedUnit* const* units, size_t count);

// The units the table was last built from, and its entries by address.
const TranslatedUnit* const* dispatch_units(size_t& count);
const DispatchEntry* dispatch_entries(size_t& count);

// Keeps in the table only the routines of `translated_starts` (ascending) and
// interprets the module's code where `interpretable` (one byte per even
// address of the range) is set and no kept routine has a label. The next
// dispatch_build_table forgets both.
// Adds names for routines that the units do not name (a unit's own name
// wins at the same address); the next dispatch_build_table forgets them.
void dispatch_add_symbols(const RoutineSymbol* symbols, size_t count);
// A routine whose labels the map bound by position (`bound_labels` gives
// the module's, parallel to its blocks, or null) is entered at those.
void dispatch_apply_module_map(const uint32_t* translated_starts, size_t count, const uint8_t* interpretable,
                               const uint32_t* (*bound_labels)(uint32_t start) = nullptr);
// Guards one more instruction (a declared change whose routine was bound).
void dispatch_mark_hooked(uint32_t address);
// The block at a label of translated code runs on the interpreter from now
// on: the label leaves the table and the code up to the next label is
// interpreted, the rest of its routine staying translated. With the
// instruction there guarded too, the PC hook sees every entry into the block
// in both modes (a test watching a routine's calls). Needs an applied module
// map; false when there is none or the address is no label.
bool dispatch_interpret_block(uint32_t label);

// Loops that close through RTS, BSR, JSR, JMP or the dispatcher make no
// budget test, and neither does a run straight on through memory, so a
// program could keep the host in one slice for ever. Once the clock is this
// far past the deadline (more than a field and a half; loops with a budget
// test never get near it) such a run ends as if a budget test had found it.
constexpr int64_t kRunawayTicks = 1 << 17;

void dispatch_run(const volatile uint32_t& stop_word);
// One round of the dispatcher loop: runs the code at pc, stores its result
// (24 bits, as the 68000 drives them) and runs the deadline work when a
// budget test expired the slice or the slice ran away.
void dispatch_step();
TranslatedRoutine dispatch_resolve(uint32_t& address);
// True at a label of translated code (the dispatch table has a routine for it).
bool dispatch_is_label(uint32_t address);
uint32_t dispatch_call_computed(uint32_t target);
const char* dispatch_symbol_name(uint32_t address);

[[noreturn]] void fatal_bad_entry(uint32_t entry, uint32_t routine_start);
// Where a declared change to the game's code at `from` goes on when it jumps
// (cpu.pc): fatal unless both are labels of translated code.
uint32_t dispatch_mend_jump(uint32_t from);
// A declared change asked to skip an instruction that nothing follows (a
// return, a jump).
[[noreturn]] void rt_mend_skip_refused(uint32_t address);
[[noreturn]] void fatal_register_changed(int reg, uint32_t address);
[[noreturn]] void fatal_cpu_exception(int number, uint32_t address);
// A computed jump into a row of steps with an offset outside the row.
[[noreturn]] void fatal_step_row(uint32_t jump_address, uint32_t offset);
