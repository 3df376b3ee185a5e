/*
 * Decides from the settings whether an update check should run, and checks that the repository has
 * the form owner/name.
 */
#include "update/update_settings.h"

#include "base/host.h"
#include "base/log.h"

constexpr size_t kMaxRepoLength = 127;  // the repository is never cut to fit

static bool valid_repo_part(const std::string& part) {
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
        if (!allowed) return false;
    }
    return true;
}

bool update_repo_is_valid(const std::string& repo) {
    size_t slash = repo.find('/');
    if (repo.size() > kMaxRepoLength || slash == std::string::npos) return false;
    // The split is at the first slash. A second one falls into the name part, where it is not an
    // allowed character, so "a/b/c" fails.
    return valid_repo_part(repo.substr(0, slash)) && valid_repo_part(repo.substr(slash + 1));
}

bool update_check_wanted(const UpdateSettings& settings) {
    // The silent refusals come first, so a bad name is logged only when a check was really asked
    // for.
    if (host_state.headless || settings.repo.empty() || !settings.check) return false;
    if (!update_repo_is_valid(settings.repo)) {
        log_message(1, "update check: update_repo in game.ini is not owner/name (letters, digits, '-', '_', '.'); "
                       "no check");
        return false;
    }
    return true;
}
