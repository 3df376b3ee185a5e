// Declared changes to the play library's routines (rows of the table in
// translated/mends.cpp). The game's own callers select a stream before a
// play and set up one item of a well-formed directory per play; these
// changes keep a missing stream or a damaged directory item from starting
// a play on a path read from address 0 or writing past the play structures.
#pragma once
#include "machine/mends.h"

namespace play_mends {

// OS-9 error numbers the refusals leave in errno.
constexpr uint32_t kBadPathNumber = 201, kBadParameter = 56;

MendAction issue_without_stream();           // issue_stream_play 0x114a66
MendAction prepare_c_without_stream();       // prepare_stream_play_c 0x115d98
MendAction channel_record_out_of_bounds();   // setup_channel_record 0x115b2e

}  // namespace play_mends
