// The program's version: logged at start and compared with the release
// feed's tags by the update check. Raise it to match a release's tag.
#pragma once

constexpr const char* kProgramVersion = "1.0.0";
