/*
 * Checks the emulated memory as a 24-bit, big-endian address space, and the packing of the status
 * register. Single accesses and block copies differ at the top: a long runs on into spare bytes
 * behind the last address, while a copy wraps to address 0. The memory tests start from cleared
 * memory, which gives their checks for zero a meaning; the register test resets the shared cpu
 * state itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace {

struct MemoryTest : ::testing::Test {
    void SetUp() override {
        cpu_memory_allocate();
        cpu_fill_memory(0, 0, kMemorySize);
        // The fill stops at kMemorySize, so the spare bytes are cleared directly. Otherwise the
        // 0x33 that the first test leaves at 0x1000000 would fail the later checks that copies
        // keep out of there.
        for (uint32_t i = kMemorySize; i < kMemoryBlockSize; i++) emulated_memory[i] = 0;
    }
};

TEST_F(MemoryTest, LongAtTopRunsIntoSpareBytesNotAddressZero) {
    cpu_write32(0xFFFFFE, 0x11223344);
    EXPECT_EQ(emulated_memory[0xFFFFFE], 0x11);
    EXPECT_EQ(emulated_memory[0xFFFFFF], 0x22);
    EXPECT_EQ(emulated_memory[0x1000000], 0x33);
    EXPECT_EQ(emulated_memory[0x1000001], 0x44);
    EXPECT_EQ(cpu_read8(0), 0u);
    EXPECT_EQ(cpu_read8(1), 0u);
    EXPECT_EQ(cpu_read32(0xFFFFFE), 0x11223344u);
}

TEST_F(MemoryTest, AccessRules) {
    struct Case {
        uint32_t write_address;
        uint32_t read_address;
    };
    // Only the low 24 bits select the byte; odd addresses are plain memory.
    const Case cases[] = {{0x1100000, 0x100000}, {0xFF100001, 0x100001}, {0x123457, 0x123457}};
    for (const Case& c : cases) {
        cpu_write16(c.write_address, 0xABCD);
        EXPECT_EQ(cpu_read16(c.read_address), 0xABCDu) << std::hex << c.write_address;
        EXPECT_EQ(cpu_read8(c.read_address), 0xABu);
        EXPECT_EQ(cpu_read8(c.read_address + 1), 0xCDu);
    }
}

TEST_F(MemoryTest, CopiesWrapAtTheTopOfTheAddressSpace) {
    const uint8_t bytes[4] = {1, 2, 3, 4};
    // The low 24 bits of 0x2FFFFFE are 0xFFFFFE, so two bytes fit below the top and the other two
    // land at 0 and 1.
    cpu_copy_to_memory(0x2FFFFFE, bytes, 4);
    EXPECT_EQ(cpu_read8(0xFFFFFE), 1u);
    EXPECT_EQ(cpu_read8(0xFFFFFF), 2u);
    EXPECT_EQ(cpu_read8(0), 3u);
    EXPECT_EQ(cpu_read8(1), 4u);
    EXPECT_EQ(emulated_memory[0x1000000], 0);
    uint8_t back[4] = {};
    cpu_copy_from_memory(back, 0xFFFFFE, 4);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 4), std::vector<uint8_t>(bytes, bytes + 4));
}

TEST_F(MemoryTest, CopyWithinGivesTheResultOfAnAscendingByteLoop) {
    struct Case {
        const char* what;
        uint32_t destination, source, length;
        std::vector<uint8_t> expected;  // from the destination on
    };
    // Memory before each case: 1..8 at 0x1000, A at 0xFFFFFF and B at 0.
    const Case cases[] = {
        {"apart", 0x2000, 0x1000, 4, {1, 2, 3, 4, 0}},
        {"destination two above: the first two repeat", 0x1002, 0x1000, 6, {1, 2, 1, 2, 1, 2, 0}},
        {"destination one above: the first fills", 0x1001, 0x1000, 5, {1, 1, 1, 1, 1, 7}},
        {"destination below", 0x1000, 0x1002, 6, {3, 4, 5, 6, 7, 8, 7, 8}},
        {"same place", 0x1000, 0x1000, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"source across the top", 0x3000, 0xFFFFFF, 3, {0xA, 0xB, 0, 0}},
        {"destination above across the top", 0x000001, 0xFFFFFF, 4, {0xA, 0xB, 0xA, 0xB, 0}},
        {"destination address above 24 bits", 0x1002002, 0x1000, 2, {1, 2, 0}},
    };
    // With the destination two above, bytes 1 and 2 land at 0x1002 and are then read again as
    // source, giving 1, 2, 1, 2, 1, 2. Expected bytes beyond the length show that the copy stopped
    // in time.
    for (const Case& c : cases) {
        SetUp();
        for (uint32_t i = 0; i < 8; i++) cpu_write8(0x1000 + i, i + 1);
        cpu_write8(0xFFFFFF, 0xA);
        cpu_write8(0, 0xB);
        cpu_copy_within_memory(c.destination, c.source, c.length);
        std::vector<uint8_t> got(c.expected.size());
        cpu_copy_from_memory(got.data(), c.destination, static_cast<uint32_t>(got.size()));
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(emulated_memory[0x1000000], 0) << c.what;
    }
}

TEST(CpuStateTest, StatusRegisterPacking) {
    cpu = CpuState{};
    cpu_set_sr(0xFFFF);
    // Of the upper byte, only trace (0x80), supervisor (0x20) and the interrupt mask (0x07) are
    // kept: 0xA7.
    EXPECT_EQ(cpu.sr_system, 0xA7);
    EXPECT_EQ(cpu_ccr(), 0x1F);
    cpu_set_ccr(0x0A);  // N and V
    EXPECT_EQ(cpu.flag_n, 1);
    EXPECT_EQ(cpu.flag_v, 1);
    EXPECT_EQ(cpu.flag_x + cpu.flag_z + cpu.flag_c, 0);
    EXPECT_EQ(cpu_sr(), 0xA70A);
}

}  // namespace
