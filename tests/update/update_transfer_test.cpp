#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform.h"
#include "update/update_transfer.h"

namespace {

TEST(UpdateTransfer, BodyUpToItsLimitAndNoFurther) {
    std::vector<uint8_t> piece(1000, 7);
    UpdateBody body;
    UpdateTransfer transfer = update_transfer_start(2500, 60);
    transfer.store = update_body_store;
    transfer.context = &body;
    EXPECT_TRUE(update_transfer_take(transfer, piece.data(), 1000));
    EXPECT_TRUE(update_transfer_take(transfer, piece.data(), 1000));
    EXPECT_FALSE(update_transfer_take(transfer, piece.data(), 501));  // one byte past the limit: nothing taken
    EXPECT_EQ(transfer.received, 2000u);
    EXPECT_EQ(body.bytes.size(), 2000u);
    EXPECT_TRUE(update_transfer_take(transfer, piece.data(), 500));  // exactly the limit
    EXPECT_FALSE(update_transfer_take(transfer, piece.data(), 1));
    EXPECT_EQ(transfer.received, 2500u);
    EXPECT_EQ(body.bytes, std::string(2500, 7));
}

// Before its deadline a transfer takes what comes; once the deadline has
// passed, nothing. Each side is certain however late the test's thread
// runs: a minute is never over before the first looks, and the sleep lasts
// at least twice the short deadline.
TEST(UpdateTransfer, NothingIsTakenAfterTheDeadline) {
    uint8_t byte = 1;
    UpdateTransfer in_time = update_transfer_start(100, 60);
    EXPECT_TRUE(update_transfer_in_time(in_time));
    EXPECT_TRUE(update_transfer_take(in_time, &byte, 1));
    EXPECT_EQ(in_time.received, 1u);
    UpdateTransfer late = update_transfer_start(100, 0.02);
    platform_sleep_ms(40);
    EXPECT_FALSE(update_transfer_in_time(late));
    EXPECT_FALSE(update_transfer_take(late, &byte, 1));
    EXPECT_EQ(late.received, 0u);
}

TEST(UpdateTransfer, RefusedStoreStopsTheTransfer) {
    uint8_t byte = 1;
    UpdateTransfer transfer = update_transfer_start(100, 60);
    transfer.store = [](void*, const uint8_t*, size_t) { return false; };
    EXPECT_FALSE(update_transfer_take(transfer, &byte, 1));
    EXPECT_EQ(transfer.received, 0u);
}

TEST(UpdateTransfer, BodyCapacityDoublesFrom64KiB) {
    struct Case {
        size_t size;
        size_t capacity;
    };
    for (const Case& c : {Case{1, 65536}, Case{65536, 65536}, Case{65537, 131072}, Case{262145, 524288}}) {
        UpdateBody body;
        std::vector<uint8_t> bytes(c.size, 3);
        ASSERT_TRUE(update_body_store(&body, bytes.data(), bytes.size()));
        EXPECT_EQ(body.capacity, c.capacity) << c.size;
        EXPECT_EQ(body.bytes.size(), c.size);
    }
}

}  // namespace
