// The exit pointer screen: its display programme written into the table
// sets not shown and made current at once, then a step a field until a
// pointer button ends the program with the buttons as its status; and the
// bound on a field wait that keeps failing. Every callee is a stand-in that
// logs its arguments and answers from a list (the pointer's answer is its
// buttons); the exit stand-in comes back, so the routine returns.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/screen_standins.h"

namespace differential {
namespace exit_screen_table {
namespace {

namespace standins = screen_standins;
using standins::Call;
using standins::call_differs;

constexpr uint32_t kExitScreen = 0x103746;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kRampCell = kModuleA6 - 0x8000 + 0x1E, kStarColours = kModuleA6 - 0x8000 + 0x0C56,
                   kToggleCell = kModuleA6 - 0x8000 + 0x0C66;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kVideoPath = 0x21, kEvent = 0x00010007, kPicture = 0x50000, kStars = 0x60000,
                   kRampBuffer = 0x70000;
constexpr uint32_t kFailed = 0xFFFFFFFF;

void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// Plane A shows set `a`, plane B set `b`; the tables' ids tell set and kind
// apart (FCT A 0xA0+i, LCT A 0xA8+i, FCT B 0xB0+i, LCT B 0xB8+i).
void shown(Generator& g, uint16_t a, uint16_t b, uint32_t toggle) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    for (uint32_t at = kGameState + 82; at < kGameState + 170; at += 4) cpu_write32(at, g.any());
    cpu_write32(kGameStateCell, kGameState);
    put32(8, kVideoPath);
    put16(12, a);
    put16(14, b);
    for (uint32_t i = 0; i < 2; i++) {
        put32(16 + 8 * i, 0xA0 + i);
        put32(20 + 8 * i, 0xA8 + i);
        put32(32 + 8 * i, 0xB0 + i);
        put32(36 + 8 * i, 0xB8 + i);
    }
    put32(182, kEvent);
    put32(4038, kStars);
    put32(5084, kRampBuffer);
    put32(9836, kPicture);
    cpu_write32(kRampCell, g.any());
    cpu_write32(kToggleCell, toggle);
}

Snapshot run(bool interpreted) {
    call_state(0x5A5A5A5A, 0x6B6B6B6B);
    return run_call(kExitScreen, interpreted);
}

constexpr size_t kSetUpCalls = 18;  // the calls before the first field's wait

// The set-up: every call of the display programme into the back sets, in
// order, then the sets swapped and the stars started.
void programme_goes_into_the_back_sets() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t a : {0, 1})
            for (const uint16_t b : {0, 1}) {
                SCOPED_TRACE(a * 2 + b);
                Generator g(1);
                shown(g, a, b, 0);
                std::vector<uint32_t> answers(kSetUpCalls, 0);
                answers.push_back(1);  // the field
                answers.push_back(0);  // step_all_stars
                answers.push_back(0);  // rotate_colour_ramp
                answers.push_back(1);  // button 1
                answers.push_back(0);  // the exit comes back
                standins::reset(answers);
                const Snapshot end = run(interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = standins::calls();
                ASSERT_EQ(log.size(), kSetUpCalls + 5);
                const uint32_t ka = a ? 0 : 1, kb = b ? 0 : 1;  // the sets not shown
                const uint32_t fct_a = 0xA0 + ka, lct_a = 0xA8 + ka, fct_b = 0xB0 + kb, lct_b = 0xB8 + kb;
                EXPECT_EQ(log[0].callee, standins::kHideCursor);
                EXPECT_EQ(call_differs(log[1], standins::kMemFill, kStars, 0, {0x16800}), "");
                EXPECT_EQ(call_differs(log[2], standins::kMemFill, kRampBuffer, 0, {0x60}), "");
                EXPECT_EQ(log[3].callee, standins::kBuildRamp);
                EXPECT_EQ(log[4].callee, standins::kIssueFunction16);
                EXPECT_EQ(call_differs(log[5], standins::kSignal, lct_b, 1), "");
                EXPECT_EQ(call_differs(log[6], standins::kPlaneImage, lct_a, kGameState + 82, {0, kGameState}), "");
                EXPECT_EQ(call_differs(log[7], standins::kPlaneImage, lct_b, kGameState + 122, {0, kGameState}), "");
                EXPECT_EQ(call_differs(log[8], standins::kCodingMethod, kGameState, lct_a, {3, 3}), "");
                EXPECT_EQ(call_differs(log[9], standins::kPlaneOrder, 0, fct_a), "");
                EXPECT_EQ(call_differs(log[10], standins::kDisplayParams, kGameState, fct_a, {1}), "");
                EXPECT_EQ(call_differs(log[11], standins::kPlaneWeight, lct_a, 0, {63, kGameState}), "");
                EXPECT_EQ(call_differs(log[12], standins::kPlaneWeight, lct_b, 1, {63, kGameState}), "");
                EXPECT_EQ(call_differs(log[13], standins::kTransparency, kGameState, fct_a, {1, 1, 8}), "");
                EXPECT_EQ(call_differs(log[14], standins::kLoadPalette, kVideoPath, fct_a, {fct_b, 0, 32, kRampBuffer}),
                          "");
                EXPECT_EQ(call_differs(log[15], standins::kLoadPalette, kVideoPath, fct_a,
                                       {fct_b, 128, 5, kStarColours}),
                          "");
                EXPECT_EQ(call_differs(log[16], standins::kSwapSets, kGameState, log[16].d1), "");
                EXPECT_EQ(log[17].callee, standins::kInitStars);
                EXPECT_EQ(call_differs(log[18], standins::kEventWait, kEvent, 1, {1}), "");
                EXPECT_EQ(cpu_read32(kRampCell), kRampBuffer);
                EXPECT_EQ(field(86), kPicture);
                EXPECT_EQ(field(126), kStars);
                EXPECT_EQ(field(90), 0u);
                EXPECT_EQ(field(130), 0u);
            }
    });
}

// What the loop does after the set-up, field by field, given the answers
// of the waits and the pointer: the callees of the loop, from the first
// wait to the exit.
struct Field {
    uint32_t wait, buttons;
};

std::vector<uint32_t> loop_callees(const std::vector<Call>& log) {
    std::vector<uint32_t> order;
    for (size_t k = kSetUpCalls; k < log.size(); k++) order.push_back(log[k].callee);
    return order;
}

std::vector<uint32_t> answers_for(const std::vector<Field>& fields, uint32_t toggle) {
    std::vector<uint32_t> answers(kSetUpCalls, 0);
    for (const Field& f : fields) {
        answers.push_back(f.wait);
        if (f.wait != 1) continue;
        answers.push_back(0);  // step_all_stars
        if (toggle == 0) answers.push_back(0);
        toggle = toggle == 0 ? 1 : 0;
        answers.push_back(f.buttons);
    }
    answers.push_back(0);  // the exit
    return answers;
}

// The ramp turns on every second accepted field (from the first when the
// toggle starts at 0, from the second otherwise); a wait that fails neither
// moves the stars nor reads the pointer; buttons 1, 2 or both end the
// program with 1, 2 or 3; other bits of the buttons long do not.
void loop_steps_once_a_field() {
    using standins::kEventWait;
    using standins::kExit;
    using standins::kPointer;
    using standins::kRotateRamp;
    using standins::kStepStars;
    struct Case {
        const char* name;
        uint32_t toggle;
        std::vector<Field> fields;
        std::vector<uint32_t> callees;
        uint32_t status;
    };
    const std::vector<Case> cases = {
        {"toggle 0", 0, {{1, 0}, {1, 0}, {1, 1}},
         {kEventWait, kStepStars, kRotateRamp, kPointer, kEventWait, kStepStars, kPointer, kEventWait, kStepStars,
          kRotateRamp, kPointer, kExit},
         1},
        {"toggle set", 5, {{1, 0}, {1, 2}},
         {kEventWait, kStepStars, kPointer, kEventWait, kStepStars, kRotateRamp, kPointer, kExit},
         2},
        {"failed waits", 1, {{kFailed, 0}, {0, 0}, {1, 3}}, {kEventWait, kEventWait, kEventWait, kStepStars, kPointer, kExit},
         3},
        {"other bits", 1, {{1, 0xFFFC}, {1, 0x102}},
         {kEventWait, kStepStars, kPointer, kEventWait, kStepStars, kRotateRamp, kPointer, kExit},
         2},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(2);
            shown(g, 0, 1, c.toggle);
            standins::reset(answers_for(c.fields, c.toggle));
            const Snapshot end = run(interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            EXPECT_EQ(loop_callees(log), c.callees);
            EXPECT_EQ(log.back().d0, c.status);
            uint32_t toggle = c.toggle;
            for (const Field& f : c.fields)
                if (f.wait == 1) toggle = toggle == 0 ? 1 : 0;
            EXPECT_EQ(cpu_read32(kToggleCell), toggle);
            // D1, A0 and A1 come back when the exit does.
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x6B6B6B6Bu);
        }
    });
}

// A field wait that fails every time: after eight failures in a row the
// screen takes its step, and the log says so; a wait that fails a few
// times and then succeeds is left alone. Without the change the wait goes
// on failing.
void failing_field_wait_is_bounded() {
    in_both_modes([](bool interpreted) {
        Generator g(3);
        shown(g, 1, 1, 1);
        std::vector<uint32_t> answers(kSetUpCalls, 0);
        for (int k = 0; k < 8; k++) answers.push_back(kFailed);
        answers.push_back(0);  // step_all_stars
        answers.push_back(1);  // button 1
        answers.push_back(0);  // the exit
        standins::reset(answers);
        mend_reset();  // the change logs once per run: each mode is a run here
        testing::internal::CaptureStderr();
        Snapshot end = run(interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), kSetUpCalls + 11);
        for (size_t k = 0; k < 8; k++) EXPECT_EQ(log[kSetUpCalls + k].callee, standins::kEventWait) << k;
        EXPECT_EQ(log[kSetUpCalls + 8].callee, standins::kStepStars);
        EXPECT_NE(said.find("the step goes on without it"), std::string::npos) << said;

        // Seven failures and the field: the field's own answer.
        answers.assign(kSetUpCalls, 0);
        for (int k = 0; k < 7; k++) answers.push_back(kFailed);
        answers.insert(answers.end(), {1, 0, 1, 0});
        shown(g, 1, 1, 1);
        standins::reset(answers);
        end = run(interpreted);
        ASSERT_EQ(end.fatal, "");
        log = standins::calls();
        ASSERT_EQ(log.size(), kSetUpCalls + 11);
        EXPECT_EQ(log[kSetUpCalls + 7].callee, standins::kEventWait);
        EXPECT_EQ(log[kSetUpCalls + 8].callee, standins::kStepStars);

        // The game's own loop: eleven failures, then the field.
        mend_use(nullptr, 0);
        answers.assign(kSetUpCalls, 0);
        for (int k = 0; k < 11; k++) answers.push_back(kFailed);
        answers.insert(answers.end(), {1, 0, 1, 0});
        shown(g, 1, 1, 1);
        standins::reset(answers);
        end = run(interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        log = standins::calls();
        ASSERT_EQ(log.size(), kSetUpCalls + 15);
        EXPECT_EQ(log[kSetUpCalls + 11].callee, standins::kEventWait);
        EXPECT_EQ(log[kSetUpCalls + 12].callee, standins::kStepStars);
    });
}

// The sets and the toggle at random; the waits mostly the field, now and
// then a failure or another value; the buttons mostly clear, so that a run
// takes a few fields, and a button at the end.
void state(const Routine&, const Round&, Generator& g) {
    shown(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)), g.below(2) ? 0 : g.any());
    std::vector<uint32_t> answers(kSetUpCalls, 0);
    const int fields = static_cast<int>(1 + g.below(5));
    for (int k = 0; k < fields; k++) {
        switch (g.below(5)) {
            case 0: answers.push_back(kFailed); continue;
            case 1: answers.push_back(g.below(2) ? 0 : g.any()); continue;
            default: answers.push_back(1);
        }
        answers.push_back(0);
        answers.push_back(0);
        answers.push_back(g.below(4) ? g.any() & ~3u : g.any());
    }
    for (int k = 0; k < 60; k++) answers.push_back(1 + g.below(3));  // every answer ends it from here
    standins::reset(answers);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "exit_screen",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kGameStateEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x6400}},
        .ready = standins::install,
        .state = state,
        .routines = {{"run_exit_pointer_screen", kExitScreen}},
        .rounds = 40,
        .sweep_rounds = 2,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"ProgrammeGoesIntoTheBackSets", programme_goes_into_the_back_sets},
                  {"LoopStepsOnceAField", loop_steps_once_a_field},
                  {"FailingFieldWaitIsBounded", failing_field_wait_is_bounded}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace exit_screen_table
}  // namespace differential
