// The two-file streamed scene: the first file's set-up (the scene record
// filled from the arguments, both planes' programmes in both table sets,
// the chain of three buffers and the data buffer, the file name with its
// suffix, the end of the program when the file cannot be prepared), the
// second file's (palette, ring of three shown buffers, handlers, fades
// in) and the pointer given back when the fades have ended. Every callee
// runs as it is; the calls into the library's routines are watched and the
// system calls recorded.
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

// The routines' callees, watched.
constexpr uint32_t kWatched[] = {
    catalogue::entry_of("issue_dc_function16_all"), catalogue::entry_of("write_signal_instr"),
    catalogue::entry_of("write_plane_weight_instr"), catalogue::entry_of("write_plane_image_instrs"),
    catalogue::entry_of("write_coding_method_instr"), catalogue::entry_of("write_display_params_instr"),
    catalogue::entry_of("set_play_entry"), catalogue::entry_of("set_play_request"),
    catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("start_stream_play"),
    catalogue::entry_of("sys_f_sleep"), catalogue::entry_of("run_exit_hooks_and_exit"),
    catalogue::entry_of("load_palette_entries"), catalogue::entry_of("start_plane_fade"),
    catalogue::entry_of("pointer_object_update_item"), catalogue::entry_of("pointer_object_recentre"),
};
enum Watched : uint32_t {
    kIssueFunction16 = 1, kSignal, kPlaneWeight, kPlaneImage, kCodingMethod, kDisplayParams, kPlayEntry,
    kPlayRequest, kPrepareStream, kStartStream, kSleep, kExitHooks, kLoadPalette, kPlaneFade, kUpdateItem, kRecentre
};

bool ready(std::string& error) {
    return call_watch::watch_calls(kWatched, error);
}

void state(const Routine& r, const Round&, Generator& g) {
    scene(g.below(2), g.below(2), g);
    random_system(g);
    if (g.below(4) == 0) stream_without_names();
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
    using call_watch::differs;
    in_both_modes([](bool interpreted) {
        for (uint32_t a = 0; a < 2; a++)
            for (uint32_t b = 0; b < 2; b++)
                for (const bool missing : {false, true}) {
                    SCOPED_TRACE("sets " + std::to_string(a) + " " + std::to_string(b) + (missing ? ", no file" : ""));
                    Generator g(20 + 4 * a + b);
                    scene(a, b, g);
                    if (missing) stream_without_names();
                    cpu_write16(kOptions, 0x01A5);
                    const WatchedRun r = run_watched(kPlayScene, interpreted, kName, kBuffers[0], arguments());
                    ASSERT_EQ(r.end.fatal, "");
                    const std::vector<call_watch::Call>& log = r.calls;
                    std::vector<uint32_t> order = {kIssueFunction16, kSignal,       kSignal,        kPlaneWeight,
                                                   kPlaneWeight,     kPlaneWeight,  kPlaneImage,    kPlaneImage,
                                                   kPlaneImage,      kCodingMethod, kDisplayParams, kCodingMethod,
                                                   kPlayEntry,       kPlayEntry,    kPlayEntry,     kPlayEntry,
                                                   kPlayRequest,     kPrepareStream};
                    if (missing) order.push_back(kExitHooks);
                    else order.insert(order.end(), {kStartStream, kSleep, kSleep});
                    ASSERT_EQ(call_watch::callees(log), order);
                    const uint32_t gs = kGameState;
                    size_t k = 1;
                    EXPECT_EQ(differs(log[k++], kSignal, kLctB[b], 1), "");
                    EXPECT_EQ(differs(log[k++], kSignal, kLctB[1 - b], 1), "");
                    EXPECT_EQ(differs(log[k++], kPlaneWeight, kLctA[a], 0, {0, gs}), "");
                    EXPECT_EQ(differs(log[k++], kPlaneWeight, kLctB[b], 1, {0, gs}), "");
                    EXPECT_EQ(differs(log[k++], kPlaneWeight, kLctA[1 - a], 0, {63, gs}), "");
                    EXPECT_EQ(differs(log[k++], kPlaneImage, kLctB[b], gs + 122, {0, gs}), "");
                    EXPECT_EQ(differs(log[k++], kPlaneImage, kLctA[1 - a], gs + 82, {0, gs}), "");
                    EXPECT_EQ(differs(log[k++], kPlaneImage, kLctA[a], gs + 82, {0, gs}), "");
                    EXPECT_EQ(differs(log[k++], kCodingMethod, gs, kLctA[a], {3, 5}), "");
                    EXPECT_EQ(differs(log[k++], kDisplayParams, gs, kFctA[a], {1}), "");
                    EXPECT_EQ(differs(log[k++], kCodingMethod, gs, kLctA[1 - a], {5, 5}), "");
                    EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5956, 0, {kDataBuffer, 2048, 0, 0}), "");
                    EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5648, gs + 5670, {kBuffers[2], 94080, 0, 0}), "");
                    EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5670, gs + 5692, {kBuffers[1], 94080, 0, 0}), "");
                    EXPECT_EQ(differs(log[k++], kPlayEntry, gs + 5692, 0, {kBuffers[0], 94080, 0, 0}), "");
                    EXPECT_EQ(differs(log[k++], kPlayRequest, gs + 6176, gs + 5648, {0, gs + 5956}), "");
                    // The string routines run as they are: the name is built in the frame.
                    EXPECT_EQ(log[k].d0, gs + 6222);
                    char name[8] = {};
                    for (uint32_t n = 0; n < 7; n++) name[n] = static_cast<char>(cpu_read8(log[k].d1 + n));
                    EXPECT_STREQ(name, "s1_a");
                    k++;
                    // The play entries and the request as the play library
                    // keeps them: the video chain second -> first -> D1's.
                    const std::pair<uint32_t, uint32_t> chain[] = {
                        {5648, gs + 5670}, {5652, kBuffers[2]}, {5670, gs + 5692}, {5674, kBuffers[1]},
                        {5692, 0},         {5696, kBuffers[0]}, {5956, 0},         {5960, kDataBuffer}};
                    for (const auto& [offset, value] : chain) EXPECT_EQ(field(offset), value) << "+" << offset;
                    if (missing) {
                        EXPECT_EQ(log[k].d0, kFailed);
                        ASSERT_FALSE(r.system.empty());
                        EXPECT_EQ(r.system.back().code, recorded_kernel::kExit);
                        EXPECT_EQ(r.system.back().d1, kFailed);  // the status
                        for (const auto& call : r.system) EXPECT_NE(call.code, recorded_kernel::kSleep);
                    } else {
                        EXPECT_EQ(differs(log[k], kStartStream, gs + 6176, 1), "");
                        EXPECT_EQ(log[k + 1].d0, 0u);
                        EXPECT_EQ(log[k + 2].d0, 1u);
                        for (const auto& call : r.system) EXPECT_NE(call.code, recorded_kernel::kExit);
                        EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), 0u);  // the preparation's result
                        for (int reg = 2; reg < 8; reg++) EXPECT_EQ(r.end.cpu.d[reg], 0x1000 * reg + 0x11) << "D" << reg;
                        for (int reg = 0; reg < 6; reg++) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
                        EXPECT_EQ(r.end.cpu.a[7], kStackTop - 40);  // the caller removes the arguments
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
                }
    });
}

// The second file: 128 colours from 4 bytes into the data buffer into both
// current FCTs; the ring +12 -> +16 -> +8 of the record, each buffer shown
// when filled; the trigger and end handlers; the bare name played with the
// first file's request (its preparation's failure not looked at); both
// planes rising from 0 to 63 by 1 towards scene_fade_in_done.
void the_second_file_plays_into_a_shown_ring() {
    using call_watch::differs;
    in_both_modes([](bool interpreted) {
        for (const bool missing : {false, true}) {
            SCOPED_TRACE(missing ? "the second file missing" : "the second file found");
            Generator g(30);
            scene(0, 1, g);
            if (missing) stream_without_names();
            filled_record();
            cpu_write16(kOptions, 0x0100);
            const WatchedRun r = run_watched(kSecondFile, interpreted, 0xFB100001, kCompletionArgument);
            ASSERT_EQ(r.end.fatal, "");
            const std::vector<call_watch::Call>& log = r.calls;
            // Each fade writes its start weight at once.
            const std::vector<uint32_t> order = {kLoadPalette,  kPlayEntry, kPlayEntry, kPlayEntry, kPrepareStream,
                                                 kStartStream,  kSleep,     kSleep,     kPlaneFade, kPlaneWeight,
                                                 kPlaneFade,    kPlaneWeight};
            ASSERT_EQ(call_watch::callees(log), order);
            const uint32_t gs = kGameState;
            EXPECT_EQ(differs(log[0], kLoadPalette, kVideoPath, kFctA[0], {kFctB[1], 0, 128, kDataBuffer + 4}), "");
            EXPECT_EQ(differs(log[1], kPlayEntry, gs + 5648, gs + 5670, {kBuffers[3], 94080, kShowFilled, kBuffers[3]}),
                      "");
            EXPECT_EQ(differs(log[2], kPlayEntry, gs + 5670, gs + 5692, {kBuffers[4], 94080, kShowFilled, kBuffers[4]}),
                      "");
            EXPECT_EQ(differs(log[3], kPlayEntry, gs + 5692, gs + 5648, {kBuffers[2], 94080, kShowFilled, kBuffers[2]}),
                      "");
            EXPECT_EQ(differs(log[4], kPrepareStream, gs + 6222, kName), "");
            EXPECT_EQ(differs(log[5], kStartStream, gs + 6176, 1), "");
            EXPECT_EQ(log[6].d0, 0u);
            EXPECT_EQ(log[7].d0, 1u);
            EXPECT_EQ(differs(log[8], kPlaneFade, gs + 82, 0, {63, kFadeInDone, 0, 0, 1}), "");
            EXPECT_EQ(differs(log[9], kPlaneWeight, kLctA[0], 0, {0, gs}), "");
            EXPECT_EQ(differs(log[10], kPlaneFade, gs + 122, 0, {63, kFadeInDone, 0, 0, 1}), "");
            EXPECT_EQ(differs(log[11], kPlaneWeight, kLctB[1], 1, {0, gs}), "");
            // The ring closes on itself, each entry shown with its buffer.
            const std::pair<uint32_t, uint32_t> ring[] = {
                {5648, gs + 5670}, {5652, kBuffers[3]}, {5660, kShowFilled}, {5664, kBuffers[3]},
                {5670, gs + 5692}, {5674, kBuffers[4]}, {5692, gs + 5648},   {5696, kBuffers[2]}};
            for (const auto& [offset, value] : ring) EXPECT_EQ(field(offset), value) << "+" << offset;
            // 128 colours from entry 0 are banks 0 and 1, both in plane A's
            // FCT: 64 at its entry 11 and 64 at its entry 77; nothing goes to
            // plane B's. The fades' weights follow.
            std::vector<std::vector<uint32_t>> loads;
            for (const auto& call : recorded_kernel::display_calls())
                if (call.function() == 2 && call.d5 != 0) loads.push_back({call.d3, call.d4, call.d5});
            EXPECT_EQ(loads, (std::vector<std::vector<uint32_t>>{{kFctA[0], 11, 64}, {kFctA[0], 77, 64}}));
            // Both planes rise to 63 towards scene_fade_in_done.
            for (const uint32_t context : {gs + 82, gs + 122}) {
                EXPECT_EQ(cpu_read16(context + 18), 0u);
                EXPECT_EQ(cpu_read16(context + 20), 63u);
                EXPECT_EQ(cpu_read16(context + 34), 1u);
            }
            EXPECT_EQ(field(72), kFadeInDone);
            EXPECT_EQ(field(6396), kFadeOut);
            EXPECT_EQ(field(6400), kCompletionArgument);
            EXPECT_EQ(field(6404), kTrigger);
            EXPECT_EQ(field(6408), kTriggerArgument);
            EXPECT_EQ(cpu_read16(kOptions), 0u);
            EXPECT_EQ(static_cast<uint32_t>(r.end.cpu.d[0]), kGameState);  // as the second fade leaves it
            for (int reg : {0, 1}) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
            EXPECT_EQ(r.end.cpu.a[7], kStackTop);
        }
    });
}

// The fades have ended: the pointer's item on, the pointer back to its
// place, and the screen's pointer handling at data+0x0ff0.
void the_pointer_comes_back_after_the_fades() {
    in_both_modes([](bool interpreted) {
        Generator g(40);
        scene(1, 1, g);
        cpu_write16(kPointerItem, 0x8123);
        cpu_write16(kPointerBlock + 22, 100);
        cpu_write16(kPointerBlock + 24, 50);
        cpu_write8(kPointerBlock, 0x80);
        const WatchedRun r = run_watched(kFadeInDone, interpreted, 0xFB000000, 0);
        ASSERT_EQ(r.end.fatal, "");
        ASSERT_EQ(r.calls.size(), 2u);
        EXPECT_EQ(call_watch::differs(r.calls[0], kUpdateItem, kCursorObject, kInputObject, {0}), "");
        EXPECT_EQ(r.calls[1].who, kRecentre);
        EXPECT_EQ(r.calls[1].d0, kCursorObject);
        // The item is on and the block redrawn; the pointer goes to x - 1, y.
        EXPECT_EQ(cpu_read16(kPointerItem), 0x0123u);
        EXPECT_EQ(cpu_read32(kPointerItem + 16), 0u);
        EXPECT_EQ(cpu_read16(kPointerBlock + 6), 0xFFFFu);
        EXPECT_EQ(cpu_read8(kPointerBlock + 1) & 0x44, 0x44u);
        EXPECT_EQ(cpu_read8(kPointerBlock) & 0x80, 0u);
        ASSERT_FALSE(r.system.empty());
        const auto& position = r.system.back();
        EXPECT_EQ(position.code, recorded_kernel::kSetStatus);
        EXPECT_EQ(position.d0 & 0xFFFF, 0x21u);
        EXPECT_EQ(cpu_read32(kInputObject + 26), kPointerData);
        for (int reg : {0, 1}) EXPECT_EQ(r.end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "streamed_scene",
        .compared = compared(),
        .kernel = recorded_kernel::answer,
        .ready = ready,
        .done = stop_watching,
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
