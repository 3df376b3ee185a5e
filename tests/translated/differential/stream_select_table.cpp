// Stream selection, channel records and seeking: a StreamFile of three or
// more items (12-byte items with sector tables, or 6-byte ones), selected,
// its items found by name or index, their channel records and the PCB's
// masks set up and the file positioned (through the seek, or the CD
// position call when the game asks for it).
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/play_library_fixture.h"

namespace differential {
namespace stream_select_table {
namespace {

using namespace play_library_fixture;

constexpr uint32_t kRecordSize = 298;
constexpr uint32_t kNameArray = 0x20A00;  // prepare_stream_play_b's names

struct Item {
    uint8_t channel;  // bit 7: an audio item
    uint32_t sector;
    uint16_t video, audio, data;  // 0xFFFF: none
};

std::string item_bytes(const Item& i, uint32_t size) {
    std::string s = std::string(1, '\0') + std::string(1, static_cast<char>(i.channel)) + be32(i.sector);
    if (size == 12) s += be16(i.video) + be16(i.audio) + be16(i.data);
    return s;
}

const char* const kItemNames[] = {"boot", "map", "mapx", "snd", "dir2", "end"};

// The stream: path, its items of the given size with names (or none), the
// sector tables 1, 2, 3, ... from 1 on.
std::vector<Bytes> stream(const std::vector<Item>& items, uint32_t size = 12, bool names = true,
                          uint32_t path = kOpenedPath) {
    std::string record = be32(path) + be32(0xFFFFFFFF) + be32(static_cast<uint32_t>(items.size())) +
                         be32(size == 12 ? kVideoTable : 0) + be32(kAudioTable) + be32(kDataTable) + be32(kItems) +
                         be32(names ? kNameTable : 0) + be16(size);
    std::string all_items, table, strings;
    for (size_t n = 0; n < items.size(); n++) {
        all_items += item_bytes(items[n], size);
        table += be32(kNames + static_cast<uint32_t>(strings.size()));
        strings += std::string(kItemNames[n % 6]) + '\0';
    }
    std::string counts;
    for (int n = 1; n <= 64; n++) counts += static_cast<char>(n);
    return {{kStream, record},         {kItems, all_items},    {kNameTable, table},    {kNames, strings},
            {kVideoTable, counts},     {kAudioTable, counts},  {kDataTable, counts}};
}

std::vector<Bytes> with(std::vector<Bytes> a, const std::vector<Bytes>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Item> kThree = {{1, 1000, 0, 0xFFFF, 0xFFFF}, {2, 900, 3, 0xFFFF, 6}, {0x83, 800, 0xFFFF, 9, 0xFFFF}};

uint32_t record(uint32_t i) { return kRecords + kRecordSize * i; }

// The game's play request (one triple per channel record) and PlayEntry
// records in chains: each entry names its next one and its buffer's size.
constexpr uint32_t kGameRequest = kGameState + 6176;
uint32_t entry(uint32_t n) { return kEntries + 24 * n; }
std::string entry_bytes(uint32_t next, uint32_t size) {
    return be32(next) + be32(0x30000) + be32(size) + be32(0) + be32(0) + std::string(4, '\0');
}

// ---- Generated entry states -----------------------------------------------------

uint32_t some_item(Generator& g) { return kItems + 12 * g.below(6); }

void state(const Routine&, const Round&, Generator& g) {
    std::vector<Item> items;
    const uint32_t count = 1 + g.below(6);
    for (uint32_t n = 0; n < count; n++)
        items.push_back({static_cast<uint8_t>(g.below(4) ? g.below(16) | (g.below(3) ? 0 : 0x80) : g.below(32)),
                         g.below(3000), static_cast<uint16_t>(g.below(3) ? g.below(40) : 0xFFFF),
                         static_cast<uint16_t>(g.below(3) ? g.below(40) : 0xFFFF),
                         static_cast<uint16_t>(g.below(3) ? g.below(40) : 0xFFFF)});
    for (const Bytes& b : stream(items, g.below(5) ? 12 : 6, g.below(6) != 0, g.below(6) ? kOpenedPath : kBadPath))
        cpu_copy_to_memory(b.address, b.bytes.data(), static_cast<uint32_t>(b.bytes.size()));
    for (uint32_t a = kRecords; a < kCounters; a += 4) cpu_write32(a, g.below(2) ? 0 : g.any());
    cpu_write32(kRecordsSetUp, g.below(4));
    cpu_write32(kLowest, g.below(2) ? 0xFFFFFFFF : g.below(3000));
    cpu_write16(kFlags, g.below(2) ? 0x0090 : 0x0190);
    cpu_write32(kPositionMode, g.below(4) ? 0 : 1);
    cpu_write32(kPcb + 8, g.below(2) ? 0 : g.any());
    for (uint32_t n = 0; n < 4; n++) cpu_write32(kNameArray + 4 * n, kNames + 5 * g.below(3));
}

void args(uint32_t d0, uint32_t d1, std::vector<uint32_t> stacked = {}) {
    for (size_t i = stacked.size(); i-- > 0;) Generator::push(stacked[i]);
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
}

uint32_t some_stream(Generator& g) { return g.below(8) ? kStream : 0; }
uint32_t some_name(Generator& g) {
    const uint32_t names[] = {kNames, kNames + 5, kNames + 9, kNames + 1, 0};
    return names[g.below(5)];
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "stream_select",
        .compared = {{kArea, kAreaEnd}, {kStackTop - 0x300, kStackTop}, {kData, kData + 0x2000},
                     {kSetStatLog, kSetStatLog + 0x48}},
        .kernel = kernel_answer,
        .kernel_reset = kernel_reset,
        .ready = ready,
        .state = state,
        .routines =
            {
                {"find_stream_item", 0x115752, [](Generator& g) { args(some_stream(g), some_name(g)); }},
                {"build_channel_pcls", 0x1157fa,
                 [](Generator& g) { args(kStream, some_item(g), {record(g.below(4))}); }},
                {"clear_play_lists", 0x115a7c},
                {"select_play_stream", 0x115ae4, [](Generator& g) { args(some_stream(g), g.any()); }},
                {"setup_channel_record", 0x115b20, [](Generator& g) { args(kStream, some_item(g)); }},
                {"seek_stream_sector", 0x115bd0, [](Generator& g) { args(kStream, g.below(4000)); }},
                {"prepare_stream_play", 0x115c48, [](Generator& g) { args(some_stream(g), some_name(g)); }},
                {"prepare_stream_play_b", 0x115cd0,
                 [](Generator& g) { args(some_stream(g), kNameArray, {g.below(5)}); }},
                {"prepare_stream_play_c", 0x115d82, [](Generator& g) { args(kStream, g.below(8)); }},
            },
        .rounds = 12,
        .sweep_rounds = 2,
        .calls =
            {
                // The item at sector 900 on channel 2 (video from index 3, data from 6): the
                // file at byte 900 x 2048, its record built, channel 2 selected.
                {.name = "prepare_item_at_sector_900", .entry = 0x115c48, .d0 = kStream, .d1 = kNames + 5,
                 .memory = with(stream(kThree), {{kRecordsSetUp, be32(3)}, {kLowest, be32(7)}}),
                 .result = 900 * 2048,
                 .gives = {{kSelected, be32(kStream)},
                           {kRecordsSetUp, be32(1) + be32(900)},
                           {kPcb + 2, be16(0x0A00)},
                           {kPcb + 8, be32(1u << 2) + be16(0)},
                           {kVideoCil + 8, be32(record(0) + 4)},
                           {kDataCil + 8, be32(record(0) + 172)},
                           {kAudioCil + 8, be32(0)},
                           {record(0), be32(2)},
                           {record(0) + 4 + 14, be32(4)},
                           {record(0) + 32 + 14, be32(5)},
                           {record(0) + 60 + 14, be32(6)},
                           {record(0) + 172 + 14, be32(7)},
                           {record(0) + 256, be32(record(0) + 4)},
                           {record(0) + 264, be32(record(0) + 172)},
                           {record(0) + 292, be16(6) + be16(0) + be16(9)}}},
                // A name that is a prefix of an item's does not match: -1 after the selection.
                {.name = "prepare_prefix_name", .entry = 0x115c48, .d0 = kStream, .d1 = kNames + 0x80,
                 .memory = with(stream(kThree), {{kNames + 0x80, std::string("ma", 3)}, {kPcb + 8, be32(0xFF)}}),
                 .result = 0xFFFFFFFF,
                 .gives = {{kSelected, be32(kStream)},
                           {kRecordsSetUp, be32(0) + be32(0xFFFFFFFF)},
                           {kPcb + 2, be16(0x0A00)},
                           {kPcb + 8, be32(0) + be16(0)}}},
                {.name = "prepare_null_stream", .entry = 0x115c48, .d0 = 0, .d1 = kNames,
                 .memory = with(stream(kThree), {{kRecordsSetUp, be32(2)}}), .result = 0xFFFFFFFF,
                 .gives = {{kSelected, be32(0)}, {kRecordsSetUp, be32(2)}}},
                // No item name table: 0 after the selection alone, nothing positioned.
                {.name = "prepare_without_names", .entry = 0x115c48, .d0 = kStream, .d1 = kNames,
                 .memory = stream(kThree, 12, false), .result = 0,
                 .gives = {{kRecordsSetUp, be32(0) + be32(0xFFFFFFFF)}, {kSetStatLog, be32(0)}}},
                // Three items at sectors 1000, 900 and 800: the file at the lowest.
                {.name = "prepare_three_names", .entry = 0x115cd0, .d0 = kStream, .d1 = kNameArray,
                 .stack = {3},
                 .memory = with(stream(kThree), {{kNameArray, be32(kNames) + be32(kNames + 5) + be32(kNames + 9)}}),
                 .result = 800 * 2048,
                 .gives = {{kRecordsSetUp, be32(3) + be32(800)}, {kPcb + 8, be32(0b1110) + be16(0b1110)}}},
                {.name = "prepare_by_index", .entry = 0x115d82, .d0 = kStream, .d1 = 1,
                 .memory = stream(kThree), .result = 900 * 2048,
                 .gives = {{kRecordsSetUp, be32(1) + be32(900)}}},
                {.name = "prepare_by_index_out_of_range", .entry = 0x115d82, .d0 = kStream, .d1 = 3,
                 .memory = stream(kThree), .result = 0xFFFFFFFF,
                 .gives = {{kSelected, be32(kStream)}, {kRecordsSetUp, be32(0) + be32(0xFFFFFFFF)}}},
                {.name = "prepare_by_index_null_stream", .entry = 0x115d82, .d0 = 0, .d1 = 0,
                 .memory = {{0, be32(0x7FFFFFFF)}}, .result = 0xFFFFFFFF,
                 .gives = {{kSelected, be32(0)}, {kRecordsSetUp, be32(0)}}},
                // A fifth item of one preparation would build its record over the play
                // variables that follow the four records: refused, nothing written.
                {.name = "setup_fifth_item", .entry = 0x115b20, .d0 = kStream, .d1 = kItems + 12,
                 .memory = with(stream(kThree), {{kRecordsSetUp, be32(4) + be32(1000)},
                                                 {kCounters, std::string(20, '\x33')}}),
                 .result = 0xFFFFFFFF,
                 .gives = {{kErrno, be32(56)},
                           {kRecordsSetUp, be32(4) + be32(1000)},
                           {kCounters, std::string(20, '\x33')},
                           {kPcb + 8, be32(0)}}},
                {.name = "setup_channel_above_31", .entry = 0x115b20, .d0 = kStream, .d1 = kItems,
                 .memory = with(stream({{40, 10, 0, 0xFFFF, 0xFFFF}}), {{kLowest, be32(0xFFFFFFFF)}}),
                 .result = 0xFFFFFFFF,
                 .gives = {{kErrno, be32(56)}, {kRecordsSetUp, be32(0) + be32(0xFFFFFFFF)}, {record(0), be32(0)}}},
                // Channel 20 with audio PCLs would reach into the data CIL.
                {.name = "setup_audio_pcls_on_channel_20", .entry = 0x115b20, .d0 = kStream, .d1 = kItems,
                 .memory = with(stream({{20, 10, 0xFFFF, 0, 0xFFFF}}), {{kLowest, be32(0xFFFFFFFF)}}),
                 .result = 0xFFFFFFFF, .gives = {{kDataCil + 16, be32(0)}, {record(0), be32(0)}}},
                // Channel 20 with video only is within the CILs.
                {.name = "setup_video_on_channel_20", .entry = 0x115b20, .d0 = kStream, .d1 = kItems,
                 .memory = with(stream({{0x94, 10, 0, 0xFFFF, 0xFFFF}}), {{kLowest, be32(0xFFFFFFFF)}}),
                 .result = 10,
                 .gives = {{kVideoCil + 80, be32(record(0) + 4)}, {record(0), be32(20)}, {kPcb + 8, be32(1u << 20)}}},
                // A 6-byte item builds no record and indexes nothing: on channel 40 its
                // channel bit is 1 shifted out of the long (0), and in the fifth place
                // it is counted; both give their sector as the lowest so far.
                {.name = "setup_six_byte_item_on_channel_40", .entry = 0x115b20, .d0 = kStream, .d1 = kItems,
                 .memory = with(stream({{40, 10, 0, 0xFFFF, 0xFFFF}}, 6),
                                {{kLowest, be32(0xFFFFFFFF)}, {kPcb + 8, be32(0)}, {kErrno, be32(0x11111111)}}),
                 .result = 10,
                 .gives = {{kRecordsSetUp, be32(1) + be32(10)}, {kPcb + 8, be32(0)}, {kErrno, be32(0x11111111)},
                           {record(0), be32(0)}}},
                {.name = "setup_six_byte_item_in_fifth_place", .entry = 0x115b20, .d0 = kStream, .d1 = kItems + 6,
                 .memory = with(stream(kThree, 6),
                                {{kRecordsSetUp, be32(4) + be32(1000)}, {kPcb + 8, be32(0)}, {kErrno, be32(0x11111111)},
                                 {kCounters, std::string(20, '\x33')}}),
                 .result = 900,
                 .gives = {{kRecordsSetUp, be32(5) + be32(900)}, {kPcb + 8, be32(4)}, {kErrno, be32(0x11111111)},
                           {kCounters, std::string(20, '\x33')}}},
                // A 6-byte item: its channel bit and its sector count, but no record.
                {.name = "setup_six_byte_item", .entry = 0x115b20, .d0 = kStream, .d1 = kItems + 6,
                 .memory = with(stream(kThree, 6), {{kLowest, be32(0xFFFFFFFF)}}), .result = 900,
                 .gives = {{kRecordsSetUp, be32(1) + be32(900)}, {kPcb + 8, be32(4)}, {record(0), be32(0)},
                           {kVideoCil + 8, be32(0)}}},
                // An audio item played to the audio processor: the audio mask takes the
                // whole low word of the channel mask, channels chosen before included.
                {.name = "setup_audio_item", .entry = 0x115b20, .d0 = kStream, .d1 = kItems + 24,
                 .memory = with(stream(kThree), {{kLowest, be32(850)}, {kPcb + 8, be32(0x00010002)}}),
                 .result = 800,
                 .gives = {{kPcb + 8, be32(0x0001000A) + be16(0x000A)},
                           {kAudioCil + 12, be32(record(0) + 88)},
                           {record(0) + 88 + 14, be32(10) + std::string(10, '\0')},
                           {record(0) + 294, be16(12)}}},
                // Audio into memory: the audio mask stays 0 and every audio PCL takes one
                // sector, whatever the item's audio index.
                {.name = "setup_audio_into_memory", .entry = 0x115b20, .d0 = kStream, .d1 = kItems,
                 .memory = with(stream(kThree), {{kFlags, be16(0x0190)}, {kLowest, be32(0xFFFFFFFF)}, {record(0) + 294, be16(77)}}),
                 .result = 1000,
                 .gives = {{kPcb + 8, be32(2) + be16(0)},
                           {kAudioCil + 4, be32(record(0) + 88)},
                           {record(0) + 88 + 14, be32(1)},
                           {record(0) + 116 + 14, be32(1)},
                           {record(0) + 144 + 14, be32(1)},
                           {record(0) + 260, be32(record(0) + 88)},
                           {record(0) + 294, be16(77)}}},
                // The lists of the item's kinds get their sectors from the stream's table
                // (bytes 1, 2, 3, ...), and the game's request names the buffers they will
                // fill: record 1 takes its request's second triple (the first one's
                // entries of 16 bytes would cut every list to nothing). A list whose sectors
                // would run past its entry's buffer (form 2 video: 2324 bytes a sector,
                // data: 2048) is cut to what fits: 40 and 41 sectors into slots of 30576
                // bytes keep 13, while 42 into 94080 bytes keep 40; a data list of 21
                // sectors in 22 x 2048 bytes is left, one of 22 in 10 x 2048 is cut to 10,
                // and the third data list, which no entry reaches, keeps its 23.
                {.name = "build_lists_cut_to_their_buffers", .entry = 0x1157fa, .d0 = kStream, .d1 = kItems,
                 .stack = {record(1)},
                 .memory = with(stream({{2, 900, 39, 0xFFFF, 20}}),
                                {{kData + 0x28, be32(kGameState)},
                                 {kGameRequest, be32(entry(5)) + be32(0) + be32(entry(5)) + be32(entry(0)) + be32(0) +
                                                    be32(entry(3))},
                                 {entry(0), entry_bytes(entry(1), 30576) + entry_bytes(entry(2), 30576) +
                                                entry_bytes(entry(0), 94080) + entry_bytes(entry(4), 22 * 2048) +
                                                entry_bytes(0, 10 * 2048) + entry_bytes(0, 16)}}),
                 .gives = {{record(1) + 4 + 14, be32(13)},
                           {record(1) + 32 + 14, be32(13)},
                           {record(1) + 60 + 14, be32(40)},
                           {record(1) + 172 + 14, be32(21)},
                           {record(1) + 200 + 14, be32(10)},
                           {record(1) + 228 + 14, be32(23)},
                           {record(1) + 292, be16(42)},
                           {record(1) + 296, be16(23)}}},
                // Lists that fit their buffers are left as the table gives them, up to a
                // buffer of exactly as many sectors.
                {.name = "build_lists_that_fit_their_buffers", .entry = 0x1157fa, .d0 = kStream, .d1 = kItems + 12,
                 .stack = {record(0)},
                 .memory = with(stream(kThree),
                                {{kData + 0x28, be32(kGameState)},
                                 {kGameRequest, be32(entry(0)) + be32(0) + be32(entry(3))},
                                 {entry(0), entry_bytes(entry(1), 30576) + entry_bytes(entry(2), 30576) +
                                                entry_bytes(entry(0), 6 * 2324) + entry_bytes(entry(4), 9 * 2048) +
                                                entry_bytes(entry(5), 9 * 2048) + entry_bytes(entry(3), 9 * 2048)}}),
                 .gives = {{record(0) + 4 + 14, be32(4)},
                           {record(0) + 32 + 14, be32(5)},
                           {record(0) + 60 + 14, be32(6)},
                           {record(0) + 172 + 14, be32(7)},
                           {record(0) + 200 + 14, be32(8)},
                           {record(0) + 228 + 14, be32(9)}}},
                // An entry that gives no size (0) says nothing of its buffer:
                // the game's own plays leave it so, and their lists keep
                // the table's sizes.
                {.name = "build_lists_of_entries_without_a_size", .entry = 0x1157fa, .d0 = kStream,
                 .d1 = kItems + 12, .stack = {record(0)},
                 .memory = with(stream(kThree),
                                {{kData + 0x28, be32(kGameState)},
                                 {kGameRequest, be32(entry(0)) + be32(0) + be32(entry(3))},
                                 {entry(0), entry_bytes(entry(1), 0) + entry_bytes(entry(2), 0) +
                                                entry_bytes(entry(0), 0) + entry_bytes(entry(4), 0) +
                                                entry_bytes(entry(5), 0) + entry_bytes(entry(3), 0)}}),
                 .gives = {{record(0) + 4 + 14, be32(4)},
                           {record(0) + 32 + 14, be32(5)},
                           {record(0) + 60 + 14, be32(6)},
                           {record(0) + 172 + 14, be32(7)},
                           {record(0) + 200 + 14, be32(8)},
                           {record(0) + 228 + 14, be32(9)}}},
                {.name = "find_by_name", .entry = 0x115752, .d0 = kStream, .d1 = kNames + 9,
                 .memory = stream(kThree), .result = kItems + 24},
                {.name = "find_null_name", .entry = 0x115752, .d0 = kStream, .d1 = 0, .memory = stream(kThree),
                 .result = 0},
                // Through the CD position call: the request block carries the position signal.
                {.name = "seek_through_position_call", .entry = 0x115bd0, .d0 = kStream, .d1 = 900,
                 .memory = with(stream(kThree), {{kPositionMode, be32(1)}}), .result = kPositionBlock,
                 .gives = {{kPositionBlock, be16(0) + be16(0x0B00)},
                           {kSetStatLog, be32(1) + be16(0x30) + be16(kOpenedPath)}}},
                {.name = "seek_fails", .entry = 0x115bd0, .d0 = kStream, .d1 = 900,
                 .memory = stream(kThree, 12, true, kBadPath), .result = 0xFFFFFFFF,
                 .gives = {{kErrno, be32(201)}}},
            },
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace stream_select_table
}  // namespace differential
