// The invincibility cheat on the game's own damage routine, on the sample
// disc: a small driver takes the place of the game's start-up code, sets up
// the GameState and the display (for the field event), gives the GameState
// a player of 50 hit points (60 at most) and hits the player with
// actor_take_hit once a field (8 of damage), logging the hit points after
// each hit. The scripted F5 at field 40 switches the cheat on: the front
// end refills the player to the maximum and the hooked subtraction is
// skipped from then on. The driver checks its log (the first hit takes 8,
// the hit points fall and are held at 0, once refilled they stay at 60, and
// the last is 60) and ends with status 0, or with the number of the first
// check that did not hold; translated and with --interp alike in log and
// memory.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"

namespace {
namespace sample_actor_damage_checks {

const char* const kDriver = R"(
        .include "startup_steps.inc"
        .equ    actor_take_hit, 0x110e14
        .equ    sys_ev_wait, 0x11d1c6
        .equ    HITS, 60

driver:
        bra.w   main

main:
        START_DEFERRED_CALLS steps
failed:
        OS9     0x06

steps:
        STARTUP_DISPLAY
        move.l  #player,5018(a2)
        move.w  #60,5106(a2)            | the maximum hit points
        lea     hit_points,a3
        moveq   #0,d5
1:      move.l  #attacker,d1
        move.l  #player,d0
        jsr     actor_take_hit
        move.w  player+34,(a3)+
        move.l  #1,-(a7)                | the next field
        moveq   #1,d1
        move.l  182(a2),d0
        jsr     sys_ev_wait
        addq.l  #4,a7
        addq.l  #1,d5
        cmpi.l  #HITS,d5
        blt.s   1b
| The checks: the first hit takes 8; before the refill each hit takes 8
| down to 0; from the refill on every entry is 60; the last is 60.
        lea     hit_points,a3
        cmpi.w  #42,(a3)
        CHECK   1
        moveq   #50,d2                  | the hit points expected before the refill
        moveq   #0,d4                   | refilled
        moveq   #0,d5
2:      move.w  (a3)+,d0
        tst.w   d4
        bne.s   3f
        cmpi.w  #60,d0
        bne.s   4f
        moveq   #1,d4                   | the refill
        bra.s   5f
4:      subq.w  #8,d2
        bge.s   6f
        moveq   #0,d2
6:      cmp.w   d2,d0
        CHECK   2
        bra.s   5f
3:      cmpi.w  #60,d0
        CHECK   3
5:      addq.l  #1,d5
        cmpi.l  #HITS,d5
        blt.s   2b
        tst.w   d4
        seq     d0
        tst.b   d0
        CHECK   4
        moveq   #0,d1
        OS9     0x06

        .even
player:         .long   player_type
                .fill   30, 1, 0
                .word   50              | hit points
                .fill   18, 1, 0
player_type:    .fill   46, 1, 0        | defence 0, class 0
attacker:       .long   attacker_type
                .fill   50, 1, 0
attacker_type:  .fill   18, 1, 0
                .word   8               | attack
                .fill   20, 1, 0
                .byte   1, 0            | bonus class 1: no match
                .fill   4, 1, 0
hit_points:     .fill   2 * HITS, 1, 0
)";

TEST(SampleActorDamage, InvincibilitySparesThePlayerAndRefillsItsHitPoints) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "damage", error))
        << error;
    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "damage", 200, {"--ramdump", "20", "--script", "40:i"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("INVINCIBILITY ON"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GE(sample_compare_saves(folder, "ram_"), 2);
    test_remove_folder(folder);
}

}  // namespace sample_actor_damage_checks
}  // namespace
