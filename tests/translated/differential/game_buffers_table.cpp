// The game's buffers: 29 requests for coloured memory in a fixed order, each
// address kept in its GameState field, four buffers cleared and the
// pointers into them set. The module's allocator and exit run; the kernel
// hands out the pool in order, refuses the requests a mask names, and ends
// the run at the exit, logging its status.
#include <iterator>
#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/differential/unit_table.h"
#include "os9/syscall.h"

namespace differential {
namespace game_buffers_table {
namespace {

constexpr uint32_t kEntry = 0x108d74;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kGameState = 0x20000, kGameStateSize = 9992;
constexpr uint32_t kPool = 0x200000, kPoolEnd = 0x300000;

// The kernel's cells and logs.
constexpr uint32_t kRequestLogCell = 0x7F00;  // end of the request log: {size, type}
constexpr uint32_t kExitLogCell = 0x7F04;     // end of the exit log: {status, request log end}
constexpr uint32_t kRefusalCell = 0x7F08;     // the next request's refusal flag
constexpr uint32_t kPoolNext = 0x7F0C;
constexpr uint32_t kRefusals = 0x7E00;  // a byte per request: non-zero refuses it
constexpr uint32_t kRequestLog = 0x7000, kExitLog = 0x7400, kLogsEnd = 0x8000;

// The kernel: F$SRqCMem logs each request and hands out the pool in order,
// or refuses it as the mask says; F$Exit logs the status and where the
// requests had got to, and ends the run.
uint32_t kernel(uint32_t code, uint32_t next) {
    switch (code) {
        case 0x5C: {  // F$SRqCMem
            const uint32_t log = cpu_read32(kRequestLogCell);
            cpu_write32(log, static_cast<uint32_t>(cpu.d[0]));
            cpu_write32(log + 4, static_cast<uint32_t>(cpu.d[1]));
            cpu_write32(kRequestLogCell, log + 8);
            const uint32_t refusal = cpu_read32(kRefusalCell);
            cpu_write32(kRefusalCell, refusal + 1);
            if (cpu_read8(refusal)) return os9_fail(207, next);
            cpu.a[2] = cpu_read32(kPoolNext);
            cpu_write32(kPoolNext, cpu.a[2] + static_cast<uint32_t>(cpu.d[0]));
            return os9_ok(next);
        }
        case 0x57: return os9_ok(next);  // F$SigMask
        case 0x53:                       // F$Event: no event to take apart at the exit
            return (cpu.d[1] & 0xFFFF) == 7 ? os9_fail(167, next) : os9_ok(next);
        case 0x06: {  // F$Exit
            const uint32_t log = cpu_read32(kExitLogCell);
            cpu_write32(log, static_cast<uint32_t>(cpu.d[1]));
            cpu_write32(log + 4, cpu_read32(kRequestLogCell));
            cpu_write32(kExitLogCell, log + 8);
            end_run();
            return PC_ALREADY_SET;
        }
        default: break;
    }
    ADD_FAILURE() << "unexpected system call " << code;
    return os9_fail(208, next);
}

struct Buffer {
    uint32_t field, size, type;
};

// The requests in their order.
constexpr Buffer kBuffers[] = {
    {162, 94080, 0x80},  {170, 94080, 0x81},  {174, 188160, 0x81}, {5084, 32768, 0x81}, {6416, 10240, 0x80},
    {6420, 14336, 0x80}, {166, 94080, 0x80},  {4806, 2048, 0x80},  {4818, 8192, 0x80},  {6908, 2048, 0x81},
    {4026, 2048, 0x81},  {4868, 2048, 0x80},  {4830, 2048, 0x80},  {6802, 2048, 0x80},  {6798, 47104, 0x80},
    {4814, 8192, 0x80},  {4776, 18432, 0x80}, {6954, 41472, 0x80}, {7842, 2352, 0x80},  {7846, 2352, 0x81},
    {6970, 11520, 0x80}, {6974, 20480, 0x80}, {8092, 1056, 0x80},  {5110, 7056, 0x80},  {5116, 2048, 0x80},
    {5552, 6144, 0x80},  {9836, 7056, 0x80},  {4834, 24, 0x80},    {5624, 2352, 0x80},
};
constexpr int kCleared[] = {9, 20, 22, 27};  // the buffers that start as zeros

// The pool and low memory (where a refused buffer's clear would land)
// hold a pattern; the kernel's logs are empty.
void lay_out(uint32_t refusals) {
    cpu_fill_memory(kPool, 0xAA, kPoolEnd - kPool);
    cpu_fill_memory(0, 0x55, 0x3000);
    cpu_fill_memory(kRequestLog, 0, kLogsEnd - kRequestLog);
    cpu_write32(kRequestLogCell, kRequestLog);
    cpu_write32(kExitLogCell, kExitLog);
    cpu_write32(kRefusalCell, kRefusals);
    cpu_write32(kPoolNext, kPool);
    for (uint32_t n = 0; n < 32; n++) cpu_write8(kRefusals + n, (refusals >> n) & 1);
    cpu_write32(kGameStateCell, kGameState);
    cpu_fill_memory(kGameState, 0, kGameStateSize);
}

// No refusal, now and then one, or every request from one on.
void state(const Routine&, const Round&, Generator& g) {
    uint32_t refusals = 0;
    switch (g.below(4)) {
        case 0: refusals = 1u << g.below(29); break;
        case 1: refusals = ~0u << g.below(29); break;
        default: break;
    }
    lay_out(refusals);
    for (uint32_t a = kGameState; a < kGameState + kGameStateSize; a += 4) cpu_write32(a, g.any());
}

uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

bool zeros(uint32_t address, uint32_t size) {
    for (uint32_t a = address; a < address + size; a++)
        if (cpu_read8(a) != 0) return false;
    return true;
}

Snapshot run_from_call(bool interpreted) {
    call_state(0x0BADF00D, 0x11111111);
    return run_call(kEntry, interpreted);
}

// Every request in the table's order with its size and type, each field
// holding its block, the four cleared buffers zero, the pointers into the
// buffers, D1, A0 and A1 kept, no exit.
void all_buffers_in_order() {
    for (bool interpreted : {false, true}) {
        if (interpreted && !code_in_memory()) break;
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        lay_out(0);
        const Snapshot end = run_from_call(interpreted);
        ASSERT_EQ(end.fatal, "");
        uint32_t at = kPool;
        for (size_t n = 0; n < std::size(kBuffers); n++) {
            const Buffer& b = kBuffers[n];
            SCOPED_TRACE("request " + std::to_string(n + 1));
            EXPECT_EQ(cpu_read32(kRequestLog + 8 * n), b.size);
            EXPECT_EQ(cpu_read32(kRequestLog + 8 * n + 4), b.type);
            EXPECT_EQ(field(b.field), at);
            at += b.size;
        }
        EXPECT_EQ(cpu_read32(kRequestLogCell), kRequestLog + 8 * std::size(kBuffers));
        EXPECT_EQ(cpu_read32(kExitLogCell), kExitLog);
        for (int n : kCleared) EXPECT_TRUE(zeros(field(kBuffers[n].field), kBuffers[n].size)) << "buffer " << n + 1;
        EXPECT_EQ(cpu_read8(field(162)), 0xAA);  // the others keep what the pool held
        EXPECT_EQ(field(4038), field(170));
        EXPECT_EQ(field(4030), field(174));
        EXPECT_EQ(field(4034), field(174) + 384);
        EXPECT_EQ(field(4762), kGameState + 2106);
        EXPECT_EQ(field(4792), field(174));
        EXPECT_EQ(field(4796) - field(174), 94080u);
        EXPECT_EQ(field(6958), field(4796) + 65856);
        EXPECT_EQ(field(6966), field(4796) + 21168);
        EXPECT_EQ(field(6424), field(6420) + 2048);
        EXPECT_EQ(field(6428) - field(6420), 8192u);
        EXPECT_EQ(field(6432), field(6416));
        EXPECT_EQ(field(6436), field(6416));
        EXPECT_EQ(field(9964), field(5110));
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), field(6428));
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x11111111u);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        EXPECT_EQ(end.cpu.a[1], 0xA00010u);
    }
}

// A pool too small for the fifth request: four fields set, +6416 0, and the
// exit through the hooks right after that request, with the allocator's 0
// as the code has it, or -1 with the declared change at the exit's entry.
void fifth_request_refused_ends_with_a_failing_status() {
    for (bool mended : {true, false}) {
        SCOPED_TRACE(mended ? "changed" : "the code alone");
        for (bool interpreted : {false, true}) {
            if (interpreted && !code_in_memory()) break;
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            mended ? mend_reset() : mend_use(nullptr, 0);
            lay_out(~0u << 4);
            ASSERT_EQ(run_from_call(interpreted).fatal, "");
            EXPECT_EQ(field(162), kPool);
            EXPECT_EQ(field(170), kPool + 94080);
            EXPECT_EQ(field(174), kPool + 2 * 94080);
            EXPECT_EQ(field(5084), kPool + 2 * 94080 + 188160);
            EXPECT_EQ(field(6416), 0u);
            EXPECT_EQ(cpu_read32(kExitLog), mended ? 0xFFFFFFFFu : 0u);  // the status
            EXPECT_EQ(cpu_read32(kExitLog + 4), kRequestLog + 5 * 8);    // right after the fifth request
        }
    }
    mend_reset();
}

// The progress record refused: the process ends right after that request,
// before any clear (nothing is written at address 0) or later request.
void refused_progress_record_is_not_cleared() {
    for (bool interpreted : {false, true}) {
        if (interpreted && !code_in_memory()) break;
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        lay_out(1u << 9);
        ASSERT_EQ(run_from_call(interpreted).fatal, "");
        EXPECT_EQ(field(6908), 0u);
        EXPECT_EQ(cpu_read32(kExitLogCell), kExitLog + 8);  // one exit
        EXPECT_EQ(cpu_read32(kExitLog + 4), kRequestLog + 10 * 8);
        for (uint32_t a = 0; a < 0x800; a++) ASSERT_EQ(cpu_read8(a), 0x55) << a;
        EXPECT_EQ(field(4026), 0u) << "no later request";
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "game_buffers",
        .compared = {{0, 0x3000},
                     {kGameState, kGameState + kGameStateSize},
                     {kStackTop - 0x100, kStackTop},
                     {kRequestLog, kLogsEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x7F00},
                     {kPool, kPoolEnd}},
        .kernel = kernel,
        .state = state,
        .routines = {{"allocate_game_buffers", kEntry}},
        .rounds = 12,
        .sweep_rounds = 3,
        .sweep_points = 40,
        .fatal_is_a_fault = true,
        .cases = {{"AllBuffersInOrder", all_buffers_in_order},
                  {"FifthRequestRefusedEndsWithAFailingStatus", fifth_request_refused_ends_with_a_failing_status},
                  {"RefusedProgressRecordIsNotCleared", refused_progress_record_is_not_cleared}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace game_buffers_table
}  // namespace differential
