// Leaving a zone scene and the save after it: the exits' closing of the
// pointer input and fade-out, the save picture's play and display, and
// the save into the current slot. Every callee is a stand-in that logs its
// arguments and answers from a list, the store's routines too.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/screen_standins.h"

namespace differential {
namespace zone_scene_exits_table {
namespace {

namespace standins = screen_standins;
using standins::Call;
using standins::call_differs;

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kZoneSceneCell = kModuleA6 - 0x7fd0;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kZoneScene = kGameState + 9864, kZoneTable = 0x23000, kInput = 0x23800, kSavePicture = 0x50000,
                   kHandlerCell = 0x23900;
constexpr uint32_t kTag = 0xFD010000;
constexpr uint32_t kCloseInput = 0x10ba16, kToItems = 0x10ba58, kToSavedGames = 0x10ba98, kSaveToSlot = 0x10baca,
                   kSaveHandler = 0x10bb30, kSavePlay = 0x10bc18, kToSave = 0x10bca8, kOpenInput = 0x10bcd8;
constexpr uint32_t kEnterItemScreen = 0x10ac48, kItemPlayHandler = 0x10a876, kEnterSavedGames = 0x108952;

void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// The display's table sets (ids: FCT A 0xA0+i, LCT A 0xA8+i, FCT B 0xB0+i,
// LCT B 0xB8+i), planes A and B showing sets `a` and `b`; the zone scene
// with its table; the input object; the current slot.
void scene(Generator& g, int16_t a, int16_t b, int16_t slot) {
    for (uint32_t at = kGameState; at < kGameStateEnd; at += 4) cpu_write32(at, g.any());
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kZoneSceneCell, kZoneScene);
    put16(12, static_cast<uint16_t>(a));
    put16(14, static_cast<uint16_t>(b));
    for (uint32_t i = 0; i < 2; i++) {
        put32(16 + 8 * i, 0xA0 + i);
        put32(20 + 8 * i, 0xA8 + i);
        put32(32 + 8 * i, 0xB0 + i);
        put32(36 + 8 * i, 0xB8 + i);
    }
    put32(9864 + 8, kZoneTable);
    put32(6780, kInput);
    cpu_write32(kInput + 26, g.any());
    put32(4792, kSavePicture);
    put16(5114, static_cast<uint16_t>(slot));
    cpu_write32(kHandlerCell, g.any());
}

Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// Every exit closes the input first (the table off the input's chain, the
// cursor hidden, pointer input off, the whole queue cancelled) and then
// fades plane A from 63 to 0 in steps of 3 towards its own routine;
// leave_scene_to_10ac48 also stores the item screen's handler where D1
// points, and keeps A0 and A1.
void exits_close_the_input_and_fade_out() {
    struct Exit {
        const char* name;
        uint32_t entry, routine, argument;
    };
    const Exit exits[] = {
        {"to the item screen", kToItems, kEnterItemScreen, kItemPlayHandler},
        {"to the saved games", kToSavedGames, kEnterSavedGames, 1},
        {"to the save", kToSave, kSavePlay, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Exit& e : exits) {
            SCOPED_TRACE(e.name);
            Generator g(1);
            scene(g, 1, 0, 0);
            standins::reset({0, 0, 0, 4, 0});
            const Snapshot end = run(e.entry, 0x11111111, kHandlerCell, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(call_differs(log[0], standins::kDetachRecords, kZoneTable, kInput, {122}), "");
            EXPECT_EQ(log[1].callee, standins::kHideCursor);
            EXPECT_EQ(call_differs(log[2], standins::kPointerCallback, 0, log[2].d1), "");
            EXPECT_EQ(call_differs(log[3], standins::kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
            EXPECT_EQ(call_differs(log[4], standins::kPlaneFade, kGameState + 82, 63, {0, e.routine, e.argument, 2, 3}),
                      "");
            EXPECT_EQ(cpu_read32(kHandlerCell) == kItemPlayHandler, e.entry == kToItems);
            if (e.entry == kToItems) {
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
                EXPECT_EQ(end.cpu.a[1], 0xA00010u);
            }
        }
        // close_zone_scene_input alone: the number of calls cancelled, D1
        // and A0 kept.
        Generator g(1);
        scene(g, 0, 0, 0);
        standins::reset({0, 0, 0, 6});
        const Snapshot end = run(kCloseInput, 0x12345678, 0x9ABCDEF0, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(end.cpu.d[0], 6);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x9ABCDEF0u);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
    });
}


// The save picture: one record into the buffer at G+4792, video only, with
// play_handler_10bb30 and argument 0 installed before the play starts.
void save_picture_plays_into_its_buffer() {
    in_both_modes([](bool interpreted) {
        Generator g(2);
        scene(g, 0, 1, 0);
        standins::reset({0, 0, 0, 7});
        const Snapshot end = run(kSavePlay, kTag, 0, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(end.cpu.d[0], 7);
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 4u);
        EXPECT_EQ(call_differs(log[0], standins::kPlayEntry, kGameState + 5648, 0, {kSavePicture, 94080, 0, 0}), "");
        EXPECT_EQ(call_differs(log[1], standins::kPlayRequest, kGameState + 6176, kGameState + 5648, {0, 0}), "");
        EXPECT_EQ(call_differs(log[2], standins::kPrepareStream, kGameState + 6188, 0x10c180), "");
        EXPECT_EQ(call_differs(log[3], standins::kStartStream, kGameState + 6176, 1), "");
        EXPECT_EQ(field(6396), kSaveHandler);
        EXPECT_EQ(field(6400), 0u);
    });
}

// The played picture goes on plane B, at weight 0, with the signal, the
// codings 5/5 and plane B in front, then fades in by 6 towards the save.
void save_picture_fades_in_on_plane_b() {
    in_both_modes([](bool interpreted) {
        for (const int16_t a : {0, 1, -1})
            for (const int16_t b : {0, 1}) {
                SCOPED_TRACE(a * 2 + b);
                Generator g(3);
                scene(g, a, b, 0);
                standins::reset();
                const Snapshot end = run(kSaveHandler, kTag, 0, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = standins::calls();
                ASSERT_EQ(log.size(), 7u);
                const uint32_t fct_a = field(16 + 8 * a), lct_a = field(20 + 8 * a), lct_b = 0xB8 + b;
                EXPECT_EQ(field(126), kSavePicture);
                EXPECT_EQ(log[0].callee, standins::kIssueFunction16);
                EXPECT_EQ(call_differs(log[1], standins::kSignal, lct_b, 1), "");
                EXPECT_EQ(call_differs(log[2], standins::kPlaneWeight, lct_b, 1, {0, kGameState}), "");
                EXPECT_EQ(call_differs(log[3], standins::kPlaneImage, lct_b, kGameState + 122, {0, kGameState}), "");
                EXPECT_EQ(call_differs(log[4], standins::kCodingMethod, kGameState, lct_a, {5, 5}), "");
                EXPECT_EQ(call_differs(log[5], standins::kPlaneOrder, 1, fct_a), "");
                EXPECT_EQ(call_differs(log[6], standins::kPlaneFade, kGameState + 122, 0, {63, kSaveToSlot, 0, 0, 6}),
                          "");
            }
    });
}

// The save: the current slot (sign-extended, read twice) read into the
// frame's record, packed, written back through the frame's control block,
// then the saved-game screen posted under the same tag with argument 0.
void save_writes_the_current_slot() {
    in_both_modes([](bool interpreted) {
        for (const int16_t slot : {0, 2, -1}) {
            SCOPED_TRACE(slot);
            Generator g(4);
            scene(g, 0, 0, slot);
            standins::reset({0, 0, 0, 0});
            const Snapshot end = run(kSaveToSlot, kTag, 0x5555, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 4u);
            const uint32_t record = log[0].d1, block = log[0].stack[0];
            EXPECT_EQ(call_differs(log[0], standins::kReadSavedGame, static_cast<uint32_t>(slot), record), "");
            EXPECT_EQ(record, kStackTop - 4 - 4 - 240) << "in the frame, below the saved registers";
            EXPECT_EQ(block, record - 18);
            EXPECT_EQ(call_differs(log[1], standins::kPackSavedGame, record, log[1].d1), "");
            EXPECT_EQ(call_differs(log[2], standins::kWriteSavedGame, static_cast<uint32_t>(slot), record, {block}), "");
            EXPECT_EQ(call_differs(log[3], standins::kPost, kTag, kEnterSavedGames, {0}), "");
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

// A slot that does not read is neither packed nor written (the game would
// store its stack's contents in it), and the log says the game was not
// saved; a write that fails is logged. The saved-game screen follows in
// both cases. A read that works is packed and written as before.
void failed_saves_write_nothing_and_say_so() {
    struct Case {
        const char* name;
        std::vector<uint32_t> answers;
        std::vector<uint32_t> mended, own;  // the callees with the change and without
        const char* said;
    };
    using standins::kPackSavedGame;
    using standins::kPost;
    using standins::kReadSavedGame;
    using standins::kWriteSavedGame;
    const Case cases[] = {
        {"read fails", {0xFFFFFFFF, 0, 0, 0}, {kReadSavedGame, kPost},
         {kReadSavedGame, kPackSavedGame, kWriteSavedGame, kPost}, "the game was not saved"},
        {"write fails", {0, 0, 0xFFFFFFFF, 0}, {kReadSavedGame, kPackSavedGame, kWriteSavedGame, kPost},
         {kReadSavedGame, kPackSavedGame, kWriteSavedGame, kPost}, "could not be saved in slot 1"},
        {"saved", {0, 0, 0, 0}, {kReadSavedGame, kPackSavedGame, kWriteSavedGame, kPost},
         {kReadSavedGame, kPackSavedGame, kWriteSavedGame, kPost}, nullptr},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases)
            for (bool mended : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (mended ? "" : ", the game's own code"));
                Generator g(5);
                scene(g, 0, 0, 1);
                standins::reset(c.answers);
                if (!mended) mend_use(nullptr, 0);
                testing::internal::CaptureStderr();
                const Snapshot end = run(kSaveToSlot, kTag, 0, interpreted);
                const std::string said = testing::internal::GetCapturedStderr();
                mend_reset();
                ASSERT_EQ(end.fatal, "");
                EXPECT_EQ(standins::callees(), mended ? c.mended : c.own);
                if (mended && c.said) EXPECT_NE(said.find(c.said), std::string::npos) << said;
                if (!c.said) EXPECT_EQ(said.find("saved games"), std::string::npos) << said;
                EXPECT_EQ(end.cpu.a[7], kStackTop);
            }
    });
}

// The zone scene's input: the input object's screen data cleared, the zone
// table joined to its chain, the cursor back, pointer input on.
void input_opens_on_the_zone_table() {
    in_both_modes([](bool interpreted) {
        Generator g(6);
        scene(g, 0, 0, 0);
        standins::reset({0, 0, 9});
        const Snapshot end = run(kOpenInput, kTag, kZoneScene, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(end.cpu.d[0], 9);
        EXPECT_EQ(cpu_read32(kInput + 26), 0u);
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(call_differs(log[0], standins::kAttachRecords, kZoneTable, kInput, {122}), "");
        EXPECT_EQ(log[1].callee, standins::kShowCursor);
        EXPECT_EQ(call_differs(log[2], standins::kPointerCallback, 1, log[2].d1), "");
    });
}

void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<int16_t>(g.below(2)), static_cast<int16_t>(g.below(2)),
          static_cast<int16_t>(g.below(6) ? g.below(3) : g.any()));
    std::vector<uint32_t> answers;
    for (int k = 0; k < 12; k++) answers.push_back(g.below(4) ? 0 : g.below(2) ? 0xFFFFFFFF : g.any());
    standins::reset(answers);
}

void handler_call(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(0xFB100000 | g.below(256));
    cpu.d[1] = static_cast<int32_t>(g.below(3) ? 0 : g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "zone_scene_exits",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kGameStateEnd},
                     {kZoneTable, kHandlerCell + 4},
                     {standins::kLogs, standins::kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7f00}},
        .ready = standins::install,
        .state = state,
        .routines =
            {
                {"close_zone_scene_input", kCloseInput, handler_call},
                {"leave_scene_to_10ac48", kToItems, [](Generator&) { cpu.d[1] = static_cast<int32_t>(kHandlerCell); }},
                {"leave_scene_to_saved_games", kToSavedGames, handler_call},
                {"save_game_to_slot", kSaveToSlot, handler_call},
                {"play_handler_10bb30", kSaveHandler, handler_call},
                {"start_scene_play_10bb30", kSavePlay, handler_call},
                {"leave_scene_to_save", kToSave, handler_call},
                {"open_zone_scene_input", kOpenInput, [](Generator&) { cpu.d[1] = static_cast<int32_t>(kZoneScene); }},
            },
        .rounds = 12,
        .sweep_rounds = 1,
        .fatal_is_a_fault = true,
        .cases = {{"ExitsCloseTheInputAndFadeOut", exits_close_the_input_and_fade_out},
                  {"SavePicturePlaysIntoItsBuffer", save_picture_plays_into_its_buffer},
                  {"SavePictureFadesInOnPlaneB", save_picture_fades_in_on_plane_b},
                  {"SaveWritesTheCurrentSlot", save_writes_the_current_slot},
                  {"FailedSavesWriteNothingAndSaySo", failed_saves_write_nothing_and_say_so},
                  {"InputOpensOnTheZoneTable", input_opens_on_the_zone_table}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace zone_scene_exits_table
}  // namespace differential
