// The update check reading game.ini through the front end, which uses it.
#include "frontend/settings.h"
#include "update/update_settings.h"
