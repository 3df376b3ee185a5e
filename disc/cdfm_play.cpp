#include "disc/cdfm.h"
#include "frontend/log.h"

CdPlayState cdfm_play;

// Sector delivery needs the kernel's signals and timer service; until they
// are linked in, a play request is refused rather than left silently idle.
int cdfm_ss_play(int slot) {
    log_message(1, "cdfm: real-time play is not available");
    return kErrorUnknownService;
}

void cdfm_ss_abort() {
    if (!cdfm_play.active) return;
    if (log_level >= 2) log_message(2, "SS_Abort");
    cdfm_play.active = 0;
}
