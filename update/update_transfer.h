// A response body on its way in, bounded in size and in time, and the
// in-memory store for the small bodies (the release feed, a signature).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct UpdateTransfer {
    uint64_t limit = 0;        // most bytes the body may have
    double deadline = 0;       // platform_seconds() by which the whole body must be in
    uint64_t received = 0;     // bytes taken so far
    bool (*store)(void* context, const uint8_t* data, size_t size) = nullptr;  // false stops the transfer
    void* context = nullptr;
};

// A transfer of at most `limit` bytes that must end within `seconds` from now.
UpdateTransfer update_transfer_start(uint64_t limit, double seconds);

// Whether the deadline has not passed yet.
bool update_transfer_in_time(const UpdateTransfer& transfer);

// Takes one piece of the body. False, with nothing stored, when the piece
// would carry the body past its limit or the deadline has passed; false too
// when the store refuses it.
bool update_transfer_take(UpdateTransfer& transfer, const uint8_t* data, size_t size);

// A whole body in memory. Its capacity starts at 65536 bytes and doubles
// whenever the next piece would not fit.
constexpr size_t kUpdateBodyFirstCapacity = 65536;
struct UpdateBody {
    std::string bytes;
    size_t capacity = 0;
};
// The store function for an UpdateBody context.
bool update_body_store(void* body, const uint8_t* data, size_t size);
