// How a file was put in place, as the platform layer's test rules count the
// calls: a player's file (a save, a setting) is written beside itself,
// flushed to the disk and only then renamed over the old one, and on POSIX
// the folder is flushed after the rename.
#pragma once
#include <functional>
#include <string>

// The calls made on `temporary`, `file` and the folder `folder` (names, not
// paths) while `replace` runs, in order ("NAME KIND, ..."). No other rule
// may be in force; none is left.
std::string test_replace_calls(const std::string& folder, const std::string& file, const std::string& temporary,
                               const std::function<void()>& replace);
// Those calls when the new file reaches the disk before it replaces the
// old one.
std::string test_durable_replace_calls(const std::string& folder, const std::string& file,
                                       const std::string& temporary);
