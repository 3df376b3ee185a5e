#include "tests/translated/differential_runs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "base/log.h"
#include "machine/dispatch.h"
#include "machine/dispatch_hybrid.h"
#include "machine/interp.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "harness/program_hooks.h"
#include "os9/nvr_files.h"
#include "tests/translated/module_code.h"

namespace differential {
namespace {

std::vector<MemoryRange> ranges;
TrapAnswer kernel = nullptr;
const char* const kNoReturn = "no return";
bool ended = false;

uint32_t trap0(uint32_t code, uint32_t next) {
    if (code == 0xF0 && next == kSentinel + 4) {
        ended = true;
        return PC_ALREADY_SET;
    }
    if (kernel) return kernel(code, next);
    ADD_FAILURE() << "unexpected system call " << code;
    return next;
}

struct FatalCaught : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void throw_fatal(const std::string& message) { throw FatalCaught(message); }

// One dispatch: the translated routine of the label, or the interpreter for
// code outside the module or that the map interprets (a stand-in); inside
// it, any other address without a label is an error, as for the dispatcher.
uint32_t dispatch_once(uint32_t pc, bool interpreted) {
    if (interpreted) return interp_run(pc);
    uint32_t address = pc;
    if (TranslatedRoutine routine = dispatch_resolve(address)) return routine(address);
    if (dispatch_in_translated_range(address) && !dispatch_interprets(address)) {
        char text[64];
        std::snprintf(text, sizeof text, "no translated label at %06x", address);
        throw FatalCaught(text);
    }
    return interp_run(address);
}

Snapshot run(uint32_t entry, bool interpreted, int64_t stop_at, int* stops) {
    // The PC hook a test installed (a call watch) outlives the run.
    int (*const pc_hook)(uint32_t) = machine_pc_hook;
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], kSentinel);
    if (stop_at >= 0) cpu.deadline = cpu.clock + stop_at;
    // The deadline the run leaves: as it came, or moved away after a stop.
    int64_t deadline_after = cpu.deadline;
    machine_trap0 = trap0;
    log_state.fatal_handler = throw_fatal;
    dispatch_state.interp_all = interpreted ? 1 : 0;
    ended = false;
    std::string fatal;
    try {
        // A run that does not come back is stopped by its instruction count,
        // which both modes count alike: a translated run goes back to the
        // dispatcher at every system call and, past its deadline, at every
        // loop, so its rounds are no measure of it. The longest run that
        // comes back takes about 200,000. The deadline never lies beyond the
        // count: without one a translated loop would run on to its end however
        // long it took (billions of ticks), while the interpreted run stops.
        constexpr int64_t kMostTicks = 20'000'000;
        const int64_t first_tick = cpu.clock, last_tick = first_tick + kMostTicks;
        if (cpu.deadline > last_tick) cpu.deadline = last_tick + 1;
        uint32_t pc = entry;
        while (!ended) {
            if (cpu.clock > last_tick) {
                cpu.pc = pc;  // where it stopped, which both modes must agree on
                throw FatalCaught(kNoReturn);
            }
            const uint32_t result = dispatch_once(pc, interpreted);
            pc = result == PC_ALREADY_SET ? cpu.pc : result;
            if (cpu.slice_expired) {
                cpu.slice_expired = 0;
                if (stop_at >= 0 && cpu.clock <= last_tick) {
                    cpu.deadline = last_tick + 1;
                    deadline_after = INT64_MAX;
                    ++*stops;
                }
            }
        }
    } catch (const FatalCaught& e) {
        fatal = e.what();
    }
    cpu.deadline = deadline_after;
    test_install_program_hooks();
    machine_pc_hook = pc_hook;
    log_state.fatal_handler = nullptr;
    dispatch_state.interp_all = 0;
    Snapshot end = take_snapshot();
    end.fatal = fatal;
    return end;
}

}  // namespace

void end_run() { ended = true; }

bool prepare(uint32_t a6, std::vector<MemoryRange> compared, TrapAnswer answer, std::string& error) {
    cpu_memory_allocate();
    cpu_fill_memory(0, 0, kMemorySize);
    cpu = CpuState{};
    nvr_files_reset();  // nothing held back by an earlier test's storage device
    dispatch_state.expected_a6 = a6;
    dispatch_build_table();
    ranges = std::move(compared);
    kernel = answer;
    cpu_write16(kSentinel, 0x4E40);
    cpu_write16(kSentinel + 2, 0x00F0);
    return load_translated_unit_code(error);
}

Snapshot take_snapshot() {
    Snapshot s{cpu, {}, {}};
    for (const MemoryRange& r : ranges)
        s.memory.insert(s.memory.end(), emulated_memory + r.start, emulated_memory + r.end);
    return s;
}

void restore_snapshot(const Snapshot& s) {
    cpu = s.cpu;
    size_t offset = 0;
    for (const MemoryRange& r : ranges) {
        std::copy(s.memory.begin() + offset, s.memory.begin() + offset + (r.end - r.start), emulated_memory + r.start);
        offset += r.end - r.start;
    }
}

Snapshot run_call(uint32_t entry, bool interpreted) { return run(entry, interpreted, -1, nullptr); }

Snapshot run_call_stopping_once(uint32_t entry, int64_t at, int& stops) {
    stops = 0;
    const int64_t deadline = cpu.deadline;
    Snapshot end = run(entry, false, at, &stops);
    end.cpu.deadline = deadline;
    return end;
}

Snapshot call_state(uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack) {
    cpu.a[7] = kStackTop;
    for (size_t i = stack.size(); i-- > 0;) Generator::push(stack[i]);
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
    for (int i = 2; i < 8; i++) cpu.d[i] = 0x1000 * i + 0x11;
    for (int i = 0; i < 6; i++) cpu.a[i] = 0xA00000 + 0x10 * i;
    cpu.a[6] = dispatch_state.expected_a6;
    cpu.clock = 1000;
    cpu.deadline = INT64_MAX;
    return take_snapshot();
}

uint32_t translated_call(const Snapshot& start, uint32_t entry, void (*before)(), int64_t& ticks) {
    restore_snapshot(start);
    if (before) before();
    const Snapshot end = run_call(entry, false);
    EXPECT_EQ(end.fatal, "");
    ticks = end.cpu.clock - start.cpu.clock - 1;  // the sentinel's TRAP
    return static_cast<uint32_t>(end.cpu.d[0]);
}

std::string interpreted_against_translated(uint32_t entry, const Snapshot& start, void (*before_each)()) {
    Snapshot ends[2];
    for (bool interpreted : {true, false}) {
        restore_snapshot(start);
        if (before_each) before_each();
        ends[interpreted ? 0 : 1] = run_call(entry, interpreted);
    }
    return difference(ends[0], ends[1]);
}

uint32_t seed_offset() {
    static const uint32_t offset = [] {
        const char* text = std::getenv("MARROWDEEP_DIFFERENTIAL_SEED");
        return text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 0u;
    }();
    return offset;
}

int sample_step() {
    static const int step = [] {
        const char* text = std::getenv("MARROWDEEP_DIFFERENTIAL_SAMPLE");
        const int n = text ? std::atoi(text) : 1;
        return n > 1 ? n : 1;
    }();
    return step;
}

std::string deadline_sweep(uint32_t entry, const Snapshot& start, void (*before_each)(), int points) {
    restore_snapshot(start);
    if (before_each) before_each();
    const Snapshot plain = run_call(entry, false);
    const int64_t total = plain.cpu.clock - start.cpu.clock;
    const int64_t step = (points > 0 && total > 2 * points ? total / points : 1) * sample_step();
    for (int64_t at = 0; at <= total; at += step) {
        restore_snapshot(start);
        if (before_each) before_each();
        int stops = 0;
        const Snapshot stopped = run_call_stopping_once(entry, at, stops);
        std::string problem = difference(plain, stopped);
        if (problem.empty() && stops > 1) problem = std::to_string(stops) + " stops";
        if (!problem.empty()) return problem + " (stop at tick " + std::to_string(at) + ")";
    }
    return "";
}

std::string difference(const Snapshot& x, const Snapshot& y) {
    if (x.fatal != y.fatal) return "fatal: \"" + x.fatal + "\" / \"" + y.fatal + "\"";
    char text[120];
    // A run that does not come back stops at a budget test, where translated
    // code has kept only the flags that a later instruction reads; the
    // others are stale there, and differ from the interpreter's by design.
    // Both runs must stop at the same place instead.
    const bool stopped = x.fatal == kNoReturn;
    if (stopped && x.cpu.pc != y.cpu.pc) {
        std::snprintf(text, sizeof text, "stopped at %06x / %06x", x.cpu.pc, y.cpu.pc);
        return text;
    }
    for (int i = 0; i < 8; i++) {
        if (x.cpu.d[i] != y.cpu.d[i] || x.cpu.a[i] != y.cpu.a[i]) {
            std::snprintf(text, sizeof text, "register %d: d %08x / %08x, a %08x / %08x", i, x.cpu.d[i], y.cpu.d[i],
                          x.cpu.a[i], y.cpu.a[i]);
            return text;
        }
    }
    const uint8_t fx[] = {x.cpu.flag_x, x.cpu.flag_n, x.cpu.flag_z, x.cpu.flag_v, x.cpu.flag_c};
    const uint8_t fy[] = {y.cpu.flag_x, y.cpu.flag_n, y.cpu.flag_z, y.cpu.flag_v, y.cpu.flag_c};
    for (int i = 0; i < 5 && !stopped; i++) {
        if (fx[i] != fy[i]) return std::string("flag ") + "XNZVC"[i];
    }
    if (x.cpu.clock != y.cpu.clock) {
        std::snprintf(text, sizeof text, "clock %lld / %lld", static_cast<long long>(x.cpu.clock),
                      static_cast<long long>(y.cpu.clock));
        return text;
    }
    // memcmp first: the tests' code is built without optimisation.
    if (x.memory.size() == y.memory.size() && std::memcmp(x.memory.data(), y.memory.data(), x.memory.size()) == 0)
        return "";
    for (size_t i = 0; i < x.memory.size(); i++) {
        if (x.memory[i] != y.memory[i]) return "memory at snapshot offset " + std::to_string(i);
    }
    return "";
}

}  // namespace differential
