// The closing picture: its play from the first stream file and its
// handler, which shows it on plane A's other set and polls the pointer
// until a button ends the program. Every callee is a stand-in that logs its
// arguments and answers from a list (the pointer's the buttons it reports).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace closing_picture_table {
namespace {

namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kHandler = 0x10c86e, kStart = 0x10c9cc, kName = 0x10ca54;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kVideoPath = 0x31, kPicture = 0x00480000;
constexpr size_t kDisplayCalls = 9;  // the callees before the first poll

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint32_t g(uint32_t offset) { return kGameState + offset; }

// GameState random; plane A's tables FCT 0x0F00nn and LCT 0x0100nn, nn
// their offset.
void game(Generator& gen) {
    for (uint32_t p = kGameState; p < kGameStateEnd; p += 4) cpu_write32(p, gen.any());
    cpu_write32(kGameStateCell, kGameState);
    put(8, kVideoPath);
    for (uint32_t i = 0; i < 2; i++) {
        put(16 + 8 * i, 0x0F0010 + 8 * i);
        put(20 + 8 * i, 0x010014 + 8 * i);
    }
    put(162, kPicture);
}

// Answers: 0 for the display calls, then the buttons of each poll, then the
// exit's.
std::vector<uint32_t> answers(const std::vector<uint32_t>& polls) {
    std::vector<uint32_t> all(kDisplayCalls, 0);
    all.insert(all.end(), polls.begin(), polls.end());
    all.push_back(0);
    return all;
}

Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// The handler: the queue emptied, the picture in plane A's context, every
// instruction in plane A's other set (set 1 when the current is 0, set 0
// for any other value), then the poll until a button is down (buttons
// other than the two low bits do not count), and the program ended with
// those two bits.
void handler_shows_the_picture_and_ends_on_a_button() {
    struct Case {
        uint16_t set;
        std::vector<uint32_t> polls;
        uint32_t status;
    };
    const Case cases[] = {
        {0, {0x107}, 3},
        {1, {0, 4, 8, 0xFFFC, 1}, 1},
        {5, {0x10, 2}, 2},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.set);
            Generator gen(11);
            game(gen);
            put16(12, c.set);
            standins::reset(answers(c.polls));
            const Snapshot end = run(kHandler, 0xFB100006, 0x12345678, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), kDisplayCalls + c.polls.size() + 1);
            const uint32_t other = c.set == 0 ? 1 : 0;
            const uint32_t lct = 0x010014 + 8 * other, fct = 0x0F0010 + 8 * other;
            EXPECT_EQ(log[0].callee, standins::kHidePointer);
            EXPECT_EQ(call_differs(log[1], standins::kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
            EXPECT_EQ(call_differs(log[2], standins::kIssueFunction16One, kGameState, lct), "");
            EXPECT_EQ(call_differs(log[3], standins::kPlaneImage, lct, g(82), {0, kGameState}), "");
            EXPECT_EQ(call_differs(log[4], standins::kCodingMethod, kGameState, lct, {5, 5}), "");
            EXPECT_EQ(call_differs(log[5], standins::kPlaneOrder, 0, fct), "");
            EXPECT_EQ(call_differs(log[6], standins::kPlaneWeight, lct, 0, {63, kGameState}), "");
            EXPECT_EQ(call_differs(log[7], standins::kTransparency, kGameState, fct, {1, 1, 8}), "");
            EXPECT_EQ(call_differs(log[8], standins::kDisplayModes, kGameState, fct), "");
            const uint32_t buttons = kStackTop - 4 - 20 - 12;  // below the saved registers
            for (size_t p = 0; p < c.polls.size(); p++)
                EXPECT_EQ(call_differs(log[kDisplayCalls + p], standins::kPointerButtons, kVideoPath, buttons,
                                       {buttons + 4, buttons + 8}),
                          "")
                    << p;
            EXPECT_EQ(call_differs(log.back(), standins::kExitHooks, c.status, log.back().d1), "");
            EXPECT_EQ(field(82 + 4), kPicture);
            // were the exit to come back: the locals dropped, A0, A1 and A5 kept
            EXPECT_EQ(end.cpu.a[7], kStackTop);
            for (const int a : {0, 1, 5}) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
        }
    });
}

// The start: plane buffer 0 as the only video list, the handler installed
// (its argument word untouched), the closing picture's entry of the first
// stream file played whatever the preparation answers; D1 kept.
void start_plays_the_picture() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t prepared : {0u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(prepared);
            Generator gen(21);
            game(gen);
            const uint32_t argument = field(6400);
            standins::reset({0, 0, prepared, 0x77});
            const Snapshot end = run(kStart, 0x1111, 0x2222, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 4u);
            EXPECT_EQ(call_differs(log[0], standins::kPlayEntry, g(5648), 0, {kPicture, 94080, 0, 0}), "");
            EXPECT_EQ(call_differs(log[1], standins::kPlayRequest, g(6176), g(5648), {0, 0}), "");
            EXPECT_EQ(call_differs(log[2], standins::kPrepareStream, g(6188), kName), "");
            EXPECT_EQ(call_differs(log[3], standins::kStartStream, g(6176), 1), "");
            EXPECT_EQ(field(6396), kHandler);
            EXPECT_EQ(field(6400), argument);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x77u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x2222u);
            for (const int a : {0, 1, 5}) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
        }
    });
}

// The set, and the buttons of a few polls, the last with a button down.
void state(const Routine&, const Round&, Generator& gen) {
    game(gen);
    put16(12, static_cast<uint16_t>(gen.below(2) ? gen.below(2) : gen.any()));
    std::vector<uint32_t> polls;
    for (uint32_t k = gen.below(4); k > 0; k--) polls.push_back(gen.any() & ~3u);
    polls.push_back(gen.any() | (1 + gen.below(3)));
    standins::reset(answers(polls));
}

void tag_and_argument(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.any());
}

bool ready(std::string& error) { return standins::install_with_play_control({}, error); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "closing_picture",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kGameStateEnd},
                     {standins::kLogs, standins::kLogsEnd}},
        .ready = ready,
        .state = state,
        .routines = {{"play_handler_10c86e", kHandler, tag_and_argument},
                     {"start_scene_play_10c86e", kStart, tag_and_argument}},
        .rounds = 8,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"HandlerShowsThePictureAndEndsOnAButton", handler_shows_the_picture_and_ends_on_a_button},
                  {"StartPlaysThePicture", start_plays_the_picture}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace closing_picture_table
}  // namespace differential
