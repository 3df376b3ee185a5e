// Snapshot files: a 68-byte header (magic, title, payload size), the payload
// and the trailer. Files come from anywhere, so nothing in them is trusted:
// only a plain file is opened, one larger than any save is not read, the
// header is checked, a payload size beyond the file's end is refused before
// any buffer is made for it, the trailer's
// checksum and program module are checked before the machine is touched, and
// the payload itself is loaded through the checked walk, which changes
// nothing when it refuses.
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/crc32.h"
#include "base/platform.h"
#include "base/whole_file.h"
#include "frontend/snapshot.h"
#include "frontend/snapshot_writer.h"

namespace {

// The program module named in the trailers; until start-up reads one from
// the disc, none (size 0).
struct ProgramModuleIdentity {
    uint32_t size = 0;
    uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a of no bytes
};

struct SnapshotFileState {
    // Both streams keep their buffers for the run.
    SnapshotStream save_stream{};
    SnapshotStream load_stream{};
    ProgramModuleIdentity module;
};

SnapshotFileState file_state;

void put_u32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; i++) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
void put_u64(uint8_t* at, uint64_t value) {
    for (int i = 0; i < 8; i++) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
uint32_t get_u32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}
uint64_t get_u64(const uint8_t* at) { return get_u32(at) | static_cast<uint64_t>(get_u32(at + 4)) << 32; }

bool header_is_ours(const uint8_t* header) {
    if (std::memcmp(header, kSnapshotFileMagic, sizeof kSnapshotFileMagic - 1) != 0) return false;
    const char* title = reinterpret_cast<const char*>(header + 16);
    const void* end = std::memchr(title, 0, kSnapshotTitleSize);
    const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - title) : kSnapshotTitleSize;
    return length == sizeof kSnapshotTitle - 1 && std::memcmp(title, kSnapshotTitle, length) == 0;
}

uint32_t file_crc(const uint8_t* header, const SnapshotStream& payload, const uint8_t* trailer) {
    uint32_t crc = crc32_update(kCrc32Start, header, kSnapshotHeaderSize);
    crc = crc32_update(crc, payload.data, static_cast<size_t>(payload.size));
    return crc32_update(crc, trailer, kSnapshotTrailerCrc);
}

// Why a trailer is refused, or null when it names this run's module and its
// checksum holds.
const char* trailer_fault(const uint8_t* header, const SnapshotStream& payload, const uint8_t* trailer) {
    if (std::memcmp(trailer, kSnapshotTrailerMagic, sizeof kSnapshotTrailerMagic) != 0 ||
        get_u32(trailer + kSnapshotTrailerCrc) != file_crc(header, payload, trailer))
        return "damaged: its checksum does not match its contents";
    if (get_u32(trailer + kSnapshotTrailerModuleSize) != file_state.module.size ||
        get_u64(trailer + kSnapshotTrailerModuleHash) != file_state.module.hash)
        return "saved from another disc: its program module is not this disc's";
    return nullptr;
}

int refuse(std::string* why, int result, const char* reason) {
    if (why) *why = reason;
    return result;
}

}  // namespace

void snapshot_set_program_module(const uint8_t* module, uint32_t size) {
    ProgramModuleIdentity identity;
    identity.size = size;
    for (uint32_t i = 0; i < size; i++) identity.hash = (identity.hash ^ module[i]) * 0x100000001b3ull;
    file_state.module = identity;
}

int snapshot_frame(const SnapshotStream& payload, uint8_t (&header)[kSnapshotHeaderSize],
                   uint8_t (&trailer)[kSnapshotTrailerSize], std::string* why) {
    if (payload.size > UINT32_MAX) return refuse(why, kSnapshotUnavailable, "the machine is too large for the format");
    std::memset(header, 0, sizeof header);
    std::memcpy(header, kSnapshotFileMagic, sizeof kSnapshotFileMagic);
    std::memcpy(header + 16, kSnapshotTitle, sizeof kSnapshotTitle - 1);
    put_u32(header + 64, static_cast<uint32_t>(payload.size));
    std::memset(trailer, 0, sizeof trailer);
    std::memcpy(trailer, kSnapshotTrailerMagic, sizeof kSnapshotTrailerMagic);
    put_u32(trailer + kSnapshotTrailerModuleSize, file_state.module.size);
    put_u64(trailer + kSnapshotTrailerModuleHash, file_state.module.hash);
    put_u32(trailer + kSnapshotTrailerCrc, file_crc(header, payload, trailer));
    return kSnapshotOk;
}

int snapshot_save_file(const std::string& path, std::string* why) {
    // A write behind the game may be making the same temporary file.
    snapshot_wait_for_writes();
    SnapshotStream& stream = file_state.save_stream;
    snapshot_save_memory(stream);
    uint8_t header[kSnapshotHeaderSize], trailer[kSnapshotTrailerSize];
    if (const int framed = snapshot_frame(stream, header, trailer, why); framed != kSnapshotOk) return framed;
    std::string failure;
    if (!whole_file_write(path,
                          {{header, sizeof header},
                           {stream.data, static_cast<size_t>(stream.size)},
                           {trailer, sizeof trailer}},
                          PlatformFlush::to_disk, &failure)) {
        if (why) *why = failure;
        return kSnapshotUnavailable;
    }
    return kSnapshotOk;
}

int snapshot_load_file(const std::string& path, std::string* why, HostRefusal* refusal) {
    // A quick save still being written is the newest state of its file.
    snapshot_wait_for_writes();
    // Read whole: a read the host fails part-way is its refusal, never a
    // file that ends early.
    std::vector<uint8_t> bytes;
    std::string failure;
    switch (platform_read_whole_file(path, bytes, kSnapshotLargestFile, failure, PlatformLinks::followed)) {
        case PlainFile::done: break;
        case PlainFile::missing: return refuse(why, kSnapshotUnavailable, "no such file");
        case PlainFile::too_large: return refuse(why, kSnapshotRefused, "too large for a save of this game");
        case PlainFile::refused:
            if (refusal) *refusal = platform_last_refusal();
            if (why) *why = "the host would not let it be read: " + failure;
            return kSnapshotHostRefused;
        default: return refuse(why, kSnapshotUnavailable, "not a regular file");
    }
    if (bytes.size() < kSnapshotHeaderSize || !header_is_ours(bytes.data()))
        return refuse(why, kSnapshotRefused, "not a snapshot of this game");
    const uint8_t* header = bytes.data();
    // A header may claim any size: one beyond the end of the file is a short
    // payload, refused before a buffer of that size is asked for.
    const uint32_t payload_size = get_u32(header + 64);
    const uint64_t after_header = bytes.size() - kSnapshotHeaderSize;
    if (payload_size > after_header) return refuse(why, kSnapshotRefused, "damaged: shorter than its header says");
    SnapshotStream& stream = file_state.load_stream;
    if (!snapshot_stream_reserve_exact(stream, payload_size))
        return refuse(why, kSnapshotUnavailable, "too large to hold in memory");
    if (payload_size) std::memcpy(stream.data, header + kSnapshotHeaderSize, payload_size);
    stream.size = payload_size;
    // What follows the payload: nothing (a file from before the trailer) or
    // exactly one trailer. Anything else is damage, as a bit flipped in the
    // payload size or the trailer's magic would otherwise pass unchecked.
    const uint64_t trailer_size = after_header - payload_size;
    if (trailer_size != 0) {
        if (trailer_size != kSnapshotTrailerSize)
            return refuse(why, kSnapshotRefused, "damaged: its length does not match its header");
        if (const char* fault = trailer_fault(header, stream, header + kSnapshotHeaderSize + payload_size))
            return refuse(why, kSnapshotRefused, fault);
    }
    if (snapshot_restore_memory(stream) != 0)
        return refuse(why, kSnapshotRefused, "damaged or from another version: its contents do not fit this machine");
    return kSnapshotOk;
}
