#include "audio/device_entries.h"

#include "audio/audio.h"
#include "audio/audio_state.h"
#include "os9/device.h"
#include "os9/path.h"

namespace {

int audio_path_getstat(PathRecord&, uint32_t code) { return audio_getstat(code); }
int audio_path_setstat(PathRecord&, uint32_t code) { return audio_setstat(code); }

}  // namespace

void audio_register_device() {
    DeviceEntry audio{};
    audio.name = "audio";
    audio.path_type = kPathAudio;
    audio.prefixes[0] = "/ap";
    audio.prefixes[1] = "/audio";
    audio.prefixes[2] = "/adpcm";
    audio.getstat = audio_path_getstat;
    audio.setstat = audio_path_setstat;
    audio.reset = audio_reset;
    audio.next_event_time = audio_next_event_time;
    audio.catch_up = audio_catch_up;
    audio.field_work = audio_field_flush;
    audio.disc_audio = audio_decode_disc_sector;
    device_register(audio);
}
