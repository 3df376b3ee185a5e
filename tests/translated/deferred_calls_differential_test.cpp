// The deferred-call queue, its loop, the exit hooks and the coloured memory
// requests against the interpreter running the same 68k source. A scripted
// kernel keeps one event's value and answers every other call the same way
// in both runs (failing the memory request or the event calls when a round
// says so); the loop's run ends where it would block. From generated queue
// states (full, empty, wrapping, with and without an overflow hook, a
// pending completion, cancelled slots) both runs must leave the same
// registers, flags, memory and clock, also when budget tests stop them.
#include <gtest/gtest.h>

#include <functional>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "tests/translated/differential_runs.h"
#include "tests/translated/untranslated_calls.h"

namespace {

constexpr uint32_t kDqA6 = 0x148000;
constexpr uint32_t kDqRing = 0x22000;       // a queue's ring before the call
constexpr uint32_t kDqNodes = 0x22400;      // exit-hook nodes before the call
constexpr uint32_t kDqGranted = 0x22800;    // what the kernel's memory requests give
constexpr uint32_t kDqRecorder = 0x23000;   // a called routine: logs D0 and D1, returns D0
constexpr uint32_t kDqLogEnd = 0x23100;     // the log's next free address
constexpr uint32_t kDqEventId = 0x20003;    // index 3

const std::vector<differential::MemoryRange> kDqCompared = {
    {0x22000, 0x24000}, {differential::kStackTop - 0x400, differential::kStackTop}, {kDqA6 - 0x8000, kDqA6 - 0x6900}};

// ---- The scripted kernel ----------------------------------------------------

struct DqKernelScript {
    int32_t event_value;  // the queue's event
    uint32_t fails;       // bit k: the k-th memory request or event creation, link, set or info fails
    uint32_t links;       // the event's link count for Ev$Info
    bool wait_finds_zero;  // the first Ev$Wait hands back 0 (the loop waits again)
};
DqKernelScript dq_script, dq_script_at_start;
int dq_answered = 0, dq_failable = 0;

bool dq_planned_failure() { return (dq_script.fails >> (dq_failable++ & 31)) & 1; }

uint32_t dq_fail(uint32_t error, uint32_t next) {
    cpu.d[1] = static_cast<int32_t>(error);
    cpu.flag_c = 1;
    return next;
}

uint32_t dq_event_call(uint32_t next) {
    switch (cpu.d[1] & 0xFF) {
        case 2:  // Ev$Creat
            if (dq_planned_failure()) return dq_fail(168, next);
            cpu.d[0] = kDqEventId;
            break;
        case 0:  // Ev$Link
            if (dq_planned_failure()) return dq_fail(167, next);
            cpu.d[0] = kDqEventId;
            break;
        case 10:  // Ev$Set
            if (dq_planned_failure()) return dq_fail(167, next);
            cpu.d[1] = dq_script.event_value;
            dq_script.event_value = cpu.d[2];
            break;
        case 6: cpu.d[1] = dq_script.event_value; break;  // Ev$Read
        case 8: dq_script.event_value += 1; break;        // Ev$Signl
        case 4:                                        // Ev$Wait
            if (dq_script.wait_finds_zero) {
                dq_script.wait_finds_zero = false;
                cpu.d[1] = 0;
                break;
            }
            if (dq_script.event_value < cpu.d[2] || dq_script.event_value > cpu.d[3]) {
                differential::end_run();  // the process would sleep here
                return PC_ALREADY_SET;
            }
            cpu.d[1] = dq_script.event_value;
            dq_script.event_value -= 1;
            break;
        case 7:  // Ev$Info
            if (dq_planned_failure()) return dq_fail(167, next);
            for (uint32_t i = 0; i < 32; i += 4) cpu_write32(cpu.a[0] + i, 0);
            cpu_write32(cpu.a[0], kDqEventId);
            cpu_write16(cpu.a[0] + 22, dq_script.links);
            cpu.d[0] = kDqEventId & 0xFFFF;
            break;
        default: break;  // Ev$UnLnk, Ev$Delet
    }
    cpu.flag_c = 0;
    return next;
}

uint32_t dq_scripted_kernel(uint32_t code, uint32_t next) {
    if (code == 0x06 || ++dq_answered > 400) {  // F$Exit, or a run that goes on too long
        differential::end_run();
        return PC_ALREADY_SET;
    }
    switch (code) {
        case 0x53: return dq_event_call(next);
        case 0x5C:  // F$SRqCMem
            if (dq_planned_failure()) return dq_fail(207, next);
            cpu.a[2] = kDqGranted;
            break;
        case 0x0C: cpu.d[0] = 2, cpu.d[1] = 0; break;  // F$ID
        case 0x0A: cpu.d[0] = 0; break;                // F$Sleep
        default: break;                                // F$SigMask, F$SRtMem
    }
    cpu.flag_c = 0;
    return next;
}

void dq_reset_kernel() {
    dq_script = dq_script_at_start;
    dq_answered = dq_failable = 0;
}

// ---- Entry states -------------------------------------------------------------

struct DqGenerator : differential::Generator {
    using differential::Generator::Generator;

    static void set16(int32_t offset, uint32_t v) { cpu_write16(kDqA6 + offset, v); }
    static void set32(int32_t offset, uint32_t v) { cpu_write32(kDqA6 + offset, v); }

    uint32_t tag() { return below(3) == 0 ? 0xFB000000 | below(0x100) : any(); }

    // A queue as the loop and the posts leave it: full, empty or between,
    // head anywhere, slots beyond the queued ones holding older calls.
    // `cancelled`: some queued slots have routine 0.
    void queue(bool cancelled) {
        const uint32_t capacity = 1 + below(6);
        const uint32_t count = below(3) == 0 ? capacity : below(capacity + 1);
        const uint32_t head = below(capacity);
        set16(-0x6a70, below(2));
        set16(-0x6a6a, capacity);
        set16(-0x6a68, 0x80);
        set32(-0x6a66, (head + count) % capacity);
        set32(-0x6a62, head);
        set32(-0x6a5e, count);
        set16(-0x6a5a, below(8));
        set32(-0x6a58, below(2) ? kDqRecorder : 0);
        set32(-0x6a54, below(3) == 0 ? kDqRecorder : 0);
        set32(-0x6a50, any());
        set32(-0x6a4c, kDqRing);
        set32(-0x793e, kDqEventId);
        for (uint32_t i = 0; i < capacity; i++) {
            cpu_write32(kDqRing + 12 * i, tag());
            cpu_write32(kDqRing + 12 * i + 4, cancelled && below(4) == 0 ? 0 : kDqRecorder);
            cpu_write32(kDqRing + 12 * i + 8, any());
        }
        dq_script_at_start.event_value = static_cast<int32_t>(count);
    }
    // A queue and the arguments of a post: tag, routine (0 now and then
    // where `routine_may_be_0`) and the stacked argument.
    void post(bool routine_may_be_0) {
        queue(false);
        cpu.d[0] = static_cast<int32_t>(tag());
        cpu.d[1] = static_cast<int32_t>(routine_may_be_0 && below(5) == 0 ? 0 : kDqRecorder);
        push(any());
    }
    void empty() {
        set32(-0x6a66, 0);
        set32(-0x6a62, 0);
        set32(-0x6a5e, 0);
        dq_script_at_start.event_value = 0;
    }
    // Up to three exit hooks, the latest first.
    void hooks() {
        uint32_t head = 0;
        for (uint32_t n = below(4), i = 0; i < n; i++) {
            const uint32_t node = kDqNodes + 16 * i;
            cpu_write32(node, head);
            cpu_write32(node + 4, kDqRecorder);
            cpu_write32(node + 8, any());
            head = node;
        }
        set32(-0x6a6e, head);
        set16(-0x6a68, 0x80);
        set32(-0x793e, kDqEventId);
    }
};

struct DqRoutineCase {
    const char* name;
    uint32_t entry;
    std::function<void(DqGenerator&)> setup;
};

const std::vector<DqRoutineCase>& dq_routine_cases() {
    static const std::vector<DqRoutineCase> cases = {
        {"run_deferred_calls", 0x11a47e, [](DqGenerator& g) { g.queue(true); }},
        {"start_deferred_call_loop", 0x11a554,
         [](DqGenerator& g) {
             g.queue(false);
             g.empty();  // as the process starts: the ring is new
             cpu.d[0] = static_cast<int32_t>(g.below(3) ? kDqRecorder : 0);
             cpu.d[1] = static_cast<int32_t>(g.any() >> g.below(2));  // the start routine's result, either sign
             g.push(g.any());
         }},
        {"add_exit_hook", 0x11a61a,
         [](DqGenerator& g) {
             g.hooks();
             cpu.d[0] = static_cast<int32_t>(g.below(4) ? kDqRecorder : 0);
             cpu.d[1] = static_cast<int32_t>(g.any());
         }},
        {"remove_exit_hook", 0x11a67c, [](DqGenerator& g) { g.hooks(); }},
        {"run_exit_hooks_and_exit", 0x11a6ba,
         [](DqGenerator& g) {
             g.hooks();
             cpu.d[0] = static_cast<int32_t>(g.any());
         }},
        {"empty_service_routine", 0x11a750, [](DqGenerator&) {}},
        {"configure_deferred_calls", 0x11a75c,
         [](DqGenerator& g) {
             g.queue(false);
             g.push(g.below(2) ? 0 : g.any());
             g.push(g.any());
         }},
        {"deferred_call_count", 0x11a78e, [](DqGenerator& g) { g.queue(false); }},
        {"deferred_calls_size", 0x11a79e,
         [](DqGenerator& g) { cpu.d[0] = static_cast<int32_t>(g.below(2) ? g.below(100) : g.any()); }},
        {"post_deferred_call", 0x11a7bc, [](DqGenerator& g) { g.post(true); }},
        {"cancel_deferred_calls", 0x11a816,
         [](DqGenerator& g) {
             g.queue(true);
             static const uint32_t masks[] = {0xFFFFFFFF, 0, 0xFB000000, 0xFB000001};
             cpu.d[0] = static_cast<int32_t>(g.below(5) ? masks[g.below(4)] : g.any());
             cpu.d[1] = static_cast<int32_t>(g.below(2) ? kDqRecorder : 0);
             g.push(g.any());
         }},
        {"enqueue_deferred_call", 0x11a8aa, [](DqGenerator& g) { g.post(false); }},
        {"post_deferred_call_first", 0x11a91e, [](DqGenerator& g) { g.post(true); }},
        {"alloc_coloured_memory", 0x11aa4e,
         [](DqGenerator& g) {
             cpu.d[0] = static_cast<int32_t>(g.below(2) ? 12 : g.any());
             cpu.d[1] = static_cast<int32_t>(0x80 + g.below(2));
         }},
        {"free_coloured_memory", 0x11aa7a,
         [](DqGenerator& g) {
             cpu.d[0] = 12;
             cpu.d[1] = static_cast<int32_t>(kDqGranted);
         }},
    };
    return cases;
}

struct DeferredCallsDifferential : ::testing::Test {
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
        std::string error;
        ASSERT_TRUE(differential::prepare(kDqA6, kDqCompared, dq_scripted_kernel, error)) << error;
        // The recorder: MOVEA.L (0x23100).L,A0; MOVE.L D0,(A0)+; MOVE.L D1,(A0)+;
        // MOVE.L A0,(0x23100).L; RTS.
        const uint16_t recorder[] = {0x2079, 0x0002, 0x3100, 0x20C0, 0x20C1, 0x23C8, 0x0002, 0x3100, 0x4E75};
        for (uint32_t i = 0; i < 9; i++) cpu_write16(kDqRecorder + 2 * i, recorder[i]);
        cpu_write16(0x114b7a, 0x4E75);  // the start's stack-check stub: returns at once
        interpret_untranslated_routines();
    }
    void TearDown() override {
        interp_all = 0;
        dispatch_build_table();
    }

    static differential::Snapshot entry_state(const DqRoutineCase& routine, DqGenerator& g) {
        cpu_fill_memory(0x22000, 0, kDqRecorder - 0x22000);  // the recorder stays
        cpu_fill_memory(kDqLogEnd, 0, 0x24000 - kDqLogEnd);
        cpu_fill_memory(kDqA6 - 0x8000, 0, 0x1700);
        cpu_write32(kDqLogEnd, 0x23200);
        g.scramble();
        dq_script_at_start = {0, g.below(3) == 0 ? g.any() : 0, g.below(4), g.below(6) == 0};
        routine.setup(g);
        cpu.clock = 1000;
        cpu.deadline = INT64_MAX;
        return differential::take_snapshot();
    }
};

// Every routine from generated entry states, the deadline where the run
// starts, at every budget test or from a point on.
TEST_F(DeferredCallsDifferential, SameEndStateAsInterpreter) {
    for (size_t r = 0; r < dq_routine_cases().size(); r++) {
        const DqRoutineCase& routine = dq_routine_cases()[r];
        DqGenerator g(static_cast<uint32_t>(r) * 7919 + 11);
        for (int round = 0; round < 24; round++) {
            differential::Snapshot start = entry_state(routine, g);
            const int64_t deadlines[] = {INT64_MAX, 0, 1000 + g.below(200)};
            start.cpu.deadline = deadlines[round % 3];
            EXPECT_EQ(differential::interpreted_against_translated(routine.entry, start, dq_reset_kernel), "")
                << routine.name << " round " << round;
        }
    }
}

// Stopping at each budget test in turn (the dispatcher then enters the
// returned label again) gives the end state and ticks of a run without stops.
TEST_F(DeferredCallsDifferential, DeadlineSweepKeepsEndStateAndTicks) {
    for (size_t r = 0; r < dq_routine_cases().size(); r++) {
        const DqRoutineCase& routine = dq_routine_cases()[r];
        DqGenerator g(static_cast<uint32_t>(r) * 104729 + 5);
        for (int round = 0; round < 3; round++) {
            const differential::Snapshot start = entry_state(routine, g);
            EXPECT_EQ(differential::deadline_sweep(routine.entry, start, dq_reset_kernel), "") << routine.name;
        }
    }
}

}  // namespace
