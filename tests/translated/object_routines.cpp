/*
 * Assembles 68k routines into emulated memory that log 20 bytes a call (D0, D1 and three stacked
 * longs) at an address kept in a memory cell, which each call moves on. Installing them also
 * empties the logs; reset_logs alone starts a new log without assembling again.
 */
#include "tests/translated/object_routines.h"

#include <algorithm>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/memory.h"

namespace object_routines {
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

// Declares the source with its address at static initialization, apart from any call of install.
[[maybe_unused]] const bool kObjectRoutinesDeclared =
    m68k_declare_sources([] { return std::vector<M68kSource>{{kObjectRoutines, kLogCall}}; });

}  // namespace

bool install(std::string& error) {
    if (!m68k_assemble_into_memory(kObjectRoutines, kLogCall, error)) return false;
    reset_logs();
    return true;
}

void reset_logs() {
    // The fill also clears the cells at the start of kLogs, so the log's end is written after it,
    // and a block address in kBlockCell has to be set again after each reset.
    cpu_fill_memory(kLogs, 0, kLogsEnd - kLogs);
    cpu_write32(kObjectLogCell, kObjectLog);
}

}  // namespace object_routines
