// The interpreter on a mixed loop: a memory copy, a compare loop, branches, a
// subroutine call and a few shifts, counted in emulated instructions per second.
#include <benchmark/benchmark.h>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "mixed_loop.h"
#include "machine/hooks.h"

namespace {

constexpr uint32_t kLoop = 0x200000;

// The loop's code is tests/data/routines/mixed_loop.s; it runs here outside
// the translated range, so every instruction is interpreted.
uint32_t stop_at_end(uint32_t code, uint32_t next) { return PC_ALREADY_SET; }

void BM_InterpreterMixedLoop(benchmark::State& state) {
    cpu_memory_allocate();
    mixed_loop_prepare(kLoop);
    machine_trap0 = stop_at_end;
    dispatch_state.interp_all = 0;
    cpu = CpuState{};
    cpu.deadline = INT64_MAX;
    int64_t start_clock = cpu.clock;
    for (auto _ : state) {
        cpu.a[7] = 0x8000;
        cpu.d[7] = 1000;
        benchmark::DoNotOptimize(interp_run(kLoop));
    }
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(cpu.clock - start_clock), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InterpreterMixedLoop)->Unit(benchmark::kMillisecond);

}  // namespace
