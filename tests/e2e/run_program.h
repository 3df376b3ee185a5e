// Runs a program as a real process, in a given folder, with its standard
// output and error going to a file; returns its exit status (-1 when it
// could not be started or did not end normally). Paths are UTF-8.
//
// A run is ended for a hang when it stops making progress, not at a fixed
// time: the program is told in its environment where to write the number of
// fields it has counted (frontend/run_progress.h), and a run that reaches no
// new field for `stalled_seconds` is ended, while one that still reaches
// new fields, however slowly on a busy machine, goes on, up to
// `most_seconds` in all (a run that loops for ever while advancing fields
// ends there). With kill_when, asked every few milliseconds while the
// program runs, it is killed as soon as that returns true: at a point the
// program has reached, however slowly the host runs it. A test that fails
// shows the last lines of the log of the run it was on, and how it ended
// (harness/failure_report.h); every run prints its time and the field it
// reached on a "[ PROGRAM  ]" line, which tools/test reads for a suite's
// slowest run.
#pragma once
#include <functional>
#include <string>
#include <vector>

constexpr double kRunStalledSeconds = 60;
constexpr double kRunMostSeconds = 900;

struct RunBounds {
    double stalled_seconds = kRunStalledSeconds;  // 0: no such bound
    double most_seconds = kRunMostSeconds;        // 0: no such bound
};

// A run ended deliberately after `seconds` (a window run that would go on
// for ever), still ended early when it stalls.
inline RunBounds run_for_seconds(double seconds) { return {kRunStalledSeconds, seconds}; }

int e2e_run_program(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& folder, const std::string& output_path, const RunBounds& bounds = {},
                    const std::function<bool()>& kill_when = nullptr);

#ifndef _WIN32
// What starts a program so that the permissions of files and folders hold
// for it as for any user (a folder made read-only refuses it): for root,
// setpriv without the capabilities that override them; nothing for another
// user. Put before the program and its arguments.
std::vector<std::string> e2e_without_permission_override();
#endif

// The file a run started with output_path writes its progress to.
std::string e2e_progress_path(const std::string& output_path);
// The last field a run that writes its progress to `progress_path` said it
// had counted, -1 before its first (or when it writes none): how far a run
// has come, for a test that waits on it.
long long e2e_progress_field(const std::string& progress_path);

// How the last run of this thread went.
struct RunOutcome {
    double seconds = 0;
    long long field = -1;  // the last field it said it reached, -1 none
    std::string how;       // how a run without an exit status of its own ended
};
const RunOutcome& e2e_last_run();
