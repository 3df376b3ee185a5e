#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "update/update_build.h"
#include "update/update_crypto.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

UpdateDigest digest_of(const std::string& bytes, size_t piece) {
    UpdateHash hash;
    UpdateDigest digest{};
    EXPECT_TRUE(update_hash_begin(hash));
    for (size_t at = 0; at < bytes.size(); at += piece)
        EXPECT_TRUE(update_hash_add(hash, reinterpret_cast<const uint8_t*>(bytes.data() + at),
                                    std::min(piece, bytes.size() - at)));
    EXPECT_TRUE(update_hash_finish(hash, digest));
    return digest;
}

std::string hex(const UpdateDigest& digest) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest) text += std::string{digits[byte >> 4], digits[byte & 15]};
    return text;
}

TEST(UpdateSignature, Sha256InPieces) {
    EXPECT_EQ(hex(digest_of("abc", 1)), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex(digest_of("", 1)), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    const std::string million(1000000, 'a');
    EXPECT_EQ(hex(digest_of(million, 4096)), hex(digest_of(million, 1000000)));
    EXPECT_EQ(hex(digest_of(million, 65536)), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// tools/sign-release signed a sample with a throwaway key at build time.
TEST(UpdateSignature, SignReleaseSignaturesPassTheVerifier) {
    const std::string folder = SIGN_SAMPLE_DIR;
    std::string public_hex = read_file(folder + "/public.hex");
    public_hex = public_hex.substr(0, public_hex.find_first_of("\r\n"));
    std::string sample = read_file(folder + "/sample.bin");
    const std::string signature_bytes = read_file(folder + "/sample.bin.sig");
    ASSERT_FALSE(sample.empty());
    ASSERT_EQ(signature_bytes.size(), 64u);
    UpdatePublicKey key;
    ASSERT_TRUE(update_parse_release_key(public_hex.c_str(), key)) << public_hex;
    UpdateSignature signature;
    std::copy(signature_bytes.begin(), signature_bytes.end(), signature.begin());

    EXPECT_TRUE(update_signature_valid(key, digest_of(sample, 1000), signature));

    UpdateSignature spoiled = signature;
    spoiled[40] ^= 1;
    EXPECT_FALSE(update_signature_valid(key, digest_of(sample, 1000), spoiled));
    UpdatePublicKey other_key = key;
    other_key[5] ^= 1;  // no longer a point of the curve, or another one
    EXPECT_FALSE(update_signature_valid(other_key, digest_of(sample, 1000), signature));
    sample[sample.size() / 2] ^= 1;
    EXPECT_FALSE(update_signature_valid(key, digest_of(sample, 1000), signature));
}

}  // namespace
