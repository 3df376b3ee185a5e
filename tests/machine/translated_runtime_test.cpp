// The runtime's own helpers for generated code: only the flags asked for are
// kept, and MOVEM's register runs.
#include <gtest/gtest.h>

#include "machine/memory.h"
#include "machine/translated_runtime.h"

namespace {

TEST(TranslatedRuntime, KeepsOnlyTheFlagsAskedFor) {
    // Every flag of the result is 1 and each case starts from clear flags, so a bit kept by
    // mistake shows in the CCR: "zc" must give 0x04 + 0x01 = 0x05. The value comes back whatever
    // is kept.
    const OpResult r = {0x42, {1, 1, 1, 1, 1}};
    const struct {
        uint32_t kept_ccr;
        uint32_t (*keep)(Flags&, const OpResult&);
    } cases[] = {
        {0x00, rt_keep<"">},  {0x10, rt_keep<"x">},     {0x04, rt_keep<"z">},
        {0x05, rt_keep<"zc">}, {0x0F, rt_keep<"nzvc">}, {0x1F, rt_keep<"xnzvc">},
    };
    for (const auto& c : cases) {
        Flags f = cpu_flags_of(0);
        EXPECT_EQ(c.keep(f, r), 0x42u);
        EXPECT_EQ(cpu_ccr_of(f), c.kept_ccr);
    }
}

TEST(TranslatedRuntime, MovemRunsUpwardWithWordsSignExtended) {
    cpu_memory_allocate();
    uint32_t d0 = 0x11223344, a1 = 0xFFFF8001;
    cpu_movem_store<kLong>(emulated_memory, 0xFFFFFC, d0, a1);  // the second long wraps to address 0
    EXPECT_EQ(cpu_read32(0xFFFFFC), 0x11223344u);
    EXPECT_EQ(cpu_read32(0x000000), 0xFFFF8001u);
    cpu_movem_store<kWord>(emulated_memory, 0x2000, d0, a1);
    // A word store takes the low halves, 0x3344 and 0x8001. Loading them back loses the 0x1122 of
    // d0, while a1 survives because it equals its own sign-extended low word.
    EXPECT_EQ(cpu_read32(0x2000), 0x33448001u);
    uint32_t x = 0, y = 0;
    cpu_movem_load<kWord>(emulated_memory, 0x2000, x, y);
    EXPECT_EQ(x, 0x3344u);
    EXPECT_EQ(y, 0xFFFF8001u);
    cpu_movem_load<kLong>(emulated_memory, 0xFFFFFC, x, y);
    EXPECT_EQ(x, 0x11223344u);
    EXPECT_EQ(y, 0xFFFF8001u);
    // No fixture clears memory here, so the test zeroes the three longs it wrote.
    cpu_write32(0xFFFFFC, 0);
    cpu_write32(0, 0);
    cpu_write32(0x2000, 0);
}

}  // namespace
