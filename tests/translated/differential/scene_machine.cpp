/*
 * Answers system calls from cells in emulated memory and builds the memory objects that the tested
 * routines start from. Call make first: it clears the whole area, so answers, failure cells,
 * stream files and signal groups written before it are lost. During a run, kernel takes scripted
 * answers by counters that lie in emulated memory beside the log. The ranges from compared cover
 * both, so two runs that call differently also differ in memory. After the run, system_calls
 * decodes the log for the test.
 */
#include "tests/translated/differential/scene_machine.h"

#include <algorithm>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"

namespace scene_machine {
namespace {

constexpr uint32_t kSRqMem = 0x28;

// I$GetStt and I$SetStt are told apart by their function in D1's low word.
uint32_t failing_key(uint32_t code) {
    // I$GetStt (0x8D) with 0x59 in D1 gives 0x0059008D; the mask keeps D1's upper half out of the
    // key.
    if (code == kGetStt || code == kSetStt) return code | (static_cast<uint32_t>(cpu.d[1]) & 0xFFFF) << 16;
    return code;
}

void log_call(uint32_t code) {
    const uint32_t at = cpu_read32(kLogCell);
    // The area holds 197 records of 36 bytes, and the pointer's answers begin right at kLogEnd. A
    // cell still zero because make has not run also logs nothing.
    if (at < kLog || at + kRecord > kLogEnd) return;  // full: the count stops, which a test sees
    cpu_write32(at, code);
    for (uint32_t k = 0; k < 7; k++) cpu_write32(at + 4 + 4 * k, static_cast<uint32_t>(cpu.d[k]));
    cpu_write32(at + 32, cpu.a[0]);
    cpu_write32(kLogCell, at + kRecord);
}

}  // namespace

uint32_t kernel(uint32_t code, uint32_t next) {
    // Logged ahead of the exit and failure checks, so those calls are recorded too, and with the
    // caller's D0 and D1, which the answers below overwrite.
    log_call(code);
    if (code == kExit) {
        differential::end_run();
        return PC_ALREADY_SET;
    }
    // A failing call returns before it takes a scripted answer or a memory block. The cells stay
    // set, so later calls with the same key fail as well.
    const uint32_t fail = cpu_read32(kFailCode);
    if (fail != 0 && fail == failing_key(code)) return os9_fail(cpu_read32(kFailError), next);
    // A tick passes in a sleep: the pointer service meanwhile answers the
    // cursor's wait request; the sleep is whole.
    if (code == kSleep) {
        // Only bit 5 is cleared. The address is the fixed kCursorBlock, not the pointer in the
        // cursor object; make stores that same address at cursor + 38, so the two must be changed
        // together.
        cpu_write8(kCursorBlock + 1, cpu_read8(kCursorBlock + 1) & ~0x20u);
        cpu.d[0] = 0;
    }
    if (code == kEvent) {
        const uint32_t function = static_cast<uint32_t>(cpu.d[1]) & 0xFF;
        if (function == 4 || function == 5) {
            const uint32_t count = std::min<uint32_t>(cpu_read32(kWaitCount), 64), taken = cpu_read32(kWaitTaken);
            // Counted before the failure check, so a failing wait uses up its answer. With answers
            // {5, kWaitFails} and an event value of 9, three waits give 5, the error 0xA7, then 9.
            cpu_write32(kWaitTaken, taken + 1);
            const uint32_t answer = taken < count ? cpu_read32(kWaitAnswers + 4 * taken) : cpu_read32(kEventValue);
            if (answer == kWaitFails) return os9_fail(kWaitError, next);
            cpu.d[1] = static_cast<int32_t>(answer);
        }
        if (function == 6) cpu.d[1] = static_cast<int32_t>(cpu_read32(kEventValue));
        if (function == 7) {  // Ev$Info: the event's record, linked once
            cpu_fill_memory(cpu.a[0], 0, 32);
            cpu_write16(cpu.a[0] + 22, 1);
        }
    }
    // Other status calls, and this one with a nonzero low word in D2, take no answer and succeed
    // with their registers unchanged.
    if (code == kGetStt && (static_cast<uint32_t>(cpu.d[1]) & 0xFFFF) == 0x59 && (cpu.d[2] & 0xFFFF) == 0) {
        const uint32_t count = std::min<uint32_t>(cpu_read32(kPointerCount), 64), taken = cpu_read32(kPointerTaken);
        if (count == 0) {
            cpu.d[0] = 1;
            cpu.d[1] = 0;
        } else {
            // With two answers, taken values 0, 1, 2, 3 pick entries 0, 1, 1, 1. The count is at
            // least 1 here, so count - 1 cannot wrap.
            const uint32_t k = std::min(taken, count - 1);
            cpu.d[0] = static_cast<int32_t>(cpu_read32(kPointerAnswers + 8 * k));
            cpu.d[1] = static_cast<int32_t>(cpu_read32(kPointerAnswers + 8 * k + 4));
        }
        cpu_write32(kPointerTaken, taken + 1);
    }
    if (code == kSRqMem) {
        // Rounds up to 16 bytes: 0x21 becomes 0x30. Sizes above 0xFFFFFFF0 wrap to 0 and are
        // refused below together with a request for 0.
        const uint32_t size = (static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u;
        const uint32_t at = cpu_read32(kNextMemory);
        // Compared with the room left, not as at + size, which could overflow. After make there
        // are 0x1000 bytes to give.
        if (size == 0 || size > kAreaEnd - at) return os9_fail(207, next);
        cpu.d[0] = static_cast<int32_t>(size);
        cpu.a[2] = at;
        cpu_write32(kNextMemory, at + size);
    }
    return os9_ok(next);
}

std::vector<SystemCall> system_calls() {
    std::vector<SystemCall> calls;
    const uint32_t end = cpu_read32(kLogCell);
    for (uint32_t at = kLog; at + kRecord <= end && at + kRecord <= kLogEnd; at += kRecord) {
        SystemCall c{cpu_read32(at), {}, cpu_read32(at + 32)};
        for (uint32_t k = 0; k < 7; k++) c.d[k] = cpu_read32(at + 4 + 4 * k);
        calls.push_back(c);
    }
    return calls;
}

void pointer_answers(const std::vector<PointerAnswer>& answers) {
    const uint32_t count = static_cast<uint32_t>(std::min<size_t>(answers.size(), 64));
    for (uint32_t k = 0; k < count; k++) {
        cpu_write32(kPointerAnswers + 8 * k, answers[k].buttons);
        // Each half is cut to 16 bits first, so a negative y does not spill its sign into x: x 2
        // and y -1 give 0x0002FFFF.
        cpu_write32(kPointerAnswers + 8 * k + 4, static_cast<uint16_t>(answers[k].x) << 16 | static_cast<uint16_t>(answers[k].y));
    }
    cpu_write32(kPointerCount, count);
    cpu_write32(kPointerTaken, 0);
}

// Replaces the earlier list and starts it again; entries past 64 are dropped. An empty list makes
// the waits give kEventValue at once.
void wait_answers(const std::vector<uint32_t>& answers) {
    const uint32_t count = static_cast<uint32_t>(std::min<size_t>(answers.size(), 64));
    for (uint32_t k = 0; k < count; k++) cpu_write32(kWaitAnswers + 4 * k, answers[k]);
    cpu_write32(kWaitCount, count);
    cpu_write32(kWaitTaken, 0);
}

std::vector<SystemCall> system_calls_of(uint32_t code, int function) {
    std::vector<SystemCall> some;
    for (const SystemCall& c : system_calls())
        if (c.code == code && (function < 0 || (c.d[1] & 0xFFFF) == static_cast<uint32_t>(function))) some.push_back(c);
    return some;
}

// Call it after make, which puts its own ids at +16 to +47 and does not write the set words at +12
// and +14.
void table_sets(uint32_t game_state, uint16_t a, uint16_t b) {
    cpu_write16(game_state + 12, a);
    cpu_write16(game_state + 14, b);
    for (uint32_t i = 0; i < 2; i++) {
        cpu_write32(game_state + 16 + 8 * i, 0xA0 + i);
        cpu_write32(game_state + 20 + 8 * i, 0xA8 + i);
        cpu_write32(game_state + 32 + 8 * i, 0xB0 + i);
        cpu_write32(game_state + 36 + 8 * i, 0xB8 + i);
    }
}

void make(uint32_t game_state, uint32_t cursor) {
    cpu_fill_memory(kArea, 0, kAreaEnd - kArea);
    cpu_write32(kLogCell, kLog);
    cpu_write32(kNextMemory, kMemory);
    // The display record: table ids of both planes' two sets, the free list
    // of three task nodes, the picture's first line and the signal distance,
    // the two plane contexts pointing back at it.
    cpu_write32(kGameStateCell, game_state);
    cpu_write32(game_state + 4, cursor);
    cpu_write32(game_state + 8, kVideoPath);
    for (uint32_t plane = 0; plane < 2; plane++)
        for (uint32_t set = 0; set < 2; set++) {
            // Eight different ids, so a mixed-up table shows: plane 1, set 1 gets 0x14 at +40 and
            // 0x24 at +44.
            cpu_write32(game_state + 16 + 16 * plane + 8 * set, 0x11 + 2 * plane + set);
            cpu_write32(game_state + 20 + 16 * plane + 8 * set, 0x21 + 2 * plane + set);
        }
    cpu_write32(game_state + 48, 0);
    cpu_write32(game_state + 52, kTaskNodes);
    cpu_write32(game_state + 56, kTaskNodes);
    // A node is 16 bytes with its link at +12. The third node's link stays zero from the fill,
    // which ends the free list.
    cpu_write32(kTaskNodes + 12, kTaskNodes + 16);
    cpu_write32(kTaskNodes + 28, kTaskNodes + 32);
    cpu_write16(game_state + 60, 0);
    cpu_write16(game_state + 66, 40);
    cpu_write32(game_state + 68, 1);
    cpu_write16(game_state + 80, 478);
    for (uint32_t context : {game_state + 82, game_state + 122}) {
        cpu_write32(context, game_state);
        cpu_write16(context + 12, context == game_state + 82 ? 0 : 1);
    }
    // The cursor object: its path and private block, no items.
    cpu_write16(cursor + 8, static_cast<uint16_t>(kVideoPath));
    cpu_write32(cursor + 38, kCursorBlock);
    cpu_write32(cursor + 66, 0);
    cpu_write32(kCursorBlock + 68, 50);
    // The trap service, not redirecting, its path word the video path.
    cpu_write32(kServiceStateCell, kServiceState);
    cpu_write32(kServiceState + 6, kServicePath);
    cpu_write16(kServicePath, static_cast<uint16_t>(kVideoPath));
    // The deferred-call queue: empty, its ring of kQueueSlots slots.
    cpu_write16(kData + 0x8000 - 0x6a6a, kQueueSlots);
    // kData + 0x8000 is kModuleA6. These are the queue's tail, head and count, then the pending
    // call's routine and argument.
    for (uint32_t cell : {0x6a66u, 0x6a62u, 0x6a5eu, 0x6a54u, 0x6a50u}) cpu_write32(kData + 0x8000 - cell, 0);
    cpu_write16(kData + 0x8000 - 0x6a48, 0);
    cpu_write32(kData + 0x8000 - 0x6a4c, kQueueRing);
    cpu_write32(kData + 0x8000 - 0x793e, kEventId);
}

void stream_file(uint32_t record, uint32_t k, const std::vector<std::string>& names, uint32_t path) {
    // k may be 0 or 1, since the arrays of k = 2 would start at kMemory, where the kernel's blocks
    // begin.
    const uint32_t arrays = kStreamArrays + 0x400 * k, items = arrays, name_list = arrays + 0x80,
                   sectors = arrays + 0xC0, strings = arrays + 0x100;
    cpu_fill_memory(record, 0, 34);
    cpu_fill_memory(arrays, 0, 0x400);
    const uint32_t count = static_cast<uint32_t>(names.size());
    cpu_write32(record, path);
    cpu_write32(record + 8, count);
    for (uint32_t table = 0; table < 3; table++) cpu_write32(record + 12 + 4 * table, sectors);
    cpu_write32(record + 24, items);
    cpu_write32(record + 28, name_list);
    cpu_write16(record + 32, 6);
    for (uint32_t s = 0; s < 0x40; s++) cpu_write8(sectors + s, 1);
    // Sixteen pointers fill the 0x40 bytes of the name list. The record's count is the full size
    // of names, so pass no more than 16.
    for (uint32_t i = 0; i < count && i < 16; i++) {
        cpu_write8(items + 6 * i + 1, static_cast<uint8_t>(i));
        cpu_write32(items + 6 * i + 2, 100 + 10 * i);
        cpu_write32(name_list + 4 * i, strings + 16 * i);
        differential::Generator::put(strings + 16 * i, names[i].substr(0, 15));
    }
}

void signal_group(uint32_t code, uint32_t count, uint32_t function, uint32_t argument) {
    const uint32_t id = (code >> 8) & 0xFF;
    cpu_fill_memory(kSignalGroup, 0, 18 + 10 * count);
    cpu_write32(kSignalGroup, 0);
    cpu_write16(kSignalGroup + 4, static_cast<uint16_t>(count));
    cpu_write8(kSignalGroup + 6, static_cast<uint8_t>(id));
    // Entry 0 is the default at +8 and the others follow every 10 bytes, their last word left
    // zero. A count of 2 puts function at +8 and +18 and function + 2 at +28; a count of 0 writes
    // the default alone.
    for (uint32_t k = 0; k <= count; k++) {
        const uint32_t at = k == 0 ? kSignalGroup + 8 : kSignalGroup + 18 + 10 * (k - 1);
        const bool own = k == count && count > 0;  // the last entry has a handler of its own
        cpu_write32(at, own ? function + 2 : function);
        cpu_write32(at + 4, argument);
    }
    // The id's low four bits choose the chain, so 0x15 goes to slot 5. The write replaces the
    // chain's head, and a second call reuses the same memory, so one group exists at a time.
    cpu_write32(kData + 0x8000 - 0x6ab0 + 4 * (id & 15), kSignalGroup);
}

void entry_tree(uint32_t at, const std::vector<TreeChild>& children, bool resolved) {
    const uint32_t n = static_cast<uint32_t>(children.size());
    // The elements hold n name links, then n child links; the children's 0x20-byte slots follow,
    // as tree_child computes. Change the two together.
    const uint32_t names = at + 0x20, table = at + 0x40, elements = at + 0x60;
    // A link as read (an offset from the entry holding it) or as resolved.
    auto link = [resolved](uint32_t from, uint32_t to) { return resolved ? to : to - from; };
    auto entry = [resolved](uint32_t e, uint32_t kind, uint32_t count, uint32_t twelve, uint32_t sixteen) {
        cpu_fill_memory(e, 0, 20);
        cpu_write32(e, kind | (resolved ? 0x8000u : 0u));
        cpu_write32(e + 8, count);
        cpu_write32(e + 12, twelve);
        cpu_write32(e + 16, sixteen);
    };
    entry(at, 0, n, link(at, names), link(at, table));
    entry(names, 2, n, link(names, elements), resolved ? names : 0);  // the base is the table itself
    entry(table, 2, n, link(table, elements + 4 * n), resolved ? table : 0);
    for (uint32_t k = 0; k < n; k++) {
        const TreeChild& c = children[k];
        const uint32_t child = c.kind == 0 ? c.value : tree_child(at, n, k);  // a group is built elsewhere
        cpu_write32(elements + 4 * k, resolved ? c.name : c.name - names);
        // Child links count from the table, name links from the names entry. A group lying below
        // the table gives a wrapped difference, which adds back to the right address modulo 2^32.
        cpu_write32(elements + 4 * n + 4 * k, resolved ? child : child - table);
        if (c.kind == 0) continue;
        if (c.kind == 1) entry(child, 1, 0, 0, link(child, c.value));
        else if (c.kind == 2) entry(child, 2, c.count, link(child, c.value), resolved ? 0 : 0 - child);
        else entry(child, c.kind, c.count, 0, 0);
    }
}

std::vector<differential::MemoryRange> compared(std::vector<differential::MemoryRange> own) {
    // The 0x1800 bytes of data area take in the cells make and signal_group write, the highest
    // being at kData + 0x15B8.
    own.insert(own.end(), {{kArea, kAreaEnd}, {call_watch::kArea, call_watch::kAreaEnd}, {kData, kData + 0x1800}});
    return own;
}

bool watch(const std::vector<uint32_t>& entries, std::string& error) { return call_watch::watch_calls(entries, error); }

}  // namespace scene_machine
