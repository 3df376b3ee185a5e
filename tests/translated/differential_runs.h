// Runs of one library call from the same entry state, once with everything
// on the interpreter and once through the translated routines, and the
// comparison of what each leaves: registers, flags, clock and the memory the
// test names (copying all 16 MB would make thousands of runs slow).
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace differential {

// TRAP #0 with code 0xF0, the return address of every call: the run's end.
constexpr uint32_t kSentinel = 0xF0FF00;
constexpr uint32_t kStackTop = 0x30000;

// Added to every generator's seed: MARROWDEEP_DIFFERENTIAL_SEED=n runs the
// tables on other generated states than the usual ones (0).
uint32_t seed_offset();

// Entry states from a seed.
struct Generator {
    std::mt19937 random;
    explicit Generator(uint32_t seed) : random(seed + seed_offset()) {}

    uint32_t below(uint32_t n) { return n ? static_cast<uint32_t>(random() % n) : 0; }
    uint32_t any() { return static_cast<uint32_t>(random()); }
    static void put(uint32_t address, const std::string& s, bool nul = true) {
        cpu_copy_to_memory(address, s.data(), static_cast<uint32_t>(s.size()));
        if (nul) cpu_write8(address + static_cast<uint32_t>(s.size()), 0);
    }
    static void push(uint32_t value) {
        cpu.a[7] -= 4;
        cpu_write32(cpu.a[7], value);
    }
    // Every register and flag random, so preserved ones are compared too.
    void scramble() {
        for (int i = 0; i < 8; i++) cpu.d[i] = static_cast<int32_t>(any());
        for (int i = 0; i < 6; i++) cpu.a[i] = any();
        cpu.a[6] = dispatch_state.expected_a6;
        cpu.a[7] = kStackTop;
        cpu_set_ccr(any());
    }
};

struct MemoryRange {
    uint32_t start, end;
};

struct Snapshot {
    CpuState cpu;
    std::vector<uint8_t> memory;  // the compared ranges, one after the other
    std::string fatal;            // the message of a fatal error that ended the run
};

// Answers a TRAP #0 other than the sentinel's as os9_trap0 would (the test's
// kernel); it may end the run with end_run(), for a call that never returns.
using TrapAnswer = uint32_t (*)(uint32_t code, uint32_t next);
void end_run();

// A cleared machine with the code of every translated unit in memory, the
// jump-table register `a6`, the sentinel, the test's memory ranges and its
// trap answer (none: any other call fails the test). False, with the
// reason, when the units cannot be assembled here.
bool prepare(uint32_t a6, std::vector<MemoryRange> compared, TrapAnswer answer, std::string& error);

Snapshot take_snapshot();
void restore_snapshot(const Snapshot& s);

// Calls `entry` with the sentinel as return address and runs until the call
// returns there or the run ends, as the dispatcher would: translated
// routines where the table has them, or everything interpreted. A budget
// stop is entered again at once.
Snapshot run_call(uint32_t entry, bool interpreted);

// The same through translated routines, but the deadline falls `at` ticks
// after the start and moves away at the first stop: `stops` counts them.
Snapshot run_call_stopping_once(uint32_t entry, int64_t at, int& stops);

// The entry state of a library call: D0, D1 and the stack arguments, the
// other registers at fixed values (D2-D7 0x2011 ... 0x7011, A0-A5 0xA00000
// ... 0xA00050) so that a test can check they come back, A6 the module's
// data area, the clock at 1000 and no deadline.
Snapshot call_state(uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {});

// One run through the translated routines from `start`, `before` (the test
// kernel's reset) first; the end state stays in `cpu`. Its result (D0), and
// in `ticks` the ticks of the call without the return's TRAP.
uint32_t translated_call(const Snapshot& start, uint32_t entry, void (*before)(), int64_t& ticks);

// "" when both runs agree, else the first difference.
std::string difference(const Snapshot& x, const Snapshot& y);

// From `start`, its deadline included: the run on the interpreter against
// the run through the translated routines; "" when they agree, else the
// first difference. `before_each` (the test kernel's reset) runs before
// every run.
std::string interpreted_against_translated(uint32_t entry, const Snapshot& start, void (*before_each)() = nullptr);

// From `start`: the translated run once for every tick of the run without
// stops at which the deadline can fall, with at most one stop each, against
// that run; "" when all agree, else the first difference and its tick.
// With `points`, a run longer than twice that many ticks is stopped at about
// `points` ticks spread evenly over it instead. Under a sample (below) only
// every n-th of those ticks is taken, from the first.
std::string deadline_sweep(uint32_t entry, const Snapshot& start, void (*before_each)() = nullptr, int points = 0);

// The sample a run of the tests takes, n: 1 unless the environment sets
// MARROWDEEP_DIFFERENTIAL_SAMPLE (tools/test does for the sanitized build,
// whose runs are several times slower). Deadline sweeps stop at every n-th
// tick, and the differential suite runs every n-th generated state.
int sample_step();

}  // namespace differential
