// The start of a full-screen sequence: the descriptor filled and made
// current, both slots of both planes set up (the current ones dark), the
// first play's four-picture video list and three-buffer data list, its
// handler, and the play started; and the two declared changes: a base name
// cut to its field, and a play that does not start ending the sequence with
// its fade-out and rewards. Every callee runs as it is, the calls into the display
// writers and the play library watched; a play that does not start is one
// whose SS_Play call the kernel refuses.
#include <gtest/gtest.h>

#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/sequence_player_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace fullscreen_sequence_table {
namespace {

using namespace sequence_player;
using call_watch::differs;

constexpr uint32_t kPicture0 = 0x400000, kPicture1 = 0x420000, kPicture2 = 0x440000, kOverlay = 0x460000;
constexpr uint32_t kData0 = 0x480000, kData1 = 0x480800, kData2 = 0x481000;
constexpr uint32_t kCompletion = 0x1089d4, kCompletionArgument = 0x5151;
constexpr size_t kCalls = 25;  // the watched calls of a whole run; the start is the last
constexpr uint32_t kPlayGroup = 0x2d;  // SS_Play

enum Watched : uint32_t {
    kIssueFunction16 = 1, kSignal, kPlaneWeight, kPlaneImage, kCodingMethod, kDisplayParams, kPlayEntry, kPlayRequest,
    kPrepareStream, kStartStream
};
bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("issue_dc_function16_all"), catalogue::entry_of("write_signal_instr"),
         catalogue::entry_of("write_plane_weight_instr"), catalogue::entry_of("write_plane_image_instrs"),
         catalogue::entry_of("write_coding_method_instr"), catalogue::entry_of("write_display_params_instr"),
         catalogue::entry_of("set_play_entry"), catalogue::entry_of("set_play_request"),
         catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("start_stream_play")},
        error);
}

std::string string_at(uint32_t address) {
    std::string s;
    for (uint8_t c; (c = cpu_read8(address)) != 0 && s.size() < 64; address++) s += static_cast<char>(c);
    return s;
}

// A run with the base name `name`, whose play starts or not.
Snapshot run(const std::string& name, bool starts, bool interpreted, uint32_t completion = kCompletion) {
    Generator::put(kName, name);
    call_watch::clear();
    recorded_kernel::clear();
    if (!starts) recorded_kernel::fail_calls(recorded_kernel::kSetStatus, kPlayGroup, 1);
    call_state(kName, kPicture0,
               {kPicture1, kPicture2, kOverlay, kData0, kData1, kData2, kDescriptor, completion, kCompletionArgument});
    return run_call(kSequence, interpreted);
}

// The descriptor, the planes' contexts, the display writes in their order
// on the current and the other slots, the two lists, the handler, and the
// play of the base name with "_b" from the start.
void the_sequence_starts_its_first_play() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t slots : {0, 1, 2, 3}) {
            SCOPED_TRACE(slots);
            Generator g(31 + slots);
            scene(g, slots & 1, slots >> 1);
            const uint32_t transparent_b = cpu_read32(kContextB + 8);
            cpu_write8(kPlayOptions, 0xFF);
            cpu_write32(kDescriptorCell, 0x1234);
            const Snapshot end = run("intro", true, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read32(kDescriptorCell), kDescriptor);
            const uint32_t filled[][2] = {{4, kPicture0},  {8, kPicture1},  {12, kPicture2},
                                          {18, kOverlay},  {22, kOverlay + 30576}, {26, kOverlay + 61152},
                                          {30, kData0},    {34, kData1},    {38, kData2},
                                          {44, kCompletion}, {48, kCompletionArgument}};
            for (const auto& f : filled) EXPECT_EQ(descriptor(f[0]), f[1]) << f[0];
            EXPECT_EQ(string_at(kDescriptor + 76), "intro");
            for (uint32_t at : {0u, 52u, 56u, 62u, 66u}) EXPECT_EQ(descriptor(at), 0u) << at;
            for (uint32_t at : {16u, 42u, 60u, 70u, 72u, 74u}) EXPECT_EQ(cpu_read16(kDescriptor + at), 0u) << at;
            for (uint32_t at = 81; at < 90; at++) EXPECT_EQ(cpu_read8(kDescriptor + at), 0u) << at;
            EXPECT_EQ(cpu_read32(kContextA + 4), kOverlay);
            EXPECT_EQ(cpu_read32(kContextB + 4), kPicture0);
            EXPECT_EQ(cpu_read32(kContextA + 8), 0x00FF00FFu);
            EXPECT_EQ(cpu_read32(kContextB + 8), transparent_b);

            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), kCalls);
            const uint32_t G = kGameState;
            const std::string expected[] = {
                differs(log[0], kIssueFunction16, log[0].d0, log[0].d1),
                differs(log[1], kSignal, lct_b(), 1),
                differs(log[2], kSignal, other_lct_b(), 1),
                differs(log[3], kPlaneWeight, lct_a(), 0, {0, G}),
                differs(log[4], kPlaneWeight, lct_b(), 1, {0, G}),
                differs(log[5], kPlaneWeight, other_lct_a(), 0, {63, G}),
                differs(log[6], kPlaneWeight, other_lct_b(), 1, {63, G}),
                differs(log[7], kPlaneImage, lct_a(), kContextA, {0, G}),
                differs(log[8], kPlaneImage, lct_b(), kContextB, {0, G}),
                differs(log[9], kCodingMethod, G, lct_a(), {3, 5}),
                differs(log[10], kDisplayParams, G, fct_a(), {1}),
                differs(log[11], kPlaneImage, other_lct_a(), kContextA, {0, G}),
                differs(log[12], kPlaneImage, other_lct_b(), kContextB, {0, G}),
                differs(log[13], kCodingMethod, G, other_lct_a(), {3, 5}),
                differs(log[14], kDisplayParams, G, other_fct_a(), {1}),
                differs(log[15], kPlayEntry, G + 5956, G + 5978, {kData0, 2048, 0, 0}),
                differs(log[16], kPlayEntry, G + 5978, G + 6000, {kData1, 2048, 0, 0}),
                differs(log[17], kPlayEntry, G + 6000, 0, {kData2, 2048, 0, 0}),
                differs(log[18], kPlayEntry, G + 5648, G + 5670, {kOverlay, 94080, 0, 0}),
                differs(log[19], kPlayEntry, G + 5670, G + 5692, {kPicture0, 94080, 0, 0}),
                differs(log[20], kPlayEntry, G + 5692, G + 5714, {kPicture1, 94080, 0, 0}),
                differs(log[21], kPlayEntry, G + 5714, 0, {kPicture2, 94080, 0, 0}),
                differs(log[22], kPlayRequest, G + 6176, G + 5648, {0, G + 5956}),
                differs(log[23], kPrepareStream, G + 6222, log[23].d1),
                differs(log[24], kStartStream, G + 6176, 1)};
            for (size_t k = 0; k < kCalls; k++) EXPECT_EQ(expected[k], "") << k;
            EXPECT_EQ(string_at(log[23].d1), "intro_b");
            EXPECT_EQ(field(6396), kSecondPlayStart);
            EXPECT_EQ(field(6400), 0u);
            EXPECT_EQ(cpu_read8(kPlayOptions), 0xFEu);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);  // the play's start
            // The play lists as the play library built them for the start.
            bool played = false;
            for (const auto& c : recorded_kernel::calls())
                played = played || (c.code == recorded_kernel::kSetStatus && c.group() == kPlayGroup);
            EXPECT_TRUE(played);
            for (int reg : {0, 1}) EXPECT_EQ(end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
        }
    });
}

// A base name of 13 characters fills the field; a longer one is cut to 13
// there (the bytes after the descriptor untouched) and played with its
// suffix, and the log says so. Without the change the name runs on past
// the descriptor.
void a_long_base_name_is_cut_to_its_field() {
    struct Row {
        std::string name, kept;
    };
    const Row rows[] = {{"abcdefghijklm", "abcdefghijklm"},
                        {"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklm"},
                        {"abcdefghijklmn", "abcdefghijklm"}};
    in_both_modes([&](bool interpreted) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            Generator g(35);
            scene(g, 0, 1);
            const uint32_t after = cpu_read32(kDescriptor + 92);
            mend_reset();
            testing::internal::CaptureStderr();
            const Snapshot end = run(row.name, true, interpreted);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(string_at(kDescriptor + 76), row.kept);
            EXPECT_EQ(cpu_read32(kDescriptor + 92), after);
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), kCalls);
            EXPECT_EQ(string_at(log[23].d1), row.kept + "_b");
            EXPECT_EQ(said.find("longer than 13 characters") != std::string::npos, row.name != row.kept) << said;
        }
        mend_use(nullptr, 0);
        Generator g(36);
        scene(g, 0, 1);
        const Snapshot end = run(rows[1].name, true, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        EXPECT_NE(string_at(kDescriptor + 76), rows[1].kept);
    });
}

// A play that does not start: its handler is taken back and the
// sequence's fade-out becomes the loop's pending call with argument 0, as
// the third play's end posts it, whatever the completion routine. A started
// play, or a pending call already there, are left as they are. Run as the
// loop runs it, the pending call gives the sequence's rewards once (20 more
// hit points, 2 more at +5566 and +5568), empties the slot table and fades
// both planes out, plane B's fade ending in the completion's post. Without
// the change the handler waits for an end that never comes.
void a_play_that_does_not_start_ends_the_sequence() {
    struct Row {
        uint32_t started, completion, pending;
        bool ends;
    };
    const Row rows[] = {{kFailed, kCompletion, 0, true},
                        {0, kCompletion, 0, false},
                        {kFailed, 0, 0, true},
                        {kFailed, kCompletion, 0x102222, false}};
    in_both_modes([&](bool interpreted) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.started == kFailed ? "not started" : "started");
            Generator g(37);
            scene(g, 1, 1);
            cpu_write32(kPendingRoutine, row.pending);
            mend_reset();
            testing::internal::CaptureStderr();
            const Snapshot end = run("intro", row.started != kFailed, interpreted, row.completion);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), row.started);
            EXPECT_EQ(cpu_read32(kPendingRoutine), row.ends ? kSequenceFadeOut : row.pending);
            EXPECT_EQ(cpu_read32(kPendingArgument), 0u);
            EXPECT_EQ(field(6396), row.started == kFailed ? 0u : kSecondPlayStart);
            EXPECT_EQ(said.find("first play did not start; the sequence ends with its fade-out") != std::string::npos,
                      row.ends)
                << said;
            if (!row.ends) continue;

            // The pending call as the loop posts it, with no fade running.
            free_tasks();
            cpu_write16(kGameState + 60, 0);
            const uint16_t hit_points = cpu_read16(kGameState + 5106), first = cpu_read16(kGameState + 5566),
                           second = cpu_read16(kGameState + 5568);
            for (uint32_t n = 0; n < 32; n++) cpu_write32(kGameState + 4872 + 4 * n, 0x12345678);
            cpu_write16(kGameState + 5004, 7);
            const Snapshot faded = run_from(kSequenceFadeOut, interpreted, 0xFD020000, 0);
            ASSERT_EQ(faded.fatal, "");
            EXPECT_EQ(cpu_read16(kGameState + 5106), static_cast<uint16_t>(hit_points + 20));
            EXPECT_EQ(cpu_read16(kGameState + 5566), static_cast<uint16_t>(first + 2));
            EXPECT_EQ(cpu_read16(kGameState + 5568), static_cast<uint16_t>(second + 2));
            for (uint32_t n = 0; n < 32; n++) EXPECT_EQ(cpu_read32(kGameState + 4872 + 4 * n), 0xFFFF0000u) << n;
            EXPECT_EQ(cpu_read16(kGameState + 5004), 0u);
            EXPECT_EQ(cpu_read32(kContextA + 36), node(0));  // both planes fading
            EXPECT_EQ(cpu_read32(kContextB + 36), node(1));
            EXPECT_EQ(field(6396), 0u);  // nothing else will post it
        }
        mend_use(nullptr, 0);
        Generator g(38);
        scene(g, 1, 1);
        const Snapshot end = run("intro", false, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(field(6396), kSecondPlayStart);
        EXPECT_EQ(cpu_read32(kPendingRoutine), 0u);
    });
}

void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)));
    std::string name;
    const uint32_t length = 1 + g.below(20);
    for (uint32_t k = 0; k < length; k++) name += static_cast<char>('a' + g.below(26));
    Generator::put(kName, name);
    random_system(g);
    if (g.below(3) == 0) recorded_kernel::fail_calls(recorded_kernel::kSetStatus, kPlayGroup, 1);
    if (g.below(2)) cpu_write32(kPendingRoutine, g.any());
}

void arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kName);
    cpu.d[1] = static_cast<int32_t>(g.any());
    const uint32_t stacked[] = {g.any(), g.any(), g.any(), g.any(), g.any(), g.any(), kDescriptor,
                                g.below(4) ? 0x1089d4u : 0u, g.any()};
    for (int k = 8; k >= 0; k--) Generator::push(stacked[k]);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "fullscreen_sequence",
        .compared = compared(),
        .kernel = recorded_kernel::answer,
        .ready = ready,
        .done = stop_watching,
        .state = state,
        .routines = {{"run_fullscreen_sequence", kSequence, arguments}},
        .rounds = 24,
        .sweep_rounds = 2,
        .sweep_points = 120,
        .fatal_is_a_fault = true,
        .cases = {{"TheSequenceStartsItsFirstPlay", the_sequence_starts_its_first_play},
                  {"ALongBaseNameIsCutToItsField", a_long_base_name_is_cut_to_its_field},
                  {"APlayThatDoesNotStartEndsTheSequence", a_play_that_does_not_start_ends_the_sequence}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace fullscreen_sequence_table
}  // namespace differential
