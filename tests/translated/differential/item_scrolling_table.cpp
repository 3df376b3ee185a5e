// The item screen's scrolling and its auto-repeat: each scroll handler's
// bounds at the first and last shown item (erase, move, draw, arm), the
// alarm's times (50 ticks on the first arming, 6 after), the pointer poll
// that posts the kept handler while the first button is down and ends the
// repeat when it is up, the cancel, and the timer signal given back. A
// held button is followed through a whole repeat, the queue's posted calls
// run in turn. Every callee runs as built, watched: the rows are drawn
// into the screen buffer from small run lists, a scripted kernel gives the
// alarms' ids and the pointer's buttons, and the timer signal's group and
// the deferred-call queue are in the machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace item_scrolling_table {
namespace {

constexpr uint32_t kPoll = 0x109f08, kCancel = 0x109f7c, kArm = 0x109fb4, kSecondBack = 0x10a006,
                   kSecondForward = 0x10a0b2, kFirstBack = 0x10a172, kFirstForward = 0x10a214,
                   kRestore = 0x109a76;
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kErrno = kData + 0x0C;
constexpr uint32_t kBuckets = kModuleA6 - 0x6ab0, kQueueCapacity = kModuleA6 - 0x6a6a,
                   kQueueTail = kModuleA6 - 0x6a66, kQueueHead = kModuleA6 - 0x6a62,
                   kQueueCount = kModuleA6 - 0x6a5e, kRingCell = kModuleA6 - 0x6a4c,
                   kQueueEventCell = kModuleA6 - 0x793e;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 0x1C00;
constexpr uint32_t kRecord = 0x22000, kRecordEnd = kRecord + 0x100;
// The two rows' image sets, the timer's control block, the timer signal's
// group and the queue's ring; the sets' picture tables (256 ids each) and
// run lists (16 pictures each).
constexpr uint32_t kFirstImages = 0x22100, kSecondImages = 0x22110, kTimerBlock = 0x22200, kGroup = 0x22280,
                   kRing = 0x22300, kPictureTables = 0x22400, kRunLists = 0x22C00, kPicturesEnd = 0x22E00;
constexpr uint32_t kScreen = 0x40000, kScreenEnd = kScreen + 384 * 200;
constexpr uint32_t kSignal = 0x0132, kTimerHandler = 0x10f0f0, kPointerPath = 7, kNop = 0x11a130;
constexpr uint32_t kQueueEvent = 0x00010009, kFailed = 0xFFFFFFFF;

// The watched callees, numbered in this order.
enum Callee : uint32_t { kDraw = 1, kAlarmSet, kAlarmDelete, kPointer, kPost, kSetHandler };
const std::vector<uint32_t>& callees() {
    static const std::vector<uint32_t> all = {
        catalogue::entry_of("draw_item_row"),      catalogue::entry_of("sys_f_alarm_set"),
        catalogue::entry_of("sys_f_alarm_delete"), catalogue::entry_of("drv_pt_coord"),
        catalogue::entry_of("post_deferred_call"), catalogue::entry_of("set_signal_group_handler")};
    return all;
}

// ---- The scripted kernel ----------------------------------------------------
// F$Alarm's settings take their ids from a script in turn (kFailed fails
// the call; after the script every id is 0x00020001); deletions succeed.
// The pointer's I$GetStt reports `buttons` at (100, 80). The signal mask
// and the queue's event succeed.
struct Kernel {
    std::vector<uint32_t> ids;
    size_t next = 0;
    uint32_t buttons = 0;
};
Kernel kernel_now, kernel_at_start;

void reset_kernel() { kernel_now = kernel_at_start; }
void script(const std::vector<uint32_t>& ids, uint32_t buttons = 0) {
    kernel_at_start = {ids, 0, buttons};
    reset_kernel();
}

uint32_t kernel(uint32_t code, uint32_t next) {
    switch (code) {
        case 0x56:  // F$Alarm
            if ((cpu.d[1] & 0xFFFF) == 1) {
                const uint32_t id = kernel_now.next < kernel_now.ids.size() ? kernel_now.ids[kernel_now.next++] : 0x00020001;
                if (id == kFailed) return os9_fail(E_UnkSvc, next);
                cpu.d[0] = static_cast<int32_t>(id);
            }
            return os9_ok(next);
        case 0x8D:  // I$GetStt: the pointer's buttons and place
            cpu.d[0] = static_cast<int32_t>(kernel_now.buttons);
            cpu.d[1] = static_cast<int32_t>((100u << 16) | 80u);
            return os9_ok(next);
        case 0x53:  // the queue's event
        case 0x57:  // the signal mask
            return os9_ok(next);
        default:
            ADD_FAILURE() << "unexpected system call " << code;
            return os9_fail(E_UnkSvc, next);
    }
}

bool ready(std::string& error) { return call_watch::watch_calls(callees(), error); }
void done() { call_watch::stop_watching(); }

// The pixel long of picture `id` of a row's set.
uint32_t pixels(bool second, uint32_t id) { return 0x01010101u * ((second ? 0x20 : 0x10) + (id & 15) + 1); }

uint16_t word(uint32_t offset) { return cpu_read16(kRecord + offset); }
uint32_t rlong(uint32_t offset) { return cpu_read32(kRecord + offset); }

// GameState and the screen's record: rows of `first_count` and
// `second_count` ids showing from `first_shown` and `second_shown`, the
// repeat flag, the pending alarm and the kept handler and argument.
void machine(uint16_t first_count, uint16_t first_shown, uint16_t second_count, uint16_t second_shown,
             uint16_t flag = 0, uint32_t pending = 0, uint8_t player_flags = 0) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    cpu_fill_memory(kRecord, 0, kRecordEnd - kRecord);
    cpu_fill_memory(kTimerBlock, 0, 0x40);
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
    // The screen buffer, cleared; the rows' ids; each set's 256 pictures
    // (16 run lists of one pixel long each, repeated).
    cpu_write32(kRecord + 0, kScreen);
    cpu_fill_memory(kScreen, 0, kScreenEnd - kScreen);
    for (uint32_t k = 0; k < 32; k++) {
        cpu_write8(kGameState + 6808 + k, static_cast<uint8_t>((5 * k + 1) & 15));
        cpu_write8(kGameState + 6840 + k, static_cast<uint8_t>((3 * k + 2) & 15));
    }
    cpu_fill_memory(kPictureTables, 0, kPicturesEnd - kPictureTables);
    for (uint32_t set = 0; set < 2; set++) {
        const uint32_t images = set ? kSecondImages : kFirstImages, table = kPictureTables + 0x400 * set;
        cpu_write32(images + 4, table);
        for (uint32_t id = 0; id < 256; id++) cpu_write32(table + 4 * id, kRunLists + 0x100 * set + 16 * (id & 15));
        for (uint32_t id = 0; id < 16; id++) {
            const uint32_t list = kRunLists + 0x100 * set + 16 * id;
            cpu_write32(list + 4, 1);  // skip 0, one long
            cpu_write32(list + 8, pixels(set != 0, id));
        }
    }
    // The timer signal's group (id 1, as created) and the queue, empty.
    for (uint32_t b = 0; b < 16; b++) cpu_write32(kBuckets + 4 * b, 0);
    cpu_write32(kBuckets + 4, kGroup);
    cpu_fill_memory(kGroup, 0, 0x80);
    cpu_write16(kGroup + 4, 1);
    cpu_write8(kGroup + 6, 1);
    for (uint32_t e : {8u, 18u}) {
        cpu_write32(kGroup + e, kNop);
        cpu_write32(kGroup + e + 4, kGroup);
        cpu_write8(kGroup + e + 8, 1);
    }
    cpu_fill_memory(kRing, 0, 0x100);
    cpu_write16(kQueueCapacity, 32);
    cpu_write32(kRingCell, kRing);
    for (uint32_t cell : {kQueueTail, kQueueHead, kQueueCount}) cpu_write32(cell, 0);
    cpu_write32(kQueueEventCell, kQueueEvent);
    cpu_write32(kErrno, 0);
    script({});
}

// Whether the row at `y` shows the pictures of its ids from `first` on
// (at most six, none for a count of 0 or less), the rest of its places
// as they were (0) or erased.
std::string row_shows(bool second, uint32_t y, uint16_t first, uint16_t count) {
    const int32_t shown = static_cast<int16_t>(count) > 6 ? 6 : static_cast<int16_t>(count);
    const uint32_t table = kGameState + (second ? 6840 : 6808);
    for (int32_t i = 0; i < shown; i++) {
        const uint8_t id = cpu_read8(table + static_cast<uint32_t>(static_cast<int16_t>(first) + i));
        const uint32_t at = kScreen + y * 384 + 58 + 38 * static_cast<uint32_t>(i);
        if (cpu_read32(at) != pixels(second, id))
            return "place " + std::to_string(i) + " holds " + std::to_string(cpu_read32(at));
    }
    return "";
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
                call_watch::clear();
                script({0x4D});  // the alarm's id
                const Snapshot end = call(h.entry, interpreted, 0x33, 0xD1D1);
                ASSERT_EQ(end.fatal, "");
                const bool moves = h.forward ? c.forward : c.back;
                const uint16_t now = static_cast<uint16_t>(c.shown + (moves ? (h.forward ? 1 : -1) : 0));
                EXPECT_EQ(word(h.second ? 198 : 196), now);
                EXPECT_EQ(word(h.second ? 196 : 198), other_shown);
                EXPECT_EQ(word(192), h.second ? other_count : c.count);
                const std::vector<call_watch::Call> log = call_watch::calls();
                if (!moves) {
                    EXPECT_TRUE(log.empty());
                    EXPECT_EQ(word(208), 0);
                    EXPECT_EQ(cpu_read32(kScreen + h.y * 384 + 58), 0u);  // nothing drawn
                    continue;
                }
                ASSERT_EQ(log.size(), 3u);
                EXPECT_EQ(call_watch::differs(log[0], kDraw, 58, h.y, {h.images, sx(c.shown), sx(c.count), h.table, 1}), "");
                EXPECT_EQ(call_watch::differs(log[1], kDraw, 58, h.y, {h.images, sx(now), sx(c.count), h.table, 0}), "");
                EXPECT_EQ(call_watch::differs(log[2], kAlarmSet, kSignal, 50), "");
                EXPECT_EQ(word(208), 1);
                EXPECT_EQ(rlong(210), h.entry);
                EXPECT_EQ(rlong(214), 0xD1D1u);
                EXPECT_EQ(rlong(204), 0x4Du);
                EXPECT_EQ(row_shows(h.second, h.y, now, c.count), "");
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
                call_watch::clear();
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
            call_watch::clear();
            script({c.answer});
            const Snapshot end = call(kArm, interpreted, 0x10a0b2, 0x1234);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_watch::differs(log[0], kAlarmSet, kSignal, c.ticks), "");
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
            call_watch::clear();
            script({}, c.buttons);
            const Snapshot end = call(kPoll, interpreted, 0xF5010132, kRecord);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), c.posts ? 2u : 1u);
            EXPECT_EQ(log[0].who, kPointer);
            EXPECT_EQ(log[0].d0, kPointerPath);
            // buttons, x and y: three distinct longs on the stack below the saved registers
            EXPECT_EQ(log[0].stack[0], log[0].d1 - 4);
            EXPECT_EQ(log[0].stack[1], log[0].d1 - 8);
            EXPECT_LT(log[0].d1, kStackTop);
            if (c.posts) {
                EXPECT_EQ(call_watch::differs(log[1], kPost, 0xF5010132, 0xAAAA0000, {0xBBBB0000}), "");
            }
            // The queue holds the posted call, or nothing.
            EXPECT_EQ(cpu_read32(kQueueCount), c.posts ? 1u : 0u);
            EXPECT_EQ(cpu_read32(kRing), c.posts ? 0xF5010132u : 0u);
            EXPECT_EQ(cpu_read32(kRing + 4), c.posts ? 0xAAAA0000u : 0u);
            EXPECT_EQ(cpu_read32(kRing + 8), c.posts ? 0xBBBB0000u : 0u);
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
            call_watch::clear();
            const Snapshot end = call(kCancel, interpreted, 0x55, 0x66);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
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
        call_watch::clear();
        const Snapshot end = call(kRestore, interpreted, 0x55, 0x66);
        ASSERT_EQ(end.fatal, "");
        const std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_watch::differs(log[0], kSetHandler, kSignal, kTimerHandler, {kTimerBlock, 0}), "");
        EXPECT_EQ(end.cpu.d[0], 0);  // the handler was set
        for (uint32_t e : {8u, 18u}) {
            EXPECT_EQ(cpu_read32(kGroup + e), kTimerHandler) << e;
            EXPECT_EQ(cpu_read32(kGroup + e + 4), kTimerBlock) << e;
            EXPECT_EQ(cpu_read8(kGroup + e + 8), 0) << e;
        }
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
        std::vector<uint32_t> ids;  // the alarms' ids: none 0
        for (uint32_t n = 1; n <= 60; n++) ids.push_back(n);
        call_watch::clear();
        script(ids, 1);
        ASSERT_EQ(call(kFirstForward, interpreted, 0, 0x5151).fatal, "");
        std::vector<uint32_t> times;
        for (int fired = 0; fired < 10 && rlong(204) != 0; fired++) {
            const size_t before = call_watch::calls().size();
            ASSERT_EQ(call(kPoll, interpreted, 0xF5010132, kRecord).fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            if (log.size() == before + 1) break;  // nothing posted
            const call_watch::Call posted = log.back();
            ASSERT_EQ(posted.who, kPost);
            ASSERT_EQ(call(posted.d1, interpreted, posted.d0, posted.stack[0]).fatal, "");
        }
        for (const call_watch::Call& c : call_watch::calls())
            if (c.who == kAlarmSet) times.push_back(c.d1);
        EXPECT_EQ(times, (std::vector<uint32_t>{50, 6, 6, 6}));
        EXPECT_EQ(word(196), 4);
        EXPECT_EQ(row_shows(false, 177, 4, 10), "");
        EXPECT_EQ(rlong(204), 0u);  // stopped at the end with no alarm pending
        EXPECT_EQ(word(208), 1);
        for (const call_watch::Call& c : call_watch::calls())
            if (c.who == kPost) {
                EXPECT_EQ(call_watch::differs(c, kPost, 0xF5010132, kFirstForward, {0x5151}), "");
            }

        // The next click, back: its first repeat waits 6 ticks.
        call_watch::clear();
        script({9}, 1);
        ASSERT_EQ(call(kFirstBack, interpreted, 0, 0x6161).fatal, "");
        std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(call_watch::differs(log[2], kAlarmSet, kSignal, 6), "");
        EXPECT_EQ(rlong(210), kFirstForward);  // the first arming's handler is still the kept one
        EXPECT_EQ(word(196), 3);

        // Released before the alarm: the poll posts nothing and ends the repeat.
        call_watch::clear();
        script({}, 0);
        ASSERT_EQ(call(kPoll, interpreted, 0xF5010132, kRecord).fatal, "");
        EXPECT_EQ(call_watch::callees(), (std::vector<uint32_t>{kPointer}));
        EXPECT_EQ(word(208), 0);
        EXPECT_EQ(word(196), 3);
        // The next press starts again with 50 ticks.
        call_watch::clear();
        script({10});
        ASSERT_EQ(call(kSecondForward, interpreted, 0, 0).fatal, "");
        EXPECT_EQ(call_watch::callees(), (std::vector<uint32_t>{}));  // the second row (3 ids) cannot scroll
        ASSERT_EQ(call(kFirstBack, interpreted, 0, 0x7171).fatal, "");
        log = call_watch::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(call_watch::differs(log[2], kAlarmSet, kSignal, 50), "");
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
    const uint32_t buttons = g.below(4) ? g.below(4) : g.any();
    std::vector<uint32_t> ids;
    for (int i = 0; i < 4; i++) ids.push_back(g.below(4) ? g.below(0x30000) : kFailed);
    script(ids, buttons);
    call_watch::clear();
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
                     {kFirstImages, kPicturesEnd},
                     {kScreen, kScreenEnd},
                     {kData, kData + 0x2000},
                     {call_watch::kArea, call_watch::kAreaEnd}},
        .kernel = kernel,
        .kernel_reset = reset_kernel,
        .ready = ready,
        .done = done,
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
