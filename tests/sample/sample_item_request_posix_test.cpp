// The item screen requested and revealed on the sample disc: a small
// driver takes the place of the game's start-up code, runs the start-up
// steps, puts the progress words of a game played so far in place and
// posts request_item_screen as the player control does (tag 0, the item
// screen's play handler as argument), with both planes shown and plane B's
// normal weight 63. The request stops the sound and aborts the play; the
// timer task object (allocated, not in a list) has the fade-out posted,
// which empties the queue and fades both planes out in steps of 6 with
// enter_item_screen to follow; that places the item screen's record inside
// plane B's picture buffer, fills it, routes the timer's signal group to
// the page's pointer polling and posts the entry's play, which streams the
// page "itemsc" into the record's six picture buffers and two data blocks.
// At the end of the record the game's own callback posts the page's
// reveal: the palette, the tree, the item tables rebuilt from the progress
// words, the rows, the selected item, the fixed icons and the counter drawn
// into plane A's buffer, plane A pointed at it and both planes faded in;
// when both fades have ended the page's records are bound to the pointer.
// Both runs, translated and with --interp, log the same lines and leave the
// same frames and memory; the RAM shows the record where and as the opening
// writes it, the buffers holding the page's parts, the records bound, and
// the last frame the page that the test draws from the same progress words.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_item_page.h"

namespace {
namespace sample_item_request_checks {

namespace fs = std::filesystem;

constexpr int kLine = 384, kFirstLine = 20;  // a frame's lines from 20 show the planes

std::string driver_source() {
    std::string progress = "progress:\n";
    for (uint16_t word : sample_item_page_progress()) progress += "        .word   " + std::to_string(word) + "\n";
    return R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    request_item_screen, 0x10ad44
        .equ    item_screen_play_handler, 0x10a876
        .equ    write_plane_image_instrs, 0x1139e4
        .equ    write_coding_method_instr, 0x113aa2

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1
        move.l  a2,-(a7)                | the planes' pictures and coding as a scene leaves them
        clr.l   -(a7)
        moveq   #82,d1
        add.l   a2,d1
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d0          | LCT A
        jsr     write_plane_image_instrs
        addq.l  #8,a7
        pea     3.w                     | CLUT7 on both planes
        pea     3.w
        move.w  12(a2),d0
        lsl.w   #3,d0
        move.l  20(a2,d0.w),d1
        move.l  a2,d0
        jsr     write_coding_method_instr
        addq.l  #8,a7
        lea     progress,a0             | the progress words a game played so far has gathered
        movea.l 6908(a2),a1
        move.w  #1024-1,d0
1:      move.w  (a0)+,(a1)+
        dbra    d0,1b
        move.w  #63,100(a2)             | both planes shown
        move.w  #63,140(a2)
        move.w  #63,5576(a2)            | plane B's normal weight
        move.l  #item_screen_play_handler,-(a7)
        move.l  #request_item_screen,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        rts

        .even
)" + progress;
}

std::vector<uint8_t> last_ram(const fs::path& saves) {
    const std::vector<std::string> names = sample_dump_names(saves.string(), "ram_");
    return names.empty() ? std::vector<uint8_t>{} : sample_dump_read((saves / names.back()).string());
}

std::string last_frame(const fs::path& saves) {
    const std::vector<std::string> names = sample_dump_names(saves.string(), "frame_");
    return names.empty() ? std::string() : (saves / names.back()).string();
}

struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    // The colour of logical pixel (x, y) of a 384-pixel line.
    uint32_t at(int x, int y) const {
        const size_t i = 54 + 4 * (static_cast<size_t>(y) * width + static_cast<size_t>(x * width / kLine + width / 768));
        return static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8 |
               static_cast<uint32_t>(bytes[i + 2]) << 16;
    }
};

Frame read_frame(const std::string& path) {
    Frame f;
    f.bytes = sample_dump_read(path);
    if (f.bytes.size() < 54) return f;
    auto le32 = [&](size_t at) {
        return static_cast<uint32_t>(f.bytes[at]) | static_cast<uint32_t>(f.bytes[at + 1]) << 8 |
               static_cast<uint32_t>(f.bytes[at + 2]) << 16 | static_cast<uint32_t>(f.bytes[at + 3]) << 24;
    };
    f.width = static_cast<int>(le32(18));
    f.height = -static_cast<int>(le32(22));
    return f;
}

// The page as the reveal is to draw it, in colour indexes, from the
// progress words on their own: the ground, the second table's held ids in
// a row at y 119 and the first table's at y 177 (six at most, 38 apart
// from x 58), the selected item in its box at (322, 145), the shown icons
// keyed over the ground, and "x" with the counter's digits from (324, 118).
struct Page {
    std::vector<int> pixels = std::vector<int>(kLine * 240, 0);
    std::vector<bool> drawn = std::vector<bool>(kLine * 240, false);  // something other than the ground
    void put(int x, int y, int c) {
        pixels[static_cast<size_t>(y * kLine + x)] = c;
        drawn[static_cast<size_t>(y * kLine + x)] = true;
    }
    void square(int x, int y, int size, int c) {
        for (int j = 0; j < size; j++)
            for (int i = 0; i < size; i++) put(x + i, y + j, c);
    }
};

Page expected_page(int selected) {
    const std::vector<uint16_t> p = sample_item_page_progress();
    Page page;
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < kLine; x++) page.pixels[static_cast<size_t>(y * kLine + x)] = sample_item_page_ground(x, y);
    std::vector<int> first, second;
    for (int k = 1; k <= 24; k++)
        if (p[k] == 1) first.push_back(k - 1);
    for (int k = 26; k <= 77; k++)
        if (p[k] == 1) second.push_back(k - 26);
    for (size_t i = 0; i < second.size() && i < 6; i++)
        page.square(58 + 38 * static_cast<int>(i), 119, kSampleItemPictureSize, sample_item_page_item_colour(second[i]));
    for (size_t i = 0; i < first.size() && i < 6; i++)
        page.square(58 + 38 * static_cast<int>(i), 177, kSampleItemPictureSize, sample_item_page_item_colour(first[i]));
    page.square(322, 145, 32, 255);
    if (selected != 255)  // the second table's set: both sets hold the same picture for an id
        page.square(322, 145, kSampleItemPictureSize, sample_item_page_item_colour(selected));
    for (int i = 0; i < 7; i++) {
        if (p[79 + i] == 0) continue;
        const SampleItemIcon icon = sample_item_page_icon(i);
        for (int j = 0; j < 8; j++)
            for (int k = 0; k < 8; k++)
                if (j + k > 0) page.put(icon.x + k, icon.y + j, icon.colour);
    }
    const std::string text = "x" + std::to_string(p[157]);
    int x = 324;
    for (char ch : text) {
        const int glyph = ch == 'x' ? 10 : ch - '0';
        for (int j = 0; j < kSampleItemGlyphHeight; j++)
            for (int i = 0; i < kSampleItemGlyphWidth; i++) page.put(x + i, 118 + j, sample_item_page_glyph_pixel(glyph, i, j));
        x += kSampleItemGlyphWidth;
    }
    return page;
}

TEST(SampleItemRequest, ThePageIsPlayedRevealedAndBoundToThePointerAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver_source(),
                                         folder, "request", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "request", 200, {"--dump", "10", "--ramdump", "50"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GE(sample_compare_saves(folder, "ram_"), 4);
    EXPECT_GE(sample_compare_saves(folder, "frame_"), 20);

    const fs::path saves = fs::path(folder) / "translated" / "saves";
    const std::vector<uint8_t> ram = last_ram(saves);
    ASSERT_FALSE(ram.empty());
    const uint32_t g = sample_ram32(ram, 0x140028);
    // Both planes faded in again, plane A showing its own buffer.
    EXPECT_EQ(sample_ram16(ram, g + 82 + 18), 63);
    EXPECT_EQ(sample_ram16(ram, g + 122 + 18), 63);
    // The record at plane B's buffer + 65856, filled from GameState's buffers.
    const uint32_t plane_a = sample_ram32(ram, g + 162), plane_b = sample_ram32(ram, g + 166);
    const uint32_t other = sample_ram32(ram, g + 4796), colours = sample_ram32(ram, g + 6802);
    const uint32_t record = plane_b + 65856;
    EXPECT_EQ(sample_ram32(ram, 0x14002c), record);
    struct Field {
        uint32_t offset, value;
    };
    const Field longs[] = {{0, plane_a},          {4, plane_b},           {8, plane_b + 23520},
                           {20, colours},         {24, other},            {28, other + 23520},
                           {36, plane_a},         {76, plane_b},          {116, plane_b + 28224},
                           {156, plane_b + 47040}, {200, sample_ram32(ram, sample_ram32(ram, g + 178) + 48)}};
    for (const Field& f : longs) EXPECT_EQ(sample_ram32(ram, record + f.offset), f.value) << f.offset;
    const Field words[] = {{46, 384}, {86, 196}, {126, 88}, {166, 128}};
    for (const Field& f : words) EXPECT_EQ(static_cast<uint32_t>(sample_ram16(ram, record + f.offset)), f.value) << f.offset;

    // The play's fills where the record's lists put them: the colours and
    // the icon sheet and font as the disc holds them; the image sets
    // relocated once (their offsets from the set made addresses).
    const std::vector<uint8_t> video = sample_item_page_video();
    const std::vector<uint8_t> data = sample_item_page_data({"glyphs", "icons", "names", "b", "nb", "a", "na"});
    auto holds = [&](uint32_t at, const std::vector<uint8_t>& bytes, size_t from, size_t count) {
        for (size_t i = 0; i < count; i++)
            if (ram.at(at + i) != bytes.at(from + i)) return false;
        return true;
    };
    EXPECT_TRUE(holds(colours, data, 0, 4 + 3 * 256));
    size_t fill_at[6] = {};
    for (int f = 1; f < 6; f++) fill_at[f] = fill_at[f - 1] + 2324u * static_cast<size_t>(kSampleItemPageVideoFills[f - 1]);
    EXPECT_TRUE(holds(plane_b + 28224, video, fill_at[4], 88 * 8));
    EXPECT_TRUE(holds(plane_b + 47040, video, fill_at[5], 128 * 8));
    for (const auto& [set, fill] : {std::pair{other + 23520, 1}, std::pair{other, 2}}) {
        SCOPED_TRACE(fill);
        const uint32_t count = sample_ram32(ram, set);
        const uint32_t loaded = static_cast<uint32_t>(video[fill_at[fill]]) << 24 | video[fill_at[fill] + 1] << 16 |
                                video[fill_at[fill] + 2] << 8 | video[fill_at[fill] + 3];
        EXPECT_EQ(count, loaded);
        EXPECT_EQ(sample_ram32(ram, set + 4), set + 8);
        for (uint32_t id = 0; id < count; id++) {
            const size_t at = fill_at[fill] + 8 + 4 * id;
            const uint32_t offset = static_cast<uint32_t>(video[at]) << 24 | video[at + 1] << 16 | video[at + 2] << 8 | video[at + 3];
            EXPECT_EQ(sample_ram32(ram, set + 8 + 4 * id), set + offset) << id;
        }
    }

    // The reveal's lookups: the glyph and icon tables in the tree where
    // the page's names lead, the play names, the bound pointer boxes and
    // areas; the handler taken and cleared.
    const std::vector<uint8_t> glyphs = sample_item_page_glyph_table(), icons = sample_item_page_icon_table();
    const uint32_t tree = plane_b + 23520;
    const uint32_t glyph_at = sample_ram32(ram, record + 222), icon_at = sample_ram32(ram, record + 226);
    for (uint32_t at : {glyph_at, icon_at, sample_ram32(ram, record + 218), sample_ram32(ram, record + 12),
                        sample_ram32(ram, record + 16)}) {
        EXPECT_GT(at, tree);
        EXPECT_LT(at, tree + 2048);
    }
    EXPECT_TRUE(holds(glyph_at, glyphs, 0, glyphs.size()));
    EXPECT_TRUE(holds(icon_at, icons, 0, icons.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ram.at(sample_ram32(ram, record + 218) + 6 * 10))), "it10");
    const uint32_t boxes = sample_ram32(ram, record + 12), areas = sample_ram32(ram, record + 16);
    for (uint32_t b = 0; b < kSampleItemBoxes; b++) {
        SCOPED_TRACE(b);
        const uint32_t box = boxes + 122 * b;
        EXPECT_EQ(sample_ram32(ram, box + 110), record + 72);
        EXPECT_EQ(sample_ram32(ram, box + 114), record + 32);
        EXPECT_EQ((ram.at(box) & 8) != 0, b == kSampleItemBoxes - 1) << "the last box marked";
    }
    // The areas' table joined the front of the input object's chain, and
    // the boxes' table follows it.
    const uint32_t input = sample_ram32(ram, g + 6780);
    EXPECT_EQ(input, 0x140e48u);
    EXPECT_EQ(sample_ram32(ram, input + 22), areas);
    EXPECT_EQ(sample_ram32(ram, areas + 30 * (kSampleItemAreas - 1) + 18), boxes);
    EXPECT_EQ(sample_ram32(ram, input + 26), 0x140f32u);
    EXPECT_EQ(sample_ram32(ram, g + 6396), 0u);

    // The item tables rebuilt from the progress words, and the selection
    // they keep.
    const std::vector<uint16_t> p = sample_item_page_progress();
    std::vector<int> first, second;
    for (int k = 1; k <= 24; k++)
        if (p[k] == 1) first.push_back(k - 1);
    for (int k = 26; k <= 77; k++)
        if (p[k] == 1) second.push_back(k - 26);
    EXPECT_EQ(sample_ram16(ram, record + 192), static_cast<int>(first.size()));
    EXPECT_EQ(sample_ram16(ram, record + 194), static_cast<int>(second.size()));
    for (size_t i = 0; i < first.size(); i++) EXPECT_EQ(ram.at(g + 6808 + i), first[i]) << i;
    for (size_t i = 0; i < second.size(); i++) EXPECT_EQ(ram.at(g + 6840 + i), second[i]) << i;
    // The selection the start-up leaves (item 0 of the second table) stays,
    // as its progress word is held.
    const int selected = sample_ram16(ram, g + 6904);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(sample_ram16(ram, g + 6906), 0);
    ASSERT_EQ(p[26], 1);

    // The last frame: the page over the visible lines, in its own colours.
    const Page page = expected_page(selected);
    const Frame f = read_frame(last_frame(saves));
    ASSERT_GE(f.width, kLine);
    ASSERT_GE(f.height, kFirstLine + 240);
    int wrong = 0, drawn = 0;
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < kLine; x++) {
            const int c = page.pixels[static_cast<size_t>(y * kLine + x)];
            if (c == 255) continue;  // the cleared box's colour is not the page's
            drawn += page.drawn[static_cast<size_t>(y * kLine + x)];
            if (f.at(x, kFirstLine + y) != sample_shown_colour(sample_item_page_colour(c)) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << f.at(x, kFirstLine + y) << " for colour " << std::dec << c;
        }
    EXPECT_EQ(wrong, 0);
    // Six of the second table's nine, the first table's four, the selected
    // item, three keyed icons and "x42".
    EXPECT_EQ(drawn, (6 + 4 + 1) * 64 + 3 * 63 + 3 * kSampleItemGlyphWidth * kSampleItemGlyphHeight);

    // The fade-in: from the first frame that shows the page on, the page's
    // ground at (200, 120) only brightens, through a weight between 0 and 63.
    const uint32_t ground = sample_item_page_colour(sample_item_page_ground(200, 120));
    int last_weight = -1;
    bool between = false;
    for (const std::string& name : sample_dump_names(saves.string(), "frame_")) {
        const std::string frame = (saves / name).string();
        const int weight = sample_frame_weight(frame, ground);
        if (weight <= 0 && last_weight < 0) continue;
        EXPECT_GE(weight, last_weight) << frame;
        between = between || (weight > 0 && weight < 63);
        last_weight = weight;
    }
    EXPECT_EQ(last_weight, 63);
    EXPECT_TRUE(between);
    test_remove_folder(folder);
}

}  // namespace sample_item_request_checks
}  // namespace
