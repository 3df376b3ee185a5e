// The few host services that the standard library does not give portably.
// Windows versions live in platform_win32.cpp, POSIX ones in platform_posix.cpp.
//
// Paths and names are UTF-8 throughout the program. On Windows they become
// UTF-16 at the system boundary, so a folder or file whose name lies outside
// the user's code page works like any other; every file the program opens
// goes through platform_fopen for that reason.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// std::fopen with a UTF-8 path.
std::FILE* platform_fopen(const std::string& path, const char* mode);
// Opens a plain file for binary reading; nullptr for anything else (a
// folder, a FIFO, a device), which is never opened, so it cannot block.
std::FILE* platform_open_regular_file(const std::string& path);
// Creates or empties a plain file for writing (mode "w" or "wb"); nullptr
// when the path names anything else, which is never opened for the same
// reason.
std::FILE* platform_create_regular_file(const std::string& path, const char* mode);

enum class PlatformFileKind { missing, folder, regular, other };
PlatformFileKind platform_file_kind(const std::string& path);
bool platform_is_folder(const std::string& path);
// Size of a plain file; false when the path names none.
bool platform_file_size(const std::string& path, uint64_t& size);
bool platform_remove_file(const std::string& path);

// Names (not paths) of the folder's entries whose name ends with `suffix`
// (letter case ignored; "" lists all), in the host's order.
std::vector<std::string> platform_list_folder(const std::string& folder, const std::string& suffix);
// Creates a folder; an existing folder is fine. On failure `failure` (when
// given) receives the reason in words, and platform_last_refusal what it
// comes to (in_the_way where something else has the name).
bool platform_make_folder(const std::string& path, std::string* failure = nullptr);
// Full path of the running program.
std::string platform_program_path();
// The environment variable `name` in UTF-8; empty when it is not set.
std::string platform_environment(const char* name);
// Monotonic seconds since an arbitrary start.
double platform_seconds();
void platform_sleep_ms(uint32_t milliseconds);
// Renames `source` to `target` in one step unless something (a file, a
// folder, a link) already has the target's name, which is never replaced.
// On failure `why` (when given) receives the host's words.
bool platform_rename_keeping_target(const std::string& source, const std::string& target,
                                    std::string* why = nullptr);

// Plain files of a folder the program keeps for itself (the non-volatile
// storage device's): these calls never follow a link, dangling or not, and
// say what was in their way. `why` receives the host's words when it
// refused.
enum class PlainFile {
    done,
    missing,    // nothing at the name (or its folder is missing)
    link,       // a symbolic link, a junction: a name that stands for another
    not_plain,  // a folder, a device, a pipe
    too_large,  // a plain file larger than the reader's limit
    refused,    // the host refused or failed the call
};
// What is at `path`; a plain file's size goes to `size` (when given).
PlainFile platform_plain_file_at(const std::string& path, uint64_t* size = nullptr);
// What is at `path` when it is a file the player keeps (a save state): a
// link is followed. done for a plain file; refused, with the host's words
// in `why` and platform_last_refusal what they come to, when the host will
// not say (a folder that may not be searched), which says nothing of
// whether a file is there.
PlainFile platform_kept_file_at(const std::string& path, std::string& why);
// Reads a file whole into `bytes` (which is empty unless done); a file
// larger than `limit` is not read. Anything but a plain file is never
// opened: not_plain. With PlatformLinks::refused, as for the folder the
// program keeps for itself, a link is not followed either (link); with
// PlatformLinks::followed, for a file the player names or keeps (a save
// state), it is.
enum class PlatformLinks { refused, followed };
PlainFile platform_read_whole_file(const std::string& path, std::vector<uint8_t>& bytes, uint64_t limit,
                                   std::string& why, PlatformLinks links);
inline PlainFile platform_read_plain_file(const std::string& path, std::vector<uint8_t>& bytes, uint64_t limit,
                                          std::string& why) {
    return platform_read_whole_file(path, bytes, limit, why, PlatformLinks::refused);
}
// What a refusal of the host comes to, in the few words a player is told.
enum class HostRefusal {
    in_use,         // another program holds the file (a sharing or lock violation, busy; on Windows
                    // also a rename over a file another program has open)
    disk_full,      // no room on the disk
    no_permission,  // the file or its folder may not be written (a read-only file, a read-only disk)
    in_the_way,     // a folder was to be made where a file (or anything else) has its name
    failed,         // anything else: an input or output error
};
// The kind of the last refusal that a platform call of this thread gave its
// `why` for.
HostRefusal platform_last_refusal();

// A file written beside the file it is to replace, then put in its place.
struct PlatformNewFile {
    std::string path;
    intptr_t handle = -1;  // a descriptor (POSIX) or a HANDLE (Windows); -1: none open
};
// Makes `path` a new plain file to write; a plain file left at the name (an
// earlier attempt's) is removed first. A link or anything else at the name
// is neither followed nor replaced.
PlainFile platform_create_new_file(const std::string& path, PlatformNewFile& file, std::string& why);
// Appends `size` bytes to the new file.
PlainFile platform_write_new_file(PlatformNewFile& file, const void* bytes, size_t size, std::string& why);
enum class PlatformFlush {
    to_disk,  // the player's files: what replaces them is on the disk first
    none,     // developer output (pictures, memory dumps): left to the host
};
// Puts the new file in the place of `target` (which may exist) in one step.
// With PlatformFlush::to_disk the new file's bytes are flushed to the disk
// before the rename, so that a power loss or a crash at any moment leaves
// at `target` the old file or the new one whole, never a file of zeros in
// the new one's place: that flush decides, and one the host refuses fails
// the replace like a refused write. On POSIX the folder is flushed after
// the rename as well, so that the rename itself is on the disk; that flush
// is best effort, since the new file is in place by then (and some file
// systems cannot flush a folder): one the host refuses changes nothing of
// the result. The new file is closed in every case; on failure it is
// removed and the target stays as it was.
PlainFile platform_put_in_place(PlatformNewFile& file, const std::string& target, PlatformFlush flush,
                                std::string& why);
// Closes and removes a new file that is not to be put in place.
void platform_discard_new_file(PlatformNewFile& file);
// Removes a plain file (missing when none was there).
PlainFile platform_remove_plain_file(const std::string& path, std::string& why);
