// Storage files of the "/nvr" device as host files in the saves folder.
// Names come from the emulated program, so only plain file names are
// accepted; a write never grows the store past its capacity and replaces the
// host file only once the new contents are fully written.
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
#include "os9/path.h"
#include "os9/syscall.h"

namespace {

const char* const kConfigLines[] = {
    "0::RV=\"1.1\":",   "1:/cd:SP#27:",  "2:/ap:AD#27:",    "3:/vid:PL#2:LI=\"625\":TV:",
    "4:/nvr:SZ#8:",     "5:/ptr:CL=\"d\":", "6:CDDRIVE:SK#3:", "8:MONITOR:LI=\"625\":",
};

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

// The storage file name of an open path, taken again from the name it was
// opened by rather than from the stored host path, which a restored snapshot
// could have filled with anything. Empty when it is not a safe name.
std::string storage_name_of(const PathRecord& path) {
    std::string lowered;
    for (size_t i = 0; i < sizeof path.name && path.name[i]; i++)
        lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(path.name[i])));
    if (lowered.rfind("/nvr", 0) != 0) return {};
    std::string rest = lowered.substr(4);
    if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    return nvr_name_is_safe(rest.c_str()) ? rest : std::string{};
}

std::string temporary_path(const std::string& name) {
    // Outside the "nvr_" pattern, so free-space counting never sees it.
    return host_join_path(host_state.saves_folder, "nvrtmp_" + name);
}

bool read_whole_file(const std::string& host, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::FILE* f = platform_fopen(host, "rb");
    if (!f) return false;
    uint8_t block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + got);
    std::fclose(f);
    return true;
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
    std::string lowered;
    for (char c : name) lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t mark = lowered.rfind(kNvrMovedAsideMark);
    if (mark == std::string::npos) return false;
    const std::string rest = lowered.substr(mark + std::strlen(kNvrMovedAsideMark));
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

// Opens a storage file for a path being opened: 0 or an OS-9 error (216
// when there is no such file, 214 when there is one that cannot be opened:
// the game takes a missing store as leave to create a new one, which must
// never happen to a store the host only failed to open).
int nvr_open(PathRecord& path, const char* name, uint32_t, bool create) {
    if (!nvr_name_is_safe(name)) {
        log_message(1, "nvr: refused file name '%s'", name);
        return E_PathNotFound;
    }
    std::string host = nvr_host_path(name);
    if (host.size() >= sizeof path.host_path) return E_PathNotFound;
    if (create) before_host_change();
    std::FILE* f = platform_fopen(host, create ? "w+b" : "rb");
    if (!f) return errno == ENOENT ? E_PathNotFound : E_FileNotAccessible;
    std::fclose(f);
    path.has_host_file = 1;
    path.position = 0;
    return 0;
}

// The device itself (no host file) has nothing to read and takes writes
// without storing them.
int nvr_read(PathRecord& path, uint32_t address, uint32_t* count, bool line) {
    if (!path.has_host_file) return E_EOF;
    uint32_t n = 0;
    std::string name = storage_name_of(path);
    std::FILE* f = name.empty() ? nullptr : platform_fopen(nvr_host_path(name.c_str()), "rb");
    if (f) {
        if (std::fseek(f, static_cast<long>(path.position & 0x7FFFFFFF), SEEK_SET) == 0 &&
            path.position <= 0x7FFFFFFF) {
            while (n < *count) {
                int c = std::fgetc(f);
                if (c == EOF) break;
                cpu_write8(address + n, static_cast<uint32_t>(c));
                n++;
                if (line && c == 0x0D) break;
            }
        }
        std::fclose(f);
    }
    path.position += n;
    if (n == 0 && *count != 0) return E_EOF;
    *count = n;
    return 0;
}

int nvr_write(PathRecord& path, uint32_t address, uint32_t* count, bool line) {
    if (!path.has_host_file) return 0;
    std::string name = storage_name_of(path);
    if (name.empty()) return E_Write;
    uint32_t n = *count;
    if (line) {
        // A line longer than the address space could never fit anyway.
        for (n = 0; n < *count && n <= kMemorySize;)
            if (cpu_read8(address + n++) == 0x0D) break;
    }
    std::string host = nvr_host_path(name.c_str());
    std::vector<uint8_t> bytes;
    bool existed = read_whole_file(host, bytes);
    uint64_t old_size = bytes.size();
    uint64_t end = n == 0 ? old_size : uint64_t{path.position} + n;
    if (end > old_size) {
        // Growth must fit what the other files leave free; the configuration
        // file counts on its own against the whole capacity.
        uint64_t others = 0;
        if (name != "csd") {
            others = nvr_used_space();
            uint64_t own = existed ? old_size + kNvrFileOverhead : 0;
            others = others > own ? others - own : 0;
        }
        uint64_t limit = others + kNvrFileOverhead >= kNvrCapacity ? 0 : kNvrCapacity - kNvrFileOverhead - others;
        if (name == "csd") limit = kNvrCapacity;
        if (end > limit) return E_DeviceFull;
        bytes.resize(end, 0);
    }
    for (uint32_t i = 0; i < n; i++) bytes[path.position + i] = static_cast<uint8_t>(cpu_read8(address + i));

    before_host_change();
    std::string temporary = temporary_path(name);
    std::FILE* f = platform_fopen(temporary, "wb");
    if (!f) return E_Write;
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    written = std::fclose(f) == 0 && written;
    if (!written || !platform_replace_file(temporary, host)) {
        platform_remove_file(temporary);
        return E_Write;
    }
    path.position += n;
    *count = n;
    return 0;
}

}  // namespace

uint32_t nvr_file_size(const PathRecord& path) {
    std::string name = storage_name_of(path);
    if (name.empty()) return 0;
    uint64_t size = 0;
    if (!platform_file_size(nvr_host_path(name.c_str()), size)) return 0;
    return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
}

uint64_t nvr_used_space() {
    uint64_t sum = 0;
    for (const std::string& file : platform_list_folder(host_state.saves_folder, "")) {
        if (!has_prefix_ignoring_case(file, "nvr_") || ascii_equal_ignoring_case(file, "nvr_csd")) continue;
        if (nvr_is_moved_aside(file)) continue;  // kept for the player, no longer the store's
        uint64_t size = 0;  // stays 0 for what is not a plain file
        platform_file_size(host_join_path(host_state.saves_folder, file), size);
        sum += size + kNvrFileOverhead;
    }
    return sum;
}

uint32_t nvr_free_space() {
    uint64_t sum = nvr_used_space();
    return sum < kNvrCapacity ? static_cast<uint32_t>(kNvrCapacity - sum) : 0;
}

namespace {

// I$GetStt on a storage path; D1.w holds the code.
int nvr_getstat(PathRecord& path, uint32_t code) {
    switch (code) {
        case 0:
            cpu_fill_memory(cpu.a[0], 0, 128);
            return 0;
        case 0x43:
            cpu.d[2] = static_cast<int32_t>(nvr_free_space());
            return 0;
        case 2:
            if (!path.has_host_file) break;
            cpu.d[2] = static_cast<int32_t>(nvr_file_size(path));
            return 0;
        case 5:
            if (!path.has_host_file) break;
            cpu.d[2] = static_cast<int32_t>(path.position);
            return 0;
        case 6:
            if (!path.has_host_file) break;
            return path.position < nvr_file_size(path) ? 0 : static_cast<int>(E_EOF);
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
                     .read = nvr_read,
                     .write = nvr_write,
                     .seek = nvr_seek,
                     .getstat = nvr_getstat,
                     .setstat = nvr_setstat});
}

void nvr_write_config() {
    std::FILE* f = platform_fopen(nvr_host_path("csd"), "wb");
    if (!f) return;
    for (const char* line : kConfigLines) {
        std::fputs(line, f);
        std::fputc(0x0D, f);
    }
    std::fclose(f);
}

bool nvr_move_aside(const std::string& path_name, std::string& from, std::string& to) {
    from.clear();
    to.clear();
    if (!has_prefix_ignoring_case(path_name, "/nvr/")) return false;
    std::string name;
    for (size_t i = 5; i < path_name.size(); i++)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(path_name[i])));
    // A safe name has no folder separator, and the mark and a number only
    // add letters, digits, '.' and '-': the new name stays in the saves folder.
    if (!nvr_name_is_safe(name.c_str())) return false;
    from = "nvr_" + name;
    const std::string host = nvr_host_path(name.c_str());
    if (platform_file_kind(host) != PlatformFileKind::regular) return false;
    for (int n = 1; n <= kNvrMovedAsideNames; n++) {
        std::string candidate = from + kNvrMovedAsideMark;
        if (n > 1) {
            candidate += '-';
            candidate += std::to_string(n);
        }
        const std::string target = host_join_path(host_state.saves_folder, candidate);
        if (platform_file_kind(target) != PlatformFileKind::missing) continue;
        before_host_change();
        if (!platform_rename_keeping_target(host, target)) return false;
        to = candidate;
        return true;
    }
    return false;
}

uint32_t os9_i_delete(uint32_t after) {
    char name[128];
    os9_read_name(cpu.a[0], name, sizeof name);
    log_message(1, "I$Delete '%s'", name);
    if (!has_prefix_ignoring_case(name, "/nvr/")) return os9_fail(E_PathNotFound, after);
    std::string file;
    for (const char* c = name + 5; *c; c++) file += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    if (!nvr_name_is_safe(file.c_str())) return os9_fail(E_PathNotFound, after);
    before_host_change();
    platform_remove_file(nvr_host_path(file.c_str()));
    return os9_ok(after);
}
