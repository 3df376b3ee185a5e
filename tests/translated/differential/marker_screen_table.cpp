// The marker screen's play: the fade-out, the entry named after the
// progress record's row streamed with its tree, image table and palette,
// and the play handler that draws the markers and fades the planes in.
// The callees run as they are (the play library on a stream file with the
// rows' entries, the drawing on the played tree and image table); the table
// watches their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/marker_screen_game.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace marker_screen_table {
namespace {

using namespace marker_screen_game;
using call_watch::differs;

constexpr uint32_t kHandler = 0x10b5fa, kStart = 0x10b6ac, kFadeOut = 0x10b81c, kResume = 0x10b3b4;
constexpr uint32_t kEntryName = 0x10b88d;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kHidePointer = 1,
    kCancelCalls,
    kPlaneFade,
    kPlayEntry,
    kPlayRequest,
    kPrepareStream,
    kStartStream,
    kLoadPalette,
    kRelocateTable,
    kResolveTree,
    kDrawImage,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("hide_pointer_cursor"), catalogue::entry_of("cancel_deferred_calls"),
         catalogue::entry_of("start_plane_fade"), catalogue::entry_of("set_play_entry"),
         catalogue::entry_of("set_play_request"), catalogue::entry_of("prepare_stream_play"),
         catalogue::entry_of("start_stream_play"), catalogue::entry_of("load_palette_entries"),
         catalogue::entry_of("relocate_offset_table"), catalogue::entry_of("resolve_entry_tree"),
         catalogue::entry_of("draw_image_at_xy")},
        error);
}

// The marker screen's machine, the module's entry name in place and the
// first stream file holding the rows' entries.
void marker_screen_machine(Generator& gen, uint32_t count = 0) {
    marker_machine(gen, count);
    Generator::put(kEntryName, "mark");  // the module's string
    scene_machine::stream_file(g(6188), 0, {"mark", "mar7", "mar12345", "mar/."});
}

std::string string_at(uint32_t address) {
    std::string s;
    for (uint8_t c; (c = cpu_read8(address)) != 0 && s.size() < 32; address++) s += static_cast<char>(c);
    return s;
}

// The fade-out: cursor hidden, the queue emptied, both planes from 63 down
// in steps of 3, plane B's with start_scene_play_10b5fa; the callback and
// the input object are left alone; D0 is the second fade's answer: the
// display tasks are running already, so the display record.
void fade_out_leads_to_the_play() {
    in_both_modes([](bool interpreted) {
        Generator gen(1);
        marker_screen_machine(gen);
        cpu_write32(kInput + 26, 0x12345678);
        const uint32_t callbacks = cpu_read32(scene_machine::kCursorBlock + 72);
        call_watch::clear();
        call_state(0x11, 0x22);
        const Snapshot end = run_call(kFadeOut, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 4u);
        EXPECT_EQ(log[0].who, kHidePointer);
        EXPECT_EQ(differs(log[1], kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
        EXPECT_EQ(differs(log[2], kPlaneFade, g(82), 63, {0, 0, 0, 2, 3}), "");
        EXPECT_EQ(differs(log[3], kPlaneFade, g(122), 63, {0, kStart, 0, 2, 3}), "");
        EXPECT_EQ(cpu_read32(kInput + 26), 0x12345678u);
        EXPECT_EQ(cpu_read32(scene_machine::kCursorBlock + 72), callbacks) << "the callback left alone";
        EXPECT_EQ(field(72), kStart);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kGameState);
        EXPECT_EQ(end.cpu.d[1], 0x22);
    });
}

// The play: the entry's name is the module's string for a row of 0, else
// its first three characters and the row's digits (a negative row gives
// the characters below '0', no sign); the palette block and tree in the
// data chain, picture and image table in the picture chain; the handler
// with argument 0; one record; D0 is start_stream_play's answer, 0 for a
// play that starts.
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
            marker_screen_machine(gen);
            cpu_write16(kProgress + 316, static_cast<uint16_t>(n.row));
            call_watch::clear();
            call_state(0x11, 0x22);
            const Snapshot end = run_call(kStart, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 7u);
            EXPECT_EQ(differs(log[0], kPlayEntry, g(5956), g(5978), {0x00520000, 2048, 0, 0}), "");
            EXPECT_EQ(differs(log[1], kPlayEntry, g(5978), 0, {kTree, 94080, 0, 0}), "");
            EXPECT_EQ(differs(log[2], kPlayEntry, g(5648), g(5670), {0x00510000, 94080, 0, 0}), "");
            EXPECT_EQ(differs(log[3], kPlayEntry, g(5670), 0, {kImageBlock, 94080, 0, 0}), "");
            EXPECT_EQ(differs(log[4], kPlayRequest, g(6176), g(5648), {0, g(5956)}), "");
            EXPECT_EQ(log[5].who, kPrepareStream);
            EXPECT_EQ(log[5].d0, g(6188));
            EXPECT_EQ(string_at(log[5].d1), n.name);
            EXPECT_EQ(differs(log[6], kStartStream, g(6176), 1), "");
            EXPECT_EQ(field(6396), kHandler);
            EXPECT_EQ(field(6400), 0u);
            // What the play library made of it: the entries' records, the
            // request's chains, the stream selected.
            const uint32_t entries[4][5] = {{g(5956), g(5978), 0x00520000, 2048, 0},
                                            {g(5978), 0, kTree, 94080, 0},
                                            {g(5648), g(5670), 0x00510000, 94080, 0},
                                            {g(5670), 0, kImageBlock, 94080, 0}};
            for (const auto& e : entries)
                for (uint32_t k = 0; k < 4; k++) EXPECT_EQ(cpu_read32(e[0] + 4 * k), e[1 + k]) << e[0] << "+" << 4 * k;
            EXPECT_EQ(cpu_read32(g(6176)), g(5648));
            EXPECT_EQ(cpu_read32(g(6176) + 4), 0u);
            EXPECT_EQ(cpu_read32(g(6176) + 8), g(5956));
            EXPECT_EQ(cpu_read32(kModuleA6 - 0x7f72), g(6188)) << "the stream selected";
            // The file moved to the item's first sector, then its play
            // started with the play control block: one record, the item's
            // channel; D0 the start's result.
            const uint32_t item = static_cast<uint32_t>(&n - names);
            const std::vector<scene_machine::SystemCall> calls = scene_machine::system_calls();
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_EQ(calls[0].code, scene_machine::kSeek);
            EXPECT_EQ(calls[0].d[0], scene_machine::kStreamPath);
            EXPECT_EQ(calls[0].d[1], (100 + 10 * item) * 2048);
            EXPECT_EQ(calls[1].code, scene_machine::kSetStt);
            EXPECT_EQ(calls[1].d[0], scene_machine::kStreamPath);
            EXPECT_EQ(calls[1].d[1] & 0xFFFF, 0x2Du) << "SS_Play";
            EXPECT_EQ(calls[1].a0, scene_machine::kPlayControlBlock);
            EXPECT_EQ(cpu_read32(scene_machine::kPlayControlBlock + 4), 1u);
            EXPECT_EQ(cpu_read32(scene_machine::kPlayControlBlock + 8), 1u << item);
            EXPECT_EQ(end.cpu.d[0], 0);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
            EXPECT_EQ(string_at(kEntryName), "mark") << "the module's string is left as it is";
        }
    });
}

// The handler: the played palette into both current field tables, the
// grid for a row of 0 (its position marker) or the row's markers, then both
// planes from 0 up in steps of 3, plane B's with
// resume_pointer_input_10b3b4. D0 is the second fade's answer: the display
// record, the tasks running since the first.
void handler_draws_and_fades_in() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t row : {uint16_t{0}, uint16_t{4}}) {
            SCOPED_TRACE(row);
            Generator gen(3);
            marker_screen_machine(gen, 0);
            put16(12, 1);
            put16(14, 0);
            cpu_write16(kProgress + 316, row);
            for (uint32_t c = 0; c < 1056; c++) cpu_write8(kCells + c, 0);
            call_watch::clear();
            call_state(0xFB100011, 0);
            const Snapshot end = run_call(kHandler, interpreted);
            ASSERT_EQ(end.fatal, "");
            std::vector<call_watch::Call> log;
            for (const call_watch::Call& c : call_watch::calls())
                if (c.who != kResolveTree || log.back().who != kResolveTree) log.push_back(c);  // its first call only
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(differs(log[0], kLoadPalette, kVideoPath, field(24), {field(32), 0, 256, 0x00520004}), "");
            EXPECT_EQ(differs(log[1], kRelocateTable, kImageBlock, log[1].d1), "");
            if (row) {
                EXPECT_EQ(differs(log[2], kResolveTree, kTree, log[2].d1), "");
                EXPECT_TRUE(screen_now() == screen_with({})) << "a row without markers";
            } else {
                EXPECT_EQ(log[2].who, kDrawImage);  // the position marker
                EXPECT_EQ(log[2].stack[0], image_at(2));
                const int x = 8 * static_cast<int16_t>(cpu_read16(g(4844))) + 66,
                          y = 5 * static_cast<int16_t>(cpu_read16(g(4846))) + 58;
                EXPECT_TRUE(screen_now() == screen_with({{x, y, 2}}));
            }
            EXPECT_EQ(differs(log[3], kPlaneFade, g(82), 0, {63, 0, 0, 0, 3}), "");
            EXPECT_EQ(differs(log[4], kPlaneFade, g(122), 0, {63, kResume, 0, 0, 3}), "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kGameState);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    marker_screen_machine(gen, gen.below(8));
    cpu_write16(kProgress + 316, static_cast<uint16_t>(gen.below(2) ? 0 : gen.any()));
    for (uint32_t c = 0; c < 1056; c++) cpu_write8(kCells + c, static_cast<uint8_t>(gen.below(60) ? 0 : 1));
    if (gen.below(3) == 0) scene_machine::stream_file(g(6188), 0, {"mar1", "mark"});
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "marker_screen",
        .compared = marker_machine_compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
