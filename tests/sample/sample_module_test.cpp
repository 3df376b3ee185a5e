// The sample module as the kernel loads it: its header, the initialised
// data copied into the data area with its references relocated, every
// jump-table slot a JMP abs.L to its routine, a stand-in at the entry of
// every routine that no unit translates, and every translated routine
// matched by the module map.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "machine/dispatch.h"
#include "machine/game_layer.h"
#include "machine/mends.h"
#include "machine/module_map.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "tests/os9/kernel_fixture.h"
#include "tests/sample/sample_module_fixture.h"
#include "translated/game_layer.h"

namespace {
namespace sample_module_checks {

constexpr uint32_t kModuleAt = 0x100000;
constexpr uint32_t kDataAt = 0x140000;
constexpr uint32_t kJumpTableA6 = 0x148000;
const uint32_t kStandInReporter = translated_game_layer.code_end;  // just past the translated range

uint32_t routine_entry(const std::string& name) {
    for (size_t i = 0; i < catalogue_routine_count; i++)
        if (name == catalogue_routines[i].name) return catalogue_routines[i].entry;
    ADD_FAILURE() << "no routine " << name;
    return 0;
}

std::string memory_text(uint32_t address) {
    std::string text;
    for (char c; (c = static_cast<char>(cpu_read8(address))) != 0; address++) text += c;
    return text;
}

// translated/jump_table.tsv: {displacement, routine}.
std::vector<std::pair<int32_t, std::string>> jump_table() {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/../../translated/jump_table.tsv");
    std::vector<std::pair<int32_t, std::string>> slots;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string displacement, routine;
        if (!(fields >> displacement >> routine) || displacement == "displacement") continue;
        slots.push_back({static_cast<int32_t>(std::stol(displacement, nullptr, 16)), routine});
    }
    return slots;
}

class SampleModuleTest : public SampleModuleLoaded {};

TEST_F(SampleModuleTest, HeaderNamesTheGameAndEntersAtTheProcessEntry) {
    EXPECT_EQ(cpu_read16(kModuleAt), 0x4AFCu);
    EXPECT_EQ(memory_text(kModuleAt + cpu_read32(kModuleAt + 0x0C)), "cdi_marrowdeep");
    EXPECT_EQ(cpu_read8(kModuleAt + 0x12), 1u);  // a program
    EXPECT_EQ(cpu_read32(kModuleAt + 0x30), 0x52u);
    // The module's variables end at data+0x1BCE, the stack's limit.
    EXPECT_GE(cpu_read32(kModuleAt + 0x38), 0x1BCEu);
    ProcessDescriptor* game = proc_find(1);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->saved.pc, 0x100052u);
    EXPECT_EQ(game->data_start, kDataAt);
    EXPECT_EQ(dispatch_state.expected_a6, kJumpTableA6);
    // The driver subroutine module that follows it is registered too.
    EXPECT_NE(module_find(memory_text(0x11AA44).c_str()), nullptr);
}

TEST_F(SampleModuleTest, InitialisedDataIsCopiedAndItsAddressesRelocated) {
    // Relocated by the data area's address: the PCB's channel index lists,
    // the heap's sentinel that links to itself, the display service's record.
    EXPECT_EQ(cpu_read32(kDataAt + 0x11AE), kDataAt + 0x92);
    EXPECT_EQ(cpu_read32(kDataAt + 0x11B2), kDataAt + 0x112);
    EXPECT_EQ(cpu_read32(kDataAt + 0x11B6), kDataAt + 0x152);
    EXPECT_EQ(cpu_read32(kDataAt + 0x15CC), kDataAt + 0x15CC);
    const uint32_t service_record = cpu_read32(kDataAt + 0x13AE);
    EXPECT_GE(service_record, kDataAt);
    EXPECT_LE(service_record + 48, kDataAt + 0x13AE);
    // Relocated by the module's address: routines and texts.
    EXPECT_EQ(cpu_read32(kDataAt + 0x0BBA), routine_entry("move_to_next_scene"));
    EXPECT_EQ(memory_text(cpu_read32(kDataAt + 0x15C8)), "/nvr/csd");
    const uint32_t companion = cpu_read32(kDataAt + 0x134C);
    EXPECT_GT(companion, kStandInReporter);
    EXPECT_FALSE(memory_text(companion).empty());
    EXPECT_EQ(cpu_read32(kDataAt + 0x1350), 0u);  // the argument vector's end
    // Plain values: no signal group yet, the driver module's identity, the
    // character classes of 'A', 'z', '7' and a blank.
    for (uint32_t at = 0x11BC; at <= 0x11CC; at += 4) EXPECT_EQ(cpu_read32(kDataAt + at), 0xFFFFFFFFu);
    EXPECT_NE(cpu_read32(kDataAt + 0x15C4), 0u);
    EXPECT_EQ(cpu_read8(kJumpTableA6 - 0x6a1b + 'A') & 0x02, 0x02u);
    EXPECT_EQ(cpu_read8(kJumpTableA6 - 0x6a1b + 'z') & 0x04, 0x04u);
    EXPECT_EQ(cpu_read8(kJumpTableA6 - 0x6a1b + '7') & 0x08, 0x08u);
    EXPECT_EQ(cpu_read8(kJumpTableA6 - 0x6a1b + ' ') & 0x10, 0x10u);
}

TEST_F(SampleModuleTest, EveryJumpTableSlotJumpsToItsRoutine) {
    const auto slots = jump_table();
    ASSERT_FALSE(slots.empty());
    for (const auto& [displacement, routine] : slots) {
        SCOPED_TRACE(routine);
        const uint32_t slot = kJumpTableA6 + static_cast<uint32_t>(displacement);
        // Inside the module's variables, from data+0x166A on.
        EXPECT_GE(slot, kDataAt + 0x166A);
        EXPECT_LE(slot + 6, kDataAt + 0x1BCE);
        EXPECT_EQ(cpu_read16(slot), 0x4EF9u);
        EXPECT_EQ(cpu_read32(slot + 2), routine_entry(routine));
    }
    // The game reads some slots' targets as routine addresses.
    EXPECT_EQ(cpu_read32(kDataAt + 0x1750), routine_entry("run_exit_pointer_screen"));
    EXPECT_EQ(cpu_read32(kDataAt + 0x1948), routine_entry("timer_service_signal"));
}

// The routines of the translated units, which the module map must run
// translated.
std::vector<uint32_t> units_routines() {
    std::vector<uint32_t> starts;
    for (size_t u = 0; u < translated_unit_count; u++)
        for (size_t i = 0; i < translated_units[u]->routine_count; i++)
            starts.push_back(translated_units[u]->routines[i].start);
    return starts;
}

void expect_every_translated_routine_to_match() {
    dispatch_build_table();
    ::testing::internal::CaptureStderr();
    const ModuleMapSummary summary = module_map_attach();
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(summary.game_module);
    EXPECT_TRUE(summary.data_area);
    for (const std::string& line : summary.mismatches) ADD_FAILURE() << line;
    EXPECT_EQ(summary.translated, units_routines().size());
}

TEST_F(SampleModuleTest, TranslatedRoutinesMatchAndEveryOtherRoutineHoldsAStandIn) {
    expect_every_translated_routine_to_match();
    const std::vector<uint32_t> translated = units_routines();
    for (size_t i = 0; i < catalogue_routine_count; i++) {
        const uint32_t entry = catalogue_routines[i].entry;
        if (std::find(translated.begin(), translated.end(), entry) != translated.end()) continue;
        SCOPED_TRACE(catalogue_routines[i].name);
        // A call of the reporter: JSR abs.L, or BSR.W where there is no room.
        if (cpu_read16(entry) == 0x4EB9) {
            EXPECT_EQ(cpu_read32(entry + 2), kStandInReporter);
        } else {
            EXPECT_EQ(cpu_read16(entry), 0x6100u);
            EXPECT_EQ(entry + 2 + static_cast<uint32_t>(cpu_sext_w(cpu_read16(entry + 2))), kStandInReporter);
        }
    }
}

#ifdef SAMPLE_REORDERED_MODULE
// The same module built with its jump table in another order (the build's
// tools/sample_module.py --reorder-jump-table): the module map compares each
// call through the jump table by the routine its slot reaches, so every
// translated routine still matches.
class ReorderedSampleModuleTest : public SampleModuleTest {
protected:
    ReorderedSampleModuleTest() { module = test_read_bytes(SAMPLE_REORDERED_MODULE); }
};

TEST_F(ReorderedSampleModuleTest, TranslatedRoutinesMatchWithTheSlotsElsewhere) {
    const auto slots = jump_table();
    size_t moved = 0;
    for (const auto& [displacement, routine] : slots) {
        const uint32_t slot = kJumpTableA6 + static_cast<uint32_t>(displacement);
        if (cpu_read16(slot) != 0x4EF9u || cpu_read32(slot + 2) != routine_entry(routine)) moved++;
    }
    EXPECT_GT(moved, slots.size() / 2);  // all but those whose long the game reads
    expect_every_translated_routine_to_match();
}
#endif

#ifdef SAMPLE_SHIFTED_DIR
// The same module with the labels of every routine that the catalogue only
// counts moved (tools/sample_module.py --shift-labels: other instruction
// forms, the same structure): their translations bind to the labels there.
class ShiftedSampleModuleTest : public SampleModuleTest {
protected:
    ShiftedSampleModuleTest() { module = test_read_bytes(std::string(SAMPLE_SHIFTED_DIR) + "/cdi_marrowdeep.bin"); }

    // Whether the loaded module has at `at` the instruction that the module
    // the translation was made from has at `own`.
    static bool same_instruction(uint32_t own, uint32_t at) {
        static const std::vector<uint8_t> translated = test_read_bytes(sample_modules_folder() + "/cdi_marrowdeep.bin");
        const uint32_t length = m68k_decode(at).length;
        for (uint32_t k = 0; k < length; k++)
            if (own - kModuleAt + k >= translated.size() || translated[own - kModuleAt + k] != cpu_read8(at + k))
                return false;
        return true;
    }

    // The translated routines that name their labels by position.
    static std::vector<const RoutineLabels*> positional_routines() {
        std::vector<const RoutineLabels*> found;
        for (size_t u = 0; u < translated_unit_count; u++)
            for (size_t i = 0; i < translated_units[u]->routine_count; i++)
                if (translated_units[u]->routines[i].positional) found.push_back(&translated_units[u]->routines[i]);
        return found;
    }
    static ModuleMapSummary attach() {
        dispatch_build_table();
        ::testing::internal::CaptureStderr();
        const ModuleMapSummary summary = module_map_attach();
        ::testing::internal::GetCapturedStderr();
        return summary;
    }
};

TEST_F(ShiftedSampleModuleTest, CountedRoutinesBindToTheMovedLabels) {
    const std::vector<const RoutineLabels*> positional = positional_routines();
    ASSERT_GE(positional.size(), 124u);
    expect_every_translated_routine_to_match();
    size_t labels = 0, moved = 0, routines_moved = 0;
    for (const RoutineLabels* routine : positional) {
        SCOPED_TRACE(routine->name);
        const MappedRoutine* mapped = module_map_find(module_map_current(), routine->start);
        ASSERT_NE(mapped, nullptr);
        ASSERT_EQ(mapped->bound.size(), 3 * routine->block_count);
        EXPECT_EQ(mapped->bound[0], routine->start);
        // The dispatch table enters the routine at the module's labels.
        size_t here = 0;
        for (size_t i = 1; i < routine->block_count; i++) {
            labels++;
            if (mapped->bound[i] == routine->blocks[i].label) continue;
            here++;
            uint32_t address = mapped->bound[i];
            EXPECT_EQ(dispatch_resolve(address), routine->routine) << std::hex << mapped->bound[i];
            address = routine->blocks[i].label;
            if (dispatch_resolve(address) == routine->routine) {
                EXPECT_TRUE(std::binary_search(mapped->bound.begin(), mapped->bound.begin() + routine->block_count,
                                               routine->blocks[i].label))
                    << "entered at its own label " << std::hex << routine->blocks[i].label;
            }
        }
        moved += here;
        routines_moved += here > 0;
    }
    // Routines that fill their room exactly with no shorter form to take
    // up the change, and those with data of their own, stay as they are:
    // still, most routines and most labels move.
    EXPECT_GT(routines_moved, positional.size() / 2) << routines_moved << " of " << positional.size();
    EXPECT_GT(moved, labels / 2) << moved << " of " << labels << " labels";
}

TEST_F(ShiftedSampleModuleTest, DeclaredChangesMoveWithTheirRoutine) {
    attach();
    const GameLayer& game = machine_game();
    size_t moved = 0, off = 0;
    for (size_t i = 0; i < game.mend_count; i++) {
        const MappedRoutine* mapped = module_map_find(module_map_current(), game.mends[i].routine);
        if (!mapped || mapped->bound.empty()) {
            EXPECT_EQ(mend_bound_address(i), game.mends[i].address);
            continue;
        }
        SCOPED_TRACE(game.mends[i].handler);
        // At the module's label in the position of the record's.
        auto own = std::find(mapped->own.begin(), mapped->own.end(), game.mends[i].address);
        ASSERT_NE(own, mapped->own.end());
        const uint32_t bound = mapped->bound[static_cast<size_t>(own - mapped->own.begin())];
        EXPECT_EQ(mend_bound_address(i), bound);
        const uint32_t word = (bound - dispatch_state.range_start) / 2;
        EXPECT_TRUE(dispatch_state.hooked_bits[word / 64] >> (word % 64) & 1) << "the interpreter stops there";
        moved += bound != game.mends[i].address;
        // It holds where the module has its instruction, not where the
        // shift wrote another form of it (LEA 4(A7),A7 as ADDQ.L #4,A7).
        const bool same = same_instruction(game.mends[i].address, bound);
        EXPECT_EQ(mend_in_force(i), same) << std::hex << bound;
        EXPECT_EQ(mend_instruction_elsewhere(i), !same);
        off += !same;
    }
    EXPECT_GT(moved, 10u);
    EXPECT_GT(off, 0u);
    EXPECT_EQ(mend_active_count(), game.mend_count - off);
}

// A module whose routine differs in its structure, or ends a block in
// another instruction: the routine does not bind and runs on the
// interpreter, with --interp too (where the map binds for the declared
// changes); the others still bind.
struct BrokenVariant {
    const char* what;
    M68kFlow end;        // the kind of block whose last instruction is changed
    const char* reason;  // what the mismatch says
    enum Change { kTarget, kCondition, kDecrement, kCounter, kPopsFlags, kRegister } change = kTarget;
    // kCondition: the branch's condition (BLE to BGT, BHI to BLS), not its
    // target; kDecrement: a Bcc.W made the DBcc of the same condition and
    // displacement, which branches to the same place; kCounter: a DBcc that
    // counts the next data register down; kPopsFlags: an RTS made RTR;
    // kRegister: a computed call or jump through the next register (JSR
    // (An), or the index of a switch's JMP d8(PC,Dn)).
};

// Whether the variant changes the instruction at `last` that ends a block
// of the module (`block`).
bool breaks(const BrokenVariant& v, const MapBlock& block, uint32_t last) {
    if (block.end != v.end) return false;
    const M68kInstruction ins = m68k_decode(last);
    const bool branch_word = (ins.opcode & 0xF0FF) == 0x6000 && (ins.opcode >> 8) >= 0x62;  // Bcc.W
    switch (v.change) {
        case BrokenVariant::kCondition: return ins.op == M68kOp::kBcc;
        case BrokenVariant::kDecrement: return branch_word;
        case BrokenVariant::kCounter: return ins.op == M68kOp::kDbcc;
        case BrokenVariant::kPopsFlags: return ins.op == M68kOp::kRts;
        case BrokenVariant::kRegister: return ins.ea_position == 2 || ins.ea_position == 10;
        case BrokenVariant::kTarget:
            if (v.end == M68kFlow::kCall) return block.jump_table_call != 0;
            return v.end != M68kFlow::kBranch || branch_word;
    }
    return false;
}

// The word the variant writes into the victim's instruction at `at`, and
// where.
std::pair<uint32_t, uint16_t> broken_word(const BrokenVariant& v, uint32_t at, uint32_t entry) {
    const uint16_t opcode = static_cast<uint16_t>(cpu_read16(at)), after = static_cast<uint16_t>(cpu_read16(at + 2));
    switch (v.change) {
        case BrokenVariant::kCondition: return {at, opcode ^ 0x0100};  // the opposite condition, the same target
        case BrokenVariant::kDecrement: return {at, 0x50C8 | (opcode & 0x0F00)};  // DBcc D0,
        case BrokenVariant::kCounter: return {at, opcode ^ 1};
        case BrokenVariant::kPopsFlags: return {at, 0x4E77};
        case BrokenVariant::kRegister:
            if (m68k_decode(at).ea_position == 2) return {at, opcode ^ 1};
            return {at + 2, after ^ 0x1000};
        case BrokenVariant::kTarget:
            if (v.end == M68kFlow::kCall) return {at + 2, after + 6};  // the next slot
            if (v.end == M68kFlow::kBranch) return {at + 2, entry - (at + 2)};  // Bcc.W back to the entry
            return {at + 2, after + 1};  // the trap's next code
    }
    return {at, opcode};
}

TEST_F(ShiftedSampleModuleTest, ARoutineWhoseStructureDiffersIsNotBound) {
    const BrokenVariant variants[] = {
        {"a call reaches another routine", M68kFlow::kCall, "jump-table call"},
        {"a branch goes to another label", M68kFlow::kBranch, "ends in a branch"},
        {"a trap has another code", M68kFlow::kSystemTrap, "ends in a trap"},
        {"a branch tests another condition", M68kFlow::kBranch, "ends in a B", BrokenVariant::kCondition},
        {"a Bcc becomes a DBcc of its condition", M68kFlow::kBranch, "ends in a DB", BrokenVariant::kDecrement},
        {"a DBcc counts another register", M68kFlow::kBranch, "ends in DB", BrokenVariant::kCounter},
        {"an RTS becomes RTR", M68kFlow::kReturn, "ends in RTR (4e77) there, RTS (4e75) in the translation",
         BrokenVariant::kPopsFlags},
        {"a computed call goes through another register", M68kFlow::kComputedCall, "ends in JSR",
         BrokenVariant::kRegister},
        {"a switch's jump takes another index register", M68kFlow::kComputedJump, "ends in JMP",
         BrokenVariant::kRegister},
    };
    const std::vector<const RoutineLabels*> positional = positional_routines();
    const ModuleMapSummary clean = attach();
    ASSERT_EQ(clean.bound, positional.size());
    for (const BrokenVariant& v : variants) {
        SCOPED_TRACE(v.what);
        // The first bound routine with such a block; its last instruction.
        const RoutineLabels* victim = nullptr;
        uint32_t at = 0;
        for (const RoutineLabels* routine : positional) {
            const MappedRoutine* mapped = module_map_find(module_map_current(), routine->start);
            for (size_t i = 0; i < mapped->blocks.size() && !at; i++)
                if (breaks(v, mapped->blocks[i], mapped->anchors[i])) at = mapped->anchors[i];
            if (at) {
                victim = routine;
                break;
            }
        }
        ASSERT_NE(victim, nullptr);
        const auto [patched, changed] = broken_word(v, at, victim->start);
        const uint16_t word = static_cast<uint16_t>(cpu_read16(patched));
        cpu_write16(patched, changed);
        dispatch_state.interp_all = 1;
        const ModuleMapSummary interpreted = attach();
        dispatch_state.interp_all = 0;
        EXPECT_EQ(interpreted.bound, positional.size() - 1);
        EXPECT_TRUE(module_map_find(module_map_current(), victim->start)->bound.empty());
        const ModuleMapSummary broken = attach();
        cpu_write16(patched, word);
        EXPECT_EQ(broken.bound, positional.size() - 1);
        EXPECT_EQ(broken.translated, clean.translated - 1);
        ASSERT_EQ(broken.mismatches.size(), 1u);
        EXPECT_NE(broken.mismatches[0].find(victim->name), std::string::npos) << broken.mismatches[0];
        // A retargeted branch may leave its old target unreached: a label fewer.
        const std::string& why = broken.mismatches[0];
        EXPECT_TRUE(why.find(v.reason) != std::string::npos ||
                    (v.end == M68kFlow::kBranch && v.change == BrokenVariant::kTarget &&
                     why.find("labels in the module") != std::string::npos))
            << why;
        EXPECT_TRUE(module_map_find(module_map_current(), victim->start)->bound.empty());
        EXPECT_FALSE(dispatch_is_label(victim->start)) << "the interpreter runs it";
    }
}

// A compiler may schedule an instruction between a switch's compare and the
// branch that guards it: in a module with MOVEA.L A0,A0 there (the load
// before the compare, MOVE.W d16(An),Dk, made MOVE.W (An),Dk to leave room)
// the compare still bounds the table, in both modes. With the compare as it
// was, the routine binds with its table; with a compare that lets one entry
// fewer through, the module's table is one entry shorter than the
// translation's, and the routine does not bind. (Without the compare, the
// table would be read up to the code after it, as long as the
// translation's: the routine would bind all the same.)
TEST_F(ShiftedSampleModuleTest, AnInstructionBetweenASwitchsCompareAndItsBranchKeepsTheCompare) {
    const std::vector<const RoutineLabels*> positional = positional_routines();
    const ModuleMapSummary clean = attach();
    ASSERT_EQ(clean.bound, positional.size());
    // A switch whose guarding BHI or BCC runs on to its jump, after the load
    // and the compare in the same block.
    uint32_t load = 0, entries = 0, table = 0;
    const RoutineLabels* victim = nullptr;
    for (const RoutineLabels* routine : positional) {
        const MappedRoutine* mapped = module_map_find(module_map_current(), routine->start);
        for (size_t i = 0; i + 1 < mapped->blocks.size() && !victim; i++) {
            const uint32_t branch = mapped->anchors[i];
            const M68kInstruction ins = m68k_decode(branch);
            const uint16_t compare = cpu_read16(branch - 4), loaded = cpu_read16(branch - 8);
            const uint32_t k = compare & 7;
            if (ins.op != M68kOp::kBcc || ((ins.opcode >> 8 & 15) != CC_HI && (ins.opcode >> 8 & 15) != CC_CC) ||
                (compare & 0xFFF8) != 0x0C40 || (loaded & 0xFFF8) != (0x3028 | k << 9) ||
                mapped->blocks[i].label > branch - 8 || mapped->blocks[i + 1].label != branch + ins.length)
                continue;
            for (const MapSwitch& sw : mapped->switches)
                if (sw.jump == mapped->anchors[i + 1] && sw.count >= 2) {
                    load = branch - 8;
                    entries = sw.count;
                    table = sw.table;
                    victim = routine;
                }
        }
        if (victim) break;
    }
    ASSERT_NE(victim, nullptr);
    SCOPED_TRACE(victim->name);
    std::array<uint16_t, 4> before;
    for (uint32_t k = 0; k < before.size(); k++) before[k] = static_cast<uint16_t>(cpu_read16(load + 2 * k));
    for (const uint16_t fewer : {0, 1}) {
        cpu_write16(load, static_cast<uint16_t>((before[0] & ~0x0038) | 0x0010));  // MOVE.W (An),Dk
        cpu_write16(load + 2, before[2]);                                            // CMPI.W #n,Dk
        cpu_write16(load + 4, static_cast<uint16_t>(before[3] - fewer));
        cpu_write16(load + 6, 0x2048);  // MOVEA.L A0,A0
        for (const bool interpreted : {true, false}) {
            SCOPED_TRACE(testing::Message() << fewer << " fewer, " << (interpreted ? "--interp" : "translated"));
            dispatch_state.interp_all = interpreted ? 1 : 0;
            const ModuleMapSummary summary = attach();
            dispatch_state.interp_all = 0;
            const MappedRoutine* mapped = module_map_find(module_map_current(), victim->start);
            ASSERT_FALSE(mapped->switches.empty());
            EXPECT_EQ(mapped->switches[0].table, table);
            EXPECT_EQ(mapped->switches[0].count, entries - fewer);
            if (!fewer) {
                EXPECT_EQ(summary.bound, positional.size());
                for (const std::string& line : summary.mismatches) ADD_FAILURE() << line;
                EXPECT_FALSE(mapped->bound.empty());
                continue;
            }
            EXPECT_EQ(summary.bound, positional.size() - 1);
            EXPECT_TRUE(mapped->bound.empty());
            // The last case, which only the table reaches, is no label then.
            ASSERT_EQ(summary.mismatches.size(), 1u);
            EXPECT_NE(summary.mismatches[0].find(victim->name), std::string::npos) << summary.mismatches[0];
        }
    }
    for (size_t k = 0; k < before.size(); k++) cpu_write16(load + 2 * static_cast<uint32_t>(k), before[k]);
}

int at_last_runs = 0;
MendAction count_at_last() {
    at_last_runs++;
    return kMendRun;
}

// A declared change anchored at a block's last instruction (not its label)
// in a routine whose labels moved sits at the module's last instruction of
// that block, where the translated guard asks (the binding's address for
// it) and where the interpreter stops, in both modes; not where the record
// says.
TEST_F(ShiftedSampleModuleTest, AChangeAtABlocksLastInstructionMovesThere) {
    attach();
    const RoutineLabels* victim = nullptr;
    size_t block = 0;
    for (const RoutineLabels* routine : positional_routines()) {
        const MappedRoutine* mapped = module_map_find(module_map_current(), routine->start);
        for (size_t i = 0; i < routine->block_count && !victim; i++) {
            const RoutineBlock& b = routine->blocks[i];
            if (b.last != b.label && mapped->anchors[i] != b.last && mapped->anchors[i] != mapped->blocks[i].label &&
                same_instruction(b.last, mapped->anchors[i])) {
                victim = routine;
                block = i;
            }
        }
        if (victim) break;
    }
    ASSERT_NE(victim, nullptr);
    const uint32_t own = victim->blocks[block].last;
    const uint32_t at = module_map_find(module_map_current(), victim->start)->anchors[block];
    Mend table[] = {{own, victim->start, "count_at_last", count_at_last, 0}};
    for (uint32_t k = 0; k < m68k_decode(at).length; k += 2)
        table[0].words[table[0].word_count++] = static_cast<uint16_t>(cpu_read16(at + k));
    mend_use(table, 1);
    for (const bool interpreted : {true, false}) {
        SCOPED_TRACE(interpreted ? "--interp" : "translated");
        dispatch_state.interp_all = interpreted ? 1 : 0;
        attach();
        dispatch_state.interp_all = 0;
        const MappedRoutine* mapped = module_map_find(module_map_current(), victim->start);
        ASSERT_FALSE(mapped->bound.empty());
        const uint32_t there = mapped->anchors[block];
        EXPECT_EQ(mend_bound_address(0), there) << std::hex << own;
        EXPECT_EQ(mapped->bound[victim->block_count + block], there) << "the translated guard asks there";
        EXPECT_TRUE(mend_in_force(0));
        const uint32_t word = (there - dispatch_state.range_start) / 2;
        EXPECT_TRUE(dispatch_state.hooked_bits[word / 64] >> (word % 64) & 1) << "the interpreter stops there";
        at_last_runs = 0;
        machine_hooked_action(own);
        EXPECT_EQ(at_last_runs, 0);
        machine_hooked_action(there);
        EXPECT_EQ(at_last_runs, 1);
    }
    mend_reset();
}

// A declared change that the binding moves holds only where the module has
// its own instruction: in a module whose block starts with another one there
// (the change's two-byte instruction made a NOP, the structure the same) the
// routine still binds, but the change stays off in both modes, and the log
// counts it as not in force and says why.
TEST_F(ShiftedSampleModuleTest, AMovedChangeWhoseBlockStartsWithAnotherInstructionStaysOff) {
    attach();
    const GameLayer& game = machine_game();
    const size_t in_force = mend_active_count();
    size_t row = game.mend_count;
    for (size_t i = 0; i < game.mend_count && row == game.mend_count; i++) {
        const uint32_t at = mend_bound_address(i);
        const MappedRoutine* mapped = module_map_find(module_map_current(), game.mends[i].routine);
        const M68kInstruction ins = m68k_decode(at);
        if (mend_in_force(i) && at != game.mends[i].address && module_map_label_ticks(mapped->entry, at) > 1 &&
            ins.length == 2 && ins.flow == M68kFlow::kNext && ins.opcode != 0x4E71)
            row = i;
    }
    ASSERT_LT(row, game.mend_count);
    const Mend& change = game.mends[row];
    SCOPED_TRACE(change.handler);
    const uint32_t at = mend_bound_address(row);
    const uint16_t word = static_cast<uint16_t>(cpu_read16(at));
    cpu_write16(at, 0x4E71);
    char line[200];
    std::snprintf(line, sizeof line,
                  "declared change %s at %06x not in force: %s (%06x) has another instruction at %06x, where the "
                  "change binds",
                  change.handler, change.address, module_map_find(module_map_current(), change.routine)->name,
                  change.routine, at);
    const std::string count = "declared changes: " + std::to_string(in_force - 1) + " of " +
                              std::to_string(game.mend_count) + " in force";
    for (const bool interpreted : {true, false}) {
        SCOPED_TRACE(interpreted ? "--interp" : "translated");
        dispatch_state.interp_all = interpreted ? 1 : 0;
        dispatch_build_table();
        ::testing::internal::CaptureStderr();
        const ModuleMapSummary summary = module_map_attach();
        const std::string log = ::testing::internal::GetCapturedStderr();
        dispatch_state.interp_all = 0;
        EXPECT_FALSE(module_map_find(module_map_current(), change.routine)->bound.empty()) << "the routine binds";
        EXPECT_TRUE(summary.mismatches.empty());
        EXPECT_EQ(mend_bound_address(row), at);
        EXPECT_FALSE(mend_in_force(row));
        EXPECT_EQ(mend_active_count(), in_force - 1);
        EXPECT_NE(log.find(count), std::string::npos) << log;
        EXPECT_NE(log.find(line), std::string::npos) << log;
    }
    cpu_write16(at, word);
}

// The addresses that the catalogue names in counted routines (loop heads,
// continuation points, hooked instructions, switch tables and their
// targets) stay where they are in the shifted module, and the map binds
// each to itself: the dispatch table enters the routine there.
TEST_F(ShiftedSampleModuleTest, NamedAddressesStayWhereTheCatalogueHasThem) {
    attach();
    size_t named = 0, checked = 0;
    for (size_t i = 0; i < catalogue_routine_count; i++) {
        const CatalogueRoutine& row = catalogue_routines[i];
        named += row.named_count;
        if (!row.named_count) continue;
        SCOPED_TRACE(row.name);
        const MappedRoutine* mapped = module_map_find(module_map_current(), row.entry);
        ASSERT_NE(mapped, nullptr);
        ASSERT_FALSE(mapped->bound.empty()) << "not bound";
        const size_t n = mapped->blocks.size();
        for (uint32_t k = 0; k < row.named_count; k++, checked++) {
            const uint32_t address = row.named[k];
            auto own = std::find(mapped->own.begin(), mapped->own.end(), address);
            if (own != mapped->own.end()) {
                EXPECT_EQ(mapped->bound[static_cast<size_t>(own - mapped->own.begin())], address) << std::hex << address;
                uint32_t at = address, entry = row.entry;
                EXPECT_EQ(dispatch_resolve(at), dispatch_resolve(entry)) << std::hex << address;
                continue;
            }
            // A switch table: the base that a block of the routine reads.
            EXPECT_NE(std::find(mapped->anchors.begin() + static_cast<std::ptrdiff_t>(n), mapped->anchors.end(), address),
                      mapped->anchors.end())
                << std::hex << address;
            EXPECT_TRUE(std::any_of(mapped->switches.begin(), mapped->switches.end(),
                                    [&](const MapSwitch& s) { return s.table == address; }))
                << std::hex << address;
        }
    }
    EXPECT_GT(named, 0u);
    EXPECT_EQ(checked, named);
}

// Changes to a module that keep every block's ending but move what must
// stay: words to write and the routine that no longer binds.
struct ModulePatch {
    std::vector<std::pair<uint32_t, uint16_t>> words;
    const RoutineLabels* victim = nullptr;
};

// The module's label position of `address` in `mapped`, or -1.
int64_t label_position(const MappedRoutine& mapped, uint32_t address) {
    for (size_t i = 0; i < mapped.blocks.size(); i++)
        if (mapped.blocks[i].label == address) return static_cast<int64_t>(i);
    return -1;
}

bool is_word_bcc(uint16_t opcode) { return (opcode & 0xF000) == 0x6000 && (opcode & 0xFF) == 0 && (opcode >> 8) != 0x61; }

// A named label that one word branch alone reaches (the code before it does
// not run into it, no table leads there) and that has a second instruction:
// that branch retargeted to the second moves the label one instruction on,
// with as many labels and the same block endings.
ModulePatch named_label_one_instruction_on(const std::vector<const RoutineLabels*>& positional) {
    for (const RoutineLabels* routine : positional) {
        const MappedRoutine* mapped = module_map_find(module_map_current(), routine->start);
        for (uint32_t k = 0; mapped && k < mapped->named_count; k++) {
            const uint32_t address = mapped->named[k];
            const int64_t at = label_position(*mapped, address);
            if (at <= 0 || mapped->blocks[static_cast<size_t>(at)].ticks < 2) continue;
            const size_t before = static_cast<size_t>(at) - 1;
            const M68kFlow end_before = mapped->blocks[before].end;
            if (end_before != M68kFlow::kReturn && end_before != M68kFlow::kJump) continue;
            size_t reaching = 0;
            uint32_t branch = 0;
            for (size_t i = 0; i < mapped->blocks.size(); i++)
                if ((mapped->blocks[i].end == M68kFlow::kBranch || mapped->blocks[i].end == M68kFlow::kJump) &&
                    mapped->blocks[i].target == address) {
                    reaching++;
                    branch = mapped->anchors[i];
                }
            bool tabled = false;
            for (const MapSwitch& s : mapped->switches)
                for (uint32_t e = 0; e < s.count; e++)
                    tabled |= s.table + static_cast<uint32_t>(cpu_sext_w(cpu_read16(s.table + 2 * e))) == address;
            if (reaching != 1 || tabled || !is_word_bcc(cpu_read16(branch))) continue;
            const uint32_t length = m68k_decode(address).length;
            return {{{branch + 2, static_cast<uint16_t>(cpu_read16(branch + 2) + length)}}, routine};
        }
    }
    return {};
}

// A named label just after a call through the jump table (JSR d16(A6))
// that follows a one-word instruction of its block: the two swapped move
// the label one instruction back, with as many labels and the same block
// endings.
ModulePatch named_label_one_instruction_back(const std::vector<const RoutineLabels*>& positional) {
    for (const RoutineLabels* routine : positional) {
        const MappedRoutine* mapped = module_map_find(module_map_current(), routine->start);
        for (uint32_t k = 0; mapped && k < mapped->named_count; k++) {
            const uint32_t address = mapped->named[k];
            const int64_t at = label_position(*mapped, address);
            if (at <= 0) continue;
            const size_t before = static_cast<size_t>(at) - 1;
            const uint32_t call = mapped->anchors[before];
            if (call + 4 != address || cpu_read16(call) != 0x4EAE || mapped->blocks[before].ticks < 2) continue;
            uint32_t previous = 0;
            for (uint32_t a = mapped->blocks[before].label; a < call; a += m68k_decode(a).length) previous = a;
            if (previous + 2 != call || m68k_decode(previous).flow != M68kFlow::kNext) continue;
            return {{{previous, 0x4EAE}, {previous + 2, cpu_read16(call + 2)}, {previous + 4, cpu_read16(previous)}},
                    routine};
        }
    }
    return {};
}

// Two entries of a switch table that lead to different labels, swapped:
// the same labels and blocks, the cases in another order.
ModulePatch switch_entries_swapped(const std::vector<const RoutineLabels*>& positional) {
    for (const RoutineLabels* routine : positional) {
        const MappedRoutine* mapped = module_map_find(module_map_current(), routine->start);
        for (const MapSwitch& s : mapped->switches)
            for (uint32_t e = 1; e < s.count; e++) {
                const uint16_t first = cpu_read16(s.table), other = cpu_read16(s.table + 2 * e);
                if (first != other) return {{{s.table, other}, {s.table + 2 * e, first}}, routine};
            }
    }
    return {};
}

struct FixedAddressVariant {
    const char* what;
    ModulePatch (*find)(const std::vector<const RoutineLabels*>&);
    const char* reason;  // what the mismatch says
};

// A module in which an address that must stay has moved (the structure
// otherwise the same): the routine does not bind and runs on the
// interpreter, the others still bind; on the sample disc, with every such
// change at once, the run equals the one with --interp.
TEST_F(ShiftedSampleModuleTest, ARoutineWhoseFixedAddressesMovedIsNotBound) {
    const FixedAddressVariant variants[] = {
        {"a named loop head one instruction on", named_label_one_instruction_on, "lies at"},
        // The sample game runs this one: the first scene's play.
        {"a named resume point one instruction back", named_label_one_instruction_back, "lies at"},
        {"two entries of a switch table swapped", switch_entries_swapped, "of the switch table"},
    };
    const std::vector<const RoutineLabels*> positional = positional_routines();
    const ModuleMapSummary clean = attach();
    ASSERT_EQ(clean.bound, positional.size());
    std::vector<uint8_t> changed = module;
    for (const FixedAddressVariant& v : variants) {
        SCOPED_TRACE(v.what);
        const ModulePatch patch = v.find(positional);
        ASSERT_NE(patch.victim, nullptr);
        std::vector<uint16_t> before;
        for (const auto& [address, word] : patch.words) {
            before.push_back(cpu_read16(address));
            cpu_write16(address, word);
            changed[address - kModuleAt] = static_cast<uint8_t>(word >> 8);
            changed[address - kModuleAt + 1] = static_cast<uint8_t>(word);
        }
        // With --interp the map binds too (for the declared changes): not this routine.
        dispatch_state.interp_all = 1;
        const ModuleMapSummary interpreted = attach();
        dispatch_state.interp_all = 0;
        EXPECT_EQ(interpreted.bound, positional.size() - 1);
        EXPECT_TRUE(module_map_find(module_map_current(), patch.victim->start)->bound.empty());
        const ModuleMapSummary broken = attach();
        for (size_t i = 0; i < before.size(); i++) cpu_write16(patch.words[i].first, before[i]);
        EXPECT_EQ(broken.bound, positional.size() - 1);
        EXPECT_EQ(broken.translated, clean.translated - 1);
        ASSERT_EQ(broken.mismatches.size(), 1u);
        EXPECT_NE(broken.mismatches[0].find(patch.victim->name), std::string::npos) << broken.mismatches[0];
        EXPECT_NE(broken.mismatches[0].find(v.reason), std::string::npos) << broken.mismatches[0];
        EXPECT_TRUE(module_map_find(module_map_current(), patch.victim->start)->bound.empty());
        EXPECT_FALSE(dispatch_is_label(patch.victim->start)) << "the interpreter runs it";
    }

    const std::string folder = test_temp_folder();
    const std::string modules = folder + "/modules";
    std::filesystem::create_directories(modules);
    for (const auto& entry : std::filesystem::directory_iterator(SAMPLE_SHIFTED_DIR))
        if (entry.path().extension() == ".mod") std::filesystem::copy_file(entry.path(), modules / entry.path().filename());
    test_write_bytes(modules + "/cdi_marrowdeep.bin", changed);
    sample_write_disc(sample_read_description(sample_description_path()), modules, folder, "sample");
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "sample", 3600, {"--ramdump", "100", "--dump", "100"});
    for (const SampleRun& run : runs) {
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.log.find("FATAL"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("reached 3600 fields"), std::string::npos) << run.log;
    }
    const size_t changed_routines = std::size(variants);
    const std::string line = "module map: " + std::to_string(clean.translated - changed_routines) +
                             " routines run translated, " + std::to_string(clean.interpreted + changed_routines) +
                             " on the interpreter; " + std::to_string(clean.bound - changed_routines) +
                             " bound by position";
    EXPECT_NE(runs[0].log.find(line), std::string::npos) << runs[0].log;
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GE(sample_compare_saves(folder, "ram_"), 30);
    EXPECT_GE(sample_compare_saves(folder, "frame_"), 30);
    test_remove_folder(folder);
}
#endif

}  // namespace sample_module_checks
}  // namespace
