// The update check against the release feed and the hand-over to the
// installer script.
#pragma once

#include "update/update_settings.h"

// Returns 1 only after it started the update script (the program then ends
// at once), else 0. The settings are game.ini's (settings_read_update).
int update_check_and_install(const char* program_folder, const UpdateSettings& settings);
