// The sample disc as the game reads it: its files are named by the module's
// literals, each stream's directory is a named-entry tree whose six entries
// give the items, their names and the sectors of each fill, every item's
// sectors carry the stream's file number, the item's channel and the
// submode of their kind with the end of record on the item's last sector,
// and the start-up picture decodes to whole lines.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "disc/image.h"
#include "sample/sample_disc.h"
#include "sample/sample_pictures.h"
#include "sample/sample_scenes.h"

namespace {
namespace sample_disc_checks {

constexpr uint32_t kSampleModule = 0x100000;

uint32_t read16(const std::vector<uint8_t>& b, size_t at) { return uint32_t(b.at(at)) << 8 | b.at(at + 1); }
uint32_t read32(const std::vector<uint8_t>& b, size_t at) { return read16(b, at) << 16 | read16(b, at + 2); }

std::string text_at(const std::vector<uint8_t>& b, size_t at) {
    std::string text;
    while (at < b.size() && b[at]) text += static_cast<char>(b[at++]);
    return text;
}

// The module's literal at a 68k address.
std::string literal(const std::vector<uint8_t>& module, uint32_t address) { return text_at(module, address - kSampleModule); }

// A tree as a file holds it, read by the rules of the game's lookups on the
// stored offsets: a group's names and children tables, a table's elements
// from its base, a reference's data.
struct Tree {
    const std::vector<uint8_t>& b;
    uint32_t kind(size_t e) const { return read32(b, e) & 0xFFFF7FFF; }
    int32_t count(size_t e) const { return static_cast<int32_t>(read32(b, e + 8)); }
    size_t element(size_t table, int32_t i) const {
        return table + read32(b, table + 16) + read32(b, table + read32(b, table + 12) + 4 * static_cast<size_t>(i));
    }
    // The child of that name, or SIZE_MAX.
    size_t child(size_t group, const std::string& name) const {
        EXPECT_EQ(kind(group), 0u);
        const size_t names = group + read32(b, group + 12), children = group + read32(b, group + 16);
        EXPECT_EQ(kind(names), 2u);
        EXPECT_EQ(kind(children), 2u);
        for (int32_t i = 0; i < count(group); i++)
            if (text_at(b, element(names, i)) == name) return element(children, i);
        return SIZE_MAX;
    }
    size_t data(size_t reference) const {
        EXPECT_EQ(kind(reference), 1u);
        return reference + read32(b, reference + 16);
    }
};

struct DirectoryItem {
    std::string name;
    uint8_t channel;
    uint32_t first_sector;
    uint16_t index[3];
};

struct Directory {
    std::vector<DirectoryItem> items;
    std::vector<uint8_t> tables[3];
};

Directory read_directory(const std::vector<uint8_t>& bytes, const std::vector<std::string>& names) {
    Directory directory;
    const Tree tree{bytes};
    size_t entries[6];
    for (int i = 0; i < 6; i++) {
        entries[i] = tree.child(0, names[i]);
        EXPECT_NE(entries[i], SIZE_MAX) << "no entry " << names[i];
        if (entries[i] == SIZE_MAX) return directory;
    }
    const int32_t count = tree.count(entries[0]);
    const size_t items = tree.data(entries[1]);
    EXPECT_EQ(tree.kind(entries[2]), 2u);
    for (int32_t i = 0; i < count; i++) {
        const size_t item = items + 12 * static_cast<size_t>(i);
        directory.items.push_back({text_at(bytes, tree.element(entries[2], i)), bytes.at(item + 1), read32(bytes, item + 2),
                                   {static_cast<uint16_t>(read16(bytes, item + 6)),
                                    static_cast<uint16_t>(read16(bytes, item + 8)),
                                    static_cast<uint16_t>(read16(bytes, item + 10))}});
    }
    for (int k = 0; k < 3; k++) {
        const size_t reference = entries[3 + k];
        const size_t at = tree.data(reference);
        directory.tables[k].assign(bytes.begin() + static_cast<long>(at),
                                   bytes.begin() + static_cast<long>(at) + tree.count(reference));
    }
    return directory;
}

std::vector<uint8_t> sector(const DiscFileEntry* file, uint32_t index) {
    std::vector<uint8_t> raw(kRawSectorSize);
    disc_read_sector(file->lsn + index, raw.data());
    return raw;
}

// The payload of an item's sectors of one kind, in order.
std::vector<uint8_t> payload(const DiscFileEntry* file, uint32_t first, uint32_t count, SampleKind kind) {
    std::vector<uint8_t> bytes;
    for (uint32_t s = 0; s < count; s++) {
        const std::vector<uint8_t> raw = sector(file, first + s);
        bytes.insert(bytes.end(), raw.begin() + kSectorDataOffset,
                     raw.begin() + kSectorDataOffset + sample_payload(kind));
    }
    return bytes;
}

class SampleDiscTest : public ::testing::Test {
protected:
    std::string folder;
    SampleDiscDescription description;
    std::vector<uint8_t> module;
    std::vector<std::string> directory_names;

    void SetUp() override {
        folder = test_temp_folder();
        description = sample_read_description(sample_description_path());
        const std::string cue = sample_write_disc(description, sample_modules_folder(), folder, "sample");
        ::testing::internal::CaptureStderr();
        const int opened = disc_open_image(test_path(folder, "sample.bin").c_str());
        ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(opened, 0);
        module = file("cdi_marrowdeep");
        for (uint32_t i = 0; i < 6; i++) directory_names.push_back(literal(module, 0x1156F0 + 2 * i));
    }
    void TearDown() override {
        disc_reset();
        test_remove_folder(folder);
    }

    static std::vector<uint8_t> file(const std::string& name) {
        uint8_t* bytes = nullptr;
        uint32_t size = 0;
        if (disc_read_named_file(name.c_str(), &bytes, &size) != 0) {
            ADD_FAILURE() << "no file " << name << " on the disc";
            return {};
        }
        std::vector<uint8_t> out(bytes, bytes + size);
        std::free(bytes);
        return out;
    }
    const SampleStream& stream(const std::string& name) const {
        for (const SampleStream& s : description.streams)
            if (s.name == name) return s;
        throw std::runtime_error("no stream " + name);
    }
    // The bytes of a data item of stream 0, as a play into memory gets them.
    std::vector<uint8_t> stream0_data_item(const Directory& directory, const std::string& name) {
        const DiscFileEntry* file = disc_file_lookup(description.streams.at(0).name.c_str());
        for (const DirectoryItem& item : directory.items)
            if (item.name == name && item.index[2] != 0xFFFF)
                return payload(file, item.first_sector, directory.tables[2][item.index[2]], SampleKind::data);
        ADD_FAILURE() << "no data item " << name << " in stream 0";
        return {};
    }
    // Every described item of the stream is in its directory, with its
    // sectors where and as the directory says.
    void check_stream(const SampleStream& described, const Directory& directory) {
        SCOPED_TRACE(described.name);
        const DiscFileEntry* file = disc_file_lookup(described.name.c_str());
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->file_number, described.file_number);
        ASSERT_EQ(directory.items.size(), described.items.size());
        uint32_t sectors_seen = 0;
        for (size_t i = 0; i < described.items.size(); i++) {
            const SampleItem& item = described.items[i];
            const DirectoryItem& listed = directory.items[i];
            SCOPED_TRACE(item.name);
            EXPECT_EQ(listed.name, item.name);
            EXPECT_EQ(listed.channel, (item.channel & 0x7F) | (item.audio ? 0x80 : 0));
            uint32_t s = listed.first_sector;
            EXPECT_EQ(s, sectors_seen);
            bool kinds[3] = {};
            size_t fills_before[3] = {};  // an item's fills of a kind run on across its pieces
            for (const SamplePiece& piece : item.pieces) {
                const int k = static_cast<int>(piece.kind);
                kinds[k] = true;
                ASSERT_NE(listed.index[k], 0xFFFF);
                for (size_t f = 0; f < piece.fills.size(); f++) {
                    const size_t at = listed.index[k] + fills_before[k] + f;
                    ASSERT_LT(at, directory.tables[k].size());
                    EXPECT_EQ(directory.tables[k][at], piece.fills[f]);
                    for (int n = 0; n < piece.fills[f]; n++, s++) {
                        const std::vector<uint8_t> raw = sector(file, s);
                        EXPECT_EQ(raw[16], described.file_number);
                        EXPECT_EQ(raw[17] & 31, item.channel);
                        EXPECT_EQ(raw[18] & 0x2E, sample_submode(piece.kind)) << "sector " << s;
                        // Only the last sector of a fill marked for it is a trigger.
                        EXPECT_EQ((raw[18] & kSubTrigger) != 0, piece.triggers[f] && n + 1 == piece.fills[f])
                            << "sector " << s;
                    }
                }
                fills_before[k] += piece.fills.size();
            }
            for (int k = 0; k < 3; k++)
                if (!kinds[k]) { EXPECT_EQ(listed.index[k], 0xFFFF); }
            for (uint32_t t = listed.first_sector; t < s; t++)
                EXPECT_EQ((sector(file, t)[18] & kSubEndOfRecord) != 0, t + 1 == s) << "sector " << t;
            sectors_seen = s;
        }
        EXPECT_EQ(file->size, sectors_seen * 2048);
        if (sectors_seen) { EXPECT_NE(sector(file, sectors_seen - 1)[18] & kSubEndOfFile, 0); }
    }
};

TEST_F(SampleDiscTest, StartUpFilesAndModulesAreWhereTheModuleNamesThem) {
    // The stream directory file and the six stream files, each with a file
    // number of its own.
    EXPECT_FALSE(file(literal(module, 0x1098b6)).empty());
    std::map<int, std::string> file_numbers;
    for (uint32_t address : {0x1098c3u, 0x1098cdu, 0x1098dau, 0x1098eau, 0x1098fau, 0x109903u}) {
        const DiscFileEntry* entry = disc_file_lookup(literal(module, address).c_str());
        ASSERT_NE(entry, nullptr) << literal(module, address);
        EXPECT_NE(entry->file_number, 0);
        EXPECT_TRUE(file_numbers.emplace(entry->file_number, entry->name).second) << entry->name;
    }
    // The display service's modules: files named as the modules they hold.
    const uint32_t init = read32(module, 0x40), first = read32(module, init);
    const uint32_t companion_name = read32(module, init + 8 + (0x134C - first));  // module-relative until loaded
    for (const std::string& name : {literal(module, 0x119430), text_at(module, companion_name)}) {
        const std::vector<uint8_t> bytes = file(name);
        ASSERT_GE(bytes.size(), 0x48u) << name;
        EXPECT_EQ(read16(bytes, 0), 0x4AFCu) << name;
        EXPECT_EQ(text_at(bytes, read32(bytes, 0x0C)), name);
    }
    // The display configuration text: lines that the line reads of the
    // storage device take one at a time, ended by CR alone, entry 3 among them.
    const std::vector<uint8_t> config = file("dispcfg");
    ASSERT_FALSE(config.empty());
    EXPECT_EQ(std::count(config.begin(), config.end(), '\n'), 0);
    EXPECT_EQ(config.back(), '\r');
    const std::string config_text(config.begin(), config.end());
    EXPECT_TRUE(config_text.rfind("3:", 0) == 0 || config_text.find("\r3:") != std::string::npos) << config_text;
    // The driver subroutine module follows the main module in its file.
    const uint32_t main_size = read32(module, 4);
    ASSERT_GT(module.size(), main_size + 0x48);
    EXPECT_EQ(read16(module, main_size), 0x4AFCu);
    EXPECT_EQ(text_at(module, main_size + read32(module, main_size + 0x0C)), literal(module, 0x11AA44));
    EXPECT_LE(module.size(), 0x40000u);
}

TEST_F(SampleDiscTest, EveryStreamDirectoryListsItsItemsAndSectorsAsTheStreamHoldsThem) {
    const Directory stream0 = read_directory(file(literal(module, 0x1098b6)), directory_names);
    check_stream(description.streams.at(0), stream0);
    // The other streams' directories are data items of stream 0, named by
    // the module's literals of the plays that load them.
    const std::pair<uint32_t, const char*> carried[] = {{0x10c678, "stream1"}, {0x108cb3, "stream2"},
                                                        {0x108ca9, "stream3"}, {0x108cae, "stream4"},
                                                        {0x10261e, "stream4"}, {0x102619, "stream5"}};
    for (const auto& [address, name] : carried) {
        SCOPED_TRACE(literal(module, address));
        const std::vector<uint8_t> tree = stream0_data_item(stream0, literal(module, address));
        ASSERT_FALSE(tree.empty());
        check_stream(stream(name), read_directory(tree, directory_names));
    }
}

TEST_F(SampleDiscTest, StartUpPictureFillsOneBufferWithWholeRunLengthLines) {
    const Directory stream0 = read_directory(file(literal(module, 0x1098b6)), directory_names);
    const DirectoryItem* boot = nullptr;
    for (const DirectoryItem& item : stream0.items)
        if (item.name == literal(module, 0x109923)) boot = &item;
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->index[1], 0xFFFF);
    EXPECT_EQ(boot->index[2], 0xFFFF);
    ASSERT_NE(boot->index[0], 0xFFFF);
    // One fill, which the start-up's 7056-byte buffer holds whole.
    const uint32_t sectors = stream0.tables[0][boot->index[0]];
    EXPECT_LE(sectors * sample_payload(SampleKind::video), 7056u);
    const DiscFileEntry* file = disc_file_lookup(description.streams.at(0).name.c_str());
    const std::vector<uint8_t> picture = payload(file, boot->first_sector, sectors, SampleKind::video);
    EXPECT_NE(sector(file, boot->first_sector + sectors - 1)[18] & kSubEndOfRecord, 0);
    // Run-length 7: every line ends at its 384th pixel or with a run to the
    // line's end; the colours are the picture's four.
    size_t at = 0;
    std::map<int, int> colours;
    for (int line = 0; line < kSamplePictureLines; line++) {
        int x = 0;
        while (x < kSamplePictureWidth) {
            ASSERT_LT(at, picture.size()) << "line " << line;
            const uint8_t code = picture[at++];
            int run = 1;
            if (code & 0x80) {
                run = picture.at(at++);
                if (run == 0) run = kSamplePictureWidth - x;
            }
            ASSERT_LE(x + run, kSamplePictureWidth) << "line " << line;
            colours[code & 0x7F] += run;
            x += run;
        }
    }
    EXPECT_EQ(colours.size(), 4u);
    for (const auto& [colour, pixels] : colours) EXPECT_TRUE(colour >= 1 && colour <= 4) << colour;
}

// The pixels of each colour of a run-length 7 picture of whole lines; empty
// when a line runs past its 384th pixel or the bytes end first.
std::map<int, int> rl7_colours(const std::vector<uint8_t>& picture) {
    std::map<int, int> colours;
    size_t at = 0;
    for (int line = 0; line < kSamplePictureLines; line++) {
        for (int x = 0; x < kSamplePictureWidth;) {
            if (at >= picture.size()) return {};
            const uint8_t code = picture[at++];
            int run = 1;
            if (code & 0x80) {
                if (at >= picture.size()) return {};
                run = picture[at++];
                if (run == 0) run = kSamplePictureWidth - x;
            }
            if (x + run > kSamplePictureWidth) return {};
            colours[code & 0x7F] += run;
            x += run;
        }
    }
    return colours;
}

// The picture sequence's two plays read stream 1's entries that the
// module's literals name. Every video entry is given 94080 bytes, but the
// first play's first picture and the second play's ring go into parts of
// one 47104-byte buffer (11760, 11760 and 23584 bytes up to the next part
// or the end): each fill must fit its part. Each fill is one whole picture:
// the run-length ones told apart by their ground colour, the first play's
// four stills in DYUV for the planes that show them so; the palette record
// is one data fill of a header and 128 distinct colours. The second play
// takes no data: its data sectors only space its two trigger sectors, which
// end its third and fifth pictures.
TEST_F(SampleDiscTest, SequenceFillsFitTheBuffersOfTheirPlays) {
    const Directory stream0 = read_directory(file(literal(module, 0x1098b6)), directory_names);
    const Directory stream1 = read_directory(stream0_data_item(stream0, literal(module, 0x10c678)), directory_names);
    const DiscFileEntry* file = disc_file_lookup(stream("stream1").name.c_str());
    ASSERT_NE(file, nullptr);
    const uint32_t video = sample_payload(SampleKind::video);
    struct Play {
        uint32_t literal;
        std::vector<uint32_t> room;  // per fill, in play order
        int first_picture;
        bool palette;
        size_t first_dyuv;              // fills from here on are DYUV
        std::vector<size_t> triggers;   // the fills that end with a trigger sector
    };
    const Play plays[] = {{0x1010d6, {11760, 94080, 94080, 94080, 94080}, 1, true, 1, {}},
                          {0x1010d2, {11760, 23584, 11760, 11760, 23584, 11760}, 6, false, 6, {2, 4}}};
    for (const Play& play : plays) {
        const std::string name = literal(module, play.literal);
        SCOPED_TRACE(name);
        const DirectoryItem* item = nullptr;
        for (const DirectoryItem& listed : stream1.items)
            if (listed.name == name) item = &listed;
        ASSERT_NE(item, nullptr);
        uint32_t s = item->first_sector;
        if (play.palette) {
            ASSERT_NE(item->index[2], 0xFFFF);
            const uint32_t sectors = stream1.tables[2][item->index[2]];
            EXPECT_EQ(sectors, 1u);
            const std::vector<uint8_t> record = payload(file, s, sectors, SampleKind::data);
            std::map<uint32_t, int> rgb;
            for (uint32_t k = 0; k < 128; k++)
                rgb[read32(record, 4 + 3 * k) >> 8]++;
            EXPECT_EQ(rgb.size(), 128u);
            s += sectors;
        }
        ASSERT_NE(item->index[0], 0xFFFF);
        for (size_t f = 0; f < play.room.size(); f++) {
            SCOPED_TRACE(f);
            while (!(sector(file, s)[18] & kSubVideo)) {
                EXPECT_EQ(sector(file, s)[18] & (kSubEndOfRecord | kSubTrigger), 0);
                s++;
            }
            const uint32_t sectors = stream1.tables[0][item->index[0] + f];
            EXPECT_LE(sectors * video, play.room[f]);
            const int n = play.first_picture + static_cast<int>(f);
            const std::vector<uint8_t> bytes = payload(file, s, sectors, SampleKind::video);
            if (f >= play.first_dyuv) {
                const std::vector<uint8_t> picture = sample_dyuv_picture(n);
                ASSERT_GE(bytes.size(), picture.size());
                EXPECT_TRUE(std::equal(picture.begin(), picture.end(), bytes.begin()));
            } else {
                const std::map<int, int> colours = rl7_colours(bytes);
                ASSERT_FALSE(colours.empty());
                EXPECT_EQ(colours.size(), 2u);
                EXPECT_GT(colours.count(sample_sequence_ground_colour(n)) ? colours.at(sample_sequence_ground_colour(n))
                                                                          : 0,
                          kSamplePictureWidth * kSamplePictureLines / 2);
            }
            const bool trigger = std::find(play.triggers.begin(), play.triggers.end(), f) != play.triggers.end();
            for (uint32_t k = 0; k < sectors; k++)
                EXPECT_EQ((sector(file, s + k)[18] & kSubTrigger) != 0, trigger && k + 1 == sectors) << k;
            s += sectors;
        }
        while (!(sector(file, s - 1)[18] & kSubEndOfRecord)) {
            EXPECT_FALSE(sector(file, s)[18] & kSubVideo);
            s++;
        }
    }
}

// The open map's scenes are items of the stream that the module's scene
// directory literal plays, each named by its grid place, and each fills
// what a scene play asks for: two video lists and ten data lists on channel
// 1, every fill within its list's buffer. The picture is one run-length
// fill of whole lines (its ground and its square counted), the palette a
// header and 256 distinct colours, the scene tree's cycles lie inside the
// block of colours that the colour upload sends (88 to 127), with an
// enabled range of each moving kind, and the sound tree has its effects.
// Every scene has a neighbour on the grid, so an edge leads somewhere and
// back.
TEST_F(SampleDiscTest, ScenesFillTheScenePlayAndLieNextToEachOtherOnTheMap) {
    const Directory stream0 = read_directory(file(literal(module, 0x1098b6)), directory_names);
    const Directory scenes = read_directory(stream0_data_item(stream0, literal(module, 0x10261e)), directory_names);
    const DiscFileEntry* disc_file = disc_file_lookup(stream("stream4").name.c_str());
    ASSERT_NE(disc_file, nullptr);
    const uint32_t video_room[] = {94080, 94080};
    const uint32_t data_room[] = {2048, 18432, 2048, 20480, 8192, 47104, 8192, 2048, 2048, 26624};
    const std::vector<SampleScenePlace>& places = sample_scene_places();
    ASSERT_GE(places.size(), 3u);
    for (size_t i = 0; i < places.size(); i++) {
        const int n = static_cast<int>(i) + 1;
        const std::string name = sample_scene_name(places[i].column, places[i].row);
        SCOPED_TRACE(name);
        const DirectoryItem* item = nullptr;
        for (const DirectoryItem& listed : scenes.items)
            if (listed.name == name) item = &listed;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->channel, 1);
        ASSERT_NE(item->index[0], 0xFFFF);
        ASSERT_NE(item->index[2], 0xFFFF);
        // The item's fills in sector order: video ones, then data ones.
        std::vector<std::vector<uint8_t>> video, data;
        uint32_t s = item->first_sector;
        for (size_t f = 0; f < std::size(video_room); f++) {
            const uint32_t sectors = scenes.tables[0].at(item->index[0] + f);
            EXPECT_LE(sectors * sample_payload(SampleKind::video), video_room[f]) << f;
            video.push_back(payload(disc_file, s, sectors, SampleKind::video));
            s += sectors;
        }
        for (size_t f = 0; f < std::size(data_room); f++) {
            const uint32_t sectors = scenes.tables[2].at(item->index[2] + f);
            EXPECT_LE(sectors * sample_payload(SampleKind::data), data_room[f]) << f;
            data.push_back(payload(disc_file, s, sectors, SampleKind::data));
            s += sectors;
        }
        EXPECT_NE(sector(disc_file, s - 1)[18] & kSubEndOfRecord, 0);

        const std::vector<uint8_t>& picture = video[1];
        const uint32_t coded = read32(picture, 0);
        ASSERT_LE(coded + 4, picture.size());
        const std::map<int, int> colours =
            rl7_colours(std::vector<uint8_t>(picture.begin() + 4, picture.begin() + 4 + coded));
        const SampleSceneSquare square = sample_scene_square(n), wall = sample_scene_wall(n);
        const int square_pixels = square.width * square.height, wall_pixels = wall.width * wall.height;
        std::map<int, int> expected = {
            {sample_scene_ground_colour(n), kSamplePictureWidth * kSamplePictureLines - square_pixels - wall_pixels},
            {sample_scene_square_colour(n), square_pixels}};
        if (wall_pixels > 0) expected[kSampleWallColour] = wall_pixels;
        EXPECT_EQ(colours, expected);

        const std::vector<uint8_t>& palette = data[static_cast<int>(SampleSceneFill::palette)];
        EXPECT_EQ(read32(palette, 0), 256u);
        std::map<uint32_t, int> rgb;
        for (uint32_t k = 0; k < 256; k++) rgb[read32(palette, 4 + 3 * k) >> 8]++;
        EXPECT_EQ(rgb.size(), 256u);

        const std::vector<uint8_t>& scene_tree = data[static_cast<int>(SampleSceneFill::scene_tree)];
        const Tree tree{scene_tree};
        const size_t cycle = tree.child(0, literal(module, 0x1025ff));
        ASSERT_NE(cycle, SIZE_MAX);
        const size_t records = tree.data(cycle);
        bool moving[3] = {};
        for (size_t r = 0; r < 4; r++) {
            const auto word = [&](size_t at) { return static_cast<int16_t>(read16(scene_tree, records + 20 * r + at)); };
            if (word(12) != 1 || (word(4) != 1 && word(4) != 2)) continue;
            moving[word(4)] = true;
            EXPECT_GE(word(0), 88) << r;
            EXPECT_GE(word(2), 2) << r;
            EXPECT_LE(word(0) + word(2), 128) << r;
            EXPECT_GE(word(6), 1) << r;
        }
        EXPECT_TRUE(moving[1] && moving[2]);
        for (const uint32_t named : {0x1025f5u, 0x1025fau, 0x102605u})
            EXPECT_NE(tree.child(0, literal(module, named)), SIZE_MAX) << literal(module, named);
        const std::vector<uint8_t>& sound_tree = data[static_cast<int>(SampleSceneFill::sound_tree)];
        EXPECT_NE(Tree{sound_tree}.child(0, literal(module, 0x102611)), SIZE_MAX);

        int neighbours = 0;
        for (const SampleScenePlace& other : places)
            if (std::abs(other.column - places[i].column) + std::abs(other.row - places[i].row) == 1) neighbours++;
        EXPECT_GE(neighbours, 1);
    }
}

TEST(SampleDiscDescription, RecordsThatDoNotFitAreRefusedWithTheirLine) {
    const std::string folder = test_temp_folder();
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"item stream0 x 1 video 3 startup_picture\n", "no stream stream0 above"},
        {"stream s 1\nitem s x 40 video 3 startup_picture\n", "no such channel"},
        {"stream s 1\nitem s x 16 audio audio 1 startup_picture\n", "no such channel"},
        {"stream s 1\nitem s x 1 colour 3 startup_picture\n", "no kind colour"},
        {"stream s 1\nitem s x 1 video 0 startup_picture\n", "a fill is 1 to 255 sectors"},
        {"stream s 1\nitem s x 1 video 2x pattern:1\n", "a fill is 1 to 255 sectors, then t"},
        {"stream s 0\n", "a file number is 1 to 255"},
        {"steam s 1\n", "cannot read this line"},
    };
    for (const auto& c : cases) {
        const std::string path = test_path(folder, "description.txt");
        test_write_text(path, c.text);
        try {
            sample_read_description(path);
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("description.txt:"), std::string::npos) << error.what();
        }
    }
    // Content that its sectors cannot hold, and content nobody makes.
    const struct {
        const char* text;
        const char* message;
    } writes[] = {
        {"stream s 1\nitem s x 1 video 1 startup_picture\n", "more than its 1 sectors hold"},
        {"stream s 1\nitem s x 1 data 1 directory:t\n", "no stream t"},
        {"stream s 1\nitem s x 1 data 1 noise\n", "no content noise"},
        {"stream s 1\nitem s x 1 data 10 scene_data:6\n", "no content scene_data:6"},
        {"stream s 1\nitem s x 1 video 1 scene_video:1\n", "more than its 1 sectors hold"},
        {"file f text:missing.cfg\n", "cannot read"},
        {"file f text:../sample_disc.txt\n", "no content text:../sample_disc.txt"},
    };
    for (const auto& c : writes) {
        const std::string path = test_path(folder, "description.txt");
        test_write_text(path, c.text);
        try {
            sample_write_disc(sample_read_description(path), sample_modules_folder(), folder, "bad");
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    test_remove_folder(folder);
}

}  // namespace sample_disc_checks
}  // namespace
