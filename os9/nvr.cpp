// Storage files of the "/nvr" device as host files in the saves folder.
// Names come from the emulated program, so only plain file names are
// accepted, and the device opens, creates, moves and removes only plain files
// there, never through a link. A path reads the bytes that were read whole
// when it opened and writes into them (nvr_files); the file is put in place
// whole, once the paths that changed it have closed. A write never grows the
// store past its capacity. A created file appears only then, and only when
// every write to it was done: a failed creation leaves nothing.
#include "os9/nvr.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/host.h"
#include "base/log.h"
#include "base/platform.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/device.h"
#include "os9/nvr_files.h"
#include "os9/path.h"
#include "os9/syscall.h"

namespace {

const char* const kConfigLines[] = {
    "0::RV=\"1.1\":",   "1:/cd:SP#27:",  "2:/ap:AD#27:",    "3:/vid:PL#2:LI=\"625\":TV:",
    "4:/nvr:SZ#8:",     "5:/ptr:CL=\"d\":", "6:CDDRIVE:SK#3:", "8:MONITOR:LI=\"625\":",
};

std::string lowered(const std::string& text) {
    std::string result;
    for (char c : text) result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

bool ascii_equal_ignoring_case(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; i++)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool has_prefix_ignoring_case(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    return text.size() >= n && ascii_equal_ignoring_case(text.substr(0, n), prefix);
}

// The storage file name of an OS-9 path name: what follows "/nvr" and one
// "/", lower-cased; empty when it is not a safe name.
std::string storage_name_in(const char* path_name, size_t size) {
    size_t length = 0;
    while (length < size && path_name[length]) length++;
    const std::string name = lowered(std::string(path_name, length));
    if (name.rfind("/nvr", 0) != 0) return {};
    std::string rest = name.substr(4);
    if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    return nvr_name_is_safe(rest.c_str()) ? rest : std::string{};
}

// The storage file name of an open path, taken again from the name it was
// opened by rather than from the stored host path, which a restored snapshot
// could have filled with anything. Empty when it is not a safe name.
std::string storage_name_of(const PathRecord& path) { return storage_name_in(path.name, sizeof path.name); }

// The name "/nvr/<name>" as the emulated program passes it to I$Delete or a
// declared change: the storage file name, or empty.
std::string storage_name_of(const std::string& path_name) {
    if (!has_prefix_ignoring_case(path_name, "/nvr/")) return {};
    return storage_name_in(path_name.c_str(), path_name.size());
}

std::string file_of(const std::string& name) { return "nvr_" + name; }

// The host file of the storage file that the OS-9 path name names, for the
// declared changes' hooks; false (and `file` empty) when it names none.
bool file_named(const std::string& path_name, std::string& file) {
    const std::string name = storage_name_of(path_name);
    file = name.empty() ? std::string{} : file_of(name);
    return !name.empty();
}

}  // namespace

bool nvr_name_is_safe(const char* name) {
    size_t n = std::strlen(name);
    if (n == 0 || n > kNvrNameMax) return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    // Some hosts drop a trailing dot, which would make two names one file.
    if (name[n - 1] == '.') return false;
    for (size_t i = 0; i < n; i++) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    }
    return !nvr_is_moved_aside(name);
}

bool nvr_is_moved_aside(const std::string& name) {
    const std::string text = lowered(name);
    const size_t mark = text.rfind(kNvrMovedAsideMark);
    if (mark == std::string::npos) return false;
    const std::string rest = text.substr(mark + std::strlen(kNvrMovedAsideMark));
    if (rest.empty()) return true;
    if (rest.size() < 2 || rest[0] != '-') return false;
    for (size_t i = 1; i < rest.size(); i++)
        if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    return true;
}

std::string nvr_host_path(const char* name) { return host_join_path(host_state.saves_folder, std::string("nvr_") + name); }

void (*nvr_host_event_ahead)() = nullptr;

namespace {

void before_host_change() {
    if (nvr_host_event_ahead) nvr_host_event_ahead();
}

void log_not_plain(const std::string& file, const std::string& why) {
    log_message(1, "nvr: %s is left alone: %s", file.c_str(), why.c_str());
}

// A file held back for the run refuses every call; what refused it is what
// kept the device from it this time too.
bool note_if_held(const std::string& file) {
    std::string why, words;
    if (!nvr_file_held(file, &why, &words)) return false;
    nvr_file_note_failure(file, file + " is held back for this run: " + why, words);
    return true;
}

// Whether another open path than `except` names the storage file `name`.
bool open_elsewhere(const std::string& name, const PathRecord* except) {
    for (const PathRecord& path : path_state.table)
        if (&path != except && path.type == kPathStorage && path.has_host_file && storage_name_of(path) == name)
            return true;
    return false;
}

// Changes wait only while a path of their file is open: those of a file no
// path names any more (a save state loaded over the paths that made them)
// are dropped, so that a later open reads what the host holds.
void forget_stale_changes() {
    for (const NvrWaiting& waiting : nvr_files_waiting())
        if (!open_elsewhere(waiting.file.substr(4), nullptr)) nvr_file_forget(waiting.file);
}

// Opens a storage file for a path being opened: 0 or an OS-9 error (216
// when there is no such file, 214 when there is one that cannot be opened
// or read whole: the game takes a missing store as leave to create a new
// one, which must never happen to a store the host only failed to open).
// The file is read whole here; the path's reads come from those bytes.
// I$Create starts the file anew, which appears on the host when its paths
// have closed.
int nvr_open(PathRecord& path, const char* name, uint32_t, bool create) {
    if (!nvr_name_is_safe(name)) {
        log_message(1, "nvr: refused file name '%s'", name);
        return E_PathNotFound;
    }
    const std::string file = file_of(name);
    if (note_if_held(file)) return E_FileNotAccessible;
    forget_stale_changes();
    if (create) {
        const PlainFile at = platform_plain_file_at(nvr_host_path(name));
        if (at == PlainFile::link || at == PlainFile::not_plain) {
            log_not_plain(file, at == PlainFile::link ? "a link is there, and links are not followed"
                                                      : "something other than a plain file is there");
            return E_FileNotAccessible;
        }
        before_host_change();
        nvr_file_start(file);
    } else {
        const NvrFileView view = nvr_file_view(file, true);
        switch (view.state) {
            case NvrFileState::ready: break;
            case NvrFileState::missing: return E_PathNotFound;
            case NvrFileState::not_plain: log_not_plain(file, view.why); return E_FileNotAccessible;
            default: return E_FileNotAccessible;
        }
    }
    nvr_file_clear_failure(file);
    path.has_host_file = 1;
    path.position = 0;
    return 0;
}

// The bytes of a path's file; `error` is set when there are none to read:
// end of file for a file that is gone, a read error when the host refuses.
const std::vector<uint8_t>* path_bytes(const std::string& name, uint32_t& error) {
    const NvrFileView view = nvr_file_view(file_of(name), false);
    error = view.state == NvrFileState::ready     ? 0u
            : view.state == NvrFileState::missing ? static_cast<uint32_t>(E_EOF)
                                                  : static_cast<uint32_t>(E_Read);
    return view.bytes;
}

// The device itself (no host file) has nothing to read and takes writes
// without storing them.
int nvr_read(PathRecord& path, uint32_t address, uint32_t* count, bool line) {
    if (!path.has_host_file) return E_EOF;
    const std::string name = storage_name_of(path);
    if (name.empty()) return E_EOF;
    uint32_t error = 0;
    const std::vector<uint8_t>* bytes = path_bytes(name, error);
    if (!bytes) return static_cast<int>(error);
    uint32_t n = 0;
    while (n < *count && uint64_t{path.position} + n < bytes->size()) {
        const uint8_t c = (*bytes)[path.position + n];
        cpu_write8(address + n, c);
        n++;
        if (line && c == 0x0D) break;
    }
    path.position += n;
    if (n == 0 && *count != 0) return E_EOF;
    *count = n;
    return 0;
}

// The size a storage file takes of the store: what waits to be put, else
// what the host holds; 0 when neither.
bool counted_size(const std::string& name, uint64_t& size) {
    for (const NvrWaiting& waiting : nvr_files_waiting())
        if (waiting.file == file_of(name) && !waiting.abandoned) {
            size = waiting.size;
            return true;
        }
    return platform_plain_file_at(nvr_host_path(name.c_str()), &size) == PlainFile::done;
}

// How many bytes a storage file may hold: what the other files leave free;
// the configuration file counts on its own against the whole capacity.
uint64_t room_for(const std::string& name) {
    if (name == "csd") return kNvrCapacity;
    uint64_t size = 0;
    const uint64_t own = counted_size(name, size) ? size + kNvrFileOverhead : 0;
    const uint64_t used = nvr_used_space();
    const uint64_t others = used > own ? used - own : 0;
    return others + kNvrFileOverhead >= kNvrCapacity ? 0 : kNvrCapacity - kNvrFileOverhead - others;
}

// A write changes the bytes read whole at the open, which are put in place
// when the paths close; it fails, changing nothing, when those bytes cannot
// be had. A failed write to a file being made ends its making: a failed
// creation leaves nothing.
int nvr_write(PathRecord& path, uint32_t address, uint32_t* count, bool line) {
    if (!path.has_host_file) return 0;
    const std::string name = storage_name_of(path);
    if (name.empty() || note_if_held(file_of(name))) return E_Write;
    uint32_t n = *count;
    if (line) {
        // A line longer than the address space could never fit anyway.
        for (n = 0; n < *count && n <= kMemorySize;)
            if (cpu_read8(address + n++) == 0x0D) break;
    }
    const std::string file = file_of(name);
    NvrFileView view = nvr_file_view(file, false);
    if (view.state != NvrFileState::ready) {
        if (view.state != NvrFileState::missing)
            log_message(1, "nvr: %s was not written: it could not be read whole (%s); it is left as it was",
                        file.c_str(), view.why.c_str());
        return E_Write;
    }
    const uint64_t end = n == 0 ? view.bytes->size() : uint64_t{path.position} + n;
    const bool grows = end > view.bytes->size();
    if (grows && end > room_for(name)) {
        if (nvr_file_being_made(file)) {
            nvr_file_note_making_failure(file, "the storage device is full", kNvrFullWords);
            before_host_change();
            nvr_file_abandon(file);
        } else {
            nvr_file_note_failure(file, "the storage device is full", kNvrFullWords);
        }
        return E_DeviceFull;
    }
    if (grows) view = nvr_file_view(file, false);  // the bytes again: measuring the room forgets stale files
    // Bytes the file holds already change nothing (the check word a close
    // writes back after a read): the host file is left alone.
    bool same = !grows;
    for (uint32_t i = 0; same && i < n; i++) same = (*view.bytes)[path.position + i] == cpu_read8(address + i);
    if (!same) {
        before_host_change();
        std::vector<uint8_t>& bytes = nvr_file_change(file);
        if (grows) bytes.resize(end, 0);
        for (uint32_t i = 0; i < n; i++) bytes[path.position + i] = static_cast<uint8_t>(cpu_read8(address + i));
    }
    path.position += n;
    *count = n;
    return 0;
}

// The last path of a file closes: what its paths changed is put in place. A
// failure leaves the host file as it was and is the close's.
int nvr_close(PathRecord& path) {
    if (!path.has_host_file) return 0;
    const std::string name = storage_name_of(path);
    if (name.empty() || !nvr_file_changed(file_of(name)) || open_elsewhere(name, &path)) return 0;
    before_host_change();
    const bool made = nvr_file_being_made(file_of(name));
    std::string why;
    if (nvr_file_put_changes(file_of(name), why)) return 0;
    log_message(1, made ? "nvr: the new %s could not be written (%s); nothing is left of it"
                        : "nvr: %s could not be written (%s); it is left as it was",
                file_of(name).c_str(), why.c_str());
    return E_Write;
}

}  // namespace

bool nvr_path_bytes(const PathRecord& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const std::string name = path.type == kPathStorage && path.has_host_file ? storage_name_of(path) : std::string{};
    uint32_t error = 0;
    const std::vector<uint8_t>* known = name.empty() ? nullptr : path_bytes(name, error);
    if (known) bytes = *known;
    return known != nullptr;
}

uint64_t nvr_used_space() {
    uint64_t sum = 0;
    forget_stale_changes();
    const std::vector<NvrWaiting> waiting = nvr_files_waiting();
    const auto counted = [&](const std::string& file, uint64_t size) {
        if (ascii_equal_ignoring_case(file, "nvr_csd") || nvr_is_moved_aside(file)) return;
        sum += size + kNvrFileOverhead;
    };
    // What waits to be put counts as it will be.
    for (const NvrWaiting& file : waiting)
        if (!file.abandoned) counted(file.file, file.size);
    for (const std::string& file : platform_list_folder(host_state.saves_folder, "")) {
        if (!has_prefix_ignoring_case(file, "nvr_")) continue;
        bool waits = false;
        for (const NvrWaiting& w : waiting)
            waits = waits || (!w.abandoned && ascii_equal_ignoring_case(file, w.file.c_str()));
        if (waits) continue;
        uint64_t size = 0;  // stays 0 for what is not a plain file
        platform_plain_file_at(host_join_path(host_state.saves_folder, file), &size);
        counted(file, size);
    }
    return sum;
}

uint32_t nvr_free_space() {
    uint64_t sum = nvr_used_space();
    return sum < kNvrCapacity ? static_cast<uint32_t>(kNvrCapacity - sum) : 0;
}

namespace {

// I$GetStt on a storage path; D1.w holds the code. The size is that of the
// bytes the path reads.
int nvr_getstat(PathRecord& path, uint32_t code) {
    const std::string name = path.has_host_file ? storage_name_of(path) : std::string{};
    uint32_t error = 0;
    switch (code) {
        case 0:
            cpu_fill_memory(cpu.a[0], 0, 128);
            return 0;
        case 0x43:
            cpu.d[2] = static_cast<int32_t>(nvr_free_space());
            return 0;
        case 2:
        case 6: {
            if (!path.has_host_file) break;
            const std::vector<uint8_t>* bytes = name.empty() ? nullptr : path_bytes(name, error);
            if (error != 0 && error != E_EOF) return static_cast<int>(error);
            const uint64_t size = bytes ? bytes->size() : 0;
            if (code == 6) return path.position < size ? 0 : static_cast<int>(E_EOF);
            cpu.d[2] = static_cast<int32_t>(size > 0xFFFFFFFFu ? 0xFFFFFFFFu : size);
            return 0;
        }
        case 5:
            if (!path.has_host_file) break;
            cpu.d[2] = static_cast<int32_t>(path.position);
            return 0;
    }
    log_message(1, "GetStt %x on nvr path", code);
    return E_UnkSvc;
}

// Set-status calls are accepted and change nothing.
int nvr_setstat(PathRecord&, uint32_t code) {
    if (code != 0 && code != 2) log_message(1, "SetStt %x on nvr path", code);
    return 0;
}

void nvr_seek(PathRecord& path, uint32_t position) { path.position = position; }

}  // namespace

void nvr_register_device() {
    device_register({.name = "nvr",
                     .path_type = kPathStorage,
                     .prefixes = {"/nvr"},
                     .takes_file_names = true,
                     .device_type = kPathStorage,
                     .open = nvr_open,
                     .close = nvr_close,
                     .read = nvr_read,
                     .write = nvr_write,
                     .seek = nvr_seek,
                     .getstat = nvr_getstat,
                     .setstat = nvr_setstat});
}

// What kept the configuration from the host at this run's start, in the
// player's words; empty when it was written.
static std::string configuration_refused_words;

bool nvr_configuration_refused(std::string* words) {
    if (words) *words = configuration_refused_words;
    return !configuration_refused_words.empty();
}

void nvr_start_run() {
    nvr_files_reset();
    configuration_refused_words.clear();
    std::vector<uint8_t> bytes;
    for (const char* line : kConfigLines) {
        bytes.insert(bytes.end(), line, line + std::strlen(line));
        bytes.push_back(0x0D);
    }
    // The game cannot start without it, and nothing of the player's is in
    // it: what the host would not take is kept for the run.
    std::string why;
    if (nvr_file_put(file_of("csd"), bytes, why)) return;
    std::string noted;
    if (!nvr_file_failure(file_of("csd"), noted, configuration_refused_words) || configuration_refused_words.empty())
        configuration_refused_words = kSavesDiskError;
    nvr_file_keep(file_of("csd"), bytes);
    log_message(1, "nvr: nvr_csd could not be written (%s); the configuration is kept for this run", why.c_str());
}

bool nvr_move_aside(const std::string& path_name, std::string& from, std::string& to) {
    from.clear();
    to.clear();
    // A safe name has no folder separator, and the mark and a number only
    // add letters, digits, '.' and '-': the new name stays in the saves folder.
    const std::string name = storage_name_of(path_name);
    if (name.empty()) return false;
    from = file_of(name);
    if (nvr_file_held(from)) return false;
    const std::string host = nvr_host_path(name.c_str());
    const PlainFile at = platform_plain_file_at(host);
    if (at == PlainFile::link) log_not_plain(from, "a link is there, and links are not moved");
    if (at != PlainFile::done) return false;
    for (int n = 1; n <= kNvrMovedAsideNames; n++) {
        std::string candidate = from + kNvrMovedAsideMark;
        if (n > 1) {
            candidate += '-';
            candidate += std::to_string(n);
        }
        // Anything at the name takes it: a file, a folder, a link that leads
        // nowhere.
        if (platform_plain_file_at(host_join_path(host_state.saves_folder, candidate)) != PlainFile::missing) continue;
        before_host_change();
        std::string why;
        if (!nvr_file_move(from, candidate, why)) {
            log_message(1, "nvr: %s could not be moved to %s (%s)", from.c_str(), candidate.c_str(), why.c_str());
            return false;
        }
        to = candidate;
        return true;
    }
    // The folder by its role, not its path: a run's lines are the same
    // wherever the program lies.
    log_message(1, "nvr: %s could not be moved aside: every name from %s%s to %s%s-%d is taken in the saves "
                "folder (where this log is); remove or rename some there", from.c_str(), from.c_str(),
                kNvrMovedAsideMark, from.c_str(), kNvrMovedAsideMark, kNvrMovedAsideNames);
    return false;
}

bool nvr_hold_if_refused(const std::string& path_name, std::string& file, std::string& why) {
    why.clear();
    if (!file_named(path_name, file)) return false;
    if (nvr_file_held(file, &why)) return true;
    std::string words;
    if (!nvr_file_refusal(file, why, words)) return false;
    nvr_file_hold(file, why, words);
    return true;
}

bool nvr_hold(const std::string& path_name, const std::string& why, std::string& file) {
    if (!file_named(path_name, file)) return false;
    if (!nvr_file_held(file)) nvr_file_hold(file, why, kNvrNotOpenedWords);
    note_if_held(file);
    return true;
}

bool nvr_is_held(const std::string& path_name) {
    std::string file;
    return file_named(path_name, file) && nvr_file_held(file);
}

bool nvr_last_failure(const std::string& path_name, std::string& file, std::string& why, std::string& words) {
    return file_named(path_name, file) && nvr_file_failure(file, why, words);
}

uint32_t os9_i_delete(uint32_t after) {
    char name[128];
    os9_read_name(cpu.a[0], name, sizeof name);
    log_message(1, "I$Delete '%s'", name);
    const std::string file = storage_name_of(std::string(name));
    if (file.empty()) return os9_fail(E_PathNotFound, after);
    if (nvr_file_held(file_of(file))) return os9_fail(E_FileNotAccessible, after);
    const PlainFile at = platform_plain_file_at(nvr_host_path(file.c_str()));
    if (at == PlainFile::missing) return os9_ok(after);
    if (at == PlainFile::link || at == PlainFile::not_plain) {
        log_not_plain(file_of(file), at == PlainFile::link ? "a link is there, and links are not removed"
                                                          : "something other than a plain file is there");
        return os9_fail(E_FileNotAccessible, after);
    }
    before_host_change();
    std::string why;
    if (!nvr_file_remove(file_of(file), why)) {
        log_message(1, "nvr: %s could not be removed (%s)", file_of(file).c_str(), why.c_str());
        return os9_fail(E_FileNotAccessible, after);
    }
    return os9_ok(after);
}
