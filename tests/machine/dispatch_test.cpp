/*
 * Checks how the dispatcher turns a program counter into a translated routine, an interpreter run
 * or a fatal error, and how its lookup table is built. The DispatchTest cases start from a harness
 * reset, put jump slots or code words into emulated memory, and compare registers, clock and
 * program counter. The later tests mostly build tables from small units of their own, which
 * replace the one in the shared dispatch_state. Those that expect a fatal error install a handler
 * that throws, and set it back to null at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "harness/m68k_harness.h"
#include "machine/dispatch.h"
#include "machine/dispatch_hybrid.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "test_routines.h"
#include "translated/game_layer.h"

namespace {

// Just past the game layer's translated code.
const uint32_t kRangeEnd = translated_game_layer.code_end;

struct DispatchTest : HarnessTest {
    void SetUp() override { harness_reset({&unit_test_routines}); }
};

// Slots in the data area, chained: slot k at 0x141000 + 0x10 * k.
void write_slot_chain(int slots, uint32_t final_target) {
    // Two slots give 0x141000 -> 0x141010 -> final_target. With no slots nothing is written, and
    // the caller must enter at the target itself.
    for (int k = 0; k < slots; k++) {
        uint32_t next = k + 1 < slots ? 0x141000 + 0x10 * (k + 1) : final_target;
        harness_write_slot(0x141000 + 0x10 * k, next);
    }
}

TEST_F(DispatchTest, ProgramCounterCases) {
    const struct {
        const char* name;
        int slots;             // chain from 0x141000 to the target; 0: start at the target
        uint32_t target;
        // Following a slot costs one tick and the callee two, so three slots end at 5. A target
        // that cannot run adds nothing: the clock stays at the number of hops.
        int64_t ticks;         // clock at the end (or at the fatal error)
        const char* fatal;
    } cases[] = {
        {"label", 0, 0x101600, 2, nullptr},
        {"one slot", 1, 0x101600, 1 + 2, nullptr},
        {"two chained slots", 2, 0x101600, 2 + 2, nullptr},
        {"three chained slots", 3, 0x101600, 3 + 2, nullptr},
        {"fourth hop into the range", 4, 0x101600, 4, "jump to unrecompiled code address 101600"},
        {"no label there", 0, 0x100050, 0, "jump to unrecompiled code address 100050"},
        {"odd address in the range", 0, 0x101601, 0, "jump to unrecompiled code address 101601"},
        {"slot to no label", 1, 0x100050, 1, "jump to unrecompiled code address 100050"},
    };
    for (const auto& c : cases) {
        // Each case needs a clock at zero and a machine that the fatal error of the case before
        // has not left half way.
        harness_reset({&unit_test_routines});
        write_slot_chain(c.slots, c.target);
        uint32_t entry = c.slots ? 0x141000 : c.target;
        if (c.fatal) {
            EXPECT_EQ(harness_fatal_message([&] { harness_call(entry); }), c.fatal) << c.name;
        } else {
            HarnessResult r = harness_call(entry);
            // 40 is what the callee at 0x101600 leaves in D0, so it proves that the chain ended in
            // that routine.
            EXPECT_EQ(r.d0, 40u) << c.name;
        }
        // Checked after a fatal error too: the hops made before it stay on the clock.
        EXPECT_EQ(cpu.clock, c.ticks) << c.name;
    }
}

// An odd address in the range is read as a slot like any address outside it.
TEST_F(DispatchTest, SlotAtAnOddAddressInTheRangeIsFollowed) {
    harness_write_slot(0x101001, 0x101600);
    HarnessResult r = harness_call(0x101001);
    EXPECT_EQ(r.d0, 40u);
    // One tick for the slot and two for the callee. Without a slot such an address is fatal, as
    // 0x101601 is in the cases above.
    EXPECT_EQ(r.ticks, 3);
}

TEST_F(DispatchTest, ResolveWritesBackTheFinalAddress) {
    write_slot_chain(2, 0x101600);
    uint32_t address = 0x141000;
    // The address goes in by reference: the result is the routine, and the variable moves on from
    // the slot to the label that the routine must be entered at.
    EXPECT_EQ(dispatch_resolve(address), &translated::test_jt_callee);
    EXPECT_EQ(address, 0x101600u);
    EXPECT_EQ(cpu.clock, 2);

    write_slot_chain(4, 0x101600);
    address = 0x141000;
    // A null result still moves the address, so the caller knows where the chain led. Here that is
    // inside the range, which is why the four-slot case above is fatal although 0x101600 has a
    // label.
    EXPECT_EQ(dispatch_resolve(address), nullptr);  // the fourth hop's target is not looked up
    EXPECT_EQ(address, 0x101600u);

    address = 0x140100;  // no slot there
    // With neither a slot nor a label the address stays as it was and no routine is found; code
    // outside the range is then left to the interpreter.
    EXPECT_EQ(dispatch_resolve(address), nullptr);
    EXPECT_EQ(address, 0x140100u);
}

TEST_F(DispatchTest, StopWordAlreadySetRunsNothing) {
    cpu.pc = 0x100050;  // would be fatal if dispatched
    volatile uint32_t stop = 1;
    // The stop word has to be tested before the first dispatch, not only after one, or this call
    // would end in the fatal error for 0x100050.
    dispatch_run(stop);
    EXPECT_EQ(cpu.pc, 0x100050u);
    EXPECT_EQ(cpu.clock, 0);
}

TEST_F(DispatchTest, AlreadySetResultLeavesPcAndStopWordEndsTheLoop) {
    // Static, so that the handler below can set it without a capture.
    static volatile uint32_t stop;
    stop = 0;
    harness_answer_system_call = [](uint32_t, uint32_t) -> uint32_t {
        cpu.pc = 0x101400;
        stop = 1;
        // This value says that cpu.pc already holds the next address. If the loop stored it as an
        // address, the 0x101400 set above would be lost.
        return PC_ALREADY_SET;
    };
    cpu.pc = 0x101304;  // the TRAP of the inner routine
    dispatch_run(stop);
    EXPECT_EQ(cpu.pc, 0x101400u);
    EXPECT_EQ(harness_system_calls.size(), 1u);
    // One tick is the TRAP alone. The landing routine at 0x101400 would have added two, so the
    // loop ended before dispatching it.
    EXPECT_EQ(cpu.clock, 1);
}

TEST_F(DispatchTest, ExpiredSliceIsClearedBeforeTheNextDispatch) {
    cpu.deadline = 0;
    cpu.d[2] = 5;
    cpu.pc = 0x101000;
    // The deadline of 0 is already reached, so the routine leaves at 0x101002 instead of
    // finishing. The step keeps that address as the place to go on from and clears the flag, so
    // that the next slice does not begin as expired.
    dispatch_step();
    EXPECT_EQ(cpu.pc, 0x101002u);
    EXPECT_EQ(cpu.slice_expired, 0u);
    EXPECT_EQ(cpu.clock, 3);
}

// A loop that closes through the dispatcher (here the landing routine
// returning to itself) makes no budget test; once the clock is far past the
// deadline the slice ends all the same.
int deadline_calls = 0;
TEST_F(DispatchTest, SliceFarPastTheDeadlineEndsAtTheDispatcher) {
    // The hook is shared by the whole test program, so it is put back at the end of the test.
    int (*saved)() = machine_deadline;
    machine_deadline = [] { return ++deadline_calls; };
    // The step adds two ticks, so the first value ends at kRunawayTicks - 1, with no deadline
    // call, and the second exactly at kRunawayTicks, with one. The limit itself counts as reached.
    for (const int64_t past : {kRunawayTicks - 3, kRunawayTicks - 2}) {
        deadline_calls = 0;
        cpu.a[7] = 0x8000;
        // RTS takes its return address from here, which sends the routine back to its own start.
        // It also moves A7 up, so the stack is set again on each pass.
        cpu_write32(0x8000, 0x101400);
        cpu.pc = 0x101400;
        cpu.deadline = 0;
        cpu.clock = past;
        dispatch_step();  // MOVEQ and RTS: two ticks
        EXPECT_EQ(cpu.pc, 0x101400u);
        EXPECT_EQ(cpu.slice_expired, 0u);
        EXPECT_EQ(cpu.clock, past + 2);
        EXPECT_EQ(deadline_calls, cpu.clock >= kRunawayTicks ? 1 : 0) << past;
    }
    machine_deadline = saved;
}

// Code outside the range goes to the interpreter: LEA $101400,A0; JMP (A0)
// there leads to the landing routine.
TEST_F(DispatchTest, OutsideTheRangeRunsOnTheInterpreter) {
    const struct {
        uint32_t code;
        int slots;
        // One tick for each slot, two for LEA and JMP on the interpreter, two for the landing
        // routine. Four slots do no harm here, since a target outside the range needs no label.
        int64_t ticks;
    } cases[] = {{0x140100, 0, 2 + 2}, {0x140100, 4, 4 + 2 + 2}, {kRangeEnd, 0, 2 + 2}};
    // The kRangeEnd case shows that the end is exclusive: the first address after the translated
    // code is already the interpreter's.
    for (const auto& c : cases) {
        harness_reset({&unit_test_routines});
        harness_write_words(c.code, {0x41F9, 0x0010, 0x1400, 0x4ED0});
        write_slot_chain(c.slots, c.code);
        uint32_t entry = c.slots ? 0x141000 : c.code;
        // A fatal error inside the call comes back as its text, so a failing case reports the
        // reason and the remaining cases still run.
        std::string message = harness_fatal_message([&] {
            HarnessResult r = harness_call(entry);
            EXPECT_EQ(r.ticks, c.ticks);
            // LEA and JMP do not touch D7, so the 7 shows that the landing routine ran.
            EXPECT_EQ(cpu.d[7], 7);
        });
        EXPECT_EQ(message, "(no fatal error)") << std::hex << c.code;
    }
}

TEST_F(DispatchTest, InterpAllFollowsNoSlot) {
    // The interpreter reads instructions from memory, so the callee must exist there as words; its
    // translated routine is not used in this mode.
    harness_write_words(0x101600, {0x7028, 0x4E75});  // the callee's code: MOVEQ #40,D0; RTS
    harness_write_slot(0x141000, 0x101600);
    dispatch_state.interp_all = 1;
    std::string message = harness_fatal_message([] {
        HarnessResult r = harness_call(0x141000);
        EXPECT_EQ(r.d0, 40u);
        // The total equals that of a followed slot, so the clock does not depend on which way the
        // jump was made.
        EXPECT_EQ(r.ticks, 1 + 2);  // the interpreter ran the JMP itself
    });
    EXPECT_EQ(message, "(no fatal error)");
}

// ---- Building the table ----------------------------------------------------

uint32_t routine_a(uint32_t) { return 0; }
// The tests use these two only as pointers to compare and never run them.
uint32_t routine_b(uint32_t) { return 0; }

TEST(DispatchTable, SharedLabelGoesToTheFirstRoutineInAddressOrder) {
    // Registered later-start first: the order of registration must not matter.
    const uint32_t b_labels[] = {0x100400, 0x100410, 0x100500};
    // Both routines list 0x100500. This one starts lower, so it gets the label although it is
    // registered second.
    const uint32_t a_labels[] = {0x100100, 0x100500};
    const RoutineLabels routines[] = {{0x100400, routine_b, b_labels, 3}, {0x100100, routine_a, a_labels, 2}};
    const TranslatedUnit unit = {"shared", routines, 2};
    const TranslatedUnit* units[] = {&unit};
    dispatch_build_table_from(units, 1);
    size_t count = 0;
    const DispatchEntry* entries = dispatch_entries(count);
    // Five labels were given, and the shared one is entered once.
    ASSERT_EQ(count, 4u);
    const uint32_t expected[] = {0x100100, 0x100400, 0x100410, 0x100500};
    for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(entries[i].address, expected[i]);
    EXPECT_EQ(entries[3].routine, &routine_a);
    // The table has one slot for each two bytes of code, so 0x100410 lies eight slots after
    // 0x100400. An odd address would fall into the slot of the even one below it.
    auto slot = [](uint32_t address) { return dispatch_state.direct_table[(address - dispatch_state.range_start) / 2]; };
    EXPECT_EQ(slot(0x100500), &routine_a);
    EXPECT_EQ(slot(0x100410), &routine_b);
    EXPECT_EQ(slot(0x100102), nullptr);
    EXPECT_EQ(slot(0x11D6AE), nullptr);  // the last slot exists
}

// A routine's labels must be even, inside the range, strictly ascending and include its start.
// Each case breaks one of these rules.
TEST(DispatchTable, BadLabelsAreFatal) {
    const struct {
        const char* name;
        std::vector<uint32_t> labels;
        const char* message;
    } cases[] = {
        {"odd", {0x100100, 0x100103}, "dispatch table: label 100103 of routine 100100 is odd"},
        {"below", {0x100040, 0x100100}, "dispatch table: label 100040 of routine 100100 is outside the translated range"},
        {"end", {0x100100, kRangeEnd}, "of routine 100100 is outside the translated range"},
        {"order", {0x100100, 0x100108, 0x100104}, "dispatch table: label 100104 of routine 100100 is not ascending"},
        {"twice", {0x100100, 0x100100}, "dispatch table: label 100100 of routine 100100 is not ascending"},
        {"no start", {0x100104}, "dispatch table: routine 100100 does not carry its start"},
    };
    // Throwing leaves the table builder at the error, and harness_fatal_message turns the
    // exception into the text to compare.
    log_state.fatal_handler = [](const std::string& message) { throw HarnessFatal(message); };
    for (const auto& c : cases) {
        const RoutineLabels routine = {0x100100, routine_a, c.labels.data(), c.labels.size()};
        const TranslatedUnit unit = {"bad", &routine, 1};
        const TranslatedUnit* units[] = {&unit};
        const std::string message = harness_fatal_message([&] { dispatch_build_table_from(units, 1); });
        // Searched for rather than compared whole, because the "end" message begins with an
        // address that depends on the size of the game layer.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
    const uint32_t labels[] = {0x100100};
    // Each routine is valid alone; only the equal start makes the pair fatal.
    const RoutineLabels two[] = {{0x100100, routine_a, labels, 1}, {0x100100, routine_b, labels, 1}};
    const TranslatedUnit unit = {"twice", two, 2};
    const TranslatedUnit* units[] = {&unit};
    EXPECT_EQ(harness_fatal_message([&] { dispatch_build_table_from(units, 1); }),
              "dispatch table: two routines start at 100100");
    log_state.fatal_handler = nullptr;
}

TEST(DispatchTable, BuiltInUnitsBuild) {
    dispatch_build_table();
    EXPECT_NE(dispatch_state.direct_table, nullptr);
    size_t count = 0;
    const DispatchEntry* entries = dispatch_entries(count);
    // Strictly ascending also means that no address is entered twice.
    for (size_t i = 1; i < count; i++) EXPECT_LT(entries[i - 1].address, entries[i].address);
}

TEST(DispatchFatal, MessagesNameTheRoutine) {
    // A routine's name holds from its start to the end of its code; other
    // code (not translated) has none.
    const uint32_t first_labels[] = {0x100100, 0x100104};
    const uint32_t second_labels[] = {0x100200};
    // The last field is the end of the code and is exclusive: 0x10020F is still "second", 0x100210
    // is not. The routines are listed out of address order, so the lookup cannot rely on the order
    // given.
    const RoutineLabels routines[] = {{0x100200, routine_b, second_labels, 1, "second", 0x100210},
                                      {0x100100, routine_a, first_labels, 2, "first", 0x100120}};
    const TranslatedUnit unit = {"named", routines, 2};
    const TranslatedUnit* units[] = {&unit};
    dispatch_build_table_from(units, 1);
    const struct {
        uint32_t address;
        const char* name;
    } names[] = {{0x1000FE, "?"},         {0x100100, "first"}, {0x10011E, "first"}, {0x100120, "?"},
                 {0x100200, "second"},    {0x10020F, "second"}, {0x100210, "?"},   {0x300000, "?"}};
    for (const auto& n : names) EXPECT_STREQ(dispatch_symbol_name(n.address), n.name) << std::hex << n.address;

    log_state.fatal_handler = [](const std::string& message) { throw HarnessFatal(message); };
    EXPECT_EQ(harness_fatal_message([] { fatal_cpu_exception(4, 0x100204); }), "CPU exception 4 at 100204 (second)");
    EXPECT_EQ(harness_fatal_message([] { fatal_bad_entry(0x100103, 0x100100); }),
              "bad entry 100103 into function 100100 (first)");
    // The address belongs to neither routine, so the message carries "?" instead of the nearest
    // name.
    EXPECT_EQ(harness_fatal_message([] { fatal_cpu_exception(4, 0x11D69A); }), "CPU exception 4 at 11d69a (?)");
    cpu.a[6] = 0xDEADBEEF;
    dispatch_state.expected_a6 = 0x148000;
    EXPECT_EQ(harness_fatal_message([] { fatal_register_changed(6, 0x114B70); }),
              "A6 changed (deadbeef, expected 00148000) at 114b70");
    log_state.fatal_handler = nullptr;
}

TEST(DispatchTable, HookedInstructionsComeFromTheUnits) {
    const uint32_t labels[] = {0x100100};
    // The second address lies beyond the routine's end at 0x100110. That is allowed, because hooks
    // belong to the unit and need only be inside the translated range.
    const uint32_t hooked[] = {0x100104, 0x110E5A};
    const RoutineLabels routine = {0x100100, routine_a, labels, 1, "a", 0x100110};
    const TranslatedUnit with_hooks = {"hooks", &routine, 1, hooked, 2};
    const TranslatedUnit* units[] = {&with_hooks};
    dispatch_build_table_from(units, 1);
    for (uint32_t address : {0x100104u, 0x110E5Au}) EXPECT_TRUE(dispatch_is_hooked_pc(address)) << std::hex << address;
    // Neither the next word, the odd byte inside a hooked one, nor the range's ends.
    for (uint32_t address : {0x100100u, 0x100105u, 0x110E5Bu, 0x110E5Cu, translated_game_layer.code_start,
                             kRangeEnd - 2, kRangeEnd, 0x200000u, 0x1100E5Au})
        EXPECT_FALSE(dispatch_is_hooked_pc(address)) << std::hex << address;

    // A hook outside the translated range could never be seen by the interpreter.
    const uint32_t outside[] = {0x200000};
    // A unit without routines still has its hooks checked.
    const TranslatedUnit bad = {"bad", nullptr, 0, outside, 1};
    const TranslatedUnit* bad_units[] = {&bad};
    log_state.fatal_handler = [](const std::string& message) { throw HarnessFatal(message); };
    EXPECT_EQ(harness_fatal_message([&] { dispatch_build_table_from(bad_units, 1); }),
              "dispatch table: hooked instruction 200000 of unit bad is outside the translated range");
    log_state.fatal_handler = nullptr;

    // The program's own table carries the game layer's hooks and declared
    // changes, and forgets the test's.
    dispatch_build_table();
    for (size_t i = 0; i < translated_game_layer.hook_count; i++)
        EXPECT_TRUE(dispatch_is_hooked_pc(translated_game_layer.hooks[i].address)) << translated_game_layer.hooks[i].handler;
    for (size_t i = 0; i < translated_game_layer.mend_count; i++)
        EXPECT_TRUE(dispatch_is_hooked_pc(translated_game_layer.mends[i].address)) << translated_game_layer.mends[i].handler;
    // The test's unit had hooked this address, so a rebuild that only added hooks would fail here.
    EXPECT_FALSE(dispatch_is_hooked_pc(0x100104));
}

}  // namespace
