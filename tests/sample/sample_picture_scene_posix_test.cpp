// A picture scene on the sample disc: a small driver takes the place of the
// game's start-up code, runs the start-up steps (the GameState, the display
// with its current sets shown, the audio device, the buffers, the plane
// contexts, the timer list, the data files) and starts the scene as the
// start-up play's handler does, with the game's plane buffers, two more for
// the ring and its data buffer. The scene loads stream 1's directory from
// stream 0, plays its data sector and two pictures, then the ring of three
// pictures with the scene's palette, fading plane A in, and cross-fades to
// plane B at the ring's trigger sector; the ring's end of record posts the
// module's ring handler, which starts the ring scene. A cyclic alarm of the
// driver's own runs its observer every tick through the game's signal
// dispatcher: once the cross-fade is done it checks what the scene left,
// and when the ring scene has taken over the play it ends the run. Both runs, translated and with --interp, log the same
// lines and leave the same frames and memory; the frames show plane A's
// picture in the scene's own colours at the weights of its fade-in, the
// ring's first picture as it fills, and the cross-fade taking plane A away.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_pictures.h"

namespace {
namespace sample_picture_scene_checks {

namespace fs = std::filesystem;

constexpr int kFrameWidth = 768, kFirstLine = 20;  // display lines 20-259 show the picture

const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .include "startup_steps.inc"
        .equ    play_scene_with_picture, 0x10c4ba
        .equ    allocate_signal_codes, 0x11a162
        .equ    set_signal_group_handler, 0x11a29a
        .equ    ring_scene_fade_out_handler, 0x10e676

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS sets=1            | the current sets shown, as the game's start-up play does
        moveq   #1,d0                   | 10: the observer's signal code, its group handled by it
        jsr     allocate_signal_codes
        andi.l  #0xffff,d0
        move.l  d0,d7
        cmpi.l  #0xffff,d0
        sne     d2
        cmpi.b  #0xff,d2
        CHECK   10
        clr.l   -(a7)
        clr.l   -(a7)
        move.l  #observe,d1
        jsr     set_signal_group_handler
        addq.l  #8,a7
        tst.l   d0
        CHECK   11
        moveq   #0,d0                   | 12: its alarm, every tick
        moveq   #2,d1
        move.l  d7,d2
        moveq   #1,d3
        OS9     0x56
        scs     d2
        tst.b   d2
        CHECK   12
        movea.l GAME_STATE,a2
        pea     record                  | the scene's record
        move.l  4830(a2),-(a7)          | its data buffer
        move.l  4796(a2),-(a7)          | the ring's two buffers
        move.l  4792(a2),-(a7)
        move.l  162(a2),d1              | plane A's picture
        move.l  166(a2),d0              | plane B's
        jsr     play_scene_with_picture
        lea     16(a7),a7
        moveq   #0,d0
        rts

| Posted by the signal dispatcher at every tick. Once the ring has started
| and its cross-fade is done,
| what the scene left is checked; once the ring scene has taken over the
| play (its own end handler installed), the run ends.
observe:
        movem.l d0-d2/a0-a2,-(a7)
        movea.l GAME_STATE,a2
        tst.w   checked
        bne.w   2f
        lea     record,a0               | the ring played (its start left the record's routine)
        cmpi.l  #0x10884a,40(a0)
        bne.w   9f
        tst.w   82+18(a2)               | and the cross-fade done: plane A out, plane B in
        bne.w   9f
        cmpi.w  #63,122+18(a2)
        bne.w   9f
        lea     record,a0               | 1: the record the argument of the ring's end handler
        cmpa.l  6400(a2),a0
        CHECK   1
        tst.l   6404(a2)                | 2: the trigger's handler posted
        CHECK   2
        cmpi.w  #1,9826(a2)             | 4: a skippable play, the ring scene its successor
        CHECK   4
        cmpi.l  #0x1088b8,9828(a2)
        CHECK   5
        movea.l 4830(a2),a1             | 8: the data sector in the data buffer
        cmpi.l  #128,(a1)
        CHECK   8
        move.l  162(a2),d0              | 9: plane A's picture and the ring's third buffer
        cmp.l   8(a0),d0
        CHECK   9
        move.w  #1,checked
        bra.w   9f
2:      cmpi.l  #ring_scene_fade_out_handler,6396(a2)
        bne.w   9f
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
        OS9     0x06
9:      movem.l (a7)+,d0-d2/a0-a2
        rts

checked:        .word   0
record: .space  44
done:   .ascii  "picture scene: every answer as expected\r"
        .even
)";

// A colour of the scene's palette at plane A's weight.
uint32_t shown(int colour, int weight) { return sample_shown_colour(sample_picture_scene_colour(colour), weight); }

// Which of the scene's CLUT7 pictures the frame shows on plane A (its
// ground and its frame in the scene's colours), at which weight; picture 0
// when none.
struct Shown {
    int picture = 0, weight = 0;
};
Shown shown_picture(const std::vector<uint32_t>& picture) {
    const auto at = [&](int x, int y) { return picture[(kFirstLine + y) * kFrameWidth + 2 * x] & 0xFFFFFF; };
    for (const int n : {1, 3, 4, 5})
        for (int w = 1; w <= 63; w++)
            if (at(200, 50) == shown(sample_picture_scene_ground(n), w) && at(1, 1) == shown(1, w) &&
                at(kSamplePictureWidth - 2, 200) == shown(1, w))
                return {n, w};
    return {};
}

TEST(SamplePictureScene, PicturesPlayFadeInAndCrossFadeAtTheTriggerAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), kDriver,
                                         folder, "picture", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "picture", 800, {"--dump", "4", "--ramdump", "50"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] picture scene: every answer as expected"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 2);
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 40);

    // Every fourth frame: first no picture, then plane A's first picture in
    // the scene's colours at rising weights up to 63; the ring's first
    // picture shown as it fills; and at the end, once the cross-fade has
    // run, none of them.
    std::vector<Shown> frames;
    uint32_t last_ground = 0, last_frame = 0;
    const fs::path saves = fs::path(folder) / "translated" / "saves";
    for (const std::string& name : sample_dump_names(saves.string(), "frame_")) {
        SCOPED_TRACE(name);
        std::vector<uint32_t> picture;
        ASSERT_TRUE(sample_dump_picture((saves / name).string(), picture, error)) << error;
        frames.push_back(shown_picture(picture));
        last_ground = picture[(kFirstLine + 50) * kFrameWidth + 400] & 0xFFFFFF;
        last_frame = picture[(kFirstLine + 1) * kFrameWidth + 2] & 0xFFFFFF;
    }
    const auto first = std::find_if(frames.begin(), frames.end(), [](const Shown& s) { return s.picture != 0; });
    ASSERT_NE(first, frames.end());
    EXPECT_EQ(first->picture, 1);
    EXPECT_LT(first->weight, 63);  // seen fading in
    const auto top = std::find_if(first, frames.end(), [](const Shown& s) { return s.weight == 63; });
    ASSERT_NE(top, frames.end());
    for (auto s = first; s != top; ++s) EXPECT_TRUE(s->picture == 1 && s->weight <= (s + 1)->weight);
    std::vector<int> order;  // the pictures in the order of the frames
    for (auto s = top; s != frames.end(); ++s)
        if (s->picture != 0 && (order.empty() || order.back() != s->picture)) order.push_back(s->picture);
    // (the second ring picture's trigger sector starts the cross-fade as it
    // arrives, so plane B shows through from then on)
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 3);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // The last frames: plane B's picture alone, whose lines are each one
    // colour, where plane A's ground and frame were.
    EXPECT_EQ(frames.back().picture, 0);
    EXPECT_EQ(last_ground, last_frame);
    EXPECT_NE(last_ground, 0u);
    test_remove_folder(folder);
}

}  // namespace sample_picture_scene_checks
}  // namespace
