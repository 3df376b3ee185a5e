/*
 * Builds the bytes of each sample scene from its number alone, so a test can generate the same
 * scene again and work out the sums or pixels it expects. Small descriptions (grid cell,
 * rectangles, colours, cycle ranges) are turned into a coded picture, a palette and script lists.
 * sample_scene_video and sample_scene_data then lay these end to end in fills of fixed size. Scene
 * numbers and grid cells are tied by position, as map scene n has element n - 1 of
 * sample_scene_places. The last two functions serve the music: one cuts the expected sectors out
 * of a disc description, the other looks for them in a memory dump.
 */
#include "sample/sample_scenes.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "sample/sample_actor_scene.h"
#include "sample/sample_bytes.h"
#include "sample/sample_pictures.h"
#include "sample/sample_scripts.h"
#include "sample/sample_tree.h"

namespace {
namespace sample_scenes_parts {

// Readers find fill f at f times its size, as fill_sums in the stream test does, so every fill has
// to take up exactly this many bytes.
constexpr size_t kDataFill = 2048;
constexpr size_t kVideoFill = 2324;

// High byte first, the byte order of the 68000 that reads these records: 0x1234 goes out as 0x12,
// 0x34.
void put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, static_cast<uint16_t>(value >> 16));
    put16(out, static_cast<uint16_t>(value));
}

// Bytes that differ from scene to scene and fill to fill, for the buffers
// whose contents the scene flow only carries.
std::vector<uint8_t> seeded(int n, int fill, size_t size) {
    std::vector<uint8_t> bytes(size);
    // For fills 0 to 15 the sum differs for every pair of scene and fill (scene 1 fill 3 gives 20,
    // scene 2 fill 3 gives 36), and an odd factor keeps different sums different modulo 2^32.
    uint32_t state = 0x2545F491u * static_cast<uint32_t>(n * 16 + fill + 1);
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // The low bits of a generator with a power-of-two modulus repeat after short periods, so
        // the byte is taken from bits 23 to 30.
        byte = static_cast<uint8_t>(state >> 23);
    }
    return bytes;
}

void append_fill(std::vector<uint8_t>& out, std::vector<uint8_t> fill, size_t room) {
    sample_bytes::append_fill(out, std::move(fill), room, "sample scene");
}

}  // namespace sample_scenes_parts
}  // namespace

// The order matters: the first place is the start scene, and the stream test needs the second to
// be its right-hand neighbour in the same row. A new place goes at the end, or the existing scenes
// change their numbers and with them their pictures and colours.
const std::vector<SampleScenePlace>& sample_scene_places() {
    static const std::vector<SampleScenePlace> places = {{5, 7}, {6, 7}, {5, 8}};
    return places;
}

bool sample_scene_exists(int n) {
    return (n >= 1 && n <= static_cast<int>(sample_scene_places().size())) || n == kSampleRoomScene ||
           n == kSampleSequenceScene;
}

// Works on a copy, so the shared table keeps only the numbered map scenes while exits can also
// lead to the two extra cells.
std::vector<SampleScenePlace> sample_map_cells() {
    std::vector<SampleScenePlace> cells = sample_scene_places();
    cells.push_back(kSampleActorScenePlace);
    cells.push_back(kSampleSequenceScenePlace);
    return cells;
}

// Directions run 0 row above, 1 column to the right, 2 row below, 3 column to the left. From (5,
// 7) direction 1 reaches (6, 7) and gives "s0607s". A direction out of range or a step to a cell
// that is not on the map gives an empty string.
std::string sample_map_exit(SampleScenePlace from, int direction) {
    static constexpr int kStep[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    if (direction < 0 || direction > 3) return "";
    const SampleScenePlace to = {from.column + kStep[direction][0], from.row + kStep[direction][1]};
    for (const SampleScenePlace& cell : sample_map_cells())
        if (cell.column == to.column && cell.row == to.row) return sample_scene_name(to.column, to.row) + "s";
    return "";
}

// The commands all go into the middle clause: one for the location and four for each of the four
// exits, 17 in all, or 18 for the start scene.
SampleTreeEntry sample_map_entry_list(SampleScenePlace place) {
    constexpr int32_t kSetWord = 0, kLocation = 25;
    constexpr uint32_t kExitNames = 400, kExitWords = 8;
    std::vector<uint32_t> commands = {
        sample_script_word(kLocation, static_cast<uint32_t>(place.column), static_cast<uint32_t>(place.row))};
    for (int direction = 0; direction < 4; direction++) {
        std::string name = sample_map_exit(place, direction);
        // Exactly eight characters make four words, with zeros after the name. A side without an
        // exit still writes four zero words, which overwrite the name an earlier scene left there.
        name.resize(8, '\0');
        // Names lie eight words apart but only the first four are written: direction 1 fills words
        // 408 to 411, where "s0607s" becomes 0x7330, 0x3630, 0x3773, 0.
        for (uint32_t k = 0; k < 4; k++)
            commands.push_back(sample_script_word(kSetWord, kExitNames + kExitWords * direction + k,
                                                  static_cast<uint8_t>(name[2 * k]) << 8 | static_cast<uint8_t>(name[2 * k + 1])));
    }
    const SampleScenePlace start = sample_scene_places().front();
    if (place.column == start.column && place.row == start.row)
        commands.push_back(sample_script_word(kSetWord, kSampleBasicActionWord, 1));
    std::vector<uint8_t> words;
    for (uint32_t word : commands) sample_scenes_parts::put32(words, word);
    return sample_tree_group({{"c0", sample_tree_reference({}, 0)},
                              {"c1", sample_tree_reference(words, static_cast<int32_t>(commands.size()))},
                              {"c2", sample_tree_reference({}, 0)}});
}

// The first clause tests that the flag word is 0, and the second sets it to 1 along with
// scheduling the sequence, so the test no longer holds at a later crossing. Both the second and
// the third clause give the free result.
SampleTreeEntry sample_map_trigger_list(int sequence) {
    constexpr int32_t kSetWord = 0, kEqual = 3, kResult = 5, kSchedule = 15;
    constexpr uint32_t kFree = 1;  // neither 0 (refused) nor 4 (nudged)
    const auto clause = [](const std::vector<uint32_t>& commands) {
        std::vector<uint8_t> words;
        for (uint32_t word : commands) sample_scenes_parts::put32(words, word);
        return sample_tree_reference(words, static_cast<int32_t>(commands.size()));
    };
    return sample_tree_group({
        {"c0", clause({sample_script_word(kEqual, kSampleSequenceFlagWord, 0)})},
        {"c1", clause({sample_script_word(kSetWord, kSampleSequenceFlagWord, 1),
                       sample_script_word(kSchedule, 0, static_cast<uint32_t>(sequence)),
                       sample_script_word(kResult, 0, kFree)})},
        {"c2", clause({sample_script_word(kResult, 0, kFree)})},
    });
}

// Each number is padded to two digits, so column 5, row 7 gives "s0507".
std::string sample_scene_name(int column, int row) {
    char name[16];
    std::snprintf(name, sizeof name, "s%02d%02d", column, row);
    return name;
}

// The run-length format keeps a pixel in seven bits, so these colours must stay below 128. Scene 1
// has ground 41 and square 49, clear of the cycled colours from 88 up.
int sample_scene_ground_colour(int n) { return 40 + n; }
int sample_scene_square_colour(int n) { return 48 + n; }
SampleSceneSquare sample_scene_square(int n) {
    if (n == kSampleRoomScene) return {300, 180, 48, 32};
    if (n == kSampleSequenceScene) return {140, 150, 48, 32};
    // Scenes 1 to 3 get left edges 120, 200 and 280. The painting loop does not check x, so left
    // plus width must stay within the 384-pixel line; a scene number 4 would start at 360 and
    // needs a case of its own.
    return {40 + 80 * n, 30 + 40 * n, 48, 32};
}

// A height of 0 means no wall, since no line then passes the range test in sample_scene_picture.
// The trigger works the same way.
SampleSceneSquare sample_scene_wall(int n) { return n == 1 ? SampleSceneSquare{340, 36, 40, 6} : SampleSceneSquare{0, 0, 0, 0}; }
SampleSceneSquare sample_scene_trigger(int n) {
    return n == kSampleSequenceScene ? SampleSceneSquare{250, 100, 8, 140} : SampleSceneSquare{0, 0, 0, 0};
}

// Later shapes paint over earlier ones: ground, square, wall, trigger. Each line is coded by
// itself because a run with count 0 means the rest of the line, so no run may cross into the next.
std::vector<uint8_t> sample_scene_picture(int n) {
    const SampleSceneSquare square = sample_scene_square(n), wall = sample_scene_wall(n), trigger = sample_scene_trigger(n);
    std::vector<uint8_t> codes;
    for (int y = 0; y < kSamplePictureLines; y++) {
        std::vector<uint8_t> line(kSamplePictureWidth, static_cast<uint8_t>(sample_scene_ground_colour(n)));
        if (y >= square.top && y < square.top + square.height)
            for (int x = square.left; x < square.left + square.width; x++)
                line[x] = static_cast<uint8_t>(sample_scene_square_colour(n));
        if (y >= wall.top && y < wall.top + wall.height)
            for (int x = wall.left; x < wall.left + wall.width; x++) line[x] = kSampleWallColour;
        if (y >= trigger.top && y < trigger.top + trigger.height)
            for (int x = trigger.left; x < trigger.left + trigger.width; x++) line[x] = kSampleTriggerColour;
        const std::vector<uint8_t> coded = sample_rl7_line(line);
        codes.insert(codes.end(), coded.begin(), coded.end());
    }
    std::vector<uint8_t> picture;
    // The leading long counts the coded bytes only, without its own four.
    sample_scenes_parts::put32(picture, static_cast<uint32_t>(codes.size()));
    picture.insert(picture.end(), codes.begin(), codes.end());
    return picture;
}

// Red alone tells the 256 entries of a scene apart, so a rotated range shows, and blue shifts with
// the scene number. Scene 2, colour 88 is 0x58A702: the blue sum 74 + 440 = 514 keeps its low
// byte, 2.
uint32_t sample_scene_colour(int n, int k) {
    return static_cast<uint32_t>(k) << 16 | static_cast<uint32_t>(255 - k) << 8 | ((37 * n + 5 * k) & 0xFF);
}

// After the four-byte count, colour k lies at 4 + 3 * k; the stream test and its driver index the
// record that way.
std::vector<uint8_t> sample_scene_palette(int n) {
    std::vector<uint8_t> record;
    sample_scenes_parts::put32(record, 256);
    for (int k = 0; k < 256; k++) {
        const uint32_t rgb = sample_scene_colour(n, k);
        record.push_back(static_cast<uint8_t>(rgb >> 16));
        record.push_back(static_cast<uint8_t>(rgb >> 8));
        record.push_back(static_cast<uint8_t>(rgb));
    }
    return record;
}

// The stream test's seven rounds depend on these values: the first range steps on rounds 1, 3, 5
// and 7, the second on 1, 4 and 7, and neither finishes a cycle. Ranges that move must stay within
// colours 88 to 127, the block that test compares.
const std::vector<SampleCycleRange>& sample_scene_cycle_ranges() {
    static const std::vector<SampleCycleRange> ranges = {
        {88, 8, 1, 2, 0, 1, 1, 0, 0, 0},   // up, a step every second call
        {100, 6, 2, 3, 0, 1, 1, 0, 3, 0},  // back and forth, a random pause per cycle
        {120, 4, 1, 1, 0, 1, 0, 0, 0, 0},  // disabled
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    return ranges;
}

// The seed index 99 lies outside the data fills' indexes, so this filler differs from theirs
// within a scene. The coded picture has to fit the second fill of 2324 bytes, though it stands for
// 92160 pixels.
std::vector<uint8_t> sample_scene_video(int n) {
    std::vector<uint8_t> bytes;
    sample_scenes_parts::append_fill(bytes, sample_scenes_parts::seeded(n, 99, sample_scenes_parts::kVideoFill),
                                     sample_scenes_parts::kVideoFill);
    sample_scenes_parts::append_fill(bytes, sample_scene_picture(n), sample_scenes_parts::kVideoFill);
    return bytes;
}

// Needs at least six names, as at() throws on fewer. Their order is not the order of use: name 4
// goes into the sound tree, name 5 labels the music's name in the scene tree.
std::vector<uint8_t> sample_scene_data(int n, const std::vector<std::string>& names) {
    using sample_scenes_parts::put16;
    // Ten words per range in this fixed order, so four ranges take 80 bytes.
    std::vector<uint8_t> cycle;
    for (const SampleCycleRange& r : sample_scene_cycle_ranges())
        for (int16_t word : {r.first, r.count, r.mode, r.period, r.position, r.direction, r.enabled, r.timer, r.random,
                             r.completed})
            put16(cycle, static_cast<uint16_t>(word));
    std::vector<uint8_t> info;
    put16(info, 0);  // no priority boxes
    put16(info, 0);  // no actors
    std::vector<uint8_t> music;
    sample_scenes_parts::put32(music, static_cast<uint32_t>(n));
    const std::string music_name = kSampleSceneMusic;
    std::vector<uint8_t> tune(music_name.begin(), music_name.end());
    tune.push_back(0);
    // The 4 given with the cycle records counts the all-zero row too and has to change with the
    // table.
    const std::vector<uint8_t> scene_tree = sample_tree_bytes(sample_tree_group({
        {names.at(0), sample_tree_reference(info, 1)},
        {names.at(1), sample_tree_reference({0, 0, 0, 0}, 0)},
        {names.at(2), sample_tree_reference(cycle, 4)},
        {names.at(3), sample_tree_reference(music, 1)},
        {names.at(5), sample_tree_table({tune})},
    }));
    const std::vector<uint8_t> sound_tree =
        sample_tree_bytes(sample_tree_group({{names.at(4), sample_tree_reference({0, 0, 0, 0}, 0)}}));
    const std::vector<uint8_t> empty_tree = sample_tree_bytes(sample_tree_group({}));
    // The second tree as the binding reads it for a scene without actors:
    // child 0 the scene record (eight script lists: a map scene's list 0
    // sets its grid cell and exits, the others are empty), child 1 the word
    // block, whose child 0 holds its words (two, 0 each).
    std::vector<std::pair<std::string, SampleTreeEntry>> lists;
    const bool on_map = n >= 1 && n <= static_cast<int>(sample_scene_places().size());
    SampleTreeEntry first_list = sample_tree_group({}), trigger_list = sample_tree_group({});
    if (on_map) first_list = sample_map_entry_list(sample_scene_places()[n - 1]);
    // This scene is not among the numbered places, so it brings its own cell, and it alone fills
    // list 2.
    if (n == kSampleSequenceScene) {
        first_list = sample_map_entry_list(kSampleSequenceScenePlace);
        trigger_list = sample_map_trigger_list(kSampleSceneSequence);
    }
    for (int l = 0; l < 8; l++)
        lists.push_back({"l" + std::to_string(l), l == 0 ? first_list : l == 2 ? trigger_list : sample_tree_group({})});
    const std::vector<uint8_t> second_tree = sample_tree_bytes(sample_tree_group({
        {"scene", sample_tree_group(std::move(lists))},
        {"words", sample_tree_group({{"w", sample_tree_reference({0, 0, 0, 0}, 2)}})},
    }));

    std::vector<uint8_t> bytes;
    // The enum's order is the order on the disc, which the driver's table of buffers follows;
    // moving an enumerator moves its fill to another buffer.
    for (int f = 0; f < static_cast<int>(SampleSceneFill::count); f++) {
        std::vector<uint8_t> fill;
        switch (static_cast<SampleSceneFill>(f)) {
            case SampleSceneFill::scene_tree: fill = scene_tree; break;
            case SampleSceneFill::tree_c: fill = empty_tree; break;
            case SampleSceneFill::tree_d: fill = second_tree; break;
            case SampleSceneFill::palette: fill = sample_scene_palette(n); break;
            case SampleSceneFill::sound_tree: fill = sound_tree; break;
            case SampleSceneFill::effects: fill.assign(sample_scenes_parts::kDataFill, 0); break;
            default: fill = sample_scenes_parts::seeded(n, f, sample_scenes_parts::kDataFill); break;
        }
        sample_scenes_parts::append_fill(bytes, fill, sample_scenes_parts::kDataFill);
    }
    return bytes;
}

// Gives the sectors in the order they are described, or an empty list when no item fits. An item
// counts only if it is a single audio piece with pattern content; for "pattern:5" the text from
// character 8 on, "5", selects the pattern.
std::vector<std::vector<uint8_t>> sample_scene_music_sectors(const SampleDiscDescription& description) {
    std::vector<std::vector<uint8_t>> sectors;
    for (const SampleStream& stream : description.streams)
        for (const SampleItem& item : stream.items) {
            if (item.name != kSampleSceneMusic || item.pieces.size() != 1) continue;
            const SamplePiece& piece = item.pieces[0];
            if (piece.kind != SampleKind::audio || piece.content.rfind("pattern:", 0) != 0) continue;
            size_t count = 0;
            for (int fill : piece.fills) count += static_cast<size_t>(fill);
            const uint32_t payload = sample_payload(SampleKind::audio);
            const std::vector<uint8_t> bytes = sample_pattern_bytes(std::stoi(piece.content.substr(8)), count * payload);
            for (size_t k = 0; k < count; k++)
                sectors.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(k * payload),
                                     bytes.begin() + static_cast<std::ptrdiff_t>((k + 1) * payload));
        }
    return sectors;
}

// Reports five slots in order: the index of the sector a slot holds, -1 for a slot of zeros, or -2
// for other contents.
std::vector<int> sample_music_ring(const std::vector<uint8_t>& ram, uint32_t ring,
                                   const std::vector<std::vector<uint8_t>>& sectors) {
    constexpr size_t kSlot = 2304;
    std::vector<int> held;
    for (size_t k = 0; k < 5; k++) {
        const size_t at = ring + k * kSlot;
        // A null ring gives -2 for all five slots, and a slot that would run past the end of the
        // dump gives -2 without being read.
        if (ring == 0 || at + kSlot > ram.size()) {
            held.push_back(-2);
            continue;
        }
        const auto begin = ram.begin() + static_cast<std::ptrdiff_t>(at), end = begin + kSlot;
        int found = std::all_of(begin, end, [](uint8_t b) { return b == 0; }) ? -1 : -2;
        // The loop stops at the first match, so of equal sectors the lowest index is reported, and
        // a slot of zeros is not searched for at all. std::equal with both ends also compares
        // lengths, so only a sector of exactly 2304 bytes can match.
        for (size_t s = 0; s < sectors.size() && found == -2; s++)
            if (std::equal(begin, end, sectors[s].begin(), sectors[s].end())) found = static_cast<int>(s);
        held.push_back(found);
    }
    return held;
}
