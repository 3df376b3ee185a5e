// A scene with an actor of each behaviour on the sample disc: a small
// driver takes the place of the game's start-up code, runs the start-up
// steps, gives the GameState a progress record whose exits all name the
// scene, and posts start_disc_play_for_scene for the scene at column 7,
// row 7, as the choice screen's end does. From there every routine is the
// game's own: the scene load binds the scene's actors from its trees
// (types, animations, actors, the text figure's command list, the word
// block), the scene entry runs script 5 of each, which starts it through
// the set-up table, and the object runner runs their handlers every tick:
// a chaser, a wanderer, a patroller, a text figure, a block to push, a path
// follower and a carrier at rest.
// The script then walks the player right into the block until it is
// pushed, up against the wall behind it, then down and right into the text
// figure's way, where it stands. Both runs, translated and with --interp,
// log alike and leave the same frames and memory; each actor is checked
// against what its behaviour makes of the scene's walls, start places and
// commands. Two contacts are checked: the player's with the block (the
// actor-table test of the player's own steps), and the text figure's with
// the player (the actors' own contact routine, which looks for the
// figure's hotspot inside the player's body: the driver's disc gives the
// player a box wide enough to have one), each hit with its damage, its
// knock-back and the player's recovery.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_actor_scene.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_scenes.h"

namespace {
namespace sample_actor_behaviours_checks {

namespace fs = std::filesystem;

constexpr int kFields = 900;
constexpr int kPushFrom = 300;  // the first field the pointer is held right
// Right into the block, then down and right to the text figure's walk,
// where the player stands from field kStandFrom on.
constexpr int kToFigureFrom = 470, kStandFrom = 560;
const char* const kScript = "300:R:150,470:D:55,540:R:14";
constexpr int kStartX = 100, kStartY = 80;  // as the player's set-up puts it
constexpr int kPlayerHitPoints = 60, kPlayerDefence = 30;  // as the driver sets them
constexpr int kStatusLines = 40;  // the status display's icons lie over these

const char* const kDriver = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    start_disc_play_for_scene, 0x1089d4
        .equ    drv_pt_pos, 0x11b54e

driver:
        bra.w   start

start:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown, as the game's start-up play does
        lea     scene_name,a0           | the scene the load is for
        lea     4856(a2),a1
1:      move.b  (a0)+,(a1)+
        bne.s   1b
        move.l  #progress,6908(a2)
        move.w  #COLUMN,4844(a2)
        move.w  #ROW,4846(a2)
        move.w  #HIT_POINTS,5106(a2)    | full health
        move.w  #30,5566(a2)
        move.w  #DEFENCE,5568(a2)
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
| The progress record: its four exits' name fields (word offsets 400, 408,
| 416, 424) all name the scene itself.
progress:
        .fill   800, 1, 0
        .rept   4
        .ascii  EXIT
        .fill   10, 1, 0
        .endr
        .fill   164, 1, 0
)";

std::string driver_source() {
    const std::string name = sample_scene_name(kSampleActorScenePlace.column, kSampleActorScenePlace.row);
    std::string source = "        .equ    COLUMN, " + std::to_string(kSampleActorScenePlace.column) +
                         "\n        .equ    ROW, " + std::to_string(kSampleActorScenePlace.row) +
                         "\n        .equ    HIT_POINTS, " + std::to_string(kPlayerHitPoints) +
                         "\n        .equ    DEFENCE, " + std::to_string(kPlayerDefence) + "\n" + kDriver;
    source.replace(source.find("EXIT"), 4, "\"" + name + "s\"");
    source += "scene_name: .asciz \"" + name + "\"\n        .even\n";
    return source;
}

// The driver's disc: the scene's main record gives the player a box wide
// enough for the actors' contact test (sample_actor_scene.h).
void widen_scene_player(SampleDiscDescription& description) {
    int widened = 0;
    for (SampleStream& stream : description.streams)
        for (SampleItem& item : stream.items)
            if (stream.name == "stream0" && item.name == "scene")
                for (SamplePiece& piece : item.pieces)
                    if (piece.content == "scene_tree") {
                        piece.content += ":" + std::to_string(kSampleActorScenePlayerWidth);
                        widened++;
                    }
    ASSERT_EQ(widened, 1);
}

// One memory dump: its field and the bytes.
struct Dump {
    int field;
    std::vector<uint8_t> ram;
};

uint32_t handler_of(const std::vector<uint8_t>& ram, uint32_t actor) {
    const uint32_t object = sample_ram32(ram, actor + 12);
    return object == 0 ? 0 : sample_ram32(ram, object + 26);
}

constexpr uint32_t kChaseDecision = 0x11219e, kChaseWalkX = 0x111fec, kChaseWalkY = 0x11209e, kWander = 0x111dea,
                   kPatrol = 0x111e88, kTextState = 0x10b0e4, kTextWalk = 0x10afae, kFollowPath = 0x112f98,
                   kBob = 0x112a34;
// The module's bob offsets (sample/module/data.txt), without the 99 that
// ends them.
constexpr int kBobOffsets[] = {0, -1, -2, -3, -2, -1, 0, 1, 2, 3, 2, 1};

// The scene's actors as bound: each on its type, showing animation 0 of it,
// whose relocated image set leads to the type's square; the word block in
// the progress record; the text figure made from its command list.
void check_binding(const std::vector<uint8_t>& ram) {
    const uint32_t game = sample_ram32(ram, 0x140028);
    const int roles = static_cast<int>(SampleActorRole::count);
    ASSERT_EQ(sample_ram16(ram, game + 6796), roles);
    const uint32_t actors = sample_ram32(ram, game + 6788), types = sample_ram32(ram, game + 6792);
    const uint32_t animations = sample_ram32(ram, types + 6);
    for (int r = 0; r < roles; r++) {
        SCOPED_TRACE(r);
        const uint32_t a = actors + 54 * r, t = types + 46 * r;
        EXPECT_EQ(sample_ram32(ram, a), t);
        EXPECT_EQ(sample_ram32(ram, t + 6), animations + 72 * 4 * r);  // four records a type
        EXPECT_NE(sample_ram32(ram, t + 10), 0u);
        const uint32_t record = sample_ram32(ram, a + 4);
        EXPECT_EQ((record - sample_ram32(ram, t + 6)) % 72, 0u);
        const uint32_t set = sample_ram32(ram, record + 68);
        ASSERT_NE(set, 0u);
        EXPECT_EQ(sample_ram32(ram, set), 1u);
        EXPECT_EQ(sample_ram32(ram, set + 4), set + 8);
        const uint32_t image = sample_ram32(ram, set + 8);
        EXPECT_EQ(sample_ram16(ram, image + 4), 0);  // the first line's run: no skip, four longs
        EXPECT_EQ(sample_ram16(ram, image + 6), kSampleActorSize / 4);
        EXPECT_EQ(ram.at(image + 8), sample_actor_colour(static_cast<SampleActorRole>(r)));
    }
    const uint32_t progress = sample_ram32(ram, game + 6908);
    const std::vector<uint16_t>& words = sample_actor_scene_words();
    for (size_t k = 0; k < words.size(); k++)
        EXPECT_EQ(sample_ram16(ram, progress + 356 + 2 * k), static_cast<int16_t>(words[k])) << k;
    // The word lists, taken in turn by the actors of kinds 1, 6 and 7 (the
    // path follower, then the carrier), each led to its words in the pool.
    const uint32_t path = sample_ram32(ram, actors + 54 * static_cast<int>(SampleActorRole::path_follower) + 8);
    const uint32_t carried = sample_ram32(ram, actors + 54 * static_cast<int>(SampleActorRole::carrier) + 8);
    const std::vector<uint16_t>& steps = sample_actor_path();
    ASSERT_NE(path, 0u);
    EXPECT_EQ(carried, path + 14);
    EXPECT_EQ(sample_ram32(ram, carried + 10), sample_ram32(ram, path + 10) + 2 * steps.size());
    for (size_t k = 0; k < steps.size(); k++)
        EXPECT_EQ(static_cast<uint16_t>(sample_ram16(ram, sample_ram32(ram, path + 10) + 2 * k)), steps[k]) << k;
    // The text figure: kind 5, its script record the first, whose start is
    // the command after the script's start (code 4, animation 1).
    const uint32_t figure = actors + 54 * static_cast<int>(SampleActorRole::text_figure);
    EXPECT_EQ(sample_ram16(ram, figure + 26), 5);
    const uint32_t script = sample_ram32(ram, figure + 8);
    EXPECT_EQ(script, game + 8968);
    EXPECT_EQ(sample_ram32(ram, sample_ram32(ram, script)), 0x00048081u);
}

// Where the block stops: pushed right 2 a tick from its start until its
// right-hand probe would stand on the wall behind it, that step taken back.
int pushed_block_x() {
    const SampleActorPlace start = sample_actor_start(SampleActorRole::pushable);
    const SampleSceneSquare wall = sample_actor_walls().back();
    int x = start.x;
    while (x + 2 + kSampleActorProbeX[1] < wall.left) x += 2;
    return x;
}

// The module's direction steps {x, y} (sample/module/data.txt): up, right,
// down, left.
constexpr int kDirectionSteps[4][2] = {{0, -4}, {4, 0}, {0, 4}, {-4, 0}};

// Whether the text figure's hotspot, with the figure at (fx, fy), lies in
// the body of the player at (px, py): inside its box by 22 on the left, 20
// on the right, 12 at the top and 14 at the bottom, borders excluded.
bool hotspot_in_body(int fx, int fy, int px, int py) {
    const int tx = fx + kSampleTextFigureHotspotX, ty = fy + kSampleTextFigureHotspotY;
    return px + 22 < tx && tx < px + kSampleActorScenePlayerWidth - 20 && py + 12 < ty && ty < py + 40 - 14;
}

// The text figure's contacts with the player, who stands still from
// kStandFrom on: each hit (the flag GameState+5094 raised, the player's
// recovery count +42 started again) comes with the figure's hotspot in the
// player's body at a place of its walk since the dump before, costs the
// player the figure type's strength less its defence in hit points, and
// knocks it back two direction steps along the figure's facing; no hit
// follows until the count has passed 10 and the flag is down again.
void check_contacts(const std::vector<Dump>& dumps, uint32_t game) {
    const int damage = kSampleTextFigureStrength - kPlayerDefence;
    int hits = 0, hit_points = kPlayerHitPoints;
    const auto figure = [game](const std::vector<uint8_t>& ram) {
        return sample_ram32(ram, game + 6788) + 54 * static_cast<uint32_t>(SampleActorRole::text_figure);
    };
    for (size_t k = 1; k < dumps.size(); k++) {
        SCOPED_TRACE(dumps[k].field);
        const std::vector<uint8_t>&before = dumps[k - 1].ram, &now = dumps[k].ram;
        const uint32_t player = sample_ram32(now, game + 5018), f = figure(now);
        const bool flashing = now.at(game + 5094) != 0;
        const int count = sample_ram16(now, player + 42);
        const bool hit = flashing && (before.at(game + 5094) == 0 || count < sample_ram16(before, player + 42));
        if (hit) {
            hits++;
            hit_points -= damage;
            EXPECT_GE(dumps[k].field, kStandFrom);
            EXPECT_GE(count, 1);
            EXPECT_LE(count, 2);  // a tick is 3 fields, the dumps 5 apart
            const int px = sample_ram16(before, player + 44), py = sample_ram16(before, player + 46);
            // The figure walks 8 a tick along its diagonal: somewhere from where it
            // stood at the dump before up to where it stands now, its hotspot lay
            // in the player's body.
            const int from = sample_ram16(before, f + 44) - sample_ram16(before, f + 46);
            EXPECT_EQ(from, sample_ram16(now, f + 44) - sample_ram16(now, f + 46));
            const int x0 = sample_ram16(before, f + 44), x1 = sample_ram16(now, f + 44);
            bool touched = false;
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); x += 8) touched |= hotspot_in_body(x, x - from, px, py);
            EXPECT_TRUE(touched) << px << "," << py << " figure " << x0 << ".." << x1;
            const int facing = sample_ram16(before, f + 24);
            ASSERT_GE(facing, 0);
            ASSERT_LT(facing, 4);
            EXPECT_EQ(sample_ram16(now, f + 24), facing);
            EXPECT_EQ(sample_ram16(now, player + 44), px + 2 * kDirectionSteps[facing][0]);
            EXPECT_EQ(sample_ram16(now, player + 46), py + 2 * kDirectionSteps[facing][1]);
        }
        EXPECT_EQ(sample_ram16(now, player + 34), hit_points);
        if (flashing) { EXPECT_LE(count, 10); }
        if (!flashing && hits > 0) { EXPECT_EQ(count, 11); }
    }
    EXPECT_GE(hits, 1);
}

TEST(SampleActorBehaviours, EachActorKeepsToItsBehaviourAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    SampleDiscDescription description = sample_read_description(sample_description_path());
    widen_scene_player(description);
    ASSERT_TRUE(sample_write_driver_disc(description, driver_source(), folder, "actors",
                                         error))
        << error;
    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "actors", kFields, {"--dump", "50", "--ramdump", "5", "--script", kScript});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(log.find("FATAL"), std::string::npos) << log;
        EXPECT_EQ(log.find("not started"), std::string::npos) << log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 100);
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 10);

    const fs::path saves = fs::path(folder) / "translated" / "saves";
    const std::vector<std::string> names = sample_dump_names(saves.string(), "ram_");
    // The dumps from the first in which every actor runs.
    std::vector<Dump> dumps;
    const auto actor = [](const std::vector<uint8_t>& ram, SampleActorRole role) {
        return sample_ram32(ram, sample_ram32(ram, 0x140028) + 6788) + 54 * static_cast<uint32_t>(role);
    };
    for (const std::string& name : names) {
        std::vector<uint8_t> ram = sample_dump_read((saves / name).string());
        const uint32_t game = sample_ram32(ram, 0x140028);
        if (game == 0 || sample_ram16(ram, game + 6796) != static_cast<int>(SampleActorRole::count)) continue;
        if (dumps.empty() && handler_of(ram, actor(ram, SampleActorRole::wanderer)) == 0) continue;
        dumps.push_back({std::atoi(name.c_str() + 4), std::move(ram)});
    }
    ASSERT_GT(dumps.size(), 80u);
    check_binding(dumps.front().ram);
    const uint32_t game = sample_ram32(dumps.front().ram, 0x140028);
    EXPECT_EQ(sample_ram16(dumps.front().ram, game + 5016), 1);  // the block's still set-up switched contacts on

    // Each started by its type's script 5 through the set-up of its kind.
    {
        const std::vector<uint8_t>& ram = dumps.front().ram;
        const uint32_t wanderer = actor(ram, SampleActorRole::wanderer), patroller = actor(ram, SampleActorRole::patroller);
        EXPECT_EQ(sample_ram32(ram, sample_ram32(ram, wanderer + 12) + 34), wanderer);
        EXPECT_EQ(sample_ram32(ram, sample_ram32(ram, patroller + 12) + 34), patroller);
        const uint32_t block = sample_ram32(ram, actor(ram, SampleActorRole::pushable) + 12);
        EXPECT_EQ(sample_ram32(ram, block + 26), 0u);  // standing still: no handler,
        EXPECT_EQ(sample_ram32(ram, block + 18), 0u);  // no contact routine,
        EXPECT_EQ(sample_ram32(ram, block + 22), 0u);  // no erase routine
    }

    const SampleActorPlace player_start{kStartX, kStartY};
    int near_walks = 0, wander_at_wall = 0, patrol_turns = 0, text_walks[2] = {0, 0}, sliding = 0;
    std::set<std::pair<int, int>> wander_velocities;
    std::set<uint32_t> path_steps;
    std::set<int> bob_places;
    int last_patrol_index = -1;
    for (const Dump& dump : dumps) {
        SCOPED_TRACE(dump.field);
        const std::vector<uint8_t>& ram = dump.ram;
        const uint32_t player = sample_ram32(ram, game + 5018);

        // The wanderer: one of the four table velocities, its probes always
        // inside the pen's walls.
        const uint32_t w = actor(ram, SampleActorRole::wanderer);
        const int wx = sample_ram16(ram, w + 44), wy = sample_ram16(ram, w + 46);
        const int vx = sample_ram16(ram, w + 30), vy = sample_ram16(ram, w + 32);
        EXPECT_EQ(std::abs(vx) + std::abs(vy), 1) << vx << "," << vy;
        wander_velocities.insert({vx, vy});
        EXPECT_EQ(handler_of(ram, w), kWander);
        const std::vector<SampleSceneSquare>& walls = sample_actor_walls();
        const int left = walls[2].left + walls[2].width, right = walls[3].left - 1;
        const int top = walls[0].top + walls[0].height, bottom = walls[1].top - 1;
        EXPECT_GE(wx + kSampleActorProbeX[0], left);
        EXPECT_LE(wx + kSampleActorProbeX[1], right);
        EXPECT_GE(wy + kSampleActorProbeY, top);
        EXPECT_LE(wy + kSampleActorProbeY, bottom);
        if (wx + kSampleActorProbeX[0] == left || wx + kSampleActorProbeX[1] == right || wy + kSampleActorProbeY == top ||
            wy + kSampleActorProbeY == bottom)
            wander_at_wall++;

        // The patroller: along its line between the two walls, 2 a tick,
        // right while on the table's first entry and left on its second.
        const uint32_t p = actor(ram, SampleActorRole::patroller);
        const int px = sample_ram16(ram, p + 44), index = sample_ram16(ram, p + 24);
        EXPECT_EQ(handler_of(ram, p), kPatrol);
        EXPECT_EQ(sample_ram16(ram, p + 46), sample_actor_start(SampleActorRole::patroller).y);
        EXPECT_EQ((px - sample_actor_start(SampleActorRole::patroller).x) % 2, 0);
        EXPECT_GT(px + kSampleActorProbeX[0], walls[4].left + walls[4].width - 1);
        EXPECT_LT(px + kSampleActorProbeX[1], walls[5].left);
        ASSERT_TRUE(index == 0 || index == 1) << index;
        EXPECT_EQ(sample_ram16(ram, p + 30), index == 0 ? 2 : -2);
        EXPECT_EQ(sample_ram16(ram, p + 32), 0);
        if (last_patrol_index >= 0 && index != last_patrol_index) patrol_turns++;
        last_patrol_index = index;

        // The chaser, while the player still stands where it was set up:
        // each walk decided near the player goes toward it along its axis
        // (the place of the decision: steps done back from where it stands).
        const uint32_t c = actor(ram, SampleActorRole::chaser);
        const uint32_t ch = handler_of(ram, c);
        EXPECT_TRUE(ch == kChaseDecision || ch == kChaseWalkX || ch == kChaseWalkY) << std::hex << ch;
        const bool player_still = sample_ram16(ram, player + 44) == player_start.x &&
                                  sample_ram16(ram, player + 46) == player_start.y && dump.field < kPushFrom;
        if (player_still && (ch == kChaseWalkX || ch == kChaseWalkY)) {
            const bool along_x = ch == kChaseWalkX;
            const int done = ram.at(c + 50), code = ram.at(c + 51) & 15;
            int cx = sample_ram16(ram, c + 44), cy = sample_ram16(ram, c + 46);
            (along_x ? cx : cy) -= done * (code - 1) * 6;
            if (std::abs(cx - player_start.x) <= 120 && std::abs(cy - player_start.y) <= 80) {
                const int mine = along_x ? cx : cy, target = along_x ? player_start.x : player_start.y;
                const int toward = mine < target ? 2 : mine > target ? 0 : 1;
                EXPECT_EQ(code, toward) << (along_x ? "x " : "y ") << mine;
                EXPECT_EQ(sample_ram16(ram, c + 38), 1);  // near: a step every tick
                if (toward != 1) {
                    EXPECT_EQ(sample_ram16(ram, c + 24), along_x ? (toward == 2 ? 1 : 3) : (toward == 2 ? 2 : 0));
                }
                near_walks++;
            }
        }

        // The text figure: on the line between its two places, 8 a tick
        // each way; walking to A after its first animation command, to B
        // after its second.
        const uint32_t t = actor(ram, SampleActorRole::text_figure);
        const int tx = sample_ram16(ram, t + 44), ty = sample_ram16(ram, t + 46);
        const SampleActorPlace a = kSampleTextFigureA, b = kSampleTextFigureB;
        EXPECT_EQ(tx - b.x, ty - b.y);
        EXPECT_EQ((tx - b.x) % 8, 0);
        EXPECT_GE(tx, b.x);
        EXPECT_LE(tx, a.x);
        const uint32_t th = handler_of(ram, t);
        EXPECT_TRUE(th == kTextState || th == kTextWalk) << std::hex << th;
        if (th == kTextWalk) {
            const uint32_t script = sample_ram32(ram, t + 8);
            const int animation = sample_ram16(ram, t + 24);
            ASSERT_TRUE(animation == 1 || animation == 2) << animation;
            const SampleActorPlace target = animation == 1 ? a : b;
            EXPECT_EQ(sample_ram16(ram, script + 8), target.x);
            EXPECT_EQ(sample_ram16(ram, script + 10), target.y);
            text_walks[animation - 1]++;
        }

        // The path follower: where the steps taken so far put it from its
        // list's start (the list starts again after its last step).
        const uint32_t f = actor(ram, SampleActorRole::path_follower), list = sample_ram32(ram, f + 8);
        const uint32_t taken = (sample_ram32(ram, list + 6) - sample_ram32(ram, list + 10)) / 2;
        ASSERT_LE(taken, sample_actor_path().size());
        SampleActorPlace on = sample_actor_start(SampleActorRole::path_follower);
        for (uint32_t k = 0; k < taken; k++) {
            on.x += (sample_actor_path()[k] >> 4 & 15) - 8;
            on.y += (sample_actor_path()[k] & 15) - 8;
        }
        EXPECT_EQ(sample_ram16(ram, f + 44), on.x) << taken;
        EXPECT_EQ(sample_ram16(ram, f + 46), on.y) << taken;
        EXPECT_EQ(handler_of(ram, f), kFollowPath);
        path_steps.insert(taken);

        // The carrier at rest: bobbing in place by the module's offsets.
        const uint32_t r = actor(ram, SampleActorRole::carrier);
        const int bob = sample_ram16(ram, r + 50);
        ASSERT_GE(bob, 0);
        ASSERT_LT(bob, static_cast<int>(std::size(kBobOffsets)));
        int bob_y = sample_actor_start(SampleActorRole::carrier).y;
        for (int k = 0; k < bob; k++) bob_y += kBobOffsets[k];
        EXPECT_EQ(sample_ram16(ram, r + 44), sample_actor_start(SampleActorRole::carrier).x);
        EXPECT_EQ(sample_ram16(ram, r + 46), bob_y) << bob;
        EXPECT_EQ(handler_of(ram, r), kBob);
        bob_places.insert(bob);

        if (sample_ram16(ram, game + 5614) == 1 && sample_ram16(ram, game + 5570) == 0) sliding++;
    }
    EXPECT_GE(wander_velocities.size(), 2u);
    EXPECT_GT(wander_at_wall, 0);
    EXPECT_GE(patrol_turns, 2);
    EXPECT_GE(near_walks, 3);
    EXPECT_GT(text_walks[0], 0);
    EXPECT_GT(text_walks[1], 0);
    EXPECT_GT(sliding, 0);
    EXPECT_GE(path_steps.size(), 4u);
    EXPECT_GE(bob_places.size(), 6u);

    check_contacts(dumps, game);

    // The block, pushed by the player's eleventh step against it, slid right
    // until the wall behind it stopped it; settled, it takes no more pushes,
    // and the player walked on up to it (the last dump before its next walk).
    const auto pushed = std::find_if(dumps.begin(), dumps.end(), [](const Dump& d) { return d.field >= kToFigureFrom; });
    ASSERT_NE(pushed, dumps.begin());
    const std::vector<uint8_t>& after_push = std::prev(pushed)->ram;
    const std::vector<uint8_t>& last = dumps.back().ram;
    for (const std::vector<uint8_t>* ram : {&after_push, &last}) {
        const uint32_t block = actor(*ram, SampleActorRole::pushable), object = sample_ram32(*ram, block + 12);
        const SampleActorPlace start = sample_actor_start(SampleActorRole::pushable);
        const int block_x = pushed_block_x();
        EXPECT_EQ(sample_ram16(*ram, block + 44), block_x);
        EXPECT_EQ(sample_ram16(*ram, block + 46), start.y);
        EXPECT_EQ(ram->at(block + 53), (block_x - start.x) / 2 * 2 + 2);  // 2 a tick, the refused tick too
        EXPECT_EQ(sample_ram16(*ram, block + 42), 10);
        EXPECT_EQ(ram->at(block + 48), 1);
        EXPECT_EQ(sample_ram16(*ram, block + 50), kSamplePushableDirections);
        EXPECT_EQ(sample_ram32(*ram, object + 26), 0u);
        EXPECT_EQ(sample_ram32(*ram, object + 22), 0u);
        EXPECT_EQ(sample_ram16(*ram, game + 5614), 0);
        EXPECT_EQ(sample_ram16(*ram, game + 5570), 1);
    }
    const uint32_t player = sample_ram32(last, game + 5018);
    int player_x = kStartX;
    while (player_x + 6 < pushed_block_x()) player_x += 6;  // steps of 6 while its probe stays out of the block
    EXPECT_EQ(sample_ram16(after_push, player + 44), player_x);
    EXPECT_EQ(sample_ram16(after_push, player + 46), kStartY);

    // Each actor's picture where it was drawn in each plane buffer, whole
    // where no other figure covers it and it stands below the status
    // display's top lines.
    const uint32_t list = sample_ram32(last, game + 178);
    std::vector<std::array<int, 4>> boxes;  // x, y, width, height
    for (int r = 0; r < static_cast<int>(SampleActorRole::count); r++) {
        const uint32_t a = actor(last, static_cast<SampleActorRole>(r));
        boxes.push_back({sample_ram16(last, a + 44), sample_ram16(last, a + 46), kSampleActorSize, kSampleActorSize});
    }
    boxes.push_back({sample_ram16(last, player + 44), sample_ram16(last, player + 46), kSampleActorScenePlayerWidth, 40});
    int whole = 0;
    for (int r = 0; r < static_cast<int>(SampleActorRole::count); r++) {
        SCOPED_TRACE(r);
        const uint32_t a = actor(last, static_cast<SampleActorRole>(r)), o = sample_ram32(last, a + 12);
        const uint8_t colour = sample_actor_colour(static_cast<SampleActorRole>(r));
        for (uint32_t b = 0; b < 2; b++) {
            const uint32_t drawn = sample_ram32(last, o + 6 + 4 * b), buffer = sample_ram32(last, list + 2 + 4 * b);
            const int x = static_cast<int>(drawn % 384), y = static_cast<int>(drawn / 384);
            bool covered = false;
            for (size_t k = 0; k < boxes.size(); k++)
                if (static_cast<int>(k) != r && boxes[k][0] < x + 16 + 8 && x < boxes[k][0] + boxes[k][2] + 8 &&
                    boxes[k][1] < y + 16 + 8 && y < boxes[k][1] + boxes[k][3] + 8)
                    covered = true;
            if (covered || y < kStatusLines) continue;
            int shown = 0;
            std::string missing;
            for (int dy = 0; dy < kSampleActorSize; dy++)
                for (int dx = 0; dx < kSampleActorSize; dx++) {
                    const uint8_t v = last.at(buffer + drawn + dy * 384 + dx);
                    shown += v == colour;
                    if (v != colour) missing += " " + std::to_string(dx) + "," + std::to_string(dy) + "=" + std::to_string(v);
                }
            EXPECT_EQ(shown, kSampleActorSize * kSampleActorSize) << "buffer " << b << " at " << x << "," << y << missing;
            whole++;
        }
    }
    EXPECT_GE(whole, 4);
    test_remove_folder(folder);
}

}  // namespace sample_actor_behaviours_checks
}  // namespace
