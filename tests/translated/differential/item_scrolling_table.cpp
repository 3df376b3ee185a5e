// The item screen's scrolling and its auto-repeat: each scroll handler's
// bounds at the first and last shown item (erase, move, draw, arm), the
// alarm's times (50 ticks on the first arming, 6 after), the pointer poll
// that posts the kept handler while the first button is down and ends the
// repeat when it is up, the cancel, and the timer signal given back. A
// held button is followed through a whole repeat, the stand-ins answering
// for the alarm, the pointer and the queue. The row drawing, the alarm and
// pointer calls, the queue and the signal library are stand-ins that log
// their arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/logged_standins.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/standin_routines.h"

namespace differential {
namespace item_scrolling_table {
namespace {

constexpr uint32_t kPoll = 0x109f08, kCancel = 0x109f7c, kArm = 0x109fb4, kSecondBack = 0x10a006,
                   kSecondForward = 0x10a0b2, kFirstBack = 0x10a172, kFirstForward = 0x10a214,
                   kRestore = 0x109a76;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 0x1C00;
constexpr uint32_t kRecord = 0x22000, kRecordEnd = kRecord + 0x100;
constexpr uint32_t kTimerBlock = 0x22200, kTimerBlockEnd = kTimerBlock + 0x40;
constexpr uint32_t kSignal = 0x0132, kTimerHandler = 0x10f0f0, kPointerPath = 7;
constexpr uint32_t kFirstImages = 0x7710, kSecondImages = 0x7720;
constexpr uint32_t kButtons = 0x7000;  // what the pointer stand-in reports as the buttons

// The stand-ins, numbered as the log numbers them.
enum Callee : uint32_t { kDraw = 1, kAlarmSet, kAlarmDelete, kPointer, kPost, kSetHandler };
const std::vector<uint32_t> kAddresses = {0x109e18, 0x11d574, 0x11d556, 0x11b50e, 0x11a7bc, 0x11a29a};

// Logged stand-ins; the pointer's first stores the buttons where D1 points.
bool ready(std::string& error) {
    std::string bodies;
    for (size_t n = 0; n < kAddresses.size(); n++)
        bodies += "        .org " + std::to_string(n * 0x80) + "\n" + logged::body_source(static_cast<uint32_t>(n + 1));
    if (!m68k_assemble_into_memory(bodies, logged::kBodies, error)) return false;
    static std::vector<std::string> jumps;
    jumps.clear();
    for (size_t n = 0; n < kAddresses.size(); n++) {
        std::string s = "        JMP     " + std::to_string(logged::kBodies + n * 0x80) + ".L\n";
        if (n + 1 == kPointer)
            s = "        MOVE.L  A0,-(A7)\n"
                "        MOVEA.L D1,A0\n"
                "        MOVE.L  " + std::to_string(kButtons) + ".W,(A0)\n"
                "        MOVEA.L (A7)+,A0\n" + s;
        jumps.push_back(s);
    }
    std::vector<StandinRoutine> all;
    for (size_t n = 0; n < kAddresses.size(); n++) all.push_back({kAddresses[n], jumps[n].c_str()});
    if (!place_standin_routines(all.data(), all.size(), error)) return false;
    logged::reset();
    return true;
}

uint16_t word(uint32_t offset) { return cpu_read16(kRecord + offset); }
uint32_t rlong(uint32_t offset) { return cpu_read32(kRecord + offset); }

// GameState and the screen's record: rows of `first_count` and
// `second_count` ids showing from `first_shown` and `second_shown`, the
// repeat flag, the pending alarm and the kept handler and argument.
void machine(uint16_t first_count, uint16_t first_shown, uint16_t second_count, uint16_t second_shown,
             uint16_t flag = 0, uint32_t pending = 0, uint8_t player_flags = 0) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    cpu_fill_memory(kRecord, 0, kRecordEnd - kRecord);
    cpu_fill_memory(kTimerBlock, 0, kTimerBlockEnd - kTimerBlock);
    cpu_write32(kData + 0x28, kGameState);
    cpu_write32(kData + 0x2C, kRecord);
    cpu_write32(kData + 0x1948, kTimerHandler);
    cpu_write32(kGameState + 8, kPointerPath);
    cpu_write32(kGameState + 178, kTimerBlock);
    cpu_write32(kTimerBlock + 48, kSignal);
    cpu_write16(kGameState + 5618, 0x7777);
    cpu_write8(kGameState + 5623, player_flags);
    cpu_write32(kRecord + 24, kFirstImages);
    cpu_write32(kRecord + 28, kSecondImages);
    cpu_write16(kRecord + 192, first_count);
    cpu_write16(kRecord + 194, second_count);
    cpu_write16(kRecord + 196, first_shown);
    cpu_write16(kRecord + 198, second_shown);
    cpu_write32(kRecord + 200, kSignal);
    cpu_write32(kRecord + 204, pending);
    cpu_write16(kRecord + 208, flag);
    cpu_write32(kRecord + 210, 0xAAAA0000);
    cpu_write32(kRecord + 214, 0xBBBB0000);
    cpu_write32(kButtons, 0);
}

Snapshot call(uint32_t entry, bool interpreted, uint32_t d0 = 0, uint32_t d1 = 0) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

uint32_t sx(uint16_t v) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v))); }

// ---- Stated cases -----------------------------------------------------------------

struct Handler {
    uint32_t entry;
    bool second, forward;
    uint32_t y, images, table;
};
const Handler kHandlers[] = {{kSecondBack, true, false, 119, kSecondImages, kGameState + 6840},
                             {kSecondForward, true, true, 119, kSecondImages, kGameState + 6840},
                             {kFirstBack, false, false, 177, kFirstImages, kGameState + 6808},
                             {kFirstForward, false, true, 177, kFirstImages, kGameState + 6808}};

// A row scrolls back while its first shown index is above 0 and forward
// while more than six ids lie from it on (signed words); a scroll erases
// the row at the old index, draws it at the new one and arms the repeat
// with the handler's own address and its D1. At a bound nothing is drawn
// and no alarm armed. The other row is left alone.
void scroll_bounds() {
    struct Case {
        uint16_t count, shown;
        bool back, forward;  // whether each direction scrolls
    };
    const Case cases[] = {{6, 0, false, false},  {0, 0, false, false},     {7, 0, false, true},
                          {7, 1, true, false},   {20, 13, true, true},     {20, 14, true, false},
                          {3, 5, true, false},   {6, 0xFFFF, false, true}, {0xFFFF, 0, false, false},
                          {0x8000, 0, false, false}, {0x7FFF, 0x8000, false, true}};
    in_both_modes([&](bool interpreted) {
        for (const Handler& h : kHandlers) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << std::hex << h.entry << " count " << c.count << " shown " << c.shown);
                const uint16_t other_count = 9, other_shown = 2;
                if (h.second)
                    machine(other_count, other_shown, c.count, c.shown);
                else
                    machine(c.count, c.shown, other_count, other_shown);
                logged::reset({0, 0, 0x4D});  // the two drawings', then the alarm's
                const Snapshot end = call(h.entry, interpreted, 0x33, 0xD1D1);
                ASSERT_EQ(end.fatal, "");
                const bool moves = h.forward ? c.forward : c.back;
                const uint16_t now = static_cast<uint16_t>(c.shown + (moves ? (h.forward ? 1 : -1) : 0));
                EXPECT_EQ(word(h.second ? 198 : 196), now);
                EXPECT_EQ(word(h.second ? 196 : 198), other_shown);
                EXPECT_EQ(word(192), h.second ? other_count : c.count);
                const std::vector<logged::Call> log = logged::calls();
                if (!moves) {
                    EXPECT_TRUE(log.empty());
                    EXPECT_EQ(word(208), 0);
                    continue;
                }
                ASSERT_EQ(log.size(), 3u);
                EXPECT_EQ(logged::differs(log[0], kDraw, 58, h.y, {h.images, sx(c.shown), sx(c.count), h.table, 1}), "");
                EXPECT_EQ(logged::differs(log[1], kDraw, 58, h.y, {h.images, sx(now), sx(c.count), h.table, 0}), "");
                EXPECT_EQ(logged::differs(log[2], kAlarmSet, kSignal, 50), "");
                EXPECT_EQ(word(208), 1);
                EXPECT_EQ(rlong(210), h.entry);
                EXPECT_EQ(rlong(214), 0xD1D1u);
                EXPECT_EQ(rlong(204), 0x4Du);
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
                EXPECT_EQ(end.cpu.a[7], kStackTop);
            }
        }
    });
}

// The second row's handlers turn the player (back 0, forward 1) when bit 1
// of its flags is set, whether or not the row can scroll; the first row's
// never do.
void player_turned_by_second_row() {
    struct Case {
        uint8_t flags;
        uint16_t count;
    };
    const Case cases[] = {{0x02, 20}, {0x02, 3}, {0xFD, 20}, {0xFF, 3}, {0x00, 20}};
    in_both_modes([&](bool interpreted) {
        for (const Handler& h : kHandlers) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << std::hex << h.entry << " flags " << int(c.flags) << " count " << c.count);
                machine(c.count, 1, c.count, 1, 0, 0, c.flags);
                logged::reset();
                ASSERT_EQ(call(h.entry, interpreted, 0, 0).fatal, "");
                const bool turned = h.second && (c.flags & 2);
                EXPECT_EQ(cpu_read16(kGameState + 5618), turned ? (h.forward ? 1 : 0) : 0x7777);
            }
        }
    });
}

// The first arming keeps the routine and its argument and waits 50 ticks;
// later ones wait 6 and keep what the first kept. The id (or -1 when the
// alarm could not be set) is the result and the pending alarm.
void alarm_times() {
    struct Case {
        uint16_t flag;
        uint32_t answer, ticks, routine, argument;
    };
    const Case cases[] = {{0, 0x00020003, 50, 0x10a0b2, 0x1234},
                          {1, 0x00020004, 6, 0xAAAA0000, 0xBBBB0000},
                          {0x8000, 0x00020005, 6, 0xAAAA0000, 0xBBBB0000},
                          {0, 0xFFFFFFFF, 50, 0x10a0b2, 0x1234}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "flag " << c.flag << " answer " << c.answer);
            machine(20, 0, 20, 0, c.flag, 0x99);
            logged::reset({c.answer});
            const Snapshot end = call(kArm, interpreted, 0x10a0b2, 0x1234);
            ASSERT_EQ(end.fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(logged::differs(log[0], kAlarmSet, kSignal, c.ticks), "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.answer);
            EXPECT_EQ(rlong(204), c.answer);
            EXPECT_EQ(word(208), c.flag ? c.flag : 1);
            EXPECT_EQ(rlong(210), c.routine);
            EXPECT_EQ(rlong(214), c.argument);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The poll reads the pointer on GameState's path into three locals; with
// the repeat on (the flag exactly 1) and the first button down it posts
// the kept handler with its argument under its own tag, else it ends the
// repeat. The fired alarm is no longer pending either way.
void poll_posts_or_ends() {
    struct Case {
        uint16_t flag;
        uint32_t buttons;
        bool posts;
    };
    const Case cases[] = {{1, 1, true},  {1, 3, true},  {1, 0, false}, {1, 2, false},
                          {0, 1, false}, {2, 1, false}, {0x101, 1, false}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "flag " << c.flag << " buttons " << c.buttons);
            machine(20, 0, 20, 0, c.flag, 0x00020003);
            cpu_write32(kButtons, c.buttons);
            logged::reset();
            const Snapshot end = call(kPoll, interpreted, 0xF5010132, kRecord);
            ASSERT_EQ(end.fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            ASSERT_EQ(log.size(), c.posts ? 2u : 1u);
            EXPECT_EQ(log[0].who, kPointer);
            EXPECT_EQ(log[0].d0, kPointerPath);
            // buttons, x and y: three distinct longs on the stack below the saved registers
            EXPECT_EQ(log[0].stack[0], log[0].d1 - 4);
            EXPECT_EQ(log[0].stack[1], log[0].d1 - 8);
            EXPECT_LT(log[0].d1, kStackTop);
            if (c.posts) EXPECT_EQ(logged::differs(log[1], kPost, 0xF5010132, 0xAAAA0000, {0xBBBB0000}), "");
            EXPECT_EQ(word(208), c.posts ? c.flag : 0);
            EXPECT_EQ(rlong(204), 0u);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

// The cancel ends the repeat and deletes a pending alarm (then no longer
// pending); with none pending it deletes nothing.
void cancel() {
    in_both_modes([&](bool interpreted) {
        for (const uint32_t pending : {0x00020007u, 0u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(pending);
            machine(20, 0, 20, 0, 1, pending);
            logged::reset();
            const Snapshot end = call(kCancel, interpreted, 0x55, 0x66);
            ASSERT_EQ(end.fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            ASSERT_EQ(log.size(), pending ? 1u : 0u);
            if (pending) {
                EXPECT_EQ(log[0].who, kAlarmDelete);
                EXPECT_EQ(log[0].d0, pending);
            }
            EXPECT_EQ(word(208), 0);
            EXPECT_EQ(rlong(204), 0u);
            EXPECT_EQ(end.cpu.d[1], 0x66);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The timer service's signal goes back to its handler (the long at
// data+0x1948) with its control block as argument, posted.
void timer_signal_given_back() {
    in_both_modes([&](bool interpreted) {
        machine(20, 0, 20, 0);
        logged::reset({0x77});
        const Snapshot end = call(kRestore, interpreted, 0x55, 0x66);
        ASSERT_EQ(end.fatal, "");
        const std::vector<logged::Call> log = logged::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(logged::differs(log[0], kSetHandler, kSignal, kTimerHandler, {kTimerBlock, 0}), "");
        EXPECT_EQ(end.cpu.d[0], 0x77);
        EXPECT_EQ(end.cpu.d[1], 0x66);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[7], kStackTop);
    });
}

// One press held: the handler as the screen posts it, then every fired
// alarm's poll and the handler it posts, as the queue would run them. The
// row moves one item at the press, one after 50 ticks and one every 6
// until its end, where no alarm is armed; the flag stays 1, so the next
// click's first repeat waits 6 ticks. A release ends the repeat at the next
// poll, keeping the click's own scroll.
void held_button() {
    in_both_modes([&](bool interpreted) {
        // Held: 10 ids from 0, forward: shown 1, 2, 3, 4 (the last six).
        machine(10, 0, 3, 0);
        cpu_write32(kButtons, 1);
        std::vector<uint32_t> answers;  // every call answers, the alarms among them: none 0
        for (uint32_t n = 1; n <= 60; n++) answers.push_back(n);
        logged::reset(answers);
        ASSERT_EQ(call(kFirstForward, interpreted, 0, 0x5151).fatal, "");
        std::vector<uint32_t> times;
        for (int fired = 0; fired < 10 && rlong(204) != 0; fired++) {
            const size_t before = logged::calls().size();
            ASSERT_EQ(call(kPoll, interpreted, 0xF5010132, kRecord).fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            if (log.size() == before + 1) break;  // nothing posted
            const logged::Call posted = log.back();
            ASSERT_EQ(posted.who, kPost);
            ASSERT_EQ(call(posted.d1, interpreted, posted.d0, posted.stack[0]).fatal, "");
        }
        for (const logged::Call& c : logged::calls())
            if (c.who == kAlarmSet) times.push_back(c.d1);
        EXPECT_EQ(times, (std::vector<uint32_t>{50, 6, 6, 6}));
        EXPECT_EQ(word(196), 4);
        EXPECT_EQ(rlong(204), 0u);  // stopped at the end with no alarm pending
        EXPECT_EQ(word(208), 1);
        for (const logged::Call& c : logged::calls())
            if (c.who == kPost) EXPECT_EQ(logged::differs(c, kPost, 0xF5010132, kFirstForward, {0x5151}), "");

        // The next click, back: its first repeat waits 6 ticks.
        logged::reset({9});
        ASSERT_EQ(call(kFirstBack, interpreted, 0, 0x6161).fatal, "");
        std::vector<logged::Call> log = logged::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(logged::differs(log[2], kAlarmSet, kSignal, 6), "");
        EXPECT_EQ(rlong(210), kFirstForward);  // the first arming's handler is still the kept one
        EXPECT_EQ(word(196), 3);

        // Released before the alarm: the poll posts nothing and ends the repeat.
        cpu_write32(kButtons, 0);
        logged::reset();
        ASSERT_EQ(call(kPoll, interpreted, 0xF5010132, kRecord).fatal, "");
        EXPECT_EQ(logged::callees(), (std::vector<uint32_t>{kPointer}));
        EXPECT_EQ(word(208), 0);
        EXPECT_EQ(word(196), 3);
        // The next press starts again with 50 ticks.
        logged::reset({10});
        ASSERT_EQ(call(kSecondForward, interpreted, 0, 0).fatal, "");
        EXPECT_EQ(logged::callees(), (std::vector<uint32_t>{}));  // the second row (3 ids) cannot scroll
        ASSERT_EQ(call(kFirstBack, interpreted, 0, 0x7171).fatal, "");
        log = logged::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(logged::differs(log[2], kAlarmSet, kSignal, 50), "");
        EXPECT_EQ(rlong(210), kFirstBack);
        EXPECT_EQ(rlong(214), 0x7171u);
    });
}

// ---- Generated states -----------------------------------------------------------

void state(const Routine&, const Round&, Generator& g) {
    const auto count = [&] { return static_cast<uint16_t>(g.below(4) ? g.below(16) : g.any()); };
    const auto shown = [&] { return static_cast<uint16_t>(g.below(4) ? g.below(12) : g.any()); };
    machine(count(), shown(), count(), shown(), static_cast<uint16_t>(g.below(3) ? g.below(2) : g.any()),
            g.below(2) ? 0 : g.any(), static_cast<uint8_t>(g.any()));
    cpu_write32(kRecord + 210, g.any());
    cpu_write32(kRecord + 214, g.any());
    cpu_write32(kButtons, g.below(4) ? g.below(4) : g.any());
    std::vector<uint32_t> answers;
    for (int i = 0; i < 4; i++) answers.push_back(g.below(4) ? g.below(0x30000) : 0xFFFFFFFF);
    logged::reset(answers);
}

void arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.below(2) ? kSecondBack : g.any());
    cpu.d[1] = static_cast<int32_t>(g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "item_scrolling",
        .compared = {{kStackTop - 0x200, kStackTop},
                     {kGameState, kGameStateEnd},
                     {kRecord, kRecordEnd},
                     {kTimerBlock, kTimerBlockEnd},
                     {logged::kArea, logged::kAreaEnd}},
        .ready = ready,
        .state = state,
        .routines = {{"poll_item_pointer", kPoll, arguments},
                     {"cancel_repeat_alarm", kCancel, arguments},
                     {"arm_repeat_alarm", kArm, arguments},
                     {"scroll_second_row_back", kSecondBack, arguments},
                     {"scroll_second_row_forward", kSecondForward, arguments},
                     {"scroll_first_row_back", kFirstBack, arguments},
                     {"scroll_first_row_forward", kFirstForward, arguments},
                     {"restore_timer_signal_handler", kRestore, arguments}},
        .rounds = 20,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"scroll_bounds", scroll_bounds},
                  {"player_turned_by_second_row", player_turned_by_second_row},
                  {"alarm_times", alarm_times},
                  {"poll_posts_or_ends", poll_posts_or_ends},
                  {"cancel", cancel},
                  {"timer_signal_given_back", timer_signal_given_back},
                  {"held_button", held_button}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace item_scrolling_table
}  // namespace differential
