// The sample game played from its start into a new game, translated and
// with --interp: on the saved-game screen of the start-up the script
// presses button 1 on the pointer boxes, whose actions the display
// service's companion starts (button_run_action, then the routine of the
// box's action pair): twice on the box the pointer rests on, which types an
// 'A' each time; then, the pointer moved onto the box that ends the name
// entry, once there: the screen saves a new game named "AA" into the
// selected slot and comes back with that slot used; then, on the box that
// loads the selected slot, once: the new game is loaded and its first
// scene is played. There the pointer walks the player right, up and left,
// and button 2 opens the item screen; on its page the pointer goes to the
// exit box and button 1 there closes it: the page fades out, the item's
// play runs, the scene fades back in with the player under control, and
// the pointer walks the player right again, on over the scene's right-hand
// edge into its neighbour on the map grid, and back over that scene's
// left-hand edge; then right again, over both scenes' right-hand edges
// into the scene with actors, where the actors run: the chaser nears the
// player, the wanderer keeps to its pen, the patroller to its walls, the
// block stays where nothing pushed it; then back left over three edges
// into the scene west of the first and onto its trigger band, whose script
// plays a full-screen sequence once, after which the game is back in that
// scene; then right into the first scene again and down over its bottom
// edge into the scene south of it. On the way the scene changes pass
// through the transitions their modes start: the forward scroll over a
// right-hand edge, the back scroll over a bottom edge, the window slide
// over a left-hand edge, and the shrinking window and fade-in back from
// the sequence, whose own plays cross-fade the planes and fade them out.
// A press on a box the screen does not offer does nothing.
// Both runs log the same lines and leave the same frames, memory and
// recording; the memory shows the name typed, the slot saved, the new
// game's values, the player's steps and arrivals, the grid cells and the
// actors' places, the frames the slot's name on the screen, the item page,
// the scenes in full view, the transitions' scroll, window and fade, the
// block where its actor stands, the sequence's pictures and the scene
// after it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "sample/sample_actor_scene.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_item_page.h"
#include "sample/sample_pictures.h"
#include "sample/sample_room_check.h"
#include "sample/sample_save_screen.h"
#include "sample/sample_scenes.h"
#include "sample/sample_scripts.h"

namespace {
namespace sample_new_game_checks {

namespace fs = std::filesystem;

// The saved-game screen of the start-up is active from field 1700 on; the
// new game's scene is in full view from field 2150 on; the item screen's
// page from 2390 to the press on its exit box, the scene again from 2490.
// The walk right from 2600 crosses the edge near 2730, the walk left from
// 2860 the neighbour's near 2880, whose slide into the first scene ends
// near 2950. The walks right from 3040 and 3240 cross into the next scene
// near 3140 and into the scene with actors near 3410; the walks left from
// 3600, 3760 and 4000 cross back near 3630, into the first scene near 3950
// and into the scene west of it near 4230; the walk from 4400 reaches its
// trigger band near 4470, whose sequence runs to near 5090, back in that
// scene. Memory is dumped every 40 fields, frames
// every 40 from field 1800.
constexpr int kEvery = 40, kFrom = 1800, kWalked = 2320, kItemPress = 2330, kItemsOpen = 2400;
constexpr int kToExit = 2420, kExitPress = 2460, kClosed = 2520, kWalkedAgain = 2560;
constexpr int kToEdge = 2600, kOver = 2840, kToBack = 2860, kBack = 2920, kBackInView = 2960;
constexpr int kToNext = 3040, kToActors = 3240, kActorsIn = 3480, kActorsLater = 3560;
constexpr int kFromActors = 3600, kToFirst = 3760, kToWest = 4000, kInWest = 4320, kToTrigger = 4400;
constexpr int kTriggered = 4480, kSequenceEnd = 5040, kAfterSequence = 5120, kToFirstAgain = 5160;
// From there the walk right from 5160 crosses into the first scene near
// 5190, the walk down from 5400 over its bottom edge into the scene south
// of it near 5490, which is in full view from near 5530.
constexpr int kToSouth = 5400, kScrollingBack = 5520, kSouthInView = 5600, kFields = 5640;
// Fields inside the transitions: the forward scroll into the east
// neighbour; two fields of the slide back from it into the first scene, and
// two of the slide from the first scene into the scene west of it; the
// fade-in after the sequence.
constexpr int kScrolling = 2760, kSlideHomeEarly = 2920, kSlideHomeLate = 4000;
constexpr int kSlideWestEarly = 4240, kSlideWestLate = 4280, kFadingIn = 5080;
constexpr uint32_t kForwardScrollOffset = 0x141012;  // the scrolls' byte offset words
constexpr uint32_t kBackScrollOffset = 0x141014;
constexpr int kEdgeFields = 160;  // pointer motion that walks the player over an edge from mid-scene
constexpr int kOffLoadPress = 1755;  // on box 0, not offered while the slot is empty
constexpr int kBeforeTyping = 1800;
constexpr int kTyped = 1840;      // after two presses on box 3 (1800, 1820)
constexpr int kShownAgain = 2000;  // after the press on box 1 (1870)
constexpr int kLoaded = 2040;      // after the press on box 0 (2020)
constexpr int kWalkRight = 2200, kWalkUp = 2240, kWalkLeft = 2280;
constexpr int kPointerStep = 6;  // pointer units a field of motion moves
constexpr int kNewGameScene = 1;  // the map's first scene: the restart table's first name
constexpr int kPlayerStep = 6;   // the player's fastest step (the velocity table's end)
// Full-screen sequence 1's first two plays: colour tables 4-6, run-length
// pictures 8-12.
constexpr int kSequenceFirstTable = 4, kSequenceFirstPicture = 8;
// Where the item screen's page puts the pointer: one unit left of the
// cursor's recentre point (120, 160).
constexpr int kItemPointerX = 119, kItemPointerY = 160;

std::string dump_name(const char* kind, int field) {
    char name[40];
    std::snprintf(name, sizeof name, "%s_%06d.%s", kind, field, std::string(kind) == "ram" ? "bin" : "bmp");
    return name;
}

// Fields of rightward motion that bring the pointer from where the item
// page puts it into the exit box, at its middle line.
int to_exit() {
    const SampleItemBox exit = sample_item_page_exit_box();
    return ((exit.x0 + exit.x1) / 2 - kItemPointerX) / kPointerStep;
}

// Presses of button 1 (three fields each) and pointer motion: from box 3's
// centre, where the screen puts the pointer, 10 fields right reach box 0
// (pressed there first while it is not offered, and back) and 20 box 1.
// On the item page, the pointer goes right from where the page puts it to
// the middle of the exit box's line.
std::string script() {
    const SampleSaveBox rest = sample_save_screen_box(3), end = sample_save_screen_box(1),
                        load = sample_save_screen_box(0);
    const int to_end = (end.x0 + end.x1) / 2 - (rest.x0 + rest.x1) / 2;
    const int to_load = (load.x0 + load.x1) / 2 - (rest.x0 + rest.x1) / 2;
    const auto at = [](int field, const std::string& action) { return std::to_string(field) + ":" + action; };
    return at(1740, "R:" + std::to_string(to_load / kPointerStep)) + "," + at(kOffLoadPress, "1:3") + "," +
           at(1765, "L:" + std::to_string(to_load / kPointerStep)) + "," + at(1800, "1:3") + "," + at(1820, "1:3") + "," + at(1840, "R:" + std::to_string(to_end / kPointerStep)) +
           "," + at(1870, "1:3") + "," + at(kShownAgain, "R:" + std::to_string(to_load / kPointerStep)) + "," +
           at(2020, "1:3") + "," + at(kWalkRight, "R:10") + "," + at(kWalkUp, "U:10") + "," +
           at(kWalkLeft, "L:10") + "," + at(kItemPress, "2:3") + "," + at(kToExit, "R:" + std::to_string(to_exit())) +
           "," + at(kExitPress, "1:3") + "," + at(kClosed, "R:10") + "," + at(kToEdge, "R:" + std::to_string(kEdgeFields)) + "," +
           at(kToBack, "L:" + std::to_string(kEdgeFields)) + "," + at(kToNext, "R:" + std::to_string(kEdgeFields)) + "," +
           at(kToActors, "R:" + std::to_string(kEdgeFields)) + "," + at(kFromActors, "L:100") + "," + at(kToFirst, "L:200") +
           "," + at(kToWest, "L:260") + "," + at(kToTrigger, "L:100") + "," + at(kToFirstAgain, "R:" + std::to_string(kEdgeFields)) +
           "," + at(kToSouth, "D:" + std::to_string(kEdgeFields));
}

struct Player {
    int x, y;
};

Player player_at(const std::vector<uint8_t>& ram) {
    const uint32_t game = sample_ram32(ram, 0x140028), actor = sample_ram32(ram, game + 5018);
    if (actor == 0) return {-1, -1};
    return {static_cast<int16_t>(sample_ram16(ram, actor + 44)), static_cast<int16_t>(sample_ram16(ram, actor + 46))};
}

std::string text_at(const std::vector<uint8_t>& ram, uint32_t address, size_t room) {
    std::string text;
    for (size_t k = 0; k < room && address + k < ram.size() && ram[address + k] != 0; k++)
        text += static_cast<char>(ram[address + k]);
    return text;
}

// A pixel of the frame (768 x 280, the screen's lines from 20) at the
// position (x, y) of a 384-wide picture.
uint32_t frame_pixel(const std::vector<uint32_t>& picture, int x, int y) {
    return picture[(20 + y) * 768 + 2 * x] & 0xFFFFFF;
}


std::vector<uint32_t> read_frame(const fs::path& saves, int field) {
    std::vector<uint32_t> picture;
    std::string error;
    EXPECT_TRUE(sample_dump_picture((saves / dump_name("frame", field)).string(), picture, error)) << error;
    return picture;
}

// Rows y of frame a equal, across the middle of the picture, to rows
// y - shift of frame b; of the rows both frames have.
struct RowMatch {
    int same, rows;
};
RowMatch rows_shifted(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int shift) {
    RowMatch match{0, 0};
    for (int y = 0; y < 240; y++) {
        if (y - shift < 0 || y - shift >= 240) continue;
        match.rows++;
        bool equal = true;
        for (int x = 96; x < 288 && equal; x++) equal = frame_pixel(a, x, y) == frame_pixel(b, x, y - shift);
        match.same += equal;
    }
    return match;
}

TEST(SampleNewGamePlay, ANewGameTypedSavedAndLoadedIsPlayedThroughTheItemScreenTheMapTheActorsAndASequenceAlikeInBothModes) {
    const std::string folder = test_temp_folder();
    const SampleDiscDescription description = sample_read_description(sample_description_path());
    sample_write_disc(description, sample_modules_folder(), folder, "sample");
    const std::array<SampleRun, 2> runs = sample_run_both_modes(
        folder, "sample", kFields,
        {"--dump", std::to_string(kEvery), "--dump-from", std::to_string(kFrom), "--ramdump", std::to_string(kEvery),
         "--wav", "run.wav", "--script", script()});
    for (const SampleRun& run : runs) {
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_NE(run.log.find("reached " + std::to_string(kFields) + " fields"), std::string::npos) << run.log;
        for (const char* never : {"scene play: no entry", "stand-in reached", "FATAL", "F$Exit"})
            EXPECT_EQ(run.log.find(never), std::string::npos) << never << "\n" << run.log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GE(sample_compare_saves(folder, "frame_"), (kFields - kFrom) / kEvery);
    EXPECT_GE(sample_compare_saves(folder, "ram_"), kFields / kEvery);
    const fs::path translated = fs::path(folder) / "translated", saves = translated / "saves";
    EXPECT_TRUE(test_read_bytes((translated / "run.wav").string()) ==
                test_read_bytes((fs::path(folder) / "interpreted" / "run.wav").string()));
    const auto ram = [&](int field) { return sample_dump_read((saves / dump_name("ram", field)).string()); };

    // The press on box 0 while the slot is empty did nothing: no load, no
    // leave, no name.
    {
        const std::vector<uint8_t> at = ram(kBeforeTyping);
        ASSERT_FALSE(at.empty());
        const uint32_t record = sample_ram32(at, 0x140048);
        EXPECT_EQ(sample_ram16(at, 0x140054), 1);
        EXPECT_EQ(sample_ram16(at, 0x140FEC), 0);
        EXPECT_EQ(sample_ram16(at, record + 112), 0);
        EXPECT_EQ(sample_ram16(at, record + 206 + 16), 0);
    }
    // Before it, the start-up's streamed scene was shown by plane swaps:
    // the swap record (GameState+9840) names both plane contexts, counts
    // its pictures past the first fade-in (so at least one cross-fade ran)
    // and holds the saved-game screen's entry (0x108952) as what ran once
    // it had been faded out.
    {
        const std::vector<uint8_t> at = ram(kBeforeTyping);
        const uint32_t g = sample_ram32(at, 0x140028), swaps = g + 9840;
        EXPECT_EQ(sample_ram32(at, swaps), g + 82);
        EXPECT_EQ(sample_ram32(at, swaps + 4), g + 122);
        EXPECT_GE(sample_ram16(at, swaps + 18), 2);
        EXPECT_EQ(sample_ram32(at, swaps + 10), 0x108952u);
    }
    // Two presses on box 3 typed "AA" into the screen's name: one character
    // a press, however many fields the button is held.
    {
        const std::vector<uint8_t> at = ram(kTyped);
        ASSERT_FALSE(at.empty());
        const uint32_t record = sample_ram32(at, 0x140048);
        EXPECT_EQ(sample_ram16(at, record + 112), 2);
        EXPECT_EQ(text_at(at, record + 114, 16), "AA");
        EXPECT_EQ(sample_ram16(at, 0x140054), 1) << "the screen is still active";
    }
    // The press on box 1 saved the new game into slot 0 and the screen is
    // back, active, with box 0 (load) offered and box 3 not.
    {
        const std::vector<uint8_t> at = ram(kShownAgain);
        ASSERT_FALSE(at.empty());
        const uint32_t record = sample_ram32(at, 0x140048), slot = record + 206;
        EXPECT_EQ(text_at(at, slot, 16), "AA");
        EXPECT_EQ(sample_ram16(at, slot + 16), 1);
        EXPECT_EQ(sample_ram16(at, 0x140054), 1);
        const uint32_t boxes = sample_ram32(at, record + 20);
        EXPECT_NE(sample_ram16(at, boxes) & 0x8000, 0);
        EXPECT_EQ(sample_ram16(at, boxes + 366) & 0x8000, 0);
        // The slot's name on the screen: two glyph blocks at (94, 52) and
        // (101, 52), in the font's colour.
        std::vector<uint32_t> picture;
        std::string error;
        ASSERT_TRUE(sample_dump_picture((saves / dump_name("frame", kShownAgain)).string(), picture, error))
            << error;
        const uint32_t glyph = sample_shown_colour(sample_save_screen_colour(kSampleSaveFontColour));
        for (int x : {95, 102}) EXPECT_EQ(frame_pixel(picture, x, 54), glyph) << x;
        EXPECT_NE(frame_pixel(picture, 108, 54), glyph);
    }
    // The press on box 0 loaded the new game: slot 0 current, its first
    // scene (the restart table's first name) asked for, the new game's
    // strength and defence (30 each), the screen inactive.
    {
        const std::vector<uint8_t> at = ram(kLoaded);
        ASSERT_FALSE(at.empty());
        const uint32_t game = sample_ram32(at, 0x140028);
        EXPECT_EQ(sample_ram16(at, game + 5114), 0);
        const SampleScenePlace home = sample_scene_places().at(kNewGameScene - 1);
        EXPECT_EQ(text_at(at, game + 4856, 12), sample_scene_name(home.column, home.row));
        EXPECT_EQ(sample_ram16(at, game + 5566), 30);
        EXPECT_EQ(sample_ram16(at, game + 5568), 30);
        EXPECT_EQ(sample_ram16(at, 0x140054), 0);
    }

    // The scene in full view with the player under control; then the
    // pointer's motion walks it: right by whole steps (at least three),
    // up, and left by as much as it went right.
    EXPECT_EQ(sample_frame_scene_weight((saves / dump_name("frame", kWalkRight)).string(), kNewGameScene), 63);
    const std::vector<uint8_t> before = ram(kWalkRight);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(sample_ram16(before, sample_ram32(before, 0x140028) + 5570), 1);
    // The new game's first scene gave the player the basic action.
    EXPECT_EQ(sample_ram16(before, sample_ram32(before, sample_ram32(before, 0x140028) + 6908) + 2 * kSampleBasicActionWord), 1);
    const Player start = player_at(before), right = player_at(ram(kWalkUp)), up = player_at(ram(kWalkLeft)),
                 left = player_at(ram(kWalked));
    ASSERT_GE(start.x, 0);
    const int moved = right.x - start.x;
    EXPECT_EQ(right.y, start.y);
    EXPECT_EQ(moved % kPlayerStep, 0) << moved;
    EXPECT_GE(moved / kPlayerStep, 3) << moved;
    EXPECT_EQ(up.x, right.x);
    EXPECT_LT(up.y, right.y);
    EXPECT_EQ(left.x, start.x);
    EXPECT_EQ(left.y, up.y);

    // Button 2 in the scene opens the item screen: its picture buffer in the
    // long at data+0x2C, its pointer handling at data+0xF32; the frame shows
    // the page's picture in full.
    const std::vector<uint8_t> items = ram(kItemsOpen);
    ASSERT_FALSE(items.empty());
    const uint32_t game = sample_ram32(items, 0x140028);
    const uint32_t input = sample_ram32(items, game + 6780);
    EXPECT_EQ(sample_ram32(items, 0x14002c), sample_ram32(items, game + 166) + 65856);
    EXPECT_EQ(sample_ram32(items, input + 26), 0x140f32u);
    const uint32_t page = sample_item_page_colour(sample_item_page_ground(200, 120));
    EXPECT_EQ(sample_frame_weight((saves / dump_name("frame", kItemsOpen)).string(), page), 63);
    EXPECT_EQ(sample_frame_weight((saves / dump_name("frame", kExitPress - 20)).string(), page), 63);
    ASSERT_GT(to_exit(), 0);

    // Button 1 on the exit box closed it: the page's boxes and handling off
    // the input object, the player's control routine back, the scene in
    // full view again; the player stood still meanwhile and then walks
    // right by whole steps.
    const std::vector<uint8_t> closed = ram(kClosed);
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(sample_ram32(closed, input + 26), 0u);
    const uint32_t boxes = sample_ram32(closed, sample_ram32(closed, 0x14002c) + 12);
    for (uint32_t at = sample_ram32(closed, input + 22), n = 0; at != 0 && n < 64; at = sample_ram32(closed, at + 18), n++)
        EXPECT_FALSE(at >= boxes && at < boxes + 122 * kSampleItemBoxes) << "a page box still on the pointer";
    // On the way back the item's play loaded the piece group, which its
    // set-up made ready: the group's own data (the long 3) found in its tree.
    EXPECT_EQ(items.at(game + 5564), 0);
    EXPECT_EQ(closed.at(game + 5564), 1);
    EXPECT_EQ(sample_ram32(closed, sample_ram32(closed, game + 5116 + 440)), 3u);
    const uint32_t actor = sample_ram32(closed, game + 5018);
    EXPECT_EQ(sample_ram32(closed, sample_ram32(closed, actor + 12) + 26), 0x104b84u);
    EXPECT_EQ(sample_frame_scene_weight((saves / dump_name("frame", kClosed)).string(), kNewGameScene), 63);
    const Player back = player_at(closed), after = player_at(ram(kWalkedAgain));
    EXPECT_EQ(back.x, left.x);
    EXPECT_EQ(back.y, left.y);
    EXPECT_EQ(after.y, back.y);
    EXPECT_EQ((after.x - back.x) % kPlayerStep, 0) << after.x - back.x;
    EXPECT_GE((after.x - back.x) / kPlayerStep, 3) << after.x - back.x;

    // The walk right crossed the scene's right-hand edge: the scene flow
    // asked for the neighbour to the east, stepped the grid one column on
    // and put the player at the new scene's left edge on its line; the
    // neighbour's entry named the way back, and it is in full view. The
    // walk left crossed back: the first scene again, its cell, the player
    // at its right edge, and in full view.
    const SampleScenePlace home = sample_scene_places().at(kNewGameScene - 1);
    const auto cell = [&](const std::vector<uint8_t>& at) {
        const uint32_t g = sample_ram32(at, 0x140028);
        return SampleScenePlace{sample_ram16(at, g + 4844), sample_ram16(at, g + 4846)};
    };
    const std::vector<uint8_t> over = ram(kOver), back_home = ram(kBack);
    ASSERT_FALSE(over.empty());
    ASSERT_FALSE(back_home.empty());
    int east = 0;
    for (int n = 1; n <= static_cast<int>(sample_scene_places().size()); n++)
        if (sample_scene_places()[n - 1].column == home.column + 1 && sample_scene_places()[n - 1].row == home.row) east = n;
    ASSERT_GT(east, 0) << "the map has no scene east of the first";
    EXPECT_EQ(sample_asked_scene(over), sample_scene_name(home.column + 1, home.row));
    EXPECT_EQ(cell(over).column, home.column + 1);
    EXPECT_EQ(cell(over).row, home.row);
    const Player arrived = player_at(over), returned = player_at(back_home);
    constexpr int kEdgeGap = 6;  // the placement's distance from a side edge
    EXPECT_EQ(arrived.x, kEdgeGap);
    EXPECT_EQ(arrived.y, after.y);
    EXPECT_EQ(sample_frame_scene_weight((saves / dump_name("frame", kOver)).string(), east), 63);
    EXPECT_EQ(sample_asked_scene(back_home), sample_scene_name(home.column, home.row));
    EXPECT_EQ(cell(back_home).column, home.column);
    EXPECT_EQ(cell(back_home).row, home.row);
    EXPECT_EQ(returned.x, 384 - kSamplePlayerWidth - kEdgeGap);
    EXPECT_EQ(returned.y, after.y);
    EXPECT_EQ(sample_frame_scene_weight((saves / dump_name("frame", kBackInView)).string(), kNewGameScene), 63);

    // On over three right-hand edges: the scene with actors, at its cell,
    // the player at its left edge on the same line.
    const std::vector<uint8_t> actors_in = ram(kActorsIn), actors_later = ram(kActorsLater);
    ASSERT_FALSE(actors_in.empty());
    ASSERT_FALSE(actors_later.empty());
    EXPECT_EQ(sample_asked_scene(actors_in),
              sample_scene_name(kSampleActorScenePlace.column, kSampleActorScenePlace.row));
    EXPECT_EQ(cell(actors_in).column, kSampleActorScenePlace.column);
    EXPECT_EQ(cell(actors_in).row, kSampleActorScenePlace.row);
    EXPECT_EQ(player_at(actors_in).x, kEdgeGap);
    EXPECT_EQ(player_at(actors_in).y, after.y);
    // Its actors bound in the roles' order and running.
    constexpr int kRoles = static_cast<int>(SampleActorRole::count);
    const auto actor_at = [&](const std::vector<uint8_t>& at, SampleActorRole role) {
        const uint32_t g = sample_ram32(at, 0x140028);
        const uint32_t a = sample_ram32(at, g + 6788) + 54 * static_cast<uint32_t>(role);
        return Player{sample_ram16(at, a + 44), sample_ram16(at, a + 46)};
    };
    for (const std::vector<uint8_t>* at : {&actors_in, &actors_later}) {
        const uint32_t g = sample_ram32(*at, 0x140028), table = sample_ram32(*at, g + 6788);
        ASSERT_EQ(sample_ram16(*at, g + 6796), kRoles);
        for (int r = 0; r < kRoles; r++)
            EXPECT_EQ(sample_ram16(*at, table + 54 * r + 26), sample_actor_kind(static_cast<SampleActorRole>(r))) << r;
        const std::vector<SampleSceneSquare>& walls = sample_actor_walls();
        const Player wanderer = actor_at(*at, SampleActorRole::wanderer), patroller = actor_at(*at, SampleActorRole::patroller);
        const SampleSceneSquare pen_top = walls[0], pen_bottom = walls[1], pen_left = walls[2], pen_right = walls[3];
        EXPECT_GE(wanderer.x, pen_left.left + pen_left.width);
        EXPECT_LE(wanderer.x + kSampleActorSize, pen_right.left);
        EXPECT_GE(wanderer.y, pen_top.top + pen_top.height);
        EXPECT_LE(wanderer.y + kSampleActorSize, pen_bottom.top);
        EXPECT_GE(patroller.x, walls[4].left + walls[4].width);
        EXPECT_LE(patroller.x + kSampleActorSize, walls[5].left);
        const Player block = actor_at(*at, SampleActorRole::pushable);
        EXPECT_EQ(block.x, sample_actor_start(SampleActorRole::pushable).x);
        EXPECT_EQ(block.y, sample_actor_start(SampleActorRole::pushable).y);
    }
    const auto distance = [](Player a, Player b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); };
    EXPECT_LT(distance(actor_at(actors_later, SampleActorRole::chaser), player_at(actors_later)),
              distance(actor_at(actors_in, SampleActorRole::chaser), player_at(actors_in)));
    EXPECT_NE(actor_at(actors_later, SampleActorRole::wanderer).x + 1000 * actor_at(actors_later, SampleActorRole::wanderer).y,
              actor_at(actors_in, SampleActorRole::wanderer).x + 1000 * actor_at(actors_in, SampleActorRole::wanderer).y);
    // Both plane buffers hold the scene's picture (its ground) with the
    // block's picture where its actor stands, and the frame shows the
    // block in its palette's colour, in full.
    {
        const uint32_t g = sample_ram32(actors_later, 0x140028);
        const Player block = actor_at(actors_later, SampleActorRole::pushable);
        for (const uint32_t buffer : {sample_ram32(actors_later, g + 162), sample_ram32(actors_later, g + 166)}) {
            EXPECT_EQ(actors_later.at(buffer + 384 * 20 + 370), kSampleActorGround);
            EXPECT_EQ(actors_later.at(buffer + 384 * (block.y + kSampleActorSize / 2) + block.x + kSampleActorSize / 2),
                      sample_actor_colour(SampleActorRole::pushable));
        }
    }
    {
        std::vector<uint32_t> picture;
        std::string error;
        ASSERT_TRUE(sample_dump_picture((saves / dump_name("frame", kActorsLater)).string(), picture, error))
            << error;
        const Player block = actor_at(actors_later, SampleActorRole::pushable);
        EXPECT_EQ(frame_pixel(picture, block.x + kSampleActorSize / 2, block.y + kSampleActorSize / 2),
                  sample_shown_colour(sample_actor_scene_colour(sample_actor_colour(SampleActorRole::pushable))));
    }

    // West over the first scene's left-hand edge: the scene there, its
    // cell, the player at its right edge on its line, the sequence not yet
    // played (its flag word 0). The step onto the trigger band scheduled
    // it: the flag set, the scene after it kept as the scene to come back
    // to; the frames meanwhile show the sequence's pictures in its colour
    // tables in full; then the game is back in that scene, its picture in
    // both plane buffers and in full view in the scene's colours.
    const std::vector<uint8_t> west = ram(kInWest), triggered = ram(kTriggered), after_sequence = ram(kAfterSequence);
    ASSERT_FALSE(west.empty());
    ASSERT_FALSE(triggered.empty());
    ASSERT_FALSE(after_sequence.empty());
    const std::string west_name = sample_scene_name(kSampleSequenceScenePlace.column, kSampleSequenceScenePlace.row);
    const auto flag = [](const std::vector<uint8_t>& at) {
        return sample_ram16(at, sample_ram32(at, sample_ram32(at, 0x140028) + 6908) + 2 * kSampleSequenceFlagWord);
    };
    EXPECT_EQ(sample_asked_scene(west), west_name);
    EXPECT_EQ(cell(west).column, kSampleSequenceScenePlace.column);
    EXPECT_EQ(cell(west).row, kSampleSequenceScenePlace.row);
    EXPECT_EQ(player_at(west).x, 384 - kSamplePlayerWidth - kEdgeGap);
    EXPECT_EQ(player_at(west).y, after.y);
    EXPECT_EQ(flag(west), 0);
    EXPECT_EQ(flag(triggered), 1);
    EXPECT_EQ(text_at(triggered, sample_ram32(triggered, 0x140028) + 4856, 12), west_name);
    int sequence_frames = 0;
    for (int field = kTriggered; field <= kSequenceEnd; field += kEvery) {
        std::vector<uint32_t> picture;
        std::string error;
        ASSERT_TRUE(sample_dump_picture((saves / dump_name("frame", field)).string(), picture, error)) << error;
        bool shown = false;
        for (int table = kSequenceFirstTable; table < kSequenceFirstTable + 3; table++)
            for (int n = kSequenceFirstPicture; n < kSequenceFirstPicture + 5; n++)
                for (int colour : {sample_sequence_ground_colour(n), sample_sequence_square_colour(n)})
                    shown = shown || frame_pixel(picture, 200, 120) == sample_shown_colour(sample_streamed_rgb(table, colour));
        sequence_frames += shown;
    }
    EXPECT_GE(sequence_frames, 3);
    EXPECT_EQ(sample_asked_scene(after_sequence), west_name);
    EXPECT_EQ(cell(after_sequence).column, kSampleSequenceScenePlace.column);
    EXPECT_EQ(cell(after_sequence).row, kSampleSequenceScenePlace.row);
    EXPECT_EQ(flag(after_sequence), 1);
    {
        const uint32_t g = sample_ram32(after_sequence, 0x140028);
        const SampleSceneSquare square = sample_scene_square(kSampleSequenceScene);
        for (const uint32_t buffer : {sample_ram32(after_sequence, g + 162), sample_ram32(after_sequence, g + 166)}) {
            EXPECT_EQ(after_sequence.at(buffer + 384 * 120 + 192), sample_scene_ground_colour(kSampleSequenceScene));
            EXPECT_EQ(after_sequence.at(buffer + 384 * square.top + square.left),
                      sample_scene_square_colour(kSampleSequenceScene));
        }
    }
    EXPECT_EQ(sample_frame_scene_weight((saves / dump_name("frame", kAfterSequence)).string(), kSampleSequenceScene), 63);
    EXPECT_EQ(sample_frame_scene_weight((saves / dump_name("frame", kToFirstAgain)).string(), kSampleSequenceScene), 63);

    // The transitions of the scene changes, on the frames. A walk over a
    // right-hand edge (scene-change mode 1) scrolls the picture forward: at
    // kScrolling the offset word has passed its start and not its end, and
    // the line table on its way to the screen reads each line of the
    // scroll area from that offset's last table (16 bytes behind the word),
    // while the frame shows neither scene in full.
    {
        const std::vector<uint8_t> at = ram(kScrolling);
        ASSERT_FALSE(at.empty());
        const uint32_t g = sample_ram32(at, 0x140028), area = sample_ram32(at, g + 174);
        const int offset = static_cast<int16_t>(sample_ram16(at, kForwardScrollOffset));
        ASSERT_GT(offset, 16);
        ASSERT_LE(offset, 384);
        for (int line = 0; line < 240; line++)
            ASSERT_EQ(sample_ram32(at, g + 186 + 8 * line), 0x40000000u | ((area + offset - 16 + 768 * line) & 0xFFFFFF))
                << line;
        for (int n : {kNewGameScene, east})
            EXPECT_EQ(sample_frame_scene_weight((saves / dump_name("frame", kScrolling)).string(), n), -1) << n;
    }
    // A walk over a bottom edge (mode 2) scrolls back: at kScrollingBack
    // the south neighbour asked for, the offset word below its start and
    // not yet through, the table on its way from that offset's last table
    // (16 bytes ahead of the word, as the word goes down), neither scene
    // in full on the frame; then the south neighbour in full view, at its
    // cell.
    {
        int south = 0;
        for (int n = 1; n <= static_cast<int>(sample_scene_places().size()); n++)
            if (sample_scene_places()[n - 1].column == home.column && sample_scene_places()[n - 1].row == home.row + 1) south = n;
        ASSERT_GT(south, 0) << "the map has no scene south of the first";
        const std::vector<uint8_t> at = ram(kScrollingBack), in_view = ram(kSouthInView);
        ASSERT_FALSE(at.empty());
        ASSERT_FALSE(in_view.empty());
        EXPECT_EQ(sample_asked_scene(at), sample_scene_name(home.column, home.row + 1));
        const uint32_t g = sample_ram32(at, 0x140028), area = sample_ram32(at, g + 174);
        const int offset = static_cast<int16_t>(sample_ram16(at, kBackScrollOffset));
        ASSERT_GE(offset, 0);
        ASSERT_LT(offset, 368);
        for (int line = 0; line < 240; line++)
            ASSERT_EQ(sample_ram32(at, g + 186 + 8 * line), 0x40000000u | ((area + offset + 16 + 768 * line) & 0xFFFFFF))
                << line;
        for (int n : {kNewGameScene, south})
            EXPECT_EQ(sample_frame_scene_weight((saves / dump_name("frame", kScrollingBack)).string(), n), -1) << n;
        EXPECT_EQ(sample_frame_scene_weight((saves / dump_name("frame", kSouthInView)).string(), south), 63);
        EXPECT_EQ(cell(in_view).column, home.column);
        EXPECT_EQ(cell(in_view).row, home.row + 1);
    }
    // A walk over a left-hand edge (mode 3) slides the arriving picture up
    // from below by a window over the two halves of the transition line
    // table: two frames of the same change of scenes, with windows w1 and
    // w2, show the same rows w2 - w1 lines apart, all of them (the leaving
    // picture's above and the arriving one's below); one step of 4 lines
    // off, most rows differ.
    for (const auto& [first, second] : {std::pair{kSlideHomeEarly, kSlideHomeLate}, std::pair{kSlideWestEarly, kSlideWestLate}}) {
        SCOPED_TRACE(std::to_string(first) + " and " + std::to_string(second));
        const std::vector<uint8_t> early = ram(first), late = ram(second);
        ASSERT_FALSE(early.empty());
        ASSERT_FALSE(late.empty());
        const auto window = [](const std::vector<uint8_t>& at) {
            return static_cast<int16_t>(sample_ram16(at, sample_ram32(at, 0x140028) + 4766));
        };
        const int w1 = window(early), w2 = window(late);
        ASSERT_GT(w1, 0);
        ASSERT_LT(w1, w2);
        ASSERT_LT(w2, 240);
        EXPECT_EQ(sample_asked_scene(early), sample_asked_scene(late));
        const std::vector<uint32_t> a = read_frame(saves, first), b = read_frame(saves, second);
        const RowMatch exact = rows_shifted(a, b, w2 - w1);
        EXPECT_GT(exact.rows, 0);
        EXPECT_EQ(exact.same, exact.rows);
        for (const int off : {w2 - w1 - 4, w2 - w1 + 4}) {
            const RowMatch near = rows_shifted(a, b, off);
            EXPECT_LT(2 * near.same, near.rows) << off;
        }
    }
    // Back after the sequence (mode 4), the window shrinks and the picture
    // fades in: both planes rise by 3 a field from 0, the frame shows the
    // scene at a weight of those steps, at the planes' weight or one step
    // behind it.
    {
        const std::vector<uint8_t> at = ram(kFadingIn);
        ASSERT_FALSE(at.empty());
        const uint32_t g = sample_ram32(at, 0x140028);
        const int plane_a = sample_ram16(at, g + 82 + 18), plane_b = sample_ram16(at, g + 122 + 18);
        EXPECT_EQ(plane_a, plane_b);
        EXPECT_EQ(plane_a % 3, 0);
        EXPECT_GT(plane_a, 0);
        EXPECT_LT(plane_a, 63);
        const int shown = sample_frame_scene_weight((saves / dump_name("frame", kFadingIn)).string(), kSampleSequenceScene);
        EXPECT_TRUE(shown == plane_a || shown == plane_a - 3) << shown << " at planes' " << plane_a;
        EXPECT_GT(shown, 0);
    }
    test_remove_folder(folder);
}

}  // namespace sample_new_game_checks
}  // namespace
