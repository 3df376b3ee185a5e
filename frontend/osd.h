// On-screen messages: one line of text drawn at the top of the picture for
// about two seconds, in a 5 x 7 block font.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int kOsdFields = 100;     // fields a new message stays (drawn in 99)
constexpr int kOsdCellWidth = 24;   // pixels per character

// The text; its count of fields left is the pacing's, which counts it down
// at every field (osd_field_passed), and it is drawn while above 0.
struct OsdMessage {
    char text[64];
    bool kept;  // shown for its whole time: later messages wait behind it
};
extern OsdMessage osd_message;
void osd_reset();

// Formats the message with one integer value, shows it and logs it.
void osd_show_message(const char* format, int value);
// Shows a message as it is, and logs it. It gives way at once to a later
// message, but waits behind one that is kept.
void osd_show_text(const char* text);
// The same for a message that must be seen (a save that failed, saves that
// cannot be kept): it stays for its whole time, and the messages that come
// meanwhile follow it in turn. A message that would give way at once to a
// later one is dropped from the wait.
void osd_show_warning(const char* text);
// A field has passed: the message's time runs down, and the next waiting
// one takes the line when it is over.
void osd_field_passed();
// The messages waiting for the line, first first.
std::vector<std::string> osd_waiting();
int osd_text_width(const char* text);
// Draws text with its shadow into a picture; pixels outside it are skipped.
void osd_draw_text(uint32_t* picture, int width, int height, int x, int y, const char* text);
