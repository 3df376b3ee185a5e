// The stand-in modules of the sample disc, driven the way the game's display
// library drives them: a small driver takes the place of the game's start-up
// code in the sample module and links the display service as trap 5, calls
// its functions 0 and 8, forks the companion, installs the driver
// subroutine module on the video path and asks it for functions 0x420E,
// 0x4212 and an unknown one, lets the companion run a per-field routine,
// and stops the companion at the end. The run ends with status 0 when every
// answer was right, or with the number of the first wrong one; translated
// and with --interp alike.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"

namespace {
namespace sample_services_checks {

// DRIVER is where the driver lies: appended to the main module, outside the
// translated range, so it runs on the interpreter in both modes.
const char* const kDriver = R"(
        .equ    RECORD, 0x1413ae        | the long holding the service's record
        .equ    ARGV, 0x14134c          | the companion's argument vector
        .equ    DRIVER_ID, 0x1415c4     | what the driver module answers to 0x4212

driver:
        moveq   #5,d0                   | 1: link the display service as trap 5
        moveq   #0,d1
        lea     0x119430,a0
        OS9     0x21
        scs     d2
        tst.b   d2
        CHECK   1
        movea.l RECORD,a1               | 2: function 0
        move.l  a1,d0
        moveq   #-1,d1
        lea     column_routine,a0
        trap    #5
        .word   0
        scs     d2
        tst.b   d2
        CHECK   2
        lea     38(a1),a0               | the path word, the game's A6, the routine
        cmpa.l  6(a1),a0
        CHECK   3
        cmpa.l  40(a1),a6
        CHECK   4
        lea     column_routine,a0
        cmpa.l  44(a1),a0
        CHECK   5
        movea.l ARGV,a0                 | 6: fork the companion
        move.w  #0x100,d0
        moveq   #0,d1
        moveq   #0,d2
        moveq   #0,d3
        suba.l  a1,a1
        OS9     0x03
        scs     d2
        move.l  d0,d7
        tst.b   d2
        CHECK   6
        movea.l RECORD,a1
        lea     object,a0               | 7: function 8 with an object on path 7
        move.l  a0,d0
        moveq   #-1,d1
        trap    #5
        .word   8
        scs     d2
        tst.b   d2
        CHECK   7
        cmpi.w  #7,38(a1)
        CHECK   8
        lea     video,a0                | 9: the driver subroutine module on /vid
        moveq   #3,d0
        OS9     0x84
        scs     d2
        move.w  d0,d6
        tst.b   d2
        CHECK   9
        move.w  d6,d0
        move.l  #0x5a,d1
        lea     0x11aa44,a0
        OS9     0x8e
        scs     d2
        tst.b   d2
        CHECK   10
        move.w  d6,d0                   | 11: function 0x420e answers
        move.l  #0x51,d1
        move.l  #0x420e,d2
        lea     object,a0
        OS9     0x8e
        scs     d2
        tst.b   d2
        CHECK   11
        moveq   #0,d0                   | 12: function 0x4212 gives the identity
        move.w  d6,d0
        move.l  #0x51,d1
        move.l  #0x4212,d2
        OS9     0x8e
        swap    d0
        cmp.w   DRIVER_ID+2,d0
        CHECK   12
        move.w  d6,d0                   | 13: an unknown function fails with 208
        move.l  #0x51,d1
        move.l  #0x4201,d2
        OS9     0x8e
        scs     d2                      | the carry set, and 208
        cmpi.w  #208,d1
        seq     d3
        and.b   d3,d2
        cmpi.b  #0xff,d2
        CHECK   13
        movea.l RECORD,a1               | 14: a per-field routine runs once
        move.l  #0x1234,28(a1)
        move.l  #field_routine,24(a1)
        lea     field_event,a0
        moveq   #0,d1
        OS9     0x53
        scs     d2
        move.l  d0,d5
        tst.b   d2
        CHECK   14
        moveq   #4,d4                   | a few fields
2:      move.l  d5,d0
        moveq   #1,d2
        moveq   #1,d3
        moveq   #4,d1
        OS9     0x53
        dbra    d4,2b
        cmpi.l  #1,ran
        CHECK   15
        cmpi.l  #0x1234,seen_argument
        CHECK   16
        cmpi.l  #0x148000,seen_a6
        CHECK   17
        tst.l   24(a1)
        CHECK   18
        bset    #6,(a1)                 | 19: stop the companion as the game's exit does
        lea     0x1197e2,a0
        moveq   #0,d1
        OS9     0x53
        scs     d2
        tst.b   d2
        CHECK   19
        moveq   #1,d2
        move.w  #0x8009,d1
        OS9     0x53
        OS9     0x04                    | 20: and wait for it
        scs     d2
        tst.b   d2
        CHECK   20
        cmp.l   d7,d0
        CHECK   21
        tst.w   d1
        CHECK   22
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
failed:
        OS9     0x06

column_routine:
        rts
field_routine:
        addq.l  #1,ran
        move.l  d0,seen_tag
        move.l  d1,seen_argument
        move.l  a6,seen_a6
        rts

        .even
ran:            .long   0
seen_tag:       .long   0
seen_argument:  .long   0
seen_a6:        .long   0
object:         .long   0, 0
                .word   7
                .fill   76, 1, 0
video:          .asciz  "/vid"
field_event:    .asciz  "line_event"
done:           .ascii  "services: every answer as expected\r"
        .even
)";

TEST(SampleServices, DisplayServiceAndDriverModuleAnswerTheGamesCalls) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "services", error))
        << error;

    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "services", 200);
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] services: every answer as expected"), std::string::npos) << log;
        EXPECT_NE(log.find("F$TLink trap #5 -> 'disp_service'"), std::string::npos) << log;
        EXPECT_NE(log.find("driver subroutine module 'disp_subr'"), std::string::npos) << log;
    }
    test_remove_folder(folder);
}

}  // namespace sample_services_checks
}  // namespace
