// Driver subroutine modules: one module the game installs on the video
// device, whose set-status routine then serves function codes 0x4200-0x4213
// on video and pointer paths.
#pragma once
#include <cstdint>

constexpr uint32_t kDriverStaticArea = 0xF00100;
constexpr uint32_t kDrvsubRegisterArea = 0xF00200;
constexpr uint32_t kDrvsubFirstFunction = 0x4200;
constexpr uint32_t kDrvsubLastFunction = 0x4213;


// Set-status 0x5A: module name at A0. Always succeeds.
int drvsub_install(uint32_t path);
// Runs the module's set-status routine with the caller's registers in the
// register area; 0 or the routine's error.
int drvsub_call_setstat(uint32_t path);
