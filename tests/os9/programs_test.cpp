// Small 68k programs assembled from tests/data/os9 and run as processes on the
// interpreter, through the real scheduler, slices, system calls and deadline
// work; what they observe is written to a results area the tests read.
#include <string>
#include <vector>

#include "harness/m68k_assemble.h"
#include "kernel_fixture.h"
#include "machine/dispatch.h"
#include "machine/hooks.h"

namespace {

constexpr uint32_t kResults = 0x13F000;  // RESULTS in module.inc

// A program's source: the shared header, then the file's modules.
std::string program_source(const std::string& path) {
    return m68k_read_source(std::string(TEST_DATA_DIR) + "/os9/module.inc") + m68k_read_source(path);
}

// Each program is loaded where the pool's first block lies.
[[maybe_unused]] const bool kProgramSourcesDeclared = m68k_declare_sources([] {
    std::vector<M68kSource> sources;
    for (const std::string& path : m68k_source_files(std::string(TEST_DATA_DIR) + "/os9"))
        sources.push_back({program_source(path), kPoolStart});
    return sources;
});

struct ProgramTest : KernelTest {
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
        KernelTest::SetUp();
        dispatch_build_table();
    }

    // Assembles the file's modules into a block taken from the pool, as if
    // loaded, and enters them in the module directory.
    void load(const char* file) {
        const std::string source = program_source(std::string(TEST_DATA_DIR) + "/os9/" + file);
        ASSERT_GT(source.size(), 100u) << file;
        uint32_t base = mem_alloc(0x1000);
        ASSERT_EQ(base, kPoolStart);
        std::vector<uint8_t> code;
        std::string error;
        ASSERT_TRUE(m68k_assemble(source, base, code, error)) << error;
        ASSERT_LE(code.size(), 0x1000u);
        cpu_copy_to_memory(base, code.data(), static_cast<uint32_t>(code.size()));
        testing::internal::CaptureStderr();  // the directory logs each module
        ModuleDirEntry* first = module_register_block(base, static_cast<uint32_t>(code.size()));
        testing::internal::GetCapturedStderr();
        ASSERT_NE(first, nullptr);
    }

    // Starts the named module as the main program (pid 1) and runs slices
    // until it exits; returns its exit status, or -1 if it never exits.
    int run_main(const char* name, int max_slices = 1000) {
        ModuleDirEntry* module = module_find(name);
        if (!module) {
            ADD_FAILURE() << "no module " << name;
            return -1;
        }
        ProcessDescriptor* main = proc_alloc(0, 128);
        proc_setup_memory(main, module->address, 0, 0, 0, 3);
        testing::internal::CaptureStderr();
        int status = -1;
        try {
            for (int i = 0; i < max_slices; i++) proc_run_slice();
        } catch (const HostExit& exit) {
            status = exit.status;
        }
        log_text = testing::internal::GetCapturedStderr();
        return status;
    }

    static uint32_t result(uint32_t offset) { return cpu_read32(kResults + offset); }
    std::string log_text;
};

TEST_F(ProgramTest, ForkedChildrenExitAndWaitReturnsTheirIdsAndStatus) {
    load("fork_wait.s");
    ASSERT_EQ(run_main("forkwait"), 0) << log_text;
    const struct {
        const char* what;
        uint32_t offset, expected;
    } cases[] = {
        // The first child, at the parent's priority, runs only once the
        // parent blocks in F$Wait.
        {"first child's pid", 0x00, 2},
        {"parent goes on after the fork", 0x04, 1},
        {"first child runs", 0x44, 2},
        {"first child's pid seen by the child", 0x40, 2},
        {"F$Wait pid", 0x08, 2},
        {"F$Wait status", 0x0C, 0x102},
        {"parent after F$Wait", 0x10, 3},
        // The second, at priority 200, takes over right after F$Fork.
        {"second child's pid", 0x14, 3},
        {"second child runs first", 0x54, 4},
        {"parent after the second fork", 0x18, 5},
        {"F$Wait pid of the dead child", 0x1C, 3},
        {"F$Wait status of the dead child", 0x20, 0x103},
        {"parent after the second F$Wait", 0x24, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(result(c.offset), c.expected) << c.what;
    EXPECT_EQ(cpu_read8(kResults + 0x28), 0xFF) << "third F$Wait fails";
    EXPECT_EQ(cpu_read16(kResults + 0x2A), 226) << "no children";
    EXPECT_NE(log_text.find("F$Wait: child pid 2 exited (258)"), std::string::npos) << log_text;
    // Both children's slots are free again and their data areas returned.
    for (const ProcessDescriptor& p : proc_state.table) {
        if (p.in_use) {
            EXPECT_EQ(p.pid, 1u);
        }
    }
}

TEST_F(ProgramTest, BackToBackSignalsAreDeliveredOneAfterTheOther) {
    load("signals.s");
    ASSERT_EQ(run_main("signals"), 0) << log_text;
    uint32_t a7 = result(0x00), a6 = result(0x04), intercept_a6 = result(0x08);
    ASSERT_NE(a6, intercept_a6);
    const struct {
        uint32_t signal, step;
    } deliveries[] = {{100, 2}, {101, 3}};
    uint32_t at = 0x40;
    for (const auto& d : deliveries) {
        SCOPED_TRACE(d.signal);
        EXPECT_EQ(result(at), d.signal);
        EXPECT_EQ(result(at + 4), a7 - 80) << "the routine runs 80 bytes below the interrupted stack";
        EXPECT_EQ(result(at + 8), intercept_a6);
        EXPECT_EQ(result(at + 12), d.step);
        at += 16;
    }
    EXPECT_EQ(result(at), 0u) << "no third delivery";
    EXPECT_EQ(result(0x0C), 1u) << "the main program went on after the fork, before any delivery";
    // The second delivery came before the interrupted code ran on.
    EXPECT_EQ(result(0x10), 4u);
    // F$RTE brought the interrupted state back: F$Sleep's result, D1, A6.
    EXPECT_EQ(result(0x14), 0u);
    EXPECT_EQ(result(0x18), 0x12345678u);
    EXPECT_EQ(result(0x1C), a6);
    EXPECT_EQ(cpu_read8(kResults + 0x20), 0) << "carry clear";
}

TEST_F(ProgramTest, SignalAllReleasesEventWaitersInWaitOrder) {
    load("events.s");
    ASSERT_EQ(run_main("events"), 0) << log_text;
    EXPECT_EQ(result(0x00), 0x20001u) << "the first event after line_event";
    // Waiting order A, B, C; the value becomes 1: B (range 1..1) before C
    // (1..3); then 2: A (2..5), waiting longer than C; then 3: C.
    const struct {
        const char* waiter;
        uint32_t offset, released_at;
    } cases[] = {{"A", 0x10, 2}, {"B", 0x14, 1}, {"C", 0x18, 3}};
    for (const auto& c : cases) EXPECT_EQ(result(c.offset), c.released_at) << c.waiter;
    EXPECT_EQ(result(0x04), 4u) << "one signal increment and three wait increments";
}

// The clock at each F$Alarm and F$RTE the program makes, seen from the trap
// entry; the calls themselves go on to the kernel.
std::vector<std::pair<uint32_t, int64_t>> calls_seen;
uint32_t watch_calls(uint32_t code, uint32_t next) {
    if (code == 0x56 || code == 0x1E) calls_seen.push_back({code, cpu.clock});
    return os9_trap0(code, next);
}

TEST_F(ProgramTest, CyclicAlarmSignalsAtItsPeriod) {
    load("alarm.s");
    calls_seen.clear();
    machine_trap0 = watch_calls;
    ASSERT_EQ(run_main("alarms"), 0) << log_text;
    EXPECT_EQ(result(0x04), 3u);
    EXPECT_EQ(result(0x08), 0u);
    ASSERT_EQ(calls_seen.size(), 5u);  // set, three returns from the routine, delete
    EXPECT_EQ(calls_seen[0].first, 0x56u);
    EXPECT_EQ(calls_seen[4].first, 0x56u);
    // The program sleeps between firings, so the idle scheduler moves the
    // clock exactly to each due time: every delivery takes the same path.
    const int64_t period = 10 * 40000;
    int64_t first = calls_seen[1].second - calls_seen[0].second;
    EXPECT_GE(first, period);
    EXPECT_LT(first, period + 20);
    for (int i = 2; i <= 3; i++) {
        EXPECT_EQ(calls_seen[i].first, 0x1Eu);
        EXPECT_EQ(calls_seen[i].second - calls_seen[i - 1].second, period) << i;
    }
    for (const AlarmRecord& alarm : alarm_state.table) EXPECT_EQ(alarm.active, 0u);
}

}  // namespace
