// The program on the sample disc, translated and with --interp: the game's
// process starts at its entry, where the stand-in of the start-up code,
// which no unit translates yet, names itself and ends the run. Both runs
// log the same lines from the module's load on (the module map's own lines
// aside), the clock at the game's exit among them, and end alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "sample/sample_disc.h"

namespace {
namespace sample_run_checks {

namespace fs = std::filesystem;

constexpr int kStandInStatus = 83;
constexpr double kTimeLimitSeconds = 60;

std::string log_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log from the main module's load on, without the module map's lines.
std::vector<std::string> machine_lines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    bool loaded = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("main module at", 0) == 0) loaded = true;
        if (loaded && line.rfind("module map:", 0) != 0) lines.push_back(line);
    }
    return lines;
}

TEST(SampleDiscRun, ReachesTheFirstStandInAndNamesItAlikeTranslatedAndInterpreted) {
    const std::string folder = test_temp_folder();
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    struct Run {
        int status;
        std::string log;
    } runs[2];
    for (int interpreted = 0; interpreted < 2; interpreted++) {
        const fs::path place = fs::path(folder) / (interpreted ? "interpreted" : "translated");
        fs::create_directories(place);
        const fs::path program = place / fs::path(MARROWDEEP_PROGRAM).filename();
        fs::copy_file(MARROWDEEP_PROGRAM, program);
        std::vector<std::string> arguments = {"--headless", "--no-update", "--frames", "100",
                                              (fs::path(folder) / "sample.cue").string()};
        if (interpreted) arguments.insert(arguments.begin(), "--interp");
        runs[interpreted].status = e2e_run_program(program.string(), arguments, place.string(),
                                                   (place / "out.txt").string(), kTimeLimitSeconds);
        runs[interpreted].log = log_text(place / "saves" / "recomp.log");
    }
    for (const Run& run : runs) {
        EXPECT_EQ(run.status, kStandInStatus) << run.log;
        EXPECT_NE(run.log.find("[console] stand-in reached: game_cstart (100052)"), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("FATAL"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("F$Exit(83) from the main program at clock "), std::string::npos) << run.log;
    }
    EXPECT_NE(runs[0].log.find("routines run translated"), std::string::npos) << runs[0].log;
    EXPECT_NE(runs[1].log.find("module map: --interp: all"), std::string::npos) << runs[1].log;
    EXPECT_EQ(machine_lines(runs[0].log), machine_lines(runs[1].log));
    test_remove_folder(folder);
}

}  // namespace sample_run_checks
}  // namespace
