// The player control's single steps: the step along one axis with the play
// field's edge test and the edge scripts (which edge, which script, what
// is handed to the scene flow), the inertia steps through the velocity
// table, the direction-sequence detector, the health refill and the
// player's flash, as its handler routine and as a step. Every callee runs
// as it is, its entry watched: the edge scripts post to the deferred-call
// queue and run the scene's list 1, the task record is started, the sound
// and the health icons follow, the Actor's move meets no other actor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/actor_scripts.h"
#include "tests/translated/differential/actor_world.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/service_fixture.h"

namespace differential {
namespace player_satellites_table {
namespace {

using call_watch::differs;

constexpr uint32_t kFlashHandler = 0x104758, kFlashStep = 0x1047fe, kResetTask = 0x104876, kStepAxis = 0x1048a4,
                   kTrack = 0x104946, kRefill = 0x1049be, kDrift = 0x104a4c, kAdvance = 0x104ad4;
// The watched callees, numbered from 1 in this order; the last two are
// reached only through the edge script.
enum Callee : uint32_t { kScript = 1, kTimerStart, kTryMove, kSound, kHealthIcons, kSetHandler, kPost, kSceneList };
const std::vector<uint32_t>& watched() {
    static const std::vector<uint32_t> entries = {
        catalogue::entry_of("request_indexed_scene_change"), catalogue::entry_of("timer_service_stop"),
        catalogue::entry_of("try_move_actor"),               catalogue::entry_of("play_sound_effect"),
        catalogue::entry_of("update_health_icons"),          catalogue::entry_of("set_actor_handler"),
        catalogue::entry_of("post_deferred_call"),           catalogue::entry_of("run_script_list")};
    return entries;
}

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kRestCell = kData + 0x0cd0, kSequence = kData + 0x0cde,
                   kFlashSound = kData + 0x0cec, kRefillTurn = kData + 0x0cee, kRefillSound = kData + 0x0cf2,
                   kNormalCell = kData + 0x166c, kFlashingCell = kData + 0x1888, kExitNames = kData + 0x0b72;
// The velocity table: 99, -6 ... 6, 99; its rest entry is the 0.
constexpr uint32_t kVelocity = kData + 0x0cac, kRest = kVelocity + 14;
constexpr uint32_t kGameState = 0x20000, kActor = 0x22000, kHandler = 0x22100, kTask = 0x22200, kSounds = 0x22300,
                   kProgress = 0x22400, kSceneScripts = 0x22780, kDataEnd = 0x22800, kRing = 0x22800,
                   kEnd = 0x22A00;
constexpr uint32_t kRingSlots = 32, kEventId = 0x00010009;
// The fields the control routine hands these steps (its own choice of
// places; here between the sound table and the progress record): a
// position word, a push counter, the match count and the last direction.
constexpr uint32_t kPosition = 0x22380, kCounter = kPosition + 2, kMatches = kPosition + 4,
                   kLastDirection = kPosition + 5;
constexpr uint32_t kVerticalCursor = kGameState + 5594, kHorizontalCursor = kGameState + 5598,
                   kVerticalEnd = kGameState + 5602, kHorizontalEnd = kGameState + 5603,
                   kVerticalLast = kGameState + 5604, kHorizontalLast = kGameState + 5606;
// Five health icons (the maximum of 100 hit points, one icon per 20).
constexpr uint32_t kIcons = kGameState + 7002, kIconCount = 5;
constexpr uint32_t kChangeScene = 0x1022c0;
// Where put_script_set keeps the one list its lists 0 to 3 share.
constexpr uint32_t kSceneListOne = 36;

void put8(uint32_t offset, uint8_t value) { cpu_write8(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
int16_t word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kGameState + offset)); }
int16_t at16(uint32_t address) { return static_cast<int16_t>(cpu_read16(address)); }
uint32_t u(int32_t v) { return static_cast<uint32_t>(v); }
uint32_t normal() { return cpu_read32(kNormalCell); }
uint32_t flashing() { return cpu_read32(kFlashingCell); }

// The exit i's name field in the progress record (word offset 400 + 8i).
uint32_t exit_field(uint32_t i) { return kProgress + 2 * (400 + 8 * i); }
void name_exit(uint32_t i, const std::string& six) { cpu_copy_to_memory(exit_field(i), six.data(), 6); }
// A name that posts in the exit's own mode, and an empty one.
const std::string kNamed = "room1s", kUnnamed(6, '\0');

// The calls of the player's own callees, in order (the post and the scene
// list that an edge script makes left out).
std::vector<uint32_t> order() {
    std::vector<uint32_t> some;
    for (uint32_t who : call_watch::callees())
        if (who < kPost) some.push_back(who);
    return some;
}
std::vector<call_watch::Call> own_calls() {
    std::vector<call_watch::Call> some;
    for (const call_watch::Call& c : call_watch::calls())
        if (c.who < kPost) some.push_back(c);
    return some;
}

// The fill words of the health icons.
std::vector<uint16_t> icons() {
    std::vector<uint16_t> fills;
    for (uint32_t k = 0; k < kIconCount; k++) fills.push_back(cpu_read16(kIcons + 60 * k + 38));
    return fills;
}
// What the icons show for h hit points: two halves an icon, one for 1-9.
std::vector<uint16_t> icons_for(int h) {
    std::vector<uint16_t> fills(kIconCount, 0);
    for (uint32_t k = 0; k < kIconCount; k++) fills[k] = static_cast<uint16_t>(std::clamp(h / 10 - 2 * static_cast<int>(k), 0, 2));
    if (h > 0 && h < 10) fills[0] = 1;
    return fills;
}

// A player in a scene: its Actor and handler object linked both ways, the
// velocity table with both cursors on the rest entry, inertia on, nothing
// blocking the edge scripts, the detector on; the exit table's eight name
// fields in the progress record (random until a test names them), the
// scene's scripts (list 1 marks progress word 7), the deferred-call queue
// empty, the global sound table, five health icons; the Actor's moves test
// contacts only, and no actor takes part in them. The records random
// elsewhere. The draw routines are the jump table's as the module has them.
void scene(Generator& g) {
    cpu_fill_memory(kGameState, 0, kEnd - kGameState);
    for (uint32_t at = kActor; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    cpu_fill_memory(kPosition, 0, 8);
    cpu_write32(kGameStateCell, kGameState);
    const int16_t steps[] = {99, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 99};
    for (uint32_t k = 0; k < 15; k++) cpu_write16(kVelocity + 2 * k, static_cast<uint16_t>(steps[k]));
    cpu_write32(kRestCell, kRest);
    const uint8_t sequence[] = {0, 1, 2, 3, 0, 1, 2, 3, 2, 0, 3};
    for (uint32_t k = 0; k < 11; k++) cpu_write8(kSequence + k, sequence[k]);
    cpu_write16(kFlashSound, 0);
    cpu_write32(kRefillTurn, 0);
    cpu_write32(kRefillSound, 0);
    put32(178, kTask);
    put32(5018, kActor);
    cpu_write32(kActor + 12, kHandler);
    cpu_write32(kHandler + 46, kActor);
    cpu_write32(kHandler + 14, normal());
    cpu_write16(kActor + 42, 0);
    put32(5594, kRest);
    put32(5598, kRest);
    put16(5608, 1);
    put8(5623, 1);
    put16(5106, 100);
    cpu_write16(kActor + 34, 100);
    put8(kLastDirection - kGameState, 0xFF);
    // The edge scripts' records.
    put32(6908, kProgress);
    for (uint32_t i = 0; i < 8; i++) cpu_write32(kExitNames + 4 * i, 400 + 8 * i);
    put32(5096, kSceneScripts);
    put_script_set(kSceneScripts, kMarkCommand);
    cpu_write16(kModuleA6 - 0x6a6a, kRingSlots);
    for (uint32_t cell : {0x6a66u, 0x6a62u, 0x6a5eu, 0x6a54u, 0x6a50u}) cpu_write32(kModuleA6 - cell, 0);
    cpu_write16(kModuleA6 - 0x6a48, 0);
    cpu_write32(kModuleA6 - 0x6a4c, kRing);
    cpu_write32(kModuleA6 - 0x793e, kEventId);
    // Global effects of 6 bytes: the offset in the bank, the sectors last.
    put32(6938, kSounds);
    put32(6954, 0x70000);
    for (uint32_t n = 0; n < 5; n++) {
        cpu_write32(kSounds + 6 * n, 0x100 * n);
        cpu_write16(kSounds + 6 * n + 4, static_cast<uint16_t>(n + 1));
    }
    put16(7850, kIconCount);
    put16(5618, 1);  // moves test contacts only
    put16(5016, 0);  // and no actor takes part in them
}

// The queue full: a post is refused.
void fill_queue() { cpu_write32(kModuleA6 - 0x6a5e, kRingSlots); }

// What the scene's list 1 leaves when it has run.
bool scene_list_ran() { return cpu_read16(kProgress + kMarkedOffset) == kMarkValue; }

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0, uint32_t d1 = 0,
             const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// step_axis_with_edge with the position word and push counter above.
Snapshot step(bool interpreted, uint32_t mode, int16_t edge, uint32_t direction, int16_t d) {
    return run(kStepAxis, interpreted, u(edge), mode, {direction, u(d), kPosition, kCounter});
}

// The edge test alone: a step that lands on the edge stays, one unit
// beyond is undone and counted; mode 0 keeps the coordinate from falling
// below the edge, mode 1 from rising above it, any other mode never
// crosses; the comparison is of signed 16-bit words after a 16-bit add.
void edge_test() {
    struct Case {
        const char* name;
        uint32_t mode;
        int16_t edge, p, d;
        int16_t p_after;
        uint16_t k_after;
    };
    const Case cases[] = {
        {"mode 0 lands on the edge", 0, 10, 12, -2, 10, 0},
        {"mode 0 one below", 0, 10, 12, -3, 12, 1},
        {"mode 0 moving away", 0, 10, 12, 5, 17, 0},
        {"mode 1 lands on the edge", 1, 300, 298, 2, 300, 0},
        {"mode 1 one above", 1, 300, 298, 3, 298, 1},
        {"mode 1 moving away", 1, 300, 298, -6, 292, 0},
        {"negative edge", 0, -5, -3, -3, -3, 1},
        {"other mode never crosses", 2, 10, 12, -30, -18, 0},
        {"mode 0x10001 is no mode 1", 0x10001, 10, 12, 30, 42, 0},
        {"the add wraps in 16 bits", 1, 32767, 32766, 3, -32767, 0},
        {"edge compared as a signed word", 0, -1, 0, -1, -1, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(1);
            scene(g);
            cpu_write16(kPosition, static_cast<uint16_t>(c.p));
            const Snapshot end = step(interpreted, c.mode, c.edge, 1, c.d);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(end.cpu.d[0], 0);
            EXPECT_EQ(at16(kPosition), c.p_after);
            EXPECT_EQ(cpu_read16(kCounter), c.k_after);
            EXPECT_EQ(word(5088), 1);  // a step was taken, crossing or not
            EXPECT_TRUE(call_watch::calls().empty());
            for (int r = 2; r < 8; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << r;
        }
    });
}

// The task record as the start leaves it: stop requested, no routine and
// no argument to post.
void expect_task_started() {
    EXPECT_EQ(cpu_read16(kTask), 2u);
    EXPECT_EQ(cpu_read32(kTask + 62), 0u);
    EXPECT_EQ(cpu_read32(kTask + 66), 0u);
}

// Pushing against an edge: each blocked step counts; the fifth runs the
// script of the direction with the counter cleared. An exit with a name
// posts its scene change, runs the scene's list 1 and hands the direction
// to the scene flow (the task record started with no routine,
// GameState+5612 := direction), giving 1; a post the full queue refuses
// does not change that. An exit without a name gives 0 and leaves the task
// alone. A blocker (+5630 or +5582) keeps the script from running while
// the counter goes on counting; with the blocker gone the next blocked
// step runs it.
void edge_scripts() {
    struct Case {
        const char* name;
        uint16_t k_before;
        uint16_t defeat;   // GameState+5630
        uint32_t pending;  // GameState+5582
        bool named;        // the exit has a name
        bool full;         // the deferred-call queue is full
        bool runs;
        uint16_t k_after;
    };
    const Case cases[] = {
        {"fourth block counts only", 3, 0, 0, true, false, false, 4},
        {"fifth block, the exit named", 4, 0, 0, true, false, true, 0},
        {"fifth block, no name", 4, 0, 0, false, false, true, 0},
        {"fifth block, the post refused", 4, 0, 0, true, true, true, 0},
        {"defeat blocks", 4, 1, 0, true, false, false, 5},
        {"pending request blocks", 4, 0, 0x00010000, true, false, false, 5},
        {"counting on past a blocker", 9, 0, 0, true, false, true, 0},
        {"a negative count is not five", 0xFFFF, 0, 0, true, false, false, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            for (const uint32_t direction : {0u, 3u}) {
                SCOPED_TRACE(c.name);
                SCOPED_TRACE(direction);
                Generator g(2);
                scene(g);
                put16(5630, c.defeat);
                put32(5582, c.pending);
                put16(5612, 0x7777);
                cpu_write16(kProgress + 312, 0x7777);
                for (uint32_t i = 0; i < 4; i++) name_exit(i, c.named ? kNamed : kUnnamed);
                if (c.full) fill_queue();
                const uint32_t task_state = cpu_read16(kTask);
                cpu_write16(kPosition, 100);
                cpu_write16(kCounter, c.k_before);
                call_watch::clear();
                const Snapshot end = step(interpreted, 1, 100, direction, 4);
                ASSERT_EQ(end.fatal, "");
                EXPECT_EQ(at16(kPosition), 100);
                EXPECT_EQ(cpu_read16(kCounter), c.k_after);
                const std::vector<call_watch::Call> log = own_calls();
                const bool handed = c.runs && c.named;
                ASSERT_EQ(log.size(), c.runs ? (handed ? 2u : 1u) : 0u);
                if (c.runs) {
                    EXPECT_EQ(differs(log[0], kScript, direction, log[0].d1), "");
                }
                if (handed) {
                    EXPECT_EQ(differs(log[1], kTimerStart, kTask, 0, {0}), "");
                    expect_task_started();
                } else {
                    EXPECT_EQ(cpu_read16(kTask), task_state);
                }
                EXPECT_EQ(end.cpu.d[0], handed ? 1 : 0);
                EXPECT_EQ(word(5612), handed ? static_cast<int16_t>(direction) : 0x7777);
                EXPECT_EQ(cpu_read16(kProgress + 312), handed ? direction : 0x7777u);
                EXPECT_EQ(scene_list_ran(), handed);
                EXPECT_EQ(service_fixture::queued().size(), c.full ? kRingSlots : handed ? 1u : 0u);
            }
        }
    });
    // Five pushes in a row from a cleared counter: the fifth runs the
    // script of the left edge.
    in_both_modes([](bool interpreted) {
        Generator g(3);
        scene(g);
        name_exit(3, kNamed);
        cpu_write16(kPosition, 0);
        call_watch::clear();
        for (int k = 1; k <= 5; k++) {
            SCOPED_TRACE(k);
            const Snapshot end = step(interpreted, 0, 0, 3, -2);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read16(kCounter), k < 5 ? k : 0);
            EXPECT_EQ(own_calls().size(), k < 5 ? 0u : 2u);
            EXPECT_EQ(end.cpu.d[0], k < 5 ? 0 : 1);
        }
        EXPECT_EQ(word(5612), 3);
    });
}

// reset_task_and_set_state: the task record started with no routine and no
// argument, the state's word handed on, D0 from the start (0; -1 without a
// task record), D1 kept.
void task_handed_a_state() {
    in_both_modes([](bool interpreted) {
        for (const bool has_task : {true, false}) {
            SCOPED_TRACE(has_task);
            Generator g(4);
            scene(g);
            if (!has_task) put32(178, 0);
            call_watch::clear();
            const Snapshot end = run(kResetTask, interpreted, 0xABCD0005, 0x0BADF00D);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(word(5612), 5);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), has_task ? 0u : 0xFFFFFFFFu);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x0BADF00Du);
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(differs(log[0], kTimerStart, has_task ? kTask : 0, 0, {0}), "");
            if (has_task) expect_task_started();
        }
    });
}

// advance_axis_velocity, right along the horizontal axis (edge far away):
// steps 1 to 6, then the 99 holds the cursor with the end flag, the same
// direction gets nothing more; the reversed direction leaves the 99 at once
// and steps with the entry before it (6). The vertical axis moves y.
Snapshot advance(bool interpreted, int32_t s, uint32_t axis, uint32_t cursor, uint32_t end_flag, uint32_t last,
                 int16_t edge = 1000, uint32_t mode = 1) {
    return run(kAdvance, interpreted, cursor, end_flag, {u(s), last, kPosition, axis, kActor, u(edge), mode, 1});
}

void inertia_steps_to_the_end_and_back() {
    in_both_modes([](bool interpreted) {
        Generator g(5);
        scene(g);
        cpu_write16(kPosition, 100);
        int16_t p = 100;
        call_watch::clear();
        const int16_t expected[] = {1, 2, 3, 4, 5, 6};
        for (const int16_t v : expected) {
            SCOPED_TRACE(v);
            put16(5088, 0);
            const Snapshot end = advance(interpreted, 1, 0, kHorizontalCursor, kHorizontalEnd, kHorizontalLast);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(end.cpu.d[0], 1);
            p = static_cast<int16_t>(p + v);
            EXPECT_EQ(at16(kPosition), p);
            EXPECT_EQ(cpu_read32(kHorizontalCursor), kRest + 2 * static_cast<uint32_t>(v));
            EXPECT_EQ(static_cast<int8_t>(cpu_read8(kHorizontalLast)), 1);
            EXPECT_EQ(word(5088), 1);
        }
        std::vector<call_watch::Call> log = own_calls();
        ASSERT_EQ(log.size(), 6u);
        for (size_t k = 0; k < 6; k++)
            EXPECT_EQ(differs(log[k], kTryMove, kActor, u(expected[k]), {0}), "") << k;
        // The 99: held, nothing moved, and so again on the next call.
        for (int k = 0; k < 2; k++) {
            call_watch::clear();
            put16(5088, 0);
            const Snapshot end = advance(interpreted, 1, 0, kHorizontalCursor, kHorizontalEnd, kHorizontalLast);
            EXPECT_EQ(end.cpu.d[0], 0);
            EXPECT_EQ(cpu_read32(kHorizontalCursor), kRest + 14);
            EXPECT_EQ(cpu_read8(kHorizontalEnd), 1u);
            EXPECT_EQ(at16(kPosition), p);
            EXPECT_EQ(word(5088), 0);
            EXPECT_TRUE(own_calls().empty());
        }
        // Reversed: off the 99 at once, with the entry before it.
        call_watch::clear();
        Snapshot end = advance(interpreted, -1, 0, kHorizontalCursor, kHorizontalEnd, kHorizontalLast);
        EXPECT_EQ(end.cpu.d[0], 1);
        EXPECT_EQ(cpu_read32(kHorizontalCursor), kRest + 12);
        EXPECT_EQ(cpu_read8(kHorizontalEnd), 0u);
        EXPECT_EQ(static_cast<int8_t>(cpu_read8(kHorizontalLast)), -1);
        EXPECT_EQ(at16(kPosition), p + 6);
        log = own_calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(differs(log[0], kTryMove, kActor, 6, {0}), "");

        // Vertical: y by the step, x by 0.
        scene(g);
        cpu_write16(kPosition, 50);
        call_watch::clear();
        end = advance(interpreted, -1, 1, kVerticalCursor, kVerticalEnd, kVerticalLast, -1000, 0);
        EXPECT_EQ(end.cpu.d[0], 1);
        EXPECT_EQ(at16(kPosition), 49);
        log = own_calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(differs(log[0], kTryMove, kActor, 0, {u(-1)}), "");

        // Inertia off: nothing at all.
        scene(g);
        put16(5608, 0);
        call_watch::clear();
        end = advance(interpreted, 1, 0, kHorizontalCursor, kHorizontalEnd, kHorizontalLast);
        EXPECT_EQ(end.cpu.d[0], 0);
        EXPECT_EQ(cpu_read32(kHorizontalCursor), kRest);
        EXPECT_EQ(cpu_read8(kHorizontalLast), 0u);
        EXPECT_TRUE(own_calls().empty());
    });
}

// The inertia steps count their blocks privately: pushed against an edge
// call after call, they never run an edge script (the step is undone, the
// Actor still asked to move by it).
void inertia_never_runs_an_edge_script() {
    in_both_modes([](bool interpreted) {
        Generator g(6);
        scene(g);
        cpu_write16(kPosition, 0);
        cpu_write16(kCounter, 4);
        for (int k = 0; k < 6; k++) {
            call_watch::clear();
            cpu_write32(kHorizontalCursor, kRest);
            const Snapshot end = advance(interpreted, -1, 0, kHorizontalCursor, kHorizontalEnd, kHorizontalLast, 0, 0);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(at16(kPosition), 0);
            EXPECT_EQ(order(), std::vector<uint32_t>{kTryMove});
        }
        for (int k = 0; k < 6; k++) {
            call_watch::clear();
            cpu_write32(kVerticalCursor, kRest - 4);
            const Snapshot end = run(kDrift, interpreted, kVerticalCursor, kPosition,
                                     {kVerticalEnd, kVerticalLast, 1, kActor, 0, 0, 0});
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(at16(kPosition), 0);
            EXPECT_EQ(order(), std::vector<uint32_t>{kTryMove});
        }
        EXPECT_EQ(cpu_read16(kCounter), 4u);  // the caller's counter untouched
    });
}

// drift_axis_to_rest: one entry toward the rest entry from either side,
// stepping by the entry found there, the end flag and last sign cleared;
// on the rest entry only those two are cleared.
void drift_to_rest() {
    struct Case {
        int from;  // entries from the rest entry
        int16_t moved;
        bool calls_made;
    };
    const Case cases[] = {{3, 2, true}, {1, 0, true}, {-2, -1, true}, {7, 6, true}, {-7, -6, true}, {0, 0, false}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.from);
            Generator g(7);
            scene(g);
            cpu_write32(kHorizontalCursor, kRest + static_cast<uint32_t>(2 * c.from));
            cpu_write8(kHorizontalEnd, 1);
            cpu_write8(kHorizontalLast, 1);
            cpu_write16(kPosition, 100);
            call_watch::clear();
            const Snapshot end = run(kDrift, interpreted, kHorizontalCursor, kPosition,
                                     {kHorizontalEnd, kHorizontalLast, 0, kActor, 1000, 1, 1});
            ASSERT_EQ(end.fatal, "");
            const int toward = c.from > 0 ? c.from - 1 : c.from < 0 ? c.from + 1 : 0;
            EXPECT_EQ(cpu_read32(kHorizontalCursor), kRest + static_cast<uint32_t>(2 * toward));
            EXPECT_EQ(cpu_read8(kHorizontalEnd), 0u);
            EXPECT_EQ(cpu_read8(kHorizontalLast), 0u);
            EXPECT_EQ(at16(kPosition), 100 + c.moved);
            const std::vector<call_watch::Call> log = own_calls();
            ASSERT_EQ(log.size(), c.calls_made ? 1u : 0u);
            if (c.calls_made) {
                EXPECT_EQ(differs(log[0], kTryMove, kActor, u(c.moved), {0}), "");
            }
        }
    });
}

// The detector: the ten directions of the table complete the sequence with
// effect 2; holding a direction counts once; a mismatch restarts at 0
// without comparing with the first entry; off or complete, nothing. Once
// the flag is cleared again the next change is compared with entry 10.
void direction_sequence() {
    auto track = [](bool interpreted, uint32_t direction) {
        return run(kTrack, interpreted, kMatches, direction, {kLastDirection});
    };
    in_both_modes([&](bool interpreted) {
        Generator g(8);
        scene(g);
        call_watch::clear();
        const uint32_t sequence[] = {0, 1, 1, 2, 3, 0, 1, 2, 3, 2, 0};  // the second 1 is held
        for (size_t k = 0; k < std::size(sequence); k++) {
            SCOPED_TRACE(k);
            ASSERT_EQ(track(interpreted, sequence[k]).fatal, "");
            EXPECT_EQ(cpu_read8(kLastDirection), sequence[k]);
        }
        EXPECT_EQ(cpu_read8(kMatches), 10u);
        EXPECT_EQ(word(5620), 1);
        std::vector<call_watch::Call> log = own_calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(differs(log[0], kSound, 0, 2, {0}), "");
        // Complete: ignored.
        track(interpreted, 3);
        EXPECT_EQ(cpu_read8(kLastDirection), 0u);
        // Cleared again: entry 10 (3) completes at once; a mismatch restarts.
        put16(5620, 0);
        call_watch::clear();
        track(interpreted, 3);
        EXPECT_EQ(cpu_read8(kMatches), 11u);
        EXPECT_EQ(word(5620), 1);
        EXPECT_EQ(own_calls().size(), 1u);
        put16(5620, 0);
        cpu_write8(kMatches, 10);
        track(interpreted, 1);
        EXPECT_EQ(cpu_read8(kMatches), 0u);
        EXPECT_EQ(word(5620), 0);

        // A mismatch sets 0 even when the direction is the table's first.
        scene(g);
        cpu_write8(kMatches, 3);
        cpu_write8(kLastDirection, 2);
        track(interpreted, 0);
        EXPECT_EQ(cpu_read8(kMatches), 0u);
        EXPECT_EQ(cpu_read8(kLastDirection), 0u);
        // Off: nothing changes.
        scene(g);
        put8(5623, 0xFE);
        track(interpreted, 0);
        EXPECT_EQ(cpu_read8(kMatches), 0u);
        EXPECT_EQ(cpu_read8(kLastDirection), 0xFFu);
    });
}

// The refill: every second call adds 10 hit points, up to the maximum;
// the icons follow each time, global effect 2 sounds every other time (the
// first becomes the pending effect, the next finds it pending), and at the
// maximum the refill ends with control given back.
void health_refill() {
    in_both_modes([](bool interpreted) {
        Generator g(9);
        scene(g);
        cpu_write16(kActor + 34, 75);
        put8(5579, 1);
        put16(5570, 0);
        call_watch::clear();
        const int16_t hit_points[] = {85, 85, 95, 95, 100, 100};
        for (size_t k = 0; k < std::size(hit_points); k++) {
            SCOPED_TRACE(k);
            const Snapshot end = run(kRefill, interpreted, kActor, 0x0BADF00D);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(at16(kActor + 34), hit_points[k]);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x0BADF00Du);
            const bool over = k >= 4;
            EXPECT_EQ(cpu_read8(kGameState + 5579), over ? 0u : 1u);
            EXPECT_EQ(word(5570), over ? 1 : 0);
            EXPECT_EQ(icons(), icons_for(hit_points[k]));
        }
        const std::vector<uint32_t> want = {kHealthIcons, kSound, kHealthIcons, kHealthIcons, kSound};
        EXPECT_EQ(order(), want);
        for (const call_watch::Call& c : call_watch::calls_of(kSound)) EXPECT_EQ(differs(c, kSound, 0, 2, {0}), "");
        EXPECT_EQ(cpu_read32(kGameState + 6978), 0x70000u + 0x200u);  // effect 2's place in the bank
        EXPECT_EQ(cpu_read8(kGameState + 6982), 3u);                   // and its sectors
        // Five below the maximum: the maximum, and the end, on the next step.
        scene(g);
        cpu_write16(kActor + 34, 95);
        put8(5579, 1);
        run(kRefill, interpreted, kActor);
        EXPECT_EQ(at16(kActor + 34), 100);
        EXPECT_EQ(cpu_read8(kGameState + 5579), 0u);
        EXPECT_EQ(word(5570), 1);
        EXPECT_EQ(icons(), icons_for(100));
    });
}

// The flash step: the draw routine swaps on every call; after the counter
// passes 10 the normal one is back, the flash is over and, where +5646
// asks for it, the script of +5644 runs and hands its number on when that
// exit has a name.
void flash_step() {
    struct Case {
        uint16_t asks;
        bool named;
        std::vector<uint32_t> order;
    };
    const Case cases[] = {{0, true, {}}, {1, false, {kScript}}, {1, true, {kScript, kTimerStart}}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.asks * 10 + c.named);
            Generator g(10);
            scene(g);
            put8(5094, 1);
            put16(5644, 6);
            put16(5646, c.asks);
            put16(5612, 0x7777);
            name_exit(6, c.named ? kNamed : kUnnamed);
            call_watch::clear();
            for (int k = 1; k <= 11; k++) {
                SCOPED_TRACE(k);
                ASSERT_EQ(run(kFlashStep, interpreted, kHandler, 0).fatal, "");
                EXPECT_EQ(cpu_read16(kActor + 42), k);
                const bool over = k == 11;
                EXPECT_EQ(cpu_read32(kHandler + 14), over || k % 2 == 0 ? normal() : flashing());
                EXPECT_EQ(cpu_read8(kGameState + 5094), over ? 0u : 1u);
                if (!over) {
                    EXPECT_TRUE(own_calls().empty());
                }
            }
            EXPECT_EQ(order(), c.order);
            if (!c.order.empty()) {
                EXPECT_EQ(own_calls()[0].d0, 6u);
            }
            EXPECT_EQ(word(5612), c.order.size() == 2 ? 6 : 0x7777);
            EXPECT_EQ(scene_list_ran(), c.order.size() == 2);
        }
    });
}

// The flash handler: it stays installed with its count; every fifth call
// swaps the draw routine, sounding every other swap; past 30 on the
// counter, every call puts the normal routine back and runs the script of
// +5644, which hands it on when that exit has a name.
void flash_handler() {
    in_both_modes([](bool interpreted) {
        Generator g(11);
        scene(g);
        put16(5644, 2);
        name_exit(2, kUnnamed);
        uint32_t n = 0;
        for (int k = 1; k <= 33; k++) {
            SCOPED_TRACE(k);
            call_watch::clear();
            ASSERT_EQ(run(kFlashHandler, interpreted, kHandler, n).fatal, "");
            n = n + 1 >= 5 ? 0 : n + 1;
            EXPECT_EQ(cpu_read16(kActor + 42), k);
            const std::vector<call_watch::Call> log = own_calls();
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(differs(log.back(), kSetHandler, kHandler, kFlashHandler, {n}), "");
            std::vector<uint32_t> want;
            const bool swap = k % 5 == 0;
            if (swap && k % 10 == 5) want.push_back(kSound);
            if (k > 30) want.push_back(kScript);
            want.push_back(kSetHandler);
            EXPECT_EQ(order(), want);
            EXPECT_EQ(cpu_read32(kHandler + 26), kFlashHandler);
            EXPECT_EQ(cpu_read32(kHandler + 34), n);
            const bool flashing_now = k <= 30 && (k / 5) % 2 == 1;
            EXPECT_EQ(cpu_read32(kHandler + 14), flashing_now ? flashing() : normal());
        }
        // Past 30 with exit 2 named: the number handed on.
        name_exit(2, kNamed);
        call_watch::clear();
        put16(5612, 0x7777);
        ASSERT_EQ(run(kFlashHandler, interpreted, kHandler, 1).fatal, "");
        EXPECT_EQ(order(), (std::vector<uint32_t>{kScript, kTimerStart, kSetHandler}));
        EXPECT_EQ(word(5612), 2);
        expect_task_started();
    });
}

// The edge scripts as the scene flow has them: the fifth push against an
// edge posts change_scene with that edge's exit name from the progress
// record (up, right, down, left at the word offsets of data+0x0B72), in the
// direction's mode unless byte 5 of the name field is not 's' (mode 4),
// runs the scene's list 1 with the direction, and hands the direction to
// the scene flow. An empty exit posts nothing and gives 0.
void edge_script_posts_the_exits_scene_change() {
    struct Case {
        uint32_t direction, mode;
        int16_t edge, d;
        std::string field;  // the exit's name field
        uint32_t posted_mode;
        uint32_t name_at;  // the name's offset in the field; 6: nothing posted
        const char* name;
    };
    const Case cases[] = {
        {0, 0, 20, -2, std::string("norths"), 0, 0, "north"},
        {1, 1, 300, 2, std::string("east1x"), 4, 0, "east1"},
        {2, 1, 220, 2, std::string("souths"), 2, 0, "south"},
        {3, 0, 10, -2, std::string("\0wests", 6), 3, 1, "west"},
        {3, 0, 10, -2, std::string(6, '\0'), 0, 6, ""},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.direction);
            SCOPED_TRACE(c.name);
            Generator g(12);
            scene(g);
            const uint32_t field = exit_field(c.direction);
            cpu_copy_to_memory(field, c.field.data(), 6);
            cpu_write16(kProgress + 312, 0x7777);
            put16(5612, 0x7777);
            cpu_write16(kPosition, static_cast<uint16_t>(c.edge));
            cpu_write16(kCounter, 4);
            call_watch::clear();
            const Snapshot end = step(interpreted, c.mode, c.edge, c.direction, c.d);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(at16(kPosition), c.edge);
            EXPECT_EQ(cpu_read16(kCounter), 0u);
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(differs(log[0], kScript, c.direction, log[0].d1), "");
            if (c.name_at == 6) {
                EXPECT_EQ(log.size(), 1u);
                EXPECT_TRUE(service_fixture::queued().empty());
                EXPECT_FALSE(scene_list_ran());
                EXPECT_EQ(end.cpu.d[0], 0);
                EXPECT_EQ(word(5612), 0x7777);
                EXPECT_EQ(cpu_read16(kProgress + 312), 0x7777u);
                continue;
            }
            ASSERT_EQ(log.size(), 4u);
            EXPECT_EQ(differs(log[1], kPost, c.posted_mode, kChangeScene, {field + c.name_at}), "");
            EXPECT_EQ(differs(log[2], kSceneList, kSceneScripts + kSceneListOne, c.direction), "");
            EXPECT_EQ(differs(log[3], kTimerStart, kTask, 0, {0}), "");
            const std::vector<service_fixture::Posted> posted = service_fixture::queued();
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0].tag, c.posted_mode);
            EXPECT_EQ(posted[0].function, kChangeScene);
            EXPECT_EQ(posted[0].argument, field + c.name_at);
            EXPECT_TRUE(scene_list_ran());
            expect_task_started();
            std::string name;
            for (uint32_t at = field + c.name_at; cpu_read8(at) != 0; at++) name += static_cast<char>(cpu_read8(at));
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(cpu_read16(kProgress + 312), c.direction);
            EXPECT_EQ(word(5612), static_cast<int16_t>(c.direction));
            EXPECT_EQ(end.cpu.d[0], 1);
        }
    });
}

// Positions near the edges, counters near five and the ends, the cursors
// anywhere in the table, blockers and flags now and then; exits with and
// without names, a full queue and a pending sound now and then.
void state(const Routine&, const Round&, Generator& g) {
    scene(g);
    cpu_write16(kPosition, static_cast<uint16_t>(static_cast<int>(g.below(21)) - 10));
    cpu_write16(kCounter, static_cast<uint16_t>(g.below(3) ? g.below(8) : g.any()));
    cpu_write8(kMatches, static_cast<uint8_t>(g.below(12)));
    cpu_write8(kLastDirection, static_cast<uint8_t>(g.below(5)));
    put32(5594, kVelocity + 2 * g.below(15));
    put32(5598, kVelocity + 2 * g.below(15));
    put8(5602, static_cast<uint8_t>(g.below(2)));
    put8(5603, static_cast<uint8_t>(g.below(2)));
    put8(5604, static_cast<uint8_t>(g.below(3) - 1));
    put8(5606, static_cast<uint8_t>(g.below(3) - 1));
    put16(5608, static_cast<uint16_t>(g.below(4) != 0));
    put16(5630, static_cast<uint16_t>(g.below(4) == 0));
    put32(5582, g.below(4) == 0 ? g.any() : 0);
    put16(5620, static_cast<uint16_t>(g.below(4) == 0));
    put8(5623, static_cast<uint8_t>(g.any()));
    put16(5644, static_cast<uint16_t>(g.below(8)));
    put16(5646, static_cast<uint16_t>(g.below(2)));
    cpu_write16(kActor + 34, static_cast<uint16_t>(85 + g.below(20)));
    cpu_write16(kActor + 42, static_cast<uint16_t>(g.below(3) ? g.below(35) : g.any()));
    const uint32_t routines[] = {normal(), flashing(), g.any()};
    cpu_write32(kHandler + 14, routines[g.below(3)]);
    cpu_write16(kFlashSound, static_cast<uint16_t>(g.below(3)));
    cpu_write32(kRefillTurn, g.below(3));
    cpu_write32(kRefillSound, g.below(3));
    for (uint32_t i = 0; i < 8; i++) {
        if (g.below(3) == 0) name_exit(i, kUnnamed);
        else if (g.below(2)) name_exit(i, kNamed);
    }
    if (g.below(5) == 0) fill_queue();
    if (g.below(3) == 0) put32(6978, g.any());
    call_watch::clear();
}

int16_t near_edge(Generator& g) { return static_cast<int16_t>(static_cast<int>(g.below(9)) - 4); }
uint32_t a_mode(Generator& g) { return g.below(5) ? g.below(2) : g.any(); }
void edge_triple(Generator& g) {
    g.push(g.below(4));
    g.push(a_mode(g));
    g.push(u(near_edge(g)));
}
void handler_and_count(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kHandler);
    cpu.d[1] = static_cast<int32_t>(g.below(3) ? g.below(7) : g.any());
}
void handler_only(Generator&) {
    cpu.d[0] = static_cast<int32_t>(kHandler);
    cpu.d[1] = 0;
}
void a_state(Generator& g) { cpu.d[0] = static_cast<int32_t>(g.any()); }
void step_arguments(Generator& g) {
    g.push(kCounter);
    g.push(kPosition);
    g.push(u(static_cast<int32_t>(g.below(13)) - 6));
    g.push(g.below(4));
    cpu.d[0] = static_cast<int32_t>(near_edge(g));
    cpu.d[1] = static_cast<int32_t>(a_mode(g));
}
void track_arguments(Generator& g) {
    g.push(kLastDirection);
    cpu.d[0] = static_cast<int32_t>(kMatches);
    cpu.d[1] = static_cast<int32_t>(g.below(5) ? g.below(4) : g.any());
}
void actor_only(Generator&) { cpu.d[0] = static_cast<int32_t>(kActor); }
void drift_arguments(Generator& g) {
    const bool vertical = g.below(2);
    edge_triple(g);
    g.push(kActor);
    g.push(vertical ? 1 : g.below(2) ? 0 : 0x10000);
    g.push(vertical ? kVerticalLast : kHorizontalLast);
    g.push(vertical ? kVerticalEnd : kHorizontalEnd);
    cpu.d[0] = static_cast<int32_t>(vertical ? kVerticalCursor : kHorizontalCursor);
    cpu.d[1] = static_cast<int32_t>(kPosition);
}
void advance_arguments(Generator& g) {
    const bool vertical = g.below(2);
    edge_triple(g);
    g.push(kActor);
    g.push(vertical ? 1 : 0);
    g.push(kPosition);
    g.push(vertical ? kVerticalLast : kHorizontalLast);
    g.push(g.below(2) ? 1 : u(-1));
    cpu.d[0] = static_cast<int32_t>(vertical ? kVerticalCursor : kHorizontalCursor);
    cpu.d[1] = static_cast<int32_t>(vertical ? kVerticalEnd : kHorizontalEnd);
}

bool ready(std::string& error) {
    Generator g(0);
    scene(g);
    return call_watch::watch_calls(watched(), error);
}

void done() { call_watch::stop_watching(); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "player_satellites",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kData, kData + 0x2000}},
        .kernel = actor_world::kernel,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"player_flash_handler", kFlashHandler, handler_and_count},
                     {"player_flash_step", kFlashStep, handler_only},
                     {"reset_task_and_set_state", kResetTask, a_state},
                     {"step_axis_with_edge", kStepAxis, step_arguments},
                     {"track_direction_sequence", kTrack, track_arguments},
                     {"refill_player_health_step", kRefill, actor_only},
                     {"drift_axis_to_rest", kDrift, drift_arguments},
                     {"advance_axis_velocity", kAdvance, advance_arguments}},
        .rounds = 40,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"EdgeTest", edge_test},
                  {"EdgeScripts", edge_scripts},
                  {"EdgeScriptPostsTheExitsSceneChange", edge_script_posts_the_exits_scene_change},
                  {"TaskHandedAState", task_handed_a_state},
                  {"InertiaStepsToTheEndAndBack", inertia_steps_to_the_end_and_back},
                  {"InertiaNeverRunsAnEdgeScript", inertia_never_runs_an_edge_script},
                  {"DriftToRest", drift_to_rest},
                  {"DirectionSequence", direction_sequence},
                  {"HealthRefill", health_refill},
                  {"FlashStep", flash_step},
                  {"FlashHandler", flash_handler}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace player_satellites_table
}  // namespace differential
