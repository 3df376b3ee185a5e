/*
 * Assembles small 68000 routines into emulated memory so that tests can record what their callers
 * pass and control what some calls answer. Routines and C++ share state only through fixed cells
 * from 0x31F00 on, which the assembly text names as plain numbers, so a change to the header's
 * addresses must be made there too. Each install ends by resetting the logs, because the routines
 * write wherever the log cells point.
 */
#include "tests/translated/gamelib_standins.h"

#include <algorithm>
#include <vector>

#include "harness/m68k_assemble.h"
#include "tests/translated/standin_routines.h"
#include "machine/dispatch.h"
#include "machine/memory.h"

namespace gamelib_standins {
namespace {

// At 0x31000: each routine logs through `logsub`, which finds the caller's
// stacked arguments at 8(A7).
const char* const kObjectRoutines = R"(
        BSR.S   logsub
        RTS
logsub:
        MOVEA.L 0x31F00,A0
        MOVE.L  D0,(A0)+
        MOVE.L  D1,(A0)+
        MOVE.L  8(A7),(A0)+
        MOVE.L  12(A7),(A0)+
        MOVE.L  16(A7),(A0)+
        MOVE.L  A0,0x31F00
        RTS
        .org    0x100
        BSR.W   logsub
        MOVE.L  D0,D1
        MOVE.L  0x31F04,D0
        JSR     0x11736c
        RTS
        .org    0x200
        BSR.W   logsub
        MOVEA.L D0,A0
        MOVE.W  #2,(A0)
        RTS
        .org    0x300
        BSR.W   logsub
        MOVEA.L D0,A0
        MOVE.W  #1,52(A0)
        RTS
        .org    0x380
        BSR.W   logsub
        RTS
        .org    0x400
        BSR.W   logsub
        MOVE.L  D0,D1
        MOVE.L  0x31F04,D0
        JSR     0x1178ec
        RTS
        .org    0x500
        BSR.W   logsub
        MOVE.L  #0x31000,D1
        CLR.L   -(A7)
        JSR     0x117982
        ADDQ.L  #4,A7
        RTS
)";

// The post entry reads its argument at 4(A7), not 8(A7), since no inner call has pushed a second
// return address.
const StandinRoutine kInModule[] = {
    {0x11a7bc, R"(
        MOVEA.L 0x31F08,A0
        MOVE.L  D0,(A0)+
        MOVE.L  D1,(A0)+
        MOVE.L  4(A7),(A0)+
        MOVE.L  A0,0x31F08
        MOVEQ   #0,D0
        RTS
)"},  // post_deferred_call
    {0x11aa4e, R"(
        TST.L   0x31F10
        BEQ.S   1f
        SUBQ.L  #1,0x31F10
        MOVE.L  0x31F0C,D1
        ADD.L   D0,0x31F0C
        MOVE.L  D1,D0
        MOVEQ   #-1,D1
        RTS
1:      MOVEQ   #0,D0
        MOVEQ   #-1,D1
        RTS
)"},  // alloc_coloured_memory
    {0x11a162, R"(
        MOVE.L  0x31F14,D0
        RTS
)"},  // allocate_signal_codes
    {0x11a29a, R"(
        MOVE.L  D0,0x31F20
        MOVE.L  D1,0x31F24
        MOVE.L  4(A7),0x31F28
        MOVE.L  8(A7),0x31F2C
        MOVEQ   #0,D0
        RTS
)"},  // set_signal_group_handler
};

}  // namespace

// On a failed assembly the logs and cells are left untouched.
bool object_routines_install(std::string& error) {
    if (!m68k_assemble_into_memory(kObjectRoutines, kLogCall, error)) return false;
    standins_reset_logs();
    return true;
}

// If the second step fails, the object routines are already in memory.
bool standins_install(std::string& error) {
    if (!m68k_assemble_into_memory(kObjectRoutines, kLogCall, error)) return false;
    if (!place_standin_routines(kInModule, error)) return false;
    standins_reset_logs();
    return true;
}

// The limit counts requests, not bytes; with 0 granted, the next request gets 0.
void standin_memory(uint32_t next, uint32_t granted) {
    cpu_write32(kAllocNextCell, next);
    cpu_write32(kAllocLeftCell, granted);
}

// The fill also clears the cells, so they are set after it; the block cell stays 0 until a test
// writes it. With these defaults, requests of 70 bytes get 0x16000, 0x16046, then 0.
void standins_reset_logs() {
    cpu_fill_memory(kLogs, 0, kLogsEnd - kLogs);
    cpu_write32(kObjectLogCell, kObjectLog);
    cpu_write32(kPostLogCell, kPostLog);
    standin_memory(0x16000, 2);
    cpu_write32(kSignalCodeCell, 0x0123);
}

}  // namespace gamelib_standins
