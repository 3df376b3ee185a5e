// Run-ahead: the machine runs further fields muted after every field and is
// put back, so what it does from field to field, what the host hears and
// what the log shows are those of a run without it, while the picture shown
// is the one that run shows that many fields later.
#include <sstream>
#include <set>

#include "audio/wave_out.h"
#include "frontend/field_pacing.h"
#include "frontend/field_services.h"
#include "frontend/options.h"
#include "frontend/snapshot.h"
#include "tests/frontend/snapshot_fixture.h"

namespace {

constexpr int kFields = 30;

struct FieldState {
    uint64_t memory;
    uint64_t shown;  // the picture the field services took for the field
    MachineImage tables;
};

struct RunAheadTest : SnapshotMachineTest {
    SnapshotStream start{};

    void SetUp() override {
        SnapshotMachineTest::SetUp();
        if (IsSkipped()) return;
        host_state.headless = true;
        snapshot_save_memory(start);
    }
    void TearDown() override {
        snapshot_stream_free(start);
        command_line = CommandLineOptions{};
        host_state.headless = false;
        front_field_services_reset();
        present_pacing_reset();
        SnapshotMachineTest::TearDown();
    }

    // From the machine's start, `kFields` fields through the main loop's road
    // (slices, then the field services once per elapsed field) with the given
    // run-ahead; the state after each field, the sound and the log.
    std::vector<FieldState> run(int runahead, const std::string& recording, std::string& log_text) {
        EXPECT_EQ(snapshot_restore_memory(start), 0);
        front_field_services_reset();
        present_pacing_reset();
        command_line.runahead = runahead;
        EXPECT_TRUE(wave_capture_open(test_path(saves, recording)));
        std::vector<FieldState> states;
        capture();
        while (static_cast<int>(states.size()) < kFields) {
            proc_run_slice();
            while (clock_state.fields_elapsed > 0 && static_cast<int>(states.size()) < kFields) {
                clock_state.fields_elapsed -= 1;
                front_field();
                states.push_back({memory_digest(), bytes_digest(front_field_picture(), sizeof field_state.field_copy),
                                  capture_machine(false)});
            }
        }
        log_text = captured();
        wave_capture_close();
        return states;
    }

    std::vector<uint8_t> bytes_of(const std::string& name) {
        std::ifstream in(test_path(saves, name), std::ios::binary);
        std::ostringstream whole;
        whole << in.rdbuf();
        const std::string text = whole.str();
        return std::vector<uint8_t>(text.begin(), text.end());
    }
};

TEST_F(RunAheadTest, PicturesComeEarlyWhileTheMachineTheSoundAndTheLogAreThoseOfARunWithoutIt) {
    std::string plain_log, ahead_log;
    const std::vector<FieldState> plain = run(0, "plain.wav", plain_log);
    ASSERT_GT(result(0x1c), 1u) << "the play ended more than once";
    std::set<uint64_t> pictures;
    for (const FieldState& state : plain) pictures.insert(state.shown);
    ASSERT_GT(pictures.size(), static_cast<size_t>(kFields / 3)) << "the picture changes from field to field";
    for (int runahead : {1, 2}) {
        SCOPED_TRACE("run-ahead " + std::to_string(runahead));
        const std::vector<FieldState> ahead = run(runahead, "ahead.wav", ahead_log);
        for (int i = 0; i < kFields; i++) {
            SCOPED_TRACE("field " + std::to_string(i + 1));
            ASSERT_EQ(machine_difference(ahead[i].tables, plain[i].tables), "");
            ASSERT_EQ(ahead[i].memory, plain[i].memory);
            if (i + runahead < kFields) ASSERT_EQ(ahead[i].shown, plain[i + runahead].shown);
        }
        EXPECT_TRUE(bytes_of("ahead.wav") == bytes_of("plain.wav")) << "each field's sound is heard once";
        EXPECT_EQ(ahead_log, plain_log) << "lines of the fields run ahead are not logged";
        EXPECT_NE(plain_log.find("snapmach: the play ended"), std::string::npos) << plain_log;
    }
}

}  // namespace
