// The marker screen's markers over the played picture: the row of markers
// from the played tree's coordinates, and the grid of marked cells with the
// position marker. Every callee but mul32 is a stand-in that logs its
// arguments and answers from a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/marker_screen_game.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/sequence_standins.h"

namespace differential {
namespace marker_drawing_table {
namespace {

using namespace marker_screen_game;
namespace standins = sequence_standins;
using standins::Call;

constexpr uint32_t kRow = 0x10b400, kGrid = 0x10b556;
constexpr uint32_t kCoordinatesName = 0x10b87c, kCountName = 0x10b880, kSpecialName = 0x10b884;
constexpr int kNone = -1;

void flag(int row, int marker, uint8_t value) { cpu_write8(g(9568 + 32 * row + marker), value); }

// Row 2 with six markers at (m, 2m) (the sixth at (-1, -2)), the current
// one 3, the special one 2; markers 1, 2, 3 and 5 flagged. The current
// marker shows image 2 even when flagged, the special one image 3 only
// while P+74's entry of the row allows it, a flagged one image 1, an
// unflagged one image 0 only while P+108's entry of the row is 1. A
// marker (X, Y) is drawn at (16 X + 72, 10 Y + 60), in copy mode.
void row_shows_each_marker_as_it_stands() {
    struct Row {
        uint16_t special_allowed, unflagged_shown;
        int images[6];
    };
    const Row rows[] = {{1, 1, {1, 3, 2, 0, 1, 0}},
                        {0, 0, {1, 1, 2, kNone, 1, kNone}},
                        {0x8000, 2, {1, 3, 2, kNone, 1, kNone}}};
    in_both_modes([&](bool interpreted) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.special_allowed * 16 + r.unflagged_shown);
            Generator gen(3);
            marker_game(gen);
            cpu_write16(kProgress + 316, 2);
            cpu_write16(kProgress + 320, 3);
            cpu_write16(kProgress + 74 + 2, r.special_allowed);
            cpu_write16(kProgress + 108 + 2, r.unflagged_shown);
            cpu_write16(kProgress + 74, 0);  // the neighbouring rows' entries
            cpu_write16(kProgress + 74 + 4, 0);
            cpu_write16(kProgress + 108, 1);
            for (int m = 1; m <= 6; m++) flag(2, m, 0);
            for (const int m : {1, 2, 3, 5}) flag(2, m, 1);
            flag(1, 4, 1);  // another row's flags do not count
            for (int m = 1; m <= 6; m++) {
                const int x = m == 6 ? -1 : m, y = m == 6 ? -2 : 2 * m;
                cpu_write16(kCoordinates + 4 * (m - 1), static_cast<uint16_t>(x));
                cpu_write16(kCoordinates + 4 * (m - 1) + 2, static_cast<uint16_t>(y));
            }
            cpu_write32(kCountEntry + 8, 6);
            cpu_write16(kSpecialEntry, 2);
            standins::reset({kImageBlock, 0, kCoordinates, kCountEntry, kSpecialEntry});
            call_state(0x11, 0x22);
            const Snapshot end = run_call(kRow, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_GE(log.size(), 5u);
            EXPECT_EQ(call_differs(log[0], standins::kRelocateTable, kImageBlock, log[0].d1), "");
            EXPECT_EQ(call_differs(log[1], standins::kResolveTree, kTree, log[1].d1), "");
            EXPECT_EQ(call_differs(log[2], standins::kEntryNamed, kTree, kCoordinatesName), "");
            EXPECT_EQ(call_differs(log[3], standins::kFindChild, kTree, kCountName), "");
            EXPECT_EQ(call_differs(log[4], standins::kEntryNamed, kTree, kSpecialName), "");
            size_t k = 5;
            for (int m = 1; m <= 6; m++) {
                if (r.images[m - 1] == kNone) continue;
                SCOPED_TRACE(m);
                ASSERT_LT(k, log.size());
                const int x = m == 6 ? -1 : m, y = m == 6 ? -2 : 2 * m;
                EXPECT_EQ(call_differs(log[k++], standins::kDrawImage, static_cast<uint32_t>(16 * x + 72),
                                       static_cast<uint32_t>(10 * y + 60),
                                       {image(static_cast<uint32_t>(r.images[m - 1])), 0}),
                          "");
            }
            EXPECT_EQ(k, log.size());
            EXPECT_EQ(end.cpu.d[1], 0x22);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

// No markers: the table is still relocated and the tree resolved; nothing
// is drawn, and D0 is the last lookup's answer.
void row_without_markers_draws_nothing() {
    in_both_modes([](bool interpreted) {
        Generator gen(4);
        marker_game(gen);
        cpu_write16(kProgress + 316, 1);
        cpu_write32(kCountEntry + 8, 0);
        standins::reset({kImageBlock, 0, kCoordinates, kCountEntry, kSpecialEntry});
        call_state(0x11, 0x22);
        const Snapshot end = run_call(kRow, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(standins::calls().size(), 5u);
        EXPECT_EQ(end.cpu.d[0], static_cast<int32_t>(kSpecialEntry));
    });
}

// The grid: each cell whose byte is exactly 1, columns outer and rows
// inner, at (8 k + 66, 5 j + 58) with image 1; then the position marker
// with image 2 over them, wherever it lies.
void grid_draws_the_marked_cells() {
    struct Position {
        int16_t column, row;
    };
    const Position positions[] = {{3, 4}, {-1, 40}};
    in_both_modes([&](bool interpreted) {
        for (const Position& p : positions) {
            SCOPED_TRACE(p.column);
            Generator gen(5);
            marker_game(gen);
            for (uint32_t c = 0; c < 1056; c++) cpu_write8(kCells + c, 0);
            struct Cell {
                int k, j;
                uint8_t value;
            };
            const Cell cells[] = {{31, 32, 1}, {0, 0, 1}, {5, 5, 2}, {2, 1, 1}, {2, 7, 0xFF}};
            for (const Cell& c : cells) cpu_write8(kCells + 32 * c.j + c.k, c.value);
            put16(4844, static_cast<uint16_t>(p.column));
            put16(4846, static_cast<uint16_t>(p.row));
            standins::reset({kImageBlock, 0, 0, 0, 0x66});
            call_state(0x11, 0x22);
            const Snapshot end = run_call(kGrid, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(call_differs(log[0], standins::kRelocateTable, kImageBlock, log[0].d1), "");
            EXPECT_EQ(call_differs(log[1], standins::kDrawImage, 66, 58, {image(1), 0}), "");
            EXPECT_EQ(call_differs(log[2], standins::kDrawImage, 82, 63, {image(1), 0}), "");
            EXPECT_EQ(call_differs(log[3], standins::kDrawImage, 314, 218, {image(1), 0}), "");
            EXPECT_EQ(call_differs(log[4], standins::kDrawImage, static_cast<uint32_t>(8 * p.column + 66),
                                   static_cast<uint32_t>(5 * p.row + 58), {image(2), 0}),
                      "");
            EXPECT_EQ(end.cpu.d[0], 0x66);
            EXPECT_EQ(end.cpu.d[1], 0x22);
        }
    });
}

// Random progress, flags and a few marked cells (the logs hold some 150
// calls), a handful of markers.
void state(const Routine&, const Round&, Generator& gen) {
    marker_game(gen);
    const uint16_t row = static_cast<uint16_t>(1 + gen.below(7));
    cpu_write16(kProgress + 316, row);
    cpu_write16(kProgress + 320, static_cast<uint16_t>(gen.below(8)));
    for (uint32_t w = 0; w < 16; w++) {
        cpu_write16(kProgress + 74 + 2 * w, static_cast<uint16_t>(gen.below(2)));
        cpu_write16(kProgress + 108 + 2 * w, static_cast<uint16_t>(gen.below(3)));
    }
    for (uint32_t b = 9568; b < 9824; b++) cpu_write8(g(b), static_cast<uint8_t>(gen.below(2)));
    for (uint32_t c = 0; c < 1056; c++) cpu_write8(kCells + c, static_cast<uint8_t>(gen.below(40) ? 0 : gen.below(3)));
    cpu_write32(kCountEntry + 8, gen.below(12));
    cpu_write16(kSpecialEntry, static_cast<uint16_t>(gen.below(8)));
    standins::reset({kImageBlock, 0, kCoordinates, kCountEntry, kSpecialEntry});
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "marker_drawing",
        .compared = marker_compared(),
        .ready = install,
        .state = state,
        .routines = {{"draw_marker_row_10b400", kRow}, {"draw_cell_grid_10b556", kGrid}},
        .rounds = 9,
        .sweep_rounds = 2,
        .deadline_window = 2000,
        .sweep_points = 300,
        .fatal_is_a_fault = true,
        .cases = {{"RowShowsEachMarkerAsItStands", row_shows_each_marker_as_it_stands},
                  {"RowWithoutMarkersDrawsNothing", row_without_markers_draws_nothing},
                  {"GridDrawsTheMarkedCells", grid_draws_the_marked_cells}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace marker_drawing_table
}  // namespace differential
