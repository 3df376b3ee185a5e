// A run's input as --trace logs it ("input: dx .. dy .. buttons .. .. at
// field N" for each change, "key FN at field N" for each function key),
// written back as a --script that plays the same input at the same fields:
// a run typed into a window can be replayed headless and compared.
#pragma once
#include <string>
#include <vector>

// The script, or "" with `why` set when the log holds input a script cannot
// give (a pointer step other than the arrows', or no input at all).
std::string trace_replay_script(const std::string& log, std::string& why);

// The options that replay the run's input: --start-time with the game time's
// start the log names (the run's random draws follow from it), then
// --script; empty, with `why` set, when the log holds no replayable run.
std::vector<std::string> trace_replay_options(const std::string& log, std::string& why);
