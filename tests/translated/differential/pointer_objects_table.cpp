// The pointer objects' methods: their stated results in both modes, and
// random objects against the interpreter. A scripted kernel answers the
// pointer and cursor status calls (failing those a state names) and the
// one-tick sleeps of the wait, and records them in emulated memory.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/service_standins.h"

namespace differential {
namespace pointer_objects_table {
namespace {

constexpr uint32_t kPoErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kPoObject = 0x20000;
constexpr uint32_t kPoBlock = kPoObject + 78;  // where the builder puts the block
constexpr uint16_t kPoPath = 5;

constexpr uint32_t kPoSetCallbacks = 0x119e0a, kPoSetPosition = 0x119e5c, kPoFitDisplay = 0x119ec2,
                   kPoSetArea = 0x119f1e, kPoShowCursor = 0x119f68, kPoRecentre = 0x119f9e, kPoWait = 0x119fee;

// The scripted kernel's state and its record of status calls.
constexpr uint32_t kPoKernel = service_standins::kData + 0x300;
constexpr uint32_t kPoFailing = kPoKernel;       // bit k: status call k fails with 208
constexpr uint32_t kPoStatusCalls = kPoKernel + 4;
constexpr uint32_t kPoSleeps = kPoKernel + 8;
constexpr uint32_t kPoWithdrawAt = kPoKernel + 12;  // the sleep after which the wait request is cleared (0: never)
constexpr uint32_t kPoCallLog = kPoKernel + 16;     // per status call: {D0.w << 16 | D1.w, D2, D3}

const std::vector<MemoryRange> kPoCompared = {
    {kModuleA6 - 0x8000, kModuleA6 - 0x7f00},
    {kStackTop - 0x200, kStackTop},
    {service_standins::kData, service_standins::kDataEnd},
    {0, 0x100},  // what the wait reads through an object address of 0
    {kPoObject, kPoObject + 0x100},
};

uint32_t pointer_kernel(uint32_t code, uint32_t next) {
    if (code == 0x8E) {  // I$SetStt
        const uint32_t k = cpu_read32(kPoStatusCalls);
        cpu_write32(kPoStatusCalls, k + 1);
        if (k < 4) {
            const uint32_t at = kPoCallLog + 12 * k;
            cpu_write32(at, static_cast<uint32_t>(cpu.d[0]) << 16 | static_cast<uint16_t>(cpu.d[1]));
            cpu_write32(at + 4, static_cast<uint32_t>(cpu.d[2]));
            cpu_write32(at + 8, static_cast<uint32_t>(cpu.d[3]));
        }
        return (cpu_read32(kPoFailing) >> k) & 1 ? os9_fail(208, next) : os9_ok(next);
    }
    if (code == 0x0A) {  // F$Sleep
        EXPECT_EQ(cpu.d[0], 1);
        const uint32_t sleeps = cpu_read32(kPoSleeps) + 1;
        cpu_write32(kPoSleeps, sleeps);
        if (sleeps == cpu_read32(kPoWithdrawAt)) cpu_write8(kPoBlock + 1, cpu_read8(kPoBlock + 1) & ~0x20);
        cpu.d[0] = 0;
        return os9_ok(next);
    }
    ADD_FAILURE() << "unexpected system call " << code;
    return next;
}

// An object with a block of time base 20; no call failing.
void fresh() {
    cpu_fill_memory(kPoObject, 0, 0x100);
    cpu_fill_memory(0, 0, 0x100);
    cpu_write32(kPoErrno, 0);
    service_standins::clear_data();
    cpu.a[6] = kModuleA6;
    cpu.a[7] = kStackTop;
    cpu.deadline = INT64_MAX;
    cpu_write16(kPoObject + 8, kPoPath);
    cpu_write32(kPoObject + 38, kPoBlock);
    cpu_write32(kPoBlock + 68, 20);  // the time base
}

// The stand-ins in place, and a fresh object.
bool ready(std::string& error) {
    if (!service_standins::place(error)) return false;
    fresh();
    return true;
}

// A call with the kernel's counts cleared.
uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    cpu_write32(kPoStatusCalls, 0);
    cpu_write32(kPoSleeps, 0);
    return service_standins::call(entry, d0, d1, stack);
}
template <class Body>
void in_both_modes(Body body) {
    service_standins::in_both_modes(body);
}
uint32_t errno_value() { return cpu_read32(kPoErrno); }
uint32_t status_calls() { return cpu_read32(kPoStatusCalls); }
// Status call k as the kernel saw it: path << 16 | code, function, D3.
std::vector<uint32_t> status_call(uint32_t k) {
    const uint32_t at = kPoCallLog + 12 * k;
    return {cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8)};
}

void AreaIsStoredInArgumentOrderUnderTheBusyBit() {
    in_both_modes([&] {
        cpu_write8(kPoBlock, 0x81);
        EXPECT_EQ(call(kPoSetArea, kPoObject, 68, {48, 700, 430}), 0u);
        for (uint32_t i = 0; i < 4; i++)
            EXPECT_EQ(cpu_read32(kPoBlock + 28 + 4 * i), (std::vector<uint32_t>{68, 48, 700, 430}[i]));
        EXPECT_EQ(cpu_read8(kPoBlock), 0x01u);  // busy cleared, the other bits kept
        // Without a block: refused before anything is written.
        cpu_write32(kPoObject + 38, 0);
        cpu_write32(kPoErrno, 0);
        EXPECT_EQ(call(kPoSetArea, kPoObject, 1, {2, 3, 4}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
        EXPECT_EQ(cpu_read32(kPoBlock + 28), 68u);
        EXPECT_EQ(cpu_read32(28), 0u);
    });
}

void PositionMovesThePointerThenTheCursor() {
    in_both_modes([&] {
        struct Case {
            const char* name;
            uint32_t failing;    // status calls that fail
            uint32_t result;
            uint32_t calls;
            uint32_t error;      // errno afterwards
        };
        const Case cases[] = {
            {"both calls work", 0, 0, 2, 0},
            {"the cursor call fails", 2, 0xFFFFFFFF, 2, 0xFFFF00D0},  // D1 whole: the x's upper word
            {"the pointer call fails: no cursor call, and the failure is reported", 1, 0xFFFFFFFF, 1, 0xFFFF00D0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            cpu_write32(kPoFailing, c.failing);
            cpu_write32(kPoErrno, 0);
            cpu_write8(kPoBlock, 0x20);
            EXPECT_EQ(call(kPoSetPosition, kPoObject, static_cast<uint32_t>(-3), {0x12345}), c.result);
            EXPECT_EQ(status_calls(), c.calls);
            EXPECT_EQ(status_call(0), (std::vector<uint32_t>{uint32_t{kPoPath} << 16 | 0x59, 3, 0xFFFD2345}));
            if (c.calls > 1) {
                EXPECT_EQ(status_call(1), (std::vector<uint32_t>{uint32_t{kPoPath} << 16 | 0x52, 0, 0xFFFD2345}));
            }
            EXPECT_EQ(errno_value(), c.error);
            EXPECT_EQ(cpu_read8(kPoBlock), 0x20u);  // busy cleared on every path
        }
        cpu_write32(kPoObject + 38, 0);
        EXPECT_EQ(call(kPoSetPosition, kPoObject, 1, {2}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
        EXPECT_EQ(status_calls(), 0u);
    });
}

void RecentreWaitsThenPutsThePointerOnePixelLeft() {
    in_both_modes([&] {
        cpu_write16(kPoBlock + 22, 100);
        cpu_write16(kPoBlock + 24, 50);
        cpu_write32(kPoBlock + 68, 1);
        cpu_write8(kPoBlock, 0x80);  // set by the caller beforehand
        for (uint32_t failing : {0u, 1u}) {
            cpu_write32(kPoFailing, failing);
            EXPECT_EQ(call(kPoRecentre, kPoObject), 0u);
            EXPECT_EQ(cpu_read32(kPoSleeps), 16u);
            EXPECT_EQ(status_call(0), (std::vector<uint32_t>{uint32_t{kPoPath} << 16 | 0x59, 3, 99u << 16 | 50}));
            EXPECT_EQ(cpu_read8(kPoBlock), 0u);
        }
        cpu_write32(kPoObject + 38, 0);
        EXPECT_EQ(call(kPoRecentre, kPoObject), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

void WaitSleepsSixteenTicksPerTimeBaseWhileTheRequestStands() {
    in_both_modes([&] {
        struct Case {
            int32_t time_base;
            uint32_t withdraw_at, result, sleeps;
        };
        const Case cases[] = {
            {3, 0, 0, 48}, {0, 0, 0, 0}, {-2, 0, 0, 0}, {3, 5, 0xFFFFFFFF, 5}, {1, 16, 0xFFFFFFFF, 16}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.time_base);
            cpu_write32(kPoBlock + 68, static_cast<uint32_t>(c.time_base));
            cpu_write32(kPoWithdrawAt, c.withdraw_at);
            cpu_write8(kPoBlock + 1, 0);
            cpu_write32(kPoErrno, 0x1234);
            EXPECT_EQ(call(kPoWait, kPoObject), c.result);
            EXPECT_EQ(cpu_read32(kPoSleeps), c.sleeps);
            EXPECT_EQ(cpu_read8(kPoBlock + 1), c.withdraw_at ? 0u : 0x20u);
            EXPECT_EQ(errno_value(), 0x1234u);
        }
        cpu_write32(kPoWithdrawAt, 0);
        for (uint32_t object : {0u, kPoObject}) {
            if (object) cpu_write32(kPoObject + 38, 0);
            EXPECT_EQ(call(kPoWait, object), 0xFFFFFFFFu);
            EXPECT_EQ(errno_value(), 0x2A01u);
            EXPECT_EQ(cpu_read32(kPoSleeps), 0u);
        }
    });
}

void CallbacksAndTheirPeriod() {
    in_both_modes([&] {
        struct Case {
            uint8_t flags;
            uint32_t period;
            uint8_t flags_after;
            uint32_t stored;
        };
        const Case cases[] = {{0x01, 2400, 0x11, 1200}, {0x00, 2400, 0x00, 1200}, {0x01, 0, 0x11, 0}};
        for (const Case& c : cases) {
            cpu_write8(kPoBlock, c.flags);
            cpu_write8(kPoBlock + 7, 0x01);
            EXPECT_EQ(call(kPoSetCallbacks, kPoObject, 0x108166, {0x10818C, 0, c.period}), 0u);
            EXPECT_EQ(cpu_read32(kPoBlock + 72), 0x108166u);
            EXPECT_EQ(cpu_read32(kPoBlock + 76), 0x10818Cu);
            EXPECT_EQ(cpu_read32(kPoBlock + 80), 0u);
            EXPECT_EQ(cpu_read32(kPoBlock + 84), c.stored);
            EXPECT_EQ(cpu_read8(kPoBlock), c.flags_after);
            EXPECT_EQ(cpu_read8(kPoBlock + 7), 0x11u);
        }
    });
}

void FitDisplayTakesWidthAndHeightOfTheDisplayMode() {
    in_both_modes([&] {
        struct Case {
            uint16_t width, height;
            int32_t right, bottom;
        };
        const Case cases[] = {
            {768, 560, 768, 560}, {768, 480, 768, 480}, {720, 480, 720, 480}, {0xFFFF, 0x8000, -1, -32768}};
        for (const Case& c : cases) {
            cpu_write32(service_standins::kDisplayWords, 0x00010032);
            cpu_write16(service_standins::kDisplayWords + 4, c.width);
            cpu_write16(service_standins::kDisplayWords + 6, c.height);
            EXPECT_EQ(call(kPoFitDisplay, kPoObject), 0u);
            EXPECT_EQ(cpu_read32(kPoBlock + 28), 0u);
            EXPECT_EQ(cpu_read32(kPoBlock + 32), 0u);
            EXPECT_EQ(cpu_read32(kPoBlock + 36), static_cast<uint32_t>(c.right));
            EXPECT_EQ(cpu_read32(kPoBlock + 40), static_cast<uint32_t>(c.bottom));
        }
        // No display standard: the area stays.
        cpu_write32(service_standins::kDisplayFails, 1);
        EXPECT_EQ(call(kPoFitDisplay, kPoObject), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2B05u);
        EXPECT_EQ(cpu_read32(kPoBlock + 40), static_cast<uint32_t>(-32768));
        // No block: the area method refuses, after the configuration was read.
        cpu_write32(service_standins::kDisplayFails, 0);
        cpu_write32(kPoObject + 38, 0);
        EXPECT_EQ(call(kPoFitDisplay, kPoObject), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

void ShowCursorClearsHiddenAndAnswersWithTheBinding() {
    in_both_modes([&] {
        for (uint32_t failing : {0u, 1u}) {
            cpu_write8(kPoBlock, 0xA1);
            cpu_write32(kPoFailing, failing);
            EXPECT_EQ(call(kPoShowCursor, kPoObject), failing ? 0xFFFFFFFFu : 0u);
            EXPECT_EQ(status_call(0)[0], uint32_t{kPoPath} << 16 | 0x52);
            EXPECT_EQ(status_call(0)[1], 1u);
            EXPECT_EQ(cpu_read8(kPoBlock), 0x81u);
        }
        cpu_write32(kPoObject + 38, 0);
        EXPECT_EQ(call(kPoShowCursor, kPoObject), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

// ---- Against the interpreter --------------------------------------------------

const Routine kPoPointerRoutines[] = {
    {"pointer_object_set_callbacks", kPoSetCallbacks}, {"pointer_object_set_position", kPoSetPosition},
    {"pointer_object_fit_display", kPoFitDisplay},     {"pointer_object_set_area", kPoSetArea},
    {"pointer_object_show_cursor", kPoShowCursor},     {"pointer_object_recentre", kPoRecentre},
    {"pointer_object_wait", kPoWait},
};

// Random objects, blocks and kernel answers, the arguments the method takes.
void state(const Routine& routine, const Round&, Generator& g) {
    const uint32_t entry = routine.entry;
    service_standins::clear_data();
    for (uint32_t a = kPoObject; a < kPoObject + 0x100; a += 4) cpu_write32(a, g.any());
    cpu_fill_memory(0, 0, 0x100);
    cpu_write16(kPoObject + 8, static_cast<uint16_t>(g.below(2) ? g.below(32) : g.any()));
    // set_callbacks tests no block and divides by the time base (the game
    // always has both); the others refuse a missing block.
    cpu_write32(kPoObject + 38, g.below(5) || entry == kPoSetCallbacks ? kPoBlock : 0);
    const int32_t time_bases[] = {1, 2, 0, -1, static_cast<int32_t>(1 + g.below(100))};
    cpu_write32(kPoBlock + 68, static_cast<uint32_t>(time_bases[entry == kPoWait || entry == kPoRecentre ? g.below(4)
                                                                                                   : 4]));
    cpu_write32(kPoFailing, g.below(4));
    cpu_write32(kPoWithdrawAt, g.below(3) ? 0 : 1 + g.below(20));
    cpu_write32(service_standins::kDisplayFails, g.below(4) == 0);
    cpu_write32(service_standins::kDisplayWords, g.any());
    cpu_write32(service_standins::kDisplayWords + 4, g.any());
    cpu_write32(kPoErrno, g.any());
    for (int i = 0; i < 4; i++) g.push(g.below(2) ? g.below(800) : g.any());
    cpu.d[0] = static_cast<int32_t>(entry == kPoWait && g.below(6) == 0 ? 0 : kPoObject);
}

void pointer_reset_counts() {
    cpu_write32(kPoStatusCalls, 0);
    cpu_write32(kPoSleeps, 0);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "pointer_objects",
        .compared = kPoCompared,
        .kernel = pointer_kernel,
        .kernel_reset = pointer_reset_counts,
        .ready = ready,
        .state = state,
        .routines = {std::begin(kPoPointerRoutines), std::end(kPoPointerRoutines)},
        .rounds = 16,
        .sweep_rounds = 4,
        .deadline_window = 60,
        .cases = {{"AreaIsStoredInArgumentOrderUnderTheBusyBit", AreaIsStoredInArgumentOrderUnderTheBusyBit},
                  {"PositionMovesThePointerThenTheCursor", PositionMovesThePointerThenTheCursor},
                  {"RecentreWaitsThenPutsThePointerOnePixelLeft", RecentreWaitsThenPutsThePointerOnePixelLeft},
                  {"WaitSleepsSixteenTicksPerTimeBaseWhileTheRequestStands",
                   WaitSleepsSixteenTicksPerTimeBaseWhileTheRequestStands},
                  {"CallbacksAndTheirPeriod", CallbacksAndTheirPeriod},
                  {"FitDisplayTakesWidthAndHeightOfTheDisplayMode", FitDisplayTakesWidthAndHeightOfTheDisplayMode},
                  {"ShowCursorClearsHiddenAndAnswersWithTheBinding", ShowCursorClearsHiddenAndAnswersWithTheBinding}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace pointer_objects_table
}  // namespace differential
