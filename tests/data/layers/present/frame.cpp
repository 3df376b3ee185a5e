// The presenter is given the picture; it does not reach into the front end.
#include "base/log.h"
#include "frontend/present.h"
