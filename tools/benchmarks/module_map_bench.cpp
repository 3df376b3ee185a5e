// The module map's build over the whole module range: every routine of the
// catalogue filled from its entry to the next with straight code and
// branches (two labels every eight instructions, a little denser than the
// game's module) and closed by an RTS, so that the decoder follows all of it.
#include <benchmark/benchmark.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/module_map.h"
#include "translated/game_layer.h"

namespace {

void fill_module() {
    static const uint16_t kPattern[] = {0x7000, 0x7201, 0x7402, 0x7603, 0x6702, 0x7804, 0x7A05, 0x7C06};
    for (uint32_t a = translated_game_layer.code_start; a < translated_game_layer.code_end; a += 2)
        cpu_write16(a, kPattern[(a - translated_game_layer.code_start) / 2 % 8]);
    for (size_t i = 0; i < catalogue_routine_count; i++) {
        const uint32_t end = i + 1 < catalogue_routine_count ? catalogue_routines[i + 1].entry : translated_game_layer.code_end;
        cpu_write16(end - 2, 0x4E75);
    }
}

void BM_ModuleMapBuild(benchmark::State& state) {
    cpu_memory_allocate();
    fill_module();
    ModuleMap map;
    for (auto _ : state) {
        module_map_build(map, catalogue_routines, catalogue_routine_count);
        benchmark::DoNotOptimize(map.agreeing);
    }
    size_t instructions = 0, labels = 0;
    for (const MappedRoutine& r : map.routines) {
        instructions += r.code.size();
        labels += r.blocks.size();
    }
    state.counters["instructions"] = static_cast<double>(instructions);
    state.counters["labels"] = static_cast<double>(labels);
}
BENCHMARK(BM_ModuleMapBuild)->Unit(benchmark::kMillisecond);

}  // namespace
