// The plane swap handlers of streamed pictures: the cross-fade per filled
// buffer with its pointer lock-out at the limit, the first plane's fade-in
// and the pointer hand-back after it, the fade-out of the plane on view and
// the scene's continuation after it; and the continuation kept when the
// deferred-call queue is full.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/sequence_player_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace plane_swaps_table {
namespace {

using namespace sequence_player;
using standins::Call;

constexpr uint32_t kTag = 0x0A0B0C0D;
constexpr uint32_t kQueueFull = 0x3500;

uint32_t record(uint32_t offset) { return cpu_read32(kRecord + offset); }
uint16_t record_word(uint32_t offset) { return cpu_read16(kRecord + offset); }

Snapshot run(uint32_t entry, uint32_t d1, bool interpreted) {
    call_state(kTag, d1);
    return run_call(entry, interpreted);
}

// Each filled buffer cross-fades from the plane on view to the other by 3
// per field and counts; 2 on view counts as the second plane. With a limit
// of 3 the pointer is locked out from the third picture on (item marked,
// cursor busy, input routine cleared); with no limit never.
void crossfades_alternate_and_lock_the_pointer_at_the_limit() {
    struct Row {
        uint16_t on_view, limit;
        int pictures;
        int locked_from;  // 0: never
    };
    const Row rows[] = {{0, 3, 5, 3}, {0, 0, 4, 0}, {2, 1, 2, 1}};
    in_both_modes([&](bool interpreted) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.limit);
            Generator g(21);
            scene(g, 0, 1);
            cpu_write16(kRecord + 8, row.on_view);
            cpu_write16(kRecord + 18, 0);
            cpu_write16(kRecord + 20, row.limit);
            for (int n = 1; n <= row.pictures; n++) {
                SCOPED_TRACE(n);
                const bool first_on_view = record_word(8) == 0;
                cpu_write32(kInput + 26, 0x5555);
                cpu_write8(kPointerBlock, 0);
                standins::reset({0x61, 0x62});
                const Snapshot end = run(kCrossfade, kEntry, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = standins::calls();
                ASSERT_FALSE(log.empty());
                EXPECT_EQ(call_differs(log[0], standins::kFadeBoth, first_on_view ? kContextA : kContextB,
                                       first_on_view ? kContextB : kContextA, {3, 0, 0}), "");
                EXPECT_EQ(record_word(8), first_on_view ? 1u : 0u);
                EXPECT_EQ(record_word(18), static_cast<uint32_t>(n));
                const bool locked = row.locked_from && n >= row.locked_from;
                ASSERT_EQ(log.size(), locked ? 2u : 1u);
                if (locked)
                    EXPECT_EQ(call_differs(log[1], standins::kUpdateItem, kPointer, kInput, {kFailed}), "");
                EXPECT_EQ(cpu_read8(kPointerBlock), locked ? 0x80u : 0u);
                EXPECT_EQ(cpu_read32(kInput + 26), locked ? 0u : 0x5555u);
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            }
        }
    });
}

// The plane on view fades out from 63 by 1 per field (direction 2), its end
// running plane_swap_finish with the record: the second plane only when the
// word is exactly 1.
void fade_out_takes_the_plane_on_view() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t on_view : {0, 1, 2, 0xFFFF}) {
            SCOPED_TRACE(on_view);
            Generator g(22);
            scene(g, 1, 0);
            cpu_write16(kRecord + 8, on_view);
            standins::reset({0x71});
            const Snapshot end = run(kFadeOut, kRecord, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_differs(log[0], standins::kPlaneFade, on_view == 1 ? kContextB : kContextA, 63,
                                   {0, kFinish, kRecord, 2, 1}), "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x71u);
            EXPECT_EQ(end.cpu.a[1], 0xA00010u);
        }
    });
}

// The first plane fades in from 0 to 63 by 3 per field and counts the
// picture; its end hands the pointer back when the record asks: the scene's
// routine and argument recorded, the item freed, the cursor recentred and
// the input routine set to data+0xff0. Without the flag nothing at all.
void fade_in_and_the_pointer_hand_back() {
    in_both_modes([](bool interpreted) {
        Generator g(23);
        scene(g, 0, 0);
        cpu_write16(kRecord + 18, 4);
        standins::reset({0x81});
        Snapshot end = run(kFadeInEntry, kEntry, interpreted);
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_differs(log[0], standins::kPlaneFade, kContextA, 0, {63, kFadeInDone, kRecord, 0, 3}), "");
        EXPECT_EQ(record_word(18), 5u);

        for (const uint16_t flag : {0, 1, 0x8000}) {
            SCOPED_TRACE(flag);
            scene(g, 0, 0);
            cpu_write16(kRecord + 22, flag);
            cpu_write16(kGameState + 9824, 7);
            std::vector<uint8_t> before(kDataEnd - kGameState);
            cpu_copy_from_memory(before.data(), kGameState, static_cast<uint32_t>(before.size()));
            standins::reset({0, 0x91});
            end = run(kFadeInDone, kRecord, interpreted);
            ASSERT_EQ(end.fatal, "");
            log = standins::calls();
            if (!flag) {
                EXPECT_TRUE(log.empty());
                std::vector<uint8_t> after(before.size());
                cpu_copy_from_memory(after.data(), kGameState, static_cast<uint32_t>(after.size()));
                EXPECT_EQ(after, before);
                continue;
            }
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(call_differs(log[0], standins::kUpdateItem, kPointer, kInput, {0}), "");
            EXPECT_EQ(call_differs(log[1], standins::kRecentre, kPointer, log[1].d1), "");
            EXPECT_EQ(cpu_read16(kGameState + 9824), 0u);
            EXPECT_EQ(cpu_read16(kGameState + 9826), 1u);
            EXPECT_EQ(field(9828), record(10));
            EXPECT_EQ(field(9832), record(14));
            EXPECT_EQ(cpu_read32(kInput + 26), 0x140ff0u);
        }
    });
}

// After the fade-out: plane order 0 into plane A's current FCT, then the
// continuation posted with the completion's tag; none when it is 0.
void finish_orders_the_planes_and_posts_the_continuation() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t slot : {0, 1})
            for (const uint32_t continuation : {0x104444u, 0u}) {
                SCOPED_TRACE(continuation);
                Generator g(24 + slot);
                scene(g, slot, 1 - slot);
                cpu_write32(kRecord + 10, continuation);
                standins::reset({0, 0xA1});
                const Snapshot end = run(kFinish, kRecord, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = standins::calls();
                ASSERT_EQ(log.size(), continuation ? 2u : 1u);
                EXPECT_EQ(call_differs(log[0], standins::kPlaneOrder, 0, fct_a()), "");
                if (continuation)
                    EXPECT_EQ(call_differs(log[1], standins::kPost, kTag, continuation, {record(14)}), "");
                EXPECT_EQ(cpu_read32(kPendingRoutine), 0u);
            }
    });
}

// A post the full queue refuses: the continuation becomes the loop's
// pending call with its argument, and the log says so once. A post that
// fails otherwise, a pending call already there, or a post that goes
// through are left alone. Without the change the continuation is lost.
void a_refused_continuation_is_kept_for_later() {
    struct Row {
        uint32_t answer, error, pending;
        bool kept;
    };
    const Row rows[] = {{kFailed, kQueueFull, 0, true},
                        {kFailed, 0x3501, 0, false},
                        {kFailed, kQueueFull, 0x102222, false},
                        {0, kQueueFull, 0, false}};
    in_both_modes([&](bool interpreted) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.error);
            Generator g(26);
            scene(g, 0, 0);
            cpu_write32(kRecord + 10, 0x104444);
            cpu_write32(kErrno, row.error);
            cpu_write32(kPendingRoutine, row.pending);
            standins::reset({0, row.answer});
            mend_reset();
            testing::internal::CaptureStderr();
            const Snapshot end = run(kFinish, kRecord, interpreted);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read32(kPendingRoutine), row.kept ? 0x104444u : row.pending);
            EXPECT_EQ(cpu_read32(kPendingArgument), row.kept ? record(14) : 0u);
            EXPECT_EQ(said.find("continuation runs once it has drained") != std::string::npos, row.kept) << said;
        }
        mend_use(nullptr, 0);
        Generator g(27);
        scene(g, 0, 0);
        cpu_write32(kRecord + 10, 0x104444);
        cpu_write32(kErrno, kQueueFull);
        standins::reset({0, kFailed});
        const Snapshot end = run(kFinish, kRecord, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(cpu_read32(kPendingRoutine), 0u);
    });
}

void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)));
    cpu_write16(kRecord + 8, static_cast<uint16_t>(g.below(3)));
    cpu_write16(kRecord + 18, static_cast<uint16_t>(g.below(5)));
    cpu_write16(kRecord + 20, static_cast<uint16_t>(g.below(4)));
    cpu_write16(kRecord + 22, static_cast<uint16_t>(g.below(2)));
    if (g.below(3) == 0) cpu_write32(kRecord + 10, 0);
    cpu_write32(kErrno, g.below(2) ? kQueueFull : 0);
    standins::reset({g.below(2) ? 0 : kFailed, g.below(2) ? 0 : kFailed});
}

void with_record(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(kRecord);
}
void with_entry(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(kEntry);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "plane_swaps",
        .compared = compared(),
        .ready = ready,
        .state = state,
        .routines = {{"plane_swap_finish", kFinish, with_record},
                     {"plane_swap_fade_out", kFadeOut, with_record},
                     {"plane_swap_crossfade_entry", kCrossfade, with_entry},
                     {"plane_swap_fade_in_done", kFadeInDone, with_record},
                     {"plane_swap_fade_in_entry", kFadeInEntry, with_entry}},
        .rounds = 20,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"CrossfadesAlternateAndLockThePointerAtTheLimit",
                   crossfades_alternate_and_lock_the_pointer_at_the_limit},
                  {"FadeOutTakesThePlaneOnView", fade_out_takes_the_plane_on_view},
                  {"FadeInAndThePointerHandBack", fade_in_and_the_pointer_hand_back},
                  {"FinishOrdersThePlanesAndPostsTheContinuation",
                   finish_orders_the_planes_and_posts_the_continuation},
                  {"ARefusedContinuationIsKeptForLater", a_refused_continuation_is_kept_for_later}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace plane_swaps_table
}  // namespace differential
