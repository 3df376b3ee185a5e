// The player walking by the pointer on the sample disc: a small driver takes
// the place of the game's start-up code, runs the start-up steps, gives the
// GameState a player (an Actor with its type, its four walking records and
// its list object carrying player_control_handler), control enabled and the
// play-field edges, puts the pointer at its rest point (30, 30), links the
// object, the status display's record and its digits into the timer task's
// list and arms the task, as the scene set-up and the hand-over to the
// player do. Scripted pointer motion then walks the player right, down,
// left and up: on each tick the timer task runs the handler, which reads
// the pointer through the pointer device, orders the player in the display
// list, steps it (velocity table, play-field edge, the scene map, which is
// the cleared scene picture and lets it pass), faces it, ticks its
// animation, places its picture and puts the pointer back at (30, 30), all
// through the game's own routines. Both runs, translated and with --interp,
// log the same lines and leave the same memory, and the player's place,
// facing, walking record and picture offset in the RAM dumps follow the
// script.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_player_walk_checks {

namespace fs = std::filesystem;


const char* const kDriver = R"(
        .include "startup_steps.inc"
        .equ    timer_service_arm, 0x117264
        .equ    list_append, 0x116f38
        .equ    drv_pt_pos, 0x11b54e
        .equ    player_control_handler, 0x104b84

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS
        move.l  #player,5018(a2)
        move.w  #1,5570(a2)             | control enabled
        move.w  #8,5586(a2)             | the play field: left, top, right, bottom
        move.w  #10,5588(a2)
        move.w  #370,5590(a2)
        move.w  #220,5592(a2)
        move.l  #30,-(a7)               | the pointer at its rest point
        moveq   #30,d1
        move.l  8(a2),d0
        jsr     drv_pt_pos
        addq.l  #4,a7
        move.l  #object,d1              | the player's object, then the status display's
        move.l  178(a2),d0              | record and its three digits, as the scene set-up links them
        jsr     list_append
        moveq   #0,d4
3:      move.l  #7852,d1
        add.l   d4,d1
        add.l   a2,d1
        move.l  178(a2),d0
        jsr     list_append
        addi.l  #60,d4
        cmpi.l  #4*60,d4
        blt.s   3b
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
        .ascii  "WALKINGPLAYER..."      | the test finds the player after this
player: .long   ptype                   | +0 its type
        .long   anims+144               | +4 the record of facing down
        .long   0
        .long   object                  | +12 its list object
        .fill   8, 1, 0
        .word   2                       | +24 facing down
        .fill   18, 1, 0
        .word   100                     | +44 x
        .word   100                     | +46 y
        .fill   6, 1, 0
ptype:  .word   20, 10, 4               | height, width, records
        .long   anims                   | +6 the walking records
        .fill   40, 1, 0
anims:  .fill   288, 1, 0
object: .fill   26, 1, 0
        .long   player_control_handler  | +26 the handler
        .long   0
        .long   0                       | +34 its value
        .fill   8, 1, 0
        .long   player                  | +46
        .fill   10, 1, 0
)";

constexpr char kMagic[] = "WALKINGPLAYER...";
constexpr uint32_t kTypeSize = 50;  // from the player's end to its walking records
constexpr uint32_t kActorSize = 54;

struct Player {
    int x, y, facing;
    uint32_t record, records;  // Actor +4, and the address of the walking records
    uint32_t offset;           // the handler object's plane offset
};
constexpr uint32_t kRecordsSize = 4 * 72;  // from the walking records to the handler object


bool find_player(const std::vector<uint8_t>& ram, Player& p) {
    const std::string text(ram.begin(), ram.end());
    const size_t at = text.find(kMagic);
    if (at == std::string::npos || at + 16 + kActorSize > ram.size()) return false;
    const size_t actor = at + 16;
    p.x = sample_ram16(ram, actor + 44);
    p.y = sample_ram16(ram, actor + 46);
    p.facing = sample_ram16(ram, actor + 24);
    p.record = sample_ram32(ram, actor + 4);
    p.records = static_cast<uint32_t>(actor + kActorSize + kTypeSize);
    p.offset = sample_ram32(ram, p.records + kRecordsSize + 2);
    return true;
}

// Right from field 120, down from 200, left from 280, up from 360, each for
// 30 fields; a dump every 40 fields, the player read at the dump after each.
TEST(SamplePlayerWalk, ThePointerWalksThePlayerInEachDirection) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "walk", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(
        folder, "walk", 441, {"--ramdump", "40", "--script", "120:R:30,200:D:30,280:L:30,360:U:30"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GE(sample_compare_saves(folder, "ram_"), 10);

    // Each phase: the axis it moves, its sign, the facing it leaves.
    struct Phase {
        int field;  // the dump read after the phase
        int dx, dy, facing;
    };
    const Phase phases[] = {{160, 6, 0, 1}, {240, 0, 5, 2}, {320, -6, 0, 3}, {400, 0, -5, 0}};
    auto at = [&](int field, Player& p) {
        char name[32];
        snprintf(name, sizeof name, "ram_%06d.bin", field);
        return find_player(sample_dump_read((fs::path(folder) / "translated" / "saves" / name).string()), p);
    };
    Player before{};
    ASSERT_TRUE(at(120, before));
    EXPECT_EQ(before.x, 100);
    EXPECT_EQ(before.y, 100);
    EXPECT_EQ(before.facing, 2) << "no step before the pointer moves";
    for (const Phase& phase : phases) {
        SCOPED_TRACE("dump " + std::to_string(phase.field));
        Player after{};
        ASSERT_TRUE(at(phase.field, after));
        const int moved_x = after.x - before.x, moved_y = after.y - before.y;
        // Only the phase's axis moves, by whole fixed steps, several of them.
        if (phase.dx) {
            EXPECT_EQ(moved_y, 0);
            EXPECT_EQ(moved_x % phase.dx, 0) << moved_x;
            EXPECT_GE(moved_x / phase.dx, 3) << moved_x;
        } else {
            EXPECT_EQ(moved_x, 0);
            EXPECT_EQ(moved_y % phase.dy, 0) << moved_y;
            EXPECT_GE(moved_y / phase.dy, 3) << moved_y;
        }
        EXPECT_EQ(after.facing, phase.facing);
        EXPECT_EQ(after.record, after.records + 72u * static_cast<uint32_t>(phase.facing));
        // The picture placed where the player stands.
        EXPECT_EQ(after.offset, static_cast<uint32_t>(after.y * 384 + after.x));
        before = after;
    }
    // After the last phase the pointer is back at rest: no more steps.
    Player last{};
    ASSERT_TRUE(at(440, last));
    EXPECT_EQ(last.x, before.x);
    EXPECT_EQ(last.y, before.y);
    test_remove_folder(folder);
}

// The buttons on the same walk: button 1 hands over to start_player_action,
// whose action then runs on (its frames are the player actor run's to
// check), button 2 alone posts request_item_screen, which stops the sound
// maps and aborts the play on its way to the item screen, which it opens;
// neither meets a stand-in within the run.
TEST(SamplePlayerWalk, TheButtonsLeaveTheWalkForTheActionOrTheSequence) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    struct Case {
        const char* script;
        bool reached_item_screen;
    };
    const Case cases[] = {{"120:1:6", false}, {"120:2:6", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string folder = test_temp_folder();
        std::string error;
        ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                             folder, "buttons", error))
            << error;
        const std::array<SampleRun, 2> runs =
            sample_run_both_modes(folder, "buttons", 200, {"--script", c.script, "--ramdump", "200"});
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            const std::string& log = runs[interpreted].log;
            EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
            EXPECT_EQ(runs[interpreted].status, 0) << log;
        }
        EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
        EXPECT_EQ(sample_compare_saves(folder, "ram_"), 1);
        // Button 2's way reaches the item screen: its record opened inside
        // plane B's picture buffer, where the entry puts it.
        const std::vector<uint8_t> ram =
            sample_dump_read((fs::path(folder) / "translated" / "saves" / "ram_000200.bin").string());
        const uint32_t game = sample_ram32(ram, 0x140028);
        ASSERT_NE(game, 0u);
        EXPECT_EQ(sample_ram32(ram, 0x14002c), c.reached_item_screen ? sample_ram32(ram, game + 166) + 65856 : 0u);
        test_remove_folder(folder);
    }
}

}  // namespace sample_player_walk_checks
}  // namespace
