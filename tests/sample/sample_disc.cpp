#include "sample/sample_disc.h"

#include <algorithm>
#include <cstdlib>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "disc/disc_builder.h"
#include "sample/sample_item_page.h"
#include "sample/sample_actor_scene.h"
#include "sample/sample_pictures.h"
#include "sample/sample_save_screen.h"
#include "sample/sample_scenes.h"
#include "sample/sample_scripts.h"
#include "sample/sample_tree.h"
#include "sample/sample_zones.h"

namespace {
namespace sample_disc_writer {

namespace fs = std::filesystem;

constexpr uint32_t kModule = 0x100000;
// The module's two-character names of a directory's six entries: the item
// count, the items, their names and the sectors per fill of each kind.
constexpr uint32_t kDirectoryNames = 0x1156F0;
// The names of a piece group's four entries: the command list, the pieces'
// type, their animation records and the group's own data.
constexpr uint32_t kPieceGroupNames[] = {0x114858, 0x114860, 0x114868, 0x114872};
// The names a scene's trees are looked up by: the scene tree's info,
// priority boxes, palette cycles and music, the sound tree's effects, and
// the scene tree's default music.
constexpr uint32_t kSceneTreeNames[] = {0x1025f5, 0x1025fa, 0x1025ff, 0x102605, 0x102611, 0x10260b};
// The names the saved-game screen looks its entries up by: the boxes, their
// count, the areas, their count and the font in its tree, the sounds in its
// sound tree.
// The actor scene's binding entries (obj1-obj7), the text figures' command
// list and the piece commands.
constexpr uint32_t kActorSceneNames[] = {0x112d01, 0x112d09, 0x112d11, 0x112d1b, 0x112d25,
                                         0x112d2e, 0x112d36, 0x10b338, 0x114858};
constexpr uint32_t kSaveScreenNames[] = {0x10dc4b, 0x10dc4f, 0x10dc53, 0x10dc59, 0x10dc5f, 0x10dc64};
// The names the item screen looks its page's entries up by: the digit
// font's glyphs, the fixed icons, the play names, the pointer boxes and
// their count, the areas and their count.
constexpr uint32_t kItemPageNames[] = {0x10aeab, 0x10aeb0, 0x10aeb6, 0x10aebd, 0x10aec1, 0x10aec5, 0x10aec9};

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error("sample disc: " + message); }

std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read " + path.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t be32(const std::vector<uint8_t>& bytes, size_t at) {
    if (at + 4 > bytes.size()) fail("a module is cut short");
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

std::string module_text(const std::vector<uint8_t>& module, size_t at) {
    std::string text;
    while (at < module.size() && module[at] > ' ') text += static_cast<char>(module[at++]);
    return text;
}

void put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, static_cast<uint16_t>(value >> 16));
    put16(out, static_cast<uint16_t>(value));
}

int kind_index(SampleKind kind) { return static_cast<int>(kind); }

// Where an item lies in its stream file: its first sector and, per kind,
// its first byte in the stream's sector-count table (0xFFFF: none).
struct ItemPlace {
    uint32_t first_sector = 0;
    std::array<uint16_t, 3> table_index = {0xFFFF, 0xFFFF, 0xFFFF};
};

struct StreamLayout {
    std::vector<ItemPlace> items;
    std::array<std::vector<uint8_t>, 3> tables;  // sectors per fill: video, audio, data
};

StreamLayout lay_out(const SampleStream& stream) {
    StreamLayout layout;
    uint32_t sector = 0;
    for (const SampleItem& item : stream.items) {
        ItemPlace place;
        place.first_sector = sector;
        for (const SamplePiece& piece : item.pieces) {
            std::vector<uint8_t>& table = layout.tables[kind_index(piece.kind)];
            // An item's fills of one kind follow each other in the table
            // from its first piece of that kind on.
            if (place.table_index[kind_index(piece.kind)] == 0xFFFF)
                place.table_index[kind_index(piece.kind)] = static_cast<uint16_t>(table.size());
            for (int fill : piece.fills) {
                table.push_back(static_cast<uint8_t>(fill));
                sector += static_cast<uint32_t>(fill);
            }
        }
        layout.items.push_back(place);
    }
    return layout;
}

// The directory of a stream: the six named entries, the items as 12-byte
// records {-, channel (bit 7: audio), first sector, video, audio and data
// index}, their names, and the sector-count tables (each ends with two zero
// bytes: a channel arms three lists from its first index on).
std::vector<uint8_t> directory_tree(const SampleStream& stream, const StreamLayout& layout,
                                    const std::vector<std::string>& names) {
    const int32_t count = static_cast<int32_t>(stream.items.size());
    std::vector<uint8_t> items;
    std::vector<std::vector<uint8_t>> item_names;
    for (size_t i = 0; i < stream.items.size(); i++) {
        const SampleItem& item = stream.items[i];
        items.push_back(0);
        items.push_back(static_cast<uint8_t>((item.channel & 0x7F) | (item.audio ? 0x80 : 0)));
        put32(items, layout.items[i].first_sector);
        for (uint16_t index : layout.items[i].table_index) put16(items, index);
        std::vector<uint8_t> name(item.name.begin(), item.name.end());
        name.push_back(0);
        item_names.push_back(name);
    }
    std::vector<std::pair<std::string, SampleTreeEntry>> children;
    children.push_back({names[0], sample_tree_reference({}, count)});
    children.push_back({names[1], sample_tree_reference(items, count)});
    children.push_back({names[2], sample_tree_table(item_names)});
    for (int k = 0; k < 3; k++) {
        std::vector<uint8_t> table = layout.tables[k];
        table.push_back(0);
        table.push_back(0);
        children.push_back({names[3 + k], sample_tree_reference(table, static_cast<int32_t>(table.size()))});
    }
    return sample_tree_bytes(sample_tree_group(std::move(children)));
}

// A piece group's resource tree: three pieces around their leader (one
// straight up, two to the sides, one of them waiting 4 ticks, one living 30
// ticks and animated one step on), a type of 8 x 8 pixels with one
// animation record of 72 bytes, and four bytes of the group's own data.
std::vector<uint8_t> piece_group_tree(const std::vector<std::string>& names) {
    struct Command {
        uint16_t word;
        int a, b;
    };
    const Command commands[] = {{1, 0, 0}, {2, 0, -12}, {3, 0, -3},  {1, 0, 0},  {2, 10, -8}, {3, 2, -3},
                                {5, 0, 4}, {1, 0, 0},   {2, -10, -8}, {3, -2, -3}, {4, 0, 30}, {6, 0, 1}};
    std::vector<uint8_t> list;
    for (const Command& c : commands) {
        put16(list, c.word);
        list.push_back(static_cast<uint8_t>(c.a + 128));
        list.push_back(static_cast<uint8_t>(c.b + 128));
    }
    put32(list, 0);
    std::vector<uint8_t> type;
    put16(type, 8);  // height
    put16(type, 8);  // width
    put16(type, 1);  // animations
    put32(type, 0);  // their records: bound at set-up
    std::vector<uint8_t> animation(72, 0);
    animation[17] = 1;  // word +16: one frame
    animation[21] = 4;  // word +20: 4 ticks a frame
    std::vector<std::pair<std::string, SampleTreeEntry>> children;
    children.push_back({names[0], sample_tree_reference(list, static_cast<int32_t>(std::size(commands)))});
    children.push_back({names[1], sample_tree_reference(type, 1)});
    children.push_back({names[2], sample_tree_reference(animation, 1)});
    children.push_back({names[3], sample_tree_reference({0, 0, 0, 3}, 1)});
    return sample_tree_bytes(sample_tree_group(std::move(children)));
}

// The piece group's image block as the play of the item screen's way back
// loads it: offset tables of three levels {u32 count, u32 0, count offsets
// from the table's own start}, one entry each (the group's one type, its
// one animation, its one image), the image an 8 x 8 square of colour 9 in
// the run-list form (a leading long, per line a word skip and a word count
// of longs, the longs; a long 0 ends it).
std::vector<uint8_t> piece_group_images() {
    constexpr uint32_t kTop = 0, kAnimations = 12, kImages = 24, kImage = 36, kSide = 8;
    std::vector<uint8_t> bytes;
    const auto table = [&](uint32_t at, uint32_t entry) {
        bytes.resize(at);
        put32(bytes, 1);
        put32(bytes, 0);
        put32(bytes, entry - at);
    };
    table(kTop, kAnimations);
    table(kAnimations, kImages);
    table(kImages, kImage);
    put32(bytes, 0);
    for (uint32_t line = 0; line < kSide; line++) {
        put16(bytes, line == 0 ? 0 : 384 - kSide);
        put16(bytes, kSide / 4);
        for (uint32_t b = 0; b < kSide; b++) bytes.push_back(9);
    }
    put32(bytes, 0);
    return bytes;
}

// The sequence's pictures named by number ("1,2,3"), each from the start
// of a video sector, so that one picture is one fill of whole sectors.
enum class PictureKind { run_length, dyuv, scene };

std::vector<uint8_t> numbered_picture(PictureKind kind, int n) {
    switch (kind) {
        case PictureKind::dyuv: return sample_dyuv_picture(n);
        case PictureKind::scene: return sample_picture_scene_picture(n);
        default: return sample_sequence_picture(n);
    }
}

std::vector<uint8_t> sequence_pictures(const std::string& numbers, const std::string& wanted, PictureKind kind) {
    std::vector<uint8_t> bytes;
    std::istringstream in(numbers);
    std::string number;
    while (std::getline(in, number, ',')) {
        char* end = nullptr;
        const long n = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end || n < 1 || n > 99) fail("no content " + wanted);
        const std::vector<uint8_t> picture = numbered_picture(kind, static_cast<int>(n));
        bytes.insert(bytes.end(), picture.begin(), picture.end());
        const uint32_t payload = sample_payload(SampleKind::video);
        bytes.resize((bytes.size() + payload - 1) / payload * payload, 0);
    }
    if (bytes.empty()) fail("no content " + wanted);
    return bytes;
}

// The streamed scenes' CLUT7 pictures named by number ("1,2"), each from
// the start of a video sector, so that one picture is one fill.
std::vector<uint8_t> streamed_pictures(const std::string& numbers, const std::string& wanted) {
    std::vector<uint8_t> bytes;
    std::istringstream in(numbers);
    std::string number;
    while (std::getline(in, number, ',')) {
        char* end = nullptr;
        const long n = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end || n < 1 || n > 30) fail("no content " + wanted);
        const std::vector<uint8_t> picture = sample_streamed_picture(static_cast<int>(n));
        bytes.insert(bytes.end(), picture.begin(), picture.end());
        const uint32_t payload = sample_payload(SampleKind::video);
        bytes.resize((bytes.size() + payload - 1) / payload * payload, 0);
    }
    if (bytes.empty()) fail("no content " + wanted);
    return bytes;
}

// A seeded byte sequence that differs from sector to sector, so that a
// sector delivered into the wrong buffer or place shows.
std::vector<uint8_t> pattern_bytes(int seed, size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 0x9E3779B9u * static_cast<uint32_t>(seed + 1);
    for (uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

struct Writer {
    const SampleDiscDescription& description;
    std::vector<std::string> directory_names;
    std::vector<std::string> piece_group_names;
    std::vector<std::string> scene_tree_names;
    std::vector<std::string> save_screen_names;
    std::vector<std::string> item_page_names;
    std::vector<std::string> actor_scene_names;
    std::map<std::string, StreamLayout> layouts;

    // `room`: the bytes that the sectors of the content hold.
    std::vector<uint8_t> content(const std::string& wanted, size_t room) {
        const size_t colon = wanted.find(':');
        const std::string generator = wanted.substr(0, colon);
        const std::string argument = colon == std::string::npos ? "" : wanted.substr(colon + 1);
        if (generator == "pattern" && !argument.empty()) return pattern_bytes(std::atoi(argument.c_str()), room);
        if (generator == "directory") {
            for (const SampleStream& stream : description.streams)
                if (stream.name == argument) return directory_tree(stream, layouts.at(stream.name), directory_names);
            fail("no stream " + argument + " for " + wanted);
        }
        if (generator == "startup_picture" && argument.empty()) return sample_startup_picture();
        if (generator == "piece_group" && argument.empty()) return piece_group_tree(piece_group_names);
        if (generator == "piece_group_images" && argument.empty()) return piece_group_images();
        if (generator == "text" && !argument.empty() && argument.find_first_of("/\\") == std::string::npos &&
            argument != "..")
            return text_file(argument);
        if (generator == "sequence_pictures") return sequence_pictures(argument, wanted, PictureKind::run_length);
        if (generator == "dyuv_pictures") return sequence_pictures(argument, wanted, PictureKind::dyuv);
        if (generator == "scene_pictures") return sequence_pictures(argument, wanted, PictureKind::scene);
        if (generator == "scene_palette" && argument.empty()) return sample_picture_scene_palette();
        if (generator == "palette_record" && argument.empty()) return sample_palette_record();
        if (generator == "choice_picture" && argument.empty()) return sample_choice_picture();
        if (generator == "choice_colours" && argument.empty()) return sample_choice_colours();
        if (generator == "marker_colours" && argument.empty()) return sample_marker_colours();
        if (generator == "streamed_pictures") return streamed_pictures(argument, wanted);
        if (generator == "streamed_colours") {
            const int n = std::atoi(argument.c_str());
            if (n < 1 || n > 9 || argument != std::to_string(n)) fail("no content " + wanted);
            return sample_streamed_colours(n);
        }
        if (generator == "scene_scripts" && argument.empty()) return sample_scene_scripts_tree();
        if (generator == "scene_tree" && argument.empty()) return sample_scene_tree();
        if (generator == "scene_tree") {  // with the player's width
            const int width = std::atoi(argument.c_str());
            if (width < 1 || width > 384 || argument != std::to_string(width)) fail("no content " + wanted);
            return sample_scene_tree(width);
        }
        if (generator == "player_animations" && argument.empty()) return sample_player_animation_blocks();
        if (generator == "zone_colours" && argument.empty()) return sample_zone_colours();
        if (generator == "zone_tree" && argument.empty()) return sample_zone_tree();
        if (generator == "offset_tables" && !argument.empty()) {
            const int n = std::atoi(argument.c_str());
            if (n < 1 || n > 8 || argument != std::to_string(n)) fail("no content " + wanted);
            return sample_offset_tables(n);
        }
        if (generator == "scene_video" || generator == "scene_data") {
            const int n = std::atoi(argument.c_str());
            if (!sample_scene_exists(n) || argument != std::to_string(n)) fail("no content " + wanted);
            return generator == "scene_video" ? sample_scene_video(n) : sample_scene_data(n, scene_tree_names);
        }
        if (generator == "actor_scene_video" && argument.empty()) return sample_actor_scene_video();
        if (generator == "actor_scene_data" && argument.empty())
            return sample_actor_scene_data(scene_tree_names, actor_scene_names);
        if (generator == "save_screen_data" && argument.empty()) return sample_save_screen_data(save_screen_names);
        if (generator == "save_screen_video" && argument.empty()) return sample_save_screen_video();
        if (generator == "item_page_data" && argument.empty()) return sample_item_page_data(item_page_names);
        if (generator == "item_page_video" && argument.empty()) return sample_item_page_video();
        fail("no content " + wanted);
    }

    // LF and CR LF both end a line as one CR.
    std::vector<uint8_t> text_file(const std::string& name) {
        const std::vector<uint8_t> bytes = read_bytes(fs::path(description.folder) / name);
        std::vector<uint8_t> text;
        for (size_t i = 0; i < bytes.size(); i++) {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
            text.push_back(bytes[i] == '\n' ? '\r' : bytes[i]);
        }
        return text;
    }

    TestNode stream_file(const SampleStream& stream) {
        std::vector<TestSector> sectors;
        for (const SampleItem& item : stream.items) {
            const size_t first = sectors.size();
            for (const SamplePiece& piece : item.pieces) {
                const uint32_t payload = sample_payload(piece.kind);
                size_t total = 0;
                std::vector<bool> trigger_after;  // per sector of the piece
                for (size_t f = 0; f < piece.fills.size(); f++) {
                    total += static_cast<size_t>(piece.fills[f]);
                    trigger_after.resize(total, false);
                    trigger_after.back() = piece.triggers[f];
                }
                const std::vector<uint8_t> bytes = content(piece.content, total * payload);
                if (bytes.size() > total * payload)
                    fail(stream.name + " " + item.name + ": " + piece.content + " takes " +
                         std::to_string(bytes.size()) + " bytes, more than its " + std::to_string(total) +
                         " sectors hold");
                for (size_t s = 0; s < total; s++) {
                    TestSector sector;
                    sector.file_number = stream.file_number;
                    sector.channel = static_cast<uint8_t>(item.channel);
                    sector.submode = sample_submode(piece.kind) | (trigger_after[s] ? kSubTrigger : 0);
                    const size_t start = std::min(bytes.size(), s * payload);
                    const size_t end = std::min(bytes.size(), start + payload);
                    sector.data.assign(bytes.begin() + static_cast<long>(start), bytes.begin() + static_cast<long>(end));
                    sector.data.resize(payload, 0);
                    sectors.push_back(sector);
                }
            }
            if (sectors.size() == first) fail(stream.name + " " + item.name + ": an item without sectors");
            sectors.back().submode |= kSubEndOfRecord;
        }
        if (!sectors.empty()) sectors.back().submode |= kSubEndOfFile;
        return test_real_time_file(stream.name, sectors, stream.file_number);
    }
};

}  // namespace sample_disc_writer
}  // namespace

std::vector<uint8_t> sample_offset_tables(int count) {
    const uint32_t payload = sample_payload(SampleKind::video);
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * payload, 0);
    for (int f = 0; f < count; f++) {
        uint8_t* block = bytes.data() + static_cast<size_t>(f) * payload;
        const auto put32 = [&](size_t at, uint32_t value) {
            for (int b = 0; b < 4; b++) block[at + b] = static_cast<uint8_t>(value >> (24 - 8 * b));
        };
        put32(0, kSampleOffsetEntries);
        for (uint32_t k = 0; k < kSampleOffsetEntries; k++) {
            put32(8 + 4 * k, sample_offset_entry(f, static_cast<int>(k)));
            const size_t entry = sample_offset_entry(f, static_cast<int>(k));
            const uint8_t colour = sample_offset_colour(f, static_cast<int>(k));
            block[entry] = colour;
            // A 4 by 4 sprite of that colour after the leading long: four
            // runs of one long, each but the first a line below the last.
            for (size_t line = 0; line < 4; line++) {
                const size_t run = entry + 4 + 8 * line;
                const uint16_t skip = line == 0 ? 0 : 380;
                block[run] = static_cast<uint8_t>(skip >> 8);
                block[run + 1] = static_cast<uint8_t>(skip);
                block[run + 3] = 1;
                for (size_t b = 0; b < 4; b++) block[run + 4 + b] = colour;
            }
        }
    }
    return bytes;
}

uint8_t sample_offset_colour(int fill, int k) { return static_cast<uint8_t>(88 + 8 * fill + k); }

uint32_t sample_offset_entry(int fill, int k) {
    return 8 + 4 * kSampleOffsetEntries + 64 * static_cast<uint32_t>(k) + 4 * static_cast<uint32_t>(fill);
}

namespace fs = std::filesystem;

uint32_t sample_payload(SampleKind kind) {
    switch (kind) {
        case SampleKind::video: return 2324;
        case SampleKind::audio: return 2304;
        case SampleKind::data: return 2048;
    }
    return 2048;
}

uint8_t sample_submode(SampleKind kind) {
    switch (kind) {
        case SampleKind::video: return kSubVideo | kSubForm2;
        case SampleKind::audio: return kSubAudio | kSubForm2;
        case SampleKind::data: return kSubData;
    }
    return kSubData;
}

SampleDiscDescription sample_read_description(const std::string& path) {
    std::ifstream in(path);
    if (!in) sample_disc_writer::fail("cannot read " + path);
    SampleDiscDescription description;
    description.folder = fs::path(path).parent_path().string();
    std::string raw;
    for (int number = 1; std::getline(in, raw); number++) {
        const std::string where = path + ":" + std::to_string(number);
        std::istringstream line(raw.substr(0, raw.find('#')));
        std::vector<std::string> words;
        for (std::string word; line >> word;) words.push_back(word);
        if (words.empty()) continue;
        if (words[0] == "stream" && words.size() == 3) {
            const int file_number = std::atoi(words[2].c_str());
            if (file_number < 1 || file_number > 255) sample_disc_writer::fail(where + ": a file number is 1 to 255");
            description.streams.push_back({words[1], static_cast<uint8_t>(file_number), {}});
        } else if (words[0] == "file" && words.size() == 3) {
            description.files.push_back({words[1], words[2]});
        } else if (words[0] == "item" && words.size() >= 7) {
            auto stream = std::find_if(description.streams.begin(), description.streams.end(),
                                       [&](const SampleStream& s) { return s.name == words[1]; });
            if (stream == description.streams.end()) sample_disc_writer::fail(where + ": no stream " + words[1] + " above");
            SampleItem item;
            item.name = words[2];
            item.channel = std::atoi(words[3].c_str());
            size_t w = 4;
            if (words[w] == "audio") {
                item.audio = true;
                w++;
            }
            if (item.channel < 0 || item.channel > (item.audio ? 15 : 31)) sample_disc_writer::fail(where + ": no such channel");
            for (; w + 3 <= words.size(); w += 3) {
                SamplePiece piece;
                if (words[w] == "video") piece.kind = SampleKind::video;
                else if (words[w] == "audio") piece.kind = SampleKind::audio;
                else if (words[w] == "data") piece.kind = SampleKind::data;
                else sample_disc_writer::fail(where + ": no kind " + words[w]);
                std::istringstream fills(words[w + 1]);
                for (std::string fill; std::getline(fills, fill, ',');) {
                    const bool trigger = !fill.empty() && fill.back() == 't';
                    if (trigger) fill.pop_back();
                    const int sectors = std::atoi(fill.c_str());
                    if (sectors < 1 || sectors > 255 || fill.find_first_not_of("0123456789") != std::string::npos)
                        sample_disc_writer::fail(where + ": a fill is 1 to 255 sectors, then t for a trigger");
                    piece.fills.push_back(sectors);
                    piece.triggers.push_back(trigger);
                }
                piece.content = words[w + 2];
                item.pieces.push_back(piece);
            }
            if (w != words.size() || item.pieces.empty()) sample_disc_writer::fail(where + ": want KIND FILLS CONTENT after the channel");
            stream->items.push_back(item);
        } else {
            sample_disc_writer::fail(where + ": cannot read this line");
        }
    }
    return description;
}

std::string sample_write_disc(const SampleDiscDescription& description, const std::string& modules_folder,
                              const std::string& folder, const std::string& base) {
    const std::vector<uint8_t> main_module = sample_disc_writer::read_bytes(fs::path(modules_folder) / "cdi_marrowdeep.bin");
    sample_disc_writer::Writer writer{description, {}, {}, {}, {}, {}, {}, {}};
    for (uint32_t i = 0; i < 6; i++) writer.directory_names.push_back(sample_disc_writer::module_text(main_module, sample_disc_writer::kDirectoryNames - sample_disc_writer::kModule + 2 * i));
    for (uint32_t at : sample_disc_writer::kPieceGroupNames)
        writer.piece_group_names.push_back(sample_disc_writer::module_text(main_module, at - sample_disc_writer::kModule));
    for (uint32_t at : sample_disc_writer::kSceneTreeNames)
        writer.scene_tree_names.push_back(sample_disc_writer::module_text(main_module, at - sample_disc_writer::kModule));
    for (uint32_t at : sample_disc_writer::kActorSceneNames)
        writer.actor_scene_names.push_back(sample_disc_writer::module_text(main_module, at - sample_disc_writer::kModule));
    for (uint32_t at : sample_disc_writer::kSaveScreenNames)
        writer.save_screen_names.push_back(sample_disc_writer::module_text(main_module, at - sample_disc_writer::kModule));
    for (uint32_t at : sample_disc_writer::kItemPageNames)
        writer.item_page_names.push_back(sample_disc_writer::module_text(main_module, at - sample_disc_writer::kModule));
    for (const SampleStream& stream : description.streams) writer.layouts[stream.name] = sample_disc_writer::lay_out(stream);

    TestDisc disc;
    disc.root.push_back(test_file("cdi_marrowdeep", main_module));
    std::vector<fs::path> modules;
    for (const fs::directory_entry& entry : fs::directory_iterator(modules_folder))
        if (entry.path().extension() == ".mod") modules.push_back(entry.path());
    std::sort(modules.begin(), modules.end());
    for (const fs::path& path : modules) {
        const std::vector<uint8_t> module = sample_disc_writer::read_bytes(path);
        disc.root.push_back(test_file(sample_disc_writer::module_text(module, sample_disc_writer::be32(module, 0x0C)), module));
    }
    for (const SampleFile& file : description.files) disc.root.push_back(test_file(file.name, writer.content(file.content, 0)));
    for (const SampleStream& stream : description.streams) disc.root.push_back(writer.stream_file(stream));

    const std::string bin = base + ".bin", cue = base + ".cue";
    test_write_disc(disc, (fs::path(folder) / bin).string());
    test_write_cue((fs::path(folder) / cue).string(), bin);
    return (fs::path(folder) / cue).string();
}

std::string sample_description_path() { return std::string(TEST_DATA_DIR) + "/../../sample/disc/sample_disc.txt"; }

std::string sample_modules_folder() { return SAMPLE_MODULES_DIR; }

std::vector<uint8_t> sample_pattern_bytes(int seed, size_t size) { return sample_disc_writer::pattern_bytes(seed, size); }
