/*
 * Points the machine layer's hook variables at the kernel's, clock's, storage's and front end's
 * functions. The initializer of a constant does this at start-up, after registering the game
 * layer.
 */
#include "harness/program_hooks.h"

#include "frontend/osd.h"
#include "frontend/pc_hook.h"
#include "machine/hooks.h"
#include "os9/clock.h"
#include "os9/memory_pool.h"
#include "os9/nvr.h"
#include "os9/trap.h"
#include "translated/game_layer.h"

// These are plain assignments, so repeating the call is harmless; it leaves the game layer's
// registration alone.
void test_install_program_hooks() {
    machine_trap0 = os9_trap0;
    machine_user_trap = os9_user_trap;
    machine_deadline = clock_on_deadline;
    machine_pc_hook = front_pc_hook;
    machine_tell_player = osd_show_text;
    machine_return_memory = mem_free;
    machine_move_storage_aside = nvr_move_aside;
    machine_storage_refused_by_host = nvr_hold_if_refused;
    machine_hold_storage = nvr_hold;
    machine_storage_held = nvr_is_held;
    machine_storage_failure = nvr_last_failure;
}

namespace {
// The game layer registers once (a registration starts its tables afresh).
const bool installed = (translated_register_game(), front_use_game_hooks(), test_install_program_hooks(), true);
}
