// The play's signals: the signal codes and handlers installed, the PCLs'
// signal words and rings, the three channel handlers and the handler of the
// PCB's signal. Stand-ins (on the interpreter) answer the code allocations
// from a table, and log the handler installations, the posted calls and the
// callbacks called at once, so that both runs leave the same record.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/play_library_fixture.h"
#include "tests/translated/standin_routines.h"

namespace differential {
namespace stream_channels_table {
namespace {

using namespace play_library_fixture;

constexpr uint32_t kRecordSize = 298;
constexpr uint32_t kAllocCount = 0x2F200, kAllocAnswers = 0x2F204;  // the n-th allocation's answer
constexpr uint32_t kInstallLog = 0x2F240;  // next free, then {code, routine, argument, flag} per call
constexpr uint32_t kCallLog = 0x2F300;     // next free, then {tag, routine (0: called at once), argument}
constexpr uint32_t kCallback = 0x2F400;    // (stand-in bodies from 0x2F500)    // a game callback: logs its D0 and D1
constexpr uint32_t kCodes = kData + 0x11BC;  // the five signal codes
constexpr uint32_t kCallbacks = kData + 0x11D0;

uint32_t record(uint32_t i) { return kRecords + kRecordSize * i; }
uint32_t entry(uint32_t i) { return kEntries + 24 * i; }

// Every entry state starts with empty logs: a log carried over from earlier
// states would grow past its end into the stand-ins' bodies, which no run
// restores, and change the next run's code.
void empty_logs() {
    for (uint32_t a = kInstallLog; a < kCallback; a += 4) cpu_write32(a, 0);
    cpu_write32(kInstallLog, kInstallLog + 4);
    cpu_write32(kCallLog, kCallLog + 4);
}

bool ready_all(std::string& error) {
    // Each stand-in of a translated routine is a jump to its body outside the
    // module's code, which would otherwise run over the next routine's entry.
    const std::vector<StandinRoutine> stand_ins = {
        {0x11a162, "        JMP     0x2f500\n"},
        {0x2f500,
         "        MOVE.L  A0,-(A7)\n        MOVE.L  0x2f200,D0\n        ADDQ.L  #1,0x2f200\n        LSL.L   #2,D0\n"
         "        ADD.L   #0x2f204,D0\n        MOVEA.L D0,A0\n        MOVE.L  (A0),D0\n        MOVEA.L (A7)+,A0\n"
         "        RTS\n"},  // allocate_signal_codes
        {0x11a29a, "        JMP     0x2f580\n"},
        {0x2f580,
         "        MOVE.L  A0,-(A7)\n        MOVEA.L 0x2f240,A0\n        MOVE.L  D0,(A0)+\n        MOVE.L  D1,(A0)+\n"
         "        MOVE.L  8(A7),(A0)+\n        MOVE.L  12(A7),(A0)+\n        MOVE.L  A0,0x2f240\n"
         "        MOVEA.L (A7)+,A0\n        CMPI.L  #0xff00,D0\n        BNE.S   1f\n        MOVEQ   #-1,D0\n"
         "        RTS\n1:      MOVEQ   #0,D0\n        RTS\n"},  // set_signal_group_handler: group 0xff is none
        {0x11a370, "        JMP     0x2f600\n"},
        {0x2f600,
         "        MOVE.L  A0,-(A7)\n        MOVEA.L 0x2f240,A0\n        MOVE.L  D0,(A0)+\n        MOVE.L  D1,(A0)+\n"
         "        MOVE.L  8(A7),(A0)+\n        MOVE.L  12(A7),(A0)+\n        MOVE.L  A0,0x2f240\n"
         "        MOVEA.L (A7)+,A0\n        MOVEQ   #0,D0\n        RTS\n"},  // set_signal_handler
        {0x11a7bc, "        JMP     0x2f680\n"},
        {0x2f680,
         "        MOVE.L  A0,-(A7)\n        MOVEA.L 0x2f300,A0\n        MOVE.L  D0,(A0)+\n        MOVE.L  D1,(A0)+\n"
         "        MOVE.L  8(A7),(A0)+\n        MOVE.L  A0,0x2f300\n        MOVEA.L (A7)+,A0\n        MOVEQ   #0,D0\n"
         "        RTS\n"},  // post_deferred_call
        {kCallback,
         "        MOVE.L  A0,-(A7)\n        MOVEA.L 0x2f300,A0\n        MOVE.L  D0,(A0)+\n        CLR.L   (A0)+\n"
         "        MOVE.L  D1,(A0)+\n        MOVE.L  A0,0x2f300\n        MOVEA.L (A7)+,A0\n        RTS\n"},
    };
    if (!ready_with(stand_ins, error)) return false;
    empty_logs();
    return true;
}

// ---- Generated entry states -----------------------------------------------------

void state(const Routine&, const Round&, Generator& g) {
    for (uint32_t a = kRecords; a < kCounters + 20; a += 4) cpu_write32(a, g.below(2) ? 0 : g.any());
    for (uint32_t i = 0; i < 4; i++)
        for (uint32_t k = 0; k < 3; k++) {
            const uint32_t first = record(i) + 4 + 84 * k;
            const uint32_t pcl = first + 28 * g.below(3);
            cpu_write32(record(i) + 256 + 4 * k, pcl);
            for (uint32_t j = 0; j < 3; j++) cpu_write32(first + 28 * j + 6, first + 28 * ((j + 1) % 3));
            cpu_write32(record(i) + 268 + 4 * k, g.below(5) ? entry(g.below(8)) : 0);
            cpu_write32(record(i) + 280 + 4 * k, g.below(3) ? entry(g.below(8)) : 0);
            cpu_write16(record(i) + 292 + 2 * k, g.below(40));
        }
    for (uint32_t i = 0; i < 8; i++) {
        cpu_write32(entry(i), g.below(3) ? entry(g.below(8)) : 0);
        cpu_write32(entry(i) + 4, 0x30000 + 0x1000 * i);
        cpu_write32(entry(i) + 12, g.below(4) ? kCallback : 0);
    }
    for (uint32_t a = kVideoTable; a < kDataTable + 0x80; a++) cpu_write8(a, static_cast<uint8_t>(g.below(16)));
    cpu_write32(kStream, g.below(5) ? kOpenedPath : kBadPath);
    cpu_write32(kStream + 12, kVideoTable);
    cpu_write32(kStream + 16, kAudioTable);
    cpu_write32(kStream + 20, kDataTable);
    cpu_write32(kSelected, g.below(6) ? kStream : 0);
    cpu_write16(kFlags, static_cast<uint16_t>(g.any() & 0x01BF));
    cpu_write16(kPcb, static_cast<uint16_t>(g.below(2) ? g.any() : 0x0100 | (g.below(2) ? 0x10 : 1)));
    cpu_write32(kRecordCount, g.below(3));
    for (uint32_t k = 0; k < 3; k++) cpu_write32(kCallbacks + 4 * k, g.below(4) ? kCallback : 0);
    for (uint32_t k = 0; k < 5; k++) cpu_write32(kCodes + 4 * k, g.below(4) ? 0x0100 * (2 + k) : 0xFFFFFFFF);
    cpu_write32(kAllocCount, 0);
    empty_logs();
    for (uint32_t n = 0; n < 8; n++) cpu_write32(kAllocAnswers + 4 * n, g.below(5) ? 0x0100 * (2 + n) : 0xFFFFFFFF);
}

void args(uint32_t d0, uint32_t d1, std::vector<uint32_t> stacked = {}) {
    for (size_t i = stacked.size(); i-- > 0;) Generator::push(stacked[i]);
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
}

// Counts in and out of range for each kind (the audio kind takes 1-15).
void install_counts(Generator& g) {
    static constexpr uint32_t kCounts[] = {1, 16, 32, 0xFFFFFFFF, 5, 0};
    const auto count = [&g] { return kCounts[g.below(6)]; };
    const uint32_t video = count(), audio = count();
    args(video, audio, {count()});
}

void channel_signal(Generator& g) { args(0xF5020000 | 0x0200 | g.below(4), 0); }

// ---- Written-out states -----------------------------------------------------------

std::vector<Bytes> with(std::vector<Bytes> a, const std::vector<Bytes>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Record 1's video: PCL 1 has filled, entry 2 holds its buffer, entry 5 waits.
std::vector<Bytes> video_play(uint32_t waiting) {
    const uint32_t r = record(1);
    return {{kSelected, be32(kStream)},
            {kStream + 12, be32(kVideoTable)},
            {kVideoTable + 7, std::string("\x09", 1)},
            {r + 32, std::string("\x81\x00\x00\x7f", 4) + be16(0x0201) + be32(r + 60) + be32(0x30000) + be32(4)},
            {r + 32 + 24, be32(0x2000)},
            {r + 256, be32(r + 32)},
            {r + 268, be32(entry(2))},
            {r + 280, be32(waiting)},
            {r + 292, be16(7)},
            {entry(2), be32(entry(3)) + be32(0x30000) + be32(0x2000) + be32(kCallback)},
            {entry(5), be32(entry(6)) + be32(0x35000)}};
}

const std::string kZero4(4, '\0');

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "stream_channels",
        .compared = {{kArea, kAreaEnd}, {kStackTop - 0x300, kStackTop}, {kData, kData + 0x2000},
                     {kSetStatLog, kSetStatLog + 0x48}, {kAllocCount, kCallLog + 0xC0}},
        .kernel = kernel_answer,
        .kernel_reset = kernel_reset,
        .ready = ready_all,
        .state = state,
        .routines =
            {
                {"init_stream_channels", 0x114cba},
                {"stream_channel_signal_a", 0x114ec4, channel_signal},
                {"stream_channel_signal_b", 0x11503e, channel_signal},
                {"stream_channel_signal_c", 0x1151d4, channel_signal},
                {"play_status_signal", 0x11534e, [](Generator&) { args(0xF5020500, 0); }},
                {"install_stream_handlers", 0x1154ae, install_counts},
            },
        .rounds = 12,
        .sweep_rounds = 2,
        .calls =
            {
                // The start-up's call: one code per kind; every PCL signals its kind's code
                // plus its record's index, the three PCLs of a kind form a ring, the PCB
                // says no play is running.
                {.name = "install_one_code_per_kind", .entry = 0x1154ae, .d0 = 1, .d1 = 1, .stack = {1},
                 .memory = {{kAllocAnswers, be32(0x0200) + be32(0x0300) + be32(0x0400) + be32(0x0500) + be32(0x0600)},
                            {kPcb, be16(0)}},
                 .gives = {{kCodes, be32(0x0200) + be32(0x0300) + be32(0x0400) + be32(0x0500) + be32(0x0600)},
                           {kInstallLog + 4, be32(0x0200) + be32(0x114ec4) + be32(0) + be32(1) + be32(0x0300) +
                                                 be32(0x11503e) + be32(0) + be32(1) + be32(0x0400) + be32(0x1151d4) +
                                                 be32(0) + be32(1) + be32(0x0500) + be32(0x11534e) + be32(0) +
                                                 be32(1)},
                           {kPcb, be16(0x0100)},
                           {record(0) + 4 + 4, be16(0x0200) + be32(record(0) + 32)},
                           {record(0) + 60 + 4, be16(0x0200) + be32(record(0) + 4)},
                           {record(3) + 88 + 4, be16(0x0303) + be32(record(3) + 116)},
                           {record(2) + 200 + 4, be16(0x0402) + be32(record(2) + 228)},
                           {record(2) + 228 + 4, be16(0x0402) + be32(record(2) + 172)}}},
                // Counts out of range allocate nothing: the codes keep their values, a kind
                // with code -1 gets signal word 0.
                {.name = "install_counts_out_of_range", .entry = 0x1154ae, .d0 = 0, .d1 = 16, .stack = {32},
                 .memory = {{kAllocAnswers, be32(0x0200) + be32(0x0300)},
                            {kCodes, be32(0xFFFFFFFF) + be32(0x0700) + be32(0xFFFFFFFF)}},
                 .gives = {{kCodes, be32(0xFFFFFFFF) + be32(0x0700) + be32(0xFFFFFFFF) + be32(0x0200) + be32(0x0300)},
                           {kAllocCount, be32(2)},
                           {record(1) + 4 + 4, be16(0)},
                           {record(1) + 88 + 4, be16(0x0701)},
                           {record(1) + 172 + 4, be16(0)}}},
                // A refused allocation (0xFFFF in the low word) leaves the kind without a
                // group (-1) and its PCLs without a signal, not with code 0xFFFF.
                {.name = "install_allocation_refused", .entry = 0x1154ae, .d0 = 1, .d1 = 1, .stack = {1},
                 .memory = {{kAllocAnswers, be32(0x0200) + be32(0xFFFFFFFF) + be32(0x0400) + be32(0x0500) +
                                                be32(0x0600)}},
                 .gives = {{kCodes, be32(0x0200) + be32(0xFFFFFFFF) + be32(0x0400)},
                           {record(0) + 88 + 4, be16(0)},
                           {record(2) + 116 + 4, be16(0)},
                           {record(2) + 4 + 4, be16(0x0202)}}},
                // The filled PCL takes the waiting entry's buffer and the table's next size;
                // the filled entry gets the PCL's control and coding bytes and is reported
                // at once (flags bit 1 clear); the current PCL and entry move on.
                {.name = "video_signal_reloads", .entry = 0x114ec4, .d0 = 0xF5020201,
                 .memory = video_play(entry(5)),
                 .gives = {{record(1) + 32, std::string("\0\0\0\x7f", 4) + be16(0x0201) + be32(record(1) + 60) + be32(0x35000) +
                                                be32(9)},
                           {record(1) + 32 + 24, kZero4},
                           {record(1) + 256, be32(record(1) + 60)},
                           {record(1) + 268, be32(entry(3))},
                           {record(1) + 280, be32(entry(6))},
                           {record(1) + 292, be16(8)},
                           {entry(2) + 20, std::string("\x81\x7f", 2)},
                           {kCounters, be32(1) + be32(0) + be32(0) + be32(1) + be32(1)},
                           {kCallLog, be32(kCallLog + 16) + be32(0xFB030001) + be32(0) + be32(entry(2))}}},
                // With none waiting the PCL stays full and the entry keeps its bytes, but it
                // is still reported (posted, flags bit 1 set) and the pointers move on.
                {.name = "video_signal_without_waiting_entry", .entry = 0x114ec4, .d0 = 0xF5020201,
                 .memory = with(video_play(0), {{kFlags, be16(0x0002)}}),
                 .gives = {{record(1) + 32, std::string("\x81\x00\x00\x7f", 4) + be16(0x0201) + be32(record(1) + 60) +
                                                be32(0x30000) + be32(4)},
                           {record(1) + 256, be32(record(1) + 60)},
                           {record(1) + 268, be32(entry(3))},
                           {record(1) + 292, be16(7)},
                           {entry(2) + 20, be16(0)},
                           {kCallLog, be32(kCallLog + 16) + be32(0xFB020001) + be32(kCallback) + be32(entry(2))}}},
                // Audio into memory: a reloaded audio PCL holds one sector and the index
                // stays; the table is not read.
                {.name = "audio_signal_into_memory", .entry = 0x11503e, .d0 = 0xF5030300,
                 .memory = {{kFlags, be16(0x0100)},
                            {kSelected, be32(kStream)},
                            {record(0) + 260, be32(record(0) + 116)},
                            {record(0) + 272, be32(entry(0))},
                            {record(0) + 284, be32(entry(1))},
                            {record(0) + 294, be16(0x7FFF)},
                            {record(0) + 116 + 6, be32(record(0) + 144)},
                            {entry(1), be32(0) + be32(0x31000)}},
                 .gives = {{record(0) + 116 + 10, be32(0x31000) + be32(1)},
                           {record(0) + 294, be16(0x7FFF)},
                           {record(0) + 260, be32(record(0) + 144)},
                           {record(0) + 284, be32(0)},
                           {kCounters, be32(0) + be32(1)},
                           {kCallLog, be32(kCallLog + 4)}}},
                // A trigger, posted (flags bit 5): nothing else, even with the error bit set.
                {.name = "status_trigger_before_error", .entry = 0x11534e, .d0 = 0xF5020500,
                 .memory = {{kPcb, be16(0x8090)},
                            {kFlags, be16(0x0020)},
                            {kCallbacks, be32(kCallback) + be32(kCallback) + be32(kCallback)},
                            {kSelected, be32(kStream)},
                            {kRecordCount, be32(1)}},
                 .gives = {{kCallLog, be32(kCallLog + 16) + be32(0xFB200000) + be32(kCallback) + be32(0xFFFF8090)},
                           {kRecordCount, be32(1)},
                           {kSetStatLog, be32(0)}}},
                // With flags bit 0 the record end runs its callback only when the count
                // reaches 0: not at 2 -> 1.
                {.name = "status_record_end_counting", .entry = 0x11534e, .d0 = 0xF5020500,
                 .memory = {{kPcb, be16(0x0101)}, {kFlags, be16(0x0001)}, {kCallbacks, be32(kCallback)},
                            {kRecordCount, be32(2)}},
                 .gives = {{kRecordCount, be32(1)}, {kCallLog, be32(kCallLog + 4)}}},
                {.name = "status_last_record_end", .entry = 0x11534e, .d0 = 0xF5020500,
                 .memory = {{kPcb, be16(0x0101)}, {kFlags, be16(0x0001)}, {kCallbacks, be32(kCallback)},
                            {kRecordCount, be32(1)}},
                 .gives = {{kRecordCount, be32(0)},
                           {kCallLog, be32(kCallLog + 16) + be32(0xFB110000) + be32(0) + be32(0x0101)}}},
                // An error end aborts the play and posts the error callback (flags bit 7).
                {.name = "status_error_end", .entry = 0x11534e, .d0 = 0xF5020500,
                 .memory = {{kPcb, be16(0x8180)},
                            {kFlags, be16(0x0080)},
                            {kCallbacks + 8, be32(kCallback)},
                            {kSelected, be32(kStream)},
                            {kStream, be32(kOpenedPath)}},
                 .gives = {{kSetStatLog, be32(1) + be16(0x31) + be16(kOpenedPath)},
                           {kCallLog, be32(kCallLog + 16) + be32(0xFB800000) + be32(kCallback) + be32(0xFFFF8180)}}},
                // A normal end whose last sector had neither bit runs nothing.
                {.name = "status_plain_end", .entry = 0x11534e, .d0 = 0xF5020500,
                 .memory = {{kPcb, be16(0x0100)}, {kCallbacks, be32(kCallback) + be32(kCallback) + be32(kCallback)}},
                 .gives = {{kCallLog, be32(kCallLog + 4)}, {kSetStatLog, be32(0)}}},
            },
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace stream_channels_table
}  // namespace differential
