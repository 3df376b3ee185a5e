// The object lists, pools and timer service against the interpreter running
// the same 68k source: from random lists, pools and service blocks (objects
// whose routines log their arguments, unlink or retire themselves, free
// their records or change their handlers), both runs must leave the same
// registers, flags, memory and clock, also when budget tests stop them.
// The service's callees of other units (deferred calls, coloured memory,
// signal groups) are stand-ins that run on the interpreter in both runs,
// as untranslated routines of the module do; the kernel's alarm and status
// calls are answered by a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "tests/translated/differential_runs.h"
#include "tests/translated/gamelib_standins.h"

namespace {


// Value of A6 the module's code runs with. Its global cells are addressed below it, such as errno
// at A6 - 0x7ff4.
constexpr uint32_t kGamelibA6 = 0x148000;
// Each list header gets 0x80 bytes. The eight 60-byte records start at 0x10100 and end at 0x102E0,
// well short of the pool array at 0x11000. Anything added here has to stay below 0x13000, where
// both the clearing in entry_state and the comparison end.
constexpr uint32_t kServiceList = 0x10000, kServiceOtherList = 0x10080, kServiceRecords = 0x10100, kServiceArray = 0x11000, kServiceTable = 0x12000;
constexpr int kServiceRecordCount = 8;

// Memory outside these ranges may differ between the runs unnoticed. The buffers at 0x14000 to
// 0x16000 that some cases hand out lie outside.
const std::vector<differential::MemoryRange> kGamelibCompared = {{0x10000, 0x13000},
                                                          {differential::kStackTop - 0x200, differential::kStackTop},
                                                          {gamelib_standins::kLogs, gamelib_standins::kLogsEnd},
                                                          {kGamelibA6 - 0x8000, kGamelibA6 - 0x7F00}};

// ---- The scripted kernel: F$Alarm and the display switch's status call ----

std::vector<bool> gamelib_refusals;  // call k of a round fails when set
// Kernel calls answered so far in the current run, which is also the index of the next refusal. It
// must be 0 when a run starts, or the two runs would follow different parts of the script.
size_t gamelib_answered = 0;

// Answers a system call in the OS-9 manner, with carry set and an error number in D1 on failure,
// then resumes at `next`. The answer depends on nothing but the script and the call count, so both
// runs get the same answers as long as they make the same calls in the same order.
uint32_t gamelib_kernel(uint32_t code, uint32_t next) {
    EXPECT_TRUE(code == 0x56 || code == 0x8E) << "call " << code;
    // Calls past the end of the script succeed.
    const bool refuse = gamelib_answered < gamelib_refusals.size() && gamelib_refusals[gamelib_answered];
    gamelib_answered++;
    if (refuse) {
        // Only the low word takes the error number. The high half of D1 survives, so a routine
        // that copies the whole long shows up in the comparison.
        cpu.d[1] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[1]) & 0xFFFF0000u) | 207);
        cpu.flag_c = 1;
        return next;
    }
    // The count is already advanced, so an id is never 0 and refused calls use up numbers: if the
    // first call is refused, the second answers 2.
    if (code == 0x56) cpu.d[0] = static_cast<int32_t>(gamelib_answered);  // the alarm id
    cpu.flag_c = 0;
    return next;
}

// Rewinds the count but keeps the refusals, so that each run of a round replays the same script.
void gamelib_reset_kernel() { gamelib_answered = 0; }

// ---- Entry states ---------------------------------------------------------------

struct GamelibGenerator : differential::Generator {
    using differential::Generator::Generator;

    // Address of record i, for example 0x10100 + 7 * 60 = 0x102A4 for the last one.
    uint32_t record(int i) const { return kServiceRecords + static_cast<uint32_t>(i) * 60; }
    uint32_t some_record() { return below(8) ? record(static_cast<int>(below(kServiceRecordCount))) : 0; }
    // The log routine is listed twice to be drawn more often than the ones that change the lists
    // while they are being walked. A 0 leaves the field without a routine.
    uint32_t routine() {
        const uint32_t routines[] = {0, gamelib_standins::kLogCall, gamelib_standins::kLogCall, gamelib_standins::kUnlinkSelf, gamelib_standins::kRetireMe, gamelib_standins::kFreeMe, gamelib_standins::kNextHandler};
        return routines[below(7)];
    }

    // The records shared out between the list, the other list and none, in a
    // random order; a few unlinked records keep stale links.
    void lists() {
        // Covers both list headers and stops right at the first record. It also wipes any service
        // block, so gamelib_service_block has to run after lists().
        cpu_fill_memory(kServiceList, 0, 0x100);
        std::vector<int> order;
        for (int i = 0; i < kServiceRecordCount; i++) order.push_back(i);
        std::shuffle(order.begin(), order.end(), random);
        // Last record linked so far on each list, indexed by `where`: 0 for the service's list, 1
        // for the other.
        uint32_t tails[2] = {0, 0};
        for (int i : order) {
            const uint32_t r = record(i);
            // Random contents first, so that fields not set below hold junk that a routine must
            // carry through unchanged.
            for (uint32_t offset = 0; offset < 60; offset += 4) cpu_write32(r + offset, any());
            const uint32_t where = below(4);
            // 2 and 3 leave the record unlinked, so about half of the records are on no list.
            if (where >= 2) {
                const uint16_t states[] = {8, 8, 0, 1};
                cpu_write16(r, states[below(4)]);
                // When the draw is 0 the links keep their random longs. A routine that trusted
                // them without checking would follow them.
                if (below(3)) cpu_write32(r + 52, 0), cpu_write32(r + 56, 0);
                continue;
            }
            const uint32_t list = where ? kServiceOtherList : kServiceList;
            const uint16_t states[] = {1, 1, 1, 2, 6};
            cpu_write16(r, states[below(5)]);
            cpu_write32(r + 52, 0);
            // Offset 52 links forward and 56 back. With record 3 placed before record 5 on one
            // list, record 3 has 5 at +52, record 5 has 3 at +56, the header has 3 at +28 (first)
            // and 5 at +24 (last).
            cpu_write32(r + 56, tails[where]);
            if (tails[where]) cpu_write32(tails[where] + 52, r);
            else cpu_write32(list + 28, r);
            cpu_write32(list + 24, r);
            tails[where] = r;
            // Linked records need callable addresses here, since the service may jump through
            // these fields. Unlinked ones keep random longs in them.
            for (uint32_t offset : {14u, 18u, 22u, 26u, 30u}) cpu_write32(r + offset, routine());
        }
    }
    // Describes a pool in the list header: array at +36, count at +40, record size at +44. The
    // size of 64 catches code that assumes 60. The largest pool used, 6 * 64 = 384 bytes, fits
    // before the table at 0x12000.
    void pool(uint32_t count) {
        cpu_write32(kServiceList + 36, kServiceArray);
        cpu_write32(kServiceList + 40, count);
        cpu_write32(kServiceList + 44, below(4) ? 60 : 64);
    }
};

// `setup` runs after the registers are scrambled, so a register it doesn't set enters the routine
// with a random value.
struct GamelibRoutineCase {
    const char* name;
    uint32_t entry;
    std::function<void(GamelibGenerator&)> setup;  // registers, memory and stack arguments
};

// Fills the service's fields around the list links: +24 and +28 are skipped, so a list built by
// lists() beforehand stays attached. Without lists() the links are 0 from entry_state and the
// service has an empty list.
void gamelib_service_block(GamelibGenerator& g) {
    const uint16_t states[] = {1, 1, 1, 2, 8, 0x10, 3};
    cpu_write16(kServiceList, states[g.below(7)]);
    // Doubling the draw keeps the address even, as word and long accesses on a 68000 require.
    cpu_write32(kServiceList + 2, 0x14000 + g.below(0x100) * 2);
    cpu_write32(kServiceList + 6, 0x15000 + g.below(0x100) * 2);
    cpu_write16(kServiceList + 10, static_cast<uint16_t>(g.any()));
    cpu_write32(kServiceList + 12, g.any());
    cpu_write32(kServiceList + 16, g.any());
    cpu_write16(kServiceList + 20, static_cast<uint16_t>(g.below(2)));
    cpu_write16(kServiceList + 22, static_cast<uint16_t>(g.any()));
    cpu_write32(kServiceList + 48, g.below(0x10000));
    cpu_write16(kServiceList + 52, g.below(6) ? 1 : 0);
    cpu_write32(kServiceList + 54, g.below(8) ? gamelib_standins::kSwitchReady : gamelib_standins::kSwitchLate);
    cpu_write32(kServiceList + 58, g.below(2) ? gamelib_standins::kLogCall : 0);
    cpu_write32(kServiceList + 62, g.below(2) ? gamelib_standins::kLogCall : 0);
    cpu_write32(kServiceList + 66, g.any());
    cpu_write32(gamelib_standins::kBlockCell, kServiceList);
}

// Arguments go in D0, D1 and then on the stack. The stack grows down, so each setup pushes its
// last argument first.
const std::vector<GamelibRoutineCase>& gamelib_routine_cases() {
    static const std::vector<GamelibRoutineCase> cases = {
        {"list_insert_before", 0x116cd2,
         [](GamelibGenerator& g) {
             g.lists();
             // Otherwise null or the other list. The records are drawn without regard to the list
             // passed, so null, foreign, unlinked and identical records all turn up.
             cpu.d[0] = static_cast<int32_t>(g.below(8) ? kServiceList : g.below(2) * kServiceOtherList);
             cpu.d[1] = static_cast<int32_t>(g.some_record());
             g.push(g.some_record());
         }},
        {"list_push_front", 0x116d80,
         [](GamelibGenerator& g) {
             g.lists();
             cpu.d[0] = static_cast<int32_t>(g.below(8) ? kServiceList : 0);
             // One draw in four passes the record that is already first, or 0 when the list is
             // empty.
             cpu.d[1] = static_cast<int32_t>(g.below(4) ? g.some_record() : cpu_read32(kServiceList + 28));
         }},
        {"alloc_pool_object", 0x116e04,
         [](GamelibGenerator& g) {
             g.pool(3);
             // The head is one of the three slots, or 0 for a pool with nothing free. The slots
             // themselves are still zero from entry_state.
             cpu_write32(kServiceList + 32, g.below(4) ? kServiceArray + g.below(3) * 60 : 0);
             for (int i = 0; i < 7; i++) g.push(g.any());
             cpu.d[0] = static_cast<int32_t>(g.below(8) ? kServiceList : 0);
         }},
        {"list_insert_after", 0x116e8a,
         [](GamelibGenerator& g) {
             g.lists();
             cpu.d[0] = static_cast<int32_t>(g.below(8) ? kServiceList : g.below(2) * kServiceOtherList);
             cpu.d[1] = static_cast<int32_t>(g.some_record());
             g.push(g.some_record());
         }},
        {"list_append", 0x116f38,
         [](GamelibGenerator& g) {
             g.lists();
             cpu.d[0] = kServiceList;
             cpu.d[1] = static_cast<int32_t>(g.some_record());
         }},
        {"timer_service_init", 0x116f9c,
         [](GamelibGenerator& g) {
             gamelib_standins::standin_memory(g.below(4) ? 0x16000 : 0, g.below(3));
             cpu_write32(gamelib_standins::kSignalCodeCell, g.any());
             g.push(g.any());                                        // switch value
             g.push(g.any());                                        // table
             g.push(g.below(8) ? 0x15000 : 0);                       // buffer 1
             g.push(g.below(8) ? 0x14000 : 0);                       // buffer 0
             g.push(0x80);                                           // memory type
             // A zero size, like a null buffer above, takes the routine through its argument
             // checks.
             cpu.d[1] = static_cast<int32_t>(g.below(8) ? 60 : 0);   // size
             cpu.d[0] = static_cast<int32_t>(1 + g.below(6));        // count
         }},
        {"timer_default_routine", 0x117056,
         [](GamelibGenerator& g) {
             gamelib_service_block(g);
             g.push(g.any());
             cpu.d[0] = kServiceList;
         }},
        {"timer_service_signal", 0x11709a,
         [](GamelibGenerator& g) {
             g.lists();
             gamelib_service_block(g);
             cpu.d[1] = kServiceList;
         }},
        {"timer_service_arm", 0x117264,
         [](GamelibGenerator& g) {
             gamelib_service_block(g);
             // The second push, the third stacked argument, is 0 in about half of the rounds.
             for (int i = 0; i < 4; i++) g.push(i == 1 && g.below(2) ? 0 : g.any());
             cpu.d[0] = static_cast<int32_t>(g.below(8) ? kServiceList : 0);
         }},
        {"timer_service_run_now", 0x1172da,
         [](GamelibGenerator& g) {
             g.lists();
             gamelib_service_block(g);
             g.push(g.below(2) ? gamelib_standins::kLogCall : 0);
             g.push(g.below(2) ? gamelib_standins::kSwitchReady : 0);
             cpu.d[0] = static_cast<int32_t>(g.below(8) ? kServiceList : 0);
         }},
        {"timer_service_stop", 0x11733a,
         [](GamelibGenerator& g) {
             gamelib_service_block(g);
             g.push(g.any());
             cpu.d[0] = static_cast<int32_t>(g.below(8) ? kServiceList : 0);
         }},
        {"list_remove", 0x11736c,
         [](GamelibGenerator& g) {
             g.lists();
             cpu.d[0] = static_cast<int32_t>(g.below(8) ? kServiceList : g.below(2) * kServiceOtherList);
             cpu.d[1] = static_cast<int32_t>(g.some_record());
         }},
        {"init_list_object", 0x117802,
         [](GamelibGenerator& g) {
             // Pushed first, so the record is the last of seven stacked arguments. It has to be a
             // real address because the routine writes through it.
             g.push(g.record(static_cast<int>(g.below(kServiceRecordCount))));
             for (int i = 0; i < 6; i++) g.push(g.any());
         }},
        {"relocate_offset_table", 0x1178ae,
         [](GamelibGenerator& g) {
             // A count of 0 checks that the loop is skipped. Entries start at +8, and the long at
             // +4 stays 0.
             const uint32_t count = g.below(7);
             cpu_write32(kServiceTable, count);
             for (uint32_t i = 0; i < count; i++) cpu_write32(kServiceTable + 8 + 4 * i, g.any());
             cpu.d[0] = kServiceTable;
         }},
        {"free_pool_object", 0x1178ec,
         [](GamelibGenerator& g) {
             g.lists();
             cpu.d[0] = static_cast<int32_t>(g.below(8) ? kServiceList : 0);
             cpu.d[1] = static_cast<int32_t>(g.some_record());
         }},
        {"set_actor_handler", 0x117982,
         [](GamelibGenerator& g) {
             g.push(g.any());
             cpu.d[0] = static_cast<int32_t>(g.record(static_cast<int>(g.below(kServiceRecordCount))));
         }},
        {"init_object_pool", 0x117e40,
         [](GamelibGenerator& g) {
             g.pool(1 + g.below(6));
             cpu.d[0] = static_cast<int32_t>(g.below(8) ? kServiceList : 0);
         }},
    };
    return cases;
}

struct GamelibDifferential : ::testing::Test {
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
        std::string error;
        ASSERT_TRUE(differential::prepare(kGamelibA6, kGamelibCompared, gamelib_kernel, error)) << error;
        ASSERT_TRUE(gamelib_standins::standins_install(error)) << error;
    }
    // The interpreter switch and the dispatch table are global, so tests that follow in the same
    // process would inherit this fixture's settings.
    void TearDown() override {
        interp_all = 0;
        dispatch_build_table();
    }

    // The order matters: scrambling after `setup` would destroy its registers, and the snapshot
    // has to come last to hold everything. The refusals stay outside the snapshot, so a start
    // state is valid only until the next call of this function.
    static differential::Snapshot entry_state(const GamelibRoutineCase& c, GamelibGenerator& g) {
        cpu_fill_memory(0x10000, 0, 0x3000);
        gamelib_standins::standins_reset_logs();
        g.scramble();
        c.setup(g);
        gamelib_refusals.clear();
        for (int k = 0; k < 4; k++) gamelib_refusals.push_back(g.below(5) == 0);
        // A random errno shows whether a routine writes it when it should not, since the cell is
        // compared.
        cpu_write32(kGamelibA6 - 0x7ff4, g.any());  // errno
        cpu.clock = 1000;
        cpu.deadline = INT64_MAX;
        return differential::take_snapshot();
    }
};

TEST_F(GamelibDifferential, SameEndStateAsInterpreter) {
    for (const GamelibRoutineCase& c : gamelib_routine_cases()) {
        // Seeding with the entry address makes the rounds repeatable. They share one generator, so
        // a round can be reproduced only by drawing the ones before it.
        GamelibGenerator g(c.entry);
        for (int round = 0; round < 40; round++) {
            differential::Snapshot start = entry_state(c, g);
            // No stop at all, a deadline already behind the clock of 1000 so that budget tests
            // stop from the start, and one that falls up to 59 ticks into the run.
            const int64_t deadlines[] = {INT64_MAX, 0, 1000 + g.below(60)};
            start.cpu.deadline = deadlines[round % 3];
            EXPECT_EQ(differential::interpreted_against_translated(c.entry, start, gamelib_reset_kernel), "")
                << c.name << " round " << round;
            // Both runs ending in the same fatal error would agree too.
            differential::restore_snapshot(start);
            // The comparison above has used up the script, so the extra run needs it rewound.
            gamelib_reset_kernel();
            EXPECT_EQ(differential::run_call(c.entry, false).fatal, "") << c.name << " round " << round;
        }
    }
}

TEST_F(GamelibDifferential, DeadlineSweepKeepsEndStateAndTicks) {
    for (const GamelibRoutineCase& c : gamelib_routine_cases()) {
        // Another seed than the test above, so the sweep starts from different states.
        GamelibGenerator g(c.entry + 1);
        for (int round = 0; round < 6; round++) {
            const differential::Snapshot start = entry_state(c, g);
            // Stops at the first mismatch, as the sweep repeats one start state under many
            // deadlines. That cost is also why there are 6 rounds here against 40 above.
            ASSERT_EQ(differential::deadline_sweep(c.entry, start, gamelib_reset_kernel), "") << c.name << " round " << round;
        }
    }
}

}  // namespace
