// The differential suite: every translated unit's routines against the
// interpreter running the same 68k source. From generated entry states both
// runs must leave the same registers, flags, clock and compared memory: run
// without stops, stopped at every budget test, and stopped at every budget
// test from a point on; and from further states with the deadline at each
// tick of the run in turn (the dispatcher then enters the returned label
// again), the end state and ticks of the run without stops. A unit's stated
// results (written-out calls, and bodies of checks) hold in both modes.
//
// Adding a unit:
//   1. Write tests/translated/differential/<unit>_table.cpp: in namespace
//      differential::<unit>_table, `const Unit& unit()` returns its table
//      (unit_table.h says what each field means; syslib_heap_table.cpp is a
//      short complete example). It gives
//      - `routines`: each by its catalogue name (the build takes its entry
//        from translated/catalogue.tsv and fails on a name it lacks), with
//        a `setup` that puts its arguments (D0, D1, stacked longs) and the
//        memory they point to;
//      - `state`: what the routines share in an entry state (buffers
//        cleared, tables built, the kernel's script for the state);
//      - `compared`: the memory the routines read or write;
//      - `kernel` and `kernel_reset` if they make system calls, `ready` for
//        stand-ins of the routines of other units they call;
//      - `rounds` and `sweep_rounds`: how many generated states;
//      - `calls`: entry states written out with the results they give (the
//        entry as a catalogue name or an address), and
//        `cases`: stated results that take several calls.
//      Its other names go in an anonymous namespace inside that one (the
//      test files are compiled eight to a unit).
//   2. End the namespace with `const UnitRegistration registration{unit};`.
// Nothing else: the suite makes the fixture, the runs and the test names
// (TranslatedUnits/<suite>.<test>/<unit>_<row>).
//
// The sanitized run takes a fixed sample (differential_runs.h):
// MARROWDEEP_DIFFERENTIAL_SAMPLE=n (tools/test sets it) runs states 0, n,
// 2n, ... of each routine, and a sweep stops its run at every n-th tick.
// Every state is still generated, so the sample's states are the full
// run's (a failure the sample finds, the full run finds too); with n not a
// multiple of 3 the sample keeps all three kinds of deadline. Written-out
// calls and stated cases all run, their sweeps sampled alike.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/differential/units.h"

namespace differential {
namespace {

bool assembled = false;

bool sampled(int round) { return round % sample_step() == 0; }

// One row of one unit's table.
struct Row {
    const Unit* unit;
    size_t index;
};

enum class RowKind { kRoutine, kCall, kCase };

const char* row_name(const Row& row, RowKind kind) {
    switch (kind) {
        case RowKind::kRoutine: return row.unit->routines[row.index].name;
        case RowKind::kCall: return row.unit->calls[row.index].name;
        default: return row.unit->cases[row.index].name;
    }
}

std::vector<Row> rows(RowKind kind) {
    std::vector<Row> all;
    for (const Unit* unit : units()) {
        const size_t count = kind == RowKind::kRoutine ? unit->routines.size()
                             : kind == RowKind::kCall  ? unit->calls.size()
                                                       : unit->cases.size();
        for (size_t i = 0; i < count; i++) all.push_back({unit, i});
    }
    return all;
}

// <unit>_<row>, with anything but letters and digits as '_'.
template <RowKind kKind>
std::string test_name(const ::testing::TestParamInfo<Row>& info) {
    std::string name = std::string(info.param.unit->name) + "_" + row_name(info.param, kKind);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// A cleared machine with every unit's code, the unit's kernel and compared
// memory, every declared change in force and what the unit readies.
struct UnitMachine : ::testing::TestWithParam<Row> {
    const Unit& unit() const { return *GetParam().unit; }

    // Without an assembler the interpreter has no code: only what runs
    // translated alone is left.
    void prepare_unit(bool translated_alone) {
        std::string error;
        assembled = prepare(kModuleA6, unit().compared, unit().kernel, error);
        if (!assembled && !translated_alone) GTEST_SKIP() << "no 68k assembler on this host";
        mend_reset();
        if (unit().ready && !unit().ready(error)) {
            if (!assembled) GTEST_SKIP() << error;
            FAIL() << error;
        }
    }
    void TearDown() override {
        if (unit().done) unit().done();
        dispatch_state.interp_all = 0;
        dispatch_build_table();
    }

    void reset_kernel() const {
        if (unit().kernel_reset) unit().kernel_reset();
    }
    // Both runs from `start`; "" when they agree.
    std::string interpreted_against_translated(uint32_t entry, const Snapshot& start) const {
        Snapshot ends[2];
        for (bool interpreted : {true, false}) {
            restore_snapshot(start);
            reset_kernel();
            ends[interpreted ? 0 : 1] = run_call(entry, interpreted);
        }
        if (unit().fatal_is_a_fault) {
            EXPECT_EQ(ends[1].fatal, "");
        }
        return unit().agreement ? unit().agreement(ends[0], ends[1]) : difference(ends[0], ends[1]);
    }
};

struct RoutineDifferential : UnitMachine {
    void SetUp() override { prepare_unit(false); }
    const Routine& routine() const { return unit().routines[GetParam().index]; }

    // Registers scrambled, then the unit's shared state and the routine's
    // own; the clock at 1000 and no deadline.
    Snapshot entry_state(const Round& round, Generator& g) const {
        g.scramble();
        if (unit().state) unit().state(routine(), round, g);
        if (routine().setup) routine().setup(g);
        cpu.clock = 1000;
        cpu.deadline = INT64_MAX;
        return take_snapshot();
    }
};

TEST_P(RoutineDifferential, SameEndStateAsInterpreter) {
    const Routine& r = routine();
    Generator g(r.entry);
    for (int round = 0; round < unit().rounds; round++) {
        Snapshot start = entry_state({round, false}, g);
        const int64_t deadlines[] = {INT64_MAX, 0, 1000 + g.below(unit().deadline_window)};
        start.cpu.deadline = deadlines[round % 3];
        if (!sampled(round)) continue;
        EXPECT_EQ(interpreted_against_translated(r.entry, start), "")
            << r.name << " round " << round << " deadline " << start.cpu.deadline;
    }
}

TEST_P(RoutineDifferential, DeadlineSweepKeepsEndStateAndTicks) {
    const Routine& r = routine();
    Generator g(r.entry + 1);
    for (int round = 0; round < unit().sweep_rounds; round++) {
        const Snapshot start = entry_state({round, true}, g);
        if (!sampled(round)) continue;
        ASSERT_EQ(deadline_sweep(r.entry, start, unit().kernel_reset, unit().sweep_points), "")
            << r.name << " round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(TranslatedUnits, RoutineDifferential, ::testing::ValuesIn(rows(RowKind::kRoutine)),
                         test_name<RowKind::kRoutine>);

struct StatedCallDifferential : UnitMachine {
    void SetUp() override { prepare_unit(true); }
};

TEST_P(StatedCallDifferential, GivesItsResultInBothModes) {
    const StatedCall& c = unit().calls[GetParam().index];
    for (const Bytes& b : c.memory)
        cpu_copy_to_memory(b.address, b.bytes.data(), static_cast<uint32_t>(b.bytes.size()));
    const Snapshot start = call_state(c.d0, c.d1, c.stack);
    for (bool interpreted : {false, true}) {
        if (interpreted && !assembled) break;
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        restore_snapshot(start);
        reset_kernel();
        const Snapshot end = run_call(c.entry, interpreted);
        EXPECT_EQ(end.fatal, c.fatal);
        if (c.result) {
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), *c.result);
        }
        if (c.ticks >= 0) {
            EXPECT_EQ(end.cpu.clock - start.cpu.clock - 1, c.ticks);
        }
        for (const Bytes& b : c.gives) {
            std::string now(b.bytes.size(), '\0');
            cpu_copy_from_memory(now.data(), b.address, static_cast<uint32_t>(now.size()));
            EXPECT_TRUE(now == b.bytes) << "memory at " << std::hex << b.address;
        }
    }
    if (!assembled) return;
    EXPECT_EQ(interpreted_against_translated(c.entry, start), "");
    if (c.sweep) {
        EXPECT_EQ(deadline_sweep(c.entry, start, unit().kernel_reset, unit().sweep_points), "");
    }
}

INSTANTIATE_TEST_SUITE_P(TranslatedUnits, StatedCallDifferential, ::testing::ValuesIn(rows(RowKind::kCall)),
                         test_name<RowKind::kCall>);

struct StatedCaseDifferential : UnitMachine {
    void SetUp() override { prepare_unit(unit().cases[GetParam().index].translated_alone); }
};

TEST_P(StatedCaseDifferential, Holds) { unit().cases[GetParam().index].body(); }

INSTANTIATE_TEST_SUITE_P(TranslatedUnits, StatedCaseDifferential, ::testing::ValuesIn(rows(RowKind::kCase)),
                         test_name<RowKind::kCase>);

// A routine row's name and entry are checked against the catalogue while
// compiling; a written-out call may give its entry as an address, which
// must be a catalogued routine's entry.
TEST(TranslatedUnitTables, WrittenOutCallsEnterCataloguedRoutines) {
    for (const Unit* unit : units())
        for (const StatedCall& call : unit->calls)
            EXPECT_TRUE(catalogue::is_entry(call.entry))
                << unit->name << " " << call.name << ": 0x" << std::hex << call.entry.address
                << " is no routine's entry in translated/catalogue.tsv";
}

}  // namespace

bool code_in_memory() { return assembled; }

}  // namespace differential
