// The start of the display service, its two TRAP #5 calls, the line-slot
// lookup and the service's column callback: stated results in both modes,
// and random states against the interpreter.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/display_library_standins.h"

namespace differential {
namespace display_service_table {
namespace {

namespace dl = display_library_standins;

constexpr uint32_t kStart = 0x119358, kTLink = 0x1193e8, kTrapCall0 = 0x119410, kFindSlot = 0x119440,
                   kCallback = 0x119520, kTrapCall8 = 0x119554;
constexpr uint32_t kState = 0x21000;  // TrapServiceState
constexpr uint32_t kObject = 0x20000;
constexpr uint32_t kSlot = 0x21200;   // a LineSlot
constexpr uint32_t kTable = 0x23000;  // BandTable
constexpr uint32_t kBand = 0x23100;   // its one band
constexpr uint32_t kMaps = 0x23400;   // two ColumnMaps, 0x40 apart
constexpr uint32_t kBytes = 0x23600;  // their bytes, 0x100 apart
constexpr uint32_t kDefaultTable = dl::kA6 - 0x6cac;  // data+0x1354
constexpr uint32_t kArgv = dl::kA6 - 0x6cb4;          // data+0x134C
constexpr uint32_t kEnvironment = dl::kA6 - 0x7496;   // data+0xB6A

const std::vector<MemoryRange> kCompared = {
    {0, 0x100},  // what an object address of 0 reaches
    {dl::kA6 - 0x8000, dl::kA6 - 0x7f00},
    {dl::kA6 - 0x74a0, dl::kA6 - 0x7480},
    {dl::kA6 - 0x6cc0, dl::kA6 - 0x6c40},
    {kStackTop - 0x200, kStackTop},
    {dl::kData, dl::kDataEnd},
    {kObject, kObject + 0x100},
    {kState, kState + 0x300},
    {kTable, kBytes + 0x200},
};

// One band of lines 20-219 whose LCT lines start at 100 (first map) or
// 300 (second), the maps' bytes free.
void fresh() {
    dl::clear_data();
    cpu_fill_memory(kObject, 0, 0x100);
    cpu_fill_memory(kState, 0, 0x300);
    cpu_fill_memory(kTable, 0, kBytes + 0x200 - kTable);
    cpu.a[6] = dl::kA6;
    cpu.a[7] = kStackTop;
    cpu.deadline = INT64_MAX;
    cpu_write32(kTable, kBand);
    cpu_write16(kTable + 80, 1);
    cpu_write16(kBand + 28, 20);
    cpu_write16(kBand + 30, 200);
    cpu_write32(kBand + 12, kMaps);
    cpu_write32(kBand + 16, kMaps + 0x40);
    cpu_write16(kBand + 34, 100);
    cpu_write16(kBand + 36, 300);
    for (uint32_t m = 0; m < 2; m++) {
        cpu_write32(kMaps + 0x40 * m, 0x7000 + m);  // the LCT
        cpu_write8(kMaps + 0x40 * m + 6, 1);
        cpu_write32(kMaps + 0x40 * m + 16, kBytes + 0x100 * m);
    }
    cpu_write32(kObject + 74, kTable);
    cpu_write32(kArgv, 0x11f000);
    cpu_write32(kEnvironment, 0x3ff00);
}

bool ready(std::string& error) {
    if (!dl::place(error)) return false;
    fresh();
    return true;
}

uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    return dl::call(entry, d0, d1, stack);
}
uint32_t errno_value() { return cpu_read32(dl::kErrno); }

void StartLinksCallsForksAndKeepsTheId() {
    dl::in_both_modes([&] {
        struct Case {
            const char* name;
            uint32_t pid, result;
        };
        const Case cases[] = {{"id 0x12345", 0x12345, 0x2345}, {"id 0x18000", 0x18000, 0xFFFF8000}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            dl::clear_data();
            cpu_write8(kState, 0xC1);
            cpu_write32(dl::kExecAnswer, c.pid);
            cpu.d[4] = 0x4444;
            cpu.a[0] = 0xA0;
            cpu.a[1] = 0xA1;
            cpu.a[2] = 0xA2;
            EXPECT_EQ(call(kStart, kState, 0x1111), c.result);
            // Trap 5 linked by name, no extra storage.
            EXPECT_EQ(cpu_read32(dl::kTLinkLog), 1u);
            EXPECT_EQ(cpu_read32(dl::kTLinkLog + 4), 5u);
            EXPECT_EQ(cpu_read32(dl::kTLinkLog + 8), 0u);
            EXPECT_EQ(cpu_read32(dl::kTLinkLog + 12), 0x119430u);
            EXPECT_EQ(cpu_read8(kState), 0x81u);
            EXPECT_EQ(cpu_read32(kState + 32), 0x119520u);
            // Function 0 with the state, -1, the callback and the state.
            EXPECT_EQ(cpu_read32(dl::kTrap5Count), 1u);
            for (uint32_t i = 0; i < 5; i++)
                EXPECT_EQ(cpu_read32(dl::kTrap5Log + 4 * i), (std::vector<uint32_t>{0, kState, 0xFFFFFFFF, 0x119520,
                                                                                    kState}[i]));
            // The companion forked with the game's environment.
            for (uint32_t i = 0; i < 7; i++)
                EXPECT_EQ(cpu_read32(dl::kExecLog + 4 + 4 * i),
                          (std::vector<uint32_t>{0x11d49a, 0x11f000, kArgv, 0x3ff00, 0, 0x100, 0}[i]));
            EXPECT_EQ(cpu_read32(dl::kSleepLog), 1u);
            EXPECT_EQ(cpu_read32(dl::kSleepLog + 4), 1u);
            EXPECT_EQ(cpu_read32(dl::kSetSysLog + 4), 0x8A8u);
            EXPECT_EQ(cpu_read32(dl::kSetSysLog + 8), 2u);
            EXPECT_EQ(cpu_read32(dl::kSetSysLog + 12), 0xFFu);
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
    dl::in_both_modes([&] {
        // The trap module is not linked: -1 at once.
        cpu_write32(dl::kTLinkError, 221);
        cpu_write8(kState, 0x40);
        EXPECT_EQ(call(kStart, kState), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 221u);
        EXPECT_EQ(cpu_read8(kState), 0x40u);
        EXPECT_EQ(cpu_read32(dl::kTrap5Count) + cpu_read32(dl::kExecLog) + cpu_read32(dl::kSleepLog), 0u);
        // The companion does not start: -1 after the sleep and the write.
        cpu_write32(dl::kTLinkError, 0);
        cpu_write32(dl::kExecAnswer, 0xFFFFFFFF);
        cpu_write16(kState + 36, 0x7777);
        EXPECT_EQ(call(kStart, kState), 0xFFFFFFFFu);
        EXPECT_EQ(cpu_read32(dl::kSleepLog), 1u);
        EXPECT_EQ(cpu_read32(dl::kSetSysLog), 1u);
        EXPECT_EQ(cpu_read16(kState + 36), 0x7777u);
    });
}

void TrapStubsReportTheCarry() {
    dl::in_both_modes([&] {
        for (uint32_t entry : {kTrapCall0, kTrapCall8}) {
            cpu_write32(dl::kTrap5Error, 0);
            EXPECT_EQ(call(entry, kObject, 0xFFFFFFFF), 0u);
            cpu_write32(dl::kTrap5Error, 0xD6);
            EXPECT_EQ(call(entry, kObject, 0xFFFFFFFF), 0xFFFFFFFFu);
            EXPECT_EQ(errno_value(), 0xFFFF00D6u);  // D1 whole
        }
        EXPECT_EQ(cpu_read32(dl::kTrap5Log), 0u);
        EXPECT_EQ(cpu_read32(dl::kTrap5Log + 20), 0u);
        EXPECT_EQ(cpu_read32(dl::kTrap5Log + 40), 8u);
    });
}

void SlotIsAFreeColumnOnTheLineOrTwoLinesOn() {
    dl::in_both_modes([&] {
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
    dl::in_both_modes([&] {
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
    cpu_write32(dl::kTLinkError, g.below(4) ? 0 : 221);
    cpu_write32(dl::kExecAnswer, g.below(4) ? g.any() : 0xFFFFFFFF);
    cpu_write32(dl::kTrap5Error, g.below(3) ? 0 : 0xD0);
    cpu_write32(dl::kErrno, g.any());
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
        .kernel = dl::kernel,
        .kernel_reset = dl::install_user_trap,
        .ready = ready,
        .done = dl::forget,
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
