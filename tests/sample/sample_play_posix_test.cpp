// Real-time play on the sample disc, end to end: a small driver takes the
// place of the game's start-up code in the sample module, starts the
// deferred-call loop as the game does, installs the signal dispatcher and
// the stream handlers, opens stream 0 and stream 2 and reads stream 0's
// directory. Then five plays:
//   1. stream 2's directory, played from stream 0 into memory (a data
//      chain); at its end of record the directory is read;
//   2. the item of every kind on stream 2, its audio into memory: the CD
//      file manager fills the lists, the handlers re-arm them and report
//      each buffer, the trigger and the end of record to the driver's
//      callbacks (some posted, some called at once);
//   3. the same item with its audio sent to the audio processor, aborted
//      from the first data buffer's callback, which then cancels the queued
//      play calls and starts
//   4. the same item with one video buffer and none of the other kinds:
//      the fourth video fill finds its list still full, the play ends with
//      an error, and the status handler aborts it and posts the error
//      callback, which starts
//   5. two items of stream 2 on two channel records, the file positioned
//      through the CD position call, the first item delivering nothing into
//      memory: the second record's signals reach the data handler through
//      the signal group's default entry, and the end of record is reported
//      at the last record only.
// The driver only logs what reaches it; the test reads the log, the
// buffers and the play structures from the last memory dump and checks them
// against what it reads back from the disc image it built. Translated and
// with --interp the log lines, the memory at every dumped field, the frames
// and the recording are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "disc/image.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_play_checks {

namespace fs = std::filesystem;

// Where the driver keeps what the test reads: at its start + 4 (the driver
// opens with a branch over it).
constexpr uint32_t kModuleAddress = 0x100000;
constexpr uint32_t kResultsOffset = 4;
constexpr uint32_t kLogCapacity = 40;
constexpr uint32_t kStep = 0;           // the first failed step, 0 when none
constexpr uint32_t kCalls = 4;          // callbacks run
constexpr uint32_t kLog = 8;            // {D0, D1} of each, in the order they ran
constexpr uint32_t kStatistics = kLog + 8 * kLogCapacity;  // data+0x67E..+0x695 at play 2's end
constexpr uint32_t kRecord = kStatistics + 24;              // channel record 0 at play 2's end
constexpr uint32_t kAbort = kRecord + 300;                  // abort_stream_play's result
constexpr uint32_t kMuted = kAbort + 4;                     // mute_deferred_calls' result
constexpr uint32_t kEntries2 = kMuted + 4;                  // play 2's PlayEntry records
constexpr uint32_t kEntrySize = 22;
constexpr uint32_t kRecord0 = 0x1401D6;
constexpr uint32_t kStatisticsAddress = 0x14067E;
constexpr uint32_t kPcb = 0x1411A0;
constexpr uint32_t kRecordsLeft = 0x140692;
constexpr uint32_t kPositionBlock = 0x1401D2;
constexpr uint32_t kPositionCode = 0x1411CC;

// Every callback logs {tag, argument}. Routines at their entries; the
// structures at their data-area places.
const char* const kDriver = R"(
        .equ    CONFIGURE_CALLS, 0x11a75c
        .equ    START_CALL_LOOP, 0x11a554
        .equ    INSTALL_DISPATCHER, 0x11a0ae
        .equ    INSTALL_HANDLERS, 0x1154ae
        .equ    OPEN_STREAM, 0x1156fc
        .equ    READ_DIRECTORY, 0x115606
        .equ    SET_ENTRY, 0x114bea
        .equ    SET_REQUEST, 0x114c64
        .equ    PREPARE, 0x115c48
        .equ    START_PLAY, 0x114aa8
        .equ    ABORT_PLAY, 0x114ba6
        .equ    MUTE_CALLS, 0x114ae2
        .equ    PREPARE_NAMES, 0x115cd0
        .equ    GAMESTATE, -0x8000+0x28
        .equ    RECORD0, -0x8000+0x1d6
        .equ    STATISTICS, -0x8000+0x67e
        .equ    FLAGS, -0x8000+0x11ba
        .equ    CALLBACKS, -0x8000+0x11d0
        .equ    POSITION_MODE, -0x8000+0x11dc
        .equ    VIDEO_BYTES, VIDEO_FILL*2324
        .equ    AUDIO_BYTES, AUDIO_FILL*2304
        .equ    DATA_BYTES, DATA_FILL*2048
        .equ    SET_BYTES, VIDEO_ENTRIES*VIDEO_BYTES+AUDIO_ENTRIES*AUDIO_BYTES+DATA_ENTRIES*DATA_BYTES
        .equ    ENTRIES, VIDEO_ENTRIES+AUDIO_ENTRIES+DATA_ENTRIES

driver:
        bra.w   start
results:
step:           .long   0
calls:          .long   0
log:            .fill   LOG_CAPACITY*8, 1, 0
statistics:     .fill   24, 1, 0
record:         .fill   300, 1, 0
abort_result:   .long   0
muted:          .long   0
entries2:       .fill   ENTRIES*22, 1, 0
entries3:       .fill   ENTRIES*22, 1, 0
entries4:       .fill   22, 1, 0
entries5:       .fill   NEXT_ENTRIES*22, 1, 0

start:
        lea     gamestate,a0            | the game state the play library writes
        move.l  a0,GAMESTATE(a6)
        clr.l   -(a7)                   | no overflow hook
        pea     32.w                    | high-water mark
        moveq   #32,d0                  | 32 slots
        moveq   #0,d1
        jsr     CONFIGURE_CALLS
        addq.l  #8,a7
        clr.l   -(a7)
        lea     begin,a0
        move.l  a0,d0
        moveq   #0,d1
        jsr     START_CALL_LOOP         | returns only when it cannot start
        addq.l  #4,a7
        moveq   #1,d1
        bra.w   failed

| The start routine, as the game's: handlers, streams, the first play.
begin:
        jsr     INSTALL_DISPATCHER
        pea     1.w                     | one code per kind
        moveq   #1,d0
        moveq   #1,d1
        jsr     INSTALL_HANDLERS
        addq.l  #4,a7
        lea     record_end,a0
        move.l  a0,CALLBACKS(a6)
        lea     logged,a0
        move.l  a0,CALLBACKS+4(a6)      | trigger
        lea     play_error,a0
        move.l  a0,CALLBACKS+8(a6)
        lea     stream_file0,a0
        move.l  a0,d0
        lea     stream0_name,a0
        move.l  a0,d1
        jsr     OPEN_STREAM
        tst.l   d0
        smi     d2
        tst.b   d2
        CHECK   2
        lea     stream_file2,a0
        move.l  a0,d0
        lea     stream2_name,a0
        move.l  a0,d1
        jsr     OPEN_STREAM
        tst.l   d0
        smi     d2
        tst.b   d2
        CHECK   3
        bsr.w   load_directory
        CHECK   4
        lea     stream_file0,a0
        move.l  a0,d0
        lea     directory,a0
        move.l  a0,d1
        jsr     READ_DIRECTORY
        tst.l   d0
        CHECK   5
        lea     directory_entry,a0      | play 1: stream 2's directory as data
        move.l  a0,d0
        moveq   #0,d1
        lea     directory2,a0
        move.l  #2048,d2
        suba.l  a1,a1
        bsr.w   set_entry
        pea     directory_entry         | request: the data chain only
        clr.l   -(a7)
        lea     request,a0
        move.l  a0,d0
        moveq   #0,d1
        jsr     SET_REQUEST
        addq.l  #8,a7
        move.w  #0x0010,FLAGS(a6)       | the record end posted
        lea     stream_file0,a0
        move.l  a0,d0
        lea     directory_item,a0
        move.l  a0,d1
        jsr     PREPARE
        tst.l   d0
        smi     d2
        tst.b   d2
        CHECK   6
        bsr.w   start_play
        CHECK   7
        moveq   #0,d0
        rts

| The record-end callback: after play 1 it reads stream 2's directory and
| starts play 2; after play 2 it keeps the statistics and channel record 0
| and starts play 3. Later calls are only logged.
record_end:
        movem.l d0-d7/a0-a5,-(a7)
        bsr.w   log_call
        addq.l  #1,ended
        cmpi.l  #1,ended
        beq.s   1f
        cmpi.l  #2,ended
        beq.w   2f
        cmpi.l  #3,ended
        bne.w   9f
        lea     done,a0                 | play 5's end: the last play
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        bra.w   9f
1:      lea     stream_file2,a0
        move.l  a0,d0
        lea     directory2,a0
        move.l  a0,d1
        jsr     READ_DIRECTORY
        tst.l   d0
        CHECK   8
        lea     entries2,a2             | play 2: audio into memory, video
        lea     set2,a3                 | callbacks posted, the rest called
        lea     logged,a4
        bsr.w   set_chains
        move.w  #0x0112,FLAGS(a6)
        bsr.w   prepare_item
        CHECK   9
        bsr.w   start_play
        CHECK   10
        bra.w   9f
2:      lea     STATISTICS(a6),a0
        lea     statistics,a1
        moveq   #24-1,d2
3:      move.b  (a0)+,(a1)+
        dbra    d2,3b
        lea     RECORD0(a6),a0
        lea     record,a1
        move.w  #298-1,d2
4:      move.b  (a0)+,(a1)+
        dbra    d2,4b
        lea     entries3,a2             | play 3: audio to the processor, the
        lea     set3,a3                 | data callbacks posted; the first
        lea     abort_play,a4           | aborts the play
        bsr.w   set_chains
        move.w  #0x0018,FLAGS(a6)
        bsr.w   prepare_item
        CHECK   11
        bsr.w   start_play
        CHECK   12
9:      movem.l (a7)+,d0-d7/a0-a5
        rts

| Entries' callbacks, the trigger and the error: logged.
logged:
        movem.l d0-d7/a0-a5,-(a7)
        bsr.w   log_call
        movem.l (a7)+,d0-d7/a0-a5
        rts

| Play 3's data callback: abort the play, cancel the queued play calls,
| start play 4 with one video buffer, the error callback posted.
abort_play:
        movem.l d0-d7/a0-a5,-(a7)
        bsr.w   log_call
        jsr     ABORT_PLAY
        move.l  d0,abort_result
        move.l  #0xfb000000,d0
        jsr     MUTE_CALLS
        move.l  d0,muted
        lea     entries4,a2
        lea     set4,a3
        lea     logged,a1
        moveq   #1,d3
        move.l  #VIDEO_BYTES,d2
        bsr.w   make_chain
        clr.l   -(a7)                   | no data,
        clr.l   -(a7)                   | no audio
        lea     entries4,a0
        move.l  a0,d1
        lea     request,a0
        move.l  a0,d0
        jsr     SET_REQUEST
        addq.l  #8,a7
        move.w  #0x0080,FLAGS(a6)
        bsr.w   prepare_item
        CHECK   13
        bsr.w   start_play
        CHECK   14
        movem.l (a7)+,d0-d7/a0-a5
        rts

| Play 4's error callback: starts play 5, two items on records 0 and 1,
| the record end posted at the last record only, the file positioned
| through the CD position call.
play_error:
        movem.l d0-d7/a0-a5,-(a7)
        bsr.w   log_call
        lea     entries5,a2
        lea     set5,a3
        lea     logged,a1
        moveq   #NEXT_ENTRIES,d3
        move.l  #NEXT_FILL*2048,d2
        bsr.w   make_chain
        clr.l   -(a7)                   | record 0: nothing into memory
        clr.l   -(a7)
        lea     request,a0
        move.l  a0,d0
        moveq   #0,d1
        jsr     SET_REQUEST
        pea     entries5                | record 1: the data chain
        clr.l   -(a7)
        lea     request+12,a0
        move.l  a0,d0
        moveq   #0,d1
        jsr     SET_REQUEST
        lea     16(a7),a7
        move.w  #0x0011,FLAGS(a6)
        move.l  #1,POSITION_MODE(a6)    | position through the CD call
        pea     2.w
        lea     stream_file2,a0
        move.l  a0,d0
        lea     both_items,a0
        move.l  a0,d1
        jsr     PREPARE_NAMES
        addq.l  #4,a7
        tst.l   d0
        smi     d2
        tst.b   d2
        CHECK   15
        lea     request,a0
        move.l  a0,d0
        moveq   #2,d1
        jsr     START_PLAY
        tst.l   d0
        CHECK   16
        movem.l (a7)+,d0-d7/a0-a5
        rts

log_call:
        move.l  calls,d2
        cmpi.l  #LOG_CAPACITY,d2
        bhs.s   1f
        lsl.l   #3,d2
        lea     log,a0
        move.l  d0,0(a0,d2.l)
        move.l  d1,4(a0,d2.l)
        addq.l  #1,calls
1:      rts

| Play 2's and 3's item of stream 2; Z set when prepared.
prepare_item:
        lea     stream_file2,a0
        move.l  a0,d0
        lea     play_item,a0
        move.l  a0,d1
        jsr     PREPARE
        tst.l   d0
        smi     d2
        tst.b   d2
        rts

| One record; Z set when the play started.
start_play:
        lea     request,a0
        move.l  a0,d0
        moveq   #1,d1
        jsr     START_PLAY
        tst.l   d0
        rts

| D0 entry, D1 next, A0 buffer, D2 its bytes, A1 routine.
set_entry:
        clr.l   -(a7)
        move.l  a1,-(a7)
        move.l  d2,-(a7)
        move.l  a0,-(a7)
        jsr     SET_ENTRY
        lea     16(a7),a7
        rts

| A2 first entry, A3 first buffer, D3 entries, D2 bytes a buffer, A1
| routine: the entries chained in order. A2 and A3 end past them.
make_chain:
1:      move.l  a2,d0
        lea     22(a2),a2
        move.l  a2,d1
        subq.l  #1,d3
        bne.s   2f
        moveq   #0,d1
2:      movea.l a3,a0
        adda.l  d2,a3
        bsr.w   set_entry
        tst.l   d3
        bne.s   1b
        rts

| A2 the entries, A3 the buffers, A4 the data entries' routine: the video,
| audio and data chains and the request for them.
set_chains:
        move.l  a2,d6
        lea     logged,a1
        moveq   #VIDEO_ENTRIES,d3
        move.l  #VIDEO_BYTES,d2
        bsr.w   make_chain
        moveq   #AUDIO_ENTRIES,d3
        move.l  #AUDIO_BYTES,d2
        bsr.w   make_chain
        movea.l a4,a1
        moveq   #DATA_ENTRIES,d3
        move.l  #DATA_BYTES,d2
        bsr.w   make_chain
        move.l  d6,d0
        addi.l  #(VIDEO_ENTRIES+AUDIO_ENTRIES)*22,d0
        move.l  d0,-(a7)                | data chain
        move.l  d6,d0
        addi.l  #VIDEO_ENTRIES*22,d0
        move.l  d0,-(a7)                | audio chain
        move.l  d6,d1                   | video chain
        lea     request,a0
        move.l  a0,d0
        jsr     SET_REQUEST
        addq.l  #8,a7
        rts

| Stream 0's directory file into `directory`; Z set when read.
load_directory:
        lea     directory_name,a0
        moveq   #1,d0
        OS9     0x84                    | I$Open
        bcs.s   1f
        move.w  d0,d7
        lea     directory,a0
        move.l  #4096,d1
        OS9     0x89                    | I$Read
        bcs.s   1f
        move.w  d7,d0
        OS9     0x8f                    | I$Close
        bcs.s   1f
        moveq   #0,d0
        rts
1:      moveq   #1,d0
        rts

failed:
        move.l  d1,step
        OS9     0x06

        .even
ended:          .long   0
request:        .long   0, 0, 0, 0, 0, 0
both_items:     .long   play_item, next_item
directory_entry: .fill  22, 1, 0
stream_file0:   .fill   34, 1, 0
stream_file2:   .fill   34, 1, 0
done:           .ascii  "real-time play: five plays done\r"
        .balign 4
gamestate:      .fill   8192, 1, 0
directory:      .fill   4096, 1, 0
directory2:     .fill   2048, 1, 0
set2:           .fill   SET_BYTES, 1, 0
set3:           .fill   SET_BYTES, 1, 0
set4:           .fill   VIDEO_BYTES, 1, 0
set5:           .fill   NEXT_ENTRIES*NEXT_FILL*2048, 1, 0
)";

// The sector kinds' bits of the submode.
constexpr uint8_t kKindBits[3] = {kSubVideo, kSubAudio, kSubData};

uint32_t be32(const std::vector<uint8_t>& b, uint32_t at) {
    return uint32_t(b.at(at)) << 24 | uint32_t(b.at(at + 1)) << 16 | uint32_t(b.at(at + 2)) << 8 | b.at(at + 3);
}
uint16_t be16(const std::vector<uint8_t>& b, uint32_t at) { return static_cast<uint16_t>(b.at(at) << 8 | b.at(at + 1)); }

std::string asm_text(const std::string& s) { return "\"" + s + "\""; }

// What the disc image holds for one stream: its real-time sectors in file
// order, read back from the raw image by the file number of their
// subheaders.
struct RawSector {
    uint8_t channel, submode;
    std::vector<uint8_t> payload;
};
std::vector<RawSector> stream_sectors(const std::vector<uint8_t>& image, uint8_t file_number) {
    std::vector<RawSector> sectors;
    for (size_t at = 0; at + kRawSectorSize <= image.size(); at += kRawSectorSize) {
        const uint8_t* raw = image.data() + at;
        const uint8_t submode = raw[18];
        if (raw[16] != file_number || !(submode & (kSubVideo | kSubAudio | kSubData))) continue;
        const size_t size = !(submode & kSubForm2) ? 2048 : (submode & kSubAudio) ? 2304 : 2324;
        sectors.push_back({raw[17], submode, std::vector<uint8_t>(raw + kSectorDataOffset, raw + kSectorDataOffset + size)});
    }
    return sectors;
}

// One buffer fill as the play delivers it: its sectors' payloads in a row,
// and the submodes of its first and last sectors.
struct Fill {
    std::vector<uint8_t> bytes;
    uint8_t first_submode, last_submode;
};

// The fills of each kind of an item, taken from the stream's sectors after
// those of the items before it.
std::array<std::vector<Fill>, 3> item_fills(const SampleStream& stream, size_t item_index,
                                            const std::vector<RawSector>& sectors, uint8_t& last_submode) {
    size_t s = 0;
    for (size_t i = 0; i < item_index; i++)
        for (const SamplePiece& piece : stream.items[i].pieces)
            for (int fill : piece.fills) s += static_cast<size_t>(fill);
    std::array<std::vector<Fill>, 3> fills;
    for (const SamplePiece& piece : stream.items[item_index].pieces)
        for (int count : piece.fills) {
            Fill fill{{}, sectors.at(s).submode, 0};
            for (int n = 0; n < count; n++, s++) {
                const RawSector& sector = sectors.at(s);
                EXPECT_NE(sector.submode & kKindBits[static_cast<int>(piece.kind)], 0) << "sector " << s;
                fill.bytes.insert(fill.bytes.end(), sector.payload.begin(), sector.payload.end());
                fill.last_submode = sector.submode;
                last_submode = sector.submode;
            }
            fills[static_cast<int>(piece.kind)].push_back(fill);
        }
    return fills;
}

struct LoggedCall {
    uint32_t tag, argument;
};

// Empty when the dump does not reach that far.
std::vector<uint8_t> memory_at(const std::vector<uint8_t>& ram, uint32_t address, size_t size) {
    if (size_t{address} + size > ram.size()) return {};
    return std::vector<uint8_t>(ram.begin() + address, ram.begin() + address + static_cast<long>(size));
}

TEST(SamplePlay, HandlersRunThroughRealSignalsOfFivePlaysOnTheSampleDisc) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const SampleDiscDescription description = sample_read_description(sample_description_path());
    // The item that a play delivers of every kind, stream 2's "rtplay",
    // and the data item played beside it, "rtnext".
    ASSERT_GE(description.streams.size(), 3u);
    const SampleStream& stream0 = description.streams[0];
    const SampleStream& stream2 = description.streams[2];
    size_t item_index = stream2.items.size(), next_index = stream2.items.size();
    for (size_t i = 0; i < stream2.items.size(); i++) {
        if (stream2.items[i].name == "rtplay") item_index = i;
        if (stream2.items[i].name == "rtnext") next_index = i;
    }
    ASSERT_LT(item_index, stream2.items.size());
    ASSERT_LT(next_index, stream2.items.size());
    const SampleItem& item = stream2.items[item_index];
    const SampleItem& next = stream2.items[next_index];
    ASSERT_EQ(next.pieces.size(), 1u);
    ASSERT_EQ(next.pieces[0].kind, SampleKind::data);
    ASSERT_NE(next.channel, item.channel);
    int next_fill = 1;
    for (int fill : next.pieces[0].fills) next_fill = std::max(next_fill, fill);
    std::string directory_item;
    for (const SampleItem& candidate : stream0.items)
        if (candidate.pieces.size() == 1 && candidate.pieces[0].content == "directory:" + stream2.name)
            directory_item = candidate.name;
    ASSERT_FALSE(directory_item.empty());
    std::array<size_t, 3> entries = {0, 0, 0};
    std::array<int, 3> largest = {1, 1, 1};
    for (const SamplePiece& piece : item.pieces) {
        const int k = static_cast<int>(piece.kind);
        entries[k] = piece.fills.size();
        for (int fill : piece.fills) largest[k] = std::max(largest[k], fill);
    }
    // Audio goes into memory one sector a list in play 2.
    ASSERT_EQ(largest[1], 1);
    ASSERT_GE(entries[0], 4u);  // a video list re-armed; play 4's overrun
    ASSERT_GE(entries[2], 2u);  // a data buffer left after the abort

    std::string source = "        .equ    LOG_CAPACITY, " + std::to_string(kLogCapacity) + "\n";
    const char* const kinds[3] = {"VIDEO", "AUDIO", "DATA"};
    for (int k = 0; k < 3; k++) {
        source += "        .equ    " + std::string(kinds[k]) + "_ENTRIES, " + std::to_string(entries[k]) + "\n";
        source += "        .equ    " + std::string(kinds[k]) + "_FILL, " + std::to_string(largest[k]) + "\n";
    }
    source += "        .equ    NEXT_ENTRIES, " + std::to_string(next.pieces[0].fills.size()) + "\n";
    source += "        .equ    NEXT_FILL, " + std::to_string(next_fill) + "\n";
    source += kDriver;
    source += "directory_name: .asciz  \"strdir\"\n";
    source += "stream0_name:   .asciz  " + asm_text(stream0.name) + "\n";
    source += "stream2_name:   .asciz  " + asm_text(stream2.name) + "\n";
    source += "directory_item: .asciz  " + asm_text(directory_item) + "\n";
    source += "play_item:      .asciz  " + asm_text(item.name) + "\n";
    source += "next_item:      .asciz  " + asm_text(next.name) + "\n        .even\n";

    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(description, source, folder, "play", error))
        << error;
    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "play", 240, {"--ramdump", "20", "--dump", "40", "--wav", "play.wav"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] real-time play: five plays done"), std::string::npos) << log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        // Play 4's end, on channel record 0's first video list.
        char overrun[64];
        std::snprintf(overrun, sizeof overrun, "play overrun on PCL %06x (chan %d)", kRecord0 + 4, item.channel);
        EXPECT_NE(log.find(overrun), std::string::npos) << log;
        EXPECT_EQ(log.find("play overrun", log.find(overrun) + 1), std::string::npos) << log;
    }
    EXPECT_NE(runs[0].log.find("routines run translated"), std::string::npos) << runs[0].log;
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));

    // Memory at every dumped field, frames and the recording: alike.
    const fs::path saves[2] = {fs::path(folder) / "translated" / "saves", fs::path(folder) / "interpreted" / "saves"};
    for (const std::string prefix : {"ram_", "frame_"}) {
        const std::vector<std::string> names = sample_dump_names(saves[0].string(), prefix);
        EXPECT_GT(names.size(), 2u) << prefix;
        EXPECT_EQ(names, sample_dump_names(saves[1].string(), prefix));
        for (const std::string& name : names)
            EXPECT_TRUE(sample_dump_read((saves[0] / name).string()) == sample_dump_read((saves[1] / name).string()))
                << name;
    }
    const std::vector<uint8_t> wav = test_read_bytes((fs::path(folder) / "translated" / "play.wav").string());
    EXPECT_TRUE(wav == test_read_bytes((fs::path(folder) / "interpreted" / "play.wav").string()));
    ASSERT_GT(wav.size(), 44u);
    EXPECT_NE(std::count(wav.begin() + 44, wav.end(), 0), static_cast<long>(wav.size() - 44))
        << "the audio sectors sent to the audio processor reach the recording";

    // What the disc holds.
    const std::vector<uint8_t> image = test_read_bytes((fs::path(folder) / "play.bin").string());
    uint8_t last_submode = 0, directory_submode = 0;
    const std::vector<RawSector> stream2_sectors = stream_sectors(image, stream2.file_number);
    const std::array<std::vector<Fill>, 3> fills = item_fills(stream2, item_index, stream2_sectors, last_submode);
    uint8_t next_submode = 0;
    const std::array<std::vector<Fill>, 3> next_fills = item_fills(stream2, next_index, stream2_sectors, next_submode);
    size_t directory_index = 0;
    while (stream0.items[directory_index].name != directory_item) directory_index++;
    const std::array<std::vector<Fill>, 3> directory_fills =
        item_fills(stream0, directory_index, stream_sectors(image, stream0.file_number), directory_submode);
    ASSERT_EQ(directory_fills[2].size(), 1u);

    // What the run left, from the last dump.
    const std::vector<std::string> rams = sample_dump_names(saves[0].string(), "ram_");
    ASSERT_FALSE(rams.empty());
    const std::vector<uint8_t> ram = sample_dump_read((saves[0] / rams.back()).string());
    const std::vector<uint8_t> module = test_read_bytes(sample_modules_folder() + "/cdi_marrowdeep.bin");
    const uint32_t results = kModuleAddress + be32(module, 4) + kResultsOffset;
    ASSERT_GT(ram.size(), results + kEntries2 + 2 * kEntrySize * 16);
    EXPECT_EQ(be32(ram, results + kStep), 0u);
    std::vector<LoggedCall> calls;
    for (uint32_t i = 0; i < be32(ram, results + kCalls) && i < kLogCapacity; i++)
        calls.push_back({be32(ram, results + kLog + 8 * i), be32(ram, results + kLog + 8 * i + 4)});

    // The log in five plays, split at the record ends, at the call that
    // aborted play 3 (the only data callback posted) and at play 4's error.
    const uint32_t kRecordEnd = 0xFB100000, kAborting = 0xFB080000, kError = 0xFB800000;
    std::vector<std::vector<LoggedCall>> plays(1);
    for (const LoggedCall& call : calls) {
        plays.back().push_back(call);
        if (call.tag == kRecordEnd || call.tag == kAborting || call.tag == kError) plays.emplace_back();
    }
    ASSERT_EQ(plays.size(), 6u);
    EXPECT_TRUE(plays[5].empty());

    // Play 1: the directory's one data sector, then its end of record with
    // the status of the item's last sector.
    ASSERT_EQ(plays[0].size(), 1u);
    EXPECT_EQ(plays[0][0].argument, 0x0100u | directory_submode);

    // Play 2: each buffer reported once, in chain order, with its tag; the
    // trigger called at once with the trigger sector's status; the end of
    // record posted with the status of the item's last sector.
    const uint32_t entries2 = results + kEntries2;
    const uint32_t direct_tags[3] = {0xFB020000, 0xFB050000, 0xFB090000};  // video posted
    std::array<std::vector<uint32_t>, 3> reported;
    std::vector<uint32_t> triggers;
    for (const LoggedCall& call : plays[1]) {
        bool known = call.tag == kRecordEnd;
        for (int k = 0; k < 3; k++)
            if (call.tag == direct_tags[k]) reported[k].push_back(call.argument), known = true;
        if (call.tag == 0xFB210000) triggers.push_back(call.argument), known = true;
        EXPECT_TRUE(known) << std::hex << call.tag;
    }
    uint32_t first_entry = entries2;
    std::vector<uint32_t> trigger_status;
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        ASSERT_EQ(reported[k].size(), entries[k]);
        for (size_t i = 0; i < entries[k]; i++) {
            const uint32_t entry = first_entry + kEntrySize * static_cast<uint32_t>(i);
            EXPECT_EQ(reported[k][i], entry);
            // The buffer holds its fill's sectors as the disc has them.
            const Fill& fill = fills[k][i];
            EXPECT_TRUE(memory_at(ram, be32(ram, entry + 4), fill.bytes.size()) == fill.bytes) << "entry " << i;
            // The list's control and coding bytes reach the entry when the
            // list is re-armed with a later entry.
            EXPECT_EQ(ram[entry + 20], i + 3 < entries[k] ? 1 : 0) << "entry " << i;
            EXPECT_EQ(ram[entry + 21], 0) << "entry " << i;
            if (fill.last_submode & kSubTrigger) trigger_status.push_back(fill.last_submode);
        }
        first_entry += kEntrySize * static_cast<uint32_t>(entries[k]);
    }
    EXPECT_EQ(triggers, trigger_status);
    EXPECT_EQ(plays[1].back().argument, 0x0100u | last_submode);

    // Channel record 0 at play 2's end: every list filled; each kind's ring
    // one step on per buffer; each list holding the last buffer given to it,
    // of the size its table byte gave (audio: one sector).
    const uint32_t record = results + kRecord;
    const uint32_t pcl_areas[3] = {4, 88, 172};
    first_entry = entries2;
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const uint32_t n = static_cast<uint32_t>(entries[k]);
        EXPECT_EQ(be32(ram, record + 256 + 4 * k), kRecord0 + pcl_areas[k] + 28 * (n % 3));
        EXPECT_EQ(be32(ram, record + 268 + 4 * k), 0u);
        EXPECT_EQ(be32(ram, record + 280 + 4 * k), 0u);
        for (uint32_t j = 0; j < 3 && j < n; j++) {
            const uint32_t last = j + 3 * ((n - 1 - j) / 3);
            const uint32_t pcl = record + pcl_areas[k] + 28 * j;
            const uint32_t entry = first_entry + kEntrySize * last;
            EXPECT_EQ(ram[pcl] & 1, 1) << "list " << j;
            EXPECT_EQ(be32(ram, pcl + 10), be32(ram, entry + 4)) << "list " << j;
            EXPECT_EQ(be32(ram, pcl + 14), static_cast<uint32_t>(fills[k][last].bytes.size() / sample_payload(SampleKind(k))))
                << "list " << j;
            EXPECT_EQ(be32(ram, pcl + 24), fills[k][last].bytes.size()) << "list " << j;
        }
        first_entry += kEntrySize * n;
    }
    // The video and data counters: past the item's first table byte by
    // every list armed (three at the start, one per re-arm). Audio that
    // goes into memory one sector a list never moves its counter.
    std::array<uint32_t, 3> table_index = {0, 0, 0};
    for (size_t i = 0; i < item_index; i++)
        for (const SamplePiece& piece : stream2.items[i].pieces)
            table_index[static_cast<int>(piece.kind)] += static_cast<uint32_t>(piece.fills.size());
    for (int k : {0, 2})
        EXPECT_EQ(be16(ram, record + 292 + 2 * k), table_index[k] + std::max<uint32_t>(3, static_cast<uint32_t>(entries[k])))
            << k;
    EXPECT_EQ(be16(ram, record + 294), 0u);
    // Buffers given to lists, per kind; signals handled; records left.
    const uint32_t statistics = results + kStatistics;
    for (int k = 0; k < 3; k++) EXPECT_EQ(be32(ram, statistics + 4 * k), entries[k]) << k;
    EXPECT_EQ(be32(ram, statistics + 12), entries[0] + entries[1] + entries[2]);
    EXPECT_EQ(be32(ram, statistics + 16), 0u);
    EXPECT_EQ(be32(ram, statistics + 20), 0u);

    // Play 3: the audio goes to the processor (no audio buffer reported),
    // the first data buffer's callback aborts, nothing follows it.
    const uint32_t entries3 = entries2 + kEntrySize * static_cast<uint32_t>(entries[0] + entries[1] + entries[2]);
    const uint32_t data3 = entries3 + kEntrySize * static_cast<uint32_t>(entries[0] + entries[1]);
    ASSERT_FALSE(plays[2].empty());
    EXPECT_EQ(plays[2].back().tag, 0xFB080000u);
    EXPECT_EQ(plays[2].back().argument, data3);
    for (const LoggedCall& call : plays[2]) EXPECT_NE(call.tag >> 16, 0xFB05u);
    EXPECT_EQ(be32(ram, results + kAbort), 0u);
    EXPECT_TRUE(memory_at(ram, be32(ram, data3 + 4), fills[2][0].bytes.size()) == fills[2][0].bytes);
    const std::vector<uint8_t> untouched = memory_at(ram, be32(ram, data3 + kEntrySize + 4), fills[2][1].bytes.size());
    ASSERT_EQ(untouched.size(), fills[2][1].bytes.size());
    EXPECT_EQ(std::count(untouched.begin(), untouched.end(), 0), static_cast<long>(untouched.size()));
    // Cancelling visits the whole ring: every play call posted so far is
    // counted, run or not.
    long posted = 0;
    for (size_t p = 0; p < 3; p++)
        for (const LoggedCall& call : plays[p]) posted += (call.tag >> 24) == 0xFB && ((call.tag >> 16) & 1) == 0;
    EXPECT_EQ(be32(ram, results + kMuted), static_cast<uint32_t>(posted));

    // Play 4: its one video buffer reported at once, the triggers of the
    // video fills before the fourth, whose first sector finds the first
    // list still full: the play ends with the error bit and that sector's
    // submode in the status, and the status handler posts the error
    // callback with it, sign-extended.
    ASSERT_EQ(item.pieces[0].kind, SampleKind::video);  // the overrun comes first
    const uint32_t entry4 = entries3 + kEntrySize * static_cast<uint32_t>(entries[0] + entries[1] + entries[2]);
    const uint32_t error_status = 0x8100u | fills[0][3].first_submode;
    std::vector<LoggedCall> expected = {{0xFB030000, entry4}};
    for (int f = 0; f < 3; f++)
        if (fills[0][f].last_submode & kSubTrigger) expected.push_back({0xFB210000, fills[0][f].last_submode});
    expected.push_back({0xFB800000, 0xFFFF0000u | error_status});
    ASSERT_EQ(plays[3].size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(plays[3][i].tag, expected[i].tag) << i;
        EXPECT_EQ(plays[3][i].argument, expected[i].argument) << i;
    }
    EXPECT_TRUE(memory_at(ram, be32(ram, entry4 + 4), fills[0][0].bytes.size()) == fills[0][0].bytes);

    // Play 5: from the first item's first sector on (play 4 left the file
    // further on: the position call moved it back), the first item's
    // triggers (its channel is selected, though nothing of it goes into
    // memory), record 1's data buffers reported with its index in the tag,
    // then one end of record, the last record's.
    const uint32_t entries5 = entry4 + kEntrySize;
    expected.clear();
    for (const SamplePiece& piece : item.pieces)
        for (const Fill& fill : fills[static_cast<int>(piece.kind)])
            if (fill.last_submode & kSubTrigger) expected.push_back({0xFB210000, fill.last_submode});
    for (size_t i = 0; i < next_fills[2].size(); i++)
        expected.push_back({0xFB090001, entries5 + kEntrySize * static_cast<uint32_t>(i)});
    expected.push_back({kRecordEnd, 0x0100u | next_submode});
    ASSERT_EQ(plays[4].size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(plays[4][i].tag, expected[i].tag) << i;
        EXPECT_EQ(plays[4][i].argument, expected[i].argument) << i;
    }
    for (size_t i = 0; i < next_fills[2].size(); i++) {
        const uint32_t entry = entries5 + kEntrySize * static_cast<uint32_t>(i);
        EXPECT_TRUE(memory_at(ram, be32(ram, entry + 4), next_fills[2][i].bytes.size()) == next_fills[2][i].bytes) << i;
    }
    EXPECT_EQ(be32(ram, kRecordsLeft), 0u);
    // The position call's block: 0, then the position code's group.
    EXPECT_EQ(be16(ram, kPositionBlock), 0u);
    EXPECT_EQ(be16(ram, kPositionBlock + 2), be32(ram, kPositionCode) & 0xFF00u);
    EXPECT_NE(be16(ram, kPositionBlock + 2), 0u);
    // Record 0 took nothing: no list of it given a buffer by this play.
    EXPECT_EQ(be32(ram, kStatisticsAddress + 8), next_fills[2].size());
    EXPECT_EQ(be32(ram, kStatisticsAddress), 0u);
    EXPECT_EQ(be32(ram, kStatisticsAddress + 4), 0u);
    test_remove_folder(folder);
}

}  // namespace sample_play_checks
}  // namespace
