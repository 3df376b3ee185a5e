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
#include "machine/hooks.h"
#include "os9/process.h"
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
            if (i + runahead < kFields) { ASSERT_EQ(ahead[i].shown, plain[i + runahead].shown); }
        }
        EXPECT_TRUE(bytes_of("ahead.wav") == bytes_of("plain.wav")) << "each field's sound is heard once";
        EXPECT_EQ(ahead_log, plain_log) << "lines of the fields run ahead are not logged";
        EXPECT_NE(plain_log.find("snapmach: the play ended"), std::string::npos) << plain_log;
    }
}

// The machine ends, by the main program's exit or by a fatal error, at the
// first system call past a given clock. Whether that moment comes in a field
// that run-ahead runs or in a real one, the log and the field it ends in are
// those of a run without run-ahead.
namespace end_ahead {
struct Ended {};
enum class End { exit, fatal };
End end_kind = End::exit;
int64_t end_clock = 0;
uint32_t (*kernel_trap0)(uint32_t, uint32_t) = nullptr;

uint32_t trap0_that_ends(uint32_t code, uint32_t next) {
    if (cpu.clock >= end_clock) {
        if (end_kind == End::fatal) fatal_error("the test's end at clock %lld", static_cast<long long>(cpu.clock));
        proc_exit(proc_find(1), 7);
    }
    return kernel_trap0(code, next);
}
[[noreturn]] void fatal_ends(const std::string&) { throw Ended{}; }
void exit_ends(int) { throw Ended{}; }
}  // namespace end_ahead

TEST_F(RunAheadTest, AnEndInAFieldRunAheadIsLoggedAsWithoutRunAhead) {
    using namespace end_ahead;
    kernel_trap0 = machine_trap0;
    machine_trap0 = trap0_that_ends;
    void (*const host_exit_before)(int) = proc_host_exit;
    proc_host_exit = exit_ends;
    log_state.fatal_handler = fatal_ends;
    // Runs from the start until the end; the log and the fields served.
    auto run_to_end = [&](int runahead, std::string& log_text) {
        EXPECT_EQ(snapshot_restore_memory(start), 0);
        front_field_services_reset();
        present_pacing_reset();
        command_line.runahead = runahead;
        int fields = 0;
        capture();
        try {
            for (;;) {
                proc_run_slice();
                for (; clock_state.fields_elapsed > 0; fields++) {
                    clock_state.fields_elapsed -= 1;
                    front_field();
                }
            }
        } catch (const Ended&) {
        }
        log_text = captured();
        proc_abandon_slice();
        return fields;
    };
    const int64_t start_clock = cpu.clock;
    for (const End kind : {End::exit, End::fatal}) {
        end_kind = kind;
        // Past the middle of a field, so that the end comes inside one.
        end_clock = start_clock + clock_state.field_period * 9 + clock_state.field_period / 2;
        SCOPED_TRACE(kind == End::exit ? "exit" : "fatal error");
        std::string plain_log, ahead_log;
        const int plain_fields = run_to_end(0, plain_log);
        EXPECT_GE(plain_fields, 9);
        EXPECT_NE(plain_log.find(kind == End::exit ? "F$Exit(7) from the main program at clock "
                                                   : "FATAL: the test's end at clock "),
                  std::string::npos)
            << plain_log;
        for (const int runahead : {1, 2}) {
            SCOPED_TRACE("run-ahead " + std::to_string(runahead));
            EXPECT_EQ(run_to_end(runahead, ahead_log), plain_fields);
            EXPECT_EQ(ahead_log, plain_log);
        }
    }
    machine_trap0 = kernel_trap0;
    proc_host_exit = host_exit_before;
    log_state.fatal_handler = nullptr;
}

}  // namespace
