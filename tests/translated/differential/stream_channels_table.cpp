// The play's signals: the signal codes and handlers installed, the PCLs'
// signal words and rings, the three channel handlers and the handler of the
// PCB's signal. The signal groups and the deferred-call queue are the
// module's own: the groups are read back from their records (the kernel
// hands out their coloured memory, or refuses it), the posted calls from the
// queue's ring; a game callback outside the module logs the calls it is
// given at once.
#include <iterator>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/play_library_fixture.h"

namespace differential {
namespace stream_channels_table {
namespace {

using namespace play_library_fixture;

constexpr uint32_t kRecordSize = 298;
constexpr uint32_t kCallLog = 0x2F300;     // next free, then {tag, 0, argument} per call at once
constexpr uint32_t kCallback = 0x2F400;    // a game callback: logs its D0 and D1
constexpr uint32_t kRing = 0x2F600, kRingSlots = 8;  // the deferred-call queue's slots
constexpr uint32_t kLastGroupId = kA6 - 0x6ab2, kBuckets = kA6 - 0x6ab0;
constexpr uint32_t kQueueRing = kA6 - 0x6a4c;
constexpr uint32_t kNop = 0x11a130;  // signal_handler_nop, a new group's default
constexpr uint32_t kCodes = kData + 0x11BC;  // the five signal codes
constexpr uint32_t kCallbacks = kData + 0x11D0;

uint32_t record(uint32_t i) { return kRecords + kRecordSize * i; }
uint32_t entry(uint32_t i) { return kEntries + 24 * i; }

// An empty call log, no signal group given out but id 1 (so that the next
// is group 2, code 0x0200), the pool and the queue empty, the allocations
// of the n-th request refused when bit n of `refusals` is set.
void fresh(uint32_t refusals) {
    for (uint32_t a = kCallLog; a < kCallback; a += 4) cpu_write32(a, 0);
    cpu_write32(kCallLog, kCallLog + 4);
    cpu_write8(kLastGroupId, 1);
    cpu_fill_memory(kBuckets, 0, 64);
    cpu_fill_memory(kPool, 0, kPoolEnd - kPool);
    cpu_write32(kPoolNext, kPool);
    cpu_write32(kRequests, 0);
    cpu_write32(kRefusals, refusals);
    cpu_fill_memory(kRing, 0, 12 * kRingSlots);
    cpu_write16(kQueueCapacity, kRingSlots);
    cpu_write32(kQueueRing, kRing);
    for (uint32_t cell : {kQueueTail, kQueueHead, kQueueCount}) cpu_write32(cell, 0);
}

bool ready_all(std::string& error) {
    if (!ready(error)) return false;
    // The game callback: {D0, 0, D1} onto the call log.
    if (!m68k_assemble_into_memory("        MOVE.L  A0,-(A7)\n        MOVEA.L 0x2f300,A0\n        MOVE.L  D0,(A0)+\n"
                                   "        CLR.L   (A0)+\n        MOVE.L  D1,(A0)+\n        MOVE.L  A0,0x2f300\n"
                                   "        MOVEA.L (A7)+,A0\n        RTS\n",
                                   kCallback, error))
        return false;
    fresh(0);
    return true;
}

// A signal group record of one code at `at` as the module makes it: its
// header, the default entry and entry 0, each {function, argument, at once}.
// An entry's spare byte is left out: a handler installation copies it from a
// local that is never written.
struct Entry {
    uint32_t function, argument;
};
std::vector<Bytes> group(uint32_t at, uint8_t id, Entry default_entry, Entry first) {
    const auto entry = [](Entry e) { return be32(e.function) + be32(e.argument) + std::string(1, '\x01'); };
    return {{at, be32(0) + be16(1) + std::string(1, static_cast<char>(id))},
            {at + 8, entry(default_entry)},
            {at + 18, entry(first)}};
}
std::vector<Bytes> joined(std::initializer_list<std::vector<Bytes>> parts) {
    std::vector<Bytes> all;
    for (const std::vector<Bytes>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
// Group k given out in this state (from 0): 28 bytes each, from the pool's start.
constexpr uint32_t given(uint32_t k) { return kPool + 28 * k; }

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
        cpu_write32(entry(i) + 8, g.below(3) ? 0 : 2048 * g.below(12));  // some lists re-armed past their buffers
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
    fresh(g.below(5) ? 0 : 1u << g.below(6));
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

// Record 2's data: PCL 1 has filled, entry 1 holds its buffer, entry 4
// waits with a buffer of `bytes`; the table gives the next fill 12 sectors.
std::vector<Bytes> data_play(uint32_t bytes) {
    const uint32_t r = record(2);
    return {{kSelected, be32(kStream)},
            {kStream + 20, be32(kDataTable)},
            {kDataTable + 3, std::string("\x0c", 1)},
            {r + 200, std::string("\x01\x00\x00\x00", 4) + be16(0x0402) + be32(r + 228) + be32(0x31000) + be32(2)},
            {r + 264, be32(r + 200)},
            {r + 276, be32(entry(1))},
            {r + 288, be32(entry(4))},
            {r + 296, be16(3)},
            {entry(4), be32(0) + be32(0x36000) + be32(bytes)}};
}

// Record 0's audio taken into memory (one sector a fill): PCL 1 has filled,
// entry 0 holds its buffer, entry 1 waits with a buffer of `bytes`.
std::vector<Bytes> audio_play(uint32_t bytes) {
    const uint32_t r = record(0);
    return {{kFlags, be16(0x0100)},
            {kSelected, be32(kStream)},
            {r + 260, be32(r + 116)},
            {r + 272, be32(entry(0))},
            {r + 284, be32(entry(1))},
            {r + 116 + 6, be32(r + 144)},
            {entry(1), be32(0) + be32(0x31000) + be32(bytes)}};
}

void put(const std::vector<Bytes>& memory) {
    for (const Bytes& b : memory) cpu_copy_to_memory(b.address, b.bytes.data(), static_cast<uint32_t>(b.bytes.size()));
}

// A re-armed list cut to its buffer is logged once per run: two video
// signals that each meet a buffer too small give one line. Without the
// change the list keeps the table's 9 sectors, which the CD file manager
// would write past the entry's 9296 bytes.
void rearmed_list_cut_is_logged_once() {
    const uint32_t list = record(1) + 32;
    const auto signal = [&](bool interpreted) {
        put(with(video_play(entry(5)), {{entry(5) + 8, be32(4 * 2324)}}));
        cpu_write16(record(1) + 292, 7);
        call_state(0xF5020201);
        return run_call(0x114ec4, interpreted);
    };
    in_both_modes([&](bool interpreted) {
        mend_reset();
        testing::internal::CaptureStderr();
        for (int n = 0; n < 2; n++) {
            ASSERT_EQ(signal(interpreted).fatal, "");
            EXPECT_EQ(cpu_read32(list + 10), 0x35000u);
            EXPECT_EQ(cpu_read32(list + 14), 4u);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string line = "stream play: a video list re-armed with 9 sectors for a buffer of 9296 bytes, cut to 4 sectors";
        const size_t first = said.find(line);
        EXPECT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find(line, first + 1), std::string::npos) << said;

        mend_use(nullptr, 0);
        const Snapshot unchanged = signal(interpreted);
        mend_reset();
        ASSERT_EQ(unchanged.fatal, "");
        EXPECT_EQ(cpu_read32(list + 14), 9u);
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "stream_channels",
        .compared = {{kArea, kAreaEnd}, {kStackTop - 0x300, kStackTop}, {kData, kData + 0x2000},
                     {kSetStatLog, kSetStatLog + 0x48}, {kRequests, kCallLog + 0xC0}, {kRing, kRing + 12 * kRingSlots},
                     {kPool, kPoolEnd}},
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
                 .memory = {{kPcb, be16(0)}},
                 .gives = joined({{{kCodes, be32(0x0200) + be32(0x0300) + be32(0x0400) + be32(0x0500) + be32(0x0600)},
                           {kRequests, be32(5)},
                           {kBuckets + 8, be32(given(0)) + be32(given(1)) + be32(given(2)) + be32(given(3)) +
                                              be32(given(4))},
                           {kPcb, be16(0x0100)},
                           {record(0) + 4 + 4, be16(0x0200) + be32(record(0) + 32)},
                           {record(0) + 60 + 4, be16(0x0200) + be32(record(0) + 4)},
                           {record(3) + 88 + 4, be16(0x0303) + be32(record(3) + 116)},
                           {record(2) + 200 + 4, be16(0x0402) + be32(record(2) + 228)},
                           {record(2) + 228 + 4, be16(0x0402) + be32(record(2) + 172)}},
                                  // The kinds' groups take their handler for every code, at once; the
                                  // play's end code alone; the position code keeps the nop.
                                  group(given(0), 2, {0x114ec4, 0}, {0x114ec4, 0}),
                                  group(given(1), 3, {0x11503e, 0}, {0x11503e, 0}),
                                  group(given(2), 4, {0x1151d4, 0}, {0x1151d4, 0}),
                                  group(given(3), 5, {kNop, given(3)}, {0x11534e, 0}),
                                  group(given(4), 6, {kNop, given(4)}, {kNop, given(4)})})},
                // Counts out of range allocate nothing: the codes keep their values, a kind
                // with code -1 gets signal word 0.
                {.name = "install_counts_out_of_range", .entry = 0x1154ae, .d0 = 0, .d1 = 16, .stack = {32},
                 .memory = {{kCodes, be32(0xFFFFFFFF) + be32(0x0700) + be32(0xFFFFFFFF)}},
                 .gives = {{kCodes, be32(0xFFFFFFFF) + be32(0x0700) + be32(0xFFFFFFFF) + be32(0x0200) + be32(0x0300)},
                           {kRequests, be32(2)},
                           {record(1) + 4 + 4, be16(0)},
                           {record(1) + 88 + 4, be16(0x0701)},
                           {record(1) + 172 + 4, be16(0)}}},
                // A refused allocation (the kernel has no coloured memory for the audio
                // group; 0xFFFF in the low word) leaves the kind without a group (-1) and
                // its PCLs without a signal, not with code 0xFFFF; it takes no group id,
                // so the data group is group 3.
                {.name = "install_allocation_refused", .entry = 0x1154ae, .d0 = 1, .d1 = 1, .stack = {1},
                 .memory = {{kRefusals, be32(2)}},
                 .gives = joined({{{kCodes, be32(0x0200) + be32(0xFFFFFFFF) + be32(0x0300) + be32(0x0400) + be32(0x0500)},
                           {record(0) + 88 + 4, be16(0)},
                           {record(2) + 116 + 4, be16(0)},
                           {record(2) + 172 + 4, be16(0x0302)},
                           {record(2) + 4 + 4, be16(0x0202)}},
                                  group(given(1), 3, {0x1151d4, 0}, {0x1151d4, 0})})},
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
                           {kCallLog, be32(kCallLog + 4)},
                           {kQueueCount, be32(1)},
                           {kRing, be32(0xFB020001) + be32(kCallback) + be32(entry(2))}}},
                // A waiting entry whose buffer holds fewer sectors than the table gives its
                // fill: the re-armed list is cut to what fits (4 of 9 form-2 sectors of
                // 2324 bytes; 5 of 12 data sectors of 2048; no audio sector of 2304 into
                // 2303 bytes, which the CD file manager then reports full at once), the rest
                // of the reload as the game does it. A buffer of exactly the table's
                // sectors keeps them.
                {.name = "video_signal_rearm_cut_to_its_buffer", .entry = 0x114ec4, .d0 = 0xF5020201,
                 .memory = with(video_play(entry(5)), {{entry(5) + 8, be32(4 * 2324 + 2323)}}),
                 .gives = {{record(1) + 32, std::string("\0\0\0\x7f", 4) + be16(0x0201) + be32(record(1) + 60) + be32(0x35000) +
                                                be32(4)},
                           {record(1) + 280, be32(entry(6))},
                           {record(1) + 292, be16(8)},
                           {entry(2) + 20, std::string("\x81\x7f", 2)}}},
                {.name = "video_signal_rearm_exactly_its_buffer", .entry = 0x114ec4, .d0 = 0xF5020201,
                 .memory = with(video_play(entry(5)), {{entry(5) + 8, be32(9 * 2324)}}),
                 .gives = {{record(1) + 32 + 10, be32(0x35000) + be32(9)}, {record(1) + 292, be16(8)}}},
                {.name = "data_signal_rearm_cut_to_its_buffer", .entry = 0x1151d4, .d0 = 0xF5040402,
                 .memory = data_play(5 * 2048 + 100),
                 .gives = {{record(2) + 200, std::string("\0\0\0\0", 4) + be16(0x0402) + be32(record(2) + 228) + be32(0x36000) +
                                                be32(5)},
                           {record(2) + 264, be32(record(2) + 228)},
                           {record(2) + 288, be32(0)},
                           {record(2) + 296, be16(4)},
                           {kCounters + 8, be32(1)}}},
                {.name = "data_signal_rearm_exactly_its_buffer", .entry = 0x1151d4, .d0 = 0xF5040402,
                 .memory = data_play(12 * 2048),
                 .gives = {{record(2) + 200 + 10, be32(0x36000) + be32(12)}}},
                {.name = "audio_signal_rearm_into_a_buffer_under_a_sector", .entry = 0x11503e, .d0 = 0xF5030300,
                 .memory = audio_play(2303),
                 .gives = {{record(0) + 116 + 10, be32(0x31000) + be32(0)}, {record(0) + 284, be32(0)}}},
                {.name = "audio_signal_rearm_one_sector_fits", .entry = 0x11503e, .d0 = 0xF5030300,
                 .memory = audio_play(2304),
                 .gives = {{record(0) + 116 + 10, be32(0x31000) + be32(1)}}},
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
                           {kCallLog, be32(kCallLog + 4)}, {kQueueCount, be32(0)}}},
                // A trigger, posted (flags bit 5): nothing else, even with the error bit set.
                {.name = "status_trigger_before_error", .entry = 0x11534e, .d0 = 0xF5020500,
                 .memory = {{kPcb, be16(0x8090)},
                            {kFlags, be16(0x0020)},
                            {kCallbacks, be32(kCallback) + be32(kCallback) + be32(kCallback)},
                            {kSelected, be32(kStream)},
                            {kRecordCount, be32(1)}},
                 .gives = {{kCallLog, be32(kCallLog + 4)},
                           {kQueueCount, be32(1)},
                           {kRing, be32(0xFB200000) + be32(kCallback) + be32(0xFFFF8090)},
                           {kRecordCount, be32(1)},
                           {kSetStatLog, be32(0)}}},
                // With flags bit 0 the record end runs its callback only when the count
                // reaches 0: not at 2 -> 1.
                {.name = "status_record_end_counting", .entry = 0x11534e, .d0 = 0xF5020500,
                 .memory = {{kPcb, be16(0x0101)}, {kFlags, be16(0x0001)}, {kCallbacks, be32(kCallback)},
                            {kRecordCount, be32(2)}},
                 .gives = {{kRecordCount, be32(1)}, {kCallLog, be32(kCallLog + 4)}, {kQueueCount, be32(0)}}},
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
                           {kCallLog, be32(kCallLog + 4)},
                           {kQueueCount, be32(1)},
                           {kRing, be32(0xFB800000) + be32(kCallback) + be32(0xFFFF8180)}}},
                // A normal end whose last sector had neither bit runs nothing.
                {.name = "status_plain_end", .entry = 0x11534e, .d0 = 0xF5020500,
                 .memory = {{kPcb, be16(0x0100)}, {kCallbacks, be32(kCallback) + be32(kCallback) + be32(kCallback)}},
                 .gives = {{kCallLog, be32(kCallLog + 4)}, {kQueueCount, be32(0)}, {kSetStatLog, be32(0)}}},
            },
        .cases = {{"RearmedListCutIsLoggedOnce", rearmed_list_cut_is_logged_once}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace stream_channels_table
}  // namespace differential
