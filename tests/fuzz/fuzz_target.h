// The fuzz targets, one per kind of input that comes from outside: the disc
// image, the cue sheet, the settings files, the storage files, snapshot
// files, the emulated program and the sample game's data files. A target runs one input and returns "" when every
// property it checks held, otherwise what went wrong. The fuzz programs
// (fuzz_entry_main.cpp) run the targets under libFuzzer; the ordinary tests
// run the committed seeds and findings through the same code.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FuzzTarget {
    const char* name;
    std::string (*run)(const uint8_t* data, size_t size);
    size_t max_length;  // longer inputs are cut to this
    // Work that no input changes, done once before the first input (the
    // fuzz programs call it before the fuzzer starts timing inputs); none
    // when null.
    void (*prepare)() = nullptr;
};

extern const FuzzTarget fuzz_targets[];
extern const size_t fuzz_target_count;
// The target of that name, or none.
const FuzzTarget* fuzz_target_named(const std::string& name);

std::string fuzz_disc_image(const uint8_t* data, size_t size);
std::string fuzz_cue_sheet(const uint8_t* data, size_t size);
std::string fuzz_settings(const uint8_t* data, size_t size);
std::string fuzz_storage(const uint8_t* data, size_t size);
std::string fuzz_program(const uint8_t* data, size_t size);
std::string fuzz_snapshot(const uint8_t* data, size_t size);
std::string fuzz_sample_game(const uint8_t* data, size_t size);
// The sample game target's healthy run.
void sample_game_prepare();

// The sample disc image the sample game target damages (its .bin); when
// empty, MARROWDEEP_FUZZ_SAMPLE_DISC names it.
extern std::string fuzz_sample_disc_path;

// A snapshot file of `program` after it ran `fields` fields over the
// programs' disc (the snapshot target's seeds); empty when that failed.
std::vector<uint8_t> fuzz_snapshot_seed(const std::vector<uint8_t>& program, int fields);
