// The path table and the routing of path calls to the device of the type
// each path got from its name when it was opened. Paths belong to no process.
#include "os9/path.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/device.h"
#include "os9/drvsub.h"
#include "os9/native_call.h"
#include "os9/syscall.h"

// Each call takes its path number from D0, finds the record in the shared table and hands the work
// to the device entry matching the record's type. Opening picks a free slot, resolves the name to
// a device and sets the type that later calls route by; closing clears the slot for reuse. Device
// functions give 0 or a positive error code, which becomes the emulated call's outcome. Paths
// below kFirstUserPath belong to the console and are never handed out or freed.
PathState path_state;

namespace {

// Path numbers and function codes are word values, so the upper half of the register is dropped:
// D0 = 0x00010003 names path 3.
uint32_t d0_path() { return static_cast<uint32_t>(cpu.d[0]) & 0xFFFF; }
uint32_t d1_code() { return static_cast<uint32_t>(cpu.d[1]) & 0xFFFF; }

// Gives the lowest free number, or -1 when the table is full. It reserves nothing: the slot stays
// free until its type is set.
int first_free_path() {
    for (int i = kFirstUserPath; i < kPathSlots; i++)
        if (path_state.table[i].type == kPathFree) return i;
    return -1;
}

uint32_t finish(int result, uint32_t after) { return result ? os9_fail(static_cast<uint32_t>(result), after) : os9_ok(after); }

// I$Dup copies a record, so several paths can name one device slot (a disc
// file): the device closes it only with the last of them, so that closing one
// copy never hands the slot to a new file.
bool slot_shared(int number, const PathRecord& path) {
    // The path itself is skipped, as it would match its own slot. With paths 3 and 4 both on slot
    // 2, closing 3 finds 4 and leaves the slot open; closing 4 then finds no other and closes it.
    for (int i = 0; i < kPathSlots; i++)
        if (i != number && path_state.table[i].type == path.type && path_state.table[i].disc_slot == path.disc_slot)
            return true;
    return false;
}

// Opens the file `name` of a device of files into `path`; 0 or an error.
int open_file(const DeviceEntry& device, PathRecord& path, const char* name, uint32_t mode, bool create) {
    // The type is set only after the device accepts the file, so a refused open leaves the record
    // marked free.
    int result = device.open ? device.open(path, name, mode, create) : static_cast<int>(E_PathNotFound);
    if (result == 0) path.type = device.path_type;
    return result;
}

}  // namespace

// Zeroing the table frees every slot, which relies on kPathFree being 0; the console paths are
// then marked so they work without being opened.
void path_reset() {
    std::memset(&path_state, 0, sizeof path_state);
    for (int i = 0; i < kFirstUserPath; i++) path_state.table[i].type = kPathConsole;
}

PathRecord* path_lookup(uint32_t number) {
    if (number >= kPathSlots || path_state.table[number].type == kPathFree) return nullptr;
    return &path_state.table[number];
}

// Returns the new path number, or the error code negated. Devices are matched, and files opened,
// by a lower-cased copy cut at 127 characters, while the record keeps the name as the caller spelt
// it.
int path_open(const char* name, uint32_t mode, bool create) {
    char lowered[128];
    size_t length = 0;
    for (; length < 127 && name[length]; length++)
        lowered[length] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[length])));
    lowered[length] = 0;
    int number = first_free_path();
    if (number < 0) return -static_cast<int>(E_PathFull);
    PathRecord& path = path_state.table[number];
    std::memset(&path, 0, sizeof path);
    std::snprintf(path.name, sizeof path.name, "%s", name);

    int result = 0;
    const char* rest = nullptr;
    if (const DeviceEntry* device = device_for_name(lowered, &rest)) {
        if (!device->takes_file_names)
            path.type = device->path_type;
        else if (*rest == 0)  // the device of files itself
            path.type = device->device_type;
        else
            result = open_file(*device, path, rest, mode, create);
    } else if (lowered[0] == '/') {
        // An unknown name with a leading slash fails here, so it is never tried as a bare file
        // name.
        log_message(1, "I$Open of unknown device '%s'", path.name);
        result = E_PathNotFound;
    } else if (const DeviceEntry* files = device_for_bare_names()) {
        result = open_file(*files, path, lowered, mode, create);
    } else {
        result = E_PathNotFound;
    }
    if (result != 0) {
        // Whatever the device left in the record is wiped, so the slot can be used by the next
        // open.
        std::memset(&path, 0, sizeof path);
        return -result;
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
    // A0 and D0 change only on success; a failed open leaves the caller's name pointer where it
    // was.
    os9_skip_name_a0();
    cpu.d[0] = result;
    return os9_ok(after);
}

uint32_t os9_i_dup(uint32_t after) {
    const PathRecord* source = path_lookup(d0_path());
    if (!source) return os9_fail(E_BadPath, after);
    int number = first_free_path();
    if (number < 0) return os9_fail(E_PathFull, after);
    // The whole record is copied, so later changes to one path's record do not show in the other,
    // though both still name the same device slot.
    path_state.table[number] = *source;
    cpu.d[0] = number;
    return os9_ok(after);
}

uint32_t os9_i_close(uint32_t after) {
    uint32_t number = d0_path();
    PathRecord* path = path_lookup(number);
    if (!path) return os9_fail(E_BadPath, after);
    const DeviceEntry* device = device_for_type(path->type);
    int result = 0;
    // A device without slots is closed for every path; one with slots only when no other path
    // shares the slot.
    if (device && device->close && (device->slot_count == 0 || !slot_shared(static_cast<int>(number), *path)))
        result = device->close(*path);
    // The path is freed even when the device reports an error, so a failed close cannot be
    // repeated on it. Console paths keep their record.
    if (number >= kFirstUserPath) std::memset(path, 0, sizeof *path);
    return finish(result, after);
}

uint32_t os9_i_seek(uint32_t after) {
    uint32_t number = d0_path();
    if (number >= kPathSlots) return os9_fail(E_BadPath, after);
    PathRecord& path = path_state.table[number];
    const DeviceEntry* device = device_for_type(path.type);
    // A device with no seek function ignores the call, which still succeeds.
    if (device && device->seek) device->seek(path, static_cast<uint32_t>(cpu.d[1]));
    return os9_ok(after);
}

uint32_t os9_i_read(uint32_t after, bool line) {
    PathRecord* path = path_lookup(d0_path());
    if (!path) return os9_fail(E_BadPath, after);
    const DeviceEntry* device = device_for_type(path->type);
    uint32_t count = static_cast<uint32_t>(cpu.d[1]);
    // The count goes in as the size asked for and comes back as the size read. A device that
    // cannot be read answers as if at end of file.
    int result = device && device->read ? device->read(*path, cpu.a[0], &count, line) : static_cast<int>(E_EOF);
    if (result == 0) cpu.d[1] = static_cast<int32_t>(count);
    return finish(result, after);
}

uint32_t os9_i_write(uint32_t after, bool line) {
    PathRecord* path = path_lookup(d0_path());
    if (!path) return os9_fail(E_BadPath, after);
    const DeviceEntry* device = device_for_type(path->type);
    // Output to a device with no write function is dropped and D1 is left alone, so the caller
    // sees its full count as written.
    if (!device || !device->write) return os9_ok(after);
    uint32_t count = static_cast<uint32_t>(cpu.d[1]);
    int result = device->write(*path, cpu.a[0], &count, line);
    if (result == 0) cpu.d[1] = static_cast<int32_t>(count);
    return finish(result, after);
}

uint32_t path_getstat(uint32_t number, uint32_t after) {
    PathRecord* path = path_lookup(number);
    if (!path) return os9_fail(E_BadPath, after);
    const DeviceEntry* device = device_for_type(path->type);
    int result = device && device->getstat ? device->getstat(*path, d1_code()) : static_cast<int>(E_BadPath);
    return finish(result, after);
}

uint32_t path_setstat(uint32_t number, uint32_t after) {
    PathRecord* path = path_lookup(number);
    if (!path) return os9_fail(E_BadPath, after);
    const DeviceEntry* device = device_for_type(path->type);
    uint32_t code = d1_code();
    uint32_t function = static_cast<uint32_t>(cpu.d[2]) & 0xFFFF;
    const bool driver = device && device->driver_subroutines;
    int result;
    // Installing is tested first, so it is reached whatever D2 holds. Other codes go to the
    // installed module only when D2 is within its function range; the rest fall through to the
    // device's own setstat.
    if (driver && code == 0x5A)
        result = drvsub_install(number);
    else if (driver && native_call_state.drvsub_module && function >= kDrvsubFirstFunction &&
             function <= kDrvsubLastFunction)
        result = drvsub_call_setstat(number);
    else
        result = device && device->setstat ? device->setstat(*path, code) : static_cast<int>(E_BadPath);
    return finish(result, after);
}

uint32_t os9_i_getstt(uint32_t after) { return path_getstat(d0_path(), after); }
uint32_t os9_i_setstt(uint32_t after) { return path_setstat(d0_path(), after); }
