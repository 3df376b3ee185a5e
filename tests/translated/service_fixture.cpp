/*
 * Gives the signal tests their emulated memory: place() builds the dispatch table, assembles the
 * handler at kHandler and clears the data, after which call() runs an entry in the mode that the
 * shared flag interpreted holds. The queue helpers find their cells below the A6 they are passed,
 * so a test whose process has another A6 must pass the same one to each of them.
 */
#include "tests/translated/service_fixture.h"

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"

namespace service_fixture {
namespace {

// The test handler: counts its calls, keeps D0, D1 and what
// in_signal_handler answers inside it, leaves errno 0xbad, returns 0x77.
const char* const kHandlerSource = R"(
        addq.l  #1,0xe0014
        move.l  d0,0xe0018
        move.l  d1,0xe001c
        jsr     0x11a46e
        move.l  d0,0xe0020
        move.l  #0xbad,-0x7ff4(a6)
        moveq   #0x77,d0
        rts
)";

[[maybe_unused]] const bool kHandlerDeclared =
    m68k_declare_sources([] { return std::vector<M68kSource>{{kHandlerSource, kHandler}}; });

}  // namespace

void clear_data(uint32_t a6) {
    // The fill ends at kData + 0x800, short of kHandler at kData + 0x1000, so the assembled
    // handler survives each clearing.
    cpu_fill_memory(kData, 0, kDataEnd - kData);
    cpu_write16(a6 - kQueueCapacity, kCapacity);
    cpu_write32(a6 - kQueueRing, kRing);
    for (uint32_t cell : {kQueueTail, kQueueHead, kQueueCount}) cpu_write32(a6 - cell, 0);
    cpu_write16(a6 - kQueueBusy, 0);
}

void fill_queue(uint32_t a6) {
    cpu_write32(a6 - kQueueHead, 0);
    cpu_write32(a6 - kQueueTail, 0);
    cpu_write32(a6 - kQueueCount, static_cast<uint32_t>(static_cast<int16_t>(cpu_read16(a6 - kQueueCapacity))));
}

std::vector<Posted> queued(uint32_t a6) {
    std::vector<Posted> all;
    const int32_t capacity = static_cast<int16_t>(cpu_read16(a6 - kQueueCapacity));
    const int32_t count = static_cast<int32_t>(cpu_read32(a6 - kQueueCount));
    const uint32_t ring = cpu_read32(a6 - kQueueRing);
    // Also keeps the modulo below from dividing by zero.
    if (capacity <= 0) return all;
    for (int32_t k = 0; k < count && k < capacity; k++) {
        // The index wraps at the capacity: with head 48 and capacity 50, k = 3 reads slot 1, at
        // ring + 12.
        const uint32_t slot =
            ring + 12 * ((cpu_read32(a6 - kQueueHead) + static_cast<uint32_t>(k)) % static_cast<uint32_t>(capacity));
        all.push_back({cpu_read32(slot), cpu_read32(slot + 4), cpu_read32(slot + 8)});
    }
    return all;
}

bool place(std::string& error) {
    dispatch_build_table();
    if (!m68k_assemble_into_memory(kHandlerSource, kHandler, error)) return false;
    clear_data();
    return true;
}

uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack) {
    return differential::call_in_place(entry, interpreted, d0, d1, stack);
}

}  // namespace service_fixture
