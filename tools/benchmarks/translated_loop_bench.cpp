// Speed of translated code: a routine written by hand in the generated shape
// whose loop sums a table of longs, measured in emulated instructions per
// second (clock ticks per second of host time).
#include <benchmark/benchmark.h>

#include <limits>

#include "machine/memory.h"
#include "machine/translated_runtime.h"

namespace {

constexpr uint32_t kTable = 0x150000;
constexpr uint32_t kLongs = 4096;

// 68k source:
//   L_102000: moveq   #0,d0
//             move.w  #4095,d3
//   L_102004: move.l  (a0)+,d1
//             add.l   d1,d0
//             eor.l   d0,d2
//             dbf     d3,L_102004
//   L_10200e: rts
#define RT_OUT (cpu.d[0] = d0, cpu.d[1] = d1, cpu.d[2] = d2, cpu.d[3] = d3, cpu.a[0] = a0, cpu.a[7] = a7, \
                cpu_store_flags(f), cpu.clock = clk)
uint32_t bench_sum_table(uint32_t entry) {
    uint32_t d0 = cpu.d[0], d1 = cpu.d[1], d2 = cpu.d[2], d3 = cpu.d[3], a0 = cpu.a[0], a7 = cpu.a[7];
    RT_STATE;
    switch (entry) {
        RT_ENTRY(102000); RT_ENTRY(102004); RT_ENTRY(10200e);
        default: fatal_bad_entry(entry, 0x102000);
    }
L_102000: clk += 2;
    d0 = 0;
    d3 = cpu_merge<kWord>(d3, kLongs - 1);
L_102004: clk += 4;
    { const uint32_t t1 = a0; a0 += 4; d1 = cpu_load32(mem, t1); }
    d0 = rt_keep<"x">(f, cpu_add<kLong>(d0, d1));
    d2 = rt_keep<"nzvc">(f, cpu_logic<kLong>(d0 ^ d2));
    if (cpu_dbra(d3)) RT_BACK_BRANCH(102004);
L_10200e: clk += 1;
    RT_RTS();
}
#undef RT_OUT

void TranslatedHotLoop(benchmark::State& state) {
    cpu_memory_allocate();
    for (uint32_t i = 0; i < kLongs; i++) cpu_write32(kTable + 4 * i, i * 2654435761u);
    cpu = CpuState{};
    cpu.deadline = std::numeric_limits<int64_t>::max();
    int64_t clock_before = cpu.clock;
    for (auto _ : state) {
        cpu.a[0] = kTable;
        cpu.a[7] = 0x1F0000 - 4;
        cpu_write32(cpu.a[7], 0xFFF000);
        benchmark::DoNotOptimize(bench_sum_table(0x102000));
    }
    state.counters["emulated_ips"] =
        benchmark::Counter(static_cast<double>(cpu.clock - clock_before), benchmark::Counter::kIsRate);
}
BENCHMARK(TranslatedHotLoop);

}  // namespace
