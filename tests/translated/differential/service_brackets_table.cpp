// The display service's end and the brackets around display-control
// writes: stated results in both modes, and random service states against
// the interpreter. The service's end reaches the system through the game's
// own event and wait wrappers; a scripted kernel answers them.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace service_brackets_table {
namespace {

constexpr uint32_t kA6 = 0x148000;
constexpr uint32_t kErrnoCell = kA6 - 0x7ff4;
constexpr uint32_t kStop = 0x11977e, kEnter = 0x1197f4, kLeave = 0x119814;
constexpr uint32_t kState = 0x21000;     // TrapServiceState
constexpr uint32_t kPathWord = 0x21100;  // the service's path word
constexpr uint32_t kStatePointer = kA6 - 0x6c52;  // data+0x13AE
constexpr uint32_t kEventName = 0x1197e2;

// The kernel's script and record, in emulated memory so that both runs
// compare them.
constexpr uint32_t kScript = 0x0D0000, kScriptEnd = kScript + 0x100;
constexpr uint32_t kEventAnswer = kScript + 0x00;  // the event F$Event's link gives (-1: error 167)
constexpr uint32_t kWaitNoChild = kScript + 0x04;  // F$Wait finds no child (error 226)
constexpr uint32_t kWaitStatus = kScript + 0x08;   // the child's exit status (low word)
constexpr uint32_t kLinkCount = kScript + 0x20, kLinkName = kScript + 0x24;
// Pulses: count, then the last one's D0, D1 (function and flags), D2 (value)
// and the service state's flags byte at the pulse.
constexpr uint32_t kPulseCount = kScript + 0x30, kPulseEvent = kScript + 0x34, kPulseFunction = kScript + 0x38,
                   kPulseValue = kScript + 0x3C, kPulseFlags = kScript + 0x40;
constexpr uint32_t kWaitCount = kScript + 0x50;
constexpr uint32_t kOtherCalls = kScript + 0x60;

constexpr uint32_t kEvent = 0x53, kWait = 0x04, kEvLink = 0, kEvPulse = 9;
constexpr uint32_t kChild = 5;

uint32_t answer(uint32_t code, uint32_t next) {
    const uint32_t function = static_cast<uint32_t>(cpu.d[1]) & 0xFF;
    if (code == kEvent && function == kEvLink) {
        cpu_write32(kLinkCount, cpu_read32(kLinkCount) + 1);
        cpu_write32(kLinkName, cpu.a[0]);
        const uint32_t event = cpu_read32(kEventAnswer);
        if (event == 0xFFFFFFFF) return os9_fail(167, next);
        cpu.d[0] = static_cast<int32_t>(event);
        return os9_ok(next);
    }
    if (code == kEvent && function == kEvPulse) {
        cpu_write32(kPulseCount, cpu_read32(kPulseCount) + 1);
        cpu_write32(kPulseEvent, static_cast<uint32_t>(cpu.d[0]));
        cpu_write32(kPulseFunction, static_cast<uint32_t>(cpu.d[1]));
        cpu_write32(kPulseValue, static_cast<uint32_t>(cpu.d[2]));
        cpu_write8(kPulseFlags, cpu_read8(cpu_read32(kStatePointer)));
        return os9_ok(next);
    }
    if (code == kWait) {
        cpu_write32(kWaitCount, cpu_read32(kWaitCount) + 1);
        if (cpu_read32(kWaitNoChild)) return os9_fail(226, next);
        cpu.d[0] = static_cast<int32_t>(kChild);
        cpu.d[1] = static_cast<int32_t>(cpu_read32(kWaitStatus) & 0xFFFF);
        return os9_ok(next);
    }
    cpu_write32(kOtherCalls, cpu_read32(kOtherCalls) + 1);
    return os9_fail(208, next);
}

void clear_script() { cpu_fill_memory(kScript, 0, kScriptEnd - kScript); }

const std::vector<MemoryRange> kCompared = {
    {kA6 - 0x8000, kA6 - 0x7f00},
    {kA6 - 0x6cc0, kA6 - 0x6c40},
    {kStackTop - 0x200, kStackTop},
    {kScript, kScriptEnd},
    {kState, kState + 0x200},
};

// The mode of call(): translated, or everything on the interpreter.
bool interpreted = false;

void fresh() {
    clear_script();
    cpu_fill_memory(kState, 0, 0x200);
    cpu.a[6] = kA6;
    cpu.a[7] = kStackTop;
    cpu.deadline = INT64_MAX;
    cpu_write32(kStatePointer, kState);
    cpu_write32(kState + 6, kPathWord);
    cpu_write16(kPathWord, 0x0017);
}

bool ready(std::string&) {
    fresh();
    return true;
}

// A call through the differential runs: D0, D1 and stacked longs (removed
// again afterwards); D0 comes back. A fatal stop fails the test.
uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    return call_in_place(entry, interpreted, d0, d1, stack);
}
uint32_t errno_value() { return cpu_read32(kErrnoCell); }

template <class Body>
void in_both_modes(Body body) {
    differential::in_both_modes(interpreted, body);
}

void EnterRedirectsOnlyWhileTheServiceSaysSo() {
    in_both_modes([&] {
        for (int i = 2; i < 8; i++) cpu.d[i] = 0x1000 * i;
        for (int i = 0; i < 6; i++) cpu.a[i] = 0xA00000 + 0x10 * i;
        const CpuState before = cpu;
        // Bit 7 clear: not a register changes, D0 included.
        cpu_write8(kState, 0x7F);
        EXPECT_EQ(call(kEnter, 0x00050003, 0x1111), 0x00050003u);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0x1111u);
        for (int i = 2; i < 8; i++) EXPECT_EQ(cpu.d[i], before.d[i]);
        for (int i = 0; i < 8; i++) EXPECT_EQ(cpu.a[i], before.a[i]);
        EXPECT_EQ(cpu_read32(kState + 2), 0u);
        // Bit 7 set: the service's path in the low word, A1 kept at +2.
        cpu_write8(kState, 0x80);
        EXPECT_EQ(call(kEnter, 0x00050003), 0x00050017u);
        EXPECT_EQ(cpu.a[1], kPathWord);
        EXPECT_EQ(cpu.a[0], before.a[0]);
        EXPECT_EQ(cpu_read32(kState + 2), before.a[1]);
        // Leave puts A1 back, and after a later enter with bit 7 clear it
        // still gives the A1 that the last active one kept.
        EXPECT_EQ(call(kLeave, 0x1234), 0x1234u);
        EXPECT_EQ(cpu.a[1], before.a[1]);
        cpu_write8(kState, 0x00);
        cpu.a[1] = 0xB0B0B0;
        call(kEnter, 3);
        EXPECT_EQ(call(kLeave, 0), 0u);
        EXPECT_EQ(cpu.a[1], before.a[1]);
        EXPECT_EQ(cpu.a[7], kStackTop);
    });
}

void StopAsksTheCompanionToEndAndWaits() {
    in_both_modes([&] {
        struct Case {
            const char* name;
            uint32_t event, no_child, status;
            uint32_t result, error, pulses, waits;
            uint8_t flags;
        };
        const Case cases[] = {
            {"the child ends", 9, 0, 0x00010203, 0x0203, 0x55, 1, 1, 0x41},
            {"no child", 9, 1, 0, 0, 0, 1, 1, 0x41},
            {"no event: nothing else", 0xFFFFFFFF, 0, 0, 0xFFFFFFFF, 167, 0, 0, 0x01},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear_script();
            cpu_write8(kState, 0x01);
            cpu_write32(kErrnoCell, 0x55);
            cpu_write32(kEventAnswer, c.event);
            cpu_write32(kWaitNoChild, c.no_child);
            cpu_write32(kWaitStatus, c.status);
            cpu.d[4] = 0x4444;
            cpu.d[5] = 0x5555;
            EXPECT_EQ(call(kStop, 0, 0x1111), c.result);
            EXPECT_EQ(errno_value(), c.error);
            EXPECT_EQ(cpu_read8(kState), c.flags);
            EXPECT_EQ(cpu_read32(kLinkCount), 1u);
            EXPECT_EQ(cpu_read32(kLinkName), kEventName);
            EXPECT_EQ(cpu_read32(kPulseCount), c.pulses);
            EXPECT_EQ(cpu_read32(kWaitCount), c.waits);
            EXPECT_EQ(cpu_read32(kOtherCalls), 0u);
            if (c.pulses) {
                // The event, value 1, every waiter; the stop request already set.
                EXPECT_EQ(cpu_read32(kPulseEvent), 9u);
                EXPECT_EQ(cpu_read16(kPulseFunction + 2), 0x8000u | kEvPulse);
                EXPECT_EQ(cpu_read32(kPulseValue), 1u);
                EXPECT_EQ(cpu_read8(kPulseFlags), 0x41u);
            }
            EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0x1111u);
            EXPECT_EQ(cpu.d[4], 0x4444);
            EXPECT_EQ(cpu.d[5], 0x5555);
        }
    });
}

// ---- Against the interpreter --------------------------------------------------

const Routine kRoutines[] = {
    {"video_service_stop", kStop},
    {"video_service_enter", kEnter},
    {"video_service_leave", kLeave},
};

void state(const Routine&, const Round&, Generator& g) {
    clear_script();
    for (uint32_t a = kState; a < kState + 0x200; a += 4) cpu_write32(a, g.any());
    cpu_write32(kStatePointer, kState);
    cpu_write32(kState + 6, kPathWord + 2 * g.below(8));
    cpu_write32(kEventAnswer, g.below(4) ? g.below(20) : 0xFFFFFFFF);
    cpu_write32(kWaitNoChild, g.below(3) == 0);
    cpu_write32(kWaitStatus, g.any());
    cpu_write32(kErrnoCell, g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "service_brackets",
        .compared = kCompared,
        .kernel = answer,
        .ready = ready,
        .state = state,
        .routines = {std::begin(kRoutines), std::end(kRoutines)},
        .rounds = 16,
        .sweep_rounds = 3,
        .deadline_window = 60,
        .cases = {{"EnterRedirectsOnlyWhileTheServiceSaysSo", EnterRedirectsOnlyWhileTheServiceSaysSo},
                  {"StopAsksTheCompanionToEndAndWaits", StopAsksTheCompanionToEndAndWaits}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace service_brackets_table
}  // namespace differential
