// The player walked by scripted pointer input over a scene's edge into the
// scene beside it, then into the choice screen, on the sample disc: a small
// driver takes the place of the game's start-up code, runs the start-up
// steps, gives the GameState a progress record whose left exit names the
// scene to the west, and posts start_disc_play_for_scene for the scene at
// column 6, row 7, as the choice screen's end does. From there the game's
// own routines run: the scene load from the scene's main record (the
// object pool, the status display, the player's set-up from the record's
// tree, the three stream directories) to the scene change, the scene's
// stream play, the transition, the scene entry (its picture decoded into
// the plane buffers), the hand-over to the player and the player's control
// on every tick of the timer task. The script moves the pointer left: the
// player walks to the left edge and pushes against it until the edge asks
// for the exit, which posts the change to the scene at column 5, row 7 with
// the player at its right edge. Once the player stands there the driver's
// watcher starts the status tick's countdown (the saved-game screen's mode);
// its end fades out to the choice screen, and a scripted button there fades
// it out again to the saved-game screen: its start plays the screen's
// directory entry, its lead-in picture and then the screen's own item,
// whose end of record builds the screen from the delivered data (plane A's
// picture, the colours, the pointer boxes, the font's glyphs, the sound
// table), creates the saved-game store with three empty slots and draws
// them; the screen is then shown and active, its tick running, until the
// run's last field.
//
// The display transitions are the game's own: the slides into each scene
// and the fade-in as the player's control starts, a step a field, with their
// line copies and tables; so are the play library's callbacks, the disc
// file play with its directory and the counter's digits. What the path
// meets of routines no unit translates yet, or that need a whole scene of
// actors around them, is the driver's: the sprite blitter (a box in the
// player's colour), the plane offset, the animation tick and the setting of
// the player's animation (where the driver gives the scene its empty script
// lists and starts its watcher), the relocation of the player's records,
// the music. The scene's scripts are the driver's empty lists: the sample
// tree's lists exercise every script command, for the script run. Both runs, translated and with --interp, log the same lines
// and leave the same frames and memory; the memory shows the player walking
// to the edge and placed at the other scene's opposite edge, and the status
// display drawn where the timer task draws; the frames show the box where
// the player is, the status display and the scene's picture, in the scene's
// colours and those of the scene load's colour tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_scenes.h"
#include "sample/sample_scripts.h"

namespace {
namespace sample_scene_edge_checks {

namespace fs = std::filesystem;

// The routines the driver stands in for, in the order of its row.
const std::vector<uint32_t> kRedirected = {
    0x111c98,  // release_actor_tables: nothing to release
    0x110d92,  // actor_screen_offset: as described
    0x11190e,  // bind_loaded_resources: nothing loaded to bind
    0x111d68,  // actor_set_animation: the handler keeps the walking record; the driver's scene record and watcher
    0x110dbc,  // actor_anim_tick: no frames to step
    0x1110cc,  // sprite_draw_priority: the driver's box
    0x1111ae,  // sprite_draw_second_source: nothing erased
    0x112834,  // trim_kind1_actors: a scene without actors
    0x1128ca,  // run_script5_on_scene_actors: the same
    0x10437e,  // try_move_actor: the scene map lets the player pass
    0x1042c6,  // order_player_in_display_list: the player alone
    0x107b7c,  // start_audio_stream: no music here
    0x107df4,  // change_music: the same
    0x11219e,  // actor_behaviour_11219e: the countdown's player stands still
    0x111896,  // relocate_animation_blocks: the tree's records hold no offsets
};

constexpr int kWidth = 24, kHeight = 40, kColour = 0x70;
constexpr int kStartX = 100, kStartY = 80, kLeftEdge = 0;  // as the player's set-up puts them
constexpr int kRightX = 384 - kWidth - 6;  // where the scene to the west places the player

const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    set_play_entry, 0x114bea
        .equ    set_play_request, 0x114c64
        .equ    prepare_stream_play, 0x115c48
        .equ    start_stream_play, 0x114aa8
        .equ    read_stream_directory, 0x115606
        .equ    change_scene, 0x1022c0
        .equ    start_disc_play_for_scene, 0x1089d4
        .equ    list_append, 0x116f38
        .equ    drv_pt_pos, 0x11b54e
        .equ    player_control_handler, 0x104b84

driver:
        bra.w   start
        rts                             | release_actor_tables
        nop
        nop
        nop
        bra.w   offset
        nop
        nop
        rts                             | bind_loaded_resources
        nop
        nop
        nop
        bra.w   scene_entered           | actor_set_animation
        nop
        nop
        rts                             | actor_anim_tick
        nop
        nop
        nop
        bra.w   draw
        nop
        nop
        rts                             | sprite_draw_second_source
        nop
        nop
        nop
        rts                             | trim_kind1_actors
        nop
        nop
        nop
        rts                             | run_script5_on_scene_actors
        nop
        nop
        nop
        moveq   #0,d0                   | try_move_actor: not blocked
        rts
        nop
        nop
        rts                             | order_player_in_display_list
        nop
        nop
        nop
        rts                             | start_audio_stream
        nop
        nop
        nop
        rts                             | change_music
        nop
        nop
        nop
        rts                             | actor_behaviour_11219e
        nop
        nop
        nop
        rts                             | relocate_animation_blocks
        nop
        nop
        nop

start:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown, as the game's start-up play does
        lea     first_name,a0           | the scene the load is for
        lea     4856(a2),a1
1:      move.b  (a0)+,(a1)+
        bne.s   1b
        move.l  #progress,6908(a2)
        move.w  #FIRST_COLUMN,4844(a2)
        move.w  #FIRST_ROW,4846(a2)
        move.w  #60,5106(a2)            | full health
        move.w  #30,5566(a2)
        move.w  #30,5568(a2)
        move.w  #5,5612(a2)             | no edge crossed: placed where it stands
        move.l  #30,-(a7)               | the pointer at its rest point
        moveq   #30,d1
        move.l  8(a2),d0
        jsr     drv_pt_pos
        addq.l  #4,a7
        clr.l   -(a7)                   | the scene loaded as the choice screen's end asks
        move.l  #start_disc_play_for_scene,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        moveq   #0,d0
        rts

| Where the player's animation is set (actor_set_animation, which the
| scene's set-up and entry call): the scene's scripts are the driver's
| empty lists, and the watcher joins the scene's timer list the first time.
scene_entered:
        movem.l d0-d1/a0-a2,-(a7)
        movea.l GAME_STATE,a2
        move.l  #scene_record,5096(a2)
        tst.b   watching
        bne.s   3f
        st      watching
        move.l  #watcher,d1
        move.l  178(a2),d0
        jsr     list_append
3:      movem.l (a7)+,d0-d1/a0-a2
        rts

| actor_screen_offset as described: D0 = actor, D1 = object; the object's
| +2 := y x 384 + x; D0 = that, D1 = x.
offset:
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

| The player's drawing: D0 = object, D1 = its plane offset, stacked 1 =
| frame, stacked 2 = the buffer; a WIDTH by HEIGHT box of COLOUR there.
draw:
        movem.l d0-d2/a0,-(a7)
        movea.l 24(a7),a0
        adda.l  d1,a0
        moveq   #HEIGHT-1,d2
2:      moveq   #WIDTH-1,d0
3:      move.b  #COLOUR,(a0)+
        dbf     d0,3b
        lea     384-WIDTH(a0),a0
        dbf     d2,2b
        movem.l (a7)+,d0-d2/a0
        rts

| The watcher, a second object of the timer list: once the player has
| stood in the scene to the west for a while, the status tick's countdown
| starts, as the saved-game screen's mode has it.
watcher_tick:
        movem.l d0/a0,-(a7)
        movea.l GAME_STATE,a0
        cmpi.w  #WEST_COLUMN,4844(a0)
        bne.s   1f
        tst.w   5012(a0)
        bne.s   1f
        addq.w  #1,arrived_ticks
        cmpi.w  #WAIT_TICKS,arrived_ticks
        bne.s   1f
        move.w  #COUNTDOWN,5014(a0)
        move.w  #1,5012(a0)
1:      movem.l (a7)+,d0/a0
        rts

        .even
arrived_ticks:  .word   0
watching:       .byte   0
        .even
watcher:
        .fill   26, 1, 0
        .long   watcher_tick            | +26 the handler
        .fill   30, 1, 0
| The scene record: its +16 leads to a record whose +12 is the array of
| script lists; every list is empty.
scene_record:
        .fill   16, 1, 0
        .long   scene_scripts
scene_scripts:
        .fill   12, 1, 0
        .long   script_lists
script_lists:
        .long   empty_list, empty_list, empty_list, empty_list, empty_list, empty_list
empty_list:
        .fill   20, 1, 0
progress:
        .fill   848, 1, 0
)";

std::string driver_source() {
    const std::vector<SampleScenePlace>& places = sample_scene_places();
    const SampleScenePlace west = places.at(0), first = places.at(1);
    EXPECT_EQ(first.column, west.column + 1);
    EXPECT_EQ(first.row, west.row);
    const auto equ = [](const char* name, long value) {
        return std::string("        .equ    ") + name + ", " + std::to_string(value) + "\n";
    };
    std::string source = equ("FIRST_COLUMN", first.column) + equ("FIRST_ROW", first.row) +
                         equ("WEST_COLUMN", west.column) + equ("WIDTH", kWidth) + equ("HEIGHT", kHeight) +
                         equ("COLOUR", kColour) + equ("WAIT_TICKS", 20) +
                         equ("COUNTDOWN", 845) + kDriver;
    // The left exit (3): the name field at 2 x 424 in the progress record,
    // the name's five characters and the scrolling change's mark.
    source += "        .ascii  \"" + sample_scene_name(west.column, west.row) + "s\"\n        .fill   170, 1, 0\n";
    source += "first_name: .asciz \"" + sample_scene_name(first.column, first.row) + "\"\n        .even\n";
    return source;
}



constexpr int kFrameWidth = 768, kFirstLine = 20;  // a frame's lines from 20 show the plane

// The pixel of plane position (x, y) in a 32-bit top-down frame.
uint32_t frame_pixel(const std::vector<uint8_t>& bmp, int x, int y) {
    const size_t at = sample_ram32({bmp[13], bmp[12], bmp[11], bmp[10]}, 0) +
                      4 * (static_cast<size_t>(kFirstLine + y) * kFrameWidth + 2 * static_cast<size_t>(x));
    return static_cast<uint32_t>(bmp.at(at + 2)) << 16 | static_cast<uint32_t>(bmp.at(at + 1)) << 8 | bmp.at(at);
}

struct Box {
    int left = -1, right = -1, top = -1, bottom = -1;
};

// Where the frame shows `colour` on line y (its columns) and in column x
// (its lines): the player's box as drawn.
Box box_in(const std::vector<uint8_t>& bmp, uint32_t colour, int x, int y) {
    Box box;
    for (int c = 0; c < 384; c++)
        if (frame_pixel(bmp, c, y) == colour) {
            if (box.left < 0) box.left = c;
            box.right = c;
        }
    for (int l = 0; l < 240; l++)
        if (frame_pixel(bmp, x, l) == colour) {
            if (box.top < 0) box.top = l;
            box.bottom = l;
        }
    return box;
}

// The pointer held left from field 300 for 40 fields walks the player from
// x 40 to the left edge and pushes it there until the exit is asked for; a
// button at field 600 leaves the choice screen. A dump of frame and memory
// every 10 fields.
TEST(SampleSceneEdge, ThePointerWalksThePlayerOverAnEdgeAndOnIntoTheChoiceScreenAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver_source(),
                                         SampleStackCheck::kCommonPath, folder, "edge", error, kRedirected))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(
        folder, "edge", 1500, {"--dump", "10", "--ramdump", "10", "--script", "300:L:62,700:1:6"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_NE(log.find("I$Create '/nvr/mdeep.nvri'"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));

    const fs::path saves = fs::path(folder) / "translated" / "saves";
    std::vector<std::string> dumps;
    int compared = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(saves)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ram_", 0) == 0) dumps.push_back(name);
        if (name.rfind("ram_", 0) != 0 && name.rfind("frame_", 0) != 0) continue;
        const fs::path other = fs::path(folder) / "interpreted" / "saves" / name;
        ASSERT_TRUE(fs::exists(other)) << name;
        EXPECT_TRUE(test_read_bytes(entry.path().string()) == test_read_bytes(other.string())) << name;
        compared++;
    }
    EXPECT_GT(compared, 100);
    std::sort(dumps.begin(), dumps.end());

    const std::vector<SampleScenePlace>& places = sample_scene_places();
    const SampleScenePlace west = places.at(0), first = places.at(1);
    const uint32_t first_colour = sample_shown_colour(sample_scene_colour(2, kColour)),
                   west_colour = sample_shown_colour(sample_scene_colour(1, kColour));
    const std::string west_name = sample_scene_name(west.column, west.row);
    int walked = 0, arrived = 0, settled = 0, choice = 0, last_x = kStartX;
    bool sliding = false;
    bool framed_before = false, framed_after = false, status_seen = false, status_framed = false;
    for (const std::string& name : dumps) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> ram = test_read_bytes((saves / name).string());
        const uint32_t game = sample_ram32(ram, 0x140028);
        if (game == 0) continue;
        const uint32_t player = sample_ram32(ram, game + 5018);
        if (player == 0) continue;
        const int column = sample_ram16(ram, game + 4844), row = sample_ram16(ram, game + 4846);
        const int x = sample_ram16(ram, player + 44), y = sample_ram16(ram, player + 46);
        const fs::path frame = saves / ("frame_" + name.substr(4, 6) + ".bmp");
        EXPECT_EQ(row, first.row);
        EXPECT_EQ(y, kStartY);
        if (column == first.column) {
            // Walking left in steps of 6 down to the last place above the edge.
            EXPECT_LE(x, last_x);
            EXPECT_EQ((kStartX - x) % 6, 0);
            EXPECT_GE(x, kLeftEdge);
            last_x = x;
            walked += x < kStartX;
            if (sample_ram16(ram, game + 100) == 63 && x == kStartX && fs::exists(frame)) {
                const Box box = box_in(test_read_bytes(frame.string()), first_colour, x + 1, y + 1);
                EXPECT_EQ(box.left, x);
                EXPECT_EQ(box.right, x + kWidth - 1);
                EXPECT_EQ(box.top, y);
                EXPECT_EQ(box.bottom, y + kHeight - 1);
                framed_before = true;
            }
            continue;
        }
        // Over the left edge: the scene to the west, the player at its right
        // edge, the way it came in kept for the scene flow.
        ASSERT_EQ(column, west.column);
        EXPECT_EQ(last_x, kLeftEdge + (kStartX - kLeftEdge) % 6) << "the last place before the edge";
        EXPECT_EQ(x, kRightX);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ram.at(game + 4780))), west_name);
        EXPECT_EQ(sample_ram16(ram, game + 5612), 3);
        arrived++;
        // The status display as the scene's set-up made it, drawn by the
        // timer task into the buffer it shows: three full health icons
        // (60 of 60 hit points), the emblem and the counter's three zeros,
        // each a 4 by 4 square of its sprite's colour on the sample disc.
        const bool drawing = sample_ram16(ram, sample_ram32(ram, game + 178)) != 8;  // the timer task runs
        // The slide into the scene takes its fields: the dumps from the
        // second after it has ended (its completion posted and cleared) on.
        if (sample_ram32(ram, game + 4768) != 0)
            sliding = true;
        else if (sliding)
            settled++;
        if (settled >= 2 && drawing && sample_ram16(ram, game + 5012) == 0) {
            const uint32_t buffer = sample_ram32(ram, sample_ram32(ram, game + 178) + 2);
            struct Shown {
                uint32_t offset;
                uint8_t colour;
            };
            // The icon block is the scene record's first video fill, the
            // digit block its fourth.
            std::vector<Shown> status = {{10020, sample_offset_colour(0, 3)}};  // the emblem: icon sprite 3
            for (uint32_t i = 0; i < 3; i++) status.push_back({9452 + 16 * i, sample_offset_colour(0, 2)});  // full
            for (uint32_t k = 0; k < 3; k++) status.push_back({9264 + 12 * k, sample_offset_colour(3, 0)});  // "0"
            std::vector<uint8_t> bmp;
            if (fs::exists(frame)) bmp = test_read_bytes(frame.string());
            for (const Shown& element : status)
                for (uint32_t line = 0; line < 4; line++)
                    for (uint32_t c = 0; c < 4; c++) {
                        const uint32_t at = element.offset + 384 * line + c;
                        EXPECT_EQ(ram.at(buffer + at), element.colour) << "status element at " << element.offset;
                        if (!bmp.empty())  // and the frame shows it in the scene's colours
                            EXPECT_EQ(frame_pixel(bmp, static_cast<int>(at % 384), static_cast<int>(at / 384)),
                                      sample_shown_colour(sample_scene_colour(1, element.colour)))
                                << "status element at " << element.offset;
                    }
            EXPECT_NE(ram.at(buffer + 9452 + 16 * 3), sample_offset_colour(0, 2)) << "a fourth icon";
            if (!bmp.empty()) {  // the ground of the picture, its colour from the scene load's table
                EXPECT_EQ(frame_pixel(bmp, 200, 200), sample_shown_colour(sample_load_colour(sample_scene_ground_colour(1))));
                status_framed = true;
            }
            EXPECT_EQ(sample_ram16(ram, game + 7850), 3);
            status_seen = true;
        }
        // From the second dump on (the first may come before the first draw
        // into the cleared display), the box where the player stands.
        if (settled >= 2 && drawing && sample_ram16(ram, game + 5012) == 0 && sample_ram16(ram, game + 100) == 63 &&
            fs::exists(frame)) {
            const Box box = box_in(test_read_bytes(frame.string()), west_colour, x + 1, y + 1);
            EXPECT_EQ(box.left, kRightX);
            EXPECT_EQ(box.right, kRightX + kWidth - 1);
            EXPECT_EQ(box.top, kStartY);
            EXPECT_EQ(box.bottom, kStartY + kHeight - 1);
            framed_after = true;
        }
        // The countdown's end: the choice screen faded in on both planes.
        if (sample_ram16(ram, game + 5012) == 1 && sample_ram16(ram, game + 100) == 63 && sample_ram16(ram, game + 140) == 63) choice++;
    }
    EXPECT_GE(walked, 3);
    EXPECT_GE(arrived, 10);
    EXPECT_TRUE(framed_before);
    EXPECT_TRUE(framed_after);
    EXPECT_TRUE(status_seen);
    EXPECT_TRUE(status_framed);
    EXPECT_GE(choice, 3);

    // The saved-game screen's start: its record cleared and filled with the
    // buffers (the picture's bitmap 384 by 240, the second bitmap 100 a
    // line on the first video buffer), then the lead-in picture on plane B
    // with the signal line at 478, before the screen's own play.
    int lead_in = 0;
    for (const std::string& name : dumps) {
        const std::vector<uint8_t> ram = test_read_bytes((saves / name).string());
        const uint32_t game = sample_ram32(ram, 0x140028), record = sample_ram32(ram, 0x140048);
        if (game == 0 || record == 0) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(sample_ram16(ram, record + 42), 384);
        EXPECT_EQ(sample_ram16(ram, record + 44), 240);
        EXPECT_EQ(sample_ram16(ram, record + 82), 100);
        EXPECT_EQ(sample_ram32(ram, record + 72), sample_ram32(ram, record + 4));
        EXPECT_EQ(sample_ram32(ram, record + 32), sample_ram32(ram, game + 162));
        EXPECT_EQ(sample_ram16(ram, record + 112), 0);
        EXPECT_EQ(sample_ram16(ram, 0x1411ba) & 0x100, 0);
        if (sample_ram32(ram, game + 126) == sample_ram32(ram, record + 902) && sample_ram16(ram, game + 80) == 478)
            lead_in++;
    }
    EXPECT_GE(lead_in, 1);
    // At the end the screen is active with slot 0 selected (none was shown
    // before), plane A in front at full weight.
    const std::vector<uint8_t> last = test_read_bytes((saves / dumps.back()).string());
    const uint32_t last_game = sample_ram32(last, 0x140028), last_record = sample_ram32(last, 0x140048);
    EXPECT_EQ(sample_ram16(last, 0x140054), 1);
    EXPECT_EQ(sample_ram16(last, last_record + 186), 0);
    EXPECT_EQ(sample_ram16(last, 0x140FEE), 0);
    EXPECT_EQ(sample_ram16(last, last_game + 100), 63);
    test_remove_folder(folder);
}

}  // namespace sample_scene_edge_checks
}  // namespace
