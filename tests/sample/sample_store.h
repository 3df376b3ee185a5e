// The sample game's saved-game store in the tests: the new game that its
// start-up's saved-game screen saves, and the store file's records.
#pragma once
#include <cstdint>
#include <string>

// Fields until the new game is saved (the press on box 1, at
// kSampleSavePressField) and the screen is shown again.
constexpr int kSampleNewGameFields = 1960;
constexpr int kSampleSavePressField = 1870;
// Fields by which the start-up's saved-game screen (active from field 1700)
// has made the store, its slots empty.
constexpr int kSampleStoreMadeFields = 1700;
constexpr uint32_t kSampleRecordSize = 228;
constexpr const char* kSampleStore = "nvr_mdeep.nvri";

// The saved-game screen's input of the new game: two presses on box 3 type
// "AA", then the pointer to box 1, whose press saves the game into slot 0.
std::string sample_new_game_script();

// Where a store's records begin (its header's word at 6).
uint32_t sample_store_data(const std::string& store);
// The store with the check word its close writes: bits 13-0 the sum of
// every byte from offset 8 on, bits 15-14 as they were.
std::string sample_store_with_check_word(std::string store);
