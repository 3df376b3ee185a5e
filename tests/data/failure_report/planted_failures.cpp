// Planted failures for the check of what a CI log shows of a failed test
// (tests/tools/failure_details_test.sh): tests that run a program as a
// child and then fail, a test that fails without one, and neighbours that
// pass or skip and write lines of their own, which no failed test's account
// may take in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

// Runs a shell script as the program in a folder of its own (with a FIFO
// where its log goes when asked, or a log that already holds `log_line`,
// as the log of a run ended at any moment holds what the run wrote before),
// removes the folder, and returns the run's status.
int run_planted(const char* tag, const std::string& script, double limit, bool fifo_for_log = false,
                const char* log_line = nullptr) {
    const fs::path folder = fs::temp_directory_path() / (std::string("planted-") + tag + "-" + std::to_string(getpid()));
    fs::create_directories(folder / "saves");
    if (fifo_for_log && mkfifo((folder / "saves" / "recomp.log").c_str(), 0600) != 0) {
        fs::remove_all(folder);
        ADD_FAILURE() << "no FIFO could be made";
        return -1;
    }
    if (log_line) std::ofstream(folder / "saves" / "recomp.log") << log_line << "\n";
    const fs::path program = folder / "program";
    std::ofstream(program) << "#!/bin/sh\n" << script;
    fs::permissions(program, fs::perms::owner_all);
    const int status = e2e_run_program(program.string(), {}, folder.string(), (folder / "output.txt").string(),
                                       RunBounds{0, limit});
    fs::remove_all(folder);
    return status;
}

// A program that writes 30 numbered lines into its log, saves/recomp.log
// beside itself, as the real one does, and ends with status 3.
TEST(Planted, FailsAfterItsProgramRan) {
    const int status = run_planted("failure",
                                   "for i in $(seq 1 30); do echo \"planted log line $i\"; done >\"$(dirname \"$0\")/saves/recomp.log\"\n"
                                   "exit 3\n",
                                   30);
    EXPECT_EQ(status, 0) << "the planted failure's own message";
}

// A FIFO where the program's log goes, as the special-file tests make one:
// the report shows the program's output instead, and does not wait for a
// writer of the FIFO.
TEST(Planted, FailsAfterItsProgramRanWithAFifoForItsLog) {
    const int status = run_planted("fifo", "echo \"planted output line\"\nexit 4\n", 30, true);
    EXPECT_EQ(status, 0) << "the planted failure beside a FIFO";
}

// A program that outlives its time limit: the report says how the run
// ended, since it came to no exit status of its own, and quotes its log.
// The log holds its line from the start: a shell on a busy machine may not
// have written one within the limit.
TEST(Planted, FailsAfterItsProgramWasEndedAtItsTimeLimit) {
    const int status = run_planted("limit", "exec sleep 30\n", 0.5, false, "planted slow line");
    EXPECT_EQ(status, 0) << "the planted failure past a time limit";
}

TEST(Planted, FailsWithoutAProgram) { EXPECT_TRUE(false) << "a failure with no program run"; }

TEST(Planted, NeighbourWritesLines) {
    std::printf("a neighbour's line\n");
    std::fprintf(stderr, "a neighbour's log line\n");
}

TEST(Planted, NeighbourSkips) { GTEST_SKIP() << "a neighbour's skip note"; }
