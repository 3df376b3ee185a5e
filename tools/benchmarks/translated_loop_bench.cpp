// Speed of translated code: a hand-written routine in the translated shape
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
uint32_t bench_sum_table(uint32_t entry) {
    switch (entry) {
        RT_ENTRY(102000);
        RT_ENTRY(102004);
        RT_ENTRY(10200e);
        default: fatal_bad_entry(entry, 0x102000);
    }
L_102000:
    RT_TICKS(2);
    cpu.d[0] = rt_logic_l(0);
    rt_dset_w(3, rt_logic_w(kLongs - 1));
L_102004:
    RT_TICKS(4);
    {
        uint32_t value = cpu_read32(cpu.a[0]);
        cpu.a[0] += 4;
        cpu.d[1] = rt_logic_l(value);
    }
    cpu.d[0] = rt_add_l(rt_dget(0), rt_dget(1));
    cpu.d[2] = rt_logic_l(rt_dget(0) ^ rt_dget(2));
    if (rt_dbra(3)) RT_BACK_BRANCH(102004);
L_10200e:
    RT_TICKS(1);
    RT_RTS();
}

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
