// The saves folder beside the program, where everything the player keeps is
// written (the game's store, quick saves, settings, the log). It is made at
// start; one that cannot be made (the program's folder may not be written,
// a file has its name, the disk is full) ends nothing: the game plays, and
// each save says why it was not made. Each save asks again, so a folder
// made possible since (a permission given, a file moved away) takes it.
#pragma once
#include <string>

#include "base/platform.h"

// Makes the saves folder when it is not there. False when it cannot be
// made: `why` (when given) then says so with the host's words ("the saves
// folder <path> could not be made: <words>"), and `refusal` (when given)
// what that comes to for the player.
bool saves_folder_make(std::string* why = nullptr, HostRefusal* refusal = nullptr);
