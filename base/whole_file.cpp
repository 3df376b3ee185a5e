#include "base/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/host.h"
#include "base/platform.h"

std::string whole_file_temporary_path(const std::string& path) { return path + ".tmp"; }

// Why a file could not be created, in words: the folder it goes in is
// missing or is no folder, something is in its place, or what the host said
// (`error`, 0 when it said nothing).
static std::string why_not_created(const std::string& path, int error) {
    const std::string folder = host_folder_of(path);
    if (!folder.empty()) {
        const PlatformFileKind kind = platform_file_kind(folder);
        if (kind == PlatformFileKind::missing) return "the folder " + folder + " does not exist";
        if (kind != PlatformFileKind::folder) return folder + " is not a folder";
    }
    const PlatformFileKind kind = platform_file_kind(path);
    if (kind == PlatformFileKind::folder) return "a folder of that name is in the way";
    if (kind == PlatformFileKind::other) return "something that is no plain file is in the way";
    return error ? std::strerror(error) : "";
}

bool whole_file_begin(const std::string& path, WholeFileWriting& writing, std::string* failure) {
    const std::string temporary = whole_file_temporary_path(path);
    writing.path = path;
    errno = 0;
    writing.file = platform_create_regular_file(temporary, "wb");
    if (writing.file) return true;
    const int error = errno;
    if (failure) {
        const std::string why = why_not_created(temporary, error);
        *failure = "cannot create " + temporary + (why.empty() ? "" : ": " + why);
    }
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
