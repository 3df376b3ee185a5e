/*
 * Takes the release key and the default repository from build-time macros and turns the key's hex
 * text into the bytes that the signature check uses.
 */
#include "update/update_build.h"

#include <cstring>

#ifndef MARROWDEEP_RELEASE_KEY
#define MARROWDEEP_RELEASE_KEY ""
#endif
#ifndef MARROWDEEP_UPDATE_REPO
#define MARROWDEEP_UPDATE_REPO ""
#endif

const char* update_release_key = MARROWDEEP_RELEASE_KEY;
const char* update_default_repo = MARROWDEEP_UPDATE_REPO;

static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool update_parse_release_key(const char* hex, UpdatePublicKey& key) {
    if (!hex || std::strlen(hex) != key.size() * 2) return false;
    for (size_t i = 0; i < key.size(); i++) {
        int high = hex_digit(hex[2 * i]), low = hex_digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // Two digits make one byte, high half first: "a7" gives 10 * 16 + 7 = 167.
        key[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}
