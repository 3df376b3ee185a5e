// The sample game as a player's machine runs it: the program headless on
// the sample disc (tools/bench names it in MARROWDEEP_BENCH_DISC), with its
// rendering and sound, translated (0) and with --interp (1) side by side,
// and with run-ahead 2; each figure is the processor time (one core; a
// shared machine's load does not count) of a run of many fields less that
// of a run of one field (the start-up), so only fields count. The
// peak resident memory is the child's own (wait4). The game's quick save
// and quick load and the module map's attach are measured on the same disc
// in a child of this process, the game run kSaveField fields first.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "base/host.h"
#include "base/log.h"
#include "disc/image.h"
#include "frontend/hooks.h"
#include "frontend/snapshot.h"
#include "frontend/snapshot_writer.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "machine/module_map.h"
#include "os9/boot.h"
#include "os9/clock.h"
#include "os9/device.h"
#include "os9/process.h"
#include "video/video.h"

extern char** environ;

namespace {

// Fields of a measured run: enough that the start-up's processor time,
// taken away, is small beside them. Run-ahead costs far more per field, so
// its runs are shorter.
constexpr int kFields = 100000;
constexpr int kAheadFields = 3000;
constexpr int kSaveField = 1000;
constexpr double kFieldSeconds = 0.02;  // the machine's 50 Hz field

const char* bench_disc() {
    const char* disc = std::getenv("MARROWDEEP_BENCH_DISC");
    return disc && *disc ? disc : nullptr;
}

struct ChildRun {
    int status = -1;
    double seconds = 0;       // the child's processor time, user and system
    long peak_kb = 0;
};

ChildRun run_program(const std::vector<std::string>& options, int fields) {
    std::vector<std::string> arguments = {BENCH_PROGRAM, "--headless", "--no-update", "--frames",
                                          std::to_string(fields)};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(bench_disc());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, BENCH_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) return run;
    run.seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.status = WEXITSTATUS(status);
    run.peak_kb = usage.ru_maxrss;
    return run;
}

// The best of three: the seconds that `fields` fields take beyond the start.
bool time_fields(const std::vector<std::string>& options, int fields, double& seconds, long& peak_kb) {
    seconds = 1e30;
    peak_kb = 0;
    for (int i = 0; i < 3; i++) {
        const ChildRun whole = run_program(options, fields), start = run_program(options, 1);
        if (whole.status != 0 || start.status != 0) return false;
        seconds = std::min(seconds, whole.seconds - start.seconds);
        peak_kb = std::max(peak_kb, whole.peak_kb);
    }
    return seconds > 0;
}

// Fields per second, translated (0) and --interp (1), and the peak memory.
void SampleGameFields(benchmark::State& state) {
    if (!bench_disc()) {
        state.SkipWithError("MARROWDEEP_BENCH_DISC names no disc image (tools/bench sets it)");
        return;
    }
    std::vector<std::string> options;
    if (state.range(0)) options.push_back("--interp");
    double seconds = 0;
    long peak_kb = 0;
    for (auto _ : state) {
        if (!time_fields(options, kFields, seconds, peak_kb)) {
            state.SkipWithError("the sample game did not run its fields to the end with status 0");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["fields_per_s"] = kFields / seconds;
    state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024.0;
}
BENCHMARK(SampleGameFields)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// What run-ahead 2 adds to each presented field, translated: in
// milliseconds and as a share of the 20 ms field.
void SampleGameRunAhead(benchmark::State& state) {
    if (!bench_disc()) {
        state.SkipWithError("MARROWDEEP_BENCH_DISC names no disc image (tools/bench sets it)");
        return;
    }
    double plain = 0, ahead = 0;
    long peak_plain = 0, peak_ahead = 0;
    for (auto _ : state) {
        if (!time_fields({}, kAheadFields, plain, peak_plain) ||
            !time_fields({"--runahead", "2"}, kAheadFields, ahead, peak_ahead)) {
            state.SkipWithError("the sample game did not run its fields to the end with status 0");
            return;
        }
        state.SetIterationTime(ahead);
    }
    const double added = (ahead - plain) / kAheadFields;
    state.counters["added_ms_per_field"] = added * 1e3;
    state.counters["share_of_field_pct"] = 100.0 * added / kFieldSeconds;
    state.counters["peak_MB"] = static_cast<double>(peak_ahead) / 1024.0;
}
BENCHMARK(SampleGameRunAhead)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The sample game run kSaveField fields translated, with its log quiet, in
// a child process of this one, so that the game's machine never meets the
// other benchmarks' (they share the emulated memory and the kernel).
[[noreturn]] void exit_not_expected(int status) {
    std::fprintf(stderr, "the sample game ended with status %d before field %d\n", status, kSaveField);
    _exit(1);
}

bool start_sample_game() {
    std::string image = bench_disc();
    if (image.size() > 4 && image.compare(image.size() - 4, 4, ".cue") == 0) image.replace(image.size() - 4, 4, ".bin");
    host_state.saves_folder = (std::filesystem::temp_directory_path() / "marrowdeep-bench-saves").string();
    std::filesystem::create_directories(host_state.saves_folder);
    host_state.headless = true;
    log_state.muted = true;
    proc_host_exit = exit_not_expected;
    host_state.exit_handler = exit_not_expected;
    front_register_hooks();
    front_register_devices();
    cpu_memory_allocate();
    dispatch_build_table();
    os9_boot();
    video_init();
    audio_init();
    device_reset_all();
    timer_init();
    if (disc_open_image(image.c_str()) != 0) return false;
    const DiscFileEntry* module = disc_file_lookup("cdi_marrowdeep");
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    if (!module || disc_read_file(module, &buffer, &size) != 0 || !buffer) return false;
    snapshot_set_program_module(buffer, size);
    os9_load_main_module(buffer, size);
    std::free(buffer);
    module_map_attach();
    timer_init();
    proc_run_fields(kSaveField);
    return true;
}

// Real and processor seconds per call of each measured step.
struct StepTimes {
    double real = 0, processor = 0;
};
struct InGameFigures {
    int ok = 0;
    StepTimes save, load, attach, written;
    double file_bytes = 0;
};

double processor_seconds() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The best of kRepeats calls of `step` (false stops it), `before` untimed
// ahead of each.
template <typename Step>
bool time_step(StepTimes& times, Step step, void (*before)() = nullptr) {
    constexpr int kRepeats = 50;
    times.real = times.processor = 1e30;
    for (int i = 0; i < kRepeats; i++) {
        if (before) before();
        const auto start = std::chrono::steady_clock::now();
        const double processor = processor_seconds();
        if (!step()) return false;
        times.processor = std::min(times.processor, processor_seconds() - processor);
        times.real = std::min(times.real, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return true;
}

InGameFigures measure_in_child() {
    InGameFigures figures;
    if (!bench_disc()) return figures;
    int ends[2];
    if (pipe(ends) != 0) return figures;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        InGameFigures measured;
        if (start_sample_game()) {
            const std::string file = host_state.saves_folder + "/bench.state";
            // The quick save as the F2 key makes it: what the field waits
            // for (the machine copied, the file created); the write behind
            // it finishes before the next one is timed. Then the whole
            // file written in place, as a save without the worker would.
            measured.ok = time_step(measured.save, [&] { return snapshot_save_file_behind(file, 0) == 0; },
                                    snapshot_wait_for_writes) &&
                          time_step(measured.written, [&] { return snapshot_save_file(file) == 0; }) &&
                          time_step(measured.load, [&] { return snapshot_load_file(file) == 0; }) &&
                          time_step(measured.attach, [] { return module_map_attach().translated > 0; });
            measured.file_bytes = static_cast<double>(std::filesystem::file_size(file));
        }
        const ssize_t written = write(ends[1], &measured, sizeof measured);
        _exit(written == static_cast<ssize_t>(sizeof measured) ? 0 : 1);
    }
    close(ends[1]);
    if (child > 0 && read(ends[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures)) figures.ok = 0;
    close(ends[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return figures;
}

const InGameFigures& in_game_figures() {
    static const InGameFigures figures = measure_in_child();
    return figures;
}

void report_step(benchmark::State& state, const StepTimes& times) {
    for (auto _ : state) state.SetIterationTime(times.real);
    state.counters["processor_us"] = times.processor * 1e6;
}

// The game's quick save (0: the field's part of it, the file written
// behind), quick load (1) and the file written whole (2), the best of 50.
void SampleGameQuickSaveLoad(benchmark::State& state) {
    const InGameFigures& figures = in_game_figures();
    if (!figures.ok) {
        state.SkipWithError("the sample game did not run to its save in a child process");
        return;
    }
    report_step(state, state.range(0) == 0 ? figures.save : state.range(0) == 1 ? figures.load : figures.written);
    state.counters["file_bytes"] = figures.file_bytes;
}
BENCHMARK(SampleGameQuickSaveLoad)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The module map at load: the sample module compared with every translated
// routine and hybrid dispatch set up.
void SampleModuleMapAttach(benchmark::State& state) {
    const InGameFigures& figures = in_game_figures();
    if (!figures.ok) {
        state.SkipWithError("the sample game did not run to its save in a child process");
        return;
    }
    report_step(state, figures.attach);
}
BENCHMARK(SampleModuleMapAttach)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
