// The five-buffer picture sequence on the sample disc, end to end: a small
// driver takes the place of the game's start-up code, starts the
// deferred-call loop as the game's main routine does and, from it, runs the
// start-up steps the sequence needs (the GameState, the display set-up from
// the disc's configuration, the audio device, the buffers, the plane
// contexts, the cursor and timer service, the data files with the stream
// handlers), plays stream 1's directory from stream 0 and then starts the
// sequence with the buffers the game gives it. From there the sequence runs
// on its own: the first play's end of record, the second play's triggers
// and end of record, the cross-fades' completions and the last fade's.
//
// The play library's end-of-record and trigger callbacks are counted by the
// driver on their way to play control's own. Every filled video buffer is
// shown as the game shows it: the buffer callback makes it plane A's
// display start as it arrives, so plane A shows the second play's pictures
// as they fill the ring, over the still that the sequence put there. From
// the second play's end on, a watch posted again and again waits for both
// planes to have faded out; then, before the last fade's completion (the
// game's begin_sequence_scene, which it checks is the one pending) can
// run, it checks what the sequence leaves and ends the run, with status 0
// when every check held, or with the number of the first that did not.
//
// Both runs, translated and with --interp, log the same lines and leave the
// same frames and memory at the same fields, and a point of the picture
// shows, field by field, what this test works out from the pictures and
// the palette it put on the disc and from when each fill arrives; the last
// memory dump holds the ring's last round of pictures in the ring's order.
// The sequence runs as the disc has it, and
// once with a second play whose trigger sectors are plain: then only its
// end of record goes on, and it still fades the sequence out.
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
#include "sample/sample_pictures.h"
#include "video/plane_decode.h"

namespace {
namespace sample_sequence_play_checks {

namespace fs = std::filesystem;

const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .equ    CONFIG_NAME, -0x6a38    | the text reader's file name
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    swap_display_sets, 0x113af4
        .include "stream_play_setup.inc"
        .equ    start_five_buffer_sequence_play, 0x100d68
        .equ    sys_ev_wait, 0x11d1c6

driver:
        COPY_FILE disc_config, stored_config, copy  | the disc's configuration to the storage device
        move.l  CONFIG_NAME(a6),kernel_config
        lea     stored_config,a0        | the display's configuration from the disc
        move.l  a0,CONFIG_NAME(a6)
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

| The start-up steps in the game's order, then stream 1's directory played
| from stream 0 into memory.
steps:
        jsr     install_signal_dispatcher
        jsr     allocate_game_state     | 1: the record
        tst.l   d0
        seq     d2
        tst.b   d2
        CHECK   1
        movea.l d0,a2
        move.l  a2,d0                   | 2: the display set up
        jsr     setup_display
        cmpi.l  #-1,d0
        seq     d2
        tst.b   d2
        CHECK   2
        move.l  kernel_config,CONFIG_NAME(a6)  | the rest from the kernel's
        STARTUP_DEVICES
        jsr     open_data_files
        move.l  #end_of_record,0x1411d0 | the records and triggers counted on
        move.l  #trigger,0x1411d4       | the way to play control
        move.l  a2,d0                   | 6: the display shown, as the game's
        jsr     swap_display_sets       | earlier screens leave it
        tst.l   d0
        CHECK   6
        move.w  12(a2),d0               | 7: the sample's driver subroutine module
        ext.l   d0                      | shows nothing at the swap: the new
        lsl.l   #3,d0                   | current sets shown here instead
        move.l  16(a2,d0.l),d3
        move.w  14(a2),d0
        ext.l   d0
        lsl.l   #3,d0
        move.l  32(a2,d0.l),d4
        move.l  8(a2),d0
        moveq   #0x56,d1
        moveq   #14,d2
        OS9     0x8e
        scs     d2
        tst.b   d2
        CHECK   7
        STREAM_PLAY directory, 2048.w, directory_played, #directory_name, 3, 4 | the directory: one data fill
        moveq   #0,d0
        rts

| Posted at the directory's end of record: the directory read, then the
| sequence started as the game's phase routine starts it.
directory_played:
        movem.l d2-d7/a2-a5,-(a7)
        movea.l GAME_STATE,a2
        lea     6222(a2),a0
        move.l  a0,d0
        move.l  #directory,d1
        jsr     read_stream_directory
        tst.l   d0                      | 5: stream 1's directory read
        CHECK   5
        move.l  6802(a2),-(a7)          | the record
        move.l  4830(a2),-(a7)          | the palette record
        move.l  6798(a2),d2
        move.l  d2,d3
        addi.l  #23520,d3
        move.l  d3,-(a7)                | ring 2
        move.l  d2,d3
        addi.l  #11760,d3
        move.l  d3,-(a7)                | ring 1
        move.l  d2,-(a7)                | picture 1
        move.l  166(a2),-(a7)           | picture 5
        move.l  4030(a2),-(a7)          | picture 4
        move.l  4038(a2),d0             | picture 2
        move.l  162(a2),d1              | picture 3
        jsr     start_five_buffer_sequence_play
        lea     28(a7),a7
        movem.l (a7)+,d2-d7/a2-a5
        rts

| The play library's callbacks: each counted, the planes' weights noted at
| the first two triggers, then play control's own.
end_of_record:
        addq.l  #1,records
        cmpi.l  #3,records              | sq2's end: the watch posted
        bne.s   1f
        movem.l d0-d1/a0-a1,-(a7)
        bsr.s   post_watch
        movem.l (a7)+,d0-d1/a0-a1
1:      jmp     0x10c76a                | post_play_end_handler

post_watch:
        clr.l   -(a7)
        move.l  #watch,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        rts

| Posted from sq2's end on, again each time until the sequence is over:
| once both planes have faded out, two fields shown black and, before the
| fade's completion can run, what the sequence leaves checked; the run
| ends there.
watch:
        movem.l d2-d7/a2-a5,-(a7)
        movea.l GAME_STATE,a2
        tst.w   82+18(a2)
        bne.s   3f
        tst.w   122+18(a2)
        bne.s   3f
        moveq   #1,d5
5:      move.l  #1,-(a7)
        moveq   #1,d1
        move.l  182(a2),d0
        jsr     sys_ev_wait
        addq.l  #4,a7
        dbra    d5,5b
        bra.w   finish
3:      subq.l  #1,watch_left           | 29: over within the watches given
        bpl.s   4f
        moveq   #29,d1
        bra.w   failed
4:      bsr.s   post_watch
        movem.l (a7)+,d2-d7/a2-a5
        rts

trigger:
        movem.l d2/a0/a2,-(a7)
        movea.l GAME_STATE,a2
        move.l  triggers,d2             | the planes' weights as each trigger finds them
        cmpi.l  #2,d2
        bhs.s   2f
        lsl.l   #2,d2
        lea     trigger_weights,a0
        move.w  82+18(a2),0(a0,d2.l)
        move.w  122+18(a2),2(a0,d2.l)
2:      addq.l  #1,triggers
        movem.l (a7)+,d2/a0/a2
        jmp     0x10c7c6                | post_play_trigger_handler

| What the sequence leaves once both planes have faded out.
finish:
        cmpi.w  #478,80(a2)             | 10: its completion still to come
        seq     d2
        tst.b   d2
        CHECK   10
        cmpi.l  #0x108908,72(a2)        | 30: the fade's completion is
        CHECK   30                      | begin_sequence_scene, argument 0
        tst.l   76(a2)
        CHECK   31
        cmpi.l  #3,records              | 11: the directory's, sq1's and sq2's ends
        CHECK   11
        cmpi.l  #TRIGGERS,triggers      | 12: sq2's trigger sectors
        CHECK   12
        .if     TRIGGERS
        cmpi.l  #0x003f0000,trigger_weights    | 27: plane A faded in by the first
        CHECK   27                             | trigger, plane B by the second
        cmpi.l  #0x003f003f,trigger_weights+4
        CHECK   28
        .endif
        tst.w   82+18(a2)               | 15: both planes faded out
        CHECK   15
        tst.w   122+18(a2)
        CHECK   16
        movea.l 6802(a2),a3             | 17: the record as the handler left it
        cmpi.l  #0x108908,40(a3)
        CHECK   17
        lea     82(a2),a0
        cmpa.l  (a3),a0
        CHECK   18
        move.l  PICTURE_A(a2),d2        | 19: the last pictures of both planes
        cmp.l   82+4(a2),d2
        CHECK   19
        move.l  PICTURE_B(a2),d2
        cmp.l   122+4(a2),d2
        CHECK   20
        tst.l   6396(a2)                | 21: the end-of-record slot used up, the
        CHECK   21                      | trigger slot as last armed
        cmpi.l  #ARMED,6404(a2)
        CHECK   22
        tst.w   9824(a2)                | 23: the sequence's skip words
        CHECK   23
        cmpi.w  #1,9826(a2)
        CHECK   24
        cmpi.l  #0x1088b8,9828(a2)
        CHECK   25
        movea.l 6780(a2),a0             | 26: the input object's routine
        cmpi.l  #0x140ff0,26(a0)
        CHECK   26
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
        OS9     0x06

        .even
kernel_config:  .long   0
records:        .long   0
watch_left:     .long   100000
triggers:       .long   0
trigger_weights: .long  -1, -1          | {plane A, plane B} at each trigger
directory:      .fill   2048, 1, 0
copy:           .fill   256, 1, 0
directory_name: .asciz  "sdir1"
disc_config:    .asciz  "dispcfg"
stored_config:  .asciz  "/nvr/dispcfg"
done:           .ascii  "five-buffer sequence: every check held\r"
        .even
)";

constexpr int kFrameWidth = 768;  // a frame dump's pixels a line
// A point of the picture (display lines 20-259 show it) clear of every
// picture's square, and a line above the picture.
constexpr int kPointX = 720, kPointLine = 150, kAboveLine = 10;
// The CD's 75 sectors a second against the display's 50 fields.
constexpr double kSectorsPerField = 1.5;
// The display's DYUV start value of each line (Y, U, V).
constexpr int kDyuvStart = 0x80;

struct Rgb {
    int r, g, b;
};

Rgb palette_colour(int k) {
    const std::vector<uint8_t> record = sample_palette_record();
    return {record.at(4 + 3 * k), record.at(5 + 3 * k), record.at(6 + 3 * k)};
}

Rgb dyuv_steps_colour(SampleYuvSteps steps) {
    const uint32_t rgb = plane_yuv_to_rgb((kDyuvStart + steps.y) & 0xFF, (kDyuvStart + steps.u) & 0xFF,
                                          (kDyuvStart + steps.v) & 0xFF);
    return {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF)};
}
Rgb dyuv_colour(int n) { return dyuv_steps_colour(sample_dyuv_steps(n)); }

// One plane at the point: its colour and weight; weight 0 adds nothing.
struct Shown {
    Rgb colour;
    int weight;
};

// One channel of the mixed pixel: each plane that shows adds (v - 16) x w /
// 63 (truncated) over the black level, the sum held to 0-239 and stretched
// to 0-255.
int channel(int a, int weight_a, int b, int weight_b) {
    int y = (a - 16) * weight_a / 63 + (b - 16) * weight_b / 63;
    y = std::clamp(y, 0, 239);
    return std::min(255, y + y * 36 / 219);
}
uint32_t mixed(Shown a, Shown b) {
    return static_cast<uint32_t>(channel(a.colour.r, a.weight, b.colour.r, b.weight)) << 16 |
           static_cast<uint32_t>(channel(a.colour.g, a.weight, b.colour.g, b.weight)) << 8 |
           static_cast<uint32_t>(channel(a.colour.b, a.weight, b.colour.b, b.weight));
}
uint32_t alone(Rgb colour, int weight) { return mixed({colour, weight}, {colour, 0}); }

// What the point shows, one entry per change, and whether each is a step
// of a fade (held for one field). The planes do not mix outside the
// cross-fades: the plane in front hides the other. Every filled video
// buffer becomes plane A's display start as it arrives, so a fill that
// comes during a fade changes the colour of the steps from there on: such a
// step may still show what plane A showed before (`before`: each colour
// with the sector of the fill that replaces it, in order) until two fields
// after that sector's time. Two fills less than a field apart may leave
// the first without a field of its own (`optional`).
struct Earlier {
    uint32_t pixel;
    int sector;
};
struct Change {
    uint32_t pixel;
    bool fade_step;
    int sector = 0;  // > 0: the second play's sector (from 1) whose arrival this follows
    std::vector<Earlier> before = {};
    bool optional = false;
};

// Where the second play's sectors lie, counted from 1: the last of each
// video fill, and the last of the record.
struct SecondPlay {
    std::vector<int> fill_ends;
    int last = 0;
};
SecondPlay second_play(const SampleDiscDescription& description) {
    SecondPlay play;
    for (const SampleStream& stream : description.streams)
        for (const SampleItem& item : stream.items)
            if (item.name == "sq2")
                for (const SamplePiece& piece : item.pieces)
                    for (int fill : piece.fills) {
                        play.last += fill;
                        if (piece.kind == SampleKind::video) play.fill_ends.push_back(play.last);
                    }
    return play;
}

// The second play's video fills go round the ring (ring 1, ring 2, picture
// 1's buffer) with the run-length pictures 6 to 11, one a fill; the first
// play left picture 1 in picture 1's buffer.
constexpr int kFirstRingPicture = 6;
constexpr uint32_t kGameStateCell = 0x140028, kRingStep = 11760, kBufferBytes = 94080, kVideoPayload = 2324;

std::vector<Change> expected_changes(bool triggers, const SecondPlay& play) {
    const auto ring_colour = [](int n) { return palette_colour(sample_sequence_ground_colour(n)); };
    const Rgb picture1 = ring_colour(1);
    const Rgb picture3 = dyuv_colour(3), picture4 = dyuv_colour(4), picture5 = dyuv_colour(5);
    const Rgb zeros = dyuv_steps_colour({0, 0, 0});  // a DYUV line of zero bytes: the start value throughout
    const auto fill_picture = [](size_t k) { return kFirstRingPicture + static_cast<int>(k); };
    std::vector<Change> shown = {{0, false}};
    // Plane A fades in, 2 a field, as the ring's first two fills arrive: it
    // shows picture 1 until the first, picture 6 until the second.
    for (int w = 2; w < 63; w += 2)
        shown.push_back({alone(ring_colour(fill_picture(1)), w), true, 0,
                         {{alone(picture1, w), play.fill_ends.at(0)},
                          {alone(ring_colour(fill_picture(0)), w), play.fill_ends.at(1)}}});
    shown.push_back({alone(ring_colour(fill_picture(1)), 63), false});
    // The next fills, each shown as it arrives: the third ends with the
    // first trigger, which fades plane B in behind plane A.
    const size_t last_still = triggers ? 4 : 5;
    for (size_t k = 2; k <= last_still; k++) {
        Change still{alone(ring_colour(fill_picture(k)), 63), false, play.fill_ends.at(k)};
        still.optional = k + 1 < play.fill_ends.size() && play.fill_ends.at(k + 1) - play.fill_ends.at(k) < 2;
        shown.push_back(still);
    }
    if (!triggers) {
        // No trigger: the end of the record fades the last fill out.
        const Rgb last = ring_colour(fill_picture(5));
        for (int w = 61; w > 0; w -= 2) shown.push_back({alone(last, w), true, w == 61 ? play.last : 0});
        shown.push_back({0, false});
        return shown;
    }
    // The second trigger puts picture 3 on plane A in DYUV, then the
    // cross-fade to picture 4 on plane B; the last fill, into picture 1's
    // buffer, makes that buffer plane A's display start during it, and in
    // DYUV its zero bytes past the run-length data show the start value.
    shown.push_back({alone(picture3, 63), false, play.fill_ends.at(4)});
    for (int w = 1; w < 63; w++)
        shown.push_back({mixed({zeros, 63 - w}, {picture4, w}), true, 0,
                         {{mixed({picture3, 63 - w}, {picture4, w}), play.fill_ends.at(5)}}});
    shown.push_back({alone(picture4, 63), false});
    // Picture 5 on plane A behind it, the cross-fade back to plane A.
    for (int w = 1; w < 63; w++) shown.push_back({mixed({picture5, w}, {picture4, 63 - w}), true});
    shown.push_back({alone(picture5, 63), false});
    // The end of the record: both planes fade out, 2 a field.
    for (int w = 61; w > 0; w -= 2) shown.push_back({alone(picture5, w), true, w == 61 ? play.last : 0});
    shown.push_back({0, false});
    return shown;
}

// The colours a change may show: the earlier ones, then its own.
std::vector<uint32_t> contents(const Change& c) {
    std::vector<uint32_t> all;
    for (const Earlier& e : c.before) all.push_back(e.pixel);
    all.push_back(c.pixel);
    return all;
}

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06x", value);
    return text;
}

// Same names, same bytes: the dumps of one kind in both runs' saves.
int compare_saves(const std::string& folder, const std::string& prefix) {
    const std::string translated = sample_run_saves(folder, false);
    const std::string interpreted = sample_run_saves(folder, true);
    const std::vector<std::string> names = sample_dump_names(translated, prefix);
    const std::vector<std::string> other = sample_dump_names(interpreted, prefix);
    EXPECT_EQ(names, other) << prefix;
    for (const std::string& name : names)
        if (std::binary_search(other.begin(), other.end(), name)) {
            EXPECT_TRUE(sample_dump_read(translated + "/" + name) == sample_dump_read(interpreted + "/" + name))
                << name;
        }
    return static_cast<int>(names.size());
}

// The driver's expectations where the two runs differ: the triggers it
// sees, the routine left in the trigger slot and the GameState longs
// holding the pictures the planes show last.
std::string driver_source(bool triggers) {
    const std::string symbols = triggers ? "        .equ    TRIGGERS, 2\n        .equ    ARMED, 0\n"
                                           "        .equ    PICTURE_A, 166\n        .equ    PICTURE_B, 4030\n"
                                         : "        .equ    TRIGGERS, 0\n        .equ    ARMED, 0x100b24\n"
                                           "        .equ    PICTURE_A, 6798\n        .equ    PICTURE_B, 4038\n";
    return symbols + kDriver;
}

// The disc as described, or with the second play's trigger sectors plain.
SampleDiscDescription disc(bool triggers) {
    SampleDiscDescription description = sample_read_description(sample_description_path());
    if (triggers) return description;
    for (SampleStream& stream : description.streams)
        for (SampleItem& item : stream.items)
            if (item.name == "sq2")
                for (SamplePiece& piece : item.pieces) std::fill(piece.triggers.begin(), piece.triggers.end(), false);
    return description;
}

TEST(SampleSequencePlay, FiveBufferSequencePlaysBothItemsAndShowsEachStillAtItsWeights) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    for (const bool triggers : {true, false}) {
        SCOPED_TRACE(triggers ? "with the trigger sectors" : "without trigger sectors");
        const SampleDiscDescription description = disc(triggers);
        const std::vector<Change> changes = expected_changes(triggers, second_play(description));
        // A still must differ from its neighbours in every colour they may
        // show, or the fields cannot be told apart; neighbouring steps of a
        // fade may round to the same colour (each holds one field).
        for (size_t i = 1; i < changes.size(); i++) {
            if (changes[i].fade_step && changes[i - 1].fade_step) continue;
            for (const uint32_t a : contents(changes[i - 1]))
                for (const uint32_t b : contents(changes[i])) ASSERT_NE(a, b) << "colours too close at " << i;
        }

        const std::string folder = test_temp_folder();
        std::string error;
        ASSERT_TRUE(sample_write_driver_disc(description, driver_source(triggers), folder, "sequence", error))
            << error;
        const std::array<SampleRun, 2> runs = sample_run_both_modes(
            folder, "sequence", 900, {"--dump", "1", "--ramdump", "5", "--wav", "sequence.wav"});
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            EXPECT_EQ(runs[interpreted].status, 0) << runs[interpreted].log;
            EXPECT_NE(runs[interpreted].log.find("[console] five-buffer sequence: every check held"),
                      std::string::npos)
                << runs[interpreted].log;
        }
        EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
        EXPECT_GT(compare_saves(folder, "ram_"), 20);
        EXPECT_GT(compare_saves(folder, "frame_"), 300);
        EXPECT_TRUE(test_read_bytes((fs::path(folder) / "translated" / "sequence.wav").string()) ==
                    test_read_bytes((fs::path(folder) / "interpreted" / "sequence.wav").string()));

        // The point in every field; the line above the picture black.
        const std::string saves = sample_run_saves(folder, false);
        std::vector<uint32_t> frames;
        for (const std::string& name : sample_dump_names(saves, "frame_")) {
            std::vector<uint32_t> picture;
            ASSERT_TRUE(sample_dump_picture(saves + "/" + name, picture, error))
                << name << ": " << error;
            EXPECT_EQ(picture[kAboveLine * kFrameWidth + kPointX] & 0xFFFFFF, 0u) << name;
            frames.push_back(picture[kPointLine * kFrameWidth + kPointX] & 0xFFFFFF);
        }
        // Field by field: every change in order, a still for one field or
        // more (a fill's picture that the next fill replaced within the field
        // may have none), each step of a fade for exactly one; a step that
        // still shows what plane A showed before a fill only until that fill
        // is due, and never going back.
        size_t f = 0, content = 0;
        int fade_start = 0;
        for (size_t i = 0; i < changes.size(); i++) {
            const Change& c = changes[i];
            if (f >= frames.size()) {
                ADD_FAILURE() << "the frames end before change " << i;
                break;
            }
            SCOPED_TRACE("change " + std::to_string(i) + " at frame " + std::to_string(f));
            const double at = static_cast<double>(f) - fade_start;
            size_t held = 0;
            if (c.fade_step) {
                const std::vector<uint32_t> shown = contents(c);
                if (c.before.empty()) content = 0;
                size_t k = content;
                while (k < shown.size() && shown[k] != frames[f]) k++;
                EXPECT_LT(k, shown.size()) << hex(frames[f]) << " where " << hex(c.pixel) << " was due";
                if (k < shown.size()) {
                    if (k > 0) { EXPECT_GE(at, c.before[k - 1].sector / kSectorsPerField - 2); }
                    if (k < c.before.size()) { EXPECT_LT(at, c.before[k].sector / kSectorsPerField + 2); }
                    content = k;
                }
                held = 1;
            } else {
                content = 0;
                while (f + held < frames.size() && frames[f + held] == c.pixel) held++;
                if (held == 0 && c.optional) continue;
                ASSERT_GT(held, 0u) << hex(frames[f]) << " where " << hex(c.pixel) << " was due";
            }
            if (i == 0) fade_start = static_cast<int>(held);  // plane A's first step, as the second play starts
            // A change that follows a sector of the play comes within two
            // fields of the sector's time.
            if (c.sector > 0) { EXPECT_NEAR(at, c.sector / kSectorsPerField, 2); }
            f += held;
        }
        EXPECT_EQ(f, frames.size()) << "the point changed more often than the sequence does";

        // The last memory dump: the last round of fills left pictures 9, 10
        // and 11 in ring 1, ring 2 and picture 1's buffer, in the ring's
        // order; past ring 2's fill, picture 1's buffer holds only zero
        // bytes, which the DYUV colour above takes it to hold.
        const std::vector<std::string> dumps = sample_dump_names(saves, "ram_");
        ASSERT_FALSE(dumps.empty());
        const std::vector<uint8_t> ram = sample_dump_read(saves + "/" + dumps.back());
        const uint32_t picture1 = sample_ram32(ram, sample_ram32(ram, kGameStateCell) + 6798);
        const uint32_t ring[] = {picture1 + kRingStep, picture1 + 2 * kRingStep, picture1};
        ASSERT_LE(picture1 + kBufferBytes, ram.size());
        for (size_t k = 3; k < 6; k++) {
            const std::vector<uint8_t> picture = sample_sequence_picture(kFirstRingPicture + static_cast<int>(k));
            ASSERT_LE(ring[k % 3] + picture.size(), ram.size());
            EXPECT_TRUE(std::equal(picture.begin(), picture.end(), ram.begin() + ring[k % 3])) << "fill " << k;
        }
        const auto zeros_from = ram.begin() + picture1 + 2 * kRingStep + kVideoPayload;
        EXPECT_EQ(std::count(zeros_from, ram.begin() + picture1 + kBufferBytes, 0),
                  ram.begin() + picture1 + kBufferBytes - zeros_from);
        test_remove_folder(folder);
    }
}

}  // namespace sample_sequence_play_checks
}  // namespace
