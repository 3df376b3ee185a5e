// The saved-game store's creation (create_store_file) for the tests of the
// store's callers: as the routine does it, through the library's string,
// packing, name-check and path-call routines, placed at its address and
// run on the interpreter, in translated runs too.
#pragma once
#include <cstdint>
#include <string>

namespace saved_game_store_standins {

constexpr uint32_t kCreateStoreFile = 0x10b892;

// Its source, for a driver that stands in for it too.
extern const char* const kCreateSource;

// False with the reason when it cannot be assembled here.
bool place(std::string& error);

}  // namespace saved_game_store_standins
