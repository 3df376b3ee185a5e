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
    {"--dump-shows", "the presenter"},
    {"--capture", "the Direct3D presenter"},
    {"--load-state", "snapshots"},
    {"--smooth", "sprite interpolation"},
    {"--aspect", "the window"},
    {"--filter", "the window"},
    {"--size", "the window"},
    {"--fullscreen", "the window"},
    {"--windowed", "the window"},
    {"--gdi", "the window"},
    {"--runahead", "run-ahead"},
    {"--fuzz", "pointer input"},
    {"--script", "pointer input"},
};

}  // namespace

const char* options_pending_feature(const std::string& option) {
    for (const PendingOption& pending : kPendingOptions)
        if (option == pending.option) return pending.feature;
    return nullptr;
}
