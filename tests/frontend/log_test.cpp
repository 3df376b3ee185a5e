#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "disc/disc_builder.h"
#include "base/host.h"
#include "base/log.h"
#include "harness/m68k_harness.h"
#include "harness/scratch_folder.h"
#include "machine/dispatch.h"
#include "machine/memory.h"

namespace {

namespace fs = std::filesystem;

fs::path fresh_folder(const char* name) {
    fs::path folder = test_scratch_root() / "log-test" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The log is a text file: on Windows its lines end in CR LF.
std::string read_log(const fs::path& path) {
    std::string text = test_read_text(path), lines;
    for (size_t i = 0; i < text.size(); i++)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
    return lines;
}

struct LogTest : ::testing::Test {
    fs::path folder = fresh_folder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path log_path = folder / "recomp.log";
    void SetUp() override { log_open(log_path.string()); }
    void TearDown() override {
        log_close();
        log_reset();
    }
};

TEST_F(LogTest, LongLineIsCutTo1023Characters) {
    std::string line(1500, 'x');
    log_message(1, "%s", line.c_str());
    log_close();
    EXPECT_EQ(read_log(log_path), std::string(1023, 'x') + "\n");
}

TEST_F(LogTest, MuteDropsAllButFatalLines) {
    log_state.muted = true;
    log_message(1, "information %d", 1);
    log_message(2, "trace");
    log_message(0, "FATAL: kept");
    log_state.muted = false;
    log_message(1, "after");
    log_close();
    EXPECT_EQ(read_log(log_path), "FATAL: kept\nafter\n");
}

TEST_F(LogTest, MachineTextIsNeverTheFormat) {
    log_state.fatal_handler = [](const std::string& message) { throw HarnessFatal(message); };
    cpu_memory_allocate();
    host_state.saves_folder = folder.string();
    EXPECT_EQ(harness_fatal_message([] { fatal_error("%s", "name %s %n"); }), "name %s %n");
}

TEST_F(LogTest, FatalErrorLogsRegistersStackAndDumpsMemory) {
    cpu_memory_allocate();
    dispatch_build_table();  // the names of the built-in routines, whatever ran before
    std::fill(emulated_memory, emulated_memory + kMemoryBlockSize, 0);
    cpu = CpuState{};
    cpu.pc = 0x101234;
    for (int i = 0; i < 8; i++) {
        cpu.d[i] = 0x11111111 * i;
        cpu.a[i] = 0x100 * i;
    }
    cpu.a[7] = 0x1F0000;
    cpu_write32(0x1F0008, 0x10AEA6);  // in the code range, in no routine: the bytes before a string pool
    cpu_write32(0x1F000C, 0xF00000);
    cpu_write32(0x1F00FC, 0x11D6AF);  // the last long scanned, inside the range
    cpu_write32(0x1F0100, 0x100060);  // one past the scan
    cpu_write8(0x123456, 0xA5);
    host_state.saves_folder = folder.string();
    log_state.fatal_handler = [](const std::string& message) { throw HarnessFatal(message); };

    EXPECT_EQ(harness_fatal_message([] { fatal_error("broken at %06x", 0x101234); }), "broken at 101234");
    log_close();

    EXPECT_EQ(read_log(log_path),
              "FATAL: broken at 101234\n"
              "  emulated memory written to " + (folder / "ramdump.bin").string() + "\n"
              "  pc=101234 d=00000000 11111111 22222222 33333333 44444444 55555555 66666666 77777777\n"
              "  a=00000000 00000100 00000200 00000300 00000400 00000500 00000600 001f0000\n"
              "  stack+008: 10aea6 (?)\n"
              "  stack+0fc: 11d6af (exit_cleanup_second)\n");
    std::string dump = test_read_text(folder / "ramdump.bin");
    ASSERT_EQ(dump.size(), 16777216u);
    EXPECT_EQ(static_cast<uint8_t>(dump[0x123456]), 0xA5);
    EXPECT_EQ(static_cast<uint8_t>(dump[0x1F000B]), 0xA6);
}

// The real exit path, in a child process. Windows death tests re-run the test
// binary; under Wine that works, but it is slow, so they are kept few.
TEST(FatalExit, ExitsWithStatus1AndWritesTheDump) {
    fs::path folder = fresh_folder("exit");
    EXPECT_EXIT(
        {
            host_state.headless = true;
            host_state.saves_folder = folder.string();
            log_state.fatal_handler = nullptr;
            cpu_memory_allocate();
            fatal_error("stop %d", 42);
        },
        ::testing::ExitedWithCode(1), "FATAL: stop 42");
    EXPECT_EQ(fs::file_size(folder / "ramdump.bin"), 16777216u);
}

TEST(FatalExit, BeforeMemoryExistsExitsWithoutDump) {
    fs::path folder = fresh_folder("early");
    EXPECT_EXIT(
        {
            host_state.headless = true;
            host_state.saves_folder = folder.string();
            log_state.fatal_handler = nullptr;
            emulated_memory = nullptr;  // as at start-up, before the allocation
            fatal_error("no disc image at %s", "x.cue");
        },
        ::testing::ExitedWithCode(1), "FATAL: no disc image at x.cue");
    EXPECT_FALSE(fs::exists(folder / "ramdump.bin"));
}

// Once the memory exists, a fatal error of start-up writes the dump and says
// where, but shows no registers: the emulated program never ran.
TEST_F(LogTest, FatalErrorAtStartUpNamesTheDumpWithoutRegisters) {
    cpu_memory_allocate();
    host_state.saves_folder = folder.string();
    host_state.starting_up = true;
    log_state.fatal_handler = [](const std::string& message) { throw HarnessFatal(message); };
    EXPECT_EQ(harness_fatal_message([] { fatal_error("no module"); }), "no module");
    host_state.starting_up = false;
    log_close();
    EXPECT_EQ(read_log(log_path),
              "FATAL: no module\n  emulated memory written to " + (folder / "ramdump.bin").string() + "\n");
    EXPECT_EQ(fs::file_size(folder / "ramdump.bin"), 16777216u);
}

}  // namespace
