/*
 * Asks through the system's own dialogs, turning its wide strings to and from the program's narrow
 * ones; a headless run returns before either appears, so it never waits for a click.
 */
#include <windows.h>

#include <commdlg.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/disc_chooser.h"
#include "base/host.h"
#include "base/platform_win32.h"

int front_choose_disc_image(std::string& out) {
    if (host_state.headless) return -1;
    // As long a path as the system names: a path cut to a smaller buffer
    // would name another file.
    std::vector<wchar_t> file_name(32768, L'\0');
    OPENFILENAMEW dialog;
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = nullptr;
    // Label and pattern pairs, each ended by a null; the literal's own terminator adds the empty
    // string that closes the list.
    dialog.lpstrFilter = L"CD-i disc image (*.cue, *.bin)\0*.cue;*.bin\0All files\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file_name.data();
    dialog.nMaxFile = static_cast<DWORD>(file_name.size());
    dialog.lpstrTitle = L"Where is the Marrowdeep disc image (.cue or .bin)?";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    // Zero on cancel and on error alike; out then keeps what the caller had.
    if (!GetOpenFileNameW(&dialog)) return -1;
    out = platform_utf8(file_name.data());
    return 0;
}

void front_show_warning(const char* caption, const char* text) {
    if (host_state.headless) return;
    MessageBoxW(nullptr, platform_widen(text).c_str(), platform_widen(caption).c_str(), MB_OK | MB_ICONWARNING);
}
