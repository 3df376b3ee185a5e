// The dispatch table reaches each translated routine under its own name.
#include <gtest/gtest.h>

#include "machine/dispatch.h"
#include "translated/routine_list.h"

namespace {

TEST(TranslatedRoutineNames, DispatchMapsEachStartToItsNamedRoutine) {
    // The lookups below need the table, so it is built first.
    dispatch_build_table();
    const struct {
        uint32_t start;
        TranslatedRoutine routine;
    } cases[] = {
        {0x11bd94, translated::string_compare}, {0x11be08, translated::string_length},
        {0x11c870, translated::mem_move},       {0x11c98a, translated::mem_fill},
        {0x11cab2, translated::div32u},         {0x11cb36, translated::split_command_line},
    };
    for (const auto& c : cases) {
        uint32_t address = c.start;
        // Each start must give exactly the routine paired with it, so two swapped routines fail in
        // both cases; a failure prints the start in hex, such as 11bd94.
        EXPECT_EQ(dispatch_resolve(address), c.routine) << std::hex << c.start;
    }
}

}  // namespace
