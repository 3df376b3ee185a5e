/*
 * Takes a response body piece by piece, testing the byte limit and the deadline before each piece
 * goes to the store function. update_transfer_start leaves store null; pieces are then only
 * counted.
 */
#include "update/update_transfer.h"

#include "base/platform.h"

UpdateTransfer update_transfer_start(uint64_t limit, double seconds) {
    UpdateTransfer transfer;
    transfer.limit = limit;
    transfer.deadline = platform_seconds() + seconds;
    return transfer;
}

bool update_transfer_in_time(const UpdateTransfer& transfer) { return platform_seconds() <= transfer.deadline; }

bool update_transfer_take(UpdateTransfer& transfer, const uint8_t* data, size_t size) {
    // received never passes limit, so this subtraction cannot wrap, as received + size could.
    if (size > transfer.limit - transfer.received) return false;
    if (!update_transfer_in_time(transfer)) return false;
    if (transfer.store && !transfer.store(transfer.context, data, size)) return false;
    transfer.received += size;
    return true;
}

bool update_body_store(void* context, const uint8_t* data, size_t size) {
    UpdateBody& body = *static_cast<UpdateBody*>(context);
    size_t needed = body.bytes.size() + size;
    // With 60000 bytes held, a piece of 10000 raises the capacity from 65536 to 131072.
    if (body.capacity == 0) body.capacity = kUpdateBodyFirstCapacity;
    while (body.capacity < needed) body.capacity *= 2;
    body.bytes.reserve(body.capacity);
    body.bytes.append(reinterpret_cast<const char*>(data), size);
    return true;
}
