// The start of a zone scene: its record filled from the four buffers and
// the zone scene's entry played into them, with its handler installed. The
// play library runs as it is on a stream of the game's kind, and a kernel
// answers the seek and the play's set-status; the library's entry points
// are watched for what the scene hands them.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/play_library_fixture.h"

namespace differential {
namespace zone_scene_play_table {
namespace {

namespace play = play_library_fixture;
using call_watch::Call;

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kStream = kGameState + 6188;
// The stream's items, name table, names and sector-count tables.
constexpr uint32_t kItems = 0x23000, kNameTable = 0x23100, kNames = 0x23200, kCounts = 0x23300,
                   kStreamEnd = 0x23400;
constexpr uint32_t kStart = 0x10c01c, kHandler = 0x10bd1a;
constexpr uint32_t kEntryName = 0x10c194;
constexpr uint32_t kPicture1 = 0x50000, kData1 = 0x68000, kPicture2 = 0x70000, kData2 = 0x88000;
constexpr uint32_t kZoneChannel = 3, kZoneSector = 300;
constexpr uint32_t kRecord0 = play::kRecords;
constexpr uint32_t kSsPlay = 0x2D;

constexpr uint32_t kWatched[] = {catalogue::entry_of("set_play_entry"), catalogue::entry_of("set_play_request"),
                                 catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("start_stream_play"),
                                 catalogue::entry_of("file_seek")};
enum Watched : uint32_t { kPlayEntry = 1, kPlayRequest, kPrepare, kStartPlay, kSeek };

uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint16_t word(uint32_t offset) { return cpu_read16(kGameState + offset); }

bool ready(std::string& error) {
    Generator::put(kEntryName, "zon");
    return call_watch::watch_calls(kWatched, error);
}

// The stream the scene plays from: 12-byte items "map" and "zon" (or
// "zonx", which the scene's name does not match), on the kernel's open
// path or on one it refuses.
void put_stream(Generator& g, bool zone_listed, uint32_t path) {
    const char* names[] = {"map", zone_listed ? "zon" : "zonx"};
    cpu_write32(kStream, path);
    cpu_write32(kStream + 4, 0xFFFFFFFF);
    cpu_write32(kStream + 8, 2);
    cpu_write32(kStream + 12, kCounts);
    cpu_write32(kStream + 16, kCounts);
    cpu_write32(kStream + 20, kCounts + 0x80);
    cpu_write32(kStream + 24, kItems);
    cpu_write32(kStream + 28, kNameTable);
    cpu_write16(kStream + 32, 12);
    for (uint32_t n = 0; n < 2; n++) {
        const uint32_t item = kItems + 12 * n;
        cpu_write8(item, 0);
        cpu_write8(item + 1, static_cast<uint8_t>(n ? kZoneChannel : 1));
        cpu_write32(item + 2, n ? kZoneSector : 100 + g.below(400));
        cpu_write16(item + 6, static_cast<uint16_t>(n ? 0 : g.below(20)));  // video
        cpu_write16(item + 8, 0xFFFF);                                      // audio
        cpu_write16(item + 10, static_cast<uint16_t>(n ? 3 : 0xFFFF));      // data
        cpu_write32(kNameTable + 4 * n, kNames + 8 * n);
        Generator::put(kNames + 8 * n, names[n]);
    }
    // Video lists of 1 to 64 sectors; data lists of one sector, as the
    // scene's 2048-byte data buffers take.
    for (uint32_t n = 0; n < 64; n++) {
        cpu_write8(kCounts + n, static_cast<uint8_t>(n + 1));
        cpu_write8(kCounts + 0x80 + n, 1);
    }
}

void state(const Routine&, const Round&, Generator& g) {
    for (uint32_t at = kGameState; at < kGameStateEnd; at += 4) cpu_write32(at, g.any());
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(play::kPlaySignal, 0x0A37);
    cpu_write32(play::kRecordsSetUp, g.below(3));
    put_stream(g, g.below(4) != 0, g.below(5) ? play::kOpenedPath : play::kBadPath);
    call_watch::clear();
}

// The record's buffers and image references, the handler with the record
// before the play; the data entries chained (data 1, then data 2) and the
// picture entries chained; the request with no audio; the zone item
// selected, positioned and played with one record.
void scene_record_and_play() {
    in_both_modes([](bool interpreted) {
        Generator g(1);
        state(Routine{"start_scene_play_10bd1a"}, {}, g);
        put_stream(g, true, play::kOpenedPath);
        cpu_write32(play::kSetStatLog, 0);
        call_state(kPicture1, kData1, {kPicture2, kData2});
        const Snapshot end = run_call(kStart, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(end.cpu.d[0], 0) << "the play issued";
        EXPECT_EQ(field(9864), kPicture1);
        EXPECT_EQ(field(9868), kData1);
        EXPECT_EQ(field(9876), kPicture2);
        EXPECT_EQ(field(9880), kData2);
        EXPECT_EQ(field(9888), kPicture1);
        EXPECT_EQ(word(9898), 384u);
        EXPECT_EQ(word(9900), 240u);
        EXPECT_EQ(field(9928), kPicture2);
        EXPECT_EQ(word(9938), 252u);
        EXPECT_EQ(field(6396), kHandler);
        EXPECT_EQ(field(6400), kGameState + 9864);
        const uint32_t g0 = kGameState;
        const std::vector<Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 8u);
        EXPECT_EQ(call_watch::differs(log[0], kPlayEntry, g0 + 5956, g0 + 5978, {kData1, 2048, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[1], kPlayEntry, g0 + 5978, 0, {kData2, 2048, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[2], kPlayEntry, g0 + 5648, g0 + 5670, {kPicture1, 94080, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[3], kPlayEntry, g0 + 5670, 0, {kPicture2, 94080, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[4], kPlayRequest, g0 + 6176, g0 + 5648, {0, g0 + 5956}), "");
        EXPECT_EQ(call_watch::differs(log[5], kPrepare, kStream, kEntryName), "");
        EXPECT_EQ(call_watch::differs(log[6], kSeek, play::kOpenedPath, kZoneSector * 2048, {0}), "");
        EXPECT_EQ(call_watch::differs(log[7], kStartPlay, g0 + 6176, 1), "");
        // The entries as the play reads them: next, buffer, size; the
        // request's three chains.
        struct Entry {
            uint32_t at, next, buffer, size;
        };
        const Entry entries[] = {{5956, g0 + 5978, kData1, 2048},
                                 {5978, 0, kData2, 2048},
                                 {5648, g0 + 5670, kPicture1, 94080},
                                 {5670, 0, kPicture2, 94080}};
        for (const Entry& e : entries) {
            EXPECT_EQ(field(e.at), e.next) << e.at;
            EXPECT_EQ(field(e.at + 4), e.buffer) << e.at;
            EXPECT_EQ(field(e.at + 8), e.size) << e.at;
            EXPECT_EQ(word(e.at + 20), 0u) << e.at;
        }
        EXPECT_EQ(field(6176), g0 + 5648);
        EXPECT_EQ(field(6180), 0u);
        EXPECT_EQ(field(6184), g0 + 5956);
        // The zone item on channel 3 selected; its video and data PCLs take
        // the two pictures and the two data buffers; no audio.
        EXPECT_EQ(cpu_read32(play::kSelected), kStream);
        EXPECT_EQ(cpu_read32(play::kRecordsSetUp), 1u);
        EXPECT_EQ(cpu_read32(play::kLowest), kZoneSector);
        EXPECT_EQ(cpu_read32(play::kPcb + 4), 1u) << "one record";
        EXPECT_EQ(cpu_read32(play::kPcb + 8), 1u << kZoneChannel);
        EXPECT_EQ(cpu_read32(play::kVideoCil + 4 * kZoneChannel), kRecord0 + 4);
        EXPECT_EQ(cpu_read32(play::kAudioCil + 4 * kZoneChannel), 0u);
        EXPECT_EQ(cpu_read32(play::kDataCil + 4 * kZoneChannel), kRecord0 + 172);
        EXPECT_EQ(cpu_read32(kRecord0 + 4 + 10), kPicture1);
        EXPECT_EQ(cpu_read32(kRecord0 + 32 + 10), kPicture2);
        EXPECT_EQ(cpu_read32(kRecord0 + 172 + 10), kData1);
        EXPECT_EQ(cpu_read32(kRecord0 + 200 + 10), kData2);
        EXPECT_EQ(cpu_read32(play::kCounters), 2u);
        EXPECT_EQ(cpu_read32(play::kCounters + 8), 2u);
        EXPECT_EQ(cpu_read32(play::kSetStatLog), 1u);
        EXPECT_EQ(cpu_read16(play::kSetStatLog + 4), kSsPlay);
        EXPECT_EQ(cpu_read16(play::kSetStatLog + 6), play::kOpenedPath);
        EXPECT_EQ(field(6776), 0u) << "a play issued";
        EXPECT_EQ(end.cpu.d[4], 0x4011);
        EXPECT_EQ(end.cpu.a[2], 0xA00020u);
        EXPECT_EQ(end.cpu.a[4], 0xA00040u);
    });
}

// A failing step stops nothing: with no item of the zone's name the
// preparation fails, and the play is still started (on no channel record).
void a_failed_preparation_still_starts_the_play() {
    in_both_modes([](bool interpreted) {
        Generator g(2);
        state(Routine{"start_scene_play_10bd1a"}, {}, g);
        put_stream(g, false, play::kOpenedPath);
        cpu_write32(play::kSetStatLog, 0);
        call_state(kPicture1, kData1, {kPicture2, kData2});
        const Snapshot end = run_call(kStart, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(end.cpu.d[0], 0);
        EXPECT_EQ(call_watch::callees(), (std::vector<uint32_t>{kPlayEntry, kPlayEntry, kPlayEntry, kPlayEntry,
                                                                 kPlayRequest, kPrepare, kStartPlay}));
        EXPECT_EQ(cpu_read32(play::kRecordsSetUp), 0u);
        EXPECT_EQ(cpu_read32(play::kLowest), 0xFFFFFFFFu);
        EXPECT_EQ(cpu_read32(play::kPcb + 8), 0u);
        EXPECT_EQ(cpu_read32(play::kSetStatLog), 1u);
        EXPECT_EQ(field(6396), kHandler);
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "zone_scene_play",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kGameStateEnd},
                     {kItems, kStreamEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kData, kData + 0x1200},
                     {play::kSetStatLog, play::kSetStatLog + 0x48}},
        .kernel = play::kernel_answer,
        .kernel_reset = play::kernel_reset,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"start_scene_play_10bd1a", kStart,
                      [](Generator& g) {
                          Generator::push(g.any());
                          Generator::push(g.any());
                          cpu.d[0] = static_cast<int32_t>(g.any());
                          cpu.d[1] = static_cast<int32_t>(g.any());
                      }}},
        .rounds = 12,
        .sweep_rounds = 1,
        .fatal_is_a_fault = true,
        .cases = {{"SceneRecordAndPlay", scene_record_and_play},
                  {"AFailedPreparationStillStartsThePlay", a_failed_preparation_still_starts_the_play}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace zone_scene_play_table
}  // namespace differential
