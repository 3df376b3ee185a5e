/*
 * Tests for the saves folder before trying to create it, so a repeated call succeeds without
 * touching `why` or `refusal`.
 */
#include "base/saves_folder.h"

#include "base/host.h"

bool saves_folder_make(std::string* why, HostRefusal* refusal) {
    const std::string& folder = host_state.saves_folder;
    if (platform_is_folder(folder)) return true;
    std::string words;
    if (platform_make_folder(folder, &words)) return true;
    if (why) *why = "the saves folder " + folder + " could not be made: " + words;
    if (refusal) *refusal = platform_last_refusal();
    return false;
}
