// The start-up steps together on the sample disc: a small driver takes the
// place of the game's start-up code, starts the deferred-call queue as the
// game's main routine does and, from the queue's start routine, installs
// the signal dispatcher and runs the steps in the game's order (the
// GameState, the display set-up, the audio device, the buffers, the plane
// contexts, the cursor and timer service, the data files, the saved-data
// check and the start-up play), checking what each leaves and that the
// stack check of their prologues measured their stack against the limits
// the start-up sets (its low-water mark lowered, still above the limit).
// The run ends with status 0 when every answer was right, or with the
// number of the first wrong one. Translated and with --interp both runs log the same
// lines, end alike and leave the same memory at every field.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"

namespace {
namespace sample_startup_steps_checks {

const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .equ    INPUT_OBJECT, 0x140e48
        .equ    STACK_START, 0x140000   | the start-up's stack limits
        .equ    STACK_LIMIT, 0x140004
        .equ    STACK_MARK, 0x140008
        .include "startup_steps.inc"
        .equ    check_saved_data, 0x1097d4
        .equ    startup_disc_play, 0x109828

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
        bra.w   failed

steps:
        jsr     install_signal_dispatcher
        jsr     allocate_game_state     | 1: the record, published and cleared
        tst.l   d0
        seq     d2
        tst.b   d2
        CHECK   1
        cmp.l   GAME_STATE,d0
        CHECK   2
        movea.l d0,a2
        tst.l   100(a2)
        CHECK   3
        move.l  a2,d0                   | 4: the display: the cursor's pointer object
        jsr     setup_display
        tst.l   4(a2)
        seq     d2
        tst.b   d2
        CHECK   4
        jsr     open_audio              | 5: the audio path and both sound maps
        tst.l   6914(a2)
        smi     d2
        tst.b   d2
        CHECK   5
        tst.l   6930(a2)
        smi     d2
        tst.b   d2
        CHECK   6
        tst.l   6934(a2)
        smi     d2
        tst.b   d2
        CHECK   7
        jsr     allocate_game_buffers
        jsr     setup_plane_contexts    | 8: the contexts; plane A's buffer in colour 4
        cmpa.l  82(a2),a2
        CHECK   8
        cmpi.w  #1,122+12(a2)
        CHECK   9
        cmpi.w  #384,122+14(a2)
        CHECK   10
        movea.l 162(a2),a0
        cmpi.l  #0x04040404,(a0)
        CHECK   11
        jsr     setup_timers_and_cursor | 12: the timer list and the input object
        tst.l   178(a2)
        seq     d2
        tst.b   d2
        CHECK   12
        cmpi.l  #INPUT_OBJECT,6780(a2)
        CHECK   13
        jsr     open_data_files         | 14: -1, the end callbacks, the directory loaded
        cmpi.l  #-1,d0
        CHECK   14
        cmpi.l  #0x10c76a,0x1411d0
        CHECK   15
        movea.l 6420(a2),a0
        tst.l   (a0)
        seq     d2
        tst.b   d2
        CHECK   16
        jsr     check_saved_data        | 17: no saved data, room in the store
        tst.l   d0
        CHECK   17
        move.l  #handler,d0             | 18: the start-up play, then the handler
        moveq   #0,d1
        jsr     startup_disc_play
        cmpi.l  #handler,6396(a2)
        CHECK   18
        move.l  STACK_MARK,d0           | 19: the stack check has lowered its mark
        cmp.l   STACK_START,d0          | below the stack at the limits' set-up,
        scc     d2
        tst.b   d2
        CHECK   19
        cmp.l   STACK_LIMIT,d0          | 20: and kept it above the limit
        scs     d2
        tst.b   d2
        CHECK   20
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
failed:
        OS9     0x06

handler:
        rts

done:   .ascii  "start-up steps: every answer as expected\r"
        .even
)";

TEST(SampleStartupSteps, StepsRunTogetherOnTheSampleDiscAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "steps", error))
        << error;

    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "steps", 300, {"--ramdump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] start-up steps: every answer as expected"), std::string::npos) << log;
        // The disc's files as the steps open them: the audio device the
        // configuration names, the directory loaded whole after stream 0,
        // the five other streams, the saved-data file (absent), the store.
        size_t at = 0;
        for (const char* line : {"I$Open '/ap' mode 3", "I$Open 'stream0' mode 1", "I$Open 'strdir' mode 1",
                                 "I$Open 'stream5' mode 1", "I$Open '/nvr/mdeep.nvri' mode 3", "I$Open '/nvr' mode"}) {
            at = log.find(line, at);
            EXPECT_NE(at, std::string::npos) << line << "\n" << log;
            if (at == std::string::npos) break;
        }
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 2);
    test_remove_folder(folder);
}

}  // namespace sample_startup_steps_checks
}  // namespace
