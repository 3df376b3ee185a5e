/*
 * Wraps Windows CNG for the two steps that verify a package: a SHA-256 hash fed in pieces, and an
 * ECDSA P-256 check of the finished digest. An UpdateHash owns its two CNG handles from a
 * successful begin until finish or end, and data may be added only in between. A failed add leaves
 * the handles open, so the caller must still call update_hash_end.
 */
#include <windows.h>

#include <bcrypt.h>

#include <cstring>
#include <vector>

#include "update/update_crypto.h"

static bool succeeded(NTSTATUS status) { return status >= 0; }

bool update_hash_begin(UpdateHash& hash) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE handle = nullptr;
    // The handles reach `hash` only once both are open, so a failed begin leaves nothing to
    // release.
    if (!succeeded(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) return false;
    if (!succeeded(BCryptCreateHash(algorithm, &handle, nullptr, 0, nullptr, 0, 0))) {
        BCryptCloseAlgorithmProvider(algorithm, 0);
        return false;
    }
    hash.algorithm = algorithm;
    hash.hash = handle;
    return true;
}

bool update_hash_add(UpdateHash& hash, const uint8_t* data, size_t size) {
    while (size > 0) {  // BCryptHashData takes at most 4 GiB at a time
        // Pieces of at most 1 GiB fit a ULONG: 2.5 GiB goes in as 1, 1 and 0.5 GiB.
        ULONG piece = size > 0x40000000 ? 0x40000000 : static_cast<ULONG>(size);
        if (!succeeded(BCryptHashData(hash.hash, const_cast<PUCHAR>(data), piece, 0))) return false;
        data += piece;
        size -= piece;
    }
    return true;
}

bool update_hash_finish(UpdateHash& hash, UpdateDigest& digest) {
    bool done = succeeded(BCryptFinishHash(hash.hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
    update_hash_end(hash);
    return done;
}

void update_hash_end(UpdateHash& hash) {
    if (hash.hash) BCryptDestroyHash(hash.hash);
    if (hash.algorithm) BCryptCloseAlgorithmProvider(hash.algorithm, 0);
    // Clearing the handles turns a second call into a no-op instead of a double close.
    hash = UpdateHash{};
}

bool update_signature_valid(const UpdatePublicKey& key, const UpdateDigest& digest, const UpdateSignature& signature) {
    // The key blob: its header, then X and Y.
    std::vector<uint8_t> blob(sizeof(BCRYPT_ECCKEY_BLOB) + key.size());
    // The header's length is that of one coordinate, 64 / 2 = 32 bytes, not of the whole key.
    BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, static_cast<ULONG>(key.size() / 2)};
    std::memcpy(blob.data(), &header, sizeof header);
    std::memcpy(blob.data() + sizeof header, key.data(), key.size());

    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!succeeded(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0))) return false;
    BCRYPT_KEY_HANDLE public_key = nullptr;
    bool valid = false;
    if (succeeded(BCryptImportKeyPair(algorithm, nullptr, BCRYPT_ECCPUBLIC_BLOB, &public_key, blob.data(),
                                      static_cast<ULONG>(blob.size()), 0))) {
        valid = BCryptVerifySignature(public_key, nullptr, const_cast<PUCHAR>(digest.data()),
                                      static_cast<ULONG>(digest.size()), const_cast<PUCHAR>(signature.data()),
                                      static_cast<ULONG>(signature.size()), 0) == 0;  // STATUS_SUCCESS only
        BCryptDestroyKey(public_key);
    }
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return valid;
}
