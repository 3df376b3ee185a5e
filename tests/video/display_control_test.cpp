// The display control functions (status code 0x56) as a program calls them:
// table ids, lengths and lines, the read and write walks, links, the errors
// and the lines written for what is not implemented.
#include <chrono>
#include <string>

#include "video/video_fixture.h"

namespace {

// Each test drives the functions through dc, which hands a function number and its arguments to
// the call and returns an error and D0. The fixture wraps the create and single-cell read
// functions, so a test builds tables by id, changes them and reads the cells back through the same
// interface. Table ids come from shared pools, so a test that writes an id as a plain number
// depends on how many tables it created before. A fresh cell holds the no-op word while a cell
// outside a table reads as 0, and many checks rest on that difference.
constexpr uint32_t kNoOp = 0x10000000;

struct DisplayControlTest : VideoTest {
    uint32_t create_fct(int32_t length) { return dc(0, {0, length}).d0; }
    uint32_t create_lct(int32_t lines, int32_t full_resolution) { return dc(6, {0, lines, full_resolution}).d0; }
    // Function 27: every cell of the table, line by line; D0 is how many were copied.
    uint32_t read_all_cells(uint32_t lct) { return dc(27, {static_cast<int32_t>(lct), 0, 0, 0x7FFF, 8, kBuffer}).d0; }
    // An index outside the table gives 0 and no error, so a 0 here means there is no such entry,
    // while an entry not yet written gives kNoOp.
    uint32_t fct_entry(uint32_t fct, int32_t index) { return dc(3, {static_cast<int32_t>(fct), index}).d0; }
    uint32_t lct_cell(uint32_t lct, int32_t line, int32_t column) {
        return dc(9, {static_cast<int32_t>(lct), line, column}).d0;
    }
};

TEST_F(DisplayControlTest, FctIdsAreTheLowestFreeOnesAndAFullTableGives189) {
    for (uint32_t id = 1; id <= 31; id++) ASSERT_EQ(create_fct(2), id);
    const StatusResult full = dc(0, {0, 2});
    EXPECT_EQ(full.error, 189u);
    EXPECT_EQ(full.d0, path) << "D0 unchanged";
    // With all 31 ids taken, deleting 7 leaves it the one free id, so the next create has to
    // return it.
    EXPECT_EQ(dc(5, {7}).error, 0u);
    EXPECT_EQ(create_fct(2), 7u);
    // LCTs likewise, ids 1-63.
    for (uint32_t id = 1; id <= 63; id++) ASSERT_EQ(create_lct(1, 1), id);
    EXPECT_EQ(dc(6, {0, 1, 1}).error, 189u);
    EXPECT_EQ(dc(11, {40}).error, 0u);
    EXPECT_EQ(create_lct(1, 1), 40u);
}

TEST_F(DisplayControlTest, LctLinesFromTheCountAndTheResolutionFlag) {
    const struct {
        int32_t asked, full_resolution, lines;
    } cases[] = {
        {280, 0, 140}, {281, 0, 141}, {280, 1, 280}, {1, 0, 1}, {0, 1, 0},
        // A count that comes out negative makes an empty table.
        {-1, 0, 0}, {-5, 0, 0}, {-5, 1, 0}, {-32768, 1, 0},
    };
    // At half resolution the count is halved and rounded up: 281 gives (281 + 1) / 2 = 141 lines,
    // and 1 still gives a table of one line.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked << " lines, full resolution " << c.full_resolution);
        const uint32_t id = create_lct(c.asked, c.full_resolution);
        // Function 27 counts each stored line once even in a half resolution table, so 280 lines
        // asked give 140 * 8 = 1120 cells. Function 7 halves the caller's lines and would count
        // them twice.
        EXPECT_EQ(read_all_cells(id), static_cast<uint32_t>(8 * c.lines));
        dc(11, {static_cast<int32_t>(id)});
    }
}

TEST_F(DisplayControlTest, CellsOfAHalfResolutionTableTakeHalvedLines) {
    const uint32_t lct = create_lct(280, 0);
    const struct {
        int32_t line;
        bool written;
    } cases[] = {{279, true}, {-1, true}, {280, false}, {-2, false}};
    // Halving rounds towards zero: 279 becomes 139, the last line of 140, and -1 becomes 0. 280
    // becomes 140 and -2 becomes -1, both outside, so the write is dropped without an error and
    // the read gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The low 16 bits carry the caller's line, so a cell shows which write reached it; line -1
        // leaves 0xFFFF there.
        const uint32_t word = 0xC1000000u | static_cast<uint32_t>(c.line & 0xFFFF);
        EXPECT_EQ(dc(10, {static_cast<int32_t>(lct), c.line, 3, static_cast<int32_t>(word)}).error, 0u);
        EXPECT_EQ(lct_cell(lct, c.line, 3), c.written ? word : 0u);
    }
    EXPECT_EQ(lct_cell(lct, 278, 3), 0xC1000000u | 279) << "lines 278 and 279 are table line 139";
    EXPECT_EQ(lct_cell(lct, 0, 3), 0xC1000000u | 0xFFFF) << "line -1 halves to table line 0";
    // Columns outside 0-7 are skipped; reading takes the column as unsigned.
    EXPECT_EQ(dc(10, {static_cast<int32_t>(lct), 4, 8, 1}).error, 0u);
    EXPECT_EQ(dc(10, {static_cast<int32_t>(lct), 4, -1, 1}).error, 0u);
    EXPECT_EQ(lct_cell(lct, 4, -1), 0u);
    // Column 7 is where -1 would land if it were masked to three bits, and where 8 would land if
    // it were clamped, so the no-op still there shows that both writes were dropped.
    EXPECT_EQ(lct_cell(lct, 4, 7), kNoOp);
}

TEST_F(DisplayControlTest, FctEntriesInsideTheTableAreReadAndWritten) {
    const uint32_t fct = create_fct(4);
    EXPECT_EQ(fct_entry(fct, 0), kNoOp);
    EXPECT_EQ(dc(4, {static_cast<int32_t>(fct), 1, static_cast<int32_t>(0xC0000005u)}).error, 0u);
    EXPECT_EQ(fct_entry(fct, 1), 0xC0000005u);
    // Index 4 is the first one past a table of four entries. Reading it is not an error; D0 is 0.
    const StatusResult past_end = dc(3, {static_cast<int32_t>(fct), 4});
    EXPECT_EQ(past_end.error, 0u);
    EXPECT_EQ(past_end.d0, 0u);
    EXPECT_EQ(dc(4, {static_cast<int32_t>(fct), -1, 5}).error, 0u);
    // The same read through get-status.
    cpu.d[3] = static_cast<int32_t>(fct);
    cpu.d[4] = 1;
    EXPECT_EQ(call(true, 0x56, 3, {static_cast<int32_t>(fct), 1}).d0, 0xC0000005u);
}

TEST_F(DisplayControlTest, BlockWalksVisitOnlyIndexesInsideTheTable) {
    const uint32_t fct = create_fct(4);
    for (uint32_t i = 0; i < 12; i++) cpu_write32(kBuffer + 4 * i, 0xAA000000u | i);
    // Write from index -2, count 10: the buffer's longs 2-5 land in 0-3.
    EXPECT_EQ(dc(2, {static_cast<int32_t>(fct), -2, 10, 0, 0, kBuffer}).error, 0u);
    // The buffer position advances for skipped indexes too. The walk covers -2 to 7, so entry i
    // takes long i + 2, and entry 0 gets 0xAA000002.
    for (int32_t i = 0; i < 4; i++) EXPECT_EQ(fct_entry(fct, i), 0xAA000000u | static_cast<uint32_t>(i + 2));
    // Read from index 2, count 32767: only two longs are written.
    cpu_write32(kBuffer + 8, 0x5A5A5A5A);
    EXPECT_EQ(dc(1, {static_cast<int32_t>(fct), 2, 0x7FFF, 0, 0, kBuffer}).error, 0u);
    // Entry 2 was filled from long 2 + 2 = 4, and it comes first in the buffer because the walk
    // starts at that entry.
    EXPECT_EQ(cpu_read32(kBuffer), 0xAA000004u);
    EXPECT_EQ(cpu_read32(kBuffer + 4), 0xAA000005u);
    EXPECT_EQ(cpu_read32(kBuffer + 8), 0x5A5A5A5Au);
    // A negative length makes an empty table: nothing is read or written.
    const uint32_t empty = create_fct(-3);
    EXPECT_EQ(fct_entry(empty, 0), 0u);
    EXPECT_EQ(dc(1, {static_cast<int32_t>(empty), 0, 100, 0, 0, kBuffer}).error, 0u);
    // The long left by the previous read is still there, so the read of the empty table wrote
    // nothing at the start of the buffer.
    EXPECT_EQ(cpu_read32(kBuffer), 0xAA000004u);
}

TEST_F(DisplayControlTest, LctBlockReadKeepsTheCallersStrideAndCountsCopiedCells) {
    const uint32_t lct = create_lct(20, 1);
    for (int32_t line = 0; line < 20; line++)
        for (int32_t column = 0; column < 8; column++)
            dc(10, {static_cast<int32_t>(lct), line, column, line << 8 | column});
    cpu_fill_memory(kBuffer, 0xEE, 0x1000);
    // Lines 18-22, columns 0-9: two lines in range, eight columns each, 40 bytes a line.
    const StatusResult r = dc(7, {static_cast<int32_t>(lct), 18, 0, 5, 10, kBuffer});
    EXPECT_EQ(r.d0, 16u);
    EXPECT_EQ(cpu_read32(kBuffer + 7 * 4), static_cast<uint32_t>(18 << 8 | 7));
    EXPECT_EQ(cpu_read32(kBuffer + 8 * 4), 0xEEEEEEEEu) << "columns 8 and 9 do not exist";
    EXPECT_EQ(cpu_read32(kBuffer + 40), static_cast<uint32_t>(19 << 8 | 0));
    EXPECT_EQ(cpu_read32(kBuffer + 80), 0xEEEEEEEEu);
    // Writing walks the same cells from the buffer.
    for (uint32_t i = 0; i < 4; i++) cpu_write32(kBuffer + 4 * i, 0xD0000000u | i);
    EXPECT_EQ(dc(28, {static_cast<int32_t>(lct), 3, 6, 2, 2, kBuffer}).error, 0u);
    EXPECT_EQ(lct_cell(lct, 3, 6), 0xD0000000u);
    EXPECT_EQ(lct_cell(lct, 3, 7), 0xD0000001u);
    EXPECT_EQ(lct_cell(lct, 4, 6), 0xD0000002u);
}

TEST_F(DisplayControlTest, CallsWithTheLargestCountsCostNoMoreThanTheTable) {
    // A walk that stepped through every requested position would take 32767 * 32767, over a
    // thousand million steps, where the table has 8 * 32767 = 262136 cells. The time limit at the
    // end tells the two apart.
    const uint32_t lct = create_lct(32767, 1);
    const uint32_t half = create_lct(8, 0);
    const uint32_t fct = create_fct(32767);
    // The clock starts after the tables are created, so only the walks count towards the limit.
    const auto start = std::chrono::steady_clock::now();
    for (uint32_t function : {7u, 8u, 27u, 28u}) {
        const StatusResult r = dc(function, {static_cast<int32_t>(lct), -32768, -32768, 0x7FFF, 0x7FFF, kBuffer});
        EXPECT_EQ(r.error, 0u) << function;
        if (function == 7 || function == 27) {
            EXPECT_EQ(r.d0, 0u) << "the columns -32768..-2 hold no cell";
        }
        EXPECT_EQ(dc(function, {static_cast<int32_t>(lct), 0, 0, 0x7FFF, 0x7FFF, kBuffer}).error, 0u);
    }
    EXPECT_EQ(dc(7, {static_cast<int32_t>(lct), 0, 0, 0x7FFF, 0x7FFF, kBuffer}).d0, 8u * 32767);
    // A halved walk over a table of 4 lines takes lines -1 to 7: line -1
    // halves to table line 0.
    EXPECT_EQ(dc(7, {static_cast<int32_t>(half), -1000, 0, 0x7FFF, 8, kBuffer}).d0, 8u * 9);
    EXPECT_EQ(dc(7, {static_cast<int32_t>(half), -1, 0, 1, 8, kBuffer}).d0, 8u);
    // From -32768 a count of 32767 ends at index -2, so neither function reaches an entry.
    for (uint32_t function : {1u, 2u}) EXPECT_EQ(dc(function, {static_cast<int32_t>(fct), -32768, 0x7FFF, 0, 0, kBuffer}).error, 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(DisplayControlTest, LinksNameTheTargetTableAndItsHalvedLine) {
    // These take ids 1 to 5, which the cases below use as plain numbers; creating another table
    // before them would shift every id.
    for (int i = 0; i < 5; i++) create_lct(40, 1);
    const uint32_t half_source = create_lct(40, 0), half_target = create_lct(40, 0);  // 6, 7
    struct Case {
        const char* what;
        StatusArgs args;
        uint32_t error;
        uint32_t source, line;  // where column 7 is read back
        uint32_t word;
    } cases[] = {
        {"both full resolution", {2, 10, 5, 7}, 0, 2, 10, 0x20000000u | 5 << 12 | 7},
        {"halved source and target lines", {static_cast<int32_t>(half_source), 21, static_cast<int32_t>(half_target), 15},
         0, half_source, 20, 0x20000000u | half_target << 12 | 7},
        {"source line outside the table", {2, 40, 5, 7}, 0, 2, 39, kNoOp},
        // A target line that does not fit the link's 12 bits is not written:
        // it would change the target id and the opcode.
        {"negative target line", {3, 1, 5, -1}, 0, 3, 1, kNoOp},
        {"target line above 4095", {3, 2, 5, 4096}, 0, 3, 2, kNoOp},
        {"target not in use", {3, 3, 9, 0}, 188, 3, 3, kNoOp},
        {"source out of range", {64, 3, 2, 0}, 188, 3, 3, kNoOp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dc(13, c.args).error, c.error);
        EXPECT_EQ(lct_cell(c.source, static_cast<int32_t>(c.line), 7), c.word);
    }
}

TEST_F(DisplayControlTest, BadIdsGive188ExceptForDeletion) {
    const uint32_t fct = create_fct(4), lct = create_lct(4, 1);
    // The good tables are created before the others are deleted, otherwise they would take over
    // the freed ids that the test needs to stay unused.
    const uint32_t good_fct = create_fct(4), good_lct = create_lct(4, 1);
    dc(5, {static_cast<int32_t>(fct)});
    dc(11, {static_cast<int32_t>(lct)});
    const int32_t bad_fcts[] = {0, -1, 32, static_cast<int32_t>(fct)};
    const int32_t bad_lcts[] = {0, -1, 64, static_cast<int32_t>(lct)};
    for (int32_t id : bad_fcts) {
        for (uint32_t function : {1u, 2u, 3u, 4u, 12u}) {
            EXPECT_EQ(dc(function, {id, 0, 1, 0, 1, kBuffer}).error, 188u) << function << " " << id;
        }
        EXPECT_EQ(dc(5, {id}).error, 0u);
    }
    for (int32_t id : bad_lcts) {
        for (uint32_t function : {7u, 8u, 9u, 10u, 13u, 27u, 28u}) {
            EXPECT_EQ(dc(function, {id, 0, 0, 1, 1, kBuffer}).error, 188u) << function << " " << id;
        }
        EXPECT_EQ(dc(11, {id}).error, 0u);
        // The other id is valid here, so the 188 can come only from the LCT id under test.
        EXPECT_EQ(dc(12, {static_cast<int32_t>(good_fct), id, 0}).error, 188u) << "FCT linked to LCT " << id;
        EXPECT_EQ(dc(13, {static_cast<int32_t>(good_lct), 0, id, 0}).error, 188u) << "LCT linked to LCT " << id;
    }
}

TEST_F(DisplayControlTest, UnsupportedCallsAndFunctionsSayWhat) {
    struct Case {
        bool getstat;
        uint32_t code, function;
        uint32_t error;
        const char* line;
    } cases[] = {
        {true, 0x56, 4, 208, "UCM getstat 56 fn 4 not implemented"},
        {false, 0x57, 0, 208, "UCM setstat 57 fn 0 not implemented"},
        {false, 0x56, 20, 0, "DC function 14 not implemented (d3=1 d4=-2 d5=3 d6=4 d7=-5)"},
        {false, 0x56, 29, 0, "DC function 1d not implemented (d3=1 d4=-2 d5=3 d6=4 d7=-5)"},
        {false, 0x59, 0, 208, "PTR setstat 59 fn 0"},
        {false, 0x59, 5, 208, "PTR setstat 59 fn 5"},
        {true, 0x59, 1, 208, "PTR getstat 59 fn 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        capture();
        // The arguments are printed as signed 16-bit values: 0xFFFE shows as -2 and 0x10004 as 4.
        // Function numbers are printed in hexadecimal, so 20 shows as 14.
        const StatusResult r = call(c.getstat, c.code, c.function, {1, 0xFFFE, 3, 0x10004, -5});
        EXPECT_EQ(r.error, c.error);
        // The whole captured text is compared, so a second line written by the same call would
        // fail the case.
        EXPECT_EQ(captured(), std::string(c.line) + "\n");
    }
}

TEST_F(DisplayControlTest, TracesAtTraceLevel) {
    log_state.level = 2;
    capture();
    const uint32_t fct = create_fct(3);
    const uint32_t lct = create_lct(10, 0);
    captured();
    struct Case {
        uint32_t function;
        StatusArgs args;
        const char* line;
        uint32_t d0;  // ~0: not checked
    } cases[] = {
        {0, {1, 6, 0}, "DC_CrFCT plane 1 len 6 -> 2", 2},
        {6, {0, 11, 0}, "DC_CrLCT plane 0 lines 6 -> 2", 2},
        {12, {static_cast<int32_t>(fct), static_cast<int32_t>(lct), 9}, "DC_FLnk fct 1 -> lct 1 line 9", ~0u},
        {13, {static_cast<int32_t>(lct), 30, 2, 3}, "DC_LLnk lct 1 line 30 -> lct 2 line 3", ~0u},
        {14, {-3, 70000}, "DC_Exec -3 4464", ~0u},
        {15, {12}, "DC fn f (12) ignored", ~0u},
        {19, {-1}, "DC fn 13 (-1) ignored", 0},
    };
    // The order matters: the first two cases create the tables with id 2, and the LCT link names
    // one of them. The trace shows a new table's halved size, 11 lines giving 6, but a link's line
    // as the caller gave it. DC_Exec shows 70000 as 70000 - 65536 = 4464.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        capture();
        const StatusResult r = dc(c.function, c.args);
        EXPECT_EQ(r.error, 0u);
        EXPECT_NE(captured().find(std::string(c.line) + "\n"), std::string::npos) << log;
        if (c.d0 != ~0u) {
            EXPECT_EQ(r.d0, c.d0);
        }
    }
}

}  // namespace
