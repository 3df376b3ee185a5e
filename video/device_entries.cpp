/*
 * Registers the video and pointer devices, with one pair of status handlers for both.
 */
#include "video/device_entries.h"

#include "os9/device.h"
#include "os9/path.h"

namespace {

// Adapters to the handler form the device entries take. The path record is dropped, so the answer
// depends on the code alone, whichever of the two devices the path was opened on.
int video_path_getstat(PathRecord&, uint32_t code) { return video_getstat(code); }
int video_path_setstat(PathRecord&, uint32_t code) { return video_setstat(code); }

}  // namespace

void video_register_devices() {
    device_register({.name = "video",
                     .path_type = kPathVideo,
                     .prefixes = {"/vid", "/video", "/dev/vid"},
                     .driver_subroutines = true,
                     .getstat = video_path_getstat,
                     .setstat = video_path_setstat,
                     .reset = video_reset,
                     .field_work = video_field});
    // The pointer is served by the same status calls; the field work is the
    // video device's once.
    device_register({.name = "pointer",
                     .path_type = kPathPointer,
                     .prefixes = {"/ptr", "/cdikeys", "/pt"},
                     .driver_subroutines = true,
                     .getstat = video_path_getstat,
                     .setstat = video_path_setstat});
}
