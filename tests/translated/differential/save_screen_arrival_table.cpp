// The arrival of the saved-game screen's data: plane A's picture and the
// palette, the entry trees' boxes, glyphs and sounds, the store, the slot
// selected again and plane B's fade-out. Everything runs as it is: the
// record's trees are resolved in place from their stored form, the boxes
// and areas set up, the store's names drawn into the screen's picture; the
// callees are watched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/save_screen_fixture.h"
#include "tests/translated/differential/save_screen_services.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace save_screen_arrival_table {
namespace {

using namespace save_screen;
using call_watch::Call;

// The record's two trees as the disc holds them (links as offsets), the
// palette table, and what the trees name.
constexpr uint32_t kTree = 0x00660000, kSoundTree = 0x00670000, kColours = 0x00680000;
constexpr uint32_t kTreesEnd = kTree + 0x400, kSoundTreeEnd = kSoundTree + 0x100;
constexpr uint32_t kCountOnly = 0x00661000;  // what the count entries refer to (never read)
constexpr uint32_t kButtons = 4, kAreasNamed = 3;

constexpr uint32_t kWatched[] = {catalogue::entry_of("load_palette_entries"),
                                 catalogue::entry_of("get_entry_named"),
                                 catalogue::entry_of("find_child_by_name"),
                                 catalogue::entry_of("init_button_table"),
                                 catalogue::entry_of("pick_flag_value"),
                                 catalogue::entry_of("init_area_table"),
                                 catalogue::entry_of("open_or_create_saved_game_store"),
                                 catalogue::entry_of("draw_glyph_string"),
                                 catalogue::entry_of("start_plane_fade")};
enum Watched : uint32_t {
    kLoadPalette = 1,
    kEntryNamed,
    kFindChild,
    kButtonTable,
    kPickFlag,
    kAreaTable,
    kOpenStore,
    kDrawText,
    kPlaneFade,
};

bool ready(std::string& error) {
    return services_ready(kWatched, error);
}

struct Child {
    const char* name;
    uint32_t count, target;
};

// A group of references in stored form at `at`: the group, its names
// table and children table (each table's base is itself), their element
// arrays, the children, then the names.
void put_tree(uint32_t at, const std::vector<Child>& children) {
    const uint32_t n = static_cast<uint32_t>(children.size());
    const uint32_t names = at + 20, table = at + 40, name_elements = at + 60, child_elements = name_elements + 4 * n;
    const uint32_t first_child = child_elements + 4 * n, strings = first_child + 20 * n;
    auto entry = [](uint32_t e, uint32_t kind, uint32_t count, uint32_t f12, uint32_t f16) {
        cpu_write32(e, kind);
        cpu_write32(e + 4, 0);
        cpu_write32(e + 8, count);
        cpu_write32(e + 12, f12);
        cpu_write32(e + 16, f16);
    };
    entry(at, 0, n, names - at, table - at);
    entry(names, 2, n, name_elements - names, 0);
    entry(table, 2, n, child_elements - table, 0);
    uint32_t text = strings;
    for (uint32_t k = 0; k < n; k++) {
        const uint32_t child = first_child + 20 * k;
        entry(child, 1, children[k].count, 0, children[k].target - child);
        cpu_write32(child_elements + 4 * k, child - table);
        cpu_write32(name_elements + 4 * k, text - names);
        Generator::put(text, children[k].name);
        text += static_cast<uint32_t>(std::string(children[k].name).size()) + 1;
    }
}

void put_trees() {
    cpu_write32(r(0), kColours);
    cpu_write32(r(12), kTree);
    cpu_write32(r(894), kSoundTree);
    cpu_write32(r(32), kScreenPixels);  // the screen's picture: the pixels of its +28 area
    put_tree(kTree, {{"btn", 0, kBoxes},
                     {"nbt", kButtons, kCountOnly},
                     {"areas", 0, kAreas},
                     {"narea", kAreasNamed, kCountOnly},
                     {"font", 0, kGlyphs}});
    put_tree(kSoundTree, {{"sounds", 0, kSoundTable}});
    // The box records' links by index (-1: none), the areas' entry runs:
    // each run of 10-byte entries ends with one whose bit 6 is set.
    for (uint32_t b = 0; b < kButtons; b++) {
        cpu_write32(box(b) + 18, b + 1 < kButtons ? b + 1 : 0xFFFFFFFF);
        cpu_write32(box(b) + 22, 0xFFFFFFFF);
    }
    for (uint32_t a = 0; a < kAreasNamed; a++) {
        cpu_write32(area(a) + 18, a + 1 < kAreasNamed ? a + 1 : 0xFFFFFFFF);
        cpu_write32(area(a) + 22, 0xFFFFFFFF);
    }
    for (uint32_t e = 0; e < 6; e++) cpu_write8(data(0xFBC) + 10 * e, e % 2 ? 0x40 : 0);
}

// The slot shown last is selected again; 0xFFFF (none yet) gives slot 0,
// written to the record and data+0xFEE before the selection.
void the_last_slot_is_selected_again() {
    struct Shown {
        uint16_t last, selected;
    };
    const Shown shown[] = {{0xFFFF, 0}, {2, 2}, {1, 1}, {0, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Shown& s : shown) {
            SCOPED_TRACE(s.last);
            Generator gen(181);
            live_screen(gen);
            put_trees();
            put_store_names({"ANNA", "BO", "CY"});
            cpu_write16(data(0xFEE), s.last);
            cpu_write16(g(5012), 1);
            const Snapshot end = run(kArrival, 0xFB100003, kRecord, interpreted);
            ASSERT_EQ(end.fatal, "");
            const std::vector<Call> log = call_watch::calls();
            // The lookups by name find their child first (get_entry_named
            // asks find_child_by_name).
            const std::vector<uint32_t> order = {kLoadPalette, kEntryNamed, kFindChild, kFindChild, kButtonTable,
                                                 kPickFlag,    kPickFlag,   kEntryNamed, kFindChild, kFindChild,
                                                 kAreaTable,   kEntryNamed, kFindChild, kEntryNamed, kFindChild,
                                                 kOpenStore,   kDrawText,   kDrawText,  kDrawText,   kDrawText,
                                                 kPlaneFade};
            ASSERT_EQ(log.size(), order.size());
            for (size_t k = 0; k < order.size(); k++) EXPECT_EQ(log[k].who, order[k]) << k;
            const uint32_t fct_a = cpu_read32(g(16 + 8 * cpu_read16(g(12))));
            const uint32_t fct_b = cpu_read32(g(32 + 8 * cpu_read16(g(14))));
            EXPECT_EQ(call_watch::differs(log[0], kLoadPalette, kVideoPath, fct_a, {fct_b, 0, 256, kColours + 4}), "");
            EXPECT_EQ(call_watch::differs(log[1], kEntryNamed, kTree, 0x10dc4b), "");
            EXPECT_EQ(call_watch::differs(log[3], kFindChild, kTree, 0x10dc4f), "");
            EXPECT_EQ(call_watch::differs(log[4], kButtonTable, kBoxes, 0, {r(68), r(28), kButtons}), "");
            EXPECT_EQ(call_watch::differs(log[5], kPickFlag, kBoxes, 12, {data(0xF6C), kButtons}), "");
            EXPECT_EQ(call_watch::differs(log[6], kPickFlag, kBoxes, 304, {data(0xF94), kButtons}), "");
            EXPECT_EQ(call_watch::differs(log[7], kEntryNamed, kTree, 0x10dc53), "");
            EXPECT_EQ(call_watch::differs(log[9], kFindChild, kTree, 0x10dc59), "");
            EXPECT_EQ(call_watch::differs(log[10], kAreaTable, kAreas, data(0xFBC), {kAreasNamed}), "");
            EXPECT_EQ(call_watch::differs(log[11], kEntryNamed, kTree, 0x10dc5f), "");
            EXPECT_EQ(call_watch::differs(log[13], kEntryNamed, kSoundTree, 0x10dc64), "");
            EXPECT_EQ(call_watch::differs(log[19], kDrawText, log[19].d0, 82, {52u + 22 * s.selected}), "");
            EXPECT_EQ(call_watch::differs(log[20], kPlaneFade, g(122), 63, {0, kDrawScreen, kRecord, 2, 6}), "");
            EXPECT_EQ(cpu_read32(g(86)), kScreenPixels) << "plane A shows the screen's picture";
            EXPECT_EQ(cpu_read32(data(0x48)), kRecord);
            EXPECT_EQ(cpu_read16(g(5012)), 0);
            EXPECT_EQ(cpu_read32(r(16)), kGlyphs);
            EXPECT_EQ(cpu_read32(r(20)), kBoxes);
            EXPECT_EQ(cpu_read32(r(24)), kAreas);
            EXPECT_EQ(cpu_read32(r(898)), kSoundTable);
            EXPECT_EQ(cpu_read32(data(0x12DA)), kImageCopy);
            EXPECT_EQ(cpu_read16(r(186)), s.selected);
            EXPECT_EQ(cpu_read16(data(0xFEE)), s.selected);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
            EXPECT_EQ(end.cpu.a[3], 0xA00030u);
            // Both trees resolved; the boxes linked by address, the last
            // one marked; each area given its run of entries.
            EXPECT_EQ(cpu_read32(kTree) & 0x8000, 0x8000u);
            EXPECT_EQ(cpu_read32(kSoundTree) & 0x8000, 0x8000u);
            for (uint32_t b = 0; b < kButtons; b++) {
                EXPECT_EQ(cpu_read32(box(b) + 18), b + 1 < kButtons ? box(b + 1) : 0u) << b;
                EXPECT_EQ(cpu_read32(box(b) + 110), r(68)) << b;
                EXPECT_EQ(cpu_read32(box(b) + 114), r(28)) << b;
            }
            EXPECT_EQ(cpu_read8(box(kButtons - 1)) & 0x08, 0x08);
            for (uint32_t a = 0; a < kAreasNamed; a++)
                EXPECT_EQ(cpu_read32(area(a) + 26), data(0xFBC) + 20 * a) << a;
            // The store's names and the marker on the selected slot's line,
            // plane B fading out by 6 a field.
            const char* names[] = {"ANNA", "BO", "CY"};
            for (uint32_t k = 0; k < 3; k++) EXPECT_EQ(text_at(names[k], 94, 52 + 22 * k), "") << k;
            EXPECT_EQ(glyph_at('[', 82, 52 + 22 * s.selected), "");
            EXPECT_EQ(cpu_read16(g(122) + 18), 63);
            EXPECT_EQ(cpu_read16(g(122) + 34), 6);
            EXPECT_EQ(cpu_read32(node(0)), kFadeStepDown);
        }
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    live_screen(gen);
    put_trees();
    cpu_write16(data(0xFEE), static_cast<uint16_t>(gen.below(2) ? 0xFFFF : gen.below(3)));
    if (gen.below(3) == 0) cpu_write32(kDisk, 0);
}

// D0 a tag, D1 the record: the handler is posted with nothing else.
void tag_and_the_record(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(kRecord);
}

// The trees, which the arrival resolves in place.
std::vector<MemoryRange> with_trees(std::vector<MemoryRange> ranges) {
    ranges.push_back({kTree, kTreesEnd});
    ranges.push_back({kSoundTree, kSoundTreeEnd});
    return ranges;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "save_screen_arrival",
        .compared = with_trees(live_compared()),
        .kernel = kernel_answer,
        .kernel_reset = kernel_reset,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"play_handler_10d5c4", kArrival, tag_and_the_record}},
        .rounds = 8,
        .sweep_rounds = 2,
        // With the store (and the palette and trees) running as they are a
        // run is far longer than 2000 ticks: its sweep stops at 2000 of them.
        .sweep_points = 2000,
        .fatal_is_a_fault = true,
        .cases = {{"TheLastSlotIsSelectedAgain", the_last_slot_is_selected_again}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace save_screen_arrival_table
}  // namespace differential
