// The two-file streamed scene: the first file's set-up (the scene record
// filled from the arguments, both planes' programmes in both table sets,
// the chain of three buffers and the data buffer, the file name with its
// suffix, the end of the program when the file cannot be prepared), the
// second file's (palette, ring of three shown buffers, handlers, fades
// in) and the pointer given back when the fades have ended. Every callee
// but mem_fill and the string routines is a stand-in that logs its call.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/scene_players_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace streamed_scene_table {
namespace {

using namespace scene_players;

constexpr uint32_t kBuffers[5] = {0x600000, 0x610000, 0x620000, 0x630000, 0x640000};
constexpr uint32_t kCompletion = 0x10e484, kCompletionArgument = 0x66, kTrigger = 0x10ded6, kTriggerArgument = 0x5a;
constexpr uint32_t kName = 0x10eb9f;  // "s1"

// play_streamed_scene's stacked arguments, the first on top.
std::vector<uint32_t> arguments() {
    return {kBuffers[1], kBuffers[2], kBuffers[3], kBuffers[4], kDataBuffer, kCompletion, kCompletionArgument,
            kTrigger,    kTriggerArgument, kRecord};
}

// The record as play_streamed_scene leaves it, byte by byte.
std::vector<uint8_t> record_bytes() {
    const std::pair<uint32_t, uint32_t> longs[] = {{0, kCompletion}, {4, kCompletionArgument}, {8, kBuffers[2]},
                                                    {12, kBuffers[3]}, {16, kBuffers[4]}, {20, kDataBuffer},
                                                    {24, kBuffers[0]}, {28, kBuffers[1]}, {34, kName},
                                                    {38, kTrigger}, {42, kTriggerArgument}};
    std::vector<uint8_t> bytes(46, 0);
    for (const auto& [offset, value] : longs)
        for (uint32_t n = 0; n < 4; n++) bytes[offset + n] = static_cast<uint8_t>(value >> (24 - 8 * n));
    return bytes;
}

void filled_record() {
    const std::vector<uint8_t> bytes = record_bytes();
    cpu_copy_to_memory(kRecord, bytes.data(), 46);
    cpu_write32(kCurrentRecord, kRecord);
}

void state(const Routine& r, const Round&, Generator& g) {
    scene(g.below(2), g.below(2), g);
    random_answers(g);
    if (r.entry == kPlayScene) {
        const std::vector<uint32_t> stacked = arguments();
        for (size_t k = stacked.size(); k-- > 0;) Generator::push(stacked[k]);
        for (uint32_t k = 0; k < 46; k += 2) cpu_write16(kRecord + k, static_cast<uint16_t>(g.any()));
        cpu.d[0] = static_cast<int32_t>(g.below(2) ? kName : kSecondName);
        cpu.d[1] = static_cast<int32_t>(kBuffers[0]);
        return;
    }
    filled_record();
    cpu.d[1] = static_cast<int32_t>(g.any());
}

// The first file: the record, plane A's image and colour, plane B's
// image, the programmes of both planes in both table sets, the chain
// second -> first -> D1 buffer and the data buffer alone, the handler with
// the completion's argument, bit 8 of the play options cleared, the name
// with its suffix, one record played and two sleeps. A file that cannot be
// prepared ends the program with -1 and plays nothing.
void the_first_file_is_set_up() {
    using namespace standins;
    in_both_modes([](bool interpreted) {
        for (uint32_t a = 0; a < 2; a++)
            for (uint32_t b = 0; b < 2; b++)
                for (const bool missing : {false, true}) {
                    SCOPED_TRACE("sets " + std::to_string(a) + " " + std::to_string(b) + (missing ? ", no file" : ""));
                    Generator g(20 + 4 * a + b);
                    scene(a, b, g);
                    cpu_write16(kOptions, 0x01A5);
                    std::vector<uint32_t> answers(17, 0);
                    answers.push_back(missing ? kFailed : 3);  // prepare_stream_play
                    answers.insert(answers.end(), {0, 0, 0});
                    const StepRun r = run_step(kPlayScene, interpreted, kName, kBuffers[0], arguments(), answers);
                    ASSERT_EQ(r.end.fatal, "");
                    const std::vector<Call>& log = r.calls;
                    ASSERT_EQ(log.size(), missing ? 19u : 21u) << calls_text(log);
                    const uint32_t gs = kGameState;
                    size_t k = 0;
                    EXPECT_EQ(log[k++].callee, kIssueFunction16);
                    EXPECT_EQ(call_differs(log[k++], kSignal, kLctB[b], 1), "");
                    EXPECT_EQ(call_differs(log[k++], kSignal, kLctB[1 - b], 1), "");
                    EXPECT_EQ(call_differs(log[k++], kPlaneWeight, kLctA[a], 0, {0, gs}), "");
                    EXPECT_EQ(call_differs(log[k++], kPlaneWeight, kLctB[b], 1, {0, gs}), "");
                    EXPECT_EQ(call_differs(log[k++], kPlaneWeight, kLctA[1 - a], 0, {63, gs}), "");
                    EXPECT_EQ(call_differs(log[k++], kPlaneImage, kLctB[b], gs + 122, {0, gs}), "");
                    EXPECT_EQ(call_differs(log[k++], kPlaneImage, kLctA[1 - a], gs + 82, {0, gs}), "");
                    EXPECT_EQ(call_differs(log[k++], kPlaneImage, kLctA[a], gs + 82, {0, gs}), "");
                    EXPECT_EQ(call_differs(log[k++], kCodingMethod, gs, kLctA[a], {3, 5}), "");
                    EXPECT_EQ(call_differs(log[k++], kDisplayParams, gs, kFctA[a], {1}), "");
                    EXPECT_EQ(call_differs(log[k++], kCodingMethod, gs, kLctA[1 - a], {5, 5}), "");
                    EXPECT_EQ(call_differs(log[k++], kPlayEntry, gs + 5956, 0, {kDataBuffer, 2048, 0, 0}), "");
                    EXPECT_EQ(call_differs(log[k++], kPlayEntry, gs + 5648, gs + 5670, {kBuffers[2], 94080, 0, 0}), "");
                    EXPECT_EQ(call_differs(log[k++], kPlayEntry, gs + 5670, gs + 5692, {kBuffers[1], 94080, 0, 0}), "");
                    EXPECT_EQ(call_differs(log[k++], kPlayEntry, gs + 5692, 0, {kBuffers[0], 94080, 0, 0}), "");
                    EXPECT_EQ(call_differs(log[k++], kPlayRequest, gs + 6176, gs + 5648, {0, gs + 5956}), "");
                    // The string routines run as they are: the name is built in the frame.
                    ASSERT_EQ(log[k].callee, kPrepareStream);
                    EXPECT_EQ(log[k].d0, gs + 6222);
                    char name[8] = {};
                    for (uint32_t n = 0; n < 7; n++) name[n] = static_cast<char>(cpu_read8(log[k].d1 + n));
                    EXPECT_STREQ(name, "s1_a");
                    k++;
                    if (missing) {
                        EXPECT_EQ(log[k].callee, kExitHooks);
                        EXPECT_EQ(log[k].d0, kFailed);
                    } else {
                        EXPECT_EQ(call_differs(log[k], kStartStream, gs + 6176, 1), "");
                        EXPECT_EQ(log[k + 1].callee, kSleep);
                        EXPECT_EQ(log[k + 1].d0, 0u);
                        EXPECT_EQ(log[k + 2].d0, 1u);
                    }
                    EXPECT_EQ(field(86), kBuffers[2]);
                    EXPECT_EQ(field(90), 0x00FF00FFu);
                    EXPECT_EQ(field(126), kBuffers[1]);
                    EXPECT_EQ(field(6396), kSecondFile);
                    EXPECT_EQ(field(6400), kCompletionArgument);
                    EXPECT_EQ(cpu_read16(kOptions), 0x00A5u);
                    EXPECT_EQ(cpu_read32(kCurrentRecord), kRecord);
                    std::vector<uint8_t> got(46);
                    cpu_copy_from_memory(got.data(), kRecord, 46);
                    EXPECT_EQ(got, record_bytes());
                    for (int reg = 2; reg < 8; reg++) EXPECT_EQ(r.end.cpu.d[reg], 0x1000 * reg + 0x11) << "D" << reg;
                    for (int reg = 0; reg < 6; reg++) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
                    EXPECT_EQ(r.end.cpu.a[7], kStackTop - 40);  // the caller removes the arguments
                }
    });
}

// The second file: 128 colours from 4 bytes into the data buffer into both
// current FCTs; the ring +12 -> +16 -> +8 of the record, each buffer shown
// when filled; the trigger and end handlers; the bare name played with the
// first file's request (its preparation's failure not looked at); both
// planes rising from 0 to 63 by 1 towards scene_fade_in_done.
void the_second_file_plays_into_a_shown_ring() {
    using namespace standins;
    in_both_modes([](bool interpreted) {
        for (const uint32_t prepared : {0u, kFailed}) {
            SCOPED_TRACE(prepared ? "the second file missing" : "the second file found");
            Generator g(30);
            scene(0, 1, g);
            filled_record();
            cpu_write16(kOptions, 0x0100);
            std::vector<uint32_t> answers(4, 0);
            answers.insert(answers.end(), {prepared, 0, 0, 0, 0, 0x4321});
            const StepRun r = run_step(kSecondFile, interpreted, 0xFB100001, kCompletionArgument, {}, answers);
            ASSERT_EQ(r.end.fatal, "");
            const std::vector<Call>& log = r.calls;
            ASSERT_EQ(log.size(), 10u) << calls_text(log);
            const uint32_t gs = kGameState;
            EXPECT_EQ(call_differs(log[0], kLoadPalette, kVideoPath, kFctA[0], {kFctB[1], 0, 128, kDataBuffer + 4}), "");
            EXPECT_EQ(call_differs(log[1], kPlayEntry, gs + 5648, gs + 5670, {kBuffers[3], 94080, kShowFilled, kBuffers[3]}),
                      "");
            EXPECT_EQ(call_differs(log[2], kPlayEntry, gs + 5670, gs + 5692, {kBuffers[4], 94080, kShowFilled, kBuffers[4]}),
                      "");
            EXPECT_EQ(call_differs(log[3], kPlayEntry, gs + 5692, gs + 5648, {kBuffers[2], 94080, kShowFilled, kBuffers[2]}),
                      "");
            EXPECT_EQ(call_differs(log[4], kPrepareStream, gs + 6222, kName), "");
            EXPECT_EQ(call_differs(log[5], kStartStream, gs + 6176, 1), "");
            EXPECT_EQ(log[6].callee, kSleep);
            EXPECT_EQ(log[6].d0, 0u);
            EXPECT_EQ(log[7].d0, 1u);
            EXPECT_EQ(call_differs(log[8], kPlaneFade, gs + 82, 0, {63, kFadeInDone, 0, 0, 1}), "");
            EXPECT_EQ(call_differs(log[9], kPlaneFade, gs + 122, 0, {63, kFadeInDone, 0, 0, 1}), "");
            EXPECT_EQ(field(6396), kFadeOut);
            EXPECT_EQ(field(6400), kCompletionArgument);
            EXPECT_EQ(field(6404), kTrigger);
            EXPECT_EQ(field(6408), kTriggerArgument);
            EXPECT_EQ(cpu_read16(kOptions), 0u);
            EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), 0x4321u);
            for (int reg : {0, 1}) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
            EXPECT_EQ(r.end.cpu.a[7], kStackTop);
        }
    });
}

// The fades have ended: the pointer's item on, the pointer back to its
// place, and the screen's pointer handling at data+0x0ff0.
void the_pointer_comes_back_after_the_fades() {
    using namespace standins;
    in_both_modes([](bool interpreted) {
        Generator g(40);
        scene(1, 1, g);
        const StepRun r = run_step(kFadeInDone, interpreted, 0xFB000000, 0, {}, {0, 0});
        ASSERT_EQ(r.end.fatal, "");
        ASSERT_EQ(r.calls.size(), 2u) << calls_text(r.calls);
        EXPECT_EQ(call_differs(r.calls[0], kUpdateItem, kCursorObject, kInputObject, {0}), "");
        EXPECT_EQ(call_differs(r.calls[1], kRecentre, kCursorObject, r.calls[1].d1), "");
        EXPECT_EQ(cpu_read32(kInputObject + 26), kPointerData);
        for (int reg : {0, 1}) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "streamed_scene",
        .compared = compared(),
        .ready = ready,
        .state = state,
        .routines = {{"scene_fade_in_done", kFadeInDone},
                     {"scene_second_file_handler", kSecondFile},
                     {"play_streamed_scene", kPlayScene}},
        .rounds = 30,
        .sweep_rounds = 3,
        .sweep_points = 150,
        .fatal_is_a_fault = true,
        .cases = {{"TheFirstFileIsSetUp", the_first_file_is_set_up},
                  {"TheSecondFilePlaysIntoAShownRing", the_second_file_plays_into_a_shown_ring},
                  {"ThePointerComesBackAfterTheFades", the_pointer_comes_back_after_the_fades}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace streamed_scene_table
}  // namespace differential
