// A growable byte buffer that a snapshot is written into or read back from.
// Every subsystem moves its state through snapshot_stream_transfer, item by
// item in one fixed order, so that the same walk saves and loads.
#pragma once
#include <cstdint>
#include <type_traits>

struct SnapshotStream {
    uint8_t* data;      // owned by the stream (malloc'd), kept between uses
    uint64_t size;      // bytes written (save mode) or held (load mode)
    uint64_t capacity;  // bytes allocated
    uint64_t position;  // next byte to read (load mode)
    int32_t loading;    // 0 save mode, 1 load mode
    int32_t error;      // 1 after a read past the end or a value out of bounds
};

// Save mode, empty; the buffer stays allocated.
void snapshot_stream_begin_save(SnapshotStream& stream);
// Load mode from the first byte of what the stream holds.
void snapshot_stream_begin_load(SnapshotStream& stream);
// Gives the buffer back; the stream is empty afterwards.
void snapshot_stream_free(SnapshotStream& stream);
// Makes room for exactly `capacity` bytes (the contents are not kept);
// false when the host cannot provide them.
bool snapshot_stream_reserve_exact(SnapshotStream& stream, uint64_t capacity);

// Moves n bytes between `variable` and the stream in the stream's direction.
// Loading past the end sets the error flag and fills the variable with zeros;
// saving grows the buffer (running out of host memory is fatal).
void snapshot_stream_transfer(SnapshotStream& stream, void* variable, uint64_t n);

template <typename T>
void snapshot_transfer(SnapshotStream& stream, T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    snapshot_stream_transfer(stream, &value, sizeof value);
}

// Load mode: the next n bytes in place, skipped; null (and the error flag
// set) when the stream ends before them.
const uint8_t* snapshot_stream_skip(SnapshotStream& stream, uint64_t n);

// Load mode: a value read back that is outside its bound refuses the whole
// snapshot. Returns `ok`; does nothing in save mode.
bool snapshot_stream_require(SnapshotStream& stream, bool ok);

inline bool snapshot_stream_failed(const SnapshotStream& stream) { return stream.error != 0; }
