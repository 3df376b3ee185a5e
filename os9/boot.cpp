// Boot of the emulated kernel and the placing of the game's main program.
#include "os9/boot.h"

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "os9/alarm.h"
#include "os9/clock.h"
#include "os9/event.h"
#include "os9/memory_pool.h"
#include "os9/module_dir.h"
#include "os9/native_call.h"
#include "os9/nvr.h"
#include "os9/path.h"
#include "os9/process.h"
#include "os9/syscall.h"
#include "os9/trap.h"

static void write_system_area() {
    // The return address of nested native calls: TRAP #0, F$NatRet.
    cpu_write16(kNatRetStub, 0x4E40);
    cpu_write16(kNatRetStub + 2, 0x00F0);
    // Status-call stubs that driver routines reach through their static area.
    const uint16_t setstat[] = {0x4E40, 0x008E, 0x4E75};
    const uint16_t getstat[] = {0x4E40, 0x008D, 0x4E75};
    for (int i = 0; i < 3; i++) {
        cpu_write16(0xF00010 + 2 * i, setstat[i]);
        cpu_write16(0xF00018 + 2 * i, getstat[i]);
    }
    cpu_write32(0xF00146, 0xF00010);
    cpu_write32(0xF0014A, 0xF00018);
}

void kernel_reset() {
    clock_reset();
    proc_reset();
    event_reset();
    alarm_reset();
    mem_pool_reset();
    module_reset();
    path_reset();
    native_call_reset();
    os9_syscall_reset();
}

void os9_boot() {
    os9_install_machine_hooks();
    kernel_reset();
    nvr_start_run();
    write_system_area();
    event_state.line_event_index = event_create("line_event", 0, 0, 0);
}

void os9_load_main_module(const uint8_t* module, uint32_t size) {
    // Anything larger would run into the data area at the start of the pool.
    if (size > kMainModuleRoom)
        fatal_error("main module is %u bytes; only %u fit at %06x below the memory pool", size, kMainModuleRoom,
                    kMainModuleAddress);
    cpu_copy_to_memory(kMainModuleAddress, module, size);
    if (!module_register_block(kMainModuleAddress, size)) fatal_error("main program is not an OS-9 module");
    ProcessDescriptor* p = proc_alloc(0, 128);
    if (!p) fatal_error("no process slot for the main program");
    uint32_t entry = proc_setup_memory(p, kMainModuleAddress, 0, 0, 0, 3);
    dispatch_state.expected_a6 = p->data_start + 0x8000;
    log_message(1, "main module at %06x, data %06x, jump table reg a%d=%06x, entry %06x", kMainModuleAddress,
                p->data_start, 6, dispatch_state.expected_a6, entry);
}
