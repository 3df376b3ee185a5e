// The stages of a full-screen sequence after its first play: the second
// play into the overlay buffer's three slots with the first colour table,
// the switch request, the picture switches at a field boundary, and the
// third play's DYUV pictures with the cross-fading ring; and the declared
// changes: the field waits bounded, a switch past the last picture, and
// the slots' declared sizes. Every callee runs as it is, the calls into the
// display writers, the play library and the field waits watched; a failed
// wait is one the kernel refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "disc/cdfm.h"
#include "disc/image.h"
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
using call_watch::Call;
using call_watch::differs;

constexpr uint32_t kTag = 0xFB100003;
constexpr uint32_t kPlayGroup = 0x2d;  // SS_Play
constexpr uint32_t kLastSlotBytes = kBufferBytes - 2 * kSlotBytes;
constexpr uint32_t kOverlay = 0x460000;
constexpr uint32_t kPictures[] = {0x400000, 0x420000, 0x440000};
constexpr uint32_t kData[] = {0x480000, 0x480800, 0x481000};

enum Watched : uint32_t {
    kPlaneImage = 1, kLoadPalette, kPrepareStream, kStartStream, kPlaneFade, kEventWait, kDisplayModes, kCodingMethod,
    kDisplayParams, kPlaneOrder
};
bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("write_plane_image_instrs"), catalogue::entry_of("load_palette_entries"),
         catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("start_stream_play"),
         catalogue::entry_of("start_plane_fade"), catalogue::entry_of("sys_ev_wait"),
         catalogue::entry_of("setup_display_modes"), catalogue::entry_of("write_coding_method_instr"),
         catalogue::entry_of("write_display_params_instr"), catalogue::entry_of("write_plane_order_instr")},
        error);
}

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

// A run whose first `failed_waits` field waits the kernel refuses.
uint32_t word_at(uint32_t address) { return cpu_read16(address); }

Snapshot run(uint32_t entry, bool interpreted, uint32_t failed_waits = 0, uint32_t d0 = kTag, uint32_t d1 = 0) {
    call_watch::clear();
    recorded_kernel::clear();
    recorded_kernel::fail_calls(recorded_kernel::kEvent, recorded_kernel::kEventWait, failed_waits);
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// The field waits in the log from `from` on: `waits` calls on the field event
// with the range 1 to 1.
void expect_field_waits(const std::vector<Call>& log, size_t from, size_t waits) {
    ASSERT_GE(log.size(), from + waits);
    for (size_t k = from; k < from + waits; k++)
        EXPECT_EQ(differs(log[k], kEventWait, kEvent, 1, {1}), "") << "wait " << k;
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
            const Snapshot end = run(kSecondPlayStart, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(differs(log[0], kLoadPalette, kPath, fct_a(), {fct_b(), 0, 128, kData[0] + 4}), "");
            EXPECT_EQ(differs(log[1], kPrepareStream, kGameState + 6222, kDescriptor + 76), "");
            EXPECT_EQ(differs(log[2], kStartStream, kGameState + 6176, 1), "");
            EXPECT_EQ(differs(log[3], kPlaneFade, kContextA, 0, {63, 0, 0, 0, 1}), "");
            EXPECT_EQ(differs(log[4], kPlaneFade, kContextB, 0, {63, 0, 0, 0, 1}), "");
            const uint32_t G = kGameState;
            EXPECT_EQ(entry_differs(5648, G + 5670, kOverlay + kSlotBytes, kSlotBytes, kShowOverlaySlot,
                                    kOverlay + kSlotBytes), "");
            EXPECT_EQ(entry_differs(5670, G + 5692, kOverlay + 2 * kSlotBytes, kLastSlotBytes, kShowOverlaySlot,
                                    kOverlay + 2 * kSlotBytes), "");
            EXPECT_EQ(entry_differs(5692, G + 5648, kOverlay, kSlotBytes, kShowOverlaySlot, kOverlay), "");
            EXPECT_EQ(field(6404), kRequestSwitch);
            EXPECT_EQ(field(6408), 0u);
            EXPECT_EQ(field(6396), kThirdPlayStart);
            EXPECT_EQ(field(6400), 0u);
            // The fades took the first two free nodes, stepping up.
            EXPECT_EQ(cpu_read32(kContextA + 36), node(0));
            EXPECT_EQ(cpu_read32(kContextB + 36), node(1));
            EXPECT_EQ(word_at(kContextA + 20), 63u);
            EXPECT_EQ(word_at(kContextB + 20), 63u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kGameState);  // as the second fade leaves it
            for (int reg : {0, 1}) EXPECT_EQ(end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
        }
    });
}

// The trigger handler raises the switch request and leaves every register.
void the_trigger_raises_the_switch_request() {
    in_both_modes([](bool interpreted) {
        Generator g(43);
        sequence(g, 0, 0, 0);
        const Snapshot end = run(kRequestSwitch, interpreted, 0, 0x12345678, 0x9ABCDEF0);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(cpu_read16(kSwitchRequest), 1u);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x12345678u);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x9ABCDEF0u);
        for (int reg = 2; reg < 8; reg++) EXPECT_EQ(end.cpu.d[reg], 0x1000 * reg + 0x11) << "D" << reg;
        for (int reg = 0; reg < 6; reg++) EXPECT_EQ(end.cpu.a[reg], 0xA00000u + 0x10 * reg) << "A" << reg;
        EXPECT_TRUE(call_watch::calls().empty());
        EXPECT_TRUE(recorded_kernel::calls().empty());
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
            // The slots not on view, before the switch makes them current.
            const uint32_t lct_b_next = other_lct_b(), fct_a_next = other_fct_a(), fct_b_next = other_fct_b();
            const Snapshot end = run(kSwitch, interpreted, 1, 0, 0);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read16(kDescriptor + 16), shown);
            EXPECT_EQ(cpu_read16(kDescriptor + 42), shown);
            EXPECT_EQ(cpu_read32(kContextB + 4), kPictures[shown]);
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(differs(log[0], kPlaneImage, lct_b_next, kContextB, {0, kGameState}), "");
            EXPECT_EQ(differs(log[1], kLoadPalette, kPath, fct_a_next, {fct_b_next, 0, 128, kData[shown] + 4}), "");
            EXPECT_EQ(lct_b(), lct_b_next);
            expect_field_waits(log, 2, 2);
            EXPECT_EQ(log[4].who, kDisplayModes);
            EXPECT_EQ(log[4].d0, kGameState);
            EXPECT_EQ(field(6404), kRequestSwitch);
            EXPECT_EQ(field(6408), 0u);
            // The sets swapped: what was not on view is current, and the
            // set-up's last call (function 19 on the video path) gives D0.
            EXPECT_EQ(word_at(kGameState + 12), n % 2 ? 0u : 1u);
            EXPECT_EQ(word_at(kGameState + 14), n % 2 ? 1u : 0u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kPath);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("a switch past its last picture"), std::string::npos) << said;

        mend_use(nullptr, 0);
        sequence(g, 1, 0, 2);
        const Snapshot end = run(kSwitch, interpreted, 0, 0, 0);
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
            const uint32_t lct_a_next = other_lct_a(), lct_b_next = other_lct_b(), fct_a_next = other_fct_a();
            const Snapshot end = run(kThirdPlayStart, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 9u);
            const uint32_t G = kGameState;
            EXPECT_EQ(differs(log[0], kPlaneImage, lct_a_next, kContextA, {0, G}), "");
            EXPECT_EQ(differs(log[1], kPlaneImage, lct_b_next, kContextB, {0, G}), "");
            EXPECT_EQ(differs(log[2], kCodingMethod, G, lct_a_next, {5, 5}), "");
            EXPECT_EQ(differs(log[3], kDisplayParams, G, fct_a_next, {0}), "");
            EXPECT_EQ(differs(log[4], kPlaneOrder, 1, fct_a_next), "");
            EXPECT_EQ(fct_a(), fct_a_next);  // after the field they are current
            expect_field_waits(log, 5, 1);
            EXPECT_EQ(log[6].who, kDisplayModes);
            EXPECT_EQ(log[6].d0, G);
            EXPECT_EQ(differs(log[7], kPrepareStream, G + 6222, log[7].d1), "");
            EXPECT_EQ(string_at(log[7].d1), "intro_c");
            EXPECT_EQ(differs(log[8], kStartStream, G + 6176, 1), "");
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
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);  // the play's start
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
    const Stage stages[] = {{kThirdPlayStart, 5, kDisplayModes}, {kSwitch, 2, kDisplayModes}};
    in_both_modes([&](bool interpreted) {
        for (const Stage& stage : stages) {
            SCOPED_TRACE(stage.entry);
            Generator g(48);
            sequence(g, 0, 1, 0);
            mend_reset();
            testing::internal::CaptureStderr();
            Snapshot end = run(stage.entry, interpreted, 40);
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            std::vector<Call> log = call_watch::calls();
            expect_field_waits(log, stage.first_wait, 8);
            ASSERT_GT(log.size(), stage.first_wait + 8);
            EXPECT_EQ(log[stage.first_wait + 8].who, stage.next_callee);
            EXPECT_NE(said.find("the step goes on without it"), std::string::npos) << said;

            sequence(g, 0, 1, 0);
            end = run(stage.entry, interpreted, 5);
            ASSERT_EQ(end.fatal, "");
            log = call_watch::calls();
            expect_field_waits(log, stage.first_wait, 6);
            EXPECT_EQ(log[stage.first_wait + 6].who, stage.next_callee);
        }
    });
}

// The second play's ring entries declare their own slot's room instead of
// the whole buffer's 94080: 30576 bytes for the slots at +30576 and +0,
// 32928 for the last, which runs to the buffer's end; their buffers,
// routines and arguments, and the third play's entries over whole buffers,
// are as before. Without the change they declare 94080.
void the_slots_declare_their_own_size() {
    in_both_modes([](bool interpreted) {
        Generator g(49);
        sequence(g, 0, 0, 0);
        Snapshot end = run(kSecondPlayStart, interpreted);
        ASSERT_EQ(end.fatal, "");
        const uint32_t G = kGameState;
        EXPECT_EQ(entry_differs(5648, G + 5670, kOverlay + kSlotBytes, kSlotBytes, kShowOverlaySlot,
                                kOverlay + kSlotBytes), "");
        EXPECT_EQ(entry_differs(5670, G + 5692, kOverlay + 2 * kSlotBytes, kLastSlotBytes, kShowOverlaySlot,
                                kOverlay + 2 * kSlotBytes), "");
        EXPECT_EQ(entry_differs(5692, G + 5648, kOverlay, kSlotBytes, kShowOverlaySlot, kOverlay), "");
        end = run(kThirdPlayStart, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(field(5648 + 8), kBufferBytes);
        EXPECT_EQ(field(5670 + 8), kBufferBytes);

        mend_use(nullptr, 0);
        sequence(g, 0, 0, 0);
        end = run(kSecondPlayStart, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        for (uint32_t entry : {5648u, 5670u, 5692u}) EXPECT_EQ(field(entry + 8), kBufferBytes) << entry;
    });
}

// The stream file at GameState+6222 for the second play: one 12-byte item,
// "intro", on channel kChannel with video only, whose three lists the
// stream's table sizes at 14 form-2 sectors each (32536 bytes, more than
// 30576); the play request of the first play, whose video list is the
// second play's ring. The channel record's three video lists form a ring,
// as the play library's start-up leaves them, with no signal.
constexpr uint32_t kChannel = 2, kRecordSectors = 14, kVideoPayload = 2324;
constexpr uint32_t kStreamArrays = kGameState + 0x2800;  // between GameState's end and the descriptor
constexpr uint32_t kVideoCils = kModuleA6 - 0x7f6e, kChannelRecord = kModuleA6 - 0x7e2a;
uint32_t video_list(uint32_t j) { return kChannelRecord + 4 + 28 * j; }

void ring_stream() {
    const uint32_t stream = kGameState + 6222, items = kStreamArrays, names = kStreamArrays + 0x20,
                   sectors = kStreamArrays + 0x40, name = kStreamArrays + 0x80;
    cpu_fill_memory(kStreamArrays, 0, 0x100);
    cpu_write32(stream, 0x21);  // its path
    cpu_write32(stream + 8, 1);
    cpu_write32(stream + 12, sectors);
    cpu_write32(stream + 24, items);
    cpu_write32(stream + 28, names);
    cpu_write16(stream + 32, 12);
    cpu_write8(items + 1, kChannel);
    cpu_write32(items + 2, 100);
    cpu_write16(items + 6, 0);
    cpu_write16(items + 8, 0xFFFF);
    cpu_write16(items + 10, 0xFFFF);
    cpu_write32(names, name);
    Generator::put(name, "intro");
    for (uint32_t k = 0; k < 8; k++) cpu_write8(sectors + k, kRecordSectors);
    put(6176, kGameState + 5648);
    put(6180, 0);
    put(6184, 0);
    for (uint32_t j = 0; j < 3; j++) {
        cpu_write16(video_list(j) + 4, 0);
        cpu_write32(video_list(j) + 6, video_list((j + 1) % 3));
    }
}

// A 14-sector record played into each slot of the second play's ring in
// turn (slot 1, slot 2, slot 0), sector by sector through the CD file
// manager's fill of the channel's current video list, until the record
// ends or its list is full (the rest would open the next slot's list).
// With the change the lists of the 30576-byte slots take 13 sectors and
// end inside their slot, and the last slot's list takes the whole record,
// which fits its 32928 bytes; without it every list takes the whole record,
// and those of the first two slots run 1960 bytes into the next slot.
void a_long_record_fills_each_slot_to_its_end() {
    constexpr uint32_t kWatched = kBufferBytes + 0x1000;
    struct Slot {
        uint32_t start;
        uint32_t with_change, without_change;  // sectors it takes
    };
    const Slot slots[] = {{kSlotBytes, 13, 14}, {2 * kSlotBytes, 14, 14}, {0, 13, 14}};
    in_both_modes([&](bool interpreted) {
        for (const bool change : {true, false}) {
            SCOPED_TRACE(change ? "with the change" : "without the change");
            Generator g(50);
            sequence(g, 0, 0, 0);
            ring_stream();
            if (!change) mend_use(nullptr, 0);
            const Snapshot end = run(kSecondPlayStart, interpreted);
            mend_reset();
            ASSERT_EQ(end.fatal, "");
            ASSERT_EQ(cpu_read32(kVideoCils + 4 * kChannel), video_list(0));
            for (uint32_t r = 0; r < 3; r++) {
                SCOPED_TRACE(r);
                const Slot& slot = slots[r];
                const uint32_t taken = change ? slot.with_change : slot.without_change;
                EXPECT_EQ(cpu_read32(video_list(r) + 10), kOverlay + slot.start);
                EXPECT_EQ(cpu_read32(video_list(r) + 14), taken);
                cpu_fill_memory(kOverlay, 0xA5, kWatched);
                uint8_t sector[kRawSectorSize];
                for (uint32_t n = 0; n < kRecordSectors && !(cpu_read8(video_list(r)) & 1); n++) {
                    std::memset(sector, static_cast<int>(0x10 * r + n + 1), sizeof sector);
                    cdfm_fill_pcl(kVideoCils, kChannel, sector, kVideoPayload, 0x24, 0);
                }
                const uint32_t written = taken * kVideoPayload;
                for (uint32_t at = 0; at < kWatched; at++) {
                    const bool in_record = at >= slot.start && at < slot.start + written;
                    const uint8_t want =
                        in_record ? static_cast<uint8_t>(0x10 * r + (at - slot.start) / kVideoPayload + 1) : 0xA5;
                    ASSERT_EQ(cpu_read8(kOverlay + at), want) << at;
                }
                // Inside its slot: with the change every record; without it
                // only the last slot's, which has the room.
                EXPECT_EQ(written <= (r == 1 ? kLastSlotBytes : kSlotBytes), change || r == 1);
                EXPECT_EQ(cpu_read32(kVideoCils + 4 * kChannel), video_list((r + 1) % 3));
            }
        }
    });
}

// A second or third play that does not start (SS_Play refused): its handler
// is taken back and the sequence's fade-out, which gives the rewards and
// posts the completion, becomes the loop's pending call with argument 0;
// the log names the play. A started play, or a pending call already there,
// is left as it is. Without the change the handler waits for an end that
// never comes.
void a_later_play_that_does_not_start_ends_the_sequence() {
    struct Row {
        const char* play;
        uint32_t entry, handler;
    };
    const Row rows[] = {{"second", kSecondPlayStart, kThirdPlayStart}, {"third", kThirdPlayStart, kSequenceFadeOut}};
    auto start = [](uint32_t entry, bool starts, bool interpreted) {
        call_watch::clear();
        recorded_kernel::clear();
        if (!starts) recorded_kernel::fail_calls(recorded_kernel::kSetStatus, kPlayGroup, 1);
        call_state(kTag, 0);
        return run_call(entry, interpreted);
    };
    in_both_modes([&](bool interpreted) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.play);
            for (const uint32_t pending : {0u, 0x102222u}) {
                Generator g(51);
                sequence(g, 0, 1, 2);
                cpu_write32(kPendingRoutine, pending);
                mend_reset();
                testing::internal::CaptureStderr();
                const Snapshot end = start(row.entry, false, interpreted);
                const std::string said = testing::internal::GetCapturedStderr();
                ASSERT_EQ(end.fatal, "");
                EXPECT_EQ(field(6396), 0u);
                EXPECT_EQ(field(6400), 0u);
                EXPECT_EQ(cpu_read32(kPendingRoutine), pending ? pending : kSequenceFadeOut);
                EXPECT_EQ(cpu_read32(kPendingArgument), 0u);
                const std::string line = std::string("its ") + row.play + " play did not start";
                EXPECT_NE(said.find(line), std::string::npos) << said;
            }
            Generator g(52);
            sequence(g, 0, 1, 2);
            Snapshot end = start(row.entry, true, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(field(6396), row.handler);
            EXPECT_EQ(cpu_read32(kPendingRoutine), 0u);

            mend_use(nullptr, 0);
            sequence(g, 0, 1, 2);
            end = start(row.entry, false, interpreted);
            mend_reset();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(field(6396), row.handler);
            EXPECT_EQ(cpu_read32(kPendingRoutine), 0u);
        }
    });
}

void state(const Routine&, const Round&, Generator& g) {
    sequence(g, static_cast<uint16_t>(g.below(2)), static_cast<uint16_t>(g.below(2)),
             static_cast<uint16_t>(g.below(4)));
    if (g.below(3) == 0) cpu_write16(kDescriptor + 42, static_cast<uint16_t>(g.any()));
    random_system(g);
    recorded_kernel::fail_calls(recorded_kernel::kEvent, recorded_kernel::kEventWait, g.below(3) ? 0 : g.below(12));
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
        .kernel = recorded_kernel::answer,
        .ready = ready,
        .done = stop_watching,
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
                  {"TheSlotsDeclareTheirOwnSize", the_slots_declare_their_own_size},
                  {"ALongRecordFillsEachSlotToItsEnd", a_long_record_fills_each_slot_to_its_end},
                  {"ALaterPlayThatDoesNotStartEndsTheSequence", a_later_play_that_does_not_start_ends_the_sequence}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace fullscreen_stages_table
}  // namespace differential
