#include "update/update.h"

// The native build is the headless test build: it never checks for updates.
int update_check_and_install(const char*, const UpdateSettings&) { return 0; }
