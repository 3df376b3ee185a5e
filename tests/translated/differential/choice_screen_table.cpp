// The choice screen: the picture's play with setup_choice_screen as its
// handler, the screen's set-up over a fresh star field, and the run a field
// that fades both planes in, counts the fields and fades out to the scene's
// disc play or, on a pointer button, to the saved-game screen; and the
// bound on a field wait that keeps failing. Every callee is a stand-in that
// logs its arguments and answers from a list (the pointer's answer is its
// buttons).
#include <gtest/gtest.h>

#include <algorithm>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/screen_standins.h"

namespace differential {
namespace choice_screen_table {
namespace {

namespace standins = screen_standins;
using standins::Call;
using standins::call_differs;

constexpr uint32_t kRun = 0x103a46, kSetUp = 0x103bd0, kPictures = 0x103db2;
constexpr uint32_t kSavedGameScreen = 0x108952, kDiscPlayForScene = 0x1089d4, kEntryName = 0x103eda;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kStarColours = kModuleA6 - 0x8000 + 0x0C56, kPlayFlags = kModuleA6 - 0x8000 + 0x11BA;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kVideoPath = 0x21, kEvent = 0x00010007, kPlaneBuffer0 = 0x50000, kStars = 0x60000,
                   kColours = 0x70000;
constexpr uint32_t kTag = 0x0D0E0F10;
constexpr uint32_t kFailed = 0xFFFFFFFF;

void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
int16_t word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kGameState + offset)); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// Plane A shows set `a`, plane B set `b` (table ids as in the exit screen's
// table: FCT A 0xA0+i, LCT A 0xA8+i, FCT B 0xB0+i, LCT B 0xB8+i); the
// contexts random.
void screen(Generator& g, uint16_t a, uint16_t b) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    for (uint32_t at = kGameState + 82; at < kGameState + 162; at += 4) cpu_write32(at, g.any());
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
    put32(162, kPlaneBuffer0);
    put32(182, kEvent);
    put32(4038, kStars);
    put32(4830, kColours);
    put32(6396, g.any());
    put32(6400, g.any());
    cpu_write16(kPlayFlags, 0xFFFF);
}

uint32_t fct_a() { return field(16 + 8 * cpu_read16(kGameState + 12)); }
uint32_t lct_a() { return field(20 + 8 * cpu_read16(kGameState + 12)); }
uint32_t fct_b() { return field(32 + 8 * cpu_read16(kGameState + 14)); }
uint32_t lct_b() { return field(36 + 8 * cpu_read16(kGameState + 14)); }

Snapshot run(uint32_t entry, bool interpreted, uint32_t argument = 0) {
    call_state(kTag, argument);
    return run_call(entry, interpreted);
}

// Both entries of the play get the link it was posted with; the queue is
// emptied, the play handler set, the option bits cleared and both planes
// darkened in the current tables.
void pictures_play_with_the_set_up_as_handler() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t set : {0, 1}) {
            Generator g(1);
            screen(g, set, 1 - set);
            put16(100, 63);
            put16(140, 63);
            standins::reset();
            const Snapshot end = run(kPictures, interpreted, 1);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 10u);
            EXPECT_EQ(log[0].callee, standins::kIssueFunction16);
            EXPECT_EQ(call_differs(log[1], standins::kPlayEntry, kGameState + 5648, 1, {kPlaneBuffer0, 94080, 0, 0}), "");
            EXPECT_EQ(call_differs(log[2], standins::kPlayEntry, kGameState + 5956, 1, {kColours, 2048, 0, 0}), "");
            EXPECT_EQ(call_differs(log[3], standins::kPlayRequest, kGameState + 6176, kGameState + 5648,
                                   {0, kGameState + 5956}),
                      "");
            EXPECT_EQ(log[4].callee, standins::kAbortPlay);
            EXPECT_EQ(call_differs(log[5], standins::kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
            EXPECT_EQ(call_differs(log[6], standins::kPrepareStream, kGameState + 6188, kEntryName), "");
            EXPECT_EQ(call_differs(log[7], standins::kStartStream, kGameState + 6176, 1), "");
            EXPECT_EQ(call_differs(log[8], standins::kPlaneWeight, lct_b(), 1, {0, kGameState}), "");
            EXPECT_EQ(call_differs(log[9], standins::kPlaneWeight, lct_a(), 0, {0, kGameState}), "");
            EXPECT_EQ(field(6396), kSetUp);
            EXPECT_EQ(field(6400), 0u);
            EXPECT_EQ(cpu_read16(kPlayFlags), 0xFEBFu);
            EXPECT_EQ(word(100), 0);
            EXPECT_EQ(word(140), 0);
        }
    });
}

// The set-up writes the current tables, loads the picture's 128 colours
// (past the buffer's header) and the five star colours, starts the stars
// fading in and posts the run with its own tag. Plane B's transparent
// colour is left as it was.
void set_up_shows_the_picture_over_the_stars() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t set : {0, 1}) {
            Generator g(2);
            screen(g, set, set);
            put32(9980, 1);
            put32(9988, 777);
            const uint32_t plane_b_key = field(130);
            standins::reset();
            const Snapshot end = run(kSetUp, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 11u);
            EXPECT_EQ(call_differs(log[0], standins::kMemFill, kStars, 0, {0x16800}), "");
            EXPECT_EQ(call_differs(log[1], standins::kSignal, lct_b(), 1), "");
            EXPECT_EQ(call_differs(log[2], standins::kPlaneImage, lct_a(), kGameState + 82, {0, kGameState}), "");
            EXPECT_EQ(call_differs(log[3], standins::kPlaneImage, lct_b(), kGameState + 122, {0, kGameState}), "");
            EXPECT_EQ(call_differs(log[4], standins::kCodingMethod, kGameState, lct_a(), {3, 3}), "");
            EXPECT_EQ(call_differs(log[5], standins::kPlaneOrder, 0, fct_a()), "");
            EXPECT_EQ(call_differs(log[6], standins::kTransparency, kGameState, fct_a(), {1, 1, 8}), "");
            EXPECT_EQ(call_differs(log[7], standins::kLoadPalette, kVideoPath, fct_a(), {fct_b(), 0, 128, kColours + 4}),
                      "");
            EXPECT_EQ(call_differs(log[8], standins::kLoadPalette, kVideoPath, fct_a(), {fct_b(), 128, 5, kStarColours}),
                      "");
            EXPECT_EQ(log[9].callee, standins::kInitStars);
            EXPECT_EQ(call_differs(log[10], standins::kPost, kTag, kRun, {0}), "");
            EXPECT_EQ(field(86), kPlaneBuffer0);
            EXPECT_EQ(field(126), kStars);
            EXPECT_EQ(field(90), 0u);
            EXPECT_EQ(field(130), plane_b_key);
            EXPECT_EQ(field(9984), 1u);
            EXPECT_EQ(field(9980), 0u);
            EXPECT_EQ(field(9988), 0u);
        }
    });
}

// One run with the pointer's `buttons` and the field at once: what it
// posted (0 when nothing).
uint32_t one_run(bool interpreted, uint32_t buttons, std::vector<Call>& log) {
    standins::reset({buttons, 1});
    const Snapshot end = run(kRun, interpreted);
    EXPECT_EQ(end.fatal, "");
    log = standins::calls();
    for (const Call& c : log)
        if (c.callee == standins::kPost) {
            EXPECT_EQ(c.d0, kTag);
            EXPECT_EQ(c.stack[0], 0u);
            return c.d1;
        }
    return 0;
}

// Without a button: runs 1-63 fade in (the flag clears in run 63), runs
// 64-450 only move the stars, run 451 starts the fade-out, runs 452-514
// lower the weights, and run 514 posts the scene's disc play instead of
// moving the stars and counting.
void times_out_after_450_fields() {
    in_both_modes([](bool interpreted) {
        Generator g(3);
        screen(g, 0, 1);
        put16(100, 0);
        put16(140, 0);
        put32(9984, 1);
        for (int n = 1; n <= 514; n++) {
            SCOPED_TRACE(n);
            std::vector<Call> log;
            const uint32_t posted = one_run(interpreted, 0, log);
            const int expected = n <= 63 ? n : n <= 451 ? 63 : 63 - (n - 451);
            ASSERT_EQ(word(100), expected);
            ASSERT_EQ(word(140), expected);
            ASSERT_EQ(field(9984), n < 63 ? 1u : 0u);
            ASSERT_EQ(field(9980), n < 451 ? 0u : 1u);
            const bool writes = n <= 63 || n >= 452;
            ASSERT_EQ(std::count_if(log.begin(), log.end(), [](const Call& c) { return c.callee == standins::kPlaneWeight; }),
                      writes ? 2 : 0);
            if (n == 514) {
                EXPECT_EQ(posted, kDiscPlayForScene);
                EXPECT_EQ(field(9988), 513u);
                EXPECT_EQ(log[log.size() - 2].callee, standins::kPlaneWeight);
                continue;
            }
            ASSERT_EQ(posted, kRun);
            ASSERT_EQ(field(9988), static_cast<uint32_t>(n));
            ASSERT_EQ(log[log.size() - 2].callee, standins::kStepStars);
        }
    });
}

// A button in any state fades both planes out by 3 from their weights,
// the second fade's end running the saved-game screen with 1; nothing is
// posted and the field is not awaited.
void button_fades_out_to_the_saved_game_screen() {
    struct Case {
        const char* name;
        uint16_t weight;
        uint32_t fading_in, fading_out, buttons;
    };
    const Case cases[] = {{"held at the first run", 0, 1, 0, 1},
                          {"while shown", 63, 0, 0, 2},
                          {"during the fade-out", 20, 0, 1, 3}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(4);
            screen(g, 1, 0);
            put16(100, c.weight);
            put16(140, c.weight);
            put32(9984, c.fading_in);
            put32(9980, c.fading_out);
            put32(9988, 460);
            std::vector<Call> log;
            EXPECT_EQ(one_run(interpreted, c.buttons, log), 0u);
            ASSERT_EQ(log.size(), 3u);
            EXPECT_EQ(log[0].callee, standins::kPointer);
            EXPECT_EQ(call_differs(log[1], standins::kPlaneFade, kGameState + 122, c.weight, {0, 0, 0, 2, 3}), "");
            EXPECT_EQ(call_differs(log[2], standins::kPlaneFade, kGameState + 82, c.weight,
                                   {0, kSavedGameScreen, 1, 2, 3}),
                      "");
            EXPECT_EQ(word(100), c.weight);
            EXPECT_EQ(field(9988), 460u);
        }
    });
}

// A field wait that fails every time: after eight failures in a row the
// run goes on and posts itself, and the log says so; without the change
// the game's loop waits on until the field comes.
void failing_field_wait_is_bounded() {
    in_both_modes([](bool interpreted) {
        Generator g(5);
        screen(g, 0, 0);
        std::vector<uint32_t> answers = {0};
        for (int k = 0; k < 8; k++) answers.push_back(kFailed);
        standins::reset(answers);
        mend_reset();  // the change logs once per run: each mode is a run here
        testing::internal::CaptureStderr();
        Snapshot end = run(kRun, interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 11u);
        for (size_t k = 1; k <= 8; k++) EXPECT_EQ(call_differs(log[k], standins::kEventWait, kEvent, 1, {1}), "") << k;
        EXPECT_EQ(log[9].callee, standins::kStepStars);
        EXPECT_EQ(call_differs(log[10], standins::kPost, kTag, kRun, {0}), "");
        EXPECT_NE(said.find("the step goes on without it"), std::string::npos) << said;

        mend_use(nullptr, 0);
        answers = {0};
        for (int k = 0; k < 11; k++) answers.push_back(kFailed);
        answers.push_back(1);
        screen(g, 0, 0);
        standins::reset(answers);
        end = run(kRun, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        log = standins::calls();
        ASSERT_EQ(log.size(), 15u);
        EXPECT_EQ(log[12].callee, standins::kEventWait);
        EXPECT_EQ(log[13].callee, standins::kStepStars);
    });
}

// Weights, flags and the counter near their turning points; the buttons
// mostly clear, the waits mostly the field.
void state(const Routine&, const Round&, Generator& g) {
    screen(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)));
    const uint16_t weights[] = {0, 1, 2, 62, 63, static_cast<uint16_t>(g.below(64))};
    put16(100, weights[g.below(6)]);
    put16(140, g.below(4) ? word(100) : weights[g.below(6)]);
    put32(9984, g.below(2));
    put32(9980, g.below(3) == 0);
    put32(9988, g.below(2) ? 445 + g.below(10) : g.below(600));
    std::vector<uint32_t> answers = {g.below(4) ? 0 : g.any()};
    for (int k = 0; k < 12; k++) answers.push_back(g.below(4) ? 1 : g.below(2) ? kFailed : g.any());
    standins::reset(answers);
}

void tag_and_argument(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.below(2) ? 1 : g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "choice_screen",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kGameStateEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x6400}},
        .ready = standins::install,
        .state = state,
        .routines = {{"run_choice_screen", kRun, tag_and_argument},
                     {"setup_choice_screen", kSetUp, tag_and_argument},
                     {"play_choice_screen_pictures", kPictures, tag_and_argument}},
        .rounds = 40,
        .sweep_rounds = 2,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"PicturesPlayWithTheSetUpAsHandler", pictures_play_with_the_set_up_as_handler},
                  {"SetUpShowsThePictureOverTheStars", set_up_shows_the_picture_over_the_stars},
                  {"TimesOutAfter450Fields", times_out_after_450_fields},
                  {"ButtonFadesOutToTheSavedGameScreen", button_fades_out_to_the_saved_game_screen},
                  {"FailingFieldWaitIsBounded", failing_field_wait_is_bounded}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace choice_screen_table
}  // namespace differential
