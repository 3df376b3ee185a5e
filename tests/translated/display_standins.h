// Stand-ins for what the display layer's routines call in the display
// library (the service brackets, the library's FCT and driver-subroutine
// calls, the per-field routine's installation), the deferred-call post and
// the configuration text's lookups (answers the test puts) with the heap's
// free, and a kernel that answers the display bindings' status calls. Each
// stand-in and each status call appends a record to one log in emulated
// memory, so that the order of brackets, writes and posts can be checked,
// and both runs of a differential state leave the same log. The bindings
// themselves stay translated.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ostream>

#include "tests/translated/differential_runs.h"
#include "tests/translated/both_modes.h"

namespace display_standins {

constexpr uint32_t kData = 0x0C0000;                 // below the module, above the test stacks
constexpr uint32_t kLogEnd = kData;                  // u32: where the next record goes
constexpr uint32_t kFailMask = kData + 4;            // u32: bit k fails the k-th status call (error 188)
constexpr uint32_t kCallCount = kData + 8;           // u32: status calls so far
constexpr uint32_t kNameAnswer = kData + 12;         // u32: what text_lookup_number answers
constexpr uint32_t kEntryAnswer = kData + 16;        // u32: what text_lookup_name answers
constexpr uint32_t kNextFct = kData + 0x18;          // u32: the id the next DC_CrFCT answers
constexpr uint32_t kNextLct = kData + 0x1c;          // u32: the id the next DC_CrLCT answers
constexpr uint32_t kOpenAnswer = kData + 0x20;       // u32: the path sys_i_open answers
constexpr uint32_t kColouredAnswer = kData + 0x24;   // u32: the block alloc_coloured_memory answers
constexpr uint32_t kObjectAnswer = kData + 0x28;     // u32: the object video_lib_create_object answers
constexpr uint32_t kTablesAnswer = kData + 0x2c;     // u32: what video_lib_alloc_tables answers
constexpr uint32_t kEventAnswer = kData + 0x30;      // u32: the id sys_ev_link answers
constexpr uint32_t kFailAt = kData + 0x38;           // u32: the status call of this number (from 1) fails too
constexpr uint32_t kServiceState = kData + 0x40;     // the trap service's state record (40 bytes)
constexpr uint32_t kServicePath = kData + 0x80;      // u16: the service's path word
constexpr uint32_t kLog = kData + 0x100;             // 32-byte records
constexpr uint32_t kLogLimit = kData + 0x3000;
constexpr uint32_t kCode = kData + 0x4000;           // the stand-ins' bodies
constexpr uint32_t kDataEnd = kData + 0x3000;        // the compared part

constexpr uint32_t kErrno = 0x148000 - 0x7ff4;
constexpr uint32_t kGameStateCell = 0x148000 - 0x8000 + 0x28;
constexpr uint32_t kServiceStateCell = 0x148000 - 0x8000 + 0x13ae;

// The display set-up's callees; each one's log record has its address as
// its kind.
constexpr uint32_t kOpen = 0x11cd64, kAllocColoured = 0x11aa4e, kCreateObject = 0x119a5a, kAllocTables = 0x118c8c,
                   kEventLink = 0x11d10c, kInstallModule = 0x11a9fa, kHideCursor = 0x119c1a, kTrap5Update = 0x119958,
                   kStateOp = 0x1192fa, kExit = 0x11a6ba;

// Record kinds: the first long of a record.
enum Kind : uint32_t {
    kEnter = 0x454e5452,    // 'ENTR' video_service_enter: D0, D1, A1
    kLeave = 0x4c454156,    // 'LEAV' video_service_leave: D0
    kSetFcts = 0x46435453,  // 'FCTS' video_lib_set_fcts: D0, D1, stacked
    kDrvsub = 0x34323036,   // '4206' video_lib_drvsub_4206: D0, D1
    kInstall = 0x494e5354,  // 'INST' video_lib_install_field_routine: D0, D1, two stacked
    kPost = 0x504f5354,     // 'POST' post_deferred_call: D0 tag, D1 routine, stacked argument
    kStatus = 0x53545420,   // 'STT ' I$SetStt 0x56: D0 path, D2 function, D3-D7
    kNumber = 0x4e554d20,   // 'NUM ' text_lookup_number: D0 number, D1 occurrence
    kName = 0x4e414d45,     // 'NAME' text_lookup_name: D0 name
    kFree = 0x46524545,     // 'FREE' heap_free: D0 block
    kExitStatus = 0x45584954,  // 'EXIT' F$Exit: the status
};

// One log record: kind and seven values (see Kind).
struct Record {
    uint32_t kind;
    uint32_t v[7];
};

// The stand-ins' code assembled and mapped (every translated routine stays
// but those they replace); false with the reason without an assembler.
bool place(std::string& error);
// Empty log, no failures, the service's redirect off, the cells the
// routines read (GameState at `game_state`, the service state's address).
void clear(uint32_t game_state);
// The kernel (TrapAnswer): the status calls, and F$Exit, which ends the run.
uint32_t kernel(uint32_t code, uint32_t next);

std::vector<Record> log();
// The status calls of the log: {function, table (D3), D4, D5, D6}.
struct Write {
    uint32_t function, table, a, b, c;
    bool operator==(const Write&) const = default;
};
std::vector<Write> writes();
inline void PrintTo(const Write& w, std::ostream* os) {
    *os << std::hex << "{fn " << w.function << " table " << w.table << ": " << w.a << " " << w.b << " " << w.c << "}";
}
// The kinds of the log in order.
std::vector<uint32_t> kinds();

// The mode of call(): everything on the interpreter, or translated.
inline bool interpreted = false;
// A call through the differential runs from the fixed registers of
// call_state; D0 comes back. A fatal stop fails the test.
uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {});

// Runs `body` once translated and once interpreted (differential::in_both_modes).
template <class Body>
void in_both_modes(Body body) {
    differential::in_both_modes(interpreted, body);
}

}  // namespace display_standins
