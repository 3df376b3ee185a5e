// Translated against interpreted speed of two library routines: mem_move of
// 1 KB and string_compare of two 200-byte strings. The interpreter runs the
// same routines assembled from the units' 68k source.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>

#include "tools/benchmarks/unit_calls.h"

namespace {

using bench_units::run_call;
constexpr uint32_t kMemMove = 0x11c870, kStringCompare = 0x11bd94;

bool prepare(benchmark::State& state) {
    return bench_units::prepare(state, {{"syslib/strings.s", 0x11bcf8}, {"syslib/memory_arith.s", 0x11c870}});
}

void MemMove1K(benchmark::State& state) {
    if (!prepare(state)) return;
    const bool interpreted = state.range(0) != 0;
    cpu = CpuState{};
    cpu.deadline = std::numeric_limits<int64_t>::max();
    for (auto _ : state) {
        cpu.a[7] = 0x1F0000;
        cpu.a[7] -= 4;
        cpu_write32(cpu.a[7], 1024);
        cpu.d[0] = 0x160000;
        cpu.d[1] = 0x170000;
        run_call(kMemMove, interpreted);
    }
    state.counters["emulated_ips"] = benchmark::Counter(static_cast<double>(cpu.clock), benchmark::Counter::kIsRate);
    state.SetLabel(interpreted ? "interpreted" : "translated");
}
BENCHMARK(MemMove1K)->Arg(0)->Arg(1);

void StringCompare200(benchmark::State& state) {
    if (!prepare(state)) return;
    const bool interpreted = state.range(0) != 0;
    const uint32_t t = 0x171000 + static_cast<uint32_t>(state.range(1));  // 0: same parity, 1: mixed
    for (uint32_t i = 0; i < 200; i++) {
        cpu_write8(0x170000 + i, 'a' + i % 26);
        cpu_write8(t + i, 'a' + i % 26);
    }
    cpu_write8(0x170000 + 200, 0);
    cpu_write8(t + 200, 0);
    cpu = CpuState{};
    cpu.deadline = std::numeric_limits<int64_t>::max();
    for (auto _ : state) {
        cpu.a[7] = 0x1F0000;
        cpu.d[0] = 0x170000;
        cpu.d[1] = static_cast<int32_t>(t);
        run_call(kStringCompare, interpreted);
    }
    state.counters["emulated_ips"] = benchmark::Counter(static_cast<double>(cpu.clock), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(interpreted ? "interpreted" : "translated") + (state.range(1) ? ", mixed parity" : ""));
}
BENCHMARK(StringCompare200)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1});

}  // namespace
