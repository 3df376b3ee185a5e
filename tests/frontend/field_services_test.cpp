/*
 * Runs whole fields through front_field and checks the work done with them: the memory watch, the
 * RAM and picture dumps, the frame limit and the defaults for run-ahead and interpolation. Each
 * test sets its options, runs fields, then looks at the log, the saves folder or the resolved
 * options. The fixture puts the global machine state in order before the first field.
 */
#include <cstdint>
#include <cstring>
#include <string>

#include "frontend/field_pacing.h"
#include "frontend/field_services.h"
#include "frontend/frontend_fixture.h"
#include "frontend/hooks.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/boot.h"
#include "os9/clock.h"
#include "os9/device.h"
#include "os9/memory_pool.h"

namespace {

constexpr uint32_t kWatched = 0x1234;

class FieldServicesTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // A machine as at start, whatever tests ran before in this process:
        // run-ahead saves and restores it, and a restore refuses a machine
        // whose clock, timers and devices do not fit together. The RAM dumps
        // end at the pool's high water.
        cpu_memory_allocate();
        std::memset(&cpu, 0, sizeof cpu);
        kernel_reset();
        front_register_devices();
        device_reset_all();
        timer_init();
        front_field_services_reset();
        present_pacing_reset();
        host_state.headless = true;
        fs::create_directories(host_state.saves_folder);
        log_open(log_path().string());
    }
    void TearDown() override {
        front_field_services_reset();
        present_pacing_reset();
        FrontendTest::TearDown();
    }
    fs::path log_path() const { return fs::path(host_state.saves_folder) / "recomp.log"; }
    // Closes the log before reading it, so a test calls this after its last field.
    std::string log_text() {
        log_close();
        return read_log(log_path());
    }
};

TEST_F(FieldServicesTest, WatchReportsTheFirstFieldAndThenEachChange) {
    command_line.watch_address = kWatched;
    cpu_write8(kWatched, 0x42);
    // Field 1 reports the value against a starting ff, and fields 2 and 3 see no change. The write
    // below is reported at field 4, and field 5 is silent again.
    for (int i = 0; i < 3; i++) front_field();
    cpu_write8(kWatched, 0x43);
    front_field();
    front_field();
    EXPECT_EQ(log_text(), "watch 001234: ff -> 42 at field 1\nwatch 001234: 42 -> 43 at field 4\n");
}

TEST_F(FieldServicesTest, RamdumpWritesTheUsedMemoryEveryNthField) {
    command_line.ramdump_every = 2;
    // Set by hand to a value that is easy to recognise: each dump's size must equal it exactly.
    mem_pool_state.high_water = 0x140100;
    for (int i = 0; i < 5; i++) front_field();
    const fs::path saves(host_state.saves_folder);
    for (const char* name : {"ram_000002.bin", "ram_000004.bin"}) {
        ASSERT_TRUE(fs::exists(saves / name)) << name;
        EXPECT_EQ(fs::file_size(saves / name), 0x140100u) << name;
    }
    for (const char* name : {"ram_000001.bin", "ram_000003.bin", "ram_000005.bin"})
        EXPECT_FALSE(fs::exists(saves / name)) << name;
}

TEST_F(FieldServicesTest, FramesEndsTheRunAfterTheFieldsDumpAndPacesByTheVirtualClock) {
    command_line.frames = 3;
    command_line.dump_every = 1;
    int status = -1;
    // Declared outside the try block so that it survives the throw. The third call throws before
    // the increment, leaving 3; a run that did not end would leave 11.
    int fields = 0;
    try {
        for (fields = 1; fields <= 10; fields++) front_field();
    } catch (const ExitCaught& exit) {
        status = exit.status;
    }
    EXPECT_EQ(fields, 3);
    EXPECT_EQ(status, 0);
    // The dump of the last field exists, so it is written before the frame limit ends the run.
    EXPECT_TRUE(fs::exists(fs::path(host_state.saves_folder) / "frame_000003.bmp"));
    EXPECT_EQ(log_text(), "reached 3 fields, exiting\n");
    // The third field was counted and ended the run before it was paced.
    EXPECT_NEAR(pacing_state.virtual_clock, 0.04, 1e-9);
}

TEST_F(FieldServicesTest, UnsetRunAheadAndInterpolationResolveAtTheFirstField) {
    struct Case {
        bool headless;
        int runahead_given, smooth_given;
        int runahead, smooth;
    };
    // Here -1 stands for an option not given: it becomes 0 without a window and 1 with one. Given
    // values stay as they are, even 2 and 1 when headless or 0 in a window.
    const Case cases[] = {
        {true, -1, -1, 0, 0},
        {false, -1, -1, 1, 1},
        {true, 2, 1, 2, 1},
        {false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The options are resolved at the first field only, so each case has to start from a reset
        // to have a first field of its own.
        front_field_services_reset();
        host_state.headless = c.headless;
        command_line.runahead = c.runahead_given;
        command_line.smooth = c.smooth_given;
        front_field();
        EXPECT_EQ(command_line.runahead, c.runahead) << c.headless << " " << c.runahead_given;
        EXPECT_EQ(command_line.smooth, c.smooth) << c.headless << " " << c.smooth_given;
    }
}

}  // namespace
