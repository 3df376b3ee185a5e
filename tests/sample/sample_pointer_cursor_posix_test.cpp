// The pointer cursor routines on a real pointer object on the sample disc:
// a driver takes the place of the game's start-up code, opens the video
// path, installs the driver subroutine module, creates the pointer object
// and its item as the start-up does, gives a GameState the object and the
// item's key, then hides the cursor, shows it, and registers and removes
// the idle callbacks, checking the object's item and private block after
// each. The run ends with status 0 when every answer was right, or with the
// number of the first wrong one. Translated and with --interp both runs log
// the same lines and leave the same memory.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_pointer_cursor_checks {

namespace fs = std::filesystem;

const char* const kDriver = R"(
        .equ    GS_CELL, 0x140028
        .equ    KEY, 0x140e48           | the pointer item's key, as the start-up's
        .equ    create_object, 0x119a5a
        .equ    trap5_update, 0x119958
        .equ    add_item, 0x119c50
        .equ    hide_pointer_cursor, 0x108238
        .equ    show_pointer_cursor, 0x1081f6
        .equ    set_pointer_callback, 0x1081b2
        .equ    DIM, 0x108166
        .equ    UNDIM, 0x10818c

driver:
        move.l  #8192,d0                | 1: GameState, cleared
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   1
        move.l  a2,GS_CELL
        movea.l a2,a3
        move.w  #8192/4-1,d0
1:      clr.l   (a2)+
        dbra    d0,1b
        lea     video,a0                | 2: the video path
        moveq   #3,d0
        OS9     0x84
        scs     d2
        move.w  d0,d6
        ext.l   d6
        tst.b   d2
        CHECK   2
        move.w  d6,d0                   | 3: the driver subroutine module on it
        move.l  #0x5a,d1
        lea     0x11aa44,a0
        OS9     0x8e
        scs     d2
        tst.b   d2
        CHECK   3
        move.l  #0x80,-(a7)             | 4: the pointer object with its block
        move.l  d6,d0
        moveq   #0x10,d1
        jsr     create_object
        addq.l  #4,a7
        move.l  d0,d7
        seq     d2
        tst.b   d2
        CHECK   4
        move.l  d7,d0                   | 5: announced to the driver module
        jsr     trap5_update
        tst.l   d0
        CHECK   5
        move.l  #0x80,-(a7)             | 6: the pointer item
        clr.l   -(a7)
        clr.l   -(a7)
        move.l  d7,d0
        move.l  #KEY,d1
        jsr     add_item
        lea     12(a7),a7
        tst.l   d0
        CHECK   6
        movea.l GS_CELL,a3              | the cursor object and the input object
        move.l  d7,4(a3)
        move.l  #KEY,6780(a3)
        movea.l d7,a2
        movea.l 38(a2),a4               | the block
        movea.l 48(a4),a5               | the item
        move.l  #0x2222,d1              | 10: hidden: the item off, the object busy
        jsr     hide_pointer_cursor
        cmpi.l  #0x2222,d1
        CHECK   10
        tst.w   (a5)
        smi     d2
        cmpi.b  #0xff,d2
        CHECK   11
        tst.b   (a4)
        smi     d2
        cmpi.b  #0xff,d2
        CHECK   12
        move.l  #0x3333,d1              | 20: shown: the item on, its value cleared
        jsr     show_pointer_cursor
        cmpi.l  #0x3333,d1
        CHECK   20
        tst.w   (a5)
        CHECK   21
        tst.l   16(a5)
        CHECK   22
        cmpi.w  #0xffff,6(a4)
        CHECK   23
        moveq   #1,d0                   | 30: the idle callbacks registered
        jsr     set_pointer_callback
        tst.l   d0
        CHECK   30
        cmpi.l  #DIM,72(a4)
        CHECK   31
        cmpi.l  #UNDIM,76(a4)
        CHECK   32
        tst.l   80(a4)
        CHECK   33
        move.l  #24000,d0               | 34: the time, 2400 x 10 over the block's time base
        move.l  68(a4),d1
        beq.s   4f
        cmpi.l  #0xffff,d1
        bhi.s   4f
        divu.w  d1,d0
        andi.l  #0xffff,d0
        cmp.l   84(a4),d0
        CHECK   34
4:      moveq   #0,d0                   | 40: and removed
        jsr     set_pointer_callback
        tst.l   d0
        CHECK   40
        move.l  72(a4),d0
        or.l    76(a4),d0
        or.l    80(a4),d0
        or.l    84(a4),d0
        CHECK   41
        jsr     hide_pointer_cursor     | 50: hidden again for the end
        tst.w   (a5)
        smi     d2
        cmpi.b  #0xff,d2
        CHECK   50
        moveq   #10,d5                  | a few fields go by before the end
5:      moveq   #4,d0
        OS9     0x0a
        dbra    d5,5b
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
failed:
        OS9     0x06

video:  .asciz  "/vid"
done:   .ascii  "pointer cursor: every answer as expected\r"
        .even
)";

TEST(SamplePointerCursor, CursorShownHiddenAndCallbacksSetAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "cursor", error))
        << error;

    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "cursor", 300, {"--ramdump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] pointer cursor: every answer as expected"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 0);
    test_remove_folder(folder);
}

}  // namespace sample_pointer_cursor_checks
}  // namespace
