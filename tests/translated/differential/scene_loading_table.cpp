// The scene load: the play of the scene's main record into the game's
// buffers with load_scene_sequence as its handler; the scene rebuilt from
// what arrived and its display instructions written for both planes; the
// three stream directories played in turn, each step handing the next one
// on; and the scene change posted with the scene's name. The callees run
// as they are on a scene as the main record's play leaves it (the resource
// tree with the player's, the palettes', the effects' and the pickups'
// entries, the offset tables, the object pool, stream file 0 with the
// scene's records) on the scene machine's kernel, queue and display; the
// table watches their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace scene_loading_table {
namespace {

using call_watch::Call;
using call_watch::differs;

constexpr uint32_t kFinish = 0x10849e, kStep3 = 0x1084ca, kStep2 = 0x108504, kLoadScene = 0x108550,
                   kStartPlay = 0x1089d4, kChangeScene = 0x1022c0;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kOptions = kData + 0x11BA, kRandomNames = kData + 0x0DE6;
constexpr uint32_t kQueueCapacity = kModuleA6 - 0x6a6a;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kList = 0x23000, kPool = 0x23040, kActor = 0x23140, kType = 0x23180, kAnims = 0x23200,
                   kTree = 0x23440, kBlocks = 0x23600, kPaletteA = 0x23700, kPaletteB = 0x23720,
                   kEffectTable = 0x23740, kPickup = 0x23760, kPickupAnim = 0x237A0, kOffsetTables = 0x23800,
                   kSoundMap = 0x23840, kInput = 0x23880, kNames = 0x23900, kDataEnd = 0x23A00;
constexpr uint32_t kPoolRecords = 4, kAnimCount = 8;
constexpr uint32_t kAudioPath = 0x44;
constexpr uint32_t kPictureA = 0x400000;
// The module's names of the records played here and of the tree's entries.
constexpr uint32_t kSceneRecord = 0x108ccb, kDir2 = 0x108cb3, kDir4 = 0x108cae, kDir3 = 0x108ca9;
struct Name {
    uint32_t at;
    const char* text;
};
constexpr Name kModuleNames[] = {{0x1025e7, "pal_a"},  {0x1025ed, "pal_b"},  {0x102d34, "pickup"},
                                 {0x102d3d, "pickanim"}, {0x1059dc, "player"}, {0x1059e5, "ptype"},
                                 {0x1059ee, "panims"}, {0x107f30, "effect"}, {kDir3, "dir3"},
                                 {kDir4, "dir4"},      {kDir2, "dir2"},      {kSceneRecord, "scene"}};

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kAttenuation = 1,
    kObjectPool,
    kPaletteTables,
    kStatusDisplay,
    kPlayerActor,
    kSoundMapCoding,
    kEffectLookup,
    kSceneEntries,
    kSlot54Table,
    kSlotTable,
    kIssueFunction16,
    kSignal,
    kPlaneOrder,
    kPlaneImage,
    kCodingMethod,
    kPlaneWeight,
    kTransparency,
    kRandomSceneName,
    kPlayFile,
    kPlayEntry,
    kPlayRequest,
    kPrepareStream,
    kStartStream,
    kPost,
};

bool ready(std::string& error) {
    return scene_machine::watch(
        {catalogue::entry_of("drv_sc_atten"), catalogue::entry_of("init_object_pool"),
         catalogue::entry_of("find_palette_tables"), catalogue::entry_of("setup_status_display"),
         catalogue::entry_of("setup_player_actor"), catalogue::entry_of("set_sound_map_coding"),
         catalogue::entry_of("find_effect_table"), catalogue::entry_of("lookup_scene_entries"),
         catalogue::entry_of("reset_slot54_table"), catalogue::entry_of("reset_slot_table"),
         catalogue::entry_of("issue_dc_function16_all"), catalogue::entry_of("write_signal_instr"),
         catalogue::entry_of("write_plane_order_instr"), catalogue::entry_of("write_plane_image_instrs"),
         catalogue::entry_of("write_coding_method_instr"), catalogue::entry_of("write_plane_weight_instr"),
         catalogue::entry_of("write_transparency_instr"), catalogue::entry_of("pick_random_scene_name"),
         catalogue::entry_of("play_disc_file_with_handler"), catalogue::entry_of("set_play_entry"),
         catalogue::entry_of("set_play_request"), catalogue::entry_of("prepare_stream_play"),
         catalogue::entry_of("start_stream_play"), catalogue::entry_of("post_deferred_call")},
        error);
}

// The watched calls of the routine itself: those a directory play makes
// inside it come after its entry and are left out.
std::vector<Call> calls() { return call_watch::calls_until(kPlayFile); }

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint16_t field16(uint32_t offset) { return cpu_read16(kGameState + offset); }
uint32_t at(uint32_t offset) { return kGameState + offset; }
uint32_t anim(uint32_t n) { return kAnims + 72 * n; }

// The player's animation blocks as loaded (every link an offset from its
// table): the top table with one table of two sets of three images.
void animation_blocks() {
    const uint32_t second = kBlocks + 0x20;
    cpu_write32(kBlocks, 1);
    cpu_write32(kBlocks + 8, second - kBlocks);
    cpu_write32(second, 2);
    for (uint32_t j = 0; j < 2; j++) {
        const uint32_t set = kBlocks + 0x40 + 0x40 * j;
        cpu_write32(second + 8 + 4 * j, set - second);
        cpu_write32(set, 3);
        for (uint32_t n = 0; n < 3; n++) cpu_write32(set + 8 + 4 * n, 0x10 * n);
    }
}

// The random scene name k of the module's table.
std::string random_name(uint32_t k) { return "rand" + std::to_string(k); }

// The scene as the main record's play leaves it, GameState with plane A
// on set `a`, plane B on set `b`, each buffer's FCT and LCT a value of its
// own, the input object and the audio path in place, the random-name word
// `random_name`: the resource tree (resolved) naming the player's actor,
// type and animations, the two palette tables, the effect table and the
// pickups' two entries; the four offset tables the status display
// relocates, each of one offset; the object pool of the timer list; stream
// file 0 holding the scene's main record and the three directories.
void scene(Generator& g, uint16_t a, uint16_t b, uint16_t random_name_word) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    scene_machine::make(kGameState);
    for (const Name& n : kModuleNames) Generator::put(n.at, n.text);
    scene_machine::table_sets(kGameState, a, b);
    put16(80, static_cast<uint16_t>(g.below(8)));
    put(86, g.any());
    put(90, g.any() | 1);
    put(162, kPictureA);
    put(178, kList);
    cpu_write32(kList + 24, g.any());  // what the pool's reset forgets
    cpu_write32(kList + 28, g.any());
    cpu_write32(kList + 36, kPool);
    cpu_write32(kList + 40, kPoolRecords);
    cpu_write32(kList + 44, 60);
    for (uint32_t p = kPool; p < kPool + 60 * kPoolRecords; p += 4) cpu_write32(p, g.any());
    put(4868, kTree);
    scene_machine::entry_tree(kTree, {{0x1059dc, 1, kActor, 0},
                                      {0x1059e5, 1, kType, 0},
                                      {0x1059ee, 1, kAnims, 0},
                                      {0x1025e7, 1, kPaletteA, 0},
                                      {0x1025ed, 1, kPaletteB, 0},
                                      {0x107f30, 1, kEffectTable, 0},
                                      {0x102d34, 1, kPickup, 0},
                                      {0x102d3d, 1, kPickupAnim, 0}},
                              true);
    cpu_write16(kType, 40);
    cpu_write16(kType + 2, 24);
    cpu_write16(kType + 4, kAnimCount);
    for (uint32_t n = 0; n < kAnimCount; n++) cpu_write8(anim(n), static_cast<uint8_t>(0x10 * n));
    animation_blocks();
    put(5084, kBlocks);
    const uint32_t offset_fields[] = {7842, 7846, 5110, 5624};
    for (uint32_t k = 0; k < 4; k++) {
        const uint32_t table = kOffsetTables + 16 * k;
        cpu_write32(table, 1);
        cpu_write32(table + 8, 0x100 * (k + 1));
        put(offset_fields[k], table);
    }
    put16(5106, 60);
    put16(5108, 123);
    put16(5012, random_name_word);
    put16(5014, 0x7777);
    put(6780, kInput);
    cpu_write32(kInput + 26, 0xDEADBEEF);
    put16(6912, static_cast<uint16_t>(g.any()));  // the random seed
    put(6914, kAudioPath);
    put(6946, kSoundMap);
    cpu_write8(kSoundMap + 30, 0x02);
    for (uint32_t k = 0; k < 16; k++) {
        Generator::put(kNames + 16 * k, random_name(k));
        cpu_write32(kRandomNames + 4 * k, kNames + 16 * k);
    }
    for (uint32_t offset : {6424u, 6428u, 6436u}) put(offset, 0x480000 + (offset << 4));
    scene_machine::stream_file(at(6188), 0, {"scene", "dir2", "dir3", "dir4"});
    call_watch::clear();
}

Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// The play of the main record, as stated: the eight entries (sound list,
// the three data fills, the four video fills) each with its buffer and size
// and no routine, the request over the three lists, the first option bit
// cleared, stream 0 prepared for the scene's record, load_scene_sequence as
// the handler, one record played. The handler's argument keeps what the
// last play left; no result is looked at, so a preparation that fails (the
// file cannot be moved to the record) or a start that fails (the drive
// refuses the play) changes nothing; D4 and A0-A2 come back.
void playing_the_main_record() {
    struct Entry {
        uint32_t entry, next, buffer, size;
    };
    const Entry entries[] = {
        {5780, 0, 6954, 46080},    {5956, 5978, 4868, 2048}, {5978, 6000, 5084, 36864}, {6000, 0, 6974, 20480},
        {5648, 5670, 7842, 2352},  {5670, 5692, 5110, 4704}, {5692, 5714, 5624, 2352},  {5714, 0, 7846, 2352},
    };
    const uint32_t failing[] = {0, scene_machine::kSeek, scene_machine::kSetStt | 0x2D << 16};
    in_both_modes([&](bool interpreted) {
        for (const uint32_t fail : failing) {
            SCOPED_TRACE(testing::Message() << "failing call " << std::hex << fail);
            Generator g(11);
            scene(g, 0, 0, 0);
            put(6400, 0x5A5A1234);
            cpu_write16(kOptions, 0x1357);
            cpu_write32(scene_machine::kFailCode, fail);
            cpu_write32(scene_machine::kFailError, 0xF4);
            const Snapshot end = run(kStartPlay, 0x0101, 0x0202, interpreted);
            ASSERT_EQ(end.fatal, "");
            std::vector<Call> log;
            for (const Call& c : call_watch::calls())
                if (c.who >= kPlayEntry && c.who <= kStartStream) log.push_back(c);
            ASSERT_EQ(log.size(), 11u);
            for (size_t k = 0; k < 8; k++) {
                const Entry& e = entries[k];
                EXPECT_EQ(differs(log[k], kPlayEntry, at(e.entry), e.next ? at(e.next) : 0,
                                  {field(e.buffer), e.size, 0, 0}),
                          "")
                    << "entry " << k;
            }
            EXPECT_EQ(differs(log[8], kPlayRequest, at(6176), at(5648), {at(5780), at(5956)}), "");
            EXPECT_EQ(differs(log[9], kPrepareStream, at(6188), kSceneRecord), "");
            EXPECT_EQ(differs(log[10], kStartStream, at(6176), 1), "");
            // The record is stream file 0's first item, from sector 100.
            const auto seeks = scene_machine::system_calls_of(scene_machine::kSeek);
            ASSERT_EQ(seeks.size(), 1u);
            EXPECT_EQ(seeks[0].d[1], 100u * 2048);
            // The play is asked for even when its preparation failed; D0 is
            // the start's result.
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), 1u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), fail == scene_machine::kSeek || !fail ? 0u : 0xFFFFFFFFu);
            EXPECT_EQ(cpu_read16(kOptions), 0x1257);
            EXPECT_EQ(field(6396), kLoadScene);
            EXPECT_EQ(field(6400), 0x5A5A1234u);
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[1], 0xA00010u);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
        }
    });
}

// After the play is prepared, the declared change bounds the sizes of the
// two entries that declare more than their buffers hold: the sound entry
// to the effect bank's 41472 bytes, the data list's second entry to the
// 32768 bytes at +5084; without it they stay 46080 and 36864, and a record
// that long would be played past the buffers. The other entries keep the
// sizes they were given.
void entry_sizes_bounded_to_the_buffers() {
    struct Case {
        bool mended;
        uint32_t sound_after, data_after;
    };
    const Case cases[] = {{true, 41472, 32768}, {false, 46080, 36864}};
    const uint32_t others[][2] = {{5956, 2048}, {6000, 20480}, {5648, 2352}, {5670, 4704}, {5692, 2352}, {5714, 2352}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mended ? "changed" : "game code");
            c.mended ? mend_reset() : mend_use(nullptr, 0);
            Generator g(13);
            scene(g, 0, 0, 0);
            const Snapshot end = run(kStartPlay, 0x0101, 0x0202, interpreted);
            mend_reset();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(field(5780 + 8), c.sound_after);
            EXPECT_EQ(field(5978 + 8), c.data_after);
            for (const auto& o : others) EXPECT_EQ(field(o[0] + 8), o[1]) << o[0];
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), 1u);
        }
    });
}

// The scene rebuilt, for each pair of current buffers: sound at full
// volume, the pool emptied, the scene's tables set up, both slot arrays
// reset, the input object's long +26 cleared; the signal on line 478 in
// plane B's current table and then its other; plane A's picture as the
// image of its context; the plane order and transparency at plane A's
// current FCT; image and coding in both of plane A's tables; the weight 63
// only in plane B's other table; then stream 2's directory with
// scene_load_step_2 to follow. With the random-name word 0 no name is
// drawn and +5014 keeps its value; with it set a name of the module's
// table is drawn (the one the next random number picks) and +5014 cleared.
void rebuilding_the_scene() {
    in_both_modes([](bool interpreted) {
        for (uint16_t a = 0; a < 2; a++)
            for (uint16_t b = 0; b < 2; b++)
                for (const uint16_t random_name_word : {0, 0x8000}) {
                    SCOPED_TRACE(testing::Message() << "plane A set " << a << ", plane B set " << b
                                                    << ", random name " << random_name_word);
                    Generator g(21 + a + 2 * b);
                    scene(g, a, b, random_name_word);
                    const uint16_t seed = field16(6912);
                    const Snapshot end = run(kLoadScene, 0x0303, 0x0404, interpreted);
                    ASSERT_EQ(end.fatal, "");
                    std::vector<Call> log = calls();
                    if (random_name_word) {
                        ASSERT_GT(log.size(), 1u);
                        EXPECT_EQ(log[1].who, kRandomSceneName);
                        log.erase(log.begin() + 1);
                        const uint16_t next = static_cast<uint16_t>(seed * 22321u + 1);
                        char drawn[16] = {};
                        for (uint32_t n = 0; n < 15; n++) drawn[n] = static_cast<char>(cpu_read8(at(4856) + n));
                        EXPECT_EQ(std::string(drawn), random_name(next >> 12));
                        EXPECT_EQ(field16(5014), 0);
                    } else {
                        EXPECT_EQ(field16(5014), 0x7777);
                    }
                    ASSERT_EQ(log.size(), 22u);  // the directory play last: below
                    const uint32_t other_a = a ? 0 : 1, other_b = b ? 0 : 1;
                    const uint32_t fct_a = 0xA0 + a, lct_a = 0xA8 + a, lct_a_other = 0xA8 + other_a;
                    const uint32_t lct_b = 0xB8 + b, lct_b_other = 0xB8 + other_b;
                    EXPECT_EQ(differs(log[0], kAttenuation, kAudioPath, 0), "");
                    EXPECT_EQ(log[1].who, kObjectPool);
                    EXPECT_EQ(log[1].d0, kList);
                    const uint32_t order[] = {kPaletteTables, kStatusDisplay, kPlayerActor};
                    for (size_t k = 0; k < 3; k++) EXPECT_EQ(log[2 + k].who, order[k]);
                    EXPECT_EQ(differs(log[5], kSoundMapCoding, kSoundMap, 5), "");
                    EXPECT_EQ(log[6].who, kEffectLookup);
                    EXPECT_EQ(log[7].who, kSceneEntries);
                    EXPECT_EQ(differs(log[8], kSlot54Table, at(8536), 8), "");
                    EXPECT_EQ(differs(log[9], kSlot54Table, at(5120), 8), "");
                    EXPECT_EQ(log[10].who, kSlotTable);
                    EXPECT_EQ(log[11].who, kIssueFunction16);
                    EXPECT_EQ(differs(log[12], kSignal, lct_b, 1), "");
                    EXPECT_EQ(differs(log[13], kSignal, lct_b_other, 1), "");
                    EXPECT_EQ(differs(log[14], kPlaneOrder, 0, fct_a), "");
                    EXPECT_EQ(differs(log[15], kPlaneImage, lct_a, at(82), {0, kGameState}), "");
                    EXPECT_EQ(differs(log[16], kCodingMethod, kGameState, lct_a, {1, 5}), "");
                    EXPECT_EQ(differs(log[17], kPlaneImage, lct_a_other, at(82), {0, kGameState}), "");
                    EXPECT_EQ(differs(log[18], kCodingMethod, kGameState, lct_a_other, {1, 5}), "");
                    EXPECT_EQ(differs(log[19], kPlaneWeight, lct_b_other, 1, {63, kGameState}), "");
                    EXPECT_EQ(differs(log[20], kTransparency, kGameState, fct_a, {1, 1, 8}), "");
                    // What the callees built from the scene's data.
                    // The pool's list emptied, then the player's object first
                    // and the health icons (one per 20 hit points) last.
                    const uint32_t icons = (random_name_word ? 140 : 60) / 20;
                    EXPECT_EQ(cpu_read32(kList + 28), kGameState + 5022);
                    EXPECT_EQ(cpu_read32(kList + 24), at(7002 + 60 * (icons - 1)));
                    EXPECT_EQ(field16(7850), icons);
                    EXPECT_EQ(field(5090), kPaletteA);
                    EXPECT_EQ(field(6998), kPaletteB);
                    EXPECT_EQ(field(6938), kEffectTable);
                    EXPECT_EQ(field(5018), kActor);
                    EXPECT_EQ(cpu_read32(kActor), kType);
                    EXPECT_EQ(cpu_read32(kType + 6), kAnims);
                    EXPECT_EQ(cpu_read16(kActor + 44), 100);
                    EXPECT_EQ(cpu_read16(kActor + 46), 80);
                    EXPECT_EQ(cpu_read32(kActor + 4), anim(2));
                    EXPECT_EQ(cpu_read8(kSoundMap + 30), 0x45);
                    EXPECT_EQ(field(8100), kPickup);
                    EXPECT_EQ(cpu_read32(kPickup + 6), kPickupAnim);
                    EXPECT_EQ(cpu_read32(kPickupAnim + 68), kOffsetTables);
                    for (uint32_t k = 0; k < 8; k++) EXPECT_EQ(cpu_read32(at(8104) + 54 * k), kPickup) << k;
                    for (uint32_t k = 0; k < 4; k++) {
                        const uint32_t table = kOffsetTables + 16 * k;
                        EXPECT_EQ(cpu_read32(table + 4), table + 8);
                        EXPECT_EQ(cpu_read32(table + 8), table + 0x100 * (k + 1));
                    }
                    EXPECT_EQ(cpu_read32(kInput + 26), 0u);
                    EXPECT_EQ(field16(80), 478);
                    EXPECT_EQ(field(86), field(162));
                    EXPECT_EQ(field(90), 0u);
                    EXPECT_EQ(end.cpu.d[4], 0x4011);
                    EXPECT_EQ(end.cpu.a[1], 0xA00010u);
                    EXPECT_EQ(end.cpu.a[2], 0xA00020u);
                }
    });
}

// The directory steps: stream 2's record with scene_load_step_2 and 0 to
// follow (the last call of the rebuild), stream 4's with scene_load_step_3
// and the step's own argument (7 handed on), which makes stream 4 the
// current scene directory, stream 3's with scene_load_finish and 0; then
// the scene change posted with tag 4 and the scene's name. Each step's
// buffer is the one kept for that directory, and its play starts from the
// directory's sector in stream file 0. A play that fails (the file cannot
// be moved to the directory) or a post the queue refuses changes nothing.
void directory_steps_and_the_scene_change() {
    in_both_modes([](bool interpreted) {
        Generator g(31);
        scene(g, 0, 1, 0);
        Snapshot end = run(kLoadScene, 0, 0, interpreted);
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = calls();
        ASSERT_EQ(log.size(), 22u);
        EXPECT_EQ(differs(log[21], kPlayFile, field(6428), kDir2, {at(6256), kStep2, 0}), "");
        auto expect_started_at = [](uint32_t sector) {
            const auto seeks = scene_machine::system_calls_of(scene_machine::kSeek);
            ASSERT_EQ(seeks.size(), 1u);
            EXPECT_EQ(seeks[0].d[1], sector * 2048);
        };
        expect_started_at(110);

        for (const uint32_t argument : {7u, 0u, 0xFFFF0001u}) {
            SCOPED_TRACE(argument);
            scene(g, 0, 1, 0);
            put(6392, 0x12345678);
            if (argument == 0) {
                cpu_write32(scene_machine::kFailCode, scene_machine::kSeek);
                cpu_write32(scene_machine::kFailError, 0xF4);
            }
            end = run(kStep2, 0x0505, argument, interpreted);
            ASSERT_EQ(end.fatal, "");
            log = calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(differs(log[0], kPlayFile, field(6436), kDir4, {at(6324), kStep3, argument}), "");
            expect_started_at(130);
            EXPECT_EQ(field(6392), at(6324));
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
        }

        scene(g, 0, 1, 0);
        end = run(kStep3, 0x0606, 7, interpreted);
        ASSERT_EQ(end.fatal, "");
        log = calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(differs(log[0], kPlayFile, field(6424), kDir3, {at(6290), kFinish, 0}), "");
        expect_started_at(120);
        EXPECT_EQ(end.cpu.d[4], 0x4011);

        for (const bool full : {false, true}) {
            SCOPED_TRACE(full ? "queue full" : "queue with room");
            scene(g, 0, 1, 0);
            Generator::put(at(4856), "room42");
            if (full) cpu_write16(kQueueCapacity, 0);
            end = run(kFinish, 0x0707, 0x0808, interpreted);
            ASSERT_EQ(end.fatal, "");
            log = call_watch::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(differs(log[0], kPost, 4, kChangeScene, {at(4856)}), "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), full ? 0xFFFFFFFFu : 0u);
            if (!full) {
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing), 4u);
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), kChangeScene);
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 8), at(4856));
            }
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
        }
    });
}

// Buffer sets and the random-name word drawn for each round; now and then
// a play's preparation or start fails, or the queue has no room.
void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)),
          static_cast<uint16_t>(g.below(2) ? 0 : g.any()));
    cpu_write16(kOptions, static_cast<uint16_t>(g.any()));
    put16(5106, static_cast<uint16_t>(g.below(300)));
    const uint32_t failing[] = {0, 0, 0, scene_machine::kSeek, scene_machine::kSetStt | 0x2D << 16};
    cpu_write32(scene_machine::kFailCode, failing[g.below(5)]);
    cpu_write32(scene_machine::kFailError, 0xF4);
    if (g.below(5) == 0) cpu_write16(kQueueCapacity, 0);
}

void tag_and_argument(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.below(2) ? g.below(8) : g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_loading",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kDataEnd},
                                             {kData, kData + 0x1BD0}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"scene_load_finish", kFinish, tag_and_argument},
                     {"scene_load_step_3", kStep3, tag_and_argument},
                     {"scene_load_step_2", kStep2, tag_and_argument},
                     {"load_scene_sequence", kLoadScene, tag_and_argument},
                     {"start_disc_play_for_scene", kStartPlay, tag_and_argument}},
        .rounds = 12,
        .sweep_rounds = 2,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"PlayingTheMainRecord", playing_the_main_record},
                  {"EntrySizesBoundedToTheBuffers", entry_sizes_bounded_to_the_buffers},
                  {"RebuildingTheScene", rebuilding_the_scene},
                  {"DirectoryStepsAndTheSceneChange", directory_steps_and_the_scene_change}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace scene_loading_table
}  // namespace differential
