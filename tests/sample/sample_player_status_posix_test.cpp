// The player's status tick on the sample disc, as the timer task runs it: a
// small driver takes the place of the game's start-up code, runs the
// start-up steps, gives the GameState a player and a scene entry, starts the
// countdown and arms the timer task with player_status_tick as its second
// routine, as the hand-over to the player does. A pointer button leads
// through start_choice_screen_sequence, the timer task's end and
// fade_out_to_choice_screen to enter_saved_game_screen and on through
// run_saved_game_screen to the play of the screen's directory and the
// screen built and active; without one the countdown's end leads the same way
// to the choice screen, which plays its picture and goes on to
// start_disc_play_for_scene: the scene's record plays and load_scene_sequence,
// with the GameState's random-name word set here, draws the scene's name and
// rebuilds the scene through setup_player_actor, which relocates the
// player's animation blocks, and the scene plays on to the last field. The
// play library's callbacks are play control's own (the stars take their
// numbers from the game's random generator). Both runs,
// translated and with --interp, log the same lines and leave the same
// memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_animation_check.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_player_status_checks {

const char* const kDriver = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    timer_service_arm, 0x117264
        .equ    player_status_tick, 0x1040aa

driver:
        bra.w   main
main:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown
        move.l  #scene_entry,4822(a2)   | no colour cycling
        move.l  #player,5018(a2)        | 50 hit points
        move.w  #1,5012(a2)             | the countdown runs
        move.w  #COUNTER,5014(a2)
        clr.l   -(a7)                   | the task: the default routine, then the tick
        pea     player_status_tick
        clr.l   -(a7)
        clr.l   -(a7)
        moveq   #6,d1
        move.l  178(a2),d0
        jsr     timer_service_arm
        lea     16(a7),a7
        rts

| The end of a play: the play handler stored at GameState+6396 posted once
| with its argument (+6400), as the play library's callback does.


        .even
scene_entry:    .fill   8, 1, 0
player:         .fill   34, 1, 0
                .word   50
                .fill   20, 1, 0
)";

struct Case {
    const char* name;
    int counter;                     // the countdown's start
    std::vector<std::string> input;  // --script, or none
    int frames;
    bool scene;                      // ends in the scene's play, else in the saved-game screen
};

TEST(SamplePlayerStatus, TickLeadsToTheSavedGameScreenOnAButtonAndToTheChoiceScreenAtTheTimeOut) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const Case cases[] = {
        {"button", 0, {"--script", "120:1:6"}, 500, false},
        {"time-out", 830, {}, 900, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = test_temp_folder();
        std::string error;
        const std::string driver = "        .equ    COUNTER, " + std::to_string(c.counter) + "\n" + kDriver;
        ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver,
                                             folder, "status", error))
            << error;
        std::vector<std::string> arguments = {"--ramdump", "50"};
        arguments.insert(arguments.end(), c.input.begin(), c.input.end());
        const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "status", c.frames, arguments);
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            const std::string& log = runs[interpreted].log;
            EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
            EXPECT_EQ(log.find("FATAL"), std::string::npos) << log;
            EXPECT_NE(log.find("reached " + std::to_string(c.frames) + " fields"), std::string::npos) << log;
            EXPECT_EQ(runs[interpreted].status, 0) << log;
        }
        EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
        int compared = 0;
        const std::string translated_saves = sample_run_saves(folder, false);
        const std::string interpreted_saves = sample_run_saves(folder, true);
        const std::vector<std::string> interpreted_names = sample_dump_names(interpreted_saves, "ram_");
        for (const std::string& name : sample_dump_names(translated_saves, "ram_")) {
            ASSERT_TRUE(std::binary_search(interpreted_names.begin(), interpreted_names.end(), name)) << name;
            EXPECT_TRUE(sample_dump_read(translated_saves + "/" + name) ==
                        sample_dump_read(interpreted_saves + "/" + name))
                << name;
            compared++;
        }
        EXPECT_GE(compared, 2);
        const std::vector<uint8_t> ram = sample_dump_read(
            translated_saves + "/ram_" + std::string(6 - std::to_string(c.frames).size(), '0') +
            std::to_string(c.frames) + ".bin");
        if (c.scene) {
            // The player set up with its animation blocks relocated once.
            EXPECT_EQ(sample_player_animations_relocated(ram), "");
        } else {
            // The saved-game screen built and active, plane A at full weight.
            EXPECT_NE(sample_ram32(ram, 0x140048), 0u);
            EXPECT_EQ(sample_ram16(ram, 0x140054), 1);
            EXPECT_EQ(sample_ram16(ram, sample_ram32(ram, 0x140028) + 100), 63);
        }
        test_remove_folder(folder);
    }
}

}  // namespace sample_player_status_checks
}  // namespace
