// Button 1 in the sample game's new game: the new game is typed, saved and
// loaded on the saved-game screen of the start-up (the input of the new
// game play), and a quick save is taken once its first scene is in full
// view with the player under control. Loaded into the program translated
// and with --interp, a press of button 1 there starts the player's action:
// the action word is set, the player's record becomes the action animation
// of its facing, and on the handler's runs that follow the frame word shows
// 0 and then bytes 1, 2 and 3 of that record, which the scene's picture
// shows as the action's pictures; then the walking record comes back, and
// the effect sound is asked. Both runs leave the same memory at every
// field.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "sample/sample_animation_check.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_save_screen.h"
#include "sample/sample_scenes.h"
#include "sample/sample_scripts.h"

namespace {
namespace sample_new_game_strike_checks {

namespace fs = std::filesystem;

constexpr int kPointerStep = 6;   // pointer units a field of motion moves
constexpr int kSaved = 2200;      // the new game's scene in full view, nothing pressed
constexpr int kPress = 4;         // fields after the load
constexpr int kFields = 40;       // fields run after the load
constexpr uint32_t kGamePointer = 0x140028;  // the long at data+0x28

// The saved-game screen's input of the new game play: the pointer to box 0
// (not offered yet) and back, two presses on box 3 type "AA", one on box 1
// saves the new game, one on box 0 loads it; then the quick save.
std::string new_game_script() {
    const SampleSaveBox rest = sample_save_screen_box(3), end = sample_save_screen_box(1),
                        load = sample_save_screen_box(0);
    const int to_end = ((end.x0 + end.x1) / 2 - (rest.x0 + rest.x1) / 2) / kPointerStep;
    const int to_load = ((load.x0 + load.x1) / 2 - (rest.x0 + rest.x1) / 2) / kPointerStep;
    return "1740:R:" + std::to_string(to_load) + ",1755:1:3,1765:L:" + std::to_string(to_load) +
           ",1800:1:3,1820:1:3,1840:R:" + std::to_string(to_end) + ",1870:1:3,2000:R:" + std::to_string(to_load) +
           ",2020:1:3," + std::to_string(kSaved) + ":s";
}

std::string ram_name(int field) {
    char name[32];
    std::snprintf(name, sizeof name, "ram_%06d.bin", field);
    return name;
}

// What a memory dump holds of the player and its action.
struct PlayerState {
    uint32_t record = 0;     // Actor +4, the animation record shown
    int facing = -1;         // Actor +24
    int action = -1;         // GameState +5100
    int frame = -1;          // the handler object's frame word (+38)
    int latch = -1;          // GameState +5095, the re-arm latch
    uint32_t walking = 0;    // GameState +5102, the record kept while acting
    uint32_t records = 0;    // the type's animation records (type +6)
    uint32_t effect = 0;     // GameState +6978, the pending effect
};

PlayerState player_state(const std::vector<uint8_t>& ram) {
    PlayerState s;
    const uint32_t game = sample_ram32(ram, kGamePointer), actor = sample_ram32(ram, game + 5018);
    s.record = sample_ram32(ram, actor + 4);
    s.facing = sample_ram16(ram, actor + 24);
    s.action = sample_ram16(ram, game + 5100);
    s.frame = sample_ram16(ram, game + 5022 + 38);
    s.latch = ram.at(game + 5095);
    s.walking = sample_ram32(ram, game + 5102);
    s.records = sample_ram32(ram, sample_ram32(ram, actor) + 6);
    s.effect = sample_ram32(ram, game + 6978);
    return s;
}

// The picture of `animation` that each of the task's two picture buffers
// shows whole around the player (-1 where it shows none).
std::array<int, 2> shown_pictures(const std::vector<uint8_t>& ram, uint32_t animation) {
    const uint32_t game = sample_ram32(ram, kGamePointer), actor = sample_ram32(ram, game + 5018);
    const int x = sample_ram16(ram, actor + 44), y = sample_ram16(ram, actor + 46);
    const uint32_t list = sample_ram32(ram, game + 178);
    std::array<int, 2> pictures{-1, -1};
    for (uint32_t b = 0; b < 2; b++) {
        const SamplePlayerSquare square =
            sample_player_square(ram, sample_ram32(ram, list + 2 + 4 * b), animation, {x - 8, y - 8, x + 64, y + 48});
        if (square.x >= 0 && square.whole) pictures[b] = square.picture;
    }
    return pictures;
}

TEST(SampleNewGameStrike, ButtonOneInTheNewGamesSceneStartsThePlayersActionAlikeInBothModes) {
    const std::string folder = test_temp_folder();
    const SampleDiscDescription description = sample_read_description(sample_description_path());
    sample_write_disc(description, sample_modules_folder(), folder, "sample");
    const std::array<SampleRun, 2> saving =
        sample_run_both_modes(folder, "sample", kSaved + 2, {"--script", new_game_script()});
    for (const SampleRun& run : saving) ASSERT_EQ(run.status, 0) << run.log;
    const std::string state = (fs::path(folder) / "translated" / "saves" / "quicksave_0.state").string();
    ASSERT_TRUE(fs::exists(state));

    const std::string pressed = (fs::path(folder) / "pressed").string();
    fs::create_directories(pressed);
    sample_write_disc(description, sample_modules_folder(), pressed, "sample");
    const std::array<SampleRun, 2> runs = sample_run_both_modes(
        pressed, "sample", kFields,
        {"--load-state", state, "--script", std::to_string(kPress) + ":1:1", "--ramdump", "1"});
    for (const SampleRun& run : runs) {
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_NE(run.log.find("--load-state " + state + ": ok"), std::string::npos) << run.log;
        for (const char* never : {"stand-in reached", "FATAL", "F$Exit", "no global effect table"})
            EXPECT_EQ(run.log.find(never), std::string::npos) << never << "\n" << run.log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GE(sample_compare_saves(pressed, "ram_"), kFields - 1);

    const fs::path saves = fs::path(pressed) / "translated" / "saves";
    std::vector<PlayerState> states;
    std::vector<std::vector<uint8_t>> dumps;
    for (int field = 1; field < kFields; field++) {
        dumps.push_back(sample_dump_read((saves / ram_name(field)).string()));
        ASSERT_FALSE(dumps.back().empty()) << field;
        states.push_back(player_state(dumps.back()));
    }
    const PlayerState before = states.front();
    // The new game's scene gave the player the basic action and selected it.
    {
        const std::vector<uint8_t>& ram = dumps.front();
        const uint32_t game = sample_ram32(ram, kGamePointer), progress = sample_ram32(ram, game + 6908);
        EXPECT_EQ(sample_ram16(ram, progress + 2 * kSampleBasicActionWord), 1);
        EXPECT_EQ(sample_ram16(ram, game + 6906), 1);
        EXPECT_EQ(sample_ram16(ram, game + 5570), 1) << "the player under control";
    }
    ASSERT_GE(before.facing, 0);
    ASSERT_LT(before.facing, static_cast<int>(kSamplePlayerWalks));
    const uint32_t walking = before.records + 72 * static_cast<uint32_t>(before.facing);
    const uint32_t acting = before.records + 72 * (static_cast<uint32_t>(before.facing) + kSamplePlayerWalks);
    EXPECT_EQ(before.record, walking);
    EXPECT_EQ(before.action, 0);
    EXPECT_EQ(before.walking, 0u) << "no action kept a record before";
    EXPECT_EQ(before.effect, 0u) << "no effect pending before the press";

    // The fields of the action: from the first with the action word set to
    // the last; every one shows the action record of the facing, and the
    // frame word goes through 0 and the record's bytes 1-3, one a run of the
    // handler, which the timer service calls every `period` fields. The run
    // that starts the action is the first after the press.
    size_t first = 0;
    while (first < states.size() && states[first].action == 0) first++;
    ASSERT_LT(first, states.size()) << "button 1 started no action";
    ASSERT_GT(first, 0u);
    size_t last = first;
    while (last + 1 < states.size() && states[last + 1].action == 1) last++;
    ASSERT_LT(last + 1, states.size()) << "the action never ended";
    std::vector<int> frames;
    std::vector<size_t> changes;  // where the frame word took each value
    for (size_t k = first; k <= last; k++) {
        const PlayerState& s = states[k];
        EXPECT_EQ(s.record, acting) << k;
        EXPECT_EQ(s.walking, walking) << k;
        EXPECT_EQ(s.facing, before.facing) << k;
        if (frames.empty() || frames.back() != s.frame) {
            frames.push_back(s.frame);
            changes.push_back(k);
        }
    }
    std::vector<int> expected;
    for (uint32_t step = 0; step < kSamplePlayerFrames; step++)
        expected.push_back(static_cast<int>(sample_player_action_picture(step)));
    ASSERT_EQ(frames, expected);
    const size_t period = changes[1] - changes[0];
    ASSERT_GT(period, 0u);
    for (size_t n = 1; n < changes.size(); n++) EXPECT_EQ(changes[n] - changes[n - 1], period) << n;
    EXPECT_EQ(last + 1 - changes.back(), period) << "the run after the last step ends the action";
    const size_t press = kPress - 1;  // the dump of the pressed field
    EXPECT_GE(first, press);
    EXPECT_LT(first, press + period) << "the first run after the press starts the action";
    // The effect the action asks, entry 0 of the global table, pending from
    // the run that started it until the music stream merges it.
    {
        const std::vector<uint8_t>& ram = dumps[first];
        const uint32_t game = sample_ram32(ram, kGamePointer);
        const std::vector<uint8_t> table = sample_effect_table();
        EXPECT_EQ(states[first].effect, sample_ram32(ram, game + 6954) + sample_ram32(table, 0)) << "the effect asked";
        EXPECT_EQ(ram.at(game + 6982), table.at(5));
    }

    // The scene's picture shows the action's pictures in that order: the
    // two picture buffers take turns, each drawn anew with the picture the
    // frame word holds.
    const uint32_t action_animation = static_cast<uint32_t>(before.facing) + kSamplePlayerWalks;
    std::vector<int> shown;
    std::array<int, 2> was = shown_pictures(dumps[first - 1], action_animation);
    EXPECT_EQ(was, (std::array<int, 2>{-1, -1})) << "no action picture before the action";
    for (size_t k = first; k <= last + period && k < dumps.size(); k++) {
        const std::array<int, 2> now = shown_pictures(dumps[k], action_animation);
        for (size_t b = 0; b < 2; b++)
            if (now[b] >= 0 && now[b] != was[b]) shown.push_back(now[b]);
        was = now;
    }
    EXPECT_EQ(shown, expected);

    // The action's end: the walking record back, the action word clear and
    // the re-arm latch set, which the next run clears; the walking pictures
    // come back and the action's are gone.
    const PlayerState& after = states[last + 1];
    EXPECT_EQ(after.action, 0);
    EXPECT_EQ(after.record, walking);
    EXPECT_EQ(after.latch, 1);
    const PlayerState& later = states.back();
    EXPECT_EQ(later.action, 0);
    EXPECT_EQ(later.record, walking);
    EXPECT_EQ(later.latch, 0);
    EXPECT_EQ(shown_pictures(dumps.back(), action_animation), (std::array<int, 2>{-1, -1}));
    const std::array<int, 2> walks = shown_pictures(dumps.back(), static_cast<uint32_t>(before.facing));
    EXPECT_TRUE(walks[0] >= 0 && walks[1] >= 0) << "the walking pictures back in both buffers";
    test_remove_folder(folder);
}

}  // namespace sample_new_game_strike_checks
}  // namespace
