// The transition chains on the sample disc, field by field: a small driver
// takes the place of the game's start-up code, sets the display up from the
// disc's configuration file with plane B (DYUV) in front of a plane A of
// video black, and starts the deferred-call loop. From it, one transition
// of each kind runs as the scene code starts them (the entry step held in
// the module's data posted, the routine to run afterwards left in
// GameState+4768): the fade-in, the forward scroll, the grow and shrink
// slides, the back scroll and the quick fade-out of both planes, each
// started by the routine the one before it ended in, with a new incoming
// picture each time. The pictures are plain DYUV greys (every delta 0), so
// a line shows the Y of its DYUV start value; the offset tables of the
// scrolls give each view a grey of its own. The line copy, the line
// tables' build and the start table's copy are the game's own. Both runs,
// translated and with --interp, log the same lines and leave the same
// frames and memory at every field, and a point of the picture shows,
// change after change, the greys and weights this test works out from the
// chains.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_transitions_checks {

namespace fs = std::filesystem;

// The incoming pictures' greys, chain by chain, and the first view's grey
// of the offset tables (each next table 6 brighter).
constexpr int kFadeInY = 200, kForwardY = 120, kGrowY = 160, kShrinkY = 220, kBackY = 90;
constexpr int kOldY = 60;  // the saved start table before the first chain
constexpr int kTableY = 40, kTableStep = 6;

const char* const kDriver = R"(
        .equ    SETUP, 0x11347e
        .equ    IMAGE, 0x1139e4
        .equ    WEIGHT, 0x11398c
        .equ    CODING, 0x113aa2
        .equ    ORDER, 0x113e0c
        .equ    POST, 0x11a7bc
        .equ    FADE_PLANES, 0x10fe64
        .equ    GAME_STATE, -0x7fd8
        .equ    ENTRY_FADE_IN, -0x8000+0x1774
        .equ    ENTRY_FORWARD, -0x8000+0x176e
        .equ    ENTRY_GROW, -0x8000+0x1780
        .equ    ENTRY_SHRINK, -0x8000+0x177a
        .equ    ENTRY_BACK, -0x8000+0x1786
        .equ    CONFIG_NAME, -0x6a38
        .equ    GAME_STATE_SIZE, 10240
        .equ    PICTURE_SIZE, 384*240
        .equ    STAGE, 9984             | GameState word: the chains ended so far
        .equ    PLANE_A, 82
        .equ    PLANE_B, 122

driver:
        COPY_FILE disc_config, stored_config, copy
        lea     config_name,a0
        move.l  a0,CONFIG_NAME(a6)
        START_DEFERRED_CALLS first
failed:
        OS9     0x06

| A buffer of D0 bytes, cleared, in A2 (D0, D1 used).
allocate:
        move.l  d0,-(a7)
        OS9     0x28
        move.l  (a7)+,d0
        bcs.s   9f
        movea.l a2,a0
        lsr.l   #2,d0
        subq.l  #1,d0
1:      clr.l   (a0)+
        subq.l  #1,d0
        bpl.s   1b
        moveq   #0,d0
9:      rts

| 240 DYUV start values of grey D0 at A0.
grey_table:
        move.w  #239,d1
1:      move.b  d0,(a0)+
        move.b  #128,(a0)+
        move.b  #128,(a0)+
        dbra    d1,1b
        rts

| Run once by the loop: the display and the engine's buffers set up, then
| the fade-in started.
first:
        movem.l d2-d7/a0-a5,-(a7)
        move.l  #GAME_STATE_SIZE,d0
        bsr.w   allocate
        CHECK   2
        movea.l a2,a4
        move.l  a4,GAME_STATE(a6)
        move.l  a4,PLANE_A(a4)
        move.l  a4,PLANE_B(a4)
        move.w  #1,PLANE_B+12(a4)
        move.l  a4,d0
        jsr     SETUP
        cmpi.l  #-1,d0
        seq     d2
        tst.b   d2
        CHECK   3
        move.l  #PICTURE_SIZE,d0        | plane A's picture: colour 0 throughout
        bsr.w   allocate
        CHECK   4
        move.l  a2,PLANE_A+4(a4)
        move.l  #PICTURE_SIZE,d0        | the incoming picture: every delta 0
        bsr.w   allocate
        CHECK   5
        move.l  a2,4038(a4)
        move.l  #2*PICTURE_SIZE,d0      | the scroll area
        bsr.w   allocate
        CHECK   6
        move.l  a2,174(a4)
        move.l  a2,4030(a4)
        lea     384(a2),a0
        move.l  a0,4034(a4)
        move.l  #720,d0                 | the incoming picture's start table
        bsr.w   allocate
        CHECK   7
        move.l  a2,4026(a4)
        move.l  #18432,d0               | the offset tables: a grey each
        bsr.w   allocate
        CHECK   8
        move.l  a2,4776(a4)
        movea.l a2,a0
        moveq   #TABLE_Y,d0
        moveq   #24,d2
2:      bsr.w   grey_table
        addq.l  #TABLE_STEP,d0
        dbra    d2,2b
        lea     4042(a4),a0             | the picture on screen so far
        moveq   #OLD_Y,d0
        bsr.w   grey_table
        lea     2106(a4),a0
        move.l  a0,4762(a4)
        move.w  #63,5576(a4)
        moveq   #16,d6                  | plane A: video black, behind plane B
        bsr.w   plane_a_set
        moveq   #24,d6
        bsr.w   plane_a_set
        move.l  a4,-(a7)                | plane B's other set at full weight,
        pea     63                      | as the scene code leaves it
        move.l  44(a4),d0
        moveq   #1,d1
        jsr     WEIGHT
        addq.l  #8,a7
        move.l  16(a4),d3               | the home sets shown
        move.l  32(a4),d4
        moveq   #14,d2
        bsr.w   dc_call
        scs     d2
        tst.b   d2
        CHECK   9
        move.l  #FADE_IN_Y,d0
        lea     after_fade_in,a1
        move.l  ENTRY_FADE_IN(a6),d1
        bsr.w   start_chain
        movem.l (a7)+,d2-d7/a0-a5
        moveq   #0,d0
        rts

| Plane A's set at GameState+D6 (its FCT; the LCT follows): its picture,
| CLUT7 for plane A and DYUV for plane B, colour 0 video black, plane B in
| front.
plane_a_set:
        move.l  a4,-(a7)
        clr.l   -(a7)
        move.l  4(a4,d6.w),d0
        lea     PLANE_A(a4),a0
        move.l  a0,d1
        jsr     IMAGE
        addq.l  #8,a7
        pea     5
        pea     3
        move.l  a4,d0
        move.l  4(a4,d6.w),d1
        jsr     CODING
        addq.l  #8,a7
        moveq   #1,d0
        move.l  0(a4,d6.w),d1
        jsr     ORDER
        move.l  0(a4,d6.w),d3           | colour 0 of the FCT's bank (entry 11)
        moveq   #11,d4
        move.l  #0x80101010,d5
        moveq   #4,d2
| The display-control function D2 with D3-D5 on the video path.
dc_call:
        movea.l GAME_STATE(a6),a0
        move.l  8(a0),d0
        moveq   #0x56,d1
        OS9     0x8e
        rts

| A chain started as the scene code starts one: the incoming start table
| grey D0, the routine A1 to run after it, its entry step D1 posted.
start_chain:
        movea.l GAME_STATE(a6),a0
        move.l  a1,4768(a0)
        clr.l   4772(a0)
        movea.l 4026(a0),a0
        move.l  d1,-(a7)
        bsr.w   grey_table
        move.l  (a7)+,d1
        clr.l   -(a7)
        moveq   #0,d0
        jsr     POST
        addq.l  #4,a7
        rts

next_stage:
        movea.l GAME_STATE(a6),a0
        addq.w  #1,STAGE(a0)
        rts

| Each chain's end starts the next chain (D0 its grey, D1 its entry step,
| A1 what runs after it); A0 and A1 come back as they were.
after_fade_in:
        movem.l a0-a1,-(a7)
        move.l  #FORWARD_Y,d0
        lea     after_forward,a1
        move.l  ENTRY_FORWARD(a6),d1
        bra.s   chain_on

after_forward:
        movem.l a0-a1,-(a7)
        move.l  #GROW_Y,d0
        lea     after_grow,a1
        move.l  ENTRY_GROW(a6),d1
        bra.s   chain_on

after_grow:
        movem.l a0-a1,-(a7)
        move.l  #SHRINK_Y,d0
        lea     after_shrink,a1
        move.l  ENTRY_SHRINK(a6),d1
        bra.s   chain_on

after_shrink:
        movem.l a0-a1,-(a7)
        move.l  #BACK_Y,d0
        lea     after_back,a1
        move.l  ENTRY_BACK(a6),d1
        bra.s   chain_on

after_back:
        movem.l a0-a1,-(a7)
        move.l  #BACK_Y,d0
        lea     after_fade_out,a1
        move.l  #FADE_PLANES,d1
chain_on:
        bsr.s   next_stage
        bsr.w   start_chain
        movem.l (a7)+,a0-a1
        rts

after_fade_out:
        bsr.s   next_stage
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
        OS9     0x06

        .even
config_name:    .asciz  "/nvr/dispcfg"
disc_config:    .asciz  "dispcfg"
stored_config:  .asciz  "/nvr/dispcfg"
copy:           .fill   256, 1, 0
done:           .ascii  "transitions: every chain ended\r"
        .even
)";

std::string driver_source() {
    const auto equ = [](const char* name, int value) {
        return std::string("        .equ    ") + name + ", " + std::to_string(value) + "\n";
    };
    return equ("FADE_IN_Y", kFadeInY) + equ("FORWARD_Y", kForwardY) + equ("GROW_Y", kGrowY) +
           equ("SHRINK_Y", kShrinkY) + equ("BACK_Y", kBackY) + equ("OLD_Y", kOldY) + equ("TABLE_Y", kTableY) +
           equ("TABLE_STEP", kTableStep) + kDriver;
}

uint32_t grey(int y, int weight = 63) { return sample_shown_colour(static_cast<uint32_t>(y) * 0x010101u, weight); }

// What the picture point shows, one entry per change, as the chains put it
// on screen: plane B (both planes) faded up by 3 a field to the first
// picture; the forward scroll's views 0 to 368 (their offset tables' greys)
// and the second picture; the grow's and the shrink's pictures; the back
// scroll's views 368 to 16 and the fifth picture; and its fade to black by
// 3 a field.
std::vector<uint32_t> expected_changes() {
    std::vector<uint32_t> shown;
    const auto add = [&](uint32_t colour) {
        if (shown.empty() || shown.back() != colour) shown.push_back(colour);
    };
    for (int w = 0; w <= 63; w += 3) add(grey(kFadeInY, w));
    for (int n = 0; n <= 23; n++) add(grey(kTableY + kTableStep * n));
    add(grey(kForwardY));
    add(grey(kGrowY));
    add(grey(kShrinkY));
    for (int n = 23; n >= 1; n--) add(grey(kTableY + kTableStep * n));
    add(grey(kBackY));
    for (int w = 60; w >= 0; w -= 3) add(grey(kBackY, w));
    return shown;
}

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06x", value);
    return text;
}

constexpr int kFrameWidth = 768, kFirstLine = 20;  // a frame's lines from 20 show the picture
constexpr int kPointX = 200, kPointY = 100;         // a point of the picture

uint32_t frame_pixel(const std::vector<uint8_t>& bmp, int x, int y) {
    const size_t at = sample_ram32({bmp[13], bmp[12], bmp[11], bmp[10]}, 0) +
                      4 * (static_cast<size_t>(kFirstLine + y) * kFrameWidth + 2 * static_cast<size_t>(x));
    return static_cast<uint32_t>(bmp.at(at + 2)) << 16 | static_cast<uint32_t>(bmp.at(at + 1)) << 8 | bmp.at(at);
}

TEST(SampleTransitions, EachKindOfTransitionShowsItsPicturesFieldByFieldAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::vector<uint32_t> changes = expected_changes();
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver_source(),
                                         folder, "chains", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "chains", 400, {"--dump", "1", "--ramdump", "5"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        EXPECT_EQ(runs[interpreted].status, 0) << runs[interpreted].log;
        EXPECT_NE(runs[interpreted].log.find("[console] transitions: every chain ended"), std::string::npos)
            << runs[interpreted].log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 20);
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 100);

    // The picture point, field by field: every change in order.
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    std::vector<uint32_t> shown;
    for (const std::string& name : sample_dump_names(saves.string(), "frame_")) {
        const uint32_t pixel = frame_pixel(sample_dump_read((saves / name).string()), kPointX, kPointY);
        if (shown.empty() || shown.back() != pixel) shown.push_back(pixel);
    }
    // Before the first chain the plane shows nothing yet: from its first
    // black on.
    while (!shown.empty() && shown.front() != changes.front()) shown.erase(shown.begin());
    std::string seen, expected;
    for (uint32_t c : shown) seen += hex(c) + " ";
    for (uint32_t c : changes) expected += hex(c) + " ";
    EXPECT_EQ(seen, expected);
    // What the chains leave, in the last memory dump (taken during the
    // fade-out): the five chains before it ended, each scroll's offset back
    // at its start, the window at line 0 after the shrink.
    const std::vector<std::string> dumps = sample_dump_names(saves.string(), "ram_");
    ASSERT_FALSE(dumps.empty());
    const std::vector<uint8_t> ram = sample_dump_read((saves / dumps.back()).string());
    const uint32_t game = sample_ram32(ram, 0x140028);
    EXPECT_GE(sample_ram16(ram, game + 9984), 5);
    EXPECT_EQ(sample_ram16(ram, 0x141012), 0);
    EXPECT_EQ(sample_ram16(ram, 0x141014), 368);
    EXPECT_EQ(sample_ram16(ram, game + 4766), 0);
    // The back scroll's picture put on screen: its start table saved whole
    // in the GameState, every line the fifth picture's grey.
    int saved_lines = 0;
    for (int line = 0; line < 240; line++) {
        const size_t at = game + 4042 + 3 * static_cast<size_t>(line);
        saved_lines += at + 3 <= ram.size() && ram[at] == kBackY && ram[at + 1] == 128 && ram[at + 2] == 128;
    }
    EXPECT_EQ(saved_lines, 240);
    test_remove_folder(folder);
}

}  // namespace sample_transitions_checks
}  // namespace
