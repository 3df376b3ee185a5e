// A scene's main record longer than the buffers its play fills, on the
// sample disc: a small driver takes the place of the game's start-up code,
// runs the start-up steps, names the longer record ("scenx") in place of the
// scene's own and posts start_disc_play_for_scene as the choice screen does.
// The record carries 20 sectors of sound for the 41472-byte effect bank
// (18 sectors) and 18 sectors of data for the 32768-byte buffer at
// GameState+5084 (16 sectors), whose entries declare 46080 and 36864 bytes.
// Nothing of the record lands after either buffer (the blocks that follow
// them, other buffers of the game's, hold none of the record's sound or
// data sectors that do not fit): the sound's two last sectors are dropped,
// and the data's go on into the list's next buffer, whose one sector the
// first of them fills, so that the data list overruns and the play ends in
// an error; each buffer holds the record's bytes up to its end. The driver
// checks where the play's error would stop the sound (its own routine in
// the play library's error slot) or at the record's end (its handler posted
// by play control), in place of the scene's rebuilding.
// Alike translated and with --interp, in log and memory.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_scene_record_bounds_checks {

namespace fs = std::filesystem;

const char* const kDriver = R"(
        .equ    GAME_STATE, 0x140028
        .equ    post_deferred_call, 0x11a7bc
        .include "startup_steps.inc"
        .equ    start_disc_play_for_scene, 0x1089d4
        .equ    RECORD_NAME, 0x108ccb
        .equ    SOUND_ROOM, 41472
        .equ    DATA_ROOM, 32768

driver:
        START_DEFERRED_CALLS steps     | the queue as the game's main routine sets it
failed:
        OS9     0x06

steps:
        STARTUP_STEPS
        move.l  #record_played,0x1411d8 | the play's error: where the driver checks
        move.b  #'x',RECORD_NAME+4      | the longer record
        clr.l   -(a7)                   | as the choice screen posts it
        move.l  #start_disc_play_for_scene,d1
        moveq   #0,d0
        jsr     post_deferred_call
        clr.l   (a7)                    | then the record's end is the driver's
        move.l  #watch_the_end,d1
        moveq   #0,d0
        jsr     post_deferred_call
        addq.l  #4,a7
        moveq   #0,d0
        rts

watch_the_end:
        movea.l GAME_STATE,a0
        move.l  #record_played,6396(a0)
        rts

| At the record's end or its play's error: none of the sectors that do not
| fit after their buffers, each buffer's last long the record's.
record_played:
        movea.l GAME_STATE,a2
        movea.l 6954(a2),a0             | 1: no sound after the effect bank
        adda.l  #SOUND_ROOM,a0
        cmpi.l  #SOUND_PAST,(a0)
        seq     d0
        cmpi.l  #SOUND_PAST2,2304(a0)
        seq     d1
        or.b    d1,d0
        tst.b   d0
        CHECK   1
        movea.l 5084(a2),a0             | 2: no data after the data buffer
        adda.l  #DATA_ROOM,a0
        cmpi.l  #DATA_NEXT,(a0)
        seq     d0
        cmpi.l  #DATA_PAST2,2048(a0)
        seq     d1
        or.b    d1,d0
        tst.b   d0
        CHECK   2
        movea.l 6954(a2),a0             | 3: the effect bank full to its end
        adda.l  #SOUND_ROOM-4,a0
        cmpi.l  #SOUND_LAST,(a0)
        CHECK   3
        movea.l 5084(a2),a0             | 4: the data buffer full to its end
        adda.l  #DATA_ROOM-4,a0
        cmpi.l  #DATA_LAST,(a0)
        CHECK   4
        movea.l 6974(a2),a0             | 5: the data's last two sectors in the next buffer
        cmpi.l  #DATA_NEXT,(a0)
        CHECK   5
        lea     done,a0
        moveq   #2,d0
        moveq   #100,d1
        OS9     0x8c
        moveq   #0,d1
        OS9     0x06

done:   .ascii  "scene record: its sound and data kept within their buffers\r"
        .even
)";

// The seeded bytes of the description's pattern:SEED, `size` of them (as
// the sample disc's generator makes them).
std::vector<uint8_t> pattern(int seed, size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 0x9E3779B9u * static_cast<uint32_t>(seed + 1);
    for (uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

uint32_t long_at(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes.at(at)) << 24 | static_cast<uint32_t>(bytes.at(at + 1)) << 16 |
           static_cast<uint32_t>(bytes.at(at + 2)) << 8 | bytes.at(at + 3);
}

std::string driver_source() {
    const std::vector<uint8_t> sound = pattern(15, 20 * 2304), data = pattern(16, 19 * 2048);
    const auto equ = [](const char* name, uint32_t value) {
        return std::string("        .equ    ") + name + ", " + std::to_string(value) + "\n";
    };
    return equ("SOUND_PAST", long_at(sound, 41472)) + equ("SOUND_PAST2", long_at(sound, 41472 + 2304)) +
           equ("SOUND_LAST", long_at(sound, 41472 - 4)) + equ("DATA_LAST", long_at(data, 32768 - 4)) +
           equ("DATA_NEXT", long_at(data, 32768)) + equ("DATA_PAST2", long_at(data, 32768 + 2048)) + kDriver;
}

TEST(SampleSceneRecordBounds, ALongerRecordStaysWithinTheSceneBuffersAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver_source(),
                                         folder, "bounds", error))
        << error;
    const std::array<SampleRun, 2> runs = sample_run_both_modes(folder, "bounds", 300, {"--ramdump", "2"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] scene record: its sound and data kept within their buffers"), std::string::npos)
            << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 2);
    test_remove_folder(folder);
}

}  // namespace sample_scene_record_bounds_checks
}  // namespace
