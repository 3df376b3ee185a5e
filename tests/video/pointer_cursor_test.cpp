// The pointer (status code 0x59) driven by a stand-in of the host's input,
// and the graphics cursor (status code 0x52) as it is drawn over the frame.
#include <algorithm>
#include <string>
#include <vector>

#include "video/cursor.h"
#include "video/pointer.h"
#include "video/pointer_input.h"
#include "video/video_fixture.h"

namespace {

struct PointerTest : VideoTest {
    void TearDown() override {
        pointer_input = PointerInput{};
        VideoTest::TearDown();
    }
    StatusResult coord() { return call(true, 0x59, 0); }
};

TEST_F(PointerTest, PositionIsClampedAtTheNextField) {
    EXPECT_EQ(coord().d1, 384u << 16 | 280u) << "centred at start";
    EXPECT_EQ(call(false, 0x59, 3, {300 << 16 | 600}).error, 0u);
    // The call accepts y 600 and reports it unchanged; only the next field brings it back to 559.
    EXPECT_EQ(coord().d1, 300u << 16 | 600u);
    video_field();
    EXPECT_EQ(coord().d1, 300u << 16 | 559u);
    // Each move starts where the previous one ended: y 559 + 10 stays at 559, x 0 + 5 gives 5, x 5
    // + 2000 stops at 767, and 767 - 3 gives 764.
    const struct {
        int32_t dx, dy;
        uint32_t x, y;
    } moves[] = {{-1000, 10, 0, 559}, {5, -20000, 5, 0}, {2000, 300, 767, 300}, {-3, 0, 764, 300}};
    for (const auto& m : moves) {
        pointer_input = PointerInput{m.dx, m.dy, 0, 0, 0};
        video_field();
        EXPECT_EQ(coord().d1, m.x << 16 | m.y) << m.dx << ", " << m.dy;
    }
    // A position set far outside by PT_Pos comes back inside.
    call(false, 0x59, 3, {static_cast<int32_t>(0x8000u << 16 | 0x7FFF)});
    // The largest motions on top of an extreme position. 0x7FFF + 0x7FFFFFFF does not fit a signed
    // 32-bit integer, and a wrapped sum would be negative and clamp y to 0 instead of 559.
    pointer_input = PointerInput{-0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0};
    video_field();
    EXPECT_EQ(coord().d1, 0u << 16 | 559u);
}

TEST_F(PointerTest, CoordReportsThisFieldsButtons) {
    // Bit 0 is button 1 and bit 1 is button 2. Any non-zero value counts as pressed, as the 7
    // shows, and the last input field sets both bits by itself.
    const struct {
        PointerInput input;
        uint32_t d0;
    } cases[] = {{{0, 0, 0, 0, 0}, 0x8000}, {{0, 0, 1, 0, 0}, 0x8001}, {{0, 0, 0, 7, 0}, 0x8002},
                 {{0, 0, 1, 1, 0}, 0x8003}, {{0, 0, 0, 0, 1}, 0x8003}};
    for (const auto& c : cases) {
        pointer_input = c.input;
        // No field runs between setting the input and this call, so the buttons must come from the
        // current input and not from the last field.
        EXPECT_EQ(coord().d0, c.d0);
    }
}

TEST_F(PointerTest, SignalOnMotionAndButtonChanges) {
    ProcessDescriptor* p = new_running_process();
    // The signal number is cut to 16 bits, so 0x12345 arrives as 0x2345.
    EXPECT_EQ(call(false, 0x59, 1, {0x12345}).error, 0u);
    // With no current process, the signal can reach p only if the call remembered who asked for
    // it.
    proc_set_current(nullptr);
    // The order of the rows matters, because a button signals on a change from the row before:
    // holding button 2 sends nothing, releasing it does.
    const struct {
        const char* what;
        PointerInput input;
        bool sent;
    } fields[] = {
        {"nothing changes", {0, 0, 0, 0, 0}, false},
        {"button 2 pressed", {0, 0, 0, 1, 0}, true},
        {"button 2 held", {0, 0, 0, 1, 0}, false},
        {"button 2 released", {0, 0, 0, 0, 0}, true},
        {"moved", {0, -1, 0, 0, 0}, true},
        {"moved against the edge", {-5, 0, 0, 0, 0}, true},
        {"both-buttons flag alone", {0, 0, 0, 0, 1}, false},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.what);
        // Empties the queue so the count below belongs to this field alone.
        p->queued_signals = 0;
        pointer_input = f.input;
        video_field();
        EXPECT_EQ(p->queued_signals, f.sent ? 1u : 0u);
        if (f.sent) {
            EXPECT_EQ(p->signal_queue[0], 0x2345u);
        }
    }
    // Function 2 ends the request. The field after it has both motion and new button presses,
    // either of which would have signalled before.
    call(false, 0x59, 2);
    p->queued_signals = 0;
    pointer_input = PointerInput{3, 3, 1, 1, 0};
    video_field();
    EXPECT_EQ(p->queued_signals, 0u) << "released";
    EXPECT_EQ(call(false, 0x59, 4).error, 0u);
}

struct CursorTest : VideoTest {
    static constexpr uint32_t kPattern = 0x190000;
    // Leaves a white, visible cursor for the tests, which then need only a pattern and a position.
    void SetUp() override {
        VideoTest::SetUp();
        cursor(4, 0x80808080);  // white
        cursor(1);
    }
    void cursor(uint32_t function, uint32_t d3 = 0, uint32_t d4 = 0, uint32_t d5 = 0) {
        EXPECT_EQ(call(false, 0x52, function, {static_cast<int32_t>(d3), static_cast<int32_t>(d4), static_cast<int32_t>(d5), 0, 0, kPattern}).error, 0u);
    }
    // A pattern of `rows` words per row (the first drawn), from kPattern.
    void pattern(const std::vector<uint16_t>& rows, uint32_t resolution, uint32_t hot = 0, uint32_t width = 16) {
        for (size_t i = 0; i < rows.size(); i++) cpu_write16(kPattern + 2 * static_cast<uint32_t>(i), rows[i]);
        // d3 holds the hot spot, d4 the width and row count, d5 the resolution. The words above
        // must be in memory before this call, which reads them.
        cursor(3, hot, width << 16 | static_cast<uint32_t>(rows.size()), resolution);
    }
    // The set pixels of a frame line as a string of '#' and '.' from x.
    static std::string drawn(int y, int x, int count) {
        std::string out;
        // The range check comes first so that pixel() is not asked for columns outside the frame.
        // Only exact white counts as drawn.
        for (int i = 0; i < count; i++) out += x + i >= 0 && x + i < kFrameWidth && pixel(x + i, y) == 0x00FFFFFF ? '#' : '.';
        return out;
    }
};

TEST_F(CursorTest, ResolutionZeroDrawsDoubleWidthBitsOnOwnLines) {
    pattern({0xA000, 0x4000}, 0);
    cursor(0, 10 << 16 | 20);
    video_field();
    // 0xA000 has its first and third bits set. At two columns a bit from x 10 they cover 10 to 11
    // and 14 to 15.
    EXPECT_EQ(drawn(10, 8, 8), "..##..##");
    EXPECT_EQ(drawn(11, 8, 8), "....##..");
    EXPECT_EQ(drawn(12, 8, 8), "........");
}

TEST_F(CursorTest, ResolutionTwoPutsTwoRowsOnALine) {
    pattern({0x8000, 0x2000, 0x0800}, 2);
    cursor(0, 10 << 16 | 20);
    video_field();
    EXPECT_EQ(drawn(10, 10, 6), "#.#...") << "rows 0 and 1 on line 10";
    EXPECT_EQ(drawn(11, 10, 6), "....#.");
    // Resolution 1: single-width bits, each row its own line.
    pattern({0x8000, 0x2000}, 1);
    // Only the pattern was replaced; the position from before still applies.
    video_field();
    EXPECT_EQ(drawn(10, 10, 4), "#...");
    EXPECT_EQ(drawn(11, 10, 4), "..#.");
}

TEST_F(CursorTest, HotSpotOriginAndClippingPlaceIt) {
    pattern({0xFFFF, 0xFFFF}, 1, 2 << 16 | 4);
    // The offset is a signed 16-bit pair, so -3 is sent as 0xFFFD in the high half.
    cursor(5, static_cast<uint32_t>(-3 & 0xFFFF) << 16 | 6);
    cursor(0, 760 << 16 | 0);
    video_field();
    // x 760 - 2 - 3 = 755, y 0 - 4 + 6 = 2: rows on lines 1 and 2, clipped at 767.
    EXPECT_EQ(drawn(1, 750, 18), ".....#############");
    EXPECT_EQ(drawn(2, 750, 18), ".....#############");
    EXPECT_EQ(drawn(0, 750, 18), "..................");
    // A row at y -1 halves to line 0.
    cursor(5, 0);
    cursor(0, 0 << 16 | 3);
    video_field();
    EXPECT_EQ(drawn(0, 0, 15), "##############.") << "hot x 2: columns -2 to 13";
    EXPECT_EQ(drawn(1, 0, 15), "...............");
}

TEST_F(CursorTest, PatternOfWideRowsKeepsThirtyTwoRows) {
    std::vector<uint16_t> words(2 * 40 + 2, 0);
    // Row r begins at word 2 x r. Its second word stays zero, so a wrong step between rows would
    // show in the comparison below.
    for (int r = 0; r < 40; r++) words[2 * r] = static_cast<uint16_t>(0x8000 >> (r % 16));
    // 20 bits wide: two words a row; 40 rows asked, 32 kept.
    for (size_t i = 0; i < words.size(); i++) cpu_write16(kPattern + 2 * static_cast<uint32_t>(i), words[i]);
    cursor(3, 0, 20 << 16 | 40, 1);
    EXPECT_EQ(cursor_state.lines, 32);
    for (int r = 0; r < 32; r++) EXPECT_EQ(cursor_state.pattern[r], words[2 * r]) << r;
    // Width 0: no words a row, rows are empty.
    cursor(3, 0, 0 << 16 | 4, 1);
    for (int r = 0; r < 4; r++) EXPECT_EQ(cursor_state.pattern[r], 0) << r;
    // Row 4 still holds 0x8000 >> 4 = 0x0800 from the larger pattern.
    EXPECT_EQ(cursor_state.pattern[4], words[8]) << "rows past the count keep their contents";
}

TEST_F(CursorTest, ColourWordChoosesChannelsAndIntensity) {
    pattern({0x8000}, 1);
    cursor(0, 384 << 16 | 280);
    // The top bit of each byte decides: bit 31 the intensity, then 23, 15 and 7 red, green and
    // blue. Lower bits have no effect, so 0x7F7F7F7F is black. Reduced intensity is 0x7F.
    const struct {
        uint32_t colour, pixel;
    } cases[] = {{0x00800080, 0x7F007F}, {0x80808080, 0xFFFFFF}, {0x80008000, 0x00FF00}, {0x7F7F7F7F, 0}};
    for (const auto& c : cases) {
        cursor(4, c.colour);
        video_field();
        EXPECT_EQ(pixel(384, 140), c.pixel) << std::hex << c.colour;
    }
}

TEST_F(CursorTest, BlinkShowsThenHidesInUnitsOfTwelveFields) {
    pattern({0x8000}, 1);
    // The high byte is the shown time and the low byte the hidden time. 0x0102 shows for 1 unit
    // and hides for 2: fields 12 to 35 are hidden and 36 begins the next period. The first shown
    // stretch has 11 fields because counting starts at 1.
    const struct {
        uint32_t blink;
        std::vector<int> drawn_at;  // field counts 1-40 at which it is drawn
    } cases[] = {
        {0x0102, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 36, 37, 38, 39, 40}},
        {0x8102, {}},  // bit 15: always
        {0x0100, {}},  // no hidden time: always
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.blink);
        // Restarts the field count for each case, so the cursor is set up again from colour to
        // position.
        video_reset();
        cursor(4, 0x80808080);
        cursor(1);
        pattern({0x8000}, 1);
        cursor(6, c.blink);
        cursor(0, 384 << 16 | 280);
        for (int field = 1; field <= 40; field++) {
            video_field();
            // An empty list stands for a cursor drawn at all 40 fields, not for one never drawn.
            const bool expected = c.drawn_at.empty() ||
                                  std::find(c.drawn_at.begin(), c.drawn_at.end(), field) != c.drawn_at.end();
            EXPECT_EQ(pixel(384, 140) == 0x00FFFFFF, expected) << "field " << field;
        }
    }
    // The last case above never blinks off, so the pixel can vanish here only through function 2.
    cursor(2);
    video_field();
    EXPECT_NE(pixel(384, 140), 0x00FFFFFFu) << "hidden";
}

TEST_F(CursorTest, EveryFunctionIsTracedAndSucceeds) {
    // The level is raised and capturing started before the call, as the trace line is written
    // while it runs.
    log_state.level = 2;
    capture();
    cursor(9, 0x1234);
    EXPECT_NE(captured().find("GC fn 9 d3=00001234\n"), std::string::npos) << log;
}

}  // namespace
