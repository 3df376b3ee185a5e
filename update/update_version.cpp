#include "update/update_version.h"

constexpr int kMaxDigits = 5;  // each part below 100000, so no part carries into the next

// Reads one bounded decimal part at text; advances past it.
static bool read_part(const char*& text, int64_t& part) {
    int digits = 0;
    part = 0;
    while (*text >= '0' && *text <= '9') {
        if (++digits > kMaxDigits) return false;
        part = part * 10 + (*text++ - '0');
    }
    return digits > 0;
}

int64_t update_version_to_number(const char* text) {
    if (!text) return kUpdateNoVersion;
    if (*text == 'v' || *text == 'V') text++;
    int64_t number = 0;
    for (int i = 0; i < 3; i++) {
        int64_t part = 0;
        if (!read_part(text, part)) return kUpdateNoVersion;
        if (i < 2 && *text++ != '.') return kUpdateNoVersion;
        number = number * 100000 + part;
    }
    return *text == 0 ? number : kUpdateNoVersion;
}
