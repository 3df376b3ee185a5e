#include "translated/game_scenes/saved_game_store_failure.h"

#include "base/log.h"
#include "base/message_line.h"
#include "machine/cpu_state.h"
#include "machine/hooks.h"
#include "machine/memory.h"

namespace {

constexpr uint32_t kErrno = 0x7ff4;             // below A6
constexpr uint32_t kPathNotFound = 216;         // OS-9's E$PNNF
constexpr uint32_t kEndOfFile = 211;            // E$EOF: the header's read found the file short
constexpr uint32_t kOs9Errors = 256;            // below: the system's; above: the game's libraries'
constexpr uint32_t kNameSize = 16;

uint32_t store_error() { return cpu_read32(cpu.a[6] - kErrno); }

// The device noted nothing, so the host let it have the file: the store is
// gone, or the system refused the open (no path free, no memory), or the
// game refused what it read (another signature, a header cut short, a check
// word that does not match, which leaves the error as it was).
const char* game_error_words(uint32_t error) {
    if (error == kPathNotFound) return kSavesStoreMissing;
    if (error != 0 && error < kOs9Errors && error != kEndOfFile) return kSavesOpenFailed;
    return kSavesStoreDamaged;
}

}  // namespace

std::string saved_game_store_module_text(uint32_t at) {
    std::string text;
    for (uint32_t i = 0; i < kNameSize; i++) {
        const char c = static_cast<char>(cpu_read8(at + i));
        if (c == 0) break;
        text += c;
    }
    return text;
}

StoreFailure saved_game_store_failure(uint32_t store_name) {
    StoreFailure failure;
    const std::string name = saved_game_store_module_text(store_name);
    failure.held = machine_storage_held && machine_storage_held(name);
    if (machine_storage_failure && machine_storage_failure(name, failure.file, failure.why, failure.words))
        return failure;
    failure.file = name;
    failure.why = "error " + std::to_string(store_error());
    failure.words = game_error_words(store_error());
    return failure;
}

void saved_game_store_tell_not_saved(const StoreFailure& failure) {
    const std::string text = failure.held ? std::string(kMessageSavesOff) : message_not_saved(failure.words.c_str());
    if (machine_tell_player)
        machine_tell_player(text.c_str());
    else
        log_message(1, "%s", text.c_str());
}

void saved_game_store_save_failed(uint32_t store_name) {
    const StoreFailure failure = saved_game_store_failure(store_name);
    log_message(1, "saved games: the game was not saved in %s: %s", failure.file.c_str(), failure.why.c_str());
    saved_game_store_tell_not_saved(failure);
}
