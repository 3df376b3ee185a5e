/*
 * Defines the function pointers through which the machine calls upward, each with a value that
 * holds until a higher layer assigns its own. The two trap entries start as functions that end in
 * a fatal error and the deadline work as one that returns 0, so these three can be called without
 * a test. The others start null, which stands for an absent layer.
 */
#include "machine/hooks.h"

#include "base/log.h"

namespace {

// Until a kernel registers itself, a trap has nowhere to go.
uint32_t no_kernel_trap0(uint32_t code, uint32_t next) {
    // `next` lies after the trap's opcode and code words, so a TRAP at 0x2000 arrives as 0x2004
    // and is reported as 002000.
    fatal_error("TRAP #0 (call %x) at %06x with no kernel", code, (next - 4) & 0xFFFFFF);
}
uint32_t no_kernel_user_trap(uint32_t trap, uint32_t code, uint32_t next) {
    fatal_error("TRAP #%u (function %x) at %06x with no kernel", trap, code, (next - 4) & 0xFFFFFF);
}
int no_deadline_work() { return 0; }

}  // namespace

uint32_t (*machine_trap0)(uint32_t code, uint32_t next) = no_kernel_trap0;
uint32_t (*machine_user_trap)(uint32_t trap, uint32_t code, uint32_t next) = no_kernel_user_trap;
int (*machine_deadline)() = no_deadline_work;
int (*machine_pc_hook)(uint32_t address) = nullptr;
void (*machine_return_memory)(uint32_t address, uint32_t size) = nullptr;
bool (*machine_move_storage_aside)(const std::string& path_name, std::string& from, std::string& to) = nullptr;
bool (*machine_storage_refused_by_host)(const std::string& path_name, std::string& file, std::string& why) = nullptr;
bool (*machine_hold_storage)(const std::string& path_name, const std::string& why, std::string& file) = nullptr;
bool (*machine_storage_held)(const std::string& path_name) = nullptr;
bool (*machine_storage_failure)(const std::string& path_name, std::string& file, std::string& why,
                                std::string& words) = nullptr;
void (*machine_tell_player)(const char* text) = nullptr;
