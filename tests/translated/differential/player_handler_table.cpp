// The player's routine while it walks a scene: the pointer's displacement
// from (30, 30) picks the directions, each taken direction steps, faces and
// tracks the player, a step animates and places it and recentres the
// pointer; the buttons start the action or leave for a sequence; the states
// that hand over or stop the call; the idle dimming; the inertia drift.
// Every callee is a stand-in that logs its D0, D1 and stacked longs; the
// pointer read answers from three cells, the edge step moves the position
// word by its step and sets the step flag, the velocity step answers from a
// list (and sets the step flag when it moved), the movement test can start
// an action, and the plane offset is written as the real routine does.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/standin_routines.h"

namespace differential {
namespace player_handler_table {
namespace {

constexpr uint32_t kHandler = 0x104b84;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28;
constexpr uint32_t kEdgePush = kData + 0x22, kLastVertical = kData + 0x24, kLastHorizontal = kData + 0x26;
constexpr uint32_t kDeadY = kData + 0x0cda, kDeadX = kData + 0x0cdc, kMatches = kData + 0x0cf6,
                   kLastSeen = kData + 0x0cf7, kStepY = kData + 0x0cf8, kStepX = kData + 0x0cfa,
                   kTakeOver = kData + 0x18b2;
constexpr uint32_t kGameState = 0x20000, kActor = 0x23000, kType = 0x23100, kAnims = 0x23200, kObject = 0x23600,
                   kDataEnd = 0x23700;
constexpr uint32_t kPointerPath = 0x17, kTakeOverRoutine = 0x10f123, kValue = 0x5A5A0003;
// The stand-ins' cells: the pointer's buttons, x and y; the word the
// movement test writes into the action state; the velocity step's answers,
// then the log of records {callee, D0, D1, nine longs from the first stacked}.
constexpr uint32_t kLogs = 0x31C00, kButtons = 0x31C00, kX = 0x31C04, kY = 0x31C08, kStartsAction = 0x31C0C,
                   kLogCell = 0x31C10, kAnswerCell = 0x31C14, kCoordResult = 0x31C18, kAnswers = 0x31C20, kLog = 0x31D00,
                   kLogsEnd = 0x33000;
constexpr uint32_t kRecord = 48;
constexpr uint32_t kBodies = 0x34000;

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
    kVelocity,
    kEdgeStep,
    kTryMove,
    kTrack,
    kDrift,
    kAnimTick,
    kOffset,
    kPointerPos,
};
struct Place {
    Callee callee;
    uint32_t address;
};
constexpr Place kPlaces[] = {
    {kCoord, 0x11b50e},    {kOrder, 0x1042c6},  {kFlash, 0x1047fe},    {kAction, 0x1053b0},  {kSetHandler, 0x117982},
    {kRefill, 0x1049be},   {kStartAction, 0x105412}, {kDim, 0x1080b8}, {kPost, 0x11a7bc},    {kVelocity, 0x104ad4},
    {kEdgeStep, 0x1048a4}, {kTryMove, 0x10437e}, {kTrack, 0x104946},   {kDrift, 0x104a4c},   {kAnimTick, 0x110dbc},
    {kOffset, 0x110d92},   {kPointerPos, 0x11b54e},
};

std::string hex(uint32_t v) {
    char text[12];
    snprintf(text, sizeof text, "0x%x", v);
    return text;
}

// Logs the call, then the callee's own part (A0 saved below the return
// address, so the first stacked long is at 8(A7)), then returns D0.
std::string body(Callee callee) {
    std::string s = "        MOVE.L  A0,-(A7)\n"
                    "        MOVEA.L " + hex(kLogCell) + ",A0\n"
                    "        MOVE.L  #" + std::to_string(callee) + ",(A0)+\n"
                    "        MOVE.L  D0,(A0)+\n"
                    "        MOVE.L  D1,(A0)+\n";
    for (int k = 0; k < 9; k++) s += "        MOVE.L  " + std::to_string(8 + 4 * k) + "(A7),(A0)+\n";
    s += "        MOVE.L  A0," + hex(kLogCell) + "\n";
    switch (callee) {
        case kCoord:  // the result from its cell; on success buttons, x and y from theirs
            s += "        MOVE.L  " + hex(kCoordResult) + ",D0\n"
                 "        BNE.S   1f\n"
                 "        MOVEA.L D1,A0\n"
                 "        MOVE.L  " + hex(kButtons) + ",(A0)\n"
                 "        MOVEA.L 8(A7),A0\n"
                 "        MOVE.L  " + hex(kX) + ",(A0)\n"
                 "        MOVEA.L 12(A7),A0\n"
                 "        MOVE.L  " + hex(kY) + ",(A0)\n"
                 "1:\n";
            break;
        case kVelocity:  // the next answer; a non-zero one is a step
            s += "        MOVEA.L " + hex(kAnswerCell) + ",A0\n"
                 "        MOVE.L  (A0)+,D0\n"
                 "        MOVE.L  A0," + hex(kAnswerCell) + "\n"
                 "        TST.L   D0\n"
                 "        BEQ.S   1f\n"
                 "        MOVEA.L -0x7fd8(A6),A0\n"
                 "        MOVE.W  #1,5088(A0)\n"
                 "1:\n";
            break;
        case kEdgeStep:  // the position word moved by the step
            s += "        MOVEA.L 16(A7),A0\n"
                 "        MOVE.W  14(A7),D0\n"
                 "        ADD.W   D0,(A0)\n"
                 "        MOVEA.L -0x7fd8(A6),A0\n"
                 "        MOVE.W  #1,5088(A0)\n"
                 "        MOVEQ   #0,D0\n";
            break;
        case kTryMove:  // a trigger under the player may start an action
            s += "        MOVEA.L -0x7fd8(A6),A0\n"
                 "        MOVE.W  " + hex(kStartsAction) + ",5100(A0)\n"
                 "        MOVEQ   #0,D0\n";
            break;
        case kOffset:  // object +2 := y x 384 + x
            s += "        MOVEA.L D0,A0\n"
                 "        MOVE.W  46(A0),D0\n"
                 "        MULS.W  #384,D0\n"
                 "        MOVE.L  D1,-(A7)\n"
                 "        MOVE.W  44(A0),D1\n"
                 "        EXT.L   D1\n"
                 "        ADD.L   D1,D0\n"
                 "        MOVE.L  (A7)+,D1\n"
                 "        MOVEA.L D1,A0\n"
                 "        MOVE.L  D0,2(A0)\n";
            break;
        default:
            s += "        MOVEQ   #0,D0\n";
            break;
    }
    s += "        MOVEA.L (A7)+,A0\n"
         "        RTS\n";
    return s;
}

bool ready(std::string& error) {
    std::string bodies;
    for (const Place& p : kPlaces) bodies += "        .org " + std::to_string((p.callee - 1) * 0x100) + "\n" + body(p.callee);
    if (!m68k_assemble_into_memory(bodies, kBodies, error)) return false;
    static std::string jumps[std::size(kPlaces)];
    StandinRoutine standins[std::size(kPlaces)];
    for (size_t n = 0; n < std::size(kPlaces); n++) {
        jumps[n] = "        JMP     " + std::to_string(kBodies + (kPlaces[n].callee - 1) * 0x100) + "\n";
        standins[n] = {kPlaces[n].address, jumps[n].c_str()};
    }
    return place_standin_routines(standins, std::size(kPlaces), error);
}

struct Call {
    uint32_t callee, d0, d1;
    uint32_t stack[9];
};

std::vector<Call> calls() {
    std::vector<Call> all;
    for (uint32_t at = kLog; at + kRecord <= cpu_read32(kLogCell) && at + kRecord <= kLogsEnd; at += kRecord) {
        Call c{cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), {}};
        for (uint32_t k = 0; k < 9; k++) c.stack[k] = cpu_read32(at + 12 + 4 * k);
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
    for (size_t k = 0; k < stack.size(); k++) same = same && c.stack[k] == stack[k];
    if (same) return "";
    std::string s = "callee " + std::to_string(c.callee) + " (" + hex(c.d0) + ", " + hex(c.d1) + ";";
    for (size_t k = 0; k < 8; k++) s += " " + hex(c.stack[k]);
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
    std::vector<uint32_t> velocity = {};  // the velocity step's answers
    uint16_t starts_action = 0;           // the movement test sets +5100 to this
    int last_vertical = 0, last_horizontal = 1;
    bool read_fails = false;
};

// GameState, the player (at 100, 120, facing left on its walking record 3)
// with its type's walking records and its object, and the data area's
// variables holding something the call must change or keep.
void scene(const Scene& s) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_fill_memory(kLogs, 0, kLogsEnd - kLogs);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(gs(8), kPointerPath);
    put16(gs(5012), s.other);
    cpu_write32(gs(5018), kActor);
    put16(gs(5088), 0x55);
    cpu_write8(gs(5094), s.flash);
    cpu_write8(gs(5095), s.latch);
    put16(gs(5100), s.action);
    put16(gs(5570), s.enabled);
    cpu_write8(gs(5579), s.refill);
    put16(gs(5586), 8);
    put16(gs(5588), 10);
    put16(gs(5590), 370);
    put16(gs(5592), 220);
    put16(gs(5608), s.inertia);
    put16(gs(5632), 7);
    put16(gs(5636), s.idle);
    put16(gs(5638), s.idle_count);
    cpu_write32(kActor, kType);
    cpu_write32(kActor + 4, record(3));
    cpu_write32(kActor + 12, kObject);
    put16(kActor + 24, 3);
    put16(kActor + 44, 100);
    put16(kActor + 46, 120);
    cpu_write32(kType + 6, kAnims);
    cpu_write32(kObject + 2, 0x1234);
    cpu_write32(kObject + 46, kActor);
    put16(kEdgePush, 4);
    put16(kLastVertical, s.last_vertical);
    put16(kLastHorizontal, s.last_horizontal);
    put16(kDeadY, s.dead_y);
    put16(kDeadX, s.dead_x);
    put16(kStepY, 9);
    put16(kStepX, 9);
    cpu_write32(kTakeOver, kTakeOverRoutine);
    cpu_write32(kButtons, s.buttons);
    cpu_write32(kX, s32(s.x));
    cpu_write32(kY, s32(s.y));
    put16(kStartsAction, s.starts_action);
    cpu_write32(kCoordResult, s.read_fails ? 0xFFFFFFFFu : 0);
    cpu_write32(kLogCell, kLog);
    cpu_write32(kAnswerCell, kAnswers);
    for (size_t i = 0; i < s.velocity.size(); i++) cpu_write32(kAnswers + 4 * static_cast<uint32_t>(i), s.velocity[i]);
}

Snapshot run(bool interpreted) {
    call_state(kObject, kValue);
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

void expect_direction_calls(const std::vector<Call>& log, size_t& k, const Direction& d, bool velocity_moved) {
    const uint32_t cursor = gs(d.vertical ? 5594 : 5598), end_flag = gs(d.vertical ? 5602 : 5603);
    const uint32_t sign = gs(d.vertical ? 5604 : 5606), position = kActor + (d.vertical ? 46 : 44);
    const bool far_edge = d.direction == 1 || d.direction == 2;
    const uint32_t edge_offset = d.direction == 0 ? 5588 : d.direction == 2 ? 5592 : d.direction == 3 ? 5586 : 5590;
    const uint32_t edge = static_cast<uint32_t>(word(gs(edge_offset)));
    SCOPED_TRACE("direction " + std::to_string(d.direction));
    ASSERT_GT(log.size(), k);
    EXPECT_EQ(log[k].callee, kVelocity);
    EXPECT_EQ(differs(log[k++], cursor, end_flag,
                      {far_edge ? 1u : 0xFFFFFFFFu, sign, position, d.vertical ? 1u : 0u, kActor, edge,
                       far_edge ? 1u : 0u, d.direction}),
              "");
    if (!velocity_moved) {
        ASSERT_GT(log.size(), k);
        EXPECT_EQ(log[k].callee, kEdgeStep);
        EXPECT_EQ(differs(log[k++], edge, far_edge ? 1u : 0u, {d.direction, s32(d.step), position, kEdgePush}), "");
    }
    if (!velocity_moved || d.direction != 0) {
        ASSERT_GT(log.size(), k);
        EXPECT_EQ(log[k].callee, kTryMove);
        EXPECT_EQ(differs(log[k++], kActor, d.vertical ? 0u : s32(d.step), {d.vertical ? s32(d.step) : 0u}), "");
    }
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
// still runs. An axis without a step drifts back toward rest, toward the
// side of the last direction taken on it, and the player is placed again.
void inertia_steps_and_drift() {
    struct Case {
        const char* what;
        int x, y;
        std::vector<uint32_t> velocity;
        std::vector<std::pair<Direction, bool>> taken;  // direction, moved by the velocity table
        int last_vertical, last_horizontal;
    };
    const Case cases[] = {
        {"up moved by the table", 30, 0, {1}, {{kUp, true}}, 0, 3},
        {"up not moved by the table", 30, 0, {0}, {{kUp, false}}, 2, 1},
        {"down moved by the table", 30, 60, {1}, {{kDown, true}}, 0, 3},
        {"left moved", 0, 30, {1}, {{kLeft, true}}, 2, 1},
        {"right moved", 60, 30, {1}, {{kRight, true}}, 0, 1},
        {"both axes", 60, 0, {0, 1}, {{kUp, false}, {kRight, true}}, 2, 3},
        {"no step, last up and left", 30, 30, {}, {}, 0, 3},
        {"no step, last down and right", 30, 30, {}, {}, 2, 1},
        {"no step, an odd last direction", 30, 30, {}, {}, 5, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Scene s;
            s.x = c.x;
            s.y = c.y;
            s.inertia = 1;
            s.velocity = c.velocity;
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
                EXPECT_EQ(differs(log[k++], gs(5594), kActor + 46,
                                  {gs(5602), gs(5604), 1, kActor, top ? 10u : 220u, top ? 0u : 1u, top ? 0u : 2u}),
                          "");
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
        {"button 1 with the latch", 1, 1, 0, {kVelocity, kEdgeStep, kTryMove, kTrack, kAnimTick, kOffset, kPointerPos},
         true},
        {"both buttons with the latch", 3, 1, 0, {kVelocity, kEdgeStep, kTryMove, kTrack, kAnimTick, kOffset, kPointerPos},
         true},
        {"other bits only", 0xFFFC, 0, 0, {kVelocity, kEdgeStep, kTryMove, kTrack, kAnimTick, kOffset, kPointerPos},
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
                EXPECT_EQ(word(gs(5636)), c.idle);
                EXPECT_EQ(word(gs(5638)), 40);
            }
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
    const std::vector<uint32_t> walk = {kVelocity, kEdgeStep, kTryMove, kTrack, kAnimTick, kOffset, kPointerPos};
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
            // Actor +4 is rewritten only when no action is in progress at the end.
            EXPECT_EQ(cpu_read32(kActor + 4), walked ? record(0) : record(3));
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

// A callee that starts an action during the call leaves Actor +4 as it was
// at entry, though the facing has changed.
void an_action_started_meanwhile_keeps_the_record() {
    in_both_modes([&](bool interpreted) {
        Scene s;
        s.x = 0;
        s.starts_action = 1;
        scene(s);
        cpu_write32(kActor + 4, record(2));
        const Snapshot end = run(interpreted);
        expect_kept(end);
        EXPECT_EQ(cpu_read32(kActor + 4), record(2));
        EXPECT_EQ(word(kActor + 24), 3);
        const std::vector<Call> ticks = calls_of(kAnimTick);
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_EQ(ticks[0].d0, record(3)) << "the animation runs on the record of the direction taken";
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
        {"the read succeeds", 0, {kVelocity, kEdgeStep, kTryMove, kTrack, kAnimTick, kOffset, kPointerPos}, 106, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Scene s;
            s.x = 70;
            s.idle_count = 40;
            scene(s);
            cpu_write32(kCoordResult, c.result);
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
    for (int i = 0; i < 4; i++) s.velocity.push_back(g.below(2) ? 0 : 1);
    s.starts_action = g.below(6) ? 0 : 1;
    s.read_fails = g.below(8) == 0;
    s.last_vertical = g.below(2) ? 0 : 2;
    s.last_horizontal = g.below(2) ? 3 : 1;
    scene(s);
    cpu_write32(kType + 6, kAnims + 8 * g.below(4));
}

void entry(Generator& g) {
    call_state(kObject, g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "player_handler",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {kLogs, kLogsEnd},
                     {kData, kData + 0x1BD0}},
        .ready = ready,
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
                  {"AnActionStartedMeanwhileKeepsTheRecord", an_action_started_meanwhile_keeps_the_record},
                  {"AFailedPointerReadIsTheRestPoint", a_failed_pointer_read_is_the_rest_point}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace player_handler_table
}  // namespace differential
