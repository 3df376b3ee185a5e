// The saved-game screen's box actions that the sample module's data holds:
// the two tables of {routine, next slot} pairs (data+0x0F6C for slots 1
// and 2, data+0x0F94 for slots 3 to 5), one pair per pointer box of the
// sample disc's screen. Every routine is 0 or a routine of the module, each
// table fits before the next one, and every box that the screen offers
// (box 0 for a used slot, boxes 1 and 3 for an empty one) has a routine in
// slot 1, the slot a press starts from; so whichever slot the screen
// shows, a press on an offered box does something.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "machine/dispatch.h"
#include "machine/module_map.h"
#include "sample/sample_disc.h"
#include "tests/os9/kernel_fixture.h"
#include "tests/sample/sample_module_fixture.h"

namespace {
namespace sample_save_screen_action_checks {

constexpr uint32_t kDataAt = 0x140000;
constexpr uint32_t kFirstTable = 0x0F6C, kSecondTable = 0x0F94, kAreaTable = 0x0FBC;
constexpr int kBoxes = 4;  // the sample disc's screen

class SampleSaveScreenActionsTest : public SampleModuleLoaded {
protected:
    SampleSaveScreenActionsTest() : SampleModuleLoaded(true) {}
};

TEST_F(SampleSaveScreenActionsTest, EveryPairNamesNoRoutineOrOneOfTheModuleAndEveryOfferedBoxHasAnAction) {
    static_assert(kFirstTable + 8 * kBoxes <= kSecondTable && kSecondTable + 8 * kBoxes <= kAreaTable);
    const struct {
        uint32_t table;
        int box;
        bool offered;  // for some slot, the screen marks it
    } cases[] = {
        {kFirstTable, 0, true},   {kFirstTable, 1, true},   {kFirstTable, 2, false},  {kFirstTable, 3, true},
        {kSecondTable, 0, false}, {kSecondTable, 1, false}, {kSecondTable, 2, false}, {kSecondTable, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("data+" + std::to_string(c.table) + " box " + std::to_string(c.box));
        const uint32_t routine = cpu_read32(kDataAt + c.table + 8 * c.box);
        if (routine != 0) {
            EXPECT_NE(module_map_find(module_map_current(), routine), nullptr) << std::hex << routine;
        }
        if (c.table == kFirstTable && c.offered) { EXPECT_NE(routine, 0u); }
    }
}

}  // namespace sample_save_screen_action_checks
}  // namespace
