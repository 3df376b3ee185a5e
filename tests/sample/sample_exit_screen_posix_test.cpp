// The exit pointer screen on the sample disc: a small driver takes the
// place of the game's start-up code, runs the start-up steps that the
// screen needs and the start-up play, which brings the run-length picture
// into its buffer; the play's end runs the exit screen, which shows that
// picture over the star plane and ends the program when the scripted
// pointer button goes down, with the buttons as the status. The stars and
// the ramp are the driver's own, so that every frame's colours are known:
// the stars do nothing and the ramp holds still in known colours (entry k =
// (32 + 8k, 255 - 8k, 128)). Both runs, translated and with --interp, log
// the same lines, end alike and leave the same frames and memory; the
// frames show the picture in the ramp's colours.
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
#include "sample/sample_pictures.h"
#include "video/video_program.h"

namespace {
namespace sample_exit_screen_checks {

namespace fs = std::filesystem;

constexpr int kFrameWidth = 768, kFrameHeight = 280, kFirstLine = 20;  // display lines 20-259 show the picture
constexpr int kButtonField = 200;

// hide_pointer_cursor, step_all_stars, rotate_colour_ramp: plain returns;
// build_colour_ramp and init_all_stars: the driver's own. The sample's driver module only acknowledges the switch to
// the new table sets, so the stars' start, which follows the switch, shows
// the sets that are now current, as the switch does on a player.
const std::vector<uint32_t> kRedirected = {0x108238, 0x1035b2, 0x10367e, 0x103616, 0x1035e4};

// Ramp entry k at plane A's full weight: each channel adds (v - 16) x 63 /
// 63 over the black level, held to 0-239 and stretched to 0-255.
uint32_t shown(int k) {
    return sample_shown_colour(static_cast<uint32_t>(32 + 8 * k) << 16 | static_cast<uint32_t>(255 - 8 * k) << 8 | 128);
}

// Same names, same bytes: the files of one kind in both runs' saves.

const char* const kDriver = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    startup_disc_play, 0x109828
        .equ    run_exit_pointer_screen, 0x103746

driver:
        bra.w   main
row:                                    | one entry a redirected routine, in order
        .rept   3
        rts
        nop
        nop
        nop
        .endr
        bra.w   ramp
        nop
        nop
        bra.w   show_current_sets
        nop
        nop

main:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_DISPLAY
        bsr.w   show_current_sets
        STARTUP_DEVICES
        jsr     open_data_files
        move.l  #exit_screen,d0         | the start-up play, then the screen
        moveq   #0,d1
        jsr     startup_disc_play
        rts

exit_screen:
        jsr     run_exit_pointer_screen
        moveq   #98,d1                  | it does not come back
        bra.w   failed

| The current table sets of both planes shown (display-control function 14).
show_current_sets:
        movem.l d0-d4/a0,-(a7)
        movea.l 0x140028,a0
        SHOW_CURRENT_SETS a0
        movem.l (a7)+,d0-d4/a0
        rts

| The ramp's table (at the long data+0x1E): entry k = (32 + 8k, 255 - 8k,
| 128).
ramp:
        movem.l d0-d1/a0,-(a7)
        movea.l 0x14001e,a0
        moveq   #0,d0
1:      moveq   #32,d1
        add.l   d0,d1
        move.b  d1,(a0)+
        move.l  #255,d1
        sub.l   d0,d1
        move.b  d1,(a0)+
        move.b  #128,(a0)+
        addq.l  #8,d0
        cmpi.l  #8*29,d0
        blt.s   1b
        movem.l (a7)+,d0-d1/a0
        rts

| The end of a play: the play handler stored at GameState+6396 posted once
| with its argument (+6400), as the play library's callback does.
)";

TEST(SampleExitScreen, PictureShowsInTheRampsColoursUntilTheButtonEndsTheProgramAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         SampleStackCheck::kCommonPath, folder, "exit", error, kRedirected))
        << error;
    const std::string button = std::to_string(kButtonField) + ":1:6";
    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "exit", 400, {"--dump", "10", "--ramdump", "50", "--script", button});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 1) << log;  // button 1
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));

    EXPECT_GT(sample_compare_saves(folder, "ram_"), 2);
    EXPECT_GE(sample_compare_saves(folder, "frame_"), kButtonField / 10);

    // Every tenth frame up to the button: the start-up picture's ground,
    // square, disc and band in ramp entries 1-4 at full weight, in front of
    // the star plane; the lines above the picture black.
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    int frames = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(saves)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("frame_", 0) != 0) continue;
        SCOPED_TRACE(name);
        std::vector<uint32_t> picture;
        ASSERT_TRUE(read_bmp_picture(entry.path().string(), kFrameWidth, kFrameHeight, picture, error)) << error;
        const auto at = [&](int x, int y) { return picture[(kFirstLine + y) * kFrameWidth + 2 * x] & 0xFFFFFF; };
        EXPECT_EQ(picture[5 * kFrameWidth + 400] & 0xFFFFFF, 0u);
        EXPECT_EQ(at(200, 190), shown(1));  // the ground
        EXPECT_EQ(at(100, 100), shown(2));  // the square
        EXPECT_EQ(at(268, 120), shown(3));  // the disc
        EXPECT_EQ(at(30, 208), shown(4));   // the band
        frames++;
    }
    EXPECT_GE(frames, kButtonField / 10 - 1);
    test_remove_folder(folder);
}

}  // namespace sample_exit_screen_checks
}  // namespace
