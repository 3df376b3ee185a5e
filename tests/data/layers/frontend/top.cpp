// The top may use everything below it and its peers.
#include "disc/image.h"
#include "machine/cpu_state.h"
#include "update/update.h"
