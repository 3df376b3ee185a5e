// The button and area tables and the button routines on the sample disc: a
// small driver takes the place of the game's start-up code in the sample
// module and uses them as a pointer screen does. It makes a table of three
// buttons usable, hangs it into a parent, draws every button, toggles,
// highlights, runs an action through the deferred-call queue, resets, sets
// and clears action slots, takes the table out again, unlinks a button and
// makes an area table usable, checking each result; at the end it compares
// the image the buttons were drawn into with the picture that this test
// works out from the buttons' final states. The run ends with status 0 when
// every check held, or with the number of the first that did not;
// translated and with --interp alike, with the same log.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"

namespace {
namespace sample_buttons_checks {

constexpr int kWidth = 16, kHeight = 8;

// The buttons: rectangle (x, y, w, h) and the fill of each state's picture
// (state 0 at +90, 1 at +98, 2 at +94, 3 at +102). Button 2 has no state-3
// picture and copies its state-1 picture from the source image.
struct Button {
    int x, y, w, h;
    int fill[4];
};
constexpr Button kButtons[3] = {
    {1, 1, 4, 2, {0x10, 0x11, 0x12, 0x13}},
    {6, 1, 4, 2, {0x20, 0x21, 0x22, 0x23}},
    {11, 4, 3, 3, {0x30, -1, 0x32, -1}},
};
// The states the driver leaves them in: button 0 highlighted, the others
// reset or released.
constexpr int kFinalStates[3] = {2, 0, 0};

// The image as the final states show it, worked out here.
std::vector<int> expected_image() {
    std::vector<int> pixels(kWidth * kHeight, 0);
    for (int i = 0; i < 3; i++) {
        const Button& b = kButtons[i];
        for (int y = b.y; y < b.y + b.h; y++)
            for (int x = b.x; x < b.x + b.w; x++) pixels[y * kWidth + x] = b.fill[kFinalStates[i]];
    }
    return pixels;
}

// Button 2's state-1 picture is a copy from (3, 4) of the source image.
bool i_am_copy(const Button& b, int state) { return &b == &kButtons[2] && state == 1; }

std::string button_record(const Button& b, int index) {
    // +0 flags, +2..+17, +18 next, +22 child, +26 descriptor, +30 the seven
    // slots, +86 w, +88 h, +90 / +94 / +98 / +102 pictures, +106 x, +108 y,
    // +110 source, +114 destination, +118 position, +120 state.
    const auto picture = [&](int state) {
        if (i_am_copy(b, state)) return std::string("3, 4");
        return b.fill[state] < 0 ? std::string("-1, -1") : "-1, " + std::to_string(b.fill[state]);
    };
    std::string s;
    s += "button" + std::to_string(index) + ":\n";
    s += "        .byte   0, 0\n        .fill   16, 1, 0\n";
    s += "        .long   " + std::string(index == 2 ? "-1" : std::to_string(index + 1)) + ", -1, 0\n";
    s += "        .fill   56, 1, 0\n";
    s += "        .word   " + std::to_string(b.w) + ", " + std::to_string(b.h) + "\n";
    s += "        .word   " + picture(0) + ", " + picture(2) + ", " + picture(1) + ", " + picture(3) + "\n";
    s += "        .word   " + std::to_string(b.x) + ", " + std::to_string(b.y) + "\n";
    s += "        .long   0, 0\n";
    s += "        .word   " + std::to_string(index) + ", 0\n";
    return s;
}
// DRIVER lies past the main module, outside the translated range: it runs
// on the interpreter in both modes and calls the routines at their entries.
const char* const kDriverCode = R"(
        .equ    INIT_BUTTONS, 0x1161d6
        .equ    INIT_AREAS, 0x116292
        .equ    UNLINK, 0x11637a
        .equ    DETACH, 0x1163ce
        .equ    RELEASE, 0x116430
        .equ    RUN_ACTION, 0x116460
        .equ    TOGGLE, 0x1164b4
        .equ    HIGHLIGHT, 0x116664
        .equ    RESET, 0x1167ae
        .equ    DRAW, 0x116a70
        .equ    ATTACH, 0x116b8c
        .equ    SET_ACTIONS, 0x116bca
        .equ    CLEAR_ACTIONS, 0x116c8e
        .equ    CURRENT, -0x7962        | data+0x69E from A6
        .equ    COPY_ROUTINE, -0x6d26   | data+0x12DA
        .equ    QUEUE_SIZE, -0x6a6a     | the deferred-call queue: capacity (word)
        .equ    QUEUE_COUNT, -0x6a5e
        .equ    QUEUE_RING, -0x6a4c
        .equ    DESCRIPTOR, -0x6dc8     | data+0x1238
        .macro  STATE button, state, step
        cmpi.w  #\state,\button+120
        CHECK   \step
        .endm
        .macro  EVENT button, slot
        move.l  #\slot,event
        move.l  #\button,event+22
        .endm

driver:
        lea     ring,a0                 | a queue of four calls
        move.l  a0,QUEUE_RING(a6)
        move.w  #4,QUEUE_SIZE(a6)
        lea     copy_routine,a0
        move.l  a0,COPY_ROUTINE(a6)
        move.l  #3,-(a7)                | 1-4: the table made usable
        pea     image
        pea     source
        lea     button0,a0
        move.l  a0,d0
        moveq   #0,d1
        jsr     INIT_BUTTONS
        lea     12(a7),a7
        lea     button1,a0
        cmpa.l  button0+18,a0
        CHECK   1
        lea     button2,a0
        cmpa.l  button1+18,a0
        CHECK   2
        tst.l   button2+18
        CHECK   3
        btst    #3,button2
        seq     d0
        tst.b   d0
        CHECK   4
        lea     DESCRIPTOR(a6),a0
        cmpa.l  button1+26,a0
        CHECK   5
        pea     122                     | 6: hung into the parent
        lea     button0,a0
        move.l  a0,d0
        lea     parent,a0
        move.l  a0,d1
        jsr     ATTACH
        addq.l  #4,a7
        lea     button0,a0
        cmpa.l  parent+22,a0
        CHECK   6
        cmpi.l  #0x1234,button2+18
        CHECK   7
        lea     button0,a2              | 8: every button drawn in state 0
        moveq   #2,d7
2:      move.l  a2,d0
        moveq   #0,d1
        jsr     DRAW
        lea     122(a2),a2
        dbra    d7,2b
        STATE   button2, 0, 8
        move.l  #1,button1+34           | 9: toggled: state 3, current, slot 0 to 1
        EVENT   button1, 0
        move.l  #0xfb000001,d0
        lea     event,a0
        move.l  a0,d1
        jsr     TOGGLE
        STATE   button1, 3, 9
        lea     button1,a0
        cmpa.l  CURRENT(a6),a0
        CHECK   10
        cmpi.l  #1,event
        CHECK   11
        EVENT   button2, 0              | 12: no state-3 picture: state 1, a copy
        move.l  #0xfb000001,d0
        lea     event,a0
        move.l  a0,d1
        jsr     TOGGLE
        STATE   button2, 1, 12
        STATE   button1, 0, 13          | released
        cmpi.l  #1,copies
        CHECK   14
        lea     copied,a0
        lea     copy_expected,a1
        moveq   #7,d0
3:      cmpm.l  (a0)+,(a1)+
        dbne    d0,3b
        CHECK   15
        EVENT   button0, 0              | 16: highlighted: state 2, current
        move.l  #0xfb000002,d0
        lea     event,a0
        move.l  a0,d1
        jsr     HIGHLIGHT
        STATE   button0, 2, 16
        STATE   button2, 0, 17
        lea     button0,a0
        cmpa.l  CURRENT(a6),a0
        CHECK   18
        move.l  #posted,button1+30      | 19: an action through the queue
        move.l  #3,button1+34
        EVENT   button1, 0
        move.l  #0xfb000003,d0
        lea     event,a0
        move.l  a0,d1
        jsr     RUN_ACTION
        cmpi.l  #3,event
        CHECK   19
        cmpi.l  #1,QUEUE_COUNT(a6)
        CHECK   20
        cmpi.l  #0xfb000003,ring
        CHECK   21
        cmpi.l  #posted,ring+4
        CHECK   22
        lea     event,a0
        cmpa.l  ring+8,a0
        CHECK   23
        EVENT   button2, 0              | 24: reset: no current button, button 0 as it was
        move.l  #0xfb000004,d0
        lea     event,a0
        move.l  a0,d1
        jsr     RESET
        tst.l   CURRENT(a6)
        CHECK   24
        STATE   button0, 2, 25
        move.l  #5,-(a7)                | 26: slots by mask, then cleared
        pea     posted
        lea     button1,a0
        move.l  a0,d0
        move.l  #0x13d,d1
        jsr     SET_ACTIONS
        addq.l  #8,a7
        cmpi.l  #posted,button1+70
        CHECK   26
        cmpi.l  #5,button1+42
        CHECK   27
        tst.l   button1+78
        CHECK   28
        lea     button1,a0
        move.l  a0,d0
        jsr     CLEAR_ACTIONS
        tst.l   button1+70
        CHECK   29
        pea     122                     | 30: taken out of the parent
        lea     button0,a0
        move.l  a0,d0
        lea     parent,a0
        move.l  a0,d1
        jsr     DETACH
        addq.l  #4,a7
        cmpi.l  #0x1234,parent+22
        CHECK   30
        tst.l   button2+18
        CHECK   31
        lea     button1,a0              | 32: button 1 unlinked from its table
        move.l  a0,d0
        lea     parent,a0
        move.l  a0,d1
        jsr     UNLINK
        lea     button2,a0
        cmpa.l  button0+18,a0
        CHECK   32
        move.l  #2,-(a7)                | 33: two areas over their runs
        lea     area0,a0
        move.l  a0,d0
        lea     entries,a0
        move.l  a0,d1
        jsr     INIT_AREAS
        addq.l  #4,a7
        lea     entries,a0
        cmpa.l  area0+26,a0
        CHECK   33
        lea     entries+20,a0
        cmpa.l  area1+26,a0
        CHECK   34
        lea     pixels,a0               | 35: the image as the test works it out
        lea     expected,a1
        move.w  #127,d0
4:      cmpm.b  (a0)+,(a1)+
        dbne    d0,4b
        CHECK   35
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
failed:
        OS9     0x06

| The picture copy: logs its registers and stacked arguments.
copy_routine:
        addq.l  #1,copies
        movem.l d0-d1,copied
        movem.l 4(a7),d0-d1/a0-a1
        movem.l d0-d1/a0-a1,copied+8
        movem.l 20(a7),d0-d1
        movem.l d0-d1,copied+24
        rts
posted:
        rts

        .even
copies:         .long   0
copied:         .fill   8, 4, 0
event:          .fill   32, 1, 0
ring:           .fill   48, 1, 0
parent:         .fill   22, 1, 0
                .long   0x1234
source:         .fill   16, 1, 0
image:          .byte   0, 0x51
                .word   16, 8, 16
                .long   0
                .long   pixels
pixels:         .fill   128, 1, 0
area0:          .byte   0, 0
                .fill   16, 1, 0
                .long   1, -1, 0
area1:          .byte   0, 0
                .fill   16, 1, 0
                .long   -1, -1, 0
entries:        .byte   0x00
                .fill   9, 1, 0
                .byte   0x40
                .fill   9, 1, 0
                .byte   0x40
                .fill   9, 1, 0
                .byte   0x40
                .fill   9, 1, 0
done:           .ascii  "buttons: every check held\r"
        .even
)";

// The copy of button 2's state-1 picture as the routine receives it: the
// images, then source x and y, width, height, and the button's x and y.
std::string copy_expected() {
    const Button& b = kButtons[2];
    return "copy_expected:  .long   source, image, 3, 4, " + std::to_string(b.w) + ", " + std::to_string(b.h) + ", " +
           std::to_string(b.x) + ", " + std::to_string(b.y) + "\n";
}

std::string driver_source() {
    std::string s = kDriverCode;
    for (int i = 0; i < 3; i++) s += button_record(kButtons[i], i);
    s += copy_expected();
    s += "expected:\n";
    const std::vector<int> pixels = expected_image();
    for (size_t i = 0; i < pixels.size(); i += 16) {
        s += "        .byte   ";
        for (size_t k = i; k < i + 16; k++) s += std::to_string(pixels[k]) + (k + 1 < i + 16 ? ", " : "\n");
    }
    return s + "        .even\n";
}

TEST(SampleButtons, ScreenTablesAndButtonRoutinesWorkTogetherTranslatedAndInterpreted) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver_source(),
                                         folder, "buttons", error))
        << error;

    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "buttons", 100);
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const SampleRun& run = runs[interpreted];
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_NE(run.log.find("[console] buttons: every check held"), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("FATAL"), std::string::npos) << run.log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    test_remove_folder(folder);
}

}  // namespace sample_buttons_checks
}  // namespace
