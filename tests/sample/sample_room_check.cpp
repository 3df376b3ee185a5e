/*
 * Tells from a run's dumps which scene was asked for and how strongly a frame shows it, and finds
 * the disc items holding a scene's video. Failure comes back as an empty name or -1.
 */
#include "sample/sample_room_check.h"

#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_scenes.h"
#include "sample/sample_scripts.h"
#include "video/video_program.h"

std::string sample_asked_scene(const std::vector<uint8_t>& ram) {
    const uint32_t game = sample_ram32(ram, 0x140028);
    std::string name;
    if (game == 0) return name;
    // Stops at a zero byte, 24 characters or the dump's end.
    for (size_t at = game + 4780; at < ram.size() && ram[at] != 0 && name.size() < 24; at++)
        name += static_cast<char>(ram[at]);
    return name;
}

std::vector<std::string> sample_scene_items(const SampleDiscDescription& description, int n) {
    std::vector<std::string> names;
    // An item with several matching pieces is listed once for each.
    for (const SampleStream& stream : description.streams)
        for (const SampleItem& item : stream.items)
            for (const SamplePiece& piece : item.pieces)
                if (piece.content == "scene_video:" + std::to_string(n)) names.push_back(item.name);
    return names;
}

int sample_frame_scene_weight(const std::string& path, int n) {
    constexpr int kWidth = 768, kFirstLine = 20;  // two frame pixels a plane pixel
    std::vector<uint32_t> picture;
    std::string error;
    if (!sample_dump_picture(path, picture, error)) return -1;
    // Pixel (192, 120) is read at index 140 * 768 + 384.
    const auto at = [&](int x, int y) { return picture[(kFirstLine + y) * kWidth + 2 * x] & 0xFFFFFF; };
    const uint32_t ground = sample_load_colour(sample_scene_ground_colour(n));
    const uint32_t square = sample_load_colour(sample_scene_square_colour(n));
    int weight = -1;
    // The highest weight matching this ground pixel wins; the square must not cover it.
    for (int w = 63; w > 0 && weight < 0; w--)
        if (sample_shown_colour(ground, w) == at(192, 120)) weight = w;
    // Colours that look alike at this weight would hide the square.
    if (weight < 0 || sample_shown_colour(ground, weight) == sample_shown_colour(square, weight)) return -1;
    const SampleSceneSquare s = sample_scene_square(n);
    // The one-pixel border must be ground, which catches a square too large.
    for (int y = s.top - 1; y <= s.top + s.height; y++)
        for (int x = s.left - 1; x <= s.left + s.width; x++) {
            const bool inside = y >= s.top && y < s.top + s.height && x >= s.left && x < s.left + s.width;
            if (at(x, y) != sample_shown_colour(inside ? square : ground, weight)) return -1;
        }
    return weight;
}
