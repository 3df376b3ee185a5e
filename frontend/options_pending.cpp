// Options that are read but whose feature this build does not have (wholly) yet. A
// run that gives one says so in the log instead of ignoring it silently;
// each line goes when its feature lands.
#include "frontend/options.h"

namespace {

struct PendingOption {
    const char* option;
    const char* what_it_does;  // follows the option's name in the log line
};

const PendingOption kPendingOptions[] = {
    {"--load-state", "does nothing yet (snapshots not built)"},
    {"--runahead", "does nothing yet (run-ahead not built)"},
    {"--smooth", "paces pictures at 60 Hz, but moves no sprite between fields yet (sprite interpolation not built)"},
};

}  // namespace

const char* options_pending_note(const std::string& option) {
    for (const PendingOption& pending : kPendingOptions)
        if (option == pending.option) return pending.what_it_does;
    return nullptr;
}
