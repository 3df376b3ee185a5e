// The game's stream directory as the disc holds it, checked once at
// start-up: a directory whose entry tree names none of the entries the game
// looks up leaves every stream without items, and the game then waits for a
// play that never starts. The log says so instead of staying silent.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The module strings the check reads: the directory file's name and the
// names of the entries the game looks up in it.
constexpr uint32_t kStreamDirectoryNameAddress = 0x1098b6;
constexpr uint32_t kStreamEntryNameAddresses[] = {0x1156f0, 0x1156f2, 0x1156f4, 0x1156f6, 0x1156f8, 0x1156fa};

// What is wrong with a stream directory file's bytes for those names: "" when
// its root group names at least one of them; otherwise why not. Every offset
// is checked against the file, so any bytes are safe.
std::string stream_directory_fault(const std::vector<uint8_t>& file, const std::vector<std::string>& names);

// Reads the names from the loaded module and the file from the disc and logs
// one line when the directory names none of the entries. Does nothing when
// the module's string does not name a disc file (a module not this game's).
void front_check_stream_directory();
