// The display layer on the sample disc, field by field: a small driver takes
// the place of the game's start-up code, starts the deferred-call loop and,
// from it, sets the display up from the disc's configuration file, shows a
// plain picture on both planes, fades plane A in and then cross-fades to
// plane B, each next step started by the completion routine the last one
// posted. It then uses the other instruction writers on the display sets
// that are not shown, swaps the sets, lets the display service take the
// display over and give it back around a bracketed write, and stops the
// service. The run
// ends with status 0 when every check held, or with the number of the
// first that did not. Both runs, translated and with --interp, log the same
// lines and leave the same frames and memory at every field, and the frames
// show the weights this test works out from the fades' steps.
#include <gtest/gtest.h>

#include <algorithm>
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
namespace sample_display_frames_checks {

namespace fs = std::filesystem;

// The plain colours of the two pictures (CLUT colour 0 of each plane's bank).
constexpr uint32_t kColourA = 0xC04080, kColourB = 0x30A0E0;
constexpr int kStepUp = 7;      // plane A's fade in, 0 to 63
constexpr int kStepCross = 8;   // the cross-fade, A 63 to 0 and B 0 to 63
// Where plane A's fade in has ended among the changes the picture shows.
constexpr size_t kFadeUpEnd = 62 / kStepUp + 1;
constexpr int kFrameWidth = 768;
// A point of the picture (display lines 20-259 show it) and one above it.
constexpr int kPictureX = 400, kPictureLine = 100, kAboveLine = 10;

// DRIVER lies past the main module, outside the translated range: it runs
// on the interpreter in both modes and calls the routines at their entries.
// CONFIG is the name of the configuration text it gives the text reader.
const char* const kDriver = R"(
        .equ    SETUP, 0x11347e
        .equ    WEIGHT, 0x11398c
        .equ    IMAGE, 0x1139e4
        .equ    CODING, 0x113aa2
        .equ    PARAMS, 0x113d72
        .equ    START_FADE, 0x113f56
        .equ    FADE_BOTH, 0x11401a
        .equ    SIGNAL, 0x1140a6
        .equ    SWAP, 0x113af4
        .equ    FUNCTION16_ALL, 0x114194
        .equ    TRANSPARENCY, 0x114140
        .equ    SERVICE_STOP, 0x11977e
        .equ    LOOP, 0x11a554
        .equ    CONFIGURE, 0x11a75c
        .equ    RECORD, 0x1413ae        | the long holding the service's record
        .equ    ERRNO, -0x7ff4
        .equ    GAME_STATE, -0x7fd8
        .equ    CONFIG_NAME, -0x6a38    | the text reader's file name
        .equ    GAME_STATE_SIZE, 10240
        .equ    PICTURE_SIZE, 384*240
        .equ    PLANE_A, 82             | the plane contexts in GameState
        .equ    PLANE_B, 122
        .equ    FIELD_TAG, 0x00f10000   | what the companion hands the runner
        .macro  IS reader, table, place, column, word, step
        move.l  \table(a4),d3
        move.l  #\place,d4
        move.l  #\column,d5
        bsr.w   \reader
        cmpi.l  #\word,d0
        CHECK   \step
        .endm
        .macro  CARRY_CLEAR step
        scs     d2
        tst.b   d2
        CHECK   \step
        .endm

driver:
        COPY_FILE disc_config, stored_config, copy  | the disc's configuration to the storage device
        lea     config_name,a0
        move.l  a0,CONFIG_NAME(a6)
        clr.l   -(a7)                   | no overflow hook
        pea     20
        moveq   #50,d0
        move.l  #0x80,d1
        jsr     CONFIGURE
        addq.l  #8,a7
        clr.l   -(a7)
        moveq   #0,d1
        move.l  #start,d0
        jsr     LOOP                    | returns only when it cannot start
        moveq   #1,d1
failed:
        OS9     0x06

| Run once by the loop: the display set up, the pictures shown, plane A's
| fade started.
start:
        movem.l d2-d7/a2-a5,-(a7)
        move.l  #GAME_STATE_SIZE,d0     | 2: GameState, cleared, with its planes
        OS9     0x28
        CARRY_CLEAR 2
        movea.l a2,a4
        move.l  a4,GAME_STATE(a6)
        move.w  #GAME_STATE_SIZE/4-1,d1
5:      clr.l   (a2)+
        dbra    d1,5b
        move.l  a4,PLANE_A(a4)
        move.l  a4,PLANE_B(a4)
        move.w  #1,PLANE_B+12(a4)
        move.l  a4,d0                   | 3: the display set up
        jsr     SETUP
        cmpi.l  #-1,d0
        seq     d2
        tst.b   d2
        CHECK   3
        cmpi.l  #1,62(a4)               | 4-7: the device's entry holds word 2 only
        CHECK   4
        tst.l   68(a4)
        CHECK   5
        cmpi.w  #40,66(a4)
        CHECK   6
        cmpi.w  #478,80(a4)
        CHECK   7
        move.l  20(a4),d3               | 8: line 520 links to line 0 of its LCT
        move.l  #520,d4
        moveq   #7,d5
        bsr.w   read_lct
        move.l  20(a4),d1
        moveq   #12,d2
        lsl.l   d2,d1
        ori.l   #0x20000000,d1
        cmp.l   d1,d0
        CHECK   8
        move.l  #PICTURE_SIZE,d0        | 9: a plain picture of colour 0
        OS9     0x28
        CARRY_CLEAR 9
        move.l  a2,image_a+4
        move.l  a2,image_b+4
        move.l  #PICTURE_SIZE/4-1,d1
6:      clr.l   (a2)+
        dbra    d1,6b
        moveq   #20,d6                  | 10: every LCT starts the picture
        lea     image_a,a3
        bsr.w   show_picture
        CHECK   10
        moveq   #28,d6
        bsr.w   show_picture
        CHECK   10
        lea     image_b,a3
        moveq   #36,d6
        bsr.w   show_picture
        CHECK   10
        moveq   #44,d6
        bsr.w   show_picture
        CHECK   10
        moveq   #16,d6                  | 11: the colours, after each FCT's bank
        move.l  #0x80000000+COLOUR_A,d7
        bsr.w   set_colour
        CHECK   11
        moveq   #24,d6
        bsr.w   set_colour
        CHECK   11
        moveq   #32,d6
        move.l  #0x80000000+COLOUR_B,d7
        bsr.w   set_colour
        CHECK   11
        moveq   #40,d6
        bsr.w   set_colour
        CHECK   11
        move.l  16(a4),d3               | 12: the current sets shown
        move.l  32(a4),d4
        moveq   #14,d2
        bsr.w   dc_call
        CARRY_CLEAR 12
        pea     STEP_UP                 | 13: plane A faded in
        clr.l   -(a7)
        pea     0x1111
        pea     faded_in
        pea     63
        lea     PLANE_A(a4),a0
        move.l  a0,d0
        moveq   #0,d1
        jsr     START_FADE
        lea     20(a7),a7
        IS      read_lct, 20, 40, 3, 0xdb000000, 13
        movem.l (a7)+,d2-d7/a2-a5
        moveq   #0,d0                   | the loop goes on
        rts

| Posted once plane A's fade has ended: the cross-fade to plane B.
faded_in:
        movem.l d2-d7/a2-a5,-(a7)
        movea.l GAME_STATE(a6),a4
        cmpi.l  #FIELD_TAG,d0           | 20: the runner's tag and the argument
        CHECK   20
        cmpi.l  #0x1111,d1
        CHECK   21
        IS      read_lct, 20, 40, 3, 0xdb00003f, 22
        cmpi.w  #63,PLANE_A+18(a4)      | 23: the context at its end
        CHECK   23
        tst.l   PLANE_A+36(a4)
        CHECK   24
        tst.w   60(a4)                  | 25: the runner stopped
        CHECK   25
        pea     0x2222
        pea     crossed
        pea     STEP_CROSS
        lea     PLANE_A(a4),a0
        move.l  a0,d0
        lea     PLANE_B(a4),a0
        move.l  a0,d1
        jsr     FADE_BOTH
        lea     12(a7),a7
        IS      read_fct, 16, 1, 0, 0xc1000801, 26  | mixing on at once
        movem.l (a7)+,d2-d7/a2-a5
        rts

| Posted once the cross-fade has ended: the last checks.
crossed:
        movea.l GAME_STATE(a6),a4
        cmpi.l  #FIELD_TAG,d0           | 30: the runner's tag and the argument
        CHECK   30
        cmpi.l  #0x2222,d1
        CHECK   31
        IS      read_fct, 16, 1, 0, 0xc1800801, 32  | mixing off again
        IS      read_fct, 16, 2, 0, 0xc2000001, 33  | plane B in front
        IS      read_lct, 20, 40, 3, 0xdb000000, 34
        IS      read_lct, 36, 40, 3, 0xdc00003f, 35
        cmpi.l  #1,9968(a4)
        CHECK   36
        pea     0x34                    | 40: the writers, on the sets not shown
        pea     0x12
        move.l  a4,d0
        move.l  28(a4),d1
        jsr     CODING
        addq.l  #8,a7
        tst.l   d0
        CHECK   40
        IS      read_lct, 28, 40, 4, 0xc0001412, 41
        move.l  28(a4),d0
        moveq   #1,d1
        jsr     SIGNAL
        tst.l   d0
        CHECK   42
        IS      read_lct, 28, 518, 7, 0x60000000, 43
        pea     1
        move.l  a4,d0
        move.l  24(a4),d1
        jsr     PARAMS
        addq.l  #4,a7
        tst.l   d0
        CHECK   44
        IS      read_fct, 24, 7, 0, 0x78000402, 45
        pea     0x34
        pea     0x12
        pea     3
        move.l  a4,d0
        move.l  24(a4),d1
        jsr     TRANSPARENCY
        lea     12(a7),a7
        tst.l   d0
        CHECK   46
        IS      read_fct, 24, 1, 0, 0xc1800402, 47
        IS      read_fct, 24, 2, 0, 0xc2000000, 37  | plane A in front in set 1
        move.l  a4,d0                   | 48: function 16 for all four LCTs
        jsr     FUNCTION16_ALL
        tst.l   d0
        CHECK   48
        move.l  a4,d0                   | 49: the sets swapped, the object told
        jsr     SWAP
        tst.l   d0
        CHECK   49
        cmpi.l  #0x00010001,12(a4)
        CHECK   49
        movea.l 4(a4),a0
        move.w  2(a0),d0
        cmp.w   24+2(a4),d0
        CHECK   49
        move.w  4(a0),d0
        cmp.w   40+2(a4),d0
        CHECK   49
        lea     disc_config,a0          | 50: a path the service can name
        moveq   #1,d0
        OS9     0x84
        CARRY_CLEAR 50
        move.w  d0,d7
        ext.l   d7
        move.l  d7,d1                   | 51: the service takes the display over
        trap    #5
        .word   2
        movea.l RECORD,a5
        btst    #7,(a5)
        seq     d2
        tst.b   d2
        CHECK   51
        movea.l 6(a5),a0
        cmp.w   (a0),d7
        CHECK   52
        movea.l #0x5a5a5a,a1            | 53: a write inside the brackets goes to
        bsr.w   weight_33               | its path, which is no display: refused,
        cmpi.l  #-1,d0                  | the LCT keeps its word
        CHECK   53
        cmpi.l  #REFUSED,ERRNO(a6)
        CHECK   54
        cmpi.l  #0x5a5a5a,2(a5)         | 55: the caller's A1 kept for the leave
        CHECK   55
        IS      read_lct, 28, 40, 3, 0x10000000, 56  | still the no-op it was made with
        trap    #5                      | 57: given back: to the game's path
        .word   3
        btst    #7,(a5)
        CHECK   57
        bsr.w   weight_33
        tst.l   d0
        CHECK   58
        IS      read_lct, 28, 40, 3, 0xdb000021, 59
        move.l  d7,d0
        OS9     0x8f
        jsr     SERVICE_STOP            | 60: the companion ends with status 0
        tst.l   d0
        CHECK   60
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
        OS9     0x06

| Weight 33 for plane A into its set-1 LCT; D0 the write's result.
weight_33:
        move.l  a4,-(a7)
        pea     33
        move.l  28(a4),d0
        moveq   #0,d1
        jsr     WEIGHT
        addq.l  #8,a7
        rts

| The picture A3 from the first picture line of the LCT at GameState+D6;
| Z set when the write went through.
show_picture:
        move.l  a4,-(a7)
        clr.l   -(a7)
        move.l  0(a4,d6.w),d0
        move.l  a3,d1
        jsr     IMAGE
        addq.l  #8,a7
        tst.l   d0
        rts

| Colour word D7 after the bank of the FCT at GameState+D6 (entry 11).
set_colour:
        move.l  0(a4,d6.w),d3
        moveq   #11,d4
        move.l  d7,d5
        moveq   #4,d2
        bsr.w   dc_call
        scs     d2
        tst.b   d2
        rts

| The display-control function D2 with D3-D5 on the video path; a read
| leaves the word in D0.
read_lct:
        moveq   #9,d2
        bra.s   dc_call
read_fct:
        moveq   #3,d2
dc_call:
        movea.l GAME_STATE(a6),a0
        move.l  8(a0),d0
        moveq   #0x56,d1
        OS9     0x8e
        rts

        .even
image_a:        .long   0, 0, 0                 | +4 the picture, +8 its key
                .word   0                       | plane A
image_b:        .long   0, 0, 0
                .word   1                       | plane B
config_name:    .asciz  "CONFIG"
disc_config:    .asciz  "dispcfg"
stored_config:  .asciz  "/nvr/dispcfg"
copy:           .fill   256, 1, 0
done:           .ascii  "display frames: every check held\r"
        .even
)";

// The CD file manager's answer to a display-control call on a file.
constexpr uint32_t kNotADisplay = 208;

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

std::string driver_source(const std::string& config_name) {
    std::string s = kDriver;
    const auto set = [&](const std::string& from, const std::string& to) {
        const size_t at = s.find(from);
        if (at != std::string::npos) s.replace(at, from.size(), to);
    };
    set("\"CONFIG\"", "\"" + config_name + "\"");
    const std::string symbols = "        .equ    COLOUR_A, " + hex(kColourA) + "\n        .equ    COLOUR_B, " +
                                hex(kColourB) + "\n        .equ    STEP_UP, " + std::to_string(kStepUp) +
                                "\n        .equ    STEP_CROSS, " + std::to_string(kStepCross) +
                                "\n        .equ    REFUSED, " + std::to_string(kNotADisplay) + "\n";
    return symbols + s;
}

// One channel of a mixed pixel: each plane that shows adds (v - 16) x w / 63
// (truncated) over the black level, the sum is held to 0-239 and stretched
// to 0-255.
uint32_t channel(uint32_t a, int weight_a, bool show_a, uint32_t b, int weight_b, bool show_b) {
    int y = 0;
    if (show_a) y += (static_cast<int>(a) - 16) * weight_a / 63;
    if (show_b) y += (static_cast<int>(b) - 16) * weight_b / 63;
    y = std::clamp(y, 0, 239);
    return static_cast<uint32_t>(std::min(255, y + y * 36 / 219));
}
uint32_t mixed(int weight_a, bool show_a, int weight_b, bool show_b) {
    uint32_t pixel = 0;
    for (int shift = 0; shift < 24; shift += 8)
        pixel |= channel(kColourA >> shift & 0xFF, weight_a, show_a, kColourB >> shift & 0xFF, weight_b, show_b)
                 << shift;
    return pixel;
}

// What the picture point shows, one entry per change: black, plane A alone
// at each weight of its fade, both planes added at each step of the
// cross-fade, plane B alone at 63; then, from the swap on, the sets the
// writers prepared: mixing off with plane A in front (checks 47 and 37),
// whose weight stays at the 0 its cross-fade left because that set's line
// table holds no weight at the picture's top (check 56), so the opaque
// front plane hides plane B at weight 0: black.
std::vector<uint32_t> expected_changes() {
    std::vector<uint32_t> shown = {0};
    for (int w = kStepUp; w < 63; w += kStepUp) shown.push_back(mixed(w, true, 0, false));
    shown.push_back(mixed(63, true, 0, false));
    for (int w = kStepCross; w < 63; w += kStepCross) shown.push_back(mixed(63 - w, true, w, true));
    shown.push_back(mixed(0, false, 63, true));
    shown.push_back(mixed(0, true, 0, false));
    return shown;
}

struct Frames {
    std::vector<std::string> names;                 // in field order
    std::vector<std::vector<uint32_t>> pictures;
};

Frames read_frames(const fs::path& saves) {
    Frames frames;
    frames.names = sample_dump_names(saves.string(), "frame_");
    for (const std::string& name : frames.names) {
        std::vector<uint32_t> picture;
        std::string error;
        EXPECT_TRUE(sample_dump_picture((saves / name).string(), picture, error)) << name << ": " << error;
        frames.pictures.push_back(picture);
    }
    return frames;
}

TEST(SampleDisplayFrames, FadesStepEveryFieldAndRedirectedWritesGoToTheServicePath) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::vector<uint32_t> changes = expected_changes();
    for (size_t i = 1; i < changes.size(); i++) ASSERT_NE(changes[i], changes[i - 1]) << "colours too close at " << i;

    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()),
                                         driver_source("/nvr/dispcfg"), folder, "frames", error))
        << error;
    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "frames", 400, {"--dump", "1", "--ramdump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        EXPECT_EQ(runs[interpreted].status, 0) << runs[interpreted].log;
        EXPECT_NE(runs[interpreted].log.find("[console] display frames: every check held"), std::string::npos)
            << runs[interpreted].log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 20);
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 20);

    // The picture point, field by field: every change in order, each step of
    // a fade held for exactly one field; the lines above the picture black.
    const Frames frames = read_frames(fs::path(folder) / "translated" / "saves");
    std::vector<uint32_t> shown;
    std::vector<int> fields;
    for (const std::vector<uint32_t>& picture : frames.pictures) {
        if (picture.empty()) continue;
        EXPECT_EQ(picture[kAboveLine * kFrameWidth + kPictureX] & 0xFFFFFF, 0u);
        const uint32_t pixel = picture[kPictureLine * kFrameWidth + kPictureX] & 0xFFFFFF;
        if (shown.empty() || shown.back() != pixel) {
            shown.push_back(pixel);
            fields.push_back(0);
        }
        fields.back()++;
    }
    ASSERT_EQ(shown.size(), changes.size());
    for (size_t i = 0; i < changes.size(); i++) {
        EXPECT_EQ(hex(shown[i]), hex(changes[i])) << "change " << i;
        const bool a_fade_step = i != 0 && i != kFadeUpEnd && i + 2 < changes.size();
        if (a_fade_step) { EXPECT_EQ(fields[i], 1) << "change " << i; }
    }
    test_remove_folder(folder);
}

// The declared change holds in both modes on the built module and on the one
// whose counted labels lie elsewhere (the set-up routine bound there).
TEST(SampleDisplayFrames, SetUpWithoutItsConfigurationEndsFailingAndSaysWhy) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    for (const std::string& modules : {sample_modules_folder(), std::string(SAMPLE_SHIFTED_DIR)}) {
        SCOPED_TRACE(modules);
        const std::string folder = test_temp_folder();
        std::string error;
        ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()),
                                             driver_source("/nvr/nocfg"), folder,
                                             "nocfg", error, modules))
            << error;
        const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "nocfg", 100);
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            EXPECT_NE(runs[interpreted].status, 0) << runs[interpreted].log;
            EXPECT_NE(runs[interpreted].log.find("display set-up failed: the configuration text names no video device"),
                      std::string::npos)
                << runs[interpreted].log;
            EXPECT_EQ(runs[interpreted].log.find("every check held"), std::string::npos);
        }
        EXPECT_NE(runs[0].log.find(" bound by position"), std::string::npos) << runs[0].log;
        EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
        test_remove_folder(folder);
    }
}

}  // namespace sample_display_frames_checks
}  // namespace
