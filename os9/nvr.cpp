// Storage files of the "/nvr" device as host files in the saves folder.
// Names come from the emulated program, so only plain file names are
// accepted, and the device opens, creates, moves and removes only plain files
// there, never through a link. A path reads and writes the bytes that were
// read whole when it opened (nvr_files); a write never grows the store past
// its capacity and replaces the host file only once the new contents are
// fully written. A created file appears only when the path that created it
// closes with every write done: until then it is "nvrnew_<name>", which a
// failed creation removes and the next creation replaces.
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
std::string new_file_of(const std::string& name) { return "nvrnew_" + name; }

// Whether an open path is making the storage file `name` anew (below).
bool being_made(const std::string& name) {
    for (const PathRecord& path : path_state.table)
        if (path.type == kPathStorage && path.has_host_file && path.disc_slot != 0 && storage_name_of(path) == name)
            return true;
    return false;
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

void (*nvr_host_change_ahead)() = nullptr;

namespace {

void before_host_change() {
    if (nvr_host_change_ahead) nvr_host_change_ahead();
}

// A storage path writes the file of its name or, from its I$Create until it
// closes, the new file it is making: PathRecord::disc_slot then holds the
// creation's number (copies made by I$Dup share it), 0 otherwise.
int32_t last_creation = 0;

std::string path_file(const PathRecord& path, const std::string& name) {
    return path.disc_slot != 0 ? new_file_of(name) : file_of(name);
}

void log_not_plain(const std::string& file, const std::string& why) {
    log_message(1, "nvr: %s is left alone: %s", file.c_str(), why.c_str());
}

// A creation that failed leaves nothing: its new file goes.
void abandon_creation(const std::string& name) {
    before_host_change();
    std::string why;
    if (!nvr_file_remove(new_file_of(name), why))
        log_message(1, "nvr: the unfinished %s could not be removed (%s)", new_file_of(name).c_str(), why.c_str());
}

int create_file(PathRecord& path, const std::string& name) {
    const std::string file = file_of(name);
    const PlainFile at = platform_plain_file_at(nvr_host_path(name.c_str()));
    if (at == PlainFile::link || at == PlainFile::not_plain) {
        log_not_plain(file, at == PlainFile::link ? "a link is there, and links are not followed"
                                                  : "something other than a plain file is there");
        return E_FileNotAccessible;
    }
    before_host_change();
    std::string why;
    switch (nvr_file_make_empty(new_file_of(name), why)) {
        case NvrFileState::ready: break;
        case NvrFileState::missing: return E_PathNotFound;  // no saves folder
        default:
            log_message(1, "nvr: %s could not be made (%s)", new_file_of(name).c_str(), why.c_str());
            return E_FileNotAccessible;
    }
    last_creation = last_creation == INT32_MAX ? 1 : last_creation + 1;
    path.disc_slot = last_creation;
    path.has_host_file = 1;
    path.position = 0;
    return 0;
}

// Opens a storage file for a path being opened: 0 or an OS-9 error (216
// when there is no such file, 214 when there is one that cannot be opened
// or read whole: the game takes a missing store as leave to create a new
// one, which must never happen to a store the host only failed to open).
// The file is read whole here; the path's reads come from those bytes.
int nvr_open(PathRecord& path, const char* name, uint32_t, bool create) {
    if (!nvr_name_is_safe(name)) {
        log_message(1, "nvr: refused file name '%s'", name);
        return E_PathNotFound;
    }
    if (nvr_host_path(name).size() >= sizeof path.host_path) return E_PathNotFound;
    if (nvr_file_held(file_of(name))) return E_FileNotAccessible;
    if (create) return create_file(path, name);
    const NvrFileView view = nvr_file_view(file_of(name), true);
    switch (view.state) {
        case NvrFileState::ready: break;
        case NvrFileState::missing: return E_PathNotFound;
        case NvrFileState::not_plain: log_not_plain(file_of(name), view.why); return E_FileNotAccessible;
        default: return E_FileNotAccessible;
    }
    path.disc_slot = 0;
    path.has_host_file = 1;
    path.position = 0;
    return 0;
}

// The bytes of a path's file; `error` is set when there are none to read:
// end of file for a file that is gone, a read error when the host refuses.
const std::vector<uint8_t>* path_bytes(const PathRecord& path, const std::string& name, uint32_t& error) {
    const NvrFileView view = nvr_file_view(path_file(path, name), false);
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
    const std::vector<uint8_t>* bytes = path_bytes(path, name, error);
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

// How many bytes a storage file may hold: what the other files leave free;
// the configuration file counts on its own against the whole capacity.
uint64_t room_for(const std::string& name) {
    if (name == "csd") return kNvrCapacity;
    uint64_t size = 0, own = 0;
    const std::string counted = being_made(name) ? new_file_of(name) : file_of(name);
    if (platform_plain_file_at(host_join_path(host_state.saves_folder, counted), &size) == PlainFile::done)
        own = size + kNvrFileOverhead;
    const uint64_t used = nvr_used_space();
    const uint64_t others = used > own ? used - own : 0;
    return others + kNvrFileOverhead >= kNvrCapacity ? 0 : kNvrCapacity - kNvrFileOverhead - others;
}

// A write changes the bytes read whole at the open and puts the whole file
// in place; it fails, leaving the file as it was, when those bytes cannot
// be had. A write that changes nothing leaves the host file alone.
int nvr_write(PathRecord& path, uint32_t address, uint32_t* count, bool line) {
    if (!path.has_host_file) return 0;
    const std::string name = storage_name_of(path);
    if (name.empty() || nvr_file_held(file_of(name))) return E_Write;
    uint32_t n = *count;
    if (line) {
        // A line longer than the address space could never fit anyway.
        for (n = 0; n < *count && n <= kMemorySize;)
            if (cpu_read8(address + n++) == 0x0D) break;
    }
    const std::string file = path_file(path, name);
    const NvrFileView view = nvr_file_view(file, false);
    if (view.state != NvrFileState::ready) {
        if (view.state != NvrFileState::missing)
            log_message(1, "nvr: %s was not written: it could not be read whole (%s); it is left as it was",
                        file.c_str(), view.why.c_str());
        if (path.disc_slot != 0) abandon_creation(name);
        return E_Write;
    }
    std::vector<uint8_t> bytes = *view.bytes;
    const uint64_t end = n == 0 ? bytes.size() : uint64_t{path.position} + n;
    if (end > bytes.size()) {
        if (end > room_for(name)) {
            if (path.disc_slot != 0) abandon_creation(name);
            return E_DeviceFull;
        }
        bytes.resize(end, 0);
    }
    for (uint32_t i = 0; i < n; i++) bytes[path.position + i] = static_cast<uint8_t>(cpu_read8(address + i));
    if (bytes != *view.bytes) {
        before_host_change();
        std::string why;
        if (!nvr_file_put(file, bytes, why)) {
            log_message(1, "nvr: %s could not be written (%s); it is left as it was", file.c_str(), why.c_str());
            if (path.disc_slot != 0) abandon_creation(name);
            return E_Write;
        }
    }
    path.position += n;
    *count = n;
    return 0;
}

// The last path of a creation closes: the new file takes the place of the
// file of its name, unless the creation failed and left nothing.
void nvr_close(PathRecord& path) {
    if (path.disc_slot == 0 || !path.has_host_file) return;
    const std::string name = storage_name_of(path);
    if (name.empty()) return;
    const std::string made = new_file_of(name);
    if (platform_plain_file_at(host_join_path(host_state.saves_folder, made)) != PlainFile::done) return;
    before_host_change();
    std::string why;
    if (nvr_file_held(file_of(name), &why) || !nvr_file_rename(made, file_of(name), why)) {
        log_message(1, "nvr: the new %s could not take its place (%s); it is not made", file_of(name).c_str(),
                    why.c_str());
        abandon_creation(name);
    }
}

}  // namespace

uint64_t nvr_used_space() {
    uint64_t sum = 0;
    for (const std::string& file : platform_list_folder(host_state.saves_folder, "")) {
        // A file being made counts as what it will be, in place of the one
        // it replaces; a new file left by an earlier run counts for nothing.
        if (has_prefix_ignoring_case(file, "nvrnew_")) {
            if (!being_made(lowered(file.substr(7)))) continue;
        } else {
            if (!has_prefix_ignoring_case(file, "nvr_") || ascii_equal_ignoring_case(file, "nvr_csd")) continue;
            if (nvr_is_moved_aside(file)) continue;  // kept for the player, no longer the store's
            if (being_made(lowered(file.substr(4)))) continue;
        }
        uint64_t size = 0;  // stays 0 for what is not a plain file
        platform_plain_file_at(host_join_path(host_state.saves_folder, file), &size);
        sum += size + kNvrFileOverhead;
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
            const std::vector<uint8_t>* bytes = name.empty() ? nullptr : path_bytes(path, name, error);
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

void nvr_start_run() {
    nvr_files_reset();
    std::vector<uint8_t> bytes;
    for (const char* line : kConfigLines) {
        bytes.insert(bytes.end(), line, line + std::strlen(line));
        bytes.push_back(0x0D);
    }
    std::string why;
    if (!nvr_file_put(file_of("csd"), bytes, why)) log_message(1, "nvr: nvr_csd could not be written (%s)", why.c_str());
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
        const std::string target = host_join_path(host_state.saves_folder, candidate);
        if (platform_plain_file_at(target) != PlainFile::missing) continue;
        before_host_change();
        std::string why;
        if (!platform_rename_keeping_target(host, target, &why)) {
            log_message(1, "nvr: %s could not be moved to %s (%s)", from.c_str(), candidate.c_str(), why.c_str());
            return false;
        }
        nvr_file_forget(from);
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
    file.clear();
    why.clear();
    const std::string name = storage_name_of(path_name);
    if (name.empty()) return false;
    file = file_of(name);
    if (nvr_file_held(file, &why)) return true;
    why = nvr_file_refusal(file);
    if (why.empty()) return false;
    nvr_file_hold(file, why);
    return true;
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
