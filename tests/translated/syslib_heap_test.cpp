// The heap allocator through its own calls: the free list, the chain of
// system blocks and the rover are read back after every step of a sequence
// (allocate, split, join, grow, failure, return to the kernel), with the
// addresses and unit counts the allocator's rules give. A scripted kernel
// places the system blocks where a case needs them; the last test takes
// them from the kernel's own pool. Sequences run translated and, where the
// 68k assembler is at hand, interpreted from the same source.
#include <algorithm>
#include <functional>

#include "machine/hooks.h"
#include "os9/memory_pool.h"
#include "os9/syscall.h"
#include "tests/translated/wrapper_fixture.h"

namespace {

constexpr uint32_t kHeapAlloc = 0x11c372, kHeapFree = 0x11c5b4, kHeapResize = 0x11c518, kHeapCalloc = 0x11c784,
                   kHeapAllocZeroed = 0x11c7c8, kHeapSetThreshold = 0x11c5f0, kHeapSetMinimum = 0x11c64e,
                   kHeapCheckRange = 0x11c72e, kHeapReturnBlock = 0x11c800, kHeapInit = 0x11c32e;
constexpr uint32_t kHeapBlockTag = 0x8765ABCD;
constexpr uint32_t kHeapFirstBlock = 0x300000;  // where the scripted kernel puts the first system block
constexpr uint32_t kHeapGranuleUnits = 512;

struct HeapSpan {
    uint32_t address, units;
    bool operator==(const HeapSpan&) const = default;
};

std::string heap_describe(const std::vector<HeapSpan>& runs) {
    std::string text;
    char one[40];
    for (const HeapSpan& r : runs) {
        std::snprintf(one, sizeof one, " %06x:%u", r.address, r.units);
        text += one;
    }
    return text.empty() ? " (none)" : text;
}

struct HeapTest : WrapperTest {
    static inline HeapTest* self = nullptr;
    uint32_t (*kernel)(uint32_t, uint32_t) = nullptr;  // the fixture's recording kernel
    bool scripted = true;                               // the heap's calls answered here
    std::vector<uint32_t> grants;                       // F$SRqMem's blocks in turn; 0 refuses
    size_t granted = 0;
    uint32_t system_value = 0;  // what F$SetSys reads
    struct Request {
        uint32_t code, size, address;
    };
    std::vector<Request> requests;  // F$SRqMem and F$SRtMem as the heap made them

    uint32_t sentinel() const { return a6 - 0x6a34; }
    uint32_t cell(int32_t offset) const { return cpu_read32(a6 + static_cast<uint32_t>(offset)); }
    void set_cell(int32_t offset, uint32_t value) { cpu_write32(a6 + static_cast<uint32_t>(offset), value); }
    uint32_t rover() const { return cell(-0x6a24); }

    void SetUp() override {
        WrapperTest::SetUp();
        kernel = machine_trap0;
        self = this;
        machine_trap0 = answer;
        fresh_heap();
    }
    void TearDown() override {
        self = nullptr;
        WrapperTest::TearDown();
    }

    // The module's initial data: the sentinel linked to itself, the granule.
    void fresh_heap() {
        cpu_write32(sentinel(), sentinel());
        cpu_write32(sentinel() + 4, 0);
        set_cell(-0x6a2c, 0);
        set_cell(-0x6a24, 0);
        set_cell(-0x6a20, kHeapGranuleUnits);
        cpu_fill_memory(kHeapFirstBlock - 0x2000, 0, 0x8000);
        granted = 0;
        requests.clear();
    }
    // Translated, and interpreted where the source can be assembled.
    std::vector<bool> modes() {
        std::vector<bool> m = {false};
        if (load_code()) m.push_back(true);
        return m;
    }

    static uint32_t answer(uint32_t code, uint32_t next) {
        HeapTest& t = *self;
        if (!t.scripted || (code != 0x27 && code != 0x28 && code != 0x29)) return t.kernel(code, next);
        if (code == 0x27) {
            cpu.d[2] = static_cast<int32_t>(t.system_value);
            return os9_ok(next);
        }
        const uint32_t size = static_cast<uint32_t>(cpu.d[0]);
        t.requests.push_back({code, size, cpu.a[2]});
        if (code == 0x29) return os9_ok(next);
        const uint32_t at = t.granted < t.grants.size() ? t.grants[t.granted++] : 0;
        if (!at) return os9_fail(kNoRam, next);
        t.requests.back().address = at;
        cpu.a[2] = at;
        cpu.d[0] = static_cast<int32_t>((size + 15) & ~15u);
        return os9_ok(next);
    }

    std::vector<HeapSpan> free_list() const {
        std::vector<HeapSpan> runs;
        for (uint32_t at = cpu_read32(sentinel()); at != sentinel() && runs.size() < 100; at = cpu_read32(at))
            runs.push_back({at, cpu_read32(at + 4)});
        return runs;
    }
    std::vector<HeapSpan> chain() const {
        std::vector<HeapSpan> runs;
        for (uint32_t at = cell(-0x6a2c); at != 0 && runs.size() < 100; at = cpu_read32(at))
            runs.push_back({at, cpu_read32(at + 4)});
        return runs;
    }
    void expect_heap(const std::vector<HeapSpan>& free, const std::vector<HeapSpan>& records, uint32_t expected_rover) {
        EXPECT_EQ(heap_describe(free_list()), heap_describe(free)) << "free list";
        EXPECT_EQ(heap_describe(chain()), heap_describe(records)) << "system blocks";
        EXPECT_EQ(rover(), expected_rover) << "rover";
    }
    // A handed-out block: its header below the user address.
    static void expect_block(uint32_t user, uint32_t units) {
        EXPECT_EQ(cpu_read32(user - 8), kHeapBlockTag) << std::hex << user;
        EXPECT_EQ(cpu_read32(user - 4), units) << std::hex << user;
    }
};

// The first allocation makes the heap; later ones cut tails off the free
// block; releases join their neighbours; an exact fit leaves the list; a
// search that goes round finds new memory, which the kernel placed right
// after the first system block, so the two become one; a request the
// kernel cannot meet changes nothing.
TEST_F(HeapTest, AllocateSplitJoinGrowAndFail) {
    for (bool mode : modes()) {
        SCOPED_TRACE(mode ? "interpreted" : "translated");
        interpreted = mode;
        fresh_heap();
        grants = {kHeapFirstBlock, kHeapFirstBlock + 0x1000, 0};
        const uint32_t first = kHeapFirstBlock + 8;  // the free block after the record

        EXPECT_EQ(call(kHeapAlloc, 0), 0u);
        EXPECT_EQ(ticks, 10);
        EXPECT_TRUE(requests.empty());
        EXPECT_EQ(rover(), 0u);

        const uint32_t a100 = call(kHeapAlloc, 100);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].code, 0x28u);
        EXPECT_EQ(requests[0].size, 4096u);
        EXPECT_EQ(a100, first + 497 * 8 + 8);
        expect_block(a100, 14);
        expect_heap({{first, 497}}, {{kHeapFirstBlock, 512}}, sentinel());

        const struct {
            uint32_t bytes, units;
        } sizes[] = {{1, 2}, {8, 2}, {9, 3}};
        uint32_t user[3];
        uint32_t left = 497;
        for (int i = 0; i < 3; i++) {
            user[i] = call(kHeapAlloc, sizes[i].bytes);
            left -= sizes[i].units;
            EXPECT_EQ(user[i], first + left * 8 + 8) << sizes[i].bytes;
            expect_block(user[i], sizes[i].units);
            expect_heap({{first, left}}, {{kHeapFirstBlock, 512}}, sentinel());
        }
        EXPECT_EQ(left, 490u);

        // Freed between two used blocks: a run of its own; then its upper
        // neighbour joins it; then the lower one fills the gap to the first block.
        call(kHeapFree, user[1]);
        expect_heap({{first, 490}, {user[1] - 8, 2}}, {{kHeapFirstBlock, 512}}, first);
        call(kHeapFree, user[0]);
        expect_heap({{first, 490}, {user[1] - 8, 4}}, {{kHeapFirstBlock, 512}}, user[1] - 8);
        call(kHeapFree, user[2]);
        expect_heap({{first, 497}}, {{kHeapFirstBlock, 512}}, first);

        // An exact fit: the block leaves the list, its predecessor is the rover.
        const uint32_t whole = call(kHeapAlloc, 496 * 8);
        EXPECT_EQ(whole, first + 8);
        expect_block(whole, 497);
        expect_heap({}, {{kHeapFirstBlock, 512}}, sentinel());

        // Growth: the new block follows the first, so its record merges into
        // the first one and its 8 bytes join the new free memory.
        const uint32_t grown = call(kHeapAlloc, 100);
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].size, 4096u);
        EXPECT_EQ(grown, kHeapFirstBlock + 0x1000 + 498 * 8 + 8);
        expect_block(grown, 14);
        expect_heap({{kHeapFirstBlock + 0x1000, 498}}, {{kHeapFirstBlock, 1024}}, sentinel());

        // No memory: 0, errno from the kernel, nothing changed.
        EXPECT_EQ(call(kHeapAlloc, 5000), 0u);
        ASSERT_EQ(requests.size(), 3u);
        EXPECT_EQ(requests[2].size, 627u * 8);
        EXPECT_EQ(errno_value(), kNoRam);
        expect_heap({{kHeapFirstBlock + 0x1000, 498}}, {{kHeapFirstBlock, 1024}}, sentinel());
    }
}

// A system block whose memory is all free again goes back to the kernel
// once the merged block reaches the threshold; a threshold of 0 (the
// subtraction wraps) or 0x80000000 keeps it.
TEST_F(HeapTest, WhollyFreeSystemBlockGoesBack) {
    const struct {
        const char* name;
        uint32_t threshold;
        bool returned;
    } cases[] = {{"granule", kHeapGranuleUnits, true}, {"zero", 0, false}, {"largest", 0x80000000, false}};
    for (bool mode : modes())
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(mode ? "interpreted, " : "translated, ") + c.name);
            interpreted = mode;
            fresh_heap();
            grants = {kHeapFirstBlock};
            const uint32_t user = call(kHeapAlloc, 100);
            set_cell(-0x74b2, c.threshold);
            call(kHeapFree, user);
            if (c.returned) {
                ASSERT_EQ(requests.size(), 2u);
                EXPECT_EQ(requests[1].code, 0x29u);
                EXPECT_EQ(requests[1].size, 4096u);
                EXPECT_EQ(requests[1].address, kHeapFirstBlock);
                expect_heap({}, {}, sentinel());
            } else {
                EXPECT_EQ(requests.size(), 1u);
                expect_heap({{kHeapFirstBlock + 8, 511}}, {{kHeapFirstBlock, 512}}, kHeapFirstBlock + 8);
            }
        }
}

// heap_return_system_block alone: 44 ticks of its own (record first in the
// chain, one step from the rover, which was the block) and the 8 of the
// F$SRtMem wrapper; 10 when the block does not fill its system block.
TEST_F(HeapTest, ReturnOfASystemBlockTicks) {
    const uint32_t f = kHeapFirstBlock + 8;
    cpu_write32(kHeapFirstBlock, 0);
    cpu_write32(kHeapFirstBlock + 4, 512);
    set_cell(-0x6a2c, kHeapFirstBlock);
    cpu_write32(sentinel(), f);
    cpu_write32(f, sentinel());
    cpu_write32(f + 4, 511);
    set_cell(-0x6a24, f);
    call(kHeapReturnBlock, f);
    EXPECT_EQ(ticks, 44 + 8);
    expect_heap({}, {}, sentinel());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].size, 4096u);

    cpu_write32(kHeapFirstBlock + 4, 600);
    cpu_write32(f + 4, 511);
    EXPECT_EQ(call(kHeapReturnBlock, f), 512u);  // its units + 1
    EXPECT_EQ(ticks, 10);
}

// A new system block that ends where the first begins takes the first one
// in: one record at the lower address, the old record's 8 bytes free.
TEST_F(HeapTest, SystemBlockBelowTakesTheOldRecordIn) {
    for (bool mode : modes()) {
        SCOPED_TRACE(mode ? "interpreted" : "translated");
        interpreted = mode;
        fresh_heap();
        grants = {kHeapFirstBlock, kHeapFirstBlock - 0x1000};
        call(kHeapAlloc, 510 * 8);  // the first block wholly used
        const uint32_t user = call(kHeapAlloc, 100);
        const uint32_t low = kHeapFirstBlock - 0x1000;
        EXPECT_EQ(user, low + 8 + 498 * 8 + 8);
        // The old record's unit joined the new memory's free block below it.
        expect_heap({{low + 8, 498}}, {{low, 1024}}, sentinel());
    }
}

// Bad releases: nothing changes, and D0 and the ticks say how far the check
// went. A block freed twice: the first release wrote the free-list link
// over the tag.
TEST_F(HeapTest, BadReleasesChangeNothing) {
    grants = {kHeapFirstBlock};
    const uint32_t user = call(kHeapAlloc, 40);
    const uint32_t other = call(kHeapAlloc, 40);
    cpu_write32(kHeapFirstBlock + 0x800, 0x12345678);
    call(kHeapFree, user);
    const std::vector<HeapSpan> free_after = free_list();
    const uint32_t rover_after = rover();
    const struct {
        const char* name;
        uint32_t pointer, d0;
        int64_t ticks;
    } cases[] = {{"null", 0, 0, 8},
                 {"odd", other + 1, other + 1, 11},
                 {"untagged", kHeapFirstBlock + 0x808, kHeapFirstBlock + 0x800, 17},
                 {"freed before", user, user - 8, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(kHeapFree, c.pointer), c.d0);
        EXPECT_EQ(ticks, c.ticks);
        expect_heap(free_after, {{kHeapFirstBlock, 512}}, rover_after);
    }
    // On an uninitialised heap any pointer is ignored.
    fresh_heap();
    cpu_write32(kHeapFirstBlock + 0x100, kHeapBlockTag);
    cpu_write32(kHeapFirstBlock + 0x104, 2);
    call(kHeapFree, kHeapFirstBlock + 0x108);
    expect_heap({}, {}, 0);
}

// Zeroed blocks: exactly count x size bytes are cleared (not the rest of
// the last unit), with a header for heap_calloc and without for
// heap_alloc_zeroed; D1 comes back 0.
TEST_F(HeapTest, ZeroedBlocks) {
    grants = {kHeapFirstBlock};
    cpu_fill_memory(kHeapFirstBlock, 0xEE, 0x1000);
    const struct {
        const char* name;
        uint32_t entry, count, size, units, header;
    } cases[] = {{"calloc 10 x 12", kHeapCalloc, 10, 12, 16, 8},
                 {"alloc_zeroed 10 x 12", kHeapAllocZeroed, 10, 12, 15, 0},
                 {"alloc_zeroed 5 x 3", kHeapAllocZeroed, 5, 3, 2, 0}};
    uint32_t left = 511;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t result = call(c.entry, c.count, c.size);
        left -= c.units;
        EXPECT_EQ(result, kHeapFirstBlock + 8 + left * 8 + c.header);
        EXPECT_EQ(cpu.d[1], 0);
        if (c.header) expect_block(result, c.units);
        const uint32_t bytes = c.count * c.size;
        for (uint32_t i = 0; i < bytes; i++) ASSERT_EQ(cpu_read8(result + i), 0) << i;
        if (bytes % 8) {
            EXPECT_EQ(cpu_read8(result + bytes), 0xEE);  // the rest of the last unit
        }
        expect_heap({{kHeapFirstBlock + 8, left}}, {{kHeapFirstBlock, 512}}, sentinel());
    }
}

// Resizing: the same units keep the block, a smaller size gives the tail
// back, a larger one grows into the free neighbour above (in part or
// wholly) or moves the block with its header and contents. The ticks are
// those of the whole call with everything it calls, one search step where
// the search starts at the sentinel.
TEST_F(HeapTest, Resize) {
    for (bool mode : modes()) {
        SCOPED_TRACE(mode ? "interpreted" : "translated");
        interpreted = mode;
        fresh_heap();
        grants = {kHeapFirstBlock};
        const uint32_t first = kHeapFirstBlock + 8;
        const uint32_t top = call(kHeapAlloc, 32);  // 5 units at the top
        const uint32_t mid = call(kHeapAlloc, 16);  // 3 units below it
        const uint32_t low = call(kHeapAlloc, 32);  // 5 units below that
        expect_heap({{first, 498}}, {{kHeapFirstBlock, 512}}, sentinel());

        EXPECT_EQ(call(kHeapResize, mid, 15), mid);  // still 3 units
        EXPECT_EQ(ticks, 102);
        expect_block(mid, 3);
        expect_heap({{first, 498}}, {{kHeapFirstBlock, 512}}, sentinel());

        EXPECT_EQ(call(kHeapResize, top, 16), top);  // 3 units: a 2-unit tail back
        EXPECT_EQ(ticks, 211);
        expect_block(top, 3);
        expect_heap({{first, 498}, {top + 16, 2}}, {{kHeapFirstBlock, 512}}, first);
        call(kHeapFree, top);
        expect_heap({{first, 498}, {top - 8, 5}}, {{kHeapFirstBlock, 512}}, first);

        set_cell(-0x6a24, sentinel());
        EXPECT_EQ(call(kHeapResize, mid, 32), mid);  // 5 units: part of the 5 above
        EXPECT_EQ(ticks, 147);
        expect_block(mid, 5);
        expect_heap({{first, 498}, {mid + 32, 3}}, {{kHeapFirstBlock, 512}}, first);

        set_cell(-0x6a24, sentinel());
        EXPECT_EQ(call(kHeapResize, mid, 56), mid);  // 8 units: the whole rest
        EXPECT_EQ(ticks, 133);
        expect_block(mid, 8);
        expect_heap({{first, 498}}, {{kHeapFirstBlock, 512}}, first);

        EXPECT_EQ(call(kHeapResize, mid, 0), mid);  // the header alone stays
        expect_block(mid, 1);
        expect_heap({{first, 498}, {mid, 7}}, {{kHeapFirstBlock, 512}}, first);

        // The low block cannot grow in place: it moves into the tail of the
        // free block below, which its old place has joined, with its header
        // and its contents; heap_resize writes the new units.
        cpu_write32(low, 0xC1C2C3C4);
        cpu_write32(low + 28, 0xD1D2D3D4);
        const uint32_t moved = call(kHeapResize, low, 64);  // 9 units
        EXPECT_EQ(moved, first + 494 * 8 + 8);
        expect_block(moved, 9);
        EXPECT_EQ(cpu_read32(moved), 0xC1C2C3C4u);
        EXPECT_EQ(cpu_read32(moved + 28), 0xD1D2D3D4u);
        expect_heap({{first, 494}, {mid, 7}}, {{kHeapFirstBlock, 512}}, sentinel());

        EXPECT_EQ(call(kHeapResize, 0, 8), first + 492 * 8 + 8);  // null: an allocation
        expect_heap({{first, 492}, {mid, 7}}, {{kHeapFirstBlock, 512}}, sentinel());
        EXPECT_EQ(call(kHeapResize, moved + 1, 8), 0u);  // odd
        EXPECT_EQ(call(kHeapResize, mid + 8, 8), 0u);    // free memory: no tag
        EXPECT_EQ(call(kHeapResize, kHeapFirstBlock + 0x2008, 8), 0u);  // outside the heap, untagged
        expect_heap({{first, 492}, {mid, 7}}, {{kHeapFirstBlock, 512}}, sentinel());
    }
}

// The two settings with a granule of 512 units: rounded up to whole
// granules (div32u, then mul32), or left alone below one granule; a
// negative threshold keeps every system block, a negative minimum wraps.
// The ticks are the routine's own, the division and multiplication apart.
TEST_F(HeapTest, Settings) {
    set_cell(-0x6a24, sentinel());
    const struct {
        const char* name;
        uint32_t entry, bytes;
        int32_t cell;
        uint32_t stored, d0;
        int64_t ticks;
        uint32_t dividend;  // what div32u gets, 0 when nothing is rounded
    } cases[] = {
        {"threshold 10000", kHeapSetThreshold, 10000, -0x74b2, 1536, 1536, 25, 1250 + 511},
        {"threshold 100", kHeapSetThreshold, 100, -0x74b2, 777, 100, 15, 0},
        {"threshold -8", kHeapSetThreshold, 0xFFFFFFF8, -0x74b2, 0x80000000, 0xFFFFFFF8, 12, 0},
        {"minimum 10000", kHeapSetMinimum, 10000, -0x74b6, 1536, 1536, 23, 1250 + 511},
        {"minimum 100", kHeapSetMinimum, 100, -0x74b6, 777, 100, 13, 0},
        {"minimum -256", kHeapSetMinimum, 0xFFFFFF00, -0x74b6, 0, 0, 24, 0xFFFFFFE0u + 511},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t callees = 0;
        if (c.dividend) {
            const uint32_t quotient = call(0x11cab2, c.dividend, kHeapGranuleUnits);
            callees += ticks;
            call(0x11ca40, kHeapGranuleUnits, quotient);
            callees += ticks;
        }
        set_cell(c.cell, 777);
        EXPECT_EQ(call(c.entry, c.bytes), c.d0);
        EXPECT_EQ(cell(c.cell), c.stored);
        EXPECT_EQ(ticks - callees, c.ticks);
    }
}

// heap_init: the rover at the sentinel; the granule raised to the system
// value in units when that is larger (negative values round toward zero);
// threshold and minimum set to the granule.
TEST_F(HeapTest, InitTakesTheLargerGranule) {
    const struct {
        uint32_t value, granule;
        int64_t ticks;
    } cases[] = {{0, kHeapGranuleUnits, 20 + 12}, {8192, 1024, 21 + 12}, {0xFFFFFFF9, kHeapGranuleUnits, 21 + 12}, {4100, kHeapGranuleUnits, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        fresh_heap();
        system_value = c.value;
        EXPECT_EQ(call(kHeapInit, 0), c.granule);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(rover(), sentinel());
        EXPECT_EQ(cell(-0x6a20), c.granule);
        EXPECT_EQ(cell(-0x74b2), c.granule);
        EXPECT_EQ(cell(-0x74b6), c.granule);
    }
}

// heap_check_range: inside one system block above its record, or not.
TEST_F(HeapTest, CheckRange) {
    const struct {
        const char* name;
        bool initialised;
        uint32_t address, bytes, result;
        int64_t ticks;
    } cases[] = {
        {"uninitialised", false, kHeapFirstBlock + 8, 8, 0, 10},
        {"null", true, 0, 8, 0, 12},
        {"odd", true, kHeapFirstBlock + 9, 8, 0, 15},
        {"ends at the block's end", true, kHeapFirstBlock + 0x1000 - 16, 16, 1, 33},
        {"one byte past", true, kHeapFirstBlock + 0x1000 - 16, 17, 0, 25 + 10},
        {"the record itself", true, kHeapFirstBlock, 8, 0, 25 + 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cpu_write32(kHeapFirstBlock, 0);
        cpu_write32(kHeapFirstBlock + 4, 512);
        set_cell(-0x6a2c, kHeapFirstBlock);
        set_cell(-0x6a24, c.initialised ? sentinel() : 0);
        EXPECT_EQ(call(kHeapCheckRange, c.address, c.bytes), c.result);
        EXPECT_EQ(ticks, c.ticks);
    }
    set_cell(-0x6a2c, 0);
    EXPECT_EQ(call(kHeapCheckRange, kHeapFirstBlock + 8, 8), 0u);
    EXPECT_EQ(ticks, 25);
}

// On the kernel's own pool: a mix of allocations outgrows the first system
// block, so the heap asks F$SRqMem again; every block lies inside the
// memory the kernel granted; when all is freed, every system block goes
// back and the pool has its memory again.
TEST_F(HeapTest, GrowsFromTheKernelsPoolAndGivesItBack) {
    scripted = false;
    set_cell(-0x6a20, 64);  // granule: 512 bytes
    const uint32_t pool_ranges = mem_pool_state.free_count;
    const FreeListNode pool_first = mem_pool_state.free_list[0];
    std::vector<uint32_t> users;
    std::vector<std::pair<uint32_t, uint32_t>> granted;  // address, size
    for (uint32_t i = 0; i < 24; i++) {
        const uint32_t user = call(kHeapAlloc, 40 + 24 * (i % 5));
        ASSERT_NE(user, 0u) << i;
        for (const KernelCall& k : calls)
            if (k.code == 0x28 && !k.carry_after) granted.push_back({k.a_after[2], k.d_after[0]});
        users.push_back(user);
    }
    EXPECT_GE(granted.size(), 3u);
    for (uint32_t user : users) {
        const uint32_t end = user - 8 + cpu_read32(user - 4) * 8;
        EXPECT_TRUE(std::any_of(granted.begin(), granted.end(),
                                [&](auto g) { return user - 8 >= g.first + 8 && end <= g.first + g.second; }))
            << std::hex << user;
        expect_block(user, cpu_read32(user - 4));
    }
    // Freed in a shuffled order.
    size_t returned = 0;
    for (size_t i = 0; i < users.size(); i++) {
        call(kHeapFree, users[(i * 7) % users.size()]);
        for (const KernelCall& k : calls) returned += k.code == 0x29;
    }
    EXPECT_GE(returned, 1u);
    expect_heap({}, {}, sentinel());
    EXPECT_EQ(mem_pool_state.free_count, pool_ranges);
    EXPECT_EQ(mem_pool_state.free_list[0].start, pool_first.start);
    EXPECT_EQ(mem_pool_state.free_list[0].size, pool_first.size);
    EXPECT_EQ(errno_value(), kErrnoUnset);
}

}  // namespace
