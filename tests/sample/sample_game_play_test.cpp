// The sample game played from its start with scripted input, translated and
// with --interp: the game runs through its start-up, screens and saved-game
// screen into the first scene that its scene load draws at random, with the
// scene's music streaming. There the script saves the machine (F2), then
// holds the pointer's button, which the player status tick takes as the
// wish to leave the drawn scene for the saved-game screen: the screen is
// built and shown. Later the script loads the saved machine (F4), back into
// the scene as it was at the save, and holds the button again at the same
// distance from the load: from the load on, the run repeats, field by field,
// what followed the save. Both runs log the same lines, leave the same
// frames, memory and recording, and log the save and the load; the memory
// names the scene asked for, one of the sixteen the disc carries for the
// draw, the music's sectors in its ring; the frames show the scene's
// picture and then the saved-game screen's. The machine that the translated
// run saved, loaded at the same field into a run with --interp that took
// no save of its own, goes on as the translated run went on after its load.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_room_check.h"
#include "sample/sample_save_screen.h"
#include "sample/sample_scenes.h"

namespace {
namespace sample_game_play_checks {

namespace fs = std::filesystem;

// The first drawn scene is in full view with its music from field 3320 until
// its status tick leaves it some 10 fields later; the save is taken there,
// the load five dumps later, in the saved-game screen; the button is held
// from the field of each. Frames and memory are dumped every 83 fields from
// the save's field on, so that the save's field and the load's both fall
// on dumps.
constexpr int kSave = 3320, kEvery = 83, kLoad = kSave + 5 * kEvery, kButtonFields = 20;
constexpr int kFields = kLoad + 3 * kEvery;

std::string dump_name(const char* kind, int field) {
    char name[40];
    std::snprintf(name, sizeof name, "%s_%06d.%s", kind, field, std::string(kind) == "ram" ? "bin" : "bmp");
    return name;
}

std::string script() {
    const std::string button = ":1:" + std::to_string(kButtonFields);
    return std::to_string(kSave) + ":s," + std::to_string(kSave) + button + "," + std::to_string(kLoad) + ":l," +
           std::to_string(kLoad) + button;
}

// The saved-game screen's ground at plane position (192, 200), below the
// band of its slots.
bool frame_shows_save_screen(const std::string& path) {
    std::vector<uint32_t> picture;
    std::string error;
    if (!sample_dump_picture(path, picture, error)) return false;
    return (picture[(20 + 200) * 768 + 2 * 192] & 0xFFFFFF) ==
           sample_shown_colour(sample_save_screen_colour(kSampleSaveGround));
}

// A run with --interp whose saves folder holds the translated run's quick
// save from the start, loading it at the load's field with the same button.
int run_interpreted_from_the_translated_save(const fs::path& folder) {
    const fs::path place = folder / "crossload";
    fs::create_directories(place / "saves");
    fs::copy_file(folder / "translated" / "saves" / "quicksave_0.state", place / "saves" / "quicksave_0.state");
    const fs::path program = test_place_program(place);
    const std::string load = std::to_string(kLoad) + ":l," + std::to_string(kLoad) + ":1:" + std::to_string(kButtonFields);
    const std::vector<std::string> arguments = {
        "--interp", "--headless", "--no-update", "--pack-dumps", "--frames", std::to_string(kFields),
        "--dump", std::to_string(kEvery), "--dump-from", std::to_string(kSave), "--ramdump", std::to_string(kEvery),
        "--script", load, (folder / "sample.cue").string()};
    return e2e_run_program(program.string(), arguments, place.string(), (place / "out.txt").string());
}

TEST(SampleGamePlay, ScriptedPlaySavesAndLoadsInTheDrawnSceneAndLeavesForTheSavedGameScreenAlikeInBothModes) {
    const std::string folder = test_temp_folder();
    const SampleDiscDescription description = sample_read_description(sample_description_path());
    sample_write_disc(description, sample_modules_folder(), folder, "sample");
    const std::array<SampleRun, 2> runs = sample_run_both_modes(
        folder, "sample", kFields,
        {"--dump", std::to_string(kEvery), "--dump-from", std::to_string(kSave), "--ramdump", std::to_string(kEvery),
         "--wav", "run.wav", "--script", script()});
    for (const SampleRun& run : runs) {
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_NE(run.log.find("reached " + std::to_string(kFields) + " fields"), std::string::npos) << run.log;
        const size_t saved = run.log.find("SAVED TO SLOT 0"), loaded = run.log.find("LOADED SLOT 0");
        ASSERT_NE(saved, std::string::npos) << run.log;
        ASSERT_NE(loaded, std::string::npos) << run.log;
        EXPECT_LT(saved, loaded);
        for (const char* never : {"scene play: no entry", "stand-in reached", "FATAL", "F$Exit"})
            EXPECT_EQ(run.log.find(never), std::string::npos) << never << "\n" << run.log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GE(sample_compare_saves(folder, "frame_"), (kFields - kSave) / kEvery);
    EXPECT_GE(sample_compare_saves(folder, "ram_"), kFields / kEvery);
    const fs::path translated = fs::path(folder) / "translated", saves = translated / "saves";
    EXPECT_TRUE(test_read_bytes((translated / "run.wav").string()) ==
                test_read_bytes((fs::path(folder) / "interpreted" / "run.wav").string()));

    // At the save: the drawn scene asked for, one of the sixteen, its music's
    // sectors in the ring (each in the slot of its number mod 5).
    const std::vector<std::string> rooms = sample_scene_items(description, kSampleRoomScene);
    const std::vector<uint8_t> at_save = sample_dump_read((saves / dump_name("ram", kSave)).string());
    const std::string scene = sample_asked_scene(at_save);
    EXPECT_NE(std::find(rooms.begin(), rooms.end(), scene), rooms.end()) << scene;
    const uint32_t game = sample_ram32(at_save, 0x140028);
    const std::vector<int> ring =
        sample_music_ring(at_save, sample_ram32(at_save, game + 6970), sample_scene_music_sectors(description));
    int heard = 0;
    for (int k = 0; k < 5; k++) {
        EXPECT_NE(ring[k], -2) << "slot " << k;
        if (ring[k] >= 0) { EXPECT_EQ(ring[k] % 5, k) << "slot " << k; }
        heard += ring[k] >= 0;
    }
    EXPECT_GT(heard, 0);

    // The scene's picture in full view at the save; the saved-game screen
    // follows the button and is there from the second dump to the load.
    EXPECT_EQ(sample_frame_scene_weight((saves / dump_name("frame", kSave)).string(), kSampleRoomScene), 63);
    for (int field = kSave + 2 * kEvery; field < kLoad; field += kEvery)
        EXPECT_TRUE(frame_shows_save_screen((saves / dump_name("frame", field)).string())) << field;

    // From the load on, the run is the one that followed the save: the same
    // frames and memory at the same distance.
    for (int k = kEvery; kLoad + k <= kFields; k += kEvery)
        for (const char* kind : {"frame", "ram"}) {
            SCOPED_TRACE(dump_name(kind, kLoad + k));
            const std::vector<uint8_t> after_load = sample_dump_read((saves / dump_name(kind, kLoad + k)).string());
            ASSERT_FALSE(after_load.empty());
            EXPECT_TRUE(after_load == sample_dump_read((saves / dump_name(kind, kSave + k)).string()));
        }

    // The translated run's save, loaded into --interp: from the load on, the
    // same frames and memory as the translated run's after its own load.
    ASSERT_EQ(run_interpreted_from_the_translated_save(folder), 0);
    const fs::path crossload = fs::path(folder) / "crossload" / "saves";
    EXPECT_NE(test_read_text(crossload / "recomp.log").find("LOADED SLOT 0"), std::string::npos);
    for (int k = kEvery; kLoad + k <= kFields; k += kEvery)
        for (const char* kind : {"frame", "ram"}) {
            SCOPED_TRACE(std::string("crossload ") + dump_name(kind, kLoad + k));
            const std::vector<uint8_t> loaded = sample_dump_read((crossload / dump_name(kind, kLoad + k)).string());
            ASSERT_FALSE(loaded.empty());
            EXPECT_TRUE(loaded == sample_dump_read((saves / dump_name(kind, kLoad + k)).string()));
        }
    test_remove_folder(folder);
}

}  // namespace sample_game_play_checks
}  // namespace
