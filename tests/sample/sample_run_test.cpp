// The program on the sample disc, translated and with --interp: the game's
// process starts at its entry, which builds the argument vector and calls
// the game's main routine; that starts the deferred-call queue with the
// game's start, which installs the signal intercept, hooks the exit and
// runs the start-up steps (the game's record, the display with its service
// process, the audio device, the buffers, ...), then the picture scene, the
// streamed scenes and the saved-game screen with its store, whose time-out
// leads on through the choice screen into the first scene's load, which
// sets the player up with its animation blocks relocated and draws the
// scene's name at random from the module's sixteen; the scene change plays
// that scene from the scene directory and enters it, the player in it,
// until the status tick's time-out leads to the choice screen again and
// from there into the next scene drawn, and so on to the last field. Both
// runs log the same lines from the module's load on (the module map's own
// lines aside), end alike, and leave the same memory, picture and sound at
// the field they reach; the memory names the scenes asked for, each one of
// the sixteen, and the frames show the scenes' picture.
// So they do on the module whose counted routines lie in other instruction
// forms, their labels elsewhere (tools/sample_module.py --shift-labels),
// where the module map binds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "sample/sample_animation_check.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_room_check.h"
#include "sample/sample_scenes.h"
#include "translated/game_layer.h"

namespace {
namespace sample_run_checks {

namespace fs = std::filesystem;

constexpr int kFields = 4200;  // through the first scene, the choice screen and into the second scene

// "module map: N routines run translated, M on the interpreter; B bound by
// position": every unit's routine runs translated, those the catalogue only
// counts bound.
std::string every_routine_translated() {
    size_t translated = 0, positional = 0;
    for (size_t u = 0; u < translated_unit_count; u++)
        for (size_t i = 0; i < translated_units[u]->routine_count; i++) {
            translated++;
            positional += translated_units[u]->routines[i].positional;
        }
    return "module map: " + std::to_string(translated) + " routines run translated, " +
           std::to_string(catalogue_routine_count - translated) + " on the interpreter; " +
           std::to_string(positional) + " bound by position";
}

TEST(SampleDiscRun, RunsAsTheGameDoesThroughItsScenesAlikeTranslatedAndInterpreted) {
    for (const std::string& modules : {sample_modules_folder(), std::string(SAMPLE_SHIFTED_DIR)}) {
        SCOPED_TRACE(modules);
        const std::string folder = test_temp_folder();
        sample_write_disc(sample_read_description(sample_description_path()), modules, folder, "sample");
        const std::array<SampleRun, 2> runs =
            sample_run_both_modes(folder, "sample", kFields, {"--ramdump", "50", "--dump", "50", "--wav", "run.wav"});
        for (const SampleRun& run : runs) {
            EXPECT_EQ(run.status, 0) << run.log;
            // The queue's event exists before the start runs; the intercept is
            // in place before the first step; the display set-up opens the video
            // device before the audio device opens, then the saved-game screen
            // its store. Every scene asked for is on the disc.
            const size_t queue = run.log.find("Ev$Creat 'dcalls'");
            const size_t intercept = run.log.find("F$Icpt handler");
            const size_t video = run.log.find("I$Open '/vid'");
            const size_t audio = run.log.find("I$Open '/ap'");
            const size_t store = run.log.find("I$Open '/nvr/mdeep.nvri'");
            for (const size_t at : {queue, intercept, video, audio, store}) EXPECT_NE(at, std::string::npos) << run.log;
            EXPECT_LT(queue, intercept);
            EXPECT_LT(intercept, video);
            EXPECT_LT(video, audio);
            EXPECT_LT(audio, store);
            EXPECT_EQ(run.log.find("scene play: no entry"), std::string::npos) << run.log;
            // The drawn scenes carry the word block that their binding copies.
            EXPECT_EQ(run.log.find("scene word block"), std::string::npos) << run.log;
            EXPECT_NE(run.log.find("reached " + std::to_string(kFields) + " fields"), std::string::npos) << run.log;
            EXPECT_EQ(run.log.find("stand-in reached"), std::string::npos) << run.log;
            EXPECT_EQ(run.log.find("FATAL"), std::string::npos) << run.log;
            EXPECT_EQ(run.log.find("F$Exit"), std::string::npos) << run.log;
        }
        EXPECT_NE(runs[0].log.find(every_routine_translated()), std::string::npos) << runs[0].log;
        EXPECT_NE(runs[1].log.find("module map: --interp: all"), std::string::npos) << runs[1].log;
        EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
        // Memory, picture and sound alike.
        const fs::path translated = fs::path(folder) / "translated", interpreted = fs::path(folder) / "interpreted";
        const int compared = sample_compare_saves(folder, "ram_") + sample_compare_saves(folder, "frame_");
        EXPECT_GE(compared, 2 * (4000 / 50));  // memory and picture dumped through at least 4000 fields
        // The scenes asked for, in the order of the dumps: the first scene's
        // name drawn, then another, each one of the sixteen the disc carries
        // for the draw; the frames show their picture, fading in to full
        // weight.
        const std::vector<std::string> rooms =
            sample_scene_items(sample_read_description(sample_description_path()), kSampleRoomScene);
        ASSERT_EQ(rooms.size(), 16u);
        std::vector<std::string> asked;
        int shown = 0, full = 0;
        for (int field = 50; field <= kFields; field += 50) {
            char name[32];
            std::snprintf(name, sizeof name, "ram_%06d.bin", field);
            const std::string scene = sample_asked_scene(sample_dump_read((translated / "saves" / name).string()));
            if (!scene.empty() && (asked.empty() || asked.back() != scene)) asked.push_back(scene);
            std::snprintf(name, sizeof name, "frame_%06d.bmp", field);
            const int weight = sample_frame_scene_weight((translated / "saves" / name).string(), kSampleRoomScene);
            shown += weight > 0;
            full += weight == 63;
        }
        ASSERT_GE(asked.size(), 2u);
        for (const std::string& scene : asked)
            EXPECT_NE(std::find(rooms.begin(), rooms.end(), scene), rooms.end()) << scene;
        EXPECT_GE(shown, 2);
        EXPECT_GE(full, 1);
        // The scene's player set up once, its animation records on the image
        // sets of the relocated blocks.
        const std::string last = "ram_" + std::string(6 - std::to_string(kFields).size(), '0') + std::to_string(kFields) + ".bin";
        EXPECT_EQ(sample_player_animations_relocated(sample_dump_read((translated / "saves" / last).string())), "");
        EXPECT_TRUE(test_read_bytes((translated / "run.wav").string()) == test_read_bytes((interpreted / "run.wav").string()));
        test_remove_folder(folder);
    }
}

}  // namespace sample_run_checks
}  // namespace
