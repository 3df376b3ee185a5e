// CRC-32 (the polynomial of zip and PNG): finds every change of up to 32
// adjacent bits in what it covers, so a damaged file cannot pass for whole.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t kCrc32Start = 0;

// The CRC of `bytes` continuing one taken over what came before them
// (kCrc32Start for the first bytes).
uint32_t crc32_update(uint32_t crc, const void* bytes, size_t size);
