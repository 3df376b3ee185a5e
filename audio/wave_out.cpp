/*
 * Moves mixed blocks through a small state machine held in wave_output: not open, open, or lost
 * and counting down to a new attempt. wave_submit records the block first, then retries a lost
 * device, then lets play fill the ring and hand over full buffers. A failed write or a long stall
 * leads back to the lost state.
 */
#include "audio/wave_out.h"

#include <algorithm>

#include "audio/wav_file.h"
#include "base/host.h"
#include "base/log.h"
#include "base/platform.h"

WaveOutput wave_output;

namespace {

void start_filling_at_zero() {
    wave_output.current = 0;
    wave_output.fill = 0;
    // Stall time counts from here, so a device just reopened is not judged by the time before it
    // was lost.
    wave_output.last_free_time = platform_seconds();
}

void lose_device(const char* why) {
    log_message(1, "audio output lost (%s); trying to reopen it in %d fields", why, kWaveReopenFields);
    if (wave_output.device.close) wave_output.device.close();
    wave_output.opened = false;
    wave_output.lost = true;
    wave_output.reopen_wait = kWaveReopenFields;
}

void try_reopen() {
    // Called once per unmuted submit: starting from 50, the fiftieth call reaches 0 and tries the
    // device. A failed try starts another 50.
    if (--wave_output.reopen_wait > 0) return;
    if (!wave_output.device.open(wave_output.rate)) {
        wave_output.reopen_wait = kWaveReopenFields;
        return;
    }
    log_message(1, "audio output reopened");
    wave_output.opened = true;
    wave_output.lost = false;
    start_filling_at_zero();
}

void play(const StereoFrame* frames, int count) {
    WaveOutput& out = wave_output;
    const double now = platform_seconds();
    while (count > 0) {
        // A partly filled buffer has not been written yet, so it still counts as free and filling
        // resumes at fill.
        if (!wave_output.device.buffer_free(out.current)) break;  // still playing: the rest is dropped
        out.last_free_time = now;
        // With fill at 1000 and 735 frames to place, 470 complete this buffer and 265 start the
        // next.
        const int n = std::min(count, kWaveBufferFrames - out.fill);
        std::copy(frames, frames + n, out.buffers[out.current] + out.fill);
        out.fill += n;
        frames += n;
        count -= n;
        if (out.fill == kWaveBufferFrames) {
            if (!wave_output.device.write(out.current, out.buffers[out.current], kWaveBufferFrames)) {
                lose_device("write failed");
                return;
            }
            out.current = (out.current + 1) % kWaveBuffers;
            out.fill = 0;
        }
    }
    if (count > 0 && log_state.level >= 2) log_message(2, "audio output busy: %d frames dropped", count);
    // A device that hands no buffer back for seconds is as good as gone.
    if (now - out.last_free_time > out.stall_seconds) lose_device("no buffer came back");
}

// Closed, not lost, not muted; the device and its stall time stay.
void restart() {
    wave_output.opened = false;
    wave_output.lost = false;
    wave_output.reopen_wait = 0;
    wave_output.muted = false;
    start_filling_at_zero();
}

}  // namespace

void wave_output_reset() {
    wave_output.device = wave_host_device;
    wave_output.stall_seconds = kWaveStallSeconds;
    restart();
}

void wave_open(uint32_t rate) {
    restart();
    wave_output.rate = rate;
    if (host_state.headless || !wave_output.device.open) return;
    if (!wave_output.device.open(rate)) {
        log_message(1, "waveOutOpen failed; audio disabled");
        return;
    }
    wave_output.opened = true;
}

void wave_submit(const StereoFrame* frames, int count) {
    if (wave_output.muted) return;
    wave_capture_append(frames, count);
    if (wave_output.lost) try_reopen();
    if (!wave_output.opened || count <= 0) return;
    play(frames, count);
}
