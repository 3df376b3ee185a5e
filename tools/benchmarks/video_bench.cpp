// The video field render with both planes active over all 280 lines: DYUV on
// plane A under plane B's CLUT7 with a colour key (plane B has no CLUT8), in
// fields per second; real time is 50. The still picture is the usual case
// (lines that did not change are not rendered again); the moving one
// changes a byte of every DYUV line each field. The argument is the mix's
// kernel: 1 SSE2, 2 AVX2.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "video/frame_buffer.h"
#include "video/mix_pixels.h"
#include "video/video.h"

namespace {

constexpr uint32_t kPlaneA = 0x200000;
constexpr uint32_t kPlaneB = 0x240000;
constexpr uint32_t kPlaneBytes = 384 * 280;

// One DC call as a program makes it: function in D2, arguments in D3-D5, A0.
void dc_call(uint32_t function, int32_t d3, int32_t d4 = 0, int32_t d5 = 0, uint32_t a0 = 0) {
    cpu.d[2] = static_cast<int32_t>(function);
    cpu.d[3] = d3;
    cpu.d[4] = d4;
    cpu.d[5] = d5;
    cpu.a[0] = a0;
    video_setstat(0x56);
}

void fill(uint32_t address, uint32_t seed) {
    uint32_t x = seed;
    for (uint32_t i = 0; i < kPlaneBytes; i++) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        cpu_write8(address + i, x);
    }
}

// An FCT of `words`, placed at `buffer` and written with function 2.
void fct(int id, const std::vector<uint32_t>& words, uint32_t buffer) {
    for (size_t i = 0; i < words.size(); i++) cpu_write32(buffer + 4 * static_cast<uint32_t>(i), words[i]);
    dc_call(0, 0, static_cast<int32_t>(words.size()));
    dc_call(2, id, 0, static_cast<int32_t>(words.size()), buffer);
}

void set_up_display() {
    cpu_memory_allocate();
    video_init();
    fill(kPlaneA, 1);
    fill(kPlaneB, 2);
    std::vector<uint32_t> a = {0xC0000305, 0xC1000108, 0xCA108080, 0x40000000 | kPlaneA};
    std::vector<uint32_t> b = {0xC6000000 | 0x405060, 0x40000000 | kPlaneB};
    for (uint32_t bank = 0; bank < 4; bank++) {
        a.push_back(0xC3000000 | bank);
        // Every fourth entry is plane B's key: about a quarter of it is transparent.
        for (uint32_t i = 0; i < 64; i++) a.push_back((0x80 + i) << 24 | (i % 4 == 0 ? 0x405060 : i * 0x030507 + bank));
    }
    fct(1, a, 0x300000);
    fct(2, b, 0x301000);
    dc_call(14, 1, 2);
}

void render_fields(benchmark::State& state, bool moving) {
    set_up_display();
    mix_use_kernel(static_cast<MixKernel>(state.range(0)));
    if (mix_best_kernel() < state.range(0)) state.SkipWithError("the processor lacks this kernel");
    uint32_t change = 0;
    for (auto _ : state) {
        if (moving) {
            // Each field gives one byte of every line a value it has not
            // held for 384 fields, so no line is as it was.
            change++;
            const uint8_t value = static_cast<uint8_t>(0x5A ^ (change / 384 * 37) ^ change);
            for (uint32_t line = 0; line < 280; line++) cpu_write8(kPlaneA + line * 384 + change % 384, value);
        }
        video_field();
        benchmark::DoNotOptimize(video_frame_buffer[0]);
    }
    state.counters["fields/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    mix_use_kernel(mix_best_kernel());
    video_reset();
}

void BM_VideoFieldStillPicture(benchmark::State& state) { render_fields(state, false); }
void BM_VideoFieldMovingPicture(benchmark::State& state) { render_fields(state, true); }
BENCHMARK(BM_VideoFieldStillPicture)->Arg(kMixSse2)->Arg(kMixAvx2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoFieldMovingPicture)->Arg(kMixSse2)->Arg(kMixAvx2)->Unit(benchmark::kMicrosecond);

}  // namespace
