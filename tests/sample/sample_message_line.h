// The message line in the pictures a sample run presented: its "show"
// dumps (--dump-shows), message line and all.
#pragma once
#include <string>

// Whether a show dump's top line holds `text` as the message line draws it.
bool sample_shows_message(const std::string& bmp, const std::string& text);
// How many show dumps in the saves folder `saves` hold `text` so.
int sample_shows_with_message(const std::string& saves, const std::string& text);
