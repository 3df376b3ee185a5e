/*
 * Drives a snapshot stream through saving and loading, checking its size, capacity and error flag
 * after the steps. One buffer serves both directions: a load reads back what the last save wrote,
 * and a new save starts again at size 0. The buffer lasts until the stream is freed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/snapshot_stream.h"

namespace {

TEST(SnapshotStreamTest, SavingGrowsFromOneMebibyteByDoublingAndKeepsWhatWasWritten) {
    SnapshotStream s{};
    snapshot_stream_begin_save(s);
    uint32_t first = 0x11223344;
    snapshot_transfer(s, first);
    EXPECT_EQ(s.capacity, 1u << 20);
    // Four bytes are already written, so this block brings the size to exactly 3 MiB.
    std::vector<uint8_t> block((3u << 20) - 4, 0xAB);
    snapshot_stream_transfer(s, block.data(), block.size());
    EXPECT_EQ(s.size, 3u << 20);
    EXPECT_EQ(s.capacity, 4u << 20) << "1 MiB doubled until 3 MiB fit";
    uint32_t back = 0;
    std::memcpy(&back, s.data, 4);
    EXPECT_EQ(back, first);

    // A new save keeps the buffer.
    snapshot_stream_begin_save(s);
    EXPECT_EQ(s.size, 0u);
    EXPECT_EQ(s.capacity, 4u << 20);
    snapshot_stream_free(s);
}

TEST(SnapshotStreamTest, LoadingPastTheEndSetsTheErrorAndGivesZeros) {
    SnapshotStream s{};
    snapshot_stream_begin_save(s);
    uint16_t a = 0x1234;
    snapshot_transfer(s, a);
    snapshot_stream_begin_load(s);
    uint16_t read = 0;
    snapshot_transfer(s, read);
    EXPECT_EQ(read, 0x1234);
    EXPECT_EQ(s.error, 0);
    // Set to ones so that the zero checked below must come from the failed read.
    uint32_t past = 0xFFFFFFFF;
    snapshot_transfer(s, past);
    EXPECT_EQ(past, 0u);
    EXPECT_EQ(s.error, 1);
    EXPECT_EQ(snapshot_stream_skip(s, 0), nullptr) << "nothing more is read once the stream failed";

    // A value out of its bound fails a load, never a save.
    snapshot_stream_begin_load(s);
    EXPECT_FALSE(snapshot_stream_require(s, false));
    EXPECT_EQ(s.error, 1);
    // The error is still 1 here, so the 0 below also shows that beginning a save clears it.
    snapshot_stream_begin_save(s);
    snapshot_stream_require(s, false);
    EXPECT_EQ(s.error, 0);
    snapshot_stream_free(s);
}

}  // namespace
