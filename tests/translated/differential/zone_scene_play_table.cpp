// The start of a zone scene: its record filled from the four buffers and
// one record of the zone scene's entry played into them, with its handler
// installed. Every callee is a stand-in that logs its arguments.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/screen_standins.h"

namespace differential {
namespace zone_scene_play_table {
namespace {

namespace standins = screen_standins;
using standins::Call;
using standins::call_differs;

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kStart = 0x10c01c, kHandler = 0x10bd1a;
constexpr uint32_t kPicture1 = 0x50000, kData1 = 0x68000, kPicture2 = 0x70000, kData2 = 0x88000;

uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint16_t word(uint32_t offset) { return cpu_read16(kGameState + offset); }

void state(const Routine&, const Round&, Generator& g) {
    for (uint32_t at = kGameState; at < kGameStateEnd; at += 4) cpu_write32(at, g.any());
    cpu_write32(kGameStateCell, kGameState);
    std::vector<uint32_t> answers;
    for (int k = 0; k < 8; k++) answers.push_back(g.below(3) ? 0 : 0xFFFFFFFF);
    standins::reset(answers);
}

// The record's buffers and image references; the data entries chained
// (data 1, then data 2), the picture entries chained; the request with no
// audio; the handler with the record before the play; the play's result.
// A failing set-up step stops nothing.
void scene_record_and_play() {
    in_both_modes([](bool interpreted) {
        Generator g(1);
        state(Routine{"start_scene_play_10bd1a"}, {}, g);
        standins::reset({0xFFFFFFFF, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 5});
        call_state(kPicture1, kData1, {kPicture2, kData2});
        const Snapshot end = run_call(kStart, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(end.cpu.d[0], 5);
        EXPECT_EQ(field(9864), kPicture1);
        EXPECT_EQ(field(9868), kData1);
        EXPECT_EQ(field(9876), kPicture2);
        EXPECT_EQ(field(9880), kData2);
        EXPECT_EQ(field(9888), kPicture1);
        EXPECT_EQ(word(9898), 384u);
        EXPECT_EQ(word(9900), 240u);
        EXPECT_EQ(field(9928), kPicture2);
        EXPECT_EQ(word(9938), 252u);
        EXPECT_EQ(field(6396), kHandler);
        EXPECT_EQ(field(6400), kGameState + 9864);
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 7u);
        const uint32_t g0 = kGameState;
        EXPECT_EQ(call_differs(log[0], standins::kPlayEntry, g0 + 5956, g0 + 5978, {kData1, 2048, 0, 0}), "");
        EXPECT_EQ(call_differs(log[1], standins::kPlayEntry, g0 + 5978, 0, {kData2, 2048, 0, 0}), "");
        EXPECT_EQ(call_differs(log[2], standins::kPlayEntry, g0 + 5648, g0 + 5670, {kPicture1, 94080, 0, 0}), "");
        EXPECT_EQ(call_differs(log[3], standins::kPlayEntry, g0 + 5670, 0, {kPicture2, 94080, 0, 0}), "");
        EXPECT_EQ(call_differs(log[4], standins::kPlayRequest, g0 + 6176, g0 + 5648, {0, g0 + 5956}), "");
        EXPECT_EQ(call_differs(log[5], standins::kPrepareStream, g0 + 6188, 0x10c194), "");
        EXPECT_EQ(call_differs(log[6], standins::kStartStream, g0 + 6176, 1), "");
        EXPECT_EQ(end.cpu.d[4], 0x4011);
        EXPECT_EQ(end.cpu.a[2], 0xA00020u);
        EXPECT_EQ(end.cpu.a[4], 0xA00040u);
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "zone_scene_play",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kGameStateEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7f00}},
        .ready = standins::install,
        .state = state,
        .routines = {{"start_scene_play_10bd1a", kStart,
                      [](Generator& g) {
                          Generator::push(g.any());
                          Generator::push(g.any());
                          cpu.d[0] = static_cast<int32_t>(g.any());
                          cpu.d[1] = static_cast<int32_t>(g.any());
                      }}},
        .rounds = 12,
        .sweep_rounds = 1,
        .fatal_is_a_fault = true,
        .cases = {{"SceneRecordAndPlay", scene_record_and_play}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace zone_scene_play_table
}  // namespace differential
