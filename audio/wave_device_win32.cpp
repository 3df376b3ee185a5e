// The host's default sound device through waveOut: 12 headers over the
// output's buffers, polled through their done bits; no callback.
#include <windows.h>
#include <mmsystem.h>

#include "audio/wave_out.h"
#include "base/log.h"

namespace {

HWAVEOUT device = nullptr;
// Indexed like the output's buffers. waveOut holds on to a header while it is queued, so these
// must outlive the call that queues them.
WAVEHDR headers[kWaveBuffers];

bool waveout_open(uint32_t rate) {
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = rate;
    format.nAvgBytesPerSec = rate * 4;
    format.nBlockAlign = 4;
    format.wBitsPerSample = 16;
    format.cbSize = 0;
    HWAVEOUT opened = nullptr;
    // Opens into a local, so a failure leaves device as it was.
    if (waveOutOpen(&opened, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return false;
    device = opened;
    // Every buffer starts out free.
    for (WAVEHDR& header : headers) {
        header = WAVEHDR{};
        // WHDR_PREPARED stays clear, so the first write to each buffer skips the unprepare step.
        header.dwFlags = WHDR_DONE;
    }
    return true;
}

bool waveout_buffer_free(int buffer) { return (headers[buffer].dwFlags & WHDR_DONE) != 0; }

bool waveout_write(int buffer, const StereoFrame* frames, int count) {
    WAVEHDR& header = headers[buffer];
    // A header from an earlier round must be unprepared before its fields change, which works only
    // once waveOut has finished with it; the caller checks waveout_buffer_free first.
    if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device, &header, sizeof header);
    // Nothing is copied: waveOut reads these frames until the done bit returns.
    header.lpData = reinterpret_cast<LPSTR>(const_cast<StereoFrame*>(frames));
    header.dwBufferLength = static_cast<DWORD>(count) * sizeof(StereoFrame);
    header.dwFlags = 0;
    MMRESULT result = waveOutPrepareHeader(device, &header, sizeof header);
    if (result == MMSYSERR_NOERROR) result = waveOutWrite(device, &header, sizeof header);
    if (result == MMSYSERR_NOERROR) return true;
    log_message(1, "waveOutWrite failed (error %u)", static_cast<unsigned>(result));
    return false;
}

// Only a lost device is closed: its queued buffers are taken back first.
void waveout_close() {
    if (!device) return;
    // The reset marks queued buffers done; without it, unpreparing them and closing the device
    // would fail.
    waveOutReset(device);
    for (WAVEHDR& header : headers)
        if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device, &header, sizeof header);
    waveOutClose(device);
    device = nullptr;
}

}  // namespace

const WaveDevice wave_host_device = {waveout_open, waveout_buffer_free, waveout_write, waveout_close};
