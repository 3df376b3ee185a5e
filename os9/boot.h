// Kernel start-up and the main program's process.
#pragma once
#include <cstdint>

constexpr uint32_t kMainModuleAddress = 0x100000;
// The main module lies below the memory pool.
constexpr uint32_t kMainModuleRoom = 0x40000;

// Every table and counter of the kernel back to its state at start: the
// timers, processes, events, alarms, memory pool, module directory, paths,
// nested calls and driver subroutine module, and the system-call log.
void kernel_reset();

// The kernel's start: all of it reset, then the memory pool, configuration
// file, system area stubs, console paths and the line event.
void os9_boot();
// Copies the main module to 0x100000, registers it and creates process 1.
void os9_load_main_module(const uint8_t* module, uint32_t size);
