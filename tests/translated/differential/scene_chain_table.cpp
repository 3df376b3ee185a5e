// The scene chain's links: each plays a two-file scene through
// play_streamed_scene (run as it is, its callees stand-ins that log their
// calls) into the shared record at GameState+6802, with the plane buffers
// and the completion, trigger and names of its place in the chain; the
// second leaves the saved-game screen with 1 as a stop's successor.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/scene_players_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace scene_chain_table {
namespace {

using namespace scene_players;

void state(const Routine&, const Round&, Generator& g) {
    scene(g.below(2), g.below(2), g);
    random_answers(g);
    for (uint32_t k = 0; k < 46; k += 2) cpu_write16(kRecord + k, static_cast<uint16_t>(g.any()));
}

struct LinkCase {
    const char* what;
    uint32_t entry;
    uint32_t name;
    uint32_t completion, argument, trigger;
    bool sets_successor;
};

// What each link gives play_streamed_scene, read back from the record it
// filled: the three ring buffers in the first plane buffer (B, B+30576,
// B+61152), the second plane buffer, the scenes' buffer and the data
// buffer; the first file's name with its suffix.
void each_link_plays_its_scene() {
    using namespace standins;
    const LinkCase cases[] = {
        {"the first link", kStartChain, kFirstName, kContinueChain, 0, kDisplayModesHandler, false},
        {"the second link", kContinueChain, kSecondName, kEndChain, 1, 0, true},
    };
    in_both_modes([&](bool interpreted) {
        for (const LinkCase& c : cases) {
            SCOPED_TRACE(c.what);
            Generator g(2);
            scene(1, 0, g);
            std::vector<uint32_t> answers(17, 0);
            answers.push_back(2);  // prepare_stream_play
            const StepRun r = run_step(c.entry, interpreted, 0xFD020000, c.argument, {}, answers);
            ASSERT_EQ(r.end.fatal, "");
            ASSERT_EQ(r.calls.size(), 21u) << calls_text(r.calls);
            const std::pair<uint32_t, uint32_t> longs[] = {
                {0, c.completion}, {4, c.argument},       {8, kPlaneA},     {12, kPlaneA + 30576},
                {16, kPlaneA + 61152}, {20, kDataBuffer}, {24, kPlaneB},    {28, kScenes},
                {34, c.name},      {38, c.trigger},       {42, 0}};
            for (const auto& [offset, value] : longs) EXPECT_EQ(cpu_read32(kRecord + offset), value) << "+" << offset;
            EXPECT_EQ(cpu_read32(kCurrentRecord), kRecord);
            char name[8] = {};
            for (uint32_t n = 0; n < 7; n++) name[n] = static_cast<char>(cpu_read8(r.calls[17].d1 + n));
            EXPECT_EQ(std::string(name), std::string(c.name == kFirstName ? "s1" : "s2") + "_a");
            if (c.sets_successor) {
                EXPECT_EQ(field(9828), kSavedGameScreen);
                EXPECT_EQ(field(9832), 1u);
            } else {
                EXPECT_NE(field(9828), kSavedGameScreen);
            }
            for (int reg : {0, 1}) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
            EXPECT_EQ(r.end.cpu.a[7], kStackTop);
        }
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_chain",
        .compared = compared(),
        .ready = ready,
        .state = state,
        .routines = {{"continue_scene_chain", kContinueChain}, {"start_scene_chain", kStartChain}},
        .rounds = 20,
        .sweep_rounds = 2,
        .sweep_points = 150,
        .fatal_is_a_fault = true,
        .cases = {{"EachLinkPlaysItsScene", each_link_plays_its_scene}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace scene_chain_table
}  // namespace differential
