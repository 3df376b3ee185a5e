/*
 * Compares the first three bytes with the mark; a file that is shorter or differs is rewound to
 * its start.
 */
#include "base/text_file.h"

#include <cstring>

void text_file_skip_byte_order_mark(std::FILE* file) {
    char start[3];
    if (std::fread(start, 1, sizeof start, file) == sizeof start && std::memcmp(start, kUtf8ByteOrderMark, 3) == 0)
        return;
    std::rewind(file);
}

size_t text_byte_order_mark_length(const std::string& text) { return text.rfind(kUtf8ByteOrderMark, 0) == 0 ? 3 : 0; }
