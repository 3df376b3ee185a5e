// The choice screen on the sample disc: a small driver takes the place of the
// game's start-up code, runs the start-up steps that the screen needs (the
// GameState, the display, the audio device, the buffers, the plane contexts,
// the timer list, the data files) and posts fade_out_to_choice_screen with
// argument 0, as the status tick's time-out does, with plane A counted as
// shown: both planes fade out and the fade's end posts
// play_choice_screen_pictures. The picture and its colours play from stream 0,
// the play's end posts the set-up, and the screen fades in, holds and, with no
// button, fades out and posts start_disc_play_for_scene: the scene's record
// plays from stream 0 and its end posts load_scene_sequence, which rebuilds
// the scene through setup_player_actor, which relocates the player's
// animation blocks, and the scene plays on to the last field. The play's
// abort, which no unit here translates, is a plain return; the end-of-play
// callback is the driver's own (the stars take their numbers from the game's
// random generator).
// Both runs, translated and with --interp, log the same lines and leave the
// same frames and memory; the frames show the picture's colours at the weights
// the screen's fields give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_pictures.h"

namespace {
namespace sample_choice_screen_checks {

namespace fs = std::filesystem;


constexpr int kFrameWidth = 768, kFirstLine = 20;  // display lines 20-259 show the picture

// A picture colour at plane A's weight: each channel of the colour (k) =
// (255 - 2k, k, 2k) adds (v - 16) x w / 63 over the black level, held to
// 0-239 and stretched to 0-255.
uint32_t shown(int colour, int weight) {
    return sample_shown_colour(static_cast<uint32_t>(255 - 2 * colour) << 16 | static_cast<uint32_t>(colour) << 8 |
                                   static_cast<uint32_t>(2 * colour),
                               weight);
}

const char* const kDriver = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    fade_out_to_choice_screen, 0x103fea

driver:
        bra.w   main
main:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown, as the game's start-up play does
        move.w  #63,100(a2)             | plane A counted as shown: both planes fade out first
        move.w  #63,140(a2)
        clr.l   -(a7)                   | as the status tick's time-out: argument 0
        move.l  #fade_out_to_choice_screen,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        rts
)";

TEST(SampleChoiceScreen, PictureFadesInHoldsAndFadesOutToTheScenesPlayAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "choice", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "choice", 700, {"--dump", "10", "--ramdump", "50"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 8);
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 40);

    // Every tenth frame: the ground, the band and the frame of the picture
    // at one weight of plane A (plane A hides the stars' plane), the weight
    // rising to 63, held there for the 387 fields of the wait and falling
    // again; the lines above the picture black.
    std::vector<int> weights;
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    for (const std::string& name : sample_dump_names(saves.string(), "frame_")) {
        SCOPED_TRACE(name);
        std::vector<uint32_t> picture;
        ASSERT_TRUE(sample_dump_picture((saves / name).string(), picture, error)) << error;
        const auto at = [&](int x, int y) { return picture[(kFirstLine + y) * kFrameWidth + 2 * x] & 0xFFFFFF; };
        EXPECT_EQ(picture[5 * kFrameWidth + 400] & 0xFFFFFF, 0u);
        const uint32_t ground = at(200, 50);
        int weight = -1;
        for (int w = 0; w <= 63; w++)
            if (shown(kChoiceGroundColour, w) == ground) weight = w;
        ASSERT_NE(weight, -1) << std::hex << ground;
        EXPECT_EQ(at(200, 120), shown(kChoiceBandColour, weight));
        EXPECT_EQ(at(1, 1), shown(kChoiceFrameColour, weight));
        EXPECT_EQ(at(kSamplePictureWidth - 2, 200), shown(kChoiceFrameColour, weight));
        weights.push_back(weight);
    }
    const auto top = std::find(weights.begin(), weights.end(), 63);
    ASSERT_NE(top, weights.end());
    EXPECT_TRUE(std::is_sorted(weights.begin(), top));
    const auto held = std::find_if(top, weights.end(), [](int w) { return w != 63; });
    EXPECT_GE(held - top, 38);
    EXPECT_TRUE(std::is_sorted(held, weights.end(), std::greater<int>()));
    EXPECT_TRUE(std::any_of(weights.begin(), top, [](int w) { return w > 0; }));  // seen fading in
    EXPECT_TRUE(std::any_of(held, weights.end(), [](int w) { return w > 0; }));   // and out
    test_remove_folder(folder);
}

}  // namespace sample_choice_screen_checks
}  // namespace
