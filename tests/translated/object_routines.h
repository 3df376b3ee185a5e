// The timer service tests' own object routines, outside the module: each
// logs its arguments, and some then unlink, retire or free their own record,
// or change their handler, through the module's routines. Every routine of
// the module runs as it is.
#pragma once
#include <cstdint>
#include <string>

namespace object_routines {

// Object routines and display switches.
constexpr uint32_t kLogCall = 0x31000;      // logs D0, D1 and three stacked longs
constexpr uint32_t kUnlinkSelf = 0x31100;   // logs, then list_remove(block, D0)
constexpr uint32_t kRetireMe = 0x31200;     // logs, then asks the service to retire D0
constexpr uint32_t kSwitchReady = 0x31300;  // logs, then sets the block's ready word
constexpr uint32_t kSwitchLate = 0x31380;   // logs; the ready word stays 0
constexpr uint32_t kFreeMe = 0x31400;       // logs, then free_pool_object(block, D0)
constexpr uint32_t kNextHandler = 0x31500;  // logs, then set_actor_handler(D0, kLogCall, 0)

// Cells and logs.
constexpr uint32_t kLogs = 0x31F00, kLogsEnd = 0x33400;
constexpr uint32_t kObjectLogCell = 0x31F00;  // the end of the object log
constexpr uint32_t kBlockCell = 0x31F04;      // the control block the object routines use
constexpr uint32_t kObjectLog = 0x32000;

// Assembles the routines into memory; empty logs.
bool install(std::string& error);
// Empty logs.
void reset_logs();

}  // namespace object_routines
