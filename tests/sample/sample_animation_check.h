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

// Where a plane buffer in a memory dump shows the player's picture of
// walking animation `animation`: found by the colours of that animation's
// pictures (sample_player_image_colour) inside the rectangle from (left,
// top) to (right, bottom), both included (the status display's sprites
// share some of those colours). `whole` when they make exactly one 4 by 4
// square of one colour, at (x, y), of picture `picture`; x is -1 when none
// shows.
struct SamplePlayerSquare {
    int x = -1, y = -1, picture = -1;
    bool whole = false;
};
struct SampleRect {
    int left, top, right, bottom;
};
SamplePlayerSquare sample_player_square(const std::vector<uint8_t>& ram, uint32_t buffer, uint32_t animation,
                                        SampleRect within);
