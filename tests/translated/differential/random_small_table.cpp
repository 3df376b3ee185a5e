// The random generator and the small routines beside it: the next value
// and its flags, the seed from the clock, the pick of a random scene name,
// the timer task's two display routines (the second waits for the display
// event, bounded by a declared change, and loads plane A's display start)
// and the cursor record's links. The callees outside the units are
// stand-ins that note their calls and answer from a list.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/answered_calls.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace random_small_table {
namespace {

namespace calls = answered_calls;
using calls::call_differs;

constexpr uint32_t kPick = 0x108344, kRecolour = 0x10837a, kShowBuffer = 0x1083a2, kSeed = 0x10842a,
                   kCursorInit = 0x10846a, kNext = 0x108ba2;
// The stand-ins, numbered from 1 in this order.
enum Callee : uint32_t { kWriteColours = 1, kEventWait, kWriteLct, kTimeParts };
const std::vector<calls::Place> kPlaces = {{0x102d48}, {0x11d1c6}, {0x11b47a}, {0x11d3dc, true}};

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kNameTable = kModuleA6 - 0x8000 + 0x0de6;
constexpr uint32_t kGameState = 0x20000, kCursor = 0x22000, kPrivate = 0x22100, kRecord = 0x22200,
                   kFirstTarget = 0x22300, kSecondTarget = 0x22310, kNames = 0x22400, kTimer = 0x22600,
                   kDataEnd = 0x22800;
constexpr uint32_t kEvent = 0x00010007, kVideoPath = 0x21;
constexpr uint32_t kFailed = 0xFFFFFFFF;

void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint16_t seed() { return cpu_read16(kGameState + 6912); }
uint32_t lct(uint32_t buffer) { return 0x00A0B000 + 0x100 * buffer; }
std::string name(uint32_t k) { return "scene" + std::to_string(k * 7); }

// The generator's own arithmetic, written out: the low word of seed x
// 0x04B05731 + 1.
uint16_t following(uint16_t s) { return static_cast<uint16_t>(static_cast<uint32_t>(s) * 0x04B05731u + 1); }

// A game state with the seed `s`, the cursor object and record linked, the
// sixteen names, the timer record, plane A's two LCTs and the display
// event; the rest of the records random.
void game(Generator& g, uint16_t s) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    for (uint32_t at = kCursor; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    cpu_write32(kGameStateCell, kGameState);
    put16(6912, s);
    put32(4, kCursor);
    cpu_write32(kCursor + 38, kPrivate);
    cpu_write32(kRecord + 2, kFirstTarget);
    cpu_write32(kRecord + 10, kSecondTarget);
    for (uint32_t k = 0; k < 16; k++) {
        Generator::put(kNames + 16 * k, name(k));
        cpu_write32(kNameTable + 4 * k, kNames + 16 * k);
    }
    put32(178, kTimer);
    put32(182, kEvent);
    put32(8, kVideoPath);
    put16(12, static_cast<uint16_t>(g.below(2)));
    for (uint32_t b = 0; b < 2; b++) put32(20 + 8 * b, lct(b));
    put16(66, static_cast<uint16_t>(static_cast<int>(g.below(40)) - 20));
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0, uint32_t d1 = 0,
             const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// Seeds to the next value, the sequence from 0 and the seed whose product
// ends in 0xFFFF: the add wraps to 0, which sets Z and X (and leaves N, V
// and C clear); D1 comes back although mul32 leaves the high half there.
void next_value_and_its_flags() {
    struct Case {
        uint16_t from, to;
        bool extend;
    };
    const Case cases[] = {{0, 1, false}, {1, 22322, false}, {24111, 0, true}, {38, 61767, false}, {65535, 43216, false}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.from);
            ASSERT_EQ(following(c.from), c.to);
            Generator g(1);
            game(g, c.from);
            const Snapshot end = run(kNext, interpreted, 0xDEADBEEF, 0x0BADF00D);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.to);
            EXPECT_EQ(seed(), c.to);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x0BADF00Du);
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_FALSE(end.cpu.flag_n);
            EXPECT_EQ(end.cpu.flag_z != 0, c.to == 0);
            EXPECT_FALSE(end.cpu.flag_v);
            EXPECT_FALSE(end.cpu.flag_c);
            EXPECT_EQ(end.cpu.flag_x != 0, c.extend);
        }
        // Thirty values on from a random seed, as the arithmetic gives them.
        Generator g(2);
        game(g, 0x5E2E);
        uint16_t s = 0x5E2E;
        for (int k = 0; k < 30; k++) {
            const Snapshot end = run(kNext, interpreted);
            s = following(s);
            ASSERT_EQ(static_cast<uint32_t>(end.cpu.d[0]), s) << k;
        }
    });
}

// The seed is the low word of the time cell (minute << 8 | second) when
// F$Time answers; when it fails the cell keeps what the frame held there.
void seed_from_the_clock() {
    in_both_modes([](bool interpreted) {
        Generator g(3);
        game(g, 0x1234);
        calls::reset({0}, 0x000E2A3B);  // 14:42:59
        Snapshot start = call_state(0, 0x0BADF00D);
        const uint32_t entry_sp = start.cpu.a[7] - 4;  // the return address pushed
        Snapshot end = run_call(kSeed, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
        EXPECT_EQ(seed(), 0x2A3B);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x0BADF00Du);
        // Format 3; the time cell in D1, then the date, day and tick cells.
        const uint32_t time_cell = entry_sp - 20;
        std::vector<calls::Call> log = calls::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_differs(log[0], kTimeParts, 3, time_cell, {time_cell - 4, time_cell - 6, time_cell - 10}), "");

        game(g, 0x1234);
        calls::reset({kFailed}, 0x000E2A3B);
        start = call_state(0);
        cpu_write32(time_cell, 0x00C0FFEE);
        end = run_call(kSeed, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kFailed);
        EXPECT_EQ(seed(), 0xFFEE);
    });
}

// The name of entry (next value >> 12) lands in GameState+4856: from seed 1
// the next value 22322 takes entry 5, from 0 entry 0, from 38 entry 15.
void random_scene_name() {
    struct Case {
        uint16_t from;
        uint32_t entry;
    };
    const Case cases[] = {{1, 5}, {0, 0}, {38, 15}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.from);
            Generator g(4);
            game(g, c.from);
            const Snapshot end = run(kPick, interpreted, 0, 0x0BADF00D);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kGameState + 4856);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x0BADF00Du);
            EXPECT_EQ(end.cpu.d[4], 0x4011);
            EXPECT_EQ(seed(), following(c.from));
            std::string copied;
            for (uint32_t at = kGameState + 4856; cpu_read8(at) != 0 && copied.size() < 12; at++)
                copied += static_cast<char>(cpu_read8(at));
            EXPECT_EQ(copied, name(c.entry));
        }
    });
}

// Both display routines mark the timer record (+52 := 1) and end with the
// colour instructions, whose result they give. The second first waits for
// the display event until it answers 1, then loads the display start of
// plane A's current LCT at the LCTs' first line with the picture's low 24
// bits (a picture above 16 MB loses the rest).
void display_routines() {
    in_both_modes([](bool interpreted) {
        Generator g(5);
        game(g, 0);
        cpu_write16(kTimer + 52, 0);
        calls::reset({0x77});
        Snapshot end = run(kRecolour, interpreted, 0x11111111, 0x22222222);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x77u);
        EXPECT_EQ(cpu_read16(kTimer + 52), 1u);
        std::vector<calls::Call> log = calls::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_differs(log[0], kWriteColours, 0x11111111, 0x22222222), "");

        struct Case {
            uint32_t picture;
            uint16_t buffer, line;
            uint32_t instruction;
        };
        const Case cases[] = {{0x00345678, 1, 0xFFFB, 0x40345678}, {0x12345678, 0, 0x0014, 0x40345678},
                              {0xFFFFFFFE, 1, 0, 0x40FFFFFE}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.picture);
            game(g, 0);
            put16(12, c.buffer);
            put16(66, c.line);
            cpu_write16(kTimer + 52, 0);
            calls::reset({kFailed, 0, 2, 1, 0x5A, 0x77});
            end = run(kShowBuffer, interpreted, 0x33333333, 0, {c.picture, 0x44444444});
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x77u);
            EXPECT_EQ(cpu_read16(kTimer + 52), 1u);
            EXPECT_EQ(end.cpu.d[5], 0x5011);
            log = calls::calls();
            ASSERT_EQ(log.size(), 6u);
            for (size_t k = 0; k < 4; k++) EXPECT_EQ(call_differs(log[k], kEventWait, kEvent, 1, {1}), "") << k;
            const uint32_t line = static_cast<uint32_t>(static_cast<int16_t>(c.line));
            EXPECT_EQ(call_differs(log[4], kWriteLct, kVideoPath, lct(c.buffer), {line, 0, c.instruction}), "");
            EXPECT_EQ(log[5].callee, kWriteColours);
        }
    });
}

// A display-event wait that fails every time: after eight failures in a
// row the picture is shown, and the log says so; seven failures and then
// the event are the event's own answer. Without the change the routine
// goes on asking.
void failing_event_wait_is_bounded() {
    in_both_modes([](bool interpreted) {
        Generator g(6);
        game(g, 0);
        std::vector<uint32_t> answers(8, kFailed);
        answers.insert(answers.end(), {0, 0x77});
        calls::reset(answers);
        mend_reset();  // the change logs once per run: each mode is a run here
        testing::internal::CaptureStderr();
        Snapshot end = run(kShowBuffer, interpreted, 0, 0, {0x345678, 0});
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        std::vector<uint32_t> order(8, kEventWait);
        order.insert(order.end(), {kWriteLct, kWriteColours});
        EXPECT_EQ(calls::callees(), order);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x77u);
        EXPECT_NE(said.find("timer_task_show_buffer"), std::string::npos) << said;

        answers.assign(7, kFailed);
        answers.insert(answers.end(), {1, 0, 0x77});
        game(g, 0);
        calls::reset(answers);
        end = run(kShowBuffer, interpreted, 0, 0, {0x345678, 0});
        ASSERT_EQ(end.fatal, "");
        order.assign(8, kEventWait);
        order.insert(order.end(), {kWriteLct, kWriteColours});
        EXPECT_EQ(calls::callees(), order);

        // The game's own loop: eleven failures, then the event.
        mend_use(nullptr, 0);
        answers.assign(11, kFailed);
        answers.insert(answers.end(), {1, 0, 0x77});
        game(g, 0);
        calls::reset(answers);
        end = run(kShowBuffer, interpreted, 0, 0, {0x345678, 0});
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        order.assign(12, kEventWait);
        order.insert(order.end(), {kWriteLct, kWriteColours});
        EXPECT_EQ(calls::callees(), order);
    });
}

// The cursor object's private block gets bit 2 of its byte +7 and nothing
// else; V lands in the longs the record points at through +10 and +2.
void cursor_record_links() {
    in_both_modes([](bool interpreted) {
        for (const uint8_t flags : {0x00, 0x04, 0xFB}) {
            SCOPED_TRACE(flags);
            Generator g(7);
            game(g, 0);
            cpu_write8(kPrivate + 7, flags);
            const uint32_t before6 = cpu_read8(kPrivate + 6), before8 = cpu_read8(kPrivate + 8);
            const Snapshot end = run(kCursorInit, interpreted, kRecord, 0x00140E26);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read8(kPrivate + 7), static_cast<uint8_t>(flags | 4));
            EXPECT_EQ(cpu_read8(kPrivate + 6), before6);
            EXPECT_EQ(cpu_read8(kPrivate + 8), before8);
            EXPECT_EQ(cpu_read32(kFirstTarget), 0x00140E26u);
            EXPECT_EQ(cpu_read32(kSecondTarget), 0x00140E26u);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
            EXPECT_EQ(end.cpu.a[4], 0xA00040u);
        }
    });
}

// Any seed; the waits mostly the event, now and then a failure or another
// value; F$Time mostly answering.
void state(const Routine&, const Round&, Generator& g) {
    game(g, static_cast<uint16_t>(g.any()));
    cpu_write16(kTimer + 52, static_cast<uint16_t>(g.any()));
    std::vector<uint32_t> answers;
    if (g.below(4) == 0) answers.push_back(kFailed);
    for (uint32_t k = g.below(4); k > 0; k--) answers.push_back(g.below(2) ? kFailed : g.below(3) ? 0 : g.any());
    answers.push_back(g.below(5) ? 0 : 1);
    for (int k = 0; k < 3; k++) answers.push_back(g.below(3) == 0 ? 1 : g.any());
    for (int k = 0; k < 20; k++) answers.push_back(1);
    calls::reset(answers, g.any());
}

void two_registers(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.any());
}
void picture(Generator& g) {
    g.push(g.any());
    g.push(g.below(2) ? g.below(0x400000) : g.any());
    two_registers(g);
}
void cursor_record(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kRecord);
    cpu.d[1] = static_cast<int32_t>(g.any());
}

bool ready(std::string& error) {
    if (!calls::install(kPlaces, error)) return false;
    calls::reset();
    return true;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "random_small",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {calls::kArea, calls::kAreaEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x8000 + 0x1000}},
        .ready = ready,
        .state = state,
        .routines = {{"next_random", kNext},
                     {"seed_random_from_time", kSeed},
                     {"pick_random_scene_name", kPick},
                     {"timer_task_recolour", kRecolour, two_registers},
                     {"timer_task_show_buffer", kShowBuffer, picture},
                     {"init_cursor_object", kCursorInit, cursor_record}},
        .rounds = 40,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"NextValueAndItsFlags", next_value_and_its_flags},
                  {"SeedFromTheClock", seed_from_the_clock},
                  {"RandomSceneName", random_scene_name},
                  {"DisplayRoutines", display_routines},
                  {"FailingEventWaitIsBounded", failing_event_wait_is_bounded},
                  {"CursorRecordLinks", cursor_record_links}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace random_small_table
}  // namespace differential
