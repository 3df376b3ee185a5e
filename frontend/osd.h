// On-screen messages: one line of text drawn at the top of the picture for
// about two seconds, in a 5 x 7 block font.
#pragma once
#include <cstdint>

constexpr int kOsdFields = 100;     // fields a new message stays (drawn in 99)
constexpr int kOsdCellWidth = 24;   // pixels per character

// The text; its count of fields left is the pacing's, which counts it down
// at every field (pacing_state.osd_fields_left), and it is drawn while above 0.
struct OsdMessage {
    char text[64];
};
extern OsdMessage osd_message;
void osd_reset();

// Formats the message with one integer value, shows it and logs it.
void osd_show_message(const char* format, int value);
// Shows a message as it is, and logs it.
void osd_show_text(const char* text);
int osd_text_width(const char* text);
// Draws text with its shadow into a picture; pixels outside it are skipped.
void osd_draw_text(uint32_t* picture, int width, int height, int x, int y, const char* text);
