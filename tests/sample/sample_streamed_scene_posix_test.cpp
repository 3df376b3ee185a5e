// The streamed full-screen scenes on the sample disc, end to end: a small
// driver takes the place of the game's start-up code, runs the start-up
// steps the scenes need, plays stream 1's directory from stream 0 and starts
// the ring scene as the picture scene's successor does. From there the
// scenes run on their own: the ring scene's colours load from its data
// buffer, each filled buffer becomes plane A's picture, the double buffer's
// arrival fades both planes in, the trigger sector starts plane B's scroll,
// and the end of the record fades both planes out and starts the chain: two
// scenes of two files each (colours and pictures from the first file, a
// ring of pictures from the second, fades in and out), then the chain's end:
// a third scene of DYUV pictures played into two buffers in turn, the first
// fading plane A in and each later one cross-fading to the other plane,
// faded out at its end of record, after which its successor, the saved-game
// screen, starts, plays its lead-in picture and shows the screen.
//
// Both runs, translated and with --interp, log the same lines and leave the
// same frames and memory; the frames show, at the picture's middle, the
// ring scene's pictures in the order they filled, in the colours of the
// scene's own table, at weights that rise from 0 to 63 and fall back to 0,
// and then the chain's scenes in their colours, the third one faded in and
// out, then the saved-game screen; the memory shows the scroll used up, the
// chain's words as the links left them and the saved-game screen active.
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
#include "sample/sample_pictures.h"
#include "sample/sample_save_screen.h"

namespace {
namespace sample_streamed_scene_checks {

namespace fs = std::filesystem;

constexpr int kFrameWidth = 768, kFirstLine = 20;  // display lines 20-259 show the picture
constexpr int kMiddleX = 200, kMiddleY = 120;

const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .include "startup_steps.inc"
        .include "stream_play_setup.inc"
        .equ    play_streamed_scene_ring, 0x10e822
        .equ    request_scene_skip, 0x10dd58
        .equ    post_deferred_call, 0x11a7bc
        .equ    DOUBLE_BYTES, 188160

driver:
        bra.w   main
main:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

| The start-up steps, the current sets shown, then stream 1's directory
| played from stream 0 into memory.
steps:
        STARTUP_STEPS sets=1
        STREAM_PLAY directory, 2048.w, directory_played, #directory_name, 1, 2 | the directory: one data fill
        moveq   #0,d0
        rts

| Posted at the directory's end of record: the directory read, plane B's
| double buffer taken from the system, and the ring scene started with the
| buffers of the game's.
directory_played:
        movem.l d2-d7/a2-a5,-(a7)
        movea.l GAME_STATE,a2
        lea     6222(a2),a0
        move.l  a0,d0
        move.l  #directory,d1
        jsr     read_stream_directory
        tst.l   d0                      | 3: stream 1's directory read
        CHECK   3
        move.l  #DOUBLE_BYTES,d0
        OS9     0x28                    | F$SRqMem
        scs     d2
        tst.b   d2
        CHECK   4
        move.l  a2,d7
        movea.l GAME_STATE,a2
        move.l  4830(a2),-(a7)          | the data buffer
        move.l  4796(a2),-(a7)          | video buffer 3
        move.l  4792(a2),-(a7)          | video buffer 2
        move.l  162(a2),d1              | video buffer 1: plane A's
        move.l  d7,d0                   | the double buffer
        jsr     play_streamed_scene_ring
        lea     12(a7),a7
        .if     SKIP
        clr.l   -(a7)                   | a skip asked for as soon as the scene runs,
        move.l  #request_scene_skip,d1  | both planes still at weight 0
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        .endif
        movem.l (a7)+,d2-d7/a2-a5
        rts

        .even
directory:      .fill   2048, 1, 0
directory_name: .asciz  "sdir1"
        .even
)";

// What the middle of a frame shows: the picture (from its scene's table)
// and plane A's weight, or -1 for black.
struct Seen {
    int scene, picture, weight;
};

// The candidates: each scene's pictures in its own colours at every weight
// from 1 to 63, the picture seen last tried first (a fading colour of one
// picture can be another's at another weight).
Seen identify(uint32_t pixel, const std::vector<std::pair<int, int>>& candidates, const Seen& last) {
    if (pixel == 0) return {0, 0, 0};
    std::vector<std::pair<int, int>> order = {{last.scene, last.picture}};
    order.insert(order.end(), candidates.begin(), candidates.end());
    for (const auto& [scene, picture] : order)
        for (int w = 63; w >= 1; w--)
            if (scene > 0 &&
                sample_shown_colour(sample_streamed_rgb(scene, sample_streamed_picture_colour(picture)), w) == pixel)
                return {scene, picture, w};
    return {-1, -1, -1};
}

std::string driver_source(bool skip) { return std::string("        .equ    SKIP, ") + (skip ? "1\n" : "0\n") + kDriver; }

TEST(SampleStreamedScene, RingSceneAndTheChainPlayShownAndFadedAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver_source(false),
                                         folder, "scenes", error))
        << error;
    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "scenes", 2200, {"--dump", "3", "--ramdump", "100"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_NE(log.find("reached 2200 fields"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 5);
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 200);

    // The middle of every third frame, in order.
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    std::vector<std::pair<int, int>> candidates;
    for (int p = 1; p <= 5; p++) candidates.push_back({1, p});
    std::vector<Seen> seen;
    std::vector<uint32_t> middles;
    std::vector<uint32_t> last_picture_shown;
    for (const std::string& name : sample_dump_names(saves.string(), "frame_")) {
        std::vector<uint32_t> picture;
        ASSERT_TRUE(sample_dump_picture((saves / name).string(), picture, error)) << error;
        const uint32_t middle = picture[(kFirstLine + kMiddleY) * kFrameWidth + 2 * kMiddleX] & 0xFFFFFF;
        seen.push_back(identify(middle, candidates, seen.empty() ? Seen{0, 0, 0} : seen.back()));
        middles.push_back(middle);
        last_picture_shown = std::move(picture);
    }
    ASSERT_FALSE(seen.empty());

    // The ring scene: from black, its pictures in the order they filled,
    // the weight rising to 63, held, falling to black again.
    size_t k = 0;
    while (k < seen.size() && seen[k].weight == 0) k++;
    ASSERT_LT(k, seen.size());
    int last_picture = 0, last_weight = 0;
    bool falling = false, held = false;
    std::vector<int> ring_pictures;
    for (; k < seen.size() && seen[k].weight != 0; k++) {
        SCOPED_TRACE("frame " + std::to_string(k));
        ASSERT_EQ(seen[k].scene, 1);
        EXPECT_GE(seen[k].picture, last_picture);
        if (seen[k].picture != last_picture) ring_pictures.push_back(seen[k].picture);
        if (seen[k].weight < last_weight) falling = true;
        if (falling) { EXPECT_LE(seen[k].weight, last_weight); }
        if (seen[k].weight == 63) held = true;
        last_picture = seen[k].picture;
        last_weight = seen[k].weight;
    }
    EXPECT_TRUE(held);
    EXPECT_TRUE(falling);
    EXPECT_EQ(ring_pictures.back(), 5);
    EXPECT_GE(ring_pictures.size(), 3u);

    // Then the chain: two scenes, black before, between and after them,
    // each showing one colour of its own table at full weight (the first
    // scene's table, then the second's) for a while, faded in and out; then
    // the third scene's pictures, faded in from black and out to it.
    std::vector<std::vector<uint32_t>> runs_shown;
    for (bool in_run = false; k < seen.size(); k++) {
        if (middles[k] == 0) {
            in_run = false;
            continue;
        }
        if (!in_run) runs_shown.emplace_back();
        in_run = true;
        runs_shown.back().push_back(middles[k]);
    }
    // The chain's three scenes, then the saved-game screen's pictures.
    ASSERT_GT(runs_shown.size(), 3u);
    for (int n = 0; n < 2; n++) {
        SCOPED_TRACE("chained scene " + std::to_string(n + 1));
        const std::vector<uint32_t>& run = runs_shown[static_cast<size_t>(n)];
        const auto brightness = [](uint32_t rgb) { return (rgb >> 16) + (rgb >> 8 & 0xFF) + (rgb & 0xFF); };
        const auto top = std::max_element(run.begin(), run.end(),
                                          [&](uint32_t x, uint32_t y) { return brightness(x) < brightness(y); });
        bool own = false;
        for (int c = 0; c < 128; c++) own = own || sample_shown_colour(sample_streamed_rgb(2 + n, c)) == *top;
        EXPECT_TRUE(own) << std::hex << *top;
        EXPECT_GE(std::count(run.begin(), run.end(), *top), 5);
        EXPECT_LT(brightness(run.front()), brightness(*top));  // faded in
        EXPECT_LT(brightness(run.back()), brightness(*top));   // and out
    }
    {
        SCOPED_TRACE("the chain's end");
        const std::vector<uint32_t>& run = runs_shown[2];
        const auto brightness = [](uint32_t rgb) { return (rgb >> 16) + (rgb >> 8 & 0xFF) + (rgb & 0xFF); };
        const uint32_t top = *std::max_element(
            run.begin(), run.end(), [&](uint32_t x, uint32_t y) { return brightness(x) < brightness(y); });
        // The fade-in takes 21 fields, the fade-out 63, each shown in every
        // third frame; pictures at full weight come between.
        EXPECT_GE(run.size(), (21 + 63) / 3u);
        EXPECT_LT(brightness(run.front()), brightness(top));
        EXPECT_LT(brightness(run.back()), brightness(top));
        size_t falling = 0;
        for (size_t i = run.size() - 15; i < run.size(); i++) falling += brightness(run[i]) <= brightness(run[i - 1]);
        EXPECT_EQ(falling, 15u);  // the last fields fade out steadily
    }

    // The last RAM dump: the scroll used up, the ring scene's completion
    // taken out of its record, a stop's successor as the chain left it.
    const std::vector<std::string> dumps = sample_dump_names(saves.string(), "ram_");
    ASSERT_FALSE(dumps.empty());
    const std::vector<uint8_t> ram = sample_dump_read((saves / dumps.back()).string());
    const uint32_t game = sample_ram32(ram, 0x140028);
    EXPECT_EQ(sample_ram32(ram, 0x140ffa), 0u);
    EXPECT_EQ(sample_ram32(ram, 0x14005c), 0u);
    EXPECT_EQ(sample_ram32(ram, game + 9828), 0x108952u);
    EXPECT_EQ(sample_ram32(ram, game + 9832), 1u);
    EXPECT_EQ(sample_ram16(ram, game + 9826), 1);
    // The successor: the saved-game screen built and active, plane A at
    // full weight, the last frame showing the screen's ground and band.
    EXPECT_NE(sample_ram32(ram, 0x140048), 0u);
    EXPECT_EQ(sample_ram16(ram, 0x140054), 1);
    EXPECT_EQ(sample_ram16(ram, game + 100), 63);
    const auto pixel = [&](int x, int y) {
        return last_picture_shown[static_cast<size_t>((kFirstLine + y) * kFrameWidth + 2 * x)] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(10, 200), sample_shown_colour(sample_save_screen_colour(kSampleSaveGround)));
    EXPECT_EQ(pixel(300, 60), sample_shown_colour(sample_save_screen_colour(kSampleSaveBand)));
    test_remove_folder(folder);
}

// A skip asked for while the ring scene's planes are still at weight 0: the
// stop finds no plane to fade, and the scene's successor (the saved-game
// screen with 1) still follows, once the emptied queue has nothing left,
// and says so once; nothing of the scene is ever shown, only, later, the
// saved-game screen's pictures.
TEST(SampleStreamedScene, SkipBeforeAnyPlaneIsShownStillLeadsToTheSuccessorAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver_source(true),
                                         folder, "skip", error))
        << error;
    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "skip", 400, {"--dump", "1", "--ramdump", "100"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_NE(log.find("scene stop: no plane was shown; the scene's successor follows without a fade"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_NE(log.find("reached 400 fields"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 0);
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 0);
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    std::vector<std::pair<int, int>> ring;
    for (int p = 1; p <= 5; p++) ring.push_back({1, p});
    size_t black = 0;
    for (const std::string& name : sample_dump_names(saves.string(), "frame_")) {
        std::vector<uint32_t> picture;
        ASSERT_TRUE(sample_dump_picture((saves / name).string(), picture, error)) << error;
        const uint32_t middle = picture[(kFirstLine + kMiddleY) * kFrameWidth + 2 * kMiddleX] & 0xFFFFFF;
        black += middle == 0;
        EXPECT_LE(identify(middle, ring, Seen{0, 0, 0}).scene, 0) << name;
    }
    EXPECT_GT(black, 20u);
    // The successor started: the saved-game screen's record filled.
    const std::vector<std::string> dumps = sample_dump_names(saves.string(), "ram_");
    ASSERT_FALSE(dumps.empty());
    EXPECT_NE(sample_ram32(sample_dump_read((saves / dumps.back()).string()), 0x140048), 0u);
    test_remove_folder(folder);
}

}  // namespace sample_streamed_scene_checks
}  // namespace
