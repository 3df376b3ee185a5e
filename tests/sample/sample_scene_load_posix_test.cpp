// A scene loaded on the sample disc from its main record to the scene
// change: a small driver takes the place of the game's start-up code, runs
// the start-up steps and posts start_disc_play_for_scene as the choice
// screen does. The scene's record plays from stream 0 into the game's
// buffers, its end posts load_scene_sequence, which rebuilds the scene and
// plays the three stream directories in turn (scene_load_step_2,
// scene_load_step_3, scene_load_finish), and the scene change arrives with
// its tag and the scene's name. The routines of other parts that the chain
// calls are the driver's: counted returns for the player, the sound
// tables and the slot arrays; the directory plays are play control's own,
// with the play library, the CD file manager and the directory reader, and
// the driver notes each one's block at its end of record. At the scene
// change the driver checks
// the audio and data buffers against the sums of the bytes this test put
// in each fill, the status display's four blocks relocated where the
// record put them, the three directories read into their stream records in
// order, stream 4 as the scene directory, plane A's image record and the
// signal line, the input object's long cleared, the pickups' entry found
// in the record's tree, and each stood-in routine called as often as the
// chain calls it. The run ends with status 0 when every check held, or
// with the number of the first that did not; translated and with --interp
// alike in log, frames and memory.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_scripts.h"

namespace {
namespace sample_scene_load_checks {

namespace fs = std::filesystem;

// The routines the driver stands in for, in the order of its row.
const std::vector<uint32_t> kRedirected = {
    0x105158,  // setup_player_actor
    0x107714,  // set_sound_map_coding
    0x1076e8,  // find_effect_table
    0x111bc2,  // reset_slot54_table
    0x1022c0,  // change_scene: where the scene change arrives
};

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
        bra.w   start
        addq.l  #1,counts               | setup_player_actor
        rts
        addq.l  #1,counts+4             | set_sound_map_coding
        rts
        addq.l  #1,counts+8             | find_effect_table
        rts
        addq.l  #1,counts+12            | reset_slot54_table
        rts
        bra.w   arrived
        nop
        nop

start:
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

| The play library's end of record: counted, and at a directory play's
| end (the trampoline in the handler slot) the directory load's block noted
| in `plays`; then play control's own callback.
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
1:      movem.l (a7)+,a0/a2-a3
        jmp     0x10c76a                | post_play_end_handler

| The scene change: D0 = its tag, D1 = the scene's name.
arrived:
        movem.l d2-d7/a2-a5,-(a7)
        movea.l GAME_STATE,a2
        moveq   #4,d2                   | 10: tag 4
        cmp.l   d0,d2
        CHECK   10
        lea     4856(a2),a0             | 11: the name at +4856
        cmpa.l  d1,a0
        CHECK   11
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
        lea     counts,a0               | 19: each stood-in routine once, the
        lea     expected_counts,a1      | slot arrays' twice
        moveq   #3,d3
1:      cmpm.l  (a0)+,(a1)+
        dbne    d3,1b
        CHECK   19
        cmpi.l  #4,records              | 20: the record's end and three directories'
        CHECK   20
        tst.l   6396(a2)                | 21: no handler left behind
        CHECK   21
        lea     fills,a4                | 22-24: the audio and data buffers hold their fills
        lea     sums,a3
        moveq   #3-1,d5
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
        moveq   #22+2,d1                | 22 + k: fill k did not hold its bytes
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
        moveq   #0,d1
        OS9     0x06

        .even
| The record's buffers in play order: the audio fill and the data fills
| after the tree (GameState offset of the buffer's long, bytes). The tree is
| resolved in place and checked by what was found in it, the video fills'
| blocks by their relocation.
fills:
        .word   6954, 2304
        .word   5084, 2048, 6974, 2048
| Each directory play: its name, its stream record (a GameState offset,
| marked by the top bit), the routine posted after it, its argument.
expected_plays:
        .long   DIR2, 0x80000000+6256, scene_load_step_2, 0
        .long   DIR4, 0x80000000+6324, scene_load_step_3, 0
        .long   DIR3, 0x80000000+6290, scene_load_finish, 0
plays_next:     .long   plays
plays:          .space  3*20
counts:         .long   0, 0, 0, 0
expected_counts: .long  1, 1, 1, 2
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
    const std::vector<uint8_t> audio = pattern(10, 2304), animations = sample_player_animation_blocks(),
                               data = pattern(11, 2048);
    const std::vector<uint8_t> tree = sample_scene_scripts_tree();
    EXPECT_LE(tree.size(), 2048u);
    std::vector<uint32_t> sums;
    sums.push_back(sum(audio, 0, 2304));
    sums.push_back(sum(animations, 0, 2048));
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

TEST(SampleSceneLoad, SceneLoadsFromItsRecordToTheSceneChangeAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    const SampleDiscDescription description = sample_read_description(sample_description_path());
    ASSERT_GT(items_of(description, "stream2"), 0u);
    ASSERT_GT(items_of(description, "stream4"), 0u);
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(description, driver_source(description), SampleStackCheck::kCommonPath,
                                         folder, "sceneload", error, kRedirected))
        << error;

    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "sceneload", 300, {"--dump", "1", "--ramdump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] scene load: from the main record to the scene change, every check held"),
                  std::string::npos)
            << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    const fs::path saves[2] = {fs::path(folder) / "translated" / "saves", fs::path(folder) / "interpreted" / "saves"};
    int frames = 0, dumps = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(saves[0])) {
        const std::string name = entry.path().filename().string();
        const bool frame = name.rfind("frame_", 0) == 0, ram = name.rfind("ram_", 0) == 0;
        if (!frame && !ram) continue;
        frames += frame;
        dumps += ram;
        ASSERT_TRUE(fs::exists(saves[1] / name)) << name;
        EXPECT_TRUE(test_read_bytes(entry.path().string()) == test_read_bytes((saves[1] / name).string())) << name;
    }
    EXPECT_GT(frames, 0);
    EXPECT_GT(dumps, 0);
    test_remove_folder(folder);
}

}  // namespace sample_scene_load_checks
}  // namespace
