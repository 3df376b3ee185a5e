// The update check against the release feed and the hand-over to the
// installer script.
#pragma once

// Returns 1 only after it started the update script (the program then ends
// at once), else 0.
int update_check_and_install(const char* program_folder);
