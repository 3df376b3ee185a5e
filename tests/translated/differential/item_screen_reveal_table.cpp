// The item screen shown: the page prepared from the played tree, plane A
// pointed at its picture, both planes faded in, and the page's two tables
// of pointer boxes bound to the input object. The callees run as they are
// on a page as played (its tree, image sets, icon sheet, font and boxes);
// the table watches their calls and checks what they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/item_screen_game.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace item_screen_reveal_table {
namespace {

using namespace item_screen_game;
using call_watch::differs;

constexpr uint32_t kPrepare = 0x10a66a, kActivate = 0x10a716, kHandler = 0x10a876;
constexpr uint32_t kIconName = 0x10aeab, kCountName = 0x10aeb0, kItemsName = 0x10aeb6, kButtonsName = 0x10aebd,
                   kButtonCountName = 0x10aec1, kAreasName = 0x10aec5, kAreaCountName = 0x10aec9,
                   kCounterText = 0x10aea8;
constexpr uint32_t kButtons = kButtonBoxes, kAreas = kAreaBoxes;
constexpr uint32_t kDefaultDescriptor = kModuleA6 - 0x6dc8;

// The page as played, apart from GameState: the progress record, the two
// image sets, the icon sheet with its table, the font with its glyph table,
// the items' data and the tree; the screen the page is drawn on.
constexpr uint32_t kPage = 0x40000, kProgress = kPage, kSetFirst = kPage + 0x400, kSetSecond = kPage + 0x800,
                   kSheet = kPage + 0x1000, kFont = kPage + 0x1600, kGlyphs = kPage + 0x1A00,
                   kIconTable = kPage + 0x1D00, kItems = kPage + 0x1E00, kPageTree = kPage + 0x2000,
                   kPageEnd = kPage + 0x2400;
constexpr uint32_t kScreen = 0x60000, kLine = 384, kScreenEnd = kScreen + 240 * kLine;
constexpr uint8_t kBlank = 0x33;

// The watched callees, numbered in this order.
enum Watched : uint32_t {
    kLoadPalette = 1,
    kResolveTree,
    kEntryNamed,
    kFindChild,
    kUpdateItemTables,
    kDrawItemRows,
    kFixedItemIcons,
    kItemCounter,
    kServiceEnter,
    kWriteLctInstr,
    kTransparency,
    kPlaneFade,
    kInitButtons,
    kRecordPairs,
    kAttachTable,
    kInitAreas,
    kShowPointer,
    kPointerCallback,
};

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("load_palette_entries"), catalogue::entry_of("resolve_entry_tree"),
         catalogue::entry_of("get_entry_named"), catalogue::entry_of("find_child_by_name"),
         catalogue::entry_of("update_item_tables"), catalogue::entry_of("draw_item_rows"),
         catalogue::entry_of("draw_fixed_item_icons"), catalogue::entry_of("draw_item_counter"),
         catalogue::entry_of("video_service_enter"), catalogue::entry_of("drv_dc_write_lct_instr"),
         catalogue::entry_of("write_transparency_instr"), catalogue::entry_of("start_plane_fade"),
         catalogue::entry_of("init_button_table"), catalogue::entry_of("store_record_pairs"),
         catalogue::entry_of("attach_record_table"), catalogue::entry_of("init_area_table"),
         catalogue::entry_of("show_pointer_cursor"), catalogue::entry_of("set_pointer_callback")},
        error);
}

void progress(uint32_t k, int value) { cpu_write16(kProgress + 2 * k, static_cast<uint16_t>(value)); }
uint8_t at(int x, int y) { return cpu_read8(kScreen + static_cast<uint32_t>(y) * kLine + static_cast<uint32_t>(x)); }

// An image set of n pictures of 4 x 2 pixels `first` + id, as loaded (its
// offsets from the table).
void image_set(uint32_t set, uint32_t n, uint8_t first) {
    const uint32_t table = set + 8, pictures = table + 4 * n;
    cpu_write32(set, n);
    cpu_write32(set + 4, 0);
    for (uint32_t id = 0; id < n; id++) {
        const uint32_t p = pictures + 24 * id, four = 0x01010101u * static_cast<uint8_t>(first + id);
        const uint32_t longs[6] = {0, 1, four, (kLine - 4) << 16 | 1, four, 0};
        for (uint32_t k = 0; k < 6; k++) cpu_write32(p + 4 * k, longs[k]);
        cpu_write32(table + 4 * id, p - table);
    }
}

// The tree: the glyph table as "icon", the icon table as "count", the
// items' data, both box tables and, where `buttons` or `areas`, their
// counts (5 and 7).
void page_tree(bool buttons, bool areas, bool resolved) {
    const char* names[] = {"x", "icon", "count", "items", "btn", "nbt", "are", "nar"};
    const uint32_t at[] = {kCounterText, kIconName, kCountName, kItemsName, kButtonsName, kButtonCountName,
                           kAreasName, kAreaCountName};
    for (int k = 0; k < 8; k++) Generator::put(at[k], names[k]);  // the module's strings
    std::vector<scene_machine::TreeChild> children = {{kIconName, 1, kGlyphs, 0},
                                                      {kCountName, 1, kIconTable, 0},
                                                      {kItemsName, 1, kItems, 0},
                                                      {kButtonsName, 1, kButtons, 0},
                                                      {kAreasName, 1, kAreas, 0}};
    if (buttons) children.push_back({kButtonCountName, 3, 0, 5});
    if (areas) children.push_back({kAreaCountName, 3, 0, 7});
    scene_machine::entry_tree(kPageTree, children, resolved);
}

// Box records as read: no links (-1), not flagged; the screen's area
// entries, one for each area.
void boxes(uint32_t table, uint32_t size, uint32_t count) {
    for (uint32_t k = 0; k < count; k++) {
        const uint32_t box = table + size * k;
        cpu_fill_memory(box, 0, size);
        cpu_write32(box + 18, 0xFFFFFFFF);
        cpu_write32(box + 22, 0xFFFFFFFF);
    }
}

// The item machine with the page: the record's screen, image blocks and
// sets, the icons and glyphs (a 3 x 2 glyph of pixels '0' + d for digit d
// at column 3 d, 'x' 5 wide at column 40), the boxes.
void page_machine(Generator& gen, bool buttons = true, bool areas = true, bool resolved = false) {
    item_machine(gen);
    cpu_fill_memory(kPage, 0, kPageEnd - kPage);
    cpu_fill_memory(kScreen, kBlank, kScreenEnd - kScreen);
    put(6908, kProgress);
    put16(6904, 255);
    cpu_write32(kItemRecord + 0, kScreen);
    cpu_write32(kItemRecord + 8, kPageTree);
    cpu_write32(kItemRecord + 24, kSetFirst);
    cpu_write32(kItemRecord + 28, kSetSecond);
    cpu_write32(kItemRecord + 32 + 4, kScreen);
    cpu_write16(kItemRecord + 32 + 14, kLine);
    cpu_write32(kItemRecord + 112 + 4, kSheet);
    cpu_write16(kItemRecord + 112 + 14, 88);
    cpu_write32(kItemRecord + 152 + 4, kFont);
    cpu_write16(kItemRecord + 152 + 14, 128);
    for (uint32_t offset : {192u, 194u, 196u, 198u}) cpu_write16(kItemRecord + offset, 0);
    image_set(kSetFirst, 24, 0x10);
    image_set(kSetSecond, 52, 0x80);
    for (uint32_t i = 0; i < 7; i++) {
        for (uint32_t y = 0; y < 3; y++)
            for (uint32_t x = 0; x < 4; x++) cpu_write8(kSheet + y * 88 + 8 * i + x, x + y == 0 ? 0 : 0x40 + i);
        const uint16_t entry[6] = {static_cast<uint16_t>(20 + 10 * i), 30, static_cast<uint16_t>(8 * i), 0, 4, 3};
        for (uint32_t w = 0; w < 6; w++) cpu_write16(kIconTable + 12 * i + 2 * w, entry[w]);
    }
    for (char ch : std::string("0123456789x")) {
        const uint32_t column = ch == 'x' ? 40 : 3 * static_cast<uint32_t>(ch - '0'), width = ch == 'x' ? 5 : 3;
        const uint32_t glyph = kGlyphs + 8 * static_cast<uint32_t>(ch) - 384;
        const uint16_t words[4] = {static_cast<uint16_t>(column), 0, static_cast<uint16_t>(width), 2};
        for (uint32_t w = 0; w < 4; w++) cpu_write16(glyph + 2 * w, words[w]);
        for (uint32_t y = 0; y < 2; y++)
            for (uint32_t x = 0; x < width; x++) cpu_write8(kFont + y * 128 + column + x, static_cast<uint8_t>(ch));
    }
    page_tree(buttons, areas, resolved);
    boxes(kButtons, 122, 5);
    boxes(kAreas, 30, 7);
    for (uint32_t k = 0; k < 7; k++) cpu_write8(kAreaTable + 10 * k, 0x40);  // one entry each
    cpu_write32(kInput + 22, 0x00777777);  // the input object's first child before the page's
}

// The watched calls without the tree's resolving after its first call.
std::vector<call_watch::Call> calls_but_nested_resolving() {
    std::vector<call_watch::Call> some;
    for (const call_watch::Call& c : call_watch::calls())
        if (c.who != kResolveTree || some.empty() || some.back().who != kResolveTree) some.push_back(c);
    return some;
}

// The play handler: the page prepared (palette into both current field
// tables, the tree resolved, its two entries kept, the item tables rebuilt
// and drawn), plane A's display start into the current line table at the
// signed line G+66 (the path as the display service gives it), the
// transparency 1/1/8 into plane A's current field table, and both planes
// from 0 up to 63 in steps of 6, plane B with activate_item_screen to
// follow. The set indexes are signed.
void play_handler_shows_the_page() {
    struct Display {
        uint16_t set_a, set_b, line;
        uint32_t picture;
        bool redirected;
        uint16_t service_path;
    };
    const Display displays[] = {{0, 1, 40, 0x00500a20, false, 0x99},
                                {1, 0, 0xFFF0, 0xFF123456, true, 0x0007},
                                {0xFFFF, 0xFFFF, 0, 0x00400000, true, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Display& d : displays) {
            SCOPED_TRACE(d.set_a);
            Generator gen(31);
            page_machine(gen);
            put16(12, d.set_a);
            put16(14, d.set_b);
            put16(66, d.line);
            put(162, d.picture);
            cpu_write8(scene_machine::kServiceState, d.redirected ? 0x80 : 0);
            cpu_write16(scene_machine::kServicePath, d.service_path);
            progress(79, 1);     // the first fixed icon
            progress(157, 42);   // the counter
            const int32_t a = static_cast<int16_t>(d.set_a) * 8, b = static_cast<int16_t>(d.set_b) * 8;
            const uint32_t fct_a = field(16 + a), lct_a = field(20 + a), fct_b = field(32 + b);
            call_watch::clear();
            call_state(0xFB100011, 0);
            const Snapshot end = run_call(kHandler, interpreted);
            ASSERT_EQ(end.fatal, "");
            const uint32_t lct_b = field(36 + b);
            const std::vector<call_watch::Call> log = calls_but_nested_resolving();
            ASSERT_EQ(log.size(), 20u);
            EXPECT_EQ(differs(log[0], kLoadPalette, kVideoPath, fct_a, {fct_b, 0, 256, buffer(6802) + 4}), "");
            EXPECT_EQ(differs(log[1], kResolveTree, kPageTree, log[1].d1), "");
            // get_entry_named looks its child up through find_child_by_name.
            EXPECT_EQ(differs(log[2], kEntryNamed, kPageTree, kIconName), "");
            EXPECT_EQ(differs(log[3], kFindChild, kPageTree, kIconName), "");
            EXPECT_EQ(differs(log[4], kEntryNamed, kPageTree, kCountName), "");
            EXPECT_EQ(differs(log[5], kFindChild, kPageTree, kCountName), "");
            const uint32_t order[] = {kUpdateItemTables, kDrawItemRows, kFixedItemIcons, kItemCounter};
            for (int k = 0; k < 4; k++) EXPECT_EQ(log[6 + k].who, order[k]);
            // The display start through the service's bracket: to the
            // service's path while it redirects.
            const uint32_t path = d.redirected ? d.service_path : kVideoPath;
            const uint32_t line = static_cast<uint32_t>(static_cast<int16_t>(d.line));
            const uint32_t instruction = 0x40000000 | (d.picture & 0xFFFFFF);
            EXPECT_EQ(differs(log[10], kServiceEnter, kVideoPath, lct_a, {line, 0, instruction}), "");
            EXPECT_EQ(differs(log[11], kWriteLctInstr, path, lct_a, {line, 0, instruction}), "");
            EXPECT_EQ(differs(log[12], kTransparency, kGameState, fct_a, {1, 1, 8}), "");
            EXPECT_EQ(differs(log[13], kServiceEnter, kVideoPath, fct_a), "") << "the transparency's own bracket";
            // Each fade writes its start weight 0 at once, in its plane's
            // current line table, at the picture's first line, column 3.
            EXPECT_EQ(differs(log[14], kPlaneFade, g(82), 0, {63, 0, 0, 0, 6}), "");
            EXPECT_EQ(log[15].who, kServiceEnter);
            EXPECT_EQ(differs(log[16], kWriteLctInstr, path, lct_a, {line, 3, 0xDB000000}), "");
            EXPECT_EQ(differs(log[17], kPlaneFade, g(122), 0, {63, kActivate, 0, 0, 6}), "");
            EXPECT_EQ(log[18].who, kServiceEnter);
            EXPECT_EQ(differs(log[19], kWriteLctInstr, path, lct_b, {line, 3, 0xDC000000}), "");
            // The two entries kept, and the page drawn: the first fixed
            // icon, the counter's text "x42" from (324, 118), the empty
            // selection box.
            EXPECT_EQ(record(222), kGlyphs);
            EXPECT_EQ(record(226), kIconTable);
            EXPECT_EQ(at(20, 30), kBlank) << "the icon's key";
            EXPECT_EQ(at(21, 30), 0x40);
            EXPECT_EQ(at(31, 30), kBlank) << "the second icon is not shown";
            EXPECT_EQ(at(324, 118), 'x');
            EXPECT_EQ(at(329, 118), '4');
            EXPECT_EQ(at(332, 119), '2');
            EXPECT_EQ(at(335, 118), kBlank);
            EXPECT_EQ(at(322, 145), 0xFF);
            EXPECT_EQ(at(353, 176), 0xFF);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
        }
    });
}

// The activation: the named entries kept, each box table prepared with its
// count (the 122-byte boxes with both image blocks of the record and the
// three pair tables), chained to the input object; the page's pointer
// handling in the input object, the cursor shown and the callback on. A
// count entry the tree lacks leaves its table unbound (neither prepared
// nor chained), where the game would take the long at address 8 as the
// count; the other table is bound all the same.
void activation_binds_the_boxes() {
    struct Tree {
        bool buttons, areas;
    };
    const Tree trees[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    in_both_modes([&](bool interpreted) {
        for (const Tree& t : trees) {
            SCOPED_TRACE(t.buttons * 2 + t.areas);
            Generator gen(41);
            page_machine(gen, t.buttons, t.areas, true);  // resolved, as the page's preparation left it
            cpu_write32(8, 0x00FFFFFF);  // what the long at address 8 would give as a count
            call_watch::clear();
            call_state(0xFD000000, 0);
            const uint32_t stack = cpu.a[7];
            const Snapshot end = run_call(kActivate, interpreted);
            ASSERT_EQ(end.fatal, "");
            std::vector<call_watch::Call> log;  // get_entry_named's own lookups left out
            for (const call_watch::Call& c : call_watch::calls())
                if (c.who != kFindChild || log.empty() || log.back().who != kEntryNamed || log.back().d1 != c.d1)
                    log.push_back(c);
            size_t k = 0;
            ASSERT_GE(log.size(), 7u);
            EXPECT_EQ(differs(log[k++], kEntryNamed, kPageTree, kItemsName), "");
            EXPECT_EQ(differs(log[k++], kEntryNamed, kPageTree, kButtonsName), "");
            EXPECT_EQ(differs(log[k++], kFindChild, kPageTree, kButtonCountName), "");
            if (t.buttons) {
                ASSERT_GE(log.size(), k + 5);
                EXPECT_EQ(differs(log[k++], kInitButtons, kButtons, 0, {kItemRecord + 72, kItemRecord + 32, 5}), "");
                EXPECT_EQ(differs(log[k++], kRecordPairs, kButtons, 4, {kPairs4, 5}), "");
                EXPECT_EQ(differs(log[k++], kRecordPairs, kButtons, 8, {kPairs8, 5}), "");
                EXPECT_EQ(differs(log[k++], kRecordPairs, kButtons, 304, {kPairs304, 5}), "");
                EXPECT_EQ(differs(log[k++], kAttachTable, kButtons, kInput, {122}), "");
            }
            ASSERT_GE(log.size(), k + 2);
            EXPECT_EQ(differs(log[k++], kEntryNamed, kPageTree, kAreasName), "");
            EXPECT_EQ(differs(log[k++], kFindChild, kPageTree, kAreaCountName), "");
            if (t.areas) {
                ASSERT_GE(log.size(), k + 2);
                EXPECT_EQ(differs(log[k++], kInitAreas, kAreas, kAreaTable, {7}), "");
                EXPECT_EQ(differs(log[k++], kAttachTable, kAreas, kInput, {30}), "");
            }
            ASSERT_EQ(log.size(), k + 2);
            EXPECT_EQ(log[k++].who, kShowPointer);
            EXPECT_EQ(differs(log[k], kPointerCallback, 1, log[k].d1), "");  // switched on; D1 is not set for it
            EXPECT_EQ(record(218), kItems);
            EXPECT_EQ(record(12), kButtons);
            EXPECT_EQ(record(16), kAreas);
            EXPECT_EQ(cpu_read32(kInput + 26), kItemPointer);
            // The bound tables: each prepared (no links, the last flagged;
            // the buttons with the default descriptor and both image
            // blocks, the areas each with its entry) and put first in the
            // input object's chain, the areas' in front of the buttons'.
            uint32_t first_child = 0x00777777;
            if (t.buttons) {
                for (uint32_t r = 0; r < 5; r++) {
                    const uint32_t box = kButtons + 122 * r;
                    EXPECT_EQ(cpu_read8(box) & 8u, r == 4 ? 8u : 0u) << r;
                    EXPECT_EQ(cpu_read32(box + 22), 0u) << r;
                    EXPECT_EQ(cpu_read32(box + 26), kDefaultDescriptor) << r;
                    EXPECT_EQ(cpu_read32(box + 110), kItemRecord + 72) << r;
                    EXPECT_EQ(cpu_read32(box + 114), kItemRecord + 32) << r;
                }
                EXPECT_EQ(cpu_read32(kButtons + 18), first_child);
                first_child = kButtons;
            } else {
                EXPECT_EQ(cpu_read32(kButtons + 26), 0u) << "not prepared";
            }
            if (t.areas) {
                for (uint32_t r = 0; r < 7; r++) {
                    EXPECT_EQ(cpu_read8(kAreas + 30 * r) & 8u, r == 6 ? 8u : 0u) << r;
                    EXPECT_EQ(cpu_read32(kAreas + 30 * r + 26), kAreaTable + 10 * r) << r;
                }
                EXPECT_EQ(cpu_read32(kAreas + 18), first_child);
                first_child = kAreas;
            } else {
                EXPECT_EQ(cpu_read32(kAreas + 26), 0u) << "not prepared";
            }
            EXPECT_EQ(cpu_read32(kInput + 22), first_child);
            EXPECT_EQ(cpu_read32(scene_machine::kCursorBlock + 72), catalogue::entry_of("dim_display_and_cursor"));
            EXPECT_EQ(end.cpu.a[7], stack);  // every stacked long removed
            for (int r = 0; r < 3; r++) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r);
        }
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    page_machine(gen, gen.below(4) != 0, gen.below(4) != 0, gen.below(2));
    put16(12, static_cast<uint16_t>(gen.below(3) - 1 + 0x10000));
    put16(14, static_cast<uint16_t>(gen.below(3) - 1 + 0x10000));
    for (uint32_t k = 0; k < 160; k++) progress(k, gen.below(3) ? 0 : static_cast<int>(gen.below(3)));
    progress(157, static_cast<int>(gen.below(40000)) - 5000);
    cpu_write8(scene_machine::kServiceState, gen.below(2) ? 0x80 : 0);
}

void tag_and_argument(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(gen.any());
    cpu.d[1] = static_cast<int32_t>(gen.below(2) ? 0 : gen.any());
}

std::vector<MemoryRange> compared() {
    std::vector<MemoryRange> ranges = item_machine_compared();
    ranges.push_back({kPage, kPageEnd});
    ranges.push_back({kScreen, kScreenEnd});
    return ranges;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "item_screen_reveal",
        .compared = compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"prepare_item_screen", kPrepare, tag_and_argument},
                     {"activate_item_screen", kActivate, tag_and_argument},
                     {"item_screen_play_handler", kHandler, tag_and_argument}},
        .rounds = 9,
        .sweep_rounds = 2,
        .fatal_is_a_fault = true,
        .cases = {{"PlayHandlerShowsThePage", play_handler_shows_the_page},
                  {"ActivationBindsTheBoxes", activation_binds_the_boxes}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace item_screen_reveal_table
}  // namespace differential
