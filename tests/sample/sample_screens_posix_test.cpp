// Palette cycling, the colour upload, the star field and the colour ramp
// together on the sample disc: a driver takes the place of the game's
// start-up code, gives them a GameState with a palette of its own (four
// cycling ranges in CLUT entries 88-127), a plane-A FCT in the game's
// layout showing a buffer with bands of CLUT entries 0-28 and 88-127 below
// the star field, and then at every field cycles the ranges, uploads
// entries 88-127, steps the stars and rotates the ramp. Translated and with
// --interp both runs log the same lines, dump the same frames and the same
// memory, and every frame shows colours computed here from the palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
namespace sample_screens_checks {

namespace fs = std::filesystem;

constexpr int kIterations = 48;
constexpr uint16_t kSeed = 0x1234;

// The driver lies past the main module (interpreted in both modes) and
// calls the routines at their entries; the stars' random numbers come from
// the game's own generator (seed x 0x04B05731 + 1 on the word
// GameState+6912).
const char* const kDriver = R"(
        .include "display_setup.inc"
        .equ    GS_CELL, 0x140028
        .equ    RAMP_CELL, 0x14001e
        .equ    WRITE_COLOURS, 0x102d48
        .equ    CYCLE, 0x102f22
        .equ    STEP_ALL, 0x1035b2
        .equ    INIT_ALL, 0x1035e4
        .equ    BUILD_RAMP, 0x103616
        .equ    ROTATE_RAMP, 0x10367e
        .equ    ITERATIONS, 48
        .equ    LINE, 384

driver:
        move.l  #10240,d0               | 1: GameState, cleared
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   1
        move.l  a2,GS_CELL
        movea.l a2,a3
        move.w  #10240/4-1,d0
1:      clr.l   (a2)+
        dbra    d0,1b
        move.w  #0x1234,6912(a3)        | the seed
        move.l  #2048,d0                | 2: the palette record: colour n is (4n, n, 255 - n)
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   2
        move.l  a2,4830(a3)
        addq.l  #4,a2
        moveq   #0,d0
2:      move.b  d0,d1
        lsl.b   #2,d1
        move.b  d1,(a2)+
        move.b  d0,(a2)+
        move.b  d0,d1
        not.b   d1
        move.b  d1,(a2)+
        addq.w  #1,d0
        cmpi.w  #256,d0
        blt.s   2b
        lea     cycles,a0
        move.l  a0,4838(a3)
        move.l  #LINE*280,d0            | 3: the plane buffer, cleared
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   3
        move.l  a2,4038(a3)
        movea.l a2,a4
        move.w  #LINE*280/4-1,d0
3:      clr.l   (a2)+
        dbra    d0,3b
        movea.l a4,a0                   | lines 240-259: CLUT 0-28, five columns each
        adda.l  #240*LINE,a0
        moveq   #19,d1
4:      moveq   #0,d0
5:      move.l  d0,d2
        divu    #5,d2
        move.b  d2,0(a0,d0.w)
        addq.w  #1,d0
        cmpi.w  #145,d0
        blt.s   5b
        adda.w  #LINE,a0
        dbra    d1,4b
        moveq   #19,d1                  | lines 260-279: CLUT 88-127
6:      moveq   #0,d0
7:      move.l  d0,d2
        divu    #5,d2
        addi.b  #88,d2
        move.b  d2,0(a0,d0.w)
        addq.w  #1,d0
        cmpi.w  #200,d0
        blt.s   7b
        adda.w  #LINE,a0
        dbra    d1,6b
        move.l  #75*18,d0               | 4: the stars
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   4
        move.l  a2,9964(a3)
        moveq   #96,d0                  | 5: the ramp
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   5
        move.l  a2,RAMP_CELL
        OPEN_PLANE_A 6, 142             | 6: the video path, 7: plane A's FCT of 142 entries
        move.l  d0,32(a3)               | plane B's: loads of banks 2 and 3 only, none here
        WRITE_PLANE_A_HEADER 8, 4       | 8: its coding, transparency, start and weight
        lea     bank0,a0                | 9: bank selects at entries 10 and 76
        moveq   #10,d4
        moveq   #1,d5
        bsr.w   fct_write
        CHECK   9
        lea     bank1,a0
        moveq   #76,d4
        moveq   #1,d5
        bsr.w   fct_write
        CHECK   9
        SHOW_PLANE_A 10
        OPEN_FIELD_EVENT 11
        jsr     BUILD_RAMP
        jsr     INIT_ALL
        clr.l   count
loop:
        WAIT_FIELD 12
        jsr     CYCLE
        jsr     WRITE_COLOURS
        jsr     STEP_ALL
        jsr     ROTATE_RAMP
        addq.l  #1,count
        moveq   #ITERATIONS,d0
        cmp.l   count,d0
        bgt.s   loop
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
failed:
        OS9     0x06

        PLANE_A_CALLS

        .even
| first, count, mode, period, position, direction, enabled, timer, delay, completed
cycles: .word   88, 8, 1, 1, 0, 1, 1, 0, 0, 0
        .word   100, 6, 2, 2, 0, 1, 1, 0, 0, 0
        .word   110, 10, 1, 3, 0, 1, 1, 0, 3, 0
        .word   120, 8, 1, 1, 0, 1, 0, 0, 0, 0
header: .long   0xc0000001, 0xc1000008, 0x40000000, 0xdb00003f
bank0:  .long   0xc3000000
bank1:  .long   0xc3000001
        PLANE_A_NAMES
done:   .ascii  "screens: cycling colours and stars at every field\r"
        .even
)";

// The cycling records as the driver gives them, stepped as the game does.
struct Cycle {
    int first, count, mode, period, position, direction, enabled, timer, delay, completed;
};

struct Colours {
    std::array<uint32_t, 256> table;
    std::array<Cycle, 4> cycles = {{{88, 8, 1, 1, 0, 1, 1, 0, 0, 0},
                                    {100, 6, 2, 2, 0, 1, 1, 0, 0, 0},
                                    {110, 10, 1, 3, 0, 1, 1, 0, 3, 0},
                                    {120, 8, 1, 1, 0, 1, 0, 0, 0, 0}}};
    uint16_t seed = kSeed;

    Colours() {
        for (uint32_t n = 0; n < 256; n++) table[n] = ((4 * n) & 0xFF) << 16 | n << 8 | (255 - n);
    }
    void rotate(Cycle& c, bool up) {
        uint32_t* range = &table[static_cast<size_t>(c.first)];
        if (up) {
            std::rotate(range, range + c.count - 1, range + c.count);
            if (++c.position >= c.count) {
                c.position = 0;
                if (c.mode == 1) c.completed = 1;
            }
        } else {
            std::rotate(range, range + 1, range + c.count);
            if (--c.position < 0) c.position = c.count - 1;
        }
    }
    void cycle() {
        for (Cycle& c : cycles) {
            if (c.enabled == 1 && c.timer == 0) {
                if (c.mode == 1) rotate(c, true);
                if (c.mode == 2) {
                    if (c.position == 0) c.direction = 1;
                    else if (c.position == c.count - 1) c.direction = 2;
                    rotate(c, c.direction == 1);
                    if (c.position == 0) c.completed = 1;
                }
            }
            if (++c.timer >= c.period) {
                c.timer = 0;
                if (c.completed == 1) {
                    c.completed = 0;
                    if (c.delay == 3) {
                        seed = static_cast<uint16_t>(seed * 0x04B05731u + 1);
                        c.timer = -(seed >> 9);
                    }
                }
            }
        }
    }
};

// CLUT entries 88-127 after each number of iterations (0: nothing loaded).
std::vector<std::array<uint32_t, 40>> upper_states() {
    std::vector<std::array<uint32_t, 40>> states(1);
    states[0].fill(0);
    Colours colours;
    for (int i = 1; i <= kIterations; i++) {
        colours.cycle();
        std::array<uint32_t, 40> s;
        std::copy(colours.table.begin() + 88, colours.table.begin() + 128, s.begin());
        states.push_back(s);
    }
    return states;
}

// CLUT entries 0-28: ramp entry i at (i + n) mod 29 after n rotations.
std::array<uint32_t, 29> lower_state(int rotations) {
    std::array<uint32_t, 29> s;
    if (rotations == 0) {
        s.fill(0);
        return s;
    }
    const int n = rotations % 30;
    for (int i = 0; i < 29; i++) {
        const uint32_t k = static_cast<uint32_t>(i < 14 ? 14 - i : i - 14);
        s[static_cast<size_t>((i + n) % 29)] = (15 * k) << 16 | (15 * k) << 8 | 239;
    }
    return s;
}


struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    // The colour of logical pixel (x, y) of a 384-pixel line.
    uint32_t at(int x, int y) const {
        const size_t i = 54 + 4 * (static_cast<size_t>(y) * width + static_cast<size_t>(x * width / 384 + width / 768));
        return static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8 | static_cast<uint32_t>(bytes[i + 2]) << 16;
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

// A band's colours, for a message.
std::string band(const Frame& f, int y, int count) {
    std::string text;
    char colour[12];
    for (int b = 0; b < count; b++) {
        std::snprintf(colour, sizeof colour, " %06x", f.at(5 * b + 2, y));
        text += colour;
    }
    return text;
}

// Whether the band on line y shows these colours.
template <size_t N>
bool band_shows(const Frame& f, int y, const std::array<uint32_t, N>& colours) {
    for (size_t b = 0; b < N; b++)
        if (f.at(5 * static_cast<int>(b) + 2, y) != sample_shown_colour(colours[b])) return false;
    return true;
}

TEST(SampleScreens, ColoursCycleAndStarsFlyAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "screens", error))
        << error;

    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "screens", 150, {"--dump", "1", "--ramdump", "3"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        EXPECT_EQ(runs[interpreted].status, 0) << runs[interpreted].log;
        EXPECT_NE(runs[interpreted].log.find("[console] screens: cycling colours and stars at every field"),
                  std::string::npos)
            << runs[interpreted].log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));

    const fs::path saves = fs::path(folder) / "translated" / "saves";
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 10);
    sample_compare_saves(folder, "frame_");
    const std::vector<std::string> frames = sample_dump_names(saves.string(), "frame_");
    ASSERT_GT(frames.size(), static_cast<size_t>(kIterations));

    const std::vector<std::array<uint32_t, 40>> upper = upper_states();
    int last_upper = 0, last_lower = 0, states_seen = 0, lit = 0;
    for (const std::string& name : frames) {
        SCOPED_TRACE(name);
        const Frame f = read_frame((saves / name).string());
        ASSERT_EQ(f.height, 280);
        ASSERT_GE(f.width, 384);
        // The iteration the upper band shows; the ramp (whose states repeat
        // every 30 rotations) is loaded after the upload in the same
        // iteration, so it shows that one or the one before.
        int u = -1;
        for (int j = last_upper; j <= kIterations && u < 0; j++)
            if (band_shows(f, 270, upper[static_cast<size_t>(j)])) u = j;
        ASSERT_GE(u, 0) << "CLUT 88-127 as no later number of cycling steps leaves them:" << band(f, 270, 40);
        const int l = band_shows(f, 250, lower_state(u)) ? u : u > 0 && band_shows(f, 250, lower_state(u - 1)) ? u - 1 : -1;
        ASSERT_GE(l, 0) << "CLUT 0-28 as neither of the last two ramp rotations leaves them:" << band(f, 250, 29);
        EXPECT_GE(l, last_lower);
        states_seen += u != last_upper;
        last_upper = u;
        last_lower = l;
        if (l == 0) continue;
        // Above the bands only the background (CLUT 0) and the stars' colours 1-4.
        const std::array<uint32_t, 29> clut = lower_state(l);
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 384; x++) {
                const uint32_t c = f.at(x, y);
                if (c == sample_shown_colour(clut[0])) continue;
                ASSERT_TRUE(c == sample_shown_colour(clut[1]) || c == sample_shown_colour(clut[2]) || c == sample_shown_colour(clut[3]) || c == sample_shown_colour(clut[4]))
                    << "pixel " << x << ", " << y << ": " << std::hex << c;
                lit++;
            }
    }
    EXPECT_GE(last_upper, kIterations - 1);  // the run ends before the last iteration's field is shown
    EXPECT_GE(states_seen, kIterations / 2);
    EXPECT_GT(lit, 0);
    test_remove_folder(folder);
}

}  // namespace sample_screens_checks
}  // namespace
