// On-screen messages: the font, where the text goes, clipping, and how long
// a message stays in the presented pictures.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/message_line.h"
#include "frontend/field_pacing.h"
#include "frontend/field_services.h"
#include "frontend/frontend_fixture.h"
#include "frontend/osd.h"
#include "frontend/present.h"

namespace {

constexpr uint32_t kBackground = 0xFF123456;
constexpr uint32_t kText = 0x00FFE070;
constexpr uint32_t kShadow = 0x00000000;

class OsdTest : public FrontendTest {
protected:
    std::vector<uint32_t> picture = std::vector<uint32_t>(768 * 280, kBackground);
    void SetUp() override {
        FrontendTest::SetUp();
        osd_reset();
        fs::create_directories(host_state.saves_folder);
        log_open((fs::path(host_state.saves_folder) / "recomp.log").string());
    }
    void TearDown() override {
        osd_reset();
        FrontendTest::TearDown();
    }
    uint32_t at(int x, int y) const { return picture[static_cast<size_t>(y) * 768 + x]; }
    // The glyph's row bits as found in the picture: a set bit is a 4 x 2 text block.
    std::vector<int> rows_at(int x, int y) const {
        std::vector<int> rows;
        for (int row = 0; row < 7; row++) {
            int bits = 0;
            for (int column = 0; column < 5; column++)
                if (at(x + 4 * column, y + 2 * row) == kText) bits |= 0x10 >> column;
            rows.push_back(bits);
        }
        return rows;
    }
};

TEST_F(OsdTest, GlyphsAreDrawnAsBlocksWithTheirShadow) {
    osd_draw_text(picture.data(), 768, 280, 100, 50, "a1 ?(");
    EXPECT_EQ(rows_at(100, 50), (std::vector<int>{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11}));  // lower case drawn as A
    EXPECT_EQ(rows_at(124, 50), (std::vector<int>{0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}));
    EXPECT_EQ(rows_at(196, 50), (std::vector<int>{0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}));  // the fifth cell
    // A block covers 4 x 2 pixels; the shadow lies 2 right and 1 down of each.
    EXPECT_EQ(at(104, 50), kText);
    EXPECT_EQ(at(107, 51), kText);
    EXPECT_EQ(at(108, 50), kText);
    EXPECT_EQ(at(120, 64), kShadow);  // below the last row's right block: its shadow
    EXPECT_EQ(at(122, 64), kBackground);
    // A space and a character outside the alphabet draw nothing but take their cell.
    for (int y = 40; y < 70; y++)
        for (int x = 148; x < 172; x++) EXPECT_EQ(at(x, y), kBackground) << x << "," << y;
    EXPECT_EQ(osd_text_width("a1 ?("), 120);
}

// Every text the message line can show (the program's own list, at the
// largest numbers each shows) fits its 32 characters: drawn where the
// picture puts it, centred, no cell lies past either edge. Each character
// has a glyph, so nothing of it is lost as a blank.
TEST_F(OsdTest, EveryMessageFitsTheLine) {
    const std::vector<std::string> texts = message_line_texts();
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_LE(text.size(), static_cast<size_t>(kMessageLineCharacters));
        const int left = (kFieldWidth - osd_text_width(text.c_str())) / 2;
        EXPECT_GE(left, 0);
        EXPECT_LE(left + osd_text_width(text.c_str()), kFieldWidth);
        for (const char c : text) {
            if (c == ' ') continue;
            std::vector<uint32_t> cell(kOsdCellWidth * 16, kBackground);
            const char alone[2] = {c, 0};
            osd_draw_text(cell.data(), kOsdCellWidth, 16, 0, 0, alone);
            EXPECT_NE(std::count(cell.begin(), cell.end(), kText), 0) << "'" << c << "' has no glyph";
        }
    }
}

TEST_F(OsdTest, TextPastTheEdgesIsClipped) {
    const std::string text(40, 'W');  // 960 pixels, centred from x = -96
    const int x = (768 - osd_text_width(text.c_str())) / 2;
    EXPECT_EQ(x, -96);
    osd_draw_text(picture.data(), 768, 280, x, 275, text.c_str());
    EXPECT_EQ(at(0, 275), kText);    // W's left column, 4 cells in
    EXPECT_EQ(at(763, 275), kText);  // 763 = -96 + 24 * 35 + 4 * 4 + 3: the last cell's right column
    EXPECT_EQ(at(767, 275), kBackground);
    EXPECT_EQ(at(765, 276), kShadow);
    osd_draw_text(picture.data(), 768, 280, -1000, -1000, text.c_str());
    osd_draw_text(picture.data(), 768, 280, 5000, 5000, text.c_str());
}

TEST_F(OsdTest, MessageIsCutLoggedAndShownForNinetyNineFields) {
    osd_show_message("SLOT %d (EMPTY) AND A VERY LONG TAIL THAT DOES NOT FIT IN THE MESSAGE", 3);
    EXPECT_EQ(std::string(osd_message.text), std::string("SLOT 3 (EMPTY) AND A VERY LONG TAIL THAT DOES NOT FIT IN THE MESSAGE").substr(0, 63));
    EXPECT_EQ(pacing_state.osd_fields_left, 100);
    log_close();
    EXPECT_EQ(read_log(fs::path(host_state.saves_folder) / "recomp.log"), std::string(osd_message.text) + "\n");

    // Headless pictures, each written as a "show" dump: the message is in the first 99.
    host_state.headless = true;
    command_line.dump_shows_every = 1;
    present_pacing_reset();
    present_reset();
    front_field_services_reset();
    osd_show_message("SAVED TO SLOT %d", 0);
    std::vector<bool> drawn;
    for (int field = 0; field < 101; field++) {
        front_field();
        const std::string bmp = read_text(fs::path(host_state.saves_folder) / ("show_" + std::string(6 - std::to_string(field + 1).size(), '0') + std::to_string(field + 1) + ".bmp"));
        ASSERT_EQ(bmp.size(), 54u + 768 * 280 * 4);
        // The S's top row starts at x = (768 - 15 * 24) / 2 + 4, y = 8.
        const size_t offset = 54 + (8 * 768 + 208) * 4;
        drawn.push_back(bmp.compare(offset, 4, std::string("\x70\xE0\xFF\x00", 4)) == 0);
    }
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), 99);
    EXPECT_TRUE(drawn[0]);
    EXPECT_TRUE(drawn[98]);
    EXPECT_FALSE(drawn[99]);
    front_field_services_reset();
    present_reset();
    present_pacing_reset();
}

// A message that must be seen (a save that failed) stays its whole time,
// and the messages that come meanwhile follow it in turn, each for its own
// time; one that would give way at once to a later message gives way in
// the wait too. An ordinary message gives way to the next at once, and
// kept words already there are not shown twice.
TEST_F(OsdTest, AKeptMessageStaysItsWholeTimeAndTheOthersFollow) {
    struct Shown {
        bool kept;
        const char* text;
    };
    using Line = std::vector<std::pair<std::string, int>>;  // each text on the line and its fields, in turn
    const struct {
        const char* what;
        std::vector<Shown> shown;  // all in one field
        Line line;
    } cases[] = {
        {"ordinary, then ordinary", {{false, "A"}, {false, "B"}}, {{"B", 99}}},
        {"kept, then ordinary", {{true, "W"}, {false, "A"}}, {{"W", 99}, {"A", 99}}},
        {"kept, then two ordinary", {{true, "W"}, {false, "A"}, {false, "B"}}, {{"W", 99}, {"B", 99}}},
        {"kept twice, then ordinary", {{true, "W"}, {true, "V"}, {false, "A"}}, {{"W", 99}, {"V", 99}, {"A", 99}}},
        {"ordinary, then kept", {{false, "A"}, {true, "W"}}, {{"W", 99}}},
        {"the same kept words again", {{true, "W"}, {false, "A"}, {true, "W"}}, {{"W", 99}, {"A", 99}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        osd_reset();
        present_pacing_reset();
        for (const Shown& shown : c.shown) (shown.kept ? osd_show_warning : osd_show_text)(shown.text);
        Line line;
        for (int field = 0; field < 5 * kOsdFields; field++) {
            osd_field_passed();  // as each field's pacing does before it presents
            if (pacing_state.osd_fields_left <= 0) continue;
            if (line.empty() || line.back().first != osd_message.text) line.push_back({osd_message.text, 0});
            line.back().second++;
        }
        EXPECT_EQ(line, c.line);
        EXPECT_TRUE(osd_waiting().empty());
    }
    present_pacing_reset();
}

}  // namespace
