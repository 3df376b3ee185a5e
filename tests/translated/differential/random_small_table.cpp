// The random generator and the small routines beside it: the next value
// and its flags, the seed from the clock, the pick of a random scene name,
// the timer task's two display routines (the second waits for the display
// event, bounded by a declared change, and loads plane A's display start)
// and the cursor record's links. Their callees run as they are, watched;
// the system calls those make are answered from a list the state writes.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "os9/syscall.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace random_small_table {
namespace {

namespace watch = call_watch;

constexpr uint32_t kPick = 0x108344, kRecolour = 0x10837a, kShowBuffer = 0x1083a2, kSeed = 0x10842a,
                   kCursorInit = 0x10846a, kNext = 0x108ba2;
// The watched callees, numbered from 1 in this order.
enum Callee : uint32_t { kWriteColours = 1, kEventWait, kWriteLct, kTimeParts };
const std::vector<uint32_t> kWatched = {
    catalogue::entry_of("write_colour_instructions"), catalogue::entry_of("sys_ev_wait"),
    catalogue::entry_of("drv_dc_write_lct_instr"), catalogue::entry_of("sys_f_time_parts")};

// ---- The scripted kernel -------------------------------------------------------
// Its state lies in emulated memory, so that both runs start from the same
// script: the next answer, the next log record, the answers, the log. An
// answer kFailed fails the call; otherwise F$Event gives it as the event's
// value (D1), F$Time as the time (D0, the rest fixed), I$SetStt succeeds.
constexpr uint32_t kKernel = 0x60000, kKernelEnd = 0x62000;
constexpr uint32_t kAnswerCell = kKernel, kLogCell = kKernel + 4, kAnswers = kKernel + 0x10, kAnswerEnd = kKernel + 0x400;
constexpr uint32_t kLog = kAnswerEnd, kLogRecord = 40;
constexpr uint32_t kFailed = 0xFFFFFFFF, kRefusal = 0xF5;
constexpr uint32_t kTime = 0x15, kEventCall = 0x53, kSetStatus = 0x8E;
constexpr uint32_t kDate = 0x07EA0C10, kDay = 3, kTicks = 0x00280010;

struct SystemCall {
    uint32_t code, d0, d1, d2, d3, d4, d5, d6, a0, first;  // first: the long at A0
};

// An empty log; the answers in turn (0 after the last).
void script(const std::vector<uint32_t>& answers) {
    cpu_fill_memory(kKernel, 0, kKernelEnd - kKernel);
    cpu_write32(kAnswerCell, kAnswers);
    cpu_write32(kLogCell, kLog);
    for (size_t k = 0; k < answers.size() && kAnswers + 4 * k < kAnswerEnd; k++)
        cpu_write32(static_cast<uint32_t>(kAnswers + 4 * k), answers[k]);
    watch::clear();
}

uint32_t kernel(uint32_t code, uint32_t next) {
    const uint32_t at = cpu_read32(kLogCell);
    if (at >= kLog && at + kLogRecord <= kKernelEnd) {
        cpu_write32(at, code);
        for (uint32_t k = 0; k < 7; k++) cpu_write32(at + 4 + 4 * k, static_cast<uint32_t>(cpu.d[k]));
        cpu_write32(at + 32, cpu.a[0]);
        cpu_write32(at + 36, cpu_read32(cpu.a[0]));
        cpu_write32(kLogCell, at + kLogRecord);
    }
    uint32_t answer = 0;
    const uint32_t cell = cpu_read32(kAnswerCell);
    if (cell >= kAnswers && cell < kAnswerEnd) {
        answer = cpu_read32(cell);
        cpu_write32(kAnswerCell, cell + 4);
    }
    if (answer == kFailed) return os9_fail(kRefusal, next);
    switch (code) {
        case kEventCall:
            cpu.d[1] = static_cast<int32_t>(answer);
            return os9_ok(next);
        case kTime:
            cpu.d[0] = static_cast<int32_t>(answer);
            cpu.d[1] = static_cast<int32_t>(kDate);
            cpu.d[2] = static_cast<int32_t>(kDay);
            cpu.d[3] = static_cast<int32_t>(kTicks);
            return os9_ok(next);
        case kSetStatus:
            return os9_ok(next);
        default:
            ADD_FAILURE() << "unexpected system call " << code;
            return os9_fail(208, next);
    }
}

std::vector<SystemCall> system_calls() {
    std::vector<SystemCall> all;
    const uint32_t end = cpu_read32(kLogCell);
    for (uint32_t at = kLog; at + kLogRecord <= end && at + kLogRecord <= kKernelEnd; at += kLogRecord) {
        uint32_t v[10];
        for (uint32_t k = 0; k < 10; k++) v[k] = cpu_read32(at + 4 * k);
        all.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]});
    }
    return all;
}

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kNameTable = kModuleA6 - 0x8000 + 0x0de6;
constexpr uint32_t kGameState = 0x20000, kCursor = 0x22000, kPrivate = 0x22100, kRecord = 0x22200,
                   kFirstTarget = 0x22300, kSecondTarget = 0x22310, kNames = 0x22400, kTimer = 0x22600,
                   kPalette = 0x22800, kService = 0x22A00, kServicePath = 0x22A10, kDataEnd = 0x22C00;
// The display service's shared record: its cell in the data area.
constexpr uint32_t kServiceCell = kModuleA6 - 0x6c52;
constexpr uint32_t kEvent = 0x00010007, kVideoPath = 0x21, kServicePathWord = 0x0033;

void put16(uint32_t offset, uint16_t value) { cpu_write16(kGameState + offset, value); }
void put32(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
uint16_t seed() { return cpu_read16(kGameState + 6912); }
uint32_t lct(uint32_t buffer) { return 0x00A0B000 + 0x100 * buffer; }
uint32_t fct(uint32_t buffer) { return 0x00F0C000 + 0x100 * buffer; }
std::string name(uint32_t k) { return "scene" + std::to_string(k * 7); }

// The generator's own arithmetic, written out: the low word of seed x
// 0x04B05731 + 1.
uint16_t following(uint16_t s) { return static_cast<uint16_t>(static_cast<uint32_t>(s) * 0x04B05731u + 1); }

// A game state with the seed `s`, the cursor object and record linked, the
// sixteen names, the timer record, plane A's two FCTs and LCTs, the
// palette record, the display service (not redirecting) and the display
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
    for (uint32_t b = 0; b < 2; b++) {
        put32(16 + 8 * b, fct(b));
        put32(20 + 8 * b, lct(b));
    }
    put32(4830, kPalette);
    cpu_write32(kServiceCell, kService);
    cpu_write8(kService, 0);
    cpu_write32(kService + 6, kServicePath);
    cpu_write16(kServicePath, kServicePathWord);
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
// F$Time answers; when it fails the cell keeps what the frame held there,
// the error (D1's low word) stays in errno and the result is still 0: the
// clock routine's failure path ends on its zero result.
void seed_from_the_clock() {
    in_both_modes([](bool interpreted) {
        Generator g(3);
        game(g, 0x1234);
        script({0x000E2A3B});  // 14:42:59
        Snapshot start = call_state(0, 0x0BADF00D);
        const uint32_t entry_sp = start.cpu.a[7] - 4;  // the return address pushed
        Snapshot end = run_call(kSeed, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
        EXPECT_EQ(seed(), 0x2A3B);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x0BADF00Du);
        // Format 3; the time cell in D1, then the date, day and tick cells,
        // which get the clock's other parts.
        const uint32_t time_cell = entry_sp - 20;
        std::vector<watch::Call> log = watch::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(watch::differs(log[0], kTimeParts, 3, time_cell, {time_cell - 4, time_cell - 6, time_cell - 10}), "");
        std::vector<SystemCall> asked = system_calls();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].code, kTime);
        EXPECT_EQ(asked[0].d0, 3u);
        EXPECT_EQ(cpu_read32(time_cell), 0x000E2A3Bu);
        EXPECT_EQ(cpu_read32(time_cell - 4), kDate);
        EXPECT_EQ(cpu_read16(time_cell - 6), kDay);
        EXPECT_EQ(cpu_read32(time_cell - 10), kTicks);

        game(g, 0x1234);
        script({kFailed});
        cpu_write32(kModuleA6 - 0x7ff4, 0);
        start = call_state(0);
        cpu_write32(time_cell, 0x00C0FFEE);
        end = run_call(kSeed, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
        EXPECT_EQ(seed(), 0xFFEE);
        EXPECT_EQ(cpu_read32(kModuleA6 - 0x7ff4) & 0xFFFF, kRefusal) << "errno";
        EXPECT_EQ(system_calls().size(), 1u);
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

// The colour instructions of the palette's colours 88-127 for bank-1 slots
// 24-63: what write_colour_instructions puts first in its block.
uint32_t first_instruction() {
    const uint32_t colour = kPalette + 4 + 264;
    return 0x98000000u | cpu_read8(colour) << 16 | cpu_read8(colour + 1) << 8 | cpu_read8(colour + 2);
}

// The status call that writes plane A's FCT block: path, the display
// group, function 2, the FCT, from entry 101 forty instructions.
std::string fct_block_differs(const SystemCall& c, uint32_t path, uint32_t buffer) {
    const uint32_t got[] = {c.code, c.d0, c.d1 & 0xFFFF, c.d2, c.d3 & 0xFFFF, c.d4 & 0xFFFF, c.d5 & 0xFFFF, c.first};
    const uint32_t want[] = {kSetStatus, path, 0x56, 2, fct(buffer) & 0xFFFF, 101, 40, first_instruction()};
    for (size_t k = 0; k < 8; k++)
        if (got[k] != want[k]) return "field " + std::to_string(k) + " is " + std::to_string(got[k]);
    return "";
}

// Both display routines mark the timer record (+52 := 1) and end with the
// colour instructions, whose result they give (0, or -1 when the status
// call fails); through the display service's path while it redirects. The
// second first waits for the display event until it answers 1, then loads
// the display start of plane A's current LCT at the LCTs' first line with
// the picture's low 24 bits (a picture above 16 MB loses the rest).
void display_routines() {
    in_both_modes([](bool interpreted) {
        struct Recolour {
            uint8_t service;
            uint32_t status, result, path;
        };
        const Recolour recolours[] = {{0x00, 0, 0, kVideoPath},
                                      {0x80, 0, 0, kServicePathWord},
                                      {0x00, kFailed, kFailed, kVideoPath}};
        Generator g(5);
        for (const Recolour& r : recolours) {
            SCOPED_TRACE(r.path);
            game(g, 0);
            cpu_write8(kService, r.service);
            cpu_write16(kTimer + 52, 0);
            script({r.status});
            const uint32_t buffer = cpu_read16(kGameState + 12);
            Snapshot end = run(kRecolour, interpreted, 0x11111111, 0x22222222);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), r.result);
            EXPECT_EQ(cpu_read16(kTimer + 52), 1u);
            std::vector<watch::Call> log = watch::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(watch::differs(log[0], kWriteColours, 0x11111111, 0x22222222), "");
            std::vector<SystemCall> asked = system_calls();
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(fct_block_differs(asked[0], r.path, buffer), "");
        }

        struct Case {
            uint32_t picture;
            uint16_t buffer, line;
            uint32_t instruction, colours;
        };
        const Case cases[] = {{0x00345678, 1, 0xFFFB, 0x40345678, 0}, {0x12345678, 0, 0x0014, 0x40345678, kFailed},
                              {0xFFFFFFFE, 1, 0, 0x40FFFFFE, 0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.picture);
            game(g, 0);
            put16(12, c.buffer);
            put16(66, c.line);
            cpu_write16(kTimer + 52, 0);
            script({kFailed, 0, 2, 1, 0, c.colours});
            Snapshot end = run(kShowBuffer, interpreted, 0x33333333, 0, {c.picture, 0x44444444});
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.colours);
            EXPECT_EQ(cpu_read16(kTimer + 52), 1u);
            EXPECT_EQ(end.cpu.d[5], 0x5011);
            std::vector<watch::Call> log = watch::calls();
            ASSERT_EQ(log.size(), 6u);
            for (size_t k = 0; k < 4; k++) EXPECT_EQ(watch::differs(log[k], kEventWait, kEvent, 1, {1}), "") << k;
            const uint32_t line = static_cast<uint32_t>(static_cast<int16_t>(c.line));
            EXPECT_EQ(watch::differs(log[4], kWriteLct, kVideoPath, lct(c.buffer), {line, 0, c.instruction}), "");
            EXPECT_EQ(log[5].who, kWriteColours);
            // Four waits for the value 1 on the display event, the LCT
            // instruction (function 10 at line `line`), the FCT block.
            std::vector<SystemCall> asked = system_calls();
            ASSERT_EQ(asked.size(), 6u);
            for (size_t k = 0; k < 4; k++) {
                EXPECT_EQ(asked[k].code, kEventCall) << k;
                EXPECT_EQ(asked[k].d0, kEvent) << k;
                EXPECT_EQ(asked[k].d1, 4u) << k;
                EXPECT_EQ(asked[k].d2, 1u) << k;
                EXPECT_EQ(asked[k].d3, 1u) << k;
            }
            EXPECT_EQ(asked[4].code, kSetStatus);
            EXPECT_EQ(asked[4].d0, kVideoPath);
            EXPECT_EQ(asked[4].d1 & 0xFFFF, 0x56u);
            EXPECT_EQ(asked[4].d2, 10u);
            EXPECT_EQ(asked[4].d3 & 0xFFFF, lct(c.buffer) & 0xFFFF);
            EXPECT_EQ(asked[4].d4 & 0xFFFF, c.line);
            EXPECT_EQ(asked[4].d5, 0u);
            EXPECT_EQ(asked[4].d6, c.instruction);
            EXPECT_EQ(fct_block_differs(asked[5], kVideoPath, c.buffer), "");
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
        answers.insert(answers.end(), {0, 0});
        script(answers);
        mend_reset();  // the change logs once per run: each mode is a run here
        testing::internal::CaptureStderr();
        Snapshot end = run(kShowBuffer, interpreted, 0, 0, {0x345678, 0});
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(end.fatal, "");
        std::vector<uint32_t> order(8, kEventWait);
        order.insert(order.end(), {kWriteLct, kWriteColours});
        EXPECT_EQ(watch::callees(), order);
        EXPECT_EQ(system_calls().size(), 10u);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
        EXPECT_NE(said.find("timer_task_show_buffer"), std::string::npos) << said;

        answers.assign(7, kFailed);
        answers.insert(answers.end(), {1, 0, 0});
        game(g, 0);
        script(answers);
        end = run(kShowBuffer, interpreted, 0, 0, {0x345678, 0});
        ASSERT_EQ(end.fatal, "");
        order.assign(8, kEventWait);
        order.insert(order.end(), {kWriteLct, kWriteColours});
        EXPECT_EQ(watch::callees(), order);

        // The game's own loop: eleven failures, then the event.
        mend_use(nullptr, 0);
        answers.assign(11, kFailed);
        answers.insert(answers.end(), {1, 0, 0});
        game(g, 0);
        script(answers);
        end = run(kShowBuffer, interpreted, 0, 0, {0x345678, 0});
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        order.assign(12, kEventWait);
        order.insert(order.end(), {kWriteLct, kWriteColours});
        EXPECT_EQ(watch::callees(), order);
        EXPECT_EQ(system_calls().size(), 14u);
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
    script(answers);
    cpu_write8(kService, static_cast<uint8_t>(g.below(2) ? 0 : 0x80));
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
    if (!watch::watch_calls(kWatched, error)) return false;
    script({});
    return true;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "random_small",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {watch::kArea, watch::kAreaEnd},
                     {kKernel, kKernelEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x8000 + 0x1000},
                     {kServiceCell, kServiceCell + 4}},
        .kernel = kernel,
        .ready = ready,
        .done = watch::stop_watching,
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
