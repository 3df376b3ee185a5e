// The register and stack transfers on their own, as generated code and the
// declared changes call them with registers of their own: the forms that
// name a register twice, MOVEM's list forms against its mask forms (which
// the interpreter uses, and the vectors hold to the 68000), and MOVEP's
// separately reduced addresses.
#include <gtest/gtest.h>

#include <cstdint>

#include "machine/memory.h"
#include "machine/transfer_ops.h"

namespace {

struct TransferOpsTest : ::testing::Test {
    void SetUp() override {
        cpu_memory_allocate();
        cpu_fill_memory(0, 0, kMemorySize);
    }
};

TEST_F(TransferOpsTest, LinkAndUnlkOfA7UseTheValueBeforeTheInstruction) {
    uint32_t a7 = 0x8000;
    cpu_link(emulated_memory, a7, a7, cpu_sext_w(0xFFF8));  // LINK A7,#-8
    EXPECT_EQ(cpu_read32(0x7FFC), 0x8000u);
    EXPECT_EQ(a7, 0x7FF4u);

    uint32_t a5 = 0x12345678;
    a7 = 0x8000;
    cpu_link(emulated_memory, a7, a5, 0);  // LINK A5,#0
    EXPECT_EQ(cpu_read32(0x7FFC), 0x12345678u);
    EXPECT_EQ(a5, 0x7FFCu);
    EXPECT_EQ(a7, 0x7FFCu);
    a7 = 0x7000;
    cpu_unlk(emulated_memory, a7, a5);  // UNLK A5
    EXPECT_EQ(a5, 0x12345678u);
    EXPECT_EQ(a7, 0x8000u);

    a7 = 0x7FFC;
    cpu_unlk(emulated_memory, a7, a7);  // UNLK A7 ends with the popped value
    EXPECT_EQ(a7, 0x12345678u);

    a7 = 0x8000;
    cpu_pea(emulated_memory, a7, a7 + 4);  // PEA 4(A7): the address before A7 moves
    EXPECT_EQ(cpu_read32(0x7FFC), 0x8004u);
    EXPECT_EQ(a7, 0x7FFCu);
}

TEST_F(TransferOpsTest, MovemListsAgreeWithMasksAndKeepTheirOwnRegister) {
    // MOVEM.L D0/D1/A0,-(A0): the list form and the reversed mask of the
    // -(An) encoding store the same bytes; A0 goes down with its old value.
    uint32_t d0 = 0x11111111, d1 = 0x22222222, a0 = 0x300010;
    cpu_movem_store_predecrement<kLong>(emulated_memory, a0, d0, d1, a0);
    EXPECT_EQ(a0, 0x300004u);
    EXPECT_EQ(cpu_read32(0x300004), 0x11111111u);
    EXPECT_EQ(cpu_read32(0x300008), 0x22222222u);
    EXPECT_EQ(cpu_read32(0x30000C), 0x300010u);

    uint32_t file[16] = {0x11111111, 0x22222222};
    file[8] = 0x300010;
    const uint32_t mask = cpu_movem_predecrement_mask(0xC080);  // the encoding's D0-D1/A0
    EXPECT_EQ(mask, 0x0103u);
    const uint32_t base = file[8] - cpu_movem_bytes<kLong>(mask);
    EXPECT_EQ(cpu_movem_store_mask<kLong>(emulated_memory, base - 0x100, mask, file), 0x300010u - 0x100);
    for (uint32_t offset = 0; offset < 12; offset += 4)
        EXPECT_EQ(cpu_read32(base - 0x100 + offset), cpu_read32(base + offset)) << offset;

    // MOVEM.W (A0)+,D0/A0: words sign-extended, and A0 ends after the list
    // although it was loaded too.
    cpu_write16(0x300004, 0x8001);
    cpu_write16(0x300006, 0x1234);
    d0 = 0;
    a0 = 0x300004;
    cpu_movem_load_postincrement<kWord>(emulated_memory, a0, d0, a0);
    EXPECT_EQ(d0, 0xFFFF8001u);
    EXPECT_EQ(a0, 0x300008u);
    uint32_t loaded[16] = {};
    EXPECT_EQ(cpu_movem_load_mask<kWord>(emulated_memory, 0x300004, 0x0101, loaded), 0x300008u);
    EXPECT_EQ(loaded[0], 0xFFFF8001u);
    EXPECT_EQ(loaded[8], 0x1234u);

    // The machine state's data registers are signed: the same helpers serve.
    int32_t signed_d2 = 0;
    cpu_movem_load<kWord>(emulated_memory, 0x300004, signed_d2);
    EXPECT_EQ(signed_d2, -32767);
}

TEST_F(TransferOpsTest, MovepReducesEachByteAddressAndMergesWords) {
    cpu_movep_store<kLong>(emulated_memory, 0xFFFFFE, 0xA1B2C3D4);
    EXPECT_EQ(cpu_read8(0xFFFFFE), 0xA1u);
    EXPECT_EQ(cpu_read8(0x000000), 0xB2u);
    EXPECT_EQ(cpu_read8(0x000002), 0xC3u);
    EXPECT_EQ(cpu_read8(0x000004), 0xD4u);
    EXPECT_EQ(cpu_read8(0x000001), 0u);
    EXPECT_EQ(cpu_movep_load<kLong>(emulated_memory, 0xFFFFFE, 0), 0xA1B2C3D4u);
    EXPECT_EQ(cpu_movep_load<kWord>(emulated_memory, 0x000002, 0x12345678), 0x1234C3D4u);
    cpu_movep_store<kWord>(emulated_memory, 0x100, 0x12345678);
    EXPECT_EQ(cpu_read16(0x100), 0x5600u);
    EXPECT_EQ(cpu_read8(0x102), 0x78u);
}

TEST_F(TransferOpsTest, ExgTradesWholeRegistersOfEitherKind) {
    int32_t d3 = -1;
    uint32_t a4 = 0x00ABCDEF;
    cpu_exg(d3, a4);
    EXPECT_EQ(d3, 0x00ABCDEF);
    EXPECT_EQ(a4, 0xFFFFFFFFu);
    cpu_exg(a4, a4);
    EXPECT_EQ(a4, 0xFFFFFFFFu);
}

}  // namespace
