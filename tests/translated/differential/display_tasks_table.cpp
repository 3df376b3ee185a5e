// The display task nodes: takes from the free list, adds at the head of the
// task list, releases from any place of it back to the free list's head,
// as tables of list states. The three routines call nothing, so every case
// runs them alone, translated and on the interpreter.
#include <utility>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/display_record.h"

namespace differential {
namespace display_tasks_table {
namespace {

using namespace display_record;

constexpr uint32_t kObject = 0x50000;  // the record's pointer object, which the three routines never read

bool ready(std::string&) {
    make(kObject);
    return true;
}

// The task list from its head as node numbers, checking the back links.
std::vector<int> task_list() {
    std::vector<int> out;
    uint32_t previous = 0;
    for (uint32_t n = cpu_read32(kGame + 48); n && out.size() < 4; n = cpu_read32(n + 12)) {
        EXPECT_EQ(cpu_read32(n + 8), previous) << "node " << (n - kNodes) / 16;
        out.push_back(static_cast<int>((n - kNodes) / 16));
        previous = n;
    }
    return out;
}
std::vector<int> free_list() {
    std::vector<int> out;
    for (uint32_t n = cpu_read32(kGame + 56); n && out.size() < 4; n = cpu_read32(n + 12))
        out.push_back(static_cast<int>((n - kNodes) / 16));
    return out;
}

void TakesInOrderAndTheLastReleasedComesBackFirst() {
    both_modes([] {
        for (int n = 0; n < 3; n++) {
            cpu_write32(node(n) + 8, 0xEEEE);  // cleared by the take
            EXPECT_EQ(call(kTake, kGame), node(n));
            EXPECT_EQ(cpu_read32(node(n) + 8), 0u);
            EXPECT_EQ(cpu_read32(node(n) + 12), 0u);
        }
        EXPECT_EQ(cpu_read32(kGame + 56), 0u);
        for (int n = 0; n < 3; n++) call(kAdd, kGame, node(n), {0x31000 + static_cast<uint32_t>(n), 0x900u + n});
        EXPECT_EQ(task_list(), (std::vector<int>{2, 1, 0}));  // the newest first
        EXPECT_EQ(cpu_read32(node(1)), 0x31001u);
        EXPECT_EQ(cpu_read32(node(1) + 4), 0x901u);
        // The middle one out: head and tail linked to each other.
        EXPECT_EQ(call(kRelease, kGame, node(1)), kGame);  // D0 comes back
        EXPECT_EQ(task_list(), (std::vector<int>{2, 0}));
        EXPECT_EQ(free_list(), (std::vector<int>{1}));
        EXPECT_EQ(call(kTake, kGame), node(1));
        // The head out, then the only one.
        call(kRelease, kGame, node(2));
        EXPECT_EQ(task_list(), (std::vector<int>{0}));
        call(kRelease, kGame, node(0));
        EXPECT_EQ(task_list(), (std::vector<int>{}));
        EXPECT_EQ(free_list(), (std::vector<int>{0, 2}));
        EXPECT_EQ(cpu_read32(node(0) + 8), 0u);
    });
}

// The tail out: its previous ends the list; a released node's back link
// stays as it was.
void TailReleaseKeepsTheBackLink() {
    both_modes([] {
        for (int n = 0; n < 3; n++) call(kAdd, kGame, call(kTake, kGame), {0x31000, 0});
        call(kRelease, kGame, node(0));
        EXPECT_EQ(task_list(), (std::vector<int>{2, 1}));
        EXPECT_EQ(cpu_read32(node(0) + 8), node(1));
        EXPECT_EQ(free_list(), (std::vector<int>{0}));
    });
}

// Random lists: a permutation of the nodes split between the two lists.
void state(const Routine& routine, const Round&, Generator& g) {
    make(kObject);
    int order[3] = {0, 1, 2};
    for (int i = 2; i > 0; i--) std::swap(order[i], order[g.below(i + 1)]);
    const int queued = static_cast<int>(g.below(4));
    uint32_t previous = 0;
    cpu_write32(kGame + 48, 0);
    for (int i = 0; i < queued; i++) {
        const uint32_t n = node(order[i]);
        cpu_write32(n, g.any());
        cpu_write32(n + 4, g.any());
        cpu_write32(n + 8, previous);
        cpu_write32(n + 12, 0);
        if (previous) cpu_write32(previous + 12, n);
        else cpu_write32(kGame + 48, n);
        previous = n;
    }
    cpu_write32(kGame + 56, 0);
    for (int i = 2; i >= queued; i--) {
        const uint32_t n = node(order[i]);
        cpu_write32(n + 8, g.any());
        cpu_write32(n + 12, cpu_read32(kGame + 56));
        cpu_write32(kGame + 56, n);
    }
    cpu.d[0] = static_cast<int32_t>(kGame);
    if (routine.entry == kTake) {
        if (queued == 3) cpu.d[0] = static_cast<int32_t>(kGame);  // an empty free list takes 0's fields: callers avoid it
        if (queued == 3) cpu_write32(kGame + 56, node(order[0]));
    } else if (routine.entry == kAdd) {
        cpu.d[1] = static_cast<int32_t>(node(order[2]));
        Generator::push(g.any());
        Generator::push(g.any());
    } else {
        cpu.d[1] = static_cast<int32_t>(queued ? node(order[g.below(queued)]) : node(order[0]));
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "display_tasks",
        .compared = {{kStackTop - 0x100, kStackTop}, {kGame, kGame + 128}, {kNodes, kNodes + 48}},
        .ready = ready,
        .state = state,
        .routines = {{"display_task_take", kTake}, {"display_task_add", kAdd}, {"display_task_release", kRelease}},
        .rounds = 24,
        .sweep_rounds = 4,
        .fatal_is_a_fault = true,
        .cases = {{"TakesInOrderAndTheLastReleasedComesBackFirst", TakesInOrderAndTheLastReleasedComesBackFirst},
                  {"TailReleaseKeepsTheBackLink", TailReleaseKeepsTheBackLink}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace display_tasks_table
}  // namespace differential
