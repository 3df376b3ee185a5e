// The scene chain's links: each plays a two-file scene through
// play_streamed_scene into the shared record at GameState+6802, with the
// plane buffers and the completion, trigger and names of its place in the
// chain; the second leaves the saved-game screen with 1 as a stop's
// successor. Every callee runs as it is; the calls of play_streamed_scene's
// own callees are watched and the system calls recorded.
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
    random_system(g);
    for (uint32_t k = 0; k < 46; k += 2) cpu_write16(kRecord + k, static_cast<uint16_t>(g.any()));
}

// play_streamed_scene's callees, in the order it first calls them.
constexpr uint32_t kWatched[] = {
    catalogue::entry_of("string_copy"),         catalogue::entry_of("string_append"),
    catalogue::entry_of("mem_fill"),            catalogue::entry_of("issue_dc_function16_all"),
    catalogue::entry_of("write_signal_instr"),  catalogue::entry_of("write_plane_weight_instr"),
    catalogue::entry_of("write_plane_image_instrs"), catalogue::entry_of("write_coding_method_instr"),
    catalogue::entry_of("write_display_params_instr"), catalogue::entry_of("set_play_entry"),
    catalogue::entry_of("set_play_request"),    catalogue::entry_of("prepare_stream_play"),
    catalogue::entry_of("start_stream_play"),   catalogue::entry_of("sys_f_sleep"),
};
enum Watched : uint32_t {
    kCopy = 1, kAppend, kFill, kFunction16, kSignal, kWeight, kImage, kCoding, kParams, kEntry, kRequest,
    kPrepare, kStart, kSleep
};

bool ready(std::string& error) {
    return call_watch::watch_calls(kWatched, error);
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
// buffer; the first file's name with its suffix, prepared on the stream
// file at GameState+6222 (which clears the three play lists) and played,
// then two sleeps.
void each_link_plays_its_scene() {
    const LinkCase cases[] = {
        {"the first link", kStartChain, kFirstName, kContinueChain, 0, kDisplayModesHandler, false},
        {"the second link", kContinueChain, kSecondName, kEndChain, 1, 0, true},
    };
    const std::vector<uint32_t> order = {kCopy,   kAppend, kFill,  kFunction16, kSignal, kSignal, kWeight, kWeight,
                                         kWeight, kImage,  kImage, kImage,      kCoding, kParams, kCoding, kEntry,
                                         kEntry,  kEntry,  kEntry, kRequest,    kPrepare, kFill,  kFill,   kFill,
                                         kStart,  kSleep,  kSleep};
    in_both_modes([&](bool interpreted) {
        for (const LinkCase& c : cases) {
            SCOPED_TRACE(c.what);
            Generator g(2);
            scene(1, 0, g);
            const WatchedRun r = run_watched(c.entry, interpreted, 0xFD020000, c.argument);
            ASSERT_EQ(r.end.fatal, "");
            std::vector<uint32_t> callees;
            for (const call_watch::Call& call : r.calls) callees.push_back(call.who);
            ASSERT_EQ(callees, order);
            const std::pair<uint32_t, uint32_t> longs[] = {
                {0, c.completion}, {4, c.argument},       {8, kPlaneA},     {12, kPlaneA + 30576},
                {16, kPlaneA + 61152}, {20, kDataBuffer}, {24, kPlaneB},    {28, kScenes},
                {34, c.name},      {38, c.trigger},       {42, 0}};
            for (const auto& [offset, value] : longs) EXPECT_EQ(cpu_read32(kRecord + offset), value) << "+" << offset;
            EXPECT_EQ(cpu_read32(kCurrentRecord), kRecord);
            const call_watch::Call& prepare = r.calls[20];
            EXPECT_EQ(prepare.d0, kGameState + 6222);
            char name[8] = {};
            for (uint32_t n = 0; n < 7; n++) name[n] = static_cast<char>(cpu_read8(prepare.d1 + n));
            EXPECT_EQ(std::string(name), std::string(c.name == kFirstName ? "s1" : "s2") + "_a");
            EXPECT_EQ(call_watch::differs(r.calls[24], kStart, kGameState + 6176, 1), "");
            EXPECT_EQ(r.calls[25].d0, 0u);  // the sleeps' ticks
            EXPECT_EQ(r.calls[26].d0, 1u);
            // The play went on: the program did not end, and the two sleeps
            // are the last system calls.
            ASSERT_GE(r.system.size(), 2u);
            for (const auto& call : r.system) EXPECT_NE(call.code, recorded_kernel::kExit);
            EXPECT_EQ(r.system[r.system.size() - 2].code, recorded_kernel::kSleep);
            EXPECT_EQ(r.system.back().code, recorded_kernel::kSleep);
            EXPECT_EQ(r.system.back().d0, 1u);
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
        .kernel = recorded_kernel::answer,
        .ready = ready,
        .done = stop_watching,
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
