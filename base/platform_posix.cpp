/*
 * Carries out the file, clock and folder calls of base/platform.h on POSIX. Failures of the host
 * go through refused_with, which turns an errno into words and a kind that platform_last_refusal
 * hands out afterwards. Calls that may be made to fail on purpose ask platform_call_refused first
 * and then take the same path as a real failure. A file is replaced in steps that share a
 * PlatformNewFile: create it, write it, then either put it in place or discard it.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <strings.h>
#include <thread>

#include "base/platform.h"
#include "base/platform_refusals.h"

std::FILE* platform_fopen(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// Follows links, so a link to a folder is a folder. A stat that fails for whatever reason, a
// dangling link included, reads as missing.
PlatformFileKind platform_file_kind(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return PlatformFileKind::missing;
    if (S_ISDIR(info.st_mode)) return PlatformFileKind::folder;
    return S_ISREG(info.st_mode) ? PlatformFileKind::regular : PlatformFileKind::other;
}

std::FILE* platform_open_regular_file(const std::string& path) {
    // A FIFO or device is never opened. Should the name change after the
    // test, O_NONBLOCK keeps the open from waiting for a FIFO's writer, and
    // the kind is checked again on what was opened.
    if (platform_file_kind(path) != PlatformFileKind::regular) return nullptr;
    int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    // The flag was wanted for the open alone; the stream is handed out in ordinary blocking mode.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(descriptor, "rb");
    // A stream that was made owns the descriptor and closes it with fclose; without one it must be
    // closed here.
    if (!file) close(descriptor);
    return file;
}

std::FILE* platform_create_regular_file(const std::string& path, const char* mode) {
    const PlatformFileKind kind = platform_file_kind(path);
    if (kind != PlatformFileKind::missing && kind != PlatformFileKind::regular) return nullptr;
    // O_NONBLOCK: a FIFO put in the file's place after the test fails to
    // open (no reader) or is refused below, instead of waiting.
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    struct stat info;
    // The file is emptied here and not with O_TRUNC at the open, so nothing is cut before it is
    // known to be a plain file. fdopen does not truncate, even with mode "w".
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || ftruncate(descriptor, 0) != 0) {
        close(descriptor);
        return nullptr;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(descriptor, mode);
    if (!file) close(descriptor);
    return file;
}

bool platform_is_folder(const std::string& path) { return platform_file_kind(path) == PlatformFileKind::folder; }

// `size` is left untouched when the result is false.
bool platform_file_size(const std::string& path, uint64_t& size) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

bool platform_remove_file(const std::string& path) { return unlink(path.c_str()) == 0; }

std::vector<std::string> platform_list_folder(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Without this test the subtraction below would wrap for a name shorter than the suffix
        // and point outside it.
        if (name.size() < suffix.size()) continue;
        // "frame_1.BMP" with ".bmp" compares from offset 11 - 4 = 7. An empty suffix compares two
        // empty strings, which match.
        if (strcasecmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) != 0) continue;
        names.push_back(name);
    }
    closedir(dir);
    return names;
}

std::string platform_program_path() {
    char buffer[4096];
    // readlink adds no ending zero, so one byte is held back for it.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return "marrowdeep";
    buffer[length] = 0;
    return buffer;
}

std::string platform_environment(const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be made from a null pointer, which getenv gives for an unset name.
    return value ? value : "";
}

double platform_seconds() {
    using namespace std::chrono;
    // The steady clock does not jump when the system's time is set, so differences between two
    // calls hold.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void platform_sleep_ms(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace {

// Changed on refusals only and not cleared by a success, so it means something just after a call
// that was refused.
thread_local HostRefusal last_refusal = HostRefusal::failed;

HostRefusal refusal_kind(int error) {
    switch (error) {
        case EBUSY:
        case ETXTBSY:
        case EAGAIN: return HostRefusal::in_use;  // EAGAIN: a mandatory lock
        case ENOSPC:
        case EDQUOT: return HostRefusal::disk_full;
        case EACCES:
        case EPERM:
        case EROFS: return HostRefusal::no_permission;
        default: return HostRefusal::failed;
    }
}

// A refusal gives the host's words for `error`; a made-up one does as a
// real one would.
PlainFile refused_with(int error, std::string& why) {
    // `error` came by value, so nothing called here can change which errno is reported.
    why = std::strerror(error);
    last_refusal = refusal_kind(error);
    return PlainFile::refused;
}

bool renaming_refused(const std::string& source, const std::string& target) {
    // Asked before the return line so that both names are put to platform_call_refused; inside the
    // || the source would be skipped whenever the target is refused.
    const bool source_refused = platform_call_refused(source, kPlatformRename);
    return platform_call_refused(target, kPlatformRename) || source_refused;
}

// The folder's names to the disk, after a rename in it: without this a
// power loss can undo the rename while the new file's bytes were flushed.
// The rename has been made by then, so a folder the host will not flush
// (some file systems cannot) leaves it to the host.
void flush_folder_of(const std::string& path) {
    const size_t separator = path.find_last_of('/');
    // "a.bin" gives ".", "/a.bin" gives "/" and "saves/a.bin" gives "saves".
    const std::string folder = separator == std::string::npos ? "." : separator == 0 ? "/" : path.substr(0, separator);
    if (platform_call_refused(folder, kPlatformFlush)) return;
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    // Only an interrupted flush is tried again; any other failure ends the loop and is let go.
    while (fsync(descriptor) != 0 && errno == EINTR) {
    }
    close(descriptor);
}

}  // namespace

HostRefusal platform_last_refusal() { return last_refusal; }

// A made-up refusal of a write to the folder's name is a disk without room.
bool platform_make_folder(const std::string& path, std::string* failure) {
    const bool refused = platform_call_refused(path, kPlatformWrite);
    if (!refused && mkdir(path.c_str(), 0777) == 0) return true;
    // errno is taken before platform_is_folder, whose stat may overwrite it.
    const int error = refused ? ENOSPC : errno;
    // mkdir fails with EEXIST for a folder that is already there, which counts as success, also
    // after a made-up refusal.
    if (platform_is_folder(path)) return true;
    std::string words;
    refused_with(error, words);
    // EEXIST here means something other than a folder has the name, ENOTDIR that a part of the
    // path above it is no folder. Both replace the words and the kind that refused_with has just
    // set.
    if (error == EEXIST || error == ENOTDIR) {
        words = "a file of that name is in the way";
        last_refusal = HostRefusal::in_the_way;
    }
    if (failure) *failure = words;
    return false;
}

bool platform_rename_keeping_target(const std::string& source, const std::string& target, std::string* why) {
    std::string words;
    // The program has one thread, so nothing takes the name between the
    // test and the rename.
    struct stat existing;
    // lstat sees a link itself, so even a dangling one counts as taken. Only ENOENT, a name that
    // is free, lets the chain go on to the rename, because rename would replace an existing file
    // without asking.
    if (lstat(target.c_str(), &existing) == 0) words = "the name is taken";
    else if (errno != ENOENT) words = std::strerror(errno);
    else if (renaming_refused(source, target)) refused_with(EBUSY, words);
    else if (std::rename(source.c_str(), target.c_str()) != 0) words = std::strerror(errno);
    else return true;
    if (why) *why = words;
    return false;
}

// `size` is written only when the result is done.
PlainFile platform_plain_file_at(const std::string& path, uint64_t* size) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? PlainFile::missing : PlainFile::refused;
    if (S_ISLNK(info.st_mode)) return PlainFile::link;
    if (!S_ISREG(info.st_mode)) return PlainFile::not_plain;
    if (size) *size = static_cast<uint64_t>(info.st_size);
    return PlainFile::done;
}

PlainFile platform_kept_file_at(const std::string& path, std::string& why) {
    if (platform_call_refused(path, kPlatformLook)) return refused_with(EACCES, why);
    struct stat info;
    // stat follows the link, so a link to a plain file is done and a dangling one is missing.
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? PlainFile::missing : refused_with(errno, why);
    return S_ISREG(info.st_mode) ? PlainFile::done : PlainFile::not_plain;
}

PlainFile platform_read_whole_file(const std::string& path, std::vector<uint8_t>& bytes, uint64_t limit,
                                   std::string& why, PlatformLinks links) {
    const bool follow_links = links == PlatformLinks::followed;
    bytes.clear();
    if (platform_call_refused(path, kPlatformOpen)) return refused_with(EAGAIN, why);
    // O_NOFOLLOW: a link at the name fails the open instead of being
    // followed; O_NONBLOCK: a FIFO put there never makes it wait.
    const int descriptor =
        open(path.c_str(), O_RDONLY | (follow_links ? 0 : O_NOFOLLOW) | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // Saved at once, and tested in order: ELOOP means a link at the name only when O_NOFOLLOW
        // was given. With links followed it is a chain the host gave up on, and so a refusal.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return PlainFile::missing;
        if (error == ELOOP && !follow_links) return PlainFile::link;
        return refused_with(error, why);
    }
    // The kind and size are taken from the open descriptor, so they describe the file that is read
    // even if the name changes meanwhile. Unless all three tests pass, the loop below does not
    // run.
    struct stat info;
    PlainFile result = PlainFile::done;
    if (fstat(descriptor, &info) != 0) result = refused_with(errno, why);
    else if (!S_ISREG(info.st_mode)) result = PlainFile::not_plain;
    else if (static_cast<uint64_t>(info.st_size) > limit) result = PlainFile::too_large;
    uint8_t block[16384];
    while (result == PlainFile::done) {
        const ssize_t got = read(descriptor, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result = refused_with(errno, why);
        } else if (got == 0) {
            break;
        } else if (platform_call_refused(path, kPlatformRead)) {
            result = refused_with(EAGAIN, why);  // part-way through the file, as a lock does
        } else if (bytes.size() + static_cast<uint64_t>(got) > limit) {
            // With a limit of 20000, a first read of 16384 fits, but 4000 more would make 20384
            // and stops here before they are stored.
            result = PlainFile::too_large;  // it grew while it was read
        } else {
            bytes.insert(bytes.end(), block, block + got);
        }
    }
    close(descriptor);
    // A failure part-way leaves no half-read file with the caller.
    if (result != PlainFile::done) bytes.clear();
    return result;
}

PlainFile platform_create_new_file(const std::string& path, PlatformNewFile& file, std::string& why) {
    // Sets the handle to -1 as well, so after any failure below platform_discard_new_file does
    // nothing.
    file = PlatformNewFile{path};
    const PlainFile at = platform_plain_file_at(path);
    if (at == PlainFile::link || at == PlainFile::not_plain) return at;
    // The old file has to go first, since O_EXCL fails on a name that exists.
    if (at == PlainFile::done && unlink(path.c_str()) != 0) return refused_with(errno, why);
    if (platform_call_refused(path, kPlatformOpen)) return refused_with(EAGAIN, why);
    // O_EXCL with O_NOFOLLOW: whatever took the name since (a link too) is
    // neither followed nor written.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // With O_CREAT, ENOENT is about the folder: missing means there is none to create the file in.
    if (descriptor < 0) return errno == ENOENT || errno == ENOTDIR ? PlainFile::missing : refused_with(errno, why);
    file.handle = descriptor;
    return PlainFile::done;
}

// On a refusal the file stays open with what was written so far; the caller still has to discard
// it. A size of 0 writes nothing and is done.
PlainFile platform_write_new_file(PlatformNewFile& file, const void* bytes, size_t size, std::string& why) {
    const uint8_t* from = static_cast<const uint8_t*>(bytes);
    for (size_t done = 0; done < size;) {
        if (platform_call_refused(file.path, kPlatformWrite)) return refused_with(ENOSPC, why);
        const ssize_t put = write(static_cast<int>(file.handle), from + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        // A write that takes nothing is treated as a full disk; going round again could loop for
        // ever.
        if (put <= 0) return refused_with(put < 0 ? errno : ENOSPC, why);
        // write may take less than it was given: of 10000 bytes with 4096 taken, the next round
        // starts at 4096 with 5904 left.
        done += static_cast<size_t>(put);
    }
    return PlainFile::done;
}

PlainFile platform_put_in_place(PlatformNewFile& file, const std::string& target, PlatformFlush flush,
                                std::string& why) {
    const int descriptor = static_cast<int>(file.handle);
    // The descriptor is closed below whatever happens, so the handle is given up now and a later
    // discard cannot close or remove anything.
    file.handle = -1;
    PlainFile result = PlainFile::done;
    if (flush == PlatformFlush::to_disk) {
        // The order is flush, close, rename, each step made only while `result` is done, except
        // for the close. A rename before the flush could leave the target's name on bytes that are
        // not on the disk yet.
        if (platform_call_refused(file.path, kPlatformFlush)) result = refused_with(EIO, why);
        while (result == PlainFile::done && fsync(descriptor) != 0)
            if (errno != EINTR) result = refused_with(errno, why);
    }
    // close can report a write error held back until then, so it counts as a failure, but it does
    // not hide an earlier one.
    if (close(descriptor) != 0 && result == PlainFile::done) result = refused_with(errno, why);
    if (result == PlainFile::done && renaming_refused(file.path, target)) result = refused_with(EBUSY, why);
    if (result == PlainFile::done && std::rename(file.path.c_str(), target.c_str()) != 0)
        result = refused_with(errno, why);
    if (result != PlainFile::done) {
        // Reached only before a successful rename, so the name is still the new file's and the
        // target is untouched.
        unlink(file.path.c_str());
        return result;
    }
    if (flush == PlatformFlush::to_disk) flush_folder_of(target);
    return PlainFile::done;
}

void platform_discard_new_file(PlatformNewFile& file) {
    // A file that was never opened, or has been through platform_put_in_place, has -1 here, and
    // its path is left alone.
    if (file.handle < 0) return;
    close(static_cast<int>(file.handle));
    file.handle = -1;
    unlink(file.path.c_str());
}

PlainFile platform_remove_plain_file(const std::string& path, std::string& why) {
    const PlainFile at = platform_plain_file_at(path);
    // A link, a folder or a missing name is reported as found and nothing is removed; `why` is
    // filled in only when unlink itself fails.
    if (at != PlainFile::done) return at;
    if (unlink(path.c_str()) != 0) return refused_with(errno, why);
    return PlainFile::done;
}
