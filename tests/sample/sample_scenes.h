// The scenes of the sample disc, the project's own: three screens of the
// open map (column 5 row 7, column 6 row 7, column 5 row 8), so that a walk
// over the right-hand or the bottom edge of the first leads to a
// neighbour and back. Each scene is one item of the open map's scene
// stream, named by its grid place, in the order a scene play fills its
// lists: two video fills (a spare buffer, then the run-length picture) and
// ten data fills of one sector each (SampleSceneFill).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sample/sample_disc.h"
#include "sample/sample_tree.h"

struct SampleScenePlace {
    int column, row;
};

// The scenes, n = 1, 2, 3 in this order.
const std::vector<SampleScenePlace>& sample_scene_places();
// One more scene, n = 4, off the grid: the sixteen scenes of the same
// stream whose names the module's table at data+0x0DE6 holds, one of which
// a new game's scene load draws at random ("room41" to "room4g"), all
// carry it (scene_video:4, scene_data:4). Every scene's second data tree
// (the fill tree_d) holds the scene record and the word block that the
// binding takes from a scene without actors; a map scene's script list 0,
// which its entry runs, sets the grid cell to its place and writes its
// exits (below) into the progress record.
constexpr int kSampleRoomScene = 4;
// One more map scene, n = 5, west of the first (column 4, row 7): a band
// of trigger cells across its middle (sample_scene_trigger) runs its
// script list 2, which schedules full-screen sequence kSampleSceneSequence
// while the progress word kSampleSequenceFlagWord is 0 and sets that word
// to 1; the module's scene after that sequence (data+0x0B9E) is this scene
// again. Every step onto the band is let through.
constexpr int kSampleSequenceScene = 5;
constexpr SampleScenePlace kSampleSequenceScenePlace{4, 7};
constexpr int kSampleSceneSequence = 1;
constexpr uint32_t kSampleSequenceFlagWord = 500;
// Whether scene_video:N and scene_data:N exist.
bool sample_scene_exists(int n);
// "sCCRR": the scene's item name (column and row, two digits each): five
// characters, as an exit name of the progress record holds a name of five
// and the mark of a scrolling change after it.
std::string sample_scene_name(int column, int row);
// The cells of the map that hold a scene: the three above, the actor
// scene's (sample_actor_scene.h) and the sequence scene's.
std::vector<SampleScenePlace> sample_map_cells();
// The exit name that a map scene at `from` writes for `direction` (0 up, 1
// right, 2 down, 3 left, as the exit name table at data+0x0B72 orders
// them): the neighbouring cell's scene name with the mark of a scrolling
// change ('s') when the map has a scene there, else "" (that edge leads
// nowhere).
std::string sample_map_exit(SampleScenePlace from, int direction);
// A map scene's script list 0, which its entry runs: one triple whose
// condition always holds and whose commands set the grid cell (the
// location command, 25) and write each exit's name field (four words from
// word 400 + 8 x direction, the progress record's set command, 0). The
// first scene, where a new game starts, also sets the progress word
// kSampleBasicActionWord to 1: from there on button 1 in a scene starts the
// player's action (a flag word, which a saved game keeps in its bit 0).
constexpr uint32_t kSampleBasicActionWord = 1;
SampleTreeEntry sample_map_entry_list(SampleScenePlace place);
// The trigger band's list (list 2): while the flag word is 0, set it and
// schedule `sequence` (command 15); the result 1 (set-result command 5)
// lets the step through either way.
SampleTreeEntry sample_map_trigger_list(int sequence);

// The scene picture: a long count of the run-length 7 bytes that follow,
// 240 lines of 384 pixels, ground colour 40 + n with a 48 x 32 square of
// colour 48 + n whose place moves with n, and its wall (below).
std::vector<uint8_t> sample_scene_picture(int n);
int sample_scene_ground_colour(int n);
int sample_scene_square_colour(int n);
struct SampleSceneSquare {
    int left, top, width, height;
};
SampleSceneSquare sample_scene_square(int n);
// A wall: scene 1 (and only it) holds a bar of colour 5, which the scene's
// map takes from its picture as a cell that refuses a step, across the way
// up from where a player arriving over its right-hand edge at y 80 stands.
// Width 0 for the scenes without one.
constexpr int kSampleWallColour = 5;
SampleSceneSquare sample_scene_wall(int n);
// The trigger band (colour 6, a step onto it runs the scene's list 2) of
// scene n; width 0 for the scenes without one.
constexpr int kSampleTriggerColour = 6;
SampleSceneSquare sample_scene_trigger(int n);

// The scene's data fills, in play order.
enum class SampleSceneFill { scratch, kept_picture, scene_tree, sound_map, tree_c, sequence_room, tree_d, palette,
                             sound_tree, effects, count };

// The palette record: a 4-byte header (256, the number of colours) and 256
// RGB triples, colour k = (k, 255 - k, 37 * n + 5 * k mod 256).
std::vector<uint8_t> sample_scene_palette(int n);
uint32_t sample_scene_colour(int n, int k);

// The four 20-byte palette cycle records of the scene tree's "cycle" entry
// (big-endian words: first, count, mode, period, position, direction,
// enabled, timer, random, completed): an upward range, a back-and-forth
// range, a disabled range and an empty last record.
struct SampleCycleRange {
    int16_t first, count, mode, period, position, direction, enabled, timer, random, completed;
};
const std::vector<SampleCycleRange>& sample_scene_cycle_ranges();

// The item of the scenes' music stream file (stream 2) that the scene
// tree's "tune" entry names as the default music: a table whose one
// element leads to the name, so that the scene's binding finds the name's
// address at the entry's +12.
constexpr const char* kSampleSceneMusic = "theme";
// The sectors of that item as `description` gives them (one audio piece of
// a pattern), 2304 bytes each, in play order.
std::vector<std::vector<uint8_t>> sample_scene_music_sectors(const SampleDiscDescription& description);
// What the music stream's ring of five 2304-byte slots at `ring` in a
// memory dump holds: per slot the number of the music sector there, -1 for
// a slot that is all zeros, -2 for anything else.
std::vector<int> sample_music_ring(const std::vector<uint8_t>& ram, uint32_t ring,
                                   const std::vector<std::vector<uint8_t>>& sectors);

// The video piece (a spare fill, then the picture) and the data piece (ten
// fills of 2048 bytes), as the description's scene_video:N and
// scene_data:N give them.
std::vector<uint8_t> sample_scene_video(int n);
// `names`: the scene tree's entries {info, prio, cycle, music}, the sound
// tree's {sfx} and the scene tree's {tune}, as the module's literals name
// them.
std::vector<uint8_t> sample_scene_data(int n, const std::vector<std::string>& names);
