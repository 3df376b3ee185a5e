// Translated against interpreted speed of the sprite blitters on a sprite
// of the game's kind: a 48 x 40 pixel figure of 8-bit pixels, drawn as one
// run of longs per line (two where the legs part), into a buffer of
// 384-byte lines; the unrolled copy that draws most sprites, and the looped
// copy. The interpreter runs the same routines assembled from the units'
// 68k source.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <string>

#include "tools/benchmarks/unit_calls.h"

namespace {

constexpr uint32_t kBlitCopy = 0x117454, kBlitUnrolled = 0x117d44;
constexpr uint32_t kBlock = 0x160000, kRunList = 0x161000, kPicture = 0x170000;
constexpr uint32_t kLine = 384;

// The figure's run list: per line an ellipse's width for the body, the last
// 12 lines as two legs; each run starts on a long and holds whole longs.
uint32_t build_sprite() {
    uint32_t at = kRunList, previous_end = 0, pixels = 0;
    cpu_write32(at, 0);
    at += 4;
    for (uint32_t y = 0; y < 40; y++) {
        std::vector<std::pair<uint32_t, uint32_t>> runs;  // first long, longs
        if (y < 28) {
            const double dy = (static_cast<double>(y) - 14) / 15;
            const uint32_t half = static_cast<uint32_t>(6 * std::sqrt(std::max(0.0, 1 - dy * dy)) + 0.5);
            if (half) runs.push_back({6 - half, 2 * half});
        } else {
            runs.push_back({2, 3});
            runs.push_back({7, 3});
        }
        for (const auto& [first, longs] : runs) {
            const uint32_t start = y * kLine + first * 4;
            cpu_write16(at, static_cast<uint16_t>(start - previous_end));
            cpu_write16(at + 2, static_cast<uint16_t>(longs));
            at += 4;
            for (uint32_t i = 0; i < longs; i++, at += 4) cpu_write32(at, 0x10203040 + pixels++);
            previous_end = start + longs * 4;
        }
    }
    cpu_write32(at, 0);
    return pixels;
}

void SpriteBlit(benchmark::State& state) {
    if (!bench_units::prepare(state, {{"gamelib/blit_copy_fill.s", 0x117454}, {"gamelib/blit_and_or.s", 0x1179a4}}))
        return;
    const uint32_t entry = state.range(0) ? kBlitCopy : kBlitUnrolled;
    const bool interpreted = state.range(1) != 0;
    const uint32_t longs = build_sprite();
    cpu_write32(kBlock, kRunList);
    cpu_write32(kBlock + 4, kPicture + 20 * kLine + 64);
    cpu = CpuState{};
    cpu.deadline = std::numeric_limits<int64_t>::max();
    for (auto _ : state) {
        cpu.a[7] = 0x1F0000;
        cpu.d[0] = kBlock;
        bench_units::run_call(entry, interpreted);
    }
    state.counters["emulated_ips"] = benchmark::Counter(static_cast<double>(cpu.clock), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(state.range(0) ? "looped copy" : "unrolled copy") + ", " + std::to_string(longs) +
                   " longs, " + (interpreted ? "interpreted" : "translated"));
}
BENCHMARK(SpriteBlit)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

}  // namespace
