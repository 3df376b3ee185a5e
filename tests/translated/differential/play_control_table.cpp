// Play control: the end-of-record, trigger and error callbacks of the play
// library, the directory load with its trampoline, and the abort of the
// play in progress. The callees run as they are (the play library on the
// first stream file, the exit screen to its exit); the table watches their
// calls.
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
namespace play_control_table {
namespace {

using call_watch::differs;

constexpr uint32_t kTrampoline = 0x10c67e, kPlayFile = 0x10c6c6, kEndHandler = 0x10c76a,
                   kTriggerHandler = 0x10c7c6, kErrorHandler = 0x10c812, kAbort = 0x10c834;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kBlock = kModuleA6 - 0x8000 + 0x34, kBlockEnd = kBlock + 20;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kAudioPath = 0x44;
constexpr uint32_t kDirectoryName = 0x10c678;
// The exit screen's star buffer, colour ramp and 75 star records, and a
// loaded directory.
constexpr uint32_t kStars = 0x60000, kRamp = kStars + 0x16800, kStarRecords = kRamp + 0x100,
                   kScratchEnd = kStarRecords + 75 * 18;
constexpr uint32_t kDirectory = 0x78000, kDirectoryEnd = 0x78400;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kHidePointer = 1,
    kPost,
    kSoundStop,
    kExitScreen,
    kAbortStream,
    kMuteCalls,
    kPlayEntry,
    kPlayRequest,
    kPrepareStream,
    kStartStream,
    kReadDirectory,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("hide_pointer_cursor"), catalogue::entry_of("post_deferred_call"),
         catalogue::entry_of("drv_sm_stop"), catalogue::entry_of("run_exit_pointer_screen"),
         catalogue::entry_of("abort_stream_play"), catalogue::entry_of("cancel_play_callbacks"),
         catalogue::entry_of("set_play_entry"), catalogue::entry_of("set_play_request"),
         catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("start_stream_play"),
         catalogue::entry_of("read_stream_directory")},
        error);
}

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint32_t g(uint32_t offset) { return kGameState + offset; }

// A stream directory as loaded at kDirectory: `count` items on channels 0,
// 1, ... from sector 200, named "e0", "e1", ...; no video table (six-byte
// items), one sector a fill for audio and data.
void directory(uint32_t count) {
    cpu_fill_memory(kDirectory, 0, kDirectoryEnd - kDirectory);
    const uint32_t names = kDirectory + 0x200, items = kDirectory + 0x240, strings = kDirectory + 0x280,
                   sectors = kDirectory + 0x300;
    for (uint32_t k = 0; k < count; k++) {
        cpu_write32(names + 4 * k, strings + 8 * k);
        Generator::put(strings + 8 * k, "e" + std::to_string(k));
        cpu_write8(items + 6 * k + 1, static_cast<uint8_t>(k));
        cpu_write32(items + 6 * k + 2, 200 + k);
    }
    for (uint32_t k = 0; k < 16; k++) cpu_write8(sectors + k, 1);
    const char* letters[] = {"c", "i", "n", "v", "a", "d"};
    for (uint32_t k = 0; k < 6; k++) Generator::put(0x1156f0 + 2 * k, letters[k]);  // the module's names
    scene_machine::entry_tree(kDirectory, {{0x1156f0, 3, 0, count},
                                           {0x1156f2, 1, items, 0},
                                           {0x1156f4, 2, names, count},
                                           {0x1156f8, 1, sectors, 0},
                                           {0x1156fa, 1, sectors, 0}});
}

// GameState random on the machine, its address in place; the first stream
// file with the directory's entry; the exit screen's buffers (its star
// records too: a random pointer there had the stars drawn over the
// module's code); the pointer down at once, the fields arriving.
void game(Generator& gen) {
    for (uint32_t p = kGameState; p < kGameStateEnd; p += 4) cpu_write32(p, gen.any());
    for (uint32_t p = kBlock; p < kBlockEnd; p += 4) cpu_write32(p, gen.any());
    scene_machine::make(kGameState);
    put(6914, kAudioPath);
    put(4038, kStars);
    put(5084, kRamp);
    put(9964, kStarRecords);
    Generator::put(kDirectoryName, "sdir1");  // the module's string
    scene_machine::stream_file(g(6188), 0, {"intro", "sdir1"});
    scene_machine::pointer_answers({{1, 0, 0}});
    cpu_write32(scene_machine::kEventValue, 1);
    directory(3);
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
            call_watch::clear();
            const Snapshot end = run(kEndHandler, 0xFB100007, 0xFFFF8001, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), c.posted ? 2u : 1u);
            EXPECT_EQ(log[0].who, kHidePointer);
            EXPECT_EQ(cpu_read8(scene_machine::kCursorBlock) & 0xA0u, 0xA0u) << "busy, cursor hidden";
            if (c.posted) {
                EXPECT_EQ(differs(log[1], kPost, 0xFB100007, c.handler, {0x12345678}), "");
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), c.handler);
            }
            EXPECT_EQ(cpu_read32(kModuleA6 - 0x6a5e), c.posted ? 1u : 0u);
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
        uint32_t handler, aborted, queued;  // queued: calls waiting already (16 fill the queue)
        bool posted;
    };
    const Case cases[] = {
        {0x10c198, 0, 0, true}, {0x10c198, 0, 16, true}, {0, 0, 0, false}, {0x10c198, 1, 0, false},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.handler + c.aborted + c.queued);
            Generator gen(21);
            game(gen);
            put(6404, c.handler);
            put(6408, 0x00ABCDEF);
            put(6412, 1);
            put(6776, c.aborted);
            cpu_write32(kModuleA6 - 0x6a5e, c.queued);
            const uint32_t end_handler = field(6396);
            call_watch::clear();
            Snapshot end = run(kTriggerHandler, 0xFB210003, 0x10, interpreted);
            ASSERT_EQ(end.fatal, "");
            // the same play's next trigger sector
            end = run(kTriggerHandler, 0xFB210004, 0x10, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), c.posted ? 1u : 0u);
            if (c.posted) { EXPECT_EQ(differs(log[0], kPost, 0xFB210003, c.handler, {0x00ABCDEF}), ""); }
            // A full queue refuses the post.
            EXPECT_EQ(cpu_read32(kModuleA6 - 0x6a5e), c.queued + (c.posted && c.queued < 16 ? 1u : 0u));
            EXPECT_EQ(field(6404), c.posted ? 0u : c.handler);
            EXPECT_EQ(field(6408), 0x00ABCDEFu);
            EXPECT_EQ(field(6412), 1u);
            EXPECT_EQ(field(6396), end_handler);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The error callback stops the sound on the audio path with the status in
// D1 as it came, then runs the exit screen, which ends the program with the
// buttons of the first click: the run ends there.
void error_stops_the_sound_and_shows_the_exit_screen() {
    in_both_modes([](bool interpreted) {
        Generator gen(31);
        game(gen);
        scene_machine::pointer_answers({{0, 10, 10}, {0, 11, 10}, {2, 12, 10}});
        call_watch::clear();
        const Snapshot end = run(kErrorHandler, 0xFB810002, 0xFFFF8000, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(differs(log[0], kSoundStop, kAudioPath, 0xFFFF8000), "");
        EXPECT_EQ(log[1].who, kExitScreen);
        EXPECT_EQ(log[2].who, kHidePointer) << "the exit screen's first step";
        const std::vector<scene_machine::SystemCall> calls = scene_machine::system_calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().code, scene_machine::kExit);
        EXPECT_EQ(calls.back().d[1], 2u) << "the buttons of the click";
        EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kGetStt, 0x59).size(), 3u);
        EXPECT_EQ(field(126), kStars) << "plane B shows the stars";
    });
}

// The abort: the stream play stopped (also when none is selected), every
// call tagged by a play neutralised, their number the result; the handler
// cleared and the play marked aborted; the other words untouched; D1 and A0
// kept.
void abort_stops_and_neutralises() {
    in_both_modes([](bool interpreted) {
        for (const bool selected : {true, false}) {
            SCOPED_TRACE(selected);
            Generator gen(41);
            game(gen);
            put(6776, 0);
            cpu_write32(kModuleA6 - 0x7f72, selected ? g(6188) : 0);
            // Queued: two calls a play tagged (0xFB...), one of another tag.
            const uint32_t tags[] = {0xFB100001, 0x12000000, 0xFB210000};
            for (uint32_t k = 0; k < 3; k++) {
                cpu_write32(scene_machine::kQueueRing + 12 * k, tags[k]);
                cpu_write32(scene_machine::kQueueRing + 12 * k + 4, 0x10F000 + k);
            }
            cpu_write32(kModuleA6 - 0x6a5e, 3);
            cpu_write32(kModuleA6 - 0x6a66, 3);
            const uint32_t argument = field(6400), trigger = field(6404), trigger_argument = field(6408);
            call_watch::clear();
            const Snapshot end = run(kAbort, 0x5555, 0x6666, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[0].who, kAbortStream);
            EXPECT_EQ(differs(log[1], kMuteCalls, 0xFB000000, 0, {0}), "");
            // The selected stream's play aborted on its path; the two play
            // calls now call nothing, the other kept.
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt).size(), selected ? 1u : 0u);
            const uint32_t nothing = catalogue::entry_of("cancelled_call_nop");
            EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), nothing);
            EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 16), 0x10F001u);
            EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 28), nothing);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 2u);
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
        bool found, start_fails;
    };
    const Case cases[] = {{true, false}, {false, true}, {false, false}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.found * 2 + c.start_fails);
            Generator gen(51);
            game(gen);
            if (!c.found) scene_machine::stream_file(g(6188), 0, {"intro"});
            if (c.start_fails) {
                cpu_write32(scene_machine::kFailCode, scene_machine::kSetStt | 0x2D << 16);  // SS_Play refused
                cpu_write32(scene_machine::kFailError, 0xF4);
            }
            constexpr uint32_t kBuffer = 0x00600000, kName = kDirectoryName, kRoutine = 0x10c3c2, kArgument = 0x00222222;
            call_watch::clear();
            const Snapshot end = run(kPlayFile, kBuffer, kName, interpreted, {g(6222), kRoutine, kArgument});
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 4u);
            EXPECT_EQ(differs(log[0], kPlayEntry, g(5956), 0, {kBuffer, 10240, 0, 0}), "");
            EXPECT_EQ(differs(log[1], kPlayRequest, g(6176), 0, {0, g(5956)}), "");
            EXPECT_EQ(differs(log[2], kPrepareStream, g(6188), kName), "");
            EXPECT_EQ(differs(log[3], kStartStream, g(6176), 1), "");
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSeek).size(), c.found ? 1u : 0u);
            EXPECT_EQ(cpu_read32(kBlock), kBuffer);
            EXPECT_EQ(cpu_read32(kBlock + 4), kRoutine);
            EXPECT_EQ(cpu_read32(kBlock + 8), kArgument);
            EXPECT_EQ(cpu_read32(kBlock + 12), g(6222));
            EXPECT_EQ(cpu_read32(kBlock + 16), kName);
            EXPECT_EQ(field(6396), kTrampoline);
            EXPECT_EQ(field(6400), kBlock);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.start_fails ? 0xFFFFFFFFu : 0u) << "the start's";
            for (const int a : {0, 1, 5}) EXPECT_EQ(end.cpu.a[a], 0xA00000u + 0x10 * a);
            EXPECT_EQ(end.cpu.a[7], kStackTop - 12);  // the caller pops its three longs
        }
    });
}

// The trampoline reads the directory into the block's stream file and
// posts the block's routine under its own tag; the routine gets the
// block's argument, not the directory's result; D0 = the post's answer (0,
// or -1 with the queue full).
void trampoline_posts_the_routine() {
    in_both_modes([](bool interpreted) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(full);
            Generator gen(61);
            game(gen);
            cpu_write32(kModuleA6 - 0x6a5e, full ? 16 : 0);
            cpu_write32(kBlock, kDirectory);
            cpu_write32(kBlock + 4, 0x10db24);
            cpu_write32(kBlock + 8, 0x00333333);
            cpu_write32(kBlock + 12, g(6256));
            cpu_write32(kBlock + 16, kDirectoryName);
            call_watch::clear();
            const Snapshot end = run(kTrampoline, 0xFB100009, kBlock, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(differs(log[0], kReadDirectory, g(6256), kDirectory), "");
            EXPECT_EQ(differs(log[1], kPost, 0xFB100009, 0x10db24, {0x00333333}), "");
            // The stream file from the directory: three six-byte items, their
            // names and the sector tables.
            EXPECT_EQ(field(6256 + 8), 3u);
            EXPECT_EQ(field(6256 + 24), kDirectory + 0x240);
            EXPECT_EQ(field(6256 + 28), kDirectory + 0x200);
            EXPECT_EQ(cpu_read16(g(6256 + 32)), 6u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), full ? 0xFFFFFFFFu : 0u);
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
    cpu_write32(kModuleA6 - 0x6a5e, gen.below(3) ? gen.below(4) : 16);
    if (gen.below(2)) cpu_write32(kModuleA6 - 0x7f72, g(6188));
    std::vector<scene_machine::PointerAnswer> clicks;
    for (uint32_t k = gen.below(3); k > 0; k--) clicks.push_back({0, 5, 5});
    clicks.push_back({1 + gen.below(3), 5, 5});
    scene_machine::pointer_answers(clicks);
}

void tag_and_status(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(0xFB000000 | gen.any() % 0x1000000);
    cpu.d[1] = static_cast<int32_t>(gen.any());
}

// The block as the directory load leaves it.
void tag_and_block(Generator& gen) {
    tag_and_status(gen);
    cpu.d[1] = static_cast<int32_t>(kBlock);
    const uint32_t block[5] = {kDirectory, gen.any(), gen.any(), g(6256), kDirectoryName};
    for (uint32_t k = 0; k < 5; k++) cpu_write32(kBlock + 4 * k, block[k]);
    directory(gen.below(5));
}

// A buffer, a name (of an entry or not), the stream file, a routine and
// its argument.
void directory_load(Generator& gen) {
    const uint32_t stacked[3] = {g(6222), gen.any(), gen.any()};
    for (int k = 2; k >= 0; k--) Generator::push(stacked[k]);
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.below(2) ? kDirectoryName : 0x10c671);
    if (cpu.d[1] == 0x10c671) Generator::put(0x10c671, "intro");
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "play_control",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kGameStateEnd},
                                             {kStars, kScratchEnd},
                                             {kDirectory, kDirectoryEnd}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
