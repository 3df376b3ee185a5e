// The kernel's part of a snapshot: every table and counter of the kernel in
// one fixed order. Saving walks the live tables. Loading fills a scratch
// copy and checks every value against its bound, so that a snapshot refused
// part-way changes nothing; os9_state_commit then puts the copy in place.
#pragma once
#include <cstdint>

#include "base/snapshot_stream.h"

// Fatal when a process is current or 68k code runs for the kernel: snapshots
// are taken between scheduler slices only.
void os9_state_transfer(SnapshotStream& stream);

// After a load: whether the loaded timers agree with the loaded clock and
// deadline, so that the machine neither stalls nor has to catch up without
// end. Refuses (sets the stream's error) when they do not.
void os9_state_check_times(SnapshotStream& stream, int64_t clock, int64_t deadline);

// Puts the loaded copy in place (only after a load without error).
void os9_state_commit();
