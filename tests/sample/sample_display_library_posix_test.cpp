// The display library's routines together on the sample disc: a small
// driver takes the place of the game's start-up code and, as the display
// set-up and the exit do, opens the video path, installs the driver
// subroutine module, creates the pointer object, sets up the line-signal
// tables (which starts the display service's stand-in modules), attaches
// the object, installs a per-field routine that the companion runs, adds
// and switches the pointer item, brackets a display write, releases the
// object and stops the service. The run ends with status 0 when every
// answer was right, or with the number of the first wrong one. Translated
// and with --interp both runs log the same lines and end alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_display_library_checks {

// The driver is appended to the main module, outside the translated range:
// it runs on the interpreter in both modes and calls the routines at their
// entries, translated in the translated run.
const char* const kDriver = R"(
        .equ    RECORD, 0x1413ae        | the long holding the service's record
        .equ    LCT_PATH, 0x1406a6      | the path of the library's LCT writes
        .equ    KEY, 0x140e48           | the pointer item's key, as the start-up's
        .equ    create_object, 0x119a5a
        .equ    trap5_update, 0x119958
        .equ    alloc_tables, 0x118c8c
        .equ    state_op, 0x1192fa
        .equ    install_field_routine, 0x118e50
        .equ    add_item, 0x119c50
        .equ    update_item, 0x119cdc
        .equ    set_busy, 0x119bec
        .equ    hide_cursor, 0x119c1a
        .equ    service_enter, 0x1197f4
        .equ    service_leave, 0x119814
        .equ    release, 0x11984e
        .equ    service_stop, 0x11977e
        .equ    add_line_item, 0x118ec4
        .equ    remove_line_item, 0x119238
        .equ    place_line_signals, 0x119122

driver:
        lea     video,a0                | 1: the video path
        moveq   #3,d0
        OS9     0x84
        scs     d2
        move.w  d0,d6
        ext.l   d6
        tst.b   d2
        CHECK   1
        move.l  d6,LCT_PATH
        move.w  d6,d0                   | 2: the driver subroutine module on it
        move.l  #0x5a,d1
        lea     0x11aa44,a0
        OS9     0x8e
        scs     d2
        tst.b   d2
        CHECK   2
        move.l  #0x80,-(a7)             | 3: the pointer object with its block
        move.l  d6,d0
        moveq   #0x10,d1
        jsr     create_object
        addq.l  #4,a7
        move.l  d0,d7
        tst.l   d7
        seq     d2
        tst.b   d2
        CHECK   3
        movea.l d7,a2                   | 4: on the video path
        cmp.w   8(a2),d6
        CHECK   4
        move.l  d7,d0                   | 5: announced to the driver module
        jsr     trap5_update
        tst.l   d0
        CHECK   5
        move.l  #2,-(a7)                | 6: three nodes and two items (the game's one
        move.l  #3,-(a7)                | node leaves none free): the service starts
        move.l  d7,d0
        move.l  #0x80,d1
        jsr     alloc_tables
        addq.l  #8,a7
        tst.l   d0
        CHECK   6
        movea.l RECORD,a3
        movea.l 66(a2),a0               | 7: the chain's last node
        cmpi.w  #800,26(a0)
        CHECK   7
        move.w  38(a3),d0               | 8: function 8 gave the service the path
        cmp.w   d6,d0
        CHECK   8
        move.l  d7,d0                   | 9: attached
        jsr     state_op
        tst.l   d0
        CHECK   9
        cmp.l   20(a3),d7
        CHECK   10
        move.l  #0,-(a7)                | 11: a per-field routine, run by the companion
        move.l  #0x1234,-(a7)
        move.l  d7,d0
        move.l  #field_routine,d1
        jsr     install_field_routine
        addq.l  #8,a7
        tst.l   d0
        CHECK   11
        moveq   #50,d5
2:      tst.l   ran
        bne.s   3f
        moveq   #4,d0                   | a few ticks: fields go by
        OS9     0x0a
        dbra    d5,2b
3:      cmpi.l  #1,ran
        CHECK   12
        cmpi.l  #0x1234,seen_argument
        CHECK   13
        cmpi.l  #0x148000,seen_a6
        CHECK   14
        move.l  #band_table,74(a2)      | 30: a line signal on line 50, made odd
        bsr.w   add_on_line_50
        move.l  d0,d4
        seq     d2
        tst.b   d2
        CHECK   30
        movea.l 66(a2),a0
        cmpi.w  #51,26(a0)
        CHECK   31
        cmpi.w  #1,18(a3)               | 32: the attached object's: left to the service
        CHECK   32
        move.l  d7,d0                   | 33: taken off again
        move.l  d4,d1
        jsr     remove_line_item
        tst.l   d0
        CHECK   33
        move.l  d7,d0                   | 34: placing writes to an LCT the device
        jsr     place_line_signals      | does not have: it fails, the line
        cmpi.l  #-1,d0                  | table no longer marked busy
        CHECK   34
        btst    #0,(a3)
        CHECK   35
        bsr.w   add_on_line_50          | 36: so the next add goes ahead
        tst.l   d0
        seq     d2
        tst.b   d2
        CHECK   36
        move.l  #0x80,-(a7)             | 15: the pointer item
        clr.l   -(a7)
        clr.l   -(a7)
        move.l  d7,d0
        move.l  #KEY,d1
        jsr     add_item
        lea     12(a7),a7
        tst.l   d0
        CHECK   15
        movea.l 38(a2),a4               | the block
        movea.l 48(a4),a5               | the item
        cmpi.l  #KEY,12(a5)
        CHECK   16
        move.l  #-1,-(a7)               | 17: inactive, then active again
        move.l  d7,d0
        move.l  #KEY,d1
        jsr     update_item
        addq.l  #4,a7
        tst.l   d0
        CHECK   17
        tst.w   (a5)
        smi     d2
        cmpi.b  #0xff,d2
        CHECK   18
        clr.l   -(a7)
        move.l  d7,d0
        move.l  #KEY,d1
        jsr     update_item
        addq.l  #4,a7
        tst.w   (a5)
        CHECK   19
        move.l  d7,d0                   | 20: busy, then the cursor hidden
        jsr     set_busy
        tst.l   d0
        CHECK   20
        move.l  d7,d0
        jsr     hide_cursor
        btst    #5,(a4)
        seq     d2
        tst.b   d2
        CHECK   21
        move.l  d6,d0                   | 22: the brackets: no redirect, the path stays
        movea.l #0x5a5a5a,a1
        jsr     service_enter
        cmp.l   d6,d0
        CHECK   22
        jsr     service_leave
        move.l  d7,d0                   | 23: the object released
        jsr     release                 | (what the memory return gives, not -1)
        cmpi.l  #-1,d0
        seq     d2
        tst.b   d2
        CHECK   23
        jsr     service_stop            | 24: the companion ends with status 0
        tst.l   d0
        CHECK   24
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
failed:
        OS9     0x06

add_on_line_50:
        moveq   #5,d0
3:      clr.l   -(a7)                   | w3, u2, u1, w2, w1, selector 0
        dbra    d0,3b
        move.l  d7,d0
        moveq   #50,d1
        jsr     add_line_item
        lea     24(a7),a7
        tst.l   d0
        rts

field_routine:
        addq.l  #1,ran
        move.l  d1,seen_argument
        move.l  a6,seen_a6
        rts

        .even
band_table:     .long   band                    | one band over lines 0-299
                .fill   76, 1, 0
                .word   1
band:           .long   0, 0, 0
                .long   column_map, column_map
                .fill   8, 1, 0
                .word   0, 300, 0, 0, 0
column_map:     .long   0x7fff                  | an LCT the device does not have
                .word   0
                .byte   1, 0                    | full resolution
                .long   0, 0
                .long   columns
columns:        .fill   300, 1, 0
ran:            .long   0
seen_argument:  .long   0
seen_a6:        .long   0
video:          .asciz  "/vid"
done:           .ascii  "display library: every answer as expected\r"
        .even
)";

// Two kinds of check work together here. The driver's own CHECK steps catch an answer that is
// wrong in both modes alike, and the comparison of the two runs catches a difference that no step
// looks at, such as a stray byte in memory. Each run is first judged by itself, then the logs are
// compared, then the memory dumps.
TEST(SampleDisplayLibrary, RoutinesAnswerTogetherOnTheSampleDiscAlikeInBothModes) {
    // Skipping here, before the folder is made, leaves nothing to remove.
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    // One folder holds the patched modules, the disc and, in the subfolders "translated" and
    // "interpreted", what each run writes.
    const std::string folder = test_temp_folder();
    std::string error;
    // The macros and kDriver are assembled to run at the address just past the main module, and
    // the process entry is patched to jump there by way of the stack limits step. A bad include or
    // an assembler error comes back as false with its text in error. This has to be fatal, since
    // without a disc there is nothing to run. The base name "display" must be the one given to the
    // runs below, which open display.cue.
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "display", error))
        << error;

    // The runs go one after the other, each with its own copy of the program and its own saves
    // folder, so neither log nor dumps mix. 300 is passed on as --frames, and --ramdump asks for
    // the memory dumps compared at the end. Within the run the driver waits for its per-field
    // routine for at most 51 sleeps of 4 ticks, because dbra counts D5 from 50 down to -1; after
    // that step 12 fails.
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "display", 300, {"--ramdump", "1"});
    // The flag doubles as the index: false is element 0, the translated run, and true is element
    // 1, the order in which sample_run_both_modes fills the array.
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        // This is the text of the run's recomp.log. A log that could not be opened reads as an
        // empty string, so the searches below then fail.
        const std::string& log = runs[interpreted].log;
        // The step numbers do not follow the order of execution: 30 to 36 run between 14 and 15. A
        // status of 33, for example, means that steps 1 to 14 and 30 to 32 passed, that taking the
        // line signal off gave a nonzero answer, and that steps 15 to 24 were never reached.
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        // The driver writes this line after its last step, 24, so finding it ties the status of 0
        // to a driver that got to its end. The carriage return that ends the text on the disc is
        // left out of the search.
        EXPECT_NE(log.find("[console] display library: every answer as expected"), std::string::npos) << log;
        // F$TLink is the OS-9 call that binds a user trap number to a trap handler module; here
        // trap 5 must have gone to disp_service.
        EXPECT_NE(log.find("F$TLink trap #5 -> 'disp_service'"), std::string::npos) << log;
        // This goes with step 34, where the column map names LCT 0x7fff and placing has to answer
        // -1. Steps 35 and 36 then require bit 0 of the service's record to be clear and a further
        // add to succeed.
        EXPECT_NE(log.find("line signals: placing failed"), std::string::npos) << log;  // the declared change
    }
    // Only the lines from "main module at" onwards are compared, without the "module map:" lines,
    // so what the program logs before loading may differ between the modes. Two logs lacking that
    // first line would give two empty lists, which are equal; the searches above are what demand
    // content.
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    // The memory at every field, the same in both runs.
    int fields = 0;
    const std::string translated_saves = sample_run_saves(folder, false);
    const std::string interpreted_saves = sample_run_saves(folder, true);
    // The names are fetched once for the whole loop. The binary search below relies on this list
    // being sorted.
    const std::vector<std::string> interpreted_names = sample_dump_names(interpreted_saves, "ram_");
    // The dumps lie in a pack, as the runs are started with --pack-dumps, so names and bytes are
    // taken through the sample_dump functions and not from a folder listing.
    for (const std::string& name : sample_dump_names(translated_saves, "ram_")) {
        fields++;
        // Fatal, because without a dump of the same name there is nothing to compare with.
        ASSERT_TRUE(std::binary_search(interpreted_names.begin(), interpreted_names.end(), name)) << name;
        // Comparing inside EXPECT_TRUE makes a failure print the dump's name and no memory
        // contents. It is not fatal, so later fields are still compared and the first name
        // reported shows where the runs part.
        EXPECT_TRUE(sample_dump_read(translated_saves + "/" + name) == sample_dump_read(interpreted_saves + "/" + name))
            << name;
    }
    // With no dumps the loop would pass without comparing anything, so at least three must have
    // been seen.
    EXPECT_GT(fields, 2);
    // A failed EXPECT does not keep the test from getting here, whereas a failed ASSERT returns
    // earlier and leaves the folder in place.
    test_remove_folder(folder);
}

}  // namespace sample_display_library_checks
}  // namespace
