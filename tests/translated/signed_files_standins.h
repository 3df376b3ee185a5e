// Stand-ins for the library routines that the signed-file units call (the
// coloured-memory requests and the directory stream), placed at their
// addresses and run on the interpreter, in translated runs too: the module
// map applied here keeps every translated routine but theirs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace signed_files_standins {

// What the stand-ins answer, in emulated memory: the block that
// alloc_coloured_memory returns, the stream that stream_open returns, and
// the first of a chain of directory entries (each: +0 the next, +8 the
// name) that stream_read walks.
constexpr uint32_t kAllocResult = 0x2FF00, kStreamResult = 0x2FF04, kNextEntry = 0x2FF08;

// False with the reason when they cannot be assembled here.
bool place(std::string& error);

// Entries at `at` (64 bytes each) with these names, chained for stream_read.
void put_entries(uint32_t at, const std::vector<std::string>& names);

}  // namespace signed_files_standins
