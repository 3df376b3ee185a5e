// Image rectangles: clips as a table of rectangles and images, fills and
// copies of 4-bit and 8-bit images as pixels, and random images,
// rectangles and arguments against the interpreter.
//
// The nibble and byte run routines they call belong to another unit; where
// none is translated, the unit puts a plain stand-in of each outside the
// module (reached through a JMP at the routine's address, which the
// dispatcher interprets), so that the runs here do not depend on that unit.
#include <algorithm>
#include <array>

#include "harness/m68k_assemble.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"
#include "translated/game_layer.h"

namespace differential {
namespace image_rect_table {
namespace {

constexpr uint32_t kRectClip = 0x118152, kRectFill = 0x11806c, kRectCopy = 0x117eae;
constexpr uint32_t kRectErrno = kModuleA6 - 0x7ff4;
constexpr uint32_t kRectSource = 0x40000, kRectDestination = 0x40020, kRectBox = 0x40040;
constexpr uint32_t kRectSourcePixels = 0x50000, kRectDestinationPixels = 0x58000;
constexpr uint32_t kRectStandins = 0x1F0000;

// The run routines by address, and where their stand-in starts.
constexpr std::array<std::pair<uint32_t, uint32_t>, 5> kRectLineRoutines = {{
    {0x11aaa0, kRectStandins + 0x000},  // fill_nibbles: D0 line, D1 value; count, phase
    {0x11ab14, kRectStandins + 0x100},  // mem_fill_fast: D0 line, D1 byte; count
    {0x11ab6c, kRectStandins + 0x200},  // copy_nibbles: D0 to, D1 from; count, to phase, from phase
    {0x11ac96, kRectStandins + 0x300},  // copy_nibbles_to_bytes: D0 to, D1 from; count, from phase
    {0x11ac36, kRectStandins + 0x400},  // copy_bytes_to_nibbles: D0 to, D1 from; count, to phase
}};

// Pixel p of a 4-bit run lies in byte p / 2, the even one in the high nibble.
const char* const kRectStandinSource = R"(
| Registers saved, a run at 0 refused, a0 := D0, a1 := D1, d2 := count.
        .macro  run_start
        movem.l d1-d7/a0-a1,-(a7)
        tst.l   d0
        beq.w   fail
        movea.l d0,a0
        movea.l d1,a1
        move.l  40(a7),d2
        .endm

        .org    0x000
        run_start
        move.l  44(a7),d3
        moveq   #15,d5
        and.l   d5,d1
fn_loop: subq.l #1,d2
        bmi.w   ok
        bsr.w   putn
        addq.l  #1,d3
        bra.s   fn_loop

        .org    0x100
        movem.l d1-d2/a0,-(a7)
        movea.l d0,a0
        move.l  16(a7),d2
mf_loop: subq.l #1,d2
        bmi.s   mf_done
        move.b  d1,(a0)+
        bra.s   mf_loop
mf_done: movem.l (a7)+,d1-d2/a0
        rts

        .org    0x200
        run_start
        move.l  44(a7),d7
        move.l  48(a7),d6
cn_loop: subq.l #1,d2
        bmi.w   ok
        move.l  d6,d3
        bsr.w   getn
        move.l  d7,d3
        bsr.w   putn
        addq.l  #1,d6
        addq.l  #1,d7
        bra.s   cn_loop

        .org    0x300
        run_start
        move.l  44(a7),d6
nb_loop: subq.l #1,d2
        bmi.w   ok
        move.l  d6,d3
        bsr.w   getn
        move.b  d1,(a0)+
        addq.l  #1,d6
        bra.s   nb_loop

        .org    0x400
        run_start
        move.l  44(a7),d7
bn_loop: subq.l #1,d2
        bmi.s   ok
        moveq   #15,d1
        and.b   (a1)+,d1
        move.l  d7,d3
        bsr.s   putn
        addq.l  #1,d7
        bra.s   bn_loop

ok:     moveq   #0,d0
        bra.s   out
fail:   moveq   #-1,d0
out:    movem.l (a7)+,d1-d7/a0-a1
        rts

| Nibble d3 of the run at a0 := d1 (0-15).
putn:   move.l  d3,d4
        lsr.l   #1,d4
        move.b  0(a0,d4.l),d0
        btst    #0,d3
        bne.s   putn_low
        andi.b  #0x0f,d0
        move.b  d1,d5
        lsl.b   #4,d5
        or.b    d5,d0
        bra.s   putn_store
putn_low: andi.b #0xf0,d0
        or.b    d1,d0
putn_store: move.b d0,0(a0,d4.l)
        rts

| d1 := nibble d3 of the run at a1.
getn:   move.l  d3,d4
        lsr.l   #1,d4
        move.b  0(a1,d4.l),d1
        btst    #0,d3
        bne.s   getn_low
        lsr.b   #4,d1
getn_low: andi.l #15,d1
        rts
)";


// The stand-ins in place; every translated routine stays translated, a line
// routine that no unit translates is a JMP to its stand-in, on the
// interpreter.
bool ready(std::string& error) {
    if (!m68k_assemble_into_memory(kRectStandinSource, kRectStandins, error)) return false;
    std::vector<uint32_t> starts;
    for (size_t u = 0; u < translated_unit_count; u++)
        for (size_t i = 0; i < translated_units[u]->routine_count; i++)
            starts.push_back(translated_units[u]->routines[i].start);
    std::sort(starts.begin(), starts.end());
    std::vector<uint8_t> interpretable((translated_game_layer.code_end - translated_game_layer.code_start) / 2 + 1, 0);
    for (const auto& [routine, standin] : kRectLineRoutines) {
        if (dispatch_state.direct_table[(routine - translated_game_layer.code_start) / 2]) continue;
        cpu_write16(routine, 0x4EF9);
        cpu_write32(routine + 2, standin);
        interpretable[(routine - translated_game_layer.code_start) / 2] = 1;
    }
    dispatch_apply_module_map(starts.data(), starts.size(), interpretable.data());
    return true;
}

// An image descriptor: flags, kind byte, width, height (units), line
// length, pixels.
void image(uint32_t at, uint8_t flags, uint8_t kind, int16_t width, int16_t height, int16_t line,
                  uint32_t pixels) {
    cpu_write8(at, flags);
    cpu_write8(at + 1, kind);
    cpu_write16(at + 2, static_cast<uint16_t>(width));
    cpu_write16(at + 4, static_cast<uint16_t>(height));
    cpu_write16(at + 6, static_cast<uint16_t>(line));
    cpu_write32(at + 8, 0x99999999);
    cpu_write32(at + 12, pixels);
}
void rect(uint32_t at, std::array<int16_t, 4> r) {
    for (int i = 0; i < 4; i++) cpu_write16(at + 2 * i, static_cast<uint16_t>(r[i]));
}
std::array<int16_t, 4> rect_at(uint32_t at) {
    std::array<int16_t, 4> r;
    for (int i = 0; i < 4; i++) r[i] = static_cast<int16_t>(cpu_read16(at + 2 * i));
    return r;
}
// A call from a fresh stack: D0, D1, stacked longs; the run's end.
Snapshot call(uint32_t entry, uint32_t d0, uint32_t d1, std::vector<uint32_t> stacked = {},
                                   bool interpreted = false) {
    cpu.a[7] = kStackTop;
    cpu.a[6] = kModuleA6;
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
    for (size_t i = stacked.size(); i-- > 0;) Generator::push(stacked[i]);
    cpu.deadline = INT64_MAX;
    return run_call(entry, interpreted);
}
std::string bytes(uint32_t at, uint32_t n) {
    std::string out;
    char text[4];
    for (uint32_t i = 0; i < n; i++) {
        std::snprintf(text, sizeof text, "%02x", cpu_read8(at + i));
        if (i) out += ' ';
        out += text;
    }
    return out;
}

void ClipConvertsAndRefusesAsDocumented() {
    struct Case {
        const char* what;
        uint8_t flags, kind;
        std::array<int16_t, 4> in, out;
        int32_t result;
        int64_t ticks;  // the blocks of the path, added up
    } cases[] = {
        {"negative x becomes 0, the width stays", 0, 0x51, {-5, 2, 20, 3}, {0, 2, 20, 3}, 0, 68},
        {"w and h of 0 reach the edges", 0, 0x51, {10, 5, 0, 0}, {10, 5, 90, 45}, 0, 55},
        {"x + w beyond the width", 0, 0x51, {90, 0, 20, 5}, {90, 0, 10, 5}, 0, 0},
        {"x at the width: nothing on it", 0, 0x51, {100, -3, 5, 5}, {100, 0, 5, 5}, 1, 0},
        {"y at the height: nothing on it", 0, 0x51, {1, 50, 5, 5}, {1, 50, 5, 5}, 1, 0},
        {"two units a pixel", 0, 0x41, {3, 0, 4, 1}, {1, 0, 2, 1}, 0, 0},
        {"two units a line", 0, 0x11, {3, 5, 4, 3}, {3, 2, 4, 2}, 0, 0},
        {"kind 3 with code 2 is 8-bit: x and w halved", 0, 0x63, {6, 1, 5, 2}, {3, 1, 3, 2}, 0, 0},
        {"kind 6 refused", 0, 0x56, {1, 1, 1, 1}, {1, 1, 1, 1}, -1, 0},
        {"kind 7 refused", 0, 0x57, {1, 1, 1, 1}, {1, 1, 1, 1}, -1, 0},
        {"flags bit 0 refused", 0x01, 0x51, {-1, 1, 1, 1}, {-1, 1, 1, 1}, -1, 0},
        {"other flags accepted", 0xFE, 0x51, {-1, 1, 1, 1}, {0, 1, 1, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image(kRectSource, c.flags, c.kind, 100, 50, 100, kRectSourcePixels);
        rect(kRectBox, c.in);
        cpu_write32(kRectErrno, 0);
        cpu.d[2] = 0x2222;
        cpu.a[0] = 0xA0A0;
        const int64_t start = cpu.clock;
        const Snapshot end = call(kRectClip, kRectSource, kRectBox);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(cpu.d[0], c.result);
        EXPECT_EQ(rect_at(kRectBox), c.out);
        EXPECT_EQ(cpu_read32(kRectErrno), c.result == -1 ? 0x2A01u : 0u);
        if (c.ticks) {
            EXPECT_EQ(cpu.clock - start - 1, c.ticks);  // less the sentinel's TRAP
        }
        EXPECT_EQ(cpu.d[2], 0x2222);
        EXPECT_EQ(cpu.a[0], 0xA0A0u);
        EXPECT_EQ(cpu.a[7], kStackTop);
        EXPECT_EQ(cpu.flag_n, c.result < 0);
        EXPECT_EQ(cpu.flag_z, c.result == 0);
    }
    // No image or no rectangle: refused, the rectangle untouched.
    for (const auto& [d0, d1] : {std::pair{0u, kRectBox}, std::pair{kRectSource, 0u}}) {
        rect(kRectBox, {-4, -4, 0, 0});
        cpu_write32(kRectErrno, 0);
        const int64_t start = cpu.clock;
        call(kRectClip, d0, d1);
        EXPECT_EQ(cpu.d[0], -1);
        EXPECT_EQ(cpu_read32(kRectErrno), 0x2A01u);
        EXPECT_EQ(rect_at(kRectBox), (std::array<int16_t, 4>{-4, -4, 0, 0}));
        EXPECT_EQ(cpu.clock - start - 1, d0 ? 6 + 2 + 3 + 3 : 6 + 3 + 3);
    }
}

// A negative size would reach the line routines as a huge count: the clip
// answers that nothing of such a rectangle is on the image, translated and
// interpreted alike, and the fill and copy write nothing.
void NegativeSizeIsNothingOnTheImageInBothModes() {
    for (bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        image(kRectSource, 0, 0x51, 16, 4, 16, kRectSourcePixels);
        image(kRectDestination, 0, 0x51, 16, 4, 16, kRectDestinationPixels);
        for (const std::array<int16_t, 4>& r : {std::array<int16_t, 4>{2, 1, -3, 2}, {2, 1, 3, -1}}) {
            rect(kRectBox, r);
            ASSERT_EQ(call(kRectClip, kRectSource, kRectBox, {}, interpreted).fatal, "");
            EXPECT_EQ(cpu.d[0], 1);
            EXPECT_EQ(rect_at(kRectBox), r);
            EXPECT_FALSE(cpu.flag_n || cpu.flag_z || cpu.flag_v || cpu.flag_c);
            cpu_fill_memory(kRectSourcePixels, 0xAB, 64);
            cpu_fill_memory(kRectDestinationPixels, 0xEE, 64);
            call(kRectFill, kRectSource, static_cast<uint32_t>(r[0]),
                 {static_cast<uint32_t>(r[1]), static_cast<uint32_t>(r[2]), static_cast<uint32_t>(r[3]), 1},
                 interpreted);
            EXPECT_EQ(cpu.d[0], 0);
            call(kRectCopy, kRectSource, kRectDestination,
                 {static_cast<uint32_t>(r[0]), static_cast<uint32_t>(r[1]), static_cast<uint32_t>(r[2]),
                  static_cast<uint32_t>(r[3]), 0, 0},
                 interpreted);
            EXPECT_EQ(cpu.d[0], 0);
            for (uint32_t i = 0; i < 64; i++) {
                ASSERT_EQ(cpu_read8(kRectSourcePixels + i), 0xAB) << i;
                ASSERT_EQ(cpu_read8(kRectDestinationPixels + i), 0xEE) << i;
            }
        }
    }
}

void FillWritesTheRectangleOnly() {
    struct Case {
        const char* what;
        uint8_t kind;
        std::array<int16_t, 4> r;  // x, y, w, h
        uint32_t value;
        int32_t result;
        std::vector<std::string> lines;  // bytes 0-5 of lines 0-3 afterwards
    } cases[] = {
        {"4-bit from pixel 5, four pixels", 0x53, {5, 1, 4, 2}, 0x7, 0,
         {"ab ab ab ab ab ab", "ab ab a7 77 7b ab", "ab ab a7 77 7b ab", "ab ab ab ab ab ab"}},
        {"4-bit from pixel 0, three pixels", 0x53, {0, 0, 3, 1}, 0x1C, 0,
         {"cc cb ab ab ab ab", "ab ab ab ab ab ab", "ab ab ab ab ab ab", "ab ab ab ab ab ab"}},
        {"8-bit takes the value's low byte", 0x51, {1, 2, 3, 1}, 0x1234, 0,
         {"ab ab ab ab ab ab", "ab ab ab ab ab ab", "ab 34 34 34 ab ab", "ab ab ab ab ab ab"}},
        {"h of 0 reaches the bottom", 0x51, {4, 2, 1, 0}, 0x01, 0,
         {"ab ab ab ab ab ab", "ab ab ab ab ab ab", "ab ab ab ab 01 ab", "ab ab ab ab 01 ab"}},
        {"x at the width: nothing", 0x51, {16, 0, 4, 4}, 0x01, 0,
         {"ab ab ab ab ab ab", "ab ab ab ab ab ab", "ab ab ab ab ab ab", "ab ab ab ab ab ab"}},
        {"kind 7: refused", 0x57, {0, 0, 4, 4}, 0x01, -1,
         {"ab ab ab ab ab ab", "ab ab ab ab ab ab", "ab ab ab ab ab ab", "ab ab ab ab ab ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image(kRectSource, 0, c.kind, 16, 4, 16, kRectSourcePixels);
        cpu_fill_memory(kRectSourcePixels, 0xAB, 64);
        cpu_write32(kRectErrno, 0);
        call(kRectFill, kRectSource, static_cast<uint32_t>(c.r[0]),
             {static_cast<uint32_t>(c.r[1]), static_cast<uint32_t>(c.r[2]), static_cast<uint32_t>(c.r[3]), c.value});
        EXPECT_EQ(cpu.d[0], c.result);
        for (uint32_t line = 0; line < 4; line++) EXPECT_EQ(bytes(kRectSourcePixels + 16 * line, 6), c.lines[line]);
        EXPECT_EQ(cpu_read32(kRectErrno), c.result ? 0x2A01u : 0u);
    }
}

void CopyConvertsBetweenPixelSizes() {
    struct Case {
        const char* what;
        uint8_t source_kind, destination_kind;
        std::array<int16_t, 6> args;  // sx, sy, w, h, dx, dy
        int32_t result;
        std::string line0, line1;  // destination bytes 0-5 of lines 0 and 1
    } cases[] = {
        // Source bytes of line n: n0 n1 n2 ... (high nibble the line).
        {"4-bit at pixel 3 to 8-bit", 0x53, 0x51, {3, 0, 4, 2, 1, 0}, 0, "ee 01 00 02 00 ee", "ee 01 01 02 01 ee"},
        {"8-bit to 4-bit at pixel 1", 0x51, 0x53, {2, 1, 3, 1, 1, 0}, 0, "e2 34 ee ee ee ee", "ee ee ee ee ee ee"},
        {"4-bit to 4-bit, phases differ", 0x53, 0x53, {1, 0, 3, 1, 2, 1}, 0, "ee ee ee ee ee ee", "ee 00 1e ee ee ee"},
        {"4-bit to 4-bit, same phase", 0x53, 0x53, {2, 1, 4, 1, 0, 0}, 0, "11 12 ee ee ee ee", "ee ee ee ee ee ee"},
        {"8-bit to 8-bit", 0x51, 0x51, {1, 1, 3, 2, 0, 1}, 0, "ee ee ee ee ee ee", "11 12 13 ee ee ee"},
        {"source starts past its edge", 0x51, 0x51, {16, 0, 3, 2, 0, 0}, 0, "ee ee ee ee ee ee", "ee ee ee ee ee ee"},
        {"destination starts past its edge", 0x51, 0x51, {0, 0, 3, 2, 0, 4}, 0, "ee ee ee ee ee ee",
         "ee ee ee ee ee ee"},
        {"destination refused", 0x51, 0x57, {-2, 0, 3, 2, 0, 0}, -1, "ee ee ee ee ee ee", "ee ee ee ee ee ee"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image(kRectSource, 0, c.source_kind, 16, 4, 16, kRectSourcePixels);
        image(kRectDestination, 0, c.destination_kind, 16, 4, 16, kRectDestinationPixels);
        for (uint32_t i = 0; i < 64; i++) cpu_write8(kRectSourcePixels + i, static_cast<uint8_t>(i / 16 << 4 | i % 16));
        cpu_fill_memory(kRectDestinationPixels, 0xEE, 64);
        cpu_write32(kRectErrno, 0);
        std::vector<uint32_t> stacked;
        for (int16_t a : c.args) stacked.push_back(static_cast<uint32_t>(static_cast<int32_t>(a)));
        call(kRectCopy, kRectSource, kRectDestination, stacked);
        EXPECT_EQ(cpu.d[0], c.result);
        EXPECT_EQ(bytes(kRectDestinationPixels, 6), c.line0);
        EXPECT_EQ(bytes(kRectDestinationPixels + 16, 6), c.line1);
        if (c.result) {
            EXPECT_EQ(cpu_read32(kRectErrno), 0x2A01u);
            // The source's rectangle in the frame was clipped already.
            const uint32_t frame = kStackTop - 4 * 6 - 4 - 4;  // A5 of the call
            std::array<int16_t, 4> r1;
            for (int i = 0; i < 4; i++) r1[i] = static_cast<int16_t>(cpu_read16(frame - 60 + 2 * i));
            EXPECT_EQ(r1, (std::array<int16_t, 4>{0, 0, 3, 2}));
        }
    }
    // Nothing of the source on it: the destination is not looked at at all.
    image(kRectSource, 0, 0x51, 16, 4, 16, kRectSourcePixels);
    call(kRectCopy, kRectSource, 0, {0, 4, 3, 2, 0, 0});
    EXPECT_EQ(cpu.d[0], 0);
}

void CopyWithinOneImageGoesRowByRowFromTheTop() {
    image(kRectSource, 0, 0x51, 16, 4, 16, kRectSourcePixels);
    for (uint32_t i = 0; i < 64; i++) cpu_write8(kRectSourcePixels + i, static_cast<uint8_t>(i));
    // Rows 0-2 to rows 1-3, one column to the right: row 1 is overwritten
    // before it is read, so row 2 receives row 0 again; within a row the
    // copy is a move.
    call(kRectCopy, kRectSource, kRectSource, {0, 0, 4, 3, 1, 1});
    EXPECT_EQ(cpu.d[0], 0);
    EXPECT_EQ(bytes(kRectSourcePixels + 16, 6), "10 00 01 02 03 15");
    EXPECT_EQ(bytes(kRectSourcePixels + 32, 6), "20 10 00 01 02 25");
    EXPECT_EQ(bytes(kRectSourcePixels + 48, 6), "30 20 10 00 01 35");
}

// Random images, rectangles and arguments.
void state(const Routine& routine, const Round&, Generator& g) {
    const uint32_t entry = routine.entry;
    static const uint8_t kinds[] = {0x51, 0x53, 0x53, 0x41, 0x13, 0x63, 0x57, 0x03};
    for (uint32_t at : {kRectSource, kRectDestination}) {
        cpu_write8(at, g.below(6) == 0 ? 1 : 0);
        cpu_write8(at + 1, kinds[g.below(sizeof kinds)]);
        cpu_write16(at + 2, static_cast<uint16_t>(4 + g.below(40)));
        cpu_write16(at + 4, static_cast<uint16_t>(1 + g.below(12)));
        cpu_write16(at + 6, 48);
        cpu_write32(at + 12, at == kRectSource ? kRectSourcePixels : kRectDestinationPixels);
    }
    for (uint32_t i = 0; i < 0x1000; i += 4) {
        cpu_write32(kRectSourcePixels + i, g.any());
        cpu_write32(kRectDestinationPixels + i, g.any());
    }
    auto coordinate = [&g] { return static_cast<uint32_t>(static_cast<int32_t>(g.below(30)) - 4); };
    auto size = [&g] { return g.below(4) == 0 ? 0 : g.below(10) == 0 ? 0u - g.below(4) : g.below(16); };
    cpu.a[6] = kModuleA6;
    if (entry == kRectClip) {
        rect(kRectBox, {static_cast<int16_t>(coordinate()), static_cast<int16_t>(coordinate()),
                        static_cast<int16_t>(size()), static_cast<int16_t>(size())});
        cpu.d[0] = kRectSource;
        cpu.d[1] = kRectBox;
    } else if (entry == kRectFill) {
        Generator::push(g.any());
        Generator::push(size());
        Generator::push(size());
        Generator::push(coordinate());
        cpu.d[0] = kRectSource;
        cpu.d[1] = static_cast<int32_t>(coordinate());
    } else {
        for (int i = 0; i < 2; i++) Generator::push(coordinate());
        for (int i = 0; i < 2; i++) Generator::push(size() ? size() : 1);
        for (int i = 0; i < 2; i++) Generator::push(coordinate());
        cpu.d[0] = kRectSource;
        cpu.d[1] = static_cast<int32_t>(g.below(8) ? kRectDestination : kRectSource);
    }
}


}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "image_rect",
        .compared = {{kStackTop - 0x100, kStackTop},
                     {kRectSource, kRectBox + 8},
                     {kRectErrno, kRectErrno + 4},
                     {kRectSourcePixels, kRectSourcePixels + 0x1000},
                     {kRectDestinationPixels, kRectDestinationPixels + 0x1000}},
        .ready = ready,
        .state = state,
        .routines = {{"clip_rect_to_image", kRectClip}, {"fill_image_rect", kRectFill}, {"copy_image_rect", kRectCopy}},
        .rounds = 24,
        .sweep_rounds = 4,
        .cases = {{"ClipConvertsAndRefusesAsDocumented", ClipConvertsAndRefusesAsDocumented},
                  {"NegativeSizeIsNothingOnTheImageInBothModes", NegativeSizeIsNothingOnTheImageInBothModes},
                  {"FillWritesTheRectangleOnly", FillWritesTheRectangleOnly},
                  {"CopyConvertsBetweenPixelSizes", CopyConvertsBetweenPixelSizes},
                  {"CopyWithinOneImageGoesRowByRowFromTheTop", CopyWithinOneImageGoesRowByRowFromTheTop}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace image_rect_table
}  // namespace differential
