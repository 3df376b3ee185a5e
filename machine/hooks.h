// The machine's calls into the layers above it. The kernel registers its trap
// entries and its deadline work when it starts, the front end its hook before
// the guarded instructions; the machine never includes either.
#pragma once
#include <cstdint>
#include <string>

// The kernel's TRAP #0 entry (os9_trap0).
extern uint32_t (*machine_trap0)(uint32_t code, uint32_t next);
// TRAP #1-15 (os9_user_trap).
extern uint32_t (*machine_user_trap)(uint32_t trap, uint32_t code, uint32_t next);
// The deadline work (clock_on_deadline).
extern int (*machine_deadline)();
// Before a hooked instruction; non-zero skips it. Null: never skip.
extern int (*machine_pc_hook)(uint32_t address);
// Gives a block back to the kernel's memory pool as F$SRtMem does, without a
// system call's signal delivery or switch: for declared changes of the
// game's code that return a block the game would lose. Null: no kernel.
extern void (*machine_return_memory)(uint32_t address, uint32_t size);
// Moves a file of the non-volatile storage device that exists but cannot be
// used out of the device's way, keeping its bytes under a new name
// (nvr_move_aside): for declared changes of the game's code that would
// otherwise create a file over it. `from` and `to` get the host file names.
// Null: no device, nothing moved.
extern bool (*machine_move_storage_aside)(const std::string& path_name, std::string& from, std::string& to);
// Whether the host refused the non-volatile storage device its last read of
// the file that `path_name` names (nvr_hold_if_refused), which says nothing
// of what the file holds: the device then holds it back for the rest of the
// run. `file` gets the host file's name, `why` the host's words. For
// declared changes of the game's code that must tell such a file from a
// missing or damaged one. Null: no device, never.
extern bool (*machine_storage_refused_by_host)(const std::string& path_name, std::string& file, std::string& why);
// Holds the file that `path_name` names back for the rest of the run, as
// above, for `why` (nvr_hold): for declared changes of the game's code that
// could not open it for another reason than what it holds. `file` gets the
// host file's name. Null: no device.
extern bool (*machine_hold_storage)(const std::string& path_name, const std::string& why, std::string& file);
// Whether the device holds the file that `path_name` names back for the
// rest of the run (nvr_is_held): a save kept out by that is told as such,
// since only a new start lifts it. Null: no device, never.
extern bool (*machine_storage_held)(const std::string& path_name);
// What last kept the non-volatile storage device from the file that
// `path_name` names (nvr_last_failure): `why` in the host's words, `words`
// a few for the player. False when nothing did, or no device.
extern bool (*machine_storage_failure)(const std::string& path_name, std::string& file, std::string& why,
                                       std::string& words);
// A line for the player: the front end shows it on its message line (and
// logs it), for declared changes that must tell the player what the game
// does not (a save that did not reach the disk). Null: it is logged.
extern void (*machine_tell_player)(const char* text);
