// The differential check on a small routine written in the translated shape:
// the same 68k source assembled and interpreted must leave the same machine.
#include <gtest/gtest.h>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "machine/ops.h"

namespace {

// 68k source of the routine at 0x100100: the sum 9 + 8 + ... + 0, times 4.
const char* const kSumSource = R"(
    moveq   #0,d0           | 100100
    moveq   #9,d1           | 100102
loop:
    add.l   d1,d0           | 100104
    dbf     d1,loop         | 100106
    lsl.l   #2,d0           | 10010a
    rts                     | 10010c
)";
constexpr uint32_t kSumAddress = 0x100100;

// A caller outside the translated range, so that it runs on the interpreter
// and reaches the routine through a native call.
const char* const kSumCallerSource = R"(
        move.l  #0x1234,d2
        jsr     0x100100
        move.l  d0,d3
        add.l   d2,d3
        lea     -8(sp),sp
        move.l  d3,(sp)
        addq.l  #8,sp
        rts
)";
constexpr uint32_t kSumCallerAddress = 0x200000;

[[maybe_unused]] const bool kSumSourcesDeclared = m68k_declare_sources([] {
    return std::vector<M68kSource>{{kSumSource, kSumAddress}, {kSumCallerSource, kSumCallerAddress}};
});

// Its translation, written by hand: entry switch, one clock addition per
// block, budget test at the backward branch, the shift through its operation.
template <int kLastBlockTicks>
uint32_t sum_routine(uint32_t entry) {
    switch (entry) {
    case 0x100100: goto l100100;
    case 0x100104: goto l100104;
    case 0x10010A: goto l10010A;
    default: fatal_bad_entry(entry, 0x100100);
    }
l100100:
    cpu.clock += 2;
    cpu.d[0] = 0;
    cpu.d[1] = 9;
l100104:
    cpu.clock += 2;
    {
        uint32_t a = static_cast<uint32_t>(cpu.d[0]), b = static_cast<uint32_t>(cpu.d[1]), r = a + b;
        cpu.d[0] = static_cast<int32_t>(r);
        cpu.flag_c = cpu.flag_x = ((a & b) | ((a | b) & ~r)) >> 31;
        cpu.flag_v = ((r ^ a) & (r ^ b)) >> 31;
        cpu.flag_n = r >> 31;
        cpu.flag_z = r == 0;
        uint16_t count = static_cast<uint16_t>(cpu.d[1]) - 1;
        cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[1]) & 0xFFFF0000u) | count);
        if (count != 0xFFFF) {
            if (cpu.clock >= cpu.deadline) {
                cpu.slice_expired = 1;
                return 0x100104;
            }
            goto l100104;
        }
    }
l10010A:
    cpu.clock += kLastBlockTicks;
    {
        OpResult shifted = cpu_lsl_l(static_cast<uint32_t>(cpu.d[0]), 2, cpu_load_flags());
        cpu.d[0] = static_cast<int32_t>(shifted.value);
        cpu_store_flags(shifted.flags);
    }
    {
        uint32_t target = cpu_read32(cpu.a[7]);
        cpu.a[7] += 4;
        return target;
    }
}

const uint32_t kSumLabels[] = {0x100100, 0x100104, 0x10010A};

struct DifferentialTest : ::testing::Test {
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
        cpu_memory_allocate();
        cpu_fill_memory(0, 0, kMemorySize);
        cpu = CpuState{};
        cpu.a[7] = 0x8000;
        cpu.d[5] = 0x55;
        cpu.deadline = 1000000;
        std::string error;
        ASSERT_TRUE(m68k_assemble_into_memory(kSumSource, kSumAddress, error)) << error;
    }
    void TearDown() override { dispatch_state.interp_all = 0; }
    template <int kTicks>
    static void register_sum_routine() {
        static const RoutineLabels routines[] = {{0x100100, sum_routine<kTicks>, kSumLabels, 3}};
        static const TranslatedUnit unit = {"differential_test", routines, 1};
        static const TranslatedUnit* const units[] = {&unit};
        dispatch_build_table(units, 1);
    }
};

TEST_F(DifferentialTest, TranslatedRoutineMatchesInterpreter) {
    register_sum_routine<2>();
    struct Case {
        const char* what;
        int64_t deadline;
    };
    // With the deadline close, both runs stop at the loop label and are
    // entered there again; the clocks must still agree.
    const Case cases[] = {{"no budget expiry", 1000000}, {"budget expires in the loop", 5}, {"at once", 0}};
    for (const Case& c : cases) {
        cpu.deadline = c.deadline;
        cpu.clock = 0;
        EXPECT_EQ(m68k_differential_check(0x100100), "") << c.what;
        EXPECT_EQ(cpu.d[0], 45 * 4) << c.what;
        EXPECT_EQ(cpu.clock, 2 + 2 * 10 + 2 + 1) << c.what;  // with the sentinel's TRAP
    }
}

TEST_F(DifferentialTest, CatchesATickMiscount) {
    register_sum_routine<1>();
    EXPECT_EQ(m68k_differential_check(0x100100), "clock: interpreted 25, translated 24");
}

TEST_F(DifferentialTest, InterpretedProgramCallsTranslatedRoutineAndBack) {
    register_sum_routine<2>();
    std::string error;
    ASSERT_TRUE(m68k_assemble_into_memory(kSumCallerSource, kSumCallerAddress, error)) << error;
    EXPECT_EQ(m68k_differential_check(kSumCallerAddress), "");
    EXPECT_EQ(cpu.d[3], 0x1234 + 180);
    EXPECT_EQ(cpu_read32(0x8000 - 12), static_cast<uint32_t>(0x1234 + 180));
}

}  // namespace
