// The saved-game screen's start and its streamed plays: the record cleared
// and filled, the directory entry played with the chosen set-up to follow,
// and the two set-ups' entries, request, handler and sleeps. The play
// library and the directory play are stand-ins; mem_fill runs as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/save_screen_fixture.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace save_screen_start_table {
namespace {

using namespace save_screen;
using standins::Call;
using standins::call_differs;

constexpr uint32_t kOptions = kData + 0x11BA;
// The buffers the start is given: D0, D1, then stacked 1-5 and 7.
constexpr uint32_t kPlaneA = 0x00710000, kData0 = 0x00720000, kBuffer1 = 0x00730000, kBuffer2 = 0x00740000,
                   kData3 = 0x00750000, kAudio4 = 0x00760000, kData5 = 0x00770000, kLeadIn7 = 0x00780000;

bool ready(std::string& error) { return standins::install_with_saved_game_screen({kMemFill}, error); }

std::vector<uint32_t> arguments(uint32_t record, uint32_t flag) {
    return {kBuffer1, kBuffer2, kData3, kAudio4, kData5, record, kLeadIn7, flag};
}

// The whole record cleared, the buffers stored (stacked 1 twice), the
// picture's bitmap 384 by 240 and the second 100 a line; bit 8 of the play
// library's word cleared and its other bits kept; only the flag's low word
// chooses the lead-in picture.
void the_start_fills_the_record_and_plays_the_directory() {
    struct Flag {
        uint32_t flag;
        bool picture;
    };
    const Flag flags[] = {{0, false}, {1, true}, {0x10000, false}, {0xFFFF8000, true}};
    in_both_modes([&](bool interpreted) {
        for (const Flag& f : flags) {
            SCOPED_TRACE(f.flag);
            Generator gen(191);
            screen(gen);
            cpu_write16(kOptions, 0xFFFF);
            cpu_write32(data(0x48), 0);
            cpu_write32(g(6432), 0x00790000);
            standins::reset();
            call_state(kPlaneA, kData0, arguments(kRecord, f.flag));
            const Snapshot end = run_call(kRunScreen, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_differs(log[0], standins::kPlayFile, 0x00790000, f.picture ? 0x10dc74 : 0x10dc79,
                                   {g(6222), f.picture ? kStartPicturePlay : kStartPlay, kRecord}),
                      "");
            EXPECT_EQ(cpu_read32(data(0x48)), kRecord);
            EXPECT_EQ(cpu_read16(kOptions), 0xFEFF);
            struct Field {
                uint32_t offset, value, size;
            };
            const Field fields[] = {{0, kData0, 4},    {4, kBuffer1, 4},  {8, kBuffer2, 4},  {12, kData3, 4},
                                    {32, kPlaneA, 4},  {42, 384, 2},      {44, 240, 2},      {72, kBuffer1, 4},
                                    {82, 100, 2},      {890, kAudio4, 4}, {894, kData5, 4},  {902, kLeadIn7, 4}};
            std::vector<bool> set(910, false);
            for (const Field& field : fields) {
                EXPECT_EQ(field.size == 4 ? cpu_read32(r(field.offset)) : cpu_read16(r(field.offset)), field.value)
                    << field.offset;
                for (uint32_t k = 0; k < field.size; k++) set[field.offset + k] = true;
            }
            for (uint32_t k = 0; k < 910; k++)
                if (!set[k]) ASSERT_EQ(cpu_read8(r(k)), 0) << k;
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The new-game save passes the record's own fields: they survive the
// clearing, and everything else of the record (the name at +114, the slot
// at +186) is 0 afterwards.
void the_record_own_fields_survive_the_clearing() {
    in_both_modes([](bool interpreted) {
        Generator gen(201);
        screen(gen);
        Generator::put(r(114), "NEWNAME");
        cpu_write16(r(186), 2);
        const std::vector<uint32_t> own = {cpu_read32(r(4)),   cpu_read32(r(8)),   cpu_read32(r(12)),
                                           cpu_read32(r(890)), cpu_read32(r(894)), kRecord,
                                           cpu_read32(r(902)), 0};
        const uint32_t plane = cpu_read32(r(32)), data0 = cpu_read32(r(0));
        standins::reset();
        call_state(plane, data0, own);
        ASSERT_EQ(run_call(kRunScreen, interpreted).fatal, "");
        EXPECT_EQ(cpu_read32(r(32)), plane);
        EXPECT_EQ(cpu_read32(r(0)), data0);
        EXPECT_EQ(cpu_read32(r(8)), own[1]);
        EXPECT_EQ(cpu_read32(r(902)), own[6]);
        EXPECT_EQ(cpu_read8(r(114)), 0);
        EXPECT_EQ(cpu_read16(r(186)), 0);
    });
}

// The screen's play: seven entries in list order from the record's
// buffers, the request (video, audio, data), the arrival handler with the
// record, the screen's entry of the first stream file, one record, and the
// two sleeps. The lead-in's play: one entry, video only, its own handler.
void the_set_ups_play_their_entries() {
    in_both_modes([](bool interpreted) {
        Generator gen(211);
        screen(gen);
        for (const uint32_t offset : {0u, 4u, 12u, 894u, 890u, 902u}) cpu_write32(r(offset), 0x00800000 + offset);
        standins::reset();
        ASSERT_EQ(run(kStartPlay, 0xFB100001, kRecord, interpreted).fatal, "");
        std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 12u);
        const uint32_t b = 0x00800000;
        EXPECT_EQ(call_differs(log[0], standins::kPlayEntry, g(5956), g(5978), {b, 2048, 0, 0}), "");
        EXPECT_EQ(call_differs(log[1], standins::kPlayEntry, g(5978), g(6000), {b + 12, 2048, 0, 0}), "");
        EXPECT_EQ(call_differs(log[2], standins::kPlayEntry, g(6000), 0, {b + 894, 2048, 0, 0}), "");
        EXPECT_EQ(call_differs(log[3], standins::kPlayEntry, g(5780), 0, {b + 890, 94080, 0, 0}), "");
        EXPECT_EQ(call_differs(log[4], standins::kPlayEntry, g(5648), g(5670), {kPicture, 94080, 0, 0}), "");
        EXPECT_EQ(call_differs(log[5], standins::kPlayEntry, g(5670), g(5692), {b + 4, 94080, 0, 0}), "");
        EXPECT_EQ(call_differs(log[6], standins::kPlayEntry, g(5692), 0, {kFont, 94080, 0, 0}), "");
        EXPECT_EQ(call_differs(log[7], standins::kPlayRequest, g(6176), g(5648), {g(5780), g(5956)}), "");
        EXPECT_EQ(call_differs(log[8], standins::kPrepareStream, g(6188), 0x10dc6c), "");
        EXPECT_EQ(call_differs(log[9], standins::kStartStream, g(6176), 1), "");
        EXPECT_EQ(call_differs(log[10], standins::kSleep, 0, log[10].d1), "");
        EXPECT_EQ(call_differs(log[11], standins::kSleep, 1, log[11].d1), "");
        EXPECT_EQ(cpu_read32(g(6396)), kArrival);
        EXPECT_EQ(cpu_read32(g(6400)), kRecord);

        standins::reset();
        cpu_write32(data(0x48), kRecord + 2);  // the handler's argument comes from data+0x48
        ASSERT_EQ(run(kStartPicturePlay, 0xFB100001, kRecord, interpreted).fatal, "");
        log = standins::calls();
        ASSERT_EQ(log.size(), 6u);
        EXPECT_EQ(call_differs(log[0], standins::kPlayEntry, g(5648), 0, {b + 902, 94080, 0, 0}), "");
        EXPECT_EQ(call_differs(log[1], standins::kPlayRequest, g(6176), g(5648), {0, 0}), "");
        EXPECT_EQ(call_differs(log[2], standins::kPrepareStream, g(6188), 0x10dc70), "");
        EXPECT_EQ(cpu_read32(g(6396)), kShowPicture);
        EXPECT_EQ(cpu_read32(g(6400)), kRecord + 2);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    screen(gen);
    cpu_write16(kOptions, static_cast<uint16_t>(gen.any()));
    answers(gen);
}

void start_arguments(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.any());
    const std::vector<uint32_t> stack = arguments(kRecord, gen.below(2) ? gen.any() : 0);
    for (size_t i = stack.size(); i-- > 0;) Generator::push(stack[i]);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "save_screen_start",
        .compared = compared(),
        .ready = ready,
        .state = state,
        .routines = {{"save_screen_start_play", kStartPlay, tag_and_record},
                     {"save_screen_start_picture_play", kStartPicturePlay, tag_and_record},
                     {"run_saved_game_screen", kRunScreen, start_arguments}},
        .rounds = 8,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"TheStartFillsTheRecordAndPlaysTheDirectory", the_start_fills_the_record_and_plays_the_directory},
                  {"TheRecordOwnFieldsSurviveTheClearing", the_record_own_fields_survive_the_clearing},
                  {"TheSetUpsPlayTheirEntries", the_set_ups_play_their_entries}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace save_screen_start_table
}  // namespace differential
