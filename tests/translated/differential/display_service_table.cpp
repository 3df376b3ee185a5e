// The start of the display service, its two TRAP #5 calls, the line-slot
// lookup and the service's column callback: stated results in both modes,
// and random states against the interpreter. The companion's start, the
// sleep and the system write run as they are and are watched; a scripted
// kernel answers their system calls and the service's TRAP #5.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/library_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace display_service_table {
namespace {

using namespace library_machine;
using library_machine::in_both_modes;  // rather than the suite's, which passes the mode

// The watched callees, numbered from 1 in this order.
constexpr uint32_t kExec = 1, kSleeps = 2, kSystemWrite = 3;
const std::vector<uint32_t> kWatched = {catalogue::entry_of("exec_module_with_args"),
                                        catalogue::entry_of("sys_f_sleep"),
                                        catalogue::entry_of("sys_f_setsys_write")};

constexpr uint32_t kStart = 0x119358, kTLink = 0x1193e8, kTrapCall0 = 0x119410, kFindSlot = 0x119440,
                   kCallback = 0x119520, kTrapCall8 = 0x119554;
constexpr uint32_t kState = 0x21000;  // TrapServiceState
constexpr uint32_t kObject = 0x20000;
constexpr uint32_t kSlot = 0x21200;   // a LineSlot
constexpr uint32_t kTable = 0x23000;  // BandTable
constexpr uint32_t kBand = 0x23100;   // its one band
constexpr uint32_t kMaps = 0x23400;   // two ColumnMaps, 0x40 apart
constexpr uint32_t kBytes = 0x23600;  // their bytes, 0x100 apart
constexpr uint32_t kBytesEnd = kBytes + 0x300;
constexpr uint32_t kDefaultTable = kA6 - 0x6cac;  // data+0x1354
constexpr uint32_t kArgv = kA6 - 0x6cb4;          // data+0x134C
constexpr uint32_t kEnvironment = kA6 - 0x7496;   // data+0xB6A

const std::vector<MemoryRange> kCompared = compared(0x200, {
    {kA6 - 0x8000, kA6},  // the data area: errno, the argument vector, the start's cells
    {kObject, kObject + 0x100},
    {kState, kState + 0x300},
    // The second map's bytes are not halved: its lines reach 0x100 + 346
    // bytes in, past the 0x200 the maps' bytes take.
    {kTable, kBytesEnd},
});

// One band of lines 20-219 whose LCT lines start at 100 (first map) or
// 300 (second), the maps' bytes free.
void fresh() {
    start();
    cpu_fill_memory(kObject, 0, 0x100);
    cpu_fill_memory(kState, 0, 0x300);
    cpu_fill_memory(kTable, 0, kBytesEnd - kTable);
    band_table(kTable, kBand, kMaps, kBytes, 20, 200, 100, 300, 0x100);
    cpu_write32(kObject + 74, kTable);
    cpu_write32(kArgv, 0x11f000);
    cpu_write32(kEnvironment, 0x3ff00);
}

bool ready(std::string& error) {
    if (!call_watch::watch_calls(kWatched, error)) return false;
    fresh();
    return true;
}

void StartLinksCallsForksAndKeepsTheId() {
    in_both_modes([&] {
        struct Case {
            const char* name;
            uint32_t pid, result;
        };
        const Case cases[] = {{"id 0x12345", 0x12345, 0x2345}, {"id 0x18000", 0x18000, 0xFFFF8000}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear_script();
            cpu_write8(kState, 0xC1);
            cpu_write32(kForkAnswer, c.pid);
            cpu.d[4] = 0x4444;
            cpu.a[0] = 0xA0;
            cpu.a[1] = 0xA1;
            cpu.a[2] = 0xA2;
            EXPECT_EQ(call(kStart, kState, 0x1111), c.result);
            // Trap 5 linked by name, no extra storage.
            EXPECT_EQ(cpu_read32(kTLinkLog), 1u);
            EXPECT_EQ(cpu_read32(kTLinkLog + 4), 5u);
            EXPECT_EQ(cpu_read32(kTLinkLog + 8), 0u);
            EXPECT_EQ(cpu_read32(kTLinkLog + 12), 0x119430u);
            EXPECT_EQ(cpu_read8(kState), 0x81u);
            EXPECT_EQ(cpu_read32(kState + 32), 0x119520u);
            // Function 0 with the state, -1, the callback and the state.
            EXPECT_EQ(cpu_read32(kTrap5Count), 1u);
            for (uint32_t i = 0; i < 5; i++)
                EXPECT_EQ(cpu_read32(kTrap5Log + 4 * i), (std::vector<uint32_t>{0, kState, 0xFFFFFFFF, 0x119520,
                                                                                    kState}[i]));
            // The companion forked with the game's environment, once; then
            // one tick's sleep and the system write, in this order.
            const std::vector<call_watch::Call> calls = call_watch::calls();
            EXPECT_EQ(call_watch::callees(), (std::vector<uint32_t>{kExec, kSleeps, kSystemWrite}));
            ASSERT_EQ(calls.size(), 3u);
            EXPECT_EQ(call_watch::differs(calls[0], kExec, 0x11d49a, 0x11f000, {kArgv, 0x3ff00, 0, 0x100, 0}), "");
            EXPECT_EQ(calls[1].d0, 1u);
            EXPECT_EQ(call_watch::differs(calls[2], kSystemWrite, 0x8A8, 2, {0xFF}), "");
            EXPECT_EQ(cpu_read32(kForkCount), 1u);
            EXPECT_EQ(cpu_read32(kOtherCalls), 0u);
            EXPECT_EQ(cpu_read16(kState + 36), c.result & 0xFFFF);
            EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0x1111u);
            EXPECT_EQ(cpu.d[4], 0x4444);
            EXPECT_EQ(cpu.a[0], 0xA0u);
            EXPECT_EQ(cpu.a[1], 0xA1u);
            EXPECT_EQ(cpu.a[2], 0xA2u);
        }
    });
}

void StartFailures() {
    in_both_modes([&] {
        // The trap module is not linked: -1 at once.
        cpu_write32(kTLinkError, 221);
        cpu_write8(kState, 0x40);
        EXPECT_EQ(call(kStart, kState), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 221u);
        EXPECT_EQ(cpu_read8(kState), 0x40u);
        EXPECT_EQ(cpu_read32(kTrap5Count), 0u);
        EXPECT_TRUE(call_watch::calls().empty());
        // The companion does not start: -1 after the sleep and the write.
        cpu_write32(kTLinkError, 0);
        cpu_write32(kForkError, 207);
        cpu_write16(kState + 36, 0x7777);
        EXPECT_EQ(call(kStart, kState), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 207u);
        EXPECT_EQ(call_watch::callees(), (std::vector<uint32_t>{kExec, kSleeps, kSystemWrite}));
        EXPECT_EQ(cpu_read16(kState + 36), 0x7777u);
    });
}

void TrapStubsReportTheCarry() {
    in_both_modes([&] {
        for (uint32_t entry : {kTrapCall0, kTrapCall8}) {
            cpu_write32(kTrap5Error, 0);
            EXPECT_EQ(call(entry, kObject, 0xFFFFFFFF), 0u);
            cpu_write32(kTrap5Error, 0xD6);
            EXPECT_EQ(call(entry, kObject, 0xFFFFFFFF), 0xFFFFFFFFu);
            EXPECT_EQ(errno_value(), 0xFFFF00D6u);  // D1 whole
        }
        EXPECT_EQ(cpu_read32(kTrap5Log), 0u);
        EXPECT_EQ(cpu_read32(kTrap5Log + 20), 0u);
        EXPECT_EQ(cpu_read32(kTrap5Log + 40), 8u);
    });
}

void SlotIsAFreeColumnOnTheLineOrTwoLinesOn() {
    in_both_modes([&] {
        struct Case {
            const char* name;
            uint32_t selector, line;
            uint8_t taken[4];  // the bytes of lines L, L + 2, L + 4, L + 6
            uint32_t result, lct, lct_line, column, byte;  // byte: the line whose column was taken
        };
        const Case cases[] = {
            {"first map", 0, 51, {0x01, 0, 0, 0}, 0, 0x7000, 131, 1, 51},
            {"second map", 5, 51, {0x07, 0, 0, 0}, 0, 0x7001, 331, 3, 51},
            {"fourth try", 0, 51, {0xFF, 0xFF, 0xFF, 0x00}, 0, 0x7000, 131, 0, 57},
            {"every try full", 0, 51, {0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF, 0, 0, 0, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const uint32_t bytes = kBytes + (c.selector ? 0x100 : 0);
            cpu_fill_memory(kBytes, 0, 0x200);
            cpu_fill_memory(kSlot, 0, 14);
            for (uint32_t i = 0; i < 4; i++) cpu_write8(bytes + c.line + 2 * i, c.taken[i]);
            EXPECT_EQ(call(kFindSlot, kObject, kSlot, {c.selector, c.line}), c.result);
            if (c.result) continue;
            EXPECT_EQ(cpu_read32(kSlot), c.lct);
            EXPECT_EQ(cpu_read16(kSlot + 4), c.lct_line);
            EXPECT_EQ(cpu_read16(kSlot + 6), c.column);
            EXPECT_EQ(cpu_read32(kSlot + 10), kMaps + (c.selector ? 0x40 : 0));
            EXPECT_EQ(cpu_read8(bytes + c.byte) >> c.column & 1, 1u);
        }
        // The default table when the object has none, and none at all.
        cpu_write32(kObject + 74, 0);
        cpu_write32(kDefaultTable, kTable);
        cpu_fill_memory(kBytes, 0, 0x200);
        EXPECT_EQ(call(kFindSlot, kObject, kSlot, {0, 21}), 0u);
        EXPECT_EQ(cpu_read16(kSlot + 4), 101u);
        cpu_write32(kDefaultTable, 0);
        EXPECT_EQ(call(kFindSlot, kObject, kSlot, {0, 21}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x3706u);
        cpu_write32(kObject + 74, kTable);
        EXPECT_EQ(call(kFindSlot, kObject, kSlot, {0, 300}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2B01u);
        EXPECT_EQ(call(kFindSlot, kObject, 0, {0, 21}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

void CallbackGivesTheSlotsColumnBack() {
    in_both_modes([&] {
        cpu_fill_memory(kBytes, 0xFF, 0x100);
        cpu_write32(kSlot, 0x7000);
        cpu_write16(kSlot + 4, 40);
        cpu_write16(kSlot + 6, 6);
        cpu_write32(kSlot + 10, kMaps);
        cpu.a[0] = 0xA0;
        cpu.a[2] = 0xA2;
        EXPECT_EQ(call(kCallback, kSlot, 0x1111), 0u);
        EXPECT_EQ(cpu_read8(kBytes + 40), 0xBFu);
        EXPECT_EQ(cpu_read8(kBytes + 39), 0xFFu);
        EXPECT_EQ(cpu_read8(kBytes + 41), 0xFFu);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0x1111u);
        EXPECT_EQ(cpu.a[0], 0xA0u);
        EXPECT_EQ(cpu.a[2], 0xA2u);
        EXPECT_EQ(cpu.a[7], kStackTop);
    });
}

// ---- Against the interpreter --------------------------------------------------

const Routine kRoutines[] = {
    {"video_service_start", kStart},      {"sys_tlink_trap5", kTLink},
    {"trap5_service_call_0", kTrapCall0}, {"video_lib_find_line_slot", kFindSlot},
    {"video_service_callback", kCallback}, {"trap5_service_call_8", kTrapCall8},
};

void state(const Routine& routine, const Round&, Generator& g) {
    fresh();
    for (uint32_t a = kState; a < kState + 0x40; a += 4) cpu_write32(a, g.any());
    for (uint32_t i = 0; i < 0x200; i++) cpu_write8(kBytes + i, static_cast<uint8_t>(g.any() | g.any()));
    cpu_write16(kBand + 28, static_cast<uint16_t>(g.below(40)));
    cpu_write16(kBand + 30, static_cast<uint16_t>(g.below(300)));
    cpu_write16(kBand + 34, static_cast<uint16_t>(g.any()));
    cpu_write16(kBand + 36, static_cast<uint16_t>(g.any()));
    cpu_write8(kMaps + 6, static_cast<uint8_t>(g.below(2)));
    cpu_write32(kObject + 74, g.below(3) ? kTable : 0);
    cpu_write32(kDefaultTable, g.below(2) ? kTable : 0);
    cpu_write32(kTLinkError, g.below(4) ? 0 : 221);
    const bool forks = g.below(4) != 0;
    cpu_write32(kForkAnswer, forks ? g.any() : 0);
    cpu_write32(kForkError, forks ? 0 : 216);  // 216: the start looks for the module on its path
    cpu_write32(kTrap5Error, g.below(3) ? 0 : 0xD0);
    cpu_write32(kErrnoCell, g.any());
    switch (routine.entry) {
        case kFindSlot:
            g.push(g.below(6) ? g.below(400) : g.any());
            g.push(g.below(2) ? 0 : g.any());
            cpu.d[0] = static_cast<int32_t>(g.below(8) ? kObject : 0);
            cpu.d[1] = static_cast<int32_t>(g.below(8) ? kSlot : 0);
            break;
        case kCallback:
            cpu_write32(kSlot + 10, kMaps + 0x40 * g.below(2));
            cpu_write16(kSlot + 4, static_cast<uint16_t>(g.below(0x100)));
            cpu_write16(kSlot + 6, static_cast<uint16_t>(g.below(10)));
            cpu.d[0] = static_cast<int32_t>(kSlot);
            break;
        case kStart:
            cpu.d[0] = static_cast<int32_t>(kState);
            break;
        case kTLink:
            cpu.d[0] = 0x119430;
            break;
        default:
            cpu.d[0] = static_cast<int32_t>(g.below(2) ? kState : kObject);
            cpu.d[1] = -1;
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "display_service",
        .compared = kCompared,
        .kernel = service_start_call,
        .kernel_reset = install_service_trap,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {std::begin(kRoutines), std::end(kRoutines)},
        .rounds = 24,
        .sweep_rounds = 3,
        .deadline_window = 200,
        .cases = {{"StartLinksCallsForksAndKeepsTheId", StartLinksCallsForksAndKeepsTheId},
                  {"StartFailures", StartFailures},
                  {"TrapStubsReportTheCarry", TrapStubsReportTheCarry},
                  {"SlotIsAFreeColumnOnTheLineOrTwoLinesOn", SlotIsAFreeColumnOnTheLineOrTwoLinesOn},
                  {"CallbackGivesTheSlotsColumnBack", CallbackGivesTheSlotsColumnBack}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace display_service_table
}  // namespace differential
