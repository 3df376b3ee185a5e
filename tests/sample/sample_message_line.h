// The message line in the pictures a sample run presented: its "show"
// dumps (--dump-shows), message line and all.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The pixels of a picture that the message line draws for a text (its
// glyphs and their shadow), each with its colour: made once, looked for in
// many pictures.
struct SampleLineText {
    std::string text;
    std::vector<std::pair<size_t, uint32_t>> pixels;  // index in the picture, colour
};
SampleLineText sample_line_text(const std::string& text);
// Whether a show dump's top line holds the text as the message line draws it.
bool sample_shows(const std::string& bmp, const SampleLineText& text);
bool sample_shows_message(const std::string& bmp, const std::string& text);
// How many show dumps in the saves folder `saves` hold `text` so.
int sample_shows_with_message(const std::string& saves, const std::string& text);
