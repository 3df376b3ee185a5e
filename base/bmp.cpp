#include "base/bmp.h"

static void put32(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; i++) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

std::array<uint8_t, kBmpHeaderSize> bmp_header(int width, int height) {
    std::array<uint8_t, kBmpHeaderSize> header = {};
    const uint32_t pixel_bytes = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
    header[0] = 'B';
    header[1] = 'M';
    put32(&header[2], pixel_bytes + kBmpHeaderSize);
    put32(&header[10], kBmpHeaderSize);
    put32(&header[14], 40);  // information header
    put32(&header[18], static_cast<uint32_t>(width));
    put32(&header[22], static_cast<uint32_t>(-height));  // rows from the top
    header[26] = 1;   // planes
    header[28] = 32;  // bits per pixel; compression, sizes and colours stay 0
    return header;
}
