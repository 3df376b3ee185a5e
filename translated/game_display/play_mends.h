// Declared changes to the play library's routines (rows of the table in
// translated/mends.cpp). The game's own callers select a stream before a
// play and set up one item of a well-formed directory per play; these
// changes keep a missing stream or a damaged directory item from starting
// a play on a path read from address 0 or writing past the play structures.
#pragma once
#include <cstdint>

#include "machine/mends.h"

namespace play_mends {

// OS-9 error numbers the refusals leave in errno.
constexpr uint32_t kBadPathNumber = 201, kBadParameter = 56;

MendAction issue_without_stream();           // issue_stream_play 0x114a66
MendAction prepare_c_without_stream();       // prepare_stream_play_c 0x115d98
MendAction channel_record_out_of_bounds();   // setup_channel_record 0x115b2e
// install_stream_handlers, after each allocate_signal_codes call
// (0x1154d8, 0x1154fe, 0x115524, 0x115534, 0x115544).
MendAction signal_codes_refused(uint32_t at);
template <uint32_t kAt>
MendAction signal_codes_refused_at() { return signal_codes_refused(kAt); }
// install_stream_handlers, after each handler installation (0x115568,
// 0x115584, 0x1155a0, 0x1155bc).
MendAction handler_refused(uint32_t at);
template <uint32_t kAt>
MendAction handler_refused_at() { return handler_refused(kAt); }

}  // namespace play_mends
