/*
 * Records the platform calls made while a file is replaced, and builds the text that a durable
 * replacement gives, for a test to compare.
 */
#include "harness/replace_calls.h"

#include "base/platform_refusals.h"

std::string test_replace_calls(const std::string& folder, const std::string& file, const std::string& temporary,
                               const std::function<void()>& replace) {
    platform_refusals_clear();
    const uint32_t every_kind = kPlatformOpen | kPlatformRead | kPlatformWrite | kPlatformRename | kPlatformFlush;
    // The range 0 to 0 counts calls and refuses none, so `replace` runs undisturbed.
    platform_refuse_calls(temporary, every_kind, 0, 0);
    platform_refuse_calls(file, every_kind, 0, 0);
    platform_refuse_calls(folder, kPlatformFlush, 0, 0);
    replace();
    const std::string calls = platform_calls_in_order();
    platform_refusals_clear();
    return calls;
}

std::string test_durable_replace_calls(const std::string& folder, const std::string& file,
                                       const std::string& temporary) {
    // The rename stands here twice because both names have a rule: once for the temporary file,
    // once for its target.
    const std::string made = temporary + " open, " + temporary + " write, " + temporary + " flush, " + temporary +
                             " rename, " + file + " rename";
#ifdef _WIN32
    (void)folder;  // the rename itself is written through
    return made;
#else
    return made + ", " + folder + " flush";
#endif
}
