// Translated against interpreted speed of library routines: mem_move of
// 1 KB, string_compare of two 200-byte strings, and the heap on a mix of
// allocations and releases. The interpreter runs the same routines
// assembled from the units' 68k source.
#include <benchmark/benchmark.h>

<<<<<<< HEAD
=======
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
>>>>>>> heap
#include <limits>
#include <regex>
#include <set>
#include <string>

#include "tools/benchmarks/unit_calls.h"

namespace {

using bench_units::run_call;
constexpr uint32_t kMemMove = 0x11c870, kStringCompare = 0x11bd94;

<<<<<<< HEAD
bool prepare(benchmark::State& state) {
    return bench_units::prepare(state, {{"syslib/strings.s", 0x11bcf8}, {"syslib/memory_arith.s", 0x11c870}});
=======
std::string source_root() {
    std::string file = __FILE__;
    return file.substr(0, file.rfind("/tools/benchmarks/"));
}

// Labels (L_<hex>) that a unit uses without defining them, placed at the
// address their names give: the shared code of other units.
std::string outside_labels(const std::string& path) {
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> defined, used;
    const std::regex label(R"(\bL_([0-9a-fA-F]{6})(:?))");
    for (std::sregex_iterator it(text.begin(), text.end(), label), end; it != end; ++it)
        ((*it)[2].length() ? defined : used).insert((*it)[1].str());
    std::string defsyms;
    for (const std::string& name : used)
        if (!defined.count(name)) defsyms += " --defsym=L_" + name + "=0x" + name;
    return defsyms;
}

// Assembles a unit with the cross tools into emulated memory at its origin.
bool load_unit(const std::string& name, uint32_t origin) {
    const std::string dir = "/tmp/marrowdeep_bench_" + std::to_string(origin);
    const std::string source = source_root() + "/translated/syslib/" + name;
    const uint32_t pad = origin & 3;
    char command[2048];
    std::snprintf(command, sizeof command,
                  "mkdir -p %s && (printf '        .skip %u\\n'; cat '%s') > %s/u.s && "
                  "m68k-linux-gnu-as -m68000 --register-prefix-optional -o %s/u.o %s/u.s && "
                  "m68k-linux-gnu-ld -e 0x%x -Ttext=0x%x%s -o %s/u.elf %s/u.o && "
                  "m68k-linux-gnu-objcopy -O binary -j .text %s/u.elf %s/u.bin",
                  dir.c_str(), pad, source.c_str(), dir.c_str(), dir.c_str(), dir.c_str(), origin, origin - pad,
                  outside_labels(source).c_str(), dir.c_str(), dir.c_str(), dir.c_str(), dir.c_str());
    if (std::system(command) != 0) return false;
    std::ifstream in(dir + "/u.bin", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() <= pad) return false;
    cpu_copy_to_memory(origin, bytes.data() + pad, static_cast<uint32_t>(bytes.size() - pad));
    return true;
}

bool ended = false;
uint32_t grant_next = 0;  // where F$SRqMem places the heap's next new system block
std::vector<std::pair<uint32_t, uint32_t>> given_back;  // blocks F$SRtMem took: address, size

// The sentinel's TRAP ends a run; the heap's system calls get a small
// kernel: F$SetSys reads 0, F$SRqMem grants a block given back before when
// one is large enough, else upward from grant_next; F$SRtMem takes a block back.
uint32_t end_at_sentinel(uint32_t code, uint32_t next) {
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
        return next;
    }
    ended = true;
    return PC_ALREADY_SET;
}

bool prepare(benchmark::State& state) {
    static bool ready = [] {
        cpu_memory_allocate();
        dispatch_build_table();
        cpu_write16(kSentinel, 0x4E40);
        cpu_write16(kSentinel + 2, 0x00F0);
        return load_unit("strings.s", 0x11bcf8) && load_unit("memory_arith.s", 0x11c870) &&
               load_unit("heap.s", 0x11c1e2) && load_unit("wrappers_misc.s", 0x11cf0e) &&
               load_unit("wrappers_module_memory_time.s", 0x11d1fa) && load_unit("wrappers_result_tail.s", 0x11d66e);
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
>>>>>>> heap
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
    expected_a6 = kA6;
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
