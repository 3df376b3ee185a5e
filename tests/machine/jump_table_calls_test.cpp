// Far calls through the module's jump table (`jsr JT_<routine>(a6)`): the
// tests assemble them as the build does, with each slot's displacement from
// translated/jump_table.tsv, and fill the slots as the kernel fills them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/m68k_assemble.h"
#include "harness/m68k_harness.h"
#include "machine/memory.h"
#include "machine/module_map.h"
#include "translated/game_layer.h"

namespace {

uint32_t catalogue_entry(const std::string& name) {
    for (size_t i = 0; i < catalogue_routine_count; i++)
        if (name == catalogue_routines[i].name) return catalogue_routines[i].entry;
    ADD_FAILURE() << "no routine " << name;
    return 0;
}

const JumpTableSlot& slot_of(const std::string& routine) {
    for (const JumpTableSlot& slot : m68k_jump_table())
        if (slot.routine == routine) return slot;
    throw std::runtime_error("no slot for " + routine);
}

// A far call; a name in a comment defines nothing.
M68kSource far_call_source() {
    return {m68k_with_jump_table_symbols("        jsr     JT_stack_check(a6)  | not JT_nobody\n"), 0x160000};
}
[[maybe_unused]] const bool kFarCallDeclared =
    m68k_declare_sources([] { return std::vector<M68kSource>{far_call_source()}; });

struct JumpTableCallsTest : HarnessTest {
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
        harness_reset({});
    }
};

TEST_F(JumpTableCallsTest, UnitsAssembleWithTheSlotsDisplacementsAndTheSlotsReachTheirRoutines) {
    const JumpTableSlot& stack_check = slot_of("stack_check");
    std::vector<uint8_t> code;
    std::string error;
    const M68kSource far_call = far_call_source();
    ASSERT_TRUE(m68k_assemble(far_call.text, far_call.origin, code, error)) << error;
    const uint16_t displacement = static_cast<uint16_t>(stack_check.displacement);
    EXPECT_EQ(code, (std::vector<uint8_t>{0x4E, 0xAE, static_cast<uint8_t>(displacement >> 8),
                                          static_cast<uint8_t>(displacement)}));

    m68k_write_jump_table(kHarnessA6);
    for (const JumpTableSlot& slot : m68k_jump_table()) {
        SCOPED_TRACE(slot.routine);
        const uint32_t at = kHarnessA6 + static_cast<uint32_t>(slot.displacement);
        EXPECT_EQ(cpu_read16(at), 0x4EF9u);
        EXPECT_EQ(cpu_read32(at + 2), catalogue_entry(slot.routine));
    }
}

}  // namespace
