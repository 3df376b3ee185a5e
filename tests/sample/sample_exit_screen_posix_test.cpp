// The exit pointer screen on the sample disc: a small driver takes the
// place of the game's start-up code, runs the start-up steps that the
// screen needs and the start-up play, which brings the run-length picture
// into its buffer; the play's end runs the exit screen, which shows that
// picture over the star plane in the turning colour ramp and ends the
// program when the scripted pointer button goes down, with the buttons as
// the status. The stars and the ramp are the game's own: the ramp's 29
// colours turn by one entry every second field, so every frame shows the
// picture's four colours as four neighbouring ramp entries, ten fields
// later turned on by five. Both runs, translated and with --interp, log
// the same lines, end alike and leave the same frames and memory.
//
// The sample's driver subroutine module acknowledges the switch of table
// sets without showing the new ones, so the driver shows the back sets
// just before the screen starts: the screen writes its programme there and
// switches to them, as a player's module would show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_pictures.h"

namespace {
namespace sample_exit_screen_checks {

constexpr int kFrameWidth = 768, kFirstLine = 20;  // display lines 20-259 show the picture
constexpr int kButtonField = 200;

// Ramp entry i (0-28) at plane A's full weight: (15k, 15k, 239) with k =
// |14 - i|, a blue-white ramp falling from light to dark and rising back.
uint32_t ramp_shown(int i) {
    const uint32_t v = 15u * static_cast<uint32_t>(i < 14 ? 14 - i : i - 14);
    return sample_shown_colour(v << 16 | v << 8 | 239);
}

// The ramp's turn n (0-29) puts ramp entry i into palette entry (i + n) mod
// 29: the turns under which the picture's colours 1-4 show `seen`.
std::vector<int> turns_showing(const std::array<uint32_t, 4>& seen) {
    std::vector<int> turns;
    for (int n = 0; n < 30; n++) {
        bool all = true;
        for (int p = 1; p <= 4; p++) all = all && seen[p - 1] == ramp_shown(((p - n) % 29 + 29) % 29);
        if (all) turns.push_back(n);
    }
    return turns;
}

const char* const kDriver = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    startup_disc_play, 0x109828
        .equ    run_exit_pointer_screen, 0x103746

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown
        move.l  #exit_screen,d0         | the start-up play, then the screen
        moveq   #0,d1
        jsr     startup_disc_play
        rts

exit_screen:
        movem.l d0-d4/a2,-(a7)          | the back sets shown, which the screen fills and makes current
        movea.l 0x140028,a2
        SHOW_SETS back=1
        movem.l (a7)+,d0-d4/a2
        jsr     run_exit_pointer_screen
        moveq   #98,d1                  | it does not come back
        bra.w   failed
)";

TEST(SampleExitScreen, PictureShowsInTheRampsColoursUntilTheButtonEndsTheProgramAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "exit", error))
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
    // square, disc and band in palette entries 1-4 at full weight, in front
    // of the star plane, which is four neighbouring ramp entries; the lines
    // above the picture black. Ten fields turn the ramp five times, so the
    // turns a frame allows follow from the frame before's.
    const std::string saves = sample_run_saves(folder, false);
    const std::vector<std::string> names = sample_dump_names(saves, "frame_");
    int frames = 0;
    std::vector<int> turns;
    std::set<std::array<uint32_t, 4>> distinct;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::vector<uint32_t> picture;
        ASSERT_TRUE(sample_dump_picture(saves + "/" + name, picture, error)) << error;
        const auto at = [&](int x, int y) { return picture[(kFirstLine + y) * kFrameWidth + 2 * x] & 0xFFFFFF; };
        EXPECT_EQ(picture[5 * kFrameWidth + 400] & 0xFFFFFF, 0u);
        // the ground, the square, the disc, the band
        const std::array<uint32_t, 4> seen = {at(200, 190), at(100, 100), at(268, 120), at(30, 208)};
        std::vector<int> now = turns_showing(seen);
        ASSERT_FALSE(now.empty()) << "colours no turn of the ramp shows";
        if (!turns.empty()) {
            std::vector<int> follow;
            for (int n : now)
                for (int before : turns)
                    if ((before + 5) % 30 == n && std::find(follow.begin(), follow.end(), n) == follow.end())
                        follow.push_back(n);
            EXPECT_FALSE(follow.empty()) << "the ramp did not turn five times in ten fields";
            if (!follow.empty()) now = follow;
        }
        turns = now;
        distinct.insert(seen);
        frames++;
    }
    // Six turns apart at least: the ramp moves through its colours.
    EXPECT_GE(distinct.size(), 6u);
    EXPECT_GE(frames, kButtonField / 10 - 1);
    test_remove_folder(folder);
}

}  // namespace sample_exit_screen_checks
}  // namespace
