// The display library's line signals, its per-field routine slot and its
// set-up with the service's start: stated results in both modes (the two
// declared changes among them) and random tables against the interpreter.
// The library's callees run as they are; a scripted kernel answers their
// system calls and the service's TRAP #5, and the LCT writes and signal
// masks are watched.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/library_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace line_signals_table {
namespace {

using namespace library_machine;
using library_machine::in_both_modes;  // rather than the suite's, which passes the mode

constexpr uint32_t kInSignal = kA6 - 0x6ab6;  // set while a signal handler runs

// The LCT writes are counted apart from the other status calls.
constexpr uint32_t kLctFailing = kTableCells;     // bit k: the k-th LCT write fails (E_UnkSvc)
constexpr uint32_t kLctWrites = kTableCells + 4;  // LCT writes so far

constexpr uint32_t kSigMask = 0x57, kRequestColoured = 0x5C, kSetStatus = 0x8E;
constexpr uint32_t kDisplayControl = 0x56, kWriteLct = 10;

uint32_t lct_or_status_call(uint32_t next) {
    if ((cpu.d[1] & 0xFFFF) != kDisplayControl || (cpu.d[2] & 0xFFFF) != kWriteLct) return status_call(next);
    const uint32_t k = cpu_read32(kLctWrites);
    cpu_write32(kLctWrites, k + 1);
    return (cpu_read32(kLctFailing) >> (k & 31)) & 1 ? os9_fail(E_UnkSvc, next) : os9_ok(next);
}

// The library's calls, and those of the service's start.
uint32_t answer(uint32_t code, uint32_t next) {
    switch (code) {
        case kRequestColoured:
            return coloured_request(next);
        case kSetStatus:
            return lct_or_status_call(next);
        case kSigMask:
            return os9_ok(next);
        default:
            return service_start_call(code, next);
    }
}

// The watched callees, numbered from 1 in this order.
constexpr uint32_t kLctWrite = 1, kMask = 2;
const std::vector<uint32_t> kWatched = {catalogue::entry_of("drv_dc_write_lct_instr"),
                                        catalogue::entry_of("sys_f_sigmask")};
uint32_t lct_writes() { return static_cast<uint32_t>(call_watch::calls_of(kLctWrite).size()); }
uint32_t masks() { return static_cast<uint32_t>(call_watch::calls_of(kMask).size()); }

constexpr uint32_t kAllocTables = 0x118c8c, kSetup = 0x118cf6, kInstall = 0x118e50, kAdd = 0x118ec4,
                   kPlace = 0x119122, kRemove = 0x119238, kUnlink = 0x1192ae, kStateOp = 0x1192fa;
constexpr uint32_t kObject = 0x20000;   // +58/+60 the line range, +62/+66/+70 the tables, +74 the band table
constexpr uint32_t kOther = 0x20100;    // a second object
constexpr uint32_t kState = 0x21000;    // TrapServiceState
constexpr uint32_t kBlock = 0x22000;    // the nodes (30 bytes), then the items (24 bytes)
constexpr uint32_t kTable = 0x23000;    // BandTable with one band over lines 0-299
constexpr uint32_t kBand = 0x23100;
constexpr uint32_t kMaps = 0x23400;     // its two ColumnMaps, 0x40 apart
constexpr uint32_t kBytes = 0x23600;    // their bytes, 0x200 apart
constexpr uint32_t kPath = kA6 - 0x795a;          // data+0x06A6
constexpr uint32_t kUnlinkFailures = kA6 - 0x6cb8;  // data+0x1348
constexpr uint32_t kDefaultTable = kA6 - 0x6cac;  // data+0x1354
constexpr uint32_t kEntryTable = kA6 - 0x6ca0;    // data+0x1360
constexpr uint32_t kStatePointer = kA6 - 0x6c52;  // data+0x13AE
constexpr uint32_t kSignalInstruction = 0x60000000;

const std::vector<MemoryRange> kCompared = compared(0x400, {
    {kA6 - 0x8000, kA6},  // the data area: errno, the service's cells, what the start touches
    {kObject, kObject + 0x200},
    {kState, kState + 0x100},
    {kBlock, kBlock + 0x400},
    {kTable, kBytes + 0x400},
});

uint32_t node(uint32_t i) { return kBlock + 30 * i; }

// Objects with the range 10-200 and the band table; the band's LCT lines
// start at 1000 (first map) or 2000 (second), every column free.
void fresh() {
    start();
    for (uint32_t a : {kObject, kState, kBlock, kTable}) cpu_fill_memory(a, 0, 0x200);
    cpu_fill_memory(kBytes, 0, 0x400);
    for (uint32_t object : {kObject, kOther}) {
        cpu_write16(object + 58, 10);
        cpu_write16(object + 60, 200);
        cpu_write32(object + 74, kTable);
    }
    band_table(kTable, kBand, kMaps, kBytes, 0, 300, 1000, 2000, 0x200);
    cpu_write32(kStatePointer, kState);
    cpu_write32(kPath, 9);
    cpu_write32(kDefaultTable, 0);
    cpu_write32(kInSignal, 0);
    cpu_write32(kForkAnswer, 0x31);
}

bool ready(std::string& error) {
    if (!call_watch::watch_calls(kWatched, error)) return false;
    fresh();
    return true;
}

uint32_t add(uint32_t object, uint32_t line, uint32_t selector = 0) {
    return call(kAdd, object, line, {selector, 0x10011, 0x20022, 0x30033, 0x40044, 0x50055});
}

// The tables as the set-up lays them out for n nodes and m items.
void set_up(uint32_t object, uint32_t n, uint32_t m) {
    EXPECT_EQ(call(kSetup, object, n, {m, kBlock}), 0u);
    clear_script();
}

void SetupOfOneNodeAndOneItem() {
    in_both_modes([&] {
        cpu_fill_memory(kBlock, 0xEE, 54);
        cpu_write8(kState, 0x81);
        cpu_write16(kState + 18, 5);
        cpu_write16(kObject + 8, 3);
        EXPECT_EQ(call(kSetup, kObject, 1, {1, kBlock}), 0u);
        EXPECT_EQ(cpu_read32(kObject + 62), 0u);
        EXPECT_EQ(cpu_read32(kObject + 66), kBlock);
        EXPECT_EQ(cpu_read32(kObject + 70), kBlock + 30);
        for (uint32_t field : {0u, 4u, 8u, 12u}) EXPECT_EQ(cpu_read32(kBlock + field), 0u) << field;
        EXPECT_EQ(cpu_read32(kBlock + 16), 0u);
        EXPECT_EQ(cpu_read16(kBlock + 26), 800u);
        EXPECT_EQ(cpu_read16(kBlock + 28), 0x0101u);
        EXPECT_EQ(cpu_read32(kBlock + 20), 0xEEEEEEEEu);  // +20 to +25 not written
        EXPECT_EQ(cpu_read16(kBlock + 24), 0xEEEEu);
        EXPECT_EQ(cpu_read32(kBlock + 30), 0u);
        // The service's entry table, the state, the driver, the service.
        const uint32_t entries[] = {kAdd, kRemove, kInstall, kStateOp, kPlace};
        for (uint32_t i = 0; i < 5; i++) EXPECT_EQ(cpu_read32(kEntryTable + 4 * i), entries[i]);
        EXPECT_EQ(cpu_read8(kState), 0x80u);
        EXPECT_EQ(cpu_read16(kState + 18), 0u);
        EXPECT_EQ(cpu_read32(kSetSttLog + 4) & 0xFFFF, 0x420Eu);
        EXPECT_EQ(cpu_read32(kTLinkLog), 1u);
        EXPECT_EQ(cpu_read32(kTrap5Count), 2u);
        EXPECT_EQ(cpu_read32(kTrap5Log + 20), 8u);
        EXPECT_EQ(cpu_read32(kTrap5Log + 24), kObject);
        EXPECT_EQ(cpu_read32(kTrap5Log + 28), 0xFFFFFFFFu);
        EXPECT_EQ(cpu_read32(kTrap5Log + 32), kObject);  // A0 as the driver call left it
    });
}

void SetupOfThreeNodesAndItsRefusals() {
    in_both_modes([&] {
        EXPECT_EQ(call(kSetup, kObject, 3, {2, kBlock}), 0u);
        EXPECT_EQ(cpu_read32(kObject + 62), node(0));
        EXPECT_EQ(cpu_read32(node(0) + 4), node(1));
        EXPECT_EQ(cpu_read32(node(0) + 8), 0u);
        EXPECT_EQ(cpu_read32(node(1) + 4), 0u);
        EXPECT_EQ(cpu_read32(node(1) + 8), node(0));
        EXPECT_EQ(cpu_read32(kObject + 66), node(2));
        EXPECT_EQ(cpu_read32(kObject + 70), node(3));
        EXPECT_EQ(cpu_read32(node(3)), node(3) + 24);
        EXPECT_EQ(cpu_read32(node(3) + 24), 0u);
        // Tables there already, no object, no node: nothing written.
        clear_script();
        EXPECT_EQ(call(kSetup, kObject, 1, {1, 0x28000}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x3705u);
        EXPECT_EQ(cpu_read32(kObject + 66), node(2));
        EXPECT_EQ(call(kSetup, 0, 1, {1, kBlock}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
        EXPECT_EQ(call(kSetup, kOther, 0, {1, kBlock}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
        EXPECT_EQ(cpu_read32(kOther + 62) | cpu_read32(kOther + 66), 0u);
        EXPECT_EQ(cpu_read32(kSetSttCount) + cpu_read32(kTLinkLog), 0u);
        // The driver refuses: errno every bit, the service not started.
        cpu_write32(kSetSttFailing, ~0u);
        EXPECT_EQ(call(kSetup, kOther, 1, {1, 0x28000}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0xFFFFFFFFu);
        EXPECT_EQ(cpu_read32(kOther + 66), 0x28000u);
        EXPECT_EQ(cpu_read32(kTLinkLog) + cpu_read32(kTrap5Count), 0u);
    });
}

// Declared change: a service that did not start fails the set-up, before
// the object is announced, with a log line; a started one changes nothing.
void SetupFailsWhenTheServiceDoesNotStart() {
    in_both_modes([&] {
        struct Case {
            const char* name;
            uint32_t tlink_error, fork_error, result, error, trap_calls;
        };
        const Case cases[] = {
            {"trap module not linked", 221, 0, 0xFFFFFFFF, 221, 0},
            {"companion not started", 0, 216, 0xFFFFFFFF, 216, 1},
            {"started", 0, 0, 0, 0x55, 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            cpu_fill_memory(kObject + 62, 0, 12);
            clear_script();
            cpu_write32(kTLinkError, c.tlink_error);
            cpu_write32(kForkAnswer, 0x31);
            cpu_write32(kForkError, c.fork_error);
            cpu_write32(kErrnoCell, 0x55);
            testing::internal::CaptureStderr();
            EXPECT_EQ(call(kSetup, kObject, 1, {1, kBlock}), c.result);
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(errno_value(), c.error);
            EXPECT_EQ(cpu_read32(kTrap5Count), c.trap_calls);
            EXPECT_EQ(log.find("display service could not be started") != std::string::npos, c.result != 0) << log;
            EXPECT_EQ(cpu_read32(kObject + 66), kBlock);  // the tables are laid out all the same
        }
    });
}

void AllocTablesSizesTheBlock() {
    in_both_modes([&] {
        EXPECT_EQ(call(kAllocTables, kObject, 0x80, {3, 2}), 0u);
        EXPECT_EQ(cpu_read32(kAllocLog), 3u * 30 + 2 * 24);
        EXPECT_EQ(cpu_read32(kAllocLog + 4), 0x80u);
        EXPECT_EQ(cpu_read32(kObject + 66), kArena + 60);
        cpu_write32(kAllocFails, ~0u);
        EXPECT_EQ(call(kAllocTables, kOther, 0x80, {1, 1}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 207u);
        EXPECT_EQ(call(kAllocTables, kOther, 0x80, {0, 1}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

void ItemsShareTheNodeOfTheirOddLine() {
    in_both_modes([&] {
        set_up(kObject, 3, 3);
        const uint32_t first = add(kObject, 50);
        const uint32_t second = add(kObject, 51);
        EXPECT_EQ(first, node(3));
        EXPECT_EQ(second, node(3) + 24);
        const uint32_t made = cpu_read32(kObject + 66);  // the node in front of the last one
        EXPECT_EQ(made, node(0));
        EXPECT_EQ(cpu_read32(node(2) + 8), made);
        EXPECT_EQ(cpu_read32(made + 4), node(2));
        EXPECT_EQ(cpu_read16(made + 26), 51u);
        EXPECT_EQ(cpu_read8(made + 28), 2u);
        EXPECT_EQ(cpu_read32(made), second);
        EXPECT_EQ(cpu_read32(second), first);
        EXPECT_EQ(cpu_read32(second + 4), made);
        EXPECT_EQ(cpu_read16(second + 16), 0x0011u);
        EXPECT_EQ(cpu_read16(second + 18), 0x0011u);
        EXPECT_EQ(cpu_read16(second + 20), 0x0022u);
        EXPECT_EQ(cpu_read32(second + 8), 0x30033u);
        EXPECT_EQ(cpu_read32(second + 12), 0x40044u);
        EXPECT_EQ(cpu_read16(second + 22), 0x0055u);
        // Its signal: written once on the object's own path, state 1.
        ASSERT_EQ(lct_writes(), 1u);
        EXPECT_EQ(call_watch::differs(call_watch::calls_of(kLctWrite)[0], kLctWrite, 9, 0x7000,
                                      {1051, 0, kSignalInstruction}),
                  "");
        EXPECT_EQ(cpu_read32(kSetSttCount), 0u);  // no other status call
        EXPECT_EQ(cpu_read32(kOtherCalls), 0u);
        EXPECT_EQ(cpu_read32(made + 12), 0x7000u);
        EXPECT_EQ(cpu_read16(made + 16), 1051u);
        EXPECT_EQ(cpu_read16(made + 18), 0u);
        EXPECT_EQ(cpu_read32(made + 22), kMaps);
        EXPECT_EQ(cpu_read8(made + 29), 1u);
        EXPECT_EQ(cpu_read8(kState) & 1, 0u);
    });
}

void AddRefusals() {
    in_both_modes([&] {
        set_up(kObject, 3, 3);
        struct Case {
            const char* name;
            uint32_t object, line, error;
        };
        const Case cases[] = {{"line 199 in range", kObject, 199, 0},
                              {"line 200", kObject, 200, 0x3702},
                              {"line 8", kObject, 8, 0x3702},
                              {"no object", 0, 50, 0x2A01},
                              {"no tables", kOther, 50, 0x3703}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            cpu_write32(kErrnoCell, 0);
            const uint32_t item = add(c.object, c.line);
            EXPECT_EQ(item != 0, c.error == 0);
            EXPECT_EQ(errno_value(), c.error);
            EXPECT_EQ(cpu_read8(kState) & 1, 0u);
        }
        // The attached object while a table changes: refused, the bit kept;
        // another object goes ahead and ends with the bit clear.
        set_up(kOther, 2, 2);
        cpu_write32(kState + 20, kObject);
        cpu_write8(kState, 0x01);
        EXPECT_EQ(add(kObject, 61), 0u);
        EXPECT_EQ(errno_value(), 0x3704u);
        EXPECT_EQ(cpu_read8(kState), 0x01u);
        cpu_write8(kState, 0x80);
        EXPECT_EQ(add(kObject, 61), 0u);
        cpu_write8(kState, 0x01);
        EXPECT_NE(add(kOther, 61), 0u);
        EXPECT_EQ(cpu_read8(kState), 0x00u);
        // No free item; no free node (the lookup runs first).
        EXPECT_EQ(add(kOther, 71), 0u);
        EXPECT_EQ(errno_value(), 0x3700u);
        cpu_write32(kOther + 70, 0);
        EXPECT_EQ(add(kOther, 61), 0u);
        EXPECT_EQ(errno_value(), 0x3701u);
    });
}

void SignalOfTheAttachedObjectIsLeftToTheService() {
    in_both_modes([&] {
        set_up(kObject, 3, 3);
        cpu_write32(kState + 20, kObject);
        EXPECT_NE(add(kObject, 41, 1), 0u);
        const uint32_t made = cpu_read32(kObject + 66);
        EXPECT_EQ(lct_writes(), 0u);
        EXPECT_EQ(cpu_read16(kState + 18), 1u);
        EXPECT_EQ(cpu_read8(made + 29), 0u);
        EXPECT_EQ(cpu_read16(made + 16), 2041u);  // the second map's offset
        EXPECT_EQ(cpu_read16(made + 20), 1u);
        // A failed write: state 2, result 0, node and item linked.
        cpu_write32(kState + 20, 0);
        cpu_write32(kLctFailing, ~0u);
        EXPECT_EQ(add(kObject, 101), 0u);
        const uint32_t failed = cpu_read32(node(2) + 8);
        EXPECT_EQ(cpu_read16(failed + 26), 101u);
        EXPECT_EQ(cpu_read8(failed + 29), 2u);
        EXPECT_NE(cpu_read32(failed), 0u);
        EXPECT_EQ(errno_value(), 208u);
    });
}

void PlacingClampsEveryNode() {
    in_both_modes([&] {
        set_up(kObject, 3, 3);
        EXPECT_NE(add(kObject, 77, 1), 0u);
        EXPECT_NE(add(kObject, 21), 0u);
        const uint32_t low = cpu_read32(kObject + 66);
        cpu_write16(low + 26, 5);
        cpu_write32(kState + 20, kObject);
        cpu_write8(kState, 0x00);
        cpu_write32(kState + 10, 0);
        cpu_fill_memory(kBytes, 0, 0x400);
        call_watch::clear();
        EXPECT_EQ(call(kPlace, kObject), 0u);
        EXPECT_EQ(cpu_read16(low + 26), 10u);
        EXPECT_EQ(cpu_read16(cpu_read32(low + 4) + 26), 77u);
        EXPECT_EQ(cpu_read16(cpu_read32(low + 4) + 20), 1u);  // its band selector kept
        EXPECT_EQ(cpu_read16(cpu_read32(low + 4) + 16), 2077u);
        EXPECT_EQ(cpu_read16(node(2) + 26), 199u);
        EXPECT_EQ(lct_writes(), 3u);
        EXPECT_EQ(cpu_read32(kState + 10), low);
        EXPECT_EQ(cpu_read8(kState), 0x00u);
    });
}

// Declared change: a failed placing no longer leaves the line-table bit
// set, so the next add on the attached object goes ahead.
void FailedPlacingReleasesTheLineTable() {
    in_both_modes([&] {
        set_up(kObject, 3, 3);
        EXPECT_NE(add(kObject, 31), 0u);
        cpu_write32(kState + 20, kObject);
        struct Case {
            const char* name;
            uint32_t lct_failing;
            uint16_t band_count;
            uint32_t error;
        };
        const Case cases[] = {{"the lookup fails", 0, 0, 0x3706}, {"the write fails", ~0u, 1, 208}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            cpu_write8(kState, 0x80);
            cpu_write16(kTable + 80, c.band_count);
            cpu_write32(kLctFailing, c.lct_failing);
            EXPECT_EQ(call(kPlace, kObject), 0xFFFFFFFFu);
            EXPECT_EQ(errno_value(), c.error);
            EXPECT_EQ(cpu_read8(kState), 0x80u);  // bit 0 clear, the service's bit kept
        }
        cpu_write8(kState, 0x00);
        cpu_write16(kTable + 80, 1);
        cpu_write32(kLctFailing, 0);
        EXPECT_NE(add(kObject, 41), 0u);
    });
}

void RemovingAndUnlinking() {
    in_both_modes([&] {
        set_up(kObject, 3, 3);
        const uint32_t item = add(kObject, 51);
        const uint32_t made = cpu_read32(kObject + 66);
        // During another removal the item is only marked.
        cpu_write8(kState, 0x02);
        EXPECT_EQ(call(kRemove, kObject, item), 0u);
        EXPECT_EQ(cpu_read16(item + 20), 1u);
        EXPECT_EQ(cpu_read32(made), item);
        EXPECT_EQ(masks(), 0u);
        // Otherwise unlinked with signals masked: the node empty, state 2.
        cpu_write8(kState, 0x00);
        EXPECT_EQ(call(kRemove, kObject, item), 0u);
        EXPECT_EQ(cpu_read32(made), 0u);
        EXPECT_EQ(cpu_read8(made + 28), 0u);
        EXPECT_EQ(cpu_read8(made + 29), 2u);
        EXPECT_EQ(cpu_read32(kObject + 70), item);
        ASSERT_EQ(masks(), 2u);
        EXPECT_EQ(call_watch::calls_of(kMask)[0].d0, 1u);
        EXPECT_EQ(call_watch::calls_of(kMask)[1].d0, 0u);
        EXPECT_EQ(cpu_read8(kState), 0x00u);
        // Inside a signal handler: no mask calls.
        const uint32_t again = add(kObject, 51);
        cpu_write32(kInSignal, 1);
        EXPECT_EQ(call(kRemove, kObject, again), 0u);
        EXPECT_EQ(masks(), 2u);
        // The only item of a node: the node comes back as its predecessor.
        const uint32_t third = add(kObject, 51);
        EXPECT_EQ(call(kUnlink, kObject, third), made);
        EXPECT_EQ(cpu_read8(made + 29), 2u);
        // An item not on its node: counted, nothing else.
        cpu_write32(kUnlinkFailures, 4);
        EXPECT_EQ(call(kUnlink, kObject, third), 0u);
        EXPECT_EQ(cpu_read32(kUnlinkFailures), 5u);
        EXPECT_EQ(call(kRemove, kObject, 0), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

void FieldRoutineSlotAndAttaching() {
    in_both_modes([&] {
        set_up(kObject, 1, 1);
        cpu_write32(kState + 10, 0);
        EXPECT_EQ(call(kInstall, kObject, 0x113f00, {0x1234, 1}), 0u);
        EXPECT_EQ(cpu_read32(kState + 24), 0x113f00u);
        EXPECT_EQ(cpu_read32(kState + 28), 0x1234u);
        EXPECT_EQ(cpu_read8(kState + 1), 1u);
        EXPECT_EQ(cpu_read32(kState + 10), kBlock);
        EXPECT_EQ(call(kInstall, kObject, 0x113f80, {5, 0}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x3704u);
        EXPECT_EQ(cpu_read32(kState + 24), 0x113f00u);
        EXPECT_EQ(call(kInstall, kObject, 0, {6, 0}), 0u);  // empties the slot, keeps the argument
        EXPECT_EQ(cpu_read32(kState + 24), 0u);
        EXPECT_EQ(cpu_read32(kState + 28), 6u);
        EXPECT_EQ(cpu_read8(kState + 1), 1u);
        // state_op attaches an object with tables when none is.
        cpu_write32(kState + 10, 0);
        cpu_write8(kState, 0x81);
        EXPECT_EQ(call(kStateOp, kOther), 0u);
        EXPECT_EQ(cpu_read32(kState + 20), 0u);
        EXPECT_EQ(call(kStateOp, kObject), 0u);
        EXPECT_EQ(cpu_read32(kState + 20), kObject);
        EXPECT_EQ(cpu_read32(kState + 10), kBlock);
        EXPECT_EQ(cpu_read8(kState), 0x80u);
        EXPECT_EQ(call(kStateOp, 0), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

// ---- Against the interpreter --------------------------------------------------

const Routine kRoutines[] = {
    {"video_lib_alloc_tables", kAllocTables},
    {"video_lib_setup", kSetup},
    {"video_lib_install_field_routine", kInstall},
    {"video_lib_add_line_item", kAdd},
    {"video_lib_place_line_signals", kPlace},
    {"video_lib_remove_line_item", kRemove},
    {"video_lib_unlink_line_item", kUnlink},
    {"video_lib_state_op", kStateOp},
};

// Tables as the set-up lays them out for n nodes and m items, with some
// nodes moved into the chain (ascending lines) and items hung on them.
void build(Generator& g, uint32_t n, uint32_t m) {
    const uint32_t items = kBlock + 30 * n;
    const uint32_t chained = g.below(n);  // nodes before the last one
    int16_t line = static_cast<int16_t>(g.below(30));
    for (uint32_t i = 0; i < n; i++) {
        const bool in_chain = i < chained || i == n - 1;
        const uint32_t at = node(i);
        cpu_write32(at, 0);
        cpu_write16(at + 26, static_cast<uint16_t>(i == n - 1 ? 800 : line));
        cpu_write8(at + 28, 0);
        line = static_cast<int16_t>(line + 1 + g.below(60));
        if (in_chain) {
            const uint32_t next = i + 1 < chained ? node(i + 1) : i == n - 1 ? 0 : node(n - 1);
            const uint32_t previous = i == n - 1 ? (chained ? node(chained - 1) : 0) : i ? node(i - 1) : 0;
            cpu_write32(at + 4, next);
            cpu_write32(at + 8, previous);
        } else {
            cpu_write32(at + 4, i + 1 < n - 1 ? node(i + 1) : 0);
            cpu_write32(at + 8, i > chained ? node(i - 1) : 0);
        }
    }
    cpu_write32(kObject + 66, chained ? node(0) : node(n - 1));
    cpu_write32(kObject + 62, chained < n - 1 ? node(chained) : 0);
    const uint32_t hung = g.below(m + 1);
    for (uint32_t j = 0; j < m; j++) {
        const uint32_t item = items + 24 * j;
        if (j < hung) {
            const uint32_t on = g.below(chained + 1);
            const uint32_t owner = on == chained ? node(n - 1) : node(on);
            cpu_write32(item, cpu_read32(owner));
            cpu_write32(item + 4, owner);
            cpu_write32(owner, item);
            cpu_write8(owner + 28, static_cast<uint8_t>(cpu_read8(owner + 28) + 1));
        } else {  // free: its node is none or the one it last hung on
            cpu_write32(item, j + 1 < m ? item + 24 : 0);
            cpu_write32(item + 4, g.below(2) ? 0 : node(g.below(n)));
        }
    }
    cpu_write32(kObject + 70, hung < m ? items + 24 * hung : 0);
}

void state(const Routine& routine, const Round&, Generator& g) {
    fresh();
    for (uint32_t i = 0; i < 0x400; i++) cpu_write8(kBytes + i, static_cast<uint8_t>(g.any() & g.any()));
    for (uint32_t a = kBlock; a < kBlock + 0x200; a += 4) cpu_write32(a, g.any());
    cpu_write16(kObject + 58, static_cast<uint16_t>(g.below(30)));
    cpu_write16(kObject + 60, static_cast<uint16_t>(100 + g.below(250)));
    cpu_write16(kTable + 80, static_cast<uint16_t>(g.below(5) != 0));
    cpu_write8(kMaps + 6, static_cast<uint8_t>(g.below(2)));
    cpu_write32(kObject + 74, g.below(4) ? kTable : 0);
    cpu_write32(kDefaultTable, g.below(3) ? 0 : kTable);
    cpu_write32(kTable + 4, g.below(3) ? kOther : kObject);  // the default table's object
    const uint32_t n = 1 + g.below(5), m = 1 + g.below(5);
    const bool tables = routine.entry != kSetup && routine.entry != kAllocTables ? g.below(8) != 0 : g.below(4) == 0;
    if (tables) build(g, n, m);
    cpu_write8(kState, static_cast<uint8_t>(g.any()));
    cpu_write8(kState + 1, static_cast<uint8_t>(g.any()));
    cpu_write32(kState + 10, g.below(2) ? 0 : node(0));
    cpu_write16(kState + 18, static_cast<uint16_t>(g.below(4)));
    cpu_write32(kState + 20, g.below(2) ? kObject : g.below(2) ? kOther : 0);
    cpu_write32(kState + 24, g.below(2) ? 0 : 0x113f00);
    cpu_write32(kAllocFails, g.below(4) ? 0 : ~0u);
    cpu_write32(kLctFailing, g.below(3) ? 0 : g.any());
    cpu_write32(kInSignal, g.below(3) == 0);
    cpu_write32(kTLinkError, g.below(8) ? 0 : 221);
    cpu_write32(kForkError, g.below(8) ? 0 : 216);
    cpu_write32(kSetSttFailing, g.below(4) ? 0 : ~0u);
    cpu_write32(kErrnoCell, g.any());
    const uint32_t object = g.below(10) ? kObject : 0;
    const uint32_t items = kBlock + 30 * n;
    switch (routine.entry) {
        case kAllocTables:
            g.push(g.below(5));
            g.push(g.below(5));
            cpu.d[1] = 0x80;
            break;
        case kSetup:
            g.push(kBlock);
            g.push(m);
            cpu.d[1] = static_cast<int32_t>(g.below(6) ? n : 0);
            break;
        case kInstall:
            g.push(g.any());
            g.push(g.any());
            cpu.d[1] = static_cast<int32_t>(g.below(2) ? 0 : 0x113f80);
            break;
        case kAdd:
            for (int i = 0; i < 5; i++) g.push(g.any());
            g.push(g.below(2) ? 0 : g.any());
            cpu.d[1] = static_cast<int32_t>(g.below(8) ? g.below(400) : g.any());
            break;
        case kRemove:
        case kUnlink:
            cpu.d[1] = static_cast<int32_t>(tables ? items + 24 * g.below(m) : g.below(5) ? items : 0);
            if (!tables) {  // an item that is on no node
                cpu_write32(items + 4, g.below(2) ? 0 : node(0));
                cpu_write32(node(0), 0);
            }
            break;
        default:
            break;
    }
    cpu.d[0] = static_cast<int32_t>(object);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "line_signals",
        .compared = kCompared,
        .kernel = answer,
        .kernel_reset = install_service_trap,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {std::begin(kRoutines), std::end(kRoutines)},
        .rounds = 30,
        .sweep_rounds = 3,
        .deadline_window = 300,
        .cases = {{"SetupOfOneNodeAndOneItem", SetupOfOneNodeAndOneItem},
                  {"SetupOfThreeNodesAndItsRefusals", SetupOfThreeNodesAndItsRefusals},
                  {"SetupFailsWhenTheServiceDoesNotStart", SetupFailsWhenTheServiceDoesNotStart},
                  {"AllocTablesSizesTheBlock", AllocTablesSizesTheBlock},
                  {"ItemsShareTheNodeOfTheirOddLine", ItemsShareTheNodeOfTheirOddLine},
                  {"AddRefusals", AddRefusals},
                  {"SignalOfTheAttachedObjectIsLeftToTheService", SignalOfTheAttachedObjectIsLeftToTheService},
                  {"PlacingClampsEveryNode", PlacingClampsEveryNode},
                  {"FailedPlacingReleasesTheLineTable", FailedPlacingReleasesTheLineTable},
                  {"RemovingAndUnlinking", RemovingAndUnlinking},
                  {"FieldRoutineSlotAndAttaching", FieldRoutineSlotAndAttaching}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace line_signals_table
}  // namespace differential
