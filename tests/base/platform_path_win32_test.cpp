// Paths for the system's file calls on Windows: a path too long for the
// short form (MAX_PATH) is given in its long form, "\\?\" before the full
// path (or "\\?\UNC\" for a share), which the system takes as it is, so
// it is made whole here: separators, "." and ".." resolved. Shorter paths
// are left as they are.
#include <gtest/gtest.h>

#include <string>

#include "base/platform_win32.h"

namespace {

TEST(PlatformPathWin32, APathTooLongForTheShortFormTakesTheLongForm) {
    const std::string name(120, 'n');
    const std::string deep = name + "\\" + name + "\\" + name;
    const std::wstring wide_deep = platform_widen(deep);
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
        {"in the long form already", "\\\\?\\C:\\" + deep, L"\\\\?\\C:\\" + wide_deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(platform_widen_path(c.path) == c.expected) << platform_utf8(platform_widen_path(c.path));
    }
}

}  // namespace
