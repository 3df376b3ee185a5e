/*
 * Takes one update from the settings through the feed query, the verdict, the user's consent and
 * the download to the start of the script. A step that fails or is declined returns 0, so the
 * program goes on as it is. Until a release is accepted for installing, this is silent or only
 * logged; after that a failure also shows a warning. The network, the message box and the process
 * start are reached through update_hooks, which tests can replace.
 */
#include <windows.h>

#include "base/log.h"
#include "base/platform_win32.h"
#include "base/version.h"
#include "update/update.h"
#include "update/update_download.h"
#include "update/update_handover.h"
#include "update/update_hooks.h"
#include "update/update_http.h"
#include "update/update_settings.h"
#include "update/update_url.h"
#include "update/update_version.h"

static int show_message_box(const wchar_t* text, const wchar_t* caption, unsigned type) {
    return MessageBoxW(nullptr, text, caption, type);
}

static const UpdateHooks kProgramHooks = {update_winhttp_get, show_message_box, update_start_hidden,
                                          {60, 60, 1800}};
// A writable copy of the constant table, so that update_hooks_reset can restore it whole.
UpdateHooks update_hooks = kProgramHooks;

void update_hooks_reset() { update_hooks = kProgramHooks; }

static const wchar_t kCaption[] = L"Marrowdeep update";
static const wchar_t kDownloadFailed[] = L"The update could not be downloaded. The current version starts instead.";
static const wchar_t kStartFailed[] = L"update.ps1 could not be started. The current version starts instead.";

// The program folder (UTF-8) as a full wide path.
static std::wstring wide_program_folder(const char* folder) {
    std::wstring wide = platform_widen(folder);
    wchar_t full[MAX_PATH * 4];
    DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH * 4, full, nullptr);
    // When the buffer is too small, GetFullPathNameW returns the size it needs instead of a
    // length, and the buffer then holds no usable path. The folder is used as given in that case.
    if (length == 0 || length >= MAX_PATH * 4) return wide;
    std::wstring result(full, length);
    while (result.size() > 3 && (result.back() == L'\\' || result.back() == L'/')) result.pop_back();
    return result;
}

static bool user_agrees(const std::string& tag) {
    const std::wstring text = L"A newer version of Marrowdeep is available: " + platform_widen(tag) + L" (this is " +
                              platform_widen(kProgramVersion) +
                              L").\n\nDownload and install it now? Your saves and settings are kept.";
    return update_hooks.message_box(text.c_str(), kCaption, MB_ICONINFORMATION | MB_YESNO) == IDYES;
}

static void warn(const wchar_t* text) { update_hooks.message_box(text, kCaption, MB_ICONWARNING | MB_OK); }

int update_check_and_install(const char* program_folder, const UpdateSettings& settings) {
    if (!update_check_wanted(settings)) return 0;

    UpdateBody body;
    const std::wstring query = L"/repos/" + platform_widen(settings.repo) + L"/releases/latest";
    if (update_http_get(platform_widen(kUpdateReleaseHost), query, body, kUpdateFeedLimit,
                        update_hooks.deadlines.feed_seconds) != 0) {
        log_message(1, "update check: no answer from GitHub (offline?)");
        return 0;
    }
    const UpdateRelease release = update_read_release(body.bytes.c_str());
    // The feed's text, up to 4 MiB, is let go before the package download starts.
    body = UpdateBody{};
    UpdatePublicKey key;
    // A failed parse leaves key unset or partly filled, so the verdict is told whether there is
    // one.
    const bool have_key = update_parse_release_key(update_release_key, key);
    if (update_judge_release(release, have_key) != UpdateVerdict::Offer) return 0;
    if (!settings.automatic && !user_agrees(release.tag)) return 0;

    const std::wstring folder = wide_program_folder(program_folder);
    const std::wstring update_folder = folder + L"\\update";
    CreateDirectoryW(update_folder.c_str(), nullptr);  // it may exist already
    const UpdateFiles files = update_files_in(update_folder);
    log_message(1, "update: downloading %s", update_printable(release.package.url).c_str());
    std::string failure;
    if (!update_download_package(release, key, files, failure)) {
        log_message(1, "update: download failed: %s", failure.c_str());
        warn(kDownloadFailed);
        return 0;
    }
    if (!update_hand_over(folder, files.package, failure)) {
        log_message(1, "update: update.ps1 not started: %s", failure.c_str());
        warn(kStartFailed);
        return 0;
    }
    log_message(1, "update: installing %s", release.tag.c_str());
    return 1;
}
