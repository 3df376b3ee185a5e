// The audio device as the kernel's path table sees it: "/ap" paths (and
// "/cd" alone), its end-of-sound-map and per-field work in the timer
// service, and the audio sectors of real-time play.
#pragma once

// Registers the audio device.
void audio_register_device();
