// Leaving the item screen on the sample disc: a small driver takes the
// place of the game's start-up code, runs the start-up steps, puts a scene
// picture all in colour 1 where the scene's picture is kept, leaves both
// planes faded out with their picture buffers cleared (as the item screen's
// closing fade leaves them) and posts leave_item_screen as the item's play
// handler does. The scene's picture comes back into both planes, the
// player's control is reinstalled and both planes fade in; at the end of
// plane B's fade resume_after_item_screen re-arms the timer and restarts
// the music, where the driver ends the run with status 0 (the music
// stream needs a disc's music). The scene's palettes (the driver loads colour 1 itself) and the
// item screen's timer signal are plain returns. Both runs, translated and
// with --interp, log the same lines and leave the same frames and memory;
// the frames show plane A's colour at weights rising to full.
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
#include "video/video_program.h"

namespace {
namespace sample_item_leaving_checks {

namespace fs = std::filesystem;

// load_scene_palettes and restore_timer_signal_handler: plain returns.
// load_scene_palettes and restore_timer_signal_handler: plain returns;
// start_audio_stream, the music's restart at the end of the leaving: the
// run's end, status 0.
const std::vector<uint32_t> kRedirected = {0x101198, 0x109a76, 0x107b7c};
constexpr uint32_t kControlHandler = 0x104b84;

const char* const kDriver = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    write_plane_image_instrs, 0x1139e4
        .equ    write_coding_method_instr, 0x113aa2
        .equ    write_plane_weight_instr, 0x11398c
        .equ    load_palette_entries, 0x102672
        .equ    leave_item_screen, 0x10a4a4

driver:
        bra.w   main
row:                                    | one entry a redirected routine, in order
        rts
        nop
        nop
        nop
        rts
        nop
        nop
        nop
        bra.w   music
        nop
        nop

music:
        moveq   #0,d1
        OS9     0x06

main:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown
        move.l  #92160,d0               | the kept scene picture: all colour 1
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   1
        move.l  a2,d7
        movea.l 0x140028,a2
        move.l  d7,4792(a2)
        movea.l d7,a0
        move.w  #92160/4-1,d0
1:      move.l  #0x01010101,(a0)+
        dbra    d0,1b
        movea.l 162(a2),a0              | both plane buffers cleared, as the item screen left them
        movea.l 166(a2),a1
        move.w  #23039,d0
2:      clr.l   (a0)+
        clr.l   (a1)+
        dbra    d0,2b
        clr.w   100(a2)                 | both planes faded out
        clr.w   140(a2)
        move.w  #63,5576(a2)            | plane B's normal weight
        move.l  166(a2),86(a2)          | plane A shows plane B's buffer until it is given back
        move.l  a2,-(a7)
        clr.l   -(a7)
        moveq   #82,d1
        add.l   a2,d1
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d0          | LCT A
        jsr     write_plane_image_instrs
        addq.l  #8,a7
        pea     3.w                     | CLUT7 on both planes
        pea     3.w
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d1
        move.l  a2,d0
        jsr     write_coding_method_instr
        addq.l  #8,a7
        move.l  a2,-(a7)
        clr.l   -(a7)                   | faded out
        moveq   #0,d1
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d0
        jsr     write_plane_weight_instr
        addq.l  #8,a7
        pea     colour
        pea     1.w
        pea     1.w
        move.w  14(a2),d0
        lsl.w   #3,d0
        move.l  32(a2,d0.w),-(a7)       | FCT B
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  16(a2,d0.w),d1          | FCT A
        move.l  8(a2),d0
        jsr     load_palette_entries
        lea     16(a7),a7
        move.l  #scene_entry,4822(a2)   | no colour cycling
        move.l  #player,5018(a2)
        move.w  #60,5106(a2)
        move.l  #input,6780(a2)
        clr.w   6984(a2)                | no music change under way
        clr.l   -(a7)                   | the item's play has ended
        move.l  #leave_item_screen,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        rts

colour: .byte   200, 100, 50            | colour 1

        .even
scene_entry:    .fill   8, 1, 0
player:         .long   0, 0, 0
                .long   player_object
                .fill   18, 1, 0
                .word   40              | +34 hit points
                .fill   18, 1, 0
player_object:  .fill   46, 1, 0
                .long   player
                .fill   10, 1, 0
input:          .fill   32, 1, 0
)";




// The weight at which the middle of the frame `name` shows colour 1
// (200, 100, 50), or -1 (the colour 0 of a cleared buffer included).
int frame_weight(const fs::path& saves, const std::string& name) {
    return sample_frame_weight((saves / name).string(), 0xC86432);
}


std::vector<std::string> saves_named(const fs::path& saves, const std::string& prefix) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(saves))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SampleItemLeaving, TheSceneComesBackAndFadesInAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         SampleStackCheck::kCommonPath, folder, "leaving", error, kRedirected))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "leaving", 600, {"--dump", "1", "--ramdump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 5);
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 5);

    // The frames from the first that shows the scene: colour 1 at weights
    // that never fall, rising by the fade's step of 6 a field, from below
    // full to full.
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    std::vector<int> weights;
    for (const std::string& name : saves_named(saves, "frame_")) {
        const int w = frame_weight(saves, name);
        if (w > 0 || !weights.empty()) weights.push_back(w);
    }
    ASSERT_GT(weights.size(), 3u);
    EXPECT_LT(weights.front(), 63);
    EXPECT_EQ(weights.back(), 63);
    EXPECT_TRUE(std::is_sorted(weights.begin(), weights.end()));
    weights.erase(std::unique(weights.begin(), weights.end()), weights.end());
    EXPECT_GT(weights.size(), 3u);
    for (size_t k = 1; k < weights.size(); k++) {
        if (weights[k] == 63) EXPECT_LE(weights[k] - weights[k - 1], 6) << k;
        else EXPECT_EQ(weights[k] - weights[k - 1], 6) << k;
    }

    // The last memory: both planes at full weight, the player's control
    // reinstalled, the input object's and the player's state cleared.
    const std::vector<std::string> rams = saves_named(saves, "ram_");
    ASSERT_FALSE(rams.empty());
    const std::vector<uint8_t> ram = test_read_bytes((saves / rams.back()).string());
    const uint32_t game = sample_ram32(ram, 0x140028);
    ASSERT_NE(game, 0u);
    EXPECT_EQ(sample_ram16(ram, game + 100), 63);
    EXPECT_EQ(sample_ram16(ram, game + 140), 63);
    const uint32_t player = sample_ram32(ram, game + 5018);
    EXPECT_EQ(sample_ram32(ram, sample_ram32(ram, player + 12) + 26), kControlHandler);
    test_remove_folder(folder);
}

}  // namespace sample_item_leaving_checks
}  // namespace
