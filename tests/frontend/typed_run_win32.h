// Runs the Windows program as a user would: in its window on the X display,
// with keys typed into it by xdotool while it runs. Windows (Wine) only.
#pragma once
#include <string>
#include <vector>

// Runs `program` with `arguments` in `folder` (this thread waits) while
// xdotool types `keys` into its window once it is mapped; the run's exit
// status. A run that does not end by itself is ended after `limit_seconds`.
// With `until_ended`, the keys are typed again every few seconds until the
// run has ended, so that a press lost while a busy machine is still mapping
// or activating the window is made again.
int typed_run(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
              const std::string& keys, bool until_ended = false, double limit_seconds = 40);
