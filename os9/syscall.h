// The system-call switch and its error convention: success clears carry, an
// error sets it and puts the number in D1.w; nothing else is touched.
#pragma once
#include <cstdint>

enum Os9Error : uint32_t {
    E_NoEvent = 167,
    E_EventBusy = 168,
    E_PathFull = 200,
    E_BadPath = 201,
    E_NoRam = 207,
    E_UnkSvc = 208,
    E_EOF = 211,
    E_FileNotAccessible = 214,
    E_PathNotFound = 216,
    E_ModuleNotFound = 221,
    E_NoProcess = 224,
    E_NoChildren = 226,
    E_ProcessTableFull = 229,
    E_Read = 244,
    E_Write = 245,
    E_NotReady = 246,
    E_DeviceFull = 248,
};

struct SyscallState {
    uint8_t unimplemented_logged[256];  // call codes already reported as unimplemented
};

extern SyscallState syscall_state;

void os9_syscall_reset();

// Runs one call without the after-call work of os9_trap0.
uint32_t os9_syscall(uint32_t code, uint32_t after);

// Ends a call: success or failure, continuing after the call.
inline uint32_t os9_ok(uint32_t after);
uint32_t os9_fail(uint32_t error, uint32_t after);

// Copies a name from emulated memory up to NUL, LF, CR or space, at most
// size - 1 characters, and terminates it.
void os9_read_name(uint32_t address, char* buffer, uint32_t size);

// Moves A0 past a name: while the byte at A0 is above 0x20.
void os9_skip_name_a0();

#include "machine/cpu_state.h"
inline uint32_t os9_ok(uint32_t after) {
    cpu.flag_c = 0;
    return after;
}
