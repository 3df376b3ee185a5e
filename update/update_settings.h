// The update check's keys in game.ini and whether they ask for a check.
#pragma once
#include <string>

struct UpdateSettings {
    std::string repo;  // update_repo: owner/name of the repository asked
    bool check;        // check_updates: off when its value begins with '0'
    bool automatic;    // auto_update: on when its value begins with '1' (no question)
};

// Reads update_repo (default: the build's repository), check_updates
// (default "1") and auto_update (default "0").
UpdateSettings update_read_settings();

// Exactly owner/name, each part of letters, digits, '-', '_' and '.', not
// "." or "..", 127 characters at most in all.
bool update_repo_is_valid(const std::string& repo);

// False when the program runs headless, the repository is empty or checks
// are switched off (nothing logged), and when the repository is not a valid
// owner/name (one log line).
bool update_check_wanted(const UpdateSettings& settings);
