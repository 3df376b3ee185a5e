// The item screen's routines together on the sample disc: a driver takes
// the place of the game's start-up code, sets up an item screen record of
// its own (image sets as loaded, an icon sheet), rebuilds the item tables
// from its progress words, draws the rows, the selected item and the fixed
// icons, chooses an item by a click on the second row, and shows the
// buffer on plane A. Translated and with --interp both runs log the same
// lines and dump the same frames and memory, and the frames show the
// picture that the test draws here from the same progress words.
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

namespace {
namespace sample_item_screen_checks {

namespace fs = std::filesystem;

constexpr int kLine = 384, kLines = 280;

// CLUT entries 0-4, as the driver loads them; an item's picture is 8 x 8
// of colour 1 + id % 4, an icon 8 x 8 of colour 3 with its top-left
// pixel 0 (the key).
constexpr std::array<uint32_t, 5> kClut = {0x202020, 0xC02020, 0x20C020, 0x2020C0, 0xC0C020};
// Progress words of value 1: the first table's items 1, 2 and 5; the
// second table's items 0 to 7 (its row shows six); icons 0 and 3.
const std::vector<int> kHeld = {2, 3, 6, 26, 27, 28, 29, 30, 31, 32, 33};
const std::vector<int> kIconsShown = {0, 3};
constexpr int kClickedColumn = 3;

std::string picture_source(const std::string& label, int colour) {
    std::string s = label + ":\n        .long   0\n";
    for (int y = 0; y < 8; y++)
        s += "        .word   " + std::to_string(y ? kLine - 8 : 0) + ", 2\n        .long   " +
             std::to_string(0x01010101u * static_cast<uint32_t>(colour)) + ", " +
             std::to_string(0x01010101u * static_cast<uint32_t>(colour)) + "\n";
    return s + "        .long   0\n";
}

std::string image_set_source(const std::string& name, int n) {
    // As loaded: offsets from the block (the relocation adds the block's address).
    std::string s = "        .even\n" + name + ":\n        .long   " + std::to_string(n) + ", 0\n";
    for (int id = 0; id < n; id++) s += "        .long   " + name + "_" + std::to_string(id) + "-" + name + "\n";
    for (int id = 0; id < n; id++) s += picture_source(name + "_" + std::to_string(id), 1 + id % 4);
    return s;
}

std::string driver_source() {
    std::string clut;
    for (size_t i = 0; i < kClut.size(); i++) clut += "        .long   " + std::to_string((0x80u + i) << 24 | kClut[i]) + "\n";
    std::string prog = "prog:\n";
    for (int k = 0; k < 158; k++) {
        bool one = std::find(kHeld.begin(), kHeld.end(), k) != kHeld.end();
        for (int i : kIconsShown) one = one || k == 79 + i;
        prog += std::string("        .word   ") + (one ? "1" : "0") + "\n";
    }
    std::string sheet = "sheet_pixels:\n";
    for (int y = 0; y < 8; y++) {
        sheet += "        .byte   ";
        for (int x = 0; x < 88; x++) sheet += std::string(x ? "," : "") + (x < 8 && x + y > 0 ? "3" : "0");
        sheet += "\n";
    }
    std::string icons = "icon_table:\n";
    for (int i = 0; i < 7; i++)
        icons += "        .word   " + std::to_string(20 + 12 * i) + ", 40, 0, 0, 8, 8\n";
    return R"(
        .include "display_setup.inc"
        .equ    GS_CELL, 0x140028
        .equ    R_CELL, 0x14002c
        .equ    UPDATE, 0x10a2c8
        .equ    ROWS, 0x109e74
        .equ    ICONS, 0x109928
        .equ    SELECT, 0x109ce8
        .equ    LINE, 384

driver:
        move.l  #8192,d0                | 1: the game state, cleared
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   1
        move.l  a2,GS_CELL
        movea.l a2,a3
        move.w  #8192/4-1,d0
1:      clr.l   (a2)+
        dbra    d0,1b
        move.l  #LINE*280,d0            | 2: the picture buffer, cleared
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   2
        movea.l a2,a4
        move.w  #LINE*280/4-1,d0
2:      clr.l   (a2)+
        dbra    d0,2b
        move.l  a4,rec
        move.l  a4,rec+36
        move.l  #rec,R_CELL
        movea.l GS_CELL,a3
        move.l  #prog,6908(a3)
        move.w  #255,6904(a3)
        jsr     UPDATE
        jsr     ROWS
        jsr     ICONS
        moveq   #0,d4                   | the pointer's column: the upper word 0
        move.l  #click,d1
        jsr     SELECT
        OPEN_PLANE_A 3, 32              | 3: the video path, 4: plane A's FCT
        WRITE_PLANE_A_HEADER 5, 10      | 5: coding, transparency, start, weight, the CLUT
        SHOW_PLANE_A 6
        OPEN_FIELD_EVENT 7
        SHOW_FIELDS 8, 8                | 8: a few fields shown
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
failed:
        OS9     0x06

        PLANE_A_CALLS

        .even
rec:    .long   0, 0, 0, 0, 0, 0, set1, set2  | +0 the buffer, +24 and +28 the sets
        .long   0x5a5a5a5a, 0, 0x5a5a5a5a     | +32 the screen's area
        .word   0x5a5a, LINE
        .space  112-48
        .long   0x5a5a5a5a, sheet_pixels, 0x5a5a5a5a  | +112 the icon sheet
        .word   0x5a5a, 88
        .space  226-128
        .long   icon_table
        .even
click:  .long   0, )" + std::to_string(2 * (58 + 38 * kClickedColumn + 4)) + R"(
)" + prog + sheet + "        .even\n" + icons + image_set_source("set1", 24) + image_set_source("set2", 52) + R"(
header: .long   0xc0000001, 0xc1000008, 0x40000000, 0xdb00003f, 0xc3000000
)" + clut + R"(
        PLANE_A_NAMES
done:   .ascii  "items: the item screen drawn\r"
        .even
)";
}

// The picture as the routines are to leave it, in CLUT indexes (255 for
// the selected item's cleared box).
struct Picture {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kLine * kLines, 0);
    uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y * kLine + x)]; }
    void fill(int x, int y, int w, int h, uint8_t c) {
        for (int j = 0; j < h; j++)
            for (int i = 0; i < w; i++) at(x + i, y + j) = c;
    }
};

Picture expected_picture() {
    Picture p;
    std::vector<int> first, second;
    for (int k : kHeld) (k < 25 ? first : second).push_back(k < 25 ? k - 1 : k - 26);
    for (size_t i = 0; i < second.size() && i < 6; i++)
        p.fill(58 + 38 * static_cast<int>(i), 119, 8, 8, static_cast<uint8_t>(1 + second[i] % 4));
    for (size_t i = 0; i < first.size() && i < 6; i++)
        p.fill(58 + 38 * static_cast<int>(i), 177, 8, 8, static_cast<uint8_t>(1 + first[i] % 4));
    for (int i : kIconsShown) {
        p.fill(20 + 12 * i, 40, 8, 8, 3);
        p.at(20 + 12 * i, 40) = 0;
    }
    p.fill(322, 145, 32, 32, 255);
    p.fill(322, 145, 8, 8, static_cast<uint8_t>(1 + second[kClickedColumn] % 4));
    return p;
}


struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    // The colour of logical pixel (x, y) of a 384-pixel line.
    uint32_t at(int x, int y) const {
        const size_t i = 54 + 4 * (static_cast<size_t>(y) * width + static_cast<size_t>(x * width / 384 + width / 768));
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

TEST(SampleItemScreen, RowsIconsAndChoiceShowAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver_source(),
                                         folder, "items", error))
        << error;

    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "items", 60, {"--dump", "1", "--ramdump", "3"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        EXPECT_EQ(runs[interpreted].status, 0) << runs[interpreted].log;
        EXPECT_NE(runs[interpreted].log.find("[console] items: the item screen drawn"), std::string::npos)
            << runs[interpreted].log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));

    const fs::path saves = fs::path(folder) / "translated" / "saves";
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 0);
    sample_compare_saves(folder, "frame_");
    const std::vector<std::string> frames = sample_dump_names(saves.string(), "frame_");
    ASSERT_FALSE(frames.empty());

    // The last frame shows the whole picture over the visible lines.
    Picture picture = expected_picture();
    const Frame f = read_frame((saves / frames.back()).string());
    ASSERT_EQ(f.height, kLines);
    ASSERT_GE(f.width, kLine);
    int wrong = 0, item_pixels = 0;
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < kLine; x++) {
            const uint8_t c = picture.at(x, y);
            if (c == 255) continue;  // the box's colour is not loaded
            item_pixels += c != 0;
            if (f.at(x, y) != sample_shown_colour(kClut[c]) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << f.at(x, y) << " for colour "
                              << int{c};
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(item_pixels, (6 + 3 + 1) * 64 + 2 * 63);
    // The box is one colour, other than the background's.
    EXPECT_EQ(f.at(340, 170), f.at(323, 176));
    EXPECT_NE(f.at(340, 170), sample_shown_colour(kClut[0]));
    test_remove_folder(folder);
}

}  // namespace sample_item_screen_checks
}  // namespace
