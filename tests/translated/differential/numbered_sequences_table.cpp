// A numbered full-screen sequence as a chain of posted calls: the timer
// service armed with the fade-out, both planes faded out with the prelude
// as plane B's completion, the prelude file played with the sequence as its
// follow-up, and the sequence (or, from 8 on, the picture loader); and the
// bounds on a number outside the name table and on a field wait that keeps
// failing. Every callee but string_copy is a stand-in that logs its
// arguments and answers from a list.
#include <gtest/gtest.h>

#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace numbered_sequences_table {
namespace {

namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kStart = 0x1023de, kPrelude = 0x10246c, kFadeOut = 0x1024f0, kSchedule = 0x102570;
constexpr uint32_t kLoadPicture = 0x108782, kSceneDiscPlay = 0x1089d4, kPreludeFile = 0x10266d;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kValues = kModuleA6 - 0x8000 + 0x0B82, kNames = kModuleA6 - 0x8000 + 0x0B9E;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kNameTexts = 0x23000, kDataEnd = 0x23200;
constexpr uint32_t kEvent = 0x00010007, kAudioPath = 0x44;
constexpr uint32_t kFailed = 0xFFFFFFFF;
constexpr uint32_t kTag = 0x0A0B0C0D;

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
    cpu_write32(kGameStateCell, kGameState);
    put(8, 0x33);
    cpu_write16(kGameState + 12, a);
    put(16, 0xA0);
    put(24, 0xA1);
    put(182, kEvent);
    put(6914, kAudioPath);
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

// The timer service is armed with fade_out_for_sequence and n; its answer
// (-1 without a control block) comes back.
void schedule_arms_the_timer_service() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t answer : {0u, kFailed}) {
            Generator g(11);
            scene(g, 0);
            standins::reset({answer});
            const Snapshot end = run(kSchedule, 3, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_differs(log[0], standins::kTimerStop, field(178), kFadeOut, {3}), "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), answer);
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
            standins::reset({0, 0, 0x61, 0x62});
            const Snapshot end = run(kFadeOut, n, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 4u);
            EXPECT_EQ(call_differs(log[0], standins::kSoundStop, kAudioPath, n), "");
            EXPECT_EQ(log[1].callee, standins::kAbortPlay);
            EXPECT_EQ(call_differs(log[2], standins::kPlaneFade, kGameState + 82, 63, {0, 0, 0, 2, 2}), "");
            EXPECT_EQ(call_differs(log[3], standins::kPlaneFade, kGameState + 122, 63, {0, kPrelude, n, 2, 2}), "");
            EXPECT_EQ(text_at(kGameState + 4856), "room" + std::to_string(n) + "1");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x62u);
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
            standins::reset({0, 0, 0, 1, 0, 0x33, 0, 0, kFailed, 9, 1, 0, 0x71});
            const Snapshot end = run(kPrelude, 9, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 13u);
            EXPECT_EQ(log[0].callee, standins::kMemFillFast);
            EXPECT_EQ(log[3].callee, standins::kEventWait);
            EXPECT_EQ(log[7].callee, standins::kReleaseTables);
            for (size_t k = 8; k < 11; k++)
                EXPECT_EQ(call_differs(log[k], standins::kEventWait, kEvent, 1, {1}), "") << k;
            EXPECT_EQ(call_differs(log[11], standins::kTransparency, kGameState, 0xA0 + shown, {1, 1, 8}), "");
            EXPECT_EQ(call_differs(log[12], standins::kPlayFile, field(6432), kPreludeFile,
                                   {kGameState + 6222, kStart, 9}),
                      "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x71u);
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
            standins::reset({0x81});
            const Snapshot end = run(kStart, n, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 1u);
            if (n >= 8) {
                EXPECT_EQ(call_differs(log[0], standins::kPost, kTag, kLoadPicture, {0}), "");
            } else {
                EXPECT_EQ(call_differs(log[0], standins::kFullscreen, 0x5E0000 + n, field(4038),
                                       {field(4796), field(4792), field(162), field(4830), field(6798), field(6802),
                                        field(6798) + 2048, kSceneDiscPlay, 0}),
                          "");
            }
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x81u);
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
            standins::reset({});
            mend_reset();
            testing::internal::CaptureStderr();
            const Snapshot end = run(kFadeOut, n, interpreted);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(text_at(kGameState + 4856), "kept");
            EXPECT_NE(said.find("no scene name for it"), std::string::npos) << said;
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 4u);
            EXPECT_EQ(call_differs(log[3], standins::kPlaneFade, kGameState + 122, 63, {0, kPrelude, n, 2, 2}), "");
        }
        // Unchanged: the long after the table points at a name of its own.
        mend_use(nullptr, 0);
        Generator g(52);
        scene(g, 0);
        cpu_write32(kNames + 28, kNameTexts + 0x100);
        const std::string stray = "stray";
        for (size_t i = 0; i <= stray.size(); i++)
            cpu_write8(kNameTexts + 0x100 + static_cast<uint32_t>(i), i < stray.size() ? static_cast<uint8_t>(stray[i]) : 0);
        standins::reset({});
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
        std::vector<uint32_t> answers = {0, 0, 0, 1, 0, 0x33, 0, 0};
        answers.insert(answers.end(), 40, kFailed);
        standins::reset(answers);
        mend_reset();
        testing::internal::CaptureStderr();
        Snapshot end = run(kPrelude, 2, interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 8u + 8 + 2);
        EXPECT_EQ(log[16].callee, standins::kTransparency);
        EXPECT_EQ(log[17].callee, standins::kPlayFile);
        EXPECT_NE(said.find("play_sequence_prelude failed 8 times"), std::string::npos) << said;

        mend_use(nullptr, 0);
        answers = {0, 0, 0, 1, 0, 0x33, 0, 0};
        answers.insert(answers.end(), 11, kFailed);
        answers.push_back(1);
        scene(g, 0);
        standins::reset(answers);
        end = run(kPrelude, 2, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        log = standins::calls();
        ASSERT_EQ(log.size(), 8u + 12 + 2);
        EXPECT_EQ(log[20].callee, standins::kTransparency);
    });
}

// Plane A's set, the callees' answers mostly the field, now and then a
// failure or another value.
void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)));
    std::vector<uint32_t> answers;
    for (int k = 0; k < 30; k++) answers.push_back(g.below(5) ? 1 : (g.below(2) ? kFailed : g.any()));
    standins::reset(answers);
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
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7F00},
                     {kValues - 4, kNames + 32}},
        .ready = standins::install,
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
