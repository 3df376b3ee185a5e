// The set-up of a scene's picture play: the plane swap record at
// GameState+9840, both planes dark on their picture buffers in DYUV, the
// three-entry ring whose first entry fades plane A in and whose others
// cross-fade, the play handler that fades the scene out, the play of the
// named file and the two sleeps.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/sequence_player_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace scene_pictures_table {
namespace {

using namespace sequence_player;
using standins::Call;

constexpr uint32_t kBuffer1 = 0x400000, kBuffer2 = 0x420000;
constexpr uint32_t kAfterFirstSleep = 0x110d82, kAfterSecondSleep = 0x110d88;

// With each pair of current slots: the record (limit and flag from the low
// words only), the planes' start addresses, the display writes on the
// current slots, the ring 1 -> 2 -> 3 -> 2 over buffers 1, 2, 1, the play
// request, the handler, the play of the file for one record, then sleeping
// until a signal and giving up the slice; D0 the second sleep's answer.
void the_scene_play_is_set_up() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t slots : {0, 1, 2, 3}) {
            SCOPED_TRACE(slots);
            Generator g(51 + slots);
            scene(g, slots & 1, slots >> 1);
            Generator::put(kName, "s1_a");
            standins::reset({0, 0, 0, 0, 0, 0, 0, 0x31, 0x32});
            call_state(kName, kBuffer1, {kBuffer2, 0x106e40, 0x2121, 0x12340003, 0xFFFF0001});
            const Snapshot end = run_call(kPlayScene, interpreted);
            ASSERT_EQ(end.fatal, "");
            const uint32_t G = kGameState, R = G + 9840;
            EXPECT_EQ(field(9840), kContextA);
            EXPECT_EQ(field(9844), kContextB);
            EXPECT_EQ(cpu_read16(G + 9848), 0u);
            EXPECT_EQ(field(9850), 0x106e40u);
            EXPECT_EQ(field(9854), 0x2121u);
            EXPECT_EQ(cpu_read16(G + 9858), 0u);
            EXPECT_EQ(cpu_read16(G + 9860), 3u);
            EXPECT_EQ(cpu_read16(G + 9862), 1u);
            EXPECT_EQ(cpu_read32(kContextA + 4), kBuffer1);
            EXPECT_EQ(cpu_read32(kContextB + 4), kBuffer2);

            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 9u);
            EXPECT_EQ(call_differs(log[0], standins::kPlaneWeight, lct_a(), 0, {0, G}), "");
            EXPECT_EQ(call_differs(log[1], standins::kPlaneWeight, lct_b(), 1, {0, G}), "");
            EXPECT_EQ(call_differs(log[2], standins::kPlaneImage, lct_a(), kContextA, {0, G}), "");
            EXPECT_EQ(call_differs(log[3], standins::kPlaneImage, lct_b(), kContextB, {0, G}), "");
            EXPECT_EQ(call_differs(log[4], standins::kCodingMethod, G, lct_a(), {5, 5}), "");
            EXPECT_EQ(call_differs(log[5], standins::kPrepareStream, G + 6222, kName), "");
            EXPECT_EQ(call_differs(log[6], standins::kStartStream, G + 6176, 1), "");
            EXPECT_EQ(call_differs(log[7], standins::kSleep, 0, log[7].d1), "");
            EXPECT_EQ(call_differs(log[8], standins::kSleep, 1, log[8].d1), "");
            EXPECT_EQ(entry_differs(5648, G + 5670, kBuffer1, kBufferBytes, kFadeInEntry, R), "");
            EXPECT_EQ(entry_differs(5670, G + 5692, kBuffer2, kBufferBytes, kCrossfade, R), "");
            EXPECT_EQ(entry_differs(5692, G + 5670, kBuffer1, kBufferBytes, kCrossfade, R), "");
            EXPECT_EQ(field(6176), G + 5648);
            EXPECT_EQ(field(6180), 0u);
            EXPECT_EQ(field(6184), 0u);
            EXPECT_EQ(field(6396), kFadeOut);
            EXPECT_EQ(field(6400), R);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x32u);
            for (int reg : {0, 1}) EXPECT_EQ(end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
        }
        // The two sleeps' resumes are where a woken process comes back.
        if (!interpreted) {
            EXPECT_TRUE(dispatch_is_label(kAfterFirstSleep));
            EXPECT_TRUE(dispatch_is_label(kAfterSecondSleep));
        }
    });
}

void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)));
    Generator::put(kName, "s2");
    standins::reset(answers(g));
}

void arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kName);
    cpu.d[1] = static_cast<int32_t>(g.any());
    for (int k = 0; k < 5; k++) Generator::push(g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_pictures",
        .compared = compared(),
        .ready = ready_with_play_lists,
        .state = state,
        .routines = {{"play_scene_110b50", kPlayScene, arguments}},
        .rounds = 18,
        .sweep_rounds = 2,
        .sweep_points = 120,
        .fatal_is_a_fault = true,
        .cases = {{"TheScenePlayIsSetUp", the_scene_play_is_set_up}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace scene_pictures_table
}  // namespace differential
