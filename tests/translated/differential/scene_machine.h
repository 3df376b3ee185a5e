// The machine the scene and screen routines run on with their callees as
// they are: the data-area cells the libraries reach (GameState, the trap
// service's state, the deferred-call queue and its event), a display record
// at the head of GameState (table ids, task nodes, plane contexts), the
// cursor object with its private block, and a kernel that answers every
// system call and logs it in emulated memory, so that both runs of a state
// leave the same log.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/translated/differential/unit_table.h"

namespace scene_machine {

// The kernel's cells and log, and the objects below, in one compared range.
constexpr uint32_t kArea = 0x36000, kAreaEnd = 0x3A000;
constexpr uint32_t kLogCell = kArea;        // u32: where the next record goes
constexpr uint32_t kFailCode = kArea + 4;   // u32: calls of this code (D1's function for I$GetStt/I$SetStt
                                            // in the high word) fail; 0: none
constexpr uint32_t kFailError = kArea + 8;  // u32: the error they fail with
constexpr uint32_t kNextMemory = kArea + 12;  // u32: where F$SRqMem's next block goes
constexpr uint32_t kEventValue = kArea + 16;  // u32: what the event reads and waits give
constexpr uint32_t kPointerCount = kArea + 20, kPointerTaken = kArea + 24;  // u32: the pointer's answers
constexpr uint32_t kWaitCount = kArea + 28, kWaitTaken = kArea + 32;        // u32: the event waits' answers
constexpr uint32_t kLog = kArea + 0x40, kLogEnd = kArea + 0x1C00, kRecord = 36;
constexpr uint32_t kPointerAnswers = kArea + 0x1C00;  // {buttons, x << 16 | y}, up to 64
constexpr uint32_t kWaitAnswers = kArea + 0x1E00;     // the value, or kWaitFails; up to 64
constexpr uint32_t kWaitFails = 0xFFFFFFFF, kWaitError = 0xA7;
// The objects the cells point to.
constexpr uint32_t kCursorObject = kArea + 0x2000, kCursorBlock = kArea + 0x2100;
constexpr uint32_t kServiceState = kArea + 0x2200, kServicePath = kArea + 0x2240;
constexpr uint32_t kQueueRing = kArea + 0x2300, kQueueSlots = 16;
constexpr uint32_t kTaskNodes = kArea + 0x2400;
constexpr uint32_t kStreamArrays = kArea + 0x2800;  // the stream files' items and names, 0x400 each
constexpr uint32_t kMemory = kArea + 0x3000;        // what F$SRqMem gives, up to kAreaEnd

// The cells of the data area.
constexpr uint32_t kData = differential::kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = differential::kModuleA6 - 0x7fd8;
constexpr uint32_t kErrno = differential::kModuleA6 - 0x7ff4;
constexpr uint32_t kServiceStateCell = differential::kModuleA6 - 0x6c52;
constexpr uint32_t kEventId = 0x00010042;
constexpr uint32_t kVideoPath = 0x31;

// Codes of the calls the kernel tells apart.
constexpr uint32_t kExit = 0x06, kSleep = 0x0A, kEvent = 0x53, kSeek = 0x88, kGetStt = 0x8D, kSetStt = 0x8E;
constexpr uint32_t kPlayControlBlock = differential::kModuleA6 - 0x6e60;

// One system call: its code, D0 to D6 and A0 as the caller gave them.
struct SystemCall {
    uint32_t code, d[7], a0;
};

// The kernel (Unit::kernel): logs each call and answers it; F$Exit ends
// the run; F$SRqMem gives blocks from kMemory; a call of kFailCode fails;
// in F$Sleep (slept whole: D0 0) the pointer service answers the cursor's
// wait request; an event's wait gives the answers from kWaitAnswers in
// turn (kWaitFails: it fails with kWaitError), then kEventValue, as its
// read does; its information says one link; the
// pointer's coordinates (PT_Coord) give the answers from kPointerAnswers in
// turn, the last one again when they are used up (no answers: button 1).
// Registers the answers do not name stay as they were.
uint32_t kernel(uint32_t code, uint32_t next);
std::vector<SystemCall> system_calls();
// The pointer's answers to the coming PT_Coord calls.
struct PointerAnswer {
    uint32_t buttons;
    int16_t x, y;
};
void pointer_answers(const std::vector<PointerAnswer>& answers);
// The event waits' answers to the coming Ev$Wait calls.
void wait_answers(const std::vector<uint32_t>& answers);
// The calls of one code (and one D1 function for the status calls).
std::vector<SystemCall> system_calls_of(uint32_t code, int function = -1);

// The objects and cells: the display record's fields at `game_state`
// (written over whatever the state holds there), the cursor object at
// `cursor` with its private block (no items, time base 50), the trap
// service's state, the queue empty with room for kQueueSlots calls. The
// kernel's log empty, nothing failing.
void make(uint32_t game_state, uint32_t cursor = kCursorObject);

// The display's table sets at `game_state`: plane A shows set `a`, plane B
// set `b`; plane A's set i has FCT 0xA0 + i and LCT 0xA8 + i, plane B's
// 0xB0 + i and 0xB8 + i, so that every display write names its table.
void table_sets(uint32_t game_state, uint16_t a, uint16_t b);

// A stream file record at `record` (as GameState holds them, 34 bytes): its
// path `path`, six-byte items each on channel k from sector 100 + 10 k,
// named `names`, its arrays in the k-th 0x400 bytes from kStreamArrays.
constexpr uint32_t kStreamPath = 0x21;
void stream_file(uint32_t record, uint32_t k, const std::vector<std::string>& names, uint32_t path = kStreamPath);

// The signal group of `code`'s upper byte with `count` handler entries,
// each holding the group's default {function, argument, immediate}, and
// one entry of its own; at kSignalGroup, in its chain.
constexpr uint32_t kSignalGroup = kArea + 0x2600;
void signal_group(uint32_t code, uint32_t count, uint32_t function, uint32_t argument);

// A played tree at `at` as read from the disc, its links offsets from the
// entries that hold them: a group of the children below, named by the
// strings at their `name` (which the caller puts). A child of kind 1
// refers to `value`; of kind 2 is a table of `count` elements whose array
// is at `value`, with base 0 so that the elements stay as they are; of
// kind 3 is a leaf whose +8 is `count`; of kind 0 is the group at `value`,
// built by entry_tree too. The tree takes 0x60 + 0x28 x n bytes.
// `resolved`: as resolve_entry_tree leaves it, links made addresses and
// every entry marked.
struct TreeChild {
    uint32_t name, kind, value, count;
};
void entry_tree(uint32_t at, const std::vector<TreeChild>& children, bool resolved = false);
// Where `entry_tree` put child k.
inline uint32_t tree_child(uint32_t at, uint32_t n, uint32_t k) { return at + 0x60 + 8 * n + 0x20 * k; }

// The compared range of the machine, and call_watch's, after a table's
// `own` ranges.
std::vector<differential::MemoryRange> compared(std::vector<differential::MemoryRange> own = {});

// Watches `names`' entries with call_watch after placing the code; for a
// table's `ready`.
bool watch(const std::vector<uint32_t>& entries, std::string& error);

}  // namespace scene_machine
