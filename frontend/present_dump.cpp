/*
 * Writes a picture as a BMP named after its kind and number, passing header and pixels to
 * dump_output_write as two pieces. It returns false for an unusable picture or a failed write, and
 * pacing_state.dump_failed keeps a repeated failure out of the log.
 */
#include <cstdio>
#include <vector>

#include "base/bmp.h"
#include "base/log.h"
#include "frontend/dump_output.h"
#include "frontend/field_pacing.h"

bool present_dump_bmp(const uint32_t* picture, int width, int height, uint64_t number, const char* kind) {
    if (!picture || width <= 0 || height <= 0) return false;
    char name[256];
    // The number is padded to six digits: kind "show" and number 42 give show_000042.bmp.
    std::snprintf(name, sizeof name, "%s_%06llu.bmp", kind, static_cast<unsigned long long>(number));
    const uint32_t pixel_bytes = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
    const auto header = bmp_header(width, height);
    std::vector<uint8_t> pixels(pixel_bytes);
    // The word 0x00FFE070 becomes the bytes 70 E0 FF 00.
    for (size_t i = 0; i < pixel_bytes / 4; i++) {  // B, G, R, A whatever the host's byte order
        uint32_t word = picture[i];
        pixels[4 * i] = static_cast<uint8_t>(word);
        pixels[4 * i + 1] = static_cast<uint8_t>(word >> 8);
        pixels[4 * i + 2] = static_cast<uint8_t>(word >> 16);
        pixels[4 * i + 3] = static_cast<uint8_t>(word >> 24);
    }
    std::string path, failure;
    if (dump_output_write(name, {{header.data(), header.size()}, {pixels.data(), pixels.size()}}, path, failure))
        return true;
    // Every later dump would most likely fail the same way: one line says so.
    if (!pacing_state.dump_failed)
        log_message(1, "dump %s not written: %s; later failures are not logged", path.c_str(), failure.c_str());
    pacing_state.dump_failed = 1;
    return false;
}
