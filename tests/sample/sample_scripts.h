// The scene scripts of the sample disc, the project's own: a resource tree
// "scripts" whose root holds the scene's script lists (l0, l1) and the
// pickups' two entries. A list is a group of clauses; a clause a reference
// whose count is its number of packed script words. List 0 runs every
// command opcode (0-28, and 29 and -1 that do nothing) and every condition
// opcode (0-6, and two out of range); list 1 is what a scene change runs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t sample_script_word(int32_t opcode, uint32_t a, uint32_t b) {
    return static_cast<uint32_t>(opcode) << 26 | (a & 0x3FF) << 16 | (b & 0xFFFF);
}

using SampleScriptClause = std::vector<uint32_t>;
using SampleScriptList = std::vector<SampleScriptClause>;

// The scene's lists, in order.
std::vector<SampleScriptList> sample_scene_script_lists();
// The pickup's type record (48 bytes: 8 x 8) and its animation (72 bytes).
std::vector<uint8_t> sample_pickup_type();
// The file as the disc holds it: the script lists, then the entries of
// the scene's resource tree (below).
constexpr int kSamplePlayerWidth = 24;
std::vector<uint8_t> sample_scene_scripts_tree(int player_width = kSamplePlayerWidth);
// The scene's resource tree as its main record carries it, which the scene
// load takes into a buffer of 2048 bytes: the pickups' and the player's
// entries and the scene load's two colour tables, without the script lists
// (a scene's lists come with its own record). The player's type is 40 high
// and `player_width` wide.
constexpr size_t kSampleSceneTreeRoom = 2048;
std::vector<uint8_t> sample_scene_tree(int player_width = kSamplePlayerWidth);
// The scene's global effect table ("effect", in both trees): the effects
// 0 to kSampleEffects - 1 that the game asks of it (the player's action
// asks effect 0), each 6 bytes {u32 offset in the global effect bank, a
// byte, the length in sectors}: all kSampleEffectSectors sector long, from
// the start of the bank, which the scene's main record fills with its
// audio.
constexpr uint32_t kSampleEffects = 6;
constexpr uint32_t kSampleEffectSectors = 1;
std::vector<uint8_t> sample_effect_table();
// Colour k (8-71) of the scene load's two colour tables in those trees.
uint32_t sample_load_colour(int k);

// The player's animation blocks as the scene's main record carries them in
// the data fill that GameState+5084 receives: three levels of offset
// tables {u32 count, u32 0, count offsets from the table's own start}. The
// top table has one entry (the player's one type), which is the table of
// its kSamplePlayerAnimations animations (as many as "panims" holds); each
// of those is an image set of kSamplePlayerFrames images, image f of
// animation a a 4 by 4 square (the status display's run-list form) in
// colour sample_player_image_colour(a, f).
// Animations 0-3 walk and 4-7 act, each set for a facing (0 up, 1 right,
// 2 down, 3 left): the action of facing d is animation d + 4.
constexpr uint32_t kSamplePlayerWalks = 4;
constexpr uint32_t kSamplePlayerAnimations = 2 * kSamplePlayerWalks;
constexpr uint32_t kSamplePlayerFrames = 4;
std::vector<uint8_t> sample_player_animation_blocks();
uint8_t sample_player_image_colour(uint32_t animation, uint32_t frame);
// The player's animation records ("panims", the type's +4 counts them):
// walking record a for facing a shows its image set's kSamplePlayerFrames
// pictures in the order sample_player_walk_picture gives, a frame every
// kSamplePlayerWalkTicks steps of the walk; action record d + 4 holds in
// bytes 0-3 the pictures sample_player_action_picture gives, which an
// action shows one a run of the player's handler (byte 0 as picture 0).
constexpr int kSamplePlayerWalkTicks = 2;
constexpr uint32_t sample_player_walk_picture(uint32_t frame) { return (3 * frame + 1) % kSamplePlayerFrames; }
constexpr uint32_t sample_player_action_picture(uint32_t step) { return (kSamplePlayerFrames - step) % kSamplePlayerFrames; }
std::vector<uint8_t> sample_player_animation_records();
// Where the blocks lie, from the start of the buffer: the animation table,
// image set a, and image f of animation a.
constexpr uint32_t kSamplePlayerAnimationTable = 12;
constexpr uint32_t sample_player_image_set(uint32_t a) {
    return kSamplePlayerAnimationTable + 8 + 4 * kSamplePlayerAnimations + a * (8 + 4 * kSamplePlayerFrames);
}
constexpr uint32_t sample_player_image(uint32_t a, uint32_t f) {
    return sample_player_image_set(kSamplePlayerAnimations) + 48 * (a * kSamplePlayerFrames + f);
}
