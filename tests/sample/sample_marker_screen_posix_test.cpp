// The marker screen on the sample disc: a small driver takes the place of
// the game's start-up code, runs the start-up steps the screen needs (the
// GameState, the display, the audio device, the buffers, the plane
// contexts, the timer list and cursor, the data files), gives the game a
// progress record at row 0, a cell array with three marked cells and one
// cell of another value, the position marker, and the item screen's record
// naming plane A's picture buffer as the drawing target, points both planes
// at that buffer in CLUT coding as the screen before would leave them, and
// posts start_sequence_10b81c. Both planes fade out, the fade's end runs
// start_scene_play_10b5fa, which plays the entry "mark" from stream 0 (the
// picture, the image table, the palette block, the tree); the play's end
// posts play_handler_10b5fa, which loads the palette, draws the cell grid
// and fades both planes in; their end gives the pointer back. The play's
// end reaches the handler through play control's own callback.
// Both runs, translated and with --interp, log the same lines and leave the
// same frames and memory; the last frame shows the picture with a square of
// image 1's colour on each marked cell and one of image 2's at the
// position, at the places the test computes from the cells.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_pictures.h"

namespace {
namespace sample_marker_screen_checks {

constexpr int kFrameWidth = 768, kFirstLine = 20;

// The cells the driver marks (column, row) and the position marker.
struct Cell {
    int column, row;
};
const Cell kMarked[] = {{0, 0}, {10, 20}, {31, 32}};
const Cell kOtherValue = {20, 10};  // byte 2: not a marked cell
const Cell kPosition = {5, 7};

const char* const kDriver = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    start_sequence_10b81c, 0x10b81c
        .equ    write_plane_image_instrs, 0x1139e4
        .equ    write_coding_method_instr, 0x113aa2
        .equ    write_plane_order_instr, 0x113e0c

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown, as the game's start-up play does
        move.w  #63,100(a2)             | both planes shown
        move.w  #63,140(a2)
        move.l  162(a2),86(a2)          | both planes show plane buffer 0, as a screen before leaves them
        move.l  162(a2),126(a2)
        move.l  a2,-(a7)
        clr.l   -(a7)
        moveq   #82,d1
        add.l   a2,d1
        move.w  12(a2),d0
        ext.l   d0
        asl.l   #3,d0
        move.l  20(a2,d0.l),d0          | LCT A
        jsr     write_plane_image_instrs
        addq.l  #8,a7
        move.l  a2,-(a7)
        clr.l   -(a7)
        moveq   #122,d1
        add.l   a2,d1
        move.w  14(a2),d0
        ext.l   d0
        asl.l   #3,d0
        move.l  36(a2,d0.l),d0          | LCT B
        jsr     write_plane_image_instrs
        addq.l  #8,a7
        pea     3.w                     | both planes' coding as the choice screen's
        pea     3.w
        move.w  12(a2),d0
        ext.l   d0
        asl.l   #3,d0
        move.l  20(a2,d0.l),d1          | LCT A
        move.l  a2,d0
        jsr     write_coding_method_instr
        addq.l  #8,a7
        move.w  12(a2),d0
        ext.l   d0
        asl.l   #3,d0
        move.l  16(a2,d0.l),d1          | FCT A
        moveq   #0,d0                   | plane A in front
        jsr     write_plane_order_instr
        lea     progress(pc),a0         | row 0
        move.l  a0,6908(a2)
        lea     cells(pc),a0
        move.l  a0,8092(a2)
        move.b  #1,0+32*0(a0)           | (0, 0)
        move.b  #1,10+32*20(a0)         | (10, 20)
        move.b  #1,31+32*32(a0)         | (31, 32)
        move.b  #2,20+32*10(a0)         | (20, 10): another value
        move.w  #5,4844(a2)             | the position
        move.w  #7,4846(a2)
        lea     item_record(pc),a0      | the drawing target: plane A's picture
        move.l  162(a2),(a0)
        move.l  a0,0x14002c
        clr.l   -(a7)
        move.l  #start_sequence_10b81c,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        rts

        .even
item_record:
        .space  232
progress:
        .space  400
cells:
        .space  1056
)";

// A colour of the palette block at weight 63, as a frame shows it.
uint32_t shown(int k) { return sample_shown_colour(sample_marker_colour(k)); }

TEST(SampleMarkerScreen, CellGridDrawnOverThePlayedPictureAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "marker", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "marker", 200, {"--dump", "199", "--ramdump", "50"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_EQ(log.find("FATAL"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GE(sample_compare_saves(folder, "ram_"), 3);
    EXPECT_GE(sample_compare_saves(folder, "frame_"), 1);

    const std::string saves = sample_run_saves(folder, false);
    const std::vector<std::string> frames = sample_dump_names(saves, "frame_");
    ASSERT_FALSE(frames.empty());
    std::vector<uint32_t> picture;
    ASSERT_TRUE(sample_dump_picture(saves + "/" + frames.back(), picture, error)) << error;
    const auto at = [&](int x, int y) { return picture[(kFirstLine + y) * kFrameWidth + 2 * x] & 0xFFFFFF; };
    // Image k of the table is a 4 by 4 square of colour 88 + k; a cell
    // (k, j) at (8 k + 66, 5 j + 58), the position likewise.
    const uint32_t cell_colour = shown(sample_offset_colour(0, 1)), position_colour = shown(sample_offset_colour(0, 2));
    for (const Cell& c : kMarked) {
        SCOPED_TRACE(c.column * 100 + c.row);
        const int x = 8 * c.column + 66, y = 5 * c.row + 58;
        EXPECT_EQ(at(x, y), cell_colour);
        EXPECT_EQ(at(x + 3, y + 3), cell_colour);
        EXPECT_EQ(at(x + 4, y), shown(sample_choice_colour_at(x + 4, y)));
    }
    const int other_x = 8 * kOtherValue.column + 66, other_y = 5 * kOtherValue.row + 58;
    EXPECT_EQ(at(other_x + 1, other_y + 1), shown(sample_choice_colour_at(other_x + 1, other_y + 1)));
    const int px = 8 * kPosition.column + 66, py = 5 * kPosition.row + 58;
    EXPECT_EQ(at(px + 1, py + 2), position_colour);
    EXPECT_EQ(at(200, 120), shown(kChoiceBandColour));
    EXPECT_EQ(at(200, 50), shown(kChoiceGroundColour));
    test_remove_folder(folder);
}

}  // namespace sample_marker_screen_checks
}  // namespace
