// The translated heap routines against the interpreter running the same 68k
// source. Each round builds a heap in emulated memory (system blocks in a
// descending chain, used blocks with their tag, free runs in one circular
// list with the sentinel, a rover), and a scripted kernel grants memory
// next to the heap, apart from it or not at all. Both runs must leave the
// same registers, flags, memory and clock, also when budget tests stop them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/differential_runs.h"

namespace {

using HeapGenerator = differential::Generator;
using differential::Snapshot;

constexpr uint32_t kHeapA6 = 0x148000;
constexpr uint32_t kHeapSentinel = kHeapA6 - 0x6a34, kHeapChain = kHeapA6 - 0x6a2c, kHeapRover = kHeapA6 - 0x6a24,
                   kHeapGranule = kHeapA6 - 0x6a20, kHeapMinimum = kHeapA6 - 0x74b6,
                   kHeapThreshold = kHeapA6 - 0x74b2, kHeapGranted = kHeapA6 - 0x74a6;
constexpr uint32_t kHeapTag = 0x8765ABCD;
constexpr uint32_t kHeapBase = 0x150000, kHeapEnd = 0x158000;  // the heap and what the kernel grants

const std::vector<differential::MemoryRange> kHeapCompared = {
    {differential::kStackTop - 0x400, differential::kStackTop}, {kHeapA6 - 0x8000, kHeapA6 - 0x6900},
    {kHeapBase, kHeapEnd}};

// ---- The scripted kernel of a round ------------------------------------------

struct HeapKernel {
    uint32_t next_grant;   // where F$SRqMem places its block
    bool refuse;           // F$SRqMem fails with 207
    uint32_t system_value; // F$SetSys reads this
} heap_kernel, heap_kernel_start;

void heap_kernel_reset() { heap_kernel = heap_kernel_start; }

uint32_t heap_kernel_answer(uint32_t code, uint32_t next) {
    switch (code) {
        case 0x27:
            cpu.d[2] = static_cast<int32_t>(heap_kernel.system_value);
            return os9_ok(next);
        case 0x28: {
            const uint32_t size = (static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u;
            if (heap_kernel.refuse || size > kHeapEnd - heap_kernel.next_grant || size == 0)
                return os9_fail(207, next);
            cpu.d[0] = static_cast<int32_t>(size);
            cpu.a[2] = heap_kernel.next_grant;
            heap_kernel.next_grant += size;
            return os9_ok(next);
        }
        case 0x29:
            return os9_ok(next);
        default:
            ADD_FAILURE() << "unexpected system call " << code;
            return os9_fail(208, next);
    }
}

// ---- Heaps ---------------------------------------------------------------------

struct HeapRun {
    uint32_t address, units;
};

struct HeapState {
    std::vector<HeapRun> systems, used, free;
};

// A consistent heap of up to three system blocks with gaps between them,
// cut into used blocks and free runs (never two free runs side by side).
HeapState heap_build(HeapGenerator& g) {
    HeapState h;
    cpu_write32(kHeapSentinel, kHeapSentinel);
    cpu_write32(kHeapSentinel + 4, 0);
    static const uint32_t granules[] = {16, 32, 64};
    const uint32_t granule = granules[g.below(3)];
    cpu_write32(kHeapGranule, granule);
    cpu_write32(kHeapMinimum, g.below(3) ? granule : g.below(40) + 1);
    static const uint32_t thresholds[] = {0, 0x80000000, 1, 8};
    cpu_write32(kHeapThreshold, g.below(2) ? granule : thresholds[g.below(4)]);
    cpu_write32(kHeapGranted, g.any());
    uint32_t cursor = kHeapBase + 0x100 + 8 * g.below(8);
    for (uint32_t n = g.below(4); n > 0; n--) {
        const uint32_t units = 8 + g.below(40);
        h.systems.push_back({cursor, units});
        uint32_t at = cursor + 8;
        bool last_free = false;
        while (at < cursor + units * 8) {
            const uint32_t run = std::min(1 + g.below(6), (cursor + units * 8 - at) / 8);
            const bool is_free = !last_free && g.below(2);
            if (is_free) {
                h.free.push_back({at, run});
                cpu_write32(at + 4, run);
            } else {
                h.used.push_back({at, run});
                cpu_write32(at, g.below(12) ? kHeapTag : g.any());
                cpu_write32(at + 4, run);
            }
            last_free = is_free;
            at += run * 8;
        }
        cursor += units * 8 + 8 * (1 + g.below(6));
    }
    // The chain runs down in address order, the free list up from the sentinel.
    uint32_t link = 0;
    for (const HeapRun& s : h.systems) {
        cpu_write32(s.address, link);
        cpu_write32(s.address + 4, s.units);
        link = s.address;
    }
    cpu_write32(kHeapChain, link);
    uint32_t previous = kHeapSentinel;
    for (const HeapRun& f : h.free) {
        cpu_write32(previous, f.address);
        previous = f.address;
    }
    cpu_write32(previous, kHeapSentinel);
    uint32_t rover = kHeapSentinel;
    if (!h.free.empty() && g.below(2)) rover = h.free[g.below(static_cast<uint32_t>(h.free.size()))].address;
    if (h.systems.empty() && g.below(2)) rover = 0;
    cpu_write32(kHeapRover, rover);
    // The kernel: next to the highest block, in the next gap, or refusing.
    heap_kernel_start = {g.below(2) ? cursor : cursor + 0x100, g.below(5) == 0, g.below(2) ? g.below(0x800) : g.any()};
    if (!h.systems.empty() && g.below(3) == 0) {
        const HeapRun& top = h.systems.back();
        heap_kernel_start.next_grant = top.address + top.units * 8;
    }
    return h;
}

// The internal steps run only on a heap that heap_init has started.
void heap_started() {
    if (cpu_read32(kHeapRover) == 0) cpu_write32(kHeapRover, kHeapSentinel);
}

uint32_t heap_pick(HeapGenerator& g, const std::vector<HeapRun>& runs, uint32_t otherwise) {
    return runs.empty() ? otherwise : runs[g.below(static_cast<uint32_t>(runs.size()))].address;
}

// A size in bytes: small ones, exact unit multiples, now and then one that wraps.
uint32_t heap_size(HeapGenerator& g) {
    switch (g.below(6)) {
        case 0: return 8 * g.below(12);
        case 1: return g.below(4) ? g.below(3) : 0xFFFFFFF8u + g.below(8);
        default: return g.below(300);
    }
}

// A pointer a caller might pass: a user block's, a free run's, null, odd or wild.
uint32_t heap_pointer(HeapGenerator& g, const HeapState& h) {
    switch (g.below(8)) {
        case 0: return 0;
        case 1: return heap_pick(g, h.used, kHeapBase) + 9;
        case 2: return heap_pick(g, h.free, kHeapBase) + 8;
        case 3: return kHeapBase + 8 * g.below(0x800);
        default: return heap_pick(g, h.used, kHeapBase) + 8;
    }
}

struct HeapCase {
    const char* name;
    uint32_t entry;
    std::function<void(HeapGenerator&, const HeapState&)> setup;
};

const std::vector<HeapCase>& heap_cases() {
    static const std::vector<HeapCase> cases = {
        {"heap_alloc", 0x11c372, [](HeapGenerator& g, const HeapState&) { cpu.d[0] = static_cast<int32_t>(heap_size(g)); }},
        {"heap_free", 0x11c5b4,
         [](HeapGenerator& g, const HeapState& h) { cpu.d[0] = static_cast<int32_t>(heap_pointer(g, h)); }},
        {"heap_alloc_units", 0x11c2c8,
         [](HeapGenerator& g, const HeapState&) { cpu.d[0] = static_cast<int32_t>(1 + g.below(200)); }},
        {"heap_grow", 0x11c270,
         [](HeapGenerator& g, const HeapState&) {
             heap_started();
             cpu.d[0] = static_cast<int32_t>(g.below(90));
         }},
        {"heap_init", 0x11c32e, [](HeapGenerator&, const HeapState&) {}},
        {"heap_resize", 0x11c518,
         [](HeapGenerator& g, const HeapState& h) {
             cpu.d[0] = static_cast<int32_t>(heap_pointer(g, h));
             cpu.d[1] = static_cast<int32_t>(heap_size(g));
         }},
        {"heap_resize_block", 0x11c3b0,
         [](HeapGenerator& g, const HeapState& h) {
             const uint32_t b = g.below(8) ? heap_pick(g, h.used, 0) : 0;
             differential::Generator::push(b ? cpu_read32(b + 4) * 8 - g.below(8) : g.below(40));
             cpu.d[0] = static_cast<int32_t>(b);
             cpu.d[1] = static_cast<int32_t>(g.below(200));
         }},
        {"heap_release", 0x11c57e,
         [](HeapGenerator& g, const HeapState& h) {
             const uint32_t b = heap_pick(g, h.used, kHeapBase);
             cpu.d[0] = static_cast<int32_t>(b);
             cpu.d[1] = static_cast<int32_t>(g.below(4) ? cpu_read32(b + 4) * 8 : g.below(64));
         }},
        {"heap_free_range", 0x11c69e,
         [](HeapGenerator& g, const HeapState& h) {
             heap_started();
             const uint32_t b = heap_pick(g, h.used, kHeapBase + 8);
             cpu.d[0] = static_cast<int32_t>(b);
             cpu.d[1] = static_cast<int32_t>(cpu_read32(b + 4) * 8 - g.below(8));
         }},
        {"heap_check_range", 0x11c72e,
         [](HeapGenerator& g, const HeapState& h) {
             cpu.d[0] = static_cast<int32_t>(g.below(4) ? heap_pick(g, h.used, 0) + g.below(3) : heap_pick(g, h.systems, 0));
             cpu.d[1] = static_cast<int32_t>(g.below(400));
         }},
        {"heap_return_system_block", 0x11c800,
         [](HeapGenerator& g, const HeapState& h) {
             // A free run alone in its system block offers the whole of it.
             const uint32_t f = heap_pick(g, h.free, 0);
             if (f && g.below(2)) cpu_write32(f - 4, cpu_read32(f + 4) + 1);
             cpu.d[0] = static_cast<int32_t>(f ? f : kHeapSentinel);
         }},
        {"heap_insert_block", 0x11c1e2,
         [](HeapGenerator& g, const HeapState& h) {
             // A new system block between, above or below the others, touching them or not.
             heap_started();
             uint32_t at = heap_kernel_start.next_grant;
             if (!h.systems.empty() && g.below(2)) at = h.systems.front().address - 8 * (8 + g.below(2));
             cpu_write32(at + 4, 8);
             cpu.d[0] = static_cast<int32_t>(at);
         }},
        {"heap_calloc", 0x11c784,
         [](HeapGenerator& g, const HeapState&) {
             cpu.d[0] = static_cast<int32_t>(g.below(4) ? g.below(20) : g.any());
             cpu.d[1] = static_cast<int32_t>(g.below(4) ? g.below(20) : g.any());
         }},
        {"heap_alloc_zeroed", 0x11c7c8,
         [](HeapGenerator& g, const HeapState&) {
             cpu.d[0] = static_cast<int32_t>(g.below(4) ? 1 + g.below(20) : g.any());
             cpu.d[1] = static_cast<int32_t>(g.below(4) ? 1 + g.below(20) : g.any());
         }},
        {"heap_set_return_threshold", 0x11c5f0,
         [](HeapGenerator& g, const HeapState&) {
             cpu.d[0] = static_cast<int32_t>(g.below(2) ? g.below(2000) : g.any());
         }},
        {"heap_set_grow_minimum", 0x11c64e,
         [](HeapGenerator& g, const HeapState&) {
             cpu.d[0] = static_cast<int32_t>(g.below(2) ? g.below(2000) : g.any());
         }},
    };
    return cases;
}

struct HeapDifferential : ::testing::TestWithParam<size_t> {
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
        std::string error;
        ASSERT_TRUE(differential::prepare(kHeapA6, kHeapCompared, heap_kernel_answer, error)) << error;
    }

    static Snapshot entry_state(const HeapCase& routine, HeapGenerator& g) {
        cpu_fill_memory(kHeapA6 - 0x8000, 0, 0x1700);
        cpu_fill_memory(kHeapBase, 0, kHeapEnd - kHeapBase);
        g.scramble();
        const HeapState h = heap_build(g);
        routine.setup(g, h);
        cpu.clock = 1000;
        cpu.deadline = INT64_MAX;
        return differential::take_snapshot();
    }
};

// From generated entry states, with no stop, a stop at every budget test or
// every stop from a point on, both runs agree; then stopping at each tick
// in turn (the dispatcher enters the returned label again) gives the end
// state and total ticks of a run without stops. One test per routine keeps
// the machine's set-up to one.
TEST_P(HeapDifferential, SameEndStateAsInterpreterAndThroughStops) {
    const HeapCase& routine = heap_cases()[GetParam()];
    HeapGenerator g(static_cast<uint32_t>(GetParam()) * 7907 + 11);
    for (int round = 0; round < 15; round++) {
        Snapshot start = entry_state(routine, g);
        const int64_t deadlines[] = {INT64_MAX, 0, 1000 + g.below(200)};
        start.cpu.deadline = deadlines[round % 3];
        EXPECT_EQ(differential::interpreted_against_translated(routine.entry, start, heap_kernel_reset), "")
            << routine.name << " round " << round;
    }
    for (int round = 0; round < 2; round++) {
        const Snapshot start = entry_state(routine, g);
        ASSERT_EQ(differential::deadline_sweep(routine.entry, start, heap_kernel_reset), "")
            << routine.name << " sweep " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, HeapDifferential, ::testing::Range<size_t>(0, heap_cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(heap_cases()[info.param].name);
                         });

}  // namespace
