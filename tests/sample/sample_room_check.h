// What memory dumps and frames of the sample game show of its scenes: the
// scene asked for by name, and a frame showing a scene's picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sample/sample_disc.h"

// The scene name that the last scene change asked for (GameState+4780) in
// a memory dump; "" before the GameState exists.
std::string sample_asked_scene(const std::vector<uint8_t>& ram);

// The names of the scenes the description carries with scene n's content
// (scene_video:n), in disc order.
std::vector<std::string> sample_scene_items(const SampleDiscDescription& description, int n);

// The weight (1-63) at which the frame dump `path` (sample/sample_dumps.h) shows scene n's picture:
// its ground in the scene load's colour of the ground's index at the plane's
// middle, and its square in the same table's colour exactly on the
// square's place (the ground just outside it); -1 otherwise. The player and
// the status display may lie over the ground elsewhere.
int sample_frame_scene_weight(const std::string& path, int n);
