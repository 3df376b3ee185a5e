// A failed test's report, printed after its FAILED line as one block that a
// CI log can quote whole: the test's own messages, the seed of the tests'
// order, and the last lines of the log of the program run it was waiting
// on when it first failed (the test has often removed its folder by then).
//
//   [ DETAILS  ] Suite.Test
//   ...
//   [ DETAILS  ] end of Suite.Test
#pragma once
#include <string>

// A run of the program at `program` (UTF-8) as a child process; its log is
// saves/recomp.log beside the program, and its standard output and error
// go to `output_path`. Returns the run's number for test_program_run_ended.
int test_program_run_started(const std::string& program, const std::string& output_path);
// Keeps the last lines of the run's log (of its output when it wrote no
// log) for the report; `how` says how a run without an exit status of its
// own ended (not started, ended by the test or its time limit, a signal).
void test_program_run_ended(int run, int status, const std::string& how = {});
