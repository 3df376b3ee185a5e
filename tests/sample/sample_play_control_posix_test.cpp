// Play control's abort on the sample disc, with the game's own deferred-call
// queue: a small driver runs the start-up steps, queues three calls (two
// with tags a play gives, 0xFB100005 and 0xFB020001, and one of another
// origin, 0xF5010305), aborts the play and then delivers an end of record
// as a stopped play still may. When the queue runs, only the call of the
// other origin may run, the abort must have counted the two it
// neutralised, and the late end of record must have posted nothing and
// left the handler's words as it found them. Translated and with --interp
// alike in log and memory.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"

namespace {
namespace sample_play_control_checks {

const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    abort_current_play, 0x10c834
        .equ    post_play_end_handler, 0x10c76a

driver:
        bra.w   main
main:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS
        move.l  #0xFB100005,d0          | an end of record's
        move.l  #from_play_1,d1
        bsr.w   post
        move.l  #0xFB020001,d0          | a buffer callback's
        move.l  #from_play_2,d1
        bsr.w   post
        move.l  #0xF5010305,d0          | another origin's
        move.l  #other,d1
        bsr.w   post
        jsr     abort_current_play
        move.l  d0,neutralised
        movea.l GAME_STATE,a2           | the stopped play's end of record
        move.l  #from_play_1,6396(a2)
        move.l  #0x5a5a,6400(a2)
        move.l  #0xFB100007,d0
        moveq   #1,d1
        jsr     post_play_end_handler
        moveq   #0,d0
        move.l  #check,d1
        bsr.w   post
        moveq   #0,d0
        rts

| D0 = tag, D1 = routine, argument 0.
post:
        clr.l   -(a7)
        jsr     post_deferred_call
        addq.l  #4,a7
        tst.l   d0                      | 9: queued
        CHECK   9
        rts

from_play_1:
        addq.l  #1,ran
        rts
from_play_2:
        addi.l  #16,ran
        rts
other:
        addi.l  #256,ran
        rts

check:
        cmpi.l  #256,ran                | 1: only the call of the other origin ran
        CHECK   1
        cmpi.l  #2,neutralised          | 2: the two from a play counted
        CHECK   2
        movea.l GAME_STATE,a2
        cmpi.l  #1,6776(a2)             | 3: the play marked stopped
        CHECK   3
        cmpi.l  #from_play_1,6396(a2)   | 4: the late end posted nothing
        CHECK   4
        cmpi.l  #0x5a5a,6400(a2)        | 5: and kept the argument
        CHECK   5
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
        OS9     0x06

        .even
ran:            .long   0
neutralised:    .long   -1
done:   .ascii  "play control: every answer as expected\r"
        .even
)";

TEST(SamplePlayControl, AbortNeutralisesOnlyThePlaysQueuedCallsAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "abort", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "abort", 100, {"--ramdump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] play control: every answer as expected"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 0);
    test_remove_folder(folder);
}

}  // namespace sample_play_control_checks
}  // namespace
