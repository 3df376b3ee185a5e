// A device on the kernel.
#include "os9/path.h"
