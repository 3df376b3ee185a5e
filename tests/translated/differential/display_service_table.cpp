// The start of the display service, its two TRAP #5 calls, the line-slot
// lookup and the service's column callback: stated results in both modes,
// and random states against the interpreter. The companion's start, the
// sleep and the system write run as they are and are watched; a scripted
// kernel answers their system calls and the service's TRAP #5.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness/program_hooks.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace display_service_table {
namespace {

constexpr uint32_t kA6 = kModuleA6;
constexpr uint32_t kErrnoCell = kA6 - 0x7ff4;

// The kernel's script and record, in emulated memory so that both runs
// compare them.
constexpr uint32_t kScript = 0x0D0000, kScriptEnd = kScript + 0x200;
constexpr uint32_t kNextBlock = kScript + 0x00;  // where the next granted block lies
constexpr uint32_t kTLinkError = kScript + 0x04;  // F$TLink fails with this error
constexpr uint32_t kForkAnswer = kScript + 0x08;  // the child F$Fork gives
constexpr uint32_t kForkError = kScript + 0x0C;   // F$Fork fails with this error
constexpr uint32_t kTrap5Error = kScript + 0x10;  // TRAP #5 fails with this error
constexpr uint32_t kTLinkLog = kScript + 0x20;    // {count, D0, D1, A0}
constexpr uint32_t kForkCount = kScript + 0x30;
// TRAP #5: count, then {function, D0, D1, A0, A1} x 4.
constexpr uint32_t kTrap5Count = kScript + 0x40, kTrap5Log = kScript + 0x44;
constexpr uint32_t kOtherCalls = kScript + 0xA0;
constexpr uint32_t kArena = 0x0C0000;  // what the kernel grants

constexpr uint32_t kLoad = 0x01, kUnlink = 0x02, kFork = 0x03, kSleep = 0x0A, kTLinkCall = 0x21, kSetSys = 0x27,
                   kRequestMemory = 0x28, kReturnMemory = 0x29;

uint32_t answer(uint32_t code, uint32_t next) {
    switch (code) {
        case kTLinkCall: {
            cpu_write32(kTLinkLog, cpu_read32(kTLinkLog) + 1);
            cpu_write32(kTLinkLog + 4, static_cast<uint32_t>(cpu.d[0]));
            cpu_write32(kTLinkLog + 8, static_cast<uint32_t>(cpu.d[1]));
            cpu_write32(kTLinkLog + 12, cpu.a[0]);
            // What F$TLink returns in A0-A2; the caller drops it.
            cpu.a[0] = 0x123450;
            cpu.a[1] = 0x123460;
            cpu.a[2] = 0x123470;
            const uint32_t error = cpu_read32(kTLinkError);
            return error ? os9_fail(error, next) : os9_ok(next);
        }
        case kFork: {
            cpu_write32(kForkCount, cpu_read32(kForkCount) + 1);
            const uint32_t error = cpu_read32(kForkError);
            if (error) return os9_fail(error, next);
            cpu.d[0] = static_cast<int32_t>(cpu_read32(kForkAnswer));
            return os9_ok(next);
        }
        case kRequestMemory: {
            const uint32_t size = (static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u;
            cpu.a[2] = cpu_read32(kNextBlock);
            cpu_write32(kNextBlock, cpu.a[2] + size);
            cpu.d[0] = static_cast<int32_t>(size);
            return os9_ok(next);
        }
        case kLoad:  // no module on a device here
            return os9_fail(216, next);
        case kSleep:
            cpu.d[0] = 0;  // slept to the end
            return os9_ok(next);
        case kReturnMemory:
        case kUnlink:
        case kSetSys:
            return os9_ok(next);
        default:
            cpu_write32(kOtherCalls, cpu_read32(kOtherCalls) + 1);
            return os9_fail(E_UnkSvc, next);
    }
}

// TRAP #5: the service's answer, recorded.
uint32_t service_trap(uint32_t trap, uint32_t code, uint32_t next) {
    EXPECT_EQ(trap, 5u);
    const uint32_t k = cpu_read32(kTrap5Count);
    cpu_write32(kTrap5Count, k + 1);
    if (k < 4) {
        const uint32_t at = kTrap5Log + 20 * k;
        cpu_write32(at, code);
        cpu_write32(at + 4, static_cast<uint32_t>(cpu.d[0]));
        cpu_write32(at + 8, static_cast<uint32_t>(cpu.d[1]));
        cpu_write32(at + 12, cpu.a[0]);
        cpu_write32(at + 16, cpu.a[1]);
    }
    const uint32_t error = cpu_read32(kTrap5Error);
    return error ? os9_fail(error, next) : os9_ok(next);
}

void install_service_trap() { machine_user_trap = service_trap; }

void clear_script() {
    cpu_fill_memory(kScript, 0, kScriptEnd - kScript);
    cpu_write32(kNextBlock, kArena);
    call_watch::clear();
}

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

const std::vector<MemoryRange> kCompared = {
    {0, 0x100},  // what an object address of 0 reaches
    {kA6 - 0x8000, kA6},  // the data area: errno, the argument vector, the start's cells
    {kStackTop - 0x200, kStackTop},
    {kScript, kScriptEnd},
    {kArena, kArena + 0x200},
    {call_watch::kArea, call_watch::kAreaEnd},
    {kObject, kObject + 0x100},
    {kState, kState + 0x300},
    // The second map's bytes are not halved: its lines reach 0x100 + 346
    // bytes in, past the 0x200 the maps' bytes take.
    {kTable, kBytesEnd},
};

// One band of lines 20-219 whose LCT lines start at 100 (first map) or
// 300 (second), the maps' bytes free.
// The mode of call(): translated, or everything on the interpreter.
bool interpreted = false;

void fresh() {
    clear_script();
    cpu_fill_memory(kObject, 0, 0x100);
    cpu_fill_memory(kState, 0, 0x300);
    cpu_fill_memory(kTable, 0, kBytesEnd - kTable);
    cpu.a[6] = kA6;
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
    if (!call_watch::watch_calls(kWatched, error)) return false;
    fresh();
    return true;
}

void done() {
    call_watch::stop_watching();
    test_install_program_hooks();
    dispatch_build_table();
}

// A call through the differential runs: D0, D1 and stacked longs (removed
// again afterwards); D0 comes back. A fatal stop fails the test.
uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    for (size_t i = stack.size(); i-- > 0;) Generator::push(stack[i]);
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
    install_service_trap();
    const Snapshot end = run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    cpu.a[7] += 4 * static_cast<uint32_t>(stack.size());
    return static_cast<uint32_t>(cpu.d[0]);
}
uint32_t errno_value() { return cpu_read32(kErrnoCell); }

template <class Body>
void in_both_modes(Body body) {
    differential::in_both_modes(interpreted, body);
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
        .kernel = answer,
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
