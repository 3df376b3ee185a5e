// The deferred-call queue and the exit hooks on a booted kernel, driven by
// a small assembled module as the game drives them: a start routine that
// runs a list of calls (posts, cancels, hooks, the intercept), routines that
// the loop calls and that log their tag and argument, and an intercept
// handler that posts the signal as the dispatcher does. Each scenario runs
// through the translated routines and, from the assembled source, wholly on
// the interpreter; the logs are compared with what the queue's rules give.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/mends.h"
#include "os9/event.h"
#include "os9/memory_pool.h"
#include "os9/signal.h"
#include "tests/translated/untranslated_calls.h"
#include "tests/translated/wrapper_fixture.h"

namespace {

// The routines of this Part.
constexpr uint32_t kDkRunLoop = 0x11a47e, kDkStart = 0x11a554, kDkAddHook = 0x11a61a, kDkRemoveHook = 0x11a67c,
                   kDkExit = 0x11a6ba, kDkConfigure = 0x11a75c, kDkCount = 0x11a78e, kDkPost = 0x11a7bc,
                   kDkCancel = 0x11a816, kDkPostFirst = 0x11a91e, kDkAlloc = 0x11aa4e, kDkFree = 0x11aa7a;
constexpr uint32_t kDkSetIntercept = 0x11d52e;  // sys_f_icpt
constexpr uint32_t kDkInstallDispatcher = 0x11a0ae, kDkAllocateCodes = 0x11a162, kDkSetHandler = 0x11a370,
                   kDkSendToSelf = 0x11a450, kDkInSignalHandler = 0x11a46e;  // the signal groups
constexpr uint32_t kDkWaitTrap = 0x11d1d6;      // the TRAP of sys_ev_wait, where the loop sleeps

// The test module, outside the program module's code.
constexpr uint32_t kDkRecord = 0xE0000;   // logs D0 and D1, returns D0
constexpr uint32_t kDkSteps = 0xE0100;    // runs the list of calls at D1
constexpr uint32_t kDkOnSignal = 0xE0200;  // the intercept's handler: posts kDkRecord with the signal
constexpr uint32_t kDkLog = 0xE8000;      // next free address, then {D0, D1} pairs from 0xE8010
constexpr uint32_t kDkResults = 0xE9000;  // next free address, then {D0, errno} per call from 0xE9010
constexpr uint32_t kDkLists = 0xEA000;    // the lists of calls
constexpr uint32_t kDkRing = 0xEC000;     // a ring made by the test

const char* const kDkRecordSource = R"(
        movea.l 0xE8000,a0
        move.l  d0,(a0)+
        move.l  d1,(a0)+
        move.l  a0,0xE8000
        rts
)";
// A list is {routine, D0, D1, stacked long} per call, ended by routine 0
// and the value to return.
const char* const kDkStepsSource = R"(
        movem.l d2/a2/a3,-(a7)
        movea.l d1,a2
1:      move.l  (a2)+,d2
        beq.s   2f
        move.l  (a2)+,d0
        move.l  (a2)+,d1
        move.l  (a2)+,-(a7)
        movea.l d2,a0
        jsr     (a0)
        addq.l  #4,a7
        movea.l 0xE9000,a3
        move.l  d0,(a3)+
        move.l  -0x7ff4(a6),(a3)+
        move.l  a3,0xE9000
        bra.s   1b
2:      move.l  (a2),d0
        movem.l (a7)+,d2/a2/a3
        rts
)";
const char* const kDkOnSignalSource = R"(
        move.l  d0,-(a7)
        move.l  #0xE0000,d1
        ori.l   #0xf5010000,d0
        jsr     0x11a7bc
        addq.l  #4,a7
        rts
)";
std::vector<M68kSource> dk_sources() {
    return {{kDkRecordSource, kDkRecord}, {kDkStepsSource, kDkSteps}, {kDkOnSignalSource, kDkOnSignal}};
}
[[maybe_unused]] const bool kDkSourcesDeclared = m68k_declare_sources(dk_sources);

uint32_t dk_free_bytes() {
    uint32_t total = 0;
    for (uint32_t i = 0; i < mem_pool_state.free_count; i++) total += mem_pool_state.free_list[i].size;
    return total;
}

struct DkCall {
    uint32_t routine, d0, d1, stacked;
};
using DkPairs = std::vector<std::pair<uint32_t, uint32_t>>;

struct DeferredCallsOnKernel : WrapperTest {
    uint32_t next_list = kDkLists;

    void SetUp() override {
        WrapperTest::SetUp();
        next_list = kDkLists;
        ASSERT_TRUE(load_code());
        // Assembled once for every test of the program.
        static std::vector<std::pair<uint32_t, std::vector<uint8_t>>> code;
        static std::string error;
        if (code.empty() && error.empty()) {
            for (const M68kSource& source : dk_sources()) {
                code.push_back({source.origin, {}});
                if (!m68k_assemble(source.text, source.origin, code.back().second, error)) break;
            }
        }
        ASSERT_EQ(error, "");
        for (const auto& [address, bytes] : code)
            cpu_copy_to_memory(address, bytes.data(), static_cast<uint32_t>(bytes.size()));
        // The start's stack-check stub returns at once: a stand-in, since the
        // translated stub calls the stack check through a jump table this
        // program does not have.
        cpu_write16(0x114b7a, 0x4E75);
        interpret_untranslated_routines({0x114b7a});
        cpu_write32(kDkLog, kDkLog + 0x10);
        cpu_write32(kDkResults, kDkResults + 0x10);
        put_text(a6 - 0x6a46, "dq_event");  // the event's name, from the module's data
    }
    // The scenario through the translated routines, then on a fresh kernel
    // wholly on the interpreter.
    template <class Scenario>
    void in_both_modes(Scenario scenario) {
        for (bool mode : {false, true}) {
            SCOPED_TRACE(mode ? "interpreted" : "translated");
            if (mode) {
                TearDown();
                SetUp();
            }
            interpreted = mode;
            mend_reset();  // a new run: changes that log once log again
            scenario();
        }
    }
    void TearDown() override {
        dispatch_build_table();
        WrapperTest::TearDown();
    }

    static void put_text(uint32_t address, const std::string& text) {
        cpu_copy_to_memory(address, text.c_str(), static_cast<uint32_t>(text.size() + 1));
    }
    uint32_t list(const std::vector<DkCall>& calls, uint32_t result = 0) {
        const uint32_t at = next_list;
        for (const DkCall& c : calls) {
            for (uint32_t v : {c.routine, c.d0, c.d1, c.stacked}) cpu_write32(next_list, v), next_list += 4;
        }
        cpu_write32(next_list, 0);
        cpu_write32(next_list + 4, result);
        next_list += 8;
        return at;
    }
    static DkPairs pairs(uint32_t base) {
        DkPairs out;
        for (uint32_t a = base + 0x10; a < cpu_read32(base); a += 8) out.emplace_back(cpu_read32(a), cpu_read32(a + 4));
        return out;
    }
    static DkPairs call_log() { return pairs(kDkLog); }
    static DkPairs results() { return pairs(kDkResults); }
    uint32_t field32(int32_t offset) const { return cpu_read32(a6 + offset); }

    // Runs on while the process only sleeps (the start's F$Sleep): the
    // clock moves to its waking time.
    void run_through_sleeps() {
        while (waiting && process->state == kProcSleeping) {
            cpu.clock = process->wake_time;
            process->state = kProcReady;
            resume(cpu.pc);
        }
    }
    // Configures the queue and starts it with the list: until the loop
    // waits for the next call.
    void start(uint32_t capacity, uint32_t mark, uint32_t hook, uint32_t start_list) {
        call(kDkConfigure, capacity, 0x80, {mark, hook});
        call(kDkStart, kDkSteps, 0, {start_list});
        run_through_sleeps();
    }
    // A queue of `capacity` slots at kDkRing with `count` calls from slot
    // `head` on (tags 0x100 + slot, routine kDkRecord) and its event.
    void make_queue(uint32_t capacity, uint32_t count, uint32_t head) {
        cpu_write16(a6 - 0x6a6a, capacity);
        cpu_write16(a6 - 0x6a68, 0x80);
        cpu_write32(a6 - 0x6a66, (head + count) % capacity);
        cpu_write32(a6 - 0x6a62, head);
        cpu_write32(a6 - 0x6a5e, count);
        cpu_write32(a6 - 0x6a4c, kDkRing);
        for (uint32_t i = 0; i < capacity; i++) {
            cpu_write32(kDkRing + 12 * i, 0x100 + i);
            cpu_write32(kDkRing + 12 * i + 4, kDkRecord);
            cpu_write32(kDkRing + 12 * i + 8, i);
        }
        const int index = event_create("dq_event", static_cast<int32_t>(count), -1, 1);
        cpu_write32(a6 - 0x793e, event_state.table[index].id);
    }
    int32_t event_value() const { return event_state.table[event_find(field32(-0x793e))].value; }
    void expect_loop_waits() {
        EXPECT_TRUE(waiting);
        EXPECT_EQ(process->state, static_cast<uint32_t>(kProcEventWait));
        EXPECT_EQ(cpu.pc, kDkWaitTrap);
    }
};

constexpr uint32_t kDkUnset = WrapperTest::kErrnoUnset;

// Posts run in order, one put first runs before them, and the loop then
// sleeps in the kernel with nothing queued.
TEST_F(DeferredCallsOnKernel, PostsRunInOrderThenTheLoopWaits) {
    in_both_modes([&] {
        start(50, 20, 0,
              list({{kDkPost, 1, kDkRecord, 0x11}, {kDkPost, 2, kDkRecord, 0x22}, {kDkPost, 3, kDkRecord, 0x33},
                    {kDkPostFirst, 4, kDkRecord, 0x44}, {kDkCount, 0, 0, 0}}));
        EXPECT_EQ(results(), (DkPairs{{0, kDkUnset}, {0, kDkUnset}, {0, kDkUnset}, {0, kDkUnset}, {4, kDkUnset}}));
        EXPECT_EQ(call_log(), (DkPairs{{4, 0x44}, {1, 0x11}, {2, 0x22}, {3, 0x33}}));
        expect_loop_waits();
        EXPECT_EQ(field32(-0x6a5e), 0u);                    // count
        EXPECT_EQ(field32(-0x6a62), field32(-0x6a66));      // head = tail
        EXPECT_EQ(event_state.table[event_find(field32(-0x793e))].value, 0);
    });
}

// The stated results of single calls on a queue in a given state.
struct DkRow {
    const char* name;
    uint32_t capacity, count, head;  // the queue before
    uint32_t entry, d0, d1;
    std::vector<uint32_t> stack;
    uint32_t result;
    uint32_t error;  // errno afterwards
    std::function<void(DeferredCallsOnKernel&)> check;
};

TEST_F(DeferredCallsOnKernel, StatedResults) {
    using T = DeferredCallsOnKernel;
    const std::vector<DkRow> rows = {
        {"size of 3 slots", 1, 0, 0, 0x11a79e, 3, 0x1234, {}, 74, kDkUnset,
         [](T&) { EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0x1234u); }},
        {"size of none", 1, 0, 0, 0x11a79e, 0, 0, {}, 38, kDkUnset, nullptr},
        {"count", 6, 4, 5, kDkCount, 0, 0, {}, 4, kDkUnset, nullptr},
        {"post without a routine", 5, 1, 0, kDkPost, 1, 0, {9}, 0xFFFFFFFF, 0x3501,
         [](T& t) {
             EXPECT_TRUE(t.calls.empty());  // not even the mask
             EXPECT_EQ(t.field32(-0x6a5e), 1u);
         }},
        {"post to a full queue", 50, 50, 7, kDkPost, 1, kDkRecord, {9}, 0xFFFFFFFF, 0x3500,
         [](T& t) {
             EXPECT_EQ(t.field32(-0x6a5e), 50u);
             EXPECT_EQ(t.event_value(), 50);
         }},
        {"enqueue to a full queue", 50, 50, 7, 0x11a8aa, 1, kDkRecord, {9}, 0x3500, kDkUnset, nullptr},
        {"post first to a full queue", 50, 50, 7, kDkPostFirst, 1, kDkRecord, {9}, 0xFFFFFFFF, kDkUnset, nullptr},
        {"post wraps the tail", 50, 0, 49, kDkPost, 0x77, kDkRecord, {0x78}, 0, kDkUnset,
         [](T& t) {
             EXPECT_EQ(cpu_read32(kDkRing + 12 * 49), 0x77u);
             EXPECT_EQ(cpu_read32(kDkRing + 12 * 49 + 8), 0x78u);
             EXPECT_EQ(t.field32(-0x6a66), 0u);
             EXPECT_EQ(t.event_value(), 1);
         }},
        {"post first with head 0 takes the last slot", 50, 2, 0, kDkPostFirst, 0x55, 0, {0x56}, 0, kDkUnset,
         [](T& t) {
             EXPECT_EQ(t.field32(-0x6a62), 49u);
             EXPECT_EQ(cpu_read32(kDkRing + 12 * 49), 0x55u);
             EXPECT_EQ(cpu_read32(kDkRing + 12 * 49 + 4), 0u);  // routine 0 is not refused here
             EXPECT_EQ(t.field32(-0x6a5e), 3u);
             EXPECT_EQ(t.event_value(), 3);
         }},
        {"cancel all of seven", 50, 7, 3, kDkCancel, 0xFFFFFFFF, 0, {0}, 7, kDkUnset,
         [](T& t) {
             for (int32_t f : {-0x6a5e, -0x6a62, -0x6a66}) EXPECT_EQ(t.field32(f), 0u);
             EXPECT_EQ(t.event_value(), 0);
             EXPECT_EQ(cpu_read32(kDkRing + 12 * 3 + 4), kDkRecord);  // the slots keep their contents
         }},
        {"cancel with mask 0 takes every slot", 6, 2, 0, kDkCancel, 0, 0, {0}, 6, kDkUnset,
         [](T& t) {
             for (uint32_t i = 0; i < 6; i++) EXPECT_EQ(cpu_read32(kDkRing + 12 * i + 4), 0u);
             EXPECT_EQ(t.field32(-0x6a5e), 2u);
             EXPECT_EQ(t.event_value(), 2);
         }},
        {"configure without a hook keeps the hook", 1, 0, 0, kDkConfigure, 0x12340032, 0x81, {0x14, 0}, 0, kDkUnset,
         [](T& t) {
             EXPECT_EQ(t.field32(-0x6a58), 0xE0000u);
             EXPECT_EQ(cpu_read16(t.a6 - 0x6a6a), 0x32u);
             EXPECT_EQ(cpu_read16(t.a6 - 0x6a68), 0x81u);
             EXPECT_EQ(cpu_read16(t.a6 - 0x6a5a), 0x14u);
         }},
    };
    in_both_modes([&] {
        for (const DkRow& row : rows) {
            SCOPED_TRACE(row.name);
            for (int i = 0; i < kEventSlots; i++)
                if (event_state.table[i].in_use && std::string(event_state.table[i].name) == "dq_event")
                    event_state.table[i].in_use = 0;
            make_queue(row.capacity, row.count, row.head);
            cpu_write32(a6 - 0x6a58, kDkRecord);
            EXPECT_EQ(call(row.entry, row.d0, row.d1, row.stack), row.result);
            EXPECT_FALSE(waiting);
            EXPECT_EQ(errno_value(), row.error);
            EXPECT_EQ(process->signal_mask, 0u);
            if (row.check) row.check(*this);
        }
    });
}

// Capacity 5, mark 3: the sixth post finds the queue full; the hook runs
// once for the backlog of five and is armed again below the mark; calls
// posted from a call wrap round the ring.
TEST_F(DeferredCallsOnKernel, OverflowCallsTheHookOnceAndTheSixthPostFails) {
    in_both_modes([&] {
        const uint32_t more = list({{kDkPost, 7, kDkRecord, 0x77}, {kDkPost, 8, kDkRecord, 0x88}});
        std::vector<DkCall> posts;
        for (uint32_t i = 1; i <= 6; i++) posts.push_back({kDkPost, i, i == 5 ? kDkSteps : kDkRecord, i == 5 ? more : i});
        start(5, 3, kDkRecord, list(posts));
        DkPairs expected_results(5, {0, kDkUnset});
        expected_results.push_back({0xFFFFFFFF, 0x3500});
        expected_results.push_back({0, 0x3500});  // the two posts of the fifth call
        expected_results.push_back({0, 0x3500});
        EXPECT_EQ(results(), expected_results);
        EXPECT_EQ(call_log(), (DkPairs{{0xfd010000, 5}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 0x77}, {8, 0x88}}));
        expect_loop_waits();
        EXPECT_EQ(field32(-0x6a62), 2u);  // the head wrapped past slot 4 to slot 0 and on
        EXPECT_EQ(cpu_read16(a6 - 0x6a70), 0u);  // armed again
    });
}

// Cancelling: with -1 the whole queue goes and the count comes back; with a
// mask the matching calls are taken in their turn without being called,
// and the completion runs after all of them.
TEST_F(DeferredCallsOnKernel, CancelWithAllAndWithAMask) {
    in_both_modes([&] {
        start(6, 20, 0,
              list({{kDkPost, 1, kDkRecord, 1}, {kDkPost, 2, kDkRecord, 2}, {kDkCancel, 0xFFFFFFFF, 0, 0},
                    {kDkPost, 0xFB000003, kDkRecord, 3}, {kDkPost, 0x00000004, kDkRecord, 4},
                    {kDkPost, 0xFB000005, kDkRecord, 5}, {kDkCancel, 0xFB000000, kDkRecord, 0xC0}}));
        EXPECT_EQ(results(), (DkPairs{{0, kDkUnset}, {0, kDkUnset}, {2, kDkUnset}, {0, kDkUnset}, {0, kDkUnset},
                                      {0, kDkUnset}, {2, kDkUnset}}));
        EXPECT_EQ(call_log(), (DkPairs{{4, 4}, {0xfd020000, 0xC0}}));
        expect_loop_waits();
    });
}

// The loop's pending call (which declared changes keep in place of a post
// the full queue refused) runs with the completion tag once the queue is
// empty. A cancel that would take a call of that tag from the queue (-1, or
// a mask whose bits the tag holds) withdraws the pending call too, so a
// call kept before a clean-up does not run after it; another mask leaves it
// to run. Without the changes it runs after any cancel.
TEST_F(DeferredCallsOnKernel, CancelWithdrawsThePendingCall) {
    struct Row {
        const char* name;
        uint32_t mask, pending;
        bool mended, withdrawn;
        DkPairs log;
    };
    const std::vector<Row> rows = {
        {"all", 0xFFFFFFFF, kDkRecord, true, true, {{4, 4}}},
        {"a mask the completion tag holds", 0xFD000000, kDkRecord, true, true, {{1, 1}, {4, 4}}},
        {"mask 0", 0, kDkRecord, true, true, {{4, 4}}},
        {"the play library's mask", 0xFB000000, kDkRecord, true, false, {{1, 1}, {4, 4}, {0xfd020000, 0x9A}}},
        {"nothing pending", 0xFFFFFFFF, 0, true, false, {{4, 4}}},
        {"all, without the changes", 0xFFFFFFFF, kDkRecord, false, false, {{4, 4}, {0xfd020000, 0x9A}}},
    };
    bool fresh = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!fresh) {
            TearDown();
            SetUp();
        }
        fresh = false;
        in_both_modes([&] {
            if (!row.mended) mend_use(nullptr, 0);
            cpu_write32(a6 - 0x6a54, row.pending);
            cpu_write32(a6 - 0x6a50, 0x9A);
            testing::internal::CaptureStderr();
            start(6, 20, 0,
                  list({{kDkPost, 1, kDkRecord, 1}, {kDkCancel, row.mask, 0, 0}, {kDkPost, 4, kDkRecord, 4}}));
            const std::string said = testing::internal::GetCapturedStderr();
            mend_reset();
            EXPECT_EQ(call_log(), row.log);
            EXPECT_EQ(field32(-0x6a54), 0u);  // taken by the cancel or by the loop
            EXPECT_EQ(said.find("withdraws the pending call") != std::string::npos, row.withdrawn) << said;
            expect_loop_waits();
        });
    }
}

// A signal wakes the loop from its wait: the intercept posts the handler,
// the wait is made again and finds it.
TEST_F(DeferredCallsOnKernel, SignalWakesTheWaitingLoop) {
    in_both_modes([&] {
        start(50, 20, 0, list({{kDkSetIntercept, kDkOnSignal, 0, 0}}));
        expect_loop_waits();
        signal_send(process->pid, 0x0102);
        ASSERT_EQ(process->state, static_cast<uint32_t>(kProcReady));
        resume(cpu.pc);
        EXPECT_EQ(call_log(), (DkPairs{{0xf5010102, 0x0102}}));
        expect_loop_waits();
        EXPECT_EQ(process->signal_mask, 0u);
    });
}

// The same through the game's signal dispatcher: a posted handler wakes the
// waiting loop; a signal that finds the queue full is dropped, logged once,
// and leaves errno as the interrupted call had it.
TEST_F(DeferredCallsOnKernel, DispatcherPostsWakeTheLoopAndAFullQueueDropsTheSignal) {
    in_both_modes([&] {
        call(kDkInstallDispatcher, 0);
        const uint32_t code = call(kDkAllocateCodes, 3);  // the first of three
        ASSERT_EQ(call(kDkSetHandler, code, kDkRecord, {0xB57, 0}), 0u);  // posted, not called at once
        // Two handlers that ask whether they run inside the intercept.
        const uint32_t probe = list({{kDkInSignalHandler, 0, 0, 0}});
        ASSERT_EQ(call(kDkSetHandler, code + 1, kDkSteps, {probe, 0}), 0u);
        ASSERT_EQ(call(kDkSetHandler, code + 2, kDkSteps, {probe, 1}), 0u);
        const uint32_t fill = list({{kDkPost, 1, kDkRecord, 1}, {kDkPost, 2, kDkRecord, 2},
                                    {kDkSendToSelf, code, 0, 0}, {kDkSendToSelf, code, 0, 0}});
        capture();
        start(2, 20, 0, list({{kDkPost, 0x10, kDkSteps, fill}}));
        captured();
        const uint32_t pid = process->pid;
        EXPECT_EQ(results(), (DkPairs{{0, kDkUnset}, {0, kDkUnset}, {0, kDkUnset}, {pid, kDkUnset}, {pid, kDkUnset}}));
        EXPECT_EQ(call_log(), (DkPairs{{1, 1}, {2, 2}}));
        EXPECT_TRUE(logged("deferred-call queue is full")) << log;
        EXPECT_EQ(log.find("dropped", log.find("dropped") + 1), std::string::npos) << log;  // once
        expect_loop_waits();
        signal_send(pid, code);
        resume(cpu.pc);
        EXPECT_EQ(call_log(), (DkPairs{{1, 1}, {2, 2}, {0xf5010000 | code, 0xB57}}));
        expect_loop_waits();
        for (uint32_t c : {code + 1, code + 2}) {
            signal_send(pid, c);
            resume(cpu.pc);
            expect_loop_waits();
        }
        const DkPairs answers = results();
        ASSERT_EQ(answers.size(), 7u);
        EXPECT_EQ(answers[5].first, 0u);  // posted: taken by the loop
        EXPECT_EQ(answers[6].first, 1u);  // called at once inside the intercept
    });
}

// Exit hooks run from the latest to the oldest with the status and their
// arguments; one added by a hook runs in a further turn; the queue's event
// is unlinked and deleted and the process ends with the status.
TEST_F(DeferredCallsOnKernel, ExitHooksRunInOrderAtExit) {
    in_both_modes([&] {
        const uint32_t adds_one = list({{kDkAddHook, kDkRecord, 0xA4, 0}});
        const uint32_t start_list = list({{kDkAddHook, kDkRecord, 0xA1, 0},
                                          {kDkAddHook, kDkRecord, 0xA2, 0},
                                          {kDkAddHook, kDkSteps, adds_one, 0},
                                          {kDkExit, 5, 0, 0}});
        call(kDkConfigure, 50, 0x80, {20, 0});
        const uint32_t free_before = dk_free_bytes();
        int status = -1;
        try {
            call(kDkStart, kDkSteps, 0, {start_list});
            run_through_sleeps();
        } catch (const HostExit& e) {
            status = e.status;
        }
        EXPECT_EQ(status, 5);
        EXPECT_EQ(call_log(), (DkPairs{{5, 0xA2}, {5, 0xA1}, {5, 0xA4}}));
        EXPECT_EQ(field32(-0x6a6e), 0u);
        EXPECT_LT(event_find(field32(-0x793e)), 0);  // released
        // Only the ring is left of what the service layer took (600 bytes in
        // the pool's 16-byte granules).
        EXPECT_EQ(free_before - dk_free_bytes(), 608u);
    });
}

// A start routine that fails ends the program through the exit hooks with
// errno as the status, before any call is taken; the queue's event, linked
// a second time by another process, is unlinked twice and deleted.
TEST_F(DeferredCallsOnKernel, FailingStartRoutineExitsWithErrno) {
    in_both_modes([&] {
        const uint32_t fails = list({{kDkPost, 1, kDkRecord, 1}, {kDkAddHook, kDkRecord, 0xA1, 0},
                                     {kDkRemoveHook, 0, 0, 0}, {kDkRemoveHook, 0, 0, 0}},
                                    0xFFFFFFFF);  // errno 0x2a01 from the empty list
        call(kDkConfigure, 50, 0x80, {20, 0});
        int status = -1;
        try {
            call(kDkStart, kDkSteps, 0, {fails});
            run_through_sleeps();
            event_state.table[event_find(field32(-0x793e))].link_count++;  // never reached
        } catch (const HostExit& e) {
            status = e.status;
        }
        EXPECT_EQ(status, 0x2a01);
        EXPECT_TRUE(call_log().empty());
        EXPECT_LT(event_find(field32(-0x793e)), 0);
    });
}

// An event of the queue's name that exists already is linked and emptied;
// at exit every link of it goes and it is deleted.
TEST_F(DeferredCallsOnKernel, ExistingEventIsLinkedEmptiedAndReleased) {
    in_both_modes([&] {
        const int index = event_create("dq_event", 9, -1, 1);
        event_state.table[index].link_count = 2;  // another process holds it too
        int status = -1;
        try {
            start(50, 20, 0, list({{kDkPost, 1, kDkRecord, 1}}));
            EXPECT_EQ(field32(-0x793e), event_state.table[index].id);
            EXPECT_EQ(call_log(), (DkPairs{{1, 1}}));
            expect_loop_waits();
            EXPECT_EQ(event_state.table[index].link_count, 3u);
            call(kDkExit, 7);
        } catch (const HostExit& e) {
            status = e.status;
        }
        EXPECT_EQ(status, 7);
        EXPECT_FALSE(event_state.table[index].in_use);
    });
}

// Withdrawing and refusing hooks; routine 0 takes no memory.
TEST_F(DeferredCallsOnKernel, RemoveAndRefuseHooks) {
    in_both_modes([&] {
        call(kDkConfigure, 50, 0x81, {20, 0});
        const uint32_t free_before = dk_free_bytes();
        EXPECT_EQ(call(kDkRemoveHook, 0), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2a01u);
        EXPECT_EQ(call(kDkAddHook, kDkRecord, 1), 0u);
        EXPECT_EQ(call(kDkAddHook, kDkRecord, 2), 0u);
        const uint32_t second = field32(-0x6a6e);
        EXPECT_EQ(cpu_read32(second + 8), 2u);
        EXPECT_EQ(call(kDkAddHook, 0, 3), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2a01u);
        EXPECT_EQ(field32(-0x6a6e), second);
        EXPECT_EQ(call(kDkRemoveHook, 0), 12u);  // what returning the node gives
        EXPECT_EQ(cpu_read32(field32(-0x6a6e) + 8), 1u);
        EXPECT_EQ(call(kDkRemoveHook, 0), 12u);
        EXPECT_EQ(field32(-0x6a6e), 0u);
        EXPECT_EQ(dk_free_bytes(), free_before);
    });
}

// Coloured memory: a block of the pool and back; a request the pool cannot
// meet gives 0 with the kernel's error, and D1 comes back -1 either way.
TEST_F(DeferredCallsOnKernel, ColouredMemoryRequests) {
    in_both_modes([&] {
        const uint32_t free_before = dk_free_bytes();
        const uint32_t block = call(kDkAlloc, 12, 0x80);
        EXPECT_GE(block, kPoolStart);
        EXPECT_LT(block, kPoolEnd);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0xFFFFFFFFu);
        EXPECT_EQ(call(kDkFree, 12, block), 12u);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0xFFFFFFFFu);
        EXPECT_EQ(dk_free_bytes(), free_before);
        EXPECT_EQ(call(kDkAlloc, kPoolEnd, 0x81), 0u);
        EXPECT_EQ(errno_value(), kNoRam);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0xFFFFFFFFu);
    });
}

}  // namespace
