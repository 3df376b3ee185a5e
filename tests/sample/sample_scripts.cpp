/*
 * Builds the bytes of the scene's two resource trees and of the player's animation blocks, from
 * constants and the player's width, with no state kept between calls. Script words are packed,
 * laid out high byte first, wrapped as counted references, grouped into lists and at last turned
 * into bytes by sample_tree_bytes. Both trees take their pickup, player, colour and effect entries
 * from one helper, so these agree for the same width; only one tree also has the script lists. The
 * animation blocks stand apart from the trees and take their offsets from the header's layout
 * functions.
 */
#include "sample/sample_scripts.h"

#include <string>
#include <tuple>
#include <utility>

#include "sample/sample_tree.h"

namespace {
namespace sample_scripts_parts {

// Operands left out are 0, so w(9) is 0x24000000. Opcode -1 keeps only its low six bits: w(-1, 5,
// 5) is 0xFC050005.
constexpr uint32_t w(int32_t opcode, uint32_t a = 0, uint32_t b = 0) { return sample_script_word(opcode, a, b); }

// High byte first whatever the host's byte order: w(1, 10, 5) is 0x040A0005 and gives 04 0A 00 05.
// An empty clause gives no bytes.
std::vector<uint8_t> bytes_of(const SampleScriptClause& words) {
    std::vector<uint8_t> out;
    for (uint32_t v : words)
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
    return out;
}

}  // namespace sample_scripts_parts
}  // namespace

std::vector<SampleScriptList> sample_scene_script_lists() {
    using sample_scripts_parts::w;
    // Clauses go in threes (conditions, commands, else-commands), so an empty clause must stay to
    // keep the places of those after it. Counter 10 goes 100 + 5 - 3 = 102, which the second
    // triple tests, so the order of the triples matters. Word 12 is written only in branches that
    // the conditions rule out, with the number of the triple.
    const SampleScriptList list0 = {
        // Counters, and the name field at word 400: "room1s".
        {},
        {w(0, 10, 100), w(1, 10, 5), w(2, 10, 3), w(0, 11, 7), w(0, 400, 0x726F), w(0, 401, 0x6F6D),
         w(0, 402, 0x3173)},
        {w(0, 12, 1)},
        // Every condition holds: equal, greater, less, different, true, the
        // table word, true, and two opcodes out of the table.
        {w(3, 10, 102), w(1, 11, 6), w(2, 11, 8), w(4, 11, 0), w(0), w(5), w(6), w(9), w(-1)},
        {w(5, 0, 0x55), w(16), w(23, 0, 0x0102), w(24), w(25, 3, 4), w(28), w(29), w(-1, 5, 5)},
        {w(0, 12, 2)},
        // A condition that fails: the else-clause.
        {w(3, 10, 0)},
        {w(0, 12, 3)},
        {w(18, 0, 2), w(19, 0, 1), w(20, 0, 120), w(21, 0, 80), w(27, 0, 0)},
        // Actors, sounds, posted calls, hit points, and the scene change last.
        {},
        {w(3), w(6, 1, 0), w(6, 0, 1), w(7, 0, 9), w(7, 11, 9), w(8, 0, 2), w(9), w(10), w(11, 1, 2), w(12, 0, 1),
         w(13), w(14, 1, 1), w(14, 0, 2), w(15, 0, 3), w(17), w(18, 1, 0), w(22, 0, 1), w(26), w(5, 1, 0x66),
         w(4, 400, 1)},
        {},
    };
    const SampleScriptList list1 = {{}, {w(0, 13, 0x77)}, {}};
    return {list0, list1};
}

std::vector<uint8_t> sample_pickup_type() {
    std::vector<uint8_t> type(48, 0);
    type[1] = 8;  // height
    type[3] = 8;  // width
    return type;
}

// For k = 8 red is 60 + 24 = 84 and green 200 - 16 = 184, which gives 0x54B85A.
uint32_t sample_load_colour(int k) {
    return static_cast<uint32_t>(60 + 3 * k) << 16 | static_cast<uint32_t>(200 - 2 * k) << 8 | 90;
}

namespace {
namespace sample_scripts_parts {

using Root = std::vector<std::pair<std::string, SampleTreeEntry>>;

void add_script_lists(Root& root) {
    const std::vector<SampleScriptList> lists = sample_scene_script_lists();
    for (size_t l = 0; l < lists.size(); l++) {
        Root clauses;
        // The count is in words, not bytes: list 0's first command clause has 7 words in 28 bytes.
        // Empty clauses go in too, with count 0, so that the names keep their numbers.
        for (size_t c = 0; c < lists[l].size(); c++)
            clauses.push_back({"c" + std::to_string(c),
                               sample_tree_reference(bytes_of(lists[l][c]), static_cast<int32_t>(lists[l][c].size()))});
        root.push_back({"l" + std::to_string(l), sample_tree_group(std::move(clauses))});
    }
}

// Declared ahead because both tree builders call it, and because its qualified definition below
// needs an earlier declaration.
void add_scene_entries(Root& root, int player_width);

}  // namespace sample_scripts_parts
}  // namespace

std::vector<uint8_t> sample_scene_scripts_tree(int player_width) {
    sample_scripts_parts::Root root;
    sample_scripts_parts::add_script_lists(root);
    sample_scripts_parts::add_scene_entries(root, player_width);
    return sample_tree_bytes(sample_tree_group(std::move(root)));
}

std::vector<uint8_t> sample_scene_tree(int player_width) {
    sample_scripts_parts::Root root;
    sample_scripts_parts::add_scene_entries(root, player_width);
    return sample_tree_bytes(sample_tree_group(std::move(root)));
}

void sample_scripts_parts::add_scene_entries(Root& root, int player_width) {
    root.push_back({"pickup", sample_tree_reference(sample_pickup_type(), 1)});
    root.push_back({"pickanim", sample_tree_reference(std::vector<uint8_t>(72, 0), 1)});
    // The player as the scene's set-up finds it: its actor (placed and
    // linked by the set-up), its type (40 high, 24 wide unless asked
    // otherwise, four walking and four action records) and those records.
    std::vector<uint8_t> type(96, 0);
    // The sizes are 16-bit words, high byte first; a width of 300 would give 1 and 44.
    type[1] = 40;
    type[2] = static_cast<uint8_t>(player_width >> 8);
    type[3] = static_cast<uint8_t>(player_width);
    type[5] = kSamplePlayerAnimations;
    // The scene load's two colour tables: a 4-byte header, then colours
    // 24-71 ("pal_a") and 8-23 ("pal_b").
    for (const auto& [name, first, count] : {std::tuple<const char*, int, int>{"pal_a", 24, 48}, {"pal_b", 8, 16}}) {
        // The header stays zero; with three bytes a colour, pal_a comes to 148 bytes and pal_b to
        // 52.
        std::vector<uint8_t> table(4, 0);
        for (int k = first; k < first + count; k++) {
            const uint32_t rgb = sample_load_colour(k);
            for (int shift : {16, 8, 0}) table.push_back(static_cast<uint8_t>(rgb >> shift));
        }
        root.push_back({name, sample_tree_reference(table, 1)});
    }
    root.push_back({"player", sample_tree_reference(std::vector<uint8_t>(54, 0), 1)});
    root.push_back({"ptype", sample_tree_reference(type, 1)});
    root.push_back({"panims", sample_tree_reference(sample_player_animation_records(), 1)});
    // Unlike the single records above, this reference counts the table's elements.
    root.push_back({"effect", sample_tree_reference(sample_effect_table(), static_cast<int32_t>(kSampleEffects))});
}

std::vector<uint8_t> sample_effect_table() {
    std::vector<uint8_t> table(6 * kSampleEffects, 0);
    // The offsets stay 0, so the effects all play the same first sector of the bank.
    for (uint32_t e = 0; e < kSampleEffects; e++) table[6 * e + 5] = kSampleEffectSectors;
    return table;
}

std::vector<uint8_t> sample_player_animation_records() {
    std::vector<uint8_t> records(kSamplePlayerAnimations * 72, 0);
    for (uint32_t a = 0; a < kSamplePlayerAnimations; a++) {
        uint8_t* record = &records[72 * a];
        const bool walk = a < kSamplePlayerWalks;
        // Walking records get pictures 1, 0, 3, 2 and action records 0, 3, 2, 1. The list must end
        // before the frame count at +16.
        for (uint32_t f = 0; f < kSamplePlayerFrames; f++)
            record[f] = static_cast<uint8_t>(walk ? sample_player_walk_picture(f) : sample_player_action_picture(f));
        record[17] = kSamplePlayerFrames;  // +16 the frame count
        record[21] = kSamplePlayerWalkTicks;  // +20 ticks a frame
    }
    return records;
}

// Gives 96 to 127, a different colour for each image as long as an animation has no more than 4
// frames.
uint8_t sample_player_image_colour(uint32_t animation, uint32_t frame) {
    return static_cast<uint8_t>(96 + 4 * animation + frame);
}

std::vector<uint8_t> sample_player_animation_blocks() {
    // The place of the image just past the last one is the total size: 244 + 48 x 32 = 1780 bytes.
    std::vector<uint8_t> bytes(sample_player_image(kSamplePlayerAnimations, 0), 0);
    const auto put32 = [&](uint32_t at, uint32_t value) {
        for (int b = 0; b < 4; b++) bytes[at + b] = static_cast<uint8_t>(value >> (24 - 8 * b));
    };
    // Each table's entries are offsets from that table's own start.
    const auto table = [&](uint32_t at, uint32_t count, auto entry) {
        put32(at, count);
        // Entries start at +8, after the count and a long left 0. Animation 1's image set lies at
        // 76, so the table at 12 holds 64 for it.
        for (uint32_t k = 0; k < count; k++) put32(at + 8 + 4 * k, entry(k) - at);
    };
    table(0, 1, [](uint32_t) { return kSamplePlayerAnimationTable; });
    table(kSamplePlayerAnimationTable, kSamplePlayerAnimations, [](uint32_t a) { return sample_player_image_set(a); });
    for (uint32_t a = 0; a < kSamplePlayerAnimations; a++) {
        table(sample_player_image_set(a), kSamplePlayerFrames, [a](uint32_t f) { return sample_player_image(a, f); });
        for (uint32_t f = 0; f < kSamplePlayerFrames; f++) {
            const uint32_t image = sample_player_image(a, f);
            const uint8_t colour = sample_player_image_colour(a, f);
            bytes[image] = colour;
            // Four runs of one long, each but the first a line below the last.
            for (uint32_t line = 0; line < 4; line++) {
                const uint32_t run = image + 4 + 8 * line;
                // Lines are 384 pixels and a run draws 4, so skipping 380 leads to the same column
                // one line down.
                const uint16_t skip = line == 0 ? 0 : 380;
                bytes[run] = static_cast<uint8_t>(skip >> 8);
                bytes[run + 1] = static_cast<uint8_t>(skip);
                bytes[run + 3] = 1;
                for (uint32_t b = 0; b < 4; b++) bytes[run + 4 + b] = colour;
            }
        }
    }
    return bytes;
}
