// The display service's end and the brackets around display-control
// writes: stated results in both modes, and random service states against
// the interpreter.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/display_library_standins.h"

namespace differential {
namespace service_brackets_table {
namespace {

namespace dl = display_library_standins;

constexpr uint32_t kStop = 0x11977e, kEnter = 0x1197f4, kLeave = 0x119814;
constexpr uint32_t kState = 0x21000;     // TrapServiceState
constexpr uint32_t kPathWord = 0x21100;  // the service's path word
constexpr uint32_t kStatePointer = dl::kA6 - 0x6c52;  // data+0x13AE
constexpr uint32_t kEventName = 0x1197e2;

const std::vector<MemoryRange> kCompared = {
    {dl::kA6 - 0x8000, dl::kA6 - 0x7f00},
    {dl::kA6 - 0x6cc0, dl::kA6 - 0x6c40},
    {kStackTop - 0x200, kStackTop},
    {dl::kData, dl::kDataEnd},
    {kState, kState + 0x200},
};

void fresh() {
    dl::clear_data();
    cpu_fill_memory(kState, 0, 0x200);
    cpu.a[6] = dl::kA6;
    cpu.a[7] = kStackTop;
    cpu.deadline = INT64_MAX;
    cpu_write32(kStatePointer, kState);
    cpu_write32(kState + 6, kPathWord);
    cpu_write16(kPathWord, 0x0017);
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

void EnterRedirectsOnlyWhileTheServiceSaysSo() {
    dl::in_both_modes([&] {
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
    dl::in_both_modes([&] {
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
            dl::clear_data();
            cpu_write8(kState, 0x01);
            cpu_write32(dl::kErrno, 0x55);
            cpu_write32(dl::kEventAnswer, c.event);
            cpu_write32(dl::kWaitNoChild, c.no_child);
            cpu_write32(dl::kWaitStatus, c.status);
            cpu.d[4] = 0x4444;
            cpu.d[5] = 0x5555;
            EXPECT_EQ(call(kStop, 0, 0x1111), c.result);
            EXPECT_EQ(errno_value(), c.error);
            EXPECT_EQ(cpu_read8(kState), c.flags);
            EXPECT_EQ(cpu_read32(dl::kEventLog + 4), kEventName);
            EXPECT_EQ(cpu_read32(dl::kEventLog + 8), c.pulses);
            EXPECT_EQ(cpu_read32(dl::kWaitCount), c.waits);
            if (c.pulses) {
                // The event, value 1, every waiter; the stop request already set.
                EXPECT_EQ(cpu_read32(dl::kEventLog + 12), 9u);
                EXPECT_EQ(cpu_read32(dl::kEventLog + 16), 1u);
                EXPECT_EQ(cpu_read32(dl::kEventLog + 20), 0x8000u);
                EXPECT_EQ(cpu_read8(dl::kEventLog + 27), 0x41u);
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
    dl::clear_data();
    for (uint32_t a = kState; a < kState + 0x200; a += 4) cpu_write32(a, g.any());
    cpu_write32(kStatePointer, kState);
    cpu_write32(kState + 6, kPathWord + 2 * g.below(8));
    cpu_write32(dl::kEventAnswer, g.below(4) ? g.below(20) : 0xFFFFFFFF);
    cpu_write32(dl::kWaitNoChild, g.below(3) == 0);
    cpu_write32(dl::kWaitStatus, g.any());
    cpu_write32(dl::kErrno, g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "service_brackets",
        .compared = kCompared,
        .kernel = dl::kernel,
        .kernel_reset = dl::install_user_trap,
        .ready = ready,
        .done = dl::forget,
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
