/*
 * Checks the guest memory pool, 0x140000 to 0xF00000, through the request call 0x28, the return
 * call 0x29, mem_alloc and mem_free. The expected addresses count on a pool that starts out whole
 * and serves its lowest range first. free_ranges copies the list out of the shared mem_pool_state,
 * which the last test also fills by hand.
 */
#include <utility>
#include <vector>

#include "tests/os9/kernel_fixture.h"

namespace {

using MemoryPoolTest = KernelTest;

std::vector<std::pair<uint32_t, uint32_t>> free_ranges() {
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    for (uint32_t i = 0; i < mem_pool_state.free_count; i++)
        ranges.emplace_back(mem_pool_state.free_list[i].start, mem_pool_state.free_list[i].size);
    return ranges;
}

TEST_F(MemoryPoolTest, RequestsAreGrantedInGranules) {
    struct Case {
        uint32_t request;
        uint32_t granted;
    };
    const Case cases[] = {{0, 16}, {20, 32}, {16, 16}, {0xFFFFFFFFu, 0x40000}};
    uint32_t expected_address = 0x140000;
    for (const Case& c : cases) {
        cpu.d[0] = static_cast<int32_t>(c.request);
        call(0x28);
        EXPECT_EQ(cpu.flag_c, 0);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[0]), c.granted) << c.request;
        EXPECT_EQ(cpu.a[2], expected_address);
        // Each grant starts where the one before ended: 0x140000, 0x140010, 0x140030, 0x140040.
        // The last takes 0x40000, so high_water ends at 0x180040.
        expected_address += c.granted;
        EXPECT_EQ(mem_pool_state.high_water, expected_address);
    }
}

TEST_F(MemoryPoolTest, ReturningAMiddleBlockMergesAndReuseIsZeroed) {
    uint32_t a = mem_alloc(0x100), b = mem_alloc(0x100), c = mem_alloc(0x100);
    uint32_t guard = mem_alloc(0x10);
    cpu_fill_memory(b, 0xAA, 0x100);
    mem_free(a, 0x100);
    mem_free(c, 0xF1);  // any size of the same granule count
    EXPECT_EQ(mem_alloc(0x80), a);  // lowest first
    // The 0x80 bytes rejoin the rest of a. Then b closes the gap between a and c, and guard keeps
    // their 0x300 apart from the free tail.
    mem_free(a, 0x80);
    mem_free(b, 0x100);
    EXPECT_EQ(free_ranges().front(), std::make_pair(a, 0x300u));
    EXPECT_EQ(free_ranges().size(), 2u);
    EXPECT_EQ(mem_alloc(0x300), a);
    EXPECT_EQ(cpu_read8(b + 5), 0u);
    (void)guard;
}

TEST_F(MemoryPoolTest, ReturnsReachingOutsideThePoolNeverListThatMemory) {
    uint32_t block = mem_alloc(0x200);
    const auto before = free_ranges();
    struct Case {
        uint32_t address;
        uint32_t size;
    };
    // Entirely outside, or nothing: no change.
    const Case outside[] = {{0x100000, 0x100}, {0xF00000, 0x1000}, {0xFFFFFF00, 0x100}, {0x13FF00, 0x100},
                            {0, 0x100},        {block, 0},         {0x2000000, 0x10000}};
    // 0x13FF00 ends exactly where the pool starts, 0xF00000 starts where it ends, and 0xFFFFFF00
    // plus 0x100 wraps to 0 in 32 bits.
    for (const Case& c : outside) {
        cpu.a[2] = c.address;
        cpu.d[0] = static_cast<int32_t>(c.size);
        call(0x29);
        EXPECT_EQ(cpu.flag_c, 0);
        EXPECT_EQ(free_ranges(), before) << std::hex << c.address;
    }
    // Straddling the start: only the pool part comes back.
    cpu.a[2] = 0x13FF00;
    cpu.d[0] = 0x200;
    call(0x29);
    EXPECT_EQ(free_ranges().front(), std::make_pair(0x140000u, 0x100u));
    // Running past the end is clipped at it.
    uint32_t big = mem_alloc(0xDBFE00);
    // The pool's 0xDC0000 less block's 0x200 is 0xDBFE00, so big ends at 0xF00000 and its last
    // 0x100 bytes start at 0xEFFF00.
    ASSERT_NE(big, 0u);
    mem_free(big + 0xDBFD00, 0x10000);
    EXPECT_EQ(free_ranges().back(), std::make_pair(0xEFFF00u, 0x100u));
    for (const auto& [start, size] : free_ranges()) {
        EXPECT_GE(start, kPoolStart);
        EXPECT_LE(uint64_t{start} + size, kPoolEnd);
    }
}

TEST_F(MemoryPoolTest, RequestLargerThanEveryRangeFails) {
    // Half the pool. Once it is freed, 0x6E0000 and 0x6DFFF0 are free on either side of the 0x10
    // in use: enough together for 0x6E0010, but not in one range.
    uint32_t a = mem_alloc(0x6E0000);
    mem_alloc(0x10);
    mem_free(a, 0x6E0000);
    cpu.d[0] = 0x6E0010;
    cpu.a[2] = 0x123;
    call(0x28);
    EXPECT_EQ(cpu.flag_c, 1);
    EXPECT_EQ(d1w(), 207u);
    EXPECT_EQ(cpu.a[2], 0x123u);
}

TEST_F(MemoryPoolTest, ReturnThatFindsTheFreeListFullIsLoggedAndLost) {
    // Only blocks returned twice fill the list: every range apart from its
    // neighbours by one granule in use is the most the pool can hold.
    MemoryPoolState& pool = mem_pool_state;
    for (uint32_t i = 0; i < kMaxFreeRanges; i++) pool.free_list[i] = FreeListNode{kPoolStart + 32 * i, 16};
    pool.free_count = kMaxFreeRanges;
    testing::internal::CaptureStderr();
    // This granule touches ranges 0 and 1, yet a full list must refuse it, so range 0 keeps its 16
    // bytes. The log prints in hex.
    mem_free(kPoolStart + 16, 16);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("memory pool: free list full, 10 bytes at 140010 not returned"), std::string::npos) << log;
    EXPECT_EQ(pool.free_count, kMaxFreeRanges);
    EXPECT_EQ(pool.free_list[0].size, 16u);
    EXPECT_EQ(mem_alloc(16), kPoolStart);  // the list still serves requests
}

}  // namespace
