/*
 * Carries the machine through a SnapshotStream, saving and loading in the same order: magic,
 * version, memory size, CPU, used memory, system area, then the subsystems' parts. save takes the
 * live state directly. load collects its own values in LoadedMachine while the subsystems hold
 * theirs back, runs the bound and time checks, and calls commit only if the stream has not failed.
 */
#include "frontend/snapshot.h"

#include <cstring>

#include "audio/audio_snapshot.h"
#include "disc/cdfm.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/kernel_snapshot.h"
#include "os9/memory_pool.h"
#include "video/sprite_tracker.h"
#include "video/video_snapshot.h"

namespace {

// What a load read of the parts that the front end walks itself; the bytes
// of memory stay in the stream until the load is committed.
struct LoadedMachine {
    CpuState cpu;
    uint32_t memory_size;
    // Both pointers lead into the stream's buffer, so that buffer must stay untouched until commit
    // has copied from it.
    const uint8_t* memory;
    const uint8_t* system_area;
};

// A loaded flag of 2, for example, makes this false and the load is refused.
bool flags_are_bits(const CpuState& state) {
    return state.flag_x <= 1 && state.flag_n <= 1 && state.flag_z <= 1 && state.flag_v <= 1 && state.flag_c <= 1 &&
           state.slice_expired <= 1;
}

// This order is part of the payload's layout, since save and load both come through here.
void transfer_parts(SnapshotStream& stream) {
    os9_state_transfer(stream);
    cdfm_state_transfer(stream);
    video_state_transfer(stream);
    audio_state_transfer(stream);
    sprite_state_transfer(stream);
}

void commit(const LoadedMachine& loaded) {
    // Memory the current machine used above the loaded one's high-water mark
    // goes back to zero, as it was when the saved machine ran.
    const uint32_t used_now = mem_pool_state.high_water < kSnapshotMemoryLimit ? mem_pool_state.high_water
                                                                               : kSnapshotMemoryLimit;
    cpu = loaded.cpu;
    std::memcpy(emulated_memory, loaded.memory, loaded.memory_size);
    // With 0x80000 bytes in use now and 0x60000 loaded, the 0x20000 bytes from 0x60000 up are
    // cleared.
    if (used_now > loaded.memory_size) std::memset(emulated_memory + loaded.memory_size, 0, used_now - loaded.memory_size);
    std::memcpy(emulated_memory + kSnapshotSystemArea, loaded.system_area, kSnapshotSystemAreaSize);
    os9_state_commit();
    cdfm_state_commit();
    video_state_commit();
    audio_state_commit();
    sprite_state_commit();
}

void save(SnapshotStream& stream) {
    char magic[4];
    std::memcpy(magic, kSnapshotPayloadMagic, sizeof magic);
    uint32_t version = kSnapshotVersion;
    // Capped where the system area begins, because that area is written separately below.
    uint32_t memory_size =
        mem_pool_state.high_water < kSnapshotMemoryLimit ? mem_pool_state.high_water : kSnapshotMemoryLimit;
    snapshot_transfer(stream, magic);
    snapshot_transfer(stream, version);
    snapshot_transfer(stream, memory_size);
    snapshot_transfer(stream, cpu);
    snapshot_stream_transfer(stream, emulated_memory, memory_size);
    snapshot_stream_transfer(stream, emulated_memory + kSnapshotSystemArea, kSnapshotSystemAreaSize);
    transfer_parts(stream);
}

void load(SnapshotStream& stream) {
    char magic[4];
    uint32_t version = 0;
    LoadedMachine loaded{};
    snapshot_transfer(stream, magic);
    snapshot_transfer(stream, version);
    if (!snapshot_stream_require(stream, std::memcmp(magic, kSnapshotPayloadMagic, sizeof magic) == 0 &&
                                             version == kSnapshotVersion))
        return;
    snapshot_transfer(stream, loaded.memory_size);
    // Checked before the size is used: commit copies this many bytes from address 0, and a larger
    // count would run into the system area.
    if (!snapshot_stream_require(stream, loaded.memory_size <= kSnapshotMemoryLimit)) return;
    snapshot_transfer(stream, loaded.cpu);
    // The result is not tested here; a bad flag is caught by the snapshot_stream_failed test
    // below.
    snapshot_stream_require(stream, flags_are_bits(loaded.cpu));
    loaded.memory = snapshot_stream_skip(stream, loaded.memory_size);
    loaded.system_area = snapshot_stream_skip(stream, kSnapshotSystemAreaSize);
    if (snapshot_stream_failed(stream)) return;
    transfer_parts(stream);
    os9_state_check_times(stream, loaded.cpu.clock, loaded.cpu.deadline);
    // The audio check scales the clock, which only the kernel's check bounds.
    if (!snapshot_stream_failed(stream)) audio_state_check_times(stream, loaded.cpu.clock);
    // The last point at which a load can be refused, as commit overwrites the live machine and has
    // no way back.
    if (!snapshot_stream_failed(stream)) commit(loaded);
}

}  // namespace

void snapshot_transfer_all(SnapshotStream& stream) {
    if (stream.loading)
        load(stream);
    else
        save(stream);
}

void snapshot_save_memory(SnapshotStream& stream) {
    snapshot_stream_begin_save(stream);
    snapshot_transfer_all(stream);
}

// Any nonzero result means commit was not reached; snapshot_load_file reports it as
// kSnapshotRefused.
int snapshot_restore_memory(SnapshotStream& stream) {
    snapshot_stream_begin_load(stream);
    snapshot_transfer_all(stream);
    return stream.error;
}
