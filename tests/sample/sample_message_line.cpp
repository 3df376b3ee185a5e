#include "sample/sample_message_line.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "frontend/osd.h"
#include "sample/sample_dumps.h"

bool sample_shows_message(const std::string& bmp, const std::string& text) {
    constexpr int kWidth = 768, kHeight = 280;
    constexpr uint32_t kUnset = 0x12345678;
    if (bmp.size() != 54 + size_t{kWidth} * kHeight * 4) return false;
    std::vector<uint32_t> drawn(size_t{kWidth} * kHeight, kUnset);
    osd_draw_text(drawn.data(), kWidth, kHeight, (kWidth - osd_text_width(text.c_str())) / 2, 8, text.c_str());
    int compared = 0;
    for (size_t i = 0; i < drawn.size(); i++) {
        if (drawn[i] == kUnset) continue;
        uint32_t shown = 0;
        std::memcpy(&shown, bmp.data() + 54 + 4 * i, 4);
        if ((shown & 0xFFFFFF) != (drawn[i] & 0xFFFFFF)) return false;
        compared++;
    }
    return compared > 0;
}

int sample_shows_with_message(const std::string& saves, const std::string& text) {
    int shown = 0;
    for (const std::string& name : sample_dump_names(saves, "show_")) {
        const std::vector<uint8_t> bytes = sample_dump_read(saves + "/" + name);
        shown += sample_shows_message(std::string(bytes.begin(), bytes.end()), text);
    }
    return shown;
}
