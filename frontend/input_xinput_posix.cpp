// The native build has no pad.
#include "frontend/input.h"

void input_poll_xinput(PointerInput&) {}
