// Signal groups and the signal dispatcher: their stated results in both
// modes, and random groups against the interpreter. A scripted kernel
// answers the system calls and keeps what it saw in emulated memory, so
// that every run starts from the same state.
#include <algorithm>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "os9/syscall.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/service_fixture.h"

namespace differential {
namespace signals_table {
namespace {

constexpr uint32_t kSigErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kSigActive = kModuleA6 - 0x6ab6;   // signal_handler_active
constexpr uint32_t kSigLastId = kModuleA6 - 0x6ab2;   // last_signal_group_id
constexpr uint32_t kSigBuckets = kModuleA6 - 0x6ab0;  // 16 chain heads
constexpr uint32_t kSigRecords = 0x150000;      // group records the tests make
constexpr uint32_t kSigPool = 0x151800;         // where F$SRqCMem hands out blocks
constexpr uint32_t kSigQueueCapacity = kModuleA6 - 0x6a6a;  // i16
constexpr uint32_t kSigQueueCount = kModuleA6 - 0x6a5e;     // i32

constexpr uint32_t kSigDispatcher = 0x11a052, kSigInstall = 0x11a0ae, kSigFindHandler = 0x11a0ca, kSigNop = 0x11a130,
                   kSigExitSuccess = 0x11a146, kSigAllocate = 0x11a162, kSigAllocateTyped = 0x11a17c,
                   kSigCreate = 0x11a21c, kSigSetGroup = 0x11a29a, kSigSetOne = 0x11a370, kSigFindGroup = 0x11a40c,
                   kSigSendSelf = 0x11a450, kSigInHandler = 0x11a46e;

// The scripted kernel's state, in emulated memory beside the handler's record.
constexpr uint32_t kSigKernel = service_fixture::kData + 0x300;
constexpr uint32_t kSigMask = kSigKernel;           // F$SigMask as a counter
constexpr uint32_t kSigMaskCalls = kSigKernel + 4;
constexpr uint32_t kSigIntercept = kSigKernel + 8;  // A0 of the last F$Icpt
constexpr uint32_t kSigSent = kSigKernel + 12;      // D0 << 16 | D1.w of the last F$Send
constexpr uint32_t kSigSendFails = kSigKernel + 16;
constexpr uint32_t kSigNoRam = kSigKernel + 20;
constexpr uint32_t kSigBump = kSigKernel + 24;      // the next block F$SRqCMem gives
constexpr uint32_t kSigRequested = kSigKernel + 28; // the size it was last asked for
constexpr uint32_t kSigExitStatus = kSigKernel + 32;
constexpr uint32_t kSigOwnId = 7;

// errno; the dispatcher's flag, the last id, the buckets and the queue's
// fields; the stack; the handler's record, the queue's ring and the kernel's data; the records the
// tests make and those the kernel hands out.
const std::vector<MemoryRange> kSigCompared = {
    {kSigErrno, kSigErrno + 4},
    {kModuleA6 - 0x6ab8, kModuleA6 - 0x6a40},
    {kStackTop - 0x200, kStackTop},
    {service_fixture::kData, service_fixture::kDataEnd},
    {kSigRecords, kSigRecords + 0x600},
    {kSigPool, kSigPool + 0x1400},
};

uint32_t signals_kernel(uint32_t code, uint32_t next) {
    switch (code) {
        case 0x57: {  // F$SigMask
            const uint16_t level = static_cast<uint16_t>(cpu.d[1]);
            uint32_t mask = cpu_read32(kSigMask);
            mask = level == 1 ? mask + 1 : level == 0xFFFF ? (mask ? mask - 1 : 0) : level;
            cpu_write32(kSigMask, mask);
            cpu_write32(kSigMaskCalls, cpu_read32(kSigMaskCalls) + 1);
            return os9_ok(next);
        }
        case 0x09: cpu_write32(kSigIntercept, cpu.a[0]); return os9_ok(next);  // F$Icpt
        case 0x0C:                                                           // F$ID
            cpu.d[0] = kSigOwnId, cpu.d[1] = 0, cpu.d[2] = 128;
            return os9_ok(next);
        case 0x08:  // F$Send
            cpu_write32(kSigSent, static_cast<uint32_t>(cpu.d[0]) << 16 | static_cast<uint16_t>(cpu.d[1]));
            return cpu_read32(kSigSendFails) ? os9_fail(224, next) : os9_ok(next);
        case 0x5C: {  // F$SRqCMem
            const uint32_t size = static_cast<uint32_t>(cpu.d[0]);
            cpu_write32(kSigRequested, size);
            if (cpu_read32(kSigNoRam) || size > 0x1000) return os9_fail(207, next);
            const uint32_t block = cpu_read32(kSigBump);
            cpu_write32(kSigBump, block + ((size + 3) & ~3u));
            cpu.a[2] = block;
            return os9_ok(next);
        }
        case 0x53:  // F$Event: the queue's signal; the exit finds no event to take apart
            return (cpu.d[1] & 0xFFFF) == 7 ? os9_fail(167, next) : os9_ok(next);
        case 0x06:  // F$Exit
            cpu_write32(kSigExitStatus, static_cast<uint32_t>(cpu.d[1]));
            end_run();
            return PC_ALREADY_SET;
    }
    ADD_FAILURE() << "unexpected system call " << code;
    return next;
}

// A group record as create_signal_group makes it, linked at the end of its
// bucket; entries after the default may be changed by the caller.
void signals_make_group(uint32_t record, uint8_t id, uint16_t count) {
    cpu_write32(record, 0);
    cpu_write16(record + 4, count);
    cpu_write8(record + 6, id);
    for (uint32_t e = record + 8; e <= record + 8 + 10u * count; e += 10) {
        cpu_write32(e, kSigNop);
        cpu_write32(e + 4, record);
        cpu_write16(e + 8, 0x0100);
    }
    uint32_t link = kSigBuckets + 4u * (id & 15u);
    while (cpu_read32(link)) link = cpu_read32(link);
    cpu_write32(link, record);
}

void signals_set_entry(uint32_t record, int index, uint32_t function, uint32_t argument, uint8_t immediate) {
    const uint32_t e = index < 0 ? record + 8 : record + 18 + 10u * static_cast<uint32_t>(index);
    cpu_write32(e, function);
    cpu_write32(e + 4, argument);
    cpu_write8(e + 8, immediate);
}

// No group, no post, the queue empty; every change logs afresh.
void fresh() {
    cpu_fill_memory(kModuleA6 - 0x8000, 0, 0x1700);
    cpu_fill_memory(kSigRecords, 0, 0x3000);
    service_fixture::clear_data();
    cpu.a[6] = kModuleA6;
    cpu.a[7] = kStackTop;
    cpu.deadline = INT64_MAX;
    cpu_write32(kSigBump, kSigPool);
    cpu_write16(kSigQueueCapacity, 50);
    mend_reset();
}

// The test handler in place, no group yet.
bool ready(std::string& error) {
    if (!service_fixture::place(error)) return false;
    fresh();
    return true;
}

uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    return service_fixture::call(entry, d0, d1, stack);
}
template <class Body>
void in_both_modes(Body body) {
    service_fixture::in_both_modes(body);
}
uint32_t errno_value() { return cpu_read32(kSigErrno); }
uint32_t head(int bucket) { return cpu_read32(kSigBuckets + 4u * static_cast<uint32_t>(bucket)); }

// ---- Stated results ----------------------------------------------------------

void GroupsAreGivenOutInOrderUntilTheIdsRunOut() {
    in_both_modes([&] {
        cpu_write8(kSigLastId, 0);
        EXPECT_EQ(call(kSigAllocate, 3), 0x0100u);
        EXPECT_EQ(cpu_read32(kSigRequested), 48u);  // 28 + (3 - 1) * 10
        EXPECT_EQ(call(kSigAllocate, 1), 0x0200u);
        struct Refused {
            uint32_t count;
            uint8_t last_id;
            uint32_t no_ram;
            uint32_t error;
        };
        const Refused refused[] = {{0, 2, 0, 0x2f03}, {257, 2, 0, 0x2f03}, {0xFFFFFFFF, 2, 0, 0x2f03},
                                   {1, 0xff, 0, 0x2f00}, {1, 2, 1, 207}};
        for (const Refused& r : refused) {
            SCOPED_TRACE(r.count);
            cpu_write8(kSigLastId, r.last_id);
            cpu_write32(kSigNoRam, r.no_ram);
            cpu_write32(kSigErrno, 0);
            EXPECT_EQ(call(kSigAllocate, r.count), 0x0000FFFFu);
            EXPECT_EQ(errno_value(), r.error);
            EXPECT_EQ(cpu_read8(kSigLastId), r.last_id);  // no id consumed
        }
        cpu_write32(kSigNoRam, 0);
        cpu_write8(kSigLastId, 0xfe);
        EXPECT_EQ(call(kSigAllocateTyped, 256, 0x81), 0xFF00u);  // the 255th group, all 256 codes
        EXPECT_EQ(cpu_read32(kSigRequested), 28u + 255u * 10u);
        const uint32_t record = head(15);
        EXPECT_EQ(cpu_read16(record + 4), 256u);
        EXPECT_EQ(call(kSigFindHandler, 0xFFFF), record + 18 + 255 * 10);
    });
}

void NewGroupTakesItsSignalsAtOnceInTheNopHandler() {
    in_both_modes([&] {
        EXPECT_EQ(call(kSigAllocate, 3), 0x0100u);
        const uint32_t record = head(1);
        ASSERT_NE(record, 0u);
        EXPECT_EQ(cpu_read32(record), 0u);
        EXPECT_EQ(cpu_read16(record + 4), 3u);
        EXPECT_EQ(cpu_read8(record + 6), 1u);
        for (uint32_t e = record + 8; e < record + 48; e += 10) {
            EXPECT_EQ(cpu_read32(e), kSigNop);
            EXPECT_EQ(cpu_read32(e + 4), record);
            EXPECT_EQ(cpu_read8(e + 8), 1u);
        }
        // Codes base to base + 255 go to the nop, called at once: nothing posted.
        for (uint32_t code : {0x0100u, 0x0102u, 0x0103u, 0x01FFu}) {
            EXPECT_EQ(call(kSigDispatcher, code), code | 0xf5020000u) << code;  // the nop gives its tag back
        }
        EXPECT_TRUE(service_fixture::queued().empty());
        EXPECT_EQ(cpu_read32(kSigActive), 0u);
    });
}

void CodesResolveToEntriesDefaultsOrNothing() {
    signals_make_group(kSigRecords, 1, 3);
    signals_make_group(kSigRecords + 0x100, 17, 2);  // the same bucket, after id 1
    in_both_modes([&] {
        struct Case {
            uint32_t code, entry, group;
        };
        const Case cases[] = {
            {0x0102, kSigRecords + 18 + 20, kSigRecords},   {0x0105, kSigRecords + 8, kSigRecords},
            {0x0100, kSigRecords + 18, kSigRecords},        {0x1101, kSigRecords + 0x100 + 28, kSigRecords + 0x100},
            {0x1102, kSigRecords + 0x100 + 8, kSigRecords + 0x100}, {0x0002, 0, 0},
            {0x0202, 0, 0},                           {0x10102, 0, kSigRecords},  // the group lookup takes 16 bits
            {0xFFFF0102, 0, kSigRecords},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(call(kSigFindHandler, c.code), c.entry) << std::hex << c.code;
            EXPECT_EQ(call(kSigFindGroup, c.code), c.group) << std::hex << c.code;
        }
    });
}

void OneCodesHandlerIsRefusedOrStoredUnderTheMask() {
    signals_make_group(kSigRecords, 1, 3);
    cpu_write8(kSigRecords + 18 + 10 + 9, 0x5A);  // the spare byte of entry 1
    in_both_modes([&] {
        struct Case {
            uint32_t code, function, error;
        };
        const Case refused[] = {{0x0103, service_fixture::kHandler, 0x2f02}, {0x0201, 0, 0x2f01}, {0x0101, 0, 0x2f05}};
        for (const Case& c : refused) {
            cpu_write32(kSigErrno, 0);
            EXPECT_EQ(call(kSigSetOne, c.code, c.function, {0x1234, 0}), 0xFFFFFFFFu);
            EXPECT_EQ(errno_value(), c.error);
        }
        EXPECT_EQ(cpu_read32(kSigMaskCalls), 0u);  // refusals come before the mask
        cpu_write32(kSigErrno, 0);
        EXPECT_EQ(call(kSigSetOne, 0xAB0101, service_fixture::kHandler, {0x1234, 0x300}),
                  0u);  // the code's low word counts
        EXPECT_EQ(cpu_read32(kSigRecords + 28), service_fixture::kHandler);
        EXPECT_EQ(cpu_read32(kSigRecords + 32), 0x1234u);
        EXPECT_EQ(cpu_read8(kSigRecords + 36), 0u);     // the flag's low byte
        EXPECT_EQ(cpu_read8(kSigRecords + 37), 0x5Au);  // the spare byte kept
        EXPECT_EQ(cpu_read32(kSigMaskCalls), 2u);
        EXPECT_EQ(cpu_read32(kSigMask), 0u);
        EXPECT_EQ(errno_value(), 0u);
    });
}

void WholeGroupHandlerReplacesOnlyEntriesStillEqualToTheDefault() {
    signals_make_group(kSigRecords, 1, 3);
    in_both_modes([&] {
        constexpr uint32_t f = service_fixture::kHandler, own = f + 0x40;
        EXPECT_EQ(call(kSigSetOne, 0x0100, own, {5, 1}), 0u);
        EXPECT_EQ(call(kSigSetGroup, 0x0102, f, {0xA, 0}), 0u);
        struct Entry {
            int index;
            uint32_t function, argument;
            uint8_t immediate;
        };
        auto expect_entries = [&](const std::vector<Entry>& entries) {
            for (const Entry& e : entries) {
                const uint32_t at =
                    e.index < 0 ? kSigRecords + 8 : kSigRecords + 18 + 10u * static_cast<uint32_t>(e.index);
                EXPECT_EQ(cpu_read32(at), e.function) << e.index;
                EXPECT_EQ(cpu_read32(at + 4), e.argument) << e.index;
                EXPECT_EQ(cpu_read8(at + 8), e.immediate) << e.index;
            }
        };
        expect_entries({{-1, f, 0xA, 0}, {0, own, 5, 1}, {1, f, 0xA, 0}, {2, f, 0xA, 0}});
        // Function 0: back to the nop with the record, whatever else is passed.
        signals_set_entry(kSigRecords, 1, f, 0xB, 0);  // no longer equal to the default
        EXPECT_EQ(call(kSigSetGroup, 0x0100, 0, {0x99, 0}), 0u);
        expect_entries({{-1, kSigNop, kSigRecords, 1}, {0, own, 5, 1}, {1, f, 0xB, 0}, {2, kSigNop, kSigRecords, 1}});
        EXPECT_EQ(cpu_read32(kSigMask), 0u);
        cpu_write32(kSigErrno, 0);
        EXPECT_EQ(call(kSigSetGroup, 0x0500, f, {0, 0}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2f01u);
    });
}

void DispatchCallsAtOnceOrPosts() {
    signals_make_group(kSigRecords, 1, 3);
    signals_set_entry(kSigRecords, 2, service_fixture::kHandler, 0xA46, 1);  // at once
    signals_set_entry(kSigRecords, 1, service_fixture::kHandler, 0xB57, 0);  // posted
    in_both_modes([&] {
        service_fixture::clear_data();
        cpu_write32(kSigErrno, 0x1111);
        cpu_write32(kSigActive, 0);
        EXPECT_EQ(call(kSigDispatcher, 0x0102), 0x77u);  // the handler's result
        EXPECT_EQ(cpu_read32(service_fixture::kHandlerCalls), 1u);
        EXPECT_EQ(cpu_read32(service_fixture::kHandlerTag), 0xf5020102u);
        EXPECT_EQ(cpu_read32(service_fixture::kHandlerArgument), 0xA46u);
        EXPECT_EQ(cpu_read32(service_fixture::kHandlerInside), 1u);
        EXPECT_EQ(cpu_read32(kSigActive), 0u);
        EXPECT_EQ(errno_value(), 0x1111u);  // the handler's 0xbad undone

        EXPECT_EQ(call(kSigDispatcher, 0x0101), 0u);  // what the post answered
        EXPECT_EQ(cpu_read32(service_fixture::kHandlerCalls), 1u);
        EXPECT_EQ(service_fixture::queued().size(), 1u);
        ASSERT_EQ(service_fixture::queued().size(), 1u);
        EXPECT_EQ(service_fixture::queued()[0].tag, 0xf5010101u);
        EXPECT_EQ(service_fixture::queued()[0].function, service_fixture::kHandler);
        EXPECT_EQ(service_fixture::queued()[0].argument, 0xB57u);

        for (uint32_t nobody : {0x0002u, 0x0202u, 0x10102u}) {
            EXPECT_EQ(call(kSigDispatcher, nobody), 0u) << nobody;
        }
        EXPECT_EQ(cpu_read32(service_fixture::kHandlerCalls), 1u);
        EXPECT_EQ(service_fixture::queued().size(), 1u);
        EXPECT_EQ(call(kSigInHandler, 0), 0u);
    });
}

// A handler to be posted while the queue is full: the signal is dropped
// without the post, so the interrupted code's errno stays; the log says so
// once per run.
void SignalMeetingAFullQueueIsDroppedAndErrnoKept() {
    signals_make_group(kSigRecords, 1, 3);
    signals_set_entry(kSigRecords, 1, service_fixture::kHandler, 0xB57, 0);
    in_both_modes([&] {
        mend_reset();
        service_fixture::clear_data();
        cpu_write16(kSigQueueCapacity, 2);
        cpu_write32(kSigQueueCount, 2);  // full
        cpu_write32(kSigErrno, 0x1111);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(call(kSigDispatcher, 0x0101), 0xFFFFFFFFu);
        EXPECT_EQ(call(kSigDispatcher, 0x0101), 0xFFFFFFFFu);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(errno_value(), 0x1111u);
        for (const service_fixture::Posted& p : service_fixture::queued()) EXPECT_EQ(p.function, 0u) << "not posted";
        const std::string line = "signal 0101 dropped: the deferred-call queue is full (2 calls)";
        EXPECT_NE(log.find(line), std::string::npos) << log;
        EXPECT_EQ(log.find(line), log.rfind(line)) << log;
        EXPECT_EQ(cpu_read32(kSigQueueCount), 2u);
        // With room the handler is posted as before, after the call already queued.
        cpu_write32(kSigQueueCount, 1);
        cpu_write32(kModuleA6 - service_fixture::kQueueHead, 1);
        EXPECT_EQ(call(kSigDispatcher, 0x0101), 0u);
        ASSERT_EQ(service_fixture::queued().size(), 2u);
        EXPECT_EQ(service_fixture::queued()[1].tag, 0xf5010101u);
        EXPECT_EQ(service_fixture::queued()[1].function, service_fixture::kHandler);
    });
}

void InstallSendAndExit() {
    in_both_modes([&] {
        EXPECT_EQ(call(kSigInstall, 0), kSigDispatcher);
        EXPECT_EQ(cpu_read32(kSigIntercept), 0x11d54au);  // the intercept entry, which calls the dispatcher
        EXPECT_EQ(call(kSigSendSelf, 0x0304, 0x9999), kSigOwnId);
        EXPECT_EQ(cpu_read32(kSigSent), kSigOwnId << 16 | 0x0304u);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0x9999u);  // restored
        cpu_write32(kSigSendFails, 1);
        EXPECT_EQ(call(kSigSendSelf, 0x0304), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 224u);
        call(kSigExitSuccess, 0xf5010100, 0x42);
        EXPECT_EQ(cpu_read32(kSigExitStatus), 0u);
    });
}

// ---- Against the interpreter --------------------------------------------------

// Up to six groups with random ids (some sharing buckets), counts and
// handlers: the test handler at once or posted, or the nop.
void signals_random_groups(Generator& g) {
    cpu_fill_memory(kSigBuckets, 0, 64);
    cpu_fill_memory(kSigRecords, 0, 0x600);
    const int groups = static_cast<int>(g.below(7));
    uint8_t last = 0;
    for (int k = 0; k < groups; k++) {
        const uint8_t id = static_cast<uint8_t>(1 + 16 * g.below(3) + g.below(4));
        bool taken = false;
        for (uint32_t b = 0; b < 16; b++)
            for (uint32_t r = head(static_cast<int>(b)); r; r = cpu_read32(r)) taken |= cpu_read8(r + 6) == id;
        if (taken) continue;
        const uint32_t record = kSigRecords + 0x100u * static_cast<uint32_t>(k);
        const uint16_t count = static_cast<uint16_t>(1 + g.below(6));
        signals_make_group(record, id, count);
        for (int i = -1; i < count; i++)
            if (g.below(2))
                signals_set_entry(record, i, g.below(3) ? service_fixture::kHandler : kSigNop, g.any(),
                                  static_cast<uint8_t>(g.below(2) ? g.below(3) : 0));
        last = std::max(last, id);
    }
    const uint8_t lasts[] = {last, 0xfe, 0xff, static_cast<uint8_t>(g.below(256))};
    cpu_write8(kSigLastId, lasts[g.below(4)]);
}

uint32_t signals_random_code(Generator& g) {
    const uint32_t codes[] = {(1 + 16 * g.below(3) + g.below(4)) << 8 | g.below(8), g.below(0x10000),
                              0x10000 | g.below(0x10000), g.any(), 0x0100};
    return codes[g.below(5)];
}

const Routine kSigSignalsRoutines[] = {
    {"signal_dispatcher", kSigDispatcher}, {"install_signal_dispatcher", kSigInstall},
    {"find_signal_handler", kSigFindHandler}, {"signal_handler_nop", kSigNop},
    {"exit_service_success", kSigExitSuccess}, {"allocate_signal_codes", kSigAllocate},
    {"allocate_signal_codes_typed", kSigAllocateTyped}, {"create_signal_group", kSigCreate},
    {"set_signal_group_handler", kSigSetGroup}, {"set_signal_handler", kSigSetOne},
    {"find_signal_group", kSigFindGroup}, {"send_signal_to_self", kSigSendSelf},
    {"in_signal_handler", kSigInHandler},
};

// Random groups and kernel answers, the arguments the routine takes; no
// group of 256 where the deadline sweeps every tick.
void state(const Routine& routine, const Round& round, Generator& g) {
    const uint32_t entry = routine.entry;
    const bool small = round.sweep;
    signals_random_groups(g);
    service_fixture::clear_data();
    cpu_write32(kSigBump, kSigPool);
    cpu_write32(kSigNoRam, g.below(5) == 0);
    cpu_write32(kSigSendFails, g.below(3) == 0);
    cpu_write32(kSigErrno, g.any());
    cpu_write32(kSigActive, g.below(2));
    cpu_write16(kSigQueueCapacity, 50);
    const uint32_t queued = g.below(4) ? g.below(50) : 50;  // now and then full
    cpu_write32(kSigQueueCount, queued);
    cpu_write32(kModuleA6 - service_fixture::kQueueHead, g.below(50));
    cpu_write32(kModuleA6 - service_fixture::kQueueTail, (cpu_read32(kModuleA6 - service_fixture::kQueueHead) + queued) % 50);
    const uint32_t counts[] = {0, 1, 3, small ? 4u : 256u, 257, 0xFFFFFFFF, 1 + g.below(8), g.any()};
    const uint32_t functions[] = {0, service_fixture::kHandler, kSigNop};
    for (int i = 0; i < 4; i++) g.push(g.any());
    switch (entry) {
        case kSigAllocate: cpu.d[0] = static_cast<int32_t>(counts[g.below(8)]); break;
        case kSigAllocateTyped:
            cpu.d[0] = static_cast<int32_t>(counts[g.below(8)]);
            cpu.d[1] = static_cast<int32_t>(g.below(2) ? 0x80 : g.any());
            break;
        case kSigCreate:
            cpu.d[0] = static_cast<int32_t>(g.below(2) ? 1 + g.below(40) : g.any());
            cpu.d[1] = static_cast<int32_t>(g.below(2) ? 1 + g.below(8) : g.any() & 0xFFFF0007);
            break;
        case kSigSetGroup:
        case kSigSetOne:
            cpu.d[0] = static_cast<int32_t>(signals_random_code(g));
            cpu.d[1] = static_cast<int32_t>(functions[g.below(3)]);
            cpu_write32(cpu.a[7] + 4, g.below(2) ? g.below(0x100) : g.any());  // the immediate flag
            break;
        default: cpu.d[0] = static_cast<int32_t>(signals_random_code(g)); break;
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "signals",
        .compared = kSigCompared,
        .kernel = signals_kernel,
        .ready = ready,
        .state = state,
        .routines = {std::begin(kSigSignalsRoutines), std::end(kSigSignalsRoutines)},
        .rounds = 16,
        .sweep_rounds = 3,
        .deadline_window = 60,
        .cases = {{"GroupsAreGivenOutInOrderUntilTheIdsRunOut", GroupsAreGivenOutInOrderUntilTheIdsRunOut},
                  {"NewGroupTakesItsSignalsAtOnceInTheNopHandler", NewGroupTakesItsSignalsAtOnceInTheNopHandler},
                  {"CodesResolveToEntriesDefaultsOrNothing", CodesResolveToEntriesDefaultsOrNothing},
                  {"OneCodesHandlerIsRefusedOrStoredUnderTheMask", OneCodesHandlerIsRefusedOrStoredUnderTheMask},
                  {"WholeGroupHandlerReplacesOnlyEntriesStillEqualToTheDefault",
                   WholeGroupHandlerReplacesOnlyEntriesStillEqualToTheDefault},
                  {"DispatchCallsAtOnceOrPosts", DispatchCallsAtOnceOrPosts},
                  {"SignalMeetingAFullQueueIsDroppedAndErrnoKept", SignalMeetingAFullQueueIsDroppedAndErrnoKept},
                  {"InstallSendAndExit", InstallSendAndExit}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace signals_table
}  // namespace differential
