// A carrier on the sample disc: a small driver takes the place of the
// game's start-up code, runs the start-up steps, puts its player into the
// actor list and starts a carrier actor through the game's group start,
// whose set-up table (actor kind 7) puts the player on it, and a path actor
// (kind 1) that goes round its word list. From then on the
// object runner runs the game's handlers every tick: the carrier follows
// its word list with the player aboard, drops the player off at its path's
// end and bobs; the player walks to the drop-off point and, its object
// being the player's own (kind 4), gets the arrival routine and the control
// back. The actors' types carry animations of one picture and script
// lists without clauses; the scene map (the cleared scene picture) lets
// every step pass, so the drawing, contact tests, animation, terrain and
// scripts the actors reach are the game's own. Both runs, translated and with --interp, log alike and leave the same
// memory, and the places are those the test computes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_carrier_checks {


const char* const kDriver = R"(
        .include "startup_steps.inc"
        .equ    timer_service_arm, 0x117264
        .equ    list_append, 0x116f38
        .equ    start_actor_group, 0x112756

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS
        move.l  #player,5018(a2)
        move.w  #1,5570(a2)
        move.l  #object,d1
        move.l  178(a2),d0
        jsr     list_append
        move.l  #carrier,d0
        jsr     start_actor_group
        move.l  #walker,d0
        jsr     start_actor_group
        clr.l   -(a7)                   | the task: the default display routine
        clr.l   -(a7)
        clr.l   -(a7)
        clr.l   -(a7)
        moveq   #6,d1
        move.l  178(a2),d0
        jsr     timer_service_arm
        lea     16(a7),a7
        rts

        .even
        .ascii  "CARRIERANDRIDER."      | the test finds the actors after this
player: .long   ptype                   | +0 its type
        .fill   8, 1, 0
        .long   object                  | +12 its list object
        .fill   28, 1, 0
        .word   100, 100                | +44 x, y
        .fill   6, 1, 0
carrier: .long  ctype                   | +0 its type
        .long   0
        .long   path                    | +8 its word list
        .long   0                       | +12 no object yet
        .fill   10, 1, 0
        .word   7                       | +26 kind 7: the player on a carrier
        .fill   2, 1, 0
        .word   60, 120                 | +30 start x, y
        .fill   10, 1, 0
        .word   0, 0                    | +44 x, y
        .fill   6, 1, 0
walker: .long   ctype                   | +0 its type
        .long   0
        .long   round                   | +8 its word list
        .long   0                       | +12 no object yet
        .fill   10, 1, 0
        .word   1                       | +26 kind 1: a path actor
        .fill   16, 1, 0
        .word   0, 0                    | +44 x, y
        .fill   5, 1, 0
        .byte   250                     | +53 a countdown that keeps +52 as the path sets it
ptype:  .word   20, 10, 4               | height, width, animations
        .long   animations, scripts     | +6 the animations, +10 the scripts
        .fill   32, 1, 0
ctype:  .word   16, 30, 4
        .long   animations, scripts
        .fill   32, 1, 0
path:   .word   60, 120, 4              | start x, y, steps
        .long   words, words            | current, first
words:  .word   0x0098, 0x0098, 0x00a8, 0x0087
round:  .word   200, 50, 3              | start x, y, steps
        .long   rwords, rwords          | current, first
rwords: .word   0x00b8, 0x5288, 0x0085  | right 3; code 0x52; up 3
object: .fill   46, 1, 0
        .long   player                  | +46
        .word   4                       | +50 the player's own object
        .fill   8, 1, 0

| Both types' four animations: one frame each, shown one tick, the picture
| 0 of one image set, 8 lines of 8 pixels of colour 3.
        .even
animations:
        .rept   4
        .fill   16, 1, 0
        .word   1, 0, 1, 0              | +16 frames, +20 ticks a frame, +22 no strike points
        .fill   44, 1, 0
        .long   image_set               | +68
        .endr
image_set:      .long   1, images
images:         .long   runs
runs:   .long   0
        .word   0, 2
        .long   0x03030303, 0x03030303
        .rept   7
        .word   384-8, 2
        .long   0x03030303, 0x03030303
        .endr
        .long   0
| Both types' script lists: sixteen lists without clauses.
scripts:        .fill   16, 1, 0
                .long   script_lists    | +16
script_lists:   .fill   12, 1, 0
                .long   lists           | +12
lists:          .rept   16
                .long   empty_list
                .endr
empty_list:     .fill   8, 1, 0
                .long   0               | +8 no clauses
                .fill   4, 1, 0
                .long   script_lists    | +16
)";

constexpr char kMagic[] = "CARRIERANDRIDER.";
constexpr uint32_t kActorSize = 54;

TEST(SampleCarrier, TheCarrierTakesThePlayerAlongAndDropsItOffAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "carrier", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "carrier", 300, {"--ramdump", "50"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_EQ(log.find("FATAL"), std::string::npos) << log;
        EXPECT_EQ(log.find("not started"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 2);

    const std::string saves = sample_run_saves(folder, false);
    const std::vector<std::string> rams = sample_dump_names(saves, "ram_");
    ASSERT_FALSE(rams.empty());
    const std::vector<uint8_t> ram = sample_dump_read(saves + "/" + rams.back());
    const std::string text(ram.begin(), ram.end());
    const size_t at = text.find(kMagic);
    ASSERT_NE(at, std::string::npos);
    const size_t player = at + 16, carrier = player + kActorSize;
    const uint32_t game = sample_ram32(ram, 0x140028);
    ASSERT_NE(game, 0u);
    // The carrier's path: four steps from (60, 120), by (1, 0), (1, 0),
    // (2, 0) and (0, -1); then it bobs in place across.
    const int carrier_x = 60 + 1 + 1 + 2, carrier_y = 120 - 1;
    EXPECT_EQ(sample_ram16(ram, carrier + 44), carrier_x);
    EXPECT_EQ(sample_ram16(ram, carrier + 26), 6);  // a carrier now
    const uint32_t carrier_object = sample_ram32(ram, carrier + 12);
    ASSERT_NE(carrier_object, 0u);
    EXPECT_EQ(sample_ram32(ram, carrier_object + 26), 0x112a34u);  // bobbing
    EXPECT_EQ(sample_ram32(ram, carrier_object + 18), 0u);
    EXPECT_EQ(sample_ram32(ram, game + 5582), 0u);  // no carrier any more
    // The drop-off point: centred across the carrier (30 wide, the player
    // 10), the player's bottom edge (20 high) 20 lines below the carrier's
    // middle (16 high).
    EXPECT_EQ(sample_ram16(ram, player + 44), carrier_x + 30 / 2 - 10 / 2);
    EXPECT_EQ(sample_ram16(ram, player + 46), carrier_y + 16 / 2 - 20 + 20);
    EXPECT_EQ(sample_ram16(ram, player + 24), 2);  // it walked down
    // Each picture placed where its actor stands.
    for (const size_t actor : {player, carrier})
        EXPECT_EQ(sample_ram32(ram, sample_ram32(ram, actor + 12) + 2),
                  static_cast<uint32_t>(sample_ram16(ram, actor + 46) * 384 + sample_ram16(ram, actor + 44)))
            << actor;
    // The path actor stands where the steps already taken put it: right 3,
    // a code that sets byte +52 to 2, up 3; at the list's end it starts
    // again from (200, 50).
    const size_t walker = carrier + kActorSize;
    // After it: the two types (46 bytes each), the carrier's list (14) and
    // its four steps, then the path actor's list.
    const size_t round = walker + kActorSize + 2 * 46 + 14 + 8;
    const uint32_t taken = (sample_ram32(ram, round + 6) - sample_ram32(ram, round + 10)) / 2;
    ASSERT_EQ(sample_ram32(ram, round + 10), static_cast<uint32_t>(round + 14));
    ASSERT_LE(taken, 3u);
    const int xs[] = {200, 203, 203, 203}, ys[] = {50, 50, 50, 47};
    EXPECT_EQ(sample_ram16(ram, walker + 44), xs[taken]);
    EXPECT_EQ(sample_ram16(ram, walker + 46), ys[taken]);
    // The path code's byte, kept while the animation's tick counts the
    // countdown down (once a tick, from 250).
    EXPECT_EQ(ram[walker + 52], 2u);
    EXPECT_LT(ram[walker + 53], 250u);
    EXPECT_GT(ram[walker + 53], 0u);
    EXPECT_EQ(sample_ram32(ram, sample_ram32(ram, walker + 12) + 26), 0x112f98u);
    // Arrived: the control back, the walk's handler gone.
    EXPECT_EQ(sample_ram16(ram, game + 5570), 1);
    EXPECT_EQ(sample_ram16(ram, game + 5100), 0);
    EXPECT_NE(sample_ram32(ram, sample_ram32(ram, player + 12) + 26), 0x112e32u);
    test_remove_folder(folder);
}

}  // namespace sample_carrier_checks
}  // namespace
