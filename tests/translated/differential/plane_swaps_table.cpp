// The plane swap handlers of streamed pictures: the cross-fade per filled
// buffer with its pointer lock-out at the limit, the first plane's fade-in
// and the pointer hand-back after it, the fade-out of the plane on view and
// the scene's continuation after it; and the continuation kept when the
// deferred-call queue is full. Every callee runs as it is, the calls into
// the fades, the pointer's routines, the plane order and the post watched.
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
using call_watch::Call;
using call_watch::differs;

constexpr uint32_t kTag = 0x0A0B0C0D;
constexpr uint32_t kQueueFull = 0x3500;
constexpr uint32_t kStepUp = 0x113b7e, kStepDown = 0x113c78;

enum Watched : uint32_t { kFadeBoth = 1, kUpdateItem, kPlaneFade, kRecentre, kPlaneOrder, kPost };
bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("fade_both_planes"), catalogue::entry_of("pointer_object_update_item"),
         catalogue::entry_of("start_plane_fade"), catalogue::entry_of("pointer_object_recentre"),
         catalogue::entry_of("write_plane_order_instr"), catalogue::entry_of("post_deferred_call")},
        error);
}

uint32_t record(uint32_t offset) { return cpu_read32(kRecord + offset); }
uint16_t record_word(uint32_t offset) { return cpu_read16(kRecord + offset); }

Snapshot run(uint32_t entry, uint32_t d1, bool interpreted) { return run_from(entry, interpreted, kTag, d1); }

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
                cpu_write16(kPointerItem, 0x0123);
                free_tasks();  // the last picture's fades have ended
                const Snapshot end = run(kCrossfade, kEntry, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = calls_of({kFadeBoth, kUpdateItem});
                ASSERT_FALSE(log.empty());
                const uint32_t out = first_on_view ? kContextA : kContextB, in = first_on_view ? kContextB : kContextA;
                EXPECT_EQ(differs(log[0], kFadeBoth, out, in, {3, 0, 0}), "");
                // The plane on view falls from 63, the other rises from 0.
                EXPECT_EQ(cpu_read16(out + 18), 63u);
                EXPECT_EQ(cpu_read16(out + 20), 0u);
                EXPECT_EQ(cpu_read32(cpu_read32(out + 36)), kStepDown);
                EXPECT_EQ(cpu_read16(in + 18), 0u);
                EXPECT_EQ(cpu_read16(in + 20), 63u);
                EXPECT_EQ(cpu_read32(cpu_read32(in + 36)), kStepUp);
                EXPECT_EQ(record_word(8), first_on_view ? 1u : 0u);
                EXPECT_EQ(record_word(18), static_cast<uint32_t>(n));
                const bool locked = row.locked_from && n >= row.locked_from;
                ASSERT_EQ(log.size(), locked ? 2u : 1u);
                if (locked) { EXPECT_EQ(differs(log[1], kUpdateItem, kPointer, kInput, {kFailed}), ""); }
                EXPECT_EQ(cpu_read16(kPointerItem), locked ? 0x8123u : 0x0123u);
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
            cpu_write16(kGameState + 60, 1);  // the display's tasks run already
            const Snapshot end = run(kFadeOut, kRecord, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 1u);
            const uint32_t context = on_view == 1 ? kContextB : kContextA;
            EXPECT_EQ(differs(log[0], kPlaneFade, context, 63, {0, kFinish, kRecord, 2, 1}), "");
            EXPECT_EQ(cpu_read32(cpu_read32(context + 36)), kStepDown);
            EXPECT_EQ(field(72), kFinish);
            EXPECT_EQ(field(76), kRecord);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kGameState);  // as the fade leaves it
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
        Snapshot end = run(kFadeInEntry, kEntry, interpreted);
        ASSERT_EQ(end.fatal, "");
        std::vector<Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(differs(log[0], kPlaneFade, kContextA, 0, {63, kFadeInDone, kRecord, 0, 3}), "");
        EXPECT_EQ(cpu_read32(kContextA + 36), node(0));
        EXPECT_EQ(cpu_read32(node(0)), kStepUp);
        EXPECT_EQ(cpu_read16(kContextA + 34), 3u);
        EXPECT_EQ(record_word(18), 5u);

        for (const uint16_t flag : {0, 1, 0x8000}) {
            SCOPED_TRACE(flag);
            scene(g, 0, 0);
            cpu_write16(kRecord + 22, flag);
            cpu_write16(kGameState + 9824, 7);
            cpu_write16(kPointerItem, 0x8123);
            std::vector<uint8_t> before(kDataEnd - kGameState);
            cpu_copy_from_memory(before.data(), kGameState, static_cast<uint32_t>(before.size()));
            end = run(kFadeInDone, kRecord, interpreted);
            ASSERT_EQ(end.fatal, "");
            log = call_watch::calls();
            if (!flag) {
                EXPECT_TRUE(log.empty());
                EXPECT_TRUE(recorded_kernel::calls().empty());
                std::vector<uint8_t> after(before.size());
                cpu_copy_from_memory(after.data(), kGameState, static_cast<uint32_t>(after.size()));
                EXPECT_EQ(after, before);
                continue;
            }
            ASSERT_EQ(call_watch::callees(log), (std::vector<uint32_t>{kUpdateItem, kRecentre}));
            EXPECT_EQ(differs(log[0], kUpdateItem, kPointer, kInput, {0}), "");
            EXPECT_EQ(log[1].d0, kPointer);
            // The item is free again; the pointer goes back to its place.
            EXPECT_EQ(cpu_read16(kPointerItem), 0x0123u);
            const auto system = recorded_kernel::calls();
            ASSERT_FALSE(system.empty());
            EXPECT_EQ(system.back().code, recorded_kernel::kSetStatus);
            EXPECT_EQ(system.back().d0 & 0xFFFF, 0x21u);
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
                const uint32_t queued = cpu_read32(kQueueCount);
                const Snapshot end = run(kFinish, kRecord, interpreted);
                ASSERT_EQ(end.fatal, "");
                const std::vector<Call> log = call_watch::calls();
                ASSERT_EQ(log.size(), continuation ? 2u : 1u);
                EXPECT_EQ(differs(log[0], kPlaneOrder, 0, fct_a()), "");
                // Entry 2 of plane A's current FCT: plane A in front.
                const auto writes = recorded_kernel::display_calls();
                ASSERT_EQ(writes.size(), 1u);
                EXPECT_EQ(writes[0].function(), 4u);
                EXPECT_EQ(writes[0].d3, fct_a());
                EXPECT_EQ(writes[0].d4, 2u);
                EXPECT_EQ(writes[0].d5, 0xC2000000u);
                // The continuation is queued behind the calls there were.
                EXPECT_EQ(cpu_read32(kQueueCount), queued + (continuation ? 1 : 0));
                if (continuation) {
                    EXPECT_EQ(differs(log[1], kPost, kTag, continuation, {record(14)}), "");
                    EXPECT_EQ(cpu_read32(kQueue + 12 * queued), kTag);
                    EXPECT_EQ(cpu_read32(kQueue + 12 * queued + 4), continuation);
                    EXPECT_EQ(cpu_read32(kQueue + 12 * queued + 8), record(14));
                }
                EXPECT_EQ(cpu_read32(kPendingRoutine), 0u);
            }
    });
}

// A post the full queue refuses: the continuation becomes the loop's
// pending call with its argument, and the log says so once. A pending call
// already there, or a post that goes through (whatever failure errno holds
// from before), are left alone. Without the change the continuation is
// lost.
void a_refused_continuation_is_kept_for_later() {
    struct Row {
        bool full;
        uint32_t error, pending;
        bool kept;
    };
    const Row rows[] = {{true, 0, 0, true},
                        {false, 0x3501, 0, false},
                        {true, 0, 0x102222, false},
                        {false, kQueueFull, 0, false}};
    in_both_modes([&](bool interpreted) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.full ? "full" : "room") + ", errno " + std::to_string(row.error));
            Generator g(26);
            scene(g, 0, 0);
            cpu_write32(kRecord + 10, 0x104444);
            cpu_write32(kErrno, row.error);
            cpu_write32(kPendingRoutine, row.pending);
            if (row.full) queue_full();
            mend_reset();
            testing::internal::CaptureStderr();
            const Snapshot end = run(kFinish, kRecord, interpreted);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read32(kPendingRoutine), row.kept ? 0x104444u : row.pending);
            EXPECT_EQ(cpu_read32(kPendingArgument), row.kept ? record(14) : 0u);
            EXPECT_EQ(said.find("continuation runs once it has drained") != std::string::npos, row.kept) << said;
            EXPECT_EQ(cpu_read32(kErrno), row.full ? kQueueFull : row.error);
        }
        mend_use(nullptr, 0);
        Generator g(27);
        scene(g, 0, 0);
        cpu_write32(kRecord + 10, 0x104444);
        queue_full();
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
    random_system(g);
    if (g.below(2)) queue_full();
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
        .kernel = recorded_kernel::answer,
        .ready = ready,
        .done = stop_watching,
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
