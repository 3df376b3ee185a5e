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
// the player at its right edge. The script then moves the pointer up: the
// player walks up until the scene map refuses a step into the scene's
// wall. Meanwhile the driver's watcher starts the status tick's countdown
// (the saved-game screen's mode); its end fades out to the choice screen,
// and a scripted button there fades it out again to the saved-game screen:
// its start plays the screen's directory entry, its lead-in picture and
// then the screen's own item, whose end of record builds the screen from
// the delivered data (plane A's picture, the colours, the pointer boxes,
// the font's glyphs, the sound table), creates the saved-game store with
// three empty slots and draws them; the screen is then shown and active,
// its tick running, until the run's last field.
//
// Everything on the path is the game's own: the slides into each scene
// and the fade-in as the player's control starts, a step a field, with
// their line copies and tables; the play library's callbacks, the disc
// file play with its directory and the counter's digits; the actor tables,
// the resource binding and the relocation of the player's animation
// blocks; the scene map's test of each step, the player's place in the
// draw order, the animation tick and the sprite blitters; the scene's
// scripts and music from its tree. The driver's only part after the start
// is its watcher, on an alarm of its own. Both runs, translated and with
// --interp, log the same lines and leave the same frames, memory and
// sound; the memory shows the player walking to the edge, placed at the
// other scene's opposite edge and stopped below the wall, each plane
// buffer the player's picture where a step put it (the picture of that
// step's frame of the walking animation), the scenes' music streaming
// through its ring and the status display drawn where the timer task
// draws; the frames show the player's picture, the status display and the
// scene's picture, in the scene's colours and those of the scene load's
// colour tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_animation_check.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_scenes.h"
#include "sample/sample_scripts.h"

namespace {
namespace sample_scene_edge_checks {

namespace fs = std::filesystem;

constexpr int kWidth = 24;  // the player type's width on the sample disc
// The player's walking animations: facing down as set up, walking left, then up.
constexpr uint32_t kFacingUp = 0, kFacingDown = 2, kFacingLeft = 3;
constexpr int kStartX = 100, kStartY = 80, kLeftEdge = 0;  // as the player's set-up puts them
constexpr int kRightX = 384 - kWidth - 6;  // where the scene to the west places the player

const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    change_scene, 0x1022c0
        .equ    start_disc_play_for_scene, 0x1089d4
        .equ    list_append, 0x116f38
        .equ    allocate_signal_codes, 0x11a162
        .equ    set_signal_group_handler, 0x11a29a
        .equ    sys_f_alarm_cycle, 0x11d598
        .equ    drv_pt_pos, 0x11b54e
        .equ    player_control_handler, 0x104b84

driver:
        bra.w   start

start:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown, as the game's start-up play does
        bsr     start_watcher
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

| The watcher runs on a repeating alarm of the driver's own, its signal
| posted to the deferred-call queue as the game's are: the scene loads
| empty the game's timer list and its queue, which drops one tick at most.
start_watcher:
        movem.l d0-d1,-(a7)
        moveq   #1,d0
        jsr     allocate_signal_codes
        move.w  d0,watch_signal
        clr.l   -(a7)                   | posted, not run in the intercept
        clr.l   -(a7)                   | its argument
        move.l  #watcher_tick,d1
        jsr     set_signal_group_handler
        addq.l  #8,a7
        moveq   #6,d1                   | the game's period
        moveq   #0,d0
        move.w  watch_signal,d0
        jsr     sys_f_alarm_cycle
        movem.l (a7)+,d0-d1
        rts

| The watcher: once the player has stood in the scene to the west for a
| while, the game's timer task running, the status tick's countdown
| starts, as the saved-game screen's mode has it.
watcher_tick:
        movem.l d0/a0-a1,-(a7)
        movea.l GAME_STATE,a0
        cmpi.w  #WEST_COLUMN,4844(a0)
        bne.s   1f
        tst.w   5012(a0)
        bne.s   1f
        movea.l 178(a0),a1
        cmpi.w  #1,(a1)                 | armed: the player's control runs
        bne.s   1f
        addq.w  #1,arrived_ticks
        cmpi.w  #WAIT_TICKS,arrived_ticks
        bne.s   1f
        move.w  #COUNTDOWN,5014(a0)
        move.w  #1,5012(a0)
1:      movem.l (a7)+,d0/a0-a1
        rts

        .even
arrived_ticks:  .word   0
watch_signal:   .word   0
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
                         equ("WEST_COLUMN", west.column) + equ("WAIT_TICKS", 20) +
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

// Whether the frame shows the 4 by 4 square of `colour` with its top left
// at plane position (x, y), and not that colour just outside it.
bool frame_shows_square(const std::vector<uint8_t>& bmp, uint32_t colour, int x, int y) {
    for (int l = -1; l <= 4; l++)
        for (int c = -1; c <= 4; c++) {
            const bool inside = l >= 0 && l < 4 && c >= 0 && c < 4;
            if (x + c < 0 || x + c >= 384 || y + l < 0 || y + l >= 240) continue;
            if ((frame_pixel(bmp, x + c, y + l) == colour) != inside) return false;
        }
    return true;
}

// The pointer held left from field 300 walks the player from x 100 to the
// left edge and pushes it there until the exit is asked for; held up from
// field 450, once the player's control runs in the scene to the west, it
// walks the player up against that scene's wall; a button at field 700
// leaves the choice screen. A dump of frame and memory every 10 fields.
TEST(SampleSceneEdge, ThePointerWalksThePlayerOverAnEdgeAndOnIntoTheChoiceScreenAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    const SampleDiscDescription description = sample_read_description(sample_description_path());
    ASSERT_TRUE(
        sample_write_driver_disc(description, driver_source(), folder, "edge", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(
        folder, "edge", 1500,
        {"--dump", "10", "--ramdump", "10", "--wav", "run.wav", "--script", "300:L:62,450:U:30,700:1:6"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_NE(log.find("I$Create '/nvr/mdeep.nvri'"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));

    const fs::path saves = fs::path(folder) / "translated" / "saves";
    const std::vector<std::string> dumps = sample_dump_names(saves.string(), "ram_");
    const std::vector<std::string> frames = sample_dump_names(saves.string(), "frame_");
    EXPECT_GT(sample_compare_saves(folder, "ram_") + sample_compare_saves(folder, "frame_"), 100);
    EXPECT_TRUE(test_read_bytes((fs::path(folder) / "translated" / "run.wav").string()) ==
                test_read_bytes((fs::path(folder) / "interpreted" / "run.wav").string()));

    const std::vector<SampleScenePlace>& places = sample_scene_places();
    const SampleScenePlace west = places.at(0), first = places.at(1);
    // The picture of the walk's n-th step: a frame every few steps.
    const auto walk_picture = [](int n) {
        return sample_player_walk_picture(static_cast<uint32_t>(n / kSamplePlayerWalkTicks) % kSamplePlayerFrames);
    };
    const std::string west_name = sample_scene_name(west.column, west.row);
    int walked = 0, arrived = 0, settled = 0, choice = 0, last_x = kStartX, steps_drawn = 0;
    int last_y = kStartY, at_wall = 0, framed_after_wall = 0;
    // The last place of the way up below the wall of the scene to the west:
    // the first step into its lines is refused.
    const SampleSceneSquare wall = sample_scene_wall(1);
    ASSERT_TRUE(wall.left <= kRightX && kRightX < wall.left + wall.width);
    int below_wall = kStartY;
    while (below_wall - 5 >= wall.top + wall.height) below_wall -= 5;
    ASSERT_GE(below_wall - 5, wall.top);
    bool sliding = false;
    bool framed_before = false, framed_after = false, status_seen = false, status_framed = false;
    for (const std::string& name : dumps) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> ram = sample_dump_read((saves / name).string());
        const uint32_t game = sample_ram32(ram, 0x140028);
        if (game == 0) continue;
        const uint32_t player = sample_ram32(ram, game + 5018);
        if (player == 0) continue;
        const int column = sample_ram16(ram, game + 4844), row = sample_ram16(ram, game + 4846);
        const int x = sample_ram16(ram, player + 44), y = sample_ram16(ram, player + 46);
        const std::string frame_name = "frame_" + name.substr(4, 6) + ".bmp";
        const fs::path frame = saves / frame_name;
        const bool framed = std::binary_search(frames.begin(), frames.end(), frame_name);
        EXPECT_EQ(row, first.row);
        if (column == first.column) {
            EXPECT_EQ(y, kStartY);
            // Walking left in steps of 6 down to the last place above the edge.
            EXPECT_LE(x, last_x);
            EXPECT_EQ((kStartX - x) % 6, 0);
            EXPECT_GE(x, kLeftEdge);
            // Each plane buffer holds the player's picture where a step of
            // the walk put it, the picture of that step's frame.
            if (x < kStartX)
                for (uint32_t b = 0; b < 2; b++) {
                    const SamplePlayerSquare square = sample_player_square(
                        ram, sample_ram32(ram, sample_ram32(ram, game + 178) + 2 + 4 * b), kFacingLeft,
                        {0, kStartY - 4, 383, kStartY + 7});
                    if (square.x < 0) continue;
                    EXPECT_TRUE(square.whole) << "buffer " << b;
                    EXPECT_EQ(square.y, kStartY);
                    EXPECT_EQ((kStartX - square.x) % 6, 0) << square.x;
                    EXPECT_GE(square.x, x);
                    // At the last place the pushes against the edge step the
                    // frames on without moving.
                    if (square.x == kLeftEdge + (kStartX - kLeftEdge) % 6) continue;
                    EXPECT_EQ(static_cast<uint32_t>(square.picture), walk_picture((kStartX - square.x) / 6))
                        << "buffer " << b << " at " << square.x;
                    steps_drawn++;
                }
            last_x = x;
            walked += x < kStartX;
            // Before the walk the frame shows the player as set up: facing
            // down, the first frame's picture, in the scene's colours.
            if (sample_ram16(ram, game + 100) == 63 && x == kStartX && framed) {
                const uint32_t colour = sample_shown_colour(
                    sample_scene_colour(2, sample_player_image_colour(kFacingDown, walk_picture(0))));
                EXPECT_TRUE(frame_shows_square(sample_dump_read(frame.string()), colour, x, y));
                framed_before = true;
            }
            continue;
        }
        // Over the left edge: the scene to the west, the player at its right
        // edge, the way it came in kept for the scene flow.
        ASSERT_EQ(column, west.column);
        EXPECT_EQ(last_x, kLeftEdge + (kStartX - kLeftEdge) % 6) << "the last place before the edge";
        EXPECT_EQ(x, kRightX);
        // Then up in steps of 5 until the wall refuses a step: no higher
        // than the last place below it.
        EXPECT_LE(y, last_y);
        EXPECT_EQ((kStartY - y) % 5, 0);
        EXPECT_GE(y, below_wall);
        const bool still = y == last_y;  // since the last dump: the frame shows this place
        last_y = y;
        at_wall += y == below_wall;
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
            if (framed) bmp = sample_dump_read(frame.string());
            for (const Shown& element : status)
                for (uint32_t line = 0; line < 4; line++)
                    for (uint32_t c = 0; c < 4; c++) {
                        const uint32_t at = element.offset + 384 * line + c;
                        EXPECT_EQ(ram.at(buffer + at), element.colour) << "status element at " << element.offset;
                        if (!bmp.empty()) {  // and the frame shows it in the scene's colours
                            EXPECT_EQ(frame_pixel(bmp, static_cast<int>(at % 384), static_cast<int>(at / 384)),
                                      sample_shown_colour(sample_scene_colour(1, element.colour)))
                                << "status element at " << element.offset;
                        }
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
        // into the cleared display), the player's picture where it stands.
        if (settled >= 2 && drawing && still && sample_ram16(ram, game + 5012) == 0 &&
            sample_ram16(ram, game + 100) == 63 && framed) {
            // Facing left as it came, or up once it walks up: one of the
            // walk's pictures.
            const std::vector<uint8_t> bmp = sample_dump_read(frame.string());
            int shown = 0;
            for (const uint32_t facing : {kFacingLeft, kFacingUp})
                for (uint32_t p = 0; p < kSamplePlayerFrames; p++)
                    shown += frame_shows_square(
                        bmp, sample_shown_colour(sample_scene_colour(1, sample_player_image_colour(facing, p))),
                        kRightX, y);
            EXPECT_EQ(shown, 1);
            framed_after = true;
            framed_after_wall += y == below_wall;
        }
        // The countdown's end: the choice screen faded in on both planes.
        if (sample_ram16(ram, game + 5012) == 1 && sample_ram16(ram, game + 100) == 63 && sample_ram16(ram, game + 140) == 63) choice++;
    }
    EXPECT_GE(walked, 3);
    EXPECT_GE(steps_drawn, 8);
    EXPECT_GE(arrived, 10);
    EXPECT_GE(at_wall, 3);
    EXPECT_GE(framed_after_wall, 1);
    EXPECT_TRUE(framed_before);
    EXPECT_TRUE(framed_after);
    EXPECT_TRUE(status_seen);
    EXPECT_TRUE(status_framed);
    EXPECT_GE(choice, 3);

    // The scenes' default music while the player's control runs, from the
    // scene tree's "tune": the music item's sectors stream one by one into
    // the ring, the first three into slots 0 to 2, then on round slots 3,
    // 4, 0, 1, 2, so that sector s lies in slot s mod 5; at the item's end
    // the stream starts again at its first sector.
    const std::vector<std::vector<uint8_t>> music = sample_scene_music_sectors(description);
    ASSERT_EQ(music.size() % 5, 0u);
    std::set<int> heard;
    bool ended = false, restarted = false;
    for (const std::string& name : dumps) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> ram = sample_dump_read((saves / name).string());
        const uint32_t game = sample_ram32(ram, 0x140028);
        if (game == 0 || sample_ram32(ram, game + 5018) == 0 || sample_ram16(ram, game + 5012) != 0 ||
            sample_ram32(ram, game + 6970) == 0)
            continue;
        const std::vector<int> held = sample_music_ring(ram, sample_ram32(ram, game + 6970), music);
        for (int k = 0; k < 5; k++) {
            EXPECT_NE(held[k], -2) << "slot " << k;
            if (held[k] < 0) continue;
            EXPECT_EQ(held[k] % 5, k) << "slot " << k;
            heard.insert(held[k]);
        }
        if (held[4] == static_cast<int>(music.size()) - 1)
            ended = true;
        else if (ended && held[0] == 0)
            restarted = true;
    }
    EXPECT_GE(heard.size(), music.size() / 2);
    EXPECT_TRUE(restarted);

    // The saved-game screen's start: its record cleared and filled with the
    // buffers (the picture's bitmap 384 by 240, the second bitmap 100 a
    // line on the first video buffer), then the lead-in picture on plane B
    // with the signal line at 478, before the screen's own play.
    int lead_in = 0;
    for (const std::string& name : dumps) {
        const std::vector<uint8_t> ram = sample_dump_read((saves / name).string());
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
    ASSERT_FALSE(dumps.empty());
    const std::vector<uint8_t> last = sample_dump_read((saves / dumps.back()).string());
    const uint32_t last_game = sample_ram32(last, 0x140028), last_record = sample_ram32(last, 0x140048);
    EXPECT_EQ(sample_ram16(last, 0x140054), 1);
    EXPECT_EQ(sample_ram16(last, last_record + 186), 0);
    EXPECT_EQ(sample_ram16(last, 0x140FEE), 0);
    EXPECT_EQ(sample_ram16(last, last_game + 100), 63);
    test_remove_folder(folder);
}

}  // namespace sample_scene_edge_checks
}  // namespace
