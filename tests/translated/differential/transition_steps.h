// What the tables of the transition steps share: a GameState with the
// transition engine's fields, the data-area cells the steps read (the
// scroll offsets, follow_up_step, the current sequence descriptor, the
// deferred-call queue's counts and pending call), and logging stand-ins for
// every callee, run on the interpreter in both modes. A chain can be driven
// as the deferred-call loop would: each posted call run in turn.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/logged_standins.h"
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

// The callees' stand-ins, numbered as logged::place numbers them.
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
    static const std::vector<uint32_t> all = {0x11d1c6, 0x1197f4, 0x119814, 0x11b4e4, 0x11b444, 0x11a7bc,
                                              0x10f1c6, 0x10f204, 0x10f276, 0x113f56, 0x10178e};
    return all;
}
inline bool ready(std::string& error) { return logged::place(callee_addresses(), error); }

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kOffsetTables = 0x24000, kOffsetTablesEnd = kOffsetTables + 18432;
constexpr uint32_t kDescriptor = 0x28C00, kDescriptorEnd = kDescriptor + 96;
constexpr uint32_t kDataArea = kModuleA6 - 0x8000, kDataAreaEnd = kModuleA6 - 0x6000;
// Addresses the fields hold; nothing reads there (the copies are stand-ins).
constexpr uint32_t kScrollArea = 0x300000, kIncoming = 0x340000, kIncomingDyuv = 0x360000;
constexpr uint32_t kPath = 0x33, kEvent = 0x00010007;
constexpr uint32_t kFct[2] = {0xB0, 0xB1}, kLct[2] = {0xB8, 0xB9};
// Data-area cells.
constexpr uint32_t kForwardOffset = kModuleA6 - 0x6fee, kBackOffset = kModuleA6 - 0x6fec;
constexpr uint32_t kDefaultStepArgument = kModuleA6 - 0x6ffe;  // 0x141002
constexpr uint32_t kFollowUpStep = kModuleA6 - 0x6538;         // a jump-table slot's target
constexpr uint32_t kDescriptorCell = kModuleA6 - 0x7f76;
constexpr uint32_t kErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kQueueCapacity = kModuleA6 - 0x6a6a, kQueueCount = kModuleA6 - 0x6a5e;
constexpr uint32_t kPendingRoutine = kModuleA6 - 0x6a54, kPendingArgument = kModuleA6 - 0x6a50;
constexpr uint32_t kQueueFull = 0x3500;
constexpr uint32_t kFailed = 0xFFFFFFFF;
constexpr uint32_t kTag = 0x0A0B0C0D;

inline const std::vector<MemoryRange>& compared() {
    static const std::vector<MemoryRange> ranges = {{kStackTop - 0x400, kStackTop},
                                                    {kGameState, kGameStateEnd},
                                                    {kOffsetTables, kOffsetTablesEnd},
                                                    {kDescriptor, kDescriptorEnd},
                                                    {logged::kArea, logged::kAreaEnd},
                                                    {kDataArea, kDataAreaEnd}};
    return ranges;
}

inline void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
inline void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
inline uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
inline int16_t field16(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kGameState + offset)); }

// The engine at rest: home buffer `home`, current buffer `current`, the
// first display line 40, table mode 0, no completion, plane weights 63, the
// queue empty (32 calls at most) with nothing pending, the scroll offsets at
// their start values and offset tables whose bytes name their place.
inline void scene(uint16_t home = 0, uint32_t current = 0) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    cpu_write32(kGameStateCell, kGameState);
    put(8, kPath);
    put16(14, home);
    for (uint32_t i = 0; i < 2; i++) {
        put(32 + 8 * i, kFct[i]);
        put(36 + 8 * i, kLct[i]);
    }
    put16(66, 40);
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
    cpu_write16(kQueueCapacity, 32);
    cpu_write32(kQueueCount, 0);
    cpu_write32(kPendingRoutine, 0);
    cpu_write32(kPendingArgument, 0);
    cpu_write32(kErrno, 0);
    logged::reset();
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
    cpu_write32(kQueueCount, g.below(4) ? g.below(32) : 32);
    cpu_write32(kPendingRoutine, g.below(2) ? 0 : g.any());
    cpu_write32(kErrno, g.below(2) ? kQueueFull : g.any());
    std::vector<uint32_t> answers;
    for (int k = 0; k < 40; k++) {
        switch (g.below(6)) {
            case 0: answers.push_back(kFailed); break;
            case 1: answers.push_back(g.any()); break;
            default: answers.push_back(1);
        }
    }
    logged::reset(answers);
}

inline void state(const Routine&, const Round&, Generator& g) { random_scene(g); }

inline void tag_and_argument(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.below(3) ? g.below(2) * 0x10f2a4 : g.any());
}

// One posted call of `entry` with the tag and `argument`.
inline Snapshot run(uint32_t entry, bool interpreted, uint32_t argument = 0, uint32_t tag = kTag) {
    call_state(tag, argument);
    return run_call(entry, interpreted);
}

// The calls of `callee` in the log.
inline std::vector<logged::Call> calls_of(uint32_t callee) {
    std::vector<logged::Call> found;
    for (const logged::Call& c : logged::calls())
        if (c.who == callee) found.push_back(c);
    return found;
}

// A posted call, as the loop would run it.
struct Posted {
    uint32_t tag, routine, argument;
};

// Runs a chain from `entry` as the deferred-call loop would: every call a
// step posts runs next, in posting order, until a post of `last` (not run)
// or a step that posts nothing; the field waits answer 1 and the service
// leaves the path as it is. The routines run in order, each as one call.
inline std::vector<Posted> run_chain(uint32_t entry, uint32_t argument, uint32_t last, bool interpreted,
                                     int limit = 200) {
    std::vector<Posted> posted;
    Posted next{kTag, entry, argument};
    for (int n = 0; n < limit; n++) {
        std::vector<uint32_t> answers(logged::kAnswerCount, 1);
        logged::reset(answers);
        const Snapshot end = run(next.routine, interpreted, next.argument, next.tag);
        EXPECT_EQ(end.fatal, "");
        const std::vector<logged::Call> posts = calls_of(kPost);
        if (posts.empty()) break;
        EXPECT_EQ(posts.size(), 1u) << "one post per step";
        next = {posts[0].d0, posts[0].d1, posts[0].stack[0]};
        posted.push_back(next);
        if (next.routine == last) break;
    }
    return posted;
}

// A step's post refused because the queue is full: its call is kept as the
// loop's pending call, `routine` with `argument`, so the chain goes on once
// the queue has drained. A post that succeeds leaves the pending place
// alone; without the changes the call is lost.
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
                cpu_write32(kErrno, kQueueFull);
                logged::reset(std::vector<uint32_t>(logged::kAnswerCount, variant == 1 ? 0 : kFailed));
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
            }
    });
}

}  // namespace transition
}  // namespace differential
