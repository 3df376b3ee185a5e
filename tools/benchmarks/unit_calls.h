// What the benchmarks of translated library routines share: units assembled
// from their 68k source into emulated memory (the interpreter runs that
// code) and one call run as the dispatcher would, translated or interpreted.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/hooks.h"
#include "machine/interp.h"
#include "machine/memory.h"

namespace bench_units {

constexpr uint32_t kSentinel = 0xF0FF00;  // TRAP #0 with code 0xF0 ends a run

inline std::string source_root() { return BENCH_SOURCE_ROOT; }

// Labels (L_<hex>) that a unit uses without defining them, placed at the
// address their names give: the shared code of other units.
inline std::string outside_labels(const std::string& path) {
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

// Assembles translated/<unit> with the cross tools into emulated memory at
// its origin (the address of its first label).
inline bool load_unit(const std::string& unit, uint32_t origin) {
    const std::string dir = "/tmp/marrowdeep_bench_" + std::to_string(origin);
    const uint32_t pad = origin & 3;
    // The linker puts code at a long boundary: padding up to the origin.
    const std::string skip = pad ? "        .skip " + std::to_string(pad) + "\\n" : "";
    const std::string source = source_root() + "/translated/" + unit;
    char command[4096];
    std::snprintf(command, sizeof command,
                  "mkdir -p %s && (printf '%s'; cat '%s') > %s/u.s && "
                  "m68k-linux-gnu-as -m68000 --register-prefix-optional -o %s/u.o %s/u.s && "
                  "m68k-linux-gnu-ld -e 0x%x -Ttext=0x%x%s -o %s/u.elf %s/u.o && "
                  "m68k-linux-gnu-objcopy -O binary -j .text %s/u.elf %s/u.bin",
                  dir.c_str(), skip.c_str(), source.c_str(), dir.c_str(), dir.c_str(), dir.c_str(), origin,
                  origin - pad, outside_labels(source).c_str(), dir.c_str(), dir.c_str(), dir.c_str(), dir.c_str());
    if (std::system(command) != 0) return false;
    std::ifstream in(dir + "/u.bin", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() <= pad) return false;
    cpu_copy_to_memory(origin, bytes.data() + pad, static_cast<uint32_t>(bytes.size() - pad));
    return true;
}

inline bool ended = false;
// The system calls of the code under test other than the sentinel's, for
// benchmarks whose routines call the kernel; null: none expected.
inline uint32_t (*answer_system_call)(uint32_t code, uint32_t next) = nullptr;
inline uint32_t end_at_sentinel(uint32_t code, uint32_t next) {
    if (code != 0xF0 && answer_system_call) return answer_system_call(code, next);
    ended = true;
    return PC_ALREADY_SET;
}

// Memory, the dispatch table, the sentinel and the units (path under
// translated/, origin), once per benchmark program; the hook that the
// game's blitters call is left empty.
inline bool prepare(benchmark::State& state, std::initializer_list<std::pair<const char*, uint32_t>> units) {
    static bool memory_ready = [] {
        cpu_memory_allocate();
        dispatch_build_table();
        cpu_write16(kSentinel, 0x4E40);
        cpu_write16(kSentinel + 2, 0x00F0);
        return true;
    }();
    static std::vector<std::string> loaded;  // memory keeps them for the next benchmark
    bool ready = memory_ready;
    for (const auto& [unit, origin] : units) {
        if (!ready || std::find(loaded.begin(), loaded.end(), unit) != loaded.end()) continue;
        ready = load_unit(unit, origin);
        if (ready) loaded.push_back(unit);
    }
    if (!ready) state.SkipWithError("cannot assemble the 68k units (m68k-linux-gnu binutils)");
    machine_trap0 = end_at_sentinel;
    machine_pc_hook = nullptr;
    return ready;
}

// One call as the dispatcher would run it, translated or interpreted.
inline void run_call(uint32_t entry, bool interpreted) {
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], kSentinel);
    dispatch_state.interp_all = interpreted;
    ended = false;
    uint32_t pc = entry;
    while (!ended && pc != kSentinel) {
        uint32_t address = pc;
        TranslatedRoutine routine = interpreted ? nullptr : dispatch_resolve(address);
        uint32_t result = routine ? routine(address) : interp_run(pc);
        pc = result == PC_ALREADY_SET ? cpu.pc : result;
        cpu.slice_expired = 0;
    }
    dispatch_state.interp_all = 0;
}

}  // namespace bench_units
