// The update check's keys in game.ini (the front end reads them:
// settings_read_update) and whether they ask for a check.
#pragma once
#include <string>

struct UpdateSettings {
    std::string repo;  // update_repo: owner/name of the repository asked
    bool check;        // check_updates: off when its value begins with '0'
    bool automatic;    // auto_update: on when its value begins with '1' (no question)
};

// Exactly owner/name, each part of letters, digits, '-', '_' and '.', not
// "." or "..", 127 characters at most in all.
bool update_repo_is_valid(const std::string& repo);

// False when the program runs headless, the repository is empty or checks
// are switched off (nothing logged), and when the repository is not a valid
// owner/name (one log line).
bool update_check_wanted(const UpdateSettings& settings);
