// Rows a field keeps from the last one (black rows not cleared again, lines
// whose registers and bytes did not change not rendered again, wherever the
// bytes lie now, and of lines whose pixels each come from their own bytes
// only the changed pixels rendered again): after each kind of change between
// two fields, the frame equals a render of the same field into a buffer with
// nothing kept.
#include <cstring>
#include <functional>
#include <vector>

#include "base/snapshot_stream.h"
#include "machine/memory.h"
#include "video/cursor.h"
#include "video/field_render.h"
#include "video/mix_pixels.h"
#include "video/video_fixture.h"
#include "video/video_snapshot.h"
#include "video/video_state.h"

namespace {
namespace kept_rows_checks {

constexpr uint32_t kImageA = 0x200000;
constexpr uint32_t kImageB = 0x240000;
constexpr uint32_t kImageC = 0x280000;  // a second buffer for plane A's picture
constexpr uint32_t kImageBytes = 384 * 300;
constexpr size_t kPixels = static_cast<size_t>(kFrameWidth) * kFrameHeight;

uint32_t op(uint32_t opcode, uint32_t value = 0) { return opcode << 24 | (value & 0xFFFFFF); }

struct KeptRowsTest : VideoTest {
    std::vector<uint32_t> reference = std::vector<uint32_t>(kPixels);

    void fill(uint32_t address, uint32_t size, uint32_t seed) {
        for (uint32_t i = 0; i < size; i++) cpu_write8(address + i, (i * 7 + seed * 13 + (i >> 9)) & 0xFF);
    }
    // Plane A CLUT8 with a CLUT of greys and colours, plane B CLUT7 keyed,
    // both with pictures from `a` and `b`.
    std::vector<uint32_t> plane_a(uint32_t a = kImageA, uint32_t coding = 0x0301) {
        std::vector<uint32_t> words = {op(0xC0, coding), op(0xC1, 0x0101), op(0xC6, 0x060606), op(0x40, a)};
        for (uint32_t bank = 0; bank < 4; bank++) {
            words.push_back(op(0xC3, bank));
            for (uint32_t i = 0; i < 64; i++) words.push_back(op(0x80 + i, (bank * 64 + i) * 0x030201));
        }
        words.push_back(op(0xC3, 0));
        return words;
    }
    // The field rendered with nothing kept, the cursor drawn over it; as a
    // re-render does, it leaves the frame's kept rows alone.
    void render_reference() {
        const DisplayRegisters registers = video_state.registers;
        video_render.overlay.recording = 0;
        video_render_frame(reference.data());
        video_render.overlay.recording = 1;
        cursor_draw(reference.data());
        video_state.registers = registers;
    }
    // The next field, checked against the reference.
    void field_matches(const char* what) {
        SCOPED_TRACE(what);
        render_reference();
        const DisplayRegisters before = video_state.registers;
        video_field();
        video_state.registers.signal_count = before.signal_count;
        for (size_t i = 0; i < kPixels; i++)
            ASSERT_EQ(video_frame_buffer[i], reference[i]) << "line " << i / kFrameWidth << " x " << i % kFrameWidth;
    }
    // Both planes shown as plane_a and plane B's picture, with the registers
    // that earlier cases left set (coding parameters, mosaic, weights,
    // regions, transparency) set back first, then `more_a` and `more_b`.
    void show_a_from(uint32_t a, uint32_t coding = 0x0301, std::vector<uint32_t> more_a = {},
                     std::vector<uint32_t> more_b = {}) {
        std::vector<uint32_t> words = plane_a(a, coding);
        for (uint32_t word : {op(0x78, 0), op(0xD9, 0), op(0xDA, 0), op(0xDB, 63), op(0xDC, 63), op(0xD0, 0)})
            words.push_back(word);
        words.insert(words.end(), more_a.begin(), more_a.end());
        std::vector<uint32_t> b = {op(0x40, kImageB), op(0x78, 0)};
        b.insert(b.end(), more_b.begin(), more_b.end());
        show(words, b);
    }
    void copy_a_to_c() {
        std::vector<uint8_t> bytes(kImageBytes);
        for (uint32_t i = 0; i < kImageBytes; i++) bytes[i] = cpu_read8(kImageA + i);
        cpu_copy_to_memory(kImageC, bytes.data(), kImageBytes);
    }
    // The machine as a snapshot holds it (the display's state and the
    // memory), saved and loaded back as a quick load or run-ahead does.
    SnapshotStream saved{};
    std::vector<uint8_t> saved_memory;
    void save_machine() {
        snapshot_stream_begin_save(saved);
        video_state_transfer(saved);
        saved_memory.assign(emulated_memory, emulated_memory + kMemorySize);
    }
    void load_machine() {
        snapshot_stream_begin_load(saved);
        video_state_transfer(saved);
        ASSERT_FALSE(snapshot_stream_failed(saved));
        video_state_commit();
        cpu_copy_to_memory(0, saved_memory.data(), kMemorySize);
    }
    void TearDown() override {
        snapshot_stream_free(saved);
        VideoTest::TearDown();
    }
    void cursor_at(int32_t x, int32_t y) {
        std::vector<uint16_t> pattern(16, 0xFFFF);
        for (size_t i = 0; i < pattern.size(); i++) cpu_write16(kBuffer + 2 * static_cast<uint32_t>(i), pattern[i]);
        call(false, 0x52, 3, {0, 16 << 16 | 16, 0, 0, 0, kBuffer});
        call(false, 0x52, 4, {static_cast<int32_t>(0x80808080u)});
        cursor_state.x = x;
        cursor_state.y = y;
        cursor_state.blink = 0x8000;
        call(false, 0x52, 1);
    }
};

TEST_F(KeptRowsTest, EachChangeBetweenTwoFieldsShowsAsAFreshRenderWould) {
    struct Case {
        const char* what;
        std::function<void(KeptRowsTest&)> change;
    } cases[] = {
        {"nothing", [](KeptRowsTest&) {}},
        {"a byte of plane A on line 100", [](KeptRowsTest&) { cpu_write8(kImageA + 100 * 384 + 17, 0x55); }},
        {"a byte of plane B on line 279", [](KeptRowsTest&) { cpu_write8(kImageB + 279 * 384 + 383, 0x06); }},
        {"the weight of plane A", [](KeptRowsTest& t) {
             std::vector<uint32_t> a = t.plane_a();
             a.push_back(op(0xDB, 40));
             t.show(a, {op(0x40, kImageB)});
         }},
        {"mosaic on plane B", [](KeptRowsTest& t) { t.show(t.plane_a(), {op(0xDA, 1u << 23 | 3), op(0x40, kImageB)}); }},
        {"plane B shows RGB555 from plane A's bytes", [](KeptRowsTest& t) {
             t.show(t.plane_a(kImageA, 0x0101), {op(0x40, kImageB)});
         }},
        {"the cursor appears", [](KeptRowsTest& t) { t.cursor_at(100, 200); }},
        {"the cursor moves", [](KeptRowsTest&) { cursor_state.y = 400; }},
        {"the cursor hides", [](KeptRowsTest& t) { t.call(false, 0x52, 2); }},
        {"the display goes black", [](KeptRowsTest& t) { t.dc(14, {0, 0}); }},
        {"the display shows again", [](KeptRowsTest& t) { t.dc(14, {t.shown_fcts[0], t.shown_fcts[1]}); }},
        {"run-length lines of 384 two-byte codes", [](KeptRowsTest& t) {
             for (uint32_t i = 0; i < 768 * 290; i += 2) {
                 cpu_write8(kImageA + i, 0x80 | (i / 2 % 61));
                 cpu_write8(kImageA + i + 1, 1);
             }
             std::vector<uint32_t> a = t.plane_a();
             a.push_back(op(0x78, 2));
             t.show(a, {op(0x40, kImageB)});
         }},
        {"a byte of a run-length line", [](KeptRowsTest&) { cpu_write8(kImageA + 768 * 200 + 767, 0); }},
        {"the picture lies across the top of memory", [](KeptRowsTest& t) {
             t.fill(0xFFFF00, 0x100, 9);
             t.show(t.plane_a(0xFFFF00), {op(0x40, kImageB)});
         }},
        {"a byte past the top of memory's end, read at address 0", [](KeptRowsTest&) { cpu_write8(0x10, 0x99); }},
        // Pictures in two buffers, shown in turn.
        {"plane A from a second buffer with the same bytes", [](KeptRowsTest& t) {
             t.copy_a_to_c();
             t.show_a_from(kImageC);
         }},
        {"back to the first buffer, one byte different", [](KeptRowsTest& t) {
             cpu_write8(kImageA + 150 * 384 + 200, 0x77);
             t.show_a_from(kImageA);
         }},
        {"the second buffer, its lines one line further on", [](KeptRowsTest& t) {
             t.show_a_from(kImageC + 384);
         }},
        // A few bytes of a line: 68k writes, a device's block, a disc read.
        {"two bytes far apart on one CLUT8 line", [](KeptRowsTest& t) {
             t.show_a_from(kImageA);
             cpu_write8(kImageA + 40 * 384 + 3, 0x11);
             cpu_write8(kImageA + 40 * 384 + 380, 0x12);
         }},
        {"the first and the last byte of lines", [](KeptRowsTest&) {
             cpu_write8(kImageA + 41 * 384, 0x31);
             cpu_write8(kImageA + 42 * 384 + 383, 0x32);
             cpu_write8(kImageB + 43 * 384 + 383, 0x33);
         }},
        {"a block over many lines, as a device writes it", [](KeptRowsTest&) {
             std::vector<uint8_t> block(384 * 3 + 50, 0x44);
             cpu_copy_to_memory(kImageA + 60 * 384 + 100, block.data(), static_cast<uint32_t>(block.size()));
         }},
        {"bytes of plane B's keyed colour", [](KeptRowsTest&) {
             for (uint32_t x = 90; x < 110; x++) cpu_write8(kImageB + 70 * 384 + x, 0x06);
         }},
        {"a CLUT colour from the field table, and a byte", [](KeptRowsTest& t) {
             t.show_a_from(kImageA, 0x0301, {op(0x80 + 0x11, 0xFF0000)});
             cpu_write8(kImageA + 40 * 384 + 5, 0x22);
         }},
        {"CLUT4, a byte", [](KeptRowsTest& t) {
             t.show_a_from(kImageA, 0x030B);
             cpu_write8(kImageA + 100 * 192 + 77, 0x5A);
         }},
        {"CLUT4, another byte", [](KeptRowsTest&) { cpu_write8(kImageA + 101 * 192 + 191, 0xA5); }},
        {"CLUT4 at full resolution, a byte", [](KeptRowsTest& t) {
             t.show_a_from(kImageA, 0x030B, {op(0x78, 1 << 8)});
             cpu_write8(kImageA + 100 * 384 + 77, 0x5A);
         }},
        {"CLUT4 at full resolution, another byte", [](KeptRowsTest&) { cpu_write8(kImageA + 102 * 384 + 1, 0x0F); }},
        {"RGB555 on plane B, a byte of plane B", [](KeptRowsTest& t) {
             t.show_a_from(kImageA, 0x0101);
             cpu_write8(kImageB + 20 * 384 + 300, 0xFF);
         }},
        {"RGB555 on plane B, a byte of plane A that it reads", [](KeptRowsTest&) {
             cpu_write8(kImageA + 21 * 384 + 10, 0x80);
         }},
        {"DYUV on plane B, a byte in the middle of a line", [](KeptRowsTest& t) {
             t.show_a_from(kImageA, 0x0501);
             cpu_write8(kImageB + 30 * 384 + 100, 0x93);
         }},
        {"mosaic on plane A, a byte", [](KeptRowsTest& t) {
             t.show_a_from(kImageA, 0x0301, {op(0xD9, 1u << 23 | 4)});
             cpu_write8(kImageA + 50 * 384 + 101, 0x3C);
         }},
        {"a region word at an odd x, a byte on each side of it", [](KeptRowsTest& t) {
             t.show_a_from(kImageA, 0x0301, {op(0xD0, 0xDu << 20 | 20 << 10 | 301), op(0xC1, 0x0303)});
             cpu_write8(kImageA + 80 * 384 + 149, 0x01);
             cpu_write8(kImageA + 80 * 384 + 151, 0x02);
         }},
        {"RGB555 split by a region word at an odd x, transparency bits set", [](KeptRowsTest& t) {
             // The last line rendered whole has those bits clear (plane B's
             // line 279 takes them from plane A's next line).
             for (uint32_t x = 140; x < 160; x++) cpu_write8(kImageA + 280 * 384 + x, 0x00);
             t.show_a_from(kImageA, 0x0101, {op(0xD0, 0xDu << 20 | 20 << 10 | 301), op(0xC1, 0x0203)});
             for (uint32_t x = 140; x < 160; x++) cpu_write8(kImageA + 81 * 384 + x, 0x80 | x);
         }},
        {"plane B's bytes change while plane A moves to its copy", [](KeptRowsTest& t) {
             // Plane B's picture also lies as far from its own as the copy of
             // plane A lies from plane A's: only plane B's own bytes show the change.
             t.show_a_from(kImageA);
             t.copy_a_to_c();
             std::vector<uint8_t> b(kImageBytes);
             for (uint32_t i = 0; i < kImageBytes; i++) b[i] = cpu_read8(kImageB + i);
             cpu_copy_to_memory(kImageB + (kImageC - kImageA), b.data(), kImageBytes);
             cpu_write8(kImageB + 85 * 384 + 60, 0x61);
             t.show_a_from(kImageC);
         }},
        {"the weight of plane B, and a byte", [](KeptRowsTest& t) {
             t.show_a_from(kImageA, 0x0301, {}, {op(0xDC, 20)});
             cpu_write8(kImageA + 90 * 384 + 9, 0x09);
         }},
        {"the cursor over a line whose bytes change", [](KeptRowsTest& t) {
             t.show_a_from(kImageA);
             t.cursor_at(200, 2 * 110);
             cpu_write8(kImageA + 110 * 384 + 100, 0x66);
         }},
        {"the mix kernel changes", [](KeptRowsTest&) {
             mix_use_kernel(kMixScalar);
             cpu_write8(kImageA + 120 * 384 + 7, 0x70);
         }},
        {"the mix kernel changes back", [](KeptRowsTest&) {
             mix_use_kernel(mix_best_kernel());
             cpu_write8(kImageA + 121 * 384 + 8, 0x71);
         }},
        {"run-length lines without mosaic", [](KeptRowsTest& t) {
             for (uint32_t i = 0; i < 768 * 290; i += 2) {
                 cpu_write8(kImageA + i, 0x80 | (i / 2 % 59));
                 cpu_write8(kImageA + i + 1, 1);
             }
             t.show_a_from(kImageA, 0x0301, {op(0x78, 2)});
         }},
        {"the length of a run-length line's first run", [](KeptRowsTest&) { cpu_write8(kImageA + 768 * 201 + 1, 5); }},
        // Weights alone change (a fade): the rows are mixed again from the
        // colours of the last decoding.
        {"both weights, CLUT8 and CLUT7", [](KeptRowsTest& t) {
             t.show_a_from(kImageC);
             t.show_a_from(kImageC, 0x0301, {op(0xDB, 20)}, {op(0xDC, 40)});
         }},
        {"both weights again, and a byte after them", [](KeptRowsTest& t) {
             t.show_a_from(kImageC, 0x0301, {op(0xDB, 30)}, {op(0xDC, 10)});
             cpu_write8(kImageC + 140 * 384 + 200, 0x99);
         }},
        {"a weight of CLUT4 lines", [](KeptRowsTest& t) {
             t.show_a_from(kImageC, 0x030B);
             t.show_a_from(kImageC, 0x030B, {op(0xDB, 11)});
         }},
        {"a weight of DYUV lines on plane B", [](KeptRowsTest& t) {
             t.show_a_from(kImageC, 0x0501);
             t.show_a_from(kImageC, 0x0501, {}, {op(0xDC, 12)});
         }},
        {"a weight and the DYUV start value of plane B", [](KeptRowsTest& t) {
             t.show_a_from(kImageC, 0x0501, {}, {op(0xDC, 19), op(0xCB, 0x406080)});
         }},
        {"a weight of RGB555 lines on plane B", [](KeptRowsTest& t) {
             t.show_a_from(kImageC, 0x0101);
             t.show_a_from(kImageC, 0x0101, {op(0xDB, 13)}, {op(0xDC, 14)});
         }},
        {"a weight and a CLUT colour", [](KeptRowsTest& t) {
             t.show_a_from(kImageC, 0x0301, {op(0xDB, 15), op(0x80 + 0x21, 0x00FF00)});
         }},
        {"a weight and the coding parameters", [](KeptRowsTest& t) {
             t.show_a_from(kImageC, 0x030B);
             t.show_a_from(kImageC, 0x030B, {op(0xDB, 16), op(0x78, 1 << 8)});
         }},
        {"a weight and the coding", [](KeptRowsTest& t) { t.show_a_from(kImageC, 0x0303, {op(0xDB, 17)}); }},
        {"an in-between picture from other bytes, then a weight", [](KeptRowsTest& t) {
             std::vector<uint8_t> stand_in(384 * 40, 0x21);
             std::vector<uint32_t> between(kPixels);
             video_render_with_overlay(between.data(), 0, kImageC, kImageC + 384 * 40, stand_in.data());
             t.show_a_from(kImageC, 0x0303, {op(0xDB, 18)});
         }},
        // A snapshot loaded, and run-ahead's fields rendered, then their
        // start loaded back.
        {"a snapshot saved, then a picture from the other buffer and changed bytes", [](KeptRowsTest& t) {
             t.save_machine();
             t.show_a_from(kImageC);
             cpu_write8(kImageA + 10 * 384 + 10, 0x10);
             cpu_write8(kImageC + 11 * 384 + 11, 0x11);
         }},
        {"the snapshot loaded", [](KeptRowsTest& t) { t.load_machine(); }},
        {"two fields ahead rendered, then the state before them loaded", [](KeptRowsTest& t) {
             t.save_machine();
             cpu_write8(kImageA + 12 * 384 + 12, 0x12);
             video_field();
             t.show_a_from(kImageA, 0x0301, {op(0xDB, 30)});
             t.load_machine();
         }},
    };
    fill(kImageA, kImageBytes, 1);
    fill(kImageB, kImageBytes, 2);
    show(plane_a(), {op(0x40, kImageB)});
    video_field();
    for (const Case& c : cases) {
        c.change(*this);
        field_matches(c.what);
        field_matches(c.what);  // and the field after, which keeps what this one rendered
    }
}

TEST_F(KeptRowsTest, AStillPictureKeepsItsRowsAndALineTableChangeRendersItsLines) {
    fill(kImageA, 384 * 300, 3);
    // Plane A alone, with a line table that sets CLUT entry 5 at line 120.
    const uint32_t lct_id = dc(6, {0, 280, 1}).d0;
    show(plane_a(kImageA, 0x0001));
    dc(12, {shown_fcts[0], static_cast<int32_t>(lct_id), 0});
    dc(10, {static_cast<int32_t>(lct_id), 120, 0, static_cast<int32_t>(op(0x85, 0x00FF00))});
    video_field();
    const PlaneLineLog rendered_log = video_render.line_log;
    const DisplayRegisters rendered = video_state.registers;
    // A pixel no render drew shows which rows the next fields keep.
    constexpr uint32_t kMark = 0x12345678;
    video_frame_buffer[50 * kFrameWidth + 3] = video_frame_buffer[130 * kFrameWidth + 3] = kMark;
    video_field();
    EXPECT_EQ(pixel(3, 50), kMark);
    EXPECT_EQ(pixel(3, 130), kMark);
    // A kept line still logs its coding and start and moves the start on.
    EXPECT_EQ(std::memcmp(&rendered_log, &video_render.line_log, sizeof rendered_log), 0);
    EXPECT_EQ(std::memcmp(&rendered, &video_state.registers, sizeof rendered), 0);
    dc(10, {static_cast<int32_t>(lct_id), 120, 0, static_cast<int32_t>(op(0x85, 0x0000FF))});
    video_field();
    EXPECT_EQ(pixel(3, 50), kMark);
    EXPECT_NE(pixel(3, 130), kMark);
    video_frame_buffer[50 * kFrameWidth + 3] = 0;
    video_render_row_drawn(video_frame_buffer, 50);
    field_matches("the line table's colour, then line 50 drawn on");
    field_matches("the field after");
    // The colour set ten lines further down: lines 120-129 start as they
    // did before line 120 again.
    dc(10, {static_cast<int32_t>(lct_id), 120, 0, static_cast<int32_t>(kNoOpInstruction)});
    dc(10, {static_cast<int32_t>(lct_id), 130, 0, static_cast<int32_t>(op(0x85, 0xFF00FF))});
    field_matches("the line table's colour ten lines further down");
    field_matches("the field after");
    // And a line table that loads plane A's start address again each line
    // from line 200 on, as a game that moves a picture does.
    for (int32_t line = 200; line < 280; line++)
        dc(10, {static_cast<int32_t>(lct_id), line, 1, static_cast<int32_t>(op(0x40, kImageA + 384 * static_cast<uint32_t>(line - 150)))});
    field_matches("start addresses loaded by the line table");
    field_matches("the field after");
}

TEST_F(KeptRowsTest, APictureFromTheOtherBufferKeepsItsRowsAndAFewChangedBytesRenderOnlyTheirPixels) {
    fill(kImageA, kImageBytes, 6);
    fill(kImageB, kImageBytes, 7);
    show_a_from(kImageA);
    copy_a_to_c();
    // Pixels no render drew show what the next fields render again.
    constexpr uint32_t kMark = 0x12345678;
    const auto mark = [](int x, int y) { video_frame_buffer[y * kFrameWidth + x] = kMark; };
    mark(3, 50);
    mark(700, 60);
    mark(3, 60);
    show_a_from(kImageC);
    EXPECT_EQ(pixel(3, 50), kMark);
    EXPECT_EQ(pixel(700, 60), kMark);
    // Bytes 300 and 301 of line 60 are logical pixels 300 and 301, frame pixels 600-603.
    cpu_write8(kImageC + 60 * 384 + 300, 0x01);
    cpu_write8(kImageC + 60 * 384 + 301, 0x02);
    mark(600, 60);
    mark(603, 60);
    video_field();
    EXPECT_EQ(pixel(3, 50), kMark);
    EXPECT_EQ(pixel(3, 60), kMark);
    EXPECT_EQ(pixel(700, 60), kMark);
    EXPECT_NE(pixel(600, 60), kMark);
    EXPECT_NE(pixel(603, 60), kMark);
    // A DYUV line carries its colours along the line: a changed byte renders it whole.
    show_a_from(kImageC, 0x0501);
    mark(3, 70);
    mark(700, 70);
    cpu_write8(kImageB + 70 * 384 + 300, 0x77);
    mark(3, 71);
    video_field();
    EXPECT_NE(pixel(3, 70), kMark);
    EXPECT_NE(pixel(700, 70), kMark);
    EXPECT_EQ(pixel(3, 71), kMark);
}

TEST_F(KeptRowsTest, ARenderIntoAnotherBufferLeavesTheFrameItsKeptRows) {
    fill(kImageA, 384 * 300, 4);
    fill(kImageB, 384 * 300, 5);
    show(plane_a(), {op(0x40, kImageB)});
    video_field();
    // An in-between picture over plane A's first lines, into its own buffer
    // and into the frame itself.
    std::vector<uint8_t> stand_in(384 * 40, 0x21);
    std::vector<uint32_t> between(kPixels);
    video_render_with_overlay(between.data(), 0, kImageA, kImageA + 384 * 40, stand_in.data());
    EXPECT_NE(std::memcmp(between.data(), video_frame_buffer, kPixels * 4), 0);
    field_matches("after a picture into another buffer");
    video_render_with_overlay(video_frame_buffer, 0, kImageA, kImageA + 384 * 40, stand_in.data());
    EXPECT_EQ(std::memcmp(between.data(), video_frame_buffer, kPixels * 4), 0);
    field_matches("after a picture into the frame");
}

}  // namespace kept_rows_checks
}  // namespace
