#include <windows.h>

#include <commdlg.h>

#include <cstring>

#include "frontend/disc_chooser.h"
#include "base/host.h"

int front_choose_disc_image(char* out, size_t size) {
    if (host_headless || size == 0) return -1;
    char file_name[260] = {0};
    OPENFILENAMEA dialog;
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = nullptr;
    dialog.lpstrFilter = "CD-i disc image (*.cue, *.bin)\0*.cue;*.bin\0All files\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file_name;
    dialog.nMaxFile = sizeof file_name;
    dialog.lpstrTitle = "Where is the Marrowdeep disc image (.cue or .bin)?";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameA(&dialog)) return -1;
    size_t length = std::strlen(file_name);
    if (length > size - 1) length = size - 1;
    std::memcpy(out, file_name, length);
    out[length] = 0;
    return 0;
}

void front_show_warning(const char* caption, const char* text) {
    if (host_headless) return;
    MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONWARNING);
}
