// Picture scenes: the directory load with both planes prepared, the play
// of the scene's data sector and pictures, the ring play with its palette
// and fade-in, and the trigger's cross-fade. The callees run as they are
// (the play library on the two stream files holding the scene's entries);
// the table watches their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace picture_scene_table {
namespace {

using call_watch::differs;

constexpr uint32_t kTriggerFade = 0x10c198, kRingPlay = 0x10c1d2, kPicturesPlay = 0x10c3c2,
                   kWithPicture = 0x10c4ba;
constexpr uint32_t kShowBuffer = 0x10e580, kRingScene = 0x1088b8, kResumeSequence = 0x10884a;
constexpr uint32_t kRingName = 0x10c66c, kPicturesName = 0x10c671, kDirectoryName = 0x10c678;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kRingHandlerCell = kModuleA6 - 0x8000 + 0x1A98, kPointerData = kModuleA6 - 0x8000 + 0xFF0;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kRecord = 0x23000, kInput = 0x23100, kCursor = 0x23180, kRecordsEnd = 0x23200;
constexpr uint32_t kVideoPath = 0x31;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kMemFill = 1,
    kIssueFunction16,
    kSignal,
    kPlaneWeight,
    kPlaneImage,
    kCodingMethod,
    kDisplayParams,
    kPlayFile,
    kPlayEntry,
    kPlayRequest,
    kPrepareStream,
    kStartStream,
    kLoadPalette,
    kPlaneFade,
    kUpdateItem,
    kRecentre,
    kFadeBoth,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("mem_fill"), catalogue::entry_of("issue_dc_function16_all"),
         catalogue::entry_of("write_signal_instr"), catalogue::entry_of("write_plane_weight_instr"),
         catalogue::entry_of("write_plane_image_instrs"), catalogue::entry_of("write_coding_method_instr"),
         catalogue::entry_of("write_display_params_instr"), catalogue::entry_of("play_disc_file_with_handler"),
         catalogue::entry_of("set_play_entry"), catalogue::entry_of("set_play_request"),
         catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("start_stream_play"),
         catalogue::entry_of("load_palette_entries"), catalogue::entry_of("start_plane_fade"),
         catalogue::entry_of("pointer_object_update_item"), catalogue::entry_of("pointer_object_recentre"),
         catalogue::entry_of("fade_both_planes")},
        error);
}

// The calls of the play library's preparation: its three lists emptied.
void expect_lists_emptied(const std::vector<call_watch::Call>& log, size_t at) {
    ASSERT_GE(log.size(), at + 3);
    EXPECT_EQ(differs(log[at], kMemFill, kModuleA6 - 0x7f6e, 0, {0x80}), "");
    EXPECT_EQ(differs(log[at + 1], kMemFill, kModuleA6 - 0x7eee, 0, {0x40}), "");
    EXPECT_EQ(differs(log[at + 2], kMemFill, kModuleA6 - 0x7eae, 0, {0x80}), "");
}

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint32_t g(uint32_t offset) { return kGameState + offset; }
uint32_t record(uint32_t offset) { return cpu_read32(kRecord + offset); }

// Each table identifier a value of its own: FCT 0x0F00nn, LCT 0x0100nn,
// nn its offset.
void tables() {
    for (uint32_t i = 0; i < 2; i++) {
        put(16 + 8 * i, 0x0F0010 + 8 * i);
        put(20 + 8 * i, 0x010014 + 8 * i);
        put(32 + 8 * i, 0x0F0020 + 8 * i);
        put(36 + 8 * i, 0x010024 + 8 * i);
    }
}

// GameState and the records random on the machine, the pointers in place;
// the first stream file with the scene directory's entry, the second with
// the pictures' and the ring's.
void game(Generator& gen) {
    for (uint32_t p = kGameState; p < kRecordsEnd; p += 4) cpu_write32(p, gen.any());
    scene_machine::make(kGameState, kCursor);
    put(8, kVideoPath);
    tables();
    put16(12, static_cast<uint16_t>(gen.below(2)));
    put16(14, static_cast<uint16_t>(gen.below(2)));
    put(4, kCursor);
    put(6780, kInput);
    Generator::put(kRingName, "ring");  // the module's strings
    Generator::put(kPicturesName, "intro");
    Generator::put(kDirectoryName, "sdir1");
    scene_machine::stream_file(g(6188), 0, {"intro", "sdir1"});
    scene_machine::stream_file(g(6222), 1, {"ring", "intro"});
}

// The scene record as the first step leaves it.
void scene_record() {
    cpu_write32(kRecord, g(82));
    cpu_write32(kRecord + 4, g(122));
    for (uint32_t k = 2; k < 6; k++) cpu_write32(kRecord + 4 * k, 0x00500000 + 0x20000 * k);
    cpu_write32(kRecord + 36, 0x00600000);
    cpu_write32(kRecord + 40, kRingScene);
}

Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted, const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// The first step: the record cleared and filled, plane A's context without
// transparent colour, both planes at weight 0 showing their pictures, the
// signal in both of plane B's line tables (table m and the other one: 1
// for m = 0, else 0), the codings 3 and 5 and the display parameters in
// plane A's current tables, and the directory of the second stream file
// loaded with the pictures' play to follow.
void first_step_prepares_both_planes() {
    struct Sets {
        uint16_t k, m;
        uint32_t other_b;  // the offset of plane B's other LCT
    };
    const Sets sets[] = {{0, 0, 44}, {1, 1, 36}, {0, 1, 36}, {1, 7, 36}};
    in_both_modes([&](bool interpreted) {
        for (const Sets& s : sets) {
            SCOPED_TRACE(s.k * 16 + s.m);
            Generator gen(11);
            game(gen);
            put16(12, s.k);
            put16(14, s.m);
            constexpr uint32_t kPictureA = 0x00510000, kPictureB = 0x00520000, kRing1 = 0x00530000,
                               kRing2 = 0x00540000, kData = 0x00550000;
            call_watch::clear();
            const Snapshot end =
                run(kWithPicture, kPictureB, kPictureA, interpreted, {kRing1, kRing2, kData, kRecord});
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 18u);
            const uint32_t a_lct = 0x010014 + 8 * s.k, a_fct = 0x0F0010 + 8 * s.k;
            const uint32_t b_lct = 0x010024 + 8 * (s.m == 7 ? 0 : s.m);  // index 7 reads past the sets
            EXPECT_EQ(differs(log[0], kMemFill, kRecord, 0, {44}), "");
            EXPECT_EQ(log[1].who, kIssueFunction16);
            if (s.m != 7) { EXPECT_EQ(differs(log[2], kSignal, b_lct, 1), ""); }
            EXPECT_EQ(differs(log[3], kSignal, field(s.other_b), 1), "");
            EXPECT_EQ(differs(log[4], kPlaneWeight, a_lct, 0, {0, kGameState}), "");
            EXPECT_EQ(log[5].who, kPlaneWeight);
            EXPECT_EQ(log[5].d1, 1u);
            EXPECT_EQ(differs(log[6], kPlaneImage, a_lct, g(82), {0, kGameState}), "");
            EXPECT_EQ(log[7].who, kPlaneImage);
            EXPECT_EQ(log[7].d1, g(122));
            EXPECT_EQ(differs(log[8], kCodingMethod, kGameState, a_lct, {3, 5}), "");
            EXPECT_EQ(differs(log[9], kDisplayParams, kGameState, a_fct, {1}), "");
            EXPECT_EQ(differs(log[10], kPlayFile, field(6432), kDirectoryName, {g(6222), kPicturesPlay, kRecord}), "");
            // The directory's play: its buffer the only data list, the first
            // file's "sdir1" (its second item) started.
            EXPECT_EQ(differs(log[11], kPlayEntry, g(5956), 0, {field(6432), 10240, 0, 0}), "");
            EXPECT_EQ(differs(log[12], kPlayRequest, g(6176), 0, {0, g(5956)}), "");
            EXPECT_EQ(differs(log[13], kPrepareStream, g(6188), kDirectoryName), "");
            expect_lists_emptied(log, 14);
            EXPECT_EQ(differs(log[17], kStartStream, g(6176), 1), "");
            EXPECT_EQ(cpu_read32(scene_machine::kPlayControlBlock + 8), 2u);
            if (s.m != 7) {
                EXPECT_EQ(log[5].d0, b_lct);
                EXPECT_EQ(log[7].d0, b_lct);
            }
            const uint32_t filled[][2] = {{0, g(82)},     {4, g(122)},   {8, kPictureA},  {12, kRing1},
                                          {16, kRing2},   {20, kPictureB}, {36, kData}, {40, kRingScene}};
            for (const auto& f : filled) EXPECT_EQ(record(f[0]), f[1]) << f[0];
            EXPECT_EQ(field(82 + 8), 0u);
            EXPECT_EQ(field(82 + 4), kPictureA);
            EXPECT_EQ(field(122 + 4), kPictureB);
            EXPECT_EQ(cpu_read16(g(82 + 18)), 0);
            EXPECT_EQ(cpu_read16(g(122 + 18)), 0);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u) << "the play started";
            for (const int a : {0, 2, 3, 4, 5}) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
            EXPECT_EQ(end.cpu.a[7], kStackTop - 16);
        }
    });
}

// The second step: the data sector into the record's data buffer, plane
// A's picture shown as it fills and plane B's after it, with the ring
// play to follow; whether the file holds the pictures or not, the play
// starts.
void second_step_plays_the_pictures() {
    in_both_modes([](bool interpreted) {
        for (const bool found : {true, false}) {
            SCOPED_TRACE(found);
            Generator gen(21);
            game(gen);
            scene_record();
            if (!found) scene_machine::stream_file(g(6222), 1, {"ring"});
            call_watch::clear();
            const Snapshot end = run(kPicturesPlay, 0xFB100003, kRecord, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 9u);
            EXPECT_EQ(differs(log[0], kPlayEntry, g(5956), 0, {record(36), 2048, 0, 0}), "");
            EXPECT_EQ(differs(log[1], kPlayEntry, g(5648), g(5670),
                                   {record(8), 94080, kShowBuffer, record(8)}),
                      "");
            EXPECT_EQ(differs(log[2], kPlayEntry, g(5670), 0, {record(20), 94080, 0, 0}), "");
            EXPECT_EQ(differs(log[3], kPlayRequest, g(6176), g(5648), {0, g(5956)}), "");
            EXPECT_EQ(differs(log[4], kPrepareStream, g(6222), kPicturesName), "");
            expect_lists_emptied(log, 5);
            EXPECT_EQ(differs(log[8], kStartStream, g(6176), 1), "");
            EXPECT_EQ(field(6396), kRingPlay);
            EXPECT_EQ(field(6400), kRecord);
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSeek).size(), found ? 1u : 0u);
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), 1u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
            for (const int a : {0, 1, 5}) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
        }
    });
}

// The third step: the palette after the data sector's first long into
// plane A's and plane B's current FCTs, the ring of three buffers each
// shown as it fills, the module's ring handler (data+0x1A98, 0 too) and the
// trigger fade with the record, plane A faded in, the play skippable with
// the ring scene as successor (its argument untouched; a stop pending
// before is cleared), the pointer given back and the screen's pointer data.
void third_step_plays_the_ring() {
    struct Case {
        uint16_t k, m, stop;
        uint32_t ring_handler;
    };
    const Case cases[] = {{0, 0, 0, 0x10e6c0}, {1, 1, 1, 0}, {1, 0, 0xFFFF, 0x10e6c0}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.k * 16 + c.m);
            Generator gen(31);
            game(gen);
            scene_record();
            put16(12, c.k);
            put16(14, c.m);
            put16(9824, c.stop);
            const uint32_t successor_argument = field(9832);
            cpu_write32(kRingHandlerCell, c.ring_handler);
            call_watch::clear();
            const Snapshot end = run(kRingPlay, 0xFB100004, kRecord, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 14u);
            EXPECT_EQ(differs(log[0], kLoadPalette, kVideoPath, 0x0F0010 + 8 * c.k,
                              {static_cast<uint32_t>(0x0F0020 + 8 * c.m), 0, 128, 0x00600004}),
                      "");
            const uint32_t ring[][3] = {{5648, 5670, 12}, {5670, 5692, 16}, {5692, 5648, 8}};
            for (int e = 0; e < 3; e++) {
                const uint32_t buffer = record(ring[e][2]);
                EXPECT_EQ(differs(log[1 + e], kPlayEntry, g(ring[e][0]), g(ring[e][1]), {buffer, 94080, kShowBuffer, buffer}),
                          "")
                    << e;
            }
            EXPECT_EQ(differs(log[4], kPlayRequest, g(6176), g(5648), {0, 0}), "");
            EXPECT_EQ(differs(log[5], kPrepareStream, g(6222), kRingName), "");
            expect_lists_emptied(log, 6);
            EXPECT_EQ(differs(log[9], kStartStream, g(6176), 1), "");
            EXPECT_EQ(differs(log[10], kPlaneFade, g(82), 0, {63, 0, 0, 0, 15}), "");
            EXPECT_EQ(differs(log[11], kPlaneWeight, 0x010014 + 8 * c.k, 0, {0, kGameState}), "") << "its start weight";
            EXPECT_EQ(differs(log[12], kUpdateItem, kCursor, kInput, {0}), "");
            EXPECT_EQ(differs(log[13], kRecentre, kCursor, kInput), "");
            EXPECT_EQ(cpu_read8(scene_machine::kCursorBlock) & 0x80u, 0u) << "the pointer no longer busy";
            EXPECT_EQ(field(6396), c.ring_handler);
            EXPECT_EQ(field(6400), kRecord);
            EXPECT_EQ(field(6404), kTriggerFade);
            EXPECT_EQ(field(6408), kRecord);
            EXPECT_EQ(record(40), kResumeSequence);
            EXPECT_EQ(cpu_read16(g(9824)), 0);
            EXPECT_EQ(cpu_read16(g(9826)), 1);
            EXPECT_EQ(field(9828), kRingScene);
            EXPECT_EQ(field(9832), successor_argument);
            EXPECT_EQ(cpu_read32(kInput + 26), kPointerData);
            for (const int a : {0, 1, 5}) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
        }
    });
}

// The trigger: plane A fades out and plane B in, a step a field, with no
// completion; nothing while a stop is pending.
void trigger_cross_fades_unless_stopping() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t stop : {0, 1, 0x8000}) {
            SCOPED_TRACE(stop);
            Generator gen(41);
            game(gen);
            scene_record();
            put16(9824, stop);
            call_watch::clear();
            const Snapshot end = run(kTriggerFade, 0xFB210005, kRecord, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            if (stop) {
                EXPECT_TRUE(log.empty());
            } else {
                // The cross-fade: A out from 63, B in from 0, a step a field.
                ASSERT_EQ(log.size(), 5u);
                EXPECT_EQ(differs(log[0], kFadeBoth, g(82), g(122), {1, 0, 0}), "");
                EXPECT_EQ(differs(log[1], kPlaneFade, g(82), 63, {0, 0, 0, 2, 1}), "");
                EXPECT_EQ(log[3].who, kPlaneFade);
                EXPECT_EQ(log[3].d0, g(122));
            }
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[5], 0xA00050u);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

// The sets, the stop word, the record and the callees' answers drawn for
// each round.
void state(const Routine&, const Round&, Generator& gen) {
    game(gen);
    if (gen.below(2)) scene_record();
    // The contexts the fades work on, in any case.
    cpu_write32(kRecord, g(82));
    cpu_write32(kRecord + 4, g(122));
    put16(9824, static_cast<uint16_t>(gen.below(2) ? 0 : gen.any()));
    if (gen.below(3) == 0) scene_machine::stream_file(g(6222), 1, {"ring"});
}

void tag_and_record(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(kRecord);
}

void pictures_and_buffers(Generator& gen) {
    Generator::push(kRecord);
    for (int k = 0; k < 3; k++) Generator::push(gen.any());
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.any());
}


}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "picture_scene",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kRecordsEnd},
                                             {scene_machine::kData, scene_machine::kData + 0x1B00}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"scene_trigger_fade_10c198", kTriggerFade, tag_and_record},
                     {"start_scene_play_10c198", kRingPlay, tag_and_record},
                     {"play_scene_pictures_10c3c2", kPicturesPlay, tag_and_record},
                     {"play_scene_with_picture_10c4ba", kWithPicture, pictures_and_buffers}},
        .rounds = 8,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"FirstStepPreparesBothPlanes", first_step_prepares_both_planes},
                  {"SecondStepPlaysThePictures", second_step_plays_the_pictures},
                  {"ThirdStepPlaysTheRing", third_step_plays_the_ring},
                  {"TriggerCrossFadesUnlessStopping", trigger_cross_fades_unless_stopping}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace picture_scene_table
}  // namespace differential
