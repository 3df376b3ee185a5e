// A scene change on the sample disc: a small driver takes the place of the
// game's start-up code, runs the start-up steps the change needs (the
// GameState, the display, the audio device, the buffers, the plane contexts,
// the timer service, the data files), plays the open map's scene directory
// and reads it as the current one, puts a player at (100, 120) heading for
// the left edge on the open map's column 6, row 7, and posts change_scene
// with mode 2 and the name "s0507" as the game's callers do. The change
// runs from the deferred-call queue: it clears the display after a field,
// releases the scene's actors, posts the mode's routine from the module's
// table, and move_to_next_scene places the player at the right-hand side of
// the next scene and plays its stream from the disc. At the scene's end of
// record the driver notes the play's handler and posts its checks just
// before it, and they check what the change left. The run ends with status
// 0 when every answer was right, or with the number of the first wrong
// one; translated and with --interp alike.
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
namespace sample_scene_change_checks {

// The start-up steps the routines need, from the driver's entry (`rows`:
// what comes before them); each test's own part follows with A2 =
// GameState, from the queue's start routine.
std::string startup(const std::string& rows) {
    return R"(
        .equ    GAME_STATE, 0x140028
        .include "startup_steps.inc"
        .include "stream_play_setup.inc"
        .equ    post_deferred_call, 0x11a7bc
        .equ    change_scene, 0x1022c0

driver:
)" + rows + R"(
start:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
        bra.w   failed

steps:
        STARTUP_DISPLAY
        STARTUP_DEVICES
        bra.w   own_part
)";
}

// The open map's scene directory played and read as the current one; the
// change's scene play then plays the scene from the disc, and at its end
// of record the checks are posted just before the play's handler.
const std::string kChange = startup("") + R"(
        .equ    DIRECTORY_NAME, 0x10261e    | the module's name of the open map's directory

own_part:
        jsr     open_data_files         | the stream files the scene plays from
        move.l  #end_of_record,0x1411d0 | the records counted on the way to play control
        STREAM_PLAY directory, 2048.w, directory_played, #DIRECTORY_NAME, 17, 18
        moveq   #0,d0
        rts

directory_played:
        movem.l d2-d7/a2-a5,-(a7)
        movea.l GAME_STATE,a2
        lea     6324(a2),a0
        move.l  a0,d0
        move.l  #directory,d1
        jsr     read_stream_directory
        tst.l   d0                      | 19: the scene directory read
        CHECK   19
        lea     6324(a2),a0
        move.l  a0,6392(a2)
        lea     actor,a0                | the player, heading left on the open map
        move.l  a0,5018(a2)
        move.w  #3,5612(a2)             | left
        move.w  #6,4844(a2)
        move.w  #7,4846(a2)
        lea     progress,a0
        move.l  a0,6908(a2)
        movea.l 178(a2),a0              | the timer service has stopped
        move.w  #8,(a0)
        pea     name                    | the request, as the game's callers post it
        move.l  #change_scene,d1
        moveq   #2,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        movem.l (a7)+,d2-d7/a2-a5
        rts

| The play library's end-of-record callback: at the scene's end (the
| second record) the play's handler noted and the checks posted with the
| mode it is to get, then play control's own, which posts the handler
| after them.
end_of_record:
        addq.l  #1,records
        cmpi.l  #2,records
        bne.s   1f
        movem.l d0-d1/a0-a1,-(a7)
        movea.l GAME_STATE,a0
        move.l  6396(a0),handler
        move.l  6400(a0),-(a7)
        move.l  #arrived,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        movem.l (a7)+,d0-d1/a0-a1
1:      jmp     0x10c76a                | post_play_end_handler

arrived:
        movea.l GAME_STATE,a2
        cmpi.l  #0x101b22,handler       | 1: the scene play's handler, with mode 2
        CHECK   1
        moveq   #2,d2
        cmp.l   d1,d2
        CHECK   2
        cmpi.l  #0x73303530,4780(a2)    | 3: "s0507" kept
        CHECK   3
        cmpi.w  #0x3700,4784(a2)
        CHECK   4
        cmpi.w  #2,4804(a2)             | 5: the mode
        CHECK   5
        lea     actor,a0                | 6: at the right edge, y kept
        cmpi.w  #354,44(a0)
        CHECK   6
        cmpi.w  #120,46(a0)
        CHECK   7
        cmpi.l  #120*384+354,object+2   | 20: its picture's plane offset there
        CHECK   20
        cmpi.w  #5,4844(a2)             | 8: a column left, the row kept
        CHECK   8
        cmpi.w  #7,4846(a2)
        CHECK   9
        cmpi.w  #1,5644(a2)             | 10: the way back (right), the crossing point
        CHECK   10
        cmpi.w  #100,5640(a2)
        CHECK   11
        cmpi.w  #120,5642(a2)
        CHECK   12
        cmpi.w  #2,80(a2)               | 13: the line signal 2 lines down
        CHECK   13
        movea.l 162(a2),a0              | 14: both pictures blank in colour 4
        adda.l  #92156,a0
        cmpi.l  #0x04040404,(a0)
        CHECK   14
        movea.l 166(a2),a0              | (past the scene's picture the play put there)
        adda.l  #92156,a0
        cmpi.l  #0x04040404,(a0)
        CHECK   15
        cmpi.l  #2,records              | 16: the directory's and the scene's ends
        CHECK   16
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
failed:
        OS9     0x06

name:   .asciz  "s0507"
done:   .ascii  "scene change: every answer as expected\r"
        .even
records:        .long   0
handler:        .long   0
directory:      .fill   2048, 1, 0
actor:  .long   type, 0, 0, object
        .space  28
        .word   100, 120
        .space  8
type:   .word   40, 24
        .space  28
object: .space  60
progress:
        .space  320
)";

// The numbered sequence chain: fade_out_for_sequence posted with n = 3 as
// the timer service posts it; both planes fade out, plane B's fade runs the
// prelude, which loads the prelude file from stream 0 as a directory of
// stream 1 with the follow-up to post; the play's end posts it, and the
// sequence then starts with its value and its completion. The checks, posted
// at the prelude's end of record, wait in the queue until the sequence's
// first play is armed and then read what the chain left, the sequence's
// descriptor among it.
const std::string kSequence = startup("") + R"(
own_part:
        jsr     open_data_files         | the stream files the prelude plays from
        move.l  #end_of_record,0x1411d0
        pea     3.w                     | sequence 3, as the timer service posts it
        move.l  #0x1024f0,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        moveq   #0,d0
        rts

| The play library's end-of-record callback: at the first end (the
| prelude's) its load record noted as its handler is to find it and the
| checks posted; then play control's own, which posts the handler.
end_of_record:
        movem.l d0-d1/a0-a1,-(a7)
        tst.l   posted
        bne.s   1f
        addq.l  #1,posted
        lea     0x140034,a0
        lea     prelude,a1
        moveq   #4,d1
2:      move.l  (a0)+,(a1)+
        dbra    d1,2b
        clr.l   -(a7)
        move.l  #fullscreen,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
1:      movem.l (a7)+,d0-d1/a0-a1
        jmp     0x10c76a                | wait_for_play_end

| Once the sequence's first play is armed (posted again until then, while
| the prelude's handler and its follow-up run): what the chain left.
fullscreen:
        movea.l GAME_STATE,a0
        cmpi.l  #0x1102e8,6396(a0)      | the sequence's first play's handler
        beq.s   2f
        subq.l  #1,tries                | 13: armed within a few posted calls
        bpl.s   1f
        moveq   #13,d1
        bra.w   failed
1:      clr.l   -(a7)
        move.l  #fullscreen,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        rts
2:      movea.l a0,a2
        lea     prelude,a0              | 1: the prelude's load: its buffer and file,
        move.l  6432(a2),d2
        cmp.l   (a0),d2
        CHECK   1
        cmpi.l  #0x10266d,16(a0)
        CHECK   2
        lea     6222(a2),a1             | 3: the stream record, the follow-up and n
        cmpa.l  12(a0),a1
        CHECK   3
        cmpi.l  #0x1023de,4(a0)
        CHECK   4
        moveq   #3,d2
        cmp.l   8(a0),d2
        CHECK   5
        cmpi.l  #0x726f6f6d,4856(a2)    | 6: the scene after sequence 3 kept: "room13"
        CHECK   6
        cmpi.w  #0x3133,4860(a2)
        CHECK   7
        movea.l 0x14008a,a3             | 14: the sequence's descriptor, after
        move.l  6798(a2),d2             | data buffer 1
        addi.l  #2048,d2
        cmpa.l  d2,a3
        CHECK   14
        movea.l 0x140b8a,a0             | 8: the third sequence value's name
        lea     76(a3),a1
3:      move.b  (a0)+,d2
        cmp.b   (a1)+,d2
        CHECK   8
        tst.b   d2
        bne.s   3b
        move.l  4038(a2),d2             | 9: plane B's first picture
        cmp.l   4(a3),d2
        CHECK   9
        move.l  4796(a2),d2             | 10: the first stacked argument
        cmp.l   8(a3),d2
        CHECK   10
        cmpi.l  #0x1089d4,44(a3)        | 11: the completion and its argument
        CHECK   11
        tst.l   48(a3)
        CHECK   12
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
failed:
        OS9     0x06

done:   .ascii  "numbered sequence: every answer as expected\r"
        .even
posted: .long   0
tries:  .long   8
prelude:        .fill   20, 1, 0        | the prelude's load record at its end
)";

// Both runs' RAM, dumped at every field (--ramdump 1), is the same.
void expect_same_ram_at_every_field(const std::string& folder) {
    int fields = 0;
    const std::string translated_saves = sample_run_saves(folder, false);
    const std::string interpreted_saves = sample_run_saves(folder, true);
    const std::vector<std::string> interpreted_names = sample_dump_names(interpreted_saves, "ram_");
    for (const std::string& name : sample_dump_names(translated_saves, "ram_")) {
        fields++;
        ASSERT_TRUE(std::binary_search(interpreted_names.begin(), interpreted_names.end(), name)) << name;
        EXPECT_TRUE(sample_dump_read(translated_saves + "/" + name) == sample_dump_read(interpreted_saves + "/" + name))
            << name;
    }
    EXPECT_GT(fields, 0);
}

TEST(SampleSceneChange, ChangeRunsFromTheQueueOnTheSampleDiscAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kChange,
                                         folder, "change", error))
        << error;

    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "change", 300, {"--ramdump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] scene change: every answer as expected"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    expect_same_ram_at_every_field(folder);
    test_remove_folder(folder);
}

TEST(SampleSceneChange, NumberedSequenceChainRunsOnTheSampleDiscAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kSequence,
                                         folder, "sequence", error))
        << error;

    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "sequence", 300, {"--ramdump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] numbered sequence: every answer as expected"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    expect_same_ram_at_every_field(folder);
    test_remove_folder(folder);
}

}  // namespace sample_scene_change_checks
}  // namespace
