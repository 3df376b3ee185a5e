// Includes that name no layer folder.
#include "clock.h"
#include "../frontend/options.h"
