// The player control's single steps: the step along one axis with the play
// field's edge test and the edge scripts (which edge, which script, what
// is handed to the scene flow), the inertia steps through the velocity
// table, the direction-sequence detector, the health refill and the
// player's flash, as its handler routine and as a step. The callees in
// other units are stand-ins that note their calls and answer from a list.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/answered_calls.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/standin_routines.h"

namespace differential {
namespace player_satellites_table {
namespace {

namespace calls = answered_calls;
using calls::call_differs;

constexpr uint32_t kFlashHandler = 0x104758, kFlashStep = 0x1047fe, kResetTask = 0x104876, kStepAxis = 0x1048a4,
                   kTrack = 0x104946, kRefill = 0x1049be, kDrift = 0x104a4c, kAdvance = 0x104ad4;
// The stand-ins, numbered from 1 in this order.
enum Callee : uint32_t { kScript = 1, kTimerStart, kTryMove, kSound, kHealthIcons, kSetHandler };
const std::vector<calls::Place> kPlaces = {{0x1008c6}, {0x11733a}, {0x10437e}, {0x1077fe}, {0x10307a}, {0x117982}};

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kRestCell = kData + 0x0cd0, kSequence = kData + 0x0cde,
                   kFlashSound = kData + 0x0cec, kRefillTurn = kData + 0x0cee, kRefillSound = kData + 0x0cf2,
                   kNormalCell = kData + 0x166c, kFlashingCell = kData + 0x1888;
// The velocity table: 99, -6 ... 6, 99; its rest entry is the 0.
constexpr uint32_t kVelocity = kData + 0x0cac, kRest = kVelocity + 14;
constexpr uint32_t kGameState = 0x20000, kActor = 0x22000, kHandler = 0x22100, kTask = 0x22200, kProgress = 0x22400,
                   kSceneLists = 0x22780, kDataEnd = 0x22800;
// The fields the control routine hands these steps (its own choice of
// places; here in the GameState's free stretch): a position word, a push
// counter, the match count and the last direction.
constexpr uint32_t kPosition = kGameState + 7000, kCounter = kGameState + 7002, kMatches = kGameState + 7004,
                   kLastDirection = kGameState + 7005;
constexpr uint32_t kVerticalCursor = kGameState + 5594, kHorizontalCursor = kGameState + 5598,
                   kVerticalEnd = kGameState + 5602, kHorizontalEnd = kGameState + 5603,
                   kVerticalLast = kGameState + 5604, kHorizontalLast = kGameState + 5606;

void put8(uint32_t offset, uint8_t value) { cpu_write8(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
int16_t word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kGameState + offset)); }
int16_t at16(uint32_t address) { return static_cast<int16_t>(cpu_read16(address)); }
uint32_t u(int32_t v) { return static_cast<uint32_t>(v); }
uint32_t normal() { return cpu_read32(kNormalCell); }
uint32_t flashing() { return cpu_read32(kFlashingCell); }

// A player in a scene: its Actor and handler object linked both ways, the
// velocity table with both cursors on the rest entry, inertia on, nothing
// blocking the edge scripts, the detector on; the records random
// elsewhere. The draw routines are the jump table's as the module has them.
void scene(Generator& g) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    for (uint32_t at = kActor; at < kDataEnd; at += 4) cpu_write32(at, g.any());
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
}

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
            EXPECT_TRUE(calls::calls().empty());
            for (int r = 2; r < 8; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << r;
        }
    });
}

// Pushing against an edge: each blocked step counts; the fifth runs the
// script of the direction with the counter cleared. The script's answer 1
// hands the direction to the scene flow (the task record started with no
// routine, GameState+5612 := direction) and gives 1; 0 gives 0 and leaves
// the task alone. A blocker (+5630 or +5582) keeps the script from running
// while the counter goes on counting; with the blocker gone the next
// blocked step runs it.
void edge_scripts() {
    struct Case {
        const char* name;
        uint16_t k_before;
        uint16_t defeat;   // GameState+5630
        uint32_t pending;  // GameState+5582
        uint32_t answer;   // the script's
        bool runs;
        uint16_t k_after;
    };
    const Case cases[] = {
        {"fourth block counts only", 3, 0, 0, 1, false, 4},
        {"fifth block, script asks for a state", 4, 0, 0, 1, true, 0},
        {"fifth block, script declines", 4, 0, 0, 0, true, 0},
        {"fifth block, script answers 2", 4, 0, 0, 2, true, 0},
        {"defeat blocks", 4, 1, 0, 1, false, 5},
        {"pending request blocks", 4, 0, 0x00010000, 1, false, 5},
        {"counting on past a blocker", 9, 0, 0, 1, true, 0},
        {"a negative count is not five", 0xFFFF, 0, 0, 1, false, 0},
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
                cpu_write16(kPosition, 100);
                cpu_write16(kCounter, c.k_before);
                calls::reset({c.answer, 0x55});
                const Snapshot end = step(interpreted, 1, 100, direction, 4);
                ASSERT_EQ(end.fatal, "");
                EXPECT_EQ(at16(kPosition), 100);
                EXPECT_EQ(cpu_read16(kCounter), c.k_after);
                const std::vector<calls::Call> log = calls::calls();
                const bool handed = c.runs && c.answer == 1;
                ASSERT_EQ(log.size(), c.runs ? (handed ? 2u : 1u) : 0u);
                if (c.runs) {
                    EXPECT_EQ(call_differs(log[0], kScript, direction, log[0].d1), "");
                }
                if (handed) {
                    EXPECT_EQ(call_differs(log[1], kTimerStart, kTask, 0, {0}), "");
                }
                EXPECT_EQ(end.cpu.d[0], handed ? 1 : 0);
                EXPECT_EQ(word(5612), handed ? static_cast<int16_t>(direction) : 0x7777);
            }
        }
    });
    // Five pushes in a row from a cleared counter: the fifth runs the
    // script of the left edge.
    in_both_modes([](bool interpreted) {
        Generator g(3);
        scene(g);
        cpu_write16(kPosition, 0);
        calls::reset({1});
        for (int k = 1; k <= 5; k++) {
            SCOPED_TRACE(k);
            const Snapshot end = step(interpreted, 0, 0, 3, -2);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read16(kCounter), k < 5 ? k : 0);
            EXPECT_EQ(calls::calls().size(), k < 5 ? 0u : 2u);
            EXPECT_EQ(end.cpu.d[0], k < 5 ? 0 : 1);
        }
        EXPECT_EQ(word(5612), 3);
    });
}

// reset_task_and_set_state: the task record started with no routine and no
// argument, the state's word handed on, D0 from the start, D1 kept.
void task_handed_a_state() {
    in_both_modes([](bool interpreted) {
        Generator g(4);
        scene(g);
        calls::reset({0x1234});
        const Snapshot end = run(kResetTask, interpreted, 0xABCD0005, 0x0BADF00D);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(word(5612), 5);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x1234u);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x0BADF00Du);
        const std::vector<calls::Call> log = calls::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_differs(log[0], kTimerStart, kTask, 0, {0}), "");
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
        calls::reset();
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
        std::vector<calls::Call> log = calls::calls();
        ASSERT_EQ(log.size(), 6u);
        for (size_t k = 0; k < 6; k++)
            EXPECT_EQ(call_differs(log[k], kTryMove, kActor, u(expected[k]), {0}), "") << k;
        // The 99: held, nothing moved, and so again on the next call.
        for (int k = 0; k < 2; k++) {
            calls::reset();
            put16(5088, 0);
            const Snapshot end = advance(interpreted, 1, 0, kHorizontalCursor, kHorizontalEnd, kHorizontalLast);
            EXPECT_EQ(end.cpu.d[0], 0);
            EXPECT_EQ(cpu_read32(kHorizontalCursor), kRest + 14);
            EXPECT_EQ(cpu_read8(kHorizontalEnd), 1u);
            EXPECT_EQ(at16(kPosition), p);
            EXPECT_EQ(word(5088), 0);
            EXPECT_TRUE(calls::calls().empty());
        }
        // Reversed: off the 99 at once, with the entry before it.
        calls::reset();
        Snapshot end = advance(interpreted, -1, 0, kHorizontalCursor, kHorizontalEnd, kHorizontalLast);
        EXPECT_EQ(end.cpu.d[0], 1);
        EXPECT_EQ(cpu_read32(kHorizontalCursor), kRest + 12);
        EXPECT_EQ(cpu_read8(kHorizontalEnd), 0u);
        EXPECT_EQ(static_cast<int8_t>(cpu_read8(kHorizontalLast)), -1);
        EXPECT_EQ(at16(kPosition), p + 6);
        log = calls::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_differs(log[0], kTryMove, kActor, 6, {0}), "");

        // Vertical: y by the step, x by 0.
        scene(g);
        cpu_write16(kPosition, 50);
        calls::reset();
        end = advance(interpreted, -1, 1, kVerticalCursor, kVerticalEnd, kVerticalLast, -1000, 0);
        EXPECT_EQ(end.cpu.d[0], 1);
        EXPECT_EQ(at16(kPosition), 49);
        log = calls::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_differs(log[0], kTryMove, kActor, 0, {u(-1)}), "");

        // Inertia off: nothing at all.
        scene(g);
        put16(5608, 0);
        calls::reset();
        end = advance(interpreted, 1, 0, kHorizontalCursor, kHorizontalEnd, kHorizontalLast);
        EXPECT_EQ(end.cpu.d[0], 0);
        EXPECT_EQ(cpu_read32(kHorizontalCursor), kRest);
        EXPECT_EQ(cpu_read8(kHorizontalLast), 0u);
        EXPECT_TRUE(calls::calls().empty());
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
            calls::reset({1, 1});
            cpu_write32(kHorizontalCursor, kRest);
            const Snapshot end = advance(interpreted, -1, 0, kHorizontalCursor, kHorizontalEnd, kHorizontalLast, 0, 0);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(at16(kPosition), 0);
            EXPECT_EQ(calls::callees(), std::vector<uint32_t>{kTryMove});
        }
        for (int k = 0; k < 6; k++) {
            calls::reset({1, 1});
            cpu_write32(kVerticalCursor, kRest - 4);
            const Snapshot end = run(kDrift, interpreted, kVerticalCursor, kPosition,
                                     {kVerticalEnd, kVerticalLast, 1, kActor, 0, 0, 0});
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(at16(kPosition), 0);
            EXPECT_EQ(calls::callees(), std::vector<uint32_t>{kTryMove});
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
            calls::reset();
            const Snapshot end = run(kDrift, interpreted, kHorizontalCursor, kPosition,
                                     {kHorizontalEnd, kHorizontalLast, 0, kActor, 1000, 1, 1});
            ASSERT_EQ(end.fatal, "");
            const int toward = c.from > 0 ? c.from - 1 : c.from < 0 ? c.from + 1 : 0;
            EXPECT_EQ(cpu_read32(kHorizontalCursor), kRest + static_cast<uint32_t>(2 * toward));
            EXPECT_EQ(cpu_read8(kHorizontalEnd), 0u);
            EXPECT_EQ(cpu_read8(kHorizontalLast), 0u);
            EXPECT_EQ(at16(kPosition), 100 + c.moved);
            const std::vector<calls::Call> log = calls::calls();
            ASSERT_EQ(log.size(), c.calls_made ? 1u : 0u);
            if (c.calls_made) {
                EXPECT_EQ(call_differs(log[0], kTryMove, kActor, u(c.moved), {0}), "");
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
        calls::reset();
        const uint32_t sequence[] = {0, 1, 1, 2, 3, 0, 1, 2, 3, 2, 0};  // the second 1 is held
        for (size_t k = 0; k < std::size(sequence); k++) {
            SCOPED_TRACE(k);
            ASSERT_EQ(track(interpreted, sequence[k]).fatal, "");
            EXPECT_EQ(cpu_read8(kLastDirection), sequence[k]);
        }
        EXPECT_EQ(cpu_read8(kMatches), 10u);
        EXPECT_EQ(word(5620), 1);
        std::vector<calls::Call> log = calls::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_differs(log[0], kSound, 0, 2, {0}), "");
        // Complete: ignored.
        track(interpreted, 3);
        EXPECT_EQ(cpu_read8(kLastDirection), 0u);
        // Cleared again: entry 10 (3) completes at once; a mismatch restarts.
        put16(5620, 0);
        calls::reset();
        track(interpreted, 3);
        EXPECT_EQ(cpu_read8(kMatches), 11u);
        EXPECT_EQ(word(5620), 1);
        EXPECT_EQ(calls::calls().size(), 1u);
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
// the icons follow each time, effect 2 sounds every other time, and at the
// maximum the refill ends with control given back.
void health_refill() {
    in_both_modes([](bool interpreted) {
        Generator g(9);
        scene(g);
        cpu_write16(kActor + 34, 75);
        put8(5579, 1);
        put16(5570, 0);
        calls::reset();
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
        }
        const std::vector<uint32_t> order = {kHealthIcons, kSound, kHealthIcons, kHealthIcons, kSound};
        EXPECT_EQ(calls::callees(), order);
        // Five below the maximum: the maximum, and the end, on the next step.
        scene(g);
        cpu_write16(kActor + 34, 95);
        put8(5579, 1);
        run(kRefill, interpreted, kActor);
        EXPECT_EQ(at16(kActor + 34), 100);
        EXPECT_EQ(cpu_read8(kGameState + 5579), 0u);
        EXPECT_EQ(word(5570), 1);
    });
}

// The flash step: the draw routine swaps on every call; after the counter
// passes 10 the normal one is back, the flash is over and, where +5646
// asks for it, the script of +5644 runs and may hand its number on.
void flash_step() {
    struct Case {
        uint16_t asks;
        uint32_t answer;
        std::vector<uint32_t> order;
    };
    const Case cases[] = {{0, 1, {}}, {1, 0, {kScript}}, {1, 1, {kScript, kTimerStart}}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.asks * 10 + c.answer);
            Generator g(10);
            scene(g);
            put8(5094, 1);
            put16(5644, 6);
            put16(5646, c.asks);
            put16(5612, 0x7777);
            calls::reset({c.answer});
            for (int k = 1; k <= 11; k++) {
                SCOPED_TRACE(k);
                ASSERT_EQ(run(kFlashStep, interpreted, kHandler, 0).fatal, "");
                EXPECT_EQ(cpu_read16(kActor + 42), k);
                const bool over = k == 11;
                EXPECT_EQ(cpu_read32(kHandler + 14), over || k % 2 == 0 ? normal() : flashing());
                EXPECT_EQ(cpu_read8(kGameState + 5094), over ? 0u : 1u);
                if (!over) {
                    EXPECT_TRUE(calls::calls().empty());
                }
            }
            EXPECT_EQ(calls::callees(), c.order);
            if (!c.order.empty()) {
                EXPECT_EQ(calls::calls()[0].d0, 6u);
            }
            EXPECT_EQ(word(5612), c.order.size() == 2 ? 6 : 0x7777);
        }
    });
}

// The flash handler: it stays installed with its count; every fifth call
// swaps the draw routine, sounding every other swap; past 30 on the
// counter, every call puts the normal routine back and runs the script of
// +5644 (1 hands it on).
void flash_handler() {
    in_both_modes([](bool interpreted) {
        Generator g(11);
        scene(g);
        put16(5644, 2);
        uint32_t n = 0;
        for (int k = 1; k <= 33; k++) {
            SCOPED_TRACE(k);
            calls::reset(std::vector<uint32_t>(8, 0));
            ASSERT_EQ(run(kFlashHandler, interpreted, kHandler, n).fatal, "");
            n = n + 1 >= 5 ? 0 : n + 1;
            EXPECT_EQ(cpu_read16(kActor + 42), k);
            const std::vector<calls::Call> log = calls::calls();
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(call_differs(log.back(), kSetHandler, kHandler, kFlashHandler, {n}), "");
            std::vector<uint32_t> order;
            const bool swap = k % 5 == 0;
            if (swap && k % 10 == 5) order.push_back(kSound);
            if (k > 30) order.push_back(kScript);
            order.push_back(kSetHandler);
            EXPECT_EQ(calls::callees(), order);
            const bool flashing_now = k <= 30 && (k / 5) % 2 == 1;
            EXPECT_EQ(cpu_read32(kHandler + 14), flashing_now ? flashing() : normal());
        }
        // Past 30 with the script answering 1: the number handed on.
        calls::reset({1, 0x99, 0});
        put16(5612, 0x7777);
        ASSERT_EQ(run(kFlashHandler, interpreted, kHandler, 1).fatal, "");
        EXPECT_EQ(calls::callees(), (std::vector<uint32_t>{kScript, kTimerStart, kSetHandler}));
        EXPECT_EQ(word(5612), 2);
    });
}

// The edge scripts as the scene flow has them (request_indexed_scene_change
// and request_scene_change as translated; the queue's post and the script
// lists stood in): the fifth push against an edge posts change_scene with
// that edge's exit name from the progress record (up, right, down, left at
// the word offsets of data+0x0B72), in the direction's mode unless byte 5
// of the name field is not 's' (mode 4), runs the scene's list 1 with the
// direction, and hands the direction to the scene flow. An empty exit
// posts nothing and gives 0.
uint8_t script_entry_bytes[6];
constexpr uint32_t kScriptEntry = 0x1008c6;
enum SceneCallee : uint32_t { kSceneTimerStart = 1, kScenePost, kSceneScriptList };
const std::vector<calls::Place> kScenePlaces = {{0x11733a}, {0x11a7bc}, {0x100792}};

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
    std::string error;
    cpu_copy_to_memory(kScriptEntry, script_entry_bytes, sizeof script_entry_bytes);
    ASSERT_TRUE(calls::install(kScenePlaces, error)) << error;
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.direction);
            SCOPED_TRACE(c.name);
            Generator g(12);
            scene(g);
            put32(6908, kProgress);
            const uint32_t offsets[] = {400, 408, 416, 424};
            for (uint32_t k = 0; k < 4; k++) cpu_write32(kData + 0x0b72 + 4 * k, offsets[k]);
            const uint32_t field = kProgress + 2 * offsets[c.direction];
            cpu_copy_to_memory(field, c.field.data(), 6);
            cpu_write16(kProgress + 312, 0x7777);
            put32(5096, kSceneLists);
            cpu_write32(kSceneLists + 16, kSceneLists + 0x20);
            cpu_write32(kSceneLists + 0x20 + 12, kSceneLists + 0x40);
            cpu_write32(kSceneLists + 0x40 + 4, 0x00ABCDEF);  // the scene's list 1
            put16(5612, 0x7777);
            cpu_write16(kPosition, static_cast<uint16_t>(c.edge));
            cpu_write16(kCounter, 4);
            calls::reset({0x55, 1, 0});
            const Snapshot end = step(interpreted, c.mode, c.edge, c.direction, c.d);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(at16(kPosition), c.edge);
            EXPECT_EQ(cpu_read16(kCounter), 0u);
            const std::vector<calls::Call> log = calls::calls();
            if (c.name_at == 6) {
                EXPECT_TRUE(log.empty());
                EXPECT_EQ(end.cpu.d[0], 0);
                EXPECT_EQ(word(5612), 0x7777);
                continue;
            }
            ASSERT_EQ(log.size(), 3u);
            EXPECT_EQ(call_differs(log[0], kScenePost, c.posted_mode, 0x1022c0, {field + c.name_at}), "");
            EXPECT_EQ(call_differs(log[1], kSceneScriptList, 0x00ABCDEF, c.direction), "");
            EXPECT_EQ(call_differs(log[2], kSceneTimerStart, kTask, 0, {0}), "");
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
// anywhere in the table, blockers and flags now and then.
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
    std::vector<uint32_t> answers;
    for (int k = 0; k < 8; k++) answers.push_back(g.below(3) ? g.below(3) : g.any());
    calls::reset(answers);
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
    for (uint32_t k = 0; k < sizeof script_entry_bytes; k++) script_entry_bytes[k] = cpu_read8(kScriptEntry + k);
    if (!calls::install(kPlaces, error)) return false;
    calls::reset();
    return true;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "player_satellites",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {calls::kArea, calls::kAreaEnd},
                     {kData, kData + 0x2000}},
        .ready = ready,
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
