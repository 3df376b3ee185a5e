/*
 * Connects the audio code to the kernel's device interface. The two adapters drop the path record
 * because the audio state is global, so a status call acts the same through any audio path; one
 * registration then supplies the callbacks for calls, timing and disc sectors.
 */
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
    device_register({.name = "audio",
                     .path_type = kPathAudio,
                     .prefixes = {"/ap", "/audio", "/adpcm"},
                     .getstat = audio_path_getstat,
                     .setstat = audio_path_setstat,
                     .reset = audio_reset,
                     .next_event_time = audio_next_event_time,
                     .catch_up = audio_catch_up,
                     .field_work = audio_field_flush,
                     .disc_audio = audio_decode_disc_sector});
}
