// Stand-ins for the timer service's tests: object routines outside the
// module that log their arguments (and some that unlink, retire or free
// their own record, or change their handler), and, at their addresses in
// the module, the service's callees of other units: the deferred-call post,
// coloured memory, signal codes and group handlers. The module map makes
// those run on the interpreter in translated runs too, as an untranslated
// routine of the module does.
#pragma once
#include <cstdint>
#include <string>

namespace gamelib_standins {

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
constexpr uint32_t kPostLogCell = 0x31F08;    // the end of the post log: {tag, routine, argument}
constexpr uint32_t kAllocNextCell = 0x31F0C;  // the next block handed out (0: every request refused)
constexpr uint32_t kAllocLeftCell = 0x31F10;  // requests granted before the next refusal
constexpr uint32_t kSignalCodeCell = 0x31F14; // allocate_signal_codes answers this long
constexpr uint32_t kHandlerArgs = 0x31F20;    // set_signal_group_handler's code, routine, argument, flag
constexpr uint32_t kObjectLog = 0x32000, kPostLog = 0x33000;

// Assembles every stand-in into memory and applies a module map that keeps
// all translated routines but the stand-ins' and interprets the stand-ins.
bool standins_install(std::string& error);
// Only the object routines outside the module, every routine of the module
// as it is.
bool object_routines_install(std::string& error);
// Empty logs, two memory requests granted from 0x16000, signal code 0x0123.
void standins_reset_logs();
void standin_memory(uint32_t next, uint32_t granted);

}  // namespace gamelib_standins
