// Play control: the end-of-record, trigger and error callbacks of the play
// library, the directory load with its trampoline, and the abort of the
// play in progress. Every callee is a stand-in that logs its arguments and
// answers from a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace play_control_table {
namespace {

namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kTrampoline = 0x10c67e, kPlayFile = 0x10c6c6, kEndHandler = 0x10c76a,
                   kTriggerHandler = 0x10c7c6, kErrorHandler = 0x10c812, kAbort = 0x10c834;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kBlock = kModuleA6 - 0x8000 + 0x34, kBlockEnd = kBlock + 20;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kAudioPath = 0x44;

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint32_t g(uint32_t offset) { return kGameState + offset; }

// GameState random, its address in place.
void game(Generator& gen) {
    for (uint32_t p = kGameState; p < kGameStateEnd; p += 4) cpu_write32(p, gen.any());
    for (uint32_t p = kBlock; p < kBlockEnd; p += 4) cpu_write32(p, gen.any());
    cpu_write32(kGameStateCell, kGameState);
    put(6914, kAudioPath);
}

Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted, const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// The end-of-record callback: the flag at 6412 cleared and the cursor
// hidden every time; the handler posted under the callback's own tag with
// its argument only when there is one and the play was not aborted, and
// then both words cleared; otherwise the argument kept.
void end_of_record_posts_the_handler_once() {
    struct Case {
        uint32_t handler, aborted;
        bool posted;
    };
    const Case cases[] = {
        {0x10c3c2, 0, true}, {0, 0, false}, {0x10c3c2, 1, false}, {0, 1, false}, {0x10c3c2, 0x80000000, false},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.handler + c.aborted);
            Generator gen(11);
            game(gen);
            put(6396, c.handler);
            put(6400, 0x12345678);
            put(6412, 1);
            put(6776, c.aborted);
            const uint32_t before = field(6404);
            standins::reset({0xFFFFFFFF, 0xFFFFFFFF});
            const Snapshot end = run(kEndHandler, 0xFB100007, 0xFFFF8001, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), c.posted ? 2u : 1u);
            EXPECT_EQ(log[0].callee, standins::kHidePointer);
            if (c.posted) EXPECT_EQ(call_differs(log[1], standins::kPost, 0xFB100007, c.handler, {0x12345678}), "");
            EXPECT_EQ(field(6412), 0u);
            EXPECT_EQ(field(6396), c.posted ? 0u : c.handler);
            EXPECT_EQ(field(6400), c.posted ? 0u : 0x12345678u);
            EXPECT_EQ(field(6404), before);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[5], 0xA00050u);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

// The trigger callback: posted once under its own tag (a failed post
// clears the word all the same); a second trigger of the same play posts
// nothing; the argument word is never cleared; nothing after an abort.
void trigger_posts_its_handler_once() {
    struct Case {
        uint32_t handler, aborted, post_answer;
        bool posted;
    };
    const Case cases[] = {
        {0x10c198, 0, 0, true}, {0x10c198, 0, 0xFFFFFFFF, true}, {0, 0, 0, false}, {0x10c198, 1, 0, false},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.handler + c.aborted + c.post_answer);
            Generator gen(21);
            game(gen);
            put(6404, c.handler);
            put(6408, 0x00ABCDEF);
            put(6412, 1);
            put(6776, c.aborted);
            const uint32_t end_handler = field(6396);
            standins::reset({c.post_answer});
            Snapshot end = run(kTriggerHandler, 0xFB210003, 0x10, interpreted);
            ASSERT_EQ(end.fatal, "");
            // the same play's next trigger sector
            end = run(kTriggerHandler, 0xFB210004, 0x10, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), c.posted ? 1u : 0u);
            if (c.posted) EXPECT_EQ(call_differs(log[0], standins::kPost, 0xFB210003, c.handler, {0x00ABCDEF}), "");
            EXPECT_EQ(field(6404), c.posted ? 0u : c.handler);
            EXPECT_EQ(field(6408), 0x00ABCDEFu);
            EXPECT_EQ(field(6412), 1u);
            EXPECT_EQ(field(6396), end_handler);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The error callback stops the sound on the audio path with the status in
// D1 as it came, then runs the exit screen.
void error_stops_the_sound_and_shows_the_exit_screen() {
    in_both_modes([](bool interpreted) {
        Generator gen(31);
        game(gen);
        standins::reset({0, 0});
        const Snapshot end = run(kErrorHandler, 0xFB810002, 0xFFFF8000, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(call_differs(log[0], standins::kSoundStop, kAudioPath, 0xFFFF8000), "");
        EXPECT_EQ(log[1].callee, standins::kExitScreen);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
    });
}

// The abort: the stream play stopped (also when none is selected), every
// call tagged by a play neutralised, their number the result; the handler
// cleared and the play marked aborted; the other words untouched; D1 and A0
// kept.
void abort_stops_and_neutralises() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t stopped : {0u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(stopped);
            Generator gen(41);
            game(gen);
            put(6776, 0);
            const uint32_t argument = field(6400), trigger = field(6404), trigger_argument = field(6408);
            standins::reset({stopped, 3});
            const Snapshot end = run(kAbort, 0x5555, 0x6666, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[0].callee, standins::kAbortStream);
            EXPECT_EQ(call_differs(log[1], standins::kMuteCalls, 0xFB000000, 0, {0}), "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 3u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x6666u);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(field(6396), 0u);
            EXPECT_EQ(field(6776), 1u);
            EXPECT_EQ(field(6400), argument);
            EXPECT_EQ(field(6404), trigger);
            EXPECT_EQ(field(6408), trigger_argument);
        }
    });
}

// The directory load: the block filled, the entry played into the buffer
// as the only data list with the trampoline to follow, whatever the
// preparation answers; the result is start_stream_play's.
void directory_load_plays_the_entry() {
    struct Case {
        uint32_t prepared, started;
    };
    const Case cases[] = {{0, 0}, {0xFFFFFFFF, 0xFFFFFFFF}, {0xFFFFFFFF, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.prepared + c.started);
            Generator gen(51);
            game(gen);
            constexpr uint32_t kBuffer = 0x00600000, kName = 0x0010c678, kRoutine = 0x10c3c2, kArgument = 0x00222222;
            standins::reset({0, 0, c.prepared, c.started});
            const Snapshot end = run(kPlayFile, kBuffer, kName, interpreted, {g(6222), kRoutine, kArgument});
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 4u);
            EXPECT_EQ(call_differs(log[0], standins::kPlayEntry, g(5956), 0, {kBuffer, 10240, 0, 0}), "");
            EXPECT_EQ(call_differs(log[1], standins::kPlayRequest, g(6176), 0, {0, g(5956)}), "");
            EXPECT_EQ(call_differs(log[2], standins::kPrepareStream, g(6188), kName), "");
            EXPECT_EQ(call_differs(log[3], standins::kStartStream, g(6176), 1), "");
            EXPECT_EQ(cpu_read32(kBlock), kBuffer);
            EXPECT_EQ(cpu_read32(kBlock + 4), kRoutine);
            EXPECT_EQ(cpu_read32(kBlock + 8), kArgument);
            EXPECT_EQ(cpu_read32(kBlock + 12), g(6222));
            EXPECT_EQ(cpu_read32(kBlock + 16), kName);
            EXPECT_EQ(field(6396), kTrampoline);
            EXPECT_EQ(field(6400), kBlock);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.started);
            for (const int a : {0, 1, 5}) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
            EXPECT_EQ(end.cpu.a[7], kStackTop - 12);  // the caller pops its three longs
        }
    });
}

// The trampoline reads the directory into the block's stream file and
// posts the block's routine under its own tag; the routine gets the
// block's argument, not the directory's result; D0 = the post's answer.
void trampoline_posts_the_routine() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t posted : {0u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(posted);
            Generator gen(61);
            game(gen);
            cpu_write32(kBlock, 0x00600000);
            cpu_write32(kBlock + 4, 0x10db24);
            cpu_write32(kBlock + 8, 0x00333333);
            cpu_write32(kBlock + 12, g(6256));
            cpu_write32(kBlock + 16, 0x0010c678);
            standins::reset({0, posted});
            const Snapshot end = run(kTrampoline, 0xFB100009, kBlock, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(call_differs(log[0], standins::kReadDirectory, g(6256), 0x00600000), "");
            EXPECT_EQ(call_differs(log[1], standins::kPost, 0xFB100009, 0x10db24, {0x00333333}), "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), posted);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[5], 0xA00050u);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

// The handler words, the abort flag and the callees' answers drawn for
// each round.
void state(const Routine&, const Round&, Generator& gen) {
    game(gen);
    for (const uint32_t offset : {6396u, 6404u, 6776u}) put(offset, gen.below(2) ? 0 : gen.any());
    std::vector<uint32_t> answers;
    for (int k = 0; k < 8; k++) answers.push_back(gen.below(2) ? 0 : gen.any());
    standins::reset(answers);
}

void tag_and_status(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(0xFB000000 | gen.any() % 0x1000000);
    cpu.d[1] = static_cast<int32_t>(gen.any());
}

void tag_and_block(Generator& gen) {
    tag_and_status(gen);
    cpu.d[1] = static_cast<int32_t>(kBlock);
}

void directory_load(Generator& gen) {
    for (int k = 0; k < 3; k++) Generator::push(gen.any());
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.any());
}

bool ready(std::string& error) { return standins::install_with_play_control({kPlayFile, kAbort}, error); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "play_control",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kGameStateEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7F00}},
        .ready = ready,
        .state = state,
        .routines = {{"play_handler_trampoline", kTrampoline, tag_and_block},
                     {"play_disc_file_with_handler", kPlayFile, directory_load},
                     {"post_play_end_handler", kEndHandler, tag_and_status},
                     {"post_play_trigger_handler", kTriggerHandler, tag_and_status},
                     {"stop_play_audio_10c812", kErrorHandler, tag_and_status},
                     {"abort_current_play", kAbort, nullptr}},
        .rounds = 8,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"EndOfRecordPostsTheHandlerOnce", end_of_record_posts_the_handler_once},
                  {"TriggerPostsItsHandlerOnce", trigger_posts_its_handler_once},
                  {"ErrorStopsTheSoundAndShowsTheExitScreen", error_stops_the_sound_and_shows_the_exit_screen},
                  {"AbortStopsAndNeutralises", abort_stops_and_neutralises},
                  {"DirectoryLoadPlaysTheEntry", directory_load_plays_the_entry},
                  {"TrampolinePostsTheRoutine", trampoline_posts_the_routine}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace play_control_table
}  // namespace differential
