// Leaving a zone scene and the save after it: the exits' closing of the
// pointer input and fade-out, the save picture's play and display, and
// the save into the current slot. Everything runs as it is, on the
// services the saved-game screen's tables use (the display record, the
// cursor, the queue, the streams, the store's file); the callees are
// watched.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/save_screen_fixture.h"
#include "tests/translated/differential/save_screen_services.h"

namespace differential {
namespace zone_scene_exits_table {
namespace {

using namespace save_screen;
using call_watch::Call;

constexpr uint32_t kZoneSceneCell = kModuleA6 - 0x7fd0;
// The scene's record, its button table (the screen's box table serves),
// the save picture's buffer and a cell for the item screen's handler.
constexpr uint32_t kZoneScene = kGameState + 9864, kZoneTable = kBoxes, kSavePicture = 0x50000,
                   kHandlerCell = 0x23F00;
constexpr uint32_t kSaveItem = 0x10c180;
constexpr uint32_t kTag = 0xFD010000;
constexpr uint32_t kCloseInput = 0x10ba16, kToItems = 0x10ba58, kToSavedGames = 0x10ba98, kSaveToSlot = 0x10baca,
                   kSaveHandler = 0x10bb30, kSavePlay = 0x10bc18, kToSave = 0x10bca8, kOpenInput = 0x10bcd8;
constexpr uint32_t kEnterItemScreen = 0x10ac48, kItemPlayHandler = 0x10a876, kEnterSavedGames = 0x108952;

constexpr uint32_t kWatched[] = {catalogue::entry_of("detach_record_table"),
                                 catalogue::entry_of("hide_pointer_cursor"),
                                 catalogue::entry_of("set_pointer_callback"),
                                 catalogue::entry_of("cancel_deferred_calls"),
                                 catalogue::entry_of("start_plane_fade"),
                                 catalogue::entry_of("set_play_entry"),
                                 catalogue::entry_of("set_play_request"),
                                 catalogue::entry_of("prepare_stream_play"),
                                 catalogue::entry_of("start_stream_play"),
                                 catalogue::entry_of("issue_dc_function16_all"),
                                 catalogue::entry_of("write_signal_instr"),
                                 catalogue::entry_of("write_plane_weight_instr"),
                                 catalogue::entry_of("write_plane_image_instrs"),
                                 catalogue::entry_of("write_coding_method_instr"),
                                 catalogue::entry_of("write_plane_order_instr"),
                                 catalogue::entry_of("read_saved_game_record"),
                                 catalogue::entry_of("pack_saved_game_record"),
                                 catalogue::entry_of("write_saved_game_record"),
                                 catalogue::entry_of("post_deferred_call"),
                                 catalogue::entry_of("attach_record_table"),
                                 catalogue::entry_of("show_pointer_cursor")};
enum Watched : uint32_t {
    kDetachRecords = 1,
    kHideCursor,
    kPointerCallback,
    kCancelCalls,
    kPlaneFade,
    kPlayEntry,
    kPlayRequest,
    kPrepareStream,
    kStartStream,
    kIssueFunction16,
    kSignal,
    kPlaneWeight,
    kPlaneImage,
    kCodingMethod,
    kPlaneOrder,
    kReadSavedGame,
    kPackSavedGame,
    kWriteSavedGame,
    kPost,
    kAttachRecords,
    kShowCursor,
};

bool ready(std::string& error) {
    return services_ready(kWatched, error);
}

void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// The screens' machine with planes A and B showing sets `a` and `b`; the
// zone scene with its table; the current slot; the item screen's cell.
void scene(Generator& g, int16_t a, int16_t b, int16_t slot) {
    live_screen(g);
    cpu_write32(kZoneSceneCell, kZoneScene);
    put16(12, static_cast<uint16_t>(a));
    put16(14, static_cast<uint16_t>(b));
    put32(9864 + 8, kZoneTable);
    cpu_write32(kInput + 26, g.any());
    put32(4792, kSavePicture);
    put16(5114, static_cast<uint16_t>(slot));
    cpu_write32(kHandlerCell, g.any());
    cpu_write32(kPrivate + 68, 4);  // the pointer's time base: a wait sleeps 64 ticks
}

// The scene's table as the zone scene's start left it: first in the
// input's chain.
void zone_table_attached() {
    cpu_write32(kInput + 22, kZoneTable);
}

// Queued calls that the closing drops.
void calls_queued(uint32_t n) {
    cpu_write32(data(0x15A2), n);
    cpu_write32(data(0x159A), n);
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
            zone_table_attached();
            calls_queued(4);
            const Snapshot end = run(e.entry, 0x11111111, kHandlerCell, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 6u);
            EXPECT_EQ(call_watch::differs(log[0], kDetachRecords, kZoneTable, kInput, {122}), "");
            EXPECT_EQ(log[1].who, static_cast<uint32_t>(kHideCursor));
            EXPECT_EQ(call_watch::differs(log[2], kPointerCallback, 0, log[2].d1), "");
            EXPECT_EQ(call_watch::differs(log[3], kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
            EXPECT_EQ(call_watch::differs(log[4], kPlaneFade, kGameState + 82, 63, {0, e.routine, e.argument, 2, 3}), "");
            EXPECT_EQ(log[5].who, static_cast<uint32_t>(kPlaneWeight)) << "the fade's start weight";
            // The table off the input, the cursor hidden and busy, its
            // callbacks gone, the queue empty, plane A fading towards the
            // exit's routine.
            EXPECT_EQ(cpu_read32(kInput + 22), 0u);
            EXPECT_EQ(cpu_read8(kPrivate) & 0xA0, 0xA0);
            EXPECT_EQ(cpu_read32(kPrivate + 72), 0u);
            EXPECT_EQ(cpu_read32(kPrivate + 76), 0u);
            EXPECT_EQ(posted_count(), 0u);
            EXPECT_EQ(field(72), e.routine);
            EXPECT_EQ(field(76), e.argument);
            EXPECT_EQ(cpu_read32(node(0)), kFadeStepDown);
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
        zone_table_attached();
        calls_queued(6);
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
        const Snapshot end = run(kSavePlay, kTag, 0, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(end.cpu.d[0], 0) << "the play issued";
        const std::vector<Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 4u);
        EXPECT_EQ(call_watch::differs(log[0], kPlayEntry, kGameState + 5648, 0, {kSavePicture, 94080, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[1], kPlayRequest, kGameState + 6176, kGameState + 5648, {0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[2], kPrepareStream, kGameState + 6188, kSaveItem), "");
        EXPECT_EQ(call_watch::differs(log[3], kStartStream, kGameState + 6176, 1), "");
        // The "sav" item on channel 4 selected at its sector, its video PCL
        // on the picture buffer, the play issued with one record.
        EXPECT_EQ(cpu_read32(play::kLowest), 800u);
        EXPECT_EQ(cpu_read32(play::kPcb + 8), 1u << 4);
        EXPECT_EQ(cpu_read32(play::kPcb + 4), 1u);
        EXPECT_EQ(cpu_read32(play::kRecords + 4 + 10), kSavePicture);
        EXPECT_EQ(field(6776), 0u);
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
                const uint32_t fct_a = field(16 + 8 * a), lct_a = field(20 + 8 * a), lct_b = field(36 + 8 * b);
                const Snapshot end = run(kSaveHandler, kTag, 0, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = call_watch::calls();
                ASSERT_EQ(log.size(), 8u);
                EXPECT_EQ(field(126), kSavePicture);
                EXPECT_EQ(log[0].who, static_cast<uint32_t>(kIssueFunction16));
                EXPECT_EQ(call_watch::differs(log[1], kSignal, lct_b, 1), "");
                EXPECT_EQ(call_watch::differs(log[2], kPlaneWeight, lct_b, 1, {0, kGameState}), "");
                EXPECT_EQ(call_watch::differs(log[3], kPlaneImage, lct_b, kGameState + 122, {0, kGameState}), "");
                EXPECT_EQ(call_watch::differs(log[4], kCodingMethod, kGameState, lct_a, {5, 5}), "");
                EXPECT_EQ(call_watch::differs(log[5], kPlaneOrder, 1, fct_a), "");
                EXPECT_EQ(call_watch::differs(log[6], kPlaneFade, kGameState + 122, 0, {63, kSaveToSlot, 0, 0, 6}), "");
                EXPECT_EQ(call_watch::differs(log[7], kPlaneWeight, lct_b, 1, {0, kGameState}), "") << "the fade's start";
                EXPECT_EQ(cpu_read16(kGameState + 122 + 20), 63);
                EXPECT_EQ(cpu_read32(node(0)), kFadeStepUp);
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
            put_store_names({"ANNA", "BO", "CY"});
            cpu_write16(kProgress + 316, 5);
            const Snapshot end = run(kSaveToSlot, kTag, 0x5555, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 4u);
            const uint32_t record = log[0].d1, block = log[0].stack[0];
            EXPECT_EQ(call_watch::differs(log[0], kReadSavedGame, static_cast<uint32_t>(slot), record), "");
            EXPECT_EQ(record, kStackTop - 4 - 4 - 240) << "in the frame, below the saved registers";
            EXPECT_EQ(block, record - 18);
            EXPECT_EQ(call_watch::differs(log[1], kPackSavedGame, record, log[1].d1), "");
            EXPECT_EQ(call_watch::differs(log[2], kWriteSavedGame, static_cast<uint32_t>(slot), record, {block}), "");
            EXPECT_EQ(call_watch::differs(log[3], kPost, kTag, kEnterSavedGames, {0}), "");
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
            ASSERT_EQ(posted_count(), 1u);
            EXPECT_EQ(posted(0).function, kEnterSavedGames);
            // Slot 0 (-1 positions nowhere, so the first record is the one
            // read and written) or 2 keeps its name and holds the packed
            // progress: word 158 at byte 37.
            const uint32_t written = slot == 2 ? 2 : 0;
            const std::string file = file_bytes();
            EXPECT_EQ(file.substr(store_slot(written), 4), std::string(written ? "CY\0\0" : "ANNA", 4));
            EXPECT_EQ(static_cast<uint8_t>(file[store_slot(written) + 37]), 5);
        }
    });
}

// A slot that does not read is neither packed nor written (the game would
// store its stack's contents in it), and the log says the game was not
// saved; a write that fails is logged. The saved-game screen follows in
// both cases. A read that works is packed and written as before.
void failed_saves_write_nothing_and_say_so() {
    enum Store { kMissing, kOpeningOnce, kWorking };
    struct Case {
        const char* name;
        Store store;
        std::vector<uint32_t> mended, own;  // the callees with the change and without
        const char* said;
    };
    const Case cases[] = {
        {"read fails", kMissing, {kReadSavedGame, kPost}, {kReadSavedGame, kPackSavedGame, kWriteSavedGame, kPost},
         "the game was not saved"},
        {"write fails", kOpeningOnce, {kReadSavedGame, kPackSavedGame, kWriteSavedGame, kPost},
         {kReadSavedGame, kPackSavedGame, kWriteSavedGame, kPost}, "could not be saved in slot 1"},
        {"saved", kWorking, {kReadSavedGame, kPackSavedGame, kWriteSavedGame, kPost},
         {kReadSavedGame, kPackSavedGame, kWriteSavedGame, kPost}, nullptr},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases)
            for (bool mended : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (mended ? "" : ", the game's own code"));
                Generator g(5);
                scene(g, 0, 0, 1);
                if (c.store == kMissing) cpu_write32(kDisk, 0);
                if (c.store == kOpeningOnce) set_disk(20, 1);  // read, then gone before the write
                if (!mended) mend_use(nullptr, 0);
                testing::internal::CaptureStderr();
                const Snapshot end = run(kSaveToSlot, kTag, 0, interpreted);
                const std::string said = testing::internal::GetCapturedStderr();
                mend_reset();
                ASSERT_EQ(end.fatal, "");
                EXPECT_EQ(call_watch::callees(), mended ? c.mended : c.own);
                if (mended && c.said) { EXPECT_NE(said.find(c.said), std::string::npos) << said; }
                if (!c.said) { EXPECT_EQ(said.find("saved games"), std::string::npos) << said; }
                EXPECT_EQ(end.cpu.a[7], kStackTop);
            }
    });
}

// A slot that reads short (the store ends 100 bytes into it) followed by a
// write that works: the game's own code packs into the frame's record, whose
// bytes past the 100 read are the stack's, and writes them into the slot;
// with the change nothing is packed or written and the store stays as it
// was.
void short_read_stores_no_stack_bytes() {
    const auto signed_store = [](std::string file) {
        uint32_t sum = 0;
        for (size_t i = 8; i < file.size(); i++) sum += static_cast<uint8_t>(file[i]);
        file[0] = static_cast<char>((file[0] & 0xC0) | ((sum >> 8) & 0x3F));
        file[1] = static_cast<char>(sum & 0xFF);
        return file;
    };
    const std::string short_store = signed_store(new_store().substr(0, store_slot(1) + 100));
    const uint32_t record = kStackTop - 4 - 4 - 240;
    in_both_modes([&](bool interpreted) {
        for (bool mended : {true, false}) {
            SCOPED_TRACE(mended ? "with the change" : "the game's own code");
            Generator g(7);
            scene(g, 0, 0, 1);
            put_file(short_store);
            if (!mended) mend_use(nullptr, 0);
            call_state(kTag, 0);
            cpu_fill_memory(record, 0xA5, 228);  // what the stack held
            testing::internal::CaptureStderr();
            const Snapshot end = run_call(kSaveToSlot, interpreted);
            const std::string said = testing::internal::GetCapturedStderr();
            mend_reset();
            ASSERT_EQ(end.fatal, "");
            const std::string file = file_bytes();
            if (mended) {
                EXPECT_EQ(call_watch::callees(), (std::vector<uint32_t>{kReadSavedGame, kPost}));
                EXPECT_EQ(file, short_store) << "nothing written";
                EXPECT_NE(said.find("slot 1 could not be read"), std::string::npos) << said;
            } else {
                EXPECT_EQ(call_watch::callees(),
                          (std::vector<uint32_t>{kReadSavedGame, kPackSavedGame, kWriteSavedGame, kPost}));
                // The fault: bytes 214-227 of the slot, which nothing packs,
                // are the stack's.
                ASSERT_EQ(file.size(), store_slot(2));
                EXPECT_EQ(file.substr(store_slot(1) + 214, 14), std::string(14, '\xA5'));
            }
        }
    });
}

// The zone scene's input: the input object's screen data cleared, the zone
// table joined to its chain, the cursor back, pointer input on.
void input_opens_on_the_zone_table() {
    in_both_modes([](bool interpreted) {
        Generator g(6);
        scene(g, 0, 0, 0);
        cpu_write16(kItem, 0x8000);
        cpu_write8(kPrivate, 0xA0);
        const Snapshot end = run(kOpenInput, kTag, kZoneScene, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(end.cpu.d[0], 0) << "the callbacks' set-up";
        EXPECT_EQ(cpu_read32(kInput + 26), 0u);
        const std::vector<Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(call_watch::differs(log[0], kAttachRecords, kZoneTable, kInput, {122}), "");
        EXPECT_EQ(log[1].who, static_cast<uint32_t>(kShowCursor));
        EXPECT_EQ(call_watch::differs(log[2], kPointerCallback, 1, log[2].d1), "");
        // The table heads the input's chain, the item on, the cursor shown
        // and free, the dimming callbacks set with 2400 x 10 / 4.
        EXPECT_EQ(cpu_read32(kInput + 22), kZoneTable);
        EXPECT_EQ(cpu_read16(kItem) & 0x8000, 0);
        EXPECT_EQ(cpu_read8(kPrivate) & 0xA0, 0);
        EXPECT_EQ(cpu_read32(kPrivate + 72), 0x108166u);
        EXPECT_EQ(cpu_read32(kPrivate + 76), 0x10818cu);
        EXPECT_EQ(cpu_read32(kPrivate + 84), 6000u);
    });
}

void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<int16_t>(g.below(2)), static_cast<int16_t>(g.below(2)),
          static_cast<int16_t>(g.below(6) ? g.below(3) : g.any()));
    if (g.below(2)) zone_table_attached();
    if (g.below(4) == 0) cpu_write32(kDisk, 0);
}

void handler_call(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(0xFB100000 | g.below(256));
    cpu.d[1] = static_cast<int32_t>(g.below(3) ? 0 : g.any());
}


}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "zone_scene_exits",
        .compared = live_compared(),
        .kernel = kernel_answer,
        .kernel_reset = kernel_reset,
        .ready = ready,
        .done = call_watch::stop_watching,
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
                  {"ShortReadStoresNoStackBytes", short_read_stores_no_stack_bytes},
                  {"InputOpensOnTheZoneTable", input_opens_on_the_zone_table}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace zone_scene_exits_table
}  // namespace differential
