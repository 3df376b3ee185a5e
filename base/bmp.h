// The header of the BMP files the program writes: 32 bits per pixel, rows
// from the top, bytes B, G, R, A.
#pragma once
#include <array>
#include <cstdint>

constexpr uint32_t kBmpHeaderSize = 54;
std::array<uint8_t, kBmpHeaderSize> bmp_header(int width, int height);
