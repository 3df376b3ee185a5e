// End-to-end runs of the sample disc whose start-up code gives way to a
// driver: 68k source assembled at the end of the main module (outside the
// translated range, so it runs on the interpreter in both modes), with the
// process entry jumping to it. The driver calls the routines under test at
// their entries and ends the run with its own status.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sample/sample_disc.h"

// Copies the stand-in modules into "<folder>/modules", grows the sample
// module there by the driver and writes "<folder>/<base>.bin" and ".cue"
// from `description`. The driver starts as the game's start-up would go on
// to its main routine: with the stack limits set, against which the stack
// check of the game's prologues measures. The driver may use the macros
// `OS9 code` (a system call), `CHECK step` (unless Z is set, D1 := step and on to the driver's
// own `failed`, which ends the run), `START_DEFERRED_CALLS first` (the
// queue as the game's main routine configures it, its loop started on
// `first`) and `COPY_FILE from, to, buffer` (a file of up to 256 bytes
// copied, D6 and D7 used). A line `.include "name.inc"` takes the shared
// driver source sample/drivers/name.inc (the start-up steps, plane A's
// display set-up, a stream play into memory). False, with the assembler's
// message in `error`, when the driver does not assemble.
// The game's routines run as they are. The program module and the stand-in
// modules come from `modules_folder` (the built sample's by default).
bool sample_write_driver_disc(const SampleDiscDescription& description, const std::string& driver_source,
                              const std::string& folder, const std::string& base, std::string& error,
                              const std::string& modules_folder = "");

struct SampleRun {
    int status;
    std::string log;     // the run's saves/recomp.log
    std::string output;  // what it wrote to standard output and error
};

// Plays "<folder>/<base>.cue" headless for `frames` frames, translated
// ([0], in "<folder>/translated") and with --interp ([1], in
// "<folder>/interpreted"), the dumps packed (--pack-dumps: read them with
// sample/sample_dumps.h); `extra_arguments` go just before the cue.
// `program` is the one started (a copy in each folder): the test program's
// own kind of the program when empty; `launcher`, when given, starts it (a
// command and its arguments, before the program's path). A later run in the
// same folder goes on with the saves that the earlier one left.
std::array<SampleRun, 2> sample_run_both_modes(const std::string& folder, const std::string& base, int frames,
                                               const std::vector<std::string>& extra_arguments = {},
                                               const std::string& program = "",
                                               const std::vector<std::string>& launcher = {});

// The saves folder of one mode's run in `folder`.
std::string sample_run_saves(const std::string& folder, bool interpreted);

// The log from the main module's load on, without the module map's lines:
// what translated and interpreted runs must log alike.
std::vector<std::string> sample_machine_lines(const std::string& log);

// Compares the dumps and files of both runs' saves whose names start with
// `prefix` (frames, RAM dumps, the store): each of the translated run's must
// exist in the interpreted run's and hold the same bytes; a gtest failure
// otherwise, naming how many differ and where the first one first differs
// (its field, and a frame's pixel or a memory dump's 68k address). Returns
// how many the translated run left.
int sample_compare_saves(const std::string& folder, const std::string& prefix);

// What a frame shows for a colour table entry `rgb` (0xRRGGBB) of a plane
// at `weight` (0-63): each channel v at (v - 16) x weight / 63 over the
// black level, held to 0-239 and stretched to 0-255.
uint32_t sample_shown_colour(uint32_t rgb, int weight = 63);

// A big-endian long and a signed word of a RAM dump at a 68k address; 0
// past the dump's end.
uint32_t sample_ram32(const std::vector<uint8_t>& ram, size_t address);
int sample_ram16(const std::vector<uint8_t>& ram, size_t address);

// The weight (63 down to 0) at which the middle of the frame dump `path`
// (plane pixel (200, 120)) shows the colour-table entry `rgb`, or -1.
int sample_frame_weight(const std::string& path, uint32_t rgb);
