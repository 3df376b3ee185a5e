// The choice screen: the picture's play with setup_choice_screen as its
// handler, the screen's set-up over a fresh star field, and the run a field
// that fades both planes in, counts the fields and fades out to the scene's
// disc play or, on a pointer button, to the saved-game screen; and the
// bound on a field wait that keeps failing. The callees run as they are;
// the table watches their calls, and the kernel answers the field waits,
// the pointer's polls and the play's system calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace choice_screen_table {
namespace {

using call_watch::Call;
using call_watch::differs;

constexpr uint32_t kRun = 0x103a46, kSetUp = 0x103bd0, kPictures = 0x103db2;
constexpr uint32_t kSavedGameScreen = 0x108952, kDiscPlayForScene = 0x1089d4, kEntryName = 0x103eda;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kStarColours = kModuleA6 - 0x8000 + 0x0C56, kPlayFlags = kModuleA6 - 0x8000 + 0x11BA;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kStarRecords = 0x24000, kStarRecordsEnd = kStarRecords + 75 * 18;
constexpr uint32_t kVideoPath = scene_machine::kVideoPath, kEvent = 0x00010007, kPlaneBuffer0 = 0x50000, kStars = 0x60000,
                   kColours = 0x78000;
constexpr uint32_t kTag = 0x0D0E0F10;
constexpr uint32_t kFails = scene_machine::kWaitFails;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kIssueFunction16 = 1,
    kPlayEntry,
    kPlayRequest,
    kAbortPlay,
    kCancelCalls,
    kPrepareStream,
    kStartStream,
    kPlaneWeight,
    kMemFill,
    kSignal,
    kPlaneImage,
    kCodingMethod,
    kPlaneOrder,
    kTransparency,
    kLoadPalette,
    kInitStars,
    kPost,
    kPointer,
    kPlaneFade,
    kEventWait,
    kStepStars,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("issue_dc_function16_all"), catalogue::entry_of("set_play_entry"),
         catalogue::entry_of("set_play_request"), catalogue::entry_of("abort_current_play"),
         catalogue::entry_of("cancel_deferred_calls"), catalogue::entry_of("prepare_stream_play"),
         catalogue::entry_of("start_stream_play"), catalogue::entry_of("write_plane_weight_instr"),
         catalogue::entry_of("mem_fill"), catalogue::entry_of("write_signal_instr"),
         catalogue::entry_of("write_plane_image_instrs"), catalogue::entry_of("write_coding_method_instr"),
         catalogue::entry_of("write_plane_order_instr"), catalogue::entry_of("write_transparency_instr"),
         catalogue::entry_of("load_palette_entries"), catalogue::entry_of("init_all_stars"),
         catalogue::entry_of("post_deferred_call"), catalogue::entry_of("drv_pt_coord"),
         catalogue::entry_of("start_plane_fade"), catalogue::entry_of("sys_ev_wait"),
         catalogue::entry_of("step_all_stars")},
        error);
}

void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
int16_t word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kGameState + offset)); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// The machine the callees run on, afresh (an empty queue, an empty kernel
// log, every field wait the field, the pointer's buttons clear), and the
// display record's table ids.
void fresh_machine() {
    const uint16_t a = cpu_read16(kGameState + 12), b = cpu_read16(kGameState + 14);
    scene_machine::make(kGameState);
    scene_machine::table_sets(kGameState, a, b);
    cpu_write32(scene_machine::kEventValue, 1);
    scene_machine::pointer_answers({{0, 100, 50}});
    call_watch::clear();
}

// The pointer's buttons and the field waits' answers to come.
void answers(uint32_t buttons, const std::vector<uint32_t>& waits = {}) {
    scene_machine::pointer_answers({{buttons, 100, 50}});
    scene_machine::wait_answers(waits);
    call_watch::clear();
}

// Plane A shows set `a`, plane B set `b` (table ids as in the exit screen's
// table: FCT A 0xA0+i, LCT A 0xA8+i, FCT B 0xB0+i, LCT B 0xB8+i); the
// contexts random.
void screen(Generator& g, uint16_t a, uint16_t b) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    for (uint32_t at = kGameState + 82; at < kGameState + 162; at += 4) cpu_write32(at, g.any());
    for (uint32_t at = kStarRecords; at < kStarRecordsEnd; at += 2) cpu_write16(at, static_cast<uint16_t>(g.any()));
    // A star's last pixel is always one of the buffer's (its step clears it
    // first): a random one could be the code the interpreter is running.
    for (uint32_t at = kStarRecords; at < kStarRecordsEnd; at += 18) cpu_write32(at + 4, kStars + g.below(384 * 240));
    cpu_fill_memory(kStars, 0x55, 0x16900);
    put16(12, a);
    put16(14, b);
    fresh_machine();
    put32(162, kPlaneBuffer0);
    put32(182, kEvent);
    put32(4038, kStars);
    put32(4830, kColours);
    put32(9964, kStarRecords);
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
// darkened in the current tables. The first stream file holds the
// screen's entry (set 0) or not (set 1): the play starts either way, moved
// to the entry's first sector only when it is there.
void pictures_play_with_the_set_up_as_handler() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t set : {0, 1}) {
            SCOPED_TRACE(set);
            const bool found = set == 0;
            Generator g(1);
            screen(g, set, 1 - set);
            put16(100, 63);
            put16(140, 63);
            Generator::put(kEntryName, "chs");  // the module's string
            scene_machine::stream_file(kGameState + 6188, 0,
                                       found ? std::vector<std::string>{"zon", "chs"} : std::vector<std::string>{"zon"});
            call_watch::clear();
            const Snapshot end = run(kPictures, interpreted, 1);
            ASSERT_EQ(end.fatal, "");
            // The preparation clears buffers of its own with mem_fill: the
            // screen's calls are the others.
            std::vector<Call> log;
            for (const Call& c : call_watch::calls())
                if (c.who != kMemFill) log.push_back(c);
            ASSERT_EQ(log.size(), 10u);
            EXPECT_EQ(log[0].who, kIssueFunction16);
            // The link is D1 as the display call leaves it, the same for both.
            const uint32_t link = log[1].d1;
            EXPECT_EQ(differs(log[1], kPlayEntry, kGameState + 5648, link, {kPlaneBuffer0, 94080, 0, 0}), "");
            EXPECT_EQ(differs(log[2], kPlayEntry, kGameState + 5956, link, {kColours, 2048, 0, 0}), "");
            EXPECT_EQ(differs(log[3], kPlayRequest, kGameState + 6176, kGameState + 5648, {0, kGameState + 5956}), "");
            EXPECT_EQ(log[4].who, kAbortPlay);
            EXPECT_EQ(differs(log[5], kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
            EXPECT_EQ(differs(log[6], kPrepareStream, kGameState + 6188, kEntryName), "");
            EXPECT_EQ(differs(log[7], kStartStream, kGameState + 6176, 1), "");
            EXPECT_EQ(differs(log[8], kPlaneWeight, lct_b(), 1, {0, kGameState}), "");
            EXPECT_EQ(differs(log[9], kPlaneWeight, lct_a(), 0, {0, kGameState}), "");
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSeek).size(), found ? 1u : 0u);
            EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), 1u);
            EXPECT_EQ(cpu_read32(scene_machine::kPlayControlBlock + 8), found ? 2u : 0u);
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
            call_watch::clear();
            const Snapshot end = run(kSetUp, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 11u);
            EXPECT_EQ(differs(log[0], kMemFill, kStars, 0, {0x16800}), "");
            EXPECT_EQ(differs(log[1], kSignal, lct_b(), 1), "");
            EXPECT_EQ(differs(log[2], kPlaneImage, lct_a(), kGameState + 82, {0, kGameState}), "");
            EXPECT_EQ(differs(log[3], kPlaneImage, lct_b(), kGameState + 122, {0, kGameState}), "");
            EXPECT_EQ(differs(log[4], kCodingMethod, kGameState, lct_a(), {3, 3}), "");
            EXPECT_EQ(differs(log[5], kPlaneOrder, 0, fct_a()), "");
            EXPECT_EQ(differs(log[6], kTransparency, kGameState, fct_a(), {1, 1, 8}), "");
            EXPECT_EQ(differs(log[7], kLoadPalette, kVideoPath, fct_a(), {fct_b(), 0, 128, kColours + 4}),
                      "");
            EXPECT_EQ(differs(log[8], kLoadPalette, kVideoPath, fct_a(), {fct_b(), 128, 5, kStarColours}),
                      "");
            EXPECT_EQ(log[9].who, kInitStars);
            EXPECT_EQ(differs(log[10], kPost, kTag, kRun, {0}), "");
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
    fresh_machine();
    answers(buttons, {1});
    const Snapshot end = run(kRun, interpreted);
    EXPECT_EQ(end.fatal, "");
    log = call_watch::calls();
    for (const Call& c : log)
        if (c.who == kPost) {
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
            ASSERT_EQ(std::count_if(log.begin(), log.end(), [](const Call& c) { return c.who == kPlaneWeight; }),
                      writes ? 2 : 0);
            if (n == 514) {
                EXPECT_EQ(posted, kDiscPlayForScene);
                EXPECT_EQ(field(9988), 513u);
                EXPECT_EQ(log[log.size() - 2].who, kPlaneWeight);
                continue;
            }
            ASSERT_EQ(posted, kRun);
            ASSERT_EQ(field(9988), static_cast<uint32_t>(n));
            ASSERT_EQ(log[log.size() - 2].who, kStepStars);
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
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(log[0].who, kPointer);
            // Each fade writes its start weight at once into its plane's
            // current LCT.
            EXPECT_EQ(differs(log[1], kPlaneFade, kGameState + 122, c.weight, {0, 0, 0, 2, 3}), "");
            EXPECT_EQ(differs(log[2], kPlaneWeight, lct_b(), 1, {c.weight, kGameState}), "");
            EXPECT_EQ(differs(log[3], kPlaneFade, kGameState + 82, c.weight, {0, kSavedGameScreen, 1, 2, 3}), "");
            EXPECT_EQ(differs(log[4], kPlaneWeight, lct_a(), 0, {c.weight, kGameState}), "");
            // The last fade names the completion: the saved-game screen
            // with 1; both fades run down to 0 by 3, each on a task node.
            EXPECT_EQ(field(72), kSavedGameScreen);
            EXPECT_EQ(field(76), 1u);
            for (const uint32_t context : {82u, 122u}) {
                EXPECT_EQ(word(context + 18), c.weight);
                EXPECT_EQ(word(context + 20), 0);
                EXPECT_EQ(word(context + 34), 3);
                EXPECT_NE(field(context + 36), 0u);
            }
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
        answers(0, std::vector<uint32_t>(8, kFails));
        mend_reset();  // the change logs once per run: each mode is a run here
        testing::internal::CaptureStderr();
        Snapshot end = run(kRun, interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 11u);
        for (size_t k = 1; k <= 8; k++) EXPECT_EQ(differs(log[k], kEventWait, kEvent, 1, {1}), "") << k;
        EXPECT_EQ(log[9].who, kStepStars);
        EXPECT_EQ(differs(log[10], kPost, kTag, kRun, {0}), "");
        EXPECT_NE(said.find("the step goes on without it"), std::string::npos) << said;

        mend_use(nullptr, 0);
        screen(g, 0, 0);
        std::vector<uint32_t> waits(11, kFails);
        waits.push_back(1);
        answers(0, waits);
        end = run(kRun, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        log = call_watch::calls();
        ASSERT_EQ(log.size(), 15u);
        EXPECT_EQ(log[12].who, kEventWait);
        EXPECT_EQ(log[13].who, kStepStars);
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
    const uint32_t buttons = g.below(4) ? 0 : g.any();
    std::vector<uint32_t> waits;
    for (int k = 0; k < 12; k++) waits.push_back(g.below(4) ? 1 : g.below(2) ? kFails : g.any());
    answers(buttons, waits);
}

void tag_and_argument(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.below(2) ? 1 : g.any());
}

std::vector<MemoryRange> compared() {
    return scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                    {kGameState, kGameStateEnd},
                                    {kStarRecords, kStarRecordsEnd},
                                    {kStars, kStars + 0x16900},
                                    {kColours, kColours + 0x400},
                                    {kModuleA6 - 0x8000, kModuleA6 - 0x6400}});
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "choice_screen",
        .compared = compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
