// The deferred-call queue, its loop, the exit hooks and the coloured memory
// requests. A scripted kernel keeps one event's value and answers every
// other call the same way in both runs (failing the memory request or the
// event calls when a state says so); the loop's run ends where it would
// block. Entry states hold queues full, empty or wrapping, with and without
// an overflow hook, a pending completion and cancelled slots. Calls of
// routines no unit translates yet run on the interpreter.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/untranslated_calls.h"

namespace differential {
namespace deferred_calls_table {
namespace {

constexpr uint32_t kRing = 0x22000;      // a queue's ring before the call
constexpr uint32_t kNodes = 0x22400;     // exit-hook nodes before the call
constexpr uint32_t kGranted = 0x22800;   // what the kernel's memory requests give
constexpr uint32_t kRecorder = 0x23000;  // a called routine: logs D0 and D1, returns D0
constexpr uint32_t kLogEnd = 0x23100;    // the log's next free address
constexpr uint32_t kEventId = 0x20003;   // index 3

// ---- The scripted kernel ----------------------------------------------------

struct KernelScript {
    int32_t event_value;  // the queue's event
    uint32_t fails;       // bit k: the k-th memory request or event creation, link, set or info fails
    uint32_t links;       // the event's link count for Ev$Info
    bool wait_finds_zero;  // the first Ev$Wait hands back 0 (the loop waits again)
};
KernelScript script, script_at_start;
int answered = 0, failable = 0;

bool planned_failure() { return (script.fails >> (failable++ & 31)) & 1; }

uint32_t fail(uint32_t error, uint32_t next) {
    cpu.d[1] = static_cast<int32_t>(error);
    cpu.flag_c = 1;
    return next;
}

uint32_t event_call(uint32_t next) {
    switch (cpu.d[1] & 0xFF) {
        case 2:  // Ev$Creat
            if (planned_failure()) return fail(168, next);
            cpu.d[0] = kEventId;
            break;
        case 0:  // Ev$Link
            if (planned_failure()) return fail(167, next);
            cpu.d[0] = kEventId;
            break;
        case 10:  // Ev$Set
            if (planned_failure()) return fail(167, next);
            cpu.d[1] = script.event_value;
            script.event_value = cpu.d[2];
            break;
        case 6: cpu.d[1] = script.event_value; break;  // Ev$Read
        case 8: script.event_value += 1; break;        // Ev$Signl
        case 4:                                        // Ev$Wait
            if (script.wait_finds_zero) {
                script.wait_finds_zero = false;
                cpu.d[1] = 0;
                break;
            }
            if (script.event_value < cpu.d[2] || script.event_value > cpu.d[3]) {
                end_run();  // the process would sleep here
                return PC_ALREADY_SET;
            }
            cpu.d[1] = script.event_value;
            script.event_value -= 1;
            break;
        case 7:  // Ev$Info
            if (planned_failure()) return fail(167, next);
            for (uint32_t i = 0; i < 32; i += 4) cpu_write32(cpu.a[0] + i, 0);
            cpu_write32(cpu.a[0], kEventId);
            cpu_write16(cpu.a[0] + 22, script.links);
            cpu.d[0] = kEventId & 0xFFFF;
            break;
        default: break;  // Ev$UnLnk, Ev$Delet
    }
    cpu.flag_c = 0;
    return next;
}

uint32_t scripted_kernel(uint32_t code, uint32_t next) {
    if (code == 0x06 || ++answered > 400) {  // F$Exit, or a run that goes on too long
        end_run();
        return PC_ALREADY_SET;
    }
    switch (code) {
        case 0x53: return event_call(next);
        case 0x5C:  // F$SRqCMem
            if (planned_failure()) return fail(207, next);
            cpu.a[2] = kGranted;
            break;
        case 0x0C: cpu.d[0] = 2, cpu.d[1] = 0; break;  // F$ID
        case 0x0A: cpu.d[0] = 0; break;                // F$Sleep
        default: break;                                // F$SigMask, F$SRtMem
    }
    cpu.flag_c = 0;
    return next;
}

void reset_kernel() {
    script = script_at_start;
    answered = failable = 0;
}

// ---- Entry states -------------------------------------------------------------

void set16(int32_t offset, uint32_t v) { cpu_write16(kModuleA6 + offset, v); }
void set32(int32_t offset, uint32_t v) { cpu_write32(kModuleA6 + offset, v); }

uint32_t tag(Generator& g) { return g.below(3) == 0 ? 0xFB000000 | g.below(0x100) : g.any(); }

// A queue as the loop and the posts leave it: full, empty or between, head
// anywhere, slots beyond the queued ones holding older calls. `cancelled`:
// some queued slots have routine 0.
void queue(Generator& g, bool cancelled) {
    const uint32_t capacity = 1 + g.below(6);
    const uint32_t count = g.below(3) == 0 ? capacity : g.below(capacity + 1);
    const uint32_t head = g.below(capacity);
    set16(-0x6a70, g.below(2));
    set16(-0x6a6a, capacity);
    set16(-0x6a68, 0x80);
    set32(-0x6a66, (head + count) % capacity);
    set32(-0x6a62, head);
    set32(-0x6a5e, count);
    set16(-0x6a5a, g.below(8));
    set32(-0x6a58, g.below(2) ? kRecorder : 0);
    set32(-0x6a54, g.below(3) == 0 ? kRecorder : 0);
    set32(-0x6a50, g.any());
    set32(-0x6a4c, kRing);
    set32(-0x793e, kEventId);
    for (uint32_t i = 0; i < capacity; i++) {
        cpu_write32(kRing + 12 * i, tag(g));
        cpu_write32(kRing + 12 * i + 4, cancelled && g.below(4) == 0 ? 0 : kRecorder);
        cpu_write32(kRing + 12 * i + 8, g.any());
    }
    script_at_start.event_value = static_cast<int32_t>(count);
}

// A queue and the arguments of a post: tag, routine (0 now and then where
// `routine_may_be_0`) and the stacked argument.
void post(Generator& g, bool routine_may_be_0) {
    queue(g, false);
    cpu.d[0] = static_cast<int32_t>(tag(g));
    cpu.d[1] = static_cast<int32_t>(routine_may_be_0 && g.below(5) == 0 ? 0 : kRecorder);
    g.push(g.any());
}

void empty() {
    set32(-0x6a66, 0);
    set32(-0x6a62, 0);
    set32(-0x6a5e, 0);
    script_at_start.event_value = 0;
}

// Up to three exit hooks, the latest first.
void hooks(Generator& g) {
    uint32_t head = 0;
    for (uint32_t n = g.below(4), i = 0; i < n; i++) {
        const uint32_t node = kNodes + 16 * i;
        cpu_write32(node, head);
        cpu_write32(node + 4, kRecorder);
        cpu_write32(node + 8, g.any());
        head = node;
    }
    set32(-0x6a6e, head);
    set16(-0x6a68, 0x80);
    set32(-0x793e, kEventId);
}

// The recorder, a stack-check stub that returns at once, and the module's
// other routines on the interpreter.
bool ready(std::string&) {
    // MOVEA.L (0x23100).L,A0; MOVE.L D0,(A0)+; MOVE.L D1,(A0)+; MOVE.L A0,(0x23100).L; RTS.
    const uint16_t recorder[] = {0x2079, 0x0002, 0x3100, 0x20C0, 0x20C1, 0x23C8, 0x0002, 0x3100, 0x4E75};
    for (uint32_t i = 0; i < 9; i++) cpu_write16(kRecorder + 2 * i, recorder[i]);
    cpu_write16(0x114b7a, 0x4E75);  // a stand-in: the translated stub's stack check has no slot here
    interpret_untranslated_routines({0x114b7a});
    return true;
}

// The buffers and the queue's cells cleared (the recorder stays), the log
// empty, the kernel's script.
void state(const Routine&, const Round&, Generator& g) {
    cpu_fill_memory(0x22000, 0, kRecorder - 0x22000);
    cpu_fill_memory(kLogEnd, 0, 0x24000 - kLogEnd);
    cpu_fill_memory(kModuleA6 - 0x8000, 0, 0x1700);
    cpu_write32(kLogEnd, 0x23200);
    script_at_start = {0, g.below(3) == 0 ? g.any() : 0, g.below(4), g.below(6) == 0};
}

// The exit after a refused game buffer: allocate_game_buffers hands on the
// allocator's 0, which the change makes -1 (logged) for the hooks and the
// exit; a status of its own from there, and a 0 from anywhere else, are
// kept.
struct ExitCase {
    const char* name;
    uint32_t entry;   // the JSR after a refused request, or the routine itself
    uint32_t status;  // D0 there
    bool mended;
    uint32_t hooks_get;  // the status the exit hook is called with
    bool logged;
};
constexpr uint32_t kRefusedBufferExit = 0x108d9e;  // allocate_game_buffers: JSR run_exit_hooks_and_exit
constexpr uint32_t kRunExitHooks = 0x11a6ba;
const ExitCase kExitCases[] = {
    {"refused buffer", kRefusedBufferExit, 0, true, 0xFFFFFFFF, true},
    {"refused buffer, the code alone", kRefusedBufferExit, 0, false, 0, false},
    {"a status of its own from there", kRefusedBufferExit, 5, true, 5, false},
    {"an orderly end from elsewhere", kRunExitHooks, 0, true, 0, false},
};

void refused_game_buffer_fails_the_start() {
    for (const ExitCase& c : kExitCases) {
        SCOPED_TRACE(c.name);
        for (bool interpreted : {false, true}) {
            if (interpreted && !code_in_memory()) break;
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            c.mended ? mend_reset() : mend_use(nullptr, 0);
            cpu_fill_memory(kLogEnd, 0, 0x200);
            cpu_write32(kLogEnd, 0x23200);
            cpu_write32(kNodes, 0);  // one hook: the recorder
            cpu_write32(kNodes + 4, kRecorder);
            cpu_write32(kNodes + 8, 0x1234);
            set32(-0x6a6e, kNodes);
            set16(-0x6a68, 0x80);
            set32(-0x793e, kEventId);
            script_at_start = {};
            reset_kernel();
            call_state(c.status, 0);
            ::testing::internal::CaptureStderr();
            const Snapshot end = run_call(c.entry, interpreted);
            const std::string log = ::testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            ASSERT_EQ(cpu_read32(kLogEnd), 0x23208u);  // the hook ran once
            EXPECT_EQ(cpu_read32(0x23200), c.hooks_get);
            EXPECT_EQ(log.find("could not be allocated (the request before 108da2 was refused)") != std::string::npos,
                      c.logged)
                << log;
        }
    }
    mend_reset();
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "deferred_calls",
        .compared = {{0x22000, 0x24000}, {kStackTop - 0x400, kStackTop}, {kModuleA6 - 0x8000, kModuleA6 - 0x6900}},
        .kernel = scripted_kernel,
        .kernel_reset = reset_kernel,
        .ready = ready,
        .state = state,
        .routines =
            {
                {"run_deferred_calls", 0x11a47e, [](Generator& g) { queue(g, true); }},
                {"start_deferred_call_loop", 0x11a554,
                 [](Generator& g) {
                     queue(g, false);
                     empty();  // as the process starts: the ring is new
                     cpu.d[0] = static_cast<int32_t>(g.below(3) ? kRecorder : 0);
                     cpu.d[1] = static_cast<int32_t>(g.any() >> g.below(2));  // the start routine's result, either sign
                     g.push(g.any());
                 }},
                {"add_exit_hook", 0x11a61a,
                 [](Generator& g) {
                     hooks(g);
                     cpu.d[0] = static_cast<int32_t>(g.below(4) ? kRecorder : 0);
                     cpu.d[1] = static_cast<int32_t>(g.any());
                 }},
                {"remove_exit_hook", 0x11a67c, [](Generator& g) { hooks(g); }},
                {"run_exit_hooks_and_exit", 0x11a6ba,
                 [](Generator& g) {
                     hooks(g);
                     cpu.d[0] = static_cast<int32_t>(g.any());
                 }},
                {"empty_service_routine", 0x11a750, [](Generator&) {}},
                {"configure_deferred_calls", 0x11a75c,
                 [](Generator& g) {
                     queue(g, false);
                     g.push(g.below(2) ? 0 : g.any());
                     g.push(g.any());
                 }},
                {"deferred_call_count", 0x11a78e, [](Generator& g) { queue(g, false); }},
                {"deferred_calls_size", 0x11a79e,
                 [](Generator& g) { cpu.d[0] = static_cast<int32_t>(g.below(2) ? g.below(100) : g.any()); }},
                {"post_deferred_call", 0x11a7bc, [](Generator& g) { post(g, true); }},
                {"cancel_deferred_calls", 0x11a816,
                 [](Generator& g) {
                     queue(g, true);
                     static const uint32_t masks[] = {0xFFFFFFFF, 0, 0xFB000000, 0xFB000001};
                     cpu.d[0] = static_cast<int32_t>(g.below(5) ? masks[g.below(4)] : g.any());
                     cpu.d[1] = static_cast<int32_t>(g.below(2) ? kRecorder : 0);
                     g.push(g.any());
                 }},
                {"enqueue_deferred_call", 0x11a8aa, [](Generator& g) { post(g, false); }},
                {"post_deferred_call_first", 0x11a91e, [](Generator& g) { post(g, true); }},
                {"alloc_coloured_memory", 0x11aa4e,
                 [](Generator& g) {
                     cpu.d[0] = static_cast<int32_t>(g.below(2) ? 12 : g.any());
                     cpu.d[1] = static_cast<int32_t>(0x80 + g.below(2));
                 }},
                {"free_coloured_memory", 0x11aa7a,
                 [](Generator& g) {
                     cpu.d[0] = 12;
                     cpu.d[1] = static_cast<int32_t>(kGranted);
                 }},
            },
        .rounds = 24,
        .sweep_rounds = 3,
        .cases = {{"RefusedGameBufferFailsTheStart", refused_game_buffer_fails_the_start}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace deferred_calls_table
}  // namespace differential
