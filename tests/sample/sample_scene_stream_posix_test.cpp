// A scene's stream played on the sample disc, over an edge and back: a
// small driver takes the place of the game's start-up code, runs the
// start-up steps (the GameState, the display, the audio device, the
// buffers, the plane contexts, the timer service, the data files), plays
// the open map's scene directory from stream 0 and reads it into its
// stream record as the current scene directory, puts a player at (100, 120)
// in the scene at column 5, row 7 heading right, and posts change_scene for
// the scene beside it as the game's callers do. The change clears the
// display, move_to_next_scene places the player and play_scene_stream plays
// the scene's item from the disc into its twelve lists. At the play's end
// of record the driver's checks are posted just before the play's handler
// (the game's begin_scene_transition, which runs after them): they check
// the scene's name, its grid place, the player at the edge it came in by
// and its picture's plane offset there, and every list's buffer against
// the sums of the bytes this test put in each fill,
// binds the scene tree's palette cycles and cycles the scene's colours a
// few rounds, checking them against what this test works out, and decodes
// the scene's run-length picture into the first plane buffer (its sum
// checked); then it walks back over the opposite edge and checks the first
// scene the same way, and that the first scene's handler ran (enter_scene
// left as the display transition's continuation, with the mode), its
// picture decoded again and compared pixel for pixel, from the run's memory
// at its end, with this test's own decoding.
// The run ends with status 0 when every check held, or with the number of
// the first that did not; translated and with --interp alike in log, frames
// and memory at every field.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_scenes.h"

namespace {
namespace sample_scene_stream_checks {

namespace fs = std::filesystem;


constexpr int kPlayerWidth = 24, kPlayerHeight = 40;

const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .include "stream_play_setup.inc"
        .equ    change_scene, 0x1022c0
        .equ    resolve_entry_tree, 0x115e04
        .equ    get_entry_named, 0x116034
        .equ    cycle_palette_ranges, 0x102f22
        .equ    CYCLE_NAME, 0x1025ff    | the scene tree's palette cycles
        .equ    decode_run_length_picture, 0x106d5e

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS
        move.l  #end_of_record,0x1411d0 | the records counted on the way to play control
        STREAM_PLAY directory, 2048.w, directory_played, #DIRECTORY_NAME, 1, 2 | the scene directory: one data fill; the module's name of the open map's directory
        moveq   #0,d0
        rts

| Posted at the directory's end of record: the directory read into the
| open map's stream record, which becomes the current scene directory;
| the player in the first scene, heading right; the change requested.
directory_played:
        movem.l d2-d7/a2-a5,-(a7)
        movea.l GAME_STATE,a2
        lea     6324(a2),a0
        move.l  a0,d0
        move.l  #directory,d1
        jsr     read_stream_directory
        tst.l   d0                      | 3: the scene directory read
        CHECK   3
        lea     6324(a2),a0
        move.l  a0,6392(a2)
        lea     actor,a0
        move.l  a0,5018(a2)
        move.w  #FIRST_COLUMN,4844(a2)
        move.w  #FIRST_ROW,4846(a2)
        lea     progress,a0
        move.l  a0,6908(a2)
        move.w  #1,5612(a2)             | heading right: placed at the left edge
        moveq   #2,d0
        lea     east_name,a0
        bsr.w   request
        movem.l (a7)+,d2-d7/a2-a5
        rts

| change_scene posted with mode D0 and the name at A0, once the timer
| service stands still.
request:
        movea.l GAME_STATE,a1
        movea.l 178(a1),a1
        move.w  #8,(a1)
        move.l  a0,-(a7)
        move.l  #change_scene,d1
        jsr     post_deferred_call
        addq.l  #4,a7
        rts

| The play library's end-of-record callback: counted, then play control's.
| At a scene's end the driver's checks are posted first, with the mode
| the scene play's handler is to get, so that they see the scene as its
| handler finds it; the handler then runs after them.
end_of_record:
        addq.l  #1,records
        cmpi.l  #2,records
        blo.s   1f
        movem.l d0-d1/a0-a1,-(a7)
        movea.l GAME_STATE,a0
        move.l  6400(a0),-(a7)
        move.l  #arrived,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        movem.l (a7)+,d0-d1/a0-a1
1:      jmp     0x10c76a                | post_play_end_handler

| Posted at a scene's end with the mode: the first arrival is the scene to
| the right (mode 2), the second the first scene again (mode 3).
arrived:
        movem.l d2-d7/a2-a5,-(a7)
        movea.l GAME_STATE,a2
        addq.l  #1,arrivals
        cmpi.l  #2,arrivals
        beq.w   back_home
        moveq   #2,d2                   | 10: the handler's argument is the mode
        cmp.l   d1,d2
        CHECK   10
        lea     east_name,a0            | 11: the scene's name kept
        bsr.w   same_name
        CHECK   11
        cmpi.w  #EAST_COLUMN,4844(a2)   | 12: one column to the right, the row kept
        CHECK   12
        cmpi.w  #FIRST_ROW,4846(a2)
        CHECK   13
        lea     actor,a0                | 14: at the left edge, y kept
        cmpi.w  #LEFT_X,44(a0)
        CHECK   14
        cmpi.w  #START_Y,46(a0)
        CHECK   15
        cmpi.l  #START_Y*384+LEFT_X,object+2 | 33: its picture's plane offset there
        CHECK   33
        cmpi.w  #START_X,5640(a2)       | 16: the crossing point kept
        CHECK   16
        lea     east_sums,a3            | 17: every list's buffer holds its fill
        bsr.w   check_fills
        CHECK   17
        cmpi.l  #2,records              | 18: the directory's and the scene's ends
        CHECK   18
        move.l  4806(a2),d0             | the scene tree's cycles bound as the
        jsr     resolve_entry_tree      | scene's start binds them
        move.l  #CYCLE_NAME,d1
        move.l  4806(a2),d0
        jsr     get_entry_named
        move.l  d0,4838(a2)
        tst.l   d0                      | 19: the scene's palette cycles found
        seq     d2
        tst.b   d2
        CHECK   19
1:      jsr     cycle_palette_ranges    | the scene's colours cycled
        subq.l  #1,cycles_left
        bne.s   1b
        movea.l 4830(a2),a0             | 30: colours 88-127 as the test works
        lea     4+3*88(a0),a0           | them out from the scene's palette
        lea     cycled,a1
        move.w  #3*40-1,d3
2:      cmpm.b  (a0)+,(a1)+
        dbne    d3,2b
        CHECK   30
        jsr     decode_run_length_picture
        move.l  #EAST_PICTURE_SUM,d0    | 31: the scene's picture decoded into
        bsr.w   picture_sum             | the first plane buffer
        CHECK   31
        move.w  #3,5612(a2)             | back: heading left, placed at the right edge
        moveq   #3,d0
        lea     home_name,a0
        bsr.w   request
        movem.l (a7)+,d2-d7/a2-a5
        rts

back_home:
        moveq   #3,d2                   | 20: the mode of the way back
        cmp.l   d1,d2
        CHECK   20
        lea     home_name,a0            | 21: the first scene's name
        bsr.w   same_name
        CHECK   21
        cmpi.w  #FIRST_COLUMN,4844(a2)  | 22: back in the first column
        CHECK   22
        cmpi.w  #FIRST_ROW,4846(a2)
        CHECK   23
        lea     actor,a0                | 24: at the right edge, y kept
        cmpi.w  #RIGHT_X,44(a0)
        CHECK   24
        cmpi.w  #START_Y,46(a0)
        CHECK   25
        cmpi.l  #START_Y*384+RIGHT_X,object+2 | 34: its picture's plane offset there
        CHECK   34
        cmpi.w  #LEFT_X,5640(a2)        | 26: this crossing's point
        CHECK   26
        lea     home_sums,a3            | 27: the first scene's fills
        bsr.w   check_fills
        CHECK   27
        cmpi.l  #3,records              | 28: the directory's and both scenes' ends
        CHECK   28
        cmpi.l  #0x1017ca,4768(a2)      | 35: the first scene's handler ran after the
        CHECK   35                      | checks: enter_scene left as the display
        moveq   #2,d2                   | transition's continuation, with its mode
        cmp.l   4772(a2),d2
        CHECK   36
        jsr     decode_run_length_picture
        move.l  #HOME_PICTURE_SUM,d0    | 32: the first scene's picture again
        bsr.w   picture_sum
        CHECK   32
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
        OS9     0x06

| Z set when the name at GameState+4780 is the string at A0.
same_name:
        lea     4780(a2),a1
1:      move.b  (a0)+,d2
        cmp.b   (a1)+,d2
        bne.s   2f
        tst.b   d2
        bne.s   1b
2:      rts

| Z set when the bytes of the picture's lines in the first plane buffer
| sum to D0.
picture_sum:
        movea.l 162(a2),a0
        move.l  #PICTURE_BYTES,d4
        moveq   #0,d2
        moveq   #0,d3
1:      move.b  (a0)+,d3
        add.l   d3,d2
        subq.l  #1,d4
        bne.s   1b
        cmp.l   d0,d2
        rts

| Z set when each list's buffer (the table `fills`: GameState offset of
| the buffer's long, offset into the buffer, bytes) sums to the long at A3.
check_fills:
        lea     fills,a4
        moveq   #11,d5
1:      move.w  (a4)+,d0
        movea.l 0(a2,d0.w),a0
        adda.l  (a4)+,a0
        move.l  (a4)+,d4
        moveq   #0,d2
        moveq   #0,d3
2:      move.b  (a0)+,d3
        add.l   d3,d2
        subq.l  #1,d4
        bne.s   2b
        cmp.l   (a3)+,d2
        bne.s   3f
        dbra    d5,1b
        moveq   #0,d0
3:      rts

        .even
| The scene play's lists in order: the two video fills, then the ten data
| fills (the fourth into +4776, as every mode but 1 has it).
fills:
        .word   170
        .long   0, 2324
        .word   166
        .long   0, 2324
        .word   4026
        .long   0, 2048
        .word   4776
        .long   0, 2048
        .word   4806
        .long   0, 2048
        .word   6974
        .long   0, 2048
        .word   4814
        .long   0, 2048
        .word   6798
        .long   0, 2048
        .word   4818
        .long   0, 2048
        .word   4830
        .long   0, 2048
        .word   162
        .long   23520, 2048
        .word   162
        .long   28224, 2048
arrivals:       .long   0
cycles_left:    .long   CYCLE_CALLS
records:        .long   0
directory:      .fill   2048, 1, 0
done:   .ascii  "scene stream: over the edge and back, every check held\r"
        .even
actor:  .long   type, 0, 0, object
        .space  28
        .word   START_X, START_Y
        .space  8
object: .space  60
| The progress record, whole (1024 words): a map scene's entry script
| writes its exits' names at words 400-431.
progress:
        .space  2048
)";

std::vector<uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string module_text(const std::vector<uint8_t>& module, uint32_t address) {
    std::string text;
    for (size_t at = address - 0x100000; at < module.size() && module[at] > ' '; at++)
        text += static_cast<char>(module[at]);
    return text;
}

// The sums of the bytes of scene n's twelve fills, as the lists receive
// them, worked out from the generators.
std::string fill_sums(int n, const std::vector<std::string>& names) {
    const std::vector<uint8_t> video = sample_scene_video(n), data = sample_scene_data(n, names);
    std::string line = "        .long   ";
    const auto sum = [](const std::vector<uint8_t>& bytes, size_t from, size_t count) {
        uint32_t total = 0;
        for (size_t i = from; i < from + count; i++) total += bytes.at(i);
        return total;
    };
    for (size_t f = 0; f < 2; f++) line += std::to_string(sum(video, 2324 * f, 2324)) + ", ";
    for (size_t f = 0; f < static_cast<size_t>(SampleSceneFill::count); f++)
        line += std::to_string(sum(data, 2048 * f, 2048)) + (f + 1 < static_cast<size_t>(SampleSceneFill::count) ? ", " : "\n");
    return line;
}

// Scene n's picture as the run-length format gives it, decoded here: a
// byte below 0x80 is a pixel, a byte b of 0x80 or more and a count n are n
// pixels of b & 0x7F, or the rest of the 384-pixel line when n is 0.
std::vector<uint8_t> decoded_picture(int n) {
    const std::vector<uint8_t> coded = sample_scene_picture(n);
    const size_t count = size_t{coded.at(0)} << 24 | size_t{coded.at(1)} << 16 | size_t{coded.at(2)} << 8 | coded.at(3);
    std::vector<uint8_t> pixels;
    for (size_t at = 4; at < 4 + count;) {
        const uint8_t b = coded.at(at);
        if (b < 0x80) {
            pixels.push_back(b);
            at += 1;
            continue;
        }
        const size_t run = coded.at(at + 1) ? coded.at(at + 1) : 384 - pixels.size() % 384;
        pixels.insert(pixels.end(), run, b & 0x7F);
        at += 2;
    }
    return pixels;
}

uint32_t picture_sum(int n) {
    uint32_t total = 0;
    for (const uint8_t p : decoded_picture(n)) total += p;
    return total;
}

constexpr int kCycleCalls = 7;  // the last round steps both moving ranges

// Colours 88-127 of scene n's palette after `calls` rounds of the cycling,
// worked out from the records as the cycling is told: a record steps on a
// round that finds its timer 0 and it is enabled; mode 1 rotates up, mode 2
// up or down by where it stands; the timer restarts once it reaches the
// period. The records here never finish a cycle in so few rounds.
std::vector<uint8_t> cycled_colours(int n, int calls) {
    const std::vector<uint8_t> record = sample_scene_palette(n);
    std::vector<uint32_t> colours(256);
    for (int k = 0; k < 256; k++)
        colours[k] = uint32_t(record[4 + 3 * k]) << 16 | uint32_t(record[5 + 3 * k]) << 8 | record[6 + 3 * k];
    std::vector<SampleCycleRange> ranges = sample_scene_cycle_ranges();
    for (int call = 0; call < calls; call++)
        for (SampleCycleRange& r : ranges) {
            if (r.enabled == 1 && r.timer == 0 && (r.mode == 1 || r.mode == 2)) {
                if (r.mode == 2) r.direction = r.position == 0 ? 1 : r.position == r.count - 1 ? 2 : r.direction;
                const bool up = r.mode == 1 || r.direction == 1;
                uint32_t* first = &colours[static_cast<size_t>(r.first)];
                uint32_t* last = first + r.count - 1;
                if (up) {
                    const uint32_t top = *last;
                    for (uint32_t* c = last; c > first; c--) *c = c[-1];
                    *first = top;
                    r.position = static_cast<int16_t>((r.position + 1) % r.count);
                    EXPECT_NE(r.position, 0) << "a cycle would finish";
                } else {
                    const uint32_t bottom = *first;
                    for (uint32_t* c = first; c < last; c++) *c = c[1];
                    *last = bottom;
                    r.position = static_cast<int16_t>(r.position - 1);
                    EXPECT_NE(r.position, 0) << "a cycle would finish";
                }
            }
            if (++r.timer >= r.period) r.timer = 0;
        }
    std::vector<uint8_t> block;
    for (int k = 88; k < 128; k++)
        for (int shift : {16, 8, 0}) block.push_back(static_cast<uint8_t>(colours[k] >> shift));
    EXPECT_NE(block, std::vector<uint8_t>(record.begin() + 4 + 3 * 88, record.begin() + 4 + 3 * 128));
    return block;
}

std::string driver_source() {
    const std::vector<uint8_t> module = read_file(fs::path(sample_modules_folder()) / "cdi_marrowdeep.bin");
    std::vector<std::string> names;
    for (uint32_t at : {0x1025f5u, 0x1025fau, 0x1025ffu, 0x102605u, 0x102611u, 0x10260bu})
        names.push_back(module_text(module, at));
    const std::vector<SampleScenePlace>& places = sample_scene_places();
    const SampleScenePlace home = places.at(0), east = places.at(1);
    EXPECT_EQ(east.column, home.column + 1);
    EXPECT_EQ(east.row, home.row);
    const auto equ = [](const char* name, long value) {
        return std::string("        .equ    ") + name + ", " + std::to_string(value) + "\n";
    };
    std::string source = equ("DIRECTORY_NAME", 0x10261e) + equ("FIRST_COLUMN", home.column) +
                         equ("FIRST_ROW", home.row) + equ("EAST_COLUMN", east.column) + equ("START_X", 100) +
                         equ("START_Y", 120) + equ("LEFT_X", 6) + equ("RIGHT_X", 384 - kPlayerWidth - 6) +
                         equ("CYCLE_CALLS", kCycleCalls) + equ("PICTURE_BYTES", 384 * 240) +
                         equ("HOME_PICTURE_SUM", picture_sum(1)) + equ("EAST_PICTURE_SUM", picture_sum(2)) + kDriver;
    source += "home_name: .asciz \"" + sample_scene_name(home.column, home.row) + "\"\n";
    source += "east_name: .asciz \"" + sample_scene_name(east.column, east.row) + "\"\n        .even\n";
    source += "home_sums:\n" + fill_sums(1, names) + "east_sums:\n" + fill_sums(2, names);
    source += "cycled: .byte   ";
    const std::vector<uint8_t> cycled = cycled_colours(2, kCycleCalls);
    for (size_t i = 0; i < cycled.size(); i++) source += std::to_string(cycled[i]) + (i + 1 < cycled.size() ? ", " : "\n");
    source += "        .even\n";
    source += "type:   .word   " + std::to_string(kPlayerHeight) + ", " + std::to_string(kPlayerWidth) +
              "\n        .space  28\n";
    return source;
}

TEST(SampleSceneStream, SceneStreamsOverAnEdgeAndBackAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver_source(),
                                         folder, "scenes", error))
        << error;

    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "scenes", 400, {"--dump", "1", "--ramdump", "1"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] scene stream: over the edge and back, every check held"), std::string::npos)
            << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 0);
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 0);
    const std::string saves[2] = {sample_run_saves(folder, false), sample_run_saves(folder, true)};

    // The first plane buffer at the end: the first scene's picture, pixel
    // for pixel as decoded here (the square of its own colour where the
    // scene puts it).
    const std::vector<std::string> rams = sample_dump_names(saves[0], "ram_");
    ASSERT_FALSE(rams.empty());
    const std::vector<uint8_t> ram = sample_dump_read(saves[0] + "/" + rams.back());
    const auto be32 = [&](size_t at) {
        return uint32_t{ram.at(at)} << 24 | uint32_t{ram.at(at + 1)} << 16 | uint32_t{ram.at(at + 2)} << 8 | ram.at(at + 3);
    };
    const uint32_t plane = be32(be32(0x140028) + 162);
    const std::vector<uint8_t> picture = decoded_picture(1);
    ASSERT_EQ(picture.size(), 384u * 240u);
    ASSERT_GE(ram.size(), plane + picture.size());
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), ram.begin() + plane));
    const SampleSceneSquare square = sample_scene_square(1);
    EXPECT_EQ(ram.at(plane + 384 * square.top + square.left), sample_scene_square_colour(1));
    EXPECT_EQ(ram.at(plane + 384 * square.top + square.left - 1), sample_scene_ground_colour(1));
    test_remove_folder(folder);
}

}  // namespace sample_scene_stream_checks
}  // namespace
