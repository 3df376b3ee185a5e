// Scenarios for the audio test program (tests/data/audio/audio_player.s):
// its script of commands, the disc that carries it with the sound data, and
// the recording that a run must leave, computed field by field from the
// audio device's rules with the tests' own ADPCM decoding.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "disc/disc_builder.h"

enum class PlayerOp : uint16_t {
    end = 0, wait, create, loop, out, atten, stop, release, play, fatal, report,
};

// One 32-byte command: op, a, b, c, d, e and a file name.
struct PlayerCommand {
    PlayerOp op = PlayerOp::end;
    uint16_t a = 0, b = 0, c = 0;
    uint32_t d = 0, e = 0;
    std::string name = "";
};

PlayerCommand player_wait(int fields);
PlayerCommand player_create(int slot, uint8_t coding, int groups, const std::string& file);
PlayerCommand player_loop(int slot, int first, int last, int count);
PlayerCommand player_out(int slot, int block);
PlayerCommand player_atten(uint32_t word);
PlayerCommand player_stop();
PlayerCommand player_release(int slot);
PlayerCommand player_play(const std::string& file, uint16_t audio_channels, uint32_t channels);
PlayerCommand player_fatal();
PlayerCommand player_report(int block);
PlayerCommand player_end();

struct PlayerScenario {
    std::vector<PlayerCommand> script;
    std::map<std::string, std::vector<uint8_t>> map_files;  // sound-map data, whole groups
    std::string play_file;                                  // a real-time file, when there is one
    std::vector<TestSector> play_sectors;
    uint8_t play_file_number = 1;
};

// Writes "<folder>/<base>.bin" and ".cue" with the program as "cdi_marrowdeep",
// its "script" and the scenario's files; returns the cue's path.
std::string player_write_disc(const std::string& folder, const std::string& base, const PlayerScenario& scenario);

struct Frame {
    int16_t left;
    int16_t right;
    bool operator==(const Frame&) const = default;
};

struct ExpectedRun {
    std::vector<Frame> frames;               // the whole recording
    std::vector<std::string> switch_lines;   // "SM switch to <id> at <frame>", in order
};

// What a run of `fields` fields records. The commands after a WAIT are taken
// to run at the first frame of that field: the next frame starts 91 ticks
// (instructions) into it, which leaves room for two or three short commands;
// a report prints a line and takes longer, so it comes after them.
ExpectedRun player_expected_run(const PlayerScenario& scenario, int fields);

struct WavFile {
    std::string problem;     // empty when the header is a valid 44100 Hz stereo 16-bit PCM header
    uint32_t riff_size = 0;
    uint32_t data_size = 0;
    uint64_t file_size = 0;
    std::vector<Frame> frames;  // the frames the data size covers
};
WavFile read_wav(const std::string& path);

// Index and values of the first difference, or "" when equal.
std::string first_difference(const std::vector<Frame>& actual, const std::vector<Frame>& expected);
