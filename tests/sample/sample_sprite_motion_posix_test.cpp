// Sprite-motion interpolation through the game's own draw routine, on the
// sample disc: a small driver takes the place of the game's start-up code,
// shows a CLUT8 buffer on plane A (colour 1 white) and moves an actor 8
// columns to the right every second field, drawing it with
// sprite_draw_priority (its priority from the actor's animation, no
// priority box: the plain hooked blitter) and erasing its old place with
// sprite_draw_second_source (the hooked clean copy from the background), as
// the actor list's draw and erase calls do. With --smooth 1 the pictures presented between fields put
// the sprite where the in-between rule says, computed here from the
// fields' own pictures and the 60 Hz presentation times; translated and
// with --interp alike in log, frames and memory.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_sprite_motion_checks {

// The offset in d5 counts bytes from the buffer's start, one byte a pixel: 100*384+40 = 38440 at
// first. Dividing by LINE gives the row, 100, and swap brings the remainder, column 40, down for
// the actor's coordinates. The old place in d6 starts at -1, so the first pass skips the erase.
// Each later pass erases before it draws, and the two waits make a pass last two fields. The move
// loop has no exit of its own. The run list takes 4 + 8*12 + 4 = 104 bytes of the 112 reserved.
const char* const kDriver = R"(
        .equ    allocate_game_state, 0x109648
        .equ    sprite_draw_priority, 0x1110cc
        .equ    sprite_draw_second_source, 0x1111ae
        .equ    LINE, 384
        .equ    SPRITE_Y, 100
        .equ    FIRST_X, 40
        .equ    STEP_X, 8

driver:
        bra.w   main

main:
        START_DEFERRED_CALLS steps
failed:
        OS9     0x06

steps:
        jsr     allocate_game_state
        movea.l d0,a4                   | GameState
        lea     event_name,a0
        moveq   #0,d1                   | Ev$Link
        OS9     0x53
        bcs.w   failed
        move.l  d0,event
        move.l  #LINE*280,d0            | the plane buffer
        OS9     0x28
        bcs.w   failed
        move.l  a2,plane
        move.l  #LINE*280,d0            | its background
        OS9     0x28
        bcs.w   failed
        move.l  a2,4792(a4)
        move.l  #list,178(a4)           | the actor list: buffer 0 drawn
        move.l  #no_boxes,4822(a4)
        move.l  #no_boxes,4826(a4)
| The run list: a header long, per row a skip, 2 longs of colour 1; 0 at the end.
        lea     runs,a0
        clr.l   (a0)+
        moveq   #7,d0
        moveq   #0,d1
1:      move.w  d1,(a0)+
        move.w  #2,(a0)+
        move.l  #0x01010101,(a0)+
        move.l  #0x01010101,(a0)+
        move.w  #LINE-8,d1
        dbra    d0,1b
        clr.l   (a0)
| The display: the buffer in CLUT8 on plane A.
        lea     video_name,a0
        moveq   #3,d0
        OS9     0x84
        bcs.w   failed
        move.l  d0,video
        moveq   #0,d2                   | DC_CrFCT: plane A
        moveq   #0,d3
        moveq   #6,d4
        moveq   #0,d5
        bsr.w   dc_call
        move.l  d0,d7
        move.l  plane,d0
        ori.l   #0x40000000,d0
        move.l  d0,fct_words+8
        moveq   #2,d2                   | write the FCT
        move.l  d7,d3
        moveq   #0,d4
        moveq   #6,d5
        lea     fct_words,a0
        bsr.w   dc_call
        moveq   #14,d2                  | DC_Exec
        move.l  d7,d3
        moveq   #0,d4
        bsr.w   dc_call

        moveq   #-1,d6                  | the old offset: none
        move.l  #SPRITE_Y*LINE+FIRST_X,d5
move:
        bsr.w   wait_field
        bsr.w   wait_field
        tst.l   d6
        bmi.s   1f
        clr.l   -(a7)                   | the old place back from the background: buffer 0
        move.l  plane,-(a7)
        clr.l   -(a7)                   | image 0
        move.l  d6,d1
        move.l  #object,d0
        jsr     sprite_draw_second_source
        lea     12(a7),a7
1:      move.l  d5,d0                   | the actor at its new place
        divu.w  #LINE,d0
        move.w  d0,actor+46
        swap    d0
        move.w  d0,actor+44
        move.l  plane,-(a7)
        clr.l   -(a7)                   | image 0
        move.l  d5,d1
        move.l  #object,d0
        jsr     sprite_draw_priority
        addq.l  #8,a7
        move.l  d5,d6
        addi.l  #STEP_X,d5
        bra.w   move

dc_call:
        move.l  video,d0
        moveq   #0x56,d1
        OS9     0x8e
        bcs.w   failed
        rts

wait_field:
        move.l  event,d0
        moveq   #4,d1                   | Ev$Wait
        moveq   #1,d2
        moveq   #1,d3
        OS9     0x53
        bcs.w   failed
        rts

        .even
event:          .long   0
video:          .long   0
plane:          .long   0
no_boxes:       .fill   12, 1, 0
list:           .fill   36, 1, 0
object:         .fill   46, 1, 0
                .long   actor
                .fill   10, 1, 0
actor:          .long   actor_type
                .long   animation
                .fill   46, 1, 0
actor_type:     .fill   46, 1, 0
animation:      .fill   68, 1, 0
                .long   image_set
image_set:      .long   0
                .long   images
images:         .long   runs
runs:           .fill   112, 1, 0
fct_words:      .long   0xC0000001      | plane A: CLUT8
                .long   0xC1000008      | never transparent
                .long   0x40000000      | display start: the buffer's address is put in
                .long   0xC3000000      | CLUT bank 0
                .long   0x80000000      | colour 0 black
                .long   0x81FFFFFF      | colour 1 white
event_name:     .asciz  "line_event"
video_name:     .asciz  "/vid"
        .even
)";

// A picture pixel is half a plane column wide, so the 384 columns of a line fill 768 pixels.
constexpr int kWidth = 768, kHeight = 280;  // a dump's picture
// Long enough for many moves, yet short enough to keep the sprite on its line: 30 moves at most
// put its left edge at 40 + 29*8 = 272, well short of 384.
constexpr int kFields = 60;
// Negative because 0 is a real column.
constexpr int kNone = -1;

// The leftmost plane column of the white sprite in a picture, or kNone.
int sprite_column(const std::string& path) {
    std::vector<uint32_t> pixels;
    std::string error;
    // An unreadable picture is recorded as a failure here, and the caller carries on as if it
    // showed no sprite.
    if (!sample_dump_picture(path, pixels, error)) {
        ADD_FAILURE() << path << ": " << error;
        return kNone;
    }
    // The whole picture is scanned, since the row is not checked. The mask drops the top byte, so
    // only the colour bits decide what is white.
    int leftmost = kNone;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            if ((pixels[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF) == 0xFFFFFF && (leftmost == kNone || x < leftmost))
                leftmost = x;
    // Two picture pixels make one column, so pixel 80 is column 40. kNone has to be kept apart: -1
    // / 2 is 0 in C++, which would pass for a sprite at the left edge.
    return leftmost == kNone ? kNone : leftmost / 2;
}

// A presentation: the field it belongs to and its field time (headless 60
// Hz pacing: fields of 0.02 s on a virtual clock, pictures every 1/60 s).
struct Presentation {
    int field;
    // Measured in fields and counted from the field's number: 13.5 is halfway through field 13.
    double time;
};
// Six pictures fall in five fields. The first times are 1.0, 1.83, 2.67, 3.5, 4.33 and 5.17, and
// then 6.0 starts the pattern again.
std::vector<Presentation> presentations(int fields) {
    std::vector<Presentation> out;
    double clock = 0, next = -1;
    for (int field = 1; field <= fields; field++) {
        const double start = clock, end = clock + 0.02;
        clock = end;
        // Takes effect in the first field only, where next is still -1. After that the inner loop
        // leaves next at the following field's start or later.
        if (next < start - 0.05) next = start;
        // The small margin gives a picture that falls on a field boundary to the field that begins
        // there, even when the summed sixtieths land a hair below it.
        while (next < end - 1e-9) {
            out.push_back({field, field + (next - start) * 50});
            next += 1.0 / 60;
        }
    }
    return out;
}

TEST(SampleSpriteMotion, InBetweenPicturesPutTheActorBetweenItsTwoFieldPlaces) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "motion", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(
        folder, "motion", kFields, {"--smooth", "1", "--dump", "1", "--dump-shows", "1", "--ramdump", "20"});
    // The flag doubles as the index: runs[0] is the translated run, runs[1] the interpreted one.
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        EXPECT_EQ(runs[interpreted].status, 0) << runs[interpreted].log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GE(sample_compare_saves(folder, "ram_"), 2);
    EXPECT_GE(sample_compare_saves(folder, "frame_"), kFields - 1);
    EXPECT_GE(sample_compare_saves(folder, "show_"), kFields);

    for (const char* mode : {"translated", "interpreted"}) {
        SCOPED_TRACE(mode);
        const std::string saves = folder + "/" + mode + "/saves/";
        // Indexed by field number. Entry 0 stays kNone, so field 1 has a predecessor to compare
        // with and the sprite's first appearance counts as a new place.
        std::vector<int> column(kFields + 1, kNone);
        std::vector<int> drawn_at;  // fields with a new place
        for (int field = 1; field < kFields; field++) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%06d.bmp", field);
            column[field] = sprite_column(saves + name);
            if (column[field] != kNone && column[field] != column[field - 1]) drawn_at.push_back(field);
        }
        // With too few places the loops below would check little or nothing.
        ASSERT_GE(drawn_at.size(), 8u);
        for (size_t i = 1; i < drawn_at.size(); i++) {
            ASSERT_EQ(drawn_at[i] - drawn_at[i - 1], 2) << "a new place every second field";
            ASSERT_EQ(column[drawn_at[i]] - column[drawn_at[i - 1]], 8) << "8 columns to the right";
        }
        // Stops at the last field whose column was read above, so column[p.field] is always filled
        // in.
        const std::vector<Presentation> shown = presentations(kFields - 1);
        int between = 0;
        for (size_t j = 0; j < shown.size(); j++) {
            const Presentation& p = shown[j];
            // Index of the last new place drawn no later than this picture's field, or -1 before
            // the sprite appears.
            int latest = -1;
            for (size_t i = 0; i < drawn_at.size(); i++)
                if (drawn_at[i] <= p.field) latest = static_cast<int>(i);
            int expected = column[p.field];
            // The first two places are expected exactly as drawn; blending is expected from the
            // third on.
            if (latest >= 2) {
                const int now = drawn_at[latest], before = drawn_at[latest - 1];
                const int dx = column[now] - column[before];
                // The picture trails by one move: it leaves the old place when the new one is
                // drawn and arrives two fields later. With column 40 in field 10 and 48 in field
                // 12, time 13.5 gives t = 0.75 and 48 + round(8 * -0.25) = 46. From t = 1 on, the
                // field's own column stands.
                double t = (p.time - now) / (now - before);
                if (t < 1) {
                    // Rounding in the summed clock can put a boundary picture just before its
                    // field.
                    if (t < 0) t = 0;
                    expected = column[now] + static_cast<int>(std::round(dx * (t - 1)));
                    // Counts only blends that differ from the field's own picture; near t = 1 the
                    // offset rounds to zero.
                    if (expected != column[p.field]) between++;
                }
            }
            char name[32];
            // Shown pictures are numbered from 1 in order of presentation, across field
            // boundaries.
            std::snprintf(name, sizeof name, "show_%06zu.bmp", j + 1);
            EXPECT_EQ(sprite_column(saves + name), expected) << name << ", field " << p.field << ", time " << p.time;
        }
        // Ensures that the comparison met real in-between places, not just pictures equal to their
        // fields.
        EXPECT_GT(between, 10) << "pictures between the fields' own";
    }
    test_remove_folder(folder);
}

}  // namespace sample_sprite_motion_checks
}  // namespace
