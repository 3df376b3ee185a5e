// A freshly booted kernel state for each test, with fatal errors and the
// main program's exit turned into exceptions.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "base/host.h"
#include "base/log.h"
#include "frontend/hooks.h"
#include "harness/scratch_folder.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/alarm.h"
#include "os9/boot.h"
#include "os9/clock.h"
#include "os9/device.h"
#include "os9/event.h"
#include "os9/memory_pool.h"
#include "os9/module_dir.h"
#include "os9/native_call.h"
#include "os9/nvr_files.h"
#include "os9/signal.h"
#include "os9/process.h"
#include "os9/syscall.h"
#include "os9/trap.h"

struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct HostExit {
    int status;
};

inline void kernel_test_fatal(const std::string& message) { throw FatalError(message); }
inline void kernel_test_exit(int status) { throw HostExit{status}; }

struct KernelTest : ::testing::Test {
    void SetUp() override {
        cpu_memory_allocate();
        cpu_fill_memory(0, 0, kMemorySize);
        std::memset(&cpu, 0, sizeof cpu);
        log_state.fatal_handler = kernel_test_fatal;
        host_state.saves_folder = test_scratch_root().string();  // where a fatal error dumps memory
        proc_host_exit = kernel_test_exit;
        log_state.level = 1;
        kernel_reset();
        os9_install_machine_hooks();
        front_register_devices();
        device_reset_all();
        timer_init();
        event_state.line_event_index = event_create("line_event", 0, 0, 0);
    }
    // What the storage device held back in this test's run is not carried
    // into the next test's.
    void TearDown() override {
        log_reset();
        nvr_files_reset();
    }

    // A process that is running now, as inside a slice.
    ProcessDescriptor* run_as(ProcessDescriptor* p) {
        proc_set_current(p);
        return p;
    }
    ProcessDescriptor* new_running_process(uint32_t priority = 128, uint32_t parent = 0) {
        return run_as(proc_alloc(parent, priority));
    }

    // Writes a module header with the given name, entry offset and static
    // data size at `address` and registers it.
    static void make_module(uint32_t address, const char* name, uint32_t exec_offset, uint32_t data_size = 0x100,
                            uint32_t stack_size = 0x100) {
        cpu_write16(address, 0x4AFC);
        cpu_write32(address + 4, 0x200);
        cpu_write32(address + 0x0C, 0x60);
        cpu_copy_to_memory(address + 0x60, name, static_cast<uint32_t>(std::strlen(name) + 1));
        cpu_write32(address + 0x30, exec_offset);
        cpu_write32(address + 0x38, data_size);
        cpu_write32(address + 0x3C, stack_size);
        module_register_block(address, 0x200);
    }

    // A system call as a TRAP at `trap` would make it.
    static uint32_t call(uint32_t code, uint32_t trap = 0x100500) { return os9_trap0(code, trap + 4); }
    static uint32_t d1w() { return static_cast<uint32_t>(cpu.d[1]) & 0xFFFF; }
};
