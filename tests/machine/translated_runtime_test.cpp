#include <gtest/gtest.h>

#include <functional>

#include "machine/translated_runtime.h"

namespace {

constexpr uint8_t X = 0x10, N = 0x08, Z = 0x04, V = 0x02, C = 0x01;

struct FlagCase {
    const char* name;
    std::function<uint32_t()> operation;
    uint8_t ccr_before;
    uint32_t result;
    uint8_t ccr_after;
};

TEST(TranslatedRuntime, FlagClasses) {
    const FlagCase cases[] = {
        {"move.b clears V C, keeps X", [] { return rt_logic_b(0x180); }, X | V | C, 0x80, X | N},
        {"tst.w of zero", [] { return rt_logic_w(0x10000); }, N, 0, Z},
        {"add.b overflow", [] { return rt_add_b(0x7F, 1); }, 0, 0x80, N | V},
        {"add.b carry to zero", [] { return rt_add_b(0xFF, 1); }, 0, 0, X | Z | C},
        {"add.w both signs", [] { return rt_add_w(0x8000, 0x8000); }, 0, 0, X | Z | V | C},
        {"add.l ignores X in", [] { return rt_add_l(1, 1); }, X, 2, 0},
        {"sub.l borrow", [] { return rt_sub_l(0, 1); }, 0, 0xFFFFFFFF, X | N | C},
        {"sub.b overflow", [] { return rt_sub_b(0x80, 1); }, 0, 0x7F, V},
        {"neg.b of 0x80", [] { return rt_neg_b(0x80); }, 0, 0x80, X | N | V | C},
        {"neg.w of zero clears X", [] { return rt_neg_w(0); }, X | C, 0, Z},
        {"cmp.w equal keeps X", [] { rt_cmp_w(0x1234, 0x1234); return 0u; }, X | N | C, 0, X | Z},
        {"cmp.b borrow keeps X clear", [] { rt_cmp_b(1, 2); return 0u; }, 0, 0, N | C},
        {"cmpa.w sign-extends", [] { rt_cmpa_w(0xFFFFFFFF, 0xFFFF); return 0u; }, 0, 0, Z},
        {"addx carries X in", [] { return rt_addx_b(0xFF, 0); }, X | Z, 0, X | Z | C},
        {"addx zero result keeps Z clear", [] { return rt_addx_w(0xFFFF, 0); }, X, 0, X | C},
        {"addx non-zero clears Z", [] { return rt_addx_l(1, 0); }, Z, 1, 0},
        {"subx borrows X", [] { return rt_subx_b(0, 0); }, X | Z, 0xFF, X | N | C},
        {"negx of zero, X clear, keeps Z", [] { return rt_negx_l(0); }, Z, 0, Z},
        {"negx of zero with X", [] { return rt_negx_w(0); }, X | Z, 0xFFFF, X | N | C},
        {"muls.w negative", [] { return rt_muls(0x1234FFFF, 2); }, V | C, 0xFFFFFFFE, N},
        {"mulu.w large", [] { return rt_mulu(0xFFFF, 0xFFFF); }, X, 0xFFFE0001, X | N},
        {"btst register bit 33 is bit 1", [] { return rt_btst_l(2, 33); }, N | Z | V | C, 2, N | V | C},
        {"bset memory bit 9 is bit 1", [] { return rt_bset_b(0, 9); }, 0, 2, Z},
        {"bclr set bit", [] { return rt_bclr_l(0x80000000, 31); }, Z, 0, 0},
        {"bchg", [] { return rt_bchg_b(0x01, 0); }, 0, 0, 0},
        {"ext.w", [] { return rt_ext_w(0x12345680); }, 0, 0x1234FF80, N},
        {"ext.l", [] { return rt_ext_l(0xFFFF7FFF); }, N, 0x7FFF, 0},
        {"swap", [] { return rt_swap(0x0000ABCD); }, 0, 0xABCD0000, N},
    };
    for (const FlagCase& c : cases) {
        cpu = CpuState{};
        cpu_set_ccr(c.ccr_before);
        EXPECT_EQ(c.operation(), c.result) << c.name;
        EXPECT_EQ(cpu_ccr(), c.ccr_after) << c.name;
    }
}

TEST(TranslatedRuntime, TasTestsThenSetsBit7) {
    cpu_memory_allocate();
    const struct {
        uint8_t before;
        uint8_t ccr;
    } cases[] = {{0x00, Z}, {0x80, N}, {0x41, 0}};
    for (const auto& c : cases) {
        cpu = CpuState{};
        cpu_set_ccr(X | V | C);
        cpu_write8(0x2000, c.before);
        rt_tas(0x2000);
        EXPECT_EQ(cpu_read8(0x2000), c.before | 0x80u);
        EXPECT_EQ(cpu_ccr(), X | c.ccr) << int(c.before);
    }
}

TEST(TranslatedRuntime, SixteenConditions) {
    // Bit k set when condition k holds (T F HI LS CC CS NE EQ VC VS PL MI GE LT GT LE).
    const struct {
        uint8_t ccr;
        uint16_t holds;
    } cases[] = {{0, 0x5555}, {X, 0x5555}, {C, 0x5569}, {Z, 0x9599}, {N, 0xA955}, {V, 0xA655}, {N | V, 0x5A55}};
    for (const auto& c : cases) {
        cpu_set_ccr(c.ccr);
        uint16_t holds = 0;
        for (int k = 0; k < 16; k++)
            if (rt_condition(k)) holds |= 1u << k;
        EXPECT_EQ(holds, c.holds) << "ccr " << int(c.ccr);
    }
}

TEST(TranslatedRuntime, DbraAndMerges) {
    cpu = CpuState{};
    cpu.d[3] = 0x12340001;
    EXPECT_TRUE(rt_dbra(3));
    EXPECT_EQ(rt_dget(3), 0x12340000u);
    EXPECT_FALSE(rt_dbra(3));  // 0 -> 0xFFFF falls through; the high word is untouched
    EXPECT_EQ(rt_dget(3), 0x1234FFFFu);
    rt_dset_b(3, 0x1AB);
    EXPECT_EQ(rt_dget(3), 0x1234FFABu);
    rt_dset_w(3, 0x5678);
    EXPECT_EQ(rt_dget(3), 0x12345678u);
}

TEST(TranslatedRuntime, StackIsBigEndianAndMovesA7) {
    cpu_memory_allocate();
    cpu = CpuState{};
    cpu.a[7] = 0x3000;
    rt_push32(0x11223344);
    rt_push16(0x5566);
    EXPECT_EQ(cpu.a[7], 0x2FFAu);
    EXPECT_EQ(cpu_read8(0x2FFC), 0x11u);
    EXPECT_EQ(rt_pop16(), 0x5566u);
    EXPECT_EQ(rt_pop32(), 0x11223344u);
    EXPECT_EQ(cpu.a[7], 0x3000u);
}

}  // namespace
