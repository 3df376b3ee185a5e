// The program on the sample disc, translated and with --interp: the game's
// process starts at its entry, where the stand-in of the start-up code,
// which no unit translates yet, names itself and ends the run. Both runs
// log the same lines from the module's load on (the module map's own lines
// aside), the clock at the game's exit among them, and end alike.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "disc/disc_builder.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"

namespace {
namespace sample_run_checks {

constexpr int kStandInStatus = 83;

TEST(SampleDiscRun, ReachesTheFirstStandInAndNamesItAlikeTranslatedAndInterpreted) {
    const std::string folder = test_temp_folder();
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "sample", 100);
    for (const SampleRun& run : runs) {
        EXPECT_EQ(run.status, kStandInStatus) << run.log;
        EXPECT_NE(run.log.find("[console] stand-in reached: game_cstart (100052)"), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("FATAL"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("F$Exit(83) from the main program at clock "), std::string::npos) << run.log;
    }
    EXPECT_NE(runs[0].log.find("routines run translated"), std::string::npos) << runs[0].log;
    EXPECT_NE(runs[1].log.find("module map: --interp: all"), std::string::npos) << runs[1].log;
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    test_remove_folder(folder);
}

}  // namespace sample_run_checks
}  // namespace
