// The interpreter benchmark's mixed loop as the translator makes it
// (mixed_loop_generated.cpp, which the build writes): the same instructions, data and
// end state, so the two instructions/s figures give the translated-versus-
// interpreted ratio of generated code.
#include <benchmark/benchmark.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "mixed_loop.h"
#include "machine/hooks.h"

namespace {

uint32_t stop_at_end(uint32_t code, uint32_t next) { return PC_ALREADY_SET; }

void BM_TranslatedMixedLoop(benchmark::State& state) {
    cpu_memory_allocate();
    mixed_loop_prepare(kMixedLoopBase);
    machine_trap0 = stop_at_end;
    cpu = CpuState{};
    cpu.deadline = INT64_MAX;
    int64_t start_clock = cpu.clock;
    for (auto _ : state) {
        cpu.a[7] = 0x8000;
        cpu.d[7] = 1000;
        benchmark::DoNotOptimize(translated::mixed_loop_outer(kMixedLoopBase));
    }
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(cpu.clock - start_clock), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TranslatedMixedLoop)->Unit(benchmark::kMillisecond);

}  // namespace
