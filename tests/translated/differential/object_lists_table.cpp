// The object lists, pools and timer service, from random lists, pools and
// service blocks: objects whose routines log their arguments, unlink or
// retire themselves, free their records or change their handlers (routines
// of the test outside the module). The service's callees (deferred calls,
// coloured memory, signal groups) are the module's own; the kernel's alarm,
// status, memory, mask and event calls are answered by a script, which
// hands out coloured memory from 0x16000 while the state grants it.
#include <algorithm>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/object_routines.h"

namespace differential {
namespace object_lists_table {
namespace {

namespace standins = object_routines;

constexpr uint32_t kList = 0x10000, kOtherList = 0x10080, kRecords = 0x10100, kArray = 0x11000, kTable = 0x12000;
constexpr int kRecordCount = 8;
constexpr uint32_t kGrants = 0x16000, kGrantsEnd = 0x17000;  // coloured memory the kernel hands out
constexpr uint32_t kGrantNext = 0x13000, kGrantsLeft = 0x13004;  // 0 next: every request refused
constexpr uint32_t kRing = 0x13100, kRingSlots = 8;              // the deferred-call queue

// ---- The scripted kernel: F$Alarm and the display switch's status call ----

std::vector<bool> refusals;  // call k of a round fails when set
size_t answered = 0;

uint32_t fail(uint32_t error, uint32_t next) {
    cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[1]) & 0xFFFF0000u) | error);
    cpu.flag_c = 1;
    return next;
}

uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x57 || code == 0x53) {  // F$SigMask, F$Event (the queue's signal)
        cpu.flag_c = 0;
        return next;
    }
    if (code == 0x5C) {  // F$SRqCMem
        const uint32_t at = cpu_read32(kGrantNext), left = cpu_read32(kGrantsLeft);
        const uint32_t size = (static_cast<uint32_t>(cpu.d[0]) + 3) & ~3u;
        if (!at || !left || size > kGrantsEnd - at) return fail(207, next);
        cpu.a[2] = at;
        cpu_write32(kGrantNext, at + size);
        cpu_write32(kGrantsLeft, left - 1);
        cpu.flag_c = 0;
        return next;
    }
    EXPECT_TRUE(code == 0x56 || code == 0x8E) << "call " << code;
    const bool refuse = answered < refusals.size() && refusals[answered];
    answered++;
    if (refuse) return fail(207, next);
    if (code == 0x56) cpu.d[0] = static_cast<int32_t>(answered);  // the alarm id
    cpu.flag_c = 0;
    return next;
}

// Coloured memory granted from `next` (0: none) for `granted` requests.
void grant(uint32_t next, uint32_t granted) {
    cpu_write32(kGrantNext, next);
    cpu_write32(kGrantsLeft, granted);
}

void reset_kernel() { answered = 0; }

// ---- Entry states ---------------------------------------------------------------

uint32_t record(int i) { return kRecords + static_cast<uint32_t>(i) * 60; }
uint32_t some_record(Generator& g) { return g.below(8) ? record(static_cast<int>(g.below(kRecordCount))) : 0; }
uint32_t routine(Generator& g) {
    const uint32_t routines[] = {0, standins::kLogCall, standins::kLogCall, standins::kUnlinkSelf,
                                 standins::kRetireMe, standins::kFreeMe, standins::kNextHandler};
    return routines[g.below(7)];
}

// The records shared out between the list, the other list and none, in a
// random order; a few unlinked records keep stale links.
void lists(Generator& g) {
    cpu_fill_memory(kList, 0, 0x100);
    std::vector<int> order;
    for (int i = 0; i < kRecordCount; i++) order.push_back(i);
    std::shuffle(order.begin(), order.end(), g.random);
    uint32_t tails[2] = {0, 0};
    for (int i : order) {
        const uint32_t r = record(i);
        for (uint32_t offset = 0; offset < 60; offset += 4) cpu_write32(r + offset, g.any());
        const uint32_t where = g.below(4);
        if (where >= 2) {
            const uint16_t states[] = {8, 8, 0, 1};
            cpu_write16(r, states[g.below(4)]);
            if (g.below(3)) cpu_write32(r + 52, 0), cpu_write32(r + 56, 0);
            continue;
        }
        const uint32_t list = where ? kOtherList : kList;
        const uint16_t states[] = {1, 1, 1, 2, 6};
        cpu_write16(r, states[g.below(5)]);
        cpu_write32(r + 52, 0);
        cpu_write32(r + 56, tails[where]);
        if (tails[where]) cpu_write32(tails[where] + 52, r);
        else cpu_write32(list + 28, r);
        cpu_write32(list + 24, r);
        tails[where] = r;
        for (uint32_t offset : {14u, 18u, 22u, 26u, 30u}) cpu_write32(r + offset, routine(g));
    }
}

void pool(Generator& g, uint32_t count) {
    cpu_write32(kList + 36, kArray);
    cpu_write32(kList + 40, count);
    cpu_write32(kList + 44, g.below(4) ? 60 : 64);
}

void service_block(Generator& g) {
    const uint16_t states[] = {1, 1, 1, 2, 8, 0x10, 3};
    cpu_write16(kList, states[g.below(7)]);
    cpu_write32(kList + 2, 0x14000 + g.below(0x100) * 2);
    cpu_write32(kList + 6, 0x15000 + g.below(0x100) * 2);
    cpu_write16(kList + 10, static_cast<uint16_t>(g.any()));
    cpu_write32(kList + 12, g.any());
    cpu_write32(kList + 16, g.any());
    cpu_write16(kList + 20, static_cast<uint16_t>(g.below(2)));
    cpu_write16(kList + 22, static_cast<uint16_t>(g.any()));
    cpu_write32(kList + 48, g.below(0x10000));
    cpu_write16(kList + 52, g.below(6) ? 1 : 0);
    cpu_write32(kList + 54, g.below(8) ? standins::kSwitchReady : standins::kSwitchLate);
    cpu_write32(kList + 58, g.below(2) ? standins::kLogCall : 0);
    cpu_write32(kList + 62, g.below(2) ? standins::kLogCall : 0);
    cpu_write32(kList + 66, g.any());
    cpu_write32(standins::kBlockCell, kList);
}

// Insertions: this list, the other or none; a record and a reference that
// may be in either list, in none, or null.
void insert_setup(Generator& g) {
    lists(g);
    cpu.d[0] = static_cast<int32_t>(g.below(8) ? kList : g.below(2) * kOtherList);
    cpu.d[1] = static_cast<int32_t>(some_record(g));
    g.push(some_record(g));
}

// The lists and logs cleared, the kernel's refusals, errno.
void state(const Routine&, const Round&, Generator& g) {
    cpu_fill_memory(0x10000, 0, 0x3000);
    cpu_fill_memory(kGrants, 0, kGrantsEnd - kGrants);
    standins::reset_logs();
    grant(kGrants, 2);
    // No signal group given out yet; the queue empty, or now and then full.
    cpu_fill_memory(kModuleA6 - 0x6ab2, 0, 0x42);
    cpu_write16(kModuleA6 - 0x6a6a, kRingSlots);
    cpu_write32(kModuleA6 - 0x6a4c, kRing);
    for (uint32_t cell : {0x6a66u, 0x6a62u}) cpu_write32(kModuleA6 - cell, 0);
    cpu_write32(kModuleA6 - 0x6a5e, g.below(6) ? 0 : kRingSlots);
    refusals.clear();
    for (int k = 0; k < 4; k++) refusals.push_back(g.below(5) == 0);
    cpu_write32(kModuleA6 - 0x7ff4, g.any());  // errno
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "object_lists",
        .compared = {{0x10000, 0x13200}, {kGrants, kGrantsEnd}, {kStackTop - 0x200, kStackTop},
                     {standins::kLogs, standins::kLogsEnd}, {kModuleA6 - 0x8000, kModuleA6 - 0x7F00},
                     {kModuleA6 - 0x6ab8, kModuleA6 - 0x6a40}},  // the signal groups' and the queue's cells
        .kernel = kernel,
        .kernel_reset = reset_kernel,
        .ready = standins::install,
        .state = state,
        .routines =
            {
                {"list_insert_before", 0x116cd2, insert_setup},
                {"list_push_front", 0x116d80,
                 [](Generator& g) {
                     lists(g);
                     cpu.d[0] = static_cast<int32_t>(g.below(8) ? kList : 0);
                     cpu.d[1] = static_cast<int32_t>(g.below(4) ? some_record(g) : cpu_read32(kList + 28));
                 }},
                {"alloc_pool_object", 0x116e04,
                 [](Generator& g) {
                     pool(g, 3);
                     cpu_write32(kList + 32, g.below(4) ? kArray + g.below(3) * 60 : 0);
                     for (int i = 0; i < 7; i++) g.push(g.any());
                     cpu.d[0] = static_cast<int32_t>(g.below(8) ? kList : 0);
                 }},
                {"list_insert_after", 0x116e8a, insert_setup},
                {"list_append", 0x116f38,
                 [](Generator& g) {
                     lists(g);
                     cpu.d[0] = kList;
                     cpu.d[1] = static_cast<int32_t>(some_record(g));
                 }},
                {"timer_service_init", 0x116f9c,
                 [](Generator& g) {
                     grant(g.below(4) ? kGrants : 0, g.below(4));
                     g.push(g.any());                                        // switch value
                     g.push(g.any());                                        // table
                     g.push(g.below(8) ? 0x15000 : 0);                       // buffer 1
                     g.push(g.below(8) ? 0x14000 : 0);                       // buffer 0
                     g.push(0x80);                                           // memory type
                     cpu.d[1] = static_cast<int32_t>(g.below(8) ? 60 : 0);   // size
                     cpu.d[0] = static_cast<int32_t>(1 + g.below(6));        // count
                 }},
                {"timer_default_routine", 0x117056,
                 [](Generator& g) {
                     service_block(g);
                     g.push(g.any());
                     cpu.d[0] = kList;
                 }},
                {"timer_service_signal", 0x11709a,
                 [](Generator& g) {
                     lists(g);
                     service_block(g);
                     cpu.d[1] = kList;
                 }},
                {"timer_service_arm", 0x117264,
                 [](Generator& g) {
                     service_block(g);
                     for (int i = 0; i < 4; i++) g.push(i == 1 && g.below(2) ? 0 : g.any());
                     cpu.d[0] = static_cast<int32_t>(g.below(8) ? kList : 0);
                 }},
                {"timer_service_run_now", 0x1172da,
                 [](Generator& g) {
                     lists(g);
                     service_block(g);
                     g.push(g.below(2) ? standins::kLogCall : 0);
                     g.push(g.below(2) ? standins::kSwitchReady : 0);
                     cpu.d[0] = static_cast<int32_t>(g.below(8) ? kList : 0);
                 }},
                {"timer_service_stop", 0x11733a,
                 [](Generator& g) {
                     service_block(g);
                     g.push(g.any());
                     cpu.d[0] = static_cast<int32_t>(g.below(8) ? kList : 0);
                 }},
                {"list_remove", 0x11736c,
                 [](Generator& g) {
                     lists(g);
                     cpu.d[0] = static_cast<int32_t>(g.below(8) ? kList : g.below(2) * kOtherList);
                     cpu.d[1] = static_cast<int32_t>(some_record(g));
                 }},
                {"init_list_object", 0x117802,
                 [](Generator& g) {
                     g.push(record(static_cast<int>(g.below(kRecordCount))));
                     for (int i = 0; i < 6; i++) g.push(g.any());
                 }},
                {"relocate_offset_table", 0x1178ae,
                 [](Generator& g) {
                     const uint32_t count = g.below(7);
                     cpu_write32(kTable, count);
                     for (uint32_t i = 0; i < count; i++) cpu_write32(kTable + 8 + 4 * i, g.any());
                     cpu.d[0] = kTable;
                 }},
                {"free_pool_object", 0x1178ec,
                 [](Generator& g) {
                     lists(g);
                     cpu.d[0] = static_cast<int32_t>(g.below(8) ? kList : 0);
                     cpu.d[1] = static_cast<int32_t>(some_record(g));
                 }},
                {"set_actor_handler", 0x117982,
                 [](Generator& g) {
                     g.push(g.any());
                     cpu.d[0] = static_cast<int32_t>(record(static_cast<int>(g.below(kRecordCount))));
                 }},
                {"init_object_pool", 0x117e40,
                 [](Generator& g) {
                     pool(g, 1 + g.below(6));
                     cpu.d[0] = static_cast<int32_t>(g.below(8) ? kList : 0);
                 }},
            },
        .rounds = 40,
        .sweep_rounds = 6,
        .deadline_window = 60,
        .fatal_is_a_fault = true,  // both runs ending in the same fatal error would agree too
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace object_lists_table
}  // namespace differential
