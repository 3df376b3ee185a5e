// The saved-game screen's start and its streamed plays: the record cleared
// and filled, the directory entry played with the chosen set-up to follow,
// and the two set-ups' entries, request, handler and sleeps. Everything
// runs as it is, on the screen's two stream files, with a kernel that
// answers the seek, the play's set-status and the sleeps; the play
// library's entry points and the directory play are watched.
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
using call_watch::Call;
using call_watch::callees;

constexpr uint32_t kOptions = kData + 0x11BA;
// The buffers the start is given: D0, D1, then stacked 1-5 and 7.
constexpr uint32_t kPlaneA = 0x00710000, kData0 = 0x00720000, kBuffer1 = 0x00730000, kBuffer2 = 0x00740000,
                   kData3 = 0x00750000, kAudio4 = 0x00760000, kData5 = 0x00770000, kLeadIn7 = 0x00780000;

constexpr uint32_t kWatched[] = {catalogue::entry_of("set_play_entry"),  catalogue::entry_of("set_play_request"),
                                 catalogue::entry_of("prepare_stream_play"), catalogue::entry_of("start_stream_play"),
                                 catalogue::entry_of("sys_f_sleep"),
                                 catalogue::entry_of("play_disc_file_with_handler")};
enum Watched : uint32_t { kPlayEntry = 1, kPlayRequest, kPrepareStream, kStartStream, kSleep, kPlayFile };

bool ready(std::string& error) {
    return call_watch::watch_calls(kWatched, error);
}

// The screen's machine with its streams and nothing yet played.
void screen_with_streams(Generator& gen) {
    screen(gen);
    streams();
    cpu_write32(play::kPlaySignal, 0x0A37);
    cpu_write32(play::kSetStatLog, 0);
    call_watch::clear();
}

// The item of `name` was selected, positioned and played with one record.
void played(const char* what, uint32_t name) {
    SCOPED_TRACE(what);
    uint32_t sector = 0, channel = 0;
    for (const StreamItem& i : kStreamItemList)
        if (i.name == name) {
            sector = i.sector;
            channel = i.channel;
        }
    EXPECT_EQ(cpu_read32(play::kSelected), kScreenStream);
    EXPECT_EQ(cpu_read32(play::kRecordsSetUp), 1u);
    EXPECT_EQ(cpu_read32(play::kLowest), sector);
    EXPECT_EQ(cpu_read32(play::kPcb + 4), 1u);
    EXPECT_EQ(cpu_read32(play::kPcb + 8), 1u << channel);
    EXPECT_EQ(cpu_read32(play::kSetStatLog), 1u);
    EXPECT_EQ(cpu_read16(play::kSetStatLog + 4), 0x2Du) << "SS_Play";
    EXPECT_EQ(cpu_read16(play::kSetStatLog + 6), play::kOpenedPath);
    EXPECT_EQ(cpu_read32(g(6776)), 0u);
}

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
            screen_with_streams(gen);
            cpu_write16(kOptions, 0xFFFF);
            cpu_write32(data(0x48), 0);
            cpu_write32(g(6432), 0x00790000);
            call_state(kPlaneA, kData0, arguments(kRecord, f.flag));
            const Snapshot end = run_call(kRunScreen, interpreted);
            ASSERT_EQ(end.fatal, "");
            const uint32_t name = f.picture ? 0x10dc74 : 0x10dc79;
            const std::vector<Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(call_watch::differs(log[0], kPlayFile, 0x00790000, name,
                                   {g(6222), f.picture ? kStartPicturePlay : kStartPlay, kRecord}),
                      "");
            // The directory's entry: one data buffer of 10240 bytes, no
            // video or audio, the trampoline's block in the data area.
            EXPECT_EQ(call_watch::differs(log[1], kPlayEntry, g(5956), 0, {0x00790000, 10240, 0, 0}), "");
            EXPECT_EQ(call_watch::differs(log[2], kPlayRequest, g(6176), 0, {0, g(5956)}), "");
            EXPECT_EQ(call_watch::differs(log[3], kPrepareStream, kScreenStream, name), "") << "the first stream file, always";
            EXPECT_EQ(call_watch::differs(log[4], kStartStream, g(6176), 1), "");
            EXPECT_EQ(cpu_read32(data(0x34)), 0x00790000u);
            EXPECT_EQ(cpu_read32(data(0x38)), f.picture ? kStartPicturePlay : kStartPlay);
            EXPECT_EQ(cpu_read32(data(0x3C)), kRecord);
            EXPECT_EQ(cpu_read32(data(0x40)), g(6222));
            EXPECT_EQ(cpu_read32(data(0x44)), name);
            EXPECT_EQ(cpu_read32(g(6400)), data(0x34));
            played("the directory", name);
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
                if (!set[k]) { ASSERT_EQ(cpu_read8(r(k)), 0) << k; }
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
        screen_with_streams(gen);
        Generator::put(r(114), "NEWNAME");
        cpu_write16(r(186), 2);
        const std::vector<uint32_t> own = {cpu_read32(r(4)),   cpu_read32(r(8)),   cpu_read32(r(12)),
                                           cpu_read32(r(890)), cpu_read32(r(894)), kRecord,
                                           cpu_read32(r(902)), 0};
        const uint32_t plane = cpu_read32(r(32)), data0 = cpu_read32(r(0));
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
        screen_with_streams(gen);
        for (const uint32_t offset : {0u, 4u, 12u, 894u, 890u, 902u}) cpu_write32(r(offset), 0x00800000 + offset);
        ASSERT_EQ(run(kStartPlay, 0xFB100001, kRecord, interpreted).fatal, "");
        std::vector<Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 12u);
        const uint32_t b = 0x00800000;
        EXPECT_EQ(call_watch::differs(log[0], kPlayEntry, g(5956), g(5978), {b, 2048, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[1], kPlayEntry, g(5978), g(6000), {b + 12, 2048, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[2], kPlayEntry, g(6000), 0, {b + 894, 2048, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[3], kPlayEntry, g(5780), 0, {b + 890, 94080, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[4], kPlayEntry, g(5648), g(5670), {kPicture, 94080, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[5], kPlayEntry, g(5670), g(5692), {b + 4, 94080, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[6], kPlayEntry, g(5692), 0, {kFont, 94080, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[7], kPlayRequest, g(6176), g(5648), {g(5780), g(5956)}), "");
        EXPECT_EQ(call_watch::differs(log[8], kPrepareStream, g(6188), 0x10dc6c), "");
        EXPECT_EQ(call_watch::differs(log[9], kStartStream, g(6176), 1), "");
        EXPECT_EQ(call_watch::differs(log[10], kSleep, 0, log[10].d1), "");
        EXPECT_EQ(call_watch::differs(log[11], kSleep, 1, log[11].d1), "");
        EXPECT_EQ(cpu_read32(g(6396)), kArrival);
        EXPECT_EQ(cpu_read32(g(6400)), kRecord);
        played("the screen's play", 0x10dc6c);
        // Channel 1's three kinds take the first buffers of their chains.
        EXPECT_EQ(cpu_read32(play::kVideoCil + 4), play::kRecords + 4);
        EXPECT_EQ(cpu_read32(play::kAudioCil + 4), play::kRecords + 88);
        EXPECT_EQ(cpu_read32(play::kDataCil + 4), play::kRecords + 172);
        EXPECT_EQ(cpu_read32(play::kRecords + 4 + 10), kPicture);
        EXPECT_EQ(cpu_read32(play::kRecords + 88 + 10), b + 890);
        EXPECT_EQ(cpu_read32(play::kRecords + 172 + 10), b);

        screen_with_streams(gen);
        for (const uint32_t offset : {0u, 4u, 12u, 894u, 890u, 902u}) cpu_write32(r(offset), 0x00800000 + offset);
        cpu_write32(data(0x48), kRecord + 2);  // the handler's argument comes from data+0x48
        ASSERT_EQ(run(kStartPicturePlay, 0xFB100001, kRecord, interpreted).fatal, "");
        log = call_watch::calls();
        ASSERT_EQ(log.size(), 6u);
        EXPECT_EQ(call_watch::differs(log[0], kPlayEntry, g(5648), 0, {b + 902, 94080, 0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[1], kPlayRequest, g(6176), g(5648), {0, 0}), "");
        EXPECT_EQ(call_watch::differs(log[2], kPrepareStream, g(6188), 0x10dc70), "");
        EXPECT_EQ(call_watch::differs(log[3], kStartStream, g(6176), 1), "");
        EXPECT_EQ(call_watch::differs(log[4], kSleep, 0, log[4].d1), "");
        EXPECT_EQ(call_watch::differs(log[5], kSleep, 1, log[5].d1), "");
        EXPECT_EQ(cpu_read32(g(6396)), kShowPicture);
        EXPECT_EQ(cpu_read32(g(6400)), kRecord + 2);
        played("the lead-in", 0x10dc70);
        EXPECT_EQ(cpu_read32(play::kVideoCil + 8), play::kRecords + 4);
        EXPECT_EQ(cpu_read32(play::kRecords + 4 + 10), b + 902);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    screen_with_streams(gen);
    if (gen.below(4) == 0) streams(true);
    cpu_write16(kOptions, static_cast<uint16_t>(gen.any()));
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
        .kernel = play::kernel_answer,
        .kernel_reset = play::kernel_reset,
        .ready = ready,
        .done = call_watch::stop_watching,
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
