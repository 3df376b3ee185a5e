// The display library's line-slot routines: the band that covers a line and
// the runs of LCT columns in a column map, their stated results in both
// modes and random tables and maps against the interpreter.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace column_maps_table {
namespace {

constexpr uint32_t kA6 = kModuleA6;
constexpr uint32_t kErrnoCell = kA6 - 0x7ff4;
constexpr uint32_t kFindBand = 0x11956a, kAllocColumns = 0x1195d8, kFreeColumns = 0x1196b0,
                   kClearColumns = 0x119702, kColumnMask = 0x119768;
constexpr uint32_t kTable = 0x23000;    // BandTable: +0 the first record, +80 the count
constexpr uint32_t kRecords = 0x23100;  // BandRecords, 38 bytes apart
constexpr uint32_t kMap = 0x23400;      // ColumnMap: +6 full resolution, +16 the bytes
constexpr uint32_t kBytes = 0x23600;

// The first range takes in the errno cell at kA6 - 0x7ff4. The last runs unbroken from the table
// over the records and the map to 0x200 column bytes, so a stray write between them shows up as
// well.
const std::vector<MemoryRange> kCompared = {
    {kA6 - 0x8000, kA6 - 0x7f00},
    {kStackTop - 0x200, kStackTop},
    {kTable, kBytes + 0x200},
};

// The mode of call(): translated, or everything on the interpreter.
bool interpreted = false;

// Lays down what the cases and state() build on. The table's pointer to its records and the map's
// pointer to its bytes are written here alone; the others only change counts, bands, the
// resolution flag and the column bytes.
bool ready(std::string&) {
    cpu.a[6] = kA6;
    cpu.a[7] = kStackTop;
    cpu.deadline = INT64_MAX;
    cpu_fill_memory(kTable, 0, kBytes + 0x200 - kTable);
    cpu_write32(kTable, kRecords);
    cpu_write32(kMap + 16, kBytes);
    return true;
}

// A call through the differential runs: D0, D1 and stacked longs (removed
// again afterwards); D0 comes back. A fatal stop fails the test.
uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    // The file-wide flag picks the mode, so a case body makes the same call in both.
    return call_in_place(entry, interpreted, d0, d1, stack);
}
uint32_t errno_value() { return cpu_read32(kErrnoCell); }

// Hands the shared helper the flag that call() reads, so a body takes no argument.
template <class Body>
void in_both_modes(Body body) {
    differential::in_both_modes(interpreted, body);
}

// Band i: lines first .. first + n - 1.
void put_band(int i, int16_t first, int16_t n, uint32_t marker = 0) {
    // Record 1, for example, lies at 0x23100 + 38 = 0x23126. A marker of 0xFFFFFFFF at +4 ends the
    // list at that record, whatever lines it names.
    const uint32_t rec = kRecords + 38 * static_cast<uint32_t>(i);
    cpu_write32(rec + 4, marker);
    cpu_write16(rec + 28, static_cast<uint16_t>(first));
    cpu_write16(rec + 30, static_cast<uint16_t>(n));
}

// The mask is width one-bits shifted up by the column and cut to a byte: column 2, width 3 gives 7
// << 2 = 0x1C. Column 6, width 3 gives 0x1C0, of which 0xC0 remains, and column 8 leaves nothing.
void MaskIsWidthBitsFromTheColumn() {
    in_both_modes([&] {
        struct Case {
            uint32_t column, width, mask;
        };
        const Case cases[] = {{2, 3, 0x1C}, {0, 8, 0xFF}, {6, 3, 0xC0}, {0, 0, 0}, {5, 0, 0}, {7, 1, 0x80}, {8, 1, 0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.column * 100 + c.width);
            EXPECT_EQ(call(kColumnMask, c.column, c.width), c.mask);
            // D1 comes back with the mask in its low byte and the upper 24 bits set, such as
            // 0xFFFFFF1C for 0x1C.
            EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0xFFFFFF00u + c.mask);
        }
    });
}

// A band covers its first line up to, but not including, first + n: here 10 to 29 and 30 to 79.
// The lines tried sit on both sides of these edges.
void BandIsTheFirstThatCoversTheLine() {
    in_both_modes([&] {
        put_band(0, 10, 20);
        put_band(1, 30, 50);
        put_band(2, 0, 0, 0xFFFFFFFF);
        // The count reaches past the two real bands, so a search that misses both comes to the
        // marker on record 2 before the count runs out.
        cpu_write16(kTable + 80, 5);
        struct Case {
            int32_t line;
            uint32_t band;  // 0: none
        };
        const Case cases[] = {{10, kRecords}, {29, kRecords}, {30, kRecords + 38}, {79, kRecords + 38},
                              {80, 0},        {9, 0},          {-1, 0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.line);
            // Cleared for each line, because a hit must leave errno at 0 and only a miss sets
            // 0x2B01.
            cpu_write32(kErrnoCell, 0);
            EXPECT_EQ(call(kFindBand, kTable, static_cast<uint32_t>(c.line)), c.band);
            EXPECT_EQ(errno_value(), c.band ? 0u : 0x2B01u);
        }
        // The count stops the search before the second band.
        cpu_write16(kTable + 80, 1);
        EXPECT_EQ(call(kFindBand, kTable, 40), 0u);
        // A count of 0, or the end marker on the first record: no line is covered.
        cpu_write16(kTable + 80, 0);
        EXPECT_EQ(call(kFindBand, kTable, 15), 0u);
        cpu_write16(kTable + 80, 5);
        put_band(0, 10, 20, 0xFFFFFFFF);
        EXPECT_EQ(call(kFindBand, kTable, 15), 0u);
        EXPECT_EQ(errno_value(), 0x2B01u);
        // A null table has its own error, 0x2A01, distinct from the 0x2B01 of an uncovered line.
        EXPECT_EQ(call(kFindBand, 0, 15), 0u);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

// The result is the lowest column where width adjacent bits are clear in the bytes of all the
// lines, and those bits are then set. Bytes 0x03 and 0x04 together occupy columns 0 to 2, so width
// 1 gets column 3 and adds 0x08 to both. With 0x05, column 1 is free but too narrow for width 2,
// so the run starts at 3 and adds 0x18.
void ColumnsAreTakenWhereFreeOnEveryLine() {
    in_both_modes([&] {
        struct Case {
            const char* name;
            uint8_t full;
            uint32_t first, count, width;
            std::string before, after;
            uint32_t result;
        };
        const Case cases[] = {
            {"width 1 over 0x03, 0x04", 1, 2, 2, 1, std::string("\0\0\x03\x04\0", 5), std::string("\0\0\x0b\x0c\0", 5), 3},
            {"width 2 over 0x05, 0x00", 1, 0, 2, 2, std::string("\x05\0\0", 3), std::string("\x1d\x18\0", 3), 3},
            {"no run of 3", 1, 0, 1, 3, std::string("\x5b\0", 2), std::string("\x5b\0", 2), 0xFFFFFFFF},
            {"half resolution: line 3, 4 lines on bytes 1-3", 0, 3, 4, 1, std::string("\0\x01\x02\x04\0", 5),
             std::string("\0\x09\x0a\x0c\0", 5), 3},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            cpu_fill_memory(kBytes, 0, 16);
            cpu_copy_to_memory(kBytes, c.before.data(), static_cast<uint32_t>(c.before.size()));
            cpu_write8(kMap + 6, c.full);
            cpu_write32(kErrnoCell, 0);
            EXPECT_EQ(call(kAllocColumns, kMap, c.first, {c.count, c.width}), c.result);
            std::string now(c.after.size(), '\0');
            cpu_copy_from_memory(now.data(), kBytes, static_cast<uint32_t>(now.size()));
            EXPECT_TRUE(now == c.after);
            EXPECT_EQ(errno_value(), c.result == 0xFFFFFFFF ? 0x2B35u : 0u);
        }
        EXPECT_EQ(call(kAllocColumns, 0, 1, {1, 1}), 0xFFFFFFFFu);
        EXPECT_EQ(errno_value(), 0x2A01u);
    });
}

// Freeing takes column, count and width on the stack, while clearing takes a count and a ready
// mask.
void FreeingClearsExactlyTheColumns() {
    in_both_modes([&] {
        cpu_fill_memory(kBytes, 0xFF, 8);
        cpu_write8(kMap + 6, 1);
        EXPECT_EQ(call(kFreeColumns, kMap, 2, {5, 1, 1}), 0u);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0xFFFFFFFFu);
        // Column 5 is bit 0x20, so byte 2 goes from 0xFF to 0xDF; memory reads big-endian, which
        // puts it third in the long.
        EXPECT_EQ(cpu_read32(kBytes), 0xFFFFDFFFu);
        // Half resolution: line 3 and 4 lines clear bytes 1, 2 and 3.
        cpu_fill_memory(kBytes, 0xFF, 8);
        cpu_write8(kMap + 6, 0);
        EXPECT_EQ(call(kClearColumns, kMap, 3, {4, 0x81}), 0u);
        // Mask 0x81 turns 0xFF into 0x7E in bytes 1 to 3; bytes 0 and 4, on either side, must keep
        // 0xFF.
        EXPECT_EQ(cpu_read32(kBytes), 0xFF7E7E7Eu);
        EXPECT_EQ(cpu_read8(kBytes + 4), 0xFFu);
        // One argument list serves both routines; the third long is surplus for the clearing one.
        for (uint32_t entry : {kFreeColumns, kClearColumns}) {
            cpu_write32(kErrnoCell, 0);
            EXPECT_EQ(call(entry, 0, 3, {1, 1, 1}), 0xFFFFFFFFu);
            EXPECT_EQ(errno_value(), 0x2A01u);
        }
    });
}

// ---- Against the interpreter --------------------------------------------------

const Routine kRoutines[] = {
    {"video_lib_find_band", kFindBand},         {"video_lib_alloc_columns", kAllocColumns},
    {"video_lib_free_columns", kFreeColumns},   {"video_lib_clear_columns", kClearColumns},
    {"video_lib_column_mask", kColumnMask},
};

// Random bands and maps; lines, counts and widths mostly in range.
void state(const Routine& routine, const Round&, Generator& g) {
    const int bands = static_cast<int>(g.below(6));
    // Usually the count equals the number of bands before the marker; otherwise it may stop the
    // search early or let it run into the marker.
    cpu_write16(kTable + 80, static_cast<uint16_t>(g.below(4) ? bands : g.below(8)));
    int16_t first = static_cast<int16_t>(g.below(40));
    for (int i = 0; i < 8; i++) {
        const int16_t n = static_cast<int16_t>(g.below(60));
        // Clearing the low bit keeps a random marker from being 0xFFFFFFFF by chance.
        put_band(i, first, n, i == bands ? 0xFFFFFFFF : g.any() & ~1u);
        // Bands mostly adjoin; a gap of 4 lines now and then leaves lines that no band covers.
        first = static_cast<int16_t>(first + n + (g.below(3) ? 0 : 4));
    }
    cpu_write8(kMap + 6, static_cast<uint8_t>(g.below(2)));
    // ANDing three random values sets each bit about one time in eight, so free runs are common
    // but not certain.
    for (uint32_t i = 0; i < 0x100; i++) cpu_write8(kBytes + i, static_cast<uint8_t>(g.any() & g.any() & g.any()));
    cpu_write32(kErrnoCell, g.any());
    const uint32_t line = g.below(5) ? g.below(200) : g.any();
    uint32_t count = g.below(5) ? 1 + g.below(8) : g.below(2);
    if (routine.entry == kAllocColumns && g.below(10) == 0) count = static_cast<uint32_t>(-3);  // no byte
    const uint32_t column = g.below(5) ? g.below(8) : g.below(70);
    const uint32_t width = g.below(5) ? 1 + g.below(3) : g.below(12);
    switch (routine.entry) {
        case kFindBand:
            cpu.d[0] = static_cast<int32_t>(g.below(8) ? kTable : 0);
            cpu.d[1] = static_cast<int32_t>(line);
            break;
        case kColumnMask:
            cpu.d[0] = static_cast<int32_t>(column);
            cpu.d[1] = static_cast<int32_t>(width);
            break;
        default: {
            cpu.d[0] = static_cast<int32_t>(g.below(8) ? kMap : 0);
            // Below 0x1F0, even 8 lines at full resolution end by byte 0x1F6, inside the 0x200
            // bytes compared.
            cpu.d[1] = static_cast<int32_t>(g.below(5) ? g.below(200) : g.below(0x1F0));
            if (routine.entry == kFreeColumns) {
                // Pushed in reverse, so that the column ends up on top, in the order call() is
                // given them: column, count, width.
                g.push(width);
                g.push(count);
                g.push(column);
            } else {
                g.push(routine.entry == kClearColumns ? g.any() & 0xFF : width);
                g.push(count);
            }
        }
    }
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "column_maps",
        .compared = kCompared,
        .ready = ready,
        .state = state,
        .routines = {std::begin(kRoutines), std::end(kRoutines)},
        .rounds = 30,
        .sweep_rounds = 4,
        .deadline_window = 150,
        .cases = {{"MaskIsWidthBitsFromTheColumn", MaskIsWidthBitsFromTheColumn},
                  {"BandIsTheFirstThatCoversTheLine", BandIsTheFirstThatCoversTheLine},
                  {"ColumnsAreTakenWhereFreeOnEveryLine", ColumnsAreTakenWhereFreeOnEveryLine},
                  {"FreeingClearsExactlyTheColumns", FreeingClearsExactlyTheColumns}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace column_maps_table
}  // namespace differential
