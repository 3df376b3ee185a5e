/*
 * Tests calls from the kernel into guest modules: the init and set-status routines of a driver
 * module, and trap handlers. Host functions play the driver's routines; the dispatch table ties
 * them to guest addresses, and each records in driver_calls the registers it was entered with. A
 * nested call ends when the routine returns to the stub at 0xF00000, whose trap gives control back
 * to the kernel. SetUp has to build the table and the module before install can run init.
 */
#include <vector>

#include "machine/dispatch.h"
#include "tests/os9/io_fixture.h"

namespace {

constexpr uint32_t kDriverModule = 0x110000;
constexpr uint32_t kDriverInit = 0x110058;
constexpr uint32_t kDriverSetstat = 0x110068;

// Until the interpreter runs the stub at 0xF00000, the routines below do
// what its TRAP #0 $F0 does when they return there.
bool return_through_stub = true;

struct DriverCall {
    uint32_t d0, a2, a5, a7, function;
};
std::vector<DriverCall> driver_calls;

// Acts as the routine's RTS: pops the return address and gives it as the next address to run. For
// the stub it makes the trap call itself, passing the address 4 bytes on, past the TRAP
// instruction and its function word.
uint32_t return_from_routine() {
    uint32_t to = cpu_read32(cpu.a[7]);
    cpu.a[7] += 4;
    if (return_through_stub && to == kNatRetStub) return os9_trap0(0xF0, kNatRetStub + 4);
    return to;
}

uint32_t driver_init(uint32_t) {
    // A7 is recorded before the return address is popped, so it shows the stack as it was on
    // entry.
    driver_calls.push_back({static_cast<uint32_t>(cpu.d[0]), cpu.a[2], cpu.a[5], cpu.a[7], 0});
    cpu.d[3] = 0x7777;  // scratch; the caller must not see it
    return return_from_routine();
}

// Answers in the caller's registers: D3 := 0x5555, D0 := the function;
// function 0x4201 fails with 231.
uint32_t driver_setstat(uint32_t) {
    // The register area holds D0 first, four bytes to a register, so D2 is at 8 and its big-endian
    // low word at 10. D3, written below, is at 12.
    uint32_t function = cpu_read16(cpu.a[5] + 8 + 2);
    driver_calls.push_back({static_cast<uint32_t>(cpu.d[0]), cpu.a[2], cpu.a[5], cpu.a[7], function});
    cpu_write32(cpu.a[5] + 12, 0x5555);
    cpu_write32(cpu.a[5], function);
    cpu.flag_c = function == 0x4201;
    cpu.d[1] = function == 0x4201 ? 231 : 0;
    return return_from_routine();
}

const uint32_t init_labels[] = {kDriverInit};
const uint32_t setstat_labels[] = {kDriverSetstat};
const RoutineLabels driver_routines[] = {
    {kDriverInit, driver_init, init_labels, 1},
    {kDriverSetstat, driver_setstat, setstat_labels, 1},
};
// The 2 here and the 1 in each routine entry are array lengths kept by hand; change them together
// with the arrays.
const TranslatedUnit driver_unit = {"driver subroutine module", driver_routines, 2};
const TranslatedUnit* const driver_units[] = {&driver_unit};

struct NestedTest : IoTest {
    int video = -1;
    void SetUp() override {
        IoTest::SetUp();
        dispatch_build_table_from(driver_units, 1);
        driver_calls.clear();
        return_through_stub = true;
        new_running_process();
        make_module(kDriverModule, "drvsub", 0x48);
        // Both offsets count from 0x48, where this table starts: 0x48 + 0x10 gives 0x58 and 0x48 +
        // 0x20 gives 0x68, the low parts of kDriverInit and kDriverSetstat.
        cpu_write16(kDriverModule + 0x48, 0x10);  // init
        cpu_write16(kDriverModule + 0x4A, 0x20);  // set-status
        capture();
        video = open("/vid");
        captured();
    }
    uint32_t install(const char* name) {
        put_text(kName, name);
        // The nested call runs on another stack, so the tests look for this value in A7 again
        // afterwards.
        cpu.a[7] = 0x1F0000;
        cpu.a[6] = 0x148000;
        capture();
        uint32_t error = path_call(0x8E, video, 0x5A, kName);
        captured();
        return error;
    }
};

TEST_F(NestedTest, InstalledModuleRunsItsInitAsANestedCall) {
    cpu.d[3] = 3;
    ASSERT_EQ(install("DrvSub"), 0u);
    EXPECT_TRUE(logged("driver subroutine module 'DrvSub' at 110000 installed (init 110058)")) << log;
    EXPECT_EQ(native_call_state.drvsub_module, kDriverModule);
    ASSERT_EQ(driver_calls.size(), 1u);
    const DriverCall& c = driver_calls[0];
    EXPECT_EQ(c.d0, static_cast<uint32_t>(video));
    EXPECT_EQ(c.a2, kDriverStaticArea);
    EXPECT_EQ(c.a5, kDrvsubRegisterArea);
    // Only the return address lies on the process's system stack, one long below its top; the
    // caller's stack is not used.
    EXPECT_EQ(c.a7, kProcessSystemStack - 4);
    EXPECT_EQ(cpu.d[3], 3);
    EXPECT_EQ(cpu.a[7], 0x1F0000u);
    EXPECT_EQ(native_call_state.nested_depth, 0u);
    EXPECT_EQ(proc_current()->system_depth, 0u);
}

TEST_F(NestedTest, UnknownModuleIsLoggedAndInstallsNothing) {
    // The caller sees success even though no module was found; only the log tells.
    EXPECT_EQ(install("nosuch"), 0u);
    EXPECT_TRUE(logged("SetStat $5A: subroutine module 'nosuch' not found")) << log;
    EXPECT_EQ(native_call_state.drvsub_module, 0u);
    EXPECT_TRUE(driver_calls.empty());
}

TEST_F(NestedTest, FunctionCodesOfTheModuleReachItsSetStatusRoutine) {
    ASSERT_EQ(install("drvsub"), 0u);
    int pointer = open("/ptr");
    struct Case {
        int path;
        uint32_t function;
        bool to_module;
        uint32_t error;
    };
    // 0x4200 and 0x4213 reach the module, while their outer neighbours 0x41FF and 0x4214 fail with
    // 208 and call nothing.
    const Case cases[] = {
        {video, 0x4200, true, 0},     {video, 0x4213, true, 0},   {pointer, 0x4210, true, 0},
        {video, 0x4201, true, 231},   {video, 0x41FF, false, 208}, {video, 0x4214, false, 208},
        {pointer, 0x14200, true, 0},  // only the low word counts
    };
    for (const Case& c : cases) {
        driver_calls.clear();
        cpu.d[3] = 3;
        cpu.d[5] = 0x12345678;
        cpu.a[7] = 0x1F0000;
        cpu.flag_z = 1;
        EXPECT_EQ(path_call(0x8E, c.path, 0x10, kBuffer, c.function), c.error) << std::hex << c.function;
        ASSERT_EQ(driver_calls.size(), c.to_module ? 1u : 0u) << std::hex << c.function;
        EXPECT_EQ(cpu.a[7], 0x1F0000u);
        EXPECT_EQ(cpu.flag_z, 1);
        EXPECT_EQ(cpu.d[5], 0x12345678);
        // Without a call driver_calls is empty, and the checks below read its first entry.
        if (!c.to_module) continue;
        EXPECT_EQ(driver_calls[0].function, c.function & 0xFFFF);
        EXPECT_EQ(driver_calls[0].d0, static_cast<uint32_t>(c.path));
        EXPECT_EQ(cpu.d[3], 0x5555);  // taken back from the register area
        if (c.error == 0) {
            EXPECT_EQ(static_cast<uint32_t>(cpu.d[0]), c.function & 0xFFFF);
        }
    }
}

TEST_F(NestedTest, StubAtF00000EndsTheNestedCallOnTheInterpreter) {
    // driver_init now returns 0xF00000 itself, so the interpreter has to run the stub. A
    // FatalError is caught so that a failure shows its text.
    return_through_stub = false;
    std::string message;
    try {
        install("drvsub");
    } catch (const FatalError& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "");
    EXPECT_EQ(driver_calls.size(), 1u);
    EXPECT_EQ(cpu.a[7], 0x1F0000u);
}

TEST_F(NestedTest, TrapHandlerLinkedWithTLinkSeesItsFrame) {
    make_module(0x112000, "dcsvc", 0x48, 0x100);
    put_text(kName, "dcsvc");
    cpu.a[0] = kName;
    cpu.d[0] = 21;  // only the low 4 bits count: trap 5
    cpu.d[1] = 0;
    capture();
    call(0x21);
    captured();
    ASSERT_EQ(cpu.flag_c, 0);
    EXPECT_EQ(cpu.a[1], 0x112048u);
    EXPECT_TRUE(logged("F$TLink trap #5 -> 'dcsvc' entry 112048")) << log;
    cpu.a[6] = 0x148000;
    cpu.a[7] = 0x1F0000;
    // The handler's frame takes 12 bytes, from the lowest address up: the caller's A6, the
    // function word, the vector number (32 + 5 = 37) and the return address.
    EXPECT_EQ(os9_user_trap(5, 0x0123, 0x100504), 0x112048u);
    EXPECT_EQ(cpu.a[6], proc_current()->trap_a6[5]);
    EXPECT_GE(cpu.a[6], kPoolStart + 0x8000);
    EXPECT_EQ(cpu.a[7], 0x1F0000u - 12);
    EXPECT_EQ(cpu_read32(cpu.a[7]), 0x148000u);
    EXPECT_EQ(cpu_read16(cpu.a[7] + 4), 0x0123u);
    EXPECT_EQ(cpu_read16(cpu.a[7] + 6), 37u);
    EXPECT_EQ(cpu_read32(cpu.a[7] + 8), 0x100504u);
}

TEST_F(NestedTest, TrapWithoutAHandlerIsFatal) {
    make_module(0x112000, "dcsvc", 0x48, 0x100);
    put_text(kName, "dcsvc");
    cpu.a[0] = kName;
    cpu.d[0] = 5;
    capture();
    call(0x21);
    cpu.a[0] = 0;  // unlink again
    call(0x21);
    captured();
    EXPECT_EQ(proc_current()->trap_entry[5], 0u);
    // The second pass drops the current process, so it has to come last. Both must give the same
    // message, whose address is the return address less the 4 bytes of the trap and its function
    // word: 0x100504 becomes 0x100500.
    for (bool with_process : {true, false}) {
        if (!with_process) proc_set_current(nullptr);
        std::string message;
        capture();
        try {
            os9_user_trap(5, 0x0123, 0x100504);
        } catch (const FatalError& e) {
            message = e.what();
        }
        captured();
        EXPECT_EQ(message, "trap #5 (function 123) at 100500 with no trap handler linked");
    }
}

}  // namespace
