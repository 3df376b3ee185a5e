// The player's defeat on the sample disc, as a script's damage command and
// the timer task run it: a small driver takes the place of the game's
// start-up code, runs the start-up steps, gives the GameState a player of
// 15 hit points whose object is in the timer list, shows both planes
// (plane A all in one colour at full weight), runs damage_player as the
// script command does, and arms the timer task with player_status_tick as
// its second routine. The tick finds the hit points gone and starts the
// defeat: player_defeat_handler turns the player and, from its fifteenth
// run, fades both planes out by 3 a run; when the defeat's play has ended
// (the driver's second object in the list stands in for its end, 50 ticks
// on: the defeat file is not on the sample disc) resolve_player_state, in
// the saved-game screen's mode, opens the choice screen, which plays its
// picture and, with no button, posts start_disc_play_for_scene: the scene's
// load runs on through setup_player_actor; outside that mode it gives the
// player control back with full hit points and starts the restart, whose
// scene change releases the actor tables. Both go on to the play of a
// scene that the sample disc does not carry (the play fails; the run ends
// at its last field). The player has a type of eight animations, each
// showing one 8 x 8 picture in colour 2, which the defeat's start has
// drawn by the game's sprite routine at the player's place, the plane's
// top-left corner. Both runs, translated and with --interp, log the same
// lines and leave the same frames and memory; the memory shows the weights
// falling as the handler steps them and the player turned through its
// animations, and the frames plane A's colour and the player's at the
// weights it writes.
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
#include "sample/sample_dumps.h"

namespace {
namespace sample_player_defeat_checks {

namespace fs = std::filesystem;

constexpr uint32_t kDefeatHandler = 0x10584e, kControlHandler = 0x104b84;

const char* const kDriver = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    timer_service_arm, 0x117264
        .equ    list_append, 0x116f38
        .equ    damage_player, 0x105966
        .equ    player_status_tick, 0x1040aa
        .equ    write_plane_image_instrs, 0x1139e4
        .equ    write_coding_method_instr, 0x113aa2
        .equ    write_plane_weight_instr, 0x11398c
        .equ    load_palette_entries, 0x102672

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown
        move.w  #63,100(a2)             | both planes shown
        move.w  #63,140(a2)
        move.l  162(a2),86(a2)          | plane A: plane buffer 0, all colour 1
        movea.l 162(a2),a0
        move.w  #23039,d0
1:      move.l  #0x01010101,(a0)+
        dbra    d0,1b
        move.l  a2,-(a7)
        clr.l   -(a7)
        moveq   #82,d1
        add.l   a2,d1
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d0          | LCT A
        jsr     write_plane_image_instrs
        addq.l  #8,a7
        pea     3.w                     | CLUT7 on both planes
        pea     3.w
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d1
        move.l  a2,d0
        jsr     write_coding_method_instr
        addq.l  #8,a7
        move.l  a2,-(a7)
        pea     63.w                    | shown at full weight
        moveq   #0,d1
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d0
        jsr     write_plane_weight_instr
        addq.l  #8,a7
        pea     colour
        pea     2.w
        pea     1.w
        move.w  14(a2),d0
        lsl.w   #3,d0
        move.l  32(a2,d0.w),-(a7)       | FCT B
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  16(a2,d0.w),d1          | FCT A
        move.l  8(a2),d0
        jsr     load_palette_entries
        lea     16(a7),a7
        move.l  #scene_entry,4822(a2)   | no colour cycling
        move.l  #player,5018(a2)        | 15 hit points
        move.w  #60,5106(a2)
        move.w  #MODE,5012(a2)          | 1, the saved-game screen's mode: the defeat ends in the choice screen
        clr.w   5014(a2)
        move.l  #player_object,d1
        move.l  178(a2),d0
        jsr     list_append
        move.l  #play_object,d1
        move.l  178(a2),d0
        jsr     list_append
        jsr     damage_player           | the script's damage command
        clr.l   -(a7)                   | the task: the default routine, then the tick
        pea     player_status_tick
        clr.l   -(a7)
        clr.l   -(a7)
        moveq   #6,d1
        move.l  178(a2),d0
        jsr     timer_service_arm
        lea     16(a7),a7
        rts

| The defeat's play: a handler that counts the ticks and, at the 50th, ends
| the play as the play control does (GameState+6412 cleared).
defeat_play:
        subq.w  #1,ticks
        bne.s   1f
        move.l  a0,-(a7)
        movea.l 0x140028,a0
        clr.l   6412(a0)
        movea.l (a7)+,a0
1:      rts

colour: .byte   200, 100, 50            | colour 1
        .byte   40, 220, 90             | colour 2, the player's

        .even
ticks:  .word   50

        .even
scene_entry:    .fill   8, 1, 0
player:         .long   player_type, 0, 0
                .long   player_object
                .fill   18, 1, 0
                .word   15              | +34 hit points
                .fill   18, 1, 0
player_object:  .fill   46, 1, 0
                .long   player
                .word   1               | +50: busy, left running by the defeat's start
                .fill   8, 1, 0
| The player's type: 32 x 16, eight animations of one frame, each the
| picture 0 of one image set: 8 lines of 8 pixels of colour 2.
player_type:    .word   32, 16, 8
                .long   animations
animations:
                .rept   8
                .fill   68, 1, 0
                .long   image_set
                .endr
image_set:      .long   1, images
images:         .long   runs
runs:           .long   0
                .word   0, 2
                .long   0x02020202, 0x02020202
                .rept   7
                .word   384-8, 2
                .long   0x02020202, 0x02020202
                .endr
                .long   0
play_object:    .fill   26, 1, 0
                .long   defeat_play     | +26 its handler
                .fill   20, 1, 0
                .word   1               | +50: busy
                .fill   8, 1, 0
)";




// The weight at which the middle of the frame `name` shows colour 1
// (200, 100, 50), or -1 (the colour 0 of a cleared buffer included).
int frame_weight(const fs::path& saves, const std::string& name) {
    return sample_frame_weight((saves / name).string(), 0xC86432);
}


struct Case {
    const char* name;
    int mode;             // GameState+5012
    int frames;
    const char* scenes[16];  // the scene the run goes on to at the end is one of these
};

void check_one_run(const Case& c);

// In the saved-game screen's mode the defeat ends in the choice screen; in
// the ordinary game it gives the player control back and goes on to the
// restart. The choice screen's scene (one of the sixteen the sample disc
// carries) is asked for by name; the restart's is not on the sample disc
// and its play fails.
TEST(SamplePlayerDefeat, DamageDefeatsThePlayerAndTheFadeLeadsToTheChoiceScreenOrTheRestartAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const Case cases[] = {{"choice screen", 1, 1400, {"room41", "room42", "room43", "room44", "room45", "room46", "room47", "room48", "room49",
                                      "room4a", "room4b", "room4c", "room4d", "room4e", "room4f", "room4g"}},
                           {"restart", 0, 800, {"s0507"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check_one_run(c);
    }
}

void check_one_run(const Case& c) {
    const std::string folder = test_temp_folder();
    std::string error;
    const std::string driver = "        .equ    MODE, " + std::to_string(c.mode) + "\n" + kDriver;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver,
                                         folder, "defeat", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "defeat", c.frames, {"--dump", "25", "--ramdump", "5"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        // (the choice screen's scene is one of the sixteen it draws by the
        // game's random numbers, which the stars draw from too)
        // The name asked for last (GameState+4780) in the last memory dump.
        const std::vector<uint8_t> last = sample_dump_read(
            (fs::path(folder) / (interpreted ? "interpreted" : "translated") / "saves" /
             ("ram_" + std::string(6 - std::to_string(c.frames).size(), '0') + std::to_string(c.frames) + ".bin"))
                .string());
        const uint32_t game = sample_ram32(last, 0x140028);
        std::string asked;
        for (uint32_t at = game + 4780; game && at < last.size() && last[at] != 0 && asked.size() < 24; at++)
            asked += static_cast<char>(last[at]);
        bool reached_scene = false;
        for (const char* scene : c.scenes)
            reached_scene = reached_scene || (scene && asked == scene);
        EXPECT_TRUE(reached_scene) << asked << "\n" << log;
        if (c.mode == 0) {
            EXPECT_NE(log.find("scene play: no entry \"" + asked + "\" in the scene directory"), std::string::npos) << log;
        }
        EXPECT_NE(log.find("reached " + std::to_string(c.frames) + " fields"), std::string::npos) << log;
        EXPECT_EQ(log.find("FATAL"), std::string::npos) << log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 20);
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 4);

    // Every fifth field's memory while the defeat's handler is installed:
    // both weights 63 until the fade starts, then falling together by 3 a
    // run (a multiple of 3 below 63, never rising) to 0, where the fade
    // flag is cleared; the turning counter stays in 0-7. Afterwards the
    // object has no handler, the defeat is no longer marked and the hit
    // points were not refilled.
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    const std::vector<std::string> names = sample_dump_names(saves.string(), "ram_");
    const std::vector<std::string> frames = sample_dump_names(saves.string(), "frame_");
    // Each tenth of them has a frame: plane A's colour at the weight that the
    // handler last wrote, the weight in memory or up to two steps above it
    // (written before each step down; the last written is 3), never rising.
    int turned = 0, last = 63, during = 0, faded = 0, after = 0, framed = 0, last_frame = 63;
    std::string first_drawn;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> ram = sample_dump_read((saves / name).string());
        const uint32_t game = sample_ram32(ram, 0x140028);
        if (game == 0) continue;
        const uint32_t player = sample_ram32(ram, game + 5018);
        if (player == 0) continue;
        const uint32_t object = sample_ram32(ram, player + 12);
        const uint32_t handler = sample_ram32(ram, object + 26);
        const int a = sample_ram16(ram, game + 100), b = sample_ram16(ram, game + 140);
        if (handler == kDefeatHandler) {
            during++;
            const std::string frame = "frame_" + name.substr(4, 6) + ".bmp";
            if (std::binary_search(frames.begin(), frames.end(), frame)) {
                const int w = frame_weight(saves, frame);
                EXPECT_EQ(w % 3, 0) << frame << " " << w;
                EXPECT_GE(w, a) << frame;
                EXPECT_LE(w, a + 6) << frame;
                EXPECT_LE(w, last_frame) << frame;
                // The player drawn at the plane's top-left corner, at the
                // same weight.
                std::vector<uint32_t> picture;
                std::string error;
                ASSERT_TRUE(sample_dump_picture((saves / frame).string(), picture, error)) << error;
                for (const int at : {0, 7})
                    EXPECT_EQ(picture[(20 + at) * 768 + 2 * at] & 0xFFFFFF, sample_shown_colour(0x28DC5A, w))
                        << frame << " at " << at;
                EXPECT_EQ(picture[(20 + 8) * 768 + 2 * 8] & 0xFFFFFF, sample_shown_colour(0xC86432, w)) << frame;
                last_frame = w;
                framed++;
            }
            EXPECT_EQ(a, b);
            EXPECT_EQ((63 - a) % 3, 0);
            EXPECT_GE(a, 0);
            EXPECT_LE(a, last);
            last = a;
            if (a > 0 && a < 63) { EXPECT_EQ(sample_ram32(ram, 0x140D00), 1u); }  // the fade runs
            if (a == 0) {
                faded++;
                EXPECT_EQ(sample_ram32(ram, 0x140D00), 0u);
            }
            const uint32_t turn = sample_ram32(ram, 0x140CFC);
            EXPECT_LT(turn, 8u);
            // The animation last set: half the turn before this one, the
            // record of that number inside the player's type.
            // (none before the handler's first run)
            const int animation = static_cast<int>((turn + 7) % 8 / 2);
            if (sample_ram32(ram, player + 4) != 0) {
                turned++;
                EXPECT_EQ(sample_ram16(ram, player + 24), animation);
                EXPECT_EQ(sample_ram32(ram, player + 4), sample_ram32(ram, sample_ram32(ram, player) + 6) + 72 * animation);
            }
            continue;
        }
        if (during == 0 || handler != (c.mode ? 0u : kControlHandler)) continue;
        // Until the next scene's load draws its name (GameState+4856) and
        // sets the player up anew.
        std::string drawn;
        for (uint32_t at = game + 4856; at < ram.size() && ram[at] != 0 && drawn.size() < 12; at++)
            drawn += static_cast<char>(ram[at]);
        if (after == 0) first_drawn = drawn;
        if (drawn != first_drawn) break;
        after++;
        EXPECT_EQ(sample_ram16(ram, game + 5630), 0);
        // The choice screen leaves the hit points as the tick left them when
        // the defeat began; the restart gives the player full hit points.
        EXPECT_EQ(sample_ram16(ram, player + 34), c.mode ? 1 : sample_ram16(ram, game + 5106));
    }
    EXPECT_GT(during, 20);
    EXPECT_GT(turned, 20);
    EXPECT_GT(faded, 0);
    if (c.mode) { EXPECT_GT(after, 0); }
    EXPECT_EQ(last, 0);
    EXPECT_GT(framed, 3);
    EXPECT_EQ(last_frame, 3);
    test_remove_folder(folder);
}

}  // namespace sample_player_defeat_checks
}  // namespace
