// Object lists and pools against their documented results: a sequence of
// list operations with the whole list and every record checked after each
// step, the pool's free chain, the records the initialisers write, handler
// records and relocated offset tables.
#include <string>
#include <vector>

#include "tests/translated/translated_fixture.h"

namespace translated_test {
namespace {

// Drives the list and pool routines through their entry addresses on records laid out in plain
// memory, then reads that memory back to judge them. lists_record turns a letter into a record's
// address, and lists_chain and lists_states turn memory back into short strings to compare.
// checked_call also verifies that a call leaves the other registers alone. State words are 0 for a
// free pool record, 8 for one in use but in no list, and 1 for a linked one. A pool needs its
// array, count and record size at +36, +40 and +44 before kInitObjectPool is called.
constexpr uint32_t kInsertBefore = 0x116cd2, kPushFront = 0x116d80, kAllocPoolObject = 0x116e04,
                   kInsertAfter = 0x116e8a, kAppend = 0x116f38, kRemove = 0x11736c, kInitListObject = 0x117802,
                   kRelocate = 0x1178ae, kFreePoolObject = 0x1178ec, kSetActorHandler = 0x117982,
                   kInitObjectPool = 0x117e40;

// Record offsets.
constexpr uint32_t kNext = 52, kPrevious = 56, kLast = 24, kFirst = 28, kFreeChain = 32;

constexpr uint32_t kList = 0x10000, kOtherList = 0x10080, kRecords = 0x10100, kRecordSize = 60;
constexpr int kRecordCount = 8;  // A to H

// 'C' gives 0x10100 + 2 * 60 = 0x10178, and '0' stands for a null pointer.
uint32_t lists_record(char name) { return name == '0' ? 0 : kRecords + (name - 'A') * kRecordSize; }

struct GamelibLists : TranslatedFixture {
    // Every register but D0 comes back as the call found it.
    uint32_t checked_call(uint32_t entry, uint32_t d0, uint32_t d1, std::vector<uint32_t> stack = {}) {
        for (int i = 2; i < 8; i++) cpu.d[i] = 0x1110 * i;
        for (int i = 0; i < 6; i++) cpu.a[i] = 0xA000 + i;
        MachineView before = machine_view();
        before.d[1] = static_cast<int32_t>(d1);
        const uint32_t result = call(entry, d0, d1, std::move(stack));
        MachineView after = machine_view();
        // D0, the flags and the clock may change, so they are copied over from the earlier view
        // before the two are compared.
        after.d[0] = before.d[0];
        after.x = before.x, after.n = before.n, after.z = before.z, after.v = before.v, after.c = before.c;
        after.clock = before.clock;
        EXPECT_EQ(describe(after), describe(before)) << "registers after a call of " << std::hex << entry;
        return result;
    }

    // The list from its first record on ("" when empty), with every link
    // that disagrees with the walk named after it.
    static std::string lists_chain(uint32_t list) {
        std::string out;
        uint32_t previous = 0;
        // With eight records a sound walk ends long before 20; the limit ends a walk round a
        // circular chain.
        int guard = 0;
        for (uint32_t r = cpu_read32(list + kFirst); r && guard < 20; r = cpu_read32(r + kNext), guard++) {
            out += static_cast<char>('A' + (r - kRecords) / kRecordSize);
            if (cpu_read32(r + kPrevious) != previous) out += "(previous?)";
            previous = r;
        }
        // After the walk, previous is the last record visited, or 0 for an empty list, and the
        // list's last field has to match it.
        if (cpu_read32(list + kLast) != previous) out += "(last?)";
        return out;
    }
    // Each record's state word; '*' after a record in no list whose links
    // are not both 0.
    static std::string lists_states(uint32_t list) {
        const std::string chain = lists_chain(list);
        std::string out;
        for (int i = 0; i < kRecordCount; i++) {
            const uint32_t r = kRecords + i * kRecordSize;
            out += std::to_string(cpu_read16(r));
            // The marks that lists_chain may add are in lower case, so a search for A to H finds
            // only records.
            if (chain.find(static_cast<char>('A' + i)) == std::string::npos &&
                (cpu_read32(r + kNext) || cpu_read32(r + kPrevious)))
                out += '*';
        }
        return out;
    }
};

TEST_F(GamelibLists, OperationsKeepTheListAndRecords) {
    // State 8 marks a record as in no list. The records' links are not set here: they have to be 0
    // already for the first rows to show no '*'.
    for (int i = 0; i < kRecordCount; i++) cpu_write16(kRecords + i * kRecordSize, 8);
    // The rows run as one sequence, each starting from the list the row before left, so inserting
    // or reordering a row changes what later rows must expect.
    struct Step {
        const char* what;
        uint32_t entry;
        uint32_t list;
        char record, reference;
        uint32_t result;
        const char* chain;
        const char* states;  // A to H
    };
    const uint32_t L = kList, refused = 0xFFFFFFFF;
    // Inserting a record next to itself is refused but still takes it out: D leaves EGBDACF, the
    // chain becomes EGBACF and D's state goes from 1 to 8. A null record, list or reference leaves
    // the chain and the states as they were.
    const Step steps[] = {
        {"remove from an empty list", kRemove, L, 'A', 0, refused, "", "88888888"},
        {"append to an empty list", kAppend, L, 'A', 0, 0, "A", "18888888"},
        {"remove a record in no list", kRemove, L, 'B', 0, refused, "A", "18888888"},
        {"remove the only record", kRemove, L, 'A', 0, 0, "", "88888888"},
        {"push onto an empty list", kPushFront, L, 'A', 0, 0, "A", "18888888"},
        {"push the first again", kPushFront, L, 'A', 0, 0, "A", "18888888"},
        {"push in front", kPushFront, L, 'B', 0, 0, "BA", "11888888"},
        {"append behind", kAppend, L, 'C', 0, 0, "BAC", "11188888"},
        {"insert before a middle record", kInsertBefore, L, 'D', 'A', 0, "BDAC", "11118888"},
        {"insert before the first", kInsertBefore, L, 'E', 'B', 0, "EBDAC", "11111888"},
        {"insert after the last", kInsertAfter, L, 'F', 'C', 0, "EBDACF", "11111188"},
        {"insert after a middle record", kInsertAfter, L, 'G', 'E', 0, "EGBDACF", "11111118"},
        {"insert a record after itself", kInsertAfter, L, 'D', 'D', refused, "EGBACF", "11181118"},
        {"insert a record before itself", kInsertBefore, L, 'B', 'B', refused, "EGACF", "18181118"},
        {"insert before a record in no list", kInsertBefore, L, 'H', 'D', refused, "EGACF", "18181118"},
        {"move a linked record before another", kInsertBefore, L, 'F', 'G', 0, "EFGAC", "18181118"},
        {"push a middle record to the front", kPushFront, L, 'A', 0, 0, "AEFGC", "18181118"},
        {"remove the last", kRemove, L, 'C', 0, 0, "AEFG", "18881118"},
        {"remove the first", kRemove, L, 'A', 0, 0, "EFG", "88881118"},
        {"remove a middle record", kRemove, L, 'F', 0, 0, "EG", "88881818"},
        {"remove it again", kRemove, L, 'F', 0, refused, "EG", "88881818"},
        {"append a null record", kAppend, L, '0', 0, refused, "EG", "88881818"},
        {"push a null record", kPushFront, L, '0', 0, refused, "EG", "88881818"},
        {"push onto a null list", kPushFront, 0, 'A', 0, refused, "EG", "88881818"},
        {"remove from a null list", kRemove, 0, 'E', 0, refused, "EG", "88881818"},
        {"insert before a null reference", kInsertBefore, L, 'A', '0', refused, "EG", "88881818"},
        {"insert after a null reference", kInsertAfter, L, 'A', '0', refused, "EG", "88881818"},
        {"insert into a null list", kInsertAfter, 0, 'A', 'E', refused, "EG", "88881818"},
        {"remove the last two", kRemove, L, 'G', 0, 0, "E", "88881888"},
        {"then the only one", kRemove, L, 'E', 0, 0, "", "88888888"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        std::vector<uint32_t> stack;
        // The two inserts take a third argument on the stack; the other routines are called with
        // D0 and D1 alone.
        if (s.entry == kInsertBefore || s.entry == kInsertAfter) stack.push_back(lists_record(s.reference));
        EXPECT_EQ(checked_call(s.entry, s.list, lists_record(s.record), stack), s.result);
        EXPECT_EQ(lists_chain(kList), s.chain);
        EXPECT_EQ(lists_states(kList), s.states);
    }
}

// A record at either end of another list has a null link: refused, and
// neither list changes. One in the middle of another list is taken out of
// that list's chain.
TEST_F(GamelibLists, RemoveComparesOnlyWithItsOwnListsEnds) {
    for (int i = 0; i < kRecordCount; i++) cpu_write16(kRecords + i * kRecordSize, 8);
    call(kAppend, kList, lists_record('A'));
    for (char c : {'B', 'C', 'D'}) call(kAppend, kOtherList, lists_record(c));
    EXPECT_EQ(call(kRemove, kList, lists_record('B')), 0xFFFFFFFFu);
    EXPECT_EQ(call(kRemove, kList, lists_record('D')), 0xFFFFFFFFu);
    EXPECT_EQ(lists_chain(kOtherList), "BCD");
    // Both links of C are set, so the call succeeds although kList is not C's list, and B and D
    // are joined to each other.
    EXPECT_EQ(call(kRemove, kList, lists_record('C')), 0u);
    EXPECT_EQ(lists_chain(kOtherList), "BD");
    EXPECT_EQ(lists_chain(kList), "A");
}

// list_append does not unlink: appending a record of another list leaves
// that list's chain pointing at it.
TEST_F(GamelibLists, AppendTakesTheRecordAsUnlinked) {
    for (char c : {'A', 'B'}) call(kAppend, kOtherList, lists_record(c));
    call(kAppend, kList, lists_record('A'));
    EXPECT_EQ(lists_chain(kList), "A");
    EXPECT_EQ(cpu_read32(lists_record('B') + kPrevious), lists_record('A'));
    EXPECT_EQ(cpu_read32(lists_record('A') + kNext), 0u);  // B is lost from the other list's walk
}

// The fields the two initialisers write; the position (+2) is never written.
TEST_F(GamelibLists, InitialisersWriteTheRecord) {
    const uint32_t record = lists_record('A');
    // Filling with 0xEE makes unwritten bytes visible: +2 to +5 must still hold it, while bytes
    // that no field() call below names must have become 0.
    cpu_fill_memory(record, 0xEE, kRecordSize);
    // draw, per-cycle; erase, handler, retire, drawing word, creator's long, creator's word, record
    const std::vector<uint32_t> values = {0x104000, 0x104100, 0x104200, 0x104300, 0x104400, 0xABCD8123, 0x55667788,
                                          0x9999FEDC};
    // The first two values travel in D0 and D1, the rest on the stack with the record's address
    // last.
    std::vector<uint32_t> stack(values.begin() + 2, values.end());
    stack.push_back(record);
    EXPECT_EQ(checked_call(kInitListObject, values[0], values[1], stack), values[0]);
    const std::string prepared = get_bytes(record, kRecordSize);
    std::string expected(kRecordSize, '\0');  // big-endian fields
    auto field = [&](uint32_t offset, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; i++) expected[offset + i] = static_cast<char>(value >> (8 * (bytes - 1 - i)));
    };
    field(0, 8, 2);
    field(2, 0xEEEEEEEE, 4);
    for (uint32_t i = 0; i < 5; i++) field(14 + 4 * i, values[i], 4);
    // Only the low word of 0xABCD8123 is stored, at three places; the upper half is dropped, as is
    // the 0x9999 of the last value.
    for (uint32_t offset : {38u, 42u, 44u}) field(offset, 0x8123, 2);
    field(46, 0x55667788, 4);
    field(50, 0xFEDC, 2);
    EXPECT_EQ(prepared, expected);

    // The pool's record: the same fields from one place further on.
    cpu_write32(kList + 36, lists_record('B'));
    cpu_write32(kList + 40, 1);
    cpu_write32(kList + 44, kRecordSize);
    call(kInitObjectPool, kList, 0);
    cpu_fill_memory(lists_record('B') + 2, 0xEE, 4);
    // The two fills come after kInitObjectPool and leave the state word and the link at +56 as it
    // set them; the 0x77 bytes run from +6 through +53.
    cpu_fill_memory(lists_record('B') + 6, 0x77, 48);
    // Here D0 carries the pool and D1 the first value, which moves the second value onto the stack
    // ahead of the others; the record's address is no longer passed in but returned.
    const std::vector<uint32_t> pool_stack(values.begin() + 1, values.end());
    EXPECT_EQ(checked_call(kAllocPoolObject, kList, values[0], pool_stack), lists_record('B'));
    std::string allocated = get_bytes(lists_record('B'), kRecordSize);
    allocated.replace(52, 4, std::string(4, '\0'));  // the next link, not written: the pool left it 0
    EXPECT_EQ(allocated, expected);
    EXPECT_EQ(cpu_read32(kList + kFreeChain), 0u);
}

TEST_F(GamelibLists, PoolChainsHandsOutAndTakesBack) {
    constexpr uint32_t kArray = 0x12000;
    auto set_pool = [&](uint32_t count) {
        cpu_write32(kList + 36, kArray);
        cpu_write32(kList + 40, count);
        cpu_write32(kList + 44, kRecordSize);
        cpu_write32(kList + kFirst, 0x777), cpu_write32(kList + kLast, 0x777);
        // One record more than the largest pool used here, so a write just past the array's end
        // can be seen.
        cpu_fill_memory(kArray, 0x5A, 33 * kRecordSize);
        EXPECT_EQ(checked_call(kInitObjectPool, kList, 0), 0u);
        EXPECT_EQ(cpu_read32(kList + kFirst), 0u);
        EXPECT_EQ(cpu_read32(kList + kLast), 0u);
        EXPECT_EQ(cpu_read32(kList + kFreeChain), kArray);
    };
    auto alloc = [&] { return call(kAllocPoolObject, kList, 0x104000, {0, 0, 0, 0, 7, 0, 0}); };

    set_pool(32);
    for (uint32_t i = 0; i < 32; i++) {
        const uint32_t r = kArray + i * kRecordSize;
        EXPECT_EQ(cpu_read16(r), 0u) << i;
        EXPECT_EQ(cpu_read32(r + kNext), 0u) << i;
        // A free record's previous link holds the next free one: the first, at 0x12000, points to
        // 0x1203C, and the last of the 32 holds 0.
        EXPECT_EQ(cpu_read32(r + kPrevious), i < 31 ? r + kRecordSize : 0u) << i;
    }
    EXPECT_EQ(cpu_read16(kArray + 32 * kRecordSize), 0x5A5Au);  // nothing beyond the array
    for (uint32_t i = 0; i < 32; i++) EXPECT_EQ(alloc(), kArray + i * kRecordSize) << i;
    EXPECT_EQ(alloc(), 0u);  // used up

    // Freeing: only records in state 8; the last freed is handed out next.
    const uint32_t third = kArray + 2 * kRecordSize, fifth = kArray + 4 * kRecordSize;
    EXPECT_EQ(call(kAppend, kList, third), 0u);
    struct {
        const char* what;
        uint32_t pool, record, result;
        uint16_t state_after;
    } frees[] = {
        {"linked", kList, third, 0xFFFFFFFF, 1}, {"null pool", 0, fifth, 0xFFFFFFFF, 8},
        {"null record", kList, 0, 0xFFFFFFFF, 0}, {"allocated", kList, fifth, 0, 0},
        {"already free", kList, fifth, 0xFFFFFFFF, 0},
    };
    // Order matters: the fourth row frees the fifth record, which is what makes the next row find
    // it free already. A null record has no state to read, so its expected state is skipped.
    for (const auto& f : frees) {
        EXPECT_EQ(checked_call(kFreePoolObject, f.pool, f.record), f.result) << f.what;
        if (f.record) {
            EXPECT_EQ(cpu_read16(f.record), f.state_after) << f.what;
        }
    }
    // Removal returns the record to state 8, which the free below then accepts.
    EXPECT_EQ(call(kRemove, kList, third), 0u);
    EXPECT_EQ(call(kFreePoolObject, kList, third), 0u);
    // The newly freed record goes to the head of the chain and points at the one freed before it,
    // hence third and then fifth below.
    EXPECT_EQ(cpu_read32(third + kPrevious), fifth);
    EXPECT_EQ(alloc(), third);
    EXPECT_EQ(alloc(), fifth);
    EXPECT_EQ(alloc(), 0u);
    EXPECT_EQ(call(kAllocPoolObject, 0, 0x104000, {0, 0, 0, 0, 0, 0, 0}), 0u);
    EXPECT_EQ(call(kInitObjectPool, 0, 0), 0xFFFFFFFFu);

    // A pool of one record: the loop does not run.
    set_pool(1);
    EXPECT_EQ(cpu_read32(kArray + kPrevious), 0u);
    EXPECT_EQ(cpu_read16(kArray + kRecordSize), 0x5A5Au);
    EXPECT_EQ(alloc(), kArray);
    EXPECT_EQ(alloc(), 0u);
}

TEST_F(GamelibLists, HandlerRecordsAndOffsetTables) {
    const uint32_t record = lists_record('C');
    cpu_fill_memory(record, 0x11, kRecordSize);
    // D1 lands at +26 and the stacked long at +34; the record's address is returned.
    EXPECT_EQ(checked_call(kSetActorHandler, record, 0x105000, {0xCAFE}), record);
    EXPECT_EQ(cpu_read32(record + 26), 0x105000u);
    EXPECT_EQ(cpu_read32(record + 34), 0xCAFEu);
    EXPECT_EQ(checked_call(kSetActorHandler, record, 0, {0}), record);
    EXPECT_EQ(cpu_read32(record + 26), 0u);
    EXPECT_EQ(get_bytes(record, 26), std::string(26, '\x11'));

    // A table has its count at +0, receives the address of its entries at +4 and holds them from
    // +8 as offsets from its own start. In the second table 0x10 becomes 0x14110; in the third, 0
    // becomes the block's own address and 0xFFFFFFFC wraps to 0x141FC. The empty table still gets
    // its +4 field.
    struct {
        std::vector<uint32_t> entries;
        uint32_t block;
    } tables[] = {{{}, 0x14000}, {{0x10, 0x20, 0x30}, 0x14100}, {{0, 0xFFFFFFFC}, 0x14200}};
    for (const auto& t : tables) {
        cpu_write32(t.block, static_cast<uint32_t>(t.entries.size()));
        cpu_write32(t.block + 4, 0xDEAD);
        for (size_t i = 0; i < t.entries.size(); i++) cpu_write32(t.block + 8 + 4 * i, t.entries[i]);
        // A marker just past the last entry, to show that the loop stops at the count; for the
        // empty table it sits at +8.
        cpu_write32(t.block + 8 + 4 * t.entries.size(), 0x12345678);
        EXPECT_EQ(checked_call(kRelocate, t.block, 0), t.block);
        EXPECT_EQ(cpu_read32(t.block + 4), t.block + 8);
        for (size_t i = 0; i < t.entries.size(); i++)
            EXPECT_EQ(cpu_read32(t.block + 8 + 4 * i), t.block + t.entries[i]);
        EXPECT_EQ(cpu_read32(t.block + 8 + 4 * t.entries.size()), 0x12345678u);
    }
}

// The two loops test the budget: stopping at each gives the same end.
TEST_F(GamelibLists, PoolLoopsResumeAfterBudgetStops) {
    // The lambda writes the pool fields and the table's count itself, so they hold for each way it
    // is run. Five records need four links, and a count of 4 gives the relocation loop four
    // entries, whose contents are whatever memory held.
    expect_budget_stops_change_nothing([&](bool stop_every) {
        cpu_write32(kList + 36, 0x12000);
        cpu_write32(kList + 40, 5);
        cpu_write32(kList + 44, kRecordSize);
        call(kInitObjectPool, kList, 0, {}, stop_every);
        cpu_write32(0x14000, 4);
        call(kRelocate, 0x14000, 0, {}, stop_every);
    });
}

}  // namespace
}  // namespace translated_test
