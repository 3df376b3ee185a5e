/*
 * One table ties each target's name to its function and input cap; lookups scan it in order.
 */
#include "fuzz/fuzz_target.h"

const FuzzTarget fuzz_targets[] = {
    {"disc_image", fuzz_disc_image, 1 << 17},
    {"cue_sheet", fuzz_cue_sheet, 4096},
    {"settings", fuzz_settings, 16384},
    {"storage", fuzz_storage, 8192},
    {"program", fuzz_program, 65536},
    {"snapshot", fuzz_snapshot, 4 << 20},
    {"sample_game", fuzz_sample_game, 4096, sample_game_prepare},
};
const size_t fuzz_target_count = sizeof fuzz_targets / sizeof fuzz_targets[0];

// Matching is exact and case-sensitive, so "Program" yields null; the result points into the
// static table and is not freed.
const FuzzTarget* fuzz_target_named(const std::string& name) {
    for (const FuzzTarget& target : fuzz_targets)
        if (name == target.name) return &target;
    return nullptr;
}
