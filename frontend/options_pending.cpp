// Options that are read but whose feature this build does not have yet. A
// run that gives one says so in the log instead of ignoring it silently;
// each line goes when its feature lands.
#include "frontend/options.h"

namespace {

struct PendingOption {
    const char* option;
    const char* feature;
};

const PendingOption kPendingOptions[] = {
    {"--load-state", "snapshots"},
    {"--runahead", "run-ahead"},
    {"--smooth", "sprite interpolation"},
};

}  // namespace

const char* options_pending_feature(const std::string& option) {
    for (const PendingOption& pending : kPendingOptions)
        if (option == pending.option) return pending.feature;
    return nullptr;
}
