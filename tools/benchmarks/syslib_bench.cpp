// Translated against interpreted speed of two library routines: mem_move of
// 1 KB and string_compare of two 200-byte strings. The interpreter runs the
// same routines assembled from the units' 68k source.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "machine/hooks.h"

namespace {

constexpr uint32_t kSentinel = 0xF0FF00;  // TRAP #0 with code 0xF0 ends a run
constexpr uint32_t kMemMove = 0x11c870, kStringCompare = 0x11bd94;

std::string source_root() {
    std::string file = __FILE__;
    return file.substr(0, file.rfind("/tools/benchmarks/"));
}

// Assembles a unit with the cross tools into emulated memory at its origin.
bool load_unit(const std::string& name, uint32_t origin) {
    const std::string dir = "/tmp/marrowdeep_bench_" + std::to_string(origin);
    const uint32_t pad = origin & 3;
    char command[1024];
    std::snprintf(command, sizeof command,
                  "mkdir -p %s && (printf '        .skip %u\\n'; cat '%s/translated/syslib/%s') > %s/u.s && "
                  "m68k-linux-gnu-as -m68000 --register-prefix-optional -o %s/u.o %s/u.s && "
                  "m68k-linux-gnu-ld -e 0x%x -Ttext=0x%x -o %s/u.elf %s/u.o && "
                  "m68k-linux-gnu-objcopy -O binary -j .text %s/u.elf %s/u.bin",
                  dir.c_str(), pad, source_root().c_str(), name.c_str(), dir.c_str(), dir.c_str(), dir.c_str(),
                  origin, origin - pad, dir.c_str(), dir.c_str(), dir.c_str(), dir.c_str());
    if (std::system(command) != 0) return false;
    std::ifstream in(dir + "/u.bin", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() <= pad) return false;
    cpu_copy_to_memory(origin, bytes.data() + pad, static_cast<uint32_t>(bytes.size() - pad));
    return true;
}

bool ended = false;
uint32_t end_at_sentinel(uint32_t code, uint32_t next) {
    ended = true;
    return PC_ALREADY_SET;
}

bool prepare(benchmark::State& state) {
    static bool ready = [] {
        cpu_memory_allocate();
        dispatch_build_table();
        cpu_write16(kSentinel, 0x4E40);
        cpu_write16(kSentinel + 2, 0x00F0);
        return load_unit("strings.s", 0x11bcf8) && load_unit("memory_arith.s", 0x11c870);
    }();
    if (!ready) state.SkipWithError("cannot assemble the 68k units (m68k-linux-gnu binutils)");
    machine_trap0 = end_at_sentinel;
    return ready;
}

// One call as the dispatcher would run it, translated or interpreted.
void run_call(uint32_t entry, bool interpreted) {
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], kSentinel);
    interp_all = interpreted;
    ended = false;
    uint32_t pc = entry;
    while (!ended && pc != kSentinel) {
        uint32_t address = pc;
        TranslatedRoutine routine = interpreted ? nullptr : dispatch_resolve(address);
        uint32_t result = routine ? routine(address) : interp_run(pc);
        pc = result == PC_ALREADY_SET ? cpu.pc : result;
        cpu.slice_expired = 0;
    }
    interp_all = 0;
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
