// A full-screen sequence on the sample disc, end to end: a small driver
// takes the place of the game's start-up code, runs the start-up steps the
// sequence needs, plays stream 1's directory from stream 0 and starts
// sequence 1 as the game's numbered sequences do. From there it runs on
// its own: the first play fills the descriptor's buffers with the dark
// planes on view; its end loads the first colour table and starts the
// second play, whose run-length pictures land in the overlay's three slots
// in turn and show on plane A as they arrive while both planes fade in; the
// two trigger sectors each ask for a switch, which the next picture carries
// out with the next colour table at a field boundary; the second play's end
// turns both planes to DYUV and starts the third play, whose pictures
// cross-fade the planes; its end reaches the sequence's fade-out, which
// fades both planes to black and, at plane B's end, completes the sequence;
// the game's restore after it loads the scene's record again (the player
// set up, its animation blocks relocated) and asks for the play of a scene
// that the sample disc does not carry, which fails; the run goes on to its
// last field. The play library's callbacks are play
// control's own.
//
// Each switch swaps the display sets, and the sample's driver subroutine
// module makes the new current sets the running ones, as the device does:
// the picture and colours a switch writes into the other sets show from
// that switch on.
//
// Both runs, translated and with --interp, log the same lines and leave the
// same frames and memory; the frames show, at the picture's middle, black
// through the first play, then the second play's pictures in the first
// table's colours with the weight rising to 63, then each switch's picture
// in the next table's colours (the second and the third), never back; then
// the third play's pictures, and the fade-out to black, where the display
// stays; the memory shows the descriptor as the two switches and the third
// play left it, and the fade-out's rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_animation_check.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_pictures.h"
#include "sample/sample_sequence_driver.h"

namespace {
namespace sample_fullscreen_sequence_checks {

constexpr int kFrameWidth = 768, kFirstLine = 20;  // display lines 20-259 show the picture
constexpr int kMiddleX = 200, kMiddleY = 120;
constexpr int kFirstTable = 4;                       // the colour tables of seq1_b: 4, 5, 6
constexpr int kPictures[] = {8, 9, 10, 11, 12};      // the run-length pictures of the first and second plays

// The second play ("seq1") as the disc carries it: its pictures in order,
// each with whether its fill ends with a trigger sector.
struct Arrival {
    int picture;
    bool trigger;
};
constexpr Arrival kSecondPlay[] = {{9, false}, {10, true}, {11, false}, {12, true}, {8, false}};

// The (table, picture) each picture of the second play shows in: the first
// play's picture 8 and the first table at the start; a trigger asks for a
// switch that the next picture carries out with the next table.
std::vector<std::pair<int, int>> expected_arrivals() {
    std::vector<std::pair<int, int>> shown = {{kFirstTable, 8}};
    int table = kFirstTable;
    bool asked = false;
    for (const Arrival& arrival : kSecondPlay) {
        if (asked) table++;
        shown.push_back({table, arrival.picture});
        asked = arrival.trigger;
    }
    return shown;
}

// The table and picture a frame's middle shows and plane A's weight; 0 for
// black, -1 for none of them.
struct Seen {
    int table, picture, weight;
};

// The middle (x 200, line 120) of run-length picture n: its square's colour
// where the square covers it, else its ground's.
int middle_colour(int n) {
    const int left = 16 + 24 * n, top = 40 + 8 * n;
    const bool square = kMiddleX >= left && kMiddleX < left + 64 && kMiddleY >= top && kMiddleY < top + 64;
    return square ? sample_sequence_square_colour(n) : sample_sequence_ground_colour(n);
}

Seen identify(uint32_t pixel) {
    if (pixel == 0) return {0, 0, 0};
    for (int w = 63; w >= 1; w--)
        for (int table = kFirstTable; table < kFirstTable + 3; table++)
            for (int picture : kPictures)
                if (sample_shown_colour(sample_streamed_rgb(table, middle_colour(picture)), w) == pixel)
                    return {table, picture, w};
    return {-1, -1, -1};
}

TEST(SampleFullscreenSequence, ThreePlaysSwitchesAndCrossFadesAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    // The colours these checks tell apart are distinct at full weight.
    std::vector<uint32_t> distinct;
    for (int table = kFirstTable; table < kFirstTable + 3; table++)
        for (int picture : kPictures) distinct.push_back(sample_shown_colour(sample_streamed_rgb(table, middle_colour(picture))));
    std::sort(distinct.begin(), distinct.end());
    ASSERT_EQ(std::adjacent_find(distinct.begin(), distinct.end()), distinct.end());

    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()),
                                         sample_numbered_sequence_driver(), folder,
                                         "sequence", error))
        << error;
    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "sequence", 1600, {"--dump", "2", "--ramdump", "10"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_NE(log.find("scene play: no entry \"\" in the scene directory; the play fails"), std::string::npos)
            << log;
        EXPECT_NE(log.find("reached 1600 fields"), std::string::npos) << log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_EQ(log.find("FATAL"), std::string::npos) << log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 3);
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 200);

    const std::string saves = sample_run_saves(folder, false);
    std::vector<Seen> seen;
    std::vector<uint32_t> middles;
    for (const std::string& name : sample_dump_names(saves, "frame_")) {
        std::vector<uint32_t> picture;
        ASSERT_TRUE(sample_dump_picture(saves + "/" + name, picture, error)) << error;
        const uint32_t middle = picture[(kFirstLine + kMiddleY) * kFrameWidth + 2 * kMiddleX] & 0xFFFFFF;
        seen.push_back(identify(middle));
        middles.push_back(middle);
    }
    ASSERT_FALSE(seen.empty());

    // Black through the first play; then the second play's pictures, the
    // weight rising to 63 before anything else changes, the tables in order
    // and never back: once at full weight, the pictures in the tables the
    // disc's triggers give them, the last of them (the second switch's
    // picture 8 in the third table) included.
    size_t k = 0;
    while (k < seen.size() && seen[k].weight == 0) k++;
    ASSERT_LT(k, seen.size());
    int table = kFirstTable, weight = 0;
    bool risen = false;
    std::vector<int> tables_at_full;
    std::vector<std::pair<int, int>> pictures_at_full;
    for (; k < seen.size() && seen[k].weight > 0; k++) {
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_GE(seen[k].table, table);
        if (!risen) { EXPECT_GE(seen[k].weight, weight); }
        risen = risen || seen[k].weight == 63;
        if (seen[k].weight == 63 && (tables_at_full.empty() || tables_at_full.back() != seen[k].table))
            tables_at_full.push_back(seen[k].table);
        if (seen[k].weight == 63 &&
            (pictures_at_full.empty() || pictures_at_full.back() != std::make_pair(seen[k].table, seen[k].picture)))
            pictures_at_full.push_back({seen[k].table, seen[k].picture});
        table = seen[k].table;
        weight = seen[k].weight;
    }
    EXPECT_TRUE(risen);
    EXPECT_EQ(tables_at_full, (std::vector<int>{kFirstTable, kFirstTable + 1, kFirstTable + 2}));
    const std::vector<std::pair<int, int>> arrivals = expected_arrivals();
    ASSERT_GE(pictures_at_full.size(), 4u);
    ASSERT_LE(pictures_at_full.size(), arrivals.size());
    EXPECT_TRUE(std::equal(pictures_at_full.begin(), pictures_at_full.end(),
                           arrivals.end() - static_cast<std::ptrdiff_t>(pictures_at_full.size())));
    // Then the third play's DYUV pictures: shown, none of the second play's.
    // Then the fade-out: the last frames that are not black darken field by
    // field (a channel sum that falls from frame to frame over at least 20
    // frames, two fields apart) and the display stays black to the end.
    ASSERT_LT(k, seen.size());
    size_t shown = 0;
    for (; k < seen.size() && middles[k] != 0; k++) shown += seen[k].weight < 0;
    EXPECT_GT(shown, 20u);
    const auto level = [](uint32_t pixel) { return (pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF); };
    size_t darkening = 1;
    while (darkening < k && level(middles[k - darkening - 1]) > level(middles[k - darkening])) darkening++;
    EXPECT_GE(darkening, 20u);
    ASSERT_LT(k, seen.size());
    for (size_t j = k; j < seen.size(); j++) EXPECT_EQ(middles[j], 0u) << "frame " << j;

    // The restore loads the scene's record again, whose player set-up
    // relocates the player's animation blocks (GameState+5084): at the end
    // they are relocated once. The last RAM dump before that: the descriptor current, both indices at the third picture and
    // table, the base name, plane B on view at the third play's start and
    // the cross-fades counted; the third play's ring of the overlay and
    // picture 2.
    const std::vector<std::string> dumps = sample_dump_names(saves, "ram_");
    ASSERT_FALSE(dumps.empty());
    const auto relocated = [](const std::vector<uint8_t>& dump) {
        const uint32_t block = sample_ram32(dump, sample_ram32(dump, 0x140028) + 5084);
        return block != 0 && sample_ram32(dump, block + 4) == block + 8;
    };
    EXPECT_EQ(sample_player_animations_relocated(sample_dump_read(saves + "/" + dumps.back())), "");
    std::vector<uint8_t> ram;
    for (const std::string& name : dumps) {
        std::vector<uint8_t> dump = sample_dump_read(saves + "/" + name);
        if (relocated(dump)) break;
        ram = std::move(dump);
    }
    ASSERT_FALSE(ram.empty());
    const uint32_t game = sample_ram32(ram, 0x140028);
    const uint32_t descriptor = sample_ram32(ram, 0x14008a);
    EXPECT_EQ(descriptor, sample_ram32(ram, game + 6798) + 2048);
    EXPECT_EQ(sample_ram16(ram, descriptor + 16), 2);
    EXPECT_EQ(sample_ram16(ram, descriptor + 42), 2);
    EXPECT_EQ(sample_ram32(ram, descriptor + 76), 0x73657131u);  // "seq1"
    EXPECT_EQ(sample_ram32(ram, descriptor + 52), game + 82);
    EXPECT_EQ(sample_ram32(ram, descriptor + 56), game + 122);
    EXPECT_EQ(sample_ram16(ram, descriptor + 70), 2);
    EXPECT_EQ(sample_ram32(ram, game + 5648 + 4), sample_ram32(ram, descriptor + 18));
    EXPECT_EQ(sample_ram32(ram, game + 5670 + 4), sample_ram32(ram, descriptor + 12));
    EXPECT_EQ(sample_ram32(ram, game + 5670), game + 5648);
    // The fade-out ran once: its rewards to the maximum hit points and the
    // two counters; the third play's end handler used up.
    EXPECT_EQ(sample_ram16(ram, game + 5106), 20);
    EXPECT_EQ(sample_ram16(ram, game + 5566), 2);
    EXPECT_EQ(sample_ram16(ram, game + 5568), 2);
    EXPECT_EQ(sample_ram32(ram, game + 6396), 0u);
    // Both planes' fades on their way from 63 to 0 by 1 a field.
    for (const uint32_t context : {game + 82, game + 122}) {
        SCOPED_TRACE(context - game);
        EXPECT_LT(sample_ram16(ram, context + 18), 63);
        EXPECT_EQ(sample_ram16(ram, context + 20), 0);
        EXPECT_EQ(sample_ram16(ram, context + 34), 1);
    }
    test_remove_folder(folder);
}

}  // namespace sample_fullscreen_sequence_checks
}  // namespace
