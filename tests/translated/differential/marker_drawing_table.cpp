// The marker screen's markers over the played picture: the row of markers
// from the played tree's coordinates, and the grid of marked cells with the
// position marker. The callees run as they are on the played tree and image
// table as read from the disc; the table watches their calls and checks
// the screen they draw on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/marker_screen_game.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace marker_drawing_table {
namespace {

using namespace marker_screen_game;
using call_watch::differs;

constexpr uint32_t kRow = 0x10b400, kGrid = 0x10b556;
constexpr int kNone = -1;

// The watched callees, numbered in this order.
enum Watched : uint32_t { kRelocateTable = 1, kResolveTree, kEntryNamed, kFindChild, kDrawImage };

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("relocate_offset_table"), catalogue::entry_of("resolve_entry_tree"),
         catalogue::entry_of("get_entry_named"), catalogue::entry_of("find_child_by_name"),
         catalogue::entry_of("draw_image_at_xy")},
        error);
}

// The watched calls but the tree's resolving (one call for each of its
// entries, all after the first made by the resolving itself).
std::vector<call_watch::Call> calls_but_resolving() {
    std::vector<call_watch::Call> some;
    for (const call_watch::Call& c : call_watch::calls())
        if (c.who != kResolveTree) some.push_back(c);
    return some;
}

// The image table relocated: +4 its entries, each image's address.
void expect_images_relocated() {
    EXPECT_EQ(cpu_read32(kImageBlock + 4), kImageBlock + 8);
    for (uint32_t k = 0; k < 4; k++) EXPECT_EQ(cpu_read32(kImageBlock + 8 + 4 * k), image_at(k)) << k;
}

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
            marker_machine(gen, 6);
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
            cpu_write16(kSpecialEntry, 2);
            call_watch::clear();
            call_state(0x11, 0x22);
            const Snapshot end = run_call(kRow, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> resolving = call_watch::calls_of(kResolveTree);
            ASSERT_EQ(resolving.size(), 6u) << "the group, its names and children tables, three children";
            EXPECT_EQ(resolving[0].d0, kTree);
            const std::vector<call_watch::Call> log = calls_but_resolving();
            ASSERT_GE(log.size(), 6u);
            EXPECT_EQ(differs(log[0], kRelocateTable, kImageBlock, log[0].d1), "");
            // get_entry_named looks its child up through find_child_by_name.
            EXPECT_EQ(differs(log[1], kEntryNamed, kTree, kCoordinatesName), "");
            EXPECT_EQ(differs(log[2], kFindChild, kTree, kCoordinatesName), "");
            EXPECT_EQ(differs(log[3], kFindChild, kTree, kCountName), "");
            EXPECT_EQ(differs(log[4], kEntryNamed, kTree, kSpecialName), "");
            EXPECT_EQ(differs(log[5], kFindChild, kTree, kSpecialName), "");
            size_t k = 6;
            std::vector<Drawing> drawn;
            for (int m = 1; m <= 6; m++) {
                if (r.images[m - 1] == kNone) continue;
                SCOPED_TRACE(m);
                ASSERT_LT(k, log.size());
                const int x = m == 6 ? -1 : m, y = m == 6 ? -2 : 2 * m;
                const uint32_t image = static_cast<uint32_t>(r.images[m - 1]);
                EXPECT_EQ(differs(log[k++], kDrawImage, static_cast<uint32_t>(16 * x + 72),
                                  static_cast<uint32_t>(10 * y + 60), {image_at(image), 0}),
                          "");
                drawn.push_back({16 * x + 72, 10 * y + 60, image});
            }
            EXPECT_EQ(k, log.size());
            EXPECT_TRUE(screen_now() == screen_with(drawn)) << "each marker's picture, nothing else";
            expect_images_relocated();
            EXPECT_EQ(cpu_read32(kTree) & 0x8000u, 0x8000u) << "the tree marked resolved";
            EXPECT_EQ(end.cpu.d[1], 0x22);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

// No markers: the table is still relocated and the tree resolved; nothing
// is drawn, and D0 is the last lookup's answer, the special marker's word.
void row_without_markers_draws_nothing() {
    in_both_modes([](bool interpreted) {
        Generator gen(4);
        marker_machine(gen, 0);
        cpu_write16(kProgress + 316, 1);
        call_watch::clear();
        call_state(0x11, 0x22);
        const Snapshot end = run_call(kRow, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(calls_but_resolving().size(), 6u);
        EXPECT_TRUE(call_watch::calls_of(kDrawImage).empty());
        EXPECT_TRUE(screen_now() == screen_with({}));
        expect_images_relocated();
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
            marker_machine(gen);
            for (uint32_t c = 0; c < 1056; c++) cpu_write8(kCells + c, 0);
            struct Cell {
                int k, j;
                uint8_t value;
            };
            const Cell cells[] = {{31, 32, 1}, {0, 0, 1}, {5, 5, 2}, {2, 1, 1}, {2, 7, 0xFF}};
            for (const Cell& c : cells) cpu_write8(kCells + 32 * c.j + c.k, c.value);
            put16(4844, static_cast<uint16_t>(p.column));
            put16(4846, static_cast<uint16_t>(p.row));
            call_watch::clear();
            call_state(0x11, 0x22);
            const Snapshot end = run_call(kGrid, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 5u);
            EXPECT_EQ(differs(log[0], kRelocateTable, kImageBlock, log[0].d1), "");
            EXPECT_EQ(differs(log[1], kDrawImage, 66, 58, {image_at(1), 0}), "");
            EXPECT_EQ(differs(log[2], kDrawImage, 82, 63, {image_at(1), 0}), "");
            EXPECT_EQ(differs(log[3], kDrawImage, 314, 218, {image_at(1), 0}), "");
            EXPECT_EQ(differs(log[4], kDrawImage, static_cast<uint32_t>(8 * p.column + 66),
                              static_cast<uint32_t>(5 * p.row + 58), {image_at(2), 0}),
                      "");
            EXPECT_TRUE(screen_now() == screen_with({{66, 58, 1}, {82, 63, 1}, {314, 218, 1},
                                                      {8 * p.column + 66, 5 * p.row + 58, 2}}));
            expect_images_relocated();
            EXPECT_EQ(end.cpu.d[1], 0x22);
        }
    });
}

// Random progress, flags and a few marked cells (the logs hold some 150
// calls), a handful of markers.
void state(const Routine&, const Round&, Generator& gen) {
    marker_machine(gen, gen.below(12));
    const uint16_t row = static_cast<uint16_t>(1 + gen.below(7));
    cpu_write16(kProgress + 316, row);
    cpu_write16(kProgress + 320, static_cast<uint16_t>(gen.below(8)));
    for (uint32_t w = 0; w < 16; w++) {
        cpu_write16(kProgress + 74 + 2 * w, static_cast<uint16_t>(gen.below(2)));
        cpu_write16(kProgress + 108 + 2 * w, static_cast<uint16_t>(gen.below(3)));
    }
    for (uint32_t b = 9568; b < 9824; b++) cpu_write8(g(b), static_cast<uint8_t>(gen.below(2)));
    for (uint32_t c = 0; c < 1056; c++) cpu_write8(kCells + c, static_cast<uint8_t>(gen.below(40) ? 0 : gen.below(3)));
    cpu_write16(kSpecialEntry, static_cast<uint16_t>(gen.below(8)));
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "marker_drawing",
        .compared = marker_machine_compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
