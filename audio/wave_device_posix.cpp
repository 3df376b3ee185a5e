// The native build has no sound device: runs are silent and only the
// --wav recording receives the sound.
#include "audio/wave_out.h"

const WaveDevice wave_host_device = {nullptr, nullptr, nullptr, nullptr};
