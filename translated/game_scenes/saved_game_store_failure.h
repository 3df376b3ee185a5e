// A save of the running game that did not reach the saved-game store, told
// as every such save is: the log gives the host file and why, the message
// line a few words for the player ("SAVES: <WHY> - NOT SAVED"), or, for a
// store held back for the run, what to do ("SAVES OFF: RESTART THE GAME").
// For the declared changes around the store's routines: the game's screens
// test no result of a save and would go on as if it were kept.
#pragma once
#include <cstdint>
#include <string>

struct StoreFailure {
    std::string file;   // the host file, else the store's name in the game
    std::string why;    // the host's words, else the game's error
    std::string words;  // the player's (base/message_line.h)
    bool held = false;  // held back for the run: nothing is saved until the program starts again
};

// What kept the storage device from the store that the module's name at
// `store_name` names, as the device says it; when it noted nothing, the
// game's own error (errno) in words.
StoreFailure saved_game_store_failure(uint32_t store_name);
// The player is told that the game was not saved, and why; of a store held
// back, that saving is off until the program starts again.
void saved_game_store_tell_not_saved(const StoreFailure& failure);
// Logs "saved games: the game was not saved in FILE: WHY" and tells the
// player.
void saved_game_store_save_failed(uint32_t store_name);
// The module's text at `at` (a store name: at most 16 bytes).
std::string saved_game_store_module_text(uint32_t at);
