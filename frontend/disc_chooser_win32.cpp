#include <windows.h>

#include <commdlg.h>

#include <cstring>
#include <string>

#include "frontend/disc_chooser.h"
#include "base/host.h"
#include "base/platform_win32.h"

int front_choose_disc_image(char* out, size_t size) {
    if (host_state.headless || size == 0) return -1;
    wchar_t file_name[260] = {0};
    OPENFILENAMEW dialog;
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = nullptr;
    dialog.lpstrFilter = L"CD-i disc image (*.cue, *.bin)\0*.cue;*.bin\0All files\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file_name;
    dialog.nMaxFile = sizeof file_name / sizeof file_name[0];
    dialog.lpstrTitle = L"Where is the Marrowdeep disc image (.cue or .bin)?";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) return -1;
    const std::string chosen = platform_utf8(file_name);
    size_t length = chosen.size() < size - 1 ? chosen.size() : size - 1;
    std::memcpy(out, chosen.data(), length);
    out[length] = 0;
    return 0;
}

void front_show_warning(const char* caption, const char* text) {
    if (host_state.headless) return;
    MessageBoxW(nullptr, platform_widen(text).c_str(), platform_widen(caption).c_str(), MB_OK | MB_ICONWARNING);
}
