/*
 * Builds in memory the sectors of one extra sample scene, filled with simple actors of known kind,
 * place and colour. Small builders write big-endian tables for types, actors, animations, images
 * and word lists, and sample_actor_scene_data wraps them in named trees and lays them out fill by
 * fill. The picture with its walls goes separately through sample_actor_scene_video. The tables
 * are tied together by the role number alone, which serves as actor index, type index and image
 * index, so they must all keep the same order. The accessors for starts, colours, path and walls
 * feed these builders, so a caller reading them gets the values that were written.
 */
#include "sample/sample_actor_scene.h"

#include <stdexcept>
#include <utility>

#include "sample/sample_bytes.h"
#include "sample/sample_pictures.h"
#include "sample/sample_scripts.h"
#include "sample/sample_tree.h"

namespace {
namespace sample_actor_scene_parts {

constexpr size_t kDataFill = 2048;
constexpr size_t kVideoFill = 2324;
// The enumerator after the last role gives the number of types and of actors, one for each role; a
// role added before it lengthens every table here and also needs its own cases in the switches
// below.
constexpr int kRoles = static_cast<int>(SampleActorRole::count);
// Both the animation records and the image sets are laid out with this many per type, so the two
// must use the same number.
constexpr int kAnimations = 4;
constexpr int kScene = 4;  // its palette and seeded fills, after the three scenes of the map

using sample_bytes::put16;
using sample_bytes::put32;

// High byte first, the order the 68000 reads words in: 0x1188 is appended as 0x11, 0x88.
void append16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void append_fill(std::vector<uint8_t>& out, std::vector<uint8_t> fill, size_t room) {
    sample_bytes::append_fill(out, std::move(fill), room, "sample actor scene");
}

// Filler that is the same on every run: the starting state depends only on the scene and the fill
// number, and the unsigned arithmetic wraps at 32 bits. Different fill numbers give different
// streams, as the multiplier of the seed is odd.
std::vector<uint8_t> seeded(int fill, size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 0x2545F491u * static_cast<uint32_t>(kScene * 16 + fill + 1);
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // Bits 23 to 30 are taken because the low bits of such a generator repeat after very few
        // steps; the lowest one merely alternates.
        byte = static_cast<uint8_t>(state >> 23);
    }
    return bytes;
}

// The ActorType records (46 bytes each).
std::vector<uint8_t> types() {
    std::vector<uint8_t> bytes(46 * kRoles, 0);
    for (int r = 0; r < kRoles; r++) {
        const size_t t = 46 * static_cast<size_t>(r);
        put16(bytes, t + 0, kSampleActorSize);
        put16(bytes, t + 2, kSampleActorSize);
        put16(bytes, t + 4, kAnimations);
        for (int p = 0; p < 2; p++) {
            // Two probe points, four bytes apart: x at 22 and 26, y at 24 and 28. Both share one
            // y.
            put16(bytes, t + 22 + 4 * p, static_cast<uint16_t>(kSampleActorProbeX[p]));
            put16(bytes, t + 24 + 4 * p, static_cast<uint16_t>(kSampleActorProbeY));
        }
        put16(bytes, t + 34, static_cast<uint16_t>(sample_actor_type_kind(static_cast<SampleActorRole>(r))));
        if (static_cast<SampleActorRole>(r) == SampleActorRole::text_figure)
            put16(bytes, t + 18, kSampleTextFigureStrength);
    }
    return bytes;
}

// Every animation: one frame, picture 0, a frame a call; no hotspots but
// the text figure's one.
std::vector<uint8_t> animation_records() {
    std::vector<uint8_t> bytes(72 * kAnimations * kRoles, 0);
    for (size_t a = 0; a < static_cast<size_t>(kAnimations * kRoles); a++) {
        put16(bytes, 72 * a + 16, 1);
        put16(bytes, 72 * a + 20, 1);
        // Records run type by type, so the quotient is the role and the remainder the animation:
        // record 14 is animation 2 of role 3. All four of the text figure's records therefore get
        // the hotspot, whichever animation it plays.
        if (a / kAnimations == static_cast<size_t>(SampleActorRole::text_figure)) {
            put16(bytes, 72 * a + 22, 1);
            put16(bytes, 72 * a + 36, kSampleTextFigureHotspotX);
            put16(bytes, 72 * a + 38, kSampleTextFigureHotspotY);
        }
    }
    return bytes;
}

// The scene's Actor records (54 bytes each), one a type.
std::vector<uint8_t> actors() {
    std::vector<uint8_t> bytes(54 * kRoles, 0);
    for (int r = 0; r < kRoles; r++) {
        const SampleActorRole role = static_cast<SampleActorRole>(r);
        const size_t a = 54 * static_cast<size_t>(r);
        put16(bytes, a + 26, static_cast<uint16_t>(sample_actor_kind(role)));
        // The low byte of the type's number, which equals the role; the byte before it stays zero,
        // so this holds for role numbers up to 255.
        bytes[a + 29] = static_cast<uint8_t>(r);
        put16(bytes, a + 30, static_cast<uint16_t>(sample_actor_start(role).x));
        put16(bytes, a + 32, static_cast<uint16_t>(sample_actor_start(role).y));
        if (role == SampleActorRole::pushable) {
            put16(bytes, a + 24, kSamplePushableFacing);
            put16(bytes, a + 50, kSamplePushableDirections);
        }
    }
    return bytes;
}

// The text figure's commands, four bytes each: a 16-bit code and two parameters stored with 128
// added, so that 0 is written as 128 and -1 as 127. A parameter has to lie in -128 to 127 to
// survive the cast to a byte.
std::vector<uint8_t> text_commands() {
    std::vector<uint8_t> bytes;
    const auto command = [&](int code, int p1, int p2) {
        append16(bytes, static_cast<uint16_t>(code));
        bytes.push_back(static_cast<uint8_t>(p1 + 128));
        bytes.push_back(static_cast<uint8_t>(p2 + 128));
    };
    const SampleActorPlace a = kSampleTextFigureA, b = kSampleTextFigureB;
    command(1, 0, 0);
    // Places are halved to fit a parameter byte, which drops the lowest bit: an odd coordinate
    // comes back one less when doubled.
    command(2, b.x / 2, b.y / 2);
    command(3, 0, 0);
    command(4, 0, 1);
    command(7, a.x / 2, a.y / 2);
    command(4, 0, 2);
    command(7, b.x / 2, b.y / 2);
    // Four raw zero bytes close the list. They do not go through the helper, which would write
    // zero parameters as 128.
    bytes.insert(bytes.end(), 4, 0);
    return bytes;
}

// The image sets' three levels of offset tables (each entry an offset from
// its own table): one table of the types, one of each type's animations,
// one image set of one picture for each animation; the animations of a
// type share its picture, a 16 by 16 square in run-list form.
std::vector<uint8_t> image_blocks() {
    // The sections follow one another: the table of types, the types' tables, the image sets, the
    // images. With 4 animations a type's table takes 8 + 16 = 24 bytes, and a 16 by 16 image takes
    // 4 + 16 * 20 + 4 = 328. Every offset below is derived from these starts, so a changed entry
    // size must be changed here as well.
    const size_t top = 0, second = top + 8 + 4 * kRoles;
    const size_t sets = second + static_cast<size_t>(kRoles) * (8 + 4 * kAnimations);
    const size_t images = sets + static_cast<size_t>(kRoles * kAnimations) * 12;
    const size_t image_size = 4 + kSampleActorSize * (4 + kSampleActorSize) + 4;
    // Zero filling supplies what is not written later: the second long of each table, the image's
    // first four bytes and its last four, which form a run that skips nothing and draws nothing.
    std::vector<uint8_t> bytes(images + kRoles * image_size, 0);
    put32(bytes, top, kRoles);
    for (int r = 0; r < kRoles; r++) {
        const size_t table = second + static_cast<size_t>(r) * (8 + 4 * kAnimations);
        put32(bytes, top + 8 + 4 * r, static_cast<uint32_t>(table - top));
        put32(bytes, table, kAnimations);
        const size_t image = images + static_cast<size_t>(r) * image_size;
        for (int a = 0; a < kAnimations; a++) {
            // Sets are numbered through all types: animation 2 of type 1 is set 1 * 4 + 2 = 6, at
            // 72 bytes past the first. The four sets of a type all point at the same image.
            const size_t set = sets + static_cast<size_t>(r * kAnimations + a) * 12;
            put32(bytes, table + 8 + 4 * a, static_cast<uint32_t>(set - table));
            put32(bytes, set, 1);
            put32(bytes, set + 8, static_cast<uint32_t>(image - set));
        }
        const uint8_t colour = sample_actor_colour(static_cast<SampleActorRole>(r));
        for (int line = 0; line < kSampleActorSize; line++) {
            const size_t run = image + 4 + static_cast<size_t>(line) * (4 + kSampleActorSize);
            // A run starts with the pixels to skip since the end of the one before. From the end
            // of a 16-pixel run to the same column a line lower is the picture's width less 16;
            // the first line has no run before it and skips 0.
            put16(bytes, run, line == 0 ? 0 : kSamplePictureWidth - kSampleActorSize);
            // The length counts groups of four pixels, 4 for a 16-pixel line, so the actor's size
            // must stay a multiple of 4.
            put16(bytes, run + 2, kSampleActorSize / 4);
            for (int x = 0; x < kSampleActorSize; x++) bytes[run + 4 + x] = colour;
        }
    }
    return bytes;
}

// The ActorWordLists, in the order of the actors that take one (kinds 1,
// 6 and 7): the path follower's, then the carrier's.
std::vector<uint8_t> word_lists() {
    // Two records of 14 bytes: start x, start y and the number of words, with the other 8 bytes
    // left zero. No position in the word pool is written, so the pool must hold the lists' words
    // in this same order.
    std::vector<uint8_t> bytes(28, 0);
    const SampleActorPlace path = sample_actor_start(SampleActorRole::path_follower);
    const SampleActorPlace carrier = sample_actor_start(SampleActorRole::carrier);
    put16(bytes, 0, static_cast<uint16_t>(path.x));
    put16(bytes, 2, static_cast<uint16_t>(path.y));
    put16(bytes, 4, static_cast<uint16_t>(sample_actor_path().size()));
    put16(bytes, 14, static_cast<uint16_t>(carrier.x));
    put16(bytes, 16, static_cast<uint16_t>(carrier.y));
    put16(bytes, 18, kSampleCarrierWords);
    return bytes;
}

// The words of both lists end to end: the path's six, then the carrier's. The counts in word_lists
// must match what is appended here, or the second list would begin at the wrong word.
std::vector<uint8_t> word_pool() {
    std::vector<uint8_t> bytes;
    for (uint16_t w : sample_actor_path()) append16(bytes, w);
    for (int k = 0; k < kSampleCarrierWords; k++) append16(bytes, 0x0088);  // no move
    return bytes;
}

std::vector<uint8_t> word_bytes(const std::vector<uint16_t>& words) {
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) append16(bytes, w);
    return bytes;
}

// A group of lists named l0, l1 and so on, all empty except that list 5 gets its three clauses
// when starts is set. With a count of 5 or less that flag has no effect, as list 5 is never
// reached.
SampleTreeEntry script_lists(int count, bool starts) {
    std::vector<std::pair<std::string, SampleTreeEntry>> lists;
    for (int l = 0; l < count; l++) {
        std::vector<std::pair<std::string, SampleTreeEntry>> clauses;
        if (starts && l == 5) {
            // Always: the subject's group start (command 26).
            const std::vector<uint32_t> then = {sample_script_word(26, 0, 0)};
            std::vector<uint8_t> words;
            for (uint32_t v : then)
                for (int shift = 24; shift >= 0; shift -= 8) words.push_back(static_cast<uint8_t>(v >> shift));
            clauses.push_back({"c0", sample_tree_reference({}, 0)});
            // The bytes are the long words written high byte first, but the count given is in long
            // words: 4 bytes and a count of 1 here.
            clauses.push_back({"c1", sample_tree_reference(words, static_cast<int32_t>(then.size()))});
            clauses.push_back({"c2", sample_tree_reference({}, 0)});
        }
        lists.push_back({"l" + std::to_string(l), sample_tree_group(std::move(clauses))});
    }
    return sample_tree_group(std::move(lists));
}

}  // namespace sample_actor_scene_parts
}  // namespace

uint8_t sample_actor_colour(SampleActorRole role) {
    if (role == SampleActorRole::text_figure) return 60;  // a colour of the player's
    return static_cast<uint8_t>(120 + static_cast<int>(role));
}

int sample_actor_kind(SampleActorRole role) {
    switch (role) {
        case SampleActorRole::chaser: return 2;
        case SampleActorRole::wanderer: return 3;
        case SampleActorRole::patroller: return 8;
        case SampleActorRole::text_figure: return 5;
        case SampleActorRole::pushable: return 4;
        case SampleActorRole::path_follower: return 1;
        case SampleActorRole::carrier: return 6;
        default: return 9;
    }
}

// Separate from sample_actor_kind: only the text figure carries its kind in its type record too,
// while the others have 0 there and their kind in the Actor record alone.
int sample_actor_type_kind(SampleActorRole role) { return role == SampleActorRole::text_figure ? 5 : 0; }

SampleActorPlace sample_actor_start(SampleActorRole role) {
    switch (role) {
        case SampleActorRole::chaser: return {220, 120};
        case SampleActorRole::wanderer: return {60, 170};
        case SampleActorRole::patroller: return {220, 50};
        case SampleActorRole::text_figure: return kSampleTextFigureB;
        case SampleActorRole::pushable: return {160, 70};
        case SampleActorRole::path_follower: return {300, 150};
        case SampleActorRole::carrier: return {320, 100};
        default: return {0, 0};
    }
}

// The low byte of a word is the move, x in the high nibble and y in the low, each with 8 added:
// 0xC8 is 12 - 8 = 4 right and 8 - 8 = 0 down, and 0x88 is no move. The whole path thus goes 12
// right and 8 down. Its length is also written into the word list, so the two stay in step when
// words are added.
const std::vector<uint16_t>& sample_actor_path() {
    // Right 4 three times, down 4 twice, then animation 1 without a move.
    static const std::vector<uint16_t> path = {0x00C8, 0x00C8, 0x00C8, 0x008C, 0x008C, 0x1188};
    return path;
}

// Left, top, width and height of each wall. The pen encloses x 22 to 119 and y 152 to 225, with
// the wanderer's start (60, 170) inside; the patroller starts at x 220, between the ends at 200
// and 300; the block starts at x 160, left of the wall at 184. Moving a start or a wall means
// checking the other.
const std::vector<SampleSceneSquare>& sample_actor_walls() {
    static const std::vector<SampleSceneSquare> walls = {
        {20, 150, 102, 2}, {20, 226, 102, 2}, {20, 150, 2, 78}, {120, 150, 2, 78},  // the pen
        {200, 40, 2, 41},  {300, 40, 2, 41},                                        // the patrol's ends
        {184, 60, 4, 41},                                                           // behind the block
    };
    return walls;
}

const std::vector<uint16_t>& sample_actor_scene_words() {
    static const std::vector<uint16_t> words = {0x0101, 0x0202, 0x0303};
    return words;
}

// Uses the same scene number as the palette fill in sample_actor_scene_data, so it tells the
// colours that are really on the disc.
uint32_t sample_actor_scene_colour(int k) { return sample_scene_colour(sample_actor_scene_parts::kScene, k); }

// Paints each line as ground with the walls over it, then codes it by itself. Walls that share a
// corner paint the same code, so their order does not matter. A wall must lie within the picture's
// width, as x is not clipped, whereas lines below the picture are simply never reached.
std::vector<uint8_t> sample_actor_scene_picture() {
    std::vector<uint8_t> codes;
    for (int y = 0; y < kSamplePictureLines; y++) {
        std::vector<uint8_t> line(kSamplePictureWidth, static_cast<uint8_t>(kSampleActorGround));
        for (const SampleSceneSquare& w : sample_actor_walls())
            if (y >= w.top && y < w.top + w.height)
                for (int x = w.left; x < w.left + w.width; x++) line[x] = kSampleActorWall;
        const std::vector<uint8_t> coded = sample_rl7_line(line);
        codes.insert(codes.end(), coded.begin(), coded.end());
    }
    std::vector<uint8_t> picture(4, 0);
    // The length in front counts the coded bytes only, not its own four.
    sample_actor_scene_parts::put32(picture, 0, static_cast<uint32_t>(codes.size()));
    picture.insert(picture.end(), codes.begin(), codes.end());
    return picture;
}

std::vector<uint8_t> sample_actor_scene_video() {
    using namespace sample_actor_scene_parts;
    std::vector<uint8_t> bytes;
    // Fill number 99 lies apart from the small indices that seed the data fills, so this filler
    // does not repeat one of theirs.
    append_fill(bytes, seeded(99, kVideoFill), kVideoFill);
    append_fill(bytes, sample_actor_scene_picture(), kVideoFill);
    return bytes;
}

// Takes at least six scene names and nine actor names; at() throws std::out_of_range if there are
// fewer. Each name's position decides which entry it labels, so the caller's order matters.
std::vector<uint8_t> sample_actor_scene_data(const std::vector<std::string>& scene_names,
                                             const std::vector<std::string>& actor_names) {
    using namespace sample_actor_scene_parts;
    std::vector<uint8_t> info(4, 0);
    put16(info, 2, 1);  // the scene has actors
    std::vector<uint8_t> music(4, 0);
    put32(music, 0, kScene);
    const std::string music_name = kSampleSceneMusic;
    std::vector<uint8_t> tune(music_name.begin(), music_name.end());
    tune.push_back(0);
    const std::vector<uint8_t> scene_tree = sample_tree_bytes(sample_tree_group({
        {scene_names.at(0), sample_tree_reference(info, 1)},
        {scene_names.at(1), sample_tree_reference({0, 0, 0, 0}, 0)},
        {scene_names.at(2), sample_tree_reference(std::vector<uint8_t>(20, 0), 1)},
        {scene_names.at(3), sample_tree_reference(music, 1)},
        {scene_names.at(5), sample_tree_table({tune})},
    }));
    // The name at position 4 is left out of the scene tree above because its entry lives in this
    // tree, which has a fill of its own.
    const std::vector<uint8_t> sound_tree =
        sample_tree_bytes(sample_tree_group({{scene_names.at(4), sample_tree_reference({0, 0, 0, 0}, 0)}}));
    // The binding's entries: types, their count, animations, word lists
    // (the path follower's and the carrier's), the word pool, actors, their
    // count; then the text figure's commands and an empty piece list.
    const std::vector<uint8_t> actor_tree = sample_tree_bytes(sample_tree_group({
        {actor_names.at(0), sample_tree_reference(types(), kRoles)},
        {actor_names.at(1), sample_tree_reference({0, 0, 0, 0}, kRoles)},
        {actor_names.at(2), sample_tree_reference(animation_records(), kRoles * kAnimations)},
        {actor_names.at(3), sample_tree_reference(word_lists(), 2)},
        {actor_names.at(4), sample_tree_reference(word_pool(), 2)},
        {actor_names.at(5), sample_tree_reference(actors(), kRoles)},
        {actor_names.at(6), sample_tree_reference({0, 0, 0, 0}, kRoles)},
        {actor_names.at(7), sample_tree_reference(text_commands(), 1)},
        {actor_names.at(8), sample_tree_reference({0, 0, 0, 0}, 1)},
    }));
    // The second tree: each type's script lists (script 5 starts the
    // actor), the scene record with its lists (list 0, which the entry
    // runs, sets its grid cell and exits as the map's scenes do), and the
    // word block.
    std::vector<std::pair<std::string, SampleTreeEntry>> second;
    for (int r = 0; r < kRoles; r++) second.push_back({"t" + std::to_string(r), script_lists(6, true)});
    SampleTreeEntry scene_lists = script_lists(8, false);
    // The eight lists are first made empty, then the first is replaced by the entry list; this has
    // to happen before the group is moved into the tree.
    scene_lists.children.at(0).second = sample_map_entry_list(kSampleActorScenePlace);
    second.push_back({"scene", std::move(scene_lists)});
    const std::vector<uint16_t>& words = sample_actor_scene_words();
    second.push_back({"words", sample_tree_group({{"w", sample_tree_reference(word_bytes(words),
                                                                             static_cast<int32_t>(words.size()))}})});
    const std::vector<uint8_t> second_tree = sample_tree_bytes(sample_tree_group(std::move(second)));

    std::vector<uint8_t> bytes;
    for (int f = 0; f < static_cast<int>(SampleSceneFill::count); f++) {
        // The table of sizes is indexed by the fill's number and counts 2048-byte sectors, so it
        // needs one entry for each SampleSceneFill, in the same order.
        const size_t room = kDataFill * static_cast<size_t>(kSampleActorSceneFills[f]);
        std::vector<uint8_t> fill;
        switch (static_cast<SampleSceneFill>(f)) {
            case SampleSceneFill::scene_tree: fill = scene_tree; break;
            case SampleSceneFill::tree_c: fill = actor_tree; break;
            case SampleSceneFill::sequence_room: fill = image_blocks(); break;
            case SampleSceneFill::tree_d: fill = second_tree; break;
            case SampleSceneFill::palette: fill = sample_scene_palette(kScene); break;
            case SampleSceneFill::sound_tree: fill = sound_tree; break;
            case SampleSceneFill::effects: fill.assign(kDataFill, 0); break;
            // Fills without content of their own get seeded bytes for the whole room, with their
            // index as the seed, so that no two of them look alike.
            default: fill = seeded(f, room); break;
        }
        // Fills are written in the order of the enumeration, each given its full room, so where
        // one starts depends on the sizes of all those before it.
        append_fill(bytes, fill, room);
    }
    return bytes;
}
