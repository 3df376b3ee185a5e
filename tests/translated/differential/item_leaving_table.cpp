// Leaving the item screen: the play of the selected item's entry, its play
// handler, the scene given back and the game resumed after the fade-in.
// The callees run as they are (the play library on the item entries'
// stream file, the item's piece group from its played tree, the timer
// service, the music); the table watches their calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace item_leaving_table {
namespace {

using call_watch::differs;

constexpr uint32_t kHandler = 0x109aaa, kPlay = 0x109ad6, kResume = 0x10a3e2, kLeave = 0x10a4a4;
constexpr uint32_t kShowBuffer = 0x1083a2, kWatchPlayer = 0x1040aa, kControlHandler = 0x104b84;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kItemRecordCell = kModuleA6 - 0x7fd4;
constexpr uint32_t kOptions = kModuleA6 - 0x8000 + 0x11BA;
constexpr uint32_t kGameState = 0x20000, kDataEnd = kGameState + 10000;
// The records the GameState points to, after it.
constexpr uint32_t kActor = 0x23000, kPlayerObject = 0x23100, kInput = 0x23200, kTimer = 0x23300,
                   kItemRecord = 0x23400, kNames = 0x23600, kRecordsEnd = 0x24000;
constexpr uint32_t kVideoPath = 0x31, kAudioPath = 0x44;
// The item's played tree and animation block (for its piece group), the
// music's records; the pictures the scene is given back with.
constexpr uint32_t kItemTree = 0x24000, kPieceType = 0x24200, kPieceAnims = 0x24240, kPieceCommands = 0x242A0,
                   kPieceData = 0x242B0, kBlock = 0x24300, kTypeTable = 0x24340, kImageSet = 0x24380,
                   kSoundMap = 0x24400, kMusicBase = 0x24440, kPiecesEnd = 0x24500;
constexpr uint32_t kPictures = 0x60000, kSavedPicture = kPictures, kPictureA = kPictures + 0x18000,
                   kPictureB = kPictures + 0x30000, kPicturesEnd = kPictures + 0x48000;
constexpr uint32_t kPictureBytes = 92160;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kPlayEntry = 1,
    kPlayRequest,
    kPrepareStream,
    kStartStream,
    kSleep,
    kTextActorSetup,
    kPost,
    kScenePalettes,
    kMemMove,
    kServiceEnter,
    kWriteLctInstr,
    kRestoreTimerSignal,
    kPointerPosition,
    kTimerRunNow,
    kPlaneFade,
    kTimerArm,
    kHealthIcons,
    kResumeMusicChange,
    kAttenuation,
    kMusicMap,
    kAudioStream,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("set_play_entry"), catalogue::entry_of("set_play_request"),
         catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("start_stream_play"),
         catalogue::entry_of("sys_f_sleep"), catalogue::entry_of("text_actor_setup"),
         catalogue::entry_of("post_deferred_call"), catalogue::entry_of("load_scene_palettes"),
         catalogue::entry_of("mem_move"), catalogue::entry_of("video_service_enter"),
         catalogue::entry_of("drv_dc_write_lct_instr"), catalogue::entry_of("restore_timer_signal_handler"),
         catalogue::entry_of("drv_pt_pos"), catalogue::entry_of("timer_service_run_now"),
         catalogue::entry_of("start_plane_fade"), catalogue::entry_of("timer_service_arm"),
         catalogue::entry_of("update_health_icons"), catalogue::entry_of("resume_music_change"),
         catalogue::entry_of("drv_sc_atten"), catalogue::entry_of("start_music_map"),
         catalogue::entry_of("start_audio_stream")},
        error);
}

// The watched calls made by the routine itself, without those its callees
// make (their own entries, writes and plays).
std::vector<call_watch::Call> own_calls(std::initializer_list<uint32_t> nested) {
    std::vector<call_watch::Call> some;
    for (const call_watch::Call& c : call_watch::calls())
        if (std::find(nested.begin(), nested.end(), c.who) == nested.end()) some.push_back(c);
    return some;
}

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint32_t g(uint32_t offset) { return kGameState + offset; }
// Each buffer long is a value of its own.
uint32_t buffer(uint32_t offset) { return 0x00500000 + offset * 0x10; }

// GameState and its records random, the pointers in place, both display
// sets' plane A tables distinct.
// The item's piece group as played: its tree ("ptype" one type, "panims"
// one animation record, "pcmds" no commands, "pgrp" its data) and the
// animation block whose offset tables give the type's one image set.
void item_pieces() {
    cpu_fill_memory(kItemTree, 0, kPiecesEnd - kItemTree);
    const char* names[] = {"ptype", "panims", "pcmds", "pgrp"};
    const uint32_t at[] = {0x114860, 0x114868, 0x114858, 0x114872};
    for (int k = 0; k < 4; k++) Generator::put(at[k], names[k]);  // the module's strings
    scene_machine::entry_tree(kItemTree, {{0x114860, 1, kPieceType, 0},
                                          {0x114868, 1, kPieceAnims, 0},
                                          {0x114858, 1, kPieceCommands, 0},
                                          {0x114872, 1, kPieceData, 0}});
    cpu_write32(kBlock, 1);  // one type: its table of one image set
    cpu_write32(kBlock + 8, kTypeTable - kBlock);
    cpu_write32(kTypeTable, 1);
    cpu_write32(kTypeTable + 8, kImageSet - kTypeTable);
    put(5116, kItemTree);
    put(5552, kBlock);
    for (uint32_t k = 0; k < 8; k++) put(5120 + 54 * k + 12, 0);  // no piece holds an object
}

void game(Generator& gen) {
    for (uint32_t p = kGameState; p < kRecordsEnd; p += 4) cpu_write32(p, gen.any());
    scene_machine::make(kGameState);
    cpu_write32(kItemRecordCell, kItemRecord);
    put(8, kVideoPath);
    put16(12, 0);
    put(20, 0x00610000);
    put(28, 0x00620000);
    for (const uint32_t offset : {162u, 166u, 4792u, 4848u, 5552u, 6954u, 6990u}) put(offset, buffer(offset));
    put(5116, buffer(5116));
    put(178, kTimer);
    put(5018, kActor);
    cpu_write32(kActor + 12, kPlayerObject);
    put(6780, kInput);
    put(6914, kAudioPath);
    cpu_write32(kItemRecord + 218, kNames);
    // Real buffers where the routines write: the pictures, the timer's
    // control block with its object list empty, the music's records.
    put(162, kPictureA);
    put(166, kPictureB);
    put(4792, kSavedPicture);
    cpu_fill_memory(kTimer, 0, 0x80);
    cpu_write32(kTimer + 48, 0x0305);
    scene_machine::signal_group(0x0305, 1, 0x109f08, kItemRecord);
    put(4852, kMusicBase);
    put(6950, kSoundMap);
    put16(7850, 3);
    put16(6796, 0);
    item_pieces();
    // The item entries "it0" and "it3" (slots 0 and 3 of the names), the
    // default music and the music change's requests.
    Generator::put(kNames, "it0");
    Generator::put(kNames + 18, "it3");
    scene_machine::stream_file(g(6188), 0, {"it0", "it3"});
    put(4848, kMusicBase + 0x10);
    Generator::put(kMusicBase + 0x10, "theme");
    scene_machine::stream_file(g(6256), 1, {"theme"});
    scene_machine::stream_file(g(6290), 2, {"m0", "m1"});
    cpu_write32(scene_machine::kEventValue, 1);
}

Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// The entry played: slot 0 unless an item of the first table is selected,
// and the text actor's flag cleared only then; the item number is
// zero-extended.
void play_item_screen_picks_the_entry() {
    struct Selection {
        uint16_t item, table;
        uint32_t slot;
        bool cleared;
    };
    const Selection selections[] = {
        {255, 1, 0, true},  {3, 0, 0, true},     {3, 1, 3, false},  {0, 1, 0, false},
        {3, 2, 0, true},    {255, 0, 0, true},   {254, 1, 254, false}, {0x8001, 1, 0x8001, false},
    };
    in_both_modes([&](bool interpreted) {
        for (const Selection& s : selections) {
            SCOPED_TRACE(s.item * 16 + s.table);
            Generator gen(71);
            game(gen);
            put16(6904, s.item);
            put16(6906, s.table);
            cpu_write8(g(5564), 0x5A);
            cpu_write16(kOptions, 0xFFFF);
            call_watch::clear();
            const Snapshot end = run(kPlay, 0x1111, 0x2222, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 8u);
            EXPECT_EQ(differs(log[0], kPlayEntry, g(5956), g(5978), {kItemTree, 2048, 0, 0}), "");
            // the second list's entry goes on with itself
            EXPECT_EQ(differs(log[1], kPlayEntry, g(5978), g(5978), {kBlock, 2048, 0, 0}), "");
            EXPECT_EQ(differs(log[2], kPlayEntry, g(5780), g(5978), {buffer(6954), 2048, 0, 0}), "");
            EXPECT_EQ(differs(log[3], kPlayRequest, g(6176), g(5978), {g(5780), g(5956)}), "");
            EXPECT_EQ(differs(log[4], kPrepareStream, g(6188), kNames + 6 * s.slot), "");
            EXPECT_EQ(differs(log[5], kStartStream, g(6176), 1), "");
            EXPECT_EQ(differs(log[6], kSleep, 0, 1), "");
            EXPECT_EQ(differs(log[7], kSleep, 1, 1), "");
            // Slots 0 and 3 name entries of the file: it is moved there.
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSeek).size(), s.slot == 0 || s.slot == 3 ? 1u : 0u);
            EXPECT_EQ(cpu_read8(g(5564)), s.cleared ? 0u : 0x5Au);
            EXPECT_EQ(field(6396), kHandler);
            EXPECT_EQ(field(6400), g(5116));
            EXPECT_EQ(cpu_read16(kOptions), 0xFEBF);
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            for (int a = 0; a < 4; a++) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
        }
    });
}

// The play handler: the text actor from its argument, then
// leave_item_screen posted under its own tag with argument 0.
void play_handler_posts_the_leaving() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t tag : {0xF5010000u, 0u, 7u}) {
            SCOPED_TRACE(tag);
            Generator gen(81);
            game(gen);
            call_watch::clear();
            const Snapshot end = run(kHandler, tag, g(5116), interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(differs(log[0], kTextActorSetup, g(5116), g(5116)), "");
            EXPECT_EQ(differs(log[1], kPost, tag, kLeave, {0}), "");
            // The item's piece group: its type given the animation records
            // and their image set, no pieces, the group's data kept, the
            // text actor shown.
            EXPECT_EQ(cpu_read32(kPieceType + 6), kPieceAnims);
            EXPECT_EQ(cpu_read32(kPieceAnims + 68), kImageSet);
            EXPECT_EQ(cpu_read16(g(5116 + 444)), 0u);
            EXPECT_EQ(field(5116 + 440), kPieceData);
            EXPECT_EQ(cpu_read8(g(5564)), 1u);
            EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), kLeave);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The scene given back: palettes, the saved picture into both planes,
// plane A's display start in the current set's table (the path as the
// display service gives it, the line sign-extended, the address masked),
// the timer signal, the pointer at (30, 30), the timer service run once
// with the player's handler cleared, the handler reinstalled and both
// planes faded in, plane B to its own weight with the resumption to follow.
void leaving_gives_back_the_scene() {
    struct Scene {
        uint16_t set, line, weight;
        uint32_t picture, path;
    };
    const Scene scenes[] = {
        {0, 40, 63, kPictureA, 0},
        {1, 0xFFF0, 0xFFFF, 0xFF000000 | kPictureA, 7},
    };
    in_both_modes([&](bool interpreted) {
        for (const Scene& s : scenes) {
            SCOPED_TRACE(s.set);
            Generator gen(91);
            game(gen);
            put16(12, s.set);
            put16(66, s.line);
            put16(5576, s.weight);
            put(162, s.picture);
            cpu_write32(kPlayerObject + 26, 0x12345678);
            cpu_write8(scene_machine::kServiceState, s.path ? 0x80 : 0);  // the service redirecting, or not
            cpu_write16(scene_machine::kServicePath, static_cast<uint16_t>(s.path));
            for (uint32_t k = 0; k < kPictureBytes; k += 4) cpu_write32(kSavedPicture + k, 0x11110000 + k);
            call_watch::clear();
            const Snapshot end = run(kLeave, 0x5555, 0, interpreted);
            ASSERT_EQ(end.fatal, "");
            // The display writes inside the palettes, the fades and the
            // timer's run are their own.
            const std::vector<call_watch::Call> log = own_calls({kServiceEnter, kWriteLctInstr, kSleep});
            ASSERT_EQ(log.size(), 8u);
            const uint32_t table = s.set ? 0x00620000 : 0x00610000;
            EXPECT_EQ(log[0].who, kScenePalettes);
            EXPECT_EQ(differs(log[1], kMemMove, s.picture, kSavedPicture, {kPictureBytes}), "");
            EXPECT_EQ(differs(log[2], kMemMove, kPictureB, kSavedPicture, {kPictureBytes}), "");
            EXPECT_EQ(log[3].who, kRestoreTimerSignal);
            EXPECT_EQ(differs(log[4], kPointerPosition, kVideoPath, 30, {30}), "");
            EXPECT_EQ(differs(log[5], kTimerRunNow, kTimer, 0, {kShowBuffer, 0}), "");
            // D1, the fades' start weight, is not loaded: plane A's comes
            // from what the timer service's run leaves, plane B's from
            // what plane A's fade leaves.
            EXPECT_EQ(differs(log[6], kPlaneFade, g(82), log[6].d1, {63, 0, 0, 0, 6}), "");
            EXPECT_EQ(differs(log[7], kPlaneFade, g(122), log[7].d1,
                              {static_cast<uint32_t>(static_cast<int16_t>(s.weight)), kResume, 0, 0, 6}),
                      "");
            // Plane A's display start through the service, to its path.
            std::vector<call_watch::Call> writes;
            for (const call_watch::Call& c : call_watch::calls())
                if (c.who == kWriteLctInstr && c.stack[2] == (0x40000000 | (s.picture & 0xFFFFFF))) writes.push_back(c);
            ASSERT_FALSE(writes.empty());
            EXPECT_EQ(differs(writes[0], kWriteLctInstr, s.path ? s.path : kVideoPath, table,
                              {static_cast<uint32_t>(static_cast<int16_t>(s.line)), 0, 0x40000000 | (s.picture & 0xFFFFFF)}),
                      "");
            // Both planes hold the saved picture.
            EXPECT_EQ(cpu_read32(kPictureA), 0x11110000u);
            EXPECT_EQ(cpu_read32(kPictureB + kPictureBytes - 4), 0x11110000u + kPictureBytes - 4);
            EXPECT_EQ(cpu_read32(kPlayerObject + 26), kControlHandler);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[1], 0xA00010u);
        }
    });
}

// The game resumed: the timer service armed with the player's watch task
// (and the saved D0 as its fourth long), plane A's table for the service,
// the input and player state cleared; the hit points zeroed and the icons
// redrawn when G+5630 is set; the music restarted, or a music change
// resumed from its kept position.
void resumption_restarts_the_music() {
    struct Resume {
        uint16_t flag5630, change, set;
    };
    const Resume cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {0x8000, 0x100, 1}};
    in_both_modes([&](bool interpreted) {
        for (const Resume& r : cases) {
            SCOPED_TRACE(r.flag5630 * 65536 + r.change);
            Generator gen(101);
            game(gen);
            put16(5630, r.flag5630);
            put16(6984, r.change);
            put16(12, r.set);
            cpu_write16(kActor + 34, 77);
            cpu_write32(kInput + 26, 0xDEADBEEF);
            put16(5636, 5);
            put16(5638, 6);
            put(6978, 9);
            call_watch::clear();
            const Snapshot end = run(kResume, 0x7777, 0x8888, interpreted);
            ASSERT_EQ(end.fatal, "");
            // The music's own calls inside the resumption of a change, and
            // the plays' own entries and requests, are left out.
            std::vector<call_watch::Call> log =
                own_calls({kPlayEntry, kPlayRequest, kPrepareStream, kStartStream, kAttenuation, kMusicMap, kAudioStream});
            ASSERT_GE(log.size(), 1u);
            EXPECT_EQ(differs(log[0], kTimerArm, kTimer, 6, {0, kShowBuffer, kWatchPlayer, 0x7777}), "");
            size_t next = 1;
            if (r.flag5630) {
                EXPECT_EQ(cpu_read16(kActor + 34), 0);
                ASSERT_GT(log.size(), next);
                EXPECT_EQ(log[next++].who, kHealthIcons);
            } else {
                EXPECT_EQ(cpu_read16(kActor + 34), 77);
            }
            if (r.change) {
                ASSERT_EQ(log.size(), next + 1);
                EXPECT_EQ(differs(log[next], kResumeMusicChange, buffer(6990), 6), "");
            } else {
                ASSERT_EQ(log.size(), next);
                const std::vector<call_watch::Call> all = call_watch::calls();
                std::vector<uint32_t> music;
                for (const call_watch::Call& c : all)
                    if (c.who == kAttenuation || c.who == kMusicMap || c.who == kAudioStream) music.push_back(c.who);
                ASSERT_GE(music.size(), 3u);
                EXPECT_EQ(music[0], kAttenuation);
                EXPECT_EQ(music[1], kMusicMap);
                EXPECT_EQ(music[2], kAudioStream);
                EXPECT_EQ(call_watch::calls_of(kAudioStream)[0].d0, field(4848)) << "the default music";
            }
            // The music's play started on the default music or the change's file.
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), 1u);
            EXPECT_EQ(cpu_read32(kTimer + 12), r.set ? 0x00620000u : 0x00610000u);
            EXPECT_EQ(cpu_read32(kInput + 26), 0u);
            EXPECT_EQ(cpu_read16(g(5636)), 0);
            EXPECT_EQ(cpu_read16(g(5638)), 0);
            // The pending effect cleared; a resumed change makes sound map
            // 2's sectors pending again.
            EXPECT_EQ(field(6978), r.change ? field(6974) + 8 : 0u);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[1], 0xA00010u);
        }
    });
}

// The records, the selection, the flags and the callees' answers drawn for
// each round.
void state(const Routine&, const Round&, Generator& gen) {
    game(gen);
    put16(12, static_cast<uint16_t>(gen.below(2)));
    put16(6904, static_cast<uint16_t>(gen.below(2) ? 255 : gen.below(2) ? gen.below(40) : gen.any()));
    put16(6906, static_cast<uint16_t>(gen.below(3)));
    put16(5630, static_cast<uint16_t>(gen.below(2) ? 0 : gen.any()));
    put16(6984, static_cast<uint16_t>(gen.below(2) ? 0 : gen.any()));
    cpu_write16(kOptions, static_cast<uint16_t>(gen.any()));
    cpu_write8(scene_machine::kServiceState, gen.below(2) ? 0x80 : 0);
}

// The play handler's argument is the item's group, as the play gives it.
void tag_and_argument(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(g(5116));
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "item_leaving",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kPiecesEnd},
                                             {kPictures, kPicturesEnd}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"item_play_handler", kHandler, tag_and_argument},
                     {"play_item_screen", kPlay, tag_and_argument},
                     {"resume_after_item_screen", kResume, tag_and_argument},
                     {"leave_item_screen", kLeave, tag_and_argument}},
        .rounds = 8,
        .sweep_rounds = 2,
        // The scene given back copies two whole pictures: its runs are long
        // (the short ones are still stopped at every tick).
        .sweep_points = 300,
        .fatal_is_a_fault = true,
        .cases = {{"PlayItemScreenPicksTheEntry", play_item_screen_picks_the_entry},
                  {"PlayHandlerPostsTheLeaving", play_handler_posts_the_leaving},
                  {"LeavingGivesBackTheScene", leaving_gives_back_the_scene},
                  {"ResumptionRestartsTheMusic", resumption_restarts_the_music}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace item_leaving_table
}  // namespace differential
