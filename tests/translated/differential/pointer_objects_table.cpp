// The pointer objects' methods: their stated results in both modes, and
// random objects against the interpreter. A scripted kernel answers the
// pointer and cursor status calls (failing those a state names) and the
// one-tick sleeps of the wait, and records them in emulated memory. Fitting
// the display runs the real configuration reader: the kernel serves the
// configuration file (its display entry chosen by the state) line by line
// and grants the heap its memory.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"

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
constexpr uint32_t kPoData = 0x0E0000, kPoDataEnd = kPoData + 0x400;
constexpr uint32_t kPoKernel = kPoData + 0x300;
constexpr uint32_t kPoFailing = kPoKernel;       // bit k: status call k fails with 208
constexpr uint32_t kPoStatusCalls = kPoKernel + 4;
constexpr uint32_t kPoSleeps = kPoKernel + 8;
constexpr uint32_t kPoWithdrawAt = kPoKernel + 12;  // the sleep after which the wait request is cleared (0: never)
constexpr uint32_t kPoCallLog = kPoKernel + 16;     // per status call: {D0.w << 16 | D1.w, D2, D3}
// The configuration file: which display entry it holds, the read position
// of the open path, the opens and closes, where the next heap grant goes.
constexpr uint32_t kPoConfig = kPoData + 0x3C0, kPoReadAt = kPoData + 0x3C4, kPoOpens = kPoData + 0x3C8,
                   kPoCloses = kPoData + 0x3CC, kPoNextGrant = kPoData + 0x3D0;
constexpr uint32_t kPoFileName = kPoData + 0x3E0;
constexpr uint32_t kPoConfigPath = 3;
constexpr uint32_t kPoHeap = 0x0E4000, kPoHeapEnd = 0x0F4000;  // what F$SRqMem grants
// The module's data the reader uses: the file's name pointer, the heap's
// cells and the character classes.
constexpr uint32_t kPoFileNameCell = kModuleA6 - 0x6a38, kPoHeapSentinel = kModuleA6 - 0x6a34,
                   kPoCharClasses = kModuleA6 - 0x6a1b;
constexpr uint32_t kPoReaderData = kModuleA6 - 0x6a40, kPoReaderDataEnd = kModuleA6 - 0x6990;
// The display-standard texts the reader searches for (the module's own).
constexpr uint32_t kPatternP1 = 0x11ae5a, kPatternP2 = 0x11ae5e, kPatternP3 = 0x11ae61;

// The display entries (3; entry 8 names no standard, so that a reader taking
// the wrong entry fails): 625 lines (mode 2, 768 x 560), 525 lines with
// "HI" (mode 0, 768 x 480), 525 lines alone (mode 1, 720 x 480), none.
enum Config : uint32_t { k625, k525Hi, k525, kNoStandard, kConfigs };
const char* const kDisplayEntries[kConfigs] = {"3:/vid:PL#2:LI=\"625\":TV:", "3:/vid:PL#2:LI=\"525\":HI:",
                                               "3:/vid:PL#2:LI=\"525\":", "3:/vid:PL#2:LI=\"999\":"};
std::string config_file(uint32_t config) {
    return std::string("0::RV=\"1.1\":\r1:/cd:SP#27:\r2:/ap:AD#27:\r") + kDisplayEntries[config % kConfigs] +
           "\r4:/nvr:SZ#8:\r5:/ptr:CL=\"d\":\r6:CDDRIVE:SK#3:\r8:MONITOR:LI=\"999\":\r";
}

const std::vector<MemoryRange> kPoCompared = {
    {kModuleA6 - 0x8000, kModuleA6 - 0x7f00},
    {kPoReaderData, kPoReaderDataEnd},
    {kStackTop - 0x200, kStackTop},
    {kPoData, kPoDataEnd},
    {kPoHeap, kPoHeapEnd},
    {0, 0x100},  // what the wait reads through an object address of 0
    {kPoObject, kPoObject + 0x100},
};

std::string text_at(uint32_t address) {
    std::string s;
    for (uint8_t c; (c = cpu_read8(address)) != 0 && s.size() < 64; address++) s += static_cast<char>(c);
    return s;
}

// I$Open of the configuration file (any other name is not found), I$ReadLn
// up to and with a carriage return, I$Close, F$SRqMem and F$SRtMem for the
// heap and F$SetSys reads as the system answers them (the tick rate 100 at
// offset 14, else the ticks since the start).
uint32_t file_kernel(uint32_t code, uint32_t next) {
    switch (code) {
        case 0x27:
            if (cpu.d[1] < 0)
                cpu.d[2] = (cpu.d[0] & 0xFFFF) == 14 ? 100 : static_cast<int32_t>(cpu.clock / 40000);
            return os9_ok(next);
        case 0x84: {
            const std::string name = text_at(static_cast<uint32_t>(cpu.a[0]));
            if (name != "/nvr/csd") return os9_fail(E_PathNotFound, next);
            cpu_write32(kPoOpens, cpu_read32(kPoOpens) + 1);
            cpu_write32(kPoReadAt, 0);
            cpu.a[0] += static_cast<int32_t>(name.size());
            cpu.d[0] = static_cast<int32_t>(kPoConfigPath);
            return os9_ok(next);
        }
        case 0x8B: {
            EXPECT_EQ(cpu.d[0] & 0xFFFF, static_cast<int32_t>(kPoConfigPath));
            const std::string file = config_file(cpu_read32(kPoConfig));
            uint32_t at = cpu_read32(kPoReadAt), n = 0;
            if (at >= file.size()) return os9_fail(E_EOF, next);
            const uint32_t limit = static_cast<uint32_t>(cpu.d[1]);
            while (n < limit && at < file.size()) {
                const char c = file[at++];
                cpu_write8(static_cast<uint32_t>(cpu.a[0]) + n++, static_cast<uint8_t>(c));
                if (c == '\r') break;
            }
            cpu_write32(kPoReadAt, at);
            cpu.d[1] = static_cast<int32_t>(n);
            return os9_ok(next);
        }
        case 0x8F:
            cpu_write32(kPoCloses, cpu_read32(kPoCloses) + 1);
            return os9_ok(next);
        case 0x28: {
            const uint32_t size = (static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u;
            const uint32_t grant = cpu_read32(kPoNextGrant);
            if (size == 0 || size > kPoHeapEnd - grant) return os9_fail(207, next);
            cpu.d[0] = static_cast<int32_t>(size);
            cpu.a[2] = static_cast<int32_t>(grant);
            cpu_write32(kPoNextGrant, grant + size);
            return os9_ok(next);
        }
        case 0x29:
            return os9_ok(next);
        default:
            ADD_FAILURE() << "unexpected system call " << code;
            return os9_fail(208, next);
    }
}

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
    return file_kernel(code, next);
}

void put_text(uint32_t address, const std::string& text) {
    cpu_copy_to_memory(address, text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

// The kernel's data empty, the configuration with the 625-line entry, the
// reader's data as the module starts it: the file's name, the heap's
// sentinel linked to itself, the character classes (0x10 white space,
// 0x08 digit, 0x02 upper case, 0x04 lower case).
void clear_data() {
    cpu_fill_memory(kPoData, 0, kPoDataEnd - kPoData);
    cpu_write32(kPoNextGrant, kPoHeap);
    put_text(kPoFileName, "/nvr/csd");
    cpu_fill_memory(kPoReaderData, 0, kPoReaderDataEnd - kPoReaderData);
    cpu_write32(kPoFileNameCell, kPoFileName);
    cpu_write32(kPoHeapSentinel, kPoHeapSentinel);
    for (int c = 0; c < 128; c++) {
        const uint8_t cls = c == ' ' || (c >= 9 && c <= 13) ? 0x10 : c >= '0' && c <= '9' ? 0x08
                            : c >= 'A' && c <= 'Z' ? 0x02 : c >= 'a' && c <= 'z' ? 0x04 : 0;
        cpu_write8(kPoCharClasses + static_cast<uint32_t>(c), cls);
    }
}

// An object with a block of time base 20; no call failing.
void fresh() {
    cpu_fill_memory(kPoObject, 0, 0x100);
    cpu_fill_memory(0, 0, 0x100);
    cpu_write32(kPoErrno, 0);
    clear_data();
    cpu.a[6] = kModuleA6;
    cpu.a[7] = kStackTop;
    cpu.deadline = INT64_MAX;
    cpu_write16(kPoObject + 8, kPoPath);
    cpu_write32(kPoObject + 38, kPoBlock);
    cpu_write32(kPoBlock + 68, 20);  // the time base
}

// The module's display-standard texts, and a fresh object.
bool ready(std::string&) {
    put_text(kPatternP1, "525");
    put_text(kPatternP2, "HI");
    put_text(kPatternP3, "625");
    fresh();
    return true;
}

// The mode of call(): everything on the interpreter, or translated.
bool interpreted = false;

// A call with the kernel's counts cleared.
uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    cpu_write32(kPoStatusCalls, 0);
    cpu_write32(kPoSleeps, 0);
    return call_in_place(entry, interpreted, d0, d1, stack);
}
template <class Body>
void in_both_modes(Body body) {
    differential::in_both_modes(interpreted, body);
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

// The area becomes 0, 0 to the width and height of the display standard
// that the configuration's display entry names; the file is closed again
// after every look-up.
void FitDisplayTakesWidthAndHeightOfTheDisplayMode() {
    in_both_modes([&] {
        struct Case {
            Config config;
            uint32_t right, bottom;
        };
        const Case cases[] = {{k625, 768, 560}, {k525Hi, 768, 480}, {k525, 720, 480}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.config);
            cpu_write32(kPoConfig, c.config);
            cpu_write32(kPoBlock + 28, 0x11111111);
            cpu_write32(kPoBlock + 32, 0x22222222);
            EXPECT_EQ(call(kPoFitDisplay, kPoObject), 0u);
            EXPECT_EQ(cpu_read32(kPoBlock + 28), 0u);
            EXPECT_EQ(cpu_read32(kPoBlock + 32), 0u);
            EXPECT_EQ(cpu_read32(kPoBlock + 36), c.right);
            EXPECT_EQ(cpu_read32(kPoBlock + 40), c.bottom);
            EXPECT_GT(cpu_read32(kPoOpens), 0u);
            EXPECT_EQ(cpu_read32(kPoCloses), cpu_read32(kPoOpens));
        }
        // No display standard: the area stays.
        cpu_write32(kPoConfig, kNoStandard);
        EXPECT_EQ(call(kPoFitDisplay, kPoObject), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2B05u);
        EXPECT_EQ(cpu_read32(kPoBlock + 36), 720u);
        EXPECT_EQ(cpu_read32(kPoBlock + 40), 480u);
        EXPECT_EQ(cpu_read32(kPoCloses), cpu_read32(kPoOpens));
        // No block: the area method refuses, after the configuration was read.
        cpu_write32(kPoConfig, k625);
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
    clear_data();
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
    cpu_write32(kPoConfig, g.below(kConfigs));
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
