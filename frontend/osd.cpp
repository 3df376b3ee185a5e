#include "frontend/osd.h"

#include <cstdio>
#include <cstring>
#include <deque>

#include "base/log.h"
#include "frontend/field_pacing.h"

OsdMessage osd_message;

namespace {

struct Waiting {
    std::string text;
    bool kept;
};
std::deque<Waiting> waiting;

void take_line(const std::string& text, bool kept, int fields) {
    std::snprintf(osd_message.text, sizeof osd_message.text, "%s", text.c_str());
    osd_message.kept = kept;
    pacing_state.osd_fields_left = fields;
}

// A kept message on the line holds the others back; an ordinary one that
// waits gives way to the next as it would on the line. So only kept
// messages wait before others, and at most one ordinary one waits, last.
void show(const char* text, bool kept) {
    char line[sizeof osd_message.text];
    std::snprintf(line, sizeof line, "%s", text);
    log_message(1, "%s", line);
    const bool line_kept = osd_message.kept && pacing_state.osd_fields_left > 0;
    // Kept words already there are not shown twice.
    if (kept && line_kept && std::strcmp(osd_message.text, line) == 0) return;
    for (const Waiting& w : waiting)
        if (kept && w.kept && w.text == line) return;
    if (!waiting.empty() && !waiting.back().kept) waiting.pop_back();
    if (line_kept) {
        waiting.push_back({line, kept});
        return;
    }
    take_line(line, kept, kOsdFields);
}

}  // namespace

void osd_reset() {
    osd_message = OsdMessage{};
    waiting.clear();
}

static const char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:-./!()";

// Seven rows of five bits per glyph, in alphabet order; bit 4 is the left column.
static const uint8_t kGlyphs[][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
    {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}, {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}, {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00},
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}, {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02},
    {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},
};
static_assert(sizeof kGlyphs / sizeof kGlyphs[0] == sizeof kAlphabet - 1, "one glyph per character");

// Both colours carry alpha 0: message pixels never count as plane A.
constexpr uint32_t kShadowColour = 0x000000;
constexpr uint32_t kTextColour = 0xFFE070;

void osd_show_message(const char* format, int value) {
    char text[sizeof osd_message.text];
    std::snprintf(text, sizeof text, format, value);
    osd_show_text(text);
}

void osd_show_text(const char* text) { show(text, false); }

void osd_show_warning(const char* text) { show(text, true); }

// The next message takes the line in the field the last one ends, for as
// many pictures as one shown at a key: a field's pacing counts down before
// it presents.
void osd_field_passed() {
    int32_t& left = pacing_state.osd_fields_left;
    if (left > 0) left--;
    if (left > 0 || waiting.empty()) return;
    take_line(waiting.front().text, waiting.front().kept, kOsdFields - 1);
    waiting.pop_front();
}

std::vector<std::string> osd_waiting() {
    std::vector<std::string> texts;
    for (const Waiting& w : waiting) texts.push_back(w.text);
    return texts;
}

int osd_text_width(const char* text) { return kOsdCellWidth * static_cast<int>(std::strlen(text)); }

static const uint8_t* glyph_of(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 0) return nullptr;
    const char* at = std::strchr(kAlphabet, c);
    return at ? kGlyphs[at - kAlphabet] : nullptr;
}

// Each set bit is a block of 4 pixels by 2 lines.
static void draw_pass(uint32_t* picture, int width, int height, int x, int y, const char* text, uint32_t colour) {
    for (int i = 0; text[i]; i++) {
        const uint8_t* glyph = glyph_of(text[i]);
        if (!glyph) continue;
        for (int row = 0; row < 7; row++)
            for (int column = 0; column < 5; column++) {
                if (!(glyph[row] & (0x10 >> column))) continue;
                const int left = x + kOsdCellWidth * i + 4 * column, top = y + 2 * row;
                for (int line = top; line < top + 2; line++)
                    for (int px = left; px < left + 4; px++)
                        if (px >= 0 && px < width && line >= 0 && line < height)
                            picture[static_cast<size_t>(line) * width + px] = colour;
            }
    }
}

void osd_draw_text(uint32_t* picture, int width, int height, int x, int y, const char* text) {
    draw_pass(picture, width, height, x + 2, y + 1, text, kShadowColour);
    draw_pass(picture, width, height, x, y, text, kTextColour);
}
