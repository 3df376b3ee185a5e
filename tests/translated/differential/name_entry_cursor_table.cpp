// The name entry's text cursor: the start of an entry (the cursor's place,
// the pointer records linked to the input object, the task record's signal
// routed to the animation, one run posted at once, the pointer shown) and
// the animation (one frame drawn at the cursor per run, the alarm armed
// again, the next frame drawn at random from 0..4; an ended entry hands the
// signal back and arms nothing). Every callee runs as built, watched: the
// signal's group, the deferred-call queue, the cursor object with its
// private block and item, the two pictures and the random seed are in the
// machine, and a scripted kernel answers the callees' system calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "os9/syscall.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace name_entry_cursor_table {
namespace {

constexpr uint32_t kHandler = 0x106742, kInstall = 0x106802;
// The watched callees, numbered in this order.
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
const std::vector<uint32_t>& callees() {
    static const std::vector<uint32_t> all = {
        catalogue::entry_of("attach_record_table"), catalogue::entry_of("set_signal_group_handler"),
        catalogue::entry_of("post_deferred_call"),  catalogue::entry_of("show_pointer_cursor"),
        catalogue::entry_of("set_pointer_callback"), catalogue::entry_of("copy_pixel_rect"),
        catalogue::entry_of("sys_f_alarm_set"),     catalogue::entry_of("next_random")};
    return all;
}

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28, kErrno = kData + 0x0C, kGuard = kData + 0x0DE4,
                   kDefaultHandler = kData + 0x1948;
// The signal groups' bucket heads; the deferred-call queue's cells.
constexpr uint32_t kBuckets = kModuleA6 - 0x6ab0, kQueueCapacity = kModuleA6 - 0x6a6a,
                   kQueueTail = kModuleA6 - 0x6a66, kQueueHead = kModuleA6 - 0x6a62,
                   kQueueCount = kModuleA6 - 0x6a5e, kRingCell = kModuleA6 - 0x6a4c,
                   kQueueEventCell = kModuleA6 - 0x793e;
constexpr uint32_t kGameState = 0x20000, kRecord = 0x22400, kTask = 0x22800, kFrames = 0x22900;
// The screen's three pointer records, the input object, the cursor object
// with its private block and item, the signal's group and the queue's ring.
constexpr uint32_t kRecords = 0x22A00, kInput = 0x22B80, kCursor = 0x22C00, kBlock = 0x22C50, kItem = 0x22CE0,
                   kGroup = 0x22D00, kRing = 0x22E00, kEnd = 0x23000;
// The cursor picture (64 bytes a line, room above and left of its origin)
// and the screen picture (384 bytes a line).
constexpr uint32_t kCursorPicture = 0x30000, kCursorPixels = 0x31000, kCursorPictureEnd = 0x34000;
constexpr uint32_t kScreenPixels = 0x40000, kScreenPictureEnd = 0x60000;
constexpr int16_t kCursorLine = 64, kScreenLine = 384;
constexpr uint32_t kSignal = 0x0000A301, kDefault = 0x10c9a0, kOtherHandler = 0x10c9b0, kNop = 0x11a130;
constexpr uint32_t kPath = 7, kQueueEvent = 0x00010009, kOldChild = 0x22BC0;

int16_t word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kRecord + offset)); }

struct Frame {
    int16_t x, y, width, height;
};
constexpr Frame kFrameTable[5] = {{0, 0, 2, 16}, {4, 0, 2, 16}, {8, 0, 2, 16}, {-3, 20, 2, 16}, {12, -5, 300, 16}};

// The random generator's step on the seed word GameState+6912.
uint16_t next_seed(uint16_t seed) { return static_cast<uint16_t>(seed * 0x04B05731u + 1); }

// A seed whose draws give the frames `frames` (draw >> 13) in turn.
uint16_t seed_for(const std::vector<int>& frames) {
    for (uint32_t s = 0; s < 0x10000; s++) {
        uint16_t seed = static_cast<uint16_t>(s);
        bool fits = true;
        for (int f : frames) {
            seed = next_seed(seed);
            fits = fits && (seed >> 13) == f;
        }
        if (fits) return static_cast<uint16_t>(s);
    }
    ADD_FAILURE() << "no seed gives the frames";
    return 0;
}

// How the entry's calls fare: every one as the screen has it, or the
// failing ones: no group owns the signal, the queue is full and the cursor
// object holds no item for the input object.
enum class Machine { kWhole, kFailing };

// The task record with its signal, the signal's group (two codes, the
// second with a handler of its own), the input object heading one child,
// three pointer records (the last ends the table), the cursor object with
// its private block and the input object's item, the queue (empty, 32
// calls), the pictures, the record with its pointer records, pictures and
// frame table, the rest random; the guard set.
void entry(Generator& g, Machine machine = Machine::kWhole) {
    cpu_fill_memory(kGameState, 0, kEnd - kGameState);
    for (uint32_t at = kRecord; at < kRecord + 0x380; at += 4) cpu_write32(at, g.any());
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 4, kCursor);
    cpu_write32(kGameState + 178, kTask);
    cpu_write32(kGameState + 6780, kInput);
    cpu_write16(kGameState + 6912, static_cast<uint16_t>(g.any()));
    cpu_write32(kTask + 48, kSignal);
    // The group of id 0xA3 in its bucket; each entry as its default but
    // code 1's own.
    for (uint32_t b = 0; b < 16; b++) cpu_write32(kBuckets + 4 * b, 0);
    if (machine == Machine::kWhole) cpu_write32(kBuckets + 4 * 3, kGroup);
    cpu_write16(kGroup + 4, 2);
    cpu_write8(kGroup + 6, 0xA3);
    for (uint32_t e = 8; e <= 28; e += 10) {
        cpu_write32(kGroup + e, kNop);
        cpu_write32(kGroup + e + 4, kGroup);
        cpu_write8(kGroup + e + 8, 1);
    }
    cpu_write32(kGroup + 28, kOtherHandler);
    // The pointer records and the input object's chain.
    for (uint32_t k = 0; k < 2; k++) cpu_write32(kRecords + 122 * k + 18, kRecords + 122 * (k + 1));
    cpu_write32(kInput + 22, kOldChild);
    // The cursor object: its path, its block (one tick's wait, a recentre
    // place) and the input object's item.
    cpu_write16(kCursor + 8, kPath);
    cpu_write32(kCursor + 38, kBlock);
    cpu_write32(kBlock + 68, 1);
    cpu_write16(kBlock + 22, 160);
    cpu_write16(kBlock + 24, 120);
    cpu_write32(kBlock + 48, kItem);
    cpu_write16(kItem, 0x8000);
    cpu_write32(kItem + 12, machine == Machine::kWhole ? kInput : kInput + 1);
    // The queue.
    cpu_write16(kQueueCapacity, 32);
    cpu_write32(kRingCell, kRing);
    for (uint32_t cell : {kQueueTail, kQueueHead, kQueueCount}) cpu_write32(cell, 0);
    if (machine == Machine::kFailing) cpu_write32(kQueueCount, 32);
    cpu_write32(kQueueEventCell, kQueueEvent);
    cpu_write32(kErrno, 0);
    // The pictures: each byte names its place.
    for (uint32_t at = kCursorPicture; at < kCursorPictureEnd; at++) cpu_write8(at, static_cast<uint8_t>(at * 7 + (at >> 8)));
    cpu_fill_memory(kScreenPixels, 0, kScreenPictureEnd - kScreenPixels);
    cpu_write32(kRecord + 68 + 4, kCursorPixels);
    cpu_write16(kRecord + 68 + 14, static_cast<uint16_t>(kCursorLine));
    cpu_write32(kRecord + 28 + 4, kScreenPixels);
    cpu_write16(kRecord + 28 + 14, static_cast<uint16_t>(kScreenLine));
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

// The callees' system calls: the signal mask and the queue's event
// (F$SigMask, Ev$Signl), the pointer's and cursor's status calls
// (I$SetStt), the wait's sleeps (F$Sleep) and the alarm (F$Alarm).
uint32_t kernel(uint32_t code, uint32_t next) {
    switch (code) {
        case 0x0A:
        case 0x53:
        case 0x56:
        case 0x57:
        case 0x8E:
            return os9_ok(next);
        default:
            ADD_FAILURE() << "unexpected system call " << code;
            return os9_fail(E_UnkSvc, next);
    }
}

Snapshot run(uint32_t entry_label, bool interpreted, uint32_t d0 = 0xF501A301) {
    call_watch::clear();
    call_state(d0, kRecord);
    return run_call(entry_label, interpreted);
}

std::string callees_text() {
    std::string text;
    for (uint32_t c : call_watch::callees()) text += std::to_string(c) + " ";
    return text;
}

void registers_kept(const Snapshot& end) {
    for (int r = 2; r < 8; r++) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
    for (int r = 0; r < 6; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
    EXPECT_EQ(end.cpu.a[7], kStackTop);
}

// The start: the pointer records linked in front of the input object's
// child, the cursor at (90, 92) with nothing typed, frame 0 next, the
// animation made the signal group's handler (not immediate, with the record)
// where the group had its default, run once by a posted call with the
// start's own tag, the entry running, the pointer's item switched on and
// the cursor shown, the dimming callbacks stored and the end guard cleared.
// When the group is missing, the queue full and the item absent, the
// entry's own values are the same and nothing else is changed.
void the_entry_starts() {
    in_both_modes([](bool interpreted) {
        for (const Machine machine : {Machine::kWhole, Machine::kFailing}) {
            const bool whole = machine == Machine::kWhole;
            SCOPED_TRACE(whole ? "every call succeeds" : "the calls that can fail fail");
            Generator g(2);
            entry(g, machine);
            const Snapshot end = run(kInstall, interpreted, 0xF5017777);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_GE(log.size(), 5u) << callees_text();
            const std::vector<uint32_t> order(call_watch::callees());
            EXPECT_EQ(order, (std::vector<uint32_t>{kAttachRecords, kSetGroupHandler, kPost, kShowPointer,
                                                    kPointerCallback}))
                << callees_text();
            EXPECT_EQ(call_watch::differs(log[0], kAttachRecords, kRecords, kInput, {122}), "");
            EXPECT_EQ(call_watch::differs(log[1], kSetGroupHandler, kSignal, kHandler, {kRecord, 0}), "");
            EXPECT_EQ(call_watch::differs(log[2], kPost, 0xF5017777, kHandler, {kRecord}), "");
            EXPECT_EQ(call_watch::differs(log[4], kPointerCallback, 1, log[4].d1), "");
            EXPECT_EQ(word(108), 90);
            EXPECT_EQ(word(110), 92);
            EXPECT_EQ(word(112), 0);
            EXPECT_EQ(word(134), 0);
            EXPECT_EQ(word(136), 0);
            EXPECT_EQ(cpu_read16(kGuard), 0u);
            registers_kept(end);

            // The records in front of the input object's former child.
            EXPECT_EQ(cpu_read32(kInput + 22), kRecords);
            EXPECT_EQ(cpu_read32(kRecords + 2 * 122 + 18), kOldChild);
            // The group: the default and code 0 now the animation, code 1 kept.
            const uint32_t handler = whole ? kHandler : kNop, argument = whole ? kRecord : kGroup;
            for (uint32_t e : {8u, 18u}) {
                EXPECT_EQ(cpu_read32(kGroup + e), handler) << e;
                EXPECT_EQ(cpu_read32(kGroup + e + 4), argument) << e;
                EXPECT_EQ(cpu_read8(kGroup + e + 8), whole ? 0 : 1) << e;
            }
            EXPECT_EQ(cpu_read32(kGroup + 28), kOtherHandler);
            // The posted run.
            EXPECT_EQ(cpu_read32(kQueueCount), whole ? 1u : 32u);
            EXPECT_EQ(cpu_read32(kRing), whole ? 0xF5017777u : 0u);
            EXPECT_EQ(cpu_read32(kRing + 4), whole ? kHandler : 0u);
            EXPECT_EQ(cpu_read32(kRing + 8), whole ? kRecord : 0u);
            // The item, the cursor and the callbacks.
            EXPECT_EQ(cpu_read16(kItem), whole ? 0u : 0x8000u);
            EXPECT_EQ(cpu_read8(kBlock) & 0xA0, 0);  // neither busy nor hidden
            EXPECT_EQ(cpu_read32(kBlock + 72), 0x108166u);
            EXPECT_EQ(cpu_read32(kBlock + 76), 0x10818cu);
            EXPECT_EQ(cpu_read32(kBlock + 84), 24000u);
            if (!whole) {
                EXPECT_EQ(cpu_read32(kErrno), 0x3407u);  // the last failure: the item
            }
        }
    });
}

struct AnimationCase {
    const char* what;
    int16_t frame;            // +134 on entry
    int16_t x, y;             // the text cursor
    std::vector<int> draws;   // the frames the seed's draws give in turn
};

// Whether the screen picture holds exactly frame `f` of the cursor
// picture at (x, y), every other byte still 0.
std::string drawn(const Frame& f, int16_t x, int16_t y) {
    const uint32_t from = kScreenPixels + static_cast<uint32_t>(x + y * kScreenLine);
    for (uint32_t at = kScreenPixels; at < kScreenPictureEnd; at++) {
        const int32_t offset = static_cast<int32_t>(at - from);
        const int32_t line = offset >= 0 ? offset / kScreenLine : -1, column = offset - line * kScreenLine;
        const bool inside = offset >= 0 && line < f.height && column < f.width;
        const uint32_t source = kCursorPixels + static_cast<uint32_t>(f.x + (f.y + line) * kCursorLine + column);
        const uint8_t expected = inside ? static_cast<uint8_t>(source * 7 + (source >> 8)) : 0;
        if (cpu_read8(at) != expected) return "byte " + std::to_string(at - kScreenPixels) + " differs";
    }
    return "";
}

// A run: frame +134 copied from the cursor picture into the screen picture
// at the text cursor, every word sign-extended; the alarm armed for 8/100 s
// with the task record's signal; draws of 5 to 7 drawn again, the first
// draw in 0..4 kept and the seed left at that draw.
void the_cursor_animates() {
    const AnimationCase cases[] = {
        {"frame 0 at the start, the next drawn at once", 0, 90, 92, {0}},
        {"the highest draw of 4", 2, 120, 92, {4}},
        {"draws of 5, 6 and 7 are drawn again", 4, 90, 92, {5, 6, 7, 1}},
        {"negative frame places and a cursor past the picture", 3, -2, 300, {3}},
        {"a wide frame", 4, 250, 92, {7, 2}},
    };
    in_both_modes([&](bool interpreted) {
        for (const AnimationCase& c : cases) {
            SCOPED_TRACE(c.what);
            Generator g(4);
            entry(g);
            const uint16_t seed = seed_for(c.draws);
            cpu_write16(kGameState + 6912, seed);
            cpu_write16(kRecord + 134, static_cast<uint16_t>(c.frame));
            cpu_write16(kRecord + 136, 0);
            cpu_write16(kRecord + 108, static_cast<uint16_t>(c.x));
            cpu_write16(kRecord + 110, static_cast<uint16_t>(c.y));
            const Snapshot end = run(kHandler, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 2 + c.draws.size()) << callees_text();
            const Frame& f = kFrameTable[c.frame];
            auto wide = [](int16_t v) { return static_cast<uint32_t>(static_cast<int32_t>(v)); };
            EXPECT_EQ(call_watch::differs(log[0], kCopyRect, kRecord + 68, kRecord + 28,
                                          {wide(f.x), wide(f.y), wide(f.width), wide(f.height), wide(c.x), wide(c.y)}),
                      "");
            EXPECT_EQ(call_watch::differs(log[1], kAlarmSet, kSignal, 8), "");
            for (size_t k = 2; k < log.size(); k++) EXPECT_EQ(log[k].who, static_cast<uint32_t>(kNextRandom));
            EXPECT_EQ(drawn(f, c.x, c.y), "");
            uint16_t last = seed;
            for (size_t k = 0; k < c.draws.size(); k++) last = next_seed(last);
            EXPECT_EQ(cpu_read16(kGameState + 6912), last);
            EXPECT_EQ(word(134), c.draws.back());
            EXPECT_EQ(word(136), 0);
            registers_kept(end);
        }
    });
}

// An ended entry: the signal's group gets the game's default handler back
// with the task record as its argument, not immediate; nothing is drawn,
// no alarm armed, no draw made, the frame left as it was.
void an_ended_entry_stops_the_animation() {
    in_both_modes([](bool interpreted) {
        for (const int16_t ended : {1, -1}) {
            Generator g(6);
            entry(g);
            cpu_write16(kRecord + 134, 3);
            cpu_write16(kRecord + 136, static_cast<uint16_t>(ended));
            const uint16_t seed = cpu_read16(kGameState + 6912);
            const Snapshot end = run(kHandler, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 1u) << callees_text();
            EXPECT_EQ(call_watch::differs(log[0], kSetGroupHandler, kSignal, kDefault, {kTask, 0}), "");
            for (uint32_t e : {8u, 18u}) {
                EXPECT_EQ(cpu_read32(kGroup + e), kDefault) << e;
                EXPECT_EQ(cpu_read32(kGroup + e + 4), kTask) << e;
                EXPECT_EQ(cpu_read8(kGroup + e + 8), 0) << e;
            }
            EXPECT_EQ(cpu_read32(kGroup + 28), kOtherHandler);
            EXPECT_EQ(drawn(Frame{0, 0, 0, 0}, 0, 0), "");
            EXPECT_EQ(cpu_read16(kGameState + 6912), seed);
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
        cpu_write16(kGameState + 6912, seed_for({2}));
        mend_reset();
        testing::internal::CaptureStderr();
        const Snapshot end = run(kHandler, interpreted);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        EXPECT_NE(said.find("the screen has no cursor frames"), std::string::npos) << said;
        const std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 2u) << callees_text();
        EXPECT_EQ(call_watch::differs(log[0], kAlarmSet, kSignal, 8), "");
        EXPECT_EQ(log[1].who, static_cast<uint32_t>(kNextRandom));
        EXPECT_EQ(drawn(Frame{0, 0, 0, 0}, 0, 0), "");
        EXPECT_EQ(word(134), 2);
        registers_kept(end);

        mend_reset();
        entry(g);
        cpu_write16(kRecord + 134, 2);
        cpu_write16(kRecord + 136, 0);
        cpu_write16(kRecord + 108, 90);
        cpu_write16(kRecord + 110, 92);
        cpu_write16(kGameState + 6912, seed_for({2}));
        testing::internal::CaptureStderr();
        ASSERT_EQ(run(kHandler, interpreted).fatal, "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(call_watch::callees().front(), static_cast<uint32_t>(kCopyRect));
        EXPECT_EQ(drawn(kFrameTable[2], 90, 92), "");
    });
}

// Generated states: the entry running or ended, the frame mostly 0..4, the
// cursor anywhere, the seed anywhere (draws of 5..7 test the loop's
// budget), sometimes no group, a full queue or no item.
void state(const Routine&, const Round&, Generator& g) {
    entry(g, g.below(4) ? Machine::kWhole : Machine::kFailing);
    cpu_write16(kRecord + 134, static_cast<uint16_t>(g.below(5) ? g.below(5) : g.below(8)));
    cpu_write16(kRecord + 136, static_cast<uint16_t>(g.below(4) ? 0 : g.below(2) ? 1 : g.any()));
    cpu_write16(kRecord + 108, static_cast<uint16_t>(g.below(400)));
    cpu_write16(kRecord + 110, static_cast<uint16_t>(g.below(300)));
    if (g.below(8) == 0) cpu_write32(kRecord + 130, 0);  // no frame table
    call_watch::clear();
}

void record_in_d1(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(kRecord);
}

bool ready(std::string& error) { return call_watch::watch_calls(callees(), error); }
void done() { call_watch::stop_watching(); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "name_entry_cursor",
        .compared = {{kStackTop - 0x200, kStackTop},
                     {kGameState, kEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kData, kData + 0x2000},
                     {kCursorPicture, kCursorPictureEnd},
                     {kScreenPixels, kScreenPictureEnd}},
        .kernel = kernel,
        .ready = ready,
        .done = done,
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
