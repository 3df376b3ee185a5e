// The player walked by scripted pointer input over each of a scene's four
// edges and back, on the sample disc: a small driver takes the place of the
// game's start-up code, runs the start-up steps, gives the GameState a
// progress record whose four exits name the scenes beside the first (right:
// the scene at column 6, down: the one at row 8, up and left: the first
// itself), and posts start_disc_play_for_scene for the scene at column 5,
// row 7, as the choice screen's end does. From there the game's own
// routines run the scene load, the scene changes, the scenes' stream plays
// and the player's control on every tick of the timer task, the display
// transitions into each scene included, a step a field. The script
// walks the player right over the right-hand edge (it arrives at the left
// edge of the scene at column 6), left back over that scene's left edge (at
// the right edge of the first), down over the bottom edge (at the top edge
// of the scene at row 8) and up back over its top edge (at the bottom edge
// of the first). Each arrival is checked in memory: the scene's name and
// grid cell, the player's place at the edge it came in by (the other
// coordinate kept) and the direction the scene flow was handed. Every
// routine on the way is the game's own, the actor tables, resource binding,
// scene-map test, animation tick, sprite blitters and music included: each
// plane buffer shows the player's picture on the walk's line, of the
// walking animation of its direction (on the walk to the right the
// picture of each step's frame), and the scenes' music streams through its
// ring. Both runs, translated and with --interp, log the same lines and
// leave the same frames, memory and sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_animation_check.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_scenes.h"
#include "sample/sample_scripts.h"

namespace {
namespace sample_scene_four_edges_checks {

namespace fs = std::filesystem;

constexpr int kWidth = 24, kHeight = 40;  // the player type's extents on the sample disc
// Each hold ends a few fields after the crossing it leads to (at about
// fields 450, 525, 690 and 820), while the next scene's entry still holds
// the player, so that it starts the way back from where it arrived.
constexpr int kFields = 950;
const char* const kScript = "300:R:160,500:L:28,600:D:95,800:U:30";
constexpr int kStartX = 100, kStartY = 80;  // as the player's set-up puts them
// Where a scene change places the player: at the left, right, top and
// bottom edge.
constexpr int kLeftX = 6, kRightX = 384 - kWidth - 6, kTopY = 5, kBottomY = 240 - kHeight - 5;

const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    change_scene, 0x1022c0
        .equ    start_disc_play_for_scene, 0x1089d4
        .equ    list_append, 0x116f38
        .equ    drv_pt_pos, 0x11b54e
        .equ    player_control_handler, 0x104b84

driver:
        bra.w   start

start:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown, as the game's start-up play does
        lea     first_name,a0           | the scene the load is for
        lea     4856(a2),a1
1:      move.b  (a0)+,(a1)+
        bne.s   1b
        move.l  #progress,6908(a2)
        move.w  #FIRST_COLUMN,4844(a2)
        move.w  #FIRST_ROW,4846(a2)
        move.w  #60,5106(a2)            | full health
        move.w  #30,5566(a2)
        move.w  #30,5568(a2)
        move.w  #5,5612(a2)             | no edge crossed: placed where it stands
        move.l  #30,-(a7)               | the pointer at its rest point
        moveq   #30,d1
        move.l  8(a2),d0
        jsr     drv_pt_pos
        addq.l  #4,a7
        clr.l   -(a7)                   | the scene loaded as the choice screen's end asks
        move.l  #start_disc_play_for_scene,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        moveq   #0,d0
        rts

        .even
| The progress record: its exits' name fields at the word offsets of
| data+0x0B72 (400, 408, 416, 424: up, right, down, left), each a scene's
| name and the mark of a scrolling change.
progress:
        .fill   800, 1, 0
        .ascii  UP_EXIT
        .fill   10, 1, 0
        .ascii  RIGHT_EXIT
        .fill   10, 1, 0
        .ascii  DOWN_EXIT
        .fill   10, 1, 0
        .ascii  LEFT_EXIT
        .fill   170, 1, 0
)";

std::string driver_source() {
    const std::vector<SampleScenePlace>& places = sample_scene_places();
    const SampleScenePlace home = places.at(0), east = places.at(1), south = places.at(2);
    EXPECT_EQ(east.column, home.column + 1);
    EXPECT_EQ(east.row, home.row);
    EXPECT_EQ(south.column, home.column);
    EXPECT_EQ(south.row, home.row + 1);
    const auto equ = [](const char* name, const std::string& value) {
        return std::string("        .equ    ") + name + ", " + value + "\n";
    };
    const auto exit = [](const SampleScenePlace& p) { return "\"" + sample_scene_name(p.column, p.row) + "s\""; };
    std::string source = equ("FIRST_COLUMN", std::to_string(home.column)) + equ("FIRST_ROW", std::to_string(home.row)) + kDriver;
    // .ascii takes no symbol: the exits' names go in as the text's own.
    for (const auto& [name, place] : {std::pair<const char*, SampleScenePlace>{"UP_EXIT", home},
                                      {"RIGHT_EXIT", east},
                                      {"DOWN_EXIT", south},
                                      {"LEFT_EXIT", home}})
        source.replace(source.find(name), std::string(name).size(), exit(place));
    source += "first_name: .asciz \"" + sample_scene_name(home.column, home.row) + "\"\n        .even\n";
    return source;
}

// One arrival as the memory shows it: the scene, its grid cell, the
// player's place and the direction handed to the scene flow.
struct Arrival {
    std::string scene;
    int column, row, x, y, direction;
};

// The pointer held right, left, down and up in turn (each long enough to
// reach the edge and push against it until the exit is asked for) walks
// the player over the four edges. A dump of memory every 5 fields, of the
// frame every 50.
TEST(SampleSceneFourEdges, ThePointerWalksThePlayerOverEachEdgeAndBackAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    const SampleDiscDescription description = sample_read_description(sample_description_path());
    ASSERT_TRUE(sample_write_driver_disc(description, driver_source(), folder, "edges",
                                         error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(
        folder, "edges", kFields, {"--dump", "50", "--ramdump", "5", "--wav", "run.wav", "--script", kScript});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        EXPECT_EQ(runs[interpreted].log.find("FATAL"), std::string::npos) << runs[interpreted].log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));

    const fs::path saves = fs::path(folder) / "translated" / "saves";
    const std::vector<std::string> dumps = sample_dump_names(saves.string(), "ram_");
    EXPECT_GT(sample_compare_saves(folder, "ram_") + sample_compare_saves(folder, "frame_"), 100);
    EXPECT_TRUE(test_read_bytes((fs::path(folder) / "translated" / "run.wav").string()) ==
                test_read_bytes((fs::path(folder) / "interpreted" / "run.wav").string()));

    // The places the player stands at, in order, each once: a new one when
    // the scene's name changes.
    std::vector<Arrival> arrivals;
    // How many arrivals there were when a transition was seen under way (the
    // scene's name changes before its slide): one slide into each scene.
    std::vector<size_t> slid_into;
    for (const std::string& name : dumps) {
        const std::vector<uint8_t> ram = sample_dump_read((saves / name).string());
        const uint32_t game = sample_ram32(ram, 0x140028);
        if (game == 0) continue;
        // A transition under way: its continuation waits in GameState+4768.
        if (sample_ram32(ram, game + 4768) != 0 && (slid_into.empty() || slid_into.back() != arrivals.size()))
            slid_into.push_back(arrivals.size());
        const uint32_t player = sample_ram32(ram, game + 5018);
        if (player == 0 || ram.at(game + 4780) == 0) continue;
        const Arrival now{std::string(reinterpret_cast<const char*>(&ram.at(game + 4780)), 5),
                          sample_ram16(ram, game + 4844), sample_ram16(ram, game + 4846),
                          sample_ram16(ram, player + 44), sample_ram16(ram, player + 46),
                          sample_ram16(ram, game + 5612)};
        if (arrivals.empty() || arrivals.back().scene != now.scene) arrivals.push_back(now);
    }
    const std::vector<SampleScenePlace>& places = sample_scene_places();
    const SampleScenePlace home = places.at(0), east = places.at(1), south = places.at(2);
    const std::string home_name = sample_scene_name(home.column, home.row),
                      east_name = sample_scene_name(east.column, east.row),
                      south_name = sample_scene_name(south.column, south.row);
    // The first scene as loaded, then: over the right-hand edge (1) to the
    // left edge of the scene to the east, back over its left edge (3) to the
    // first's right edge, over the bottom edge (2) to the top edge of the
    // scene below, back over its top edge (0) to the first's bottom edge.
    // The coordinate along the edge is kept on the way.
    ASSERT_EQ(arrivals.size(), 5u);
    // The player as the scene load set it up once: its animation blocks
    // relocated, its walking records on their image sets.
    EXPECT_EQ(sample_player_animations_relocated(sample_dump_read((saves / dumps.back()).string())), "");
    EXPECT_EQ(slid_into, (std::vector<size_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(arrivals[0].scene, home_name);
    EXPECT_EQ(arrivals[0].x, kStartX);
    EXPECT_EQ(arrivals[0].y, kStartY);
    const struct {
        std::string scene;
        int column, row, x, y, direction;
    } expected[] = {
        {east_name, east.column, east.row, kLeftX, kStartY, 1},
        {home_name, home.column, home.row, kRightX, kStartY, 3},
        {south_name, south.column, south.row, kRightX, kTopY, 2},
        {home_name, home.column, home.row, kRightX, kBottomY, 0},
    };
    for (size_t k = 0; k < 4; k++) {
        SCOPED_TRACE(k + 1);
        const Arrival& a = arrivals[k + 1];
        EXPECT_EQ(a.scene, expected[k].scene);
        EXPECT_EQ(a.column, expected[k].column);
        EXPECT_EQ(a.row, expected[k].row);
        EXPECT_EQ(a.x, expected[k].x);
        EXPECT_EQ(a.y, expected[k].y);
        EXPECT_EQ(a.direction, expected[k].direction);
    }

    // The player's picture in the plane buffers, while the timer task runs
    // between the slides: on the line of the walk of each stay (along y 80
    // from the first scene to the east and back, then down x kRightX), of
    // the walking animation it came in by or walks on by (0 up, 1 right, 2
    // down, 3 left; first as set up, facing down), whole. On the walk to
    // the right each step's frame shows its picture, a frame every few
    // steps.
    const struct {
        bool along_x;  // the walk keeps y; else it keeps x
        uint32_t came, walks;
    } stays[] = {{true, 2, 1}, {true, 1, 3}, {false, 3, 2}, {false, 2, 0}, {false, 0, 0}};
    std::vector<int> drawn(5, 0);
    size_t stay = 0;
    std::string scene;
    int walked_right = 0;
    for (const std::string& name : dumps) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> ram = sample_dump_read((saves / name).string());
        const uint32_t game = sample_ram32(ram, 0x140028);
        if (game == 0) continue;
        const uint32_t player = sample_ram32(ram, game + 5018), list = sample_ram32(ram, game + 178);
        if (player == 0 || ram.at(game + 4780) == 0) continue;
        const std::string now(reinterpret_cast<const char*>(&ram.at(game + 4780)), 5);
        if (!scene.empty() && now != scene) stay++;
        scene = now;
        if (stay >= 5 || sample_ram16(ram, list) != 1 || sample_ram32(ram, game + 4768) != 0) continue;
        const auto& s = stays[stay];
        const SampleRect line = s.along_x ? SampleRect{0, kStartY - 4, 383, kStartY + 7}
                                          : SampleRect{kRightX - 4, 0, kRightX + 7, 239};
        for (uint32_t b = 0; b < 2; b++) {
            const uint32_t buffer = sample_ram32(ram, list + 2 + 4 * b);
            int shown = 0;
            for (uint32_t a = 0; a < 4; a++) {
                const SamplePlayerSquare square = sample_player_square(ram, buffer, a, line);
                if (square.x < 0) continue;
                shown++;
                EXPECT_TRUE(square.whole) << "buffer " << b << " animation " << a;
                EXPECT_TRUE(a == s.came || a == s.walks) << "buffer " << b << " animation " << a;
                EXPECT_EQ(s.along_x ? square.y : square.x, s.along_x ? kStartY : kRightX) << "buffer " << b;
                // (At the last place not beyond the play field's right edge,
                // GameState+5590, the pushes against the edge step the
                // frames on without moving.)
                const int right_edge = sample_ram16(ram, game + 5590);
                if (stay == 0 && a == s.walks && square.x < kStartX + (right_edge - kStartX) / 6 * 6) {
                    const int steps = (square.x - kStartX) / 6;
                    EXPECT_EQ((square.x - kStartX) % 6, 0) << square.x;
                    EXPECT_EQ(static_cast<uint32_t>(square.picture),
                              sample_player_walk_picture(static_cast<uint32_t>(steps / kSamplePlayerWalkTicks) %
                                                         kSamplePlayerFrames))
                        << "buffer " << b << " at " << square.x;
                    walked_right++;
                }
            }
            EXPECT_LE(shown, 1) << "buffer " << b;
            drawn[stay] += shown;
        }
    }
    for (size_t k = 0; k < 4; k++) EXPECT_GE(drawn[k], 4) << "stay " << k;  // the last slide runs to the end
    EXPECT_GE(walked_right, 20);

    // The scenes' default music, which the player's control starts in each
    // scene from the scene tree's "tune": the music item's sectors stream one
    // by one into the ring, the first three into slots 0 to 2, then on round
    // slots 3, 4, 0, 1, 2, so that sector s lies in slot s mod 5; at the
    // item's end the stream starts again at its first sector.
    const std::vector<std::vector<uint8_t>> music = sample_scene_music_sectors(description);
    ASSERT_EQ(music.size() % 5, 0u);
    std::set<int> heard;
    bool ended = false, restarted = false;
    for (const std::string& name : dumps) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> ram = sample_dump_read((saves / name).string());
        const uint32_t game = sample_ram32(ram, 0x140028);
        if (game == 0 || sample_ram32(ram, game + 6970) == 0) continue;
        const std::vector<int> held = sample_music_ring(ram, sample_ram32(ram, game + 6970), music);
        for (int k = 0; k < 5; k++) {
            EXPECT_NE(held[k], -2) << "slot " << k;
            if (held[k] < 0) continue;
            EXPECT_EQ(held[k] % 5, k) << "slot " << k;
            heard.insert(held[k]);
        }
        if (held[4] == static_cast<int>(music.size()) - 1)
            ended = true;
        else if (ended && held[0] == 0)
            restarted = true;
    }
    EXPECT_EQ(heard.size(), music.size());
    EXPECT_TRUE(restarted);
    test_remove_folder(folder);
}

}  // namespace sample_scene_four_edges_checks
}  // namespace
