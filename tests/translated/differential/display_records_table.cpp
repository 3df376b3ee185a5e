// The display library's object, its record ring and the driver-subroutine
// and trap-5 calls: stated results in both modes, and random objects
// against the interpreter. Memory, the driver's status calls and the
// service's TRAP #5 are answered by a scripted kernel; the pointer's load
// runs as it is (it finds no configuration here) and is watched.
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
namespace display_records_table {
namespace {

using namespace library_machine;
using library_machine::in_both_modes;  // rather than the suite's, which passes the mode

// Opens are counted in the emulated machine's memory, through cpu_read32 and cpu_write32, and not
// in a C++ variable.
constexpr uint32_t kOpenCount = kTableCells;

constexpr uint32_t kRequestColoured = 0x5C, kReturnMemory = 0x29, kSetStatus = 0x8E, kOpen = 0x84;

// Scripted answers to the system calls. The open is refused with 216, so the pointer's load runs
// its real code and meets a missing file. A call without a case of its own goes to other_call with
// E_UnkSvc.
uint32_t answer(uint32_t code, uint32_t next) {
    switch (code) {
        case kRequestColoured:
            return coloured_request(next);
        case kReturnMemory:
            return memory_return(next);
        case kSetStatus:
            return status_call(next);
        case kOpen:  // no configuration file on this machine
            cpu_write32(kOpenCount, cpu_read32(kOpenCount) + 1);
            return os9_fail(216, next);
        default:
            return other_call(next, E_UnkSvc);
    }
}

// The watched callee.
constexpr uint32_t kLoad = catalogue::entry_of("pointer_object_load");

// Entry addresses of the routines under test. state() also switches on them to decide which
// registers and stack arguments a random round needs.
constexpr uint32_t kCall420e = 0x119826, kRelease = 0x11984e, kRecordFree = 0x11988e, kReleaseRecords = 0x1198ba,
                   kSetFcts = 0x11990e, kTrap5Update = 0x119958, kLibDrvsub4210 = 0x1199a2, kCall4208 = 0x1199ba,
                   kCall4210 = 0x1199e2, kLibDrvsub4206 = 0x119a00, kCall4206 = 0x119a32, kCreate = 0x119a5a,
                   kRecordAlloc = 0x119a98, kNextRecord = 0x119ae8, kInit = 0x119b16, kDataBase = 0x119bac,
                   kObjectSize = 0x119bb0, kTrapCall8b = 0x119bd6;
constexpr uint32_t kObject = 0x20000;
// An object made with flag bit 4 is a single allocation: 78 bytes of base, then this block of 134,
// 212 in total. The object's field +38 points to the block, or is 0 when there is none.
constexpr uint32_t kBlock = kObject + 78;
// The ring's header lies inside the block: the records' address at +0, the current index as a word
// at +4 and the last valid index as a word at +6. Records are 26 bytes long.
constexpr uint32_t kRing = kBlock + 60;
constexpr uint32_t kBaseTemplate = kA6 - 0x6c4e;     // data+0x13B2, 78 bytes
constexpr uint32_t kBlockTemplate = kA6 - 0x6bb2;    // data+0x144E, 134 bytes
// This word becomes the ring's last index, not its record count: a value of 50 gives 51 records.
constexpr uint32_t kQueueCapacity = kA6 - 0x6a6a;    // data+0x1596
constexpr uint32_t kQueueBusy = kA6 - 0x6a48;        // data+0x15B8
constexpr uint16_t kPath = 0x0006;

// The object's range is 0x100 bytes although the largest object takes 212, so a write up to 44
// bytes past its end is compared too.
const std::vector<MemoryRange> kCompared = compared(0x800, {
    {kA6 - 0x8000, kA6},  // the data area: errno, the templates, what the pointer's load touches
    {kObject, kObject + 0x100},
});

// Gives the templates byte values that rise with the offset, so a byte copied to the wrong place
// shows up. The base runs from 0x40 to 0x8D; the block starts at 0x90 and wraps past 0xFF, its
// last byte being 0x15.
void fresh() {
    start();
    cpu_fill_memory(kObject, 0, 0x100);
    for (uint32_t i = 0; i < 78; i++) cpu_write8(kBaseTemplate + i, static_cast<uint8_t>(0x40 + i));
    for (uint32_t i = 0; i < 134; i++) cpu_write8(kBlockTemplate + i, static_cast<uint8_t>(0x90 + i));
    cpu_write16(kQueueCapacity, 50);
}

// The watch comes first: if it can't be set, the error goes back to the suite and the machine's
// memory is left untouched.
bool ready(std::string& error) {
    if (!call_watch::watch_calls({kLoad}, error)) return false;
    fresh();
    return true;
}

void ObjectSizeAndInitialisation() {
    in_both_modes([&] {
        // Bit 4 alone picks the size: 0x18 gives 212 like 0x10, and 0x08 gives 78 like 0.
        for (uint32_t flags : {0x10u, 0x18u, 0u, 0x08u})
            EXPECT_EQ(call(kObjectSize, flags), flags & 0x10 ? 212u : 78u);
        // Without bit 4: the template but +8, +42 and +46; no ring, no load.
        cpu_fill_memory(kObject, 0xEE, 0x100);
        // The path arrives with 0x1234 in its high word, and the check of +8 below expects the low
        // word alone. The stack holds 0x80, which is handed on to the ring's memory request, and
        // then the object's address.
        EXPECT_EQ(call(kInit, 0x12340000 | kPath, 0x08, {0x80, kObject}), kObject);
        for (uint32_t i = 0; i < 78; i++) {
            // Skips the fields the routine fills in itself: the path word at +8 and the two longs
            // at +42 and +46. The other base bytes must equal the template.
            if ((i >= 8 && i < 10) || (i >= 42 && i < 50)) continue;
            EXPECT_EQ(cpu_read8(kObject + i), 0x40 + i) << i;
        }
        EXPECT_EQ(cpu_read16(kObject + 8), kPath);
        EXPECT_EQ(cpu_read32(kObject + 42), kA6);
        EXPECT_EQ(cpu_read32(kObject + 46), kQueueBusy);
        // The first byte after the base still has the 0xEE fill, so without bit 4 nothing of the
        // block is copied.
        EXPECT_EQ(cpu_read8(kObject + 78), 0xEEu);
        EXPECT_EQ(cpu_read32(kAllocCount), 0u);
        EXPECT_TRUE(call_watch::calls().empty());
        // With bit 4: the block from its template, a ring of 51 records.
        EXPECT_EQ(call(kInit, kPath, 0x10, {0x80, kObject}), kObject);
        EXPECT_EQ(cpu_read32(kObject + 38), kBlock);
        EXPECT_EQ(cpu_read8(kBlock + 1), 0x91u);
        EXPECT_EQ(cpu_read8(kBlock + 133), static_cast<uint8_t>(0x90 + 133));
        // The pointer loaded once for the object, before the ring.
        ASSERT_EQ(call_watch::calls().size(), 1u);
        EXPECT_EQ(call_watch::calls()[0].d0, kObject);
        EXPECT_EQ(cpu_read32(kOtherCalls), 0u);
        // The request is for 51 * 26 = 1326 bytes. The caller supplied the object, so the ring is
        // the first allocation and lands at kArena.
        EXPECT_EQ(cpu_read32(kAllocLog), 51u * 26);
        EXPECT_EQ(cpu_read32(kAllocLog + 4), 0x80u);
        EXPECT_EQ(cpu_read32(kRing), kArena);
        EXPECT_EQ(cpu_read16(kRing + 4), 0u);
        EXPECT_EQ(cpu_read16(kRing + 6), 50u);
        EXPECT_EQ(cpu_read32(kBlock + 56), 0x80u);
        // No ring: 0 with 0x2AED; no object: 0 with 0x2A01.
        cpu_write32(kAllocFails, ~0u);
        EXPECT_EQ(call(kInit, kPath, 0x10, {0x80, kObject}), 0u);
        EXPECT_EQ(errno_value(), 0x2AEDu);
        // Allocations still fail here, yet the error is 0x2A01 and not 0x2AED: a null object is
        // reported ahead of the lack of memory.
        EXPECT_EQ(call(kInit, kPath, 0x10, {0x80, 0}), 0u);
        EXPECT_EQ(errno_value(), 0x2A01u);
        // Creating asks for the object's own memory before the ring's. That first request fails,
        // so errno keeps the system's 207 and initialisation's 0x2AED doesn't appear.
        EXPECT_EQ(call(kCreate, kPath, 0x10, {0x80}), 0u);
        EXPECT_EQ(errno_value(), 207u);
    });
}

void CreateAllocatesAndInitialises() {
    in_both_modes([&] {
        // Log entries are 8 bytes apart: the object's 212 bytes come first, then the ring's 1326.
        // The object therefore sits at kArena, with its block 78 bytes further on.
        EXPECT_EQ(call(kCreate, kPath, 0x10, {0x80}), kArena);
        EXPECT_EQ(cpu_read32(kAllocLog), 212u);
        EXPECT_EQ(cpu_read32(kAllocLog + 8), 51u * 26);
        EXPECT_EQ(cpu_read32(kArena + 38), kArena + 78);
        EXPECT_EQ(cpu_read16(kArena + 8), kPath);
    });
}

void RingStepsBackToRecordZero() {
    in_both_modes([&] {
        cpu_write32(kRing, 0x30000);
        cpu_write16(kRing + 4, 0);
        cpu_write16(kRing + 6, 2);
        // The index is advanced before the address is formed, so the first record handed out from
        // index 0 is record 1, at 0x3001A. With last index 2, the step after record 2 goes back to
        // record 0.
        for (uint32_t index : {1u, 2u, 0u, 1u}) EXPECT_EQ(call(kNextRecord, kRing), 0x30000 + 26 * index);
    });
}

void ReleaseFreesTheRingThenTheObject() {
    in_both_modes([&] {
        struct Case {
            const char* name;
            uint32_t block;
            std::vector<uint32_t> freed;  // {size, address} in order
        };
        // A last index of 2 means three records, so the ring returns 78 bytes. That happens to
        // equal the base object's size, and the addresses tell the two returns apart. The object's
        // own size follows from whether +38 holds a block: 212 or 78.
        const Case cases[] = {{"with a block", kBlock, {3 * 26, 0x31000, 212, kObject}},
                              {"without", 0, {78, kObject}}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear_script();
            // The word at +0 becomes 0xFFFE: bit 0, the in-use mark, is clear while the other bits
            // are set, and the release must still go ahead.
            cpu_write32(kObject, 0xFFFE0000);
            cpu_write32(kObject + 14, 1);
            cpu_write32(kObject + 18, 2);
            cpu_write32(kObject + 38, c.block);
            cpu_write32(kRing, 0x31000);
            cpu_write16(kRing + 6, 2);
            // The last return's result: the system leaves D0, the size, as it was.
            EXPECT_EQ(call(kRelease, kObject), c.freed[c.freed.size() - 2]);
            EXPECT_EQ(cpu_read32(kFreeCount), c.freed.size() / 2);
            for (size_t i = 0; i < c.freed.size(); i++) EXPECT_EQ(cpu_read32(kFreeLog + 4 * i), c.freed[i]);
            // The object's cells can still be read after its memory went back, which lets the test
            // see that the release cleared the state word and the longs at +14 and +18.
            EXPECT_EQ(cpu_read16(kObject), 0u);
            EXPECT_EQ(cpu_read32(kObject + 14), 0u);
            EXPECT_EQ(cpu_read32(kObject + 18), 0u);
        }
        // In use: refused, nothing freed.
        clear_script();
        cpu_write16(kObject, 0x0001);
        // The refusal comes before any change: no memory is returned and the in-use word stays 1.
        EXPECT_EQ(call(kRelease, kObject), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x3300u);
        EXPECT_EQ(cpu_read32(kFreeCount), 0u);
        EXPECT_EQ(cpu_read16(kObject), 1u);
        EXPECT_EQ(call(kReleaseRecords, 0), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

void FctIdsAreCheckedBeforeEitherIsStored() {
    in_both_modes([&] {
        // Fills both id words at once, 0x1111 at +2 and 0x2222 at +4, so one read shows whether
        // either was overwritten.
        cpu_write32(kObject + 2, 0x11112222);
        EXPECT_EQ(call(kSetFcts, kObject, 0xFFFFFFFF, {7}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x3301u);
        // The first id is valid and only the second is refused. Storing the first before checking
        // the second would change +2 and fail the next check.
        EXPECT_EQ(call(kSetFcts, kObject, 7, {0xFFFFFFFF}), 0xFFFFFFFFu);
        EXPECT_EQ(cpu_read32(kObject + 2), 0x11112222u);
        // Only the full long 0xFFFFFFFF is refused. 0x10005 is stored as its low word 5, and
        // 0xFFFF is an acceptable id.
        EXPECT_EQ(call(kSetFcts, kObject, 0x10005, {0xFFFF}), 0u);
        EXPECT_EQ(cpu_read16(kObject + 2), 5u);
        EXPECT_EQ(cpu_read16(kObject + 4), 0xFFFFu);
        EXPECT_EQ(call(kSetFcts, 0, 1, {2}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

void DriverCallsGoToTheObjectsPath() {
    in_both_modes([&] {
        struct Case {
            uint32_t entry, function;
            bool cleared;  // D0's high word cleared
        };
        const Case cases[] = {{kCall420e, 0x420E, false}, {kCall4208, 0x4208, false},
                              {kCall4206, 0x4206, false}, {kCall4210, 0x4210, true}};
        const uint32_t object = 0x00020000 + 0x10;  // the high word 0x0002
        cpu_write16(object + 8, kPath);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.function);
            for (uint32_t fails : {0u, 1u}) {
                // Each run needs an empty log, because the checks below read the first record of
                // kSetSttLog.
                clear_script();
                cpu_write32(kSetSttFailing, fails);
                cpu_write32(kErrnoCell, 0);
                const uint32_t result = call(c.entry, object, 0xABCD0000);
                EXPECT_EQ(cpu_read32(kSetSttLog), (c.cleared ? 0u : 0x00020000u) | kPath << 16 | 0x51);
                EXPECT_EQ(cpu_read32(kSetSttLog + 4) & 0xFFFF, c.function);
                EXPECT_EQ(cpu_read32(kSetSttLog + 8), object);
                if (c.entry == kCall4210) {
                    // D0 must be exactly 6, whether or not the status call fails. Had the high
                    // word of the object's address stayed in D0, the result would be 0x00020006.
                    EXPECT_EQ(result, kPath);  // as the call leaves it, no error test
                    EXPECT_EQ(errno_value(), 0u);
                } else {
                    EXPECT_EQ(result, fails ? 0xFFFFFFFFu : 0u);
                    EXPECT_EQ(errno_value(), fails ? 0xABCD00D0u : 0u);  // D1 whole: the caller's high word
                }
            }
        }
        // 0x4206: D1's high word goes through.
        clear_script();
        call(kLibDrvsub4206, object, 0xABCD0000);
        EXPECT_EQ(cpu_read32(kSetSttCount), 1u);
        EXPECT_EQ(call(kLibDrvsub4206, 0, 0), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

void Trap5UpdateAnnouncesOnlyAnObjectWithTables() {
    in_both_modes([&] {
        cpu_write16(kObject + 8, kPath);
        struct Case {
            uint32_t field, trap_calls;
        };
        // A non-zero long in any one of +62, +66 and +70 is enough for one trap call; with all
        // three zero there is none.
        for (const Case c : {Case{0, 0}, Case{62, 1}, Case{66, 1}, Case{70, 1}}) {
            SCOPED_TRACE(c.field);
            clear_script();
            cpu_write32(kObject + 62, 0);
            cpu_write32(kObject + 66, 0);
            cpu_write32(kObject + 70, 0);
            if (c.field) cpu_write32(kObject + c.field, 0x22000);
            cpu_write32(kTrap5Error, 0xD6);  // not reported
            EXPECT_EQ(call(kTrap5Update, kObject), 0u);
            EXPECT_EQ(cpu_read32(kTrap5Count), c.trap_calls);
            if (c.trap_calls) {
                EXPECT_EQ(cpu_read32(kTrap5Log), 8u);
                EXPECT_EQ(cpu_read32(kTrap5Log + 4), kObject);
            }
            // The driver call 0x4208 follows in every case, with or without the trap.
            EXPECT_EQ(cpu_read32(kSetSttLog + 4) & 0xFFFF, 0x4208u);
        }
        // Unlike the trap's error, a failure of the driver call does reach the caller, as -1.
        cpu_write32(kSetSttFailing, ~0u);
        EXPECT_EQ(call(kTrap5Update, kObject), 0xFFFFFFFFu);
        EXPECT_EQ(call(kTrap5Update, 0), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

// ---- Against the interpreter --------------------------------------------------

const Routine kRoutines[] = {
    {"drvsub_call_420e", kCall420e},
    {"video_lib_release", kRelease},
    {"video_lib_record_free", kRecordFree},
    {"video_lib_release_records", kReleaseRecords},
    {"video_lib_set_fcts", kSetFcts},
    {"video_lib_trap5_update", kTrap5Update},
    {"video_lib_drvsub_4210", kLibDrvsub4210},
    {"drvsub_call_4208", kCall4208},
    {"drvsub_call_4210", kCall4210},
    {"video_lib_drvsub_4206", kLibDrvsub4206},
    {"drvsub_call_4206", kCall4206},
    {"video_lib_create_object", kCreate},
    {"video_lib_record_alloc", kRecordAlloc},
    {"video_lib_next_ring_record", kNextRecord},
    {"video_lib_init_object", kInit},
    {"video_lib_data_base", kDataBase},
    {"video_lib_object_size", kObjectSize},
    {"trap5_service_call_8_b", kTrapCall8b},
};

// Prepares one random round: shared memory first, then the arguments of the routine. The choices
// are weighted so that both the normal paths and the refusals come up.
void state(const Routine& routine, const Round&, Generator& g) {
    clear_script();
    for (uint32_t a = kObject; a < kObject + 0x100; a += 4) cpu_write32(a, g.any());
    for (uint32_t a = kBaseTemplate; a < kBaseTemplate + 212; a += 2) cpu_write16(a, static_cast<uint16_t>(g.any()));
    cpu_write16(kQueueCapacity, static_cast<uint16_t>(g.below(60)));
    // Bit 0 is cleared and then set again in about one round of four, so most releases aren't
    // refused as in use.
    cpu_write16(kObject, static_cast<uint16_t>(g.any() & 0xFFFE) | (g.below(4) == 0));
    cpu_write32(kObject + 38, g.below(3) ? kBlock : 0);
    cpu_write32(kRing, 0x31000);
    // Index and last index are drawn separately from 0 to 4, so the index can also start beyond
    // the last one.
    cpu_write16(kRing + 4, static_cast<uint16_t>(g.below(5)));
    cpu_write16(kRing + 6, static_cast<uint16_t>(g.below(5)));
    for (uint32_t field : {62u, 66u, 70u}) cpu_write32(kObject + field, g.below(2) ? 0 : g.any());
    cpu_write32(kAllocFails, g.below(4) ? 0 : g.any());
    cpu_write32(kSetSttFailing, g.any());
    cpu_write32(kTrap5Error, g.below(3) ? 0 : 0xD6);
    // A random errno beforehand shows whether a routine leaves it alone or writes it, even when it
    // writes 0.
    cpu_write32(kErrnoCell, g.any());
    const uint32_t flags = g.below(2) ? 0x10 : g.any();
    switch (routine.entry) {
        case kSetFcts:
            // The refused value 0xFFFFFFFF would hardly ever come up at random, so each id gets it
            // in about a quarter of the rounds.
            g.push(g.below(4) ? g.any() : 0xFFFFFFFF);
            cpu.d[1] = static_cast<int32_t>(g.below(4) ? g.any() : 0xFFFFFFFF);
            break;
        case kCreate:
            g.push(0x80);
            cpu.d[1] = static_cast<int32_t>(flags);
            break;
        case kInit:
            // Pushed in reverse order: 0x80 goes last and so lies nearest the top of the stack, as
            // in the argument list {0x80, kObject} of the stated cases.
            g.push(g.below(8) ? kObject : 0);
            g.push(0x80);
            cpu.d[1] = static_cast<int32_t>(flags);
            break;
        case kRecordAlloc:
            g.push(0x80);
            // This routine takes the block's address, not the object's or the ring's. The early
            // return keeps the common D0 choice at the end from replacing it.
            cpu.d[0] = static_cast<int32_t>(kBlock);
            cpu.d[1] = static_cast<int32_t>(g.below(60));
            return;
        case kRecordFree:
        case kNextRecord:
            cpu.d[0] = static_cast<int32_t>(kRing);
            return;
        case kObjectSize:
            cpu.d[0] = static_cast<int32_t>(flags);
            return;
        default:
            break;
    }
    // Creating and initialising take the path in D0, so any value will do. The routines left here
    // get the object, or null in about one round of eight.
    if (routine.entry != kCreate && routine.entry != kInit)
        cpu.d[0] = static_cast<int32_t>(g.below(8) ? kObject : 0);
    else
        cpu.d[0] = static_cast<int32_t>(g.any());
}

}  // namespace

const Unit& unit() {
    // Built on the first call and kept from then on. It copies kCompared and kRoutines, which are
    // defined above the registration and so are initialised before it.
    static const Unit table = {
        .name = "display_records",
        .compared = kCompared,
        .kernel = answer,
        .kernel_reset = install_service_trap,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {std::begin(kRoutines), std::end(kRoutines)},
        .rounds = 18,
        .sweep_rounds = 3,
        .deadline_window = 150,
        .cases = {{"ObjectSizeAndInitialisation", ObjectSizeAndInitialisation},
                  {"CreateAllocatesAndInitialises", CreateAllocatesAndInitialises},
                  {"RingStepsBackToRecordZero", RingStepsBackToRecordZero},
                  {"ReleaseFreesTheRingThenTheObject", ReleaseFreesTheRingThenTheObject},
                  {"FctIdsAreCheckedBeforeEitherIsStored", FctIdsAreCheckedBeforeEitherIsStored},
                  {"DriverCallsGoToTheObjectsPath", DriverCallsGoToTheObjectsPath},
                  {"Trap5UpdateAnnouncesOnlyAnObjectWithTables", Trap5UpdateAnnouncesOnlyAnObjectWithTables}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace display_records_table
}  // namespace differential
