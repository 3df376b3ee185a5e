// The player's set-up in a scene on the sample disc: a small driver takes
// the place of the game's start-up code, runs the start-up steps, gives the
// GameState a scene tree of its own (the player's actor, type and animation
// entries, made by this test), calls setup_player_actor and arms the timer
// service as the hand-over to the player does. The timer service then runs
// the player's list object on every tick: its erase routine
// (sprite_draw_second_source, which puts the background back in the shape
// of the box image that the buffer shows), its draw routine (the driver's
// box in place of the sprite blitter, keeping the box's animation for the
// buffer as the draw routines do), its strike routine
// (strike_scene_actor, over a scene without actors) and its handler (the
// driver's, which puts the object's plane offset at the actor's place as
// the player's control does, and presses the action button once as that
// control would, stepping the action while it runs). The first draw lands
// where the tree put the player, since the set-up takes the offset before
// it places the player; later draws land at the set-up's place, (100, 80).
// The action shows frame 0 and then the action animation's three frames,
// and gives the walking animation back. The driver checks the records, the
// timer list, the frames and the drawn buffer against what this test works
// out and ends with status 0, or with the number of the first check that
// did not hold; translated and with --interp alike in log, frames and
// memory. The frames show the box (plane A at full weight, the box's colour
// loaded into the colour tables) where this test works out: first at the
// tree's place only, then at (100, 80) in every frame, the first one gone
// once its buffer has been erased.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_tree.h"
#include "video/video_program.h"

namespace {
namespace sample_player_actor_checks {

namespace fs = std::filesystem;

// The routines of other parts that the driver stands in for, in the order
// of its row.
const std::vector<uint32_t> kRedirected = {
    0x111896,  // relocate_animation_blocks: the tree's blocks hold no offsets
    0x110d92,  // actor_screen_offset: the driver's, as the routine is described
    0x111d68,  // actor_set_animation: nothing to show
    0x102fec,  // setup_health_icons: no status display here
    0x10336a,  // update_number_display: the same
    0x104b84,  // player_control_handler: the driver's, placing the object only
    0x1110cc,  // sprite_draw_priority: the driver's box
    0x1077fe,  // play_sound_effect: no sound here
};

constexpr int kTreeX = 7, kTreeY = 9, kWidth = 24, kHeight = 40, kPlaceX = 100, kPlaceY = 80;
constexpr int kBoxColour = 0x2A, kActionFrame = 0x40;
constexpr int kBoxRgb[3] = {200, 120, 60};
constexpr int kFrameWidth = 768, kFrameHeight = 280, kFirstLine = 20;  // a frame's lines from 20 show the plane

// A colour of plane A at full weight as a frame shows it: each channel v
// at v - 16 over the black level, held to 0-239 and stretched to 0-255.
uint32_t shown(const int (&rgb)[3]) {
    return sample_shown_colour(static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 |
                               static_cast<uint32_t>(rgb[2]));
}

// Where a frame shows the box: the smallest rectangle of plane pixels (x,
// y) whose frame pixels have the box's colour, within the half of the
// plane left (or right) of x = 64.
struct Seen {
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1, pixels = 0;
};
Seen box_seen(const std::vector<uint32_t>& picture, bool right_half) {
    Seen seen;
    const uint32_t colour = shown(kBoxRgb);
    for (int y = 0; y < kFrameHeight; y++)
        for (int x = 0; x < 384; x++) {
            if ((x >= 64) != right_half || (picture[y * kFrameWidth + 2 * x] & 0xFFFFFF) != colour) continue;
            seen.left = std::min(seen.left, x);
            seen.right = std::max(seen.right, x);
            seen.top = std::min(seen.top, y);
            seen.bottom = std::max(seen.bottom, y);
            seen.pixels++;
        }
    return seen;
}

std::vector<uint8_t> be(std::initializer_list<std::pair<int, int>> fields, size_t size) {
    std::vector<uint8_t> bytes(size);
    for (const auto& [offset, value] : fields) {
        bytes[offset] = static_cast<uint8_t>(value >> 8);
        bytes[offset + 1] = static_cast<uint8_t>(value);
    }
    return bytes;
}

// The scene tree: "player" (an actor at kTreeX, kTreeY), "ptype" (its
// type, kWidth by kHeight) and "panims" (eight animations, the one shown
// with one strike point).
std::string tree_source() {
    const std::vector<uint8_t> actor = be({{44, kTreeX}, {46, kTreeY}}, 54);
    const std::vector<uint8_t> type = be({{0, kHeight}, {2, kWidth}, {4, 8}}, 96);
    std::vector<uint8_t> anims(8 * 72);
    for (int n = 0; n < 8; n++) {
        anims[72 * n + 22 + 1] = 1;   // one strike point
        anims[72 * n + 36 + 1] = 12;  // at (12, 20)
        anims[72 * n + 38 + 1] = 20;
    }
    for (int s = 1; s < 4; s++) anims[72 * 4 + s] = static_cast<uint8_t>(kActionFrame + s);  // facing up
    const std::vector<uint8_t> bytes = sample_tree_bytes(sample_tree_group({
        {"player", sample_tree_reference(actor)},
        {"ptype", sample_tree_reference(type)},
        {"panims", sample_tree_reference(anims)},
    }));
    std::string s = "        .balign 4\ntree:\n";
    for (size_t i = 0; i < bytes.size(); i += 16) {
        s += "        .byte   ";
        for (size_t k = i; k < bytes.size() && k < i + 16; k++) s += (k > i ? "," : "") + std::to_string(bytes[k]);
        s += "\n";
    }
    return s;
}

const char* const kDriver = R"(
        .include "startup_steps.inc"
        .equ    timer_service_arm, 0x117264
        .equ    resolve_entry_tree, 0x115e04
        .equ    setup_player_actor, 0x105158
        .equ    actor_screen_offset, 0x110d92
        .equ    start_player_action, 0x105412
        .equ    step_player_action, 0x1053b0
        .equ    GAME_STATE, 0x140028
        .equ    REST_CELL, 0x140cd0

driver:
        bra.w   main
row:                                    | one entry a redirected routine, in order
        rts
        nop
        nop
        nop
        bra.w   screen_offset
        nop
        nop
        rts
        nop
        nop
        nop
        rts
        nop
        nop
        nop
        rts
        nop
        nop
        nop
        bra.w   handler
        nop
        nop
        bra.w   draw
        nop
        nop
        rts
        nop
        nop
        nop

main:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_DISPLAY
        SHOW_CURRENT_SETS               | the current sets shown, as the game's start-up play does
        move.l  a2,-(a7)                | plane A at full weight
        pea     63.w
        moveq   #0,d1
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d0
        jsr     0x11398c
        addq.l  #8,a7
        pea     box_rgb                 | the box's colour in both planes' tables
        pea     1.w
        pea     COLOUR.w
        move.w  14(a2),d0
        lsl.w   #3,d0
        move.l  32(a2,d0.w),-(a7)
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  16(a2,d0.w),d1
        move.l  8(a2),d0
        jsr     0x102672
        lea     16(a7),a7
        STARTUP_DEVICES
        jsr     open_data_files
        move.l  #384*240,d0             | the background the erase copies from: colour 0
        OS9     0x28
        bcs.w   failed
        move.l  a2,d7
        movea.l GAME_STATE,a2
        move.l  d7,4792(a2)
        movea.l d7,a0
        move.w  #384*240/4-1,d0
1:      clr.l   (a0)+
        dbra    d0,1b
        lea     tree,a0                 | the scene's tree, resolved as the scene load does
        move.l  a0,4868(a2)
        move.l  a0,d0
        jsr     resolve_entry_tree
        move.l  #progress,6908(a2)
        move.w  #1,progress+2           | the basic action there
        move.w  #60,5106(a2)
        move.w  #30,5566(a2)
        move.w  #28,5568(a2)
        clr.w   5012(a2)
        clr.l   6788(a2)                | a scene without actors
        clr.w   6796(a2)
        lea     7852(a2),a0             | the status and digit records: no routines
        moveq   #59,d0
1:      clr.b   (a0)+
        dbf     d0,1b
        lea     7912(a2),a0
        move.w  #179,d0
1:      clr.b   (a0)+
        dbf     d0,1b
        movea.l 178(a2),a0              | the timer list as the start-up leaves it
        move.l  24(a0),list_last
        jsr     setup_player_actor
        movea.l 5018(a2),a3             | the player
        movea.l 12(a3),a4               | its list object
        move.l  #box_anim,16(a3)        | what each buffer shows of it, as the scene's binding keeps it
        move.l  #box_anim,20(a3)
        lea     5022(a2),a0
        cmpa.l  a0,a4
        CHECK   1
        cmpi.w  #PLACE_X,44(a3)
        CHECK   2
        cmpi.w  #PLACE_Y,46(a3)
        CHECK   3
        cmpi.l  #TREE_OFFSET,2(a4)      | the offset taken before the player was placed
        CHECK   4
        cmpi.w  #60,34(a3)
        CHECK   5
        movea.l (a3),a0                 | its type
        cmpi.w  #30,18(a0)
        CHECK   6
        cmpi.w  #28,16(a0)
        CHECK   7
        cmpi.w  #384-WIDTH,5590(a2)
        CHECK   8
        cmpi.w  #240-HEIGHT,5592(a2)
        CHECK   9
        move.l  REST_CELL,d0
        cmp.l   5594(a2),d0
        CHECK   10
        cmpi.w  #0,6904(a2)             | the basic action selected
        CHECK   11
        move.l  list_last,d0            | the list: what was there, then the player's object,
        cmp.l   56(a4),d0               | the status record and the three digit records
        CHECK   12
        lea     8032(a2),a1
        movea.l 178(a2),a0
        cmpa.l  24(a0),a1
        CHECK   13
        cmpi.w  #1,(a4)
        CHECK   14
        clr.l   -(a7)                   | armed as the hand-over to the player does
        clr.l   -(a7)
        clr.l   -(a7)
        clr.l   -(a7)
        moveq   #6,d1
        move.l  178(a2),d0
        jsr     timer_service_arm
        lea     16(a7),a7
        rts

| actor_screen_offset as described: D0 = actor, D1 = object; the object's
| +2 := y x 384 + x; D0 = that, D1 = x.
screen_offset:
        movem.l a0-a1,-(a7)
        movea.l d1,a0
        movea.l d0,a1
        move.w  46(a1),d0
        muls.w  #384,d0
        move.w  44(a1),d1
        ext.l   d1
        add.l   d1,d0
        move.l  d0,2(a0)
        movem.l (a7)+,a0-a1
        rts

| The player's handler: D0 = its object, D1 = its value. Its offset at the
| actor's place, as the player's control keeps it; on the second tick the
| action button pressed once, and while the action runs its next step, each
| time with the frame word noted; after the eighth tick the checks and the
| run's end.
handler:
        movem.l d0-d2/a0-a2,-(a7)
        movea.l d0,a1
        move.l  d1,d2
        move.l  a1,d1
        move.l  46(a1),d0
        jsr     actor_screen_offset
        addq.w  #1,ticks
        movea.l GAME_STATE,a2
        cmpi.w  #2,ticks
        bne.s   1f
        jsr     start_player_action
        bra.s   2f
1:      tst.w   5100(a2)
        beq.s   3f
        move.l  d2,d1
        move.l  a1,d0
        jsr     step_player_action
2:      move.w  frames_noted,d0
        add.w   d0,d0
        lea     frames_seen,a0
        move.w  38(a1),0(a0,d0.w)
        addq.w  #1,frames_noted
3:      cmpi.w  #8,ticks
        bge.s   finish
        movem.l (a7)+,d0-d2/a0-a2
        rts
finish:
        cmpi.w  #5,frames_noted         | frame 0, the action's three, the end
        CHECK   15
        lea     frames_seen,a0
        cmpi.l  #ACTION_FRAME+1,(a0)+
        CHECK   16
        cmpi.l  #((ACTION_FRAME+2)<<16)+ACTION_FRAME+3,(a0)+
        CHECK   17
        cmpi.w  #ACTION_FRAME+3,(a0)
        CHECK   18
        movea.l 5018(a2),a3
        movea.l (a3),a0
        move.l  6(a0),d0                | the walking animation back
        cmp.l   4(a3),d0
        CHECK   19
        tst.w   5100(a2)
        CHECK   26
        cmpi.b  #1,5095(a2)
        CHECK   27
        cmpi.l  #TREE_OFFSET,first_offset   | the first draw where the tree put the player
        CHECK   20
        cmpi.l  #PLACE_OFFSET,last_offset   | the last at the set-up's place
        CHECK   21
        movea.l last_buffer,a0
        adda.l  #PLACE_OFFSET,a0
        cmpi.b  #COLOUR,(a0)            | its corners drawn
        CHECK   22
        cmpi.b  #COLOUR,WIDTH-1(a0)
        CHECK   23
        cmpi.b  #COLOUR,(HEIGHT-1)*384+WIDTH-1(a0)
        CHECK   24
        cmpi.b  #COLOUR,-1(a0)          | and nothing beside them
        beq.s   1f
        cmpi.b  #COLOUR,WIDTH(a0)
        beq.s   1f
        cmpi.b  #COLOUR,HEIGHT*384(a0)
        beq.s   1f
        moveq   #0,d1
        OS9     0x06
1:      moveq   #25,d1
        OS9     0x06

| The draw routine: D0 = object, D1 = its plane offset, stacked 1 = frame,
| stacked 2 = the buffer; a WIDTH by HEIGHT box of COLOUR there, its
| animation kept for the buffer drawn, as the draw routines keep it.
draw:
        movem.l d0-d2/a0,-(a7)
        movea.l GAME_STATE,a0
        movea.l 178(a0),a0
        move.w  20(a0),d2               | the buffer being drawn
        ext.l   d2
        lsl.l   #2,d2
        movea.l d0,a0
        movea.l 46(a0),a0
        move.l  #box_anim,16(a0,d2.l)
        tst.b   drawn
        bne.s   1f
        st      drawn
        move.l  d1,first_offset
1:      move.l  d1,last_offset
        movea.l 24(a7),a0
        move.l  a0,last_buffer
        adda.l  d1,a0
        moveq   #HEIGHT-1,d2
2:      moveq   #WIDTH-1,d0
3:      move.b  #COLOUR,(a0)+
        dbf     d0,3b
        lea     384-WIDTH(a0),a0
        dbf     d2,2b
        movem.l (a7)+,d0-d2/a0
        rts

        .even
ticks:          .word   0
frames_noted:   .word   0
frames_seen:    .fill   16, 2, 0
drawn:          .byte   0
        .even
first_offset:   .long   0
last_offset:    .long   0
last_buffer:    .long   0
list_last:      .long   0
progress:       .fill   300, 1, 0
box_rgb:        .byte   BOX_R, BOX_G, BOX_B
        .even
| The box's animation: every image number shows the box's shape.
box_anim:       .fill   68, 1, 0
                .long   box_set
box_set:        .long   0
                .long   box_images
box_images:
        .rept   128
                .long   box_runs
        .endr
box_runs:       .long   0
                .word   0, WIDTH/4
                .fill   WIDTH, 1, COLOUR
        .rept   HEIGHT-1
                .word   384-WIDTH, WIDTH/4
                .fill   WIDTH, 1, COLOUR
        .endr
                .long   0
)";

TEST(SamplePlayerActor, SetUpPlayerIsDrawnAtItsPlaceActsAndStrikesAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    const std::string driver = "        .equ    TREE_OFFSET, " + std::to_string(kTreeY * 384 + kTreeX) +
                               "\n        .equ    PLACE_OFFSET, " + std::to_string(kPlaceY * 384 + kPlaceX) +
                               "\n        .equ    PLACE_X, " + std::to_string(kPlaceX) +
                               "\n        .equ    PLACE_Y, " + std::to_string(kPlaceY) +
                               "\n        .equ    WIDTH, " + std::to_string(kWidth) +
                               "\n        .equ    HEIGHT, " + std::to_string(kHeight) +
                               "\n        .equ    COLOUR, " + std::to_string(kBoxColour) +
                               "\n        .equ    ACTION_FRAME, " + std::to_string(kActionFrame) +
                               "\n        .equ    BOX_R, " + std::to_string(kBoxRgb[0]) +
                               "\n        .equ    BOX_G, " + std::to_string(kBoxRgb[1]) +
                               "\n        .equ    BOX_B, " + std::to_string(kBoxRgb[2]) + "\n" + kDriver +
                               tree_source();
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver,
                                         SampleStackCheck::kCommonPath, folder, "actor", error, kRedirected))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "actor", 300, {"--ramdump", "5", "--dump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        EXPECT_EQ(runs[interpreted].status, 0) << runs[interpreted].log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    int compared = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder) / "translated" / "saves")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ram_", 0) != 0 && name.rfind("frame_", 0) != 0) continue;
        const fs::path other = fs::path(folder) / "interpreted" / "saves" / name;
        ASSERT_TRUE(fs::exists(other)) << name;
        EXPECT_TRUE(test_read_bytes(entry.path().string()) == test_read_bytes(other.string())) << name;
        compared++;
    }
    EXPECT_GE(compared, 20);

    // Field by field: no box before the first tick; the first one drawn
    // where the tree put the player (its lines above the plane's first
    // shown line cut off), alone; from then on the box at (100, 80) whole,
    // in every frame, with the first one in the frames of its buffer until
    // that buffer's next erase, and never again after.
    std::vector<std::string> names;
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    for (const fs::directory_entry& entry : fs::directory_iterator(saves)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("frame_", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    bool tree_seen = false, place_seen = false, tree_gone = false;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::vector<uint32_t> picture;
        ASSERT_TRUE(read_bmp_picture((saves / name).string(), kFrameWidth, kFrameHeight, picture, error)) << error;
        const Seen first = box_seen(picture, false), place = box_seen(picture, true);
        if (first.pixels) {
            EXPECT_FALSE(tree_gone) << "the first box back after its erase";
            EXPECT_EQ(first.left, kTreeX);
            EXPECT_EQ(first.right, kTreeX + kWidth - 1);
            EXPECT_EQ(first.top, kFirstLine);
            EXPECT_EQ(first.bottom, kTreeY + kHeight - 1);
            EXPECT_EQ(first.pixels, kWidth * (kTreeY + kHeight - kFirstLine));
            tree_seen = true;
        } else if (tree_seen) {
            tree_gone = true;
        }
        if (place.pixels) {
            EXPECT_TRUE(tree_seen);
            EXPECT_EQ(place.left, kPlaceX);
            EXPECT_EQ(place.right, kPlaceX + kWidth - 1);
            EXPECT_EQ(place.top, kPlaceY);
            EXPECT_EQ(place.bottom, kPlaceY + kHeight - 1);
            EXPECT_EQ(place.pixels, kWidth * kHeight);
            place_seen = true;
        } else {
            EXPECT_FALSE(place_seen) << "the box at its place gone again";
        }
    }
    EXPECT_TRUE(tree_seen);
    EXPECT_TRUE(place_seen);
    EXPECT_TRUE(tree_gone) << "the first box erased";
    test_remove_folder(folder);
}

}  // namespace sample_player_actor_checks
}  // namespace
