// The pixel rectangle and glyph routines together on the sample disc: a
// driver takes the place of the game's start-up code, fills rectangles,
// draws a glyph string from a font of its own, measures it and underlines
// it, copies a block with the key byte 0 and without it, and shows the
// buffer on plane A with a CLUT of five colours. Translated and with
// --interp both runs log the same lines and dump the same frames and
// memory, and the frames show the picture that the test draws here from
// the same font and rectangles.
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
namespace sample_pixel_rects_checks {

namespace fs = std::filesystem;

// The plane buffer's size, which has to agree with LINE and the 280 lines written out in the
// driver's source.
constexpr int kLine = 384, kLines = 280;

// The font: 'A' 6 x 8 at (0, 0), 'B' 5 x 8 at (8, 0) of a 16-byte-a-line
// image; '2' is CLUT colour 2, '.' colour 0.
const std::array<std::string, 8> kFontRows = {"..22.....2222...", ".2..2....2...2..", "2....2...2...2..",
                                              "2....2...2222...", "222222...2...2..", "2....2...2...2..",
                                              "2....2...2222...", "................"};
// A glyph's cell in the font image: its top left pixel and its size. The driver's table stores the
// same four numbers as words, 8 bytes an entry, so the 80 bytes of space before 'A' stand for the
// ten characters 55 to 64.
struct Glyph {
    int x, y, w, h;
};
constexpr Glyph kA = {0, 0, 6, 8}, kB = {8, 0, 5, 8};
// CLUT entries 0-4, as the driver loads them.
constexpr std::array<uint32_t, 5> kClut = {0x202020, 0xC02020, 0x20C020, 0x2020C0, 0xC0C020};

// Writes the driver's assembly text, with the font, the glyph cells and the CLUT put in from the
// constants above, so that the driver and expected_picture draw from the same data. The rectangles
// and positions are typed in both places and must be changed together.
std::string driver_source() {
    std::string font;
    for (const std::string& row : kFontRows) {
        font += "        .byte   ";
        // One .byte line per font row, with a comma before each value but the first: "..22" starts
        // as 0,0,2,2.
        for (size_t i = 0; i < row.size(); i++) font += std::string(i ? "," : "") + (row[i] == '2' ? "2" : "0");
        font += "\n";
    }
    std::string clut;
    // The top byte is 0x80 plus the entry's number and the rest its RGB value: entry 1 becomes
    // 0x81C02020, written in decimal.
    for (size_t i = 0; i < kClut.size(); i++) clut += "        .long   " + std::to_string((0x80u + i) << 24 | kClut[i]) + "\n";
    // Arguments go on the stack last one first, with the first two in D0 and D1, and the driver
    // drops them after each call: 16 bytes for FILL and DRAW, 28 for KEYED, 24 for COPY. The dest
    // record has the buffer's address at offset 4 and the line length at offset 14, with 0x5a
    // filler around them. Colours are passed as 0x100 plus the index, while expected_picture draws
    // the plain index. MEASURE's answer is kept in width, as both the underline and the keyed copy
    // need it.
    return R"(
        .include "display_setup.inc"
        .equ    GS_CELL, 0x140028
        .equ    KEYED, 0x107478
        .equ    COPY, 0x1074fc
        .equ    FILL, 0x107580
        .equ    DRAW, 0x1075de
        .equ    MEASURE, 0x107648
        .equ    LINE, 384

| fill x, y, w, h, colour (the x in D1 with a noisy high word)
        .macro  FILLRECT x, y, w, h, c
        pea     0x100+\c
        pea     \h
        pea     \w
        pea     \y
        move.l  #0x5a5a0000+\x,d1
        move.l  #dest,d0
        jsr     FILL
        lea     16(a7),a7
        .endm

driver:
        move.l  #1024,d0                | 1: a record for the display's values, cleared
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   1
        move.l  a2,GS_CELL
        movea.l a2,a3
        move.w  #1024/4-1,d0
1:      clr.l   (a2)+
        dbra    d0,1b
        move.l  #LINE*280,d0            | 2: the plane buffer, cleared
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   2
        movea.l a2,a4
        move.l  a2,dest+4
        move.w  #LINE*280/4-1,d0
2:      clr.l   (a2)+
        dbra    d0,2b
        FILLRECT 32, 40, 96, 24, 1
        pea     table                   | the string at (40, 100)
        pea     dest
        pea     font
        pea     100
        moveq   #40,d1
        move.l  #text,d0
        jsr     DRAW
        lea     16(a7),a7
        move.l  #table,d1               | its width, underlined at y 110
        move.l  #text,d0
        jsr     MEASURE
        move.l  d0,width
        pea     0x104
        pea     2
        move.l  d0,-(a7)
        pea     110
        moveq   #40,d1
        move.l  #dest,d0
        jsr     FILL
        lea     16(a7),a7
        FILLRECT 190, 90, 60, 30, 3
        FILLRECT 90, 170, 70, 40, 3
        clr.l   -(a7)                   | the string's block onto the first, key 0
        pea     100
        pea     200
        pea     8
        move.l  width,-(a7)
        pea     100
        pea     40
        move.l  #dest,d1
        move.l  #dest,d0
        jsr     KEYED
        lea     28(a7),a7
        pea     180                     | a block around it onto the second, all of it
        pea     100
        pea     20
        pea     40
        pea     96
        pea     36
        move.l  #dest,d1
        move.l  #dest,d0
        jsr     COPY
        lea     24(a7),a7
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
dest:   .long   0x5a5a5a5a, 0, 0x5a5a5a5a
        .word   0x5a5a, LINE
font:   .long   0x5a5a5a5a, font_pixels, 0x5a5a5a5a
        .word   0x5a5a, 16
table:  .space  80                      | entries from character 55 on
        .word   )" + std::to_string(kA.x) + ", " + std::to_string(kA.y) + ", " + std::to_string(kA.w) + ", " +
           std::to_string(kA.h) + R"(
        .word   )" + std::to_string(kB.x) + ", " + std::to_string(kB.y) + ", " + std::to_string(kB.w) + ", " +
           std::to_string(kB.h) + R"(
font_pixels:
)" + font + R"(
header: .long   0xc0000001, 0xc1000008, 0x40000000, 0xdb00003f, 0xc3000000
)" + clut + R"(
width:  .long   0
text:   .asciz  "ABBA"
        .even
        PLANE_A_NAMES
done:   .ascii  "pixels: rectangles and glyphs drawn\r"
        .even
)";
}

// The picture as the routines are to leave it, drawn here in CLUT indexes.
struct Picture {
    // Starts as colour 0 throughout, like the buffer the driver clears.
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kLine * kLines, 0);
    // Lines lie one after another, so (0, 1) is byte 384. Nothing checks the range; callers keep
    // their shapes inside the buffer.
    uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y * kLine + x)]; }
    void fill(int x, int y, int w, int h, uint8_t c) {
        for (int j = 0; j < h; j++)
            for (int i = 0; i < w; i++) at(x + i, y + j) = c;
    }
    // A block of lines, read whole before it is written; keyed: colour 0 is
    // not written.
    void copy(int sx, int sy, int w, int h, int dx, int dy, bool keyed) {
        // Source and target are the same buffer, so the copy in between keeps the result
        // independent of any overlap.
        std::vector<uint8_t> block;
        for (int j = 0; j < h; j++)
            for (int i = 0; i < w; i++) block.push_back(at(sx + i, sy + j));
        for (int j = 0; j < h; j++)
            for (int i = 0; i < w; i++) {
                const uint8_t c = block[static_cast<size_t>(j * w + i)];
                // In the unkeyed copy colour 0 does overwrite, so the ground around the string
                // cuts a 40 x 20 hole in the rectangle at (90, 170).
                if (!keyed || c != 0) at(dx + i, dy + j) = c;
            }
    }
    // Writes the whole cell: font pixels that are not set are stored as 0, not left as they were.
    void glyph(const Glyph& g, int x, int y) {
        for (int j = 0; j < g.h; j++)
            for (int i = 0; i < g.w; i++) at(x + i, y + j) = kFontRows[static_cast<size_t>(g.y + j)][static_cast<size_t>(g.x + i)] == '2' ? 2 : 0;
    }
};

// Repeats the driver's drawing calls in the driver's order. The order counts: both copies read the
// string and land on rectangles, so those must be drawn before them.
Picture expected_picture() {
    Picture p;
    p.fill(32, 40, 96, 24, 1);
    int x = 40, width = 0;
    // The glyphs of the driver's text "ABBA". Each advances by its width plus one pixel, the last
    // one too, so width is 7 + 6 + 6 + 7 = 26 and the underline covers x 40-65.
    for (const Glyph* g : {&kA, &kB, &kB, &kA}) {
        p.glyph(*g, x, 100);
        x += g->w + 1;
        width += g->w + 1;
    }
    p.fill(40, 110, width, 2, 4);
    p.fill(190, 90, 60, 30, 3);
    p.fill(90, 170, 70, 40, 3);
    p.copy(40, 100, width, 8, 200, 100, true);
    p.copy(36, 96, 40, 20, 100, 180, false);
    return p;
}


// A dumped frame as read from its bitmap file, header included; width and height stay 0 when the
// file was too short.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    // The colour of logical pixel (x, y) of a 384-pixel line.
    uint32_t at(int x, int y) const {
        // Pixels follow the 54-byte header, 4 bytes each. In a 768-pixel line a logical pixel
        // covers two, and the second is read: x = 10 gives column 21. In a 384-pixel line the
        // column is x itself.
        const size_t i = 54 + 4 * (static_cast<size_t>(y) * width + static_cast<size_t>(x * width / 384 + width / 768));
        // The bytes are in the order blue, green, red, so this gives 0xRRGGBB; the fourth byte is
        // left out.
        return static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8 |
               static_cast<uint32_t>(bytes[i + 2]) << 16;
    }
};

Frame read_frame(const std::string& path) {
    Frame f;
    f.bytes = sample_dump_read(path);
    // Without a full header the sizes stay 0, and the test's check of the height stops it before
    // any pixel is read.
    if (f.bytes.size() < 54) return f;
    auto le32 = [&](size_t at) {
        return static_cast<uint32_t>(f.bytes[at]) | static_cast<uint32_t>(f.bytes[at + 1]) << 8 |
               static_cast<uint32_t>(f.bytes[at + 2]) << 16 | static_cast<uint32_t>(f.bytes[at + 3]) << 24;
    };
    f.width = static_cast<int>(le32(18));
    // A bitmap stored from the top line down has a negative height: the field 0xFFFFFEE8 is -280
    // and gives 280. A bottom-up file would come out negative and fail the height check.
    f.height = -static_cast<int>(le32(22));
    return f;
}

// Runs the driver's disc in both modes, requires the same log lines and dumps from them, then
// compares the last translated frame with expected_picture pixel by pixel.
TEST(SamplePixelRects, RectanglesAndGlyphsShowAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver_source(),
                                         folder, "pixels", error))
        << error;

    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "pixels", 60, {"--dump", "1", "--ramdump", "3"});
    // The flag is also the index into runs: 0 is the translated run, 1 the interpreted one.
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        EXPECT_EQ(runs[interpreted].status, 0) << runs[interpreted].log;
        EXPECT_NE(runs[interpreted].log.find("[console] pixels: rectangles and glyphs drawn"), std::string::npos)
            << runs[interpreted].log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));

    const fs::path saves[2] = {fs::path(folder) / "translated" / "saves", fs::path(folder) / "interpreted" / "saves"};
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 0);
    // An ASSERT, unlike the line before, because frames.back() below needs at least one frame.
    ASSERT_GT(sample_compare_saves(folder, "frame_"), 0);
    const std::vector<std::string> frames = sample_dump_names(saves[0].string(), "frame_");

    // The last frame shows the whole picture over the visible lines.
    Picture picture = expected_picture();
    const Frame f = read_frame((saves[0] / frames.back()).string());
    // Both sizes are checked before the loop, since Frame::at does not check its index.
    ASSERT_EQ(f.height, kLines);
    ASSERT_GE(f.width, kLine);
    int wrong = 0, glyph_pixels = 0;
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < kLine; x++) {
            const uint8_t c = picture.at(x, y);
            glyph_pixels += c == 2;
            // Every mismatch is counted, as wrong++ runs only when the colours differ, but just
            // the first five are reported.
            if (f.at(x, y) != sample_shown_colour(kClut[c]) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << f.at(x, y) << " for colour "
                              << int{c};
        }
    EXPECT_EQ(wrong, 0);
    // Guards against an expected picture without glyphs. The string sets 18 + 16 + 16 + 18 = 68
    // pixels and is there three times with its two copies, 204 in all.
    EXPECT_GT(glyph_pixels, 100);
    // A failed ASSERT returns before this, so the discs and dumps then stay in the folder; after
    // failed EXPECTs alone they are still removed.
    test_remove_folder(folder);
}

}  // namespace sample_pixel_rects_checks
}  // namespace
