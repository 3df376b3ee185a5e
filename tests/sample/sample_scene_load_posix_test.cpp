// A scene loaded on the sample disc from its main record into the scene:
// a small driver takes the place of the game's start-up code, runs the
// start-up steps, leaves the slot arrays, the effect table and sound map
// 1's coding as an earlier scene would, and posts start_disc_play_for_scene
// as the choice screen does. The scene's record plays from stream 0 into
// the game's buffers, its end posts load_scene_sequence, which rebuilds the
// scene (the player set up, the sound tables found, the slot arrays reset)
// and plays the three stream directories in turn (scene_load_step_2,
// scene_load_step_3, scene_load_finish), whose last end posts the scene
// change, which enters the scene. The directory plays are play control's
// own, with the play library, the CD file manager and the directory reader,
// and the driver notes each one's block at its end of record. At the last
// directory's end of record the driver checks the audio and data buffers
// against the sums of the bytes this test put in each fill, the status
// display's four blocks relocated where the record put them, the three
// directories' plays in order and the first two read into their stream
// records, stream 4 as the scene directory, plane A's image record and the
// signal line, the input object's long cleared, the pickups' entry found
// in the record's tree, the player set up under its control handler, sound
// map 1's coding, the effect table found in the record's tree,
// and every slot of both arrays free. The run ends with the number of the
// first check that did not hold; otherwise it goes on into the scene, which
// the memory shows entered under the loaded name, the player in control.
// Translated and with --interp alike in log, frames and memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_animation_check.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_scripts.h"

namespace {
namespace sample_scene_load_checks {

// Check 26 reads the sample tree's first effect as one sector long.
static_assert(kSampleEffectSectors == 1);

const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    set_play_entry, 0x114bea
        .equ    set_play_request, 0x114c64
        .equ    prepare_stream_play, 0x115c48
        .equ    start_stream_play, 0x114aa8
        .equ    read_stream_directory, 0x115606
        .equ    start_disc_play_for_scene, 0x1089d4
        .equ    scene_load_finish, 0x10849e
        .equ    scene_load_step_3, 0x1084ca
        .equ    scene_load_step_2, 0x108504
        .equ    DIR2, 0x108cb3
        .equ    DIR4, 0x108cae
        .equ    DIR3, 0x108ca9

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS
        move.l  #end_of_record,0x1411d0 | the records noted on the way to play control
        lea     scene_name,a0           | the scene the change is for
        lea     4856(a2),a1
1:      move.b  (a0)+,(a1)+
        bne.s   1b
        move.l  #input,6780(a2)
        move.l  #0xdeadbeef,input+26
        move.l  #0x5a5a0001,6400(a2)    | what an earlier play left
        clr.w   5012(a2)                | the scene's name as it is
        move.w  #60,5106(a2)            | the player's full hit points, as a new game has them
        move.l  #0x5a5a0002,6938(a2)    | an earlier scene's effect table
        movea.l 6946(a2),a0             | sound map 1 in another coding
        move.b  #0x02,30(a0)
        lea     5120(a2),a0             | both slot arrays in use
        bsr.w   use_slots
        lea     8536(a2),a0
        bsr.w   use_slots
        tst.l   6424(a2)                | 1: the directories' buffers allocated
        seq     d2
        tst.b   d2
        CHECK   1
        tst.l   6428(a2)
        seq     d2
        tst.b   d2
        CHECK   1
        tst.l   6436(a2)
        seq     d2
        tst.b   d2
        CHECK   1
        clr.l   -(a7)                   | as the choice screen posts it
        move.l  #start_disc_play_for_scene,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        moveq   #0,d0
        rts

| The eight 54-byte slots at A0 marked in use, each with an object.
use_slots:
        moveq   #8-1,d0
1:      move.w  #1,38(a0)
        move.l  #0x5a5a0003,12(a0)
        lea     54(a0),a0
        dbra    d0,1b
        rts

| The play library's end of record: counted, and at a directory play's
| end (the trampoline in the handler slot) the directory load's block noted
| in `plays`; at the last directory's, the scene checked; then play
| control's own callback.
end_of_record:
        addq.l  #1,records
        movem.l a0/a2-a3,-(a7)
        movea.l GAME_STATE,a2
        cmpi.l  #0x10c67e,6396(a2)      | play_handler_trampoline
        bne.s   1f
        movea.l plays_next,a3
        cmpa.l  #plays+3*20,a3
        bhs.s   1f
        lea     0x140034,a0             | buffer, routine, argument, stream record, name
        move.l  16(a0),(a3)+            | the name
        move.l  12(a0),(a3)+            | the stream record
        move.l  4(a0),(a3)+             | the routine
        move.l  8(a0),(a3)+             | its argument
        move.l  (a0),(a3)+              | the buffer
        move.l  a3,plays_next
        cmpi.l  #4,records              | the record's end and three directories'
        bne.s   1f
        bsr.w   check_scene
1:      movem.l (a7)+,a0/a2-a3
        jmp     0x10c76a                | post_play_end_handler

| The scene as the load leaves it for the change.
check_scene:
        movem.l d0-d7/a0-a5,-(a7)
        movea.l GAME_STATE,a2
        lea     plays,a3                | 12: the three directories in order
        lea     expected_plays,a4
        moveq   #3-1,d4
1:      moveq   #4-1,d3
2:      move.l  (a3)+,d0
        move.l  (a4)+,d1
        bpl.s   3f
        andi.l  #0xffff,d1              | a GameState offset
        add.l   a2,d1
3:      cmp.l   d0,d1
        dbne    d3,2b
        bne.s   4f
        addq.l  #4,a3                   | the buffer: checked below
        dbra    d4,1b
        moveq   #0,d0
4:      CHECK   12
        lea     plays,a3                | 13: each into its own buffer
        move.l  16(a3),d0
        cmp.l   6428(a2),d0
        CHECK   13
        move.l  36(a3),d0
        cmp.l   6436(a2),d0
        CHECK   13
        move.l  56(a3),d0
        cmp.l   6424(a2),d0
        CHECK   13
        lea     6324(a2),a0             | 14: stream 4 the scene directory
        cmpa.l  6392(a2),a0
        CHECK   14
        cmpi.l  #STREAM2_ITEMS,6256+8(a2)   | 15: the directories' entries
        CHECK   15
        cmpi.l  #STREAM4_ITEMS,6324+8(a2)
        CHECK   15
        cmpi.w  #478,80(a2)             | 16: the signal's line
        CHECK   16
        move.l  162(a2),d0              | 17: plane A's image its picture
        cmp.l   86(a2),d0
        CHECK   17
        tst.l   90(a2)
        CHECK   17
        tst.l   input+26                | 18: the input object's long cleared
        CHECK   18
        move.l  5018(a2),d0             | 19: the player set up, under its control handler
        seq     d2
        tst.b   d2
        CHECK   19
        movea.l d0,a0
        movea.l 12(a0),a0
        cmpi.l  #0x104b84,26(a0)
        CHECK   19
        movea.l 6946(a2),a0             | 25: sound map 1 stereo, 18.9 kHz, 4 bits
        cmpi.b  #0x45,30(a0)
        CHECK   25
        move.l  6938(a2),d0             | 26: the effect table found in the
        sub.l   4868(a2),d0             | record's tree, its first effect
        cmpi.l  #2048,d0                | one sector long
        scc     d2
        tst.b   d2
        CHECK   26
        movea.l 6938(a2),a0
        cmpi.b  #1,5(a0)
        CHECK   26
        lea     5120(a2),a0             | 27: every slot of both arrays free
        bsr.w   slots_free
        CHECK   27
        lea     8536(a2),a0
        bsr.w   slots_free
        CHECK   27
        lea     fills,a4                | 22-23: the audio and data buffers hold their fills
        lea     sums,a3
        moveq   #2-1,d5
1:      move.w  (a4)+,d0
        movea.l 0(a2,d0.w),a0
        move.w  (a4)+,d4
        moveq   #0,d2
        moveq   #0,d3
2:      move.b  (a0)+,d3
        add.l   d3,d2
        subq.w  #1,d4
        bne.s   2b
        cmp.l   (a3)+,d2
        dbne    d5,1b
        beq.s   3f
        moveq   #22+1,d1                | 22 + k: fill k did not hold its bytes
        sub.l   d5,d1
        bra.w   failed
3:
        move.l  8100(a2),d0             | 30: the pickups' type entry found in
        sub.l   4868(a2),d0             | the record's tree
        cmpi.l  #2048,d0
        scc     d2
        tst.b   d2
        CHECK   30
        lea     blocks,a4               | 40-43: the status display's four blocks
        moveq   #0,d5                   | relocated, fill k into its buffer
1:      move.w  (a4)+,d0
        movea.l 0(a2,d0.w),a0
        moveq   #40,d1
        add.l   d5,d1
        cmpi.l  #ENTRIES,(a0)
        bne.w   failed
        lea     8(a0),a1
        cmpa.l  4(a0),a1
        bne.w   failed
        moveq   #ENTRIES-1,d3
2:      move.l  a0,d0
        add.w   (a4)+,d0
        cmp.l   (a1)+,d0
        dbne    d3,2b
        bne.w   failed
        addq.l  #1,d5
        cmpi.l  #4,d5
        bne.s   1b
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        movem.l (a7)+,d0-d7/a0-a5
        rts

| Z set when none of the eight slots at A0 is in use or holds an object.
slots_free:
        moveq   #8-1,d0
1:      tst.w   38(a0)
        bne.s   2f
        tst.l   12(a0)
        bne.s   2f
        lea     54(a0),a0
        dbra    d0,1b
        moveq   #0,d0
2:      rts

        .even
| The record's buffers in play order: the audio fill and the last data
| fill (GameState offset of the buffer's long, bytes). The tree is resolved
| in place and checked by what was found in it, the video fills' blocks and
| the player's animation blocks by their relocation.
fills:
        .word   6954, 2304
        .word   6974, 2048
| Each directory play: its name, its stream record (a GameState offset,
| marked by the top bit), the routine posted after it, its argument.
expected_plays:
        .long   DIR2, 0x80000000+6256, scene_load_step_2, 0
        .long   DIR4, 0x80000000+6324, scene_load_step_3, 0
        .long   DIR3, 0x80000000+6290, scene_load_finish, 0
plays_next:     .long   plays
plays:          .space  3*20
records:        .long   0
input:          .space  64
done:   .ascii  "scene load: from the main record to the scene change, every check held\r"
scene_name:     .asciz  "s0507"
        .even
)";

// The seeded bytes of the description's pattern:SEED, `size` of them: a
// linear congruential sequence of its own, top byte each step.
std::vector<uint8_t> pattern(int seed, size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 0x9E3779B9u * static_cast<uint32_t>(seed + 1);
    for (uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

// The first video list's buffers (GameState offsets) in fill order.
constexpr int kVideoBuffers[4] = {7842, 5110, 5624, 7846};

uint32_t sum(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    uint32_t total = 0;
    for (size_t i = from; i < from + count; i++) total += i < bytes.size() ? bytes[i] : 0;
    return total;
}

size_t items_of(const SampleDiscDescription& description, const std::string& stream) {
    for (const SampleStream& s : description.streams)
        if (s.name == stream) return s.items.size();
    return 0;
}

std::string driver_source(const SampleDiscDescription& description) {
    const std::vector<uint8_t> audio = pattern(10, 2304), data = pattern(11, 2048);
    const std::vector<uint8_t> tree = sample_scene_tree();
    EXPECT_LE(tree.size(), kSampleSceneTreeRoom);
    std::vector<uint32_t> sums;
    sums.push_back(sum(audio, 0, 2304));
    sums.push_back(sum(data, 0, 2048));
    std::string blocks = "blocks:\n";
    for (int f = 0; f < 4; f++) {
        blocks += "        .word   " + std::to_string(kVideoBuffers[f]);
        for (uint32_t k = 0; k < kSampleOffsetEntries; k++)
            blocks += ", " + std::to_string(sample_offset_entry(f, static_cast<int>(k)));
        blocks += "\n";
    }
    std::string source = "        .equ    ENTRIES, " + std::to_string(kSampleOffsetEntries) + "\n" +
                         "        .equ    STREAM2_ITEMS, " + std::to_string(items_of(description, "stream2")) + "\n" +
                         "        .equ    STREAM4_ITEMS, " + std::to_string(items_of(description, "stream4")) + "\n" +
                         kDriver + "sums:   .long   ";
    for (size_t i = 0; i < sums.size(); i++) source += std::to_string(sums[i]) + (i + 1 < sums.size() ? ", " : "\n");
    return source + blocks;
}

constexpr int kFields = 301;

TEST(SampleSceneLoad, SceneLoadsFromItsRecordToTheSceneChangeAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    const SampleDiscDescription description = sample_read_description(sample_description_path());
    ASSERT_GT(items_of(description, "stream2"), 0u);
    ASSERT_GT(items_of(description, "stream4"), 0u);
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(description, driver_source(description), folder, "sceneload", error))
        << error;

    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "sceneload", kFields, {"--dump", "5", "--ramdump", "5"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_EQ(log.find("FATAL"), std::string::npos) << log;
        EXPECT_NE(log.find("[console] scene load: from the main record to the scene change, every check held"),
                  std::string::npos)
            << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 0);
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 0);
    const std::string saves[2] = {sample_run_saves(folder, false), sample_run_saves(folder, true)};
    // The change entered the loaded scene under its name, the player under
    // its control handler.
    char last[32];
    std::snprintf(last, sizeof last, "ram_%06d.bin", kFields - 1);
    const std::vector<uint8_t> ram = sample_dump_read(saves[0] + "/" + last);
    const uint32_t game = sample_ram32(ram, 0x140028);
    ASSERT_NE(game, 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ram.at(game + 4780)), 5), "s0507");
    const uint32_t player = sample_ram32(ram, game + 5018);
    ASSERT_NE(player, 0u);
    EXPECT_EQ(sample_ram32(ram, sample_ram32(ram, player + 12) + 26), 0x104b84u);
    // The player's animation blocks, which the scene's record brought, set
    // up by relocation where the record put them.
    EXPECT_EQ(sample_player_animations_relocated(ram), "");
    test_remove_folder(folder);
}

}  // namespace sample_scene_load_checks
}  // namespace
