#include "update/update.h"

#include <string>

#include "base/host.h"
#include "frontend/settings.h"

int update_check_and_install(const char* program_folder) {
    if (host_headless) return 0;
    if (settings_ini_value("update_repo", "").empty()) return 0;
    if (settings_ini_value("check_updates", "1").rfind("0", 0) == 0) return 0;
    // The release query and the download are not in yet: nothing to install.
    return 0;
}
