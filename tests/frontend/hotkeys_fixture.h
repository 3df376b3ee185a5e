// The machine of the snapshot tests with the per-field services headless,
// keys served one field at a time: the hot keys' tests, here and under
// Windows.
#pragma once
#include <string>

#include "base/platform_refusals.h"
#include "frontend/field_pacing.h"
#include "frontend/field_services.h"
#include "frontend/input.h"
#include "frontend/options.h"
#include "frontend/osd.h"
#include "frontend/snapshot_writer.h"
#include "tests/frontend/snapshot_fixture.h"

namespace {

struct HotkeysTest : SnapshotMachineTest {
    void SetUp() override {
        SnapshotMachineTest::SetUp();
        host_state.headless = true;  // the display settings file is not written
        front_field_services_reset();
        osd_reset();
        input_reset();
        run_fields(5);
    }
    void TearDown() override {
        // No failed write is left for the test program's own end to report.
        snapshot_wait_for_writes();
        snapshot_failed_writes();
        platform_refusals_clear();
        command_line = CommandLineOptions{};
        host_state.exit_handler = nullptr;
        host_state.headless = false;
        osd_reset();
        input_reset();
        front_field_services_reset();
        present_pacing_reset();
        SnapshotMachineTest::TearDown();
    }

    // The key as the window queues it (none for 0), served by the next
    // field's services; the message it left.
    std::string press(int key) {
        osd_reset();
        if (key) input_key_queue_push(key);
        capture();
        front_field();
        captured();
        return osd_message.text;
    }
};

}  // namespace
