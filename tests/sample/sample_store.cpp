/*
 * Derives the new game's scripted input from the screen's box positions, and reads or rewrites the
 * store's big-endian header words in place.
 */
#include "sample/sample_store.h"

#include "sample/sample_save_screen.h"

namespace {
constexpr int kPointerStep = 6;  // pointer units a field of motion moves
}

std::string sample_new_game_script() {
    const SampleSaveBox rest = sample_save_screen_box(3), end = sample_save_screen_box(1);
    // Division drops the remainder: 100 units between centres give 16 fields, 96 units of motion.
    const int to_end = ((end.x0 + end.x1) / 2 - (rest.x0 + rest.x1) / 2) / kPointerStep;
    return "1800:1:3,1820:1:3,1840:R:" + std::to_string(to_end) + "," + std::to_string(kSampleSavePressField) + ":1:3";
}

uint32_t sample_store_data(const std::string& store) {
    return store.size() < 8 ? 0 : static_cast<uint8_t>(store[6]) << 8 | static_cast<uint8_t>(store[7]);
}

std::string sample_store_with_check_word(std::string store) {
    uint32_t sum = 0;
    for (size_t i = 8; i < store.size(); i++) sum += static_cast<uint8_t>(store[i]);
    // Needs two bytes or more; a sum of 0x12345 stores 0x23 in the low six bits here, then 0x45.
    store[0] = static_cast<char>((static_cast<uint8_t>(store[0]) & 0xC0) | ((sum >> 8) & 0x3F));
    store[1] = static_cast<char>(sum & 0xFF);
    return store;
}
