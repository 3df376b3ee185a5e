// The program's start as a user meets it: from the process's start to the
// end of its first field (--frames 1) on the sample disc, translated (0) and
// with --interp (1). tools/bench writes the disc and names it in
// MARROWDEEP_BENCH_DISC.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program once, its output thrown away; its exit status, or -1.
int run_program_once(const std::string& disc, bool interpreted) {
    std::vector<std::string> arguments = {BENCH_PROGRAM, "--headless", "--no-update", "--frames", "1"};
    if (interpreted) arguments.push_back("--interp");
    arguments.push_back(disc);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, BENCH_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void StartUpToFirstField(benchmark::State& state) {
    const char* disc = std::getenv("MARROWDEEP_BENCH_DISC");
    if (!disc || !*disc) {
        state.SkipWithError("MARROWDEEP_BENCH_DISC names no disc image (tools/bench sets it)");
        return;
    }
    const bool interpreted = state.range(0) != 0;
    for (auto _ : state) {
        if (run_program_once(disc, interpreted) != 0) {
            state.SkipWithError("the program did not end with status 0 after its first field");
            return;
        }
    }
}
BENCHMARK(StartUpToFirstField)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
