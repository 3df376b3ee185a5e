// A scene of the open map with actors of each behaviour, the project's
// own: a chaser, a wanderer inside a walled pen, a patroller between two
// walls, a text figure whose command list walks it to and fro, a pushable
// block with a wall behind it, a path follower on its word list and a
// carrier bobbing at rest. It is one item of the open map's
// scene stream like the scenes of sample_scenes.h, with the data fills
// that bind the scene's actors: the actor flag set in "info", the actor
// trees (types, animations, word lists, actors, the text figure's
// commands) and the image sets. Its actors start through script 5 of their
// types, which the scene entry runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sample/sample_scenes.h"

// Its place on the grid and its item name.
constexpr SampleScenePlace kSampleActorScenePlace{7, 7};

// The picture's colours (CLUT7, so below 128): ground that lets every step
// pass (below 5 for the actors' terrain test, and neither 5, 6 nor 7 for
// the player's), and walls of colour 5, which stop both.
constexpr int kSampleActorGround = 2;
constexpr int kSampleActorWall = 5;

// The types, in the type table's order, and their actors (one of each, in
// the same order). Every type is 16 by 16 with four animations of one
// picture: a square of its own colour; its two terrain probes at the
// bottom corners (0, 14) and (14, 14).
enum class SampleActorRole { chaser, wanderer, patroller, text_figure, pushable, path_follower, carrier, count };
constexpr int kSampleActorSize = 16;
constexpr int kSampleActorProbeX[2] = {0, 14}, kSampleActorProbeY = 14;
uint8_t sample_actor_colour(SampleActorRole role);
// Actor kinds (the set-up they select) and type kinds.
int sample_actor_kind(SampleActorRole role);
int sample_actor_type_kind(SampleActorRole role);
struct SampleActorPlace {
    int x, y;
};
// The start position of each actor: its +30, +32, and for the path
// follower its word list's.
SampleActorPlace sample_actor_start(SampleActorRole role);
// The path follower's step words (code, x step + 8, y step + 8), and the
// carrier's word list (bound, not followed while it waits).
const std::vector<uint16_t>& sample_actor_path();
constexpr int kSampleCarrierWords = 2;
// The directions a push may take the block (bit d for direction d), and the
// direction it faces.
constexpr int kSamplePushableDirections = 1 << 1, kSamplePushableFacing = 1;

// The walls, as rectangles of colour 5: the wanderer's pen (four sides),
// the patroller's two ends and the wall behind the block.
const std::vector<SampleSceneSquare>& sample_actor_walls();

// The actors' contact with the player: the text figure (type kind 5, which
// hurts) has one hotspot, the middle of its square, in each animation, and
// its colour is one of the player's colours (24-71), which the contact test
// looks for under the hotspot; its type's strength against the player's
// defence makes the damage. The test finds the hotspot only inside the
// player's body, which keeps margins of 22 and 20 inside the player's box:
// the driver's disc gives the scene's player a box that wide.
constexpr int kSampleTextFigureHotspotX = 8, kSampleTextFigureHotspotY = 8;
constexpr int kSampleTextFigureStrength = 33;
constexpr int kSampleActorScenePlayerWidth = 56;

// The text figure's command list: a new actor, its place, the script's
// start, then the script: animation 1, walk to A, animation 2, walk to B
// (places in units of 2, so these are the places' halves).
constexpr SampleActorPlace kSampleTextFigureA{240, 200}, kSampleTextFigureB{200, 160};

// The scene's word block, copied to byte 356 of the progress record.
const std::vector<uint16_t>& sample_actor_scene_words();

// The video fills (a spare buffer, the picture) and the data fills, whose
// sectors per fill are kSampleActorSceneFills.
std::vector<uint8_t> sample_actor_scene_picture();
// Colour k of the scene's palette record (0xRRGGBB).
uint32_t sample_actor_scene_colour(int k);
std::vector<uint8_t> sample_actor_scene_video();
constexpr int kSampleActorSceneFills[static_cast<int>(SampleSceneFill::count)] = {1, 1, 1, 1, 3, 2, 4, 1, 1, 1};
// `scene_names`: as sample_scene_data takes them; `actor_names`: the
// binding's seven entries (obj1-obj7), the text command list's and the
// piece commands'.
std::vector<uint8_t> sample_actor_scene_data(const std::vector<std::string>& scene_names,
                                             const std::vector<std::string>& actor_names);
