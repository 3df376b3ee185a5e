// The bound that keeps a play's list inside the buffer its play entry lends
// it, shared by the declared changes of the stream selection (the lists
// armed before the play) and of the channel handlers (a filled list armed
// again during the play). A list's size in sectors comes from the stream's
// sector-count table, and the CD file manager fills the list's buffer until
// that many sectors are in, whatever the buffer holds; the entry's size in
// bytes (+8) says what it holds.
#pragma once
#include <cstdint>

namespace mends {

// The kinds of a channel record's lists, in the record's order.
enum PlayListKind : uint32_t { kPlayVideo = 0, kPlayAudio = 1, kPlayData = 2 };

// Cuts the sectors (+14) of `list`, armed with the buffer of `entry`, to the
// sectors that buffer holds, and says so in the log the first time the
// running change cuts one ("a video list <how> 40 sectors": `how` is "of"
// for a list armed before the play, "re-armed with" for one armed again).
// An entry that gives no size (0) says nothing of its buffer: the play
// library never reads the size, and the game's own plays leave it 0 where
// they do not need it; such a list keeps its size.
void cut_play_list_to_entry(PlayListKind kind, uint32_t list, uint32_t entry, const char* how);

}  // namespace mends
