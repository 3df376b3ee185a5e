// A change of scene: the request that waits for the timer service and then
// commits the change, the player's placement at the opposite edge with the
// grid step, and the blanking of the display between scenes; and the bounds
// on an entry name longer than its field and on a field wait that keeps
// failing. The callees run as they are (the deferred-call queue, the field
// event and the display writes answered by the scene machine's kernel, the
// scene's stream played from a scene directory that holds its entry); the
// table watches their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace scene_change_table {
namespace {

using call_watch::Call;
using call_watch::differs;

constexpr uint32_t kClear = 0x10202a, kMoveToNext = 0x102120, kChangeScene = 0x1022c0;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kModeTable = kData + 0x0BBA;
constexpr uint32_t kQueueCapacity = kModuleA6 - 0x6a6a;
constexpr uint32_t kErrnoCell = kModuleA6 - 0x7ff4;
constexpr uint32_t kPendingRoutine = kModuleA6 - 0x6a54, kPendingArgument = kModuleA6 - 0x6a50;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kTimerList = 0x23000, kActor = 0x23100, kObject = 0x23180, kType = 0x23200,
                   kProgress = 0x23300, kName = 0x23500, kDirectory = 0x23600, kEntry = 0x23700,
                   kTableA = 0x23800, kTableB = 0x23A00, kDataEnd = 0x23C00;
// The two picture buffers; plane A's address has bits above the 24 the
// display start keeps.
constexpr uint32_t kPictureA = 0xAB400000, kPictureB = 0x00420000, kPictureBytes = 92160;
constexpr uint32_t kRedirectPath = 0x33, kAudioPath = 0x44;
constexpr uint32_t kFailed = 0xFFFFFFFF;
constexpr uint32_t kModeRoutines[5] = {0x102120, 0x1021c0, 0x1000aa, 0x1000bb, 0x1000cc};
// The display-control functions of the LCT and FCT instruction writes.
constexpr uint32_t kWriteLct = 10, kWriteFct = 4;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kMemFillFast = 1,
    kCancelCalls,
    kEventWait,
    kTransparency,
    kReleaseTables,
    kAbortPlay,
    kSoundStop,
    kPost,
    kSignal,
    kScreenOffset,
    kSceneStream,
};

bool ready(std::string& error) {
    return scene_machine::watch(
        {catalogue::entry_of("mem_fill_fast"), catalogue::entry_of("cancel_deferred_calls"),
         catalogue::entry_of("sys_ev_wait"), catalogue::entry_of("write_transparency_instr"),
         catalogue::entry_of("release_actor_tables"), catalogue::entry_of("abort_current_play"),
         catalogue::entry_of("drv_sm_stop"), catalogue::entry_of("post_deferred_call"),
         catalogue::entry_of("write_signal_instr"), catalogue::entry_of("actor_screen_offset"),
         catalogue::entry_of("play_scene_stream")},
        error);
}

// The watched calls of the routine itself: those the scene's stream play
// makes inside it come after its entry and are left out.
std::vector<Call> calls() { return call_watch::calls_until(kSceneStream); }

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint16_t field16(uint32_t offset) { return cpu_read16(kGameState + offset); }

void write_name(const std::string& name) {
    cpu_fill_memory(kName, 0x5A, kDirectory - kName);
    Generator::put(kName, name);
}

// The current scene directory: a stream file of twelve-byte items on the
// stream path, "room12" on channel 1 from sector 300.
void scene_directory() {
    cpu_write32(kDirectory, scene_machine::kStreamPath);
    cpu_write32(kDirectory + 8, 1);
    cpu_write32(kDirectory + 12, kTableA);
    cpu_write32(kDirectory + 16, kTableA);
    cpu_write32(kDirectory + 20, kTableB);
    cpu_write32(kDirectory + 24, kEntry);
    cpu_write32(kDirectory + 28, kDirectory + 0x40);
    cpu_write16(kDirectory + 32, 12);
    cpu_write32(kDirectory + 0x40, kDirectory + 0x60);
    Generator::put(kDirectory + 0x60, "room12");
    cpu_write8(kEntry + 1, 1);
    cpu_write32(kEntry + 2, 300);
    cpu_write16(kEntry + 6, 4);
    cpu_write16(kEntry + 8, 0xFFFF);
    cpu_write16(kEntry + 10, 8);
    for (uint32_t at = kTableA; at < kDataEnd; at++) cpu_write8(at, static_cast<uint8_t>(at * 7));
    put(6392, kDirectory);
}

// GameState with plane A on set `a` and plane B on set `b`, the timer list
// (also the actor list, with no objects) in state `timer`, the player
// (height 40, width 24) at (100, 120) on the grid at column 5, row 7, in
// the area `area`, the next scene "room12"; the display record, the queue
// and the event as the scene machine makes them.
void scene(Generator& g, uint16_t a, uint16_t b, uint16_t timer, uint16_t area = 0) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    scene_machine::make(kGameState);
    scene_machine::table_sets(kGameState, a, b);
    put16(66, static_cast<uint16_t>(0xFFF0 + g.below(32)));
    put16(80, static_cast<uint16_t>(g.below(4)));
    put(162, kPictureA);
    put(166, kPictureB);
    put(178, kTimerList);
    put(182, 0x00010007);
    cpu_write32(scene_machine::kEventValue, 1);  // the field, once the waits' answers are used up
    cpu_fill_memory(kPictureA & 0xFFFFFF, 0, kPictureBytes);
    cpu_fill_memory(kPictureB, 0x11, kPictureBytes);
    cpu_write16(kTimerList, timer);
    cpu_write16(kTimerList + 20, 1);
    put16(4844, 5);
    put16(4846, 7);
    Generator::put(kGameState + 4780, "room12");
    put(5018, kActor);
    cpu_write32(kActor, kType);
    cpu_write32(kActor + 12, kObject);
    cpu_write16(kActor + 44, 100);
    cpu_write16(kActor + 46, 120);
    cpu_write16(kType, 40);
    cpu_write16(kType + 2, 24);
    cpu_write8(kGameState + 5094, 0x77);
    put16(5612, static_cast<uint16_t>(g.below(4)));
    put(6400, g.below(5));
    put(6908, kProgress);
    cpu_write16(kProgress + 316, area);
    put(6914, kAudioPath);
    put(6978, g.any() | 1);
    for (uint32_t m = 0; m < 5; m++) cpu_write32(kModeTable + 4 * m, kModeRoutines[m]);
    cpu_write32(kPendingRoutine, 0);
    cpu_write32(kPendingArgument, 0);
    write_name("room12");
    scene_directory();
    call_watch::clear();
}

uint32_t fct_a() { return field(16 + 8 * field16(12)); }
uint32_t lct_a() { return field(20 + 8 * field16(12)); }
uint32_t lct_b() { return field(36 + 8 * field16(14)); }
uint32_t lct_b_other() { return field(36 + 8 * (field16(14) == 0 ? 1 : 0)); }

Snapshot run(uint32_t entry, uint32_t d0, uint32_t d1, bool interpreted) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// The display-control writes of one function that reached the kernel.
std::vector<scene_machine::SystemCall> display_writes(uint32_t function) {
    std::vector<scene_machine::SystemCall> some;
    for (const scene_machine::SystemCall& c : scene_machine::system_calls_of(scene_machine::kSetStt))
        if ((c.d[2] & 0xFFFF) == function) some.push_back(c);
    return some;
}

// Whether both picture buffers hold colour 4 throughout.
bool pictures_blank() {
    for (const uint32_t picture : {kPictureA & 0xFFFFFF, kPictureB})
        for (uint32_t at = picture; at < picture + kPictureBytes; at += 4)
            if (cpu_read32(at) != 0x04040404) return false;
    return true;
}

// The calls of clear_scene_display from `at` on, after `waits` field waits,
// as stated: both pictures filled with 4, the queue emptied, plane A's
// transparency after the field, the actor tables released; and what reached
// the display: the transparency 0xC1800800 in plane A's current FCT, then
// plane A's display start at its line in its current LCT, on `path`.
// Returns the index after.
size_t expect_display_cleared(const std::vector<Call>& log, size_t at, size_t waits, uint32_t path) {
    EXPECT_GE(log.size(), at + 5 + waits);
    if (log.size() < at + 5 + waits) return log.size();
    EXPECT_EQ(differs(log[at], kMemFillFast, kPictureA, 4, {kPictureBytes}), "");
    EXPECT_EQ(differs(log[at + 1], kMemFillFast, kPictureB, 4, {kPictureBytes}), "");
    EXPECT_EQ(differs(log[at + 2], kCancelCalls, kFailed, 0, {0}), "");
    for (size_t k = 0; k < waits; k++)
        EXPECT_EQ(differs(log[at + 3 + k], kEventWait, field(182), 1, {1}), "") << "wait " << k;
    at += 3 + waits;
    EXPECT_EQ(differs(log[at], kTransparency, kGameState, fct_a(), {1, 0, 8}), "");
    EXPECT_EQ(log[at + 1].who, kReleaseTables);
    const auto fct = display_writes(kWriteFct);
    const auto lct = display_writes(kWriteLct);
    EXPECT_FALSE(fct.empty());
    EXPECT_FALSE(lct.empty());
    if (!fct.empty()) {
        EXPECT_EQ(fct[0].d[3] & 0xFFFF, fct_a());
        EXPECT_EQ(fct[0].d[5], 0xC1800800u);
    }
    if (!lct.empty()) {
        const uint32_t line = field16(66);
        EXPECT_EQ(lct[0].d[0] & 0xFFFF, path);
        EXPECT_EQ(lct[0].d[3] & 0xFFFF, lct_a());
        EXPECT_EQ(lct[0].d[4] & 0xFFFF, line);
        EXPECT_EQ(lct[0].d[5], 0u);
        EXPECT_EQ(lct[0].d[6], 0x40000000u | (kPictureA & 0xFFFFFF));
    }
    EXPECT_TRUE(pictures_blank());
    EXPECT_EQ(cpu_read16(kTimerList + 20), 0);
    EXPECT_EQ(cpu_read8(kGameState + 5094), 0);
    EXPECT_EQ(field(6978), 0u);
    return at + 2;
}

// Both picture buffers blanked, the queue emptied, then after the field the
// transparency and plane A's display start; the timer list draws buffer 0
// next, +5094 and +6978 are cleared and D1 and A0 come back. While the
// display service redirects, the line write goes to the service's path;
// otherwise to the video path. The waits give 3, fail, give 0x9999, then 1.
void clearing_the_display() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t shown : {0, 1}) {
            for (const bool redirected : {false, true}) {
                SCOPED_TRACE(testing::Message() << "plane A set " << shown << (redirected ? " redirected" : ""));
                Generator g(21 + shown);
                scene(g, shown, 0, 8);
                if (redirected) {
                    cpu_write8(scene_machine::kServiceState, 0x80);
                    cpu_write16(scene_machine::kServicePath, kRedirectPath);
                }
                scene_machine::wait_answers({3, scene_machine::kWaitFails, 0x9999, 1});
                const Snapshot end = run(kClear, 0x1111, 0x2222, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = calls();
                EXPECT_EQ(expect_display_cleared(log, 0, 4, redirected ? kRedirectPath : scene_machine::kVideoPath),
                          log.size());
                EXPECT_EQ(end.cpu.d[1], 0x2222);
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            }
        }
    });
}

// The ring slot a post filled last: its tag, routine and argument.
void expect_queued(uint32_t tag, uint32_t routine, uint32_t argument) {
    const uint32_t count = cpu_read32(kModuleA6 - 0x6a5e), tail = cpu_read32(kModuleA6 - 0x6a66);
    ASSERT_GE(count, 1u);
    const uint32_t slot = scene_machine::kQueueRing + 12 * ((tail + scene_machine::kQueueSlots - 1) % scene_machine::kQueueSlots);
    EXPECT_EQ(cpu_read32(slot), tag);
    EXPECT_EQ(cpu_read32(slot + 4), routine);
    EXPECT_EQ(cpu_read32(slot + 8), argument);
}

// While the timer service has not stopped, the request changes only the
// mode word and posts itself again with its mode and name; nothing else is
// called, and the post's 0 comes back.
void waits_for_the_timer_service() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t timer : {1, 2, 0x10}) {
            Generator g(31);
            scene(g, 0, 0, timer);
            const uint32_t old6400 = field(6400);
            const Snapshot end = run(kChangeScene, 0x00010002, kName, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(differs(log[0], kPost, 0x00010002, kChangeScene, {kName}), "");
            expect_queued(0x00010002, kChangeScene, kName);
            EXPECT_EQ(field16(4804), 2);
            EXPECT_EQ(field(6400), old6400);
            EXPECT_EQ(cpu_read8(kGameState + 5094), 0x77);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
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
                const Snapshot end = run(kChangeScene, mode, kName, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = calls();
                size_t k = 1;
                if (mode == 4) {
                    ASSERT_GE(log.size(), 1u);
                    EXPECT_EQ(differs(log[0], kCancelCalls, kFailed, 0, {0}), "");
                    EXPECT_TRUE(display_writes(kWriteFct).empty());
                    EXPECT_EQ(cpu_read8(kGameState + 5094), 0x77);
                } else {
                    k = expect_display_cleared(log, 0, 1, scene_machine::kVideoPath);
                }
                ASSERT_EQ(log.size(), k + 7);
                EXPECT_EQ(log[k].who, kAbortPlay);
                EXPECT_EQ(log[k + 1].who, kSoundStop);
                EXPECT_EQ(log[k + 1].d0, kAudioPath);
                EXPECT_EQ(differs(log[k + 2], kPost, 0, kModeRoutines[mode], {0}), "");
                expect_queued(0, kModeRoutines[mode], 0);
                EXPECT_EQ(differs(log[k + 3], kSignal, lct_b(), 0), "");
                EXPECT_EQ(differs(log[k + 4], kSignal, lct_b_other(), 0), "");
                EXPECT_EQ(differs(log[k + 5], kSignal, lct_b(), 1), "");
                EXPECT_EQ(differs(log[k + 6], kSignal, lct_b_other(), 1), "");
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

// The placement's calls from `at` on: the plane offset of the player's
// object, the no-op in both of plane B's tables, the scene's stream played
// with the name at +4780 and the mode at +6400.
void expect_placed(const std::vector<Call>& log, size_t at) {
    ASSERT_EQ(log.size(), at + 4);
    EXPECT_EQ(differs(log[at], kScreenOffset, kActor, kObject), "");
    EXPECT_EQ(differs(log[at + 1], kSignal, lct_b(), 0), "");
    EXPECT_EQ(differs(log[at + 2], kSignal, lct_b_other(), 0), "");
    EXPECT_EQ(differs(log[at + 3], kSceneStream, kGameState + 4780, field(6400)), "");
}

// The scene's stream started from the directory's "room12": the file at
// its first sector and the play on its way.
void expect_stream_started(const Snapshot& end) {
    ASSERT_EQ(scene_machine::system_calls_of(scene_machine::kSeek).size(), 1u);
    EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSeek)[0].d[1], 300u * 2048);
    EXPECT_EQ(scene_machine::system_calls_of(scene_machine::kSetStt, 0x2D).size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
}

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
            put(6400, 1);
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
            // The object's plane offset: y x 384 + x.
            EXPECT_EQ(cpu_read32(kObject + 2), static_cast<uint32_t>(p.y * 384 + p.x));
            expect_placed(calls(), 0);
            expect_stream_started(end);
            EXPECT_EQ(field(6396), 0x101b22u);  // the stream's handler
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
        Snapshot end = run(kMoveToNext, 0x0F0F, 0xAAAA, interpreted);
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(differs(log[0], kPost, 0x0F0F, kMoveToNext, {0xAAAA}), "");
        expect_queued(0x0F0F, kMoveToNext, 0xAAAA);
        EXPECT_EQ(cpu_read16(kActor + 44), 100);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);

        scene(g, 0, 0, 8);
        put16(4804, 4);
        end = run(kMoveToNext, 0x0F0F, 0xAAAA, interpreted);
        ASSERT_EQ(end.fatal, "");
        log = calls();
        const size_t k = expect_display_cleared(log, 0, 1, scene_machine::kVideoPath);
        expect_placed(log, k);
        expect_stream_started(end);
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
        mend_reset();
        testing::internal::CaptureStderr();
        Snapshot end = run(kChangeScene, 4, kName, interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(field_text(), long_name.substr(0, 23));
        EXPECT_EQ(field16(4804), 4);
        EXPECT_NE(said.find("cut to fit"), std::string::npos) << said;
        EXPECT_EQ(calls().size(), 8u);  // the change went on
        expect_queued(0, kModeRoutines[4], 0);

        scene(g, 0, 0, 8);
        write_name(fits);
        end = run(kChangeScene, 4, kName, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(field_text(), fits);
        EXPECT_EQ(field16(4804), 4);

        mend_use(nullptr, 0);
        scene(g, 0, 0, 8);
        write_name(long_name);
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
        scene_machine::wait_answers(std::vector<uint32_t>(40, scene_machine::kWaitFails));
        mend_reset();
        testing::internal::CaptureStderr();
        Snapshot end = run(kClear, 0, 0, interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = calls();
        EXPECT_EQ(expect_display_cleared(log, 0, 8, scene_machine::kVideoPath), log.size());
        EXPECT_EQ(cpu_read32(scene_machine::kWaitTaken), 8u);
        EXPECT_NE(said.find("clear_scene_display failed 8 times"), std::string::npos) << said;

        scene(g, 0, 0, 8);
        scene_machine::wait_answers({scene_machine::kWaitFails, scene_machine::kWaitFails,
                                     scene_machine::kWaitFails, scene_machine::kWaitFails, 1});
        end = run(kClear, 0, 0, interpreted);
        ASSERT_EQ(end.fatal, "");
        log = calls();
        EXPECT_EQ(expect_display_cleared(log, 0, 5, scene_machine::kVideoPath), log.size());

        mend_use(nullptr, 0);
        std::vector<uint32_t> eleven(11, scene_machine::kWaitFails);
        eleven.push_back(1);
        scene(g, 0, 0, 8);
        scene_machine::wait_answers(eleven);
        end = run(kClear, 0, 0, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        log = calls();
        EXPECT_EQ(expect_display_cleared(log, 0, 12, scene_machine::kVideoPath), log.size());
    });
}

// A post of the scene change refused because the queue is full (-1 with
// errno 0x3500) would end the change there: the call is kept as the loop's
// pending call instead, with its routine and argument, for each of the three
// posts, and the log says so. A refusal for another reason (the mode's
// routine is 0: errno 0x3501), a successful post after an earlier failure
// left 0x3500 in errno, or a pending call already there leave the pending
// place as it was; so does the game's own code. Before the mode's post the
// change empties the queue, which withdraws a call pending there too, so
// that post is kept all the same. A request kept so comes
// back with the pending call's tag, and runs with the mode it stored at
// +4804. The queue has no room when its capacity is 0: the cancel that
// comes before the mode's post empties it but leaves its capacity.
void refused_post_is_kept() {
    struct Post {
        const char* name;
        uint32_t entry, mode;
        uint16_t timer, busy;
        uint32_t routine, argument;
        bool cancels_first;  // the queue emptied before the post
    };
    const Post posts[] = {
        {"request waiting for the timer", kChangeScene, 3, 2, 0, kChangeScene, kName, false},
        {"the mode's routine", kChangeScene, 4, 8, 0, kModeRoutines[4], 0, true},
        {"placement waiting for display tasks", kMoveToNext, 0x0F0F, 8, 1, kMoveToNext, 0xAAAA, false},
    };
    struct Variant {
        bool full, no_routine;
        uint32_t error_before, pending;
        bool kept;
    };
    const Variant variants[] = {{true, false, 0, 0, true},
                                {false, true, 0, 0, false},
                                {false, false, 0x3500, 0, false},
                                {true, false, 0, 0x1000ee, false}};
    in_both_modes([&](bool interpreted) {
        for (const Post& p : posts) {
            SCOPED_TRACE(p.name);
            const uint32_t argument = p.entry == kChangeScene ? kName : 0xAAAA;
            for (const Variant& v : variants) {
                // Only the mode's routine comes from a table that can hold 0.
                if (v.no_routine && p.routine != kModeRoutines[4]) continue;
                SCOPED_TRACE(testing::Message() << "full " << v.full << " no routine " << v.no_routine << " pending "
                                                << v.pending);
                Generator g(91);
                scene(g, 0, 0, p.timer);
                put16(60, p.busy);
                if (v.full) cpu_write16(kQueueCapacity, 0);
                if (v.no_routine) cpu_write32(kModeTable + 16, 0);
                cpu_write32(kErrnoCell, v.error_before);
                cpu_write32(kPendingRoutine, v.pending);
                cpu_write32(kPendingArgument, 0x77);
                mend_reset();
                testing::internal::CaptureStderr();
                const Snapshot end = run(p.entry, p.mode, argument, interpreted);
                const std::string said = testing::internal::GetCapturedStderr();
                ASSERT_EQ(end.fatal, "");
                size_t posts_made = 0;
                for (const Call& c : calls())
                    if (c.who == kPost) {
                        EXPECT_EQ(c.d1, v.no_routine ? 0u : p.routine);
                        posts_made++;
                    }
                EXPECT_EQ(posts_made, 1u);
                const uint32_t errno_after = cpu_read32(kErrnoCell);
                EXPECT_EQ(errno_after, v.full ? 0x3500u : v.no_routine ? 0x3501u : v.error_before);
                const bool withdrawn = v.pending && p.cancels_first;
                const bool kept = v.kept || (withdrawn && v.full);
                EXPECT_EQ(cpu_read32(kPendingRoutine), kept ? p.routine : withdrawn ? 0u : v.pending);
                EXPECT_EQ(cpu_read32(kPendingArgument), kept ? p.argument : 0x77u);
                if (kept) {
                    EXPECT_NE(said.find("runs once it has drained"), std::string::npos) << said;
                }
                if (v.pending && !withdrawn) {
                    EXPECT_NE(said.find("is lost"), std::string::npos) << said;
                }
                EXPECT_EQ(said.find("withdraws the pending call") != std::string::npos, withdrawn) << said;
                if (!v.full && !v.no_routine) expect_queued(p.entry == kChangeScene && p.mode == 4 ? 0 : p.mode, p.routine, p.argument);
            }
            // The game's own code: the call is lost.
            mend_use(nullptr, 0);
            Generator g(92);
            scene(g, 0, 0, p.timer);
            put16(60, p.busy);
            cpu_write16(kQueueCapacity, 0);
            const Snapshot end = run(p.entry, p.mode, argument, interpreted);
            mend_reset();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read32(kErrnoCell), 0x3500u);
            EXPECT_EQ(cpu_read32(kPendingRoutine), 0u);
        }
        // The kept request back from the loop: tag 0xfd020000, mode 3 at
        // +4804; it waits again with its mode as the tag.
        Generator g(93);
        scene(g, 0, 0, 2);
        put16(4804, 3);
        const Snapshot end = run(kChangeScene, 0xfd020000, kName, interpreted);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Call> log = calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(differs(log[0], kPost, 3, kChangeScene, {kName}), "");
        expect_queued(3, kChangeScene, kName);
        EXPECT_EQ(field16(4804), 3);
    });
}

// Table sets, timer state, busy word, mode word, return flag and direction
// drawn for each round; the field waits mostly give the field, now and then
// fail or give another value; now and then the queue has no room, the
// service redirects or the scene is not in the directory.
void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)),
          static_cast<uint16_t>(g.below(3) ? 8 : g.below(0x20)), static_cast<uint16_t>(g.below(3) ? 0 : g.any()));
    put16(60, static_cast<uint16_t>(g.below(4) ? 0 : 1));
    put16(4804, static_cast<uint16_t>(g.below(3) ? 4 : g.below(5)));
    put16(5646, static_cast<uint16_t>(g.below(3) ? 0 : g.any()));
    put16(5612, static_cast<uint16_t>(g.below(5) ? g.below(4) : g.any()));
    put16(5644, static_cast<uint16_t>(g.below(4)));
    put16(5640, static_cast<uint16_t>(g.below(384)));
    put16(5642, static_cast<uint16_t>(g.below(240)));
    std::vector<uint32_t> waits;
    for (int k = 0; k < 12; k++) waits.push_back(g.below(3) ? 1 : (g.below(2) ? scene_machine::kWaitFails : g.any()));
    scene_machine::wait_answers(waits);
    if (g.below(6) == 0) cpu_write16(kQueueCapacity, 0);
    if (g.below(4) == 0) {
        cpu_write8(scene_machine::kServiceState, 0x80);
        cpu_write16(scene_machine::kServicePath, kRedirectPath);
    }
    if (g.below(6) == 0) Generator::put(kGameState + 4780, "room99");
    cpu_write32(kErrnoCell, g.below(2) ? 0 : 0x3500);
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
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kDataEnd},
                                             {kData, kData + 0x1BD0},
                                             {kPictureA & 0xFFFFFF, (kPictureA & 0xFFFFFF) + kPictureBytes},
                                             {kPictureB, kPictureB + kPictureBytes}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
