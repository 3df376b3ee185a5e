// Paths for the system's file calls. Windows limits a path to MAX_PATH
// characters unless it is given in its long form, "\\?\" before the full
// path, which the system takes as it is written (up to 32767 characters):
// it neither makes it absolute nor resolves "/", "." or "..". So a path
// whose full form is too long for the short form is made whole here and
// given in the long form, and so is a path given in the long form.
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/platform_win32.h"

namespace {

constexpr wchar_t kLongForm[] = L"\\\\?\\";
constexpr size_t kLongFormPrefix = 4;
// CreateDirectoryW leaves room for an 8.3 name within MAX_PATH.
constexpr size_t kShortPathRoom = MAX_PATH - 12;

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool in_long_form(const std::wstring& path) { return path.rfind(kLongForm, 0) == 0; }

// "C:\..." or "\\server\...": the same whatever the current folder is.
bool fully_qualified(const std::wstring& path) {
    if (path.size() >= 3 && path[1] == L':' && is_separator(path[2])) return true;
    return path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]);
}

// The full path as the system makes it of a path in the short form:
// absolute, with "/", "." and ".." resolved. Empty when it cannot.
std::wstring full_path(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {  // the room it needs, its end included
        full.assign(length, L'\0');
        length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length >= full.size()) return L"";
    }
    full.resize(length);
    return full;
}

// A full path ("C:\...", "\\server\share\...") in the long form; empty for
// any other (a device's, "\\.\...").
std::wstring long_form_of_full(const std::wstring& full) {
    if (full.rfind(L"\\\\.\\", 0) == 0) return L"";
    if (full.rfind(L"\\\\", 0) == 0) return std::wstring(kLongForm) + L"UNC\\" + full.substr(2);
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return kLongForm + full;
    return L"";
}

// A path in the long form made whole: its root ("\\?\C:\",
// "\\?\UNC\server\share\", "\\?\Volume{...}\") kept, and after it "/" made
// "\", empty and "." parts dropped, and each ".." taking away the part
// before it, never the root. The path as it is when it has no root.
std::wstring whole_long_form(const std::wstring& path) {
    std::vector<std::wstring> parts;
    size_t start = kLongFormPrefix;
    for (size_t at = start; at <= path.size(); at++) {
        if (at < path.size() && !is_separator(path[at])) continue;
        if (at > start) parts.push_back(path.substr(start, at - start));
        start = at + 1;
    }
    const bool share = !parts.empty() && _wcsicmp(parts[0].c_str(), L"UNC") == 0;
    const size_t root_parts = share ? 3 : 1;
    if (parts.size() < root_parts) return path;
    std::wstring whole = kLongForm;
    for (size_t i = 0; i < root_parts; i++) whole += parts[i] + L"\\";
    std::vector<std::wstring> kept;
    for (size_t i = root_parts; i < parts.size(); i++) {
        if (parts[i] == L"..") {
            if (!kept.empty()) kept.pop_back();
        } else if (parts[i] != L".") {
            kept.push_back(parts[i]);
        }
    }
    for (size_t i = 0; i < kept.size(); i++) whole += (i ? L"\\" : L"") + kept[i];
    return whole;
}

}  // namespace

std::wstring platform_long_path(const std::string& path) {
    const std::wstring wide = platform_widen(path);
    if (in_long_form(wide)) return whole_long_form(wide);
    const std::wstring long_form = long_form_of_full(full_path(wide));
    return long_form.empty() ? wide : long_form;
}

// The form is chosen on the full path: a relative path short as given may
// be too long once joined to the current folder. A short fully qualified
// path is its own full path, so only a relative or a long one costs a look
// at the current folder. A path that is short in full is left as it is.
std::wstring platform_widen_path(const std::string& path) {
    std::wstring wide = platform_widen(path);
    if (in_long_form(wide)) return whole_long_form(wide);
    if (wide.size() < kShortPathRoom && fully_qualified(wide)) return wide;
    const std::wstring full = full_path(wide);
    if (full.empty()) return wide;
    if (full.size() < kShortPathRoom) return wide.size() < kShortPathRoom ? wide : full;
    const std::wstring long_form = long_form_of_full(full);
    return long_form.empty() ? wide : long_form;
}
