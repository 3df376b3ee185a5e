// The module map: routines followed from their entries in emulated memory
// (labels, blocks, switch tables, shared code), compared with a catalogue and
// with their translations, and the hybrid dispatch it sets up.
#include "machine/dispatch.h"
#include "machine/mends.h"
#include "machine/module_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/log.h"
#include "harness/m68k_assemble.h"
#include "harness/m68k_harness.h"
#include "machine/dispatch_hybrid.h"
#include "machine/memory.h"
#include "test_routines.h"
#include "translated/game_layer.h"

void PrintTo(const MapBlock& b, std::ostream* out) {
    *out << std::hex << "{" << b.label << ", " << std::dec << b.ticks << ", " << static_cast<int>(b.end) << ", "
         << std::hex << b.target << ", " << std::dec << static_cast<int>(b.condition) << "}";
}

namespace {

// Three routines at 0x102000: a switch over a table of three cases; a loop
// around a system call, a call, a user trap and a tail that the third
// routine branches into.
const char* const kFixture = R"(
        .org    0x00
r_a:    moveq   #0,d1
        cmpi.w  #2,d0
        bhi.s   a_done
        add.w   d0,d0
        move.w  a_tbl(pc,d0.w),d0
        jmp     a_tbl(pc,d0.w)
a_tbl:  .word   a_c0-a_tbl, a_c1-a_tbl, a_c2-a_tbl
a_c0:   moveq   #1,d1
        bra.s   a_done
a_c1:   moveq   #2,d1
a_c2:   addq.l  #1,d1
a_done: rts
        .org    0x40
r_b:    move.l  d0,d2
b_loop: trap    #0
        .word   0x0042
        dbf     d2,b_loop
        bsr.w   r_a
        trap    #5
        .word   8
b_tail: moveq   #-1,d0
        rts
        .org    0x60
r_c:    tst.l   d0
        beq.s   b_tail
        rts
)";
constexpr uint32_t kFixtureBase = 0x102000;

const uint32_t kLabelsA[] = {0x102000, 0x102008, 0x102018, 0x10201c, 0x10201e, 0x102020};
const uint32_t kLabelsC[] = {0x102060, 0x102064};
const CatalogueRoutine kFixtureCatalogue[] = {
    {0x102000, "switch_routine", 6, kLabelsA},
    {0x102040, "trap_routine", 6, nullptr},
    {0x102060, "tail_sharer", 2, kLabelsC},
};

std::vector<MapBlock> blocks(std::initializer_list<MapBlock> list) { return list; }


class ModuleMapTest : public HarnessTest {
protected:
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
        harness_reset({&unit_test_routines});
    }
    void TearDown() override {
        module_map_reset();
        dispatch_build_table();
        HarnessTest::TearDown();
    }
    void assemble(const std::string& source, uint32_t origin) {
        std::string error;
        ASSERT_TRUE(m68k_assemble_into_memory(source, origin, error)) << error;
    }
};

TEST_F(ModuleMapTest, FollowsEachRoutinesControlFlowToItsLabelsAndBlocks) {
    assemble(kFixture, kFixtureBase);
    ModuleMap map;
    module_map_build(map, kFixtureCatalogue, 3);
    using enum M68kFlow;
    struct Case {
        uint32_t entry;
        std::vector<MapBlock> blocks;
        std::vector<uint32_t> registered;
    };
    const Case cases[] = {
        // The switch's three targets are labels; its table is no code. A
        // branch's block keeps its kind and condition (BHI, DBF, BEQ).
        {0x102000,
         blocks({{0x102000, 3, kBranch, 0x102020, kTestBcc | CC_HI}, {0x102008, 3, kComputedJump, 0},
                 {0x102018, 2, kJump, 0x102020}, {0x10201c, 1, kNext, 0x10201e}, {0x10201e, 1, kNext, 0x102020},
                 {0x102020, 1, kReturn, 0}}),
         {0x102000, 0x102008, 0x102018, 0x10201c, 0x10201e, 0x102020}},
        // A TRAP is a label of its own and so is the instruction after its
        // code word, for TRAP #5 as for TRAP #0.
        {0x102040,
         blocks({{0x102040, 1, kNext, 0x102042}, {0x102042, 1, kSystemTrap, 0x42},
                 {0x102046, 1, kBranch, 0x102042, kTestDbcc | CC_F}, {0x10204a, 1, kCall, 0x102000},
                 {0x10204e, 1, kSystemTrap, 0x50008}, {0x102052, 2, kReturn, 0}}),
         {0x102040, 0x102042, 0x102046, 0x10204a, 0x10204e, 0x102052}},
        // The tail it shares is carried, but its label belongs to the first
        // routine that carries it.
        {0x102060,
         blocks({{0x102052, 2, kReturn, 0}, {0x102060, 2, kBranch, 0x102052, kTestBcc | CC_EQ}, {0x102064, 1, kReturn, 0}}),
         {0x102060, 0x102064}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const MappedRoutine* r = module_map_find(map, c.entry);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->fault, "");
        EXPECT_EQ(r->blocks, c.blocks);
        EXPECT_EQ(r->registered, c.registered);
        EXPECT_EQ(r->catalogue_difference, "");
    }
    EXPECT_EQ(map.agreeing, 3u);
    EXPECT_TRUE(map.game_module);
    // Code and data are told apart by the flow: the table's words are none.
    EXPECT_EQ(map.code_here[(0x10200e - translated_game_layer.code_start) / 2], 1);
    EXPECT_EQ(map.code_here[(0x102012 - translated_game_layer.code_start) / 2], 0);
    EXPECT_EQ(map.code_here[(0x102054 - translated_game_layer.code_start) / 2], 1);
}

struct MapFaultCase {
    const char* what;
    const char* source;
    uint32_t label_count;
    const uint32_t* labels;
    const char* fault;
    const char* difference;
};
const uint32_t kMapTwoLabels[] = {0x102000, 0x102004};
const MapFaultCase kMapFaultCases[] = {
    {"no instruction", "moveq #0,d0\n .word 0xa000\n", 1, nullptr, "no instruction at 102002 (a000)",
     "no instruction at 102002 (a000)"},
    {"switch that leads nowhere", "add.w d0,d0\n jmp 1f(pc,d0.w)\n1: rts\n", 1, nullptr,
     "switch at 102002 leads nowhere", "switch at 102002 leads nowhere"},
    // Without a compare the table ends at the first entry that leads
    // outside the routine's stretch: two cases here, then a word that is
    // no offset into it.
    {"switch without a bound", "add.w d0,d0\n jmp 1f(pc,d0.w)\n1: .word 6, 8, 0x4001\n moveq #1,d0\n rts\n", 3,
     nullptr, "", ""},
    {"branch out of the module", "jmp 0x11e000\n", 1, nullptr,
     "code at 11e000 lies outside the module's code", "code at 11e000 lies outside the module's code"},
    {"count differs", "tst.l d0\n beq.s 1f\n rts\n1: rts\n", 2, nullptr, "", "3 labels, the catalogue counts 2"},
    {"listed label missing", "tst.l d0\n rts\n", 2, kMapTwoLabels, "",
     "the catalogue's label 102004 is not one"},
    {"label not listed", "tst.l d0\n beq.s 1f\n rts\n1: rts\n", 2, kMapTwoLabels, "",
     "label 102006 is not in the catalogue"},
};

TEST_F(ModuleMapTest, NamesWhatItCannotFollowAndWhereTheCatalogueDiffers) {
    for (const MapFaultCase& c : kMapFaultCases) {
        SCOPED_TRACE(c.what);
        std::fill(emulated_memory + kFixtureBase, emulated_memory + kFixtureBase + 0x100, 0);
        assemble(c.source, kFixtureBase);
        const CatalogueRoutine catalogue[] = {{kFixtureBase, "r", c.label_count, c.labels}};
        ModuleMap map;
        module_map_build(map, catalogue, 1);
        EXPECT_EQ(map.routines[0].fault, c.fault);
        EXPECT_EQ(map.routines[0].catalogue_difference, c.difference);
        EXPECT_EQ(map.agreeing, c.difference[0] ? 0u : 1u);
    }
}

// A switch's bound comes from the compare of its index before the branch
// that guards it, also with an instruction between the two that leaves the
// flags and the compared register as they were; otherwise the table runs on
// while its words lead into the routine, here one entry too far (the third
// word is data that the compare keeps out).
struct MapBoundCase {
    const char* between;  // the instruction between the compare and the branch
    uint32_t entries;
};
const MapBoundCase kMapBoundCases[] = {
    {"", 2},
    {"lea 4(a0),a0", 2},
    {"movea.l d0,a1", 2},
    {"addq.l #2,a7", 2},
    {"movem.l d0-d1,-(a7)", 2},
    {"sne d1", 2},
    {"exg d1,a0", 2},
    {"sne d0", 3},                // the index itself written
    {"exg d0,d1", 3},
    {"movem.l (a7)+,d0/a0", 3},
    {"move.l d0,d1", 3},          // the flags written
    {"tst.l d1", 3},
};
std::string map_bound_source(const MapBoundCase& c) {
    return std::string("cmpi.w #1,d0\n") + c.between +
           "\n bhi.s 9f\n add.w d0,d0\n move.w 1f(pc,d0.w),d0\n jmp 1f(pc,d0.w)\n"
           "1: .word 2f-1b, 3f-1b, 4f-1b\n2: moveq #1,d1\n bra.s 9f\n3: moveq #2,d1\n4: addq.l #1,d1\n"
           "9: rts\n";
}

TEST_F(ModuleMapTest, ASwitchsBoundHoldsOverInstructionsThatKeepTheCompare) {
    for (const MapBoundCase& c : kMapBoundCases) {
        SCOPED_TRACE(c.between);
        std::fill(emulated_memory + kFixtureBase, emulated_memory + kFixtureBase + 0x100, 0);
        assemble(map_bound_source(c), kFixtureBase);
        const CatalogueRoutine catalogue[] = {{kFixtureBase, "r", 1, nullptr}};
        ModuleMap map;
        module_map_build(map, catalogue, 1);
        const MappedRoutine& r = map.routines[0];
        EXPECT_EQ(r.fault, "");
        ASSERT_EQ(r.switches.size(), 1u);
        EXPECT_EQ(r.switches[0].count, c.entries);
        EXPECT_EQ(r.labels.size(), 3 + c.entries);  // the entry, after the branch, the end and the cases
    }
}

// The record the translator writes of block i of a routine that lies in
// emulated memory as it was translated.
RoutineBlock translator_record(const MappedRoutine& r, size_t i) {
    const MapBlock& b = r.blocks[i];
    return {b.label, b.ticks, b.end, b.target, b.condition, r.anchors[i],
            b.end == M68kFlow::kNext ? 0 : module_map_last_words(r.anchors[i])};
}

// A translation that names its labels by position, of the fixture's switch
// routine: its labels and switch table where the module has them, but for
// the one that `moved` places elsewhere; its table's entries as `order`
// gives the module's entries; the catalogue naming `named` in the routine.
struct PositionalCase {
    const char* what;
    std::vector<uint32_t> order;  // per entry of the translation's table, the module's entry it leads as
    std::pair<uint32_t, uint32_t> moved;  // the module's address, the translation's own for it
    std::vector<uint32_t> named;
    const char* why;  // why the map does not bind it ("" when it does)
    uint8_t first_condition = kNoCondition;  // what the translation's first block tests instead of BHI's
};

std::string positional_mismatch_of(const PositionalCase& c) {
    const std::vector<uint32_t> named = c.named;
    CatalogueRoutine row = {kFixtureBase, "switch_routine", 6, nullptr, named.data(),
                            static_cast<uint32_t>(named.size())};
    ModuleMap map;
    module_map_build(map, &row, 1);
    const MappedRoutine& r = map.routines[0];
    EXPECT_EQ(r.catalogue_difference, "");
    auto own = [&](uint32_t address) { return address && address == c.moved.first ? c.moved.second : address; };
    std::vector<RoutineBlock> blocks;
    for (size_t i = 0; i < r.blocks.size(); i++) {
        RoutineBlock b = translator_record(r, i);
        b.label = own(b.label);
        b.target = own(b.target);
        b.last = own(b.last);
        blocks.push_back(b);
    }
    if (c.first_condition != kNoCondition) blocks[0].condition = c.first_condition;
    std::vector<uint32_t> labels = {kFixtureBase}, targets;
    const MapSwitch& table = r.switches.at(0);
    // The translation's JMP d8(PC,Dn) reads its own table.
    RoutineBlock& jump = blocks.at(1);
    jump.last_words = (jump.last_words & ~0xFFu) | ((own(table.table) - (jump.last + 2)) & 0xFF);
    for (uint32_t k : c.order)
        targets.push_back(own(table.table + static_cast<uint32_t>(cpu_sext_w(cpu_read16(table.table + 2 * k)))));
    const RoutineSwitch switches[] = {
        {own(0x102008), own(table.table), targets.data(), static_cast<uint32_t>(targets.size())}};
    RoutineLabels routine{kFixtureBase, nullptr, labels.data(), 1, "switch_routine"};
    routine.blocks = blocks.data();
    routine.block_count = blocks.size();
    routine.rebuilt = true;
    routine.positional = true;
    routine.switches = c.order.empty() ? nullptr : switches;
    routine.switch_count = c.order.empty() ? 0 : 1;
    return module_map_mismatch(map, routine);
}

// The table's entries are compared as label positions, and what the
// catalogue names must lie where it says in the module.
TEST_F(ModuleMapTest, APositionalTranslationBindsWithItsSwitchesAndNamedAddressesInPlace) {
    assemble(kFixture, kFixtureBase);
    const PositionalCase cases[] = {
        {"the same structure", {0, 1, 2}, {}, {}, ""},
        {"a label placed elsewhere", {0, 1, 2}, {0x10201c, 0x10201a}, {}, ""},
        // The switch's JMP then has another displacement: its table is
        // compared entry by entry instead.
        {"the table placed elsewhere", {0, 1, 2}, {0x102012, 0x102010}, {}, ""},
        {"table entries in another order", {1, 0, 2}, {}, {},
         "entry 0 of the switch table at 102012 leads to 102018 in the module, to label 3 (10201c) in the "
         "translation"},
        {"a shorter table", {0, 1}, {}, {}, "the switch table at 102012 has 3 entries in the module, 2 in the translation"},
        {"no table in the translation", {}, {}, {},
         "block 1 (102008 in the module) reads a switch table there, none in the translation"},
        {"named labels and table in place", {0, 1, 2}, {}, {0x102012, 0x10201c, 0x102020}, ""},
        {"named label elsewhere", {0, 1, 2}, {0x10201c, 0x10201a}, {0x10201a},
         "its label 10201a lies at 10201c in the module"},
        {"named table elsewhere", {0, 1, 2}, {0x102012, 0x102010}, {0x102010},
         "its switch table 102010 lies at 102012 in the module"},
        {"named address the translation lacks", {0, 1, 2}, {}, {0x10201a},
         "10201a is none of the translation's labels or switch tables"},
        // The same branch targets, but BLS where the module has BHI.
        {"a branch that tests another condition", {0, 1, 2}, {}, {},
         "block 0 (102000 in the module) ends in a BHI there, a BLS in the translation", kTestBcc | CC_LS},
    };
    for (const PositionalCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(positional_mismatch_of(c), c.why);
    }
}

struct BlockEndCase {
    const char* what;
    const char* translation;  // the code it was translated from
    const char* module;
    const char* why;  // "" when it binds
    // With a data area: the word of the jump-table slots at A6+8 and A6+14
    // (0x4EF9: each a JMP abs.L of one routine); 0: the maps have none.
    uint16_t slot_word = 0;
};
const BlockEndCase kBlockEndCases[] = {
    {"an instruction after an Scc before a label", "tst.l d0\n beq.s 1f\n sne d1\n1: rts\n",
     "tst.l d0\n beq.s 1f\n sne d1\n moveq #0,d2\n1: rts\n", ""},
    {"a DBcc where the translation has a Bcc of its condition", "1: subq.l #1,d1\n bne.s 1b\n rts\n",
     "1: subq.l #1,d1\n dbne d1,1b\n rts\n",
     "block 0 (102000 in the module) ends in a DBNE there, a BNE in the translation"},
    {"a DBcc that counts another register", "1: subq.l #1,d2\n dbra d0,1b\n rts\n",
     "1: subq.l #1,d2\n dbra d1,1b\n rts\n",
     "block 0 (102000 in the module) ends in DBF (51c9) there, DBF (51c8) in the translation"},
    {"the same DBcc over one more instruction", "1: subq.l #1,d2\n dbra d0,1b\n rts\n",
     "1: moveq #0,d3\n subq.l #1,d2\n dbra d0,1b\n rts\n", ""},
    {"a Bcc of another size", "tst.l d0\n beq.s 1f\n moveq #1,d0\n1: rts\n",
     "tst.l d0\n beq.w 1f\n moveq #1,d0\n1: rts\n", ""},
    {"an RTS made RTR", "moveq #1,d0\n rts\n", "moveq #1,d0\n rtr\n",
     "block 0 (102000 in the module) ends in RTR (4e77) there, RTS (4e75) in the translation"},
    {"a computed jump through another register", "movea.l d0,a0\n jmp (a0)\n", "movea.l d0,a0\n jmp (a1)\n",
     "block 0 (102000 in the module) ends in JMP (4ed1) there, JMP (4ed0) in the translation"},
    {"a computed jump with another index register", "movea.l d0,a0\n jmp 4(a0,d0.w)\n",
     "movea.l d0,a0\n jmp 4(a0,d1.w)\n",
     "block 0 (102000 in the module) ends in JMP (4ef0 1004) there, JMP (4ef0 0004) in the translation"},
    {"a computed call with another displacement", "jsr 8(a0)\n rts\n", "jsr 12(a0)\n rts\n",
     "block 0 (102000 in the module) ends in JSR (4ea8 000c) there, JSR (4ea8 0008) in the translation"},
    {"a call of the same address in another form", "jsr 0x1000.w\n rts\n", "jsr 0x1000.l\n rts\n", ""},
    {"a TRAP of another vector", "trap #5\n .word 8\n rts\n", "trap #6\n .word 8\n rts\n",
     "block 0 (102000 in the module) ends in a trap (60008) there, a trap (50008) in the translation"},
    // A JSR d8(PC,Xn) reads no table that is compared: the whole of its
    // index word counts, where a switch's JMP leaves the displacement to
    // its table.
    {"a JSR d8(PC,Xn) with another displacement", "jsr 4(pc,d0.w)\n rts\n", "jsr 6(pc,d0.w)\n rts\n",
     "block 0 (102000 in the module) ends in JSR (4ebb 0006) there, JSR (4ebb 0004) in the translation"},
    {"a JSR d8(PC,Xn) with another index register", "jsr 4(pc,d0.w)\n rts\n", "jsr 4(pc,d1.w)\n rts\n",
     "block 0 (102000 in the module) ends in JSR (4ebb 1004) there, JSR (4ebb 0004) in the translation"},
    {"a JSR d8(PC,Xn) with another index size", "jsr 4(pc,d0.w)\n rts\n", "jsr 4(pc,d0.l)\n rts\n",
     "block 0 (102000 in the module) ends in JSR (4ebb 0804) there, JSR (4ebb 0004) in the translation"},
    {"the same JSR d8(PC,Xn) over one more instruction", "add.l d0,d0\n jsr 4(pc,d0.w)\n rts\n",
     "add.l d0,d0\n moveq #0,d1\n jsr 4(pc,d0.w)\n rts\n", ""},
    // Bits 8-10 of a brief extension word are ignored by the 68000.
    {"a JSR d8(PC,Xn) with ignored bits set", "jsr 4(pc,d0.w)\n rts\n", ".word 0x4ebb, 0x0704\n rts\n", ""},
    {"a JMP d8(An,Xn) with ignored bits set", "movea.l d0,a0\n jmp 4(a0,d1.w)\n",
     "movea.l d0,a0\n .word 0x4ef0, 0x1104\n", ""},
    {"a JMP d8(An,Xn) with ignored bits set and another displacement", "movea.l d0,a0\n jmp 4(a0,d1.w)\n",
     "movea.l d0,a0\n .word 0x4ef0, 0x1606\n",
     "block 0 (102000 in the module) ends in JMP (4ef0 1006) there, JMP (4ef0 1004) in the translation"},
    // A call through the jump table whose slot the map cannot read (no data
    // area, no JMP abs.L there) is compared by its displacement; where both
    // slots reach a routine, by that routine.
    {"a JSR d16(A6) through another slot without a data area", "jsr 8(a6)\n rts\n", "jsr 14(a6)\n rts\n",
     "block 0 (102000 in the module) ends in JSR (4eae 000e) there, JSR (4eae 0008) in the translation"},
    {"the same JSR d16(A6) without a data area over one more instruction", "jsr 8(a6)\n rts\n",
     "moveq #0,d1\n jsr 8(a6)\n rts\n", ""},
    {"a JSR d16(A6) through another slot that holds no JMP abs.L", "jsr 8(a6)\n rts\n", "jsr 14(a6)\n rts\n",
     "block 0 (102000 in the module) ends in JSR (4eae 000e) there, JSR (4eae 0008) in the translation", 0x4E71},
    {"a JSR d16(A6) through another slot of the same routine", "jsr 8(a6)\n rts\n", "jsr 14(a6)\n rts\n", "",
     0x4EF9},
};

// Where a block ends in a transfer of control, that instruction is compared
// whole but for what two builds of the same code may choose differently: a
// branch's displacement and size, the form of a fixed address, the slot of
// a call through the jump table that reaches the same routine. A DBNE is no
// BNE (it branches while NE is false), a DBcc that counts another register,
// an RTR (it pops the flags too), a jump through other registers and a call
// that reaches another address are other instructions; an encoding that
// differs only where the 68000 ignores it is the same one. An Scc that a block runs on from into a label is an
// instruction like any other, so one more instruction after it (which moves
// the label on, as a translation bound by position allows) changes nothing.
TEST_F(ModuleMapTest, APositionalTranslationComparesTheInstructionThatEndsEachBlock) {
    const CatalogueRoutine row = {kFixtureBase, "r", 3, nullptr};
    for (const BlockEndCase& c : kBlockEndCases) {
        SCOPED_TRACE(c.what);
        for (const uint32_t slot : {kHarnessA6 + 8, kHarnessA6 + 14}) {
            harness_write_slot(slot, 0x103000);
            cpu_write16(slot, c.slot_word);
        }
        const uint32_t data_area = c.slot_word ? kHarnessA6 : 0;
        std::fill(emulated_memory + kFixtureBase, emulated_memory + kFixtureBase + 0x100, 0);
        assemble(c.translation, kFixtureBase);
        ModuleMap own;
        module_map_build(own, &row, 1, data_area);
        std::vector<RoutineBlock> blocks;
        for (size_t i = 0; i < own.routines[0].blocks.size(); i++) blocks.push_back(translator_record(own.routines[0], i));
        std::fill(emulated_memory + kFixtureBase, emulated_memory + kFixtureBase + 0x100, 0);
        assemble(c.module, kFixtureBase);
        ModuleMap map;
        module_map_build(map, &row, 1, data_area);
        const uint32_t labels[] = {kFixtureBase};
        RoutineLabels routine{kFixtureBase, nullptr, labels, 1, "r"};
        routine.blocks = blocks.data();
        routine.block_count = blocks.size();
        routine.rebuilt = true;
        routine.positional = true;
        EXPECT_EQ(module_map_mismatch(map, routine), c.why);
    }
}

// The call chain of the test routines (outer -> middle -> inner, with a
// system call, or a landing routine that inner's changed return address
// reaches), catalogued with their labels.
class HybridDispatchTest : public ModuleMapTest {
protected:
    std::vector<CatalogueRoutine> catalogue;
    std::string log_path;

    void SetUp() override {
        ModuleMapTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(harness_load_assembly("call_chain.s", 0x101100));
        for (size_t i = 0; i < unit_test_routines.routine_count; i++) {
            const RoutineLabels& r = unit_test_routines.routines[i];
            if (r.start >= 0x101100 && r.start <= 0x101400)
                catalogue.push_back({r.start, r.name, static_cast<uint32_t>(r.label_count), r.labels});
        }
        log_path = (std::filesystem::temp_directory_path() /
                    ("module-map-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".log"))
                       .string();
        log_open(log_path);
    }
    void TearDown() override {
        log_close();
        if (!log_path.empty()) std::filesystem::remove(log_path);
        log_reset();
        ModuleMapTest::TearDown();
    }
    ModuleMapSummary attach() { return module_map_attach(catalogue.data(), catalogue.size()); }
    std::string log_text() {
        log_close();
        std::ifstream in(log_path);
        std::stringstream text;
        text << in.rdbuf();
        log_open(log_path);
        return text.str();
    }
    // One call of outer from a fresh state: what it leaves.
    struct End {
        int32_t d4, d5, d6, d7;
        int64_t ticks;
        size_t system_calls;
        bool operator==(const End&) const = default;
        friend void PrintTo(const End& e, std::ostream* out) {
            *out << "d4-d7 " << e.d4 << " " << e.d5 << " " << e.d6 << " " << e.d7 << ", " << e.ticks << " ticks, "
                 << e.system_calls << " system calls";
        }
    };
    End call_outer(uint32_t d0, bool interpreted) {
        dispatch_state.interp_all = interpreted ? 1 : 0;
        for (int& d : cpu.d) d = 0;
        cpu.a[7] = kHarnessStackTop;
        harness_system_calls.clear();
        HarnessResult result = harness_call(0x101100, {d0});
        dispatch_state.interp_all = 0;
        return {cpu.d[4], cpu.d[5], cpu.d[6], cpu.d[7], result.ticks, harness_system_calls.size()};
    }
};

TEST_F(HybridDispatchTest, MatchingRoutinesRunTranslated) {
    log_state.level = 2;
    ModuleMapSummary summary = attach();
    EXPECT_TRUE(summary.game_module);
    EXPECT_EQ(summary.translated, 4u);
    EXPECT_EQ(summary.interpreted, 0u);
    EXPECT_EQ(dispatch_state.interp_all, 0u);
    // Their labels go to the translations; nothing of the chain is
    // interpreted but what no label covers.
    uint32_t at = 0x101100;
    EXPECT_EQ(dispatch_resolve(at), translated::test_chain_outer);
    EXPECT_FALSE(dispatch_interprets(0x101100));
    EXPECT_TRUE(dispatch_interprets(0x101102));
    EXPECT_NE(log_text().find("module map: 4 routines run translated, 0 on the interpreter"), std::string::npos);
    for (uint32_t d0 : {0u, 1u}) {
        SCOPED_TRACE(d0);
        EXPECT_EQ(call_outer(d0, false), call_outer(d0, true));
    }
}

TEST_F(HybridDispatchTest, ChangedRoutinesRunOnTheInterpreterWithTheSameResult) {
    // middle adds 2 to D5 instead of 1; inner's system call becomes a NOP
    // and a MOVEQ of the same length.
    struct Case {
        const char* what;
        uint32_t address;
        std::vector<uint16_t> words;
        const char* reason;
    };
    const Case cases[] = {
        {"middle", 0x101200, {0x5485}, "test_chain_middle (101200) runs on the interpreter: the module's code at "
                                       "101200-10120a differs from the translated code"},
        {"inner", 0x101304, {0x4e71, 0x7042},
         "test_chain_inner (101300) runs on the interpreter: the block at 101304 ends in a return (0) in the "
         "module, a trap (42) in the translation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(harness_load_assembly("call_chain.s", 0x101100));
        for (size_t i = 0; i < c.words.size(); i++) cpu_write16(c.address + 2 * static_cast<uint32_t>(i), c.words[i]);
        dispatch_build_table_from(std::vector<const TranslatedUnit*>{&unit_test_routines}.data(), 1);
        log_state.level = 2;
        ModuleMapSummary summary = attach();
        EXPECT_EQ(summary.translated, 3u);
        EXPECT_EQ(summary.interpreted, 1u);
        const std::string log = log_text();
        EXPECT_NE(log.find("module map: 3 routines run translated, 1 on the interpreter"), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        // Control passes from translated to interpreted code and back, at
        // calls and returns, with the interpreter's ticks.
        for (uint32_t d0 : {0u, 1u}) {
            SCOPED_TRACE(d0);
            EXPECT_EQ(call_outer(d0, false), call_outer(d0, true));
        }
    }
}

// The comparison's details are trace lines, written only at their level:
// the summary and the declared changes in force (each one that is not
// named, here the test layer's three, whose routine this catalogue lacks)
// always, the routines on the interpreter and the count of catalogue
// differences with --trace, each difference with --trace3.
TEST_F(HybridDispatchTest, DetailsAreLoggedOnlyAtTheirTraceLevel) {
    cpu_write16(0x101200, 0x5485);  // middle differs from its translation
    catalogue[0].labels = nullptr;  // and outer's label count from the catalogue
    catalogue[0].label_count++;
    const char* const summary = "module map: 3 routines run translated, 1 on the interpreter";
    const char* const interpreted = "module map: test_chain_middle (101200) runs on the interpreter: ";
    const char* const mends = "declared changes: 1 of 3 in force";
    const char* const middle_change = "declared change middle_change at 101204 not in force: test_chain_middle "
                                      "(101200) differs from its translation";
    const char* const stray_change = "declared change stray_change at 101f00 not in force: the module has no "
                                     "routine at 101f00";
    const char* const outer_change = "outer_change at 101100";
    static const Mend table[] = {{0x101100, 0x101100, "outer_change", [] { return kMendRun; }, 0},
                                 {0x101204, 0x101200, "middle_change", [] { return kMendRun; }, 0},
                                 {0x101f00, 0x101f00, "stray_change", [] { return kMendRun; }, 0}};
    mend_use(table, 3);
    const char* const differing = "module map: 1 of the 4 catalogued routines differ from the catalogue";
    const char* const difference = "module map: test_chain_outer (101100) differs from the catalogue: ";
    const struct {
        int level;
        std::vector<const char*> logged, not_logged;
    } cases[] = {
        {1, {summary, mends, middle_change, stray_change}, {outer_change, interpreted, differing, difference}},
        {2, {summary, mends, middle_change, stray_change, interpreted, differing}, {outer_change, difference}},
        {3, {summary, mends, middle_change, stray_change, interpreted, differing, difference}, {outer_change}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        dispatch_build_table_from(std::vector<const TranslatedUnit*>{&unit_test_routines}.data(), 1);
        log_state.level = c.level;
        log_text();  // from here on
        attach();
        const std::string log = log_text();
        for (const char* line : c.logged) EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        for (const char* line : c.not_logged) EXPECT_EQ(log.find(line), std::string::npos) << line << "\n" << log;
    }
    mend_reset();
}

TEST_F(HybridDispatchTest, OnlyAddressesWithoutCodeStayFatal) {
    attach();
    // An instruction inside a routine runs, on the interpreter.
    cpu.pc = 0x101306;  // inner's code word after the TRAP: no instruction
    EXPECT_EQ(harness_fatal_message([] { dispatch_step(); }), "jump to unrecompiled code address 101306");
    cpu.pc = 0x101250;  // between two routines
    EXPECT_EQ(harness_fatal_message([] { dispatch_step(); }), "jump to unrecompiled code address 101250");
    EXPECT_EQ(harness_fatal_message([] { dispatch_call_computed(0x101250); }),
              "call to unrecompiled code address 101250");
    // outer's BSR, which is no label: interpreted up to the next label.
    cpu.d[0] = 1;
    cpu.a[7] = kHarnessStackTop - 4;
    cpu_write32(cpu.a[7], kHarnessSentinel);
    cpu.pc = 0x101102;
    harness_run();
    EXPECT_EQ(cpu.d[7], 7);
    EXPECT_EQ(cpu.d[6], 1);
}

struct TwoPathSwitchCase {
    const char* what;
    const char* at_lea;      // the label before the LEA, or ""
    const char* at_branch;   // before the BHI
    const char* at_compare;  // before the first path's CMPI
    const char* second_path;
    uint32_t entries;
    int32_t index_2_on_second_path;  // D7 after index 2 through the second path's compare
};
const TwoPathSwitchCase kTwoPathSwitchCases[] = {
    {"the paths meet at the instruction after the compare", "5:", "", "", "cmpi.w #2,d0\n bra.s 5b", 3, 15},
    {"the paths meet at the branch", "", "5:", "", "cmpi.w #2,d0\n lea 4(a0),a0\n bra.s 5b", 3, 15},
    {"the paths meet at the compare", "", "", "5:", "bra.s 5b", 2, -1},
};
std::string two_path_switch_source(const TwoPathSwitchCase& c) {
    return std::string("tst.w d1\n beq.s 9f\n") + c.at_compare + " cmpi.w #1,d0\n" + c.at_lea + " lea 4(a0),a0\n" +
           c.at_branch +
           " bhi.s 8f\n add.w d0,d0\n move.w 1f(pc,d0.w),d0\n jmp 1f(pc,d0.w)\n"
           "1: .word 2f-1b, 3f-1b, 4f-1b\n2: moveq #11,d7\n rts\n3: moveq #13,d7\n rts\n"
           "4: moveq #15,d7\n rts\n8: moveq #-1,d7\n rts\n9: " +
           c.second_path + "\n";
}

// A switch whose index is compared on two paths that meet between the
// compare and its branch (BEQ to the second; CMPI #1; L: LEA; BHI; a table
// of three cases, and the second path CMPI #2; BRA L): the compare bounds
// neither path, so the table is read whole and every case is code, which
// the interpreter runs in translated mode as with --interp. Where the paths
// meet at the compare itself, its bound holds.
TEST_F(HybridDispatchTest, ASwitchsBoundIsDroppedWhereAnotherPathEntersAfterItsCompare) {
    for (const TwoPathSwitchCase& c : kTwoPathSwitchCases) {
        SCOPED_TRACE(c.what);
        std::fill(emulated_memory + kFixtureBase, emulated_memory + kFixtureBase + 0x100, 0);
        assemble(two_path_switch_source(c), kFixtureBase);
        std::vector<CatalogueRoutine> with_switch = catalogue;
        with_switch.push_back({kFixtureBase, "switch_on_two_paths", 1, nullptr});
        module_map_attach(with_switch.data(), with_switch.size());
        const MappedRoutine* r = module_map_find(module_map_current(), kFixtureBase);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->fault, "");
        ASSERT_EQ(r->switches.size(), 1u);
        EXPECT_EQ(r->switches[0].count, c.entries);
        struct Call {
            uint32_t index, first_path;
            int32_t d7;
        };
        const Call calls[] = {{0, 1, 11}, {1, 1, 13}, {2, 1, -1}, {0, 0, 11}, {1, 0, 13},
                              {2, 0, c.index_2_on_second_path}, {3, 0, -1}};
        for (const Call& call : calls)
            for (const bool interpreted : {false, true}) {
                SCOPED_TRACE(testing::Message() << "index " << call.index << (call.first_path ? ", first" : ", second")
                                                << " path" << (interpreted ? ", --interp" : ", translated"));
                dispatch_state.interp_all = interpreted ? 1 : 0;
                cpu.d[7] = 0;
                cpu.a[7] = kHarnessStackTop;
                EXPECT_EQ(harness_fatal_message([&] { harness_call(kFixtureBase, {call.index, call.first_path}); }),
                          "(no fatal error)");
                dispatch_state.interp_all = 0;
                EXPECT_EQ(cpu.d[7], call.d7);
            }
    }
}

TEST_F(HybridDispatchTest, AModuleThatIsNotThisGamesRunsWhollyInterpreted) {
    std::fill(emulated_memory + 0x101100, emulated_memory + 0x101500, 0);
    ModuleMapSummary summary = attach();
    EXPECT_FALSE(summary.game_module);
    EXPECT_EQ(summary.translated, 0u);
    EXPECT_EQ(summary.interpreted, 4u);
    EXPECT_EQ(dispatch_state.interp_all, 1u);
    EXPECT_NE(log_text().find("module map: the program module is not this game's (none of the 4 catalogued "
                              "routines found in it); all of it runs on the interpreter"),
              std::string::npos);
    dispatch_state.interp_all = 0;
}

TEST_F(HybridDispatchTest, LabelTicksComeFromTheModule) {
    attach();
    EXPECT_EQ(module_map_label_ticks(0x101300, 0x101300), 2u);  // TST.L, BNE.S
    EXPECT_EQ(module_map_label_ticks(0x101300, 0x101304), 1u);  // the TRAP
    EXPECT_EQ(module_map_label_ticks(0x101300, 0x10130a), 2u);
    EXPECT_EQ(module_map_label_ticks(0x101300, 0x101302), 0u);  // no label
    EXPECT_EQ(module_map_label_ticks(0x101000, 0x101000), 0u);  // no routine
    const uint32_t own[] = {9, 9, 9, 9};
    const uint32_t* ticks = module_map_block_ticks(0x101300, own);
    EXPECT_EQ(std::vector<uint32_t>(ticks, ticks + 4), (std::vector<uint32_t>{2, 1, 1, 2}));
    EXPECT_EQ(module_map_block_ticks(0x101000, own), own);
}

// The jump-table caller of the test routines (JSR -0x7000(A6) to the callee
// at 0x101600), its callee and the computed caller, catalogued. The map
// compares the call by the routine its slot reaches in the data area, so the
// module may have its jump table in another order.
class JumpTableMapTest : public HybridDispatchTest {
protected:
    void SetUp() override {
        HybridDispatchTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(harness_load_assembly("jump_table_call.s", 0x101500));
        catalogue.clear();
        for (size_t i = 0; i < unit_test_routines.routine_count; i++) {
            const RoutineLabels& r = unit_test_routines.routines[i];
            if (r.start >= 0x101500 && r.start <= 0x101700)
                catalogue.push_back({r.start, r.name, static_cast<uint32_t>(r.label_count), r.labels});
        }
        ASSERT_EQ(catalogue.size(), 3u);
    }
    // The caller in the given mode: D0 and the ticks it took. The computed
    // caller, when the slot leads there, calls the callee through A0.
    std::pair<uint32_t, int64_t> call_caller(bool interpreted) {
        dispatch_state.interp_all = interpreted ? 1 : 0;
        cpu.a[0] = 0x101600;
        cpu.a[7] = kHarnessStackTop;
        HarnessResult result = harness_call(0x101500, {0});
        dispatch_state.interp_all = 0;
        return {result.d0, result.ticks};
    }
    // The mismatches of the catalogued routines (the unit has others).
    static std::vector<std::string> catalogued_mismatches(const ModuleMapSummary& summary) {
        std::vector<std::string> lines;
        for (const std::string& line : summary.mismatches)
            if (line.find("no routine of the catalogue starts there") == std::string::npos) lines.push_back(line);
        return lines;
    }
};

TEST_F(JumpTableMapTest, ComparesAJumpTableCallByTheRoutineItsSlotReaches) {
    struct Case {
        const char* what;
        int16_t displacement;  // the caller's JSR d16(A6)
        uint16_t slot_word;    // at A6 + displacement
        uint32_t slot_target;
        const char* mismatch;  // "" when all three run translated
        uint32_t d0;           // the caller's result, in both modes
    };
    const Case cases[] = {
        {"the slot the translation was made with", -0x7000, 0x4EF9, 0x101600, "", 41},
        {"the jump table in another order", -0x6FA0, 0x4EF9, 0x101600, "", 41},
        {"a slot that reaches another routine", -0x7000, 0x4EF9, 0x101700,
         "test_jt_caller (101500): the jump-table call at 101500 reaches 101700 (test_computed_caller) in the "
         "module, 101600 in the translation",
         42},
        {"no JMP abs.L in the slot", -0x7000, 0x4E71, 0x101600,
         "test_jt_caller (101500): the jump-table slot of the call at 101500 (A6-28672, at 141000) holds no JMP "
         "abs.L",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(harness_load_assembly("jump_table_call.s", 0x101500));
        // The old place of the slot leads elsewhere: only the displacement
        // the module's code names counts.
        harness_write_slot(kHarnessA6 - 0x7000, 0x101700);
        cpu_write16(0x101502, static_cast<uint16_t>(c.displacement));
        const uint32_t slot = kHarnessA6 + static_cast<uint32_t>(static_cast<int32_t>(c.displacement));
        harness_write_slot(slot, c.slot_target);
        cpu_write16(slot, c.slot_word);
        dispatch_build_table_from(std::vector<const TranslatedUnit*>{&unit_test_routines}.data(), 1);
        const ModuleMapSummary summary = attach();
        EXPECT_TRUE(summary.data_area);
        const bool matches = c.mismatch[0] == 0;
        EXPECT_EQ(summary.translated, matches ? 3u : 2u);
        EXPECT_EQ(catalogued_mismatches(summary), matches ? std::vector<std::string>{} : std::vector<std::string>{c.mismatch});
        if (!c.d0) continue;  // the slot holds no code to run
        // Matched, the call is the translation's direct call after the A6
        // check; otherwise the caller runs on the interpreter. Either way
        // both modes end alike and count the same time.
        const auto translated = call_caller(false), interpreted = call_caller(true);
        EXPECT_EQ(translated.first, c.d0);
        EXPECT_EQ(translated, interpreted);
    }
}

// Tests and benchmarks build maps with no data area: a jump-table call is then
// followed nowhere, and a routine that makes one runs on the interpreter.
TEST_F(JumpTableMapTest, AMapWithoutADataAreaSaysSo) {
    harness_write_slot(kHarnessA6 - 0x7000, 0x101600);
    ModuleMap map;
    module_map_build(map, catalogue.data(), catalogue.size());
    EXPECT_EQ(map.jump_table_a6, 0u);
    const MappedRoutine* caller = module_map_find(map, 0x101500);
    ASSERT_NE(caller, nullptr);
    EXPECT_EQ(caller->blocks[0], (MapBlock{0x101500, 1, M68kFlow::kComputedCall, 0, kNoCondition, 0x101500}));

    dispatch_state.expected_a6 = 0;
    const ModuleMapSummary summary = attach();
    dispatch_state.expected_a6 = kHarnessA6;
    EXPECT_FALSE(summary.data_area);
    EXPECT_EQ(summary.translated, 2u);
    EXPECT_EQ(catalogued_mismatches(summary),
              std::vector<std::string>{"test_jt_caller (101500): the jump-table call at 101500 is not followed: the "
                                       "map was built without a data area"});
    EXPECT_NE(log_text().find("module map: no data area: calls through the jump table are not followed"),
              std::string::npos);
    const auto translated = call_caller(false), interpreted = call_caller(true);
    EXPECT_EQ(translated.first, 41u);
    EXPECT_EQ(translated, interpreted);
}

}  // namespace

namespace {

// A routine rebuilt from a description: its translation loads D0 with one
// MOVE.W, the module with a MOVEQ and an ADDQ at the same addresses. It
// matches by its blocks and adds the module's counts; the leaf it calls is
// a single RTS, called in line while it runs translated.
const char* const kRebuiltSameLeaf = "rts\n";
const char* const kRebuiltOtherLeaf = "moveq #5,d7\n rts\n";
std::string rebuilt_module_source(const char* leaf) {
    return std::string("moveq #0,d0\n addq.w #1,d0\n bsr.s 1f\n addq.l #1,d0\n rts\n .org 0x80\n1: ") + leaf;
}
constexpr uint32_t kRebuiltModule = 0x101800;

class RebuiltRoutineTest : public ModuleMapTest {
protected:
    const CatalogueRoutine catalogue[2] = {
        {0x101800, "test_rebuilt_caller", 2, nullptr},
        {0x101880, "test_rts_leaf", 1, nullptr},
    };
    struct End {
        int32_t d0, d7;
        int64_t ticks;
    };
    End call(bool interpreted) {
        dispatch_state.interp_all = interpreted ? 1 : 0;
        cpu.d[0] = cpu.d[7] = 0;
        cpu.a[7] = kHarnessStackTop;
        HarnessResult result = harness_call(0x101800);
        dispatch_state.interp_all = 0;
        return {cpu.d[0], cpu.d[7], result.ticks};
    }
    void load_module(const char* leaf) {
        assemble(rebuilt_module_source(leaf), kRebuiltModule);
        dispatch_build_table_from(std::vector<const TranslatedUnit*>{&unit_test_routines}.data(), 1);
    }
};

TEST_F(RebuiltRoutineTest, CountsTheModulesInstructions) {
    load_module(kRebuiltSameLeaf);
    ModuleMapSummary summary = module_map_attach(catalogue, 2);
    EXPECT_EQ(summary.translated, 2u);
    EXPECT_EQ(module_map_label_ticks(0x101800, 0x101800), 3u);
    const End translated = call(false), interpreted = call(true);
    EXPECT_EQ(translated.d0, 2);
    EXPECT_EQ(translated.ticks, 3 + 1 + 2);
    EXPECT_EQ(translated.d0, interpreted.d0);
    EXPECT_EQ(translated.ticks, interpreted.ticks);
}

TEST_F(RebuiltRoutineTest, ALeafThatDiffersIsCalledOnTheInterpreter) {
    load_module(kRebuiltOtherLeaf);
    ModuleMapSummary summary = module_map_attach(catalogue, 2);
    EXPECT_EQ(summary.translated, 1u);
    EXPECT_NE(std::find(summary.mismatches.begin(), summary.mismatches.end(),
                        "test_rts_leaf (101880): the block at 101880 has 2 instructions in the module, 1 in the "
                        "translation"),
              summary.mismatches.end());
    const End translated = call(false), interpreted = call(true);
    EXPECT_EQ(translated.d7, 5);
    EXPECT_EQ(translated.d7, interpreted.d7);
    EXPECT_EQ(translated.ticks, interpreted.ticks);
}

[[maybe_unused]] const bool kModuleMapSourcesDeclared = m68k_declare_sources([] {
    std::vector<M68kSource> sources{{kFixture, kFixtureBase}};
    for (const MapFaultCase& c : kMapFaultCases) sources.push_back({c.source, kFixtureBase});
    for (const MapBoundCase& c : kMapBoundCases) sources.push_back({map_bound_source(c), kFixtureBase});
    for (const BlockEndCase& c : kBlockEndCases) {
        sources.push_back({c.translation, kFixtureBase});
        sources.push_back({c.module, kFixtureBase});
    }
    for (const TwoPathSwitchCase& c : kTwoPathSwitchCases) sources.push_back({two_path_switch_source(c), kFixtureBase});
    for (const char* leaf : {kRebuiltSameLeaf, kRebuiltOtherLeaf})
        sources.push_back({rebuilt_module_source(leaf), kRebuiltModule});
    return sources;
});

}  // namespace
