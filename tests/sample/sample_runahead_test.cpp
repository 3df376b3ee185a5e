// The program on the sample disc with run-ahead: through some 3600 fields
// of scenes and screens into the first scene drawn at random and on to the
// last field, the log is the one of a run without run-ahead all the same,
// its end included. On the way the saved-game screen creates its store in a field
// that run-ahead would run first: the store a run leaves, and the run's
// finding it missing and creating it, are the same with run-ahead.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "sample/sample_disc.h"

namespace {
namespace sample_runahead_checks {

namespace fs = std::filesystem;


struct RunAheadRun {
    int status;
    std::string log;
    std::string store;  // the saved-game store the run leaves
};

// One headless run in a folder of its own beside the disc.
RunAheadRun run_with_runahead(const std::string& folder, int runahead) {
    const fs::path place = fs::path(folder) / ("runahead" + std::to_string(runahead));
    const fs::path program = test_place_program(place);
    const std::vector<std::string> arguments = {"--headless", "--no-update", "--frames", "3600", "--runahead",
                                                std::to_string(runahead),
                                                (fs::path(folder) / "sample.cue").string()};
    RunAheadRun run;
    run.status = e2e_run_program(program.string(), arguments, place.string(), (place / "out.txt").string());
    run.log = test_read_text(place / "saves" / "recomp.log");
    run.store = test_read_text(place / "saves" / "nvr_mdeep.nvri");
    return run;
}

TEST(SampleDiscRunAhead, TheLogWithRunAheadIsTheLogWithout) {
    const std::string folder = test_temp_folder();
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    const RunAheadRun plain = run_with_runahead(folder, 0);
    EXPECT_EQ(plain.status, 0) << plain.log;
    EXPECT_NE(plain.log.find("reached 3600 fields"), std::string::npos) << plain.log;
    EXPECT_EQ(plain.log.find("scene play: no entry"), std::string::npos) << plain.log;
    EXPECT_NE(plain.log.find("I$Create '/nvr/mdeep.nvri'"), std::string::npos) << plain.log;
    EXPECT_FALSE(plain.store.empty());
    for (const int runahead : {1, 2}) {
        SCOPED_TRACE("run-ahead " + std::to_string(runahead));
        const RunAheadRun ahead = run_with_runahead(folder, runahead);
        EXPECT_EQ(ahead.status, plain.status);
        EXPECT_EQ(ahead.log, plain.log);
        EXPECT_EQ(ahead.store, plain.store);
    }
    test_remove_folder(folder);
}

}  // namespace sample_runahead_checks
}  // namespace
