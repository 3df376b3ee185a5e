// Snapshot files: a 68-byte header (magic, title, payload size) and the
// payload. Files come from anywhere, so nothing in them is trusted: the header
// is checked, a payload size beyond the file's end is refused before any
// buffer is made for it, and the payload itself is loaded through the checked
// walk, which changes nothing when it refuses.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/platform.h"
#include "frontend/snapshot.h"

namespace {

// Both keep their buffers for the run.
SnapshotStream save_stream;
SnapshotStream load_stream;

void put_u32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; i++) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
uint32_t get_u32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

bool header_is_ours(const uint8_t* header) {
    if (std::memcmp(header, kSnapshotFileMagic, sizeof kSnapshotFileMagic - 1) != 0) return false;
    const char* title = reinterpret_cast<const char*>(header + 16);
    const void* end = std::memchr(title, 0, kSnapshotTitleSize);
    const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - title) : kSnapshotTitleSize;
    return length == sizeof kSnapshotTitle - 1 && std::memcmp(title, kSnapshotTitle, length) == 0;
}

bool write_file(const std::string& path, const SnapshotStream& stream) {
    uint8_t header[kSnapshotHeaderSize] = {};
    std::memcpy(header, kSnapshotFileMagic, sizeof kSnapshotFileMagic);
    std::memcpy(header + 16, kSnapshotTitle, sizeof kSnapshotTitle - 1);
    put_u32(header + 64, static_cast<uint32_t>(stream.size));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
              std::fwrite(stream.data, 1, static_cast<size_t>(stream.size), file) == stream.size;
    ok = std::fflush(file) == 0 && ok;
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int snapshot_save_file(const std::string& path) {
    snapshot_save_memory(save_stream);
    if (save_stream.size > UINT32_MAX) return kSnapshotUnavailable;
    const std::string partial = path + ".tmp";
    if (!write_file(partial, save_stream) || !platform_replace_file(partial, path)) {
        std::remove(partial.c_str());
        return kSnapshotUnavailable;
    }
    return kSnapshotOk;
}

int snapshot_load_file(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return kSnapshotUnavailable;
    uint8_t header[kSnapshotHeaderSize];
    if (std::fread(header, 1, sizeof header, file) != sizeof header || !header_is_ours(header)) {
        std::fclose(file);
        return kSnapshotRefused;
    }
    // A header may claim any size: one beyond the end of the file is a short
    // payload, refused before a buffer of that size is asked for.
    const uint32_t payload_size = get_u32(header + 64);
    std::error_code error;
    const uintmax_t file_size = std::filesystem::file_size(path, error);
    if (error || file_size < kSnapshotHeaderSize || payload_size > file_size - kSnapshotHeaderSize) {
        std::fclose(file);
        return kSnapshotRefused;
    }
    if (!snapshot_stream_reserve_exact(load_stream, payload_size)) {
        std::fclose(file);
        return kSnapshotUnavailable;
    }
    load_stream.size = std::fread(load_stream.data, 1, payload_size, file);
    std::fclose(file);
    if (load_stream.size < payload_size) return kSnapshotRefused;
    return snapshot_restore_memory(load_stream) ? kSnapshotRefused : kSnapshotOk;
}
