// The bottom layer includes only itself.
#include "base/log.h"
