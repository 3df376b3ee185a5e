// Leaving the item screen: the play of the selected item's entry, its play
// handler, the scene given back and the game resumed after the fade-in.
// Every callee is a stand-in that logs its arguments and answers from a
// list; mul32 runs as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace item_leaving_table {
namespace {

namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kHandler = 0x109aaa, kPlay = 0x109ad6, kResume = 0x10a3e2, kLeave = 0x10a4a4;
constexpr uint32_t kShowBuffer = 0x1083a2, kWatchPlayer = 0x1040aa, kControlHandler = 0x104b84;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kItemRecordCell = kModuleA6 - 0x7fd4;
constexpr uint32_t kOptions = kModuleA6 - 0x8000 + 0x11BA;
constexpr uint32_t kGameState = 0x20000, kDataEnd = kGameState + 10000;
// The records the GameState points to, after it.
constexpr uint32_t kActor = 0x23000, kPlayerObject = 0x23100, kInput = 0x23200, kTimer = 0x23300,
                   kItemRecord = 0x23400, kNames = 0x23600, kRecordsEnd = 0x24000;
constexpr uint32_t kVideoPath = 0x31, kAudioPath = 0x44;

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint32_t g(uint32_t offset) { return kGameState + offset; }
// Each buffer long is a value of its own.
uint32_t buffer(uint32_t offset) { return 0x00500000 + offset * 0x10; }

// GameState and its records random, the pointers in place, both display
// sets' plane A tables distinct.
void game(Generator& gen) {
    for (uint32_t p = kGameState; p < kRecordsEnd; p += 4) cpu_write32(p, gen.any());
    cpu_write32(kGameStateCell, kGameState);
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
            standins::reset({0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
            const Snapshot end = run(kPlay, 0x1111, 0x2222, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 8u);
            EXPECT_EQ(call_differs(log[0], standins::kPlayEntry, g(5956), g(5978), {buffer(5116), 2048, 0, 0}), "");
            // the second list's entry goes on with itself
            EXPECT_EQ(call_differs(log[1], standins::kPlayEntry, g(5978), g(5978), {buffer(5552), 2048, 0, 0}), "");
            EXPECT_EQ(call_differs(log[2], standins::kPlayEntry, g(5780), g(5978), {buffer(6954), 2048, 0, 0}), "");
            EXPECT_EQ(call_differs(log[3], standins::kPlayRequest, g(6176), g(5978), {g(5780), g(5956)}), "");
            EXPECT_EQ(call_differs(log[4], standins::kPrepareStream, g(6188), kNames + 6 * s.slot), "");
            EXPECT_EQ(call_differs(log[5], standins::kStartStream, g(6176), 1), "");
            EXPECT_EQ(call_differs(log[6], standins::kSleep, 0, 1), "");
            EXPECT_EQ(call_differs(log[7], standins::kSleep, 1, 1), "");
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
            standins::reset({0xFFFFFFFF, 0xFFFFFFFF});
            const Snapshot end = run(kHandler, tag, g(5116), interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(call_differs(log[0], standins::kTextActorSetup, g(5116), g(5116)), "");
            EXPECT_EQ(call_differs(log[1], standins::kPost, tag, kLeave, {0}), "");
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
        {0, 40, 63, 0x00500a20, 0},
        {1, 0xFFF0, 0xFFFF, 0xFF123456, 0x00310007},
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
            standins::reset({0, 0, 0, s.path, 0, 0, 0, 0, 0, 0});
            const Snapshot end = run(kLeave, 0x5555, 0, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 10u);
            const uint32_t table = s.set ? 0x00620000 : 0x00610000;
            EXPECT_EQ(log[0].callee, standins::kScenePalettes);
            EXPECT_EQ(call_differs(log[1], standins::kMemMove, s.picture, buffer(4792), {92160}), "");
            EXPECT_EQ(call_differs(log[2], standins::kMemMove, buffer(166), buffer(4792), {92160}), "");
            EXPECT_EQ(call_differs(log[3], standins::kServiceEnter, kVideoPath, table), "");
            EXPECT_EQ(call_differs(log[4], standins::kWriteLctInstr, s.path, table,
                                   {static_cast<uint32_t>(static_cast<int16_t>(s.line)), 0,
                                    0x40000000 | (s.picture & 0xFFFFFF)}),
                      "");
            EXPECT_EQ(log[5].callee, standins::kRestoreTimerSignal);
            EXPECT_EQ(call_differs(log[6], standins::kPointerPosition, kVideoPath, 30, {30}), "");
            EXPECT_EQ(call_differs(log[7], standins::kTimerRunNow, kTimer, 0, {kShowBuffer, 0}), "");
            EXPECT_EQ(call_differs(log[8], standins::kPlaneFade, g(82), 0, {63, 0, 0, 0, 6}), "");
            EXPECT_EQ(call_differs(log[9], standins::kPlaneFade, g(122), 0,
                                   {static_cast<uint32_t>(static_cast<int16_t>(s.weight)), kResume, 0, 0, 6}),
                      "");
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
            standins::reset({});
            const Snapshot end = run(kResume, 0x7777, 0x8888, interpreted);
            ASSERT_EQ(end.fatal, "");
            std::vector<Call> log = standins::calls();
            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(call_differs(log[0], standins::kTimerArm, kTimer, 6, {0, kShowBuffer, kWatchPlayer, 0x7777}), "");
            size_t next = 1;
            if (r.flag5630) {
                EXPECT_EQ(cpu_read16(kActor + 34), 0);
                EXPECT_EQ(log[next++].callee, standins::kHealthIcons);
            } else {
                EXPECT_EQ(cpu_read16(kActor + 34), 77);
            }
            if (r.change) {
                ASSERT_EQ(log.size(), next + 1);
                EXPECT_EQ(call_differs(log[next], standins::kResumeMusicChange, buffer(6990), 6), "");
            } else {
                ASSERT_EQ(log.size(), next + 3);
                EXPECT_EQ(call_differs(log[next], standins::kAttenuation, kAudioPath, 0), "");
                EXPECT_EQ(log[next + 1].callee, standins::kMusicMap);
                EXPECT_EQ(call_differs(log[next + 2], standins::kAudioStream, buffer(4848), 0), "");
            }
            EXPECT_EQ(cpu_read32(kTimer + 12), r.set ? 0x00620000u : 0x00610000u);
            EXPECT_EQ(cpu_read32(kInput + 26), 0u);
            EXPECT_EQ(cpu_read16(g(5636)), 0);
            EXPECT_EQ(cpu_read16(g(5638)), 0);
            EXPECT_EQ(field(6978), 0u);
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
    std::vector<uint32_t> answers;
    for (int k = 0; k < 12; k++) answers.push_back(gen.below(2) ? 0 : gen.any());
    standins::reset(answers);
}

void tag_and_argument(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.below(2) ? g(5116) : gen.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "item_leaving",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kRecordsEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7F00},
                     {kOptions, kOptions + 2}},
        .ready = standins::install_with_item_screen,
        .state = state,
        .routines = {{"item_play_handler", kHandler, tag_and_argument},
                     {"play_item_screen", kPlay, tag_and_argument},
                     {"resume_after_item_screen", kResume, tag_and_argument},
                     {"leave_item_screen", kLeave, tag_and_argument}},
        .rounds = 8,
        .sweep_rounds = 2,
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
