// The CD file manager as a device of the kernel's path table: disc files
// open by "/cd/<name>" or by a name without a leading "/", and every call on
// such a path goes to the open-file slot kept in its record.
#include "disc/cdfm.h"
#include "machine/cpu_state.h"
#include "os9/device.h"
#include "os9/path.h"
#include "os9/syscall.h"

namespace {

int disc_file_open(PathRecord& path, const char* name, uint32_t mode, bool) {
    int slot = cdfm_open(name, mode);
    if (slot < 0) return E_PathNotFound;
    path.disc_slot = slot;
    return 0;
}

int disc_file_close(PathRecord& path) {
    cdfm_close(path.disc_slot);
    return 0;
}

// A disc file is always read as raw bytes, for I$ReadLn too.
int disc_file_read(PathRecord& path, uint32_t address, uint32_t* count, bool) {
    return cdfm_read(path.disc_slot, address, *count, count);
}

void disc_file_seek(PathRecord& path, uint32_t position) { cdfm_set_position(path.disc_slot, position); }

// The audio codes that a disc-file path passes on to the audio device.
const DeviceEntry* audio_device_for(uint32_t code) {
    code &= 0xFFFF;
    return code >= 0x3B && code <= 0x3D ? device_for_type(kPathAudio) : nullptr;
}

// Size, position and the end-of-file test; the audio device its codes; the
// CD file manager the rest.
int disc_file_getstat(PathRecord& path, uint32_t code) {
    switch (code) {
        case 2: cpu.d[2] = static_cast<int32_t>(cdfm_file_size(path.disc_slot)); return 0;
        case 5: cpu.d[2] = static_cast<int32_t>(cdfm_get_position(path.disc_slot)); return 0;
        case 6:
            if (cdfm_get_position(path.disc_slot) >= cdfm_file_size(path.disc_slot)) return E_EOF;
            cpu.d[1] = 0;
            return 0;
        default: break;
    }
    if (const DeviceEntry* audio = audio_device_for(code); audio && audio->getstat) return audio->getstat(path, code);
    return cdfm_getstat(code);
}

int disc_file_setstat(PathRecord& path, uint32_t code) {
    if (const DeviceEntry* audio = audio_device_for(code); audio && audio->setstat) return audio->setstat(path, code);
    return cdfm_setstat(path.disc_slot, code);
}

}  // namespace

void cdfm_register_device() {
    device_register({.name = "cd",
                     .path_type = kPathDiscFile,
                     .prefixes = {"/cd"},
                     .takes_file_names = true,
                     .takes_bare_names = true,
                     .device_type = kPathAudio,
                     .slot_count = kOpenFileSlots,
                     .open = disc_file_open,
                     .close = disc_file_close,
                     .read = disc_file_read,
                     .seek = disc_file_seek,
                     .getstat = disc_file_getstat,
                     .setstat = disc_file_setstat,
                     .reset = cdfm_reset,
                     .sector_work = cdfm_play_sector});
}
