// Leaving the item screen on the sample disc: a small driver takes the
// place of the game's start-up code, runs the start-up steps, puts a scene
// picture of four colour bands where the scene's picture is kept and the
// scene's palette tables and music entry where the scene's resource
// binding leaves them, leaves both planes faded out with their picture
// buffers cleared (as the item screen's closing fade leaves them) and posts
// leave_item_screen as the item's play handler does. The scene's palettes
// are loaded, its picture comes back into both planes, the timer signal
// goes back to the timer service, the player's control is reinstalled and
// both planes fade in; at the end of plane B's fade
// resume_after_item_screen re-arms the timer and restarts the music: sound
// map 1 and the music's play from the scene's music entry. Both runs,
// translated and with --interp, log the same lines and leave the same
// frames and memory; the frames show the bands in the colours the palette
// tables give them, at weights rising to full.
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

namespace {
namespace sample_item_leaving_checks {

namespace fs = std::filesystem;

constexpr uint32_t kControlHandler = 0x104b84;
constexpr uint32_t kMusicEnded = 0x10798c;  // the music play's own end handler

// The scene's palette tables as the driver gives them (the loader's order:
// the whole table, then the overlays of entries 24-71, 0-7 and 8-23 over
// it) and the colour each band of the picture takes from them.
uint32_t whole_table(int e) { return static_cast<uint32_t>(e) << 16 | 64 << 8 | 200; }
uint32_t overlay_24(int e) { return 200u << 16 | static_cast<uint32_t>(e) << 8 | 30; }
uint32_t overlay_0(int e) { return static_cast<uint32_t>(50 + 20 * e) << 16 | 220 << 8 | 10; }
uint32_t overlay_8(int e) { return 180u << 16 | 30 << 8 | static_cast<uint32_t>(100 + e); }
uint32_t scene_colour(int e) {
    if (e < 8) return overlay_0(e);
    if (e < 24) return overlay_8(e);
    if (e < 72) return overlay_24(e);
    return whole_table(e);
}
// The scene's music: an item of the third stream file, eight audio sectors
// of a seeded sequence (as the disc's pattern content makes them).
constexpr int kTuneSectors = 8, kTuneSeed = 40;
constexpr uint32_t kAudioSector = 2304;
SampleItem tune_item() {
    return {"tune", 4, false,
            {{SampleKind::audio, std::vector<int>(kTuneSectors, 1), std::vector<bool>(kTuneSectors, false),
              "pattern:" + std::to_string(kTuneSeed)}}};
}
std::vector<uint8_t> tune_sectors() { return sample_pattern_bytes(kTuneSeed, kTuneSectors * kAudioSector); }

struct Band {
    int x, colour;  // a column inside the band, its colour number
};
constexpr Band kBands[] = {{50, 100}, {150, 40}, {250, 1}, {330, 12}};

std::string entries() {
    std::string s;
    for (int e = 0; e < 256; e++) s += (e ? "," : "") + std::to_string(e);
    return s;
}
const std::string kEntries = entries();

const std::string kDriver = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .include "stream_play_setup.inc"
        .equ    write_plane_image_instrs, 0x1139e4
        .equ    write_coding_method_instr, 0x113aa2
        .equ    write_plane_weight_instr, 0x11398c
        .equ    load_palette_entries, 0x102672
        .equ    leave_item_screen, 0x10a4a4

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown
        move.l  #92160,d0               | the kept scene picture: four bands of 96 columns
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   1
        move.l  a2,d7
        movea.l 0x140028,a2
        move.l  d7,4792(a2)
        movea.l d7,a0
        move.w  #240-1,d0
1:      moveq   #24-1,d1
3:      move.l  #0x64646464,(a0)+       | colour 100
        dbra    d1,3b
        moveq   #24-1,d1
4:      move.l  #0x28282828,(a0)+       | colour 40
        dbra    d1,4b
        moveq   #24-1,d1
5:      move.l  #0x01010101,(a0)+       | colour 1
        dbra    d1,5b
        moveq   #24-1,d1
6:      move.l  #0x0c0c0c0c,(a0)+       | colour 12
        dbra    d1,6b
        dbra    d0,1b
        move.l  #whole_table,4830(a2)   | the scene's palette tables and music entry, as its binding leaves them
        move.l  #overlay_0,4834(a2)
        move.l  #overlay_24,5090(a2)
        move.l  #overlay_8,6998(a2)
        move.l  #tune,4848(a2)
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
        move.l  #scene_entry,4822(a2)   | no colour cycling
        move.l  #player,5018(a2)
        move.w  #60,5106(a2)
        move.l  #input,6780(a2)
        clr.w   6984(a2)                | no music change under way
        STREAM_PLAY directory, 2048.w, directory_played, #directory_name, 2, 3 | stream 2's directory, where the music is: one data fill
        rts

| Posted at the directory's end of record: the directory read, then the
| item's play taken as ended.
directory_played:
        movem.l d2-d7/a2-a5,-(a7)
        movea.l 0x140028,a2
        lea     6256(a2),a0
        move.l  a0,d0
        move.l  #directory,d1
        jsr     read_stream_directory
        tst.l   d0                      | 4: stream 2's directory read
        CHECK   4
        clr.l   -(a7)
        move.l  #leave_item_screen,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        movem.l (a7)+,d2-d7/a2-a5
        rts

tune:   .asciz  "tune"
directory_name: .asciz  "dir2"
        .even
directory:      .fill   2048, 1, 0

| The palette tables: the whole table and two overlays after a 4-byte
| header, the overlay of entries 0-7 without one.
        .even
whole_table:
        .long   0
        .irp    e,)" + kEntries + R"(
        .byte   \e, 64, 200
        .endr
overlay_24:
        .long   0
        .irp    e,)" + kEntries + R"(
        .ifge   \e-24
        .iflt   \e-72
        .byte   200, \e, 30
        .endif
        .endif
        .endr
overlay_0:
        .irp    e,0,1,2,3,4,5,6,7
        .byte   50+20*\e, 220, 10
        .endr
overlay_8:
        .long   0
        .irp    e,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23
        .byte   180, 30, 100+\e
        .endr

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




// The weight at which the middle of the frame `name` shows colour 1, or -1
// (the colour 0 of a cleared buffer included).
int frame_weight(const fs::path& saves, const std::string& name) {
    return sample_frame_weight((saves / name).string(), scene_colour(1));
}

TEST(SampleItemLeaving, TheSceneComesBackAndFadesInAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    SampleDiscDescription description = sample_read_description(sample_description_path());
    description.streams[2].items.push_back(tune_item());
    ASSERT_TRUE(sample_write_driver_disc(description, kDriver,
                                         folder, "leaving", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "leaving", 150, {"--dump", "1", "--ramdump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_EQ(log.find("real-time play of"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 5);
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 5);

    // The frames from the first that shows the scene: colour 1 at weights
    // that never fall, rising by the fade's step of 6 a field, from below
    // full to full.
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    std::vector<int> weights;
    for (const std::string& name : sample_dump_names(saves.string(), "frame_")) {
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

    // The last frame: each band in its colour from the scene's tables.
    const std::vector<std::string> frames = sample_dump_names(saves.string(), "frame_");
    std::vector<uint32_t> picture;
    ASSERT_TRUE(sample_dump_picture((saves / frames.back()).string(), picture, error)) << error;
    for (const Band& band : kBands)
        EXPECT_EQ(picture[(20 + 120) * 768 + 2 * band.x] & 0xFFFFFF, sample_shown_colour(scene_colour(band.colour)))
            << "colour " << band.colour;

    // The last memory: both planes at full weight, the player's control
    // reinstalled, the input object's and the player's state cleared.
    const std::vector<std::string> rams = sample_dump_names(saves.string(), "ram_");
    ASSERT_FALSE(rams.empty());
    const std::vector<uint8_t> ram = sample_dump_read((saves / rams.back()).string());
    const uint32_t game = sample_ram32(ram, 0x140028);
    ASSERT_NE(game, 0u);
    EXPECT_EQ(sample_ram16(ram, game + 100), 63);
    EXPECT_EQ(sample_ram16(ram, game + 140), 63);
    const uint32_t player = sample_ram32(ram, game + 5018);
    EXPECT_EQ(sample_ram32(ram, sample_ram32(ram, player + 12) + 26), kControlHandler);
    // The music restarted: its play from the scene's music entry under way,
    // with its own end handler.
    EXPECT_EQ(sample_ram32(ram, game + 6396), kMusicEnded);
    const uint32_t tune = sample_ram32(ram, game + 6400);
    ASSERT_EQ(tune, sample_ram32(ram, game + 4848));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ram[tune]), 5), std::string("tune", 5));
    // Each slot of the music's ring holds one of the tune's sectors.
    const std::vector<uint8_t> tune_bytes = tune_sectors();
    const uint32_t ring = sample_ram32(ram, game + 6970);
    ASSERT_NE(ring, 0u);
    ASSERT_LE(ring + 5 * kAudioSector, ram.size());
    for (uint32_t slot = 0; slot < 5; slot++) {
        bool found = false;
        for (int sector = 0; sector < kTuneSectors && !found; sector++)
            found = std::equal(ram.begin() + ring + slot * kAudioSector, ram.begin() + ring + (slot + 1) * kAudioSector,
                               tune_bytes.begin() + sector * kAudioSector);
        EXPECT_TRUE(found) << "ring slot " << slot;
    }
    test_remove_folder(folder);
}

}  // namespace sample_item_leaving_checks
}  // namespace
