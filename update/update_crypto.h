// SHA-256 of a package as it streams in, and the check of its ECDSA P-256
// signature against the release key (Windows CNG).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "update/update_build.h"

using UpdateDigest = std::array<uint8_t, 32>;
using UpdateSignature = std::array<uint8_t, 64>;  // r then s, 32 bytes each, big-endian

struct UpdateHash {
    void* algorithm = nullptr;
    void* hash = nullptr;
};

bool update_hash_begin(UpdateHash& hash);
bool update_hash_add(UpdateHash& hash, const uint8_t* data, size_t size);
// Writes the digest and releases the hash; false when hashing failed.
bool update_hash_finish(UpdateHash& hash, UpdateDigest& digest);
// Releases the hash without a digest (safe to call more than once).
void update_hash_end(UpdateHash& hash);

// True only when `signature` is the key's signature of `digest`.
bool update_signature_valid(const UpdatePublicKey& key, const UpdateDigest& digest, const UpdateSignature& signature);
