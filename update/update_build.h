// What the build gives the update check: the publisher's public key, which
// every downloaded package must be signed for, and the repository asked when
// game.ini names none. Both are build settings (MARROWDEEP_RELEASE_KEY and
// MARROWDEEP_UPDATE_REPO) and empty unless the publisher sets them; a program
// built without a release key never installs an update.
#pragma once
#include <array>
#include <cstdint>

// The ECDSA P-256 public point as 128 hex digits, X then Y, or "". Tests put
// their own key here.
extern const char* update_release_key;
extern const char* update_default_repo;

using UpdatePublicKey = std::array<uint8_t, 64>;

// Exactly 128 hex digits give the key; anything else gives false.
bool update_parse_release_key(const char* hex, UpdatePublicKey& key);
