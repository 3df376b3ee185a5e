// Paths for the system's file calls on Windows: a path too long for the
// short form (MAX_PATH), as given or once joined to the current folder, is
// given in its long form, "\\?\" before the full path (or "\\?\UNC\" for a
// share), which the system takes as it is, so it is made whole here:
// separators, "." and ".." resolved. A path given in the long form is made
// whole too. Shorter paths are left as they are.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "base/platform_win32.h"

namespace {

TEST(PlatformPathWin32, APathTooLongForTheShortFormTakesTheLongForm) {
    const std::string name(120, 'n');
    const std::string deep = name + "\\" + name + "\\" + name;
    const std::wstring wide_deep = platform_widen(deep);
    // A relative path of 247 characters, short as given: joined to any
    // current folder it passes the short form's room.
    wchar_t current[MAX_PATH + 1] = {0};
    const DWORD current_length = GetCurrentDirectoryW(MAX_PATH + 1, current);
    ASSERT_GT(current_length, 0u);
    ASSERT_LT(current_length, static_cast<DWORD>(MAX_PATH));
    std::wstring current_folder(current, current_length);
    if (current_folder.back() != L'\\') current_folder += L'\\';
    ASSERT_EQ(current_folder.rfind(L"\\\\", 0), std::wstring::npos) << "a current folder on a drive";
    const std::string relative = name + "\\" + std::string(126, 'r');
    const struct {
        const char* what;
        std::string path;
        std::wstring expected;
    } cases[] = {
        {"a short path", "C:\\games\\md\\saves\\nvr_csd", L"C:\\games\\md\\saves\\nvr_csd"},
        {"a long one", "C:\\" + deep, L"\\\\?\\C:\\" + wide_deep},
        {"with forward slashes, '.' and '..'", "C:/skipped/../" + name + "/./" + name + "/" + name,
         L"\\\\?\\C:\\" + wide_deep},
        {"on a share", "\\\\server\\share\\" + deep, L"\\\\?\\UNC\\server\\share\\" + wide_deep},
        {"relative, short as given and long in full", relative,
         L"\\\\?\\" + current_folder + platform_widen(relative)},
        {"in the long form already", "\\\\?\\C:\\" + deep, L"\\\\?\\C:\\" + wide_deep},
        {"in the long form with '/', '.' and '..'", "\\\\?\\C:\\skipped\\..\\" + name + "/./" + name + "//" + name,
         L"\\\\?\\C:\\" + wide_deep},
        {"in the long form, '..' stopping at the drive", "\\\\?\\C:\\..\\..\\" + deep, L"\\\\?\\C:\\" + wide_deep},
        {"in the long form, short", "\\\\?\\C:\\games\\.\\md\\saves\\..\\", L"\\\\?\\C:\\games\\md"},
        {"in the long form, the drive itself", "\\\\?\\C:\\games\\..", L"\\\\?\\C:\\"},
        {"on a share in the long form, '..' stopping at the share",
         "\\\\?\\UNC\\server\\share\\skipped\\..\\..\\" + deep, L"\\\\?\\UNC\\server\\share\\" + wide_deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(platform_widen_path(c.path) == c.expected) << platform_utf8(platform_widen_path(c.path));
        // The long form itself, whatever the path's length.
        if (c.expected.rfind(L"\\\\?\\", 0) == 0) {
            EXPECT_TRUE(platform_long_path(c.path) == c.expected) << platform_utf8(platform_long_path(c.path));
        }
    }
}

}  // namespace
