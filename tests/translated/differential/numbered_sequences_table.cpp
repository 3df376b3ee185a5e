// A numbered full-screen sequence as a chain of posted calls: the timer
// service armed with the fade-out, both planes faded out with the prelude
// as plane B's completion, the prelude file played with the sequence as its
// follow-up, and the sequence (or, from 8 on, the picture loader); and the
// bounds on a number outside the name table and on a field wait that keeps
// failing. The callees run as they are (the timer service's object, the
// play library on the prelude's stream file, the full-screen sequence's
// display and play); the table watches their calls, and the kernel answers
// the field waits.
#include <gtest/gtest.h>

#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace numbered_sequences_table {
namespace {

using call_watch::differs;

constexpr uint32_t kStart = 0x1023de, kPrelude = 0x10246c, kFadeOut = 0x1024f0, kSchedule = 0x102570;
constexpr uint32_t kLoadPicture = 0x108782, kSceneDiscPlay = 0x1089d4, kPreludeFile = 0x10266d;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kValues = kModuleA6 - 0x8000 + 0x0B82, kNames = kModuleA6 - 0x8000 + 0x0B9E;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kNameTexts = 0x23000, kDataEnd = 0x23200;
constexpr uint32_t kEvent = 0x00010007, kAudioPath = 0x44;
constexpr uint32_t kFailed = scene_machine::kWaitFails;
constexpr uint32_t kTag = 0x0A0B0C0D;
// The timer service's control block (its object list empty), and the
// buffers the routines fill or hand on: both pictures, the sequence's.
constexpr uint32_t kTimer = 0x22800;
constexpr uint32_t kPictureA = 0x60000, kPictureB = kPictureA + 0x16800, kBuffers = kPictureB + 0x16800,
                   kBuffersEnd = kBuffers + 0x1000;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kMemFillFast = 1,
    kCancelCalls,
    kEventWait,
    kTransparency,
    kServiceEnter,
    kWriteLctInstr,
    kReleaseTables,
    kPlayFile,
    kSoundStop,
    kAbortPlay,
    kPlaneFade,
    kTimerStop,
    kPost,
    kFullscreen,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("mem_fill_fast"), catalogue::entry_of("cancel_deferred_calls"),
         catalogue::entry_of("sys_ev_wait"), catalogue::entry_of("write_transparency_instr"),
         catalogue::entry_of("video_service_enter"), catalogue::entry_of("drv_dc_write_lct_instr"),
         catalogue::entry_of("release_actor_tables"), catalogue::entry_of("play_disc_file_with_handler"),
         catalogue::entry_of("drv_sm_stop"), catalogue::entry_of("abort_current_play"),
         catalogue::entry_of("start_plane_fade"), catalogue::entry_of("timer_service_stop"),
         catalogue::entry_of("post_deferred_call"), catalogue::entry_of("run_fullscreen_sequence")},
        error);
}

std::vector<call_watch::Call> run_watched(uint32_t entry, uint32_t n, bool interpreted, Snapshot& end);

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

std::string text_at(uint32_t at) {
    std::string s;
    for (uint32_t n = 0; n < 40; n++) {
        const char c = static_cast<char>(cpu_read8(at + n));
        if (!c) break;
        s += c;
    }
    return s;
}

// The longs the chain passes on, random; plane A's table set `a`; the
// tables of sequence values 0x5E0001.. and of scene names "roomN1".."roomN7"
// in place (the long before and after each table random, as the data
// around them is); the kept name "kept".
void scene(Generator& g, uint16_t a) {
    for (uint32_t at = kGameState; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    scene_machine::make(kGameState);
    put(8, 0x33);
    cpu_write16(kGameState + 12, a);
    put(16, 0xA0);
    put(24, 0xA1);
    put(182, kEvent);
    put(6914, kAudioPath);
    // The buffers the display and the sequence take, in memory the table
    // watches; the timer's control block with no objects.
    put(162, kPictureA);
    put(166, kPictureB);
    const uint32_t buffer_fields[] = {4038, 4796, 4792, 4830, 6798, 6802, 6432};
    for (uint32_t k = 0; k < 7; k++) put(buffer_fields[k], kBuffers + 0x200 * k);
    cpu_fill_memory(kTimer, 0, 0x80);
    put(178, kTimer);
    // No actors hold objects of the list: the scene has none of its own,
    // the eight slots at +9124 none.
    cpu_write16(kGameState + 6796, 0);
    for (uint32_t k = 0; k < 8; k++) put(9124 + 54 * k + 12, 0);
    Generator::put(kPreludeFile, "pre");  // the module's string
    scene_machine::stream_file(kGameState + 6188, 0, {"sdir1", "pre"});
    cpu_write32(scene_machine::kEventValue, 1);  // the fields arrive
    for (uint32_t k = 0; k < 7; k++) {
        cpu_write32(kValues + 4 * k, 0x5E0001 + k);
        const uint32_t text = kNameTexts + 16 * k;
        const std::string name = "room" + std::to_string(k + 1) + "1";
        for (size_t n = 0; n <= name.size(); n++)
            cpu_write8(text + static_cast<uint32_t>(n), n < name.size() ? static_cast<uint8_t>(name[n]) : 0);
        cpu_write32(kNames + 4 * k, text);
    }
    const std::string kept = "kept";
    for (size_t n = 0; n <= kept.size(); n++)
        cpu_write8(kGameState + 4856 + static_cast<uint32_t>(n), n < kept.size() ? static_cast<uint8_t>(kept[n]) : 0);
}

Snapshot run(uint32_t entry, uint32_t n, bool interpreted) {
    call_state(kTag, n);
    return run_call(entry, interpreted);
}

std::vector<call_watch::Call> run_watched(uint32_t entry, uint32_t n, bool interpreted, Snapshot& end) {
    call_watch::clear();
    end = run(entry, n, interpreted);
    return call_watch::calls();
}

// The timer service is armed with fade_out_for_sequence and n; its answer
// (-1 without a control block) comes back.
void schedule_arms_the_timer_service() {
    in_both_modes([](bool interpreted) {
        for (const bool block : {true, false}) {
            Generator g(11);
            scene(g, 0);
            if (!block) put(178, 0);
            Snapshot end;
            const std::vector<call_watch::Call> log = run_watched(kSchedule, 3, interpreted, end);
            ASSERT_EQ(end.fatal, "");
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(differs(log[0], kTimerStop, field(178), kFadeOut, {3}), "");
            if (block) {
                EXPECT_EQ(cpu_read16(kTimer), 2u) << "the stop requested";
                EXPECT_EQ(cpu_read32(kTimer + 62), kFadeOut);
                EXPECT_EQ(cpu_read32(kTimer + 66), 3u);
            }
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), block ? 0u : kFailed);
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(end.cpu.d[5], 0x5011);
        }
    });
}

// Sound and play stopped, the name of the scene after sequence n kept at
// +4856 (n = 1 the first entry, n = 7 the seventh), both planes faded from
// 63 to 0 by 2, plane B's fade running play_sequence_prelude with n.
void fade_out_keeps_the_scene_name() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t n : {1u, 4u, 7u}) {
            SCOPED_TRACE(n);
            Generator g(20 + n);
            scene(g, 0);
            Snapshot end;
            const std::vector<call_watch::Call> log = run_watched(kFadeOut, n, interpreted, end);
            ASSERT_EQ(end.fatal, "");
            ASSERT_EQ(log.size(), 8u);
            EXPECT_EQ(differs(log[0], kSoundStop, kAudioPath, n), "");
            EXPECT_EQ(log[1].who, kAbortPlay);
            EXPECT_EQ(differs(log[2], kPlaneFade, kGameState + 82, 63, {0, 0, 0, 2, 2}), "");
            EXPECT_EQ(log[3].who, kServiceEnter) << "the fade's start weight";
            EXPECT_EQ(differs(log[4], kWriteLctInstr, 0x33, 0x21 + 0u, {40, 3, 0xDB00003F}), "");
            EXPECT_EQ(differs(log[5], kPlaneFade, kGameState + 122, 63, {0, kPrelude, n, 2, 2}), "");
            EXPECT_EQ(log[6].who, kServiceEnter);
            EXPECT_EQ(log[7].who, kWriteLctInstr);
            EXPECT_EQ(text_at(kGameState + 4856), "room" + std::to_string(n) + "1");
            EXPECT_EQ(field(72), kPrelude);
            EXPECT_EQ(field(76), n);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kGameState) << "the second fade's";
        }
    });
}

// The display blanked (its own field wait inside), then the prelude's own
// field wait (two failures first), the transparency 0xC1800801 and the
// prelude file played into the buffer at +6432 with the stream record
// +6222 and start_numbered_sequence with n as its follow-up.
void prelude_plays_after_a_field() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t shown : {0, 1}) {
            Generator g(31 + shown);
            scene(g, shown);
            cpu_fill_memory(kPictureA, 0x5A, 0x16800 * 2 + 4);
            scene_machine::wait_answers({1, kFailed, 9, 1});
            Snapshot end;
            const std::vector<call_watch::Call> log = run_watched(kPrelude, 9, interpreted, end);
            ASSERT_EQ(end.fatal, "");
            ASSERT_EQ(log.size(), 15u);
            // The display blanked: both pictures filled with colour 4, the
            // queue emptied, a field, plane A transparent (with its bracket)
            // and shown from its first line, the actor tables released.
            EXPECT_EQ(differs(log[0], kMemFillFast, kPictureA, 4, {0x16800}), "");
            EXPECT_EQ(differs(log[1], kMemFillFast, kPictureB, 4, {0x16800}), "");
            EXPECT_EQ(log[2].who, kCancelCalls);
            EXPECT_EQ(log[3].who, kEventWait);
            EXPECT_EQ(log[4].who, kTransparency);
            EXPECT_EQ(log[5].who, kServiceEnter);
            EXPECT_EQ(log[6].who, kServiceEnter);
            EXPECT_EQ(log[7].who, kWriteLctInstr);
            EXPECT_EQ(log[8].who, kReleaseTables);
            for (size_t k = 9; k < 12; k++) EXPECT_EQ(differs(log[k], kEventWait, kEvent, 1, {1}), "") << k;
            EXPECT_EQ(differs(log[12], kTransparency, kGameState, 0xA0 + shown, {1, 1, 8}), "");
            EXPECT_EQ(log[13].who, kServiceEnter);
            EXPECT_EQ(differs(log[14], kPlayFile, field(6432), kPreludeFile, {kGameState + 6222, kStart, 9}), "");
            EXPECT_EQ(cpu_read32(kPictureA), 0x04040404u);
            EXPECT_EQ(cpu_read32(kPictureB + 0x16800 - 4), 0x04040404u);
            EXPECT_EQ(cpu_read32(kPictureB + 0x16800), 0x5A5A5A5Au) << "nothing past the second picture";
            // The prelude's play: "pre", the first file's second item.
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSeek).size(), 1u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u) << "the play started";
        }
    });
}

// Sequence n runs with its value (n = 1 the first, 7 the seventh) and the
// nine stated arguments, completion start_disc_play_for_scene with 0; from
// 8 on the picture loader is posted instead, with the tag received.
void sequence_or_picture_loader() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t n : {1u, 7u, 8u, 0x7FFFFFFFu}) {
            SCOPED_TRACE(n);
            Generator g(41);
            scene(g, 0);
            Snapshot end;
            const std::vector<call_watch::Call> log = run_watched(kStart, n, interpreted, end);
            ASSERT_EQ(end.fatal, "");
            ASSERT_GE(log.size(), 1u);
            if (n >= 8) {
                ASSERT_EQ(log.size(), 1u);
                EXPECT_EQ(differs(log[0], kPost, kTag, kLoadPicture, {0}), "");
                EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), kLoadPicture);
                EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u) << "the post's";
            } else {
                EXPECT_EQ(differs(log[0], kFullscreen, 0x5E0000 + n, field(4038),
                                  {field(4796), field(4792), field(162), field(4830), field(6798), field(6802),
                                   field(6798) + 2048}),
                          "");
                // The sequence's first play was started (its entry is not in
                // the file, which the start does not look at): D0 its 0.
                EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), 1u);
                EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
            }
            EXPECT_EQ(end.cpu.d[5], 0x5011);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// A number outside 1-7 would copy a name through the long before or after
// the table: the copy is left out, the kept name stays, the log says so and
// the fades run as for any number (the prelude gets the number unchanged).
// Without the change the copy reads whatever the table's neighbour points
// at.
void number_outside_the_name_table() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t n : {0u, 8u, 12u, 0x80000000u}) {
            SCOPED_TRACE(n);
            Generator g(51);
            scene(g, 0);
            mend_reset();
            testing::internal::CaptureStderr();
            Snapshot end;
            const std::vector<call_watch::Call> log = run_watched(kFadeOut, n, interpreted, end);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(text_at(kGameState + 4856), "kept");
            EXPECT_NE(said.find("no scene name for it"), std::string::npos) << said;
            ASSERT_EQ(log.size(), 8u);
            EXPECT_EQ(differs(log[5], kPlaneFade, kGameState + 122, 63, {0, kPrelude, n, 2, 2}), "");
        }
        // Unchanged: the long after the table points at a name of its own.
        mend_use(nullptr, 0);
        Generator g(52);
        scene(g, 0);
        cpu_write32(kNames + 28, kNameTexts + 0x100);
        const std::string stray = "stray";
        for (size_t i = 0; i <= stray.size(); i++)
            cpu_write8(kNameTexts + 0x100 + static_cast<uint32_t>(i), i < stray.size() ? static_cast<uint8_t>(stray[i]) : 0);
        const Snapshot end = run(kFadeOut, 8, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(text_at(kGameState + 4856), "stray");
    });
}

// A field wait of the prelude that fails every time: after eight failures
// in a row the prelude goes on without its field and the log says so.
// Without the change the wait goes on failing.
void failing_field_wait_is_bounded() {
    in_both_modes([](bool interpreted) {
        Generator g(61);
        scene(g, 0);
        std::vector<uint32_t> answers = {1};  // the blanking's field
        answers.insert(answers.end(), 40, kFailed);
        scene_machine::wait_answers(answers);
        mend_reset();
        testing::internal::CaptureStderr();
        Snapshot end;
        std::vector<call_watch::Call> log = run_watched(kPrelude, 2, interpreted, end);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        ASSERT_EQ(log.size(), 9u + 8 + 3);
        for (size_t k = 9; k < 17; k++) EXPECT_EQ(log[k].who, kEventWait) << k;
        EXPECT_EQ(log[17].who, kTransparency);
        EXPECT_EQ(log[19].who, kPlayFile);
        EXPECT_NE(said.find("play_sequence_prelude failed 8 times"), std::string::npos) << said;

        mend_use(nullptr, 0);
        answers = {1};
        answers.insert(answers.end(), 11, kFailed);
        answers.push_back(1);
        scene(g, 0);
        scene_machine::wait_answers(answers);
        log = run_watched(kPrelude, 2, interpreted, end);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        ASSERT_EQ(log.size(), 9u + 12 + 3);
        EXPECT_EQ(log[21].who, kTransparency);
    });
}

// Plane A's set, the callees' answers mostly the field, now and then a
// failure or another value.
void state(const Routine& r, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)));
    std::vector<uint32_t> answers;
    for (int k = 0; k < 30; k++) answers.push_back(g.below(5) ? 1 : (g.below(2) ? kFailed : g.any() & 0x7FFFFFFF));
    scene_machine::wait_answers(answers);
    if (r.entry == kSchedule && g.below(4) == 0) put(178, 0);  // no control block: the arming fails
}

// The tag random; n mostly 1-7, now and then 0, 8 or above, or negative.
void tag_and_number(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    switch (g.below(6)) {
        case 0: cpu.d[1] = static_cast<int32_t>(g.below(3) ? g.below(20) : g.any()); break;
        default: cpu.d[1] = static_cast<int32_t>(1 + g.below(7));
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "numbered_sequences",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kDataEnd},
                                             {kPictureA, kBuffersEnd}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"start_numbered_sequence", kStart, tag_and_number},
                     {"play_sequence_prelude", kPrelude, tag_and_number},
                     {"fade_out_for_sequence", kFadeOut, tag_and_number},
                     {"schedule_sequence", kSchedule, tag_and_number}},
        .rounds = 15,
        .sweep_rounds = 2,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"ScheduleArmsTheTimerService", schedule_arms_the_timer_service},
                  {"FadeOutKeepsTheSceneName", fade_out_keeps_the_scene_name},
                  {"PreludePlaysAfterAField", prelude_plays_after_a_field},
                  {"SequenceOrPictureLoader", sequence_or_picture_loader},
                  {"NumberOutsideTheNameTable", number_outside_the_name_table},
                  {"FailingFieldWaitIsBounded", failing_field_wait_is_bounded}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace numbered_sequences_table
}  // namespace differential
