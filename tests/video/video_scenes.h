// The displays the video tests build through the program: one per coding
// method, two-plane mixing with weights, transparency and regions, LCT
// effects, links, the line signal, the cursor and the pointer.
#pragma once
#include <vector>

#include "video/video_scene.h"

const std::vector<VideoScene>& video_test_scenes();
