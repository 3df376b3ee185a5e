// The step chain of a five-buffer picture sequence: plane B faded in, the
// pictures 3, 4 and 5 put on the planes after a field each with the two
// cross-fades, and the final fade-out unless the skip handling has taken
// over; and the bound on a field wait that keeps failing. The callees run as
// they are; the table watches their calls, and the kernel answers the
// field waits.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace sequence_steps_table {
namespace {

using call_watch::differs;

constexpr uint32_t kEndFadeOut = 0x100918, kPicture5 = 0x100970, kPicture4 = 0x1009e0, kPicture3 = 0x100a68,
                   kFadeInB = 0x100b24;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kRecord = 0x23000, kDataEnd = 0x23100;
constexpr uint32_t kContextA = kGameState + 82, kContextB = kGameState + 122;
constexpr uint32_t kEvent = 0x00010007;
constexpr uint32_t kFailed = scene_machine::kWaitFails;

// The watched callees, numbered in this order.
enum Watched : uint32_t { kEventWait = 1, kPlaneImage, kDisplayParams, kCodingMethod, kPost, kPlaneFade, kFadeBoth };

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("sys_ev_wait"), catalogue::entry_of("write_plane_image_instrs"),
         catalogue::entry_of("write_display_params_instr"), catalogue::entry_of("write_coding_method_instr"),
         catalogue::entry_of("post_deferred_call"), catalogue::entry_of("start_plane_fade"),
         catalogue::entry_of("fade_both_planes")},
        error);
}

void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
uint32_t record(uint32_t offset) { return cpu_read32(kRecord + offset); }

// The display's table sets (plane A shows `a`, plane B `b`), the field event,
// the skip word, the contexts and the record random; the record points at
// both contexts.
void scene(Generator& g, uint16_t a, uint16_t b, uint16_t skip) {
    cpu_fill_memory(kGameState, 0, kGameStateEnd - kGameState);
    for (uint32_t at = kContextA; at < kContextB + 40; at += 4) cpu_write32(at, g.any());
    scene_machine::make(kGameState);  // the contexts' display record and planes
    put(8, 0x33);
    scene_machine::table_sets(kGameState, a, b);
    put(182, kEvent);
    cpu_write16(kGameState + 9824, skip);
    put(6404, g.any());
    put(6408, g.any());
    for (uint32_t at = kRecord; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    cpu_write32(kRecord, kContextA);
    cpu_write32(kRecord + 4, kContextB);
}

uint32_t fct_a() { return field(16 + 8 * cpu_read16(kGameState + 12)); }
uint32_t lct_a() { return field(20 + 8 * cpu_read16(kGameState + 12)); }
uint32_t lct_b() { return field(36 + 8 * cpu_read16(kGameState + 14)); }

constexpr uint32_t kTag = 0x0A0B0C0D;

Snapshot run(uint32_t entry, bool interpreted) {
    call_state(kTag, kRecord);
    return run_call(entry, interpreted);
}

// The field waits at the head of a step: `waits` calls on the field event
// with the range 1 to 1.
void expect_field_waits(const std::vector<call_watch::Call>& log, size_t waits) {
    ASSERT_GE(log.size(), waits);
    for (size_t k = 0; k < waits; k++) EXPECT_EQ(differs(log[k], kEventWait, kEvent, 1, {1}), "") << "wait " << k;
}

std::vector<call_watch::Call> run_watched(uint32_t entry, bool interpreted, Snapshot& end) {
    call_watch::clear();
    end = run(entry, interpreted);
    return call_watch::calls();
}

// Plane B fades in from 0 to 63 by 3 per field, with no completion; the
// next trigger runs sequence_show_picture_3 on the same record.
void plane_b_fades_in_and_arms_picture_3() {
    in_both_modes([](bool interpreted) {
        Generator g(11);
        scene(g, 0, 1, 0);
        Snapshot end;
        const std::vector<call_watch::Call> log = run_watched(kFadeInB, interpreted, end);
        ASSERT_EQ(end.fatal, "");
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(differs(log[0], kPlaneFade, kContextB, 0, {63, 0, 0, 0, 3}), "");
        EXPECT_EQ(field(6404), kPicture3);
        EXPECT_EQ(field(6408), kRecord);
        // The fade queued on plane B, its weight 0 written at once; the
        // display tasks started: D0 the installation's 0.
        EXPECT_EQ(cpu_read16(kContextB + 18), 0u);
        EXPECT_EQ(cpu_read16(kContextB + 20), 63u);
        EXPECT_EQ(field(48), cpu_read32(kContextB + 36));
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[1], 0xA00010u);
    });
}

// After the field (two failed waits first), picture 3 on plane A with its
// image instructions in plane A's current LCT, display mode 0 and coding 5
// for both planes, no fade; then sequence_show_picture_4 posted with the
// step's own tag.
void picture_3_after_a_field() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t shown : {0, 1}) {
            Generator g(12 + shown);
            scene(g, shown, 0, 0);
            const uint32_t weight = cpu_read32(kContextA + 16);
            scene_machine::wait_answers({kFailed, 7, 1});
            Snapshot end;
            const std::vector<call_watch::Call> log = run_watched(kPicture3, interpreted, end);
            ASSERT_EQ(end.fatal, "");
            ASSERT_EQ(log.size(), 7u);
            expect_field_waits(log, 3);
            EXPECT_EQ(cpu_read32(kContextA + 4), record(24));
            EXPECT_EQ(cpu_read32(kContextA + 16), weight);
            EXPECT_EQ(differs(log[3], kPlaneImage, lct_a(), kContextA, {0, kGameState}), "");
            EXPECT_EQ(differs(log[4], kDisplayParams, kGameState, fct_a(), {0}), "");
            EXPECT_EQ(differs(log[5], kCodingMethod, kGameState, lct_a(), {5, 5}), "");
            EXPECT_EQ(differs(log[6], kPost, kTag, kPicture4, {kRecord}), "");
            // The next step queued: one call {tag, picture 4, the record}.
            EXPECT_EQ(cpu_read32(kModuleA6 - 0x6a5e), 1u);
            EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 4), kPicture4);
            EXPECT_EQ(cpu_read32(scene_machine::kQueueRing + 8), kRecord);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u) << "the post's";
        }
    });
}

// Picture 4 on plane B, its instructions in plane B's current LCT, and the
// cross-fade from plane A to plane B by 1 per field, whose end runs
// sequence_show_picture_5 with the record.
void picture_4_cross_fades_to_plane_b() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t shown : {0, 1}) {
            Generator g(14 + shown);
            scene(g, 0, shown, 0);
            scene_machine::wait_answers({1});
            Snapshot end;
            const std::vector<call_watch::Call> log = run_watched(kPicture4, interpreted, end);
            ASSERT_EQ(end.fatal, "");
            ASSERT_EQ(log.size(), 5u);
            expect_field_waits(log, 1);
            EXPECT_EQ(cpu_read32(kContextB + 4), record(28));
            EXPECT_EQ(differs(log[1], kPlaneImage, lct_b(), kContextB, {0, kGameState}), "");
            EXPECT_EQ(differs(log[2], kFadeBoth, kContextA, kContextB, {1, kPicture5, kRecord}), "");
            // The cross-fade: A out from 63, then B in from 0, both by 1.
            EXPECT_EQ(differs(log[3], kPlaneFade, kContextA, 63, {0, 0, 0, 2, 1}), "");
            EXPECT_EQ(log[4].who, kPlaneFade);
            EXPECT_EQ(log[4].d0, kContextB);
            EXPECT_EQ(cpu_read32(kGameState + 9968 + 4), kPicture5) << "the cross-fade's end";
            EXPECT_EQ(cpu_read32(kGameState + 9968 + 8), kRecord);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kGameState) << "the second fade's";
        }
    });
}

// Picture 5 on plane A and the cross-fade back to it with no completion:
// the chain ends. D4 and A2, which carry the tag and the record, come back.
void picture_5_cross_fades_back_and_ends() {
    in_both_modes([](bool interpreted) {
        Generator g(16);
        scene(g, 1, 1, 0);
        scene_machine::wait_answers({1});
        Snapshot end;
        const std::vector<call_watch::Call> log = run_watched(kPicture5, interpreted, end);
        ASSERT_EQ(end.fatal, "");
        ASSERT_EQ(log.size(), 5u);
        expect_field_waits(log, 1);
        EXPECT_EQ(cpu_read32(kContextA + 4), record(32));
        EXPECT_EQ(differs(log[1], kPlaneImage, lct_a(), kContextA, {0, kGameState}), "");
        EXPECT_EQ(differs(log[2], kFadeBoth, kContextB, kContextA, {1, 0, 0}), "");
        EXPECT_EQ(differs(log[3], kPlaneFade, kContextB, 63, {0, 0, 0, 2, 1}), "");
        EXPECT_EQ(log[4].d0, kContextA);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kGameState);
        EXPECT_EQ(end.cpu.d[4], 0x4011);
        EXPECT_EQ(end.cpu.a[2], 0xA00020u);
    });
}

// Both planes fade out from 63 by 2 per field, plane B's fade running the
// record's follow-up routine; with the skip word set nothing is written or
// started and the tag comes back.
void end_fade_out_unless_skipped() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t skip : {0, 1, 0x8000}) {
            SCOPED_TRACE(skip);
            Generator g(17);
            scene(g, 0, 0, skip);
            const std::vector<uint8_t> before = [] {
                std::vector<uint8_t> b(kDataEnd - kGameState);
                cpu_copy_from_memory(b.data(), kGameState, static_cast<uint32_t>(b.size()));
                return b;
            }();
            const uint32_t trigger = field(6404), trigger_argument = field(6408);
            Snapshot end;
            const std::vector<call_watch::Call> log = run_watched(kEndFadeOut, interpreted, end);
            ASSERT_EQ(end.fatal, "");
            if (skip) {
                EXPECT_TRUE(log.empty());
                EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kTag);
                std::vector<uint8_t> after(before.size());
                cpu_copy_from_memory(after.data(), kGameState, static_cast<uint32_t>(after.size()));
                EXPECT_EQ(after, before);
                continue;
            }
            ASSERT_EQ(log.size(), 2u);
            // The trigger slot keeps whatever was armed last.
            EXPECT_EQ(field(6404), trigger);
            EXPECT_EQ(field(6408), trigger_argument);
            EXPECT_EQ(differs(log[0], kPlaneFade, kContextA, 63, {0, 0, 0, 2, 2}), "");
            EXPECT_EQ(differs(log[1], kPlaneFade, kContextB, 63, {0, record(40), 0, 2, 2}), "");
            EXPECT_EQ(field(72), record(40)) << "the display's completion";
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kGameState) << "the second fade's";
            EXPECT_EQ(end.cpu.d[4], 0x4011);
        }
    });
}

// A field wait that fails every time (an event id that is not valid): after
// eight failures in a row the step goes on, once per step of the chain, and
// the log says so; a wait that fails a few times and then succeeds is left
// alone. Without the change the wait goes on failing.
void failing_field_wait_is_bounded() {
    struct Step {
        uint32_t entry, next_callee;
    };
    const Step steps[] = {{kPicture3, kPlaneImage}, {kPicture4, kPlaneImage}, {kPicture5, kPlaneImage}};
    in_both_modes([&](bool interpreted) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.entry);
            Generator g(18);
            scene(g, 0, 1, 0);
            scene_machine::wait_answers(std::vector<uint32_t>(40, kFailed));
            mend_reset();  // the change logs once per run: each mode is a run here
            testing::internal::CaptureStderr();
            Snapshot end;
            std::vector<call_watch::Call> log = run_watched(step.entry, interpreted, end);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            ASSERT_GT(log.size(), 8u);
            expect_field_waits(log, 8);
            EXPECT_EQ(log[8].who, step.next_callee);
            EXPECT_NE(said.find("the step goes on without it"), std::string::npos) << said;

            scene(g, 0, 1, 0);
            scene_machine::wait_answers({kFailed, kFailed, kFailed, kFailed, 1});
            log = run_watched(step.entry, interpreted, end);
            ASSERT_EQ(end.fatal, "");
            expect_field_waits(log, 5);
            EXPECT_EQ(log[5].who, step.next_callee);
        }
        // The game's own loop: eleven failures, then the field.
        mend_use(nullptr, 0);
        std::vector<uint32_t> eleven(11, kFailed);
        eleven.push_back(1);
        Generator g(19);
        scene(g, 0, 1, 0);
        scene_machine::wait_answers(eleven);
        Snapshot end;
        const std::vector<call_watch::Call> log = run_watched(kPicture3, interpreted, end);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        expect_field_waits(log, 12);
        EXPECT_EQ(log[12].who, kPlaneImage);
    });
}

// Table sets 0 or 1, the skip word mostly clear, the waits' answers mostly
// the field, now and then a failure or another value.
void state(const Routine&, const Round&, Generator& g) {
    scene(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)),
          static_cast<uint16_t>(g.below(3) ? 0 : g.any()));
    std::vector<uint32_t> answers;
    for (int k = 0; k < 30; k++) {
        switch (g.below(5)) {
            case 0: answers.push_back(kFailed); break;
            case 1: answers.push_back(g.any() & 0x7FFFFFFF); break;
            default: answers.push_back(1);
        }
    }
    scene_machine::wait_answers(answers);
    cpu_write32(scene_machine::kEventValue, 1);  // the field, once the answers are used up
}

void tag_and_record(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(kRecord);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "sequence_steps",
        .compared = scene_machine::compared({{kStackTop - 0x400, kStackTop},
                                             {kGameState, kDataEnd}}),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"sequence_end_fade_out", kEndFadeOut, tag_and_record},
                     {"sequence_show_picture_5", kPicture5, tag_and_record},
                     {"sequence_show_picture_4", kPicture4, tag_and_record},
                     {"sequence_show_picture_3", kPicture3, tag_and_record},
                     {"sequence_fade_in_plane_b", kFadeInB, tag_and_record}},
        .rounds = 15,
        .sweep_rounds = 2,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"PlaneBFadesInAndArmsPicture3", plane_b_fades_in_and_arms_picture_3},
                  {"Picture3AfterAField", picture_3_after_a_field},
                  {"Picture4CrossFadesToPlaneB", picture_4_cross_fades_to_plane_b},
                  {"Picture5CrossFadesBackAndEnds", picture_5_cross_fades_back_and_ends},
                  {"EndFadeOutUnlessSkipped", end_fade_out_unless_skipped},
                  {"FailingFieldWaitIsBounded", failing_field_wait_is_bounded}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace sequence_steps_table
}  // namespace differential
