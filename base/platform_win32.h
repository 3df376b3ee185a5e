// Text at the Windows boundary: the program's UTF-8 and the system's UTF-16.
// Only Windows code includes this (*_win32.cpp files, the tests' Windows
// branches).
#pragma once
#include <string>

// UTF-8 as UTF-16. Bytes that are not valid UTF-8 are read in the user's
// code page instead, as paths written by earlier versions (game.ini) are.
std::wstring platform_widen(const std::string& text);
std::string platform_utf8(const std::wstring& text);
// A path for the system's file calls: widened, and in its long form
// (platform_long_path) when its full path, a relative one joined to the
// current folder, is too long for MAX_PATH, or when it is given in the long
// form.
std::wstring platform_widen_path(const std::string& path);
// The path in its long form, "\\?\C:\..." or "\\?\UNC\server\...", which
// the system takes as it is, whatever its length: made absolute, with "/",
// "." and ".." resolved; a path given in the long form is made whole the
// same way (the path as it is when that cannot be done).
std::wstring platform_long_path(const std::string& path);
// The system's words for an error code (GetLastError), without the line break.
std::string platform_error_text(unsigned long code);
