// A table sound on sound map 1 and the music loop on sound map 2, end to
// end on the sample disc: a small driver takes the place of the game's
// start-up code, makes the GameState, the display and the audio device as
// the game does (both sound maps created), records a scene sound effect
// from an actor right of the centre (which sets the positional
// attenuation), plays entry 1 of a sound table through
// play_sound_map_entry, waits for the map's completion bit and a quarter
// second more, then starts sound map 2's loop on a music block. The
// recording must hold that entry's sectors and then the block's first
// seven sectors, looped, as the test decodes them itself, resampled to
// 44.1 kHz and weighted by the attenuation the actor's place gives;
// translated and with --interp the logs, the recordings and the memory at
// every dumped field are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "tests/audio/adpcm_reference.h"
#include "tests/audio/player_scenario.h"

namespace {
namespace sample_sound_checks {

namespace fs = std::filesystem;

constexpr uint32_t kSector = 2304;
constexpr int kSectors = 3;      // the sound data: three sectors
constexpr uint8_t kCoding = 0x45;  // selector 5: stereo, 18.9 kHz, 4-bit

const char* const kDriver = R"(
        .include "startup_steps.inc"
        .equ    play_sound_map_entry, 0x107750
        .equ    play_sound_effect, 0x1077fe
        .equ    start_music_map, 0x107916

driver:
        START_DEFERRED_CALLS steps
        bra.w   failed

steps:
        jsr     install_signal_dispatcher
        jsr     allocate_game_state
        tst.l   d0
        seq     d2
        tst.b   d2
        CHECK   1
        movea.l d0,a2
        move.l  a2,d0
        jsr     setup_display
        jsr     open_audio              | the audio path and both sound maps
        tst.l   6930(a2)
        smi     d2
        tst.b   d2
        CHECK   2
        move.l  #effects,6942(a2)       | a scene effect from the actor
        pea     actor
        moveq   #1,d0                   | the scene table's effect 1
        moveq   #1,d1
        jsr     play_sound_effect
        addq.l  #4,a7
        cmpi.l  #8+3*2304,6978(a2)      | pending: the scene bank (0) + 8 + its offset
        CHECK   3
        cmpi.b  #2,6982(a2)
        CHECK   4
        pea     5.w                     | stereo, 18.9 kHz
        pea     sounds
        moveq   #1,d0                   | entry 1: two sectors from the second
        move.l  #sound_data,d1
        jsr     play_sound_map_entry
        addq.l  #8,a7
        move.w  #199,d7                 | its end within four seconds
wait:
        btst    #0,6923(a2)
        bne.s   ended
        moveq   #2,d0                   | a field
        OS9     0x0a                    | F$Sleep
        dbra    d7,wait
        moveq   #5,d1
        bra.w   failed
ended:
        moveq   #25,d0                  | a quarter second of silence
        OS9     0x0a
        move.l  #music_block,6974(a2)   | then sound map 2's loop
        jsr     start_music_map
        moveq   #100,d0                 | a second of it: past its first pass
        OS9     0x0a
        lea     done,a0
        moveq   #2,d0
        moveq   #27,d1
        OS9     0x8c
        moveq   #0,d1
failed:
        OS9     0x06

done:   .ascii  "table sound: map 1 ended\r"
        .even
actor:  .long   actor_type              | centre 320: x 304, width 32
        .fill   40, 1, 0
        .word   304, 100
        .fill   6, 1, 0
actor_type:
        .word   24, 32
        .fill   40, 1, 0
effects:
        .long   0
        .byte   0, 1
        .long   3*2304
        .byte   0, 2
sounds: .long   0
        .word   1
        .long   2304
        .word   2
        .even
sound_data:
)";

void append_bytes(std::string& source, const std::vector<uint8_t>& data) {
    for (size_t i = 0; i < data.size(); i += 16) {
        source += "        .byte   ";
        for (size_t j = i; j < i + 16 && j < data.size(); j++) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%s0x%02x", j == i ? "" : ",", data[j]);
            source += hex;
        }
        source += "\n";
    }
}

// The driver with the sound data after it, then the music block (8 bytes
// before its sound data), as .byte rows.
std::string driver_with(const std::vector<uint8_t>& data, const std::vector<uint8_t>& music) {
    std::string source = kDriver;
    append_bytes(source, data);
    source += "music_block:\n        .long   0, 0\n";
    append_bytes(source, music);
    return source;
}

// The sectors a sound map plays, decoded from their first group on,
// resampled to 44.1 kHz by linear interpolation between the map's samples
// (the first frame before any sample), then weighted: each output the sum
// of both channels, each through its own path's attenuation in dB.
std::vector<Frame> expected_frames(const std::vector<uint8_t>& groups, double left_to_right_db,
                                   double right_to_right_db) {
    ReferenceHistory history;
    std::vector<int16_t> left, right;
    for (size_t g = 0; g + 128 <= groups.size(); g += 128)
        reference_decode_group(groups.data() + g, kCoding, history, left, right);
    const double step = reference_rate(kCoding) / 44100.0;
    const double to_right_left = std::pow(10.0, -left_to_right_db / 20.0);
    const double to_right_right = std::pow(10.0, -right_to_right_db / 20.0);
    auto clamp = [](double v) { return static_cast<int16_t>(std::clamp<int64_t>(static_cast<int64_t>(v), -32768, 32767)); };
    std::vector<Frame> frames;
    double phase = 1.0;
    int32_t previous[2] = {0, 0}, next[2] = {0, 0};
    size_t index = 0;
    for (;;) {
        bool ran_out = false;
        while (phase >= 1.0) {
            previous[0] = next[0];
            previous[1] = next[1];
            if (index >= left.size()) {
                ran_out = true;
                break;
            }
            next[0] = left[index];
            next[1] = right[index];
            index++;
            phase -= 1.0;
        }
        if (ran_out) break;
        const double l = std::trunc(previous[0] + (next[0] - previous[0]) * phase);
        const double r = std::trunc(previous[1] + (next[1] - previous[1]) * phase);
        phase += step;
        frames.push_back({clamp(l + r), clamp(l * to_right_left + r * to_right_right)});
    }
    return frames;
}

TEST(SampleSound, TableSoundThenMusicLoopAlikeInBothModes) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
    const std::string folder = test_temp_folder();
    const std::vector<uint8_t> data = reference_groups(18 * kSectors, 0x5D);
    const std::vector<uint8_t> music = reference_groups(18 * 8, 0x3A);
    std::string error;
    ASSERT_TRUE(sample_write_driver_disc(sample_read_description(sample_description_path()), driver_with(data, music),
                                         folder, "sound", error))
        << error;

    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "sound", 250, {"--ramdump", "10", "--wav", "sound.wav"});
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string& log = runs[interpreted].log;
        EXPECT_EQ(runs[interpreted].status, 0) << log;
        EXPECT_NE(log.find("[console] table sound: map 1 ended"), std::string::npos) << log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));

    const WavFile translated = read_wav((fs::path(folder) / "translated" / "sound.wav").string());
    const WavFile interpreted = read_wav((fs::path(folder) / "interpreted" / "sound.wav").string());
    ASSERT_EQ(translated.problem, "");
    ASSERT_EQ(interpreted.problem, "");
    EXPECT_EQ(first_difference(translated.frames, interpreted.frames), "");

    // Entry 1: sectors 1 and 2 of the data, its groups once and then once
    // more as the loop of count 1 repeats them, the decoder going on. The
    // actor's centre, 320, is 128 right of 192: 16 dB on the right
    // channel's own path, none elsewhere.
    std::vector<uint8_t> entry(data.begin() + kSector, data.end());
    entry.insert(entry.end(), data.begin() + kSector, data.end());
    const std::vector<Frame> want = expected_frames(entry, 0, 16);
    const Frame silence{0, 0};
    const auto first_sound = std::find_if(want.begin(), want.end(), [&](const Frame& f) { return !(f == silence); });
    const auto first_heard = std::find_if(translated.frames.begin(), translated.frames.end(),
                                          [&](const Frame& f) { return !(f == silence); });
    ASSERT_NE(first_sound, want.end());
    ASSERT_NE(first_heard, translated.frames.end()) << "the recording is silent";
    const ptrdiff_t lead = first_sound - want.begin();
    ASSERT_GE(first_heard - translated.frames.begin(), lead);
    const size_t start = static_cast<size_t>(first_heard - translated.frames.begin() - lead);
    ASSERT_GE(translated.frames.size(), start + want.size()) << "the recording ends inside the sound";
    const std::vector<Frame> heard(translated.frames.begin() + static_cast<ptrdiff_t>(start),
                                   translated.frames.begin() + static_cast<ptrdiff_t>(start + want.size()));
    EXPECT_EQ(first_difference(heard, want), "") << "from frame " << start;
    // Before it nothing played: the pending effect alone is not heard.
    EXPECT_GT(start, 0u);

    // Once the loop has played, the map has ended: silence until sound map
    // 2 loops the music block's first seven sectors (126 of its 144 groups)
    // from its +8, the decoder going on from each pass into the next.
    const size_t table_end = start + want.size();
    const auto music_heard = std::find_if(translated.frames.begin() + static_cast<ptrdiff_t>(table_end),
                                          translated.frames.end(), [&](const Frame& f) { return !(f == silence); });
    ASSERT_NE(music_heard, translated.frames.end()) << "no music after the table sound";
    std::vector<uint8_t> passes;
    for (int pass = 0; pass < 2; pass++) passes.insert(passes.end(), music.begin(), music.begin() + 126 * 128);
    const std::vector<Frame> music_want = expected_frames(passes, 0, 16);
    const auto music_sound = std::find_if(music_want.begin(), music_want.end(), [&](const Frame& f) { return !(f == silence); });
    const size_t music_start = static_cast<size_t>(music_heard - translated.frames.begin() - (music_sound - music_want.begin()));
    EXPECT_GT(music_start, table_end + 44100 / 5) << "the quarter second between them";
    const size_t one_pass = 126 * 112 * 44100 / 18900;
    ASSERT_GT(translated.frames.size(), music_start + one_pass + 4410) << "the recording ends before the loop";
    const size_t music_length = std::min(music_want.size(), translated.frames.size() - music_start);
    const std::vector<Frame> music_played(translated.frames.begin() + static_cast<ptrdiff_t>(music_start),
                                          translated.frames.begin() + static_cast<ptrdiff_t>(music_start + music_length));
    EXPECT_EQ(first_difference(music_played,
                               std::vector<Frame>(music_want.begin(), music_want.begin() + static_cast<ptrdiff_t>(music_length))),
              "")
        << "music from frame " << music_start;

    int fields = 0;
    const std::string translated_saves = sample_run_saves(folder, false);
    const std::string interpreted_saves = sample_run_saves(folder, true);
    const std::vector<std::string> interpreted_names = sample_dump_names(interpreted_saves, "ram_");
    for (const std::string& name : sample_dump_names(translated_saves, "ram_")) {
        fields++;
        ASSERT_TRUE(std::binary_search(interpreted_names.begin(), interpreted_names.end(), name)) << name;
        EXPECT_TRUE(sample_dump_read(translated_saves + "/" + name) == sample_dump_read(interpreted_saves + "/" + name))
            << name;
    }
    EXPECT_GT(fields, 2);
    test_remove_folder(folder);
}

}  // namespace sample_sound_checks
}  // namespace
