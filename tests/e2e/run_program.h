// Runs a program as a real process, in a given folder, with its standard
// output and error going to a file; returns its exit status (-1 when it
// could not be started or did not end normally). Paths are UTF-8.
#pragma once
#include <string>
#include <vector>

// The status of a run that was still going at its time limit and was ended.
constexpr int kE2eTimedOut = -2;

int e2e_run_program(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& folder, const std::string& output_path, int time_limit_seconds = 60);
