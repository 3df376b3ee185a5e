// Translated against interpreted speed of library routines: mem_move of
// 1 KB, string_compare of two 200-byte strings, and the heap on a mix of
// allocations and releases. The interpreter runs the same routines
// assembled from the units' 68k source.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tools/benchmarks/unit_calls.h"

namespace {

using bench_units::run_call;
constexpr uint32_t kMemMove = 0x11c870, kStringCompare = 0x11bd94;

uint32_t grant_next = 0;  // where F$SRqMem places the heap's next new system block
std::vector<std::pair<uint32_t, uint32_t>> given_back;  // blocks F$SRtMem took: address, size

// The heap's system calls get a small kernel: F$SetSys reads 0, F$SRqMem
// grants a block given back before when one is large enough, else upward
// from grant_next; F$SRtMem takes a block back.
uint32_t heap_system_call(uint32_t code, uint32_t next) {
    if (code == 0x27 || code == 0x28 || code == 0x29) {
        const uint32_t size = (static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u;
        if (code == 0x27) cpu.d[2] = 0;
        if (code == 0x29) given_back.push_back({cpu.a[2], static_cast<uint32_t>(cpu.d[0])});
        if (code == 0x28) {
            auto reuse = std::find_if(given_back.begin(), given_back.end(), [&](auto b) { return b.second >= size; });
            if (reuse != given_back.end()) {
                cpu.a[2] = reuse->first;
                cpu.d[0] = static_cast<int32_t>(reuse->second);
                given_back.erase(reuse);
            } else {
                cpu.a[2] = grant_next;
                cpu.d[0] = static_cast<int32_t>(size);
                grant_next += size;
            }
        }
        cpu.flag_c = 0;
    }
    return next;
}

bool prepare(benchmark::State& state) {
    bench_units::answer_system_call = heap_system_call;
    return bench_units::prepare(state, {{"syslib/strings.s", 0x11bcf8}, {"syslib/memory_arith.s", 0x11c870},
                                        {"syslib/heap.s", 0x11c1e2}, {"syslib/wrappers_misc.s", 0x11cf0e},
                                        {"syslib/wrappers_module_memory_time.s", 0x11d1fa},
                                        {"syslib/wrappers_result_tail.s", 0x11d66e}});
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


// The heap on the game's kind of traffic: text lines and stream buffers,
// mostly small blocks and some larger ones, about 48 alive at a time, freed
// in an order unlike the order of allocation. One iteration is the same
// calls of heap_alloc and heap_free, ending with every block freed; wholly
// free system blocks go back to the kernel and come again, as in the game.
void HeapAllocFreeMix(benchmark::State& state) {
    if (!prepare(state)) return;
    const bool interpreted = state.range(0) != 0;
    constexpr uint32_t kA6 = 0x148000, kAlloc = 0x11c372, kFree = 0x11c5b4;
    cpu_fill_memory(kA6 - 0x8000, 0, 0x2000);
    cpu_write32(kA6 - 0x6a34, kA6 - 0x6a34);  // the sentinel, linked to itself
    cpu_write32(kA6 - 0x6a20, 512);            // the growth granule: 4 KB
    grant_next = 0x200000;
    given_back.clear();
    dispatch_state.expected_a6 = kA6;
    // The plan: a size to allocate, or (size 0) the slot to free.
    struct Step {
        uint32_t size, slot;
    };
    std::vector<Step> plan;
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    std::vector<bool> live(64, false);
    for (int i = 0; i < 256; i++) {
        const uint32_t slot = next() % 64;
        if (live[slot]) {
            plan.push_back({0, slot});
        } else {
            const uint32_t r = next() % 16;
            plan.push_back({r < 12 ? 8 + next() % 72 : r < 15 ? 100 + next() % 300 : 1024 + next() % 2048, slot});
        }
        live[slot] = !live[slot];
    }
    for (uint32_t slot = 0; slot < 64; slot++)
        if (live[slot]) plan.push_back({0, slot});
    std::vector<uint32_t> blocks(64, 0);
    cpu = CpuState{};
    cpu.a[6] = kA6;
    cpu.deadline = std::numeric_limits<int64_t>::max();
    int64_t calls = 0;
    for (auto _ : state) {
        for (const Step& step : plan) {
            cpu.a[7] = 0x1F0000;
            cpu.d[0] = static_cast<int32_t>(step.size ? step.size : blocks[step.slot]);
            run_call(step.size ? kAlloc : kFree, interpreted);
            if (step.size) blocks[step.slot] = static_cast<uint32_t>(cpu.d[0]);
            if (step.size && !blocks[step.slot]) {
                state.SkipWithError("the heap refused an allocation");
                return;
            }
        }
        calls += static_cast<int64_t>(plan.size());
    }
    state.counters["emulated_ips"] = benchmark::Counter(static_cast<double>(cpu.clock), benchmark::Counter::kIsRate);
    state.counters["calls"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
    state.SetLabel(interpreted ? "interpreted" : "translated");
}
BENCHMARK(HeapAllocFreeMix)->Arg(0)->Arg(1);

}  // namespace
