// Plane decoding and mixing at the edges: start values and byte counts of
// the codings, planes that are off or have no coding, keys, mosaic, region
// words, every transparency mode, the backdrop and addresses at the top of
// memory.
#include <algorithm>
#include <vector>

#include "video/field_render.h"
#include "video/plane_decode.h"
#include "video/video_fixture.h"
#include "video/video_state.h"

namespace {

// Puts image bytes in memory, passes display words for plane A and plane B to show(), then checks
// finished pixels, decoded lines and logged start addresses. The words carry the set-up: 0xC0 the
// codings, 0xC1 the transparency modes, 0x80 and up the colours, 0x40 the start address. In 0xC0
// and 0xC1 the low bits belong to plane A and those from bit 8 to plane B. Plane colours are
// expected through shown(), which applies the output stretch, while backdrop colours are compared
// as they are.
constexpr uint32_t kImageA = 0x200000;
// 0x80000 bytes above kImageA, so a full field of 384 x 280 = 107520 bytes written at one never
// reaches the other.
constexpr uint32_t kImageB = 0x280000;

// The finished channel for a video level at weight 63: (s - 16) x 255 / 219, clamped.
uint32_t level(int s) { return static_cast<uint32_t>(std::clamp((std::clamp(s, 0, 255) - 16) * 255 / 219, 0, 255)); }
// The top byte tells which plane supplied the pixel: 0xFF for plane A, 0 for plane B. For example,
// 0x7F7F7F on plane A gives (127 - 16) x 255 / 219 = 129 in each channel, so 0xFF818181.
uint32_t shown(uint32_t colour, bool plane_a) {
    return (plane_a ? 0xFF000000u : 0u) | level(static_cast<int>(colour >> 16 & 0xFF)) << 16 |
           level(static_cast<int>(colour >> 8 & 0xFF)) << 8 | level(static_cast<int>(colour & 0xFF));
}

struct PlaneMixTest : VideoTest {
    void bytes(uint32_t address, const std::vector<uint8_t>& values) {
        for (size_t i = 0; i < values.size(); i++) cpu_write8(address + static_cast<uint32_t>(i), values[i]);
    }
    // The opcode takes the top byte and the value is cut to 24 bits, so an oversized value cannot
    // change the opcode: op(0x40, 0x200000) is 0x40200000.
    static uint32_t op(uint32_t opcode, uint32_t value = 0) { return opcode << 24 | (value & 0xFFFFFF); }
};

// Nothing is written at kImageA here, so the constant colour along the line depends on that memory
// reading as zero: zero deltas keep the start value given by 0xCA.
TEST_F(PlaneMixTest, DyuvStartValueWithZeroBytesIsDarkGreyThatShowsBlack) {
    show({op(0xC0, 5), op(0xC1, 0x800008), op(0xCA, 0x108080), op(0x40, kImageA)});
    for (int x : {0, 1, 383, 767}) EXPECT_EQ(pixel(x, 100), 0xFF000000u) << x;
    // Y 16, U 128, V 128 is 0x101010, which the output stretch maps to black.
    EXPECT_EQ(video_render.decoded_line[0].coding, 5u);
    EXPECT_EQ(plane_colour_at(video_render.decoded_line[0], 5), 0x101010u);
}

TEST_F(PlaneMixTest, ByteCountsOfEachCodingMoveTheNextLine) {
    // A line is 768 output pixels. CLUT8 spends a byte on two of them, hence 384 bytes; CLUT4
    // packs two pixels in a byte, hence 192, or 384 when parameter 0x100 makes its pixels single
    // width.
    struct Case {
        const char* what;
        uint32_t coding, parameters;
        uint32_t bytes_per_line;
    } cases[] = {
        {"CLUT8", 1, 0, 384},
        {"CLUT4", 11, 0, 192},
        {"CLUT4 full resolution", 11, 0x100, 384},
        {"run-length 7, a run of the whole line", 3, 2, 2},
        {"no coding", 2, 0, 0},
        {"no coding with run-length", 2, 2, 0},
        {"off", 0, 0, 0},
    };
    // 0x20000 bytes cover the longest case, 280 lines of 384 bytes, which is 0x1A400.
    cpu_fill_memory(kImageA, 0x00, 0x20000);
    // One two-byte code per line: 0x85 is the run bit with colour 5, and length 0 runs to the end
    // of the line. The other codings read the same bytes, but only their addresses are checked.
    for (uint32_t line = 0; line < 280; line++) bytes(kImageA + 2 * line, {0x85, 0x00});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show({op(0xC0, c.coding), op(0xC1, 8), op(0x78, c.parameters), op(0x40, kImageA)});
        for (int line = 0; line < 280; line++)
            ASSERT_EQ(video_render.line_log.start_address[0][line], kImageA + line * c.bytes_per_line) << line;
        // The register ends one line past the last one shown: 0x21A400 for CLUT8, 0x200230 for the
        // run-length case.
        EXPECT_EQ(video_state.registers.plane[0].start_address, kImageA + 280 * c.bytes_per_line);
    }
}

TEST_F(PlaneMixTest, RunLengthCodeWithLengthZeroFillsTheLine) {
    std::vector<uint32_t> clut;
    for (uint32_t i = 0; i < 64; i++) clut.push_back(op(0x80 + i, 0x100000 * (i & 0xF) + i));
    // Selects bank 2 before the same 64 opcodes are used again. Without it the second loop would
    // overwrite the entries plane A looks up, and colour 5 would no longer be 0x500005.
    clut.push_back(op(0xC3, 2));
    for (uint32_t i = 0; i < 64; i++) clut.push_back(op(0x80 + i, 0x00F000 + i));
    for (uint32_t line = 0; line < 280; line++) {
        bytes(kImageA + 2 * line, {0x85, 0x00});
        bytes(kImageB + 2 * line, {0x86, 0x00});
    }
    std::vector<uint32_t> a = clut;
    // Coding 3 and parameter 2 are needed on both planes for run-length CLUT7. The parameter word
    // is sent in each plane's own list, while 0xC0 sets both codings at once.
    a.insert(a.end(), {op(0xC0, 0x0303), op(0xC1, 0x000108), op(0xC6, 0xFFFFFF), op(0x78, 2), op(0x40, kImageA)});
    show(a, {op(0x78, 2), op(0x40, kImageB)});
    // Plane B's CLUT7 takes the upper half: entry 128 + 6 is bank 2's entry 6.
    EXPECT_EQ(plane_colour_at(video_render.decoded_line[0], 0), 0x500005u);
    // The last pixel matching the first shows that the run spans the line and not just a few
    // pixels.
    EXPECT_EQ(plane_colour_at(video_render.decoded_line[0], 767), 0x500005u);
    EXPECT_EQ(plane_colour_at(video_render.decoded_line[1], 767), 0x00F006u);
}

// Plane B's pixel joins a high byte from plane A's address with a low byte from its own. 0x84 and
// 0x1F make 0x841F: transparency bit set, red 1, green 0, blue 31, which is 0x0800F8.
TEST_F(PlaneMixTest, Rgb555OnPlaneBTakesHighBytesWherePlaneAsStartIs) {
    // Plane A off: its start address stays put, so every line takes the
    // same high bytes: the transparency bit and red 1 from plane A's first
    // line, not red 2 from its next.
    bytes(kImageA, std::vector<uint8_t>(384, 0x84));
    // A different second line for plane A: if its address wrongly advanced, red would become 2 and
    // the decoded colour 0x1000F8.
    bytes(kImageA + 384, std::vector<uint8_t>(384, 0x88));
    bytes(kImageB, std::vector<uint8_t>(384 * 280, 0x1F));
    show({op(0xC0, 0x0100), op(0xC1, 0x0208), op(0x40, kImageA)}, {op(0x40, kImageB)});
    for (int line = 0; line < 3; line++) {
        EXPECT_EQ(video_render.line_log.start_address[0][line], kImageA);
        EXPECT_EQ(video_render.line_log.start_address[1][line], kImageB + 384u * line);
    }
    EXPECT_EQ(plane_colour_at(video_render.decoded_line[1], 0), 0x0800F8u);
    // Mode 2: the transparency bit makes plane B transparent; plane A is off: the backdrop (black).
    EXPECT_EQ(pixel(0, 0), 0u);
    // Plane B changes from mode 2 to mode 8, which ignores the transparency bit, so the same
    // pixels now show.
    show({op(0xC0, 0x0100), op(0xC1, 0x0808), op(0x40, kImageA)}, {op(0x40, kImageB)});
    EXPECT_EQ(pixel(0, 279), shown(0x0800F8, false));
}

TEST_F(PlaneMixTest, ColourKeyComparesTheTopSixBitsOfUnmaskedChannels) {
    // A set mask bit leaves that bit out of the comparison. 0x43 and 0x40 agree once the low two
    // bits are dropped, 0x44 does not. 0xD0 and 0x50 differ in bit 7 only, so mask 0x80 makes them
    // match and mask 0x40 does not. A full mask makes any colour match.
    struct Case {
        uint32_t colour, mask;
        bool transparent;
    } cases[] = {
        {0x405060, 0, true},  {0x435163, 0, true},  {0x445060, 0, false},
        {0x40D060, 0x008000, true}, {0x40D060, 0x004000, false}, {0xFFFFFF, 0xFFFFFF, true},
    };
    bytes(kImageA, std::vector<uint8_t>(384, 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour << " mask " << c.mask);
        show({op(0xC0, 1), op(0xC1, 1), op(0xD8, 0xF), op(0x87, c.colour), op(0xC4, 0x405060), op(0xC7, c.mask),
              op(0x40, kImageA)});
        // In the full-mask case the plane colour and the backdrop are both white, so only the
        // alpha byte separates a transparent pixel from an opaque one.
        EXPECT_EQ(pixel(0, 0), c.transparent ? 0x00FFFFFFu : shown(c.colour, true));
    }
}

TEST_F(PlaneMixTest, EveryTransparencyModeWithFlagsKeyAndBit) {
    // Plane B shows RGB555 from its own bytes and plane A's: bit 15 is the
    // transparency bit. The key is the colour of the pixel or not.
    const uint32_t rgb = 0x100820;  // 0x0824 as RGB555: (2, 1, 4) x 8
    // 16 modes x 2 keys x 2 bits x 4 flag pairs make 256 pictures.
    for (int mode = 0; mode < 16; mode++)
        for (int key = 0; key < 2; key++)
            for (int bit = 0; bit < 2; bit++)
                for (int flags = 0; flags < 4; flags++) {
                    const bool f0 = flags & 1, f1 = flags & 2;
                    SCOPED_TRACE(testing::Message() << "mode " << mode << " key " << key << " bit " << bit << " f0 "
                                                    << f0 << " f1 " << f1);
                    // Only bit 7 varies with the case. The 0x08 below it is red 2, so the colour
                    // stays the same whether or not the transparency bit is set.
                    bytes(kImageA, std::vector<uint8_t>(384, static_cast<uint8_t>((bit ? 0x80 : 0) | 0x08)));
                    bytes(kImageB, std::vector<uint8_t>(384, 0x24));
                    // True means transparent. Modes 8 to 14 are the inverses of 0 to 6, but 7 and
                    // 15 are not a pair of opposites: both are opaque.
                    const bool table[16] = {true,           key == 1,       bit == 1,    f0,
                                            f1,             f0 || key == 1, f1 || key == 1, false,
                                            false,          key != 1,       bit != 1,    !f0,
                                            !f1,            !(f0 && key == 1), !(f1 && key == 1), false};
                    // Flag words at x 0 (one set, flag chosen by bit 16), operation 8 | value.
                    show({op(0xC0, 0x0100), op(0xC1, 0x800000 | static_cast<uint32_t>(mode) << 8), op(0xC2, 1),
                          op(0xD8, 0xF), op(0x40, kImageA),
                          op(0xD0, (8u | f0) << 20), op(0xD1, (8u | f1) << 20 | 1 << 16), op(0xD2, 0)},
                         {op(0xC6, key ? rgb : 0x000004), op(0x40, kImageB)});
                    // Plane A is off, so a transparent plane B uncovers the white backdrop. The
                    // assertion ends the test at the first wrong combination instead of reporting
                    // up to 256.
                    ASSERT_EQ(pixel(5, 0), table[mode] ? 0x00FFFFFFu : shown(rgb, false));
                }
}

TEST_F(PlaneMixTest, MosaicRepeatsTheFirstPixelOfEachGroup) {
    std::vector<uint8_t> line(384);
    // Neighbouring bytes differ, so each source pixel has its own colour within the columns
    // tested.
    for (int k = 0; k < 384; k++) line[k] = static_cast<uint8_t>(k);
    bytes(kImageA, line);
    std::vector<uint32_t> a = {op(0xC0, 1), op(0xC1, 8), op(0xD9, 0x800003), op(0x40, kImageA)};
    for (uint32_t i = 0; i < 64; i++) a.push_back(op(0x80 + i, i * 0x030303 + 0x101010));
    show(a);
    // Factor 3 repeats three source pixels, each two columns wide, so a group is 6 columns: 0 to 5
    // show byte 0 and 6 to 11 show byte 3.
    for (int x = 0; x < 12; x++) EXPECT_EQ(pixel(x, 0), pixel(x < 6 ? 0 : 6, 0)) << x;
    // Guards against a flat picture, which would pass the loop above.
    EXPECT_NE(pixel(0, 0), pixel(6, 0));
    // Mosaic enable clear: the factor is not used.
    show({op(0xC0, 1), op(0xC1, 8), op(0xD9, 0x000003), op(0x40, kImageA)});
    // This second picture loads no colours and counts on the entries from the first. Column 2 is
    // byte 1, inside the group that was uniform before.
    EXPECT_NE(pixel(0, 0), pixel(2, 0));
}

TEST_F(PlaneMixTest, RegionWordsActFromTheirPositionOnEachLine) {
    bytes(kImageA, std::vector<uint8_t>(384 * 2, 1));
    const std::vector<uint32_t> base = {op(0xC0, 1), op(0xC1, 8), op(0x81, 0xEBEBEB), op(0x40, kImageA)};
    // In a region word the operation starts at bit 20, the weight at bit 10, and the position
    // fills the low ten bits. Operation 4 sets plane A's weight here, and operation 0 stops the
    // list.
    struct Case {
        const char* what;
        std::vector<uint32_t> words;
        int x;
        uint32_t expected;  // weight 32 of 235 is (219 x 32 / 63) + 16 = 127
    } cases[] = {
        {"before the word's position", {op(0xD0, 4u << 20 | 32u << 10 | 100)}, 99, shown(0xEBEBEB, true)},
        {"from the word's position", {op(0xD0, 4u << 20 | 32u << 10 | 100)}, 100, shown(0x7F7F7F, true)},
        {"on the next line too", {op(0xD0, 4u << 20 | 32u << 10 | 100)}, 767, shown(0x7F7F7F, true)},
        {"after an operation 0", {op(0xD0, 0), op(0xD1, 4u << 20 | 32u << 10)}, 300, shown(0xEBEBEB, true)},
        {"waiting for the word ahead", {op(0xD0, 2u << 20 | 400), op(0xD1, 4u << 20 | 32u << 10 | 5)}, 399,
         shown(0xEBEBEB, true)},
        {"right after the word ahead", {op(0xD0, 2u << 20 | 400), op(0xD1, 4u << 20 | 32u << 10 | 5)}, 400,
         shown(0x7F7F7F, true)},
        {"a position past the line", {op(0xD0, 4u << 20 | 32u << 10 | 800)}, 767, shown(0xEBEBEB, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> a = base;
        a.insert(a.end(), c.words.begin(), c.words.end());
        // Fills the rest of the eight words with operation 0, so that words from an earlier case
        // cannot act in this one.
        for (uint32_t i = static_cast<uint32_t>(c.words.size()); i < 8; i++) a.push_back(op(0xD0 + i, 0));
        show(a);
        // Reads the second line, so a weight left over from the end of the first would show up in
        // the cases that expect full brightness.
        EXPECT_EQ(pixel(c.x, 1), c.expected);
    }
}

TEST_F(PlaneMixTest, PlanesThatAreOffOrTransparentShowTheBackdrop) {
    // Bits 2, 1 and 0 switch red, green and blue on, and bit 3 chooses 0xFF over 0x80. So 0xC is
    // full red, 0x3 is half green and blue, and 0x8 has no channel on and is black.
    const struct {
        uint32_t backdrop, expected;
    } backdrops[] = {{0xF, 0x00FFFFFF}, {0x7, 0x00808080}, {0xC, 0x00FF0000}, {0x3, 0x00008080}, {0x8, 0}};
    for (const auto& b : backdrops) {
        // Mode 0 keeps plane A transparent: alpha 0 everywhere.
        show({op(0xC0, 1), op(0xC1, 0), op(0xD8, b.backdrop), op(0x40, kImageA)});
        EXPECT_EQ(pixel(0, 0), b.expected);
        EXPECT_EQ(pixel(767, 279), b.expected);
    }
}

TEST_F(PlaneMixTest, NoCodingShowsBlackAndKeepsTheStartAddress) {
    for (uint32_t coding : {2u, 6u, 15u}) {
        for (uint32_t parameters : {0u, 2u}) {
            SCOPED_TRACE(testing::Message() << "coding " << coding << " parameters " << parameters);
            // 0x81 would be a run of colour 1 if it were decoded, and colour 1 is set to white, as
            // is the backdrop. Black can therefore come from neither.
            bytes(kImageA, std::vector<uint8_t>(8, 0x81));
            show({op(0xC0, coding), op(0xC1, 8), op(0xD8, 0xF), op(0x78, parameters), op(0x40, kImageA),
                  op(0x81, 0xFFFFFF)});
            EXPECT_EQ(pixel(0, 0), 0xFF000000u) << "black, not transparent";
            EXPECT_EQ(video_state.registers.plane[0].start_address, kImageA);
        }
    }
}

TEST_F(PlaneMixTest, PlaneBytesWrapAtTheTopOfTheAddressSpace) {
    std::vector<uint32_t> a = {op(0xC0, 1), op(0xC1, 8), op(0x40, 0xFFFF00)};
    for (uint32_t i = 0; i < 3; i++) a.push_back(op(0x80 + i, 0x202020 * (i + 1)));
    cpu_fill_memory(0xFFFF00, 1, 0x100);
    // Covers what both lines read past the top: 0x80 bytes for the rest of the first line, then
    // 384 for the second, 0x200 together.
    cpu_fill_memory(0, 2, 0x200);
    show(a);
    EXPECT_EQ(pixel(2 * 255, 0), shown(0x404040, true));
    EXPECT_EQ(pixel(2 * 256, 0), shown(0x606060, true)) << "byte 256 of the line is at address 0";
    // 0xFFFF00 + 0x180 = 0x1000080: the carry stays in the register, and the second line's bytes
    // come from address 0x80.
    EXPECT_EQ(video_render.line_log.start_address[0][1], 0x1000080u) << "the register counts on past 24 bits";
    EXPECT_EQ(pixel(0, 1), shown(0x606060, true));
}

}  // namespace
