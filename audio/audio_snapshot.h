// The audio processor's part of a snapshot: the sound maps, both outputs, the
// decoder histories, the mixer clock and attenuation, the disc ring and the
// block not yet handed to the host. Loading fills a scratch copy and refuses
// any value the mixer could not run with (an id, index or count out of its
// range, a step or phase that is not a plain number in its range), so that a
// crafted snapshot can neither crash nor stall the mixer;
// audio_state_commit then puts the copy in place.
#pragma once
#include <cstdint>

#include "base/snapshot_stream.h"

void audio_state_transfer(SnapshotStream& stream);
// After a load: the mixer clock is never ahead of the loaded emulated clock
// and at most a second behind it.
void audio_state_check_times(SnapshotStream& stream, int64_t clock);
void audio_state_commit();
