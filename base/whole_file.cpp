#include "base/whole_file.h"

#include "base/host.h"
#include "base/platform.h"
#include "base/saves_folder.h"

std::string whole_file_temporary_path(const std::string& path) { return path + ".tmp"; }

// Why a file could not be created, in words: the folder it goes in is
// missing or is no folder, something is in its place, or what the host said.
static std::string why_not_created(const std::string& path, PlainFile result, const std::string& host_words) {
    const std::string folder = host_folder_of(path);
    if (!folder.empty()) {
        const PlatformFileKind kind = platform_file_kind(folder);
        if (kind == PlatformFileKind::missing) return "the folder " + folder + " does not exist";
        if (kind != PlatformFileKind::folder) return folder + " is not a folder";
    }
    if (result == PlainFile::link) return "a link is in the way";
    const PlatformFileKind kind = platform_file_kind(path);
    if (kind == PlatformFileKind::folder) return "a folder of that name is in the way";
    if (result == PlainFile::not_plain) return "something that is no plain file is in the way";
    return host_words;
}

// What a failed call came to (taken on the thread that made it).
static HostRefusal refused_kind(PlainFile result) {
    return result == PlainFile::refused ? platform_last_refusal() : HostRefusal::failed;
}

bool whole_file_begin(const std::string& path, WholeFileWriting& writing, std::string* failure) {
    const std::string temporary = whole_file_temporary_path(path);
    writing.path = path;
    std::string words;
    // A saves folder that could not be made at start is asked for again,
    // and what keeps it from being made is what keeps the file from it.
    if (host_folder_of(path) == host_state.saves_folder && !saves_folder_make(&words, &writing.refusal)) {
        if (failure) *failure = "cannot create " + temporary + ": " + words;
        return false;
    }
    const PlainFile result = platform_create_new_file(temporary, writing.file, words);
    if (result == PlainFile::done) return true;
    writing.refusal = refused_kind(result);
    if (failure) {
        const std::string why = why_not_created(temporary, result, words);
        *failure = "cannot create " + temporary + (why.empty() ? "" : ": " + why);
    }
    return false;
}

bool whole_file_finish(WholeFileWriting& writing, std::initializer_list<WholeFilePart> parts, PlatformFlush flush,
                       std::string* failure) {
    writing.refusal = HostRefusal::failed;
    if (writing.file.handle == -1) {
        if (failure) *failure = "cannot create " + whole_file_temporary_path(writing.path);
        return false;
    }
    std::string words;
    for (const WholeFilePart& part : parts) {
        const PlainFile written = platform_write_new_file(writing.file, part.bytes, part.size, words);
        if (written == PlainFile::done) continue;
        writing.refusal = refused_kind(written);
        platform_discard_new_file(writing.file);
        if (failure) *failure = "could not be written whole (" + words + ")";
        return false;
    }
    const PlainFile put = platform_put_in_place(writing.file, writing.path, flush, words);
    if (put == PlainFile::done) return true;
    writing.refusal = refused_kind(put);
    if (failure) *failure = "could not take the place of the earlier file (" + words + ")";
    return false;
}

void whole_file_abandon(WholeFileWriting& writing) { platform_discard_new_file(writing.file); }

bool whole_file_write(const std::string& path, std::initializer_list<WholeFilePart> parts, PlatformFlush flush,
                      std::string* failure) {
    WholeFileWriting writing;
    return whole_file_begin(path, writing, failure) && whole_file_finish(writing, parts, flush, failure);
}
