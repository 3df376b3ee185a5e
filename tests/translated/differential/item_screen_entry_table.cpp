// The item screen opened: the record placed inside plane B's picture buffer
// and filled, the timer's signal group routed to the page's pointer
// polling, and the item screen's entry streamed into the record's buffers.
// The callees run as they are (the play library on a stream file holding
// the entry, the signal groups, the deferred-call queue); the table watches
// their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/item_screen_game.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace item_screen_entry_table {
namespace {

using namespace item_screen_game;
using call_watch::differs;

constexpr uint32_t kStart = 0x10a93e, kOpen = 0x10ab30, kEnter = 0x10ac48;
constexpr uint32_t kPlayHandler = 0x10a876, kPollPointer = 0x109f08, kEntryName = 0x10aecd;
constexpr uint32_t kSignalGroup = 0x00000305;
constexpr uint32_t kOldHandler = 0x10f000;  // the group's handler before the screen (never run here)

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kMemFill = 1,
    kSignalGroupHandler,
    kPost,
    kPlayEntry,
    kPlayRequest,
    kServiceLeave,
    kPrepareStream,
    kStartStream,
    kSleep,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("mem_fill"), catalogue::entry_of("set_signal_group_handler"),
         catalogue::entry_of("post_deferred_call"), catalogue::entry_of("set_play_entry"),
         catalogue::entry_of("set_play_request"), catalogue::entry_of("video_service_leave"),
         catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("start_stream_play"),
         catalogue::entry_of("sys_f_sleep")},
        error);
}

// The item machine with the timer's signal group (three entries, two on
// its default handler), the module's entry name, and the first stream
// file holding the item screen's entry as its second item.
void entry_machine(Generator& gen) {
    item_machine(gen);
    cpu_write32(kTimer + 48, kSignalGroup);
    scene_machine::signal_group(kSignalGroup, 3, kOldHandler, 0x4444);
    Generator::put(kEntryName, "itemsc");  // the module's string
    scene_machine::stream_file(g(6188), 0, {"mark", "itemsc"});
}

// The record placed at plane B's buffer + 65856 and filled from the
// buffers of GameState; data+0x2C names it before it is cleared; the timer's
// group goes to poll_item_pointer with the record, posted; the play is
// posted with enter_item_screen's own D1. Only the fields the opening
// writes change: mem_fill clears the record first.
void entering_fills_the_record() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t argument : {kPlayHandler, 0u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(argument);
            Generator gen(11);
            entry_machine(gen);
            const uint32_t at = kPlaneB + 65856;
            for (uint32_t p = at; p < at + 230; p++) cpu_write8(p, 0xA5);  // another page's bytes
            cpu_write32(kItemRecordCell, 0x12345678);
            call_watch::clear();
            call_state(0x5555, argument);
            const Snapshot end = run_call(kEnter, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 3u);
            EXPECT_EQ(differs(log[0], kMemFill, at, 0, {230}), "");
            EXPECT_EQ(differs(log[1], kSignalGroupHandler, kSignalGroup, kPollPointer, {at, 0}), "");
            EXPECT_EQ(differs(log[2], kPost, 0, kStart, {argument}), "");
            EXPECT_EQ(cpu_read32(kItemRecordCell), at);
            struct Field {
                uint32_t offset, value;
            };
            const Field longs[] = {{0, buffer(162)},          {4, kPlaneB},           {8, kPlaneB + 23520},
                                   {20, field(6802)},         {24, buffer(4796)},     {28, buffer(4796) + 23520},
                                   {36, buffer(162)},         {76, kPlaneB},          {116, kPlaneB + 28224},
                                   {156, kPlaneB + 47040},    {200, kSignalGroup},    {204, 0}};
            for (const Field& f : longs) EXPECT_EQ(cpu_read32(at + f.offset), f.value) << f.offset;
            const Field words[] = {{46, 384}, {86, 196}, {126, 88}, {166, 128}, {196, 0}, {198, 0}, {208, 0}};
            for (const Field& f : words) EXPECT_EQ(cpu_read16(at + f.offset), f.value) << f.offset;
            for (uint32_t offset = 192; offset < 230; offset++)
                if (offset < 200 || offset >= 204) { EXPECT_EQ(cpu_read8(at + offset), 0u) << offset; }
            // The group's default and the entries that had it now poll the
            // pointer with the record, not at once; the entry with a
            // handler of its own keeps it.
            for (uint32_t entry : {scene_machine::kSignalGroup + 8, scene_machine::kSignalGroup + 18,
                                   scene_machine::kSignalGroup + 28}) {
                EXPECT_EQ(cpu_read32(entry), kPollPointer) << entry;
                EXPECT_EQ(cpu_read32(entry + 4), at) << entry;
                EXPECT_EQ(cpu_read8(entry + 8), 0u) << entry;
            }
            EXPECT_EQ(cpu_read32(scene_machine::kSignalGroup + 38), kOldHandler + 2);
            // The play's start queued: one call {0, start_item_screen_play, argument}.
            EXPECT_EQ(cpu_read32(kModuleA6 - 0x6a5e), 1u);
            EXPECT_EQ(cpu_read32(scene_machine::kQueueRing), 0u);
            EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), kStart);
            EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 8), argument);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The play: six picture entries of 94080 bytes (plane B's, +28, +24, plane
// A's, +116, +156) and two data entries of 2048 (+20, then the tree at +8),
// each chain ending in 0; one request with both chains; the handler with
// argument 0; the display service left, the timer's word +20 cleared, the
// entry prepared and one record started; then two sleeps.
void start_plays_the_entry() {
    in_both_modes([](bool interpreted) {
        Generator gen(21);
        entry_machine(gen);
        for (const uint32_t offset : {0u, 4u, 8u, 20u, 24u, 28u, 116u, 156u}) cpu_write32(kItemRecord + offset, buffer(offset + 0x1000));
        cpu_write16(kTimer + 20, 0xBEEF);
        call_watch::clear();
        call_state(0x1234, 0x5678);
        const Snapshot end = run_call(kStart, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 17u);
        struct Entry {
            uint32_t entry, next, offset, size;
        };
        const Entry entries[] = {{5648, 5670, 4, 94080},   {5670, 5692, 28, 94080}, {5692, 5714, 24, 94080},
                                 {5714, 5736, 0, 94080},   {5736, 5758, 116, 94080}, {5758, 0, 156, 94080},
                                 {5956, 5978, 20, 2048},   {5978, 0, 8, 2048}};
        for (size_t k = 0; k < 8; k++) {
            const Entry& e = entries[k];
            EXPECT_EQ(differs(log[k], kPlayEntry, g(e.entry), e.next ? g(e.next) : 0,
                              {buffer(e.offset + 0x1000), e.size, 0, 0}),
                      "")
                << k;
            // The entry's record: next, buffer, size, no routine.
            EXPECT_EQ(cpu_read32(g(e.entry)), e.next ? g(e.next) : 0) << k;
            EXPECT_EQ(cpu_read32(g(e.entry) + 4), buffer(e.offset + 0x1000)) << k;
            EXPECT_EQ(cpu_read32(g(e.entry) + 8), e.size) << k;
            EXPECT_EQ(cpu_read32(g(e.entry) + 12), 0u) << k;
        }
        EXPECT_EQ(differs(log[8], kPlayRequest, g(6176), g(5648), {0, g(5956)}), "");
        EXPECT_EQ(log[9].who, kServiceLeave);
        EXPECT_EQ(differs(log[10], kPrepareStream, g(6188), kEntryName), "");
        // Selecting the stream empties the video, audio and data lists.
        EXPECT_EQ(differs(log[11], kMemFill, kModuleA6 - 0x7f6e, 0, {0x80}), "");
        EXPECT_EQ(differs(log[12], kMemFill, kModuleA6 - 0x7eee, 0, {0x40}), "");
        EXPECT_EQ(differs(log[13], kMemFill, kModuleA6 - 0x7eae, 0, {0x80}), "");
        EXPECT_EQ(differs(log[14], kStartStream, g(6176), 1), "");
        EXPECT_EQ(differs(log[15], kSleep, 0, 1), "");
        EXPECT_EQ(differs(log[16], kSleep, 1, 1), "");
        EXPECT_EQ(field(6396), kPlayHandler);
        EXPECT_EQ(field(6400), 0u);
        EXPECT_EQ(cpu_read16(kTimer + 20), 0u);
        // The file at the entry's first sector (the second item: 110), the
        // play started on its channel with one record, then the sleeps.
        const std::vector<scene_machine::SystemCall> calls = scene_machine::system_calls();
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[0].code, scene_machine::kSeek);
        EXPECT_EQ(calls[0].d[1], 110u * 2048);
        EXPECT_EQ(calls[1].code, scene_machine::kSetStt);
        EXPECT_EQ(calls[1].d[1] & 0xFFFF, 0x2Du) << "SS_Play";
        EXPECT_EQ(cpu_read32(scene_machine::kPlayControlBlock + 4), 1u);
        EXPECT_EQ(cpu_read32(scene_machine::kPlayControlBlock + 8), 2u) << "channel 1";
        EXPECT_EQ(calls[2].code, scene_machine::kSleep);
        EXPECT_EQ(calls[3].code, scene_machine::kSleep);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[1], 0xA00010u);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    entry_machine(gen);
    if (gen.below(3) == 0) scene_machine::stream_file(g(6188), 0, {"mark"});  // no such entry
    if (gen.below(4) == 0) cpu_write32(kTimer + 48, 0x0A00 + gen.below(0x100));  // a group that is not there
}

void tag_and_argument(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.below(2) ? kPlayHandler : gen.any());
}

// The buffers and the record's place as enter_item_screen passes them.
void buffers(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.any());
    const uint32_t stacked[] = {gen.any(), gen.any(), gen.any(), gen.any(), gen.any(), gen.any(), kItemRecord, gen.any()};
    for (int k = 7; k >= 0; k--) Generator::push(stacked[k]);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "item_screen_entry",
        .compared = item_machine_compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"start_item_screen_play", kStart, tag_and_argument},
                     {"open_item_screen", kOpen, buffers},
                     {"enter_item_screen", kEnter, tag_and_argument}},
        .rounds = 8,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"EnteringFillsTheRecord", entering_fills_the_record},
                  {"StartPlaysTheEntry", start_plays_the_entry}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace item_screen_entry_table
}  // namespace differential
