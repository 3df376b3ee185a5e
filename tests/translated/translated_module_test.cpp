// A program module made of every translated unit, assembled from its 68k
// source at its addresses: the module map finds every translated routine
// there with the translation's own labels and block counts, and a program
// that calls them runs alike with the routines translated and with
// everything interpreted; with a few routines changed, those run on the
// interpreter and the run still agrees.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/m68k_assemble.h"
#include "harness/m68k_harness.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "machine/module_map.h"
#include "translated/game_layer.h"

namespace {

// Calls of the library routines with their results kept in memory: strings
// built and measured, memory moved (translated mem_move calling mem_move_core)
// and filled, arithmetic, a character class.
const char* const kDriver = R"(
        move.l  #0x170100,d0
        move.l  #0x170000,d1
        jsr     0x11be26                | string_copy
        move.l  #0x170100,d0
        move.l  #0x170020,d1
        jsr     0x11be42                | string_append
        move.l  #0x170100,d0
        jsr     0x11be08                | string_length
        move.l  d0,0x170200
        move.l  #0x170000,d0
        move.l  #0x170100,d1
        jsr     0x11bd94                | string_compare
        move.l  d0,0x170204
        move.l  #0x170100,d0
        moveq   #0x77,d1
        jsr     0x11bf18                | string_find_char
        move.l  d0,0x170208
        move.l  #23,-(a7)
        move.l  #0x170301,d0
        move.l  #0x170100,d1
        jsr     0x11c870                | mem_move
        addq.l  #4,a7
        move.l  #37,-(a7)
        move.l  #0x170401,d0
        moveq   #0x5a,d1
        jsr     0x11c98a                | mem_fill
        addq.l  #4,a7
        move.l  #12345,d0
        move.l  #678,d1
        jsr     0x11ca40                | mul32
        move.l  d0,0x17020c
        move.l  #-100000,d0
        moveq   #7,d1
        jsr     0x11ca78                | div32s
        move.l  d0,0x170210
        moveq   #0x71,d0
        jsr     0x11c928                | char_to_upper
        move.l  d0,0x170214
        rts
)";
constexpr uint32_t kDriverAddress = 0x160000;
[[maybe_unused]] const bool kDriverDeclared =
    m68k_declare_sources([] { return std::vector<M68kSource>{{kDriver, kDriverAddress}}; });

class TranslatedModuleTest : public HarnessTest {
protected:
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
        harness_reset({});
        dispatch_build_table();
        // Every routine that no unit translates is a lone RTS here.
        for (uint32_t a = translated_game_layer.code_start; a < translated_game_layer.code_end; a += 2) cpu_write16(a, 0x4E75);
        for (const AssembledUnit& unit : m68k_translated_units())
            cpu_copy_to_memory(unit.origin, unit.bytes.data(), static_cast<uint32_t>(unit.bytes.size()));
        m68k_write_jump_table(dispatch_state.expected_a6);
        std::string error;
        ASSERT_TRUE(m68k_assemble_into_memory(kDriver, kDriverAddress, error)) << error;
        const char hello[] = "hello, world";
        const char again[] = " and again";
        cpu_copy_to_memory(0x170000, hello, sizeof hello);
        cpu_copy_to_memory(0x170020, again, sizeof again);
    }
    void TearDown() override {
        module_map_reset();
        dispatch_build_table();
        HarnessTest::TearDown();
    }

    static std::vector<const RoutineLabels*> translated_routines() {
        std::vector<const RoutineLabels*> all;
        for (size_t u = 0; u < translated_unit_count; u++)
            for (size_t i = 0; i < translated_units[u]->routine_count; i++)
                all.push_back(&translated_units[u]->routines[i]);
        return all;
    }

    // Changes the first instruction `from` of a routine into `to` (an
    // instruction of the same length).
    static void change(uint32_t routine, uint16_t from, uint16_t to) {
        const MappedRoutine* r = module_map_find(module_map_current(), routine);
        ASSERT_NE(r, nullptr);
        for (uint32_t address : r->code)
            if (cpu_read16(address) == from) {
                cpu_write16(address, to);
                return;
            }
        FAIL() << "no instruction " << std::hex << from << " in " << routine;
    }
};

TEST_F(TranslatedModuleTest, MapMatchesEveryTranslatedRoutineWithItsLabelsAndBlockCounts) {
    ModuleMapSummary summary = module_map_attach();
    EXPECT_TRUE(summary.game_module);
    for (const std::string& line : summary.mismatches) ADD_FAILURE() << line;
    const std::vector<const RoutineLabels*> routines = translated_routines();
    EXPECT_EQ(summary.translated, routines.size());
    // Fatal messages name the interpreted routines by the catalogue too: the
    // last one that no unit translates, if there is one (a stand-in of one
    // RTS here); with every routine translated, none runs on the interpreter.
    const CatalogueRoutine* interpreted = nullptr;
    for (size_t i = 0; i < catalogue_routine_count; i++)
        if (std::none_of(routines.begin(), routines.end(), [&](const RoutineLabels* r) {
                return r->start == catalogue_routines[i].entry;
            }))
            interpreted = &catalogue_routines[i];
    if (interpreted) {
        EXPECT_STREQ(dispatch_symbol_name(interpreted->entry), interpreted->name);
        EXPECT_STREQ(dispatch_symbol_name(interpreted->entry + 2), "?");  // past its one RTS here
    } else {
        EXPECT_EQ(summary.interpreted, 0u);
    }
    EXPECT_STREQ(dispatch_symbol_name(0x11be0c), "string_length");
    EXPECT_EQ(summary.translated + summary.interpreted, catalogue_routine_count);
    for (const RoutineLabels* routine : routines) {
        SCOPED_TRACE(routine->name);
        const MappedRoutine* mapped = module_map_find(module_map_current(), routine->start);
        ASSERT_NE(mapped, nullptr);
        // The decoder's labels and block counts are the translator's.
        ASSERT_EQ(mapped->blocks.size(), routine->block_count);
        for (size_t i = 0; i < routine->block_count; i++) {
            EXPECT_EQ(mapped->blocks[i].label, routine->blocks[i].label);
            EXPECT_EQ(mapped->blocks[i].ticks, routine->blocks[i].ticks) << std::hex << routine->blocks[i].label;
        }
        EXPECT_EQ(mapped->registered, std::vector<uint32_t>(routine->labels, routine->labels + routine->label_count));
        EXPECT_EQ(mapped->catalogue_difference, "");
    }
}

TEST_F(TranslatedModuleTest, ProgramRunsAlikeTranslatedAndInterpreted) {
    module_map_attach();
    cpu.a[7] = kHarnessStackTop;
    EXPECT_EQ(m68k_differential_check(kDriverAddress), "");
    // The translated run did the work.
    EXPECT_EQ(cpu_read32(0x170200), 22u);
    EXPECT_EQ(cpu_read32(0x17020c), 12345u * 678u);
}

TEST_F(TranslatedModuleTest, ChangedRoutinesRunOnTheInterpreterAndTheRunStillAgrees) {
    module_map_attach();
    change(0x11be08, 0x5380, 0x5580);  // string_length: SUBQ.L #1,D0 becomes #2
    change(0x11c88e, 0x4a82, 0x4a83);  // mem_move_core: TST.L D2 becomes D3
    change(0x11ca40, 0x7800, 0x7801);  // mul32: MOVEQ #0,D4 becomes #1
    ModuleMapSummary summary = module_map_attach();
    std::vector<std::string> names;
    for (const std::string& line : summary.mismatches) names.push_back(line.substr(0, line.find(' ')));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"mem_move_core", "mul32", "string_length"}));
    EXPECT_EQ(summary.translated, translated_routines().size() - 3);
    cpu.a[7] = kHarnessStackTop;
    EXPECT_EQ(m68k_differential_check(kDriverAddress), "");
}

}  // namespace
