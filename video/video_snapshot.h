// The video device's part of a snapshot: the control tables with their
// instructions, the active FCTs, the line signal, the display registers, the
// cursor and the pointer. Loading fills a scratch copy and refuses table
// sizes, flags and register values out of their range (and sizes the payload
// cannot hold, before any table is made for them); video_state_commit then
// puts the copy in place.
#pragma once
#include "base/snapshot_stream.h"

void video_state_transfer(SnapshotStream& stream);
void video_state_commit();
