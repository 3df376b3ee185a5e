// A five-buffer picture sequence's start and its first play's end of
// record: the record filled, both planes set up invisible with the signal
// instructions in both of plane B's line tables, the first play's five
// picture entries and its palette entry, and at its end of record the
// colours, the ring of three video buffers, the second play's one-shot
// handlers and plane A's fade-in. The callees run as they are (the play
// library on the stream file holding both plays' entries); the table
// watches their calls.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace sequence_play_table {
namespace {

using call_watch::differs;

constexpr uint32_t kHandler = 0x100b6c, kStart = 0x100d68;
constexpr uint32_t kEndFadeOut = 0x100918, kFadeInB = 0x100b24;
constexpr uint32_t kFollowUpFirst = 0x1088b8, kFollowUpThen = 0x108908;
constexpr uint32_t kFirstEntryName = 0x1010d6, kSecondEntryName = 0x1010d2;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kFilledRoutineCell = kModuleA6 - 0x8000 + 0x16BA;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
// The cursor object lies outside the record's area, which is filled with
// random longs: the game never has a cursor whose block pointer and item
// list are noise (a noise block's time base made pointer_object_wait sleep
// billions of times).
constexpr uint32_t kCursor = scene_machine::kCursorObject;
constexpr uint32_t kRecord = 0x23000, kInput = 0x23200, kPalette = 0x23400, kDataEnd = 0x23500;
constexpr uint32_t kContextA = kGameState + 82, kContextB = kGameState + 122;
constexpr uint32_t kPicture1 = 0x400000, kRing1 = kPicture1 + 11760, kRing2 = kPicture1 + 23520;
constexpr uint32_t kPicture2 = 0x410000, kPicture3 = 0x420000, kPicture4 = 0x430000, kPicture5 = 0x440000;
constexpr uint32_t kEntrySize = 94080;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kMemFill = 1,
    kIssueFunction16,
    kSignal,
    kPlaneOrder,
    kPlaneWeight,
    kPlaneImage,
    kCodingMethod,
    kDisplayParams,
    kPlayEntry,
    kPlayRequest,
    kPrepareStream,
    kStartStream,
    kSleep,
    kLoadPalette,
    kPlaneFade,
    kUpdateItem,
    kRecentre,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("mem_fill"), catalogue::entry_of("issue_dc_function16_all"),
         catalogue::entry_of("write_signal_instr"), catalogue::entry_of("write_plane_order_instr"),
         catalogue::entry_of("write_plane_weight_instr"), catalogue::entry_of("write_plane_image_instrs"),
         catalogue::entry_of("write_coding_method_instr"), catalogue::entry_of("write_display_params_instr"),
         catalogue::entry_of("set_play_entry"), catalogue::entry_of("set_play_request"),
         catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("start_stream_play"),
         catalogue::entry_of("sys_f_sleep"), catalogue::entry_of("load_palette_entries"),
         catalogue::entry_of("start_plane_fade"), catalogue::entry_of("pointer_object_update_item"),
         catalogue::entry_of("pointer_object_recentre")},
        error);
}

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint32_t record(uint32_t offset) { return cpu_read32(kRecord + offset); }

void scene(Generator& g, uint16_t a, uint16_t b) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    for (uint32_t at = kContextA; at < kContextB + 40; at += 4) cpu_write32(at, g.any());
    scene_machine::make(kGameState, kCursor);  // the contexts' display record and planes
    put(4, kCursor);
    put(8, 0x33);
    scene_machine::table_sets(kGameState, a, b);
    cpu_write16(kGameState + 80, static_cast<uint16_t>(g.any()));
    for (uint32_t offset : {6396u, 6400u, 6404u, 6408u, 9828u}) put(offset, g.any());
    cpu_write16(kGameState + 9824, static_cast<uint16_t>(g.any()));
    cpu_write16(kGameState + 9826, static_cast<uint16_t>(g.any()));
    put(6780, kInput);
    for (uint32_t at = kRecord; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    Generator::put(kFirstEntryName, "sq1");  // the module's strings
    Generator::put(kSecondEntryName, "sq2");
    scene_machine::stream_file(kGameState + 6222, 1, {"sq1", "sq2"});
}

// A record as the start leaves it, for the handler.
void filled_record() {
    const uint32_t longs[] = {kContextA, kContextB, kPicture1, kRing1, kRing2, kPicture2,
                              kPicture3, kPicture4, kPicture5, kPalette, kFollowUpFirst};
    for (uint32_t k = 0; k < 11; k++) cpu_write32(kRecord + 4 * k, longs[k]);
}

uint32_t fct_a() { return field(16 + 8 * cpu_read16(kGameState + 12)); }
uint32_t fct_b() { return field(32 + 8 * cpu_read16(kGameState + 14)); }
uint32_t lct_a() { return field(20 + 8 * cpu_read16(kGameState + 12)); }
uint32_t lct_b() { return field(36 + 8 * cpu_read16(kGameState + 14)); }
uint32_t lct_b_other() { return field(36 + 8 * (cpu_read16(kGameState + 14) == 0 ? 1 : 0)); }

const std::vector<uint32_t> kStartArguments = {kPicture4, kPicture5, kPicture1, kRing1, kRing2, kPalette, kRecord};

// The record filled over stale contents; plane A shows picture 1 with
// transparent colour 0, plane B picture 2 with its own kept, both at weight
// 0 and invisible; the signal instruction goes into plane B's current line
// table and then its other one, whichever is current; then the first play:
// the palette record alone on the data list, the five pictures on the video
// list (the first with the filled-buffer routine), and its end of record
// handled by sequence_play_handler on the record; two sleeps.
void first_play_set_up_and_started() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t b : {0, 1}) {
            SCOPED_TRACE(b);
            Generator g(21 + b);
            scene(g, static_cast<uint16_t>(1 - b), b);
            const uint32_t transparent_b = cpu_read32(kContextB + 8);
            const uint32_t trigger = field(6404), trigger_argument = field(6408);
            call_watch::clear();
            call_state(kPicture2, kPicture3, kStartArguments);
            const Snapshot end = run_call(kStart, interpreted);
            ASSERT_EQ(end.fatal, "");

            const uint32_t want[] = {kContextA, kContextB, kPicture1, kRing1, kRing2, kPicture2,
                                     kPicture3, kPicture4, kPicture5, kPalette, kFollowUpFirst};
            for (uint32_t k = 0; k < 11; k++) EXPECT_EQ(record(4 * k), want[k]) << "record +" << 4 * k;
            EXPECT_EQ(cpu_read32(kContextA + 8), 0u);
            EXPECT_EQ(cpu_read32(kContextB + 8), transparent_b);
            EXPECT_EQ(cpu_read32(kContextA + 4), kPicture1);
            EXPECT_EQ(cpu_read32(kContextB + 4), kPicture2);
            EXPECT_EQ(cpu_read16(kContextA + 18), 0);
            EXPECT_EQ(cpu_read16(kContextB + 18), 0);
            EXPECT_EQ(cpu_read16(kGameState + 80), 2);
            EXPECT_EQ(field(6396), kHandler);
            EXPECT_EQ(field(6400), kRecord);
            EXPECT_EQ(field(6404), trigger);
            EXPECT_EQ(field(6408), trigger_argument);

            const uint32_t filled = cpu_read32(kFilledRoutineCell);
            const uint32_t gs = kGameState;
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 25u);
            EXPECT_EQ(differs(log[0], kMemFill, kRecord, 0, {44}), "");
            EXPECT_EQ(log[1].who, kIssueFunction16);
            EXPECT_EQ(differs(log[2], kSignal, lct_b(), 1), "");
            EXPECT_EQ(differs(log[3], kSignal, lct_b_other(), 1), "");
            EXPECT_EQ(log[2].d0, b ? 0xB9u : 0xB8u);
            EXPECT_EQ(differs(log[4], kPlaneOrder, 0, fct_a()), "");
            EXPECT_EQ(differs(log[5], kPlaneWeight, lct_a(), 0, {0, gs}), "");
            EXPECT_EQ(differs(log[6], kPlaneWeight, lct_b(), 1, {0, gs}), "");
            EXPECT_EQ(differs(log[7], kPlaneImage, lct_a(), kContextA, {0, gs}), "");
            EXPECT_EQ(differs(log[8], kPlaneImage, lct_b(), kContextB, {0, gs}), "");
            EXPECT_EQ(differs(log[9], kCodingMethod, gs, lct_a(), {3, 5}), "");
            EXPECT_EQ(differs(log[10], kDisplayParams, gs, fct_a(), {1}), "");
            EXPECT_EQ(differs(log[11], kPlayEntry, gs + 5956, 0, {kPalette, 2048, 0, 0}), "");
            EXPECT_EQ(differs(log[12], kPlayEntry, gs + 5648, gs + 5670,
                                   {kPicture1, kEntrySize, filled, kPicture1}), "");
            EXPECT_EQ(differs(log[13], kPlayEntry, gs + 5670, gs + 5692, {kPicture2, kEntrySize, 0, 0}), "");
            EXPECT_EQ(differs(log[14], kPlayEntry, gs + 5692, gs + 5714, {kPicture3, kEntrySize, 0, 0}), "");
            EXPECT_EQ(differs(log[15], kPlayEntry, gs + 5714, gs + 5736, {kPicture4, kEntrySize, 0, 0}), "");
            EXPECT_EQ(differs(log[16], kPlayEntry, gs + 5736, 0, {kPicture5, kEntrySize, 0, 0}), "");
            EXPECT_EQ(differs(log[17], kPlayRequest, gs + 6176, gs + 5648, {0, gs + 5956}), "");
            EXPECT_EQ(differs(log[18], kPrepareStream, gs + 6222, kFirstEntryName), "");
            // Selecting the stream empties the video, audio and data lists.
            EXPECT_EQ(differs(log[19], kMemFill, kModuleA6 - 0x7f6e, 0, {0x80}), "");
            EXPECT_EQ(differs(log[20], kMemFill, kModuleA6 - 0x7eee, 0, {0x40}), "");
            EXPECT_EQ(differs(log[21], kMemFill, kModuleA6 - 0x7eae, 0, {0x80}), "");
            EXPECT_EQ(differs(log[22], kStartStream, gs + 6176, 1), "");
            EXPECT_EQ(differs(log[23], kSleep, 0, log[23].d1), "");
            EXPECT_EQ(differs(log[24], kSleep, 1, log[24].d1), "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u) << "the last sleep's, slept whole";
            // The first play: the file at "sq1"'s first sector, started with
            // its channel.
            ASSERT_EQ(scene_machine::system_calls_of(scene_machine::kSeek).size(), 1u);
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSeek)[0].d[1], 100u * 2048);
            EXPECT_EQ(cpu_read32(scene_machine::kPlayControlBlock + 8), 1u);
            for (int r = 4; r <= 7; r++) EXPECT_EQ(end.cpu.d[r], (r << 12) | 0x11) << "D" << r;
            for (int r = 0; r <= 4; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
        }
    });
}

// At the first play's end of record: colours 0-127 from the palette record
// into both current FCTs, the video list a ring of three (ring 1, ring 2,
// picture 1, each with the filled-buffer routine), no audio or data list,
// the second play's end of record and trigger armed on the record, the
// follow-up routine changed, the second play started, plane A faded in by
// 2 per field, the skip state set, the pointer recentred (its wait for the
// pointer service one sleep of a tick) and the input object's long +26 the
// address data+0x0FF0.
void handler_starts_the_ring_play() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t a : {0, 1}) {
            SCOPED_TRACE(a);
            Generator g(23 + a);
            scene(g, a, static_cast<uint16_t>(1 - a));
            filled_record();
            call_watch::clear();
            call_state(0x00FE0001, kRecord);
            const Snapshot end = run_call(kHandler, interpreted);
            ASSERT_EQ(end.fatal, "");

            const uint32_t filled = cpu_read32(kFilledRoutineCell);
            const uint32_t gs = kGameState;
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 17u);
            EXPECT_EQ(differs(log[0], kLoadPalette, 0x33, fct_a(), {fct_b(), 0, 128, kPalette + 4}), "");
            EXPECT_EQ(differs(log[1], kPlayEntry, gs + 5648, gs + 5670, {kRing1, kEntrySize, filled, kRing1}),
                      "");
            EXPECT_EQ(differs(log[2], kPlayEntry, gs + 5670, gs + 5692, {kRing2, kEntrySize, filled, kRing2}),
                      "");
            EXPECT_EQ(differs(log[3], kPlayEntry, gs + 5692, gs + 5648,
                                   {kPicture1, kEntrySize, filled, kPicture1}), "");
            EXPECT_EQ(differs(log[4], kPlayRequest, gs + 6176, gs + 5648, {0, 0}), "");
            EXPECT_EQ(differs(log[5], kPrepareStream, gs + 6222, kSecondEntryName), "");
            for (size_t k = 6; k < 9; k++) EXPECT_EQ(log[k].who, kMemFill) << "the lists emptied";
            EXPECT_EQ(differs(log[9], kStartStream, gs + 6176, 1), "");
            EXPECT_EQ(log[10].who, kSleep);
            EXPECT_EQ(log[10].d0, 0u);
            EXPECT_EQ(log[11].who, kSleep);
            EXPECT_EQ(log[11].d0, 1u);
            EXPECT_EQ(differs(log[12], kPlaneFade, kContextA, 0, {63, 0, 0, 0, 2}), "");
            EXPECT_EQ(differs(log[13], kPlaneWeight, lct_a(), 0, {0, gs}), "") << "the fade's start weight";
            EXPECT_EQ(differs(log[14], kUpdateItem, kCursor, kInput, {0}), "");
            EXPECT_EQ(differs(log[15], kRecentre, kCursor, log[15].d1), "");
            EXPECT_EQ(differs(log[16], kSleep, 1, log[16].d1), "") << "the recentring's wait, answered in a tick";

            EXPECT_EQ(field(6396), kEndFadeOut);
            EXPECT_EQ(field(6400), kRecord);
            EXPECT_EQ(field(6404), kFadeInB);
            EXPECT_EQ(field(6408), kRecord);
            EXPECT_EQ(record(40), kFollowUpThen);
            EXPECT_EQ(cpu_read16(kGameState + 9824), 0);
            EXPECT_EQ(cpu_read16(kGameState + 9826), 1);
            EXPECT_EQ(field(9828), kFollowUpFirst);
            EXPECT_EQ(cpu_read32(kInput + 26), 0x140FF0u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u) << "the recentring's";
            EXPECT_EQ(cpu_read8(scene_machine::kCursorBlock) & 0x80u, 0u) << "the pointer no longer busy";
            ASSERT_EQ(scene_machine::system_calls_of(scene_machine::kSeek).size(), 1u);
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSeek)[0].d[1], 110u * 2048) << "\"sq2\"";
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[1], 0xA00010u);
        }
    });
}

void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)));
    if (g.below(3) == 0) scene_machine::stream_file(kGameState + 6222, 1, {"sq2"});
}

void start_arguments(Generator& g) {
    for (int k = 6; k >= 0; k--) g.push(k == 6 ? kRecord : g.any());
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.any());
}

// The record as the start leaves it (the fades need its contexts), the
// palette at times somewhere else.
void handler_arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(kRecord);
    filled_record();
    if (g.below(2)) cpu_write32(kRecord + 36, kRecord + 0x80);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "sequence_play",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kDataEnd},
                                             {kFilledRoutineCell - 2, kFilledRoutineCell + 4}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"sequence_play_handler", kHandler, handler_arguments},
                     {"start_five_buffer_sequence_play", kStart, start_arguments}},
        .rounds = 15,
        .sweep_rounds = 2,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"FirstPlaySetUpAndStarted", first_play_set_up_and_started},
                  {"HandlerStartsTheRingPlay", handler_starts_the_ring_play}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace sequence_play_table
}  // namespace differential
