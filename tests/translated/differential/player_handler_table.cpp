// The player's routine while it walks a scene: the pointer's displacement
// from (30, 30) picks the directions, each taken direction steps, faces and
// tracks the player, a step animates and places it and recentres the
// pointer; the buttons start the action or leave for a sequence; the states
// that hand over or stop the call; the idle dimming; the inertia steps and
// drift through the velocity table. Every callee runs as it is and is
// watched: the scene machine's kernel answers the pointer (or fails its
// read), the display's weights and the sound; the moves are tested on a
// clear map inside wide play-field edges; the velocity table is the test's.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace player_handler_table {
namespace {

constexpr uint32_t kHandler = 0x104b84;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kEdgePush = kData + 0x22, kLastVertical = kData + 0x24, kLastHorizontal = kData + 0x26;
constexpr uint32_t kDeadY = kData + 0x0cda, kDeadX = kData + 0x0cdc, kMatches = kData + 0x0cf6,
                   kLastSeen = kData + 0x0cf7, kStepY = kData + 0x0cf8, kStepX = kData + 0x0cfa,
                   kTakeOver = kData + 0x18b2, kRestEntry = kData + 0x0cd0, kRefillTurn = kData + 0x0cee,
                   kNormalDraw = kData + 0x166c, kFlashDraw = kData + 0x1888;
constexpr uint32_t kGameState = 0x20000, kActor = 0x23000, kType = 0x23100, kAnims = 0x23200, kObject = 0x23600,
                   kList = 0x23700, kProgress = 0x23780, kSounds = 0x23880, kSoundBank = 0x238C0,
                   kVelocity = 0x23900, kDataEnd = 0x23A00;
// The scene map that the moves are tested on, read only.
constexpr uint32_t kMap = 0x48000, kMapEnd = kMap + 384 * 260;
constexpr uint32_t kPointerPath = scene_machine::kVideoPath, kTakeOverRoutine = 0x10f123, kValue = 0x5A5A0003;
constexpr uint32_t kDrawNormal = 0x111100, kDrawFlashing = 0x111200, kAudioPath = 0x43;
// The velocity table: the rest entry in the middle, a 99 at both ends.
constexpr int16_t kVelocities[] = {99, -4, -3, -2, -1, 0, 1, 2, 3, 4, 99};
constexpr uint32_t kRest = kVelocity + 10;

// The watched callees, numbered in this order.
enum Callee : uint32_t {
    kCoord = 1,
    kOrder,
    kFlash,
    kAction,
    kSetHandler,
    kRefill,
    kStartAction,
    kDim,
    kPost,
    kVelocityStep,
    kEdgeStep,
    kTryMove,
    kTrack,
    kDrift,
    kAnimTick,
    kOffset,
    kPointerPos,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("drv_pt_coord"), catalogue::entry_of("sort_actor_by_depth"),
         catalogue::entry_of("player_flash_step"), catalogue::entry_of("step_player_action"),
         catalogue::entry_of("set_actor_handler"), catalogue::entry_of("refill_player_health_step"),
         catalogue::entry_of("start_player_action"), catalogue::entry_of("set_display_dimmed"),
         catalogue::entry_of("post_deferred_call"), catalogue::entry_of("advance_axis_velocity"),
         catalogue::entry_of("step_axis_with_edge"), catalogue::entry_of("try_move_actor"),
         catalogue::entry_of("track_direction_sequence"), catalogue::entry_of("drift_axis_to_rest"),
         catalogue::entry_of("actor_anim_tick"), catalogue::entry_of("actor_screen_offset"),
         catalogue::entry_of("drv_pt_pos")},
        error);
}

std::string hex(uint32_t v) {
    char text[12];
    snprintf(text, sizeof text, "0x%x", v);
    return text;
}

struct Call {
    uint32_t callee, d0, d1;
    uint32_t stack[7];
};

std::vector<Call> calls() {
    std::vector<Call> all;
    for (const call_watch::Call& w : call_watch::calls()) {
        Call c{w.who, w.d0, w.d1, {}};
        for (uint32_t k = 0; k < 7; k++) c.stack[k] = w.stack[k];
        all.push_back(c);
    }
    return all;
}

std::vector<Call> calls_of(Callee callee) {
    std::vector<Call> some;
    for (const Call& c : calls())
        if (c.callee == callee) some.push_back(c);
    return some;
}

std::vector<uint32_t> callees() {
    std::vector<uint32_t> order;
    for (const Call& c : calls()) order.push_back(c.callee);
    return order;
}

// "" when `c` has D0, D1 and the first stacked longs `stack`.
std::string differs(const Call& c, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack = {}) {
    bool same = c.d0 == d0 && c.d1 == d1;
    for (size_t k = 0; k < stack.size() && k < 7; k++) same = same && c.stack[k] == stack[k];
    if (same) return "";
    std::string s = "callee " + std::to_string(c.callee) + " (" + hex(c.d0) + ", " + hex(c.d1) + ";";
    for (size_t k = 0; k < 7; k++) s += " " + hex(c.stack[k]);
    return s + ")";
}

uint32_t gs(uint32_t offset) { return kGameState + offset; }
void put16(uint32_t address, int v) { cpu_write16(address, static_cast<uint16_t>(v)); }
int16_t word(uint32_t address) { return static_cast<int16_t>(cpu_read16(address)); }
uint32_t record(uint32_t direction) { return kAnims + 72 * direction; }
uint32_t s32(int v) { return static_cast<uint32_t>(v); }

struct Scene {
    int x = 30, y = 30;      // the pointer
    uint32_t buttons = 0;
    int dead_y = 6, dead_x = 6;
    uint16_t inertia = 0;    // +5608
    uint8_t flash = 0;       // +5094
    uint8_t latch = 0;       // +5095
    uint16_t action = 0;     // +5100
    uint16_t other = 0;      // +5012
    uint8_t refill = 0;      // +5579
    uint16_t enabled = 1;    // +5570
    uint16_t idle = 0;       // +5636
    int idle_count = 0;      // +5638
    uint32_t vertical_cursor = kRest, horizontal_cursor = kRest;  // +5594, +5598
    bool basic_action = false;  // button 1 starts the basic action (else the action is not available)
    int last_vertical = 0, last_horizontal = 1;
    bool read_fails = false;
};

// GameState, the player (at 100, 120, facing left on its walking record 3)
// with its type's walking records and its object, and the data area's
// variables holding something the call must change or keep.
void scene(const Scene& s) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_fill_memory(kMap, 0, kMapEnd - kMap);
    scene_machine::make(kGameState);
    put16(gs(5012), s.other);
    cpu_write32(gs(5018), kActor);
    put16(gs(5088), 0x55);
    cpu_write8(gs(5094), s.flash);
    cpu_write8(gs(5095), s.latch);
    put16(gs(5100), s.action);
    cpu_write32(gs(5102), record(1));
    put16(gs(5570), s.enabled);
    cpu_write8(gs(5579), s.refill);
    put16(gs(5586), 8);
    put16(gs(5588), 10);
    put16(gs(5590), 370);
    put16(gs(5592), 220);
    cpu_write32(gs(5594), s.vertical_cursor);
    cpu_write32(gs(5598), s.horizontal_cursor);
    put16(gs(5608), s.inertia);
    put16(gs(5632), 7);
    put16(gs(5636), s.idle);
    put16(gs(5638), s.idle_count);
    // The scene: its map, the object list with the player's object before
    // the status record, no actor table; the selected action (the basic
    // one when `basic_action`, else none to start); the global effects.
    cpu_write32(gs(4792), kMap);
    cpu_write32(gs(178), kList);
    const uint32_t status = gs(7852);
    cpu_write32(kList + 28, kObject);
    cpu_write32(kList + 24, status);
    cpu_write16(kObject, 1);
    cpu_write32(kObject + 52, status);
    cpu_write16(status, 1);
    cpu_write32(status + 56, kObject);
    cpu_write32(gs(6908), kProgress);
    put16(gs(6904), 255);
    put16(gs(6906), 1);
    put16(kProgress + 2, s.basic_action ? 1 : 0);
    cpu_write32(gs(6914), kAudioPath);
    cpu_write32(gs(6938), kSounds);
    cpu_write32(gs(6954), kSoundBank);
    cpu_write32(kSounds, 0x20);
    cpu_write32(kActor, kType);
    cpu_write32(kActor + 4, record(3));
    cpu_write32(kActor + 12, kObject);
    put16(kActor + 24, 3);
    put16(kActor + 44, 100);
    put16(kActor + 46, 120);
    put16(kType + 4, 8);
    cpu_write32(kType + 6, kAnims);
    for (uint32_t r = 0; r < 8; r++)
        for (uint32_t f = 0; f < 4; f++) cpu_write8(record(r) + f, static_cast<uint8_t>(0x10 * r + f));
    cpu_write32(kObject + 2, 0x1234);
    cpu_write32(kObject + 14, kDrawNormal);
    cpu_write32(kObject + 46, kActor);
    for (uint32_t n = 0; n < std::size(kVelocities); n++) put16(kVelocity + 2 * n, kVelocities[n]);
    cpu_write32(kRestEntry, kRest);
    cpu_write32(kRefillTurn, 1);  // this call's refill step is the one that waits
    cpu_write32(kNormalDraw, kDrawNormal);
    cpu_write32(kFlashDraw, kDrawFlashing);
    put16(kEdgePush, 4);
    put16(kLastVertical, s.last_vertical);
    put16(kLastHorizontal, s.last_horizontal);
    put16(kDeadY, s.dead_y);
    put16(kDeadX, s.dead_x);
    put16(kStepY, 9);
    put16(kStepX, 9);
    cpu_write32(kTakeOver, kTakeOverRoutine);
    scene_machine::pointer_answers({{s.buttons, static_cast<int16_t>(s.x), static_cast<int16_t>(s.y)}});
    if (s.read_fails) cpu_write32(scene_machine::kFailCode, scene_machine::kGetStt | 0x59u << 16);
    call_watch::clear();
}

Snapshot run(bool interpreted, uint32_t value = kValue) {
    call_state(kObject, value);
    return run_call(kHandler, interpreted);
}

// The registers the routine keeps, and D0 and D1 as it leaves them.
void expect_kept(const Snapshot& end) {
    ASSERT_EQ(end.fatal, "");
    for (int r = 4; r <= 7; r++) EXPECT_EQ(end.cpu.d[r], 0x1000u * r + 0x11) << "D" << r;
    EXPECT_EQ(end.cpu.a[0], 0xA00000u);
    for (int r = 2; r <= 5; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
    EXPECT_EQ(end.cpu.a[7], kStackTop);
}

// What one taken direction calls, in order from the velocity step on.
struct Direction {
    uint32_t direction;
    int step;             // the fixed step
    bool vertical;
};
constexpr Direction kUp{0, -5, true}, kDown{2, 5, true}, kLeft{3, -6, false}, kRight{1, 6, false};

// The velocity table's cursor of an axis for a step of `sign` from it:
// at rest it moves one entry (by `sign`); next to the 99 at that end it
// does not move.
uint32_t cursor_for(bool moved, int sign) {
    if (moved) return kRest;
    return sign < 0 ? kVelocity + 2 : kVelocity + 2 * (std::size(kVelocities) - 2);
}
int sign_of(const Direction& d) { return d.direction == 1 || d.direction == 2 ? 1 : -1; }

// A move's test: try_move_actor with the step, which places the actor.
void expect_move_test(const std::vector<Call>& log, size_t& k, bool vertical, int step) {
    ASSERT_GE(log.size(), k + 2);
    EXPECT_EQ(log[k].callee, kTryMove);
    EXPECT_EQ(differs(log[k++], kActor, vertical ? 0u : s32(step), {vertical ? s32(step) : 0u}), "");
    EXPECT_EQ(log[k].callee, kOffset);
    EXPECT_EQ(differs(log[k++], kActor, kObject), "");
}

void expect_direction_calls(const std::vector<Call>& log, size_t& k, const Direction& d, bool velocity_moved) {
    const uint32_t cursor = gs(d.vertical ? 5594 : 5598), end_flag = gs(d.vertical ? 5602 : 5603);
    const uint32_t sign = gs(d.vertical ? 5604 : 5606), position = kActor + (d.vertical ? 46 : 44);
    const bool far_edge = d.direction == 1 || d.direction == 2;
    const uint32_t edge_offset = d.direction == 0 ? 5588 : d.direction == 2 ? 5592 : d.direction == 3 ? 5586 : 5590;
    const uint32_t edge = static_cast<uint32_t>(word(gs(edge_offset)));
    SCOPED_TRACE("direction " + std::to_string(d.direction));
    ASSERT_GT(log.size(), k);
    EXPECT_EQ(log[k].callee, kVelocityStep);
    EXPECT_EQ(differs(log[k++], cursor, end_flag,
                      {far_edge ? 1u : 0xFFFFFFFFu, sign, position, d.vertical ? 1u : 0u, kActor, edge,
                       far_edge ? 1u : 0u}),
              "");
    if (velocity_moved) {
        // The table's step of one entry from rest: the edge test and the
        // move's test with it.
        ASSERT_GT(log.size(), k);
        EXPECT_EQ(log[k].callee, kEdgeStep);
        EXPECT_EQ(differs(log[k++], edge, far_edge ? 1u : 0u, {d.direction, s32(sign_of(d)), position}), "");
        expect_move_test(log, k, d.vertical, sign_of(d));
    } else {
        ASSERT_GT(log.size(), k);
        EXPECT_EQ(log[k].callee, kEdgeStep);
        EXPECT_EQ(differs(log[k++], edge, far_edge ? 1u : 0u, {d.direction, s32(d.step), position, kEdgePush}), "");
    }
    if (!velocity_moved || d.direction != 0) expect_move_test(log, k, d.vertical, d.step);
    ASSERT_GT(log.size(), k);
    EXPECT_EQ(log[k].callee, kTrack);
    EXPECT_EQ(differs(log[k++], kMatches, d.direction, {kLastSeen}), "");
}

// The step's tail: animation on the kept record, the placement, the pointer
// back at (30, 30).
void expect_step_tail(const std::vector<Call>& log, size_t& k, uint32_t kept) {
    ASSERT_GE(log.size(), k + 3);
    EXPECT_EQ(log[k].callee, kAnimTick);
    EXPECT_EQ(differs(log[k++], kept, kObject), "");
    EXPECT_EQ(log[k].callee, kOffset);
    EXPECT_EQ(differs(log[k++], kActor, kObject), "");
    EXPECT_EQ(log[k].callee, kPointerPos);
    EXPECT_EQ(differs(log[k++], kPointerPath, 30, {30}), "");
}

// The walking cases: the pointer's place picks the directions, in the order
// up, down, left, right; the last one taken gives the facing and the record
// kept; the player moves by the fixed steps; the diagonal flag says whether
// both axes counted.
void walks_by_the_pointer_displacement() {
    struct Case {
        const char* what;
        int x, y, dead_y, dead_x;
        std::vector<Direction> taken;
        int dx, dy;
        uint16_t diagonal;
    };
    const Case cases[] = {
        {"at rest", 30, 30, 6, 6, {}, 0, 0, 0},
        {"up at the threshold", 30, 24, 6, 6, {kUp}, 0, -5, 0},
        {"one short of up", 30, 25, 6, 6, {}, 0, 0, 0},
        {"down at the threshold", 30, 36, 6, 6, {kDown}, 0, 5, 0},
        {"one short of down", 30, 35, 6, 6, {}, 0, 0, 0},
        {"left at the threshold", 24, 30, 6, 6, {kLeft}, -6, 0, 0},
        {"one short of left", 25, 30, 6, 6, {}, 0, 0, 0},
        {"right far out", 200, 30, 6, 6, {kRight}, 6, 0, 0},
        {"one short of right", 35, 30, 6, 6, {}, 0, 0, 0},
        {"up and left", 3, -40, 6, 6, {kUp, kLeft}, -6, -5, 1},
        {"down and right", 37, 37, 6, 6, {kDown, kRight}, 6, 5, 1},
        {"up, inside the horizontal zone", 33, 10, 6, 6, {kUp}, 0, -5, 0},
        {"a wide vertical zone", 30, 20, 11, 6, {}, 0, 0, 0},
        {"half-width 0 on both axes", 30, 30, 0, 0, {kUp, kDown, kLeft, kRight}, 0, 0, 1},
        {"half-width 0 vertically", 30, 30, 0, 6, {kUp, kDown}, 0, 0, 0},
        {"a negative half-width", 31, 29, -2, 6, {kUp, kDown}, 0, 0, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Scene s;
            s.x = c.x;
            s.y = c.y;
            s.dead_y = c.dead_y;
            s.dead_x = c.dead_x;
            s.idle_count = 17;
            scene(s);
            const Snapshot end = run(interpreted);
            expect_kept(end);
            const std::vector<Call> log = calls();
            size_t k = 0;
            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(log[k].callee, kCoord);
            EXPECT_EQ(log[k].d0, kPointerPath);
            EXPECT_EQ(log[k].stack[0], log[k].d1 - 4) << "x below the buttons on the frame";
            EXPECT_EQ(log[k].stack[1], log[k].d1 - 8) << "y below x";
            k++;
            EXPECT_EQ(log[k].callee, kOrder);
            EXPECT_EQ(differs(log[k++], kObject, kActor), "");
            for (const Direction& d : c.taken) expect_direction_calls(log, k, d, false);
            EXPECT_EQ(word(gs(5632)), c.diagonal);
            EXPECT_EQ(word(kActor + 44), 100 + c.dx);
            EXPECT_EQ(word(kActor + 46), 120 + c.dy);
            if (c.taken.empty()) {
                EXPECT_EQ(log.size(), k) << "no step: nothing animated, the pointer left where it is";
                EXPECT_EQ(cpu_read32(kActor + 4), record(3));
                EXPECT_EQ(word(kActor + 24), 3);
                EXPECT_EQ(word(kEdgePush), 0);
                EXPECT_EQ(word(gs(5638)), 18);
                EXPECT_EQ(word(gs(5088)), 0);
                EXPECT_EQ(cpu_read32(kObject + 2), 0x1234u);
            } else {
                const uint32_t last = c.taken.back().direction;
                expect_step_tail(log, k, record(last));
                EXPECT_EQ(log.size(), k);
                EXPECT_EQ(cpu_read32(kActor + 4), record(last));
                EXPECT_EQ(word(kActor + 24), static_cast<int>(last));
                EXPECT_EQ(cpu_read32(kObject + 2), static_cast<uint32_t>((120 + c.dy) * 384 + 100 + c.dx));
                EXPECT_EQ(word(kEdgePush), 4);
                EXPECT_EQ(word(gs(5638)), 0);
            }
            bool vertical = false, horizontal = false;
            for (const Direction& d : c.taken) (d.vertical ? vertical : horizontal) = true;
            EXPECT_EQ(word(kStepY), vertical ? 1 : 0);
            EXPECT_EQ(word(kStepX), horizontal ? 1 : 0);
            int last_vertical = 0, last_horizontal = 1;  // as the scene put them
            for (const Direction& d : c.taken) (d.vertical ? last_vertical : last_horizontal) = static_cast<int>(d.direction);
            EXPECT_EQ(word(kLastVertical), last_vertical);
            EXPECT_EQ(word(kLastHorizontal), last_horizontal);
        }
    });
}

// In inertia mode a velocity step that moved on the up test skips both the
// fixed step and the movement test; on the other tests the movement test
// still runs; a table at its end in the direction does not move and the
// fixed step follows. An axis without a step drifts back toward rest,
// toward the side of the last direction taken on it, by one entry of the
// table (nothing when its cursor is at rest), and the player is placed
// again.
void inertia_steps_and_drift() {
    struct Case {
        const char* what;
        int x, y;
        std::vector<std::pair<Direction, bool>> taken;  // direction, moved by the velocity table
        int last_vertical, last_horizontal;
        int drift_from;  // the vertical cursor's entry from rest when it drifts, 0: at rest
    };
    const Case cases[] = {
        {"up moved by the table", 30, 0, {{kUp, true}}, 0, 3, 0},
        {"up not moved by the table", 30, 0, {{kUp, false}}, 2, 1, 0},
        {"down moved by the table", 30, 60, {{kDown, true}}, 0, 3, 0},
        {"left moved", 0, 30, {{kLeft, true}}, 2, 1, 0},
        {"right moved", 60, 30, {{kRight, true}}, 0, 1, 0},
        {"both axes", 60, 0, {{kUp, false}, {kRight, true}}, 2, 3, 0},
        {"no step, last up and left", 30, 30, {}, 0, 3, 0},
        {"no step, last down and right", 30, 30, {}, 2, 1, 0},
        {"no step, an odd last direction", 30, 30, {}, 5, 0, 0},
        {"no step, drifting back from two entries down", 30, 30, {}, 2, 1, 2},
        {"left moved, drifting back from three entries up", 0, 30, {{kLeft, true}}, 0, 3, -3},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Scene s;
            s.x = c.x;
            s.y = c.y;
            s.inertia = 1;
            int dx = 0, dy = 0;
            for (const auto& [d, moved] : c.taken) {
                (d.vertical ? s.vertical_cursor : s.horizontal_cursor) = cursor_for(moved, sign_of(d));
                (d.vertical ? dy : dx) += moved ? sign_of(d) : d.step;
            }
            s.vertical_cursor = static_cast<uint32_t>(static_cast<int>(s.vertical_cursor) + 2 * c.drift_from);
            s.last_vertical = c.last_vertical;
            s.last_horizontal = c.last_horizontal;
            scene(s);
            const Snapshot end = run(interpreted);
            expect_kept(end);
            const std::vector<Call> log = calls();
            size_t k = 2;
            bool vertical = false, horizontal = false;
            for (const auto& [d, moved] : c.taken) {
                expect_direction_calls(log, k, d, moved);
                (d.vertical ? vertical : horizontal) = true;
            }
            if (!c.taken.empty()) expect_step_tail(log, k, record(c.taken.back().first.direction));
            const int last_v = vertical ? static_cast<int>(c.taken.front().first.direction) : c.last_vertical;
            const int last_h = horizontal ? static_cast<int>(c.taken.back().first.direction) : c.last_horizontal;
            if (!vertical) {
                ASSERT_GE(log.size(), k + 2);
                EXPECT_EQ(log[k].callee, kDrift);
                const bool top = last_v == 0;
                const uint32_t edge = top ? 10u : 220u, mode = top ? 0u : 1u, direction = top ? 0u : 2u;
                EXPECT_EQ(differs(log[k++], gs(5594), kActor + 46, {gs(5602), gs(5604), 1, kActor, edge, mode, direction}),
                          "");
                if (c.drift_from != 0) {
                    // One entry back toward rest, stepped by that entry's value.
                    const int back = c.drift_from > 0 ? c.drift_from - 1 : c.drift_from + 1;
                    ASSERT_GT(log.size(), k);
                    EXPECT_EQ(log[k].callee, kEdgeStep);
                    EXPECT_EQ(differs(log[k++], edge, mode, {direction, s32(back), kActor + 46}), "");
                    expect_move_test(log, k, true, back);
                    dy += back;
                    EXPECT_EQ(cpu_read32(gs(5594)), static_cast<uint32_t>(static_cast<int>(kRest) + 2 * back));
                } else {
                    EXPECT_EQ(cpu_read32(gs(5594)), kRest);
                }
                EXPECT_EQ(cpu_read8(gs(5602)), 0u);
                EXPECT_EQ(cpu_read8(gs(5604)), 0u);
                ASSERT_GT(log.size(), k);
                EXPECT_EQ(log[k].callee, kOffset);
                EXPECT_EQ(differs(log[k++], kActor, kObject), "");
            }
            if (!horizontal) {
                ASSERT_GE(log.size(), k + 2);
                EXPECT_EQ(log[k].callee, kDrift);
                const bool left = last_h == 3;
                EXPECT_EQ(differs(log[k++], gs(5598), kActor + 44,
                                  {gs(5603), gs(5606), 0, kActor, left ? 8u : 370u, left ? 0u : 1u, left ? 3u : 1u}),
                          "");
                EXPECT_EQ(log[k].callee, kOffset);
                EXPECT_EQ(differs(log[k++], kActor, kObject), "");
            }
            EXPECT_EQ(log.size(), k);
            // Where the steps left the player, and the cursors of the axes
            // that stepped.
            EXPECT_EQ(word(kActor + 44), 100 + dx);
            EXPECT_EQ(word(kActor + 46), 120 + dy);
            EXPECT_EQ(cpu_read32(kObject + 2), static_cast<uint32_t>((120 + dy) * 384 + 100 + dx));
            for (const auto& [d, moved] : c.taken) {
                const uint32_t cursor = gs(d.vertical ? 5594 : 5598);
                const uint32_t end_flag = gs(d.vertical ? 5602 : 5603), last = gs(d.vertical ? 5604 : 5606);
                const uint32_t at = cursor_for(moved, sign_of(d)) + static_cast<uint32_t>(2 * sign_of(d));
                EXPECT_EQ(cpu_read32(cursor), at);
                EXPECT_EQ(cpu_read8(end_flag), moved ? 0u : 1u) << "on the table's 99";
                EXPECT_EQ(static_cast<int8_t>(cpu_read8(last)), sign_of(d));
            }
        }
    });
}

// The buttons: button 1 starts the action (and wakes a dimmed display),
// also with button 2 held; the re-arm latch makes one call ignore button 1
// and walk instead; button 2 alone posts the way out to the sequence; no
// movement after either.
void buttons_start_the_action_or_leave() {
    struct Case {
        const char* what;
        uint32_t buttons;
        uint8_t latch;
        uint16_t idle;
        std::vector<uint32_t> after_order;  // the callees after the display-list order
        bool walked;
    };
    const Case cases[] = {
        {"button 1", 1, 0, 0, {kStartAction}, false},
        {"button 1 wakes the display", 1, 0, 1, {kStartAction, kDim}, false},
        {"both buttons", 3, 0, 0, {kStartAction}, false},
        {"button 2 alone", 2, 0, 0, {kPost}, false},
        {"button 2 alone while dimmed", 2, 0, 1, {kPost}, false},
        {"button 1 with the latch", 1, 1, 0, {kVelocityStep, kEdgeStep, kTryMove, kOffset, kTrack, kAnimTick, kOffset, kPointerPos},
         true},
        {"both buttons with the latch", 3, 1, 0, {kVelocityStep, kEdgeStep, kTryMove, kOffset, kTrack, kAnimTick, kOffset, kPointerPos},
         true},
        {"other bits only", 0xFFFC, 0, 0, {kVelocityStep, kEdgeStep, kTryMove, kOffset, kTrack, kAnimTick, kOffset, kPointerPos},
         true},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Scene s;
            s.x = 70;
            s.buttons = c.buttons;
            s.latch = c.latch;
            s.idle = c.idle;
            s.idle_count = 40;
            scene(s);
            const Snapshot end = run(interpreted);
            expect_kept(end);
            std::vector<uint32_t> expected = {kCoord, kOrder};
            expected.insert(expected.end(), c.after_order.begin(), c.after_order.end());
            EXPECT_EQ(callees(), expected);
            EXPECT_EQ(cpu_read8(gs(5095)), 0);
            EXPECT_EQ(word(kActor + 44), c.walked ? 106 : 100);
            EXPECT_EQ(word(gs(5632)), c.walked ? 0 : 7) << "the diagonal flag is set only on the way to the steps";
            if ((c.buttons & 1) && !c.latch) {
                EXPECT_EQ(word(gs(5638)), 0);
                EXPECT_EQ(word(gs(5636)), 0);
                for (const Call& d : calls_of(kDim)) EXPECT_EQ(differs(d, 0, 0), "");
            }
            if (c.after_order == std::vector<uint32_t>{kPost}) {
                EXPECT_EQ(differs(calls_of(kPost).at(0), 0, 0x10ad44, {0x10a876}), "");
                // In the queue: the sequence's start with its routine.
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing), 0u);
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), 0x10ad44u);
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 8), 0x10a876u);
                EXPECT_EQ(word(gs(5636)), c.idle);
                EXPECT_EQ(word(gs(5638)), 40);
            }
            EXPECT_EQ(word(gs(5100)), 0) << "no action to start";
        }
    });
}

// The states tested before the buttons: an action in progress takes the
// call; a flash steps first; control by another routine hands the object to
// the routine at data+0x18B2 once no flash runs; a health refill steps and
// the call goes on; control switched off stops it before the buttons.
void states_hand_over_or_stop_the_call() {
    struct Case {
        const char* what;
        uint8_t flash;
        uint16_t action, other;
        uint8_t refill;
        uint16_t enabled;
        std::vector<uint32_t> after_order;
    };
    const std::vector<uint32_t> walk = {kVelocityStep, kEdgeStep, kTryMove, kOffset, kTrack, kAnimTick, kOffset, kPointerPos};
    std::vector<uint32_t> refill_walk = {kRefill};
    refill_walk.insert(refill_walk.end(), walk.begin(), walk.end());
    std::vector<uint32_t> flash_walk = {kFlash};
    flash_walk.insert(flash_walk.end(), walk.begin(), walk.end());
    const Case cases[] = {
        {"an action in progress", 0, 1, 0, 0, 1, {kAction}},
        {"an action during a flash", 1, 1, 1, 1, 1, {kFlash, kAction}},
        {"another routine takes over", 0, 0, 1, 1, 1, {kSetHandler}},
        {"another routine waits for the flash", 1, 0, 1, 0, 1, {kFlash}},
        {"a flash alone", 1, 0, 0, 0, 1, flash_walk},
        {"a refill", 0, 0, 0, 1, 1, refill_walk},
        {"control off", 0, 0, 0, 0, 0, {}},
        {"control off during a refill", 0, 0, 0, 1, 0, {kRefill}},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Scene s;
            s.y = 0;
            s.buttons = 1;  // never read when the call stops first
            s.flash = c.flash;
            s.action = c.action;
            s.other = c.other;
            s.refill = c.refill;
            s.enabled = c.enabled;
            s.idle_count = 40;
            if (!c.action && !c.other && c.enabled) s.buttons = 0;
            scene(s);
            const Snapshot end = run(interpreted);
            expect_kept(end);
            std::vector<uint32_t> expected = {kCoord, kOrder};
            expected.insert(expected.end(), c.after_order.begin(), c.after_order.end());
            EXPECT_EQ(callees(), expected);
            for (const Call& f : calls_of(kFlash)) EXPECT_EQ(differs(f, kObject, 0), "");
            for (const Call& a : calls_of(kAction)) EXPECT_EQ(differs(a, kObject, kValue), "");
            for (const Call& h : calls_of(kSetHandler)) EXPECT_EQ(differs(h, kObject, kTakeOverRoutine, {1}), "");
            for (const Call& r : calls_of(kRefill)) EXPECT_EQ(r.d0, kActor);
            const bool walked = c.after_order.size() > 2;
            // Actor +4 is the step's record after a walk; the action's step
            // (past its last frame here) ends it and gives the walking record
            // back; otherwise it stays.
            EXPECT_EQ(cpu_read32(kActor + 4), walked ? record(0) : c.action ? record(1) : record(3));
            EXPECT_EQ(word(gs(5100)), 0);
            EXPECT_EQ(cpu_read8(gs(5095)), c.action ? 1u : 0u);
            EXPECT_EQ(cpu_read32(kObject + 14), c.flash ? kDrawFlashing : kDrawNormal);
            EXPECT_EQ(word(kActor + 42), c.flash ? 1 : 0);
            EXPECT_EQ(cpu_read32(kObject + 26), c.other && !c.flash && !c.action ? kTakeOverRoutine : 0u);
            const bool refilled = !c.after_order.empty() && c.after_order[0] == kRefill;
            EXPECT_EQ(cpu_read32(kRefillTurn), refilled ? 0u : 1u) << "the refill's turn passes";
            EXPECT_EQ(word(gs(5638)), walked ? 0 : 40);
            EXPECT_EQ(word(gs(5088)), walked ? 1 : 0);
            EXPECT_EQ(word(kStepY), walked ? 1 : 0);
            EXPECT_EQ(word(kStepX), 0);
        }
    });
}

// The idle count: the 2881st call in a row without a step dims the display;
// while dimmed the count stays; the next step clears both and restores it.
void idle_dimming() {
    struct Case {
        const char* what;
        int y;
        uint16_t idle;
        int count;
        uint16_t idle_after;
        int count_after;
        std::vector<uint32_t> dims;  // D0 of each set_display_dimmed
    };
    const Case cases[] = {
        {"the 2880th call", 30, 0, 2879, 0, 2880, {}},
        {"the 2881st call", 30, 0, 2880, 1, 2881, {1}},
        {"while dimmed", 30, 1, 2881, 1, 2881, {}},
        {"a count past the word's sign", 30, 0, 32767, 0, -32768, {}},
        {"a step while dimmed", 0, 1, 2881, 0, 0, {0}},
        {"a step, not dimmed", 0, 0, 1000, 0, 0, {}},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Scene s;
            s.y = c.y;
            s.idle = c.idle;
            s.idle_count = c.count;
            scene(s);
            const Snapshot end = run(interpreted);
            expect_kept(end);
            EXPECT_EQ(word(gs(5636)), c.idle_after);
            EXPECT_EQ(word(gs(5638)), c.count_after);
            const std::vector<Call> dims = calls_of(kDim);
            ASSERT_EQ(dims.size(), c.dims.size());
            for (size_t i = 0; i < dims.size(); i++) EXPECT_EQ(differs(dims[i], c.dims[i], 0), "");
            if (!c.dims.empty()) {
                EXPECT_EQ(callees().back(), kDim);
            }
        }
    });
}

// Button 1 hands the call to the action: the basic action starts on the
// action record of the player's facing (entry 4 + facing), the walking
// record kept in +5102, frame word 0, the handler installed again with
// value 0 and the action's sound pending; no step is taken though the
// pointer is displaced, so the record the action set stays in Actor +4.
// The next call only steps the action (frame 1 of its record, the handler
// with value 1), and the record stays the action's.
void an_action_started_by_the_button_keeps_its_record() {
    in_both_modes([&](bool interpreted) {
        Scene s;
        s.x = 0;
        s.buttons = 1;
        s.basic_action = true;
        scene(s);
        Snapshot end = run(interpreted, 0);
        expect_kept(end);
        EXPECT_EQ(callees(), (std::vector<uint32_t>{kCoord, kOrder, kStartAction, kSetHandler}));
        EXPECT_EQ(differs(calls_of(kSetHandler).at(0), kObject, kHandler, {0}), "");
        EXPECT_EQ(cpu_read32(kActor + 4), record(7));
        EXPECT_EQ(cpu_read16(record(7) + 18), 0u);
        EXPECT_EQ(cpu_read32(gs(5102)), record(3));
        EXPECT_EQ(word(gs(5100)), 1);
        EXPECT_EQ(word(kObject + 38), 0);
        EXPECT_EQ(cpu_read32(kObject + 26), kHandler);
        EXPECT_EQ(cpu_read32(kObject + 34), 0u);
        EXPECT_EQ(word(kActor + 24), 3);
        EXPECT_EQ(word(kActor + 44), 100);
        EXPECT_EQ(cpu_read32(gs(6978)), kSoundBank + 0x20) << "the action's sound";

        call_watch::clear();
        end = run(interpreted, 0);
        expect_kept(end);
        EXPECT_EQ(callees(), (std::vector<uint32_t>{kCoord, kOrder, kAction, kSetHandler}));
        EXPECT_EQ(differs(calls_of(kAction).at(0), kObject, 0), "");
        EXPECT_EQ(differs(calls_of(kSetHandler).at(0), kObject, kHandler, {1}), "");
        EXPECT_EQ(word(kObject + 38), 0x71);
        EXPECT_EQ(cpu_read32(kActor + 4), record(7));
        EXPECT_EQ(word(gs(5100)), 1);
        EXPECT_EQ(word(kActor + 44), 100);
    });
}

// A pointer read that fails leaves the three longs as the stack held them
// (here: button 2 alone, the pointer far up-left); the declared change takes
// it as the pointer at rest with no button: no sequence posted, no step, one
// more idle call. A read that succeeds is used as it is.
void a_failed_pointer_read_is_the_rest_point() {
    struct Case {
        const char* what;
        uint32_t result;
        std::vector<uint32_t> after_order;
        int x, idle_count;
    };
    const Case cases[] = {
        {"the read fails", 0xFFFFFFFF, {}, 100, 41},
        {"the read succeeds", 0, {kVelocityStep, kEdgeStep, kTryMove, kOffset, kTrack, kAnimTick, kOffset, kPointerPos}, 106, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Scene s;
            s.x = 70;
            s.idle_count = 40;
            scene(s);
            if (c.result) cpu_write32(scene_machine::kFailCode, scene_machine::kGetStt | 0x59u << 16);
            call_state(kObject, kValue);
            for (uint32_t at = cpu.a[7] - 0x100; at < cpu.a[7]; at += 4) cpu_write32(at, 2);
            const Snapshot end = run_call(kHandler, interpreted);
            expect_kept(end);
            std::vector<uint32_t> expected = {kCoord, kOrder};
            expected.insert(expected.end(), c.after_order.begin(), c.after_order.end());
            EXPECT_EQ(callees(), expected);
            EXPECT_EQ(word(kActor + 44), c.x);
            EXPECT_EQ(word(kActor + 46), 120);
            EXPECT_EQ(word(gs(5638)), c.idle_count);
        }
    });
}

void state(const Routine&, const Round&, Generator& g) {
    Scene s;
    const int places[] = {-100, 0, 23, 24, 25, 29, 30, 31, 35, 36, 37, 60, 400};
    s.x = places[g.below(13)];
    s.y = places[g.below(13)];
    s.buttons = g.below(3) ? 0 : g.below(4);
    s.dead_y = static_cast<int>(g.below(9)) - 1;
    s.dead_x = static_cast<int>(g.below(9)) - 1;
    s.inertia = g.below(2) ? 0 : static_cast<uint16_t>(g.any());
    s.flash = g.below(5) ? 0 : 1;
    s.latch = g.below(4) ? 0 : 1;
    s.action = g.below(6) ? 0 : 1;
    s.other = g.below(8) ? 0 : 1;
    s.refill = g.below(5) ? 0 : 1;
    s.enabled = g.below(6) ? 1 : 0;
    s.idle = g.below(3) ? 0 : 1;
    s.idle_count = g.below(2) ? 2880 : static_cast<int>(g.below(4000));
    s.vertical_cursor = kVelocity + 2 * g.below(std::size(kVelocities));
    s.horizontal_cursor = kVelocity + 2 * g.below(std::size(kVelocities));
    s.basic_action = g.below(3) == 0;
    s.read_fails = g.below(8) == 0;
    s.last_vertical = g.below(2) ? 0 : 2;
    s.last_horizontal = g.below(2) ? 3 : 1;
    scene(s);
    cpu_write32(kType + 6, kAnims + 8 * g.below(4));
}

void entry(Generator& g) {
    call_state(kObject, g.below(2) ? g.below(5) : g.any());
}

std::vector<MemoryRange> compared() {
    return scene_machine::compared({{kStackTop - 0x400, kStackTop}, {kGameState, kDataEnd}, {kData, kData + 0x1BD0}});
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "player_handler",
        .compared = compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"player_control_handler", kHandler, entry}},
        .rounds = 40,
        .sweep_rounds = 4,
        .fatal_is_a_fault = true,
        .cases = {{"WalksByThePointerDisplacement", walks_by_the_pointer_displacement},
                  {"InertiaStepsAndDrift", inertia_steps_and_drift},
                  {"ButtonsStartTheActionOrLeave", buttons_start_the_action_or_leave},
                  {"StatesHandOverOrStopTheCall", states_hand_over_or_stop_the_call},
                  {"IdleDimming", idle_dimming},
                  {"AnActionStartedByTheButtonKeepsItsRecord", an_action_started_by_the_button_keeps_its_record},
                  {"AFailedPointerReadIsTheRestPoint", a_failed_pointer_read_is_the_rest_point}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace player_handler_table
}  // namespace differential
