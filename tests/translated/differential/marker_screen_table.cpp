// The marker screen's play: the fade-out, the entry named after the
// progress record's row streamed with its tree, image table and palette,
// and the play handler that draws the markers and fades the planes in.
// Every callee is a stand-in that logs its arguments and answers from a
// list, int_to_digits one that writes the digits; the drawing routines run
// as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/marker_screen_game.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace marker_screen_table {
namespace {

using namespace marker_screen_game;
namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kHandler = 0x10b5fa, kStart = 0x10b6ac, kFadeOut = 0x10b81c, kResume = 0x10b3b4;
constexpr uint32_t kEntryName = 0x10b88d;

std::string string_at(uint32_t address) {
    std::string s;
    for (uint8_t c; (c = cpu_read8(address)) != 0 && s.size() < 32; address++) s += static_cast<char>(c);
    return s;
}

// The fade-out: cursor hidden, the queue emptied, both planes from 63 down
// in steps of 3, plane B's with start_scene_play_10b5fa; the callback and
// the input object are left alone; D0 is the second fade's answer.
void fade_out_leads_to_the_play() {
    in_both_modes([](bool interpreted) {
        Generator gen(1);
        marker_game(gen);
        cpu_write32(kInput + 26, 0x12345678);
        standins::reset({0, 0, 0, 0x99});
        call_state(0x11, 0x22);
        const Snapshot end = run_call(kFadeOut, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 4u);
        EXPECT_EQ(log[0].callee, standins::kHidePointer);
        EXPECT_EQ(call_differs(log[1], standins::kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
        EXPECT_EQ(call_differs(log[2], standins::kPlaneFade, g(82), 63, {0, 0, 0, 2, 3}), "");
        EXPECT_EQ(call_differs(log[3], standins::kPlaneFade, g(122), 63, {0, kStart, 0, 2, 3}), "");
        EXPECT_EQ(cpu_read32(kInput + 26), 0x12345678u);
        EXPECT_EQ(end.cpu.d[0], 0x99);
        EXPECT_EQ(end.cpu.d[1], 0x22);
    });
}

// The play: the entry's name is the module's string for a row of 0, else
// its first three characters and the row's digits (a negative row gives
// the characters below '0', no sign); the palette block and tree in the
// data chain, picture and image table in the picture chain; the handler
// with argument 0; one record; D0 is start_stream_play's answer.
void play_names_the_entry_after_the_row() {
    struct Name {
        int16_t row;
        const char* name;
    };
    const Name names[] = {{0, "mark"}, {7, "mar7"}, {12345, "mar12345"}, {-12, "mar/."}};
    in_both_modes([&](bool interpreted) {
        for (const Name& n : names) {
            SCOPED_TRACE(n.row);
            Generator gen(2);
            marker_game(gen);
            Generator::put(kEntryName, "mark");  // the module's string
            cpu_write16(kProgress + 316, static_cast<uint16_t>(n.row));
            standins::reset({0xFFFFFFFF, 0, 0, 0, 0, 0xFFFFFFFF, 0x3C});
            call_state(0x11, 0x22);
            const Snapshot end = run_call(kStart, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 7u);
            EXPECT_EQ(call_differs(log[0], standins::kPlayEntry, g(5956), g(5978), {0x00520000, 2048, 0, 0}), "");
            EXPECT_EQ(call_differs(log[1], standins::kPlayEntry, g(5978), 0, {kTree, 94080, 0, 0}), "");
            EXPECT_EQ(call_differs(log[2], standins::kPlayEntry, g(5648), g(5670), {0x00510000, 94080, 0, 0}), "");
            EXPECT_EQ(call_differs(log[3], standins::kPlayEntry, g(5670), 0, {kImageBlock, 94080, 0, 0}), "");
            EXPECT_EQ(call_differs(log[4], standins::kPlayRequest, g(6176), g(5648), {0, g(5956)}), "");
            EXPECT_EQ(log[5].callee, standins::kPrepareStream);
            EXPECT_EQ(log[5].d0, g(6188));
            EXPECT_EQ(string_at(log[5].d1), n.name);
            EXPECT_EQ(call_differs(log[6], standins::kStartStream, g(6176), 1), "");
            EXPECT_EQ(field(6396), kHandler);
            EXPECT_EQ(field(6400), 0u);
            EXPECT_EQ(end.cpu.d[0], 0x3C);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
            EXPECT_EQ(string_at(kEntryName), "mark") << "the module's string is left as it is";
        }
    });
}

// The handler: the played palette into both current field tables, the
// grid for a row of 0 (its position marker) or the row's markers, then both
// planes from 0 up in steps of 3, plane B's with
// resume_pointer_input_10b3b4.
void handler_draws_and_fades_in() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t row : {uint16_t{0}, uint16_t{4}}) {
            SCOPED_TRACE(row);
            Generator gen(3);
            marker_game(gen);
            put16(12, 1);
            put16(14, 0);
            cpu_write16(kProgress + 316, row);
            for (uint32_t c = 0; c < 1056; c++) cpu_write8(kCells + c, 0);
            cpu_write32(kCountEntry + 8, 0);
            if (row) {
                standins::reset({0, kImageBlock, 0, kCoordinates, kCountEntry, kSpecialEntry, 0, 0x5D});
            } else {
                standins::reset({0, kImageBlock, 0, 0, 0x5D});
            }
            call_state(0xFB100011, 0);
            const Snapshot end = run_call(kHandler, interpreted);
            ASSERT_EQ(end.fatal, "");
            std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), row ? 8u : 5u);
            EXPECT_EQ(call_differs(log[0], standins::kLoadPalette, kVideoPath, field(24),
                                   {field(32), 0, 256, 0x00520004}),
                      "");
            EXPECT_EQ(call_differs(log[1], standins::kRelocateTable, kImageBlock, log[1].d1), "");
            if (row) {
                EXPECT_EQ(log[2].callee, standins::kResolveTree);
            } else {
                EXPECT_EQ(log[2].callee, standins::kDrawImage);  // the position marker
                EXPECT_EQ(log[2].stack[0], image(2));
            }
            const size_t fades = log.size() - 2;
            EXPECT_EQ(call_differs(log[fades], standins::kPlaneFade, g(82), 0, {63, 0, 0, 0, 3}), "");
            EXPECT_EQ(call_differs(log[fades + 1], standins::kPlaneFade, g(122), 0, {63, kResume, 0, 0, 3}), "");
            EXPECT_EQ(end.cpu.d[0], 0x5D);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    marker_game(gen);
    cpu_write16(kProgress + 316, static_cast<uint16_t>(gen.below(2) ? 0 : gen.any()));
    for (uint32_t c = 0; c < 1056; c++) cpu_write8(kCells + c, static_cast<uint8_t>(gen.below(60) ? 0 : 1));
    cpu_write32(kCountEntry + 8, gen.below(8));
    // The palette's answer, then the image table and the tree's entries as
    // the drawing asks for them (a count read from elsewhere could ask for
    // millions of markers), then any.
    std::vector<uint32_t> answers = {gen.any(), kImageBlock, 0, kCoordinates, kCountEntry, kSpecialEntry};
    for (int k = 0; k < 8; k++) answers.push_back(gen.any());
    standins::reset(answers);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "marker_screen",
        .compared = marker_compared(),
        .ready = install,
        .state = state,
        .routines = {{"play_handler_10b5fa", kHandler},
                     {"start_scene_play_10b5fa", kStart},
                     {"start_sequence_10b81c", kFadeOut}},
        .rounds = 9,
        .sweep_rounds = 2,
        .deadline_window = 2000,
        .sweep_points = 300,
        .fatal_is_a_fault = true,
        .cases = {{"FadeOutLeadsToThePlay", fade_out_leads_to_the_play},
                  {"PlayNamesTheEntryAfterTheRow", play_names_the_entry_after_the_row},
                  {"HandlerDrawsAndFadesIn", handler_draws_and_fades_in}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace marker_screen_table
}  // namespace differential
