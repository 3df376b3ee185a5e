// The player's set-up in a scene on the sample disc: a small driver takes
// the place of the game's start-up code, runs the start-up steps, gives the
// GameState a scene tree of its own (the player's actor, type, animation
// and global effect entries, made by this test) and the player's animation
// blocks where the scene's record puts them (eight image sets of the same
// box picture), finds the sound tables as the scene load does, calls
// setup_player_actor, puts the pointer at its rest point and arms the timer
// service as the hand-over to the player does; a cyclic alarm of its own
// runs an observer that notes the player's action and frame words whenever
// they change. The set-up relocates the blocks, faces the player down,
// links the health icons and draws the number display. The timer service
// then runs the player's list object on every tick: its erase routine
// (sprite_draw_second_source, which puts the background back in the shape
// of the box image that the buffer shows), its draw routine
// (sprite_draw_priority: the box), its strike routine (strike_scene_actor,
// over a scene without actors) and its handler, player_control_handler.
// Scripted pointer input moves the player right a little, then presses
// button 1 once: the action shows frame 0 and the action animation's three
// frames, sounds its effect and gives the walking animation back. The
// driver checks the set-up's records and the timer list and ends the run
// with the number of the first check that did not hold; translated and
// with --interp alike in log, frames and memory. The memory shows the
// action's frames in order, the player's facing and walking animation and
// the pending sound; the frames show the box (plane A at full weight, the
// box's colour loaded into the colour tables): first where the tree put
// the player only (the set-up takes the offset before it places the
// player), then at the set-up's place, (100, 80), and from the pointer's
// move on further right, never back, the first one gone once its buffer
// has been erased.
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
#include "sample/sample_tree.h"

namespace {
namespace sample_player_actor_checks {

namespace fs = std::filesystem;


constexpr int kTreeX = 7, kTreeY = 9, kWidth = 24, kHeight = 40, kPlaceX = 100, kPlaceY = 80;
constexpr int kBoxColour = 0x2A, kActionFrame = 0x40;
constexpr int kEffectOffset = 4608, kEffectSectors = 3;
constexpr int kBoxRgb[3] = {200, 120, 60};
constexpr int kFrameWidth = 768, kFrameHeight = 280, kFirstLine = 20;  // a frame's lines from 20 show the plane

// A colour of plane A at full weight as a frame shows it: each channel v
// at v - 16 over the black level, held to 0-239 and stretched to 0-255.
uint32_t shown(const int (&rgb)[3]) {
    return sample_shown_colour(static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 |
                               static_cast<uint32_t>(rgb[2]));
}

// Where a frame shows the box: the smallest rectangle of plane pixels (x,
// y) whose frame pixels have the box's colour, within the half of the
// plane left (or right) of x = 64.
struct Seen {
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1, pixels = 0;
};
Seen box_seen(const std::vector<uint32_t>& picture, bool right_half) {
    Seen seen;
    const uint32_t colour = shown(kBoxRgb);
    for (int y = 0; y < kFrameHeight; y++)
        for (int x = 0; x < 384; x++) {
            if ((x >= 64) != right_half || (picture[y * kFrameWidth + 2 * x] & 0xFFFFFF) != colour) continue;
            seen.left = std::min(seen.left, x);
            seen.right = std::max(seen.right, x);
            seen.top = std::min(seen.top, y);
            seen.bottom = std::max(seen.bottom, y);
            seen.pixels++;
        }
    return seen;
}

std::vector<uint8_t> be(std::initializer_list<std::pair<int, int>> fields, size_t size) {
    std::vector<uint8_t> bytes(size);
    for (const auto& [offset, value] : fields) {
        bytes[offset] = static_cast<uint8_t>(value >> 8);
        bytes[offset + 1] = static_cast<uint8_t>(value);
    }
    return bytes;
}

// The scene tree: "player" (an actor at kTreeX, kTreeY), "ptype" (its
// type, kWidth by kHeight) and "panims" (eight animations, the one shown
// with one strike point).
// The player's animation blocks as the scene's record brings them: three
// levels of offset tables {u32 count, u32 0, count offsets from the
// table's own start}: the one type, its eight animations' image sets, and
// in each set 128 images, all the box: kWidth by kHeight of kBoxColour as a
// run list (a header long, per line a skip and a count of longs, an ending
// 0).
std::vector<uint8_t> animation_blocks() {
    std::vector<uint8_t> b;
    auto put32 = [&](uint32_t v) {
        for (int k = 3; k >= 0; k--) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    auto put16 = [&](uint32_t v) {
        b.push_back(static_cast<uint8_t>(v >> 8));
        b.push_back(static_cast<uint8_t>(v));
    };
    constexpr uint32_t kSets = 8, kImages = 128, kTop = 0, kSecond = 12, kSetSize = 8 + 4 * kImages;
    constexpr uint32_t kFirstSet = kSecond + 8 + 4 * kSets, kRuns = kFirstSet + kSets * kSetSize;
    put32(1), put32(0), put32(kSecond - kTop);
    put32(kSets), put32(0);
    for (uint32_t j = 0; j < kSets; j++) put32(kFirstSet + j * kSetSize - kSecond);
    for (uint32_t j = 0; j < kSets; j++) {
        const uint32_t set = kFirstSet + j * kSetSize;
        put32(kImages), put32(0);
        for (uint32_t i = 0; i < kImages; i++) put32(kRuns - set);
    }
    put32(0);
    for (int y = 0; y < kHeight; y++) {
        put16(y ? 384 - kWidth : 0), put16(kWidth / 4);
        for (int x = 0; x < kWidth; x++) b.push_back(kBoxColour);
    }
    put32(0);
    return b;
}

std::string blocks_source() {
    const std::vector<uint8_t> bytes = animation_blocks();
    std::string s = "        .equ    BLOCKS_SIZE, " + std::to_string(bytes.size()) + "\nblocks:\n";
    for (size_t i = 0; i < bytes.size(); i += 16) {
        s += "        .byte   ";
        for (size_t k = i; k < bytes.size() && k < i + 16; k++) s += (k > i ? "," : "") + std::to_string(bytes[k]);
        s += "\n";
    }
    return s;
}

std::string tree_source() {
    const std::vector<uint8_t> actor = be({{44, kTreeX}, {46, kTreeY}}, 54);
    const std::vector<uint8_t> type = be({{0, kHeight}, {2, kWidth}, {4, 8}}, 96);
    std::vector<uint8_t> anims(8 * 72);
    for (int n = 0; n < 8; n++) {
        anims[72 * n + 22 + 1] = 1;   // one strike point
        anims[72 * n + 36 + 1] = 12;  // at (12, 20)
        anims[72 * n + 38 + 1] = 20;
    }
    // the action of facing right, the way the player walks before it acts
    for (int s = 1; s < 4; s++) anims[72 * (4 + 1) + s] = static_cast<uint8_t>(kActionFrame + s);
    // The global effect table: entry 0, the action's sound, kEffectSectors
    // sectors from kEffectOffset in the effect bank.
    std::vector<uint8_t> effects(12);
    effects[2] = kEffectOffset >> 8;
    effects[3] = kEffectOffset & 0xFF;
    effects[5] = kEffectSectors;
    const std::vector<uint8_t> bytes = sample_tree_bytes(sample_tree_group({
        {"player", sample_tree_reference(actor)},
        {"ptype", sample_tree_reference(type)},
        {"panims", sample_tree_reference(anims)},
        {"effect", sample_tree_reference(effects)},
    }));
    std::string s = "        .balign 4\ntree:\n";
    for (size_t i = 0; i < bytes.size(); i += 16) {
        s += "        .byte   ";
        for (size_t k = i; k < bytes.size() && k < i + 16; k++) s += (k > i ? "," : "") + std::to_string(bytes[k]);
        s += "\n";
    }
    return s;
}

const char* const kDriver = R"(
        .include "startup_steps.inc"
        .equ    timer_service_arm, 0x117264
        .equ    resolve_entry_tree, 0x115e04
        .equ    setup_player_actor, 0x105158
        .equ    find_effect_table, 0x1076e8
        .equ    actor_screen_offset, 0x110d92
        .equ    start_player_action, 0x105412
        .equ    step_player_action, 0x1053b0
        .equ    allocate_signal_codes, 0x11a162
        .equ    set_signal_group_handler, 0x11a29a
        .equ    drv_pt_pos, 0x11b54e
        .equ    GAME_STATE, 0x140028
        .equ    REST_CELL, 0x140cd0

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_DISPLAY
        SHOW_CURRENT_SETS               | the current sets shown, as the game's start-up play does
        move.l  a2,-(a7)                | plane A at full weight
        pea     63.w
        moveq   #0,d1
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d0
        jsr     0x11398c
        addq.l  #8,a7
        pea     box_rgb                 | the box's colour in both planes' tables
        pea     1.w
        pea     COLOUR.w
        move.w  14(a2),d0
        lsl.w   #3,d0
        move.l  32(a2,d0.w),-(a7)
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  16(a2,d0.w),d1
        move.l  8(a2),d0
        jsr     0x102672
        lea     16(a7),a7
        STARTUP_DEVICES
        jsr     open_data_files
        move.l  #384*240,d0             | the background the erase copies from: colour 0
        OS9     0x28
        bcs.w   failed
        move.l  a2,d7
        movea.l GAME_STATE,a2
        move.l  d7,4792(a2)
        movea.l d7,a0
        move.w  #384*240/4-1,d0
1:      clr.l   (a0)+
        dbra    d0,1b
        lea     blocks,a0               | the player's animation blocks where the scene's record puts them
        movea.l 5084(a2),a1
        move.w  #BLOCKS_SIZE-1,d0
1:      move.b  (a0)+,(a1)+
        dbra    d0,1b
        lea     tree,a0                 | the scene's tree, resolved as the scene load does
        move.l  a0,4868(a2)
        move.l  a0,d0
        jsr     resolve_entry_tree
        jsr     find_effect_table       | the sound tables, as the scene load finds them
        move.l  #progress,6908(a2)
        move.w  #1,progress+2           | the basic action there
        move.w  #60,5106(a2)
        move.w  #30,5566(a2)
        move.w  #28,5568(a2)
        clr.w   5012(a2)
        clr.l   6788(a2)                | a scene without actors
        clr.w   6796(a2)
        lea     7852(a2),a0             | the status and digit records: no routines
        moveq   #59,d0
1:      clr.b   (a0)+
        dbf     d0,1b
        lea     7912(a2),a0
        move.w  #179,d0
1:      clr.b   (a0)+
        dbf     d0,1b
        movea.l 178(a2),a0              | the timer list as the start-up leaves it
        move.l  24(a0),list_last
        jsr     setup_player_actor
        movea.l 5018(a2),a3             | the player
        movea.l 12(a3),a4               | its list object
        lea     5022(a2),a0
        cmpa.l  a0,a4
        CHECK   1
        cmpi.w  #PLACE_X,44(a3)
        CHECK   2
        cmpi.w  #PLACE_Y,46(a3)
        CHECK   3
        cmpi.l  #TREE_OFFSET,2(a4)      | the offset taken before the player was placed
        CHECK   4
        cmpi.w  #60,34(a3)
        CHECK   5
        movea.l (a3),a0                 | its type
        cmpi.w  #30,18(a0)
        CHECK   6
        cmpi.w  #28,16(a0)
        CHECK   7
        cmpi.w  #384-WIDTH,5590(a2)
        CHECK   8
        cmpi.w  #240-HEIGHT,5592(a2)
        CHECK   9
        move.l  REST_CELL,d0
        cmp.l   5594(a2),d0
        CHECK   10
        cmpi.w  #0,6904(a2)             | the basic action selected
        CHECK   11
        move.l  list_last,d0            | the list: what was there, then the player's object,
        cmp.l   56(a4),d0               | the status record, the three digit records
        CHECK   12
        lea     7122(a2),a1             | and last the three health icons of 60 hit points
        movea.l 178(a2),a0
        cmpa.l  24(a0),a1
        CHECK   13
        cmpi.w  #3,7850(a2)
        CHECK   13
        cmpi.w  #1,(a4)
        CHECK   14
        moveq   #1,d0                   | 15: the observer's signal code, its group handled by it
        jsr     allocate_signal_codes
        andi.l  #0xffff,d0
        move.l  d0,d7
        cmpi.l  #0xffff,d0
        sne     d2
        cmpi.b  #0xff,d2
        CHECK   15
        clr.l   -(a7)
        clr.l   -(a7)
        move.l  #observe,d1
        jsr     set_signal_group_handler
        addq.l  #8,a7
        tst.l   d0
        CHECK   16
        moveq   #0,d0                   | 17: its alarm, every tick
        moveq   #2,d1
        move.l  d7,d2
        moveq   #1,d3
        OS9     0x56
        scs     d2
        tst.b   d2
        CHECK   17
        movea.l GAME_STATE,a2
        move.l  #30,-(a7)               | the pointer at its rest point
        moveq   #30,d1
        move.l  8(a2),d0
        jsr     drv_pt_pos
        addq.l  #4,a7
        clr.l   -(a7)                   | armed as the hand-over to the player does
        clr.l   -(a7)
        clr.l   -(a7)
        clr.l   -(a7)
        moveq   #6,d1
        move.l  178(a2),d0
        jsr     timer_service_arm
        lea     16(a7),a7
        rts

| Posted by the signal dispatcher at every tick: the action word and the
| frame word of the player's object noted whenever either changes.
observe:
        movem.l d0-d1/a0-a2,-(a7)
        movea.l GAME_STATE,a2
        move.w  5100(a2),d0
        swap    d0
        move.w  5022+38(a2),d0
        cmp.l   noted_last,d0
        beq.s   9f
        move.l  d0,noted_last
        move.w  noted_count,d1
        cmpi.w  #NOTES,d1
        bhs.s   9f
        lsl.w   #2,d1
        lea     notes,a0
        move.l  d0,0(a0,d1.w)
        addq.w  #1,noted_count
9:      movem.l (a7)+,d0-d1/a0-a2
        rts

        .even
        .equ    NOTES, 32
noted_last:     .long   -1
        .ascii  "ACTIONNOTES....."      | the test finds the notes after this
noted_count:    .word   0
notes:          .fill   NOTES, 4, 0
list_last:      .long   0
progress:       .fill   300, 1, 0
box_rgb:        .byte   BOX_R, BOX_G, BOX_B
        .even
)";

// The pointer held right a little (the player steps right from the set-up's
// place), then button 1 pressed once (the action).
constexpr char kScript[] = "40:R:6,120:1:6";
constexpr int kFields = 300, kPointerMoves = 40;

TEST(SamplePlayerActor, SetUpPlayerIsDrawnAtItsPlaceActsAndStrikesAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    const std::string driver = "        .equ    TREE_OFFSET, " + std::to_string(kTreeY * 384 + kTreeX) +
                               "\n        .equ    PLACE_OFFSET, " + std::to_string(kPlaceY * 384 + kPlaceX) +
                               "\n        .equ    PLACE_X, " + std::to_string(kPlaceX) +
                               "\n        .equ    PLACE_Y, " + std::to_string(kPlaceY) +
                               "\n        .equ    WIDTH, " + std::to_string(kWidth) +
                               "\n        .equ    HEIGHT, " + std::to_string(kHeight) +
                               "\n        .equ    COLOUR, " + std::to_string(kBoxColour) +
                               "\n        .equ    ACTION_FRAME, " + std::to_string(kActionFrame) +
                               "\n        .equ    EFFECT_OFFSET, " + std::to_string(kEffectOffset) +
                               "\n        .equ    EFFECT_SECTORS, " + std::to_string(kEffectSectors) +
                               "\n        .equ    BOX_R, " + std::to_string(kBoxRgb[0]) +
                               "\n        .equ    BOX_G, " + std::to_string(kBoxRgb[1]) +
                               "\n        .equ    BOX_B, " + std::to_string(kBoxRgb[2]) + "\n" + kDriver +
                               tree_source() + blocks_source();
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver,
                                         folder, "actor", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(
        folder, "actor", kFields, {"--ramdump", "5", "--dump", "1", "--script", kScript});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        EXPECT_EQ(runs[interpreted].status, 0) << runs[interpreted].log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    const int compared = sample_compare_saves(folder, "ram_") + sample_compare_saves(folder, "frame_");
    EXPECT_GE(compared, 20);
    const fs::path saves = fs::path(folder) / "translated" / "saves";

    int final_x = 0;
    // The last memory: the action's frames as the observer noted them (the
    // action word and the frame word, whenever either changed): frame 0
    // and the action animation's three while the action runs, then the
    // action over with its last frame kept; the walking animation of the
    // player's facing (right, its steps') back; the action's sound pending.
    {
        const std::vector<std::string> dumps = sample_dump_names(saves.string(), "ram_");
        ASSERT_FALSE(dumps.empty());
        const std::vector<uint8_t> ram = sample_dump_read((saves / dumps.back()).string());
        const std::string text(ram.begin(), ram.end());
        const size_t at = text.find("ACTIONNOTES.....");
        ASSERT_NE(at, std::string::npos);
        const int count = sample_ram16(ram, at + 16);
        std::vector<std::pair<int, int>> during;
        int after = -1;
        for (int k = 0; k < count; k++) {
            const int action = sample_ram16(ram, at + 18 + 4 * k), frame = sample_ram16(ram, at + 20 + 4 * k);
            if (action == 1) during.push_back({action, frame});
            else if (!during.empty() && after < 0) after = frame;
        }
        const std::vector<std::pair<int, int>> expected = {
            {1, 0}, {1, kActionFrame + 1}, {1, kActionFrame + 2}, {1, kActionFrame + 3}};
        EXPECT_EQ(during, expected);
        EXPECT_EQ(after, kActionFrame + 3);
        const uint32_t game = sample_ram32(ram, 0x140028), player = sample_ram32(ram, game + 5018);
        ASSERT_NE(player, 0u);
        EXPECT_EQ(sample_ram16(ram, player + 24), 1);
        EXPECT_EQ(sample_ram16(ram, player + 46), kPlaceY);
        final_x = sample_ram16(ram, player + 44);
        EXPECT_EQ(sample_ram32(ram, player + 4), sample_ram32(ram, sample_ram32(ram, player) + 6) + 72);
        EXPECT_EQ(sample_ram16(ram, game + 5100), 0);
        EXPECT_EQ(sample_ram32(ram, game + 6978), sample_ram32(ram, game + 6954) + kEffectOffset);
        EXPECT_EQ(ram.at(game + 6982), kEffectSectors);
    }

    // Field by field: no box before the first tick; the first one drawn
    // where the tree put the player (its lines above the plane's first
    // shown line cut off), alone; from then on the box at (100, 80) whole,
    // in every frame, with the first one in the frames of its buffer until
    // that buffer's next erase, and never again after.
    const std::vector<std::string> names = sample_dump_names(saves.string(), "frame_");
    bool tree_seen = false, place_seen = false, tree_gone = false;
    int last_left = kPlaceX;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::vector<uint32_t> picture;
        ASSERT_TRUE(sample_dump_picture((saves / name).string(), picture, error)) << error;
        const Seen first = box_seen(picture, false), place = box_seen(picture, true);
        if (first.pixels) {
            EXPECT_FALSE(tree_gone) << "the first box back after its erase";
            EXPECT_EQ(first.left, kTreeX);
            EXPECT_EQ(first.right, kTreeX + kWidth - 1);
            EXPECT_EQ(first.top, kFirstLine);
            EXPECT_EQ(first.bottom, kTreeY + kHeight - 1);
            EXPECT_EQ(first.pixels, kWidth * (kTreeY + kHeight - kFirstLine));
            tree_seen = true;
        } else if (tree_seen) {
            tree_gone = true;
        }
        if (place.pixels) {
            EXPECT_TRUE(tree_seen);
            // at the set-up's place until the pointer moves, then steps right
            // (by the inertia table's steps), never back
            if (std::stoi(name.substr(6, 6)) <= kPointerMoves) {
                EXPECT_EQ(place.left, kPlaceX);
            }
            EXPECT_GE(place.left, last_left);
            last_left = place.left;
            EXPECT_EQ(place.right, place.left + kWidth - 1);
            EXPECT_EQ(place.top, kPlaceY);
            EXPECT_EQ(place.bottom, kPlaceY + kHeight - 1);
            EXPECT_EQ(place.pixels, kWidth * kHeight);
            place_seen = true;
        } else {
            EXPECT_FALSE(place_seen) << "the box at its place gone again";
        }
    }
    EXPECT_TRUE(tree_seen);
    EXPECT_TRUE(place_seen);
    EXPECT_GT(last_left, kPlaceX) << "the player stepped right";
    EXPECT_EQ(last_left, final_x);
    EXPECT_TRUE(tree_gone) << "the first box erased";
    test_remove_folder(folder);
}

}  // namespace sample_player_actor_checks
}  // namespace
