// A change of scene: the request that waits for the timer service and then
// commits the change, the player's placement at the opposite edge with the
// grid step, and the blanking of the display between scenes; and the bounds
// on an entry name longer than its field and on a field wait that keeps
// failing. Every callee but mod32s is a stand-in that logs its arguments and
// answers from a list.
#include <gtest/gtest.h>

#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace scene_change_table {
namespace {

namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kClear = 0x10202a, kMoveToNext = 0x102120, kChangeScene = 0x1022c0;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kModeTable = kModuleA6 - 0x8000 + 0x0BBA;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kTimerList = 0x23000, kActor = 0x23100, kObject = 0x23180, kType = 0x23200,
                   kProgress = 0x23300, kName = 0x23500, kDataEnd = 0x23600;
constexpr uint32_t kEvent = 0x00010007, kVideoPath = 0x33, kAudioPath = 0x44;
constexpr uint32_t kFailed = 0xFFFFFFFF;
constexpr uint32_t kModeRoutines[5] = {0x102120, 0x1021c0, 0x1000aa, 0x1000bb, 0x1000cc};

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint16_t field16(uint32_t offset) { return cpu_read16(kGameState + offset); }

void write_name(const std::string& name) {
    cpu_fill_memory(kName, 0x5A, kDataEnd - kName);
    for (size_t n = 0; n <= name.size(); n++)
        cpu_write8(kName + static_cast<uint32_t>(n), n < name.size() ? static_cast<uint8_t>(name[n]) : 0);
}

// GameState with plane A on set `a` and plane B on set `b`, the timer list
// in state `timer`, the player (height 40, width 24) at (100, 120) on the
// grid at column 5, row 7, in the area `area`, everything else random.
void scene(Generator& g, uint16_t a, uint16_t b, uint16_t timer, uint16_t area = 0) {
    for (uint32_t at = kGameState; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    cpu_write32(kGameStateCell, kGameState);
    put(8, kVideoPath);
    put16(12, a);
    put16(14, b);
    for (uint32_t i = 0; i < 2; i++) {
        put(16 + 8 * i, 0xA0 + i);
        put(20 + 8 * i, 0xA8 + i);
        put(32 + 8 * i, 0xB0 + i);
        put(36 + 8 * i, 0xB8 + i);
    }
    put16(60, 0);
    put16(66, 0xFFF0 + static_cast<uint16_t>(g.below(32)));
    put16(80, static_cast<uint16_t>(g.below(4)));
    put(162, 0xAB012345);
    put(166, 0x00054321);
    put(178, kTimerList);
    cpu_write16(kTimerList, timer);
    put(182, kEvent);
    put16(4844, 5);
    put16(4846, 7);
    put(5018, kActor);
    cpu_write32(kActor, kType);
    cpu_write32(kActor + 12, kObject);
    cpu_write16(kActor + 44, 100);
    cpu_write16(kActor + 46, 120);
    cpu_write16(kType, 40);
    cpu_write16(kType + 2, 24);
    put16(5612, static_cast<uint16_t>(g.below(4)));
    put16(5646, 0);
    put(6908, kProgress);
    cpu_write16(kProgress + 316, area);
    put(6914, kAudioPath);
    for (uint32_t m = 0; m < 5; m++) cpu_write32(kModeTable + 4 * m, kModeRoutines[m]);
    write_name("room12");
}

uint32_t fct_a() { return field(16 + 8 * field16(12)); }
uint32_t lct_a() { return field(20 + 8 * field16(12)); }
uint32_t lct_b() { return field(36 + 8 * field16(14)); }
uint32_t lct_b_other() { return field(36 + 8 * (field16(14) == 0 ? 1 : 0)); }

Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// The calls of clear_scene_display from `at` on, after `waits` field waits
// (the last one answered 1), as stated: both pictures filled with 4, the
// queue emptied, plane A's transparency and display start after the field.
void expect_display_cleared(const std::vector<Call>& log, size_t at, size_t waits) {
    ASSERT_GE(log.size(), at + 7 + waits);
    EXPECT_EQ(call_differs(log[at], standins::kMemFillFast, field(162), 4, {92160}), "");
    EXPECT_EQ(call_differs(log[at + 1], standins::kMemFillFast, field(166), 4, {92160}), "");
    EXPECT_EQ(call_differs(log[at + 2], standins::kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
    for (size_t k = 0; k < waits; k++)
        EXPECT_EQ(call_differs(log[at + 3 + k], standins::kEventWait, kEvent, 1, {1}), "") << "wait " << k;
    at += 3 + waits;
    EXPECT_EQ(call_differs(log[at], standins::kTransparency, kGameState, fct_a(), {1, 0, 8}), "");
    const uint32_t line = static_cast<uint32_t>(static_cast<int16_t>(field16(66)));
    EXPECT_EQ(call_differs(log[at + 1], standins::kServiceEnter, kVideoPath, lct_a(), {line, 0, 0x40012345}), "");
    EXPECT_EQ(log[at + 2].callee, standins::kWriteLctInstr);
    EXPECT_EQ(log[at + 2].d1, lct_a());
    EXPECT_EQ(log[at + 3].callee, standins::kReleaseTables);
}

// Both picture buffers blanked, the queue emptied, then after the field the
// transparency 0xC1800800 and plane A's display start; the timer list draws
// buffer 0 next, +5094 and +6978 are cleared and D1 and A0 come back. The
// display service's answer (its D0) is the path the line write gets.
void clearing_the_display() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t shown : {0, 1}) {
            Generator g(21 + shown);
            scene(g, shown, 0, 8);
            cpu_write16(kTimerList + 20, 1);
            standins::reset({0, 0, 3, kFailed, 0x9999, 1, 0, 0x12340033, 0, 0});
            const Snapshot end = run(kClear, 0x1111, 0x2222, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 10u);
            expect_display_cleared(log, 0, 3);
            EXPECT_EQ(log[8].d0 & 0xFFFF, 0x0033u);
            EXPECT_EQ(cpu_read16(kTimerList + 20), 0);
            EXPECT_EQ(cpu_read8(kGameState + 5094), 0);
            EXPECT_EQ(field(6978), 0u);
            EXPECT_EQ(end.cpu.d[1], 0x2222);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// While the timer service has not stopped, the request changes only the
// mode word and posts itself again with its mode and name; nothing else is
// called.
void waits_for_the_timer_service() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t timer : {1, 2, 0x10}) {
            Generator g(31);
            scene(g, 0, 0, timer);
            const uint32_t old6400 = field(6400);
            standins::reset({0x77});
            const Snapshot end = run(kChangeScene, 0x00010002, kName, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_differs(log[0], standins::kPost, 0x00010002, kChangeScene, {kName}), "");
            EXPECT_EQ(field16(4804), 2);
            EXPECT_EQ(field(6400), old6400);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x77u);
        }
    });
}

// The committed change for each mode: mode and name kept, no play handler,
// the display cleared (mode 4: only the queue emptied), play and sound
// stopped, the mode's routine posted with tag 0, then the no-op at the old
// line offset and the signal 2 lines below the display start in both of
// plane B's tables.
void committing_the_change() {
    in_both_modes([](bool interpreted) {
        for (uint32_t mode = 0; mode < 5; mode++) {
            for (const uint16_t shown_b : {0, 1}) {
                SCOPED_TRACE(mode * 10 + shown_b);
                Generator g(41 + mode);
                scene(g, 1, shown_b, 8);
                write_name("room13");
                standins::reset({0, 0, 5, 1, 0, 0x33, 0, 0, 0, 0xAB, 0, 0x55, 0, 0, 0, 0x66});
                const Snapshot end = run(kChangeScene, mode, kName, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = standins::calls();
                const size_t cleared = mode == 4 ? 1 : 8;
                ASSERT_EQ(log.size(), cleared + 7);
                if (mode == 4)
                    EXPECT_EQ(call_differs(log[0], standins::kCancelCalls, 0xFFFFFFFF, 0, {0}), "");
                else
                    expect_display_cleared(log, 0, 1);
                EXPECT_EQ(log[cleared].callee, standins::kAbortPlay);
                EXPECT_EQ(call_differs(log[cleared + 1], standins::kSoundStop, kAudioPath, log[cleared + 1].d1), "");
                EXPECT_EQ(call_differs(log[cleared + 2], standins::kPost, 0, kModeRoutines[mode], {0}), "");
                EXPECT_EQ(call_differs(log[cleared + 3], standins::kSignal, lct_b(), 0), "");
                EXPECT_EQ(call_differs(log[cleared + 4], standins::kSignal, lct_b_other(), 0), "");
                EXPECT_EQ(call_differs(log[cleared + 5], standins::kSignal, lct_b(), 1), "");
                EXPECT_EQ(call_differs(log[cleared + 6], standins::kSignal, lct_b_other(), 1), "");
                EXPECT_EQ(field16(4804), mode);
                EXPECT_EQ(field(6396), 0u);
                EXPECT_EQ(field(6400), mode);
                EXPECT_EQ(field16(80), 2);
                char name[8] = {};
                for (uint32_t n = 0; n < 7; n++) name[n] = static_cast<char>(cpu_read8(kGameState + 4780 + n));
                EXPECT_STREQ(name, "room13");
                EXPECT_EQ(end.cpu.d[4], 0x4011);
                EXPECT_EQ(end.cpu.d[5], 0x5011);
                EXPECT_EQ(end.cpu.a[2], 0xA00020u);
            }
        }
    });
}

// The player's placement, one row per case: the direction word, the area,
// the return flag, and where the player, the grid and the saved crossing
// end up. The player starts at (100, 120), height 40, width 24, on column 5,
// row 7; the saved crossing point, when the flag is set, is (77, 88) with
// the way back `back`.
struct Placement {
    uint16_t direction, area, returning, back;
    int16_t x, y, column, row;
    uint16_t back_after, direction_after;
};
constexpr Placement kPlacements[] = {
    {0, 0, 0, 9, 100, 195, 5, 6, 2, 0},        // up: at the bottom edge, a row up
    {1, 0, 0, 9, 6, 120, 6, 7, 3, 1},          // right: at the left edge, a column right
    {2, 0, 0, 9, 100, 5, 5, 8, 0, 2},          // down: at the top edge, a row down
    {3, 0, 0, 9, 354, 120, 4, 7, 1, 3},        // left: at the right edge, a column left
    {1, 3, 0, 9, 6, 120, 5, 7, 3, 1},          // inside an area: no grid step
    {4, 0, 0, 9, 100, 120, 5, 7, 2, 4},        // no edge: the player stays
    {0xFFFD, 0, 0, 9, 100, 120, 5, 7, 0xFFFF, 0xFFFD},  // negative: a negative remainder
    {1, 0, 1, 0, 77, 88, 5, 6, 0, 0},          // turned round: back the way it came
    {1, 0, 1, 7, 77, 88, 5, 7, 7, 7},          // turned round with no way back stored
};

void placing_the_player() {
    in_both_modes([](bool interpreted) {
        for (const Placement& p : kPlacements) {
            SCOPED_TRACE(testing::Message() << "direction " << p.direction << " area " << p.area << " returning "
                                            << p.returning);
            Generator g(51);
            scene(g, 0, 1, 8, p.area);
            put16(5612, p.direction);
            put16(5646, p.returning);
            put16(5644, p.back);
            put16(5640, 77);
            put16(5642, 88);
            put16(4804, 1);
            standins::reset({0x1234, 0, 0, 0x4242});
            const Snapshot end = run(kMoveToNext, 0x0F0F, 0xAAAA, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(kActor + 44)), p.x);
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(kActor + 46)), p.y);
            EXPECT_EQ(static_cast<int16_t>(field16(4844)), p.column);
            EXPECT_EQ(static_cast<int16_t>(field16(4846)), p.row);
            EXPECT_EQ(field16(5644), p.back_after);
            EXPECT_EQ(field16(5612), p.direction_after);
            if (!p.returning) {
                EXPECT_EQ(field16(5640), 100);
                EXPECT_EQ(field16(5642), 120);
            }
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 4u);
            EXPECT_EQ(call_differs(log[0], standins::kScreenOffset, kActor, kObject), "");
            EXPECT_EQ(call_differs(log[1], standins::kSignal, lct_b(), 0), "");
            EXPECT_EQ(call_differs(log[2], standins::kSignal, lct_b_other(), 0), "");
            EXPECT_EQ(call_differs(log[3], standins::kSceneStream, kGameState + 4780, field(6400)), "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x4242u);
            EXPECT_EQ(end.cpu.a[1], 0xA00010u);
            EXPECT_EQ(end.cpu.a[4], 0xA00040u);
        }
    });
}

// While display tasks run, the placement waits: it posts itself again with
// its tag and argument and touches nothing. After a mode-4 change it clears
// the display itself before placing.
void waits_for_display_tasks_and_clears_after_mode_4() {
    in_both_modes([](bool interpreted) {
        Generator g(61);
        scene(g, 0, 0, 8);
        put16(60, 1);
        standins::reset({0x31});
        Snapshot end = run(kMoveToNext, 0x0F0F, 0xAAAA, interpreted);
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_differs(log[0], standins::kPost, 0x0F0F, kMoveToNext, {0xAAAA}), "");
        EXPECT_EQ(cpu_read16(kActor + 44), 100);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x31u);

        scene(g, 0, 0, 8);
        put16(4804, 4);
        standins::reset({0, 0, 0, 1, 0, 0x33, 0, 0});
        end = run(kMoveToNext, 0x0F0F, 0xAAAA, interpreted);
        ASSERT_EQ(end.fatal, "");
        log = standins::calls();
        ASSERT_EQ(log.size(), 12u);
        expect_display_cleared(log, 0, 1);
        EXPECT_EQ(log[8].callee, standins::kScreenOffset);
        EXPECT_EQ(log[11].callee, standins::kSceneStream);
    });
}

// A name of 24 bytes or more would run over the mode word at +4804: it is
// cut to 23 bytes and its NUL, the mode word keeps the mode and the log says
// so; a name of 23 bytes is copied whole. Without the change the long name
// runs over the mode word.
void long_scene_name_is_cut() {
    const std::string long_name = "a_scene_name_of_30_bytes_long";
    const std::string fits = "a_name_of_23_bytes_long";
    ASSERT_EQ(fits.size(), 23u);
    auto field_text = [] {
        std::string s;
        for (uint32_t n = 0; n < 40; n++) {
            const char c = static_cast<char>(cpu_read8(kGameState + 4780 + n));
            if (!c) break;
            s += c;
        }
        return s;
    };
    in_both_modes([&](bool interpreted) {
        Generator g(71);
        scene(g, 0, 0, 8);
        write_name(long_name);
        standins::reset({});
        mend_reset();
        testing::internal::CaptureStderr();
        Snapshot end = run(kChangeScene, 4, kName, interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(field_text(), long_name.substr(0, 23));
        EXPECT_EQ(field16(4804), 4);
        EXPECT_NE(said.find("cut to fit"), std::string::npos) << said;
        EXPECT_EQ(standins::callees().size(), 8u);  // the change went on

        scene(g, 0, 0, 8);
        write_name(fits);
        standins::reset({});
        end = run(kChangeScene, 4, kName, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(field_text(), fits);
        EXPECT_EQ(field16(4804), 4);

        mend_use(nullptr, 0);
        scene(g, 0, 0, 8);
        write_name(long_name);
        standins::reset({});
        end = run(kChangeScene, 4, kName, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(field_text(), long_name);
        EXPECT_NE(field16(4804), 4);
    });
}

// A field wait that fails every time: after eight failures in a row the
// display is cleared without its field and the log says so; a wait that
// fails a few times and then succeeds is left alone. Without the change the
// wait goes on failing.
void failing_field_wait_is_bounded() {
    in_both_modes([](bool interpreted) {
        Generator g(81);
        scene(g, 0, 0, 8);
        std::vector<uint32_t> answers = {0, 0, 0};
        answers.insert(answers.end(), 40, kFailed);
        standins::reset(answers);
        mend_reset();
        testing::internal::CaptureStderr();
        Snapshot end = run(kClear, 0, 0, interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 3u + 8 + 4);
        EXPECT_EQ(log[3 + 8].callee, standins::kTransparency);
        EXPECT_NE(said.find("clear_scene_display failed 8 times"), std::string::npos) << said;

        scene(g, 0, 0, 8);
        standins::reset({0, 0, 0, kFailed, kFailed, kFailed, kFailed, 1});
        end = run(kClear, 0, 0, interpreted);
        ASSERT_EQ(end.fatal, "");
        log = standins::calls();
        ASSERT_EQ(log.size(), 3u + 5 + 4);
        expect_display_cleared(log, 0, 5);

        mend_use(nullptr, 0);
        std::vector<uint32_t> eleven = {0, 0, 0};
        eleven.insert(eleven.end(), 11, kFailed);
        eleven.push_back(1);
        scene(g, 0, 0, 8);
        standins::reset(eleven);
        end = run(kClear, 0, 0, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        log = standins::calls();
        ASSERT_EQ(log.size(), 3u + 12 + 4);
        expect_display_cleared(log, 0, 12);
    });
}

// A post of the scene change refused because the queue is full (-1 with
// errno 0x3500) would end the change there: the call is kept as the loop's
// pending call instead, with its routine and argument, for each of the three
// posts, and the log says so. A refusal for another reason, a successful
// post, or a pending call already there leave the pending place as it was;
// so does the game's own code. A request kept so comes back with the
// pending call's tag, and runs with the mode it stored at +4804.
void refused_post_is_kept() {
    constexpr uint32_t kErrnoCell = kModuleA6 - 0x7ff4;
    constexpr uint32_t kPendingRoutine = kModuleA6 - 0x6a54, kPendingArgument = kModuleA6 - 0x6a50;
    struct Post {
        const char* name;
        uint32_t entry, mode;
        uint16_t timer, busy;
        size_t post_at;
        uint32_t routine, argument;
    };
    const Post posts[] = {
        {"request waiting for the timer", kChangeScene, 3, 2, 0, 0, kChangeScene, kName},
        {"the mode's routine", kChangeScene, 4, 8, 0, 3, kModeRoutines[4], 0},
        {"placement waiting for display tasks", kMoveToNext, 0x0F0F, 8, 1, 0, kMoveToNext, 0xAAAA},
    };
    in_both_modes([&](bool interpreted) {
        for (const Post& p : posts) {
            SCOPED_TRACE(p.name);
            struct Variant {
                uint32_t answer, error, pending;
                bool kept;
            };
            const Variant variants[] = {{kFailed, 0x3500, 0, true},
                                        {kFailed, 0x3501, 0, false},
                                        {0, 0x3500, 0, false},
                                        {kFailed, 0x3500, 0x1000ee, false}};
            for (const Variant& v : variants) {
                Generator g(91);
                scene(g, 0, 0, p.timer);
                put16(60, p.busy);
                cpu_write32(kErrnoCell, v.error);
                cpu_write32(kPendingRoutine, v.pending);
                cpu_write32(kPendingArgument, 0x77);
                std::vector<uint32_t> answers(20, 0);
                answers[p.post_at] = v.answer;
                standins::reset(answers);
                mend_reset();
                testing::internal::CaptureStderr();
                const Snapshot end = run(p.entry, p.mode, p.entry == kChangeScene ? kName : 0xAAAA, interpreted);
                const std::string said = testing::internal::GetCapturedStderr();
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = standins::calls();
                ASSERT_GT(log.size(), p.post_at);
                EXPECT_EQ(log[p.post_at].callee, standins::kPost);
                EXPECT_EQ(cpu_read32(kPendingRoutine), v.kept ? p.routine : v.pending);
                EXPECT_EQ(cpu_read32(kPendingArgument), v.kept ? p.argument : 0x77u);
                if (v.kept) EXPECT_NE(said.find("runs once it has drained"), std::string::npos) << said;
                if (v.pending) EXPECT_NE(said.find("is lost"), std::string::npos) << said;
            }
            // The game's own code: the call is lost.
            mend_use(nullptr, 0);
            Generator g(92);
            scene(g, 0, 0, p.timer);
            put16(60, p.busy);
            cpu_write32(kErrnoCell, 0x3500);
            cpu_write32(kPendingRoutine, 0);
            std::vector<uint32_t> answers(20, 0);
            answers[p.post_at] = kFailed;
            standins::reset(answers);
            const Snapshot end = run(p.entry, p.mode, kName, interpreted);
            mend_reset();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read32(kPendingRoutine), 0u);
        }
        // The kept request back from the loop: tag 0xfd020000, mode 3 at
        // +4804; it waits again with its mode as the tag.
        Generator g(93);
        scene(g, 0, 0, 2);
        put16(4804, 3);
        standins::reset({0});
        const Snapshot end = run(kChangeScene, 0xfd020000, kName, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_differs(log[0], standins::kPost, 3, kChangeScene, {kName}), "");
        EXPECT_EQ(field16(4804), 3);
    });
}

// Table sets, timer state, busy word, mode word, return flag and direction
// drawn for each round, the callees' answers mostly the field.
void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)),
          static_cast<uint16_t>(g.below(3) ? 8 : g.below(0x20)), static_cast<uint16_t>(g.below(3) ? 0 : g.any()));
    put16(60, static_cast<uint16_t>(g.below(4) ? 0 : 1));
    put16(4804, static_cast<uint16_t>(g.below(3) ? 4 : g.below(5)));
    put16(5646, static_cast<uint16_t>(g.below(3) ? 0 : g.any()));
    put16(5612, static_cast<uint16_t>(g.below(5) ? g.below(4) : g.any()));
    put16(5644, static_cast<uint16_t>(g.below(4)));
    std::vector<uint32_t> answers;
    for (int k = 0; k < 30; k++) answers.push_back(g.below(5) ? 1 : (g.below(2) ? kFailed : g.any()));
    standins::reset(answers);
}

void tag_and_argument(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.any());
}

void mode_and_name(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.below(5));
    cpu.d[1] = static_cast<int32_t>(kName);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "scene_change",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {standins::kLogs, standins::kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7F00},
                     {kModeTable, kModeTable + 20},
                     {kModuleA6 - 0x6a54, kModuleA6 - 0x6a4c}},
        .ready = standins::install,
        .state = state,
        .routines = {{"clear_scene_display", kClear, tag_and_argument},
                     {"move_to_next_scene", kMoveToNext, tag_and_argument},
                     {"change_scene", kChangeScene, mode_and_name}},
        .rounds = 15,
        .sweep_rounds = 2,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"ClearingTheDisplay", clearing_the_display},
                  {"WaitsForTheTimerService", waits_for_the_timer_service},
                  {"CommittingTheChange", committing_the_change},
                  {"PlacingThePlayer", placing_the_player},
                  {"WaitsForDisplayTasksAndClearsAfterMode4", waits_for_display_tasks_and_clears_after_mode_4},
                  {"LongSceneNameIsCut", long_scene_name_is_cut},
                  {"FailingFieldWaitIsBounded", failing_field_wait_is_bounded},
                  {"RefusedPostIsKept", refused_post_is_kept}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace scene_change_table
}  // namespace differential
