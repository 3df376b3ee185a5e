// The scene load: the play of the scene's main record into the game's
// buffers with load_scene_sequence as its handler; the scene rebuilt from
// what arrived and its display instructions written for both planes; the
// three stream directories played in turn, each step handing the next one
// on; and the scene change posted with the scene's name. Every callee is a
// stand-in that logs its arguments and answers from a list.
#include <gtest/gtest.h>

#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace scene_loading_table {
namespace {

namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kFinish = 0x10849e, kStep3 = 0x1084ca, kStep2 = 0x108504, kLoadScene = 0x108550,
                   kStartPlay = 0x1089d4, kChangeScene = 0x1022c0;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kOptions = kModuleA6 - 0x8000 + 0x11BA;
constexpr uint32_t kGameState = 0x20000, kInput = 0x23000, kDataEnd = 0x23100;
constexpr uint32_t kAudioPath = 0x44;
constexpr uint32_t kFailed = 0xFFFFFFFF;
// The module's names of the records played here.
constexpr uint32_t kSceneRecord = 0x108ccb, kDir2 = 0x108cb3, kDir4 = 0x108cae, kDir3 = 0x108ca9;

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint16_t field16(uint32_t offset) { return cpu_read16(kGameState + offset); }
uint32_t at(uint32_t offset) { return kGameState + offset; }

// GameState with random contents, plane A on set `a`, plane B on set `b`,
// each buffer's FCT and LCT a value of its own, the input object and the
// audio path in place, the random-name word `random_name`.
void scene(Generator& g, uint16_t a, uint16_t b, uint16_t random_name) {
    for (uint32_t p = kGameState; p < kDataEnd; p += 4) cpu_write32(p, g.any());
    cpu_write32(kGameStateCell, kGameState);
    put16(12, a);
    put16(14, b);
    for (uint32_t i = 0; i < 2; i++) {
        put(16 + 8 * i, 0xA0 + i);
        put(20 + 8 * i, 0xA8 + i);
        put(32 + 8 * i, 0xB0 + i);
        put(36 + 8 * i, 0xB8 + i);
    }
    put16(5012, random_name);
    put(6780, kInput);
    put(6914, kAudioPath);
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
// last play left; no result is looked at, so failing callees change
// nothing; D4 and A0-A2 come back.
void playing_the_main_record() {
    struct Entry {
        uint32_t entry, next, buffer, size;
    };
    const Entry entries[] = {
        {5780, 0, 6954, 46080},    {5956, 5978, 4868, 2048}, {5978, 6000, 5084, 36864}, {6000, 0, 6974, 20480},
        {5648, 5670, 7842, 2352},  {5670, 5692, 5110, 4704}, {5692, 5714, 5624, 2352},  {5714, 0, 7846, 2352},
    };
    in_both_modes([&](bool interpreted) {
        for (const bool failing : {false, true}) {
            SCOPED_TRACE(failing ? "every callee fails" : "every callee succeeds");
            Generator g(11 + failing);
            scene(g, 0, 0, 0);
            put(6400, 0x5A5A1234);
            cpu_write16(kOptions, 0x1357);
            standins::reset(std::vector<uint32_t>(11, failing ? kFailed : 0));
            const Snapshot end = run(kStartPlay, 0x0101, 0x0202, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 11u);
            for (size_t k = 0; k < 8; k++) {
                const Entry& e = entries[k];
                EXPECT_EQ(call_differs(log[k], standins::kPlayEntry, at(e.entry), e.next ? at(e.next) : 0,
                                       {field(e.buffer), e.size, 0, 0}),
                          "")
                    << "entry " << k;
            }
            EXPECT_EQ(call_differs(log[8], standins::kPlayRequest, at(6176), at(5648), {at(5780), at(5956)}), "");
            EXPECT_EQ(call_differs(log[9], standins::kPrepareStream, at(6188), kSceneRecord), "");
            EXPECT_EQ(call_differs(log[10], standins::kStartStream, at(6176), 1), "");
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

// Before the play is prepared, the declared change bounds the sizes of the
// two entries that declare more than their buffers hold: the sound entry
// to the effect bank's 41472 bytes, the data list's second entry to the
// 32768 bytes at +5084; without it they stay 46080 and 36864, and a record
// that long would be played past the buffers. Sizes within the buffers and
// the other entries are left as they are. (The entries' stand-in keeps
// them; their sizes are put beforehand.)
void entry_sizes_bounded_to_the_buffers() {
    struct Case {
        bool mended;
        uint32_t sound, data;              // the sizes the entries hold
        uint32_t sound_after, data_after;  // when the play is prepared
    };
    const Case cases[] = {{true, 46080, 36864, 41472, 32768},
                          {false, 46080, 36864, 46080, 36864},
                          {true, 41472, 32768, 41472, 32768},
                          {true, 20000, 2048, 20000, 2048}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (c.mended ? "changed " : "game code ") << c.sound << " " << c.data);
            c.mended ? mend_reset() : mend_use(nullptr, 0);
            Generator g(13);
            scene(g, 0, 0, 0);
            put(5780 + 8, c.sound);
            put(5978 + 8, c.data);
            put(5956 + 8, 36864);
            put(6000 + 8, 46080);
            standins::reset(std::vector<uint32_t>(11, 0));
            const Snapshot end = run(kStartPlay, 0x0101, 0x0202, interpreted);
            mend_reset();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(field(5780 + 8), c.sound_after);
            EXPECT_EQ(field(5978 + 8), c.data_after);
            EXPECT_EQ(field(5956 + 8), 36864u);
            EXPECT_EQ(field(6000 + 8), 46080u);
            EXPECT_EQ(standins::calls().size(), 11u);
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
// drawn and +5014 keeps its value; with it set the name is drawn and +5014
// cleared.
void rebuilding_the_scene() {
    in_both_modes([](bool interpreted) {
        for (uint16_t a = 0; a < 2; a++)
            for (uint16_t b = 0; b < 2; b++)
                for (const uint16_t random_name : {0, 0x8000}) {
                    SCOPED_TRACE(testing::Message() << "plane A set " << a << ", plane B set " << b
                                                    << ", random name " << random_name);
                    Generator g(21 + a + 2 * b);
                    scene(g, a, b, random_name);
                    put16(5014, 0x7777);
                    cpu_write32(kInput + 26, 0xDEADBEEF);
                    standins::reset({});
                    const Snapshot end = run(kLoadScene, 0x0303, 0x0404, interpreted);
                    ASSERT_EQ(end.fatal, "");
                    std::vector<Call> log = standins::calls();
                    if (random_name) {
                        ASSERT_FALSE(log.empty());
                        EXPECT_EQ(log[1].callee, standins::kRandomSceneName);
                        log.erase(log.begin() + 1);
                        EXPECT_EQ(field16(5014), 0);
                    } else {
                        EXPECT_EQ(field16(5014), 0x7777);
                    }
                    ASSERT_EQ(log.size(), 22u);  // the directory play last: below
                    const uint32_t other_a = a ? 0 : 1, other_b = b ? 0 : 1;
                    const uint32_t fct_a = 0xA0 + a, lct_a = 0xA8 + a, lct_a_other = 0xA8 + other_a;
                    const uint32_t lct_b = 0xB8 + b, lct_b_other = 0xB8 + other_b;
                    EXPECT_EQ(call_differs(log[0], standins::kAttenuation, kAudioPath, 0), "");
                    EXPECT_EQ(call_differs(log[1], standins::kObjectPool, field(178), log[1].d1), "");
                    const uint32_t order[] = {standins::kPaletteTables, standins::kStatusDisplay,
                                              standins::kPlayerActor};
                    for (size_t k = 0; k < 3; k++) EXPECT_EQ(log[2 + k].callee, order[k]);
                    EXPECT_EQ(call_differs(log[5], standins::kSoundMapCoding, field(6946), 5), "");
                    EXPECT_EQ(log[6].callee, standins::kEffectTable);
                    EXPECT_EQ(log[7].callee, standins::kSceneEntries);
                    EXPECT_EQ(call_differs(log[8], standins::kSlot54Table, at(8536), 8), "");
                    EXPECT_EQ(call_differs(log[9], standins::kSlot54Table, at(5120), 8), "");
                    EXPECT_EQ(log[10].callee, standins::kSlotTable);
                    EXPECT_EQ(log[11].callee, standins::kIssueFunction16);
                    EXPECT_EQ(call_differs(log[12], standins::kSignal, lct_b, 1), "");
                    EXPECT_EQ(call_differs(log[13], standins::kSignal, lct_b_other, 1), "");
                    EXPECT_EQ(call_differs(log[14], standins::kPlaneOrder, 0, fct_a), "");
                    EXPECT_EQ(call_differs(log[15], standins::kPlaneImage, lct_a, at(82), {0, kGameState}), "");
                    EXPECT_EQ(call_differs(log[16], standins::kCodingMethod, kGameState, lct_a, {1, 5}), "");
                    EXPECT_EQ(call_differs(log[17], standins::kPlaneImage, lct_a_other, at(82), {0, kGameState}),
                              "");
                    EXPECT_EQ(call_differs(log[18], standins::kCodingMethod, kGameState, lct_a_other, {1, 5}), "");
                    EXPECT_EQ(call_differs(log[19], standins::kPlaneWeight, lct_b_other, 1, {63, kGameState}), "");
                    EXPECT_EQ(call_differs(log[20], standins::kTransparency, kGameState, fct_a, {1, 1, 8}), "");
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
// buffer is the one kept for that directory.
void directory_steps_and_the_scene_change() {
    in_both_modes([](bool interpreted) {
        Generator g(31);
        scene(g, 0, 1, 0);
        standins::reset({});
        Snapshot end = run(kLoadScene, 0, 0, interpreted);
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 22u);
        EXPECT_EQ(call_differs(log[21], standins::kPlayFile, field(6428), kDir2, {at(6256), kStep2, 0}), "");

        for (const uint32_t argument : {7u, 0u, 0xFFFF0001u}) {
            SCOPED_TRACE(argument);
            put(6392, 0x12345678);
            standins::reset({kFailed});
            end = run(kStep2, 0x0505, argument, interpreted);
            ASSERT_EQ(end.fatal, "");
            log = standins::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_differs(log[0], standins::kPlayFile, field(6436), kDir4, {at(6324), kStep3, argument}), "");
            EXPECT_EQ(field(6392), at(6324));
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
        }

        standins::reset({});
        end = run(kStep3, 0x0606, 7, interpreted);
        ASSERT_EQ(end.fatal, "");
        log = standins::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_differs(log[0], standins::kPlayFile, field(6424), kDir3, {at(6290), kFinish, 0}), "");
        EXPECT_EQ(end.cpu.d[4], 0x4011);

        standins::reset({kFailed});
        end = run(kFinish, 0x0707, 0x0808, interpreted);
        ASSERT_EQ(end.fatal, "");
        log = standins::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_differs(log[0], standins::kPost, 4, kChangeScene, {at(4856)}), "");
        EXPECT_EQ(end.cpu.d[4], 0x4011);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[2], 0xA00020u);
    });
}

// Buffer sets, the random-name word and the callees' answers drawn for
// each round.
void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)),
          static_cast<uint16_t>(g.below(2) ? 0 : g.any()));
    cpu_write16(kOptions, static_cast<uint16_t>(g.any()));
    std::vector<uint32_t> answers;
    for (int k = 0; k < 30; k++) answers.push_back(g.below(3) ? 0 : (g.below(2) ? kFailed : g.any()));
    standins::reset(answers);
}

void tag_and_argument(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.below(2) ? g.below(8) : g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_loading",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7F00},
                     {kOptions, kOptions + 2}},
        .ready = standins::install_with_phases,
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
