// The item screen's page on the sample disc keeps the rules its routines
// rely on: every character the counter's text can hold has a glyph inside
// the digit font, every id of each item table leads to a whole picture
// inside its image set, and every fixed icon lies inside its sheet and on
// the page clear of the rows, the selection box and the text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sample/sample_item_page.h"

namespace {
namespace sample_item_page_checks {

constexpr size_t kVideoFill = 2324;

uint32_t be16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint32_t>(b.at(at) << 8 | b.at(at + 1)); }
uint32_t be32(const std::vector<uint8_t>& b, size_t at) { return be16(b, at) << 16 | be16(b, at + 2); }

// Where video fill f starts in the page's video bytes.
size_t fill_start(int f) {
    size_t at = 0;
    for (int k = 0; k < f; k++) at += kVideoFill * static_cast<size_t>(kSampleItemPageVideoFills[k]);
    return at;
}

struct Rect {
    int x, y, w, h;
    bool overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

TEST(SampleItemPage, CounterGlyphsItemPicturesAndIconsKeepTheirRules) {
    const std::vector<uint8_t> video = sample_item_page_video();
    ASSERT_EQ(video.size(), fill_start(6));

    // The text is "x" and the counter's digits; the glyph of character ch
    // is entry ch - '0' of the table.
    const std::vector<uint8_t> glyphs = sample_item_page_glyph_table();
    for (const char* text : {"x0", "x7", "x42", "x9999", "x0123456789"}) {
        SCOPED_TRACE(text);
        for (const char* c = text; *c; c++) {
            const size_t entry = 8 * static_cast<size_t>(*c - '0');
            ASSERT_LT(entry + 8, glyphs.size() + 1);
            const Rect g{static_cast<int>(be16(glyphs, entry)), static_cast<int>(be16(glyphs, entry + 2)),
                         static_cast<int>(be16(glyphs, entry + 4)), static_cast<int>(be16(glyphs, entry + 6))};
            EXPECT_EQ(g.w, kSampleItemGlyphWidth);
            EXPECT_EQ(g.h, kSampleItemGlyphHeight);
            EXPECT_LE(g.x + g.w, 128);  // the font's line
            EXPECT_LE(g.y + g.h, 8);
        }
    }
    const std::vector<uint16_t> progress = sample_item_page_progress();
    EXPECT_LE(progress[157], 9999) << "the counter's digits fit the digit buffer with its end";

    // Each image set (fill 1 the second table's, 52 ids; fill 2 the
    // first's, 24): every id's offset leads, inside the fill, to eight
    // lines of two pixel longs of the id's colour and the closing 0.
    for (const auto& [fill, ids] : {std::pair{1, 52u}, std::pair{2, 24u}}) {
        SCOPED_TRACE(fill);
        const size_t set = fill_start(fill), end = fill_start(fill + 1);
        ASSERT_EQ(be32(video, set), ids);
        for (uint32_t id = 0; id < ids; id++) {
            size_t at = set + be32(video, set + 8 + 4 * id) + 4;
            for (int line = 0; line < kSampleItemPictureSize; line++) {
                ASSERT_LT(at + 12, end);
                EXPECT_EQ(be16(video, at), line ? 384u - kSampleItemPictureSize : 0u) << id;
                EXPECT_EQ(be16(video, at + 2), 2u) << id;
                for (size_t i = 4; i < 12; i++) EXPECT_EQ(video[at + i], sample_item_page_item_colour(static_cast<int>(id))) << id;
                at += 12;
            }
            EXPECT_EQ(be32(video, at), 0u) << id;
        }
    }

    // The icons: source inside the 88 x 8 sheet holding the icon's colour
    // (its key pixel 0 at the top left), destination on the page clear of
    // what the page draws elsewhere.
    const std::vector<uint8_t> icons = sample_item_page_icon_table();
    const size_t sheet = fill_start(4);
    const Rect others[] = {{58, 119, 6 * 38, 8}, {58, 177, 6 * 38, 8}, {322, 145, 32, 32}, {324, 118, 5 * 6, 8}};
    for (int i = 0; i < 7; i++) {
        SCOPED_TRACE(i);
        const size_t e = 12 * static_cast<size_t>(i);
        const Rect to{static_cast<int>(be16(icons, e)), static_cast<int>(be16(icons, e + 2)), static_cast<int>(be16(icons, e + 8)),
                      static_cast<int>(be16(icons, e + 10))};
        const int sx = static_cast<int>(be16(icons, e + 4)), sy = static_cast<int>(be16(icons, e + 6));
        EXPECT_LE(sx + to.w, 88);
        EXPECT_LE(sy + to.h, 8);
        EXPECT_LE(to.x + to.w, 384);
        EXPECT_LE(to.y + to.h, 240);
        for (const Rect& o : others) EXPECT_FALSE(to.overlaps(o));
        const SampleItemIcon icon = sample_item_page_icon(i);
        EXPECT_EQ(video[sheet + static_cast<size_t>(sy) * 88 + static_cast<size_t>(sx)], 0);
        EXPECT_EQ(video[sheet + static_cast<size_t>(sy + 1) * 88 + static_cast<size_t>(sx + 1)], icon.colour);
    }
}

}  // namespace sample_item_page_checks
}  // namespace
