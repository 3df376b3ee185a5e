// Files written whole or not at all. The bytes go to a temporary file beside
// the target, which replaces the target only once every byte is written: a
// full disc or a folder that cannot be written leaves no empty or cut file
// behind, and the file written before stays as it was. The player's files
// (saves, settings) are flushed to the disk before they replace the old
// ones (PlatformFlush::to_disk); developer output need not be.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/platform.h"

struct WholeFilePart {
    const void* bytes;
    size_t size;
};

// The temporary file's name: the target's with ".tmp" added.
std::string whole_file_temporary_path(const std::string& path);

// Writes the parts in order. False when the file was not written; `failure`
// (when given) then says why in words.
bool whole_file_write(const std::string& path, std::initializer_list<WholeFilePart> parts, PlatformFlush flush,
                      std::string* failure = nullptr);

// The same in two steps, for a writer that creates the file at once (so that
// a folder that cannot be written is known there and then) and writes the
// bytes later, maybe on another thread.
struct WholeFileWriting {
    std::string path;
    PlatformNewFile file;  // the temporary file, while it is open
    // After a failure: what the host refused, for the player's words
    // (failed also when nothing was refused: a folder missing, something in
    // the way).
    HostRefusal refusal = HostRefusal::failed;
};
bool whole_file_begin(const std::string& path, WholeFileWriting& writing, std::string* failure = nullptr);
bool whole_file_finish(WholeFileWriting& writing, std::initializer_list<WholeFilePart> parts, PlatformFlush flush,
                       std::string* failure = nullptr);
// Gives up a file begun: its temporary file is removed.
void whole_file_abandon(WholeFileWriting& writing);
