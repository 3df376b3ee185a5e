#include <cstdio>
#include <vector>

#include "frontend/field_pacing.h"
#include "base/bmp.h"
#include "base/host.h"
#include "base/platform.h"

bool present_dump_bmp(const uint32_t* picture, int width, int height, uint64_t number, const char* kind) {
    if (!picture || width <= 0 || height <= 0) return false;
    char name[256];
    std::snprintf(name, sizeof name, "%s_%06llu.bmp", kind, static_cast<unsigned long long>(number));
    std::string path = host_join_path(host_state.saves_folder, name);
    FILE* file = platform_fopen(path, "wb");
    if (!file) return false;
    const uint32_t pixel_bytes = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
    const auto header = bmp_header(width, height);
    std::vector<uint8_t> pixels(pixel_bytes);
    for (size_t i = 0; i < pixel_bytes / 4; i++) {  // B, G, R, A whatever the host's byte order
        uint32_t word = picture[i];
        pixels[4 * i] = static_cast<uint8_t>(word);
        pixels[4 * i + 1] = static_cast<uint8_t>(word >> 8);
        pixels[4 * i + 2] = static_cast<uint8_t>(word >> 16);
        pixels[4 * i + 3] = static_cast<uint8_t>(word >> 24);
    }
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
              std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    return std::fclose(file) == 0 && ok;
}
