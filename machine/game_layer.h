// What a game layer gives the machine. The machine knows no game: at start
// the game layer (translated/game_layer.h) registers its tables here, as the
// devices register in the kernel's device table, and a test machine
// registers a layer of its own. The dispatch table, the module map and the
// declared changes take what they need from the registered layer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "machine/dispatch.h"
#include "machine/mends.h"
#include "machine/module_map.h"

// An instruction guarded by the front end's PC hook: the front end runs the
// handler it knows by this name before the instruction (4 bytes), and the
// handler may skip it.
struct PcHookSite {
    uint32_t address;
    uint32_t routine;     // the start of the routine whose code holds it
    const char* handler;
};

struct GameLayer {
    const char* name;
    // The module's code that has translated routines, [code_start, code_end):
    // every entry label lies in it, and the interpreter hands control back to
    // the dispatcher there.
    uint32_t code_start;
    uint32_t code_end;
    const TranslatedUnit* const* units;
    size_t unit_count;
    const CatalogueRoutine* catalogue;  // the routines the module map follows, entries ascending
    size_t catalogue_count;
    const Mend* mends;  // the declared changes to the game's code
    size_t mend_count;
    const PcHookSite* hooks;
    size_t hook_count;
};

// Takes `layer` (static tables that live as long as the program) as the
// game from now on, with its declared changes in force and its code range
// (with tables of no routine). dispatch_build_table builds its units.
void machine_register_game(const GameLayer& layer);
// The registered layer; before any, one without code, units or tables.
const GameLayer& machine_game();
