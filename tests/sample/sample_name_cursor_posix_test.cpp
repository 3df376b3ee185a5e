// The name entry's text cursor on the sample disc, driven by the real
// alarm: a driver takes the place of the game's start-up code, runs the
// start-up steps up to the timers and the cursor object, fills a
// saved-game screen record of its own (the screen picture is plane A's
// buffer, the cursor picture five frames of 6 x 12 pixels in colours 10 to
// 14) and posts the start of the entry. From then on only the kernel's
// alarm signals, posted by the signal dispatcher, run the animation. Both
// runs, translated and with --interp, log the same lines and leave the
// same memory and frames; the dumps show a frame drawn at (90, 92) with
// nothing beside it, and more than one frame over the run.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_name_cursor_checks {

namespace fs = std::filesystem;

constexpr size_t kRecordCell = 0x140048;  // the saved-game screen's record
constexpr int kFrameWidth = 6, kFrameHeight = 12, kStartX = 90, kStartY = 92, kLine = 384;

const char* const kDriver = R"(
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    install_alarm_random_handler, 0x106802

driver:
        START_DEFERRED_CALLS steps
failed:
        OS9     0x06

steps:
        STARTUP_DISPLAY
        STARTUP_DEVICES
        move.l  #4096,d0                | the record's block, cleared
        OS9     0x28
        scs     d2
        tst.b   d2
        CHECK   1
        movea.l a2,a3
        move.w  #4096/4-1,d0
1:      clr.l   (a2)+
        dbra    d0,1b
        lea     16(a3),a4               | the record
        move.l  a4,0x140048
        movea.l 0x140028,a0
        move.l  162(a0),32(a4)          | the screen picture: plane A's buffer
        move.w  #384,42(a4)
        lea     2048(a3),a1             | the cursor picture: 40 bytes a line
        move.l  a1,72(a4)
        move.w  #40,82(a4)
        moveq   #0,d1                   | pixel (x, y) = 10 + x / 8
3:      moveq   #0,d0
4:      move.l  d0,d2
        lsr.l   #3,d2
        addi.b  #10,d2
        move.b  d2,(a1)+
        addq.l  #1,d0
        cmpi.l  #40,d0
        blt.s   4b
        addq.l  #1,d1
        cmpi.l  #12,d1
        blt.s   3b
        lea     1024(a3),a1             | frame k: (8k, 0), 6 x 12
        move.l  a1,130(a4)
        moveq   #0,d0
5:      move.w  d0,(a1)+
        clr.w   (a1)+
        move.w  #6,(a1)+
        move.w  #12,(a1)+
        addq.l  #8,d0
        cmpi.l  #40,d0
        blt.s   5b
        lea     1152(a3),a1             | one pointer record, the last
        move.l  a1,20(a4)
        move.l  a4,-(a7)                | the entry starts
        move.l  #install_alarm_random_handler,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        tst.l   d0
        CHECK   2
        rts
)";


// The frame shown at the text cursor in a dump: its colour (10 to 14) when
// the 6 x 12 cell holds one colour, 0 when it holds several of them, and
// the pixels around it keep the buffer's ground; -1 when there is no cell
// yet, -2 for anything else.
int frame_shown(const std::vector<uint8_t>& ram) {
    const size_t record = sample_ram32(ram, kRecordCell);
    if (record == 0 || record + 910 > ram.size()) return -1;
    const size_t screen = sample_ram32(ram, record + 32);
    auto pixel = [&](int x, int y) { return ram[screen + static_cast<size_t>(y) * kLine + static_cast<size_t>(x)]; };
    const int ground = pixel(kStartX - 10, kStartY);  // what the buffer held before
    const int colour = pixel(kStartX, kStartY);
    if (colour == ground) return -1;
    bool one_colour = true;  // a dump may fall while a frame is being copied
    for (int y = 0; y < kFrameHeight; y++)
        for (int x = 0; x < kFrameWidth; x++) {
            const int p = pixel(kStartX + x, kStartY + y);
            if (p < 10 || p > 14) return -2;
            one_colour = one_colour && p == colour;
        }
    for (int y = 0; y < kFrameHeight; y++)
        if (pixel(kStartX + kFrameWidth, kStartY + y) != ground || pixel(kStartX - 1, kStartY + y) != ground) return -2;
    for (int x = 0; x < kFrameWidth; x++)
        if (pixel(kStartX + x, kStartY + kFrameHeight) != ground || pixel(kStartX + x, kStartY - 1) != ground) return -2;
    return one_colour ? colour : 0;
}

TEST(SampleNameCursor, TheAlarmAnimatesTheCursorAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "cursor", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "cursor", 300, {"--dump", "25", "--ramdump", "5"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_EQ(log.find("stand-in reached"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));

    EXPECT_GE(sample_compare_saves(folder, "ram_"), 20);
    sample_compare_saves(folder, "frame_");
    std::set<int> frames;
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    for (const std::string& name : sample_dump_names(saves.string(), "ram_")) {
        const int shown = frame_shown(sample_dump_read((saves / name).string()));
        EXPECT_NE(shown, -2) << name;
        if (shown >= 10) frames.insert(shown);
    }
    // A frame every 8/100 s from the start: over 250 fields several draws,
    // and with five frames to draw from more than one of them shows.
    EXPECT_GE(frames.size(), 2u);
    test_remove_folder(folder);
}

}  // namespace sample_name_cursor_checks
}  // namespace
