// A program run in a test ends for a hang when it stops reaching new
// fields, not at a fixed time: planted programs that say how far they have
// come as the program does (the file named in its environment) stall, go
// on slowly past the stall bound, or go on for ever while advancing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"

namespace {
namespace run_program_checks {

namespace fs = std::filesystem;

// Runs a shell script as the program, with `bounds`.
int run_script(const std::string& folder, const std::string& script, const RunBounds& bounds) {
    const fs::path program = fs::path(folder) / "planted";
    std::ofstream(program) << "#!/bin/sh\n" << script;
    fs::permissions(program, fs::perms::owner_all);
    return e2e_run_program(program.string(), {}, folder, folder + "/output.txt", bounds);
}

// Writes fields 1 to N, one every S seconds: "field N S".
const char* const kCountFields =
    "n=0; while [ $n -lt $1 ]; do n=$((n + 1)); echo $n >\"$MARROWDEEP_PROGRESS_FILE\"; sleep $2; done\n";

TEST(ProgramRunBounds, AStalledRunEndsASlowOneGoesOn) {
    const std::string folder = test_temp_folder();
    const struct {
        const char* what;
        std::string script;
        RunBounds bounds;
        int status;
        long long field;
        const char* how;
    } kCases[] = {
        {"stalls after three fields", std::string("count() {\n") + kCountFields + "}\ncount 3 0.05\nexec sleep 30\n",
         {1, 30}, -1, 3, "ended: no new field for 1 s (it had reached field 3)"},
        {"never reaches a field", "exec sleep 30\n", {1, 30}, -1, -1,
         "ended: no new field for 1 s (it had reached no field)"},
        // Eight fields 0.4 s apart: 3.2 s in all, past the stall bound twice over.
        {"slow but advancing", std::string("count() {\n") + kCountFields + "}\ncount 8 0.4\nexit 0\n", {1.5, 30}, 0,
         8, ""},
        {"advancing for ever", std::string("count() {\n") + kCountFields + "}\ncount 100000 0.1\n", {1, 2}, -1, -2,
         "ended at its time limit (2 s, it had reached field "},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const int status = run_script(folder, c.script, c.bounds);
        EXPECT_EQ(status, c.status);
        const RunOutcome& run = e2e_last_run();
        if (c.field != -2) {
            EXPECT_EQ(run.field, c.field);
        } else {
            EXPECT_GT(run.field, 5);
        }
        EXPECT_EQ(run.how.rfind(c.how, 0), 0u) << run.how;
        if (c.status == 0) {
            EXPECT_GT(run.seconds, c.bounds.stalled_seconds * 2);
        } else {
            const bool limit = std::string(c.how).rfind("ended at", 0) == 0;
            EXPECT_LT(run.seconds, (limit ? c.bounds.most_seconds : c.bounds.stalled_seconds) + 5) << "ended soon";
        }
    }
    test_remove_folder(folder);
}

}  // namespace run_program_checks
}  // namespace
