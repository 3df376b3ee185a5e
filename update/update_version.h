// Release versions: the version text of a release tag and the number it
// compares by.
#pragma once
#include <cstdint>

// "a.b.c" or "va.b.c" (also "V"), each number of one to five digits, nothing
// before or after. The number is (a x 100000 + b) x 100000 + c, so numbers
// compare in version order; any other text gives kUpdateNoVersion.
constexpr int64_t kUpdateNoVersion = -1;
int64_t update_version_to_number(const char* text);
