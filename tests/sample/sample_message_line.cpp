/*
 * Finds a text in a dumped picture by drawing it with osd_draw_text onto a blank canvas, keeping
 * the pixels that changed, and comparing just those with the dump. Whatever the picture shows
 * around the glyphs is ignored.
 */
#include "sample/sample_message_line.h"

#include <cstring>

#include "frontend/osd.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_message_line_parts {

constexpr int kWidth = 768, kHeight = 280;
constexpr size_t kBmpHeader = 54;

}  // namespace sample_message_line_parts
}  // namespace

SampleLineText sample_line_text(const std::string& text) {
    using namespace sample_message_line_parts;
    // Compared on all 32 bits before the top byte is masked off, so a drawn pixel of colour 345678
    // still counts if its top byte isn't 12.
    constexpr uint32_t kUnset = 0x12345678;
    std::vector<uint32_t> drawn(size_t{kWidth} * kHeight, kUnset);
    osd_draw_text(drawn.data(), kWidth, kHeight, (kWidth - osd_text_width(text.c_str())) / 2, 8, text.c_str());
    SampleLineText line{text, {}};
    for (size_t i = 0; i < drawn.size(); i++)
        if (drawn[i] != kUnset) line.pixels.push_back({i, drawn[i] & 0xFFFFFF});
    return line;
}

bool sample_shows(const std::string& bmp, const SampleLineText& text) {
    using namespace sample_message_line_parts;
    // The size must be 54 + 768 * 280 * 4 = 860214 bytes; without the second test, a text that
    // draws nothing would match every picture.
    if (bmp.size() != kBmpHeader + size_t{kWidth} * kHeight * 4 || text.pixels.empty()) return false;
    for (const auto& [index, colour] : text.pixels) {
        uint32_t shown = 0;
        // The canvas index serves directly as the file position, so rows must be stored top first.
        std::memcpy(&shown, bmp.data() + kBmpHeader + 4 * index, 4);
        if ((shown & 0xFFFFFF) != colour) return false;
    }
    return true;
}

bool sample_shows_message(const std::string& bmp, const std::string& text) {
    return sample_shows(bmp, sample_line_text(text));
}

int sample_shows_with_message(const std::string& saves, const std::string& text) {
    const SampleLineText line = sample_line_text(text);
    int shown = 0;
    for (const std::string& name : sample_dump_names(saves, "show_")) {
        const std::vector<uint8_t> bytes = sample_dump_read(saves + "/" + name);
        shown += sample_shows(std::string(bytes.begin(), bytes.end()), line);
    }
    return shown;
}
