// The module map: the program module's routines as they lie in emulated
// memory once the module has been copied to 0x100000, read by following each
// catalogued routine's control flow from its entry (code and data are mixed,
// so the module is never swept linearly). The map gives every routine's
// entry labels and per-block instruction counts, tells which translated
// routines match the module (the others, and every routine without a
// translation, run on the interpreter) and sets up that hybrid dispatch.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/dispatch.h"
#include "machine/opcodes.h"

// One routine of the game layer's catalogue (the game's is
// translated/catalogue.tsv).
struct CatalogueRoutine {
    uint32_t entry;
    const char* name;
    uint32_t label_count;
    const uint32_t* labels;  // label_count labels, ascending; null where only the count is known
    // Where only the count is known: the addresses that stay where they are
    // all the same (loop heads, continuation points, hooked instructions,
    // switch tables and their targets), ascending.
    const uint32_t* named = nullptr;
    uint32_t named_count = 0;
};

// A switch table that a routine's code reads (JMP d8(PC,Dn.W)): the jump,
// the table's base and its number of entries.
struct MapSwitch {
    uint32_t jump;
    uint32_t table;
    uint32_t count;
};

// A block of a routine in the module: the label it starts at, its
// instruction count, and how control leaves it (as RoutineBlock, with what
// its last instruction tests when that is a Bcc, DBcc or Scc: its kind and
// condition, m68k_condition). A call through the jump table (JSR d16(A6))
// is the call of the routine that its slot's JMP abs.L names in the data
// area: a kCall of that routine, or a kComputedCall of 0 where the slot
// cannot be read (no data area, no JMP abs.L there).
struct MapBlock {
    uint32_t label;
    uint32_t ticks;
    M68kFlow end;
    uint32_t target;
    uint8_t condition = kNoCondition;
    uint32_t jump_table_call = 0;  // the address of that JSR when the block ends in one
    bool operator==(const MapBlock&) const = default;
};

struct MappedRoutine {
    uint32_t entry = 0;
    const char* name = "";
    std::string fault;                 // why its code could not be followed everywhere ("" when it could)
    std::vector<uint32_t> code;        // its instructions, ascending
    uint32_t end = 0;                  // past its last instruction from the entry on
    std::vector<uint32_t> labels;      // every label it accepts, ascending
    std::vector<MapBlock> blocks;      // one per label it accepts, ascending
    std::vector<uint32_t> ticks;       // the blocks' counts again, for translated code
    std::vector<uint32_t> registered;  // the labels the dispatch table maps to it
    // Per block: the address of its last instruction, then the base of the
    // switch table its computed jump reads (0: none). With the labels these
    // are what a translation that names its labels by position binds to.
    std::vector<uint32_t> anchors;
    // The labels and anchors (labels first) that such a translation uses,
    // once its structure agrees with this code; empty otherwise.
    std::vector<uint32_t> bound;
    std::vector<uint32_t> own;  // and the translation's own labels they stand for, ascending
    // Every address such a translation binds (labels, blocks' last
    // instructions, switch tables), by the translation's own address
    // ascending, with the module's address it stands for: where a declared
    // change anchored there sits in the module.
    struct Moved {
        uint32_t own;
        uint32_t module;
    };
    std::vector<Moved> moved;
    std::vector<MapSwitch> switches;  // in the order the code was followed
    const uint32_t* named = nullptr;  // the catalogue's fixed addresses in it (CatalogueRoutine::named)
    uint32_t named_count = 0;
    std::string catalogue_difference;  // how it differs from the catalogue ("" when it agrees)
};

struct ModuleMap {
    std::vector<MappedRoutine> routines;  // in catalogue (entry) order
    // The jump-table register's value, whose data area holds the slots as
    // the kernel filled them when it loaded the module; 0 for a map built
    // without a data area (tests, benchmarks), which follows no call through
    // the jump table.
    uint32_t jump_table_a6 = 0;
    // One byte per even address of the translated range: 1 at every
    // instruction of some routine.
    std::vector<uint8_t> code_here;
    size_t agreeing = 0;         // routines whose code agrees with the catalogue
    bool game_module = false;    // some routine with a branch, call or trap agrees
};

// Reads the catalogue's routines (entries ascending) from emulated memory;
// calls through the jump table are read from the slots at jump_table_a6 +
// their displacement (0: there is no data area).
void module_map_build(ModuleMap& map, const CatalogueRoutine* catalogue, size_t count, uint32_t jump_table_a6 = 0);

// The map's routine that starts at `entry`, or null.
const MappedRoutine* module_map_find(const ModuleMap& map, uint32_t entry);

// Why a translated routine does not match the module ("" when it does). A
// routine translated from the module's instructions matches when the bytes
// are the ones it was translated from (its code runs leave out the
// displacement words of calls through the jump table) and its labels and
// blocks are the module's; a rebuilt one when its labels are the module's
// and each block ends in the same control transfer. One that names its
// labels by position matches by positions instead: the same number of
// labels and block endings with targets at the same positions, its switch
// tables entry by entry to the same positions, and the addresses that the
// catalogue names in it (CatalogueRoutine::named) where it puts them. Every
// block that ends in a transfer of control (a branch, DBcc, jump, call,
// return or TRAP) ends in the same instruction, operands and all, but for
// a branch's displacement and size, the bits of an index word that the
// 68000 ignores, and the addresses compared otherwise (targets by position,
// a jump-table slot by its routine, a switch's table by its entries). A
// call through the jump table matches by the routine its slot reaches, not
// by its displacement, so the module's jump table may have its slots in any
// order; where the slot reaches no routine that is read on both sides, its
// displacement is compared.
std::string module_map_mismatch(const ModuleMap& map, const RoutineLabels& routine);

struct ModuleMapSummary {
    bool game_module = false;
    size_t bound = 0;        // of the translated, those bound by position to the module's labels
    bool data_area = false;  // calls through the jump table were followed into their slots
    size_t translated = 0;   // catalogued routines that run translated
    size_t interpreted = 0;  // and those on the interpreter
    std::vector<std::string> mismatches;  // "name (address): reason" of translated routines that do not match
};

// Once the module lies at 0x100000 and the kernel has filled its data area
// (the jump-table register is dispatch_state.expected_a6; 0: no data area,
// which the log says): builds the map of the registered game layer's
// catalogue (or the one given), compares every routine of the dispatch
// table's units with it and sets up hybrid dispatch; a module that is not
// this game's runs wholly on the interpreter (dispatch_state.interp_all).
// Logs one line, and with --trace each translated routine that does not
// match.
ModuleMapSummary module_map_attach();
ModuleMapSummary module_map_attach(const CatalogueRoutine* catalogue, size_t count);

// The map of the last attach (empty before one).
const ModuleMap& module_map_current();
// Forgets it (a test that rebuilds the dispatch table without a module).
void module_map_reset();

// The module's instruction count of the block at `label` in the routine that
// starts at `start`; 0 when the map has no such block.
uint32_t module_map_label_ticks(uint32_t start, uint32_t label);
// The counts of all the routine's blocks, one per label it accepts in
// ascending order, or `own` (the translation's counts) while the map has no
// such routine.
const uint32_t* module_map_block_ticks(uint32_t start, const uint32_t* own);

// Bumped by every attach and reset: translated code that binds its labels
// looks its binding up again only when this changes.
extern uint32_t module_map_generation;
// The module's addresses that stand for a translation's own `own` (`count`
// entries: its labels, then per block its last instruction, then per block
// its switch table's base) while the map binds the routine at `start`;
// otherwise `own` itself.
const uint32_t* module_map_bound(uint32_t start, const uint32_t* own, size_t count);

// What a block record keeps of the instruction at `address` in emulated
// memory that ends the block (RoutineBlock::last_words).
uint32_t module_map_last_words(uint32_t address);

// 64-bit FNV-1a of bytes of emulated memory (the code hash of CodeRun).
uint64_t module_map_code_hash(uint32_t start, uint32_t length);
