// Play requests and real-time play: play lists built from PlayEntry chains
// into the channel records' PCLs, the play started and aborted through the
// set-status calls (the kernel logs each one; path 13 fails), queued calls
// cancelled by tag or dropped, and the PlayEntry and PlayRequest writers.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/play_library_fixture.h"

namespace differential {
namespace play_requests_table {
namespace {

using namespace play_library_fixture;

// The cases below reach into a record by byte offset: the channel number at 0, the video PCLs from
// 4 and the data PCLs from 172, 28 bytes apart, each with its buffer address 10 bytes in. The
// longs at 268 and 276 take the first entry of the video and the data chain, those at 280 and 288
// the entry still waiting for a PCL, or 0.
constexpr uint32_t kRecordSize = 298;
// A cancelled call stays in the queue with this address in place of its routine; the mute cases
// look for it there. It must equal the entry given for cancelled_call_nop in the routine table.
constexpr uint32_t kNop = 0x114ad6;  // cancelled_call_nop

// Record i is filled from request i of the list: build_chain_of_one puts its chain in the request
// at kRequest + 12 and finds it in record(1).
uint32_t record(uint32_t i) { return kRecords + kRecordSize * i; }
// set_play_entry fills 22 of the 24 bytes: the next entry at 0, the buffer at 4, three more longs
// from 8 and a cleared word at 20.
uint32_t entry(uint32_t i) { return kEntries + 24 * i; }
// A separate address for each entry, such as 0x32000 for entry 2, so that a buffer placed in the
// wrong PCL shows up in the comparison.
uint32_t buffer(uint32_t i) { return 0x30000 + 0x1000 * i; }

// Entries first .. first + n - 1 chained, each with its own buffer.
std::vector<Bytes> chain(uint32_t first, uint32_t n) {
    std::vector<Bytes> all;
    // The last entry links to 0, which ends the chain: chain(0, 4) links 0 to 1 to 2 to 3 and
    // stops, and chain(5, 1) is a single entry whose link is 0. Only the first eight bytes of an
    // entry are given, the link and the buffer.
    for (uint32_t i = first; i < first + n; i++)
        all.push_back({entry(i), be32(i + 1 < first + n ? entry(i + 1) : 0) + be32(buffer(i))});
    return all;
}

// Joins two memory lists, those of b after those of a. The first comes by value because it is
// extended and returned, so a caller can pass chain(...) directly and keep its own lists
// unchanged.
std::vector<Bytes> with(std::vector<Bytes> a, const std::vector<Bytes>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A queue of four calls with these tags, each calling 0x11aaaa with argument i.
std::vector<Bytes> queue(const std::vector<uint32_t>& tags, uint32_t count) {
    std::string calls;
    // Each call takes 12 bytes: tag, routine, argument. The routine of call i is therefore at
    // kQueue + 12 * i + 4, the long that cancelling replaces.
    for (size_t i = 0; i < tags.size(); i++) calls += be32(tags[i]) + be32(0x11aaaa) + be32(static_cast<uint32_t>(i));
    // The capacity is the number of tags, so a count equal to it, as both mute cases pass, makes
    // the queue exactly full. The three longs from kQueueTail on are written together because the
    // cases check them together: cancelling by tag leaves them alone, dropping every call zeroes
    // all three.
    return {{kQueue, calls},
            {kQueueCapacity, be16(static_cast<uint32_t>(tags.size()))},
            {kQueueTail, be32(count) + be32(1) + be32(count)},
            {kQueueCalls, be32(kQueue)}};
}

// ---- Generated entry states -----------------------------------------------------

void state(const Routine&, const Round&, Generator& g) {
    // This random fill has to come first, since it runs over the channel numbers that the next
    // loop sets. Half of the longs are zero, so that empty fields turn up as often as stale ones.
    for (uint32_t a = kRecords; a < kCounters; a += 4) cpu_write32(a, g.below(2) ? 0 : g.any());
    // A channel number selects a long in each CIL (channel 4 is the one at offset 16), so it is
    // kept to 0 to 31 rather than left random.
    for (uint32_t i = 0; i < 4; i++) cpu_write32(record(i), g.below(32));
    // From none to all four of the records numbered above.
    cpu_write32(kRecordsSetUp, g.below(5));
    for (uint32_t i = 0; i < 10; i++) {
        // Links run only forward, by one or two entries, so these ten cannot form a loop, and a
        // walk along them never comes back to an entry it has passed. About one entry in four ends
        // its chain early, and entry 9 always does.
        cpu_write32(entry(i), g.below(4) && i < 9 ? entry(i + 1 + g.below(2)) : 0);
        cpu_write32(entry(i) + 4, buffer(i));
    }
    // Twelve longs are four requests of 12 bytes, each with the heads of its video, audio and data
    // chains. About a third of the heads are empty, and two heads may lead into the same chain,
    // since each is drawn on its own.
    for (uint32_t i = 0; i < 12; i++) cpu_write32(kRequest + 4 * i, g.below(3) ? entry(g.below(10)) : 0);
    // The bad path makes the kernel refuse the set-status call, so about one round in five takes
    // the error way out; a round in six has no stream selected at all.
    cpu_write32(kStream, g.below(5) ? kOpenedPath : kBadPath);
    cpu_write32(kSelected, g.below(6) ? kStream : 0);
    const uint32_t capacity = 1 + g.below(12);
    for (uint32_t i = 0; i < capacity; i++) {
        // A mix of tags that the masks used for mute_deferred_calls treat differently. In the
        // mute_play_callbacks case the mask 0xFB000000 cancels 0xFB and 0xFF tags but not 0xF5 or
        // 0xFD: 0xFF contains every bit of 0xFB, while 0xFD lacks bit 0x02 and 0xF5 lacks 0x0A.
        const uint32_t tags[] = {0xFB000000 | g.below(0x100), 0xF5010000 | g.below(0x10000), 0xFF00FF00, 0xFD000001,
                                 g.any()};
        cpu_write32(kQueue + 12 * i, tags[g.below(5)]);
        cpu_write32(kQueue + 12 * i + 4, 0x11aaaa);
        cpu_write32(kQueue + 12 * i + 8, i);
    }
    cpu_write16(kQueueCapacity, capacity);
    // Any count from empty to exactly full. All the slots up to the capacity were filled above, so
    // the count never covers one that was not written.
    cpu_write32(kQueueCount, g.below(capacity + 1));
    cpu_write32(kQueueCalls, kQueue);
}

// Sets up a call's arguments: the first two in D0 and D1, the others on the stack. They are pushed
// last to first, so that stacked[0] ends up nearest the stack pointer, in the order the routine
// takes them. With nothing stacked the loop does not run.
void args(uint32_t d0, uint32_t d1, std::vector<uint32_t> stacked = {}) {
    for (size_t i = stacked.size(); i-- > 0;) Generator::push(stacked[i]);
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
}

}  // namespace

// The table is a local static, built on the first call and kept for the rest of the program, so
// the reference stays valid. The registration below hands over this function, not the table.
const Unit& unit() {
    static const Unit table = {
        .name = "play_requests",
        .compared = {{kArea, kAreaEnd}, {kStackTop - 0x300, kStackTop}, {kData, kData + 0x2000},
                     {kSetStatLog, kSetStatLog + 0x48}},
        .kernel = kernel_answer,
        .kernel_reset = kernel_reset,
        .ready = ready,
        .state = state,
        .routines =
            {
                {"build_play_lists", 0x114878, [](Generator& g) { args(g.below(8) ? kRequest : 0, g.any()); }},
                {"issue_stream_play", 0x114a66, [](Generator& g) { args(g.below(3), g.any()); }},
                {"start_stream_play", 0x114aa8,
                 [](Generator& g) { args(g.below(8) ? kRequest : 0, g.below(3)); }},
                {"cancelled_call_nop", 0x114ad6, [](Generator& g) { args(g.any(), g.any()); }},
                {"mute_deferred_calls", 0x114ae2,
                 [](Generator& g) {
                     // Besides the play tags, the list has the mask of all ones, which drops the
                     // whole queue instead of cancelling call by call, one for the 0xF5 tags that
                     // the generated queue holds, and 0.
                     const uint32_t masks[] = {0xFB000000, 0xFFFFFFFF, 0xF5000000, 0};
                     args(masks[g.below(4)], g.any());
                 }},
                {"stack_check_stub_114b64", 0x114b64},
                {"stack_check_stub_114b7a", 0x114b7a},
                {"stack_check_stub_114b90", 0x114b90},
                {"abort_stream_play", 0x114ba6},
                {"set_play_entry", 0x114bea,
                 [](Generator& g) {
                     // About one round in eight passes a null entry, which is answered with -1.
                     // The four stacked longs go to offsets 4, 8, 12 and 16 of the entry, after
                     // the link from D1.
                     args(g.below(8) ? entry(g.below(10)) : 0, g.any(), {g.any(), g.any(), g.any(), g.any()});
                 }},
                {"set_play_request", 0x114c64,
                 [](Generator& g) { args(g.below(8) ? kRequest + 12 * g.below(4) : 0, g.any(), {g.any(), g.any()}); }},
            },
        .rounds = 12,
        .sweep_rounds = 2,
        .calls =
            {
                {.name = "build_null_request", .entry = 0x114878, .d0 = 0,
                 .memory = {{kCounters, be32(7)}}, .result = 0xFFFFFFFF, .gives = {{kCounters, be32(7)}}},
                // A video chain of four on channel 4: three buffers placed, the fourth waits;
                // no audio or data chain, so their CIL entries of channel 4 are cleared.
                {.name = "build_chain_of_four", .entry = 0x114878, .d0 = kRequest,
                 .memory = with(chain(0, 4), {{kRecordsSetUp, be32(1)},
                                              {record(0), be32(4)},
                                              {kRequest, be32(entry(0)) + be32(0) + be32(0)},
                                              {kAudioCil + 16, be32(0x1234)},
                                              {kDataCil + 16, be32(0x5678)},
                                              {kVideoCil + 16, be32(record(0) + 4)},
                                              {kCounters, std::string(20, '\x11')}}),
                 .result = 0,
                 .gives = {{record(0) + 4 + 10, be32(buffer(0))},
                           {record(0) + 32 + 10, be32(buffer(1))},
                           {record(0) + 60 + 10, be32(buffer(2))},
                           {record(0) + 268, be32(entry(0))},
                           {record(0) + 280, be32(entry(3))},
                           {kAudioCil + 16, be32(0)},
                           {kDataCil + 16, be32(0)},
                           {kVideoCil + 16, be32(record(0) + 4)},
                           {kCounters, be32(3) + std::string(16, '\0')}}},
                // A chain of one leaves the other PCLs with the buffers they had.
                {.name = "build_chain_of_one", .entry = 0x114878, .d0 = kRequest,
                 .memory = with(chain(5, 1), {{kRecordsSetUp, be32(2)},
                                              {record(1), be32(3)},
                                              {record(1) + 172 + 10, be32(0xAAAA)},
                                              {record(1) + 200 + 10, be32(0xBBBB)},
                                              {kRequest + 12, be32(0) + be32(0) + be32(entry(5))}}),
                 .result = 0,
                 .gives = {{record(1) + 172 + 10, be32(buffer(5))},
                           {record(1) + 200 + 10, be32(0xBBBB)},
                           {record(1) + 276, be32(entry(5))},
                           {record(1) + 288, be32(0)},
                           {kCounters, be32(0) + be32(0) + be32(1)}}},
                {.name = "build_no_records", .entry = 0x114878, .d0 = kRequest,
                 .memory = {{kCounters, std::string(20, '\x22')}, {record(0) + 14, be32(9)}}, .result = 0,
                 .gives = {{kCounters, std::string(20, '\0')}, {record(0) + 14, be32(9)}}},
                {.name = "issue_play", .entry = 0x114a66, .d0 = 1, .d1 = 0x1234,
                 .memory = {{kSelected, be32(kStream)}, {kStream, be32(kOpenedPath)}, {kPcb, be16(0x0100)},
                            {kPlayFlag, be32(1)}},
                 .result = 0,
                 .gives = {{kPcb, be16(0) + be16(0) + be32(1)},
                           {kRecordCount, be32(1)},
                           {kPlayFlag, be32(0)},
                           {kSetStatLog, be32(1) + be16(0x2D) + be16(kOpenedPath)}}},
                {.name = "issue_play_refused", .entry = 0x114a66, .d0 = 1,
                 .memory = {{kSelected, be32(kStream)}, {kStream, be32(kBadPath)}, {kPlayFlag, be32(1)}},
                 .result = 0xFFFFFFFF, .gives = {{kErrno, be32(201)}, {kPlayFlag, be32(0)}}},
                // No stream selected: refused before SS_Play, the PCB left as it was.
                {.name = "issue_without_stream", .entry = 0x114a66, .d0 = 1,
                 .memory = {{kPcb, be16(0x0100) + be16(0) + be32(7)}, {kPlayFlag, be32(1)}}, .result = 0xFFFFFFFF,
                 .gives = {{kErrno, be32(201)},
                           {kPcb, be16(0x0100) + be16(0) + be32(7)},
                           {kRecordCount, be32(0)},
                           {kPlayFlag, be32(0)},
                           {kSetStatLog, be32(0)}}},
                {.name = "start_null_request", .entry = 0x114aa8, .d0 = 0, .d1 = 1,
                 .memory = {{kSelected, be32(kStream)}, {kStream, be32(kOpenedPath)}}, .result = 0xFFFFFFFF,
                 .gives = {{kSetStatLog, be32(0)}}},
                {.name = "start_play", .entry = 0x114aa8, .d0 = kRequest, .d1 = 1,
                 .memory = {{kSelected, be32(kStream)}, {kStream, be32(kOpenedPath)}}, .result = 0,
                 .gives = {{kSetStatLog, be32(1) + be16(0x2D) + be16(kOpenedPath)}, {kPcb + 4, be32(1)}}},
                {.name = "abort_without_stream", .entry = 0x114ba6, .result = 0xFFFFFFFF,
                 .gives = {{kSetStatLog, be32(0)}}},
                {.name = "abort_play", .entry = 0x114ba6,
                 .memory = {{kSelected, be32(kStream)}, {kStream, be32(kOpenedPath)}}, .result = 0,
                 .gives = {{kSetStatLog, be32(1) + be16(0x31) + be16(kOpenedPath)}}},
                // The play library's tags (0xFB...) and 0xFF... are cancelled, the signal and
                // queue tags are not; the cancelled calls stay queued.
                {.name = "mute_play_callbacks", .entry = 0x114ae2, .d0 = 0xFB000000,
                 .memory = queue({0xFB000102, 0xF5010203, 0xFF00FF00, 0xFD000000}, 4), .result = 2,
                 .gives = {{kQueue, be32(0xFB000102) + be32(kNop) + be32(0) + be32(0xF5010203) + be32(0x11aaaa) +
                                        be32(1) + be32(0xFF00FF00) + be32(kNop) + be32(2) + be32(0xFD000000) +
                                        be32(0x11aaaa)},
                           {kQueueTail, be32(4) + be32(1) + be32(4)},
                           {kQueueBusy, be16(0)}}},
                // Mask -1 drops every queued call: the count, and an empty queue.
                {.name = "mute_all", .entry = 0x114ae2, .d0 = 0xFFFFFFFF,
                 .memory = queue({0xFB000102, 0xF5010203, 0xFF00FF00}, 3), .result = 3,
                 .gives = {{kQueueTail, be32(0) + be32(0) + be32(0)},
                           {kQueue, be32(0xFB000102) + be32(0x11aaaa)}}},
                {.name = "set_entry", .entry = 0x114bea, .d0 = entry(2), .d1 = entry(3),
                 .stack = {buffer(2), 0x800, 0x10c86e, 0x55},
                 .memory = {{entry(2) + 20, be16(0xFFFF)}}, .result = 0,
                 .gives = {{entry(2), be32(entry(3)) + be32(buffer(2)) + be32(0x800) + be32(0x10c86e) + be32(0x55) +
                                          be16(0)}}},
                {.name = "set_null_entry", .entry = 0x114bea, .d0 = 0, .d1 = entry(3), .stack = {1, 2, 3, 4},
                 .result = 0xFFFFFFFF},
                {.name = "set_request", .entry = 0x114c64, .d0 = kRequest + 12, .d1 = entry(0),
                 .stack = {0, entry(4)}, .result = 0,
                 .gives = {{kRequest + 12, be32(entry(0)) + be32(0) + be32(entry(4))}}},
                {.name = "set_null_request", .entry = 0x114c64, .d0 = 0, .d1 = entry(0), .stack = {0, 0},
                 .result = 0xFFFFFFFF},
            },
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace play_requests_table
}  // namespace differential
