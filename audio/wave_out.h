// The host output: each field's mixed block goes to the host's sound device
// through a fixed ring of 12 buffers polled for completion (no callback, no
// thread), and to the --wav recording. The emulation never waits for the
// device: frames it cannot take are dropped, and a device that fails is
// closed and opened again some fields later.
#pragma once
#include <cstdint>

#include "audio/audio_state.h"

constexpr int kWaveBuffers = 12;
constexpr int kWaveBufferFrames = 1470;
constexpr int kWaveReopenFields = 50;    // a lost device is tried again after a second

// The host's sound device as the output drives it. Windows plays through
// waveOut; the native build has none (open is null).
struct WaveDevice {
    bool (*open)(uint32_t rate);   // false when it cannot be opened
    bool (*buffer_free)(int buffer);  // finished playing, or never written
    // Queues the buffer's frames; false when the device failed.
    bool (*write)(int buffer, const StereoFrame* frames, int count);
    void (*close)();
};
// This build's device (wave_device_win32.cpp, wave_device_posix.cpp).
extern const WaveDevice wave_host_device;

constexpr double kWaveStallSeconds = 2.0;

struct WaveOutput {
    WaveDevice device = wave_host_device;  // tests put a fake here
    // Host seconds without any buffer coming back after which the device
    // counts as lost (tests shorten it).
    double stall_seconds = kWaveStallSeconds;
    // Set by the front end while run-ahead replays fields: nothing is played
    // or recorded.
    bool muted = false;
    uint32_t rate = 44100;       // as the last open asked
    bool opened = false;         // the device is open now
    bool lost = false;           // it failed; reopened after reopen_wait fields
    int reopen_wait = 0;
    double last_free_time = 0;   // host time a buffer was last found free
    int current = 0;             // buffer being filled
    int fill = 0;                // frames in it so far
    StereoFrame buffers[kWaveBuffers][kWaveBufferFrames];
};
extern WaveOutput wave_output;

// Opens the device (not when headless). A failure leaves the run silent.
void wave_open(uint32_t rate);
// One mixed block of `count` frames, once per field.
void wave_submit(const StereoFrame* frames, int count);
// Back to the host's device, not open, not muted (start-up and tests).
void wave_output_reset();
