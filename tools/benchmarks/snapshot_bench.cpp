// What run-ahead pays every field besides the fields it runs: the whole
// machine saved into a stream and restored from it, with the argument's
// mebibytes of 68k memory in use above the pool's start. The stream keeps
// its buffer, as run-ahead's does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "audio/audio.h"
#include "frontend/hooks.h"
#include "frontend/snapshot.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/boot.h"
#include "os9/clock.h"
#include "os9/device.h"
#include "os9/memory_pool.h"
#include "os9/trap.h"
#include "video/video.h"

namespace {

// A fresh machine, as at start: the benchmarks before this one leave the
// clock far past the timer's first periods, which a load refuses.
void set_up_machine(uint32_t used) {
    cpu_memory_allocate();
    cpu = CpuState{};
    kernel_reset();
    os9_install_machine_hooks();
    front_register_devices();
    video_init();
    audio_init();
    device_reset_all();
    timer_init();
    mem_pool_state.high_water = kPoolStart + used;
    uint32_t x = 1;
    for (uint32_t address = 0; address < mem_pool_state.high_water; address += 4) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        cpu_write32(address, x);
    }
}

void BM_SnapshotSaveAndRestore(benchmark::State& state) {
    const uint32_t used = static_cast<uint32_t>(state.range(0)) << 20;
    set_up_machine(used);
    SnapshotStream stream{};
    for (auto _ : state) {
        snapshot_save_memory(stream);
        if (snapshot_restore_memory(stream) != 0) {
            state.SkipWithError("the machine was not restored");
            break;
        }
    }
    state.counters["payload_bytes"] = static_cast<double>(stream.size);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size) * 2);
    snapshot_stream_free(stream);
}
BENCHMARK(BM_SnapshotSaveAndRestore)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
