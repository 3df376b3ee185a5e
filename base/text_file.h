// Text files that users edit.
#pragma once
#include <cstdio>
#include <string>

// The UTF-8 byte-order mark that some editors write at the start of a file.
constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// Moves past a byte-order mark at the start of a file just opened, so that
// the first line reads as the user sees it; without one nothing is skipped.
void text_file_skip_byte_order_mark(std::FILE* file);
// The length of a byte-order mark at the start of the text: 3 or 0.
size_t text_byte_order_mark_length(const std::string& text);
