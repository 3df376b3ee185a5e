// The name entry's text cursor: the start of an entry (the cursor's place,
// the pointer records linked to the input object, the task record's signal
// routed to the animation, one run posted at once, the pointer shown) and
// the animation (one frame drawn at the cursor per run, the alarm armed
// again, the next frame drawn at random from 0..4; an ended entry hands the
// signal back and arms nothing). Every callee is a stand-in that logs its
// arguments; the animation driven by the real alarm's signals is the
// sample game's test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/logged_standins.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace name_entry_cursor_table {
namespace {

constexpr uint32_t kHandler = 0x106742, kInstall = 0x106802;
// The stand-ins, numbered in this order.
enum Callee : uint32_t {
    kAttachRecords = 1,
    kSetGroupHandler,
    kPost,
    kShowPointer,
    kPointerCallback,
    kCopyRect,
    kAlarmSet,
    kNextRandom,
};
const std::vector<uint32_t> kCallees = {0x116b8c, 0x11a29a, 0x11a7bc, 0x1081f6, 0x1081b2, 0x1074fc, 0x11d574, 0x108ba2};

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28, kGuard = kData + 0x0DE4, kDefaultHandler = kData + 0x1948;
constexpr uint32_t kGameState = 0x20000, kRecord = 0x22400, kTask = 0x22800, kFrames = 0x22900, kEnd = 0x23000;
constexpr uint32_t kRecords = 0x600000, kInput = 0x610000, kSignal = 0x0000A301, kDefault = 0x10c9a0;

int16_t word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kRecord + offset)); }

struct Frame {
    int16_t x, y, width, height;
};
constexpr Frame kFrameTable[5] = {{0, 0, 2, 16}, {4, 0, 2, 16}, {8, 0, 2, 16}, {-3, 20, 2, 16}, {12, -5, 300, 16}};

// The task record with its signal, the input object, the record with its
// pointer records and frame table, the rest random; the guard set.
void entry(Generator& g) {
    cpu_fill_memory(kGameState, 0, kEnd - kGameState);
    for (uint32_t at = kRecord; at < kRecord + 0x380; at += 4) cpu_write32(at, g.any());
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 178, kTask);
    cpu_write32(kGameState + 6780, kInput);
    cpu_write32(kTask + 48, kSignal);
    cpu_write32(kRecord + 20, kRecords);
    cpu_write32(kRecord + 130, kFrames);
    for (uint32_t k = 0; k < 5; k++) {
        cpu_write16(kFrames + 8 * k, static_cast<uint16_t>(kFrameTable[k].x));
        cpu_write16(kFrames + 8 * k + 2, static_cast<uint16_t>(kFrameTable[k].y));
        cpu_write16(kFrames + 8 * k + 4, static_cast<uint16_t>(kFrameTable[k].width));
        cpu_write16(kFrames + 8 * k + 6, static_cast<uint16_t>(kFrameTable[k].height));
    }
    cpu_write32(kDefaultHandler, kDefault);
    cpu_write16(kGuard, 1);
}

Snapshot run(uint32_t entry_label, bool interpreted, const std::vector<uint32_t>& answers, uint32_t d0 = 0xF501A301) {
    logged::reset(answers);
    call_state(d0, kRecord);
    return run_call(entry_label, interpreted);
}

std::string callees_text() {
    std::string text;
    for (uint32_t c : logged::callees()) text += std::to_string(c) + " ";
    return text;
}

void registers_kept(const Snapshot& end) {
    for (int r = 2; r < 8; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
    for (int r = 0; r < 6; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
    EXPECT_EQ(end.cpu.a[7], kStackTop);
}

// The start: the pointer records linked with the input object, the cursor
// at (90, 92) with nothing typed, frame 0 next, the animation made the
// signal's handler (posted, with the record) and run once with the start's
// own tag, the entry running, the pointer shown with its callbacks and the
// end guard cleared; the calls' failures change nothing.
void the_entry_starts() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t answer : {0u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(answer ? "every call fails" : "every call succeeds");
            Generator g(2);
            entry(g);
            const Snapshot end = run(kInstall, interpreted, std::vector<uint32_t>(5, answer), 0xF5017777);
            ASSERT_EQ(end.fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            ASSERT_EQ(log.size(), 5u) << callees_text();
            EXPECT_EQ(logged::differs(log[0], kAttachRecords, kRecords, kInput, {122}), "");
            EXPECT_EQ(logged::differs(log[1], kSetGroupHandler, kSignal, kHandler, {kRecord, 0}), "");
            EXPECT_EQ(logged::differs(log[2], kPost, 0xF5017777, kHandler, {kRecord}), "");
            EXPECT_EQ(log[3].who, static_cast<uint32_t>(kShowPointer));
            EXPECT_EQ(logged::differs(log[4], kPointerCallback, 1, log[4].d1), "");
            EXPECT_EQ(word(108), 90);
            EXPECT_EQ(word(110), 92);
            EXPECT_EQ(word(112), 0);
            EXPECT_EQ(word(134), 0);
            EXPECT_EQ(word(136), 0);
            EXPECT_EQ(cpu_read16(kGuard), 0u);
            registers_kept(end);
        }
    });
}

struct AnimationCase {
    const char* what;
    int16_t frame;                  // +134 on entry
    int16_t x, y;                   // the text cursor
    std::vector<uint32_t> randoms;  // next_random's answers in turn
    int16_t next;                   // +134 afterwards
};

// A run: frame +134 copied from the cursor picture into the screen picture
// at the text cursor, every word sign-extended; the alarm armed for 8/100 s
// with the task record's signal; draws of 5 to 7 drawn again, the first
// draw in 0..4 kept.
void the_cursor_animates() {
    const AnimationCase cases[] = {
        {"frame 0 at the start, the next drawn at once", 0, 90, 92, {0x1FFF}, 0},
        {"the highest draw of 4", 2, 120, 92, {0x9FFF}, 4},
        {"draws of 5, 6 and 7 are drawn again", 4, 90, 92, {0xA000, 0xC123, 0xFFFF, 0x2000}, 1},
        {"negative frame places and a cursor past the picture", 3, -2, 300, {0x6000}, 3},
        {"a wide frame", 4, 250, 92, {0xE000, 0x4000}, 2},
    };
    in_both_modes([&](bool interpreted) {
        for (const AnimationCase& c : cases) {
            SCOPED_TRACE(c.what);
            Generator g(4);
            entry(g);
            cpu_write16(kRecord + 134, static_cast<uint16_t>(c.frame));
            cpu_write16(kRecord + 136, 0);
            cpu_write16(kRecord + 108, static_cast<uint16_t>(c.x));
            cpu_write16(kRecord + 110, static_cast<uint16_t>(c.y));
            std::vector<uint32_t> answers = {0, 7};
            answers.insert(answers.end(), c.randoms.begin(), c.randoms.end());
            const Snapshot end = run(kHandler, interpreted, answers);
            ASSERT_EQ(end.fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            ASSERT_EQ(log.size(), 2 + c.randoms.size()) << callees_text();
            const Frame& f = kFrameTable[c.frame];
            auto wide = [](int16_t v) { return static_cast<uint32_t>(static_cast<int32_t>(v)); };
            EXPECT_EQ(logged::differs(log[0], kCopyRect, kRecord + 68, kRecord + 28,
                                      {wide(f.x), wide(f.y), wide(f.width), wide(f.height), wide(c.x), wide(c.y)}),
                      "");
            EXPECT_EQ(logged::differs(log[1], kAlarmSet, kSignal, 8), "");
            for (size_t k = 2; k < log.size(); k++) EXPECT_EQ(log[k].who, static_cast<uint32_t>(kNextRandom));
            EXPECT_EQ(word(134), c.next);
            EXPECT_EQ(word(136), 0);
            for (int r = 2; r < 8; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
            for (int r = 0; r < 6; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

// An ended entry: the signal's group gets the game's default handler back
// with the task record as its argument, not immediate; nothing is drawn,
// no alarm armed, the frame left as it was.
void an_ended_entry_stops_the_animation() {
    in_both_modes([](bool interpreted) {
        for (const int16_t ended : {1, -1}) {
            Generator g(6);
            entry(g);
            cpu_write16(kRecord + 134, 3);
            cpu_write16(kRecord + 136, static_cast<uint16_t>(ended));
            const Snapshot end = run(kHandler, interpreted, {0});
            ASSERT_EQ(end.fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            ASSERT_EQ(log.size(), 1u) << callees_text();
            EXPECT_EQ(logged::differs(log[0], kSetGroupHandler, kSignal, kDefault, {kTask, 0}), "");
            EXPECT_EQ(word(134), 3);
            registers_kept(end);
        }
    });
}

// A screen without its frame table (record +130 = 0): no frame is drawn
// (the game would take the rectangle from address 0 on and copy it into
// the screen picture), the alarm is armed and the next frame drawn all the
// same, and the log says so once. With the table nothing is said.
void a_screen_without_cursor_frames_draws_none() {
    in_both_modes([](bool interpreted) {
        Generator g(8);
        entry(g);
        cpu_write32(kRecord + 130, 0);
        cpu_write16(kRecord + 134, 2);
        cpu_write16(kRecord + 136, 0);
        mend_reset();
        testing::internal::CaptureStderr();
        const Snapshot end = run(kHandler, interpreted, {7, 0x4000});
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        EXPECT_NE(said.find("the screen has no cursor frames"), std::string::npos) << said;
        const std::vector<logged::Call> log = logged::calls();
        ASSERT_EQ(log.size(), 2u) << callees_text();
        EXPECT_EQ(logged::differs(log[0], kAlarmSet, kSignal, 8), "");
        EXPECT_EQ(log[1].who, static_cast<uint32_t>(kNextRandom));
        EXPECT_EQ(word(134), 2);
        registers_kept(end);

        mend_reset();
        entry(g);
        cpu_write16(kRecord + 134, 2);
        cpu_write16(kRecord + 136, 0);
        testing::internal::CaptureStderr();
        ASSERT_EQ(run(kHandler, interpreted, {0, 7, 0x4000}).fatal, "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(logged::callees().front(), static_cast<uint32_t>(kCopyRect));
    });
}

// Generated states: the entry running or ended, the frame mostly 0..4, the
// cursor anywhere, draws often 5..7 (the loop's budget test).
void state(const Routine&, const Round&, Generator& g) {
    entry(g);
    cpu_write16(kRecord + 134, static_cast<uint16_t>(g.below(5) ? g.below(5) : g.below(8)));
    cpu_write16(kRecord + 136, static_cast<uint16_t>(g.below(4) ? 0 : g.below(2) ? 1 : g.any()));
    cpu_write16(kRecord + 108, static_cast<uint16_t>(g.below(400)));
    cpu_write16(kRecord + 110, static_cast<uint16_t>(g.below(300)));
    if (g.below(8) == 0) cpu_write32(kRecord + 130, 0);  // no frame table
    std::vector<uint32_t> answers;
    for (int k = 0; k < 40; k++) answers.push_back(g.below(2) ? 0xA000 + g.below(0x6000) : g.below(0x10000));
    answers.push_back(0);
    logged::reset(answers);
}

void record_in_d1(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(kRecord);
}

bool ready(std::string& error) { return logged::place(kCallees, error); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "name_entry_cursor",
        .compared = {{kStackTop - 0x200, kStackTop},
                     {kGameState, kEnd},
                     {logged::kArea, logged::kAreaEnd},
                     {kData, kData + 0x2000}},
        .ready = ready,
        .state = state,
        .routines = {{"alarm_random_signal_handler", kHandler, record_in_d1},
                     {"install_alarm_random_handler", kInstall, record_in_d1}},
        .rounds = 40,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"TheEntryStarts", the_entry_starts},
                  {"TheCursorAnimates", the_cursor_animates},
                  {"AnEndedEntryStopsTheAnimation", an_ended_entry_stops_the_animation},
                  {"AScreenWithoutCursorFramesDrawsNone", a_screen_without_cursor_frames_draws_none}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace name_entry_cursor_table
}  // namespace differential
