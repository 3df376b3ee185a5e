// The heap. Each entry state builds a heap in emulated memory (system blocks
// in a descending chain, used blocks with their tag, free runs in one
// circular list with the sentinel, a rover), and a scripted kernel grants
// memory next to the heap, apart from it or not at all.
#include <algorithm>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace syslib_heap_table {
namespace {

constexpr uint32_t kSentinel = kModuleA6 - 0x6a34, kChain = kModuleA6 - 0x6a2c, kRover = kModuleA6 - 0x6a24,
                   kGranule = kModuleA6 - 0x6a20, kMinimum = kModuleA6 - 0x74b6, kThreshold = kModuleA6 - 0x74b2,
                   kGranted = kModuleA6 - 0x74a6;
constexpr uint32_t kTag = 0x8765ABCD;
constexpr uint32_t kBase = 0x150000, kEnd = 0x158000;  // the heap and what the kernel grants

// ---- The scripted kernel of a state --------------------------------------------

struct Kernel {
    uint32_t next_grant;    // where F$SRqMem places its block
    bool refuse;            // F$SRqMem fails with 207
    uint32_t system_value;  // F$SetSys reads this
} kernel, kernel_at_start;

void reset_kernel() { kernel = kernel_at_start; }

uint32_t answer(uint32_t code, uint32_t next) {
    switch (code) {
        case 0x27:
            cpu.d[2] = static_cast<int32_t>(kernel.system_value);
            return os9_ok(next);
        case 0x28: {
            const uint32_t size = (static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u;
            if (kernel.refuse || size > kEnd - kernel.next_grant || size == 0) return os9_fail(207, next);
            cpu.d[0] = static_cast<int32_t>(size);
            cpu.a[2] = kernel.next_grant;
            kernel.next_grant += size;
            return os9_ok(next);
        }
        case 0x29:
            return os9_ok(next);
        default:
            ADD_FAILURE() << "unexpected system call " << code;
            return os9_fail(208, next);
    }
}

// ---- Heaps -------------------------------------------------------------------

struct Run {
    uint32_t address, units;
};

// The heap of the state being made, which the routines' setups pick from.
struct Heap {
    std::vector<Run> systems, used, free;
} heap;

// A consistent heap of up to three system blocks with gaps between them,
// cut into used blocks and free runs (never two free runs side by side).
void build(const Routine&, const Round&, Generator& g) {
    cpu_fill_memory(kModuleA6 - 0x8000, 0, 0x1700);
    cpu_fill_memory(kBase, 0, kEnd - kBase);
    heap = Heap{};
    cpu_write32(kSentinel, kSentinel);
    cpu_write32(kSentinel + 4, 0);
    static const uint32_t granules[] = {16, 32, 64};
    const uint32_t granule = granules[g.below(3)];
    cpu_write32(kGranule, granule);
    cpu_write32(kMinimum, g.below(3) ? granule : g.below(40) + 1);
    static const uint32_t thresholds[] = {0, 0x80000000, 1, 8};
    cpu_write32(kThreshold, g.below(2) ? granule : thresholds[g.below(4)]);
    cpu_write32(kGranted, g.any());
    uint32_t cursor = kBase + 0x100 + 8 * g.below(8);
    for (uint32_t n = g.below(4); n > 0; n--) {
        const uint32_t units = 8 + g.below(40);
        heap.systems.push_back({cursor, units});
        uint32_t at = cursor + 8;
        bool last_free = false;
        while (at < cursor + units * 8) {
            const uint32_t run = std::min(1 + g.below(6), (cursor + units * 8 - at) / 8);
            const bool is_free = !last_free && g.below(2);
            if (is_free) {
                heap.free.push_back({at, run});
                cpu_write32(at + 4, run);
            } else {
                heap.used.push_back({at, run});
                cpu_write32(at, g.below(12) ? kTag : g.any());
                cpu_write32(at + 4, run);
            }
            last_free = is_free;
            at += run * 8;
        }
        cursor += units * 8 + 8 * (1 + g.below(6));
    }
    // The chain runs down in address order, the free list up from the sentinel.
    uint32_t link = 0;
    for (const Run& s : heap.systems) {
        cpu_write32(s.address, link);
        cpu_write32(s.address + 4, s.units);
        link = s.address;
    }
    cpu_write32(kChain, link);
    uint32_t previous = kSentinel;
    for (const Run& f : heap.free) {
        cpu_write32(previous, f.address);
        previous = f.address;
    }
    cpu_write32(previous, kSentinel);
    uint32_t rover = kSentinel;
    if (!heap.free.empty() && g.below(2)) rover = heap.free[g.below(static_cast<uint32_t>(heap.free.size()))].address;
    if (heap.systems.empty() && g.below(2)) rover = 0;
    cpu_write32(kRover, rover);
    // The kernel: next to the highest block, in the next gap, or refusing.
    kernel_at_start = {g.below(2) ? cursor : cursor + 0x100, g.below(5) == 0, g.below(2) ? g.below(0x800) : g.any()};
    if (!heap.systems.empty() && g.below(3) == 0) {
        const Run& top = heap.systems.back();
        kernel_at_start.next_grant = top.address + top.units * 8;
    }
}

// The internal steps run only on a heap that heap_init has started.
void started() {
    if (cpu_read32(kRover) == 0) cpu_write32(kRover, kSentinel);
}

uint32_t pick(Generator& g, const std::vector<Run>& runs, uint32_t otherwise) {
    return runs.empty() ? otherwise : runs[g.below(static_cast<uint32_t>(runs.size()))].address;
}

// A size in bytes: small ones, exact unit multiples, now and then one that wraps.
uint32_t size(Generator& g) {
    switch (g.below(6)) {
        case 0: return 8 * g.below(12);
        case 1: return g.below(4) ? g.below(3) : 0xFFFFFFF8u + g.below(8);
        default: return g.below(300);
    }
}

// A pointer a caller might pass: a user block's, a free run's, null, odd or wild.
uint32_t pointer(Generator& g) {
    switch (g.below(8)) {
        case 0: return 0;
        case 1: return pick(g, heap.used, kBase) + 9;
        case 2: return pick(g, heap.free, kBase) + 8;
        case 3: return kBase + 8 * g.below(0x800);
        default: return pick(g, heap.used, kBase) + 8;
    }
}

void set_d0(uint32_t v) { cpu.d[0] = static_cast<int32_t>(v); }
void set_d1(uint32_t v) { cpu.d[1] = static_cast<int32_t>(v); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "syslib_heap",
        .compared = {{kStackTop - 0x400, kStackTop}, {kModuleA6 - 0x8000, kModuleA6 - 0x6900}, {kBase, kEnd}},
        .kernel = answer,
        .kernel_reset = reset_kernel,
        .state = build,
        .routines =
            {
                {"heap_alloc", [](Generator& g) { set_d0(size(g)); }},
                {"heap_free", [](Generator& g) { set_d0(pointer(g)); }},
                {"heap_alloc_units", [](Generator& g) { set_d0(1 + g.below(200)); }},
                {"heap_grow",
                 [](Generator& g) {
                     started();
                     set_d0(g.below(90));
                 }},
                {"heap_init"},
                {"heap_resize",
                 [](Generator& g) {
                     set_d0(pointer(g));
                     set_d1(size(g));
                 }},
                {"heap_resize_block",
                 [](Generator& g) {
                     const uint32_t b = g.below(8) ? pick(g, heap.used, 0) : 0;
                     g.push(b ? cpu_read32(b + 4) * 8 - g.below(8) : g.below(40));
                     set_d0(b);
                     set_d1(g.below(200));
                 }},
                {"heap_release",
                 [](Generator& g) {
                     const uint32_t b = pick(g, heap.used, kBase);
                     set_d0(b);
                     set_d1(g.below(4) ? cpu_read32(b + 4) * 8 : g.below(64));
                 }},
                {"heap_free_range",
                 [](Generator& g) {
                     started();
                     const uint32_t b = pick(g, heap.used, kBase + 8);
                     set_d0(b);
                     set_d1(cpu_read32(b + 4) * 8 - g.below(8));
                 }},
                {"heap_check_range",
                 [](Generator& g) {
                     set_d0(g.below(4) ? pick(g, heap.used, 0) + g.below(3) : pick(g, heap.systems, 0));
                     set_d1(g.below(400));
                 }},
                {"heap_return_system_block",
                 [](Generator& g) {
                     // A free run alone in its system block offers the whole of it.
                     const uint32_t f = pick(g, heap.free, 0);
                     if (f && g.below(2)) cpu_write32(f - 4, cpu_read32(f + 4) + 1);
                     set_d0(f ? f : kSentinel);
                 }},
                {"heap_insert_block",
                 [](Generator& g) {
                     // A new system block between, above or below the others, touching them or not.
                     started();
                     uint32_t at = kernel_at_start.next_grant;
                     if (!heap.systems.empty() && g.below(2)) at = heap.systems.front().address - 8 * (8 + g.below(2));
                     cpu_write32(at + 4, 8);
                     set_d0(at);
                 }},
                {"heap_calloc",
                 [](Generator& g) {
                     set_d0(g.below(4) ? g.below(20) : g.any());
                     set_d1(g.below(4) ? g.below(20) : g.any());
                 }},
                {"heap_alloc_zeroed",
                 [](Generator& g) {
                     set_d0(g.below(4) ? 1 + g.below(20) : g.any());
                     set_d1(g.below(4) ? 1 + g.below(20) : g.any());
                 }},
                {"heap_set_return_threshold",
                 [](Generator& g) { set_d0(g.below(2) ? g.below(2000) : g.any()); }},
                {"heap_set_grow_minimum",
                 [](Generator& g) { set_d0(g.below(2) ? g.below(2000) : g.any()); }},
            },
        .rounds = 15,
        .sweep_rounds = 2,
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace syslib_heap_table
}  // namespace differential
