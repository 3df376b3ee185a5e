// The saved-game screen on the sample disc: a small driver takes the place
// of the game's start-up code, runs the start-up steps, sets the slot shown
// last (none, or slot 2) and posts
// enter_saved_game_screen as a zone-scene exit does (argument 1: with the
// lead-in picture) or as the save sequence does (0: without it). From there
// the screen's own routines run: the start fills the screen's record and
// plays its directory entry, the set-up plays the lead-in picture and shows
// it on plane B, the screen's play delivers its picture, colours, trees
// and sound, the arrival handler builds the screen, draws the three slot
// names and selects the slot shown last (none yet: slot 0), plane B fades
// out, the display set-up puts plane A in front with the pointer on the
// screen's fourth box and fades it in, and the activation starts the
// screen's tick, which then runs every 10 system ticks with the pointer
// still.
//
// The play's abort, its end callback and the disc file play with its
// directory are the game's own. The store does not exist yet: the screen
// creates it with three empty slots, whose names it draws. Both runs,
// translated and with --interp, log the same lines and leave the same
// frames and memory; the last frame
// shows the screen picture in the screen's colours, the three names and the
// marker drawn in the font's colour where the slot lines are, and the
// marker column blanked on the other lines, each checked against what the
// sample disc's data makes of it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_save_screen.h"

namespace {
namespace sample_save_screen_checks {

const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    enter_saved_game_screen, 0x108952

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown
        move.w  #LAST_SLOT,0x140FEE     | the slot shown last
        move.l  #LEAD_IN,-(a7)          | the screen, with or without its lead-in
        move.l  #enter_saved_game_screen,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        rts
)";

constexpr int kWidth = 384;
constexpr int kFrameWidth = 768, kFirstLine = 20;  // a frame's lines from 20 show the plane

// The pixel of plane position (x, y) in a 32-bit top-down frame.
uint32_t frame_pixel(const std::vector<uint8_t>& bmp, int x, int y) {
    const size_t at = sample_ram32({bmp[13], bmp[12], bmp[11], bmp[10]}, 0) +
                      4 * (static_cast<size_t>(kFirstLine + y) * kFrameWidth + 2 * static_cast<size_t>(x));
    return static_cast<uint32_t>(bmp.at(at + 2)) << 16 | static_cast<uint32_t>(bmp.at(at + 1)) << 8 | bmp.at(at);
}

uint32_t shown(int colour) { return sample_shown_colour(sample_save_screen_colour(colour)); }

constexpr int kLines[3] = {52, 74, 96};

// What the screen picture shows at (x, y) once the names and the marker of
// `slot` are drawn: the marker column x 80..91, y 52..115 blanked to 255,
// "[" at x 82 on the slot's line, each name of five characters ("-----",
// the empty-slot text) at x 94 on
// its line, a block of 6 x 8 in the font's colour per character and a
// column between.
int expected_colour(int x, int y, int slot) {
    const auto in_text = [&](int left, int top, int characters) {
        if (y < top || y >= top + kSampleSaveGlyphHeight || x < left) return false;
        const int step = kSampleSaveGlyphWidth + 1, k = (x - left) / step;
        return k < characters && (x - left) % step < kSampleSaveGlyphWidth;
    };
    if (in_text(82, kLines[slot], 1)) return kSampleSaveFontColour;
    if (x >= 80 && x < 92 && y >= 52 && y < 116) return 255;
    for (const int line : kLines)
        if (in_text(94, line, 5)) return kSampleSaveFontColour;
    return sample_save_screen_colour_at(x, y);
}

TEST(SampleSaveScreen, TheScreenIsBuiltDrawnAndActivatedAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    struct Entry {
        int lead_in, last_slot, selected;
    };
    // With the lead-in and no slot shown yet (0xFFFF: slot 0); without it,
    // slot 2 shown last.
    const Entry entries[] = {{1, 0xFFFF, 0}, {0, 2, 2}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.lead_in);
        const std::string folder = test_temp_folder();
        std::string error;
        const std::string driver = "        .equ    LEAD_IN, " + std::to_string(e.lead_in) + "\n        .equ    LAST_SLOT, " +
                                   std::to_string(e.last_slot) + "\n" + kDriver;
        ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver,
                                             folder, "save", error))
            << error;
        const std::array<SampleRun, 2> runs =
            sample_run_both_modes(folder, "save", 300, {"--dump", "100", "--ramdump", "100"});
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            EXPECT_EQ(runs[interpreted].log.find("stand-in reached"), std::string::npos) << runs[interpreted].log;
            EXPECT_EQ(runs[interpreted].log.find("fatal"), std::string::npos) << runs[interpreted].log;
        }
        EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
        EXPECT_NE(runs[0].log.find("I$Create '/nvr/mdeep.nvri'"), std::string::npos) << runs[0].log;
        EXPECT_GE(sample_compare_saves(folder, "frame_"), 3);
        EXPECT_GE(sample_compare_saves(folder, "ram_"), 3);

        const std::string saves = sample_run_saves(folder, false);
        const std::vector<uint8_t> ram = sample_dump_read(saves + "/ram_000300.bin");
        const uint32_t game = sample_ram32(ram, 0x140028), record = sample_ram32(ram, 0x140048);
        ASSERT_NE(record, 0u);
        // Active, the slot selected again, the tick running
        // with the pointer still, plane A at full weight in front.
        EXPECT_EQ(sample_ram16(ram, 0x140054), 1);
        EXPECT_EQ(sample_ram16(ram, record + 186), e.selected);
        EXPECT_EQ(sample_ram16(ram, 0x140FEE), e.selected);
        EXPECT_EQ(sample_ram16(ram, 0x140FEC), 0);
        EXPECT_GT(sample_ram16(ram, 0x140FEA), 0);
        EXPECT_EQ(sample_ram16(ram, game + 100), 63);
        // The pointer on the fourth box's centre, where the cursor returns.
        const SampleSaveBox box = sample_save_screen_box();
        const uint32_t block = sample_ram32(ram, sample_ram32(ram, game + 4) + 38);
        EXPECT_EQ(sample_ram16(ram, block + 22), box.x0 + (box.x1 - box.x0) / 2);
        EXPECT_EQ(sample_ram16(ram, block + 24), box.y0 + (box.y1 - box.y0) / 2);
        // An empty slot offers boxes 1 and 3, not box 0.
        const uint32_t boxes = sample_ram32(ram, record + 20);
        EXPECT_EQ(sample_ram16(ram, boxes) & 0x8000, 0);
        EXPECT_NE(sample_ram16(ram, boxes + 122) & 0x8000, 0);
        EXPECT_NE(sample_ram16(ram, boxes + 366) & 0x8000, 0);

        const std::vector<uint8_t> bmp = sample_dump_read(saves + "/frame_000300.bmp");
        ASSERT_FALSE(bmp.empty()) << "frame_000300.bmp";
        int checked = 0;
        for (int y = 40; y < 130; y++)
            for (int x = 60; x < 200; x++) {
                ASSERT_EQ(frame_pixel(bmp, x, y), shown(expected_colour(x, y, e.selected))) << x << ", " << y;
                checked++;
            }
        EXPECT_EQ(frame_pixel(bmp, 10, 200), shown(kSampleSaveGround));
        EXPECT_EQ(frame_pixel(bmp, 300, 60), shown(kSampleSaveBand));
        EXPECT_GT(checked, 10000);
        test_remove_folder(folder);
    }
}

}  // namespace sample_save_screen_checks
}  // namespace
