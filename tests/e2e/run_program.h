// Runs a program as a real process, in a given folder, with its standard
// output and error going to a file; returns its exit status (-1 when it
// could not be started or did not end normally). Paths are UTF-8. With kill_after_seconds
// above 0, a program still running by then is killed (and -1 returned).
// With kill_when, asked every few milliseconds while the program runs, it is
// killed as soon as that returns true: at a point the program has reached,
// however slowly the host runs it. A test that fails shows the last lines of
// the log of the run it was on (harness/failure_report.h).
#pragma once
#include <functional>
#include <string>
#include <vector>

int e2e_run_program(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& folder, const std::string& output_path, double kill_after_seconds = 0,
                    const std::function<bool()>& kill_when = nullptr);
