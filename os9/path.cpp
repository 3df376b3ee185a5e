// The path table and the routing of path calls by the type each path got
// from its device name when it was opened. Paths belong to no process.
#include "os9/path.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/device_handlers.h"
#include "os9/drvsub.h"
#include "os9/nvr.h"
#include "os9/syscall.h"

PathRecord path_table[kPathSlots];

namespace {

constexpr uint32_t kConsoleTextMax = 511;

uint32_t d0_path() { return static_cast<uint32_t>(cpu.d[0]) & 0xFFFF; }
uint32_t d1_code() { return static_cast<uint32_t>(cpu.d[1]) & 0xFFFF; }

bool starts_with(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// What follows a device prefix, with one "/" after it skipped.
const char* rest_after(const char* lowered, size_t prefix_length) {
    const char* rest = lowered + prefix_length;
    return *rest == '/' ? rest + 1 : rest;
}

int first_free_path() {
    for (int i = kFirstUserPath; i < kPathSlots; i++)
        if (path_table[i].type == kPathFree) return i;
    return -1;
}

uint32_t finish(int result, uint32_t after) { return result ? os9_fail(static_cast<uint32_t>(result), after) : os9_ok(after); }

// A disc-file slot stays taken while any other open path still names it:
// closing one copy of a duplicated path must not hand the slot to a new file.
bool disc_slot_shared(int number, int32_t slot) {
    for (int i = 0; i < kPathSlots; i++)
        if (i != number && path_table[i].type == kPathDiscFile && path_table[i].disc_slot == slot) return true;
    return false;
}

uint32_t console_write(bool line, uint32_t after) {
    char text[kConsoleTextMax + 1];
    uint32_t count = static_cast<uint32_t>(cpu.d[1]);
    uint32_t n = 0;
    while (n < count && n < kConsoleTextMax) {
        uint8_t c = static_cast<uint8_t>(cpu_read8(cpu.a[0] + n));
        text[n++] = c == 0x0D ? '\n' : static_cast<char>(c);
        if (line && c == 0x0D) break;
    }
    text[n] = 0;
    log_message(1, "[console] %s", text);
    cpu.d[1] = static_cast<int32_t>(n);
    return os9_ok(after);
}

}  // namespace

void path_reset() {
    std::memset(path_table, 0, sizeof path_table);
    for (int i = 0; i < kFirstUserPath; i++) path_table[i].type = kPathConsole;
}

PathRecord* path_lookup(uint32_t number) {
    if (number >= kPathSlots || path_table[number].type == kPathFree) return nullptr;
    return &path_table[number];
}

int path_open(const char* name, uint32_t mode, bool create) {
    char lowered[128];
    size_t length = 0;
    for (; length < 127 && name[length]; length++)
        lowered[length] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[length])));
    lowered[length] = 0;
    int number = first_free_path();
    if (number < 0) return -static_cast<int>(E_PathFull);
    PathRecord& path = path_table[number];
    std::memset(&path, 0, sizeof path);
    std::snprintf(path.name, sizeof path.name, "%s", name);

    const char* disc_name = nullptr;
    if (starts_with(lowered, "/nvr")) {
        const char* rest = rest_after(lowered, 4);
        if (*rest == 0) {
            path.type = kPathStorage;
        } else if (nvr_open(path, rest, create) != 0) {
            std::memset(&path, 0, sizeof path);
            return -static_cast<int>(E_PathNotFound);
        }
    } else if (starts_with(lowered, "/vid") || starts_with(lowered, "/video") || starts_with(lowered, "/dev/vid")) {
        path.type = kPathVideo;
    } else if (starts_with(lowered, "/ptr") || starts_with(lowered, "/cdikeys") || starts_with(lowered, "/pt")) {
        path.type = kPathPointer;
    } else if (starts_with(lowered, "/ap") || starts_with(lowered, "/audio") || starts_with(lowered, "/adpcm")) {
        path.type = kPathAudio;
    } else if (starts_with(lowered, "/nil") || starts_with(lowered, "/term") || starts_with(lowered, "/t1")) {
        path.type = kPathNull;
    } else if (starts_with(lowered, "/kb")) {
        path.type = kPathKeyboard;
    } else if (starts_with(lowered, "/cd")) {
        const char* rest = rest_after(lowered, 3);
        if (*rest == 0)
            path.type = kPathAudio;
        else
            disc_name = rest;
    } else if (lowered[0] == '/') {
        log_message(1, "I$Open of unknown device '%s'", path.name);
        std::memset(&path, 0, sizeof path);
        return -static_cast<int>(E_PathNotFound);
    } else {
        disc_name = lowered;
    }
    if (disc_name) {
        int slot = cdfm_open(disc_name, mode);
        if (slot < 0) {
            std::memset(&path, 0, sizeof path);
            return -static_cast<int>(E_PathNotFound);
        }
        path.type = kPathDiscFile;
        path.disc_slot = slot;
    }
    return number;
}

uint32_t os9_i_open(uint32_t after, bool create) {
    char name[128];
    os9_read_name(cpu.a[0], name, sizeof name);
    uint32_t mode = static_cast<uint32_t>(cpu.d[0]) & 0xFF;
    int result = path_open(name, mode, create);
    log_message(1, "I$%s '%s' mode %x -> %d", create ? "Create" : "Open", name, mode, result);
    if (result < 0) return os9_fail(static_cast<uint32_t>(-result), after);
    os9_skip_name_a0();
    cpu.d[0] = result;
    return os9_ok(after);
}

uint32_t os9_i_dup(uint32_t after) {
    const PathRecord* source = path_lookup(d0_path());
    if (!source) return os9_fail(E_BadPath, after);
    int number = first_free_path();
    if (number < 0) return os9_fail(E_PathFull, after);
    path_table[number] = *source;
    cpu.d[0] = number;
    return os9_ok(after);
}

uint32_t os9_i_close(uint32_t after) {
    uint32_t number = d0_path();
    PathRecord* path = path_lookup(number);
    if (!path) return os9_fail(E_BadPath, after);
    if (path->type == kPathDiscFile && !disc_slot_shared(static_cast<int>(number), path->disc_slot))
        cdfm_close(path->disc_slot);
    if (number >= kFirstUserPath) std::memset(path, 0, sizeof *path);
    return os9_ok(after);
}

uint32_t os9_i_seek(uint32_t after) {
    uint32_t number = d0_path();
    if (number >= kPathSlots) return os9_fail(E_BadPath, after);
    PathRecord& path = path_table[number];
    if (path.type == kPathDiscFile)
        cdfm_set_position(path.disc_slot, static_cast<uint32_t>(cpu.d[1]));
    else if (path.type == kPathStorage)
        path.position = static_cast<uint32_t>(cpu.d[1]);
    return os9_ok(after);
}

uint32_t os9_i_read(uint32_t after, bool line) {
    PathRecord* path = path_lookup(d0_path());
    if (!path) return os9_fail(E_BadPath, after);
    uint32_t count = static_cast<uint32_t>(cpu.d[1]);
    int result;
    if (path->type == kPathDiscFile)
        result = cdfm_read(path->disc_slot, cpu.a[0], count, &count);
    else if (path->type == kPathStorage && path->has_host_file)
        result = nvr_read(*path, cpu.a[0], &count, line);
    else
        result = E_EOF;
    if (result == 0) cpu.d[1] = static_cast<int32_t>(count);
    return finish(result, after);
}

uint32_t os9_i_write(uint32_t after, bool line) {
    PathRecord* path = path_lookup(d0_path());
    if (!path) return os9_fail(E_BadPath, after);
    if (path->type == kPathConsole) return console_write(line, after);
    if (path->type == kPathStorage && path->has_host_file) {
        uint32_t count = static_cast<uint32_t>(cpu.d[1]);
        int result = nvr_write(*path, cpu.a[0], &count, line);
        if (result == 0) cpu.d[1] = static_cast<int32_t>(count);
        return finish(result, after);
    }
    return os9_ok(after);
}

uint32_t path_getstat(uint32_t number, uint32_t after) {
    PathRecord* path = path_lookup(number);
    if (!path) return os9_fail(E_BadPath, after);
    uint32_t code = d1_code();
    int result;
    switch (path->type) {
        case kPathConsole:
        case kPathNull:
        case kPathKeyboard:
            if (code == 0) {
                cpu_fill_memory(cpu.a[0], 0, 128);
                result = 0;
            } else {
                result = code == 1 ? E_NotReady : E_UnkSvc;
            }
            break;
        case kPathDiscFile:
            result = 0;
            if (code == 2) {
                cpu.d[2] = static_cast<int32_t>(cdfm_file_size(path->disc_slot));
            } else if (code == 5) {
                cpu.d[2] = static_cast<int32_t>(cdfm_get_position(path->disc_slot));
            } else if (code == 6) {
                if (cdfm_get_position(path->disc_slot) >= cdfm_file_size(path->disc_slot))
                    result = E_EOF;
                else
                    cpu.d[1] = 0;
            } else {
                result = cdfm_getstat(code);
            }
            break;
        case kPathStorage: result = nvr_getstat(*path, code); break;
        case kPathVideo:
        case kPathPointer: result = video_getstat(code); break;
        case kPathAudio: result = audio_getstat(code); break;
        default: result = E_BadPath; break;  // a type no open gives
    }
    return finish(result, after);
}

uint32_t path_setstat(uint32_t number, uint32_t after) {
    PathRecord* path = path_lookup(number);
    if (!path) return os9_fail(E_BadPath, after);
    uint32_t code = d1_code();
    int result = 0;
    switch (path->type) {
        case kPathVideo:
        case kPathPointer: {
            uint32_t function = static_cast<uint32_t>(cpu.d[2]) & 0xFFFF;
            if (code == 0x5A)
                result = drvsub_install(number);
            else if (drvsub_module && function >= kDrvsubFirstFunction && function <= kDrvsubLastFunction)
                result = drvsub_call_setstat(number);
            else
                result = video_setstat(code);
            break;
        }
        case kPathDiscFile: result = cdfm_setstat(path->disc_slot, code); break;
        case kPathStorage:
            if (code != 0 && code != 2) log_message(1, "SetStt %x on nvr path", code);
            break;
        case kPathAudio: result = audio_setstat(code); break;
        case kPathConsole:
        case kPathNull:
        case kPathKeyboard: break;
        default: result = E_BadPath; break;
    }
    return finish(result, after);
}

uint32_t os9_i_getstt(uint32_t after) { return path_getstat(d0_path(), after); }
uint32_t os9_i_setstt(uint32_t after) { return path_setstat(d0_path(), after); }
