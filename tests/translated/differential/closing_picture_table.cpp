// The closing picture: its play from the first stream file and its
// handler, which shows it on plane A's other set and polls the pointer
// until a button ends the program. The callees run as they are; the table
// watches their calls, and the kernel answers the pointer's polls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace closing_picture_table {
namespace {

using call_watch::differs;

constexpr uint32_t kHandler = 0x10c86e, kStart = 0x10c9cc, kName = 0x10ca54;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kVideoPath = 0x31, kPicture = 0x00480000;
constexpr size_t kDisplayCalls = 9;  // the callees before the first poll

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kHidePointer = 1,
    kCancelCalls,
    kIssueFunction16One,
    kPlaneImage,
    kCodingMethod,
    kPlaneOrder,
    kPlaneWeight,
    kTransparency,
    kDisplayModes,
    kPointerButtons,
    kExitHooks,
    kPlayEntry,
    kPlayRequest,
    kPrepareStream,
    kStartStream,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("hide_pointer_cursor"), catalogue::entry_of("cancel_deferred_calls"),
         catalogue::entry_of("issue_dc_function16"), catalogue::entry_of("write_plane_image_instrs"),
         catalogue::entry_of("write_coding_method_instr"), catalogue::entry_of("write_plane_order_instr"),
         catalogue::entry_of("write_plane_weight_instr"), catalogue::entry_of("write_transparency_instr"),
         catalogue::entry_of("setup_display_modes"), catalogue::entry_of("drv_pt_coord"),
         catalogue::entry_of("run_exit_hooks_and_exit"), catalogue::entry_of("set_play_entry"),
         catalogue::entry_of("set_play_request"), catalogue::entry_of("prepare_stream_play"),
         catalogue::entry_of("start_stream_play")},
        error);
}

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint32_t g(uint32_t offset) { return kGameState + offset; }

// GameState random on the machine (its display record); plane A's tables
// FCT 0x0F00nn and LCT 0x0100nn, nn their offset; the first stream file
// with the closing picture's entry.
void game(Generator& gen) {
    for (uint32_t p = kGameState; p < kGameStateEnd; p += 4) cpu_write32(p, gen.any());
    scene_machine::make(kGameState);
    put(8, kVideoPath);
    for (uint32_t i = 0; i < 2; i++) {
        put(16 + 8 * i, 0x0F0010 + 8 * i);
        put(20 + 8 * i, 0x010014 + 8 * i);
    }
    put(162, kPicture);
    Generator::put(kName, "end");  // the module's string
    scene_machine::stream_file(g(6188), 0, {"zon", "end"});
}

// The pointer's buttons at each poll.
void polls_answer(const std::vector<uint32_t>& polls) {
    std::vector<scene_machine::PointerAnswer> answers;
    for (uint32_t buttons : polls) answers.push_back({buttons, 100, 50});
    scene_machine::pointer_answers(answers);
}

Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// The handler: the queue emptied, the picture in plane A's context, every
// instruction in plane A's other set (set 1 when the current is 0, set 0
// for any other value), then the poll until a button is down (buttons
// other than the two low bits do not count), and the program ended with
// those two bits: the exit hooks run and the process exits, which ends the
// run there.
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
            polls_answer(c.polls);
            call_watch::clear();
            const Snapshot end = run(kHandler, 0xFB100006, 0x12345678, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), kDisplayCalls + c.polls.size() + 1);
            const uint32_t other = c.set == 0 ? 1 : 0;
            const uint32_t lct = 0x010014 + 8 * other, fct = 0x0F0010 + 8 * other;
            EXPECT_EQ(log[0].who, kHidePointer);
            EXPECT_EQ(differs(log[1], kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
            EXPECT_EQ(differs(log[2], kIssueFunction16One, kGameState, lct), "");
            EXPECT_EQ(differs(log[3], kPlaneImage, lct, g(82), {0, kGameState}), "");
            EXPECT_EQ(differs(log[4], kCodingMethod, kGameState, lct, {5, 5}), "");
            EXPECT_EQ(differs(log[5], kPlaneOrder, 0, fct), "");
            EXPECT_EQ(differs(log[6], kPlaneWeight, lct, 0, {63, kGameState}), "");
            EXPECT_EQ(differs(log[7], kTransparency, kGameState, fct, {1, 1, 8}), "");
            EXPECT_EQ(differs(log[8], kDisplayModes, kGameState, fct), "");
            const uint32_t buttons = kStackTop - 4 - 20 - 12;  // below the saved registers
            for (size_t p = 0; p < c.polls.size(); p++)
                EXPECT_EQ(differs(log[kDisplayCalls + p], kPointerButtons, kVideoPath, buttons, {buttons + 4, buttons + 8}),
                          "")
                    << p;
            EXPECT_EQ(differs(log.back(), kExitHooks, c.status, log.back().d1), "");
            EXPECT_EQ(field(82 + 4), kPicture);
            // Each poll a PT_Coord call on the video path; the last system
            // call the exit with the status.
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kGetStt, 0x59).size(), c.polls.size());
            const std::vector<scene_machine::SystemCall> calls = scene_machine::system_calls();
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.back().code, scene_machine::kExit);
            EXPECT_EQ(calls.back().d[1], c.status);
        }
    });
}

// The start: plane buffer 0 as the only video list, the handler installed
// (its argument word untouched), the closing picture's entry of the first
// stream file played whatever the preparation answers: found (the second
// item) or not; D0 the start's answer, 0; D1 kept.
void start_plays_the_picture() {
    in_both_modes([](bool interpreted) {
        for (const bool found : {true, false}) {
            SCOPED_TRACE(found);
            Generator gen(21);
            game(gen);
            if (!found) scene_machine::stream_file(g(6188), 0, {"zon"});
            const uint32_t argument = field(6400);
            call_watch::clear();
            const Snapshot end = run(kStart, 0x1111, 0x2222, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 4u);
            EXPECT_EQ(differs(log[0], kPlayEntry, g(5648), 0, {kPicture, 94080, 0, 0}), "");
            EXPECT_EQ(differs(log[1], kPlayRequest, g(6176), g(5648), {0, 0}), "");
            EXPECT_EQ(differs(log[2], kPrepareStream, g(6188), kName), "");
            EXPECT_EQ(differs(log[3], kStartStream, g(6176), 1), "");
            EXPECT_EQ(field(6396), kHandler);
            EXPECT_EQ(field(6400), argument);
            // Found: the file moved to its first sector; the play starts
            // either way.
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSeek).size(), found ? 1u : 0u);
            ASSERT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), 1u);
            EXPECT_EQ(cpu_read32(scene_machine::kPlayControlBlock + 8), found ? 2u : 0u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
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
    polls_answer(polls);
    if (gen.below(3) == 0) scene_machine::stream_file(g(6188), 0, {"zon"});
}

void tag_and_argument(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.any());
}

std::vector<MemoryRange> compared() {
    return scene_machine::compared({{kStackTop - 0x400, kStackTop}, {kGameState, kGameStateEnd}});
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "closing_picture",
        .compared = compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
