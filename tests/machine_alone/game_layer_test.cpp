// The machine linked without any game layer (this program links only
// base/ and machine/): before a registration it knows no translated code;
// a test layer of its own brings its range, units, declared changes and
// hooked instructions, and the dispatcher, the interpreter and the changes
// follow it.
#include "machine/game_layer.h"

#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/dispatch_hybrid.h"
#include "machine/hooks.h"
#include "machine/interp.h"
#include "machine/memory.h"

namespace {

constexpr uint32_t kStart = 0x2000, kEnd = 0x3000;  // the test layer's code
constexpr uint32_t kRoutine = 0x2000, kSecondLabel = 0x2008;
constexpr uint32_t kMended = 0x2010, kMendTarget = 0x2020, kHooked = 0x2040;

// A routine in C++: D0 says which label it was entered at; it returns to
// the address on the stack.
uint32_t test_routine(uint32_t entry) {
    cpu.d[0] = static_cast<int32_t>(entry);
    const uint32_t back = cpu_read32(cpu.a[7]);
    cpu.a[7] += 4;
    return back;
}

MendAction jump_when_d1_set() { return cpu.d[1] ? kMendJump : kMendRun; }

const uint32_t kLabels[] = {kRoutine, kSecondLabel};
const RoutineLabels kRoutines[] = {{kRoutine, test_routine, kLabels, 2, "test_routine"}};
const TranslatedUnit kUnit = {"test unit", kRoutines, 1};
const TranslatedUnit* const kUnits[] = {&kUnit};
const CatalogueRoutine kCatalogue[] = {{kRoutine, "test_routine", 2, kLabels}};
const Mend kMends[] = {{kMended, kRoutine, "jump_when_d1_set", jump_when_d1_set, kMendTarget}};
const PcHookSite kHooks[] = {{kHooked, kRoutine, "test_hook"}};
const GameLayer kTestLayer = {"the test layer", kStart, kEnd, kUnits, 1, kCatalogue, 1, kMends, 1, kHooks, 1};

TEST(MachineAlone, KnowsNoGameUntilOneRegisters) {
    EXPECT_EQ(machine_game().unit_count, 0u);
    EXPECT_EQ(machine_game().catalogue_count, 0u);
    for (uint32_t address : {0u, 0x2000u, 0x100048u, 0x11d6aeu}) EXPECT_FALSE(dispatch_in_translated_range(address));
}

TEST(MachineAlone, ATestLayerBringsItsRangeUnitsChangesAndHooks) {
    cpu_memory_allocate();
    machine_register_game(kTestLayer);
    dispatch_build_table();
    EXPECT_STREQ(machine_game().name, "the test layer");
    const struct {
        uint32_t address;
        bool in_range, label, hooked;
    } cases[] = {
        {kStart - 2, false, false, false}, {kRoutine, true, true, false}, {kSecondLabel, true, true, false},
        {kMended, true, false, true},      {kHooked, true, false, true},  {kHooked + 2, true, false, false},
        {kEnd - 2, true, false, false},    {kEnd, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(dispatch_in_translated_range(c.address), c.in_range);
        EXPECT_EQ(dispatch_is_label(c.address), c.label);
        EXPECT_EQ(dispatch_is_hooked_pc(c.address), c.hooked);
    }

    // The dispatcher runs the unit's routine at either label.
    cpu.a[7] = 0x8000;
    cpu_write32(0x7FFC, 0x1234);
    cpu.a[7] = 0x7FFC;
    EXPECT_EQ(dispatch_call_computed(kSecondLabel), 0x1234u);
    EXPECT_EQ(cpu.d[0], static_cast<int32_t>(kSecondLabel));

    // The layer's change runs, and its jump goes to its record's label.
    cpu.d[1] = 0;
    EXPECT_EQ(machine_hooked_action(kMended), kMendRun);
    cpu.d[1] = 1;
    cpu.pc = 0;
    EXPECT_EQ(machine_hooked_action(kMended), kMendJump);
    EXPECT_EQ(cpu.pc, kMendTarget);

    // The front end's hook, when one is registered, runs at the hooked
    // instruction.
    machine_pc_hook = [](uint32_t address) { return address == kHooked ? 1 : 0; };
    EXPECT_EQ(machine_hooked_action(kHooked), kMendSkip);
    machine_pc_hook = nullptr;

    // The interpreter leaves the layer's range for the dispatcher.
    EXPECT_TRUE(dispatch_leaves_interpreter(kRoutine));
    EXPECT_FALSE(dispatch_leaves_interpreter(kEnd));
    cpu_write16(0x1000, 0x4EF9);  // JMP kRoutine
    cpu_write32(0x1002, kRoutine);
    EXPECT_EQ(interp_run(0x1000), kRoutine);
}

}  // namespace
