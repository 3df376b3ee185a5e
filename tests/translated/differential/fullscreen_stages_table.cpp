// The stages of a full-screen sequence after its first play: the second
// play into the overlay buffer's three slots with the first colour table,
// the switch request, the picture switches at a field boundary, and the
// third play's DYUV pictures with the cross-fading ring; and the declared
// changes: the field waits bounded, a switch past the last picture, and
// the slots' declared sizes.
#include <gtest/gtest.h>

#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/sequence_player_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace fullscreen_stages_table {
namespace {

using namespace sequence_player;
using standins::Call;

constexpr uint32_t kTag = 0xFB100003;
constexpr uint32_t kOverlay = 0x460000;
constexpr uint32_t kPictures[] = {0x400000, 0x420000, 0x440000};
constexpr uint32_t kData[] = {0x480000, 0x480800, 0x481000};

std::string string_at(uint32_t address) {
    std::string s;
    for (uint8_t c; (c = cpu_read8(address)) != 0 && s.size() < 64; address++) s += static_cast<char>(c);
    return s;
}

// A sequence in its second play: the descriptor as run_fullscreen_sequence
// left it (base name "intro"), both indices at `index`.
void sequence(Generator& g, uint16_t a, uint16_t b, uint16_t index) {
    scene(g, a, b);
    cpu_fill_memory(kDescriptor, 0, 90);
    for (uint32_t k = 0; k < 3; k++) {
        cpu_write32(kDescriptor + 4 + 4 * k, kPictures[k]);
        cpu_write32(kDescriptor + 18 + 4 * k, kOverlay + kSlotBytes * k);
        cpu_write32(kDescriptor + 30 + 4 * k, kData[k]);
    }
    cpu_write16(kDescriptor + 16, index);
    cpu_write16(kDescriptor + 42, index);
    cpu_write32(kDescriptor + 44, 0x1089d4);
    Generator::put(kDescriptor + 76, "intro");
}

Snapshot run(uint32_t entry, const std::vector<uint32_t>& answers, bool interpreted, uint32_t d0 = kTag,
             uint32_t d1 = 0) {
    standins::reset(answers);
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// The field waits in the log from `from` on: `waits` calls on the field event
// with the range 1 to 1.
void expect_field_waits(const std::vector<Call>& log, size_t from, size_t waits) {
    ASSERT_GE(log.size(), from + waits);
    for (size_t k = from; k < from + waits; k++)
        EXPECT_EQ(call_differs(log[k], standins::kEventWait, kEvent, 1, {1}), "") << "wait " << k;
}

// The first play's end: colours 0-127 of data buffer 0 into both current
// FCTs, the ring of the three slots (slot 1, slot 2, slot 0) each shown as it
// fills (each declaring its slot's size), the trigger and end handlers, the
// base name alone played for one record, and both planes faded in by 1 per
// field.
void the_second_play_starts() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t slots : {0, 3}) {
            SCOPED_TRACE(slots);
            Generator g(41 + slots);
            sequence(g, slots & 1, slots >> 1, 0);
            const Snapshot end = run(kSecondPlayStart, {0, 0, 0, 0, 0x66}, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(call_differs(log[0], standins::kLoadPalette, kPath, fct_a(), {fct_b(), 0, 128, kData[0] + 4}), "");
            EXPECT_EQ(call_differs(log[1], standins::kPrepareStream, kGameState + 6222, kDescriptor + 76), "");
            EXPECT_EQ(call_differs(log[2], standins::kStartStream, kGameState + 6176, 1), "");
            EXPECT_EQ(call_differs(log[3], standins::kPlaneFade, kContextA, 0, {63, 0, 0, 0, 1}), "");
            EXPECT_EQ(call_differs(log[4], standins::kPlaneFade, kContextB, 0, {63, 0, 0, 0, 1}), "");
            const uint32_t G = kGameState;
            EXPECT_EQ(entry_differs(5648, G + 5670, kOverlay + kSlotBytes, kSlotBytes, kShowOverlaySlot,
                                    kOverlay + kSlotBytes), "");
            EXPECT_EQ(entry_differs(5670, G + 5692, kOverlay + 2 * kSlotBytes, kSlotBytes, kShowOverlaySlot,
                                    kOverlay + 2 * kSlotBytes), "");
            EXPECT_EQ(entry_differs(5692, G + 5648, kOverlay, kSlotBytes, kShowOverlaySlot, kOverlay), "");
            EXPECT_EQ(field(6404), kRequestSwitch);
            EXPECT_EQ(field(6408), 0u);
            EXPECT_EQ(field(6396), kThirdPlayStart);
            EXPECT_EQ(field(6400), 0u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x66u);
            for (int reg : {0, 1}) EXPECT_EQ(end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
        }
    });
}

// The trigger handler raises the switch request and leaves every register.
void the_trigger_raises_the_switch_request() {
    in_both_modes([](bool interpreted) {
        Generator g(43);
        sequence(g, 0, 0, 0);
        const Snapshot end = run(kRequestSwitch, {}, interpreted, 0x12345678, 0x9ABCDEF0);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(cpu_read16(kSwitchRequest), 1u);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x12345678u);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x9ABCDEF0u);
        for (int reg = 2; reg < 8; reg++) EXPECT_EQ(end.cpu.d[reg], 0x1000 * reg + 0x11) << "D" << reg;
        for (int reg = 0; reg < 6; reg++) EXPECT_EQ(end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
        EXPECT_TRUE(standins::calls().empty());
    });
}

// Each switch takes plane B to the next picture and the next colour table
// in the slots not on view, waits for the field (a failed wait asked
// again), makes them current and arms the trigger again. A third switch
// stays on the last picture and table, and the log says so; without the
// change it reads past the descriptor's three.
void switches_step_through_the_pictures_and_stop_at_the_last() {
    in_both_modes([](bool interpreted) {
        Generator g(44);
        sequence(g, 1, 0, 0);
        mend_reset();
        testing::internal::CaptureStderr();
        for (uint32_t n = 1; n <= 3; n++) {
            SCOPED_TRACE(n);
            const uint32_t shown = n < 3 ? n : 2;
            put(6404, 0);
            put(6408, 0x77);
            const Snapshot end = run(kSwitch, {0, 0, kFailed, 1, 0x5A}, interpreted, 0, 0);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read16(kDescriptor + 16), shown);
            EXPECT_EQ(cpu_read16(kDescriptor + 42), shown);
            EXPECT_EQ(cpu_read32(kContextB + 4), kPictures[shown]);
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(call_differs(log[0], standins::kPlaneImage, other_lct_b(), kContextB, {0, kGameState}), "");
            EXPECT_EQ(call_differs(log[1], standins::kLoadPalette, kPath, other_fct_a(),
                                   {other_fct_b(), 0, 128, kData[shown] + 4}), "");
            expect_field_waits(log, 2, 2);
            EXPECT_EQ(call_differs(log[4], standins::kDisplayModes, kGameState, log[4].d1), "");
            EXPECT_EQ(field(6404), kRequestSwitch);
            EXPECT_EQ(field(6408), 0u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x5Au);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("a switch past its last picture"), std::string::npos) << said;

        mend_use(nullptr, 0);
        sequence(g, 1, 0, 2);
        const Snapshot end = run(kSwitch, {0, 0, 1, 0x5A}, interpreted, 0, 0);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(cpu_read16(kDescriptor + 16), 3u);
        EXPECT_NE(cpu_read32(kContextB + 4), kPictures[2]);
    });
}

// The second play's end: the swap record at +52 names both contexts with
// plane B on view; plane A gets the overlay buffer and plane B picture 2,
// both DYUV, in the slots not on view, with plane B in front; after the
// field those are current; the third play ("intro_c") runs into the
// two-buffer ring that cross-fades, and its end fades the sequence out.
// The trigger slot is left as it is.
void the_third_play_starts() {
    in_both_modes([](bool interpreted) {
        for (const uint16_t slots : {1, 2}) {
            SCOPED_TRACE(slots);
            Generator g(45 + slots);
            sequence(g, slots & 1, slots >> 1, 2);
            put(6404, kRequestSwitch);
            const Snapshot end = run(kThirdPlayStart, {0, 0, 0, 0, 0, 1, 0, 0, 0x4B}, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 9u);
            const uint32_t G = kGameState;
            EXPECT_EQ(call_differs(log[0], standins::kPlaneImage, other_lct_a(), kContextA, {0, G}), "");
            EXPECT_EQ(call_differs(log[1], standins::kPlaneImage, other_lct_b(), kContextB, {0, G}), "");
            EXPECT_EQ(call_differs(log[2], standins::kCodingMethod, G, other_lct_a(), {5, 5}), "");
            EXPECT_EQ(call_differs(log[3], standins::kDisplayParams, G, other_fct_a(), {0}), "");
            EXPECT_EQ(call_differs(log[4], standins::kPlaneOrder, 1, other_fct_a()), "");
            expect_field_waits(log, 5, 1);
            EXPECT_EQ(call_differs(log[6], standins::kDisplayModes, G, log[6].d1), "");
            EXPECT_EQ(call_differs(log[7], standins::kPrepareStream, G + 6222, log[7].d1), "");
            EXPECT_EQ(string_at(log[7].d1), "intro_c");
            EXPECT_EQ(call_differs(log[8], standins::kStartStream, G + 6176, 1), "");
            EXPECT_EQ(descriptor(52), kContextA);
            EXPECT_EQ(descriptor(56), kContextB);
            EXPECT_EQ(cpu_read16(kDescriptor + 60), 1u);
            EXPECT_EQ(cpu_read32(kContextA + 4), kOverlay);
            EXPECT_EQ(cpu_read32(kContextB + 4), kPictures[2]);
            EXPECT_EQ(entry_differs(5648, G + 5670, kOverlay, kBufferBytes, kCrossfade, kDescriptor + 52), "");
            EXPECT_EQ(entry_differs(5670, G + 5648, kPictures[2], kBufferBytes, kCrossfade, kDescriptor + 52), "");
            EXPECT_EQ(field(6176), G + 5648);
            EXPECT_EQ(field(6180), 0u);
            EXPECT_EQ(field(6184), 0u);
            EXPECT_EQ(field(6396), kSequenceFadeOut);
            EXPECT_EQ(field(6400), 0u);
            EXPECT_EQ(field(6404), kRequestSwitch);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x4Bu);
            for (int reg : {0, 1}) EXPECT_EQ(end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
        }
    });
}

// A field wait that fails every time: after eight failures in a row the
// stage goes on, in both stages that wait; a wait that succeeds late is
// left alone.
void failing_field_waits_are_bounded() {
    struct Stage {
        uint32_t entry;
        size_t first_wait;
        uint32_t next_callee;
    };
    const Stage stages[] = {{kThirdPlayStart, 5, standins::kDisplayModes}, {kSwitch, 2, standins::kDisplayModes}};
    in_both_modes([&](bool interpreted) {
        for (const Stage& stage : stages) {
            SCOPED_TRACE(stage.entry);
            Generator g(48);
            sequence(g, 0, 1, 0);
            std::vector<uint32_t> failing(stage.first_wait, 0);
            failing.resize(stage.first_wait + 40, kFailed);
            mend_reset();
            testing::internal::CaptureStderr();
            Snapshot end = run(stage.entry, failing, interpreted);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            std::vector<Call> log = standins::calls();
            expect_field_waits(log, stage.first_wait, 8);
            ASSERT_GT(log.size(), stage.first_wait + 8);
            EXPECT_EQ(log[stage.first_wait + 8].callee, stage.next_callee);
            EXPECT_NE(said.find("the step goes on without it"), std::string::npos) << said;

            sequence(g, 0, 1, 0);
            std::vector<uint32_t> late(stage.first_wait, 0);
            for (int k = 0; k < 5; k++) late.push_back(kFailed);
            late.push_back(1);
            end = run(stage.entry, late, interpreted);
            ASSERT_EQ(end.fatal, "");
            log = standins::calls();
            expect_field_waits(log, stage.first_wait, 6);
            EXPECT_EQ(log[stage.first_wait + 6].callee, stage.next_callee);
        }
    });
}

// The second play's ring entries declare their slot's 30576 bytes instead
// of the whole buffer's 94080; their buffers, routines and arguments, and
// the third play's entries over whole buffers, are as before. Without the
// change they declare 94080.
void the_slots_declare_their_own_size() {
    in_both_modes([](bool interpreted) {
        Generator g(49);
        sequence(g, 0, 0, 0);
        Snapshot end = run(kSecondPlayStart, {}, interpreted);
        ASSERT_EQ(end.fatal, "");
        const uint32_t G = kGameState;
        EXPECT_EQ(entry_differs(5648, G + 5670, kOverlay + kSlotBytes, kSlotBytes, kShowOverlaySlot,
                                kOverlay + kSlotBytes), "");
        EXPECT_EQ(entry_differs(5670, G + 5692, kOverlay + 2 * kSlotBytes, kSlotBytes, kShowOverlaySlot,
                                kOverlay + 2 * kSlotBytes), "");
        EXPECT_EQ(entry_differs(5692, G + 5648, kOverlay, kSlotBytes, kShowOverlaySlot, kOverlay), "");
        end = run(kThirdPlayStart, {0, 0, 0, 0, 0, 1}, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(field(5648 + 8), kBufferBytes);
        EXPECT_EQ(field(5670 + 8), kBufferBytes);

        mend_use(nullptr, 0);
        sequence(g, 0, 0, 0);
        end = run(kSecondPlayStart, {}, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        for (uint32_t entry : {5648u, 5670u, 5692u}) EXPECT_EQ(field(entry + 8), kBufferBytes) << entry;
    });
}

void state(const Routine&, const Round&, Generator& g) {
    sequence(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)),
             static_cast<uint16_t>(g.below(4)));
    if (g.below(3) == 0) cpu_write16(kDescriptor + 42, static_cast<uint16_t>(g.any()));
    standins::reset(answers(g));
}

void tag(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = 0;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "fullscreen_stages",
        .compared = compared(),
        .ready = ready_with_play_lists,
        .state = state,
        .routines = {{"run_fullscreen_sequence_10ff92", kThirdPlayStart, tag},
                     {"seq_request_switch", kRequestSwitch, tag},
                     {"run_fullscreen_sequence_1101e0", kSwitch, tag},
                     {"run_fullscreen_sequence_1102e8", kSecondPlayStart, tag}},
        .rounds = 24,
        .sweep_rounds = 2,
        .sweep_points = 120,
        .fatal_is_a_fault = true,
        .cases = {{"TheSecondPlayStarts", the_second_play_starts},
                  {"TheTriggerRaisesTheSwitchRequest", the_trigger_raises_the_switch_request},
                  {"SwitchesStepThroughThePicturesAndStopAtTheLast",
                   switches_step_through_the_pictures_and_stop_at_the_last},
                  {"TheThirdPlayStarts", the_third_play_starts},
                  {"FailingFieldWaitsAreBounded", failing_field_waits_are_bounded},
                  {"TheSlotsDeclareTheirOwnSize", the_slots_declare_their_own_size}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace fullscreen_stages_table
}  // namespace differential
