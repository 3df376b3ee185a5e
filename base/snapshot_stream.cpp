/*
 * Moves bytes in or out of one malloc'd buffer, as the `loading` flag says. A save appends at
 * `size` and a load reads from `position`, so a begin call must come before the first transfer.
 * The error flag stays set until the next begin or free, so a caller can walk a whole load and
 * test it once at the end.
 */
#include "base/snapshot_stream.h"

#include <cstdlib>
#include <cstring>

#include "base/log.h"

constexpr uint64_t kFirstCapacity = 1u << 20;

void snapshot_stream_begin_save(SnapshotStream& stream) {
    stream.loading = 0;
    stream.error = 0;
    stream.position = 0;
    stream.size = 0;
}

void snapshot_stream_begin_load(SnapshotStream& stream) {
    // `size` is left as it is, since it bounds the reads that follow.
    stream.loading = 1;
    stream.error = 0;
    stream.position = 0;
}

void snapshot_stream_free(SnapshotStream& stream) {
    std::free(stream.data);
    stream.data = nullptr;
    stream.size = stream.capacity = stream.position = 0;
    stream.error = 0;
}

bool snapshot_stream_reserve_exact(SnapshotStream& stream, uint64_t capacity) {
    if (capacity <= stream.capacity) return true;
    if (capacity > SIZE_MAX) return false;
    // The old contents are not needed, so no copy is made.
    std::free(stream.data);
    stream.data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(capacity)));
    stream.size = stream.position = 0;
    stream.capacity = stream.data ? capacity : 0;
    return stream.data != nullptr;
}

static void grow_for(SnapshotStream& stream, uint64_t needed) {
    uint64_t capacity = stream.capacity ? stream.capacity : kFirstCapacity;
    // Doubles until it fits: from no buffer, a need of 3,000,000 bytes goes from 1,048,576 through
    // 2,097,152 to 4,194,304.
    while (capacity < needed) {
        if (capacity > UINT64_MAX / 2) fatal_error("out of memory saving a snapshot");
        capacity *= 2;
    }
    void* grown = capacity <= SIZE_MAX ? std::realloc(stream.data, static_cast<size_t>(capacity)) : nullptr;
    if (!grown) fatal_error("out of memory saving a snapshot");
    stream.data = static_cast<uint8_t*>(grown);
    stream.capacity = capacity;
}

void snapshot_stream_transfer(SnapshotStream& stream, void* variable, uint64_t n) {
    if (stream.loading) {
        // Compared by subtraction because position + n could wrap. After one failure each later
        // load also gives zeros, so no variable keeps a stale value.
        if (stream.error || n > stream.size - stream.position) {
            stream.error = 1;
            std::memset(variable, 0, static_cast<size_t>(n));
            return;
        }
        std::memcpy(variable, stream.data + stream.position, static_cast<size_t>(n));
        stream.position += n;
        return;
    }
    if (n > stream.capacity - stream.size) grow_for(stream, stream.size + n);
    // When n is 0 the buffer may still be null, which memcpy must not be given.
    if (n) std::memcpy(stream.data + stream.size, variable, static_cast<size_t>(n));
    stream.size += n;
}

const uint8_t* snapshot_stream_skip(SnapshotStream& stream, uint64_t n) {
    if (stream.error || n > stream.size - stream.position) {
        stream.error = 1;
        return nullptr;
    }
    // The pointer is into the stream's own buffer and dies when that is freed or regrown.
    const uint8_t* at = stream.data + stream.position;
    stream.position += n;
    return at;
}

bool snapshot_stream_require(SnapshotStream& stream, bool ok) {
    if (stream.loading && !ok) stream.error = 1;
    return ok;
}
