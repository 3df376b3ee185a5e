// What the tables of the transition steps share: a GameState that is the
// transition engine's record and the display record its fades use, the
// data-area cells the steps read (the scroll offsets, follow_up_step, the
// current sequence descriptor, the deferred-call queue with its ring and
// pending call, the display service's record), pictures in memory, and a
// scripted kernel for the system calls of the steps' callees. Every callee
// runs as it is, in both modes; their entries are watched. A chain can be
// driven as the deferred-call loop would: each posted call run in turn.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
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
namespace transition {

// The steps, by entry.
constexpr uint32_t kFinish = 0x10f2a4, kFadeIn = 0x10f426, kUpper = 0x10f502, kLower = 0x10f5ea;
constexpr uint32_t kIncomingStep = 0x10f6d2, kRightHalf = 0x10f720, kForwardStep = 0x10f76a,
                   kStartForward = 0x10f842, kSaveThenShow = 0x10f880, kBackStep = 0x10f8ce,
                   kStartBack = 0x10f9ac;
constexpr uint32_t kRelink = 0x10fa16, kApply = 0x10fb0c, kGrow = 0x10fb5a, kStartGrow = 0x10fb9c,
                   kRestore = 0x10fbe0, kShrink = 0x10fc10, kStartShrink = 0x10fc50, kCopyA = 0x10fcc6,
                   kCopyB = 0x10fd2c, kCopyC = 0x10fd94, kCopyD = 0x10fdfc;
constexpr uint32_t kFadePlanes = 0x10fe64, kPostCompletion = 0x10fed8, kSeqFadeOut = 0x10ff04;

// The callees, numbered as call_watch numbers them.
enum Callee : uint32_t {
    kWait = 1,
    kEnter,
    kLeave,
    kWrite,
    kLink,
    kPost,
    kCopyLines,
    kBuild,
    kCopyDyuv,
    kFade,
    kResetSlots,
};
inline const std::vector<uint32_t>& callee_addresses() {
    static const std::vector<uint32_t> all = {
        catalogue::entry_of("sys_ev_wait"),           catalogue::entry_of("video_service_enter"),
        catalogue::entry_of("video_service_leave"),   catalogue::entry_of("drv_dc_write_lct_block_full"),
        catalogue::entry_of("drv_dc_flnk"),           catalogue::entry_of("post_deferred_call"),
        catalogue::entry_of("copy_lines_384"),        catalogue::entry_of("build_dyuv_line_table"),
        catalogue::entry_of("copy_dyuv_start_table"), catalogue::entry_of("start_plane_fade"),
        catalogue::entry_of("reset_slot_table")};
    return all;
}

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kOffsetTables = 0x24000, kOffsetTablesEnd = kOffsetTables + 18432;
constexpr uint32_t kDescriptor = 0x28C00, kDescriptorEnd = kDescriptor + 96;
// The display service's record, the queue's ring of 32 calls and the
// display-task nodes the fades take.
constexpr uint32_t kServiceState = 0x28D00, kServicePathCell = 0x28D40, kRing = 0x28E00, kNodes = 0x28F80,
                   kNodeCount = 8, kServiceEnd = 0x29000;
constexpr uint32_t kDataArea = kModuleA6 - 0x8000, kDataAreaEnd = kModuleA6 - 0x6000;
// The pictures: the scroll area (two halves of 384 bytes a line), the
// incoming picture (384 a line) and its DYUV start values (3 a line).
constexpr uint32_t kScrollArea = 0x300000, kScrollAreaEnd = kScrollArea + 768 * 240;
constexpr uint32_t kIncoming = 0x340000, kIncomingDyuv = 0x360000;
constexpr uint32_t kPath = 0x33, kEvent = 0x00010007;
constexpr uint32_t kServicePath = 0x1233;  // the path word the service gives while it redirects
constexpr uint32_t kFct[2] = {0xB0, 0xB1}, kLct[2] = {0xB8, 0xB9};
// Data-area cells.
constexpr uint32_t kForwardOffset = kModuleA6 - 0x6fee, kBackOffset = kModuleA6 - 0x6fec;
constexpr uint32_t kDefaultStepArgument = kModuleA6 - 0x6ffe;  // 0x141002
constexpr uint32_t kFollowUpStep = kModuleA6 - 0x6538;         // a jump-table slot's target
constexpr uint32_t kDescriptorCell = kModuleA6 - 0x7f76;
constexpr uint32_t kErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kServiceStateCell = kModuleA6 - 0x6c52;
constexpr uint32_t kQueueCapacity = kModuleA6 - 0x6a6a, kQueueTail = kModuleA6 - 0x6a66,
                   kQueueHead = kModuleA6 - 0x6a62, kQueueCount = kModuleA6 - 0x6a5e;
constexpr uint32_t kPendingRoutine = kModuleA6 - 0x6a54, kPendingArgument = kModuleA6 - 0x6a50;
constexpr uint32_t kRingCell = kModuleA6 - 0x6a4c, kQueueEventCell = kModuleA6 - 0x793e;
constexpr uint32_t kQueueFull = 0x3500;
constexpr uint32_t kFailed = 0xFFFFFFFF;
constexpr uint32_t kTag = 0x0A0B0C0D;

// ---- The scripted kernel ----------------------------------------------------
// The field waits (F$Event Ev$Wait) take their answers from a script in
// turn: kFailed fails the wait (no such event), any other value is the
// event's value; after the script every wait sees its field (1). Where the
// script says so, the queue fills up to its 32 calls while a wait blocks,
// as signal handlers posting meanwhile fill it. The other calls of the
// callees succeed: F$SigMask, the queue's Ev$Signl, the display driver's
// I$SetStt.
struct Kernel {
    std::vector<uint32_t> waits;
    size_t next = 0;
    bool fills_queue = false;
};
inline Kernel kernel_now, kernel_at_start;

inline void reset_kernel() { kernel_now = kernel_at_start; }
// The waits' answers for the runs from now on.
inline void script_waits(const std::vector<uint32_t>& waits, bool fills_queue = false) {
    kernel_at_start = {waits, 0, fills_queue};
    reset_kernel();
}

inline uint32_t kernel(uint32_t code, uint32_t next) {
    switch (code) {
        case 0x53:
            if ((cpu.d[1] & 0xFF) == 4) {
                const uint32_t answer =
                    kernel_now.next < kernel_now.waits.size() ? kernel_now.waits[kernel_now.next++] : 1;
                if (kernel_now.fills_queue) {  // the ring's slots from the tail on hold the calls
                    cpu_write32(kModuleA6 - 0x6a66, cpu_read32(kModuleA6 - 0x6a62));
                    cpu_write32(kModuleA6 - 0x6a5e, 32);
                }
                if (answer == kFailed) return os9_fail(E_NoEvent, next);
                cpu.d[1] = static_cast<int32_t>(answer);
            }
            return os9_ok(next);
        case 0x57:
        case 0x8E:
            return os9_ok(next);
        default:
            ADD_FAILURE() << "unexpected system call " << code;
            return os9_fail(E_UnkSvc, next);
    }
}

// The incoming picture's bytes and DYUV start values name their place; the
// callees are watched.
inline bool ready(std::string& error) {
    std::vector<uint8_t> picture(384 * 240 + 720);
    for (uint32_t k = 0; k < picture.size(); k++) picture[k] = static_cast<uint8_t>(k * 5 + (k >> 9));
    cpu_copy_to_memory(kIncoming, picture.data(), 384 * 240);
    cpu_copy_to_memory(kIncomingDyuv, picture.data() + 384 * 240, 720);
    return call_watch::watch_calls(callee_addresses(), error);
}
inline void done() { call_watch::stop_watching(); }

inline const std::vector<MemoryRange>& compared() {
    static const std::vector<MemoryRange> ranges = {{kStackTop - 0x400, kStackTop},
                                                    {kGameState, kGameStateEnd},
                                                    {kOffsetTables, kOffsetTablesEnd},
                                                    {kDescriptor, kDescriptorEnd},
                                                    {kServiceState, kServiceEnd},
                                                    {call_watch::kArea, call_watch::kAreaEnd},
                                                    {kDataArea, kDataAreaEnd},
                                                    {kScrollArea, kScrollAreaEnd}};
    return ranges;
}

inline void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
inline void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
inline uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
inline int16_t field16(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kGameState + offset)); }

// The queue: `count` calls in it from slot 0, nothing pending.
inline void queue(uint32_t count) {
    cpu_write32(kQueueTail, count % 32);
    cpu_write32(kQueueHead, 0);
    cpu_write32(kQueueCount, count);
}

// The engine at rest: home buffer `home`, current buffer `current`, the
// first display line 40, table mode 0, no completion, plane weights 63, the
// queue empty (32 calls at most) with nothing pending, the scroll offsets at
// their start values and offset tables whose bytes name their place. The
// GameState is the display record of both planes' fades (+82 plane A, +122
// plane B), with free display-task nodes; the display service redirects
// writes to its path. The scroll area is cleared, every field wait answered.
inline void scene(uint16_t home = 0, uint32_t current = 0) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    cpu_fill_memory(kServiceState, 0, kServiceEnd - kServiceState);
    cpu_fill_memory(kScrollArea, 0, kScrollAreaEnd - kScrollArea);
    cpu_write32(kGameStateCell, kGameState);
    put(8, kPath);
    put16(14, home);
    for (uint32_t i = 0; i < 2; i++) {
        put(32 + 8 * i, kFct[i]);
        put(36 + 8 * i, kLct[i]);
    }
    put(56, kNodes);
    for (uint32_t n = 0; n + 1 < kNodeCount; n++) cpu_write32(kNodes + 16 * n + 12, kNodes + 16 * (n + 1));
    put16(66, 40);
    put(82, kGameState);
    put16(82 + 12, 0);
    put(122, kGameState);
    put16(122 + 12, 1);
    put16(100, 63);
    put(174, kScrollArea);
    put(182, kEvent);
    put(4026, kIncomingDyuv);
    put(4030, kScrollArea);
    put(4034, kScrollArea + 384);
    put(4038, kIncoming);
    put(4762, kGameState + 2106);
    put(4776, kOffsetTables);
    put(4800, current);
    put16(5576, 63);
    put16(5106, 60);
    put16(5566, 30);
    put16(5568, 30);
    for (uint32_t at = kOffsetTables; at < kOffsetTablesEnd; at++) cpu_write8(at, static_cast<uint8_t>(at * 7 + (at >> 8)));
    cpu_write32(kDescriptorCell, kDescriptor);
    cpu_write16(kForwardOffset, 0);
    cpu_write16(kBackOffset, 368);
    cpu_write8(kServiceState, 0x80);
    cpu_write32(kServiceState + 6, kServicePathCell);
    cpu_write16(kServicePathCell, kServicePath);
    cpu_write32(kServiceStateCell, kServiceState);
    cpu_write16(kQueueCapacity, 32);
    cpu_write32(kRingCell, kRing);
    cpu_write32(kQueueEventCell, 0x00010009);
    queue(0);
    cpu_write32(kPendingRoutine, 0);
    cpu_write32(kPendingArgument, 0);
    cpu_write32(kErrno, 0);
    script_waits({});
    call_watch::clear();
}

// Random values in the fields the steps read, mostly in their ranges.
inline void random_scene(Generator& g) {
    scene(static_cast<uint16_t>(g.below(2)), g.below(4) ? g.below(2) : g.any());
    put16(66, static_cast<uint16_t>(g.below(8) ? g.below(64) : g.any()));
    put16(4766, static_cast<uint16_t>(static_cast<int>(g.below(260)) - 8));
    put16(4804, static_cast<uint16_t>(g.below(2) ? 2 : g.any()));
    put(4768, g.below(3) ? g.any() : 0);
    put(4772, g.any());
    put16(60, static_cast<uint16_t>(g.below(2) ? 0 : g.any()));
    put16(100, static_cast<uint16_t>(g.below(3) ? g.below(64) : 0));
    put16(5576, static_cast<uint16_t>(g.below(4) ? g.below(64) : g.any()));
    put16(5106, static_cast<uint16_t>(g.any()));
    put16(5566, static_cast<uint16_t>(g.any()));
    put16(5568, static_cast<uint16_t>(g.any()));
    for (uint32_t at = kDescriptor; at < kDescriptorEnd; at += 4) cpu_write32(at, g.any());
    cpu_write16(kForwardOffset, static_cast<uint16_t>(g.below(4) ? 16 * g.below(26) : g.below(420) - 10));
    cpu_write16(kBackOffset, static_cast<uint16_t>(g.below(4) ? 16 * g.below(24) : g.below(420) - 20));
    if (g.below(2)) cpu_write8(kServiceState, 0);
    queue(g.below(4) ? g.below(32) : 32);
    cpu_write32(kPendingRoutine, g.below(2) ? 0 : g.any());
    cpu_write32(kErrno, g.below(2) ? kQueueFull : g.any());
    std::vector<uint32_t> waits;
    for (int k = 0; k < 40; k++) {
        switch (g.below(6)) {
            case 0: waits.push_back(kFailed); break;
            case 1: waits.push_back(g.any()); break;
            default: waits.push_back(1);
        }
    }
    script_waits(waits);
}

inline void state(const Routine&, const Round&, Generator& g) { random_scene(g); }

inline void tag_and_argument(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.below(3) ? g.below(2) * 0x10f2a4 : g.any());
}

// One posted call of `entry` with the tag and `argument`, from the kernel's
// script as it was set.
inline Snapshot run(uint32_t entry, bool interpreted, uint32_t argument = 0, uint32_t tag = kTag) {
    call_state(tag, argument);
    reset_kernel();
    return run_call(entry, interpreted);
}

inline std::vector<call_watch::Call> calls_of(uint32_t callee) { return call_watch::calls_of(callee); }

// The calls a plane's fade makes inside it: the weight written at once
// through the service.
inline std::vector<uint32_t> with_fades(std::vector<uint32_t> order) {
    std::vector<uint32_t> all;
    for (uint32_t who : order) {
        all.push_back(who);
        if (who == kFade) all.insert(all.end(), {kEnter, kLeave});
    }
    return all;
}

// A posted call, as the loop would run it.
struct Posted {
    uint32_t tag, routine, argument;
};

// The call a post put in the ring at slot `slot`.
inline Posted in_ring(uint32_t slot) {
    const uint32_t at = kRing + 12 * slot;
    return {cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8)};
}

// Runs a chain from `entry` as the deferred-call loop would: every call a
// step posts is taken from the ring and runs next, in posting order, until
// a post of `last` (not run) or a step that posts nothing; the field waits
// see their field. The routines run in order, each as one call.
inline std::vector<Posted> run_chain(uint32_t entry, uint32_t argument, uint32_t last, bool interpreted,
                                     int limit = 200) {
    std::vector<Posted> posted;
    Posted next{kTag, entry, argument};
    for (int n = 0; n < limit; n++) {
        queue(0);
        call_watch::clear();
        script_waits({});
        const Snapshot end = run(next.routine, interpreted, next.argument, next.tag);
        EXPECT_EQ(end.fatal, "");
        const std::vector<call_watch::Call> posts = calls_of(kPost);
        if (posts.empty()) break;
        EXPECT_EQ(posts.size(), 1u) << "one post per step";
        EXPECT_EQ(cpu_read32(kQueueCount), 1u);
        next = in_ring(0);
        EXPECT_EQ(posts[0].d0, next.tag);
        EXPECT_EQ(posts[0].d1, next.routine);
        EXPECT_EQ(posts[0].stack[0], next.argument);
        posted.push_back(next);
        if (next.routine == last) break;
    }
    return posted;
}

// A step's post refused because the queue is full: its call is kept as the
// loop's pending call, `routine` with `argument`, so the chain goes on once
// the queue has drained. A post that succeeds leaves the pending place
// alone and puts the call in the ring; without the changes the call is
// lost.
struct RefusedPost {
    const char* name;
    uint32_t entry;
    void (*setup)();  // after scene()
    uint32_t routine, argument, given = 0x99;
};

inline void expect_refused_posts_kept(const std::vector<RefusedPost>& rows) {
    in_both_modes([&](bool interpreted) {
        for (const RefusedPost& row : rows)
            for (const int variant : {0, 1, 2}) {  // refused, accepted, refused without the changes
                SCOPED_TRACE(testing::Message() << row.name << " variant " << variant);
                scene();
                if (row.setup) row.setup();
                queue(variant == 1 ? 0 : 32);
                call_watch::clear();
                mend_reset();
                if (variant == 2) mend_use(nullptr, 0);
                testing::internal::CaptureStderr();
                const Snapshot end = run(row.entry, interpreted, row.given);
                testing::internal::GetCapturedStderr();
                mend_reset();
                ASSERT_EQ(end.fatal, "");
                ASSERT_EQ(calls_of(kPost).size(), 1u);
                EXPECT_EQ(calls_of(kPost)[0].d1, row.routine);
                EXPECT_EQ(calls_of(kPost)[0].stack[0], row.argument);
                EXPECT_EQ(cpu_read32(kPendingRoutine), variant == 0 ? row.routine : 0u);
                EXPECT_EQ(cpu_read32(kPendingArgument), variant == 0 ? row.argument : 0u);
                EXPECT_EQ(cpu_read32(kQueueCount), variant == 1 ? 1u : 32u);
                if (variant == 1) {
                    EXPECT_EQ(in_ring(0).routine, row.routine);
                } else {
                    EXPECT_EQ(cpu_read32(kErrno), kQueueFull);
                }
            }
    });
}

// A switch step's post of its continuation refused because the queue is
// full, whether it was full when the step began or filled while the step
// waited for its field: the switch is made, and the continuation becomes
// the loop's pending call with default_step_argument, so the chain goes on
// once the queue has drained. With a free slot the post goes into the ring;
// with the pending place taken the continuation is lost as before (the log
// says so), and so it is without the changes.
inline void expect_continuation_kept(uint32_t entry, uint32_t continuation) {
    struct Case {
        const char* name;
        uint32_t count;  // at the start
        bool fills, mended;
        uint32_t pending;
        bool kept;
    };
    const Case cases[] = {{"filled during the wait", 31, true, true, 0, true},
                          {"full at the start", 32, false, true, 0, true},
                          {"a free slot", 31, false, true, 0, false},
                          {"the pending place taken", 31, true, true, 0x10a000, false},
                          {"filled during the wait, without the changes", 31, true, false, 0, false}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << entry << " " << c.name);
            scene(0, 0);
            queue(c.count);
            cpu_write32(kPendingRoutine, c.pending);
            mend_reset();
            if (!c.mended) mend_use(nullptr, 0);
            call_watch::clear();
            script_waits({}, c.fills);
            testing::internal::CaptureStderr();
            const Snapshot end = run(entry, interpreted, continuation);
            const std::string said = testing::internal::GetCapturedStderr();
            mend_reset();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(calls_of(kLink).size(), 1u);
            EXPECT_EQ(field(4800), 1u);
            ASSERT_EQ(calls_of(kPost).size(), 1u);
            const bool refused = c.fills || c.count == 32;
            EXPECT_EQ(cpu_read32(kQueueCount), refused ? 32u : c.count + 1);
            EXPECT_EQ(cpu_read32(kPendingRoutine), c.kept ? continuation : c.pending);
            if (c.kept) {
                EXPECT_EQ(cpu_read32(kPendingArgument), kDefaultStepArgument);
                EXPECT_NE(said.find("runs once it has drained"), std::string::npos) << said;
            }
            if (refused && c.mended && !c.kept) {
                EXPECT_NE(said.find("is lost"), std::string::npos) << said;
            }
            if (!refused) {
                EXPECT_EQ(in_ring(c.count).routine, continuation);
            }
            EXPECT_EQ(end.cpu.a[7], kStackTop) << "the stack as the call left it";
        }
    });
}

}  // namespace transition
}  // namespace differential
