// The interpreter on a mixed loop: a memory copy, a compare loop, branches, a
// subroutine call and a few shifts, counted in emulated instructions per second.
#include <benchmark/benchmark.h>

#include "machine/cpu_state.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "os9/trap.h"

namespace {

constexpr uint32_t kLoop = 0x200000;

// Assembled from:
//   outer:   lea 0x300000,a0 / lea 0x310000,a1 / moveq #31,d0
//   copy:    move.l (a0)+,(a1)+ / dbf d0,copy
//            lea 0x300000,a0 / lea 0x310000,a1 / moveq #31,d0
//   compare: cmpm.l (a0)+,(a1)+ / bne.s differ / dbf d0,compare
//   differ:  move.l d6,d1 / bsr.s mix / add.l d1,d5 / addq.l #1,d6
//            subq.l #1,d7 / bne.s outer / trap #0 / dc.w 0x77
//   mix:     lsl.l #3,d1 / asr.w #1,d1 / eor.l d6,d1 / tst.w d1
//            beq.s 1f / addq.w #1,d1 / 1: rts
const uint16_t kLoopCode[] = {
    0x41f9, 0x0030, 0x0000, 0x43f9, 0x0031, 0x0000, 0x701f, 0x22d8, 0x51c8, 0xfffc, 0x41f9, 0x0030,
    0x0000, 0x43f9, 0x0031, 0x0000, 0x701f, 0xb388, 0x6604, 0x51c8, 0xfffa, 0x2206, 0x610c, 0xda81,
    0x5286, 0x5387, 0x66ca, 0x4e40, 0x0077, 0xe789, 0xe241, 0xbd81, 0x4a41, 0x6702, 0x5241, 0x4e75,
};

uint32_t stop_at_end(uint32_t code, uint32_t next) { return PC_ALREADY_SET; }

void BM_InterpreterMixedLoop(benchmark::State& state) {
    cpu_memory_allocate();
    for (size_t i = 0; i < sizeof kLoopCode / sizeof kLoopCode[0]; i++)
        cpu_write16(kLoop + 2 * static_cast<uint32_t>(i), kLoopCode[i]);
    for (uint32_t i = 0; i < 128; i++) cpu_write8(0x300000 + i, i * 7);
    os9_trap0_override = stop_at_end;
    interp_all = 0;
    cpu = CpuState{};
    cpu.deadline = INT64_MAX;
    int64_t start_clock = cpu.clock;
    for (auto _ : state) {
        cpu.a[7] = 0x8000;
        cpu.d[7] = 1000;
        benchmark::DoNotOptimize(interp_run(kLoop));
    }
    os9_trap0_override = nullptr;
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(cpu.clock - start_clock), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InterpreterMixedLoop)->Unit(benchmark::kMillisecond);

}  // namespace
