// The set-up of a scene's picture play: the plane swap record at
// GameState+9840, both planes dark on their picture buffers in DYUV, the
// three-entry ring whose first entry fades plane A in and whose others
// cross-fade, the play handler that fades the scene out, the play of the
// named file and the two sleeps. Every callee runs as it is, the calls into
// the display writers, the play's start and the sleeps watched.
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
using call_watch::differs;

constexpr uint32_t kBuffer1 = 0x400000, kBuffer2 = 0x420000;
constexpr uint32_t kAfterFirstSleep = 0x110d82, kAfterSecondSleep = 0x110d88;

enum Watched : uint32_t { kPlaneWeight = 1, kPlaneImage, kCodingMethod, kPrepareStream, kStartStream, kSleep };
bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("write_plane_weight_instr"), catalogue::entry_of("write_plane_image_instrs"),
         catalogue::entry_of("write_coding_method_instr"), catalogue::entry_of("prepare_stream_play"),
         catalogue::entry_of("start_stream_play"), catalogue::entry_of("sys_f_sleep")},
        error);
}

// With each pair of current slots: the record (limit and flag from the low
// words only), the planes' start addresses, the display writes on the
// current slots, the ring 1 -> 2 -> 3 -> 2 over buffers 1, 2, 1, the play
// request, the handler, the play of the file for one record, then sleeping
// until a signal and giving up the slice; D0 the second sleep's result.
void the_scene_play_is_set_up() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t slots : {0, 1, 2, 3}) {
            SCOPED_TRACE(slots);
            Generator g(51 + slots);
            scene(g, slots & 1, slots >> 1);
            Generator::put(kName, "s1_a");
            const Snapshot end =
                run_from(kPlayScene, interpreted, kName, kBuffer1, {kBuffer2, 0x106e40, 0x2121, 0x12340003, 0xFFFF0001});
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

            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(call_watch::callees(log), (std::vector<uint32_t>{kPlaneWeight, kPlaneWeight, kPlaneImage, kPlaneImage,
                                                       kCodingMethod, kPrepareStream, kStartStream, kSleep, kSleep}));
            EXPECT_EQ(differs(log[0], kPlaneWeight, lct_a(), 0, {0, G}), "");
            EXPECT_EQ(differs(log[1], kPlaneWeight, lct_b(), 1, {0, G}), "");
            EXPECT_EQ(differs(log[2], kPlaneImage, lct_a(), kContextA, {0, G}), "");
            EXPECT_EQ(differs(log[3], kPlaneImage, lct_b(), kContextB, {0, G}), "");
            EXPECT_EQ(differs(log[4], kCodingMethod, G, lct_a(), {5, 5}), "");
            EXPECT_EQ(differs(log[5], kPrepareStream, G + 6222, kName), "");
            EXPECT_EQ(differs(log[6], kStartStream, G + 6176, 1), "");
            EXPECT_EQ(log[7].d0, 0u);  // until a signal
            EXPECT_EQ(log[8].d0, 1u);  // the rest of the slice
            // The play went on: the stream play was issued and nothing ended.
            bool played = false;
            for (const auto& c : recorded_kernel::calls()) {
                played = played || (c.code == recorded_kernel::kSetStatus && c.group() == 0x2d);
                EXPECT_NE(c.code, recorded_kernel::kExit);
            }
            EXPECT_TRUE(played);
            EXPECT_EQ(entry_differs(5648, G + 5670, kBuffer1, kBufferBytes, kFadeInEntry, R), "");
            EXPECT_EQ(entry_differs(5670, G + 5692, kBuffer2, kBufferBytes, kCrossfade, R), "");
            EXPECT_EQ(entry_differs(5692, G + 5670, kBuffer1, kBufferBytes, kCrossfade, R), "");
            EXPECT_EQ(field(6176), G + 5648);
            EXPECT_EQ(field(6180), 0u);
            EXPECT_EQ(field(6184), 0u);
            EXPECT_EQ(field(6396), kFadeOut);
            EXPECT_EQ(field(6400), R);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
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
    random_system(g);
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
        .kernel = recorded_kernel::answer,
        .ready = ready,
        .done = stop_watching,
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
