// The --wav recording: every block handed to the host output, written to a
// RIFF/WAVE file (44100 Hz, stereo, 16-bit) whose header is brought up to
// date after each block, so the file is complete whenever the run ends,
// however it ends.
#pragma once
#include <cstdint>
#include <string>

#include "audio/audio_state.h"

// Starts a recording (replacing one already open); false when the file
// cannot be created.
bool wave_capture_open(const std::string& path);
// Appends frames when a recording is open.
void wave_capture_append(const StereoFrame* frames, int count);
// Brings the header up to date and closes the file; also runs at exit.
void wave_capture_close();
