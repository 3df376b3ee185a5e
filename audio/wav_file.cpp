/*
 * Turns stereo frames into little-endian PCM on disk, keeping one recording at a time in file-wide
 * state. Opening writes a header for zero frames. Each append adds samples, raises wav_frames and
 * rewrites the header from that count. A failed write ends in stop_recording, which clears
 * wav_file, so later appends do nothing until the next open.
 */
#include "audio/wav_file.h"

#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "base/platform.h"

namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint32_t kFrameBytes = 4;
// The largest data size whose RIFF size (data + 36) still fits 32 bits.
constexpr uint64_t kMaxDataBytes = (0xFFFFFFFFull - 36) / kFrameBytes * kFrameBytes;

FILE* wav_file = nullptr;
std::string wav_path;
uint64_t wav_frames = 0;
bool exit_handler_registered = false;

void put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; i++) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
void put16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// The header for the frames written so far; a recording longer than the
// size fields can say (about 6.8 hours) keeps the largest sizes they hold.
void header_bytes(uint8_t* h) {
    // 735 frames make 2940 data bytes and a RIFF size of 2976.
    uint64_t data = wav_frames * kFrameBytes;
    if (data > kMaxDataBytes) data = kMaxDataBytes;
    const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
    const int offsets[] = {0, 8, 12, 36};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 4; k++) h[offsets[i] + k] = static_cast<uint8_t>(tags[i][k]);
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
    // data.
    put32(h + 4, static_cast<uint32_t>(data + 36));
    put32(h + 16, 16);
    put16(h + 20, 1);  // PCM
    put16(h + 22, 2);
    put32(h + 24, 44100);
    put32(h + 28, 44100 * kFrameBytes);
    put16(h + 32, kFrameBytes);
    put16(h + 34, 16);
    put32(h + 40, static_cast<uint32_t>(data));
}

// Rewrites the header in place and leaves the file positioned at its end.
bool write_header() {
    uint8_t header[kHeaderBytes];
    header_bytes(header);
    // The seek to the end matters as much as the write: the next append continues from wherever
    // this leaves the position.
    return std::fseek(wav_file, 0, SEEK_SET) == 0 && std::fwrite(header, 1, kHeaderBytes, wav_file) == kHeaderBytes &&
           std::fseek(wav_file, 0, SEEK_END) == 0 && std::fflush(wav_file) == 0;
}

void stop_recording(const char* why) {
    log_message(1, "WAV recording %s stopped: %s", wav_path.c_str(), why);
    std::fclose(wav_file);
    wav_file = nullptr;
}

}  // namespace

bool wave_capture_open(const std::string& path) {
    // The old file must be finished before wav_frames is reset, since its last header is built
    // from that count.
    wave_capture_close();
    wav_file = platform_fopen(path, "wb");
    if (!wav_file) {
        log_message(1, "cannot create the WAV file %s; nothing is recorded", path.c_str());
        return false;
    }
    wav_path = path;
    wav_frames = 0;
    if (!write_header()) {
        stop_recording("cannot write to it");
        return false;
    }
    if (!exit_handler_registered) {
        std::atexit(wave_capture_close);
        exit_handler_registered = true;
    }
    return true;
}

void wave_capture_append(const StereoFrame* frames, int count) {
    if (!wav_file || count <= 0) return;
    // Converts at most 1024 frames per pass, so 1470 frames go out as 1024 and then 446.
    uint8_t bytes[kFrameBytes * 1024];
    for (int done = 0; done < count;) {
        const int n = count - done < 1024 ? count - done : 1024;
        for (int i = 0; i < n; i++) {
            put16(bytes + kFrameBytes * i, static_cast<uint16_t>(frames[done + i].left));
            put16(bytes + kFrameBytes * i + 2, static_cast<uint16_t>(frames[done + i].right));
        }
        if (std::fwrite(bytes, kFrameBytes, n, wav_file) != static_cast<size_t>(n)) {
            stop_recording("cannot write to it");
            return;
        }
        done += n;
    }
    // Counted only once the whole block is written, so a block that fails midway never enters the
    // header.
    wav_frames += static_cast<uint64_t>(count);
    if (!write_header()) stop_recording("cannot write to it");
}

void wave_capture_close() {
    // Makes repeated calls harmless, such as the exit handler running after an explicit close.
    if (!wav_file) return;
    write_header();
    std::fclose(wav_file);
    wav_file = nullptr;
}
