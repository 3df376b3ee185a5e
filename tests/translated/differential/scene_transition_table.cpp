// The scene play's handler: the scene's resources bound, the music map
// started, the line signal armed at line 478 in both of plane B's line
// tables, for a mode of 0 to 4 the continuation its switch picks posted
// with the handler's tag and mode, enter_scene left to the display
// transition with the mode, and full volume. Every callee is a stand-in
// that logs its arguments and answers from a list.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace scene_transition_table {
namespace {

namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kBeginTransition = 0x101b22, kEnterScene = 0x1017ca;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kAudioPath = 0x0000000B;
constexpr uint32_t kTag = 0x0A0B0C0D;
// The data-area longs the modes 1-4 post, and what the test puts there.
struct Continuation {
    uint32_t cell, routine;
};
constexpr Continuation kHeld[] = {{kData + 0x176E, 0x10F100}, {kData + 0x1786, 0x10F200},
                                  {kData + 0x1780, 0x10F300}, {kData + 0x177A, 0x10F400}};

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// GameState with plane B showing table set `b`, the line word and the
// transition continuation holding something else, and the held routines.
void scene(Generator& g, uint16_t b) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write16(kGameState + 14, b);
    for (uint32_t i = 0; i < 2; i++) put(36 + 8 * i, 0xB8 + i);
    cpu_write16(kGameState + 80, static_cast<uint16_t>(g.any()));
    put(4768, g.any());
    put(4772, g.any());
    put(4800, g.any());
    put(6914, kAudioPath);
    for (const Continuation& c : kHeld) cpu_write32(c.cell, c.routine);
}

// Modes 0-4 post enter_scene or the routine held for the mode; any other
// mode, compared unsigned, posts nothing. Every mode arms the signal,
// leaves enter_scene with the mode to the transition and sets full volume.
void modes_pick_their_continuation() {
    struct Case {
        uint32_t mode, posted;  // 0: nothing posted
    };
    const Case cases[] = {{0, kEnterScene},       {1, kHeld[0].routine}, {2, kHeld[1].routine},
                          {3, kHeld[2].routine},  {4, kHeld[3].routine}, {5, 0},
                          {0x80000000u, 0},       {0xFFFFFFFFu, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            for (const uint16_t b : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "mode " << c.mode << " set " << b);
                Generator g(c.mode + b);
                scene(g, b);
                standins::reset();
                call_state(kTag, c.mode);
                const Snapshot end = run_call(kBeginTransition, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = standins::calls();
                ASSERT_EQ(log.size(), c.posted ? 6u : 5u);
                EXPECT_EQ(log[0].callee, standins::kBindResources);
                EXPECT_EQ(log[1].callee, standins::kMusicMap);
                EXPECT_EQ(call_differs(log[2], standins::kSignal, 0xB8 + b, 1), "");
                EXPECT_EQ(call_differs(log[3], standins::kSignal, 0xB8 + (b ? 0 : 1), 1), "");
                if (c.posted) EXPECT_EQ(call_differs(log[4], standins::kPost, kTag, c.posted, {c.mode}), "");
                EXPECT_EQ(call_differs(log.back(), standins::kAttenuation, kAudioPath, 0), "");
                EXPECT_EQ(cpu_read16(kGameState + 80), 478);
                EXPECT_EQ(field(4800), b);
                EXPECT_EQ(field(4768), kEnterScene);
                EXPECT_EQ(field(4772), c.mode);
                EXPECT_EQ(end.cpu.d[4], 0x4011);
                EXPECT_EQ(end.cpu.d[5], 0x5011);
                EXPECT_EQ(end.cpu.a[1], 0xA00010u);
            }
        }
    });
}

void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)));
    standins::reset();
}

void tag_and_mode(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.below(3) ? g.below(6) : g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_transition",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kGameStateEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kData, kData + 0x1BD0}},
        .ready = standins::install,
        .state = state,
        .routines = {{"begin_scene_transition", kBeginTransition, tag_and_mode}},
        .rounds = 15,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"ModesPickTheirContinuation", modes_pick_their_continuation}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace scene_transition_table
}  // namespace differential
