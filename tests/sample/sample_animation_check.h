// What the player's set-up leaves of the sample scene's animation blocks
// (sample_player_animation_blocks) in a memory dump of a run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Empty when the blocks in the buffer at GameState+5084 were relocated
// exactly once (every table's +4 its entries, every entry the address of
// its block inside the buffer) and the player's animation records (+68)
// point at their image sets; otherwise the first thing that differs.
std::string sample_player_animations_relocated(const std::vector<uint8_t>& ram);
