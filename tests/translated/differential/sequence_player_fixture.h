// The machine that the full-screen sequence, the plane swap handlers and the
// scene picture play run on in their tables: a GameState with its display
// slots, plane contexts, task nodes and field event, a current sequence
// descriptor, a plane swap record, the cursor and input objects with the
// pointer's block and item, the display service's state and the deferred
// calls' queue. Every callee runs as it is: a table watches the calls into
// the routines it names (call_watch) and the recorded kernel answers and
// keeps the system calls they reach.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/recorded_kernel.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace sequence_player {

constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kDescriptorCell = kModuleA6 - 0x7f76;
constexpr uint32_t kSwitchRequest = kModuleA6 - 0x7faa;
constexpr uint32_t kPlayOptions = kModuleA6 - 0x6e46;
constexpr uint32_t kErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kPendingRoutine = kModuleA6 - 0x6a54, kPendingArgument = kModuleA6 - 0x6a50;
constexpr uint32_t kServiceStateCell = kModuleA6 - 0x6c52;
// The deferred calls' queue: its capacity (word), where the next call goes
// and the oldest is, how many are queued, the slots.
constexpr uint32_t kQueueCapacity = kModuleA6 - 0x6a6a, kQueueTail = kModuleA6 - 0x6a66,
                   kQueueHead = kModuleA6 - 0x6a62, kQueueCount = kModuleA6 - 0x6a5e,
                   kQueueSlotsCell = kModuleA6 - 0x6a4c;

constexpr uint32_t kGameState = 0x20000, kGameStateEnd = kGameState + 10000;
constexpr uint32_t kContextA = kGameState + 82, kContextB = kGameState + 122;
constexpr uint32_t kDescriptor = 0x23000;       // 90 bytes, and what follows it
constexpr uint32_t kName = 0x23100;             // the base name passed in
constexpr uint32_t kRecord = 0x23200;           // a plane swap record
constexpr uint32_t kEntry = 0x23240;            // a play entry whose +16 is the record
constexpr uint32_t kPointer = 0x23300, kPointerBlock = 0x23340, kInput = 0x23390;
constexpr uint32_t kPointerItem = 0x233c0;   // the block's one item, for the input object
constexpr uint32_t kServiceState = 0x23400;  // the display service's state (TrapServiceState)
constexpr uint32_t kNodes = 0x23440;         // four display task nodes of 16 bytes
constexpr uint32_t kQueue = 0x23480;         // the deferred calls' slots: tag, routine, argument
constexpr uint32_t kQueueSlots = 8;
constexpr uint32_t kDataEnd = 0x23500;
inline uint32_t node(uint32_t n) { return kNodes + 16 * n; }
constexpr uint32_t kEvent = 0x00010007;
constexpr uint32_t kPath = 0x33;
constexpr uint32_t kFailed = 0xFFFFFFFF;
constexpr uint32_t kSlotBytes = 30576, kBufferBytes = 94080;

// Routines of the sequence and scene players that these units name.
constexpr uint32_t kFinish = 0x110934, kFadeOut = 0x110984, kCrossfade = 0x1109ce, kFadeInDone = 0x110a8c,
                   kFadeInEntry = 0x110b0a;
constexpr uint32_t kThirdPlayStart = 0x10ff92, kRequestSwitch = 0x1101ce, kSwitch = 0x1101e0,
                   kSecondPlayStart = 0x1102e8, kSequence = 0x110482, kPlayScene = 0x110b50;
constexpr uint32_t kShowOverlaySlot = 0x10e580, kSequenceFadeOut = 0x10ff04;
constexpr uint32_t kSuffixThird = 0x11092e, kSuffixFirst = 0x110931;

inline void put(uint32_t offset, uint32_t value) { cpu_write32(kGameState + offset, value); }
inline uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }
inline uint32_t descriptor(uint32_t offset) { return cpu_read32(kDescriptor + offset); }

// GameState with plane A's current slot `a` and plane B's `b`, FCT ids
// 0xA0 + i and LCT ids 0xA8 + i for plane A's slot i (0xB0, 0xB8 for plane
// B), the contexts and the handler slots random; the field event; the
// cursor and input objects; the record and the descriptor random, the
// descriptor current.
inline void scene(Generator& g, uint16_t a, uint16_t b) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_write32(kGameStateCell, kGameState);
    put(8, kPath);
    scene_machine::table_sets(kGameState, a, b);
    for (uint32_t at = kContextA; at < kContextB + 40; at += 4) cpu_write32(at, g.any());
    // The contexts belong to the display record, no fade running; the task
    // nodes all free.
    for (const uint32_t context : {kContextA, kContextB}) {
        cpu_write32(context, kGameState);
        cpu_write32(context + 36, 0);
    }
    cpu_write16(kContextA + 12, 0);
    cpu_write16(kContextB + 12, 1);
    for (uint32_t n = 0; n < 4; n++) cpu_write32(node(n) + 12, n < 3 ? node(n + 1) : 0);
    put(48, 0);
    put(56, node(0));
    cpu_write16(kGameState + 60, static_cast<uint16_t>(g.below(2)));
    put(9968, g.any());
    cpu_write32(kServiceStateCell, kServiceState);
    // A queue of deferred calls with room, a few calls in it.
    cpu_write16(kQueueCapacity, kQueueSlots);
    cpu_write32(kQueueSlotsCell, kQueue);
    const uint32_t queued = g.below(4);
    for (uint32_t k = 0; k < queued; k++) {
        cpu_write32(kQueue + 12 * k, g.below(2) ? 0xFB100000 : g.any());
        cpu_write32(kQueue + 12 * k + 4, 0x10a000 + 0x10 * k);
        cpu_write32(kQueue + 12 * k + 8, g.any());
    }
    cpu_write32(kQueueHead, 0);
    cpu_write32(kQueueTail, queued);
    cpu_write32(kQueueCount, queued);
    put(182, kEvent);
    put(4, kPointer);
    put(6780, kInput);
    for (uint32_t offset : {6396u, 6400u, 6404u, 6408u, 9828u, 9832u}) put(offset, g.any());
    cpu_write16(kPointer + 8, 0x21);  // the pointer's path
    cpu_write32(kPointer + 38, kPointerBlock);
    cpu_write32(kPointerBlock + 48, kPointerItem);
    cpu_write16(kPointerBlock + 22, static_cast<uint16_t>(g.below(384)));
    cpu_write16(kPointerBlock + 24, static_cast<uint16_t>(g.below(280)));
    cpu_write16(kPointerItem, static_cast<uint16_t>(g.any() & 0x7FFF));
    cpu_write32(kPointerItem + 12, kInput);
    cpu_write32(kInput + 26, g.any());
    for (uint32_t at = kDescriptor; at < kDescriptor + 0x100; at += 4) cpu_write32(at, g.any());
    for (uint32_t at = kRecord; at < kRecord + 24; at += 4) cpu_write32(at, g.any());
    cpu_write32(kRecord, kContextA);
    cpu_write32(kRecord + 4, kContextB);
    cpu_write32(kEntry + 16, kRecord);
    cpu_write32(kDescriptorCell, kDescriptor);
    cpu_write16(kSwitchRequest, 0);
    cpu_write32(kPendingRoutine, 0);
    cpu_write32(kPendingArgument, 0);
    // The entry-name suffixes after the sequence's code (the tables place
    // only code).
    Generator::put(kSuffixThird, "_c");
    Generator::put(kSuffixFirst, "_b");
}

inline uint32_t current(uint32_t word_offset, uint32_t base) {
    return field(base + 8 * cpu_read16(kGameState + word_offset));
}
inline uint32_t other(uint32_t word_offset, uint32_t base) {
    return field(base + 8 * (cpu_read16(kGameState + word_offset) == 0 ? 1 : 0));
}
inline uint32_t fct_a() { return current(12, 16); }
inline uint32_t lct_a() { return current(12, 20); }
inline uint32_t fct_b() { return current(14, 32); }
inline uint32_t lct_b() { return current(14, 36); }
inline uint32_t other_fct_a() { return other(12, 16); }
inline uint32_t other_lct_a() { return other(12, 20); }
inline uint32_t other_fct_b() { return other(14, 32); }
inline uint32_t other_lct_b() { return other(14, 36); }

// The memory these units' routines and their callees read or write, the
// watch's log and the kernel's.
inline std::vector<MemoryRange> compared() {
    return {{kStackTop - 0x400, kStackTop},
            {kGameState, kDataEnd},
            {recorded_kernel::kArea, recorded_kernel::kAreaEnd},
            {call_watch::kArea, call_watch::kAreaEnd},
            {kModuleA6 - 0x8000, kModuleA6 - 0x6000}};
}

inline void stop_watching() { call_watch::stop_watching(); }

// The display's tasks stopped: no fade running, every node free.
inline void free_tasks() {
    cpu_write32(kContextA + 36, 0);
    cpu_write32(kContextB + 36, 0);
    for (uint32_t n = 0; n < 4; n++) {
        cpu_write32(node(n) + 8, 0);
        cpu_write32(node(n) + 12, n < 3 ? node(n + 1) : 0);
    }
    put(48, 0);
    put(56, node(0));
}

// The deferred calls' queue with no room left.
inline void queue_full() { cpu_write16(kQueueCapacity, static_cast<uint16_t>(cpu_read32(kQueueCount))); }

// A generated state's system: now and then one of the first calls fails.
inline void random_system(Generator& g) {
    call_watch::clear();
    recorded_kernel::clear(g.below(3) == 0 ? g.below(12) + 1 : 0);
}

// A run from the written-out registers of call_state: the watch's log and
// the kernel's emptied first.
inline Snapshot run_from(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1,
                         const std::vector<uint32_t>& stack = {}) {
    call_watch::clear();
    recorded_kernel::clear();
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// The calls of the routines `watched` (their numbers), in order.
inline std::vector<call_watch::Call> calls_of(std::initializer_list<uint32_t> watched) {
    std::vector<call_watch::Call> some;
    for (const call_watch::Call& c : call_watch::calls())
        for (uint32_t who : watched)
            if (c.who == who) some.push_back(c);
    return some;
}
// A play entry as set_play_entry leaves it: "" when it holds these, else
// what it holds.
inline std::string entry_differs(uint32_t entry, uint32_t next, uint32_t buffer, uint32_t size, uint32_t routine,
                                 uint32_t argument) {
    const uint32_t at = kGameState + entry;
    const uint32_t is[] = {cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), cpu_read32(at + 12),
                           cpu_read32(at + 16)};
    const uint32_t want[] = {next, buffer, size, routine, argument};
    for (int k = 0; k < 5; k++)
        if (is[k] != want[k]) {
            char text[120];
            snprintf(text, sizeof text, "entry +%u: %x %x %x %x %x", entry, is[0], is[1], is[2], is[3], is[4]);
            return text;
        }
    return "";
}

}  // namespace sequence_player
}  // namespace differential
