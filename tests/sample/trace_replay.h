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

// The run-ahead in effect at the field counted `field` (the number a --dump
// file carries) of a run that began at run-ahead `first`: each F6 the log
// names steps it (remainder 3) from the field after the one it names. A
// --dump file holds the picture shown, which run-ahead takes that many fields
// ahead, so a replay is compared at the run-ahead the run had.
int trace_runahead_at(const std::string& log, int first, long long field);
