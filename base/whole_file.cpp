#include "base/whole_file.h"

#include <cstdio>

#include "base/platform.h"

std::string whole_file_temporary_path(const std::string& path) { return path + ".tmp"; }

bool whole_file_begin(const std::string& path, WholeFileWriting& writing, std::string* failure) {
    const std::string temporary = whole_file_temporary_path(path);
    writing.path = path;
    writing.file = platform_create_regular_file(temporary, "wb");
    if (writing.file) return true;
    if (failure) *failure = "cannot create " + temporary;
    return false;
}

bool whole_file_finish(WholeFileWriting& writing, std::initializer_list<WholeFilePart> parts, std::string* failure) {
    const std::string temporary = whole_file_temporary_path(writing.path);
    std::FILE* file = writing.file;
    writing.file = nullptr;
    if (!file) {
        if (failure) *failure = "cannot create " + temporary;
        return false;
    }
    bool written = true;
    for (const WholeFilePart& part : parts)
        if (part.size && std::fwrite(part.bytes, 1, part.size, file) != part.size) written = false;
    if (std::fflush(file) != 0) written = false;
    if (std::fclose(file) != 0) written = false;
    const char* why = !written ? "could not be written whole (is the disk full?)"
                      : !platform_replace_file(temporary, writing.path) ? "could not take the place of the earlier file"
                                                                        : nullptr;
    if (!why) return true;
    platform_remove_file(temporary);
    if (failure) *failure = why;
    return false;
}

bool whole_file_write(const std::string& path, std::initializer_list<WholeFilePart> parts, std::string* failure) {
    WholeFileWriting writing;
    return whole_file_begin(path, writing, failure) && whole_file_finish(writing, parts, failure);
}
