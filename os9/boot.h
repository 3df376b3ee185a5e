// Kernel start-up and the main program's process.
#pragma once
#include <cstdint>

constexpr uint32_t kMainModuleAddress = 0x100000;
// The main module lies below the memory pool.
constexpr uint32_t kMainModuleRoom = 0x40000;

// Memory pool, configuration file, system area stubs, console paths and
// the line event.
void os9_boot();
// Copies the main module to 0x100000, registers it and creates process 1.
void os9_load_main_module(const uint8_t* module, uint32_t size);
