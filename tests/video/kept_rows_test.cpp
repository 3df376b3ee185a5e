// Rows a field keeps from the last one (black rows not cleared again, lines
// whose registers and bytes did not change not rendered again): after each
// kind of change between two fields, the frame equals a render of the same
// field into a buffer with nothing kept.
#include <cstring>
#include <functional>
#include <vector>

#include "machine/memory.h"
#include "video/cursor.h"
#include "video/field_render.h"
#include "video/video_fixture.h"
#include "video/video_state.h"

namespace {
namespace kept_rows_checks {

constexpr uint32_t kImageA = 0x200000;
constexpr uint32_t kImageB = 0x240000;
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
    };
    fill(kImageA, 384 * 300, 1);
    fill(kImageB, 384 * 300, 2);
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
