#include "video/device_entries.h"

#include "os9/device.h"
#include "os9/path.h"

namespace {

int video_path_getstat(PathRecord&, uint32_t code) { return video_getstat(code); }
int video_path_setstat(PathRecord&, uint32_t code) { return video_setstat(code); }

}  // namespace

void video_register_devices() {
    DeviceEntry video{};
    video.name = "video";
    video.path_type = kPathVideo;
    video.prefixes[0] = "/vid";
    video.prefixes[1] = "/video";
    video.prefixes[2] = "/dev/vid";
    video.driver_subroutines = true;
    video.getstat = video_path_getstat;
    video.setstat = video_path_setstat;
    video.reset = video_reset;
    video.field_work = video_field;
    device_register(video);

    // The pointer is served by the same status calls; the field work is the
    // video device's once.
    DeviceEntry pointer{};
    pointer.name = "pointer";
    pointer.path_type = kPathPointer;
    pointer.prefixes[0] = "/ptr";
    pointer.prefixes[1] = "/cdikeys";
    pointer.prefixes[2] = "/pt";
    pointer.driver_subroutines = true;
    pointer.getstat = video_path_getstat;
    pointer.setstat = video_path_setstat;
    device_register(pointer);
}
