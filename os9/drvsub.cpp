// The installed driver subroutine module and the nested calls of its init
// and set-status routines. The routine gets the caller's registers in the
// register area (A5) and answers by changing them there.
#include "os9/drvsub.h"

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/module_dir.h"
#include "os9/native_call.h"
#include "os9/syscall.h"


namespace {

// Installs a subroutine module and runs its routines as nested 68k calls. drvsub_install stores
// the module's address, which drvsub_call_setstat later uses to find the set-status routine. Both
// save the CPU state around the call, and only the set-status call copies register changes back to
// the caller.
uint32_t module_entry(uint32_t module) { return module + cpu_read32(module + 0x30); }

// Registers a driver routine starts with; everything else is the caller's.
void driver_registers(uint32_t path) {
    cpu.d[0] = static_cast<int32_t>(path);
    cpu.a[1] = 0;
    cpu.a[2] = kDriverStaticArea;
    cpu.a[4] = 0;
    cpu.a[5] = kDrvsubRegisterArea;
    cpu.a[6] = 0;
}

// Time spent in the nested call has to count, so the clock is the one value not put back.
void restore_but_clock(const CpuState& saved) {
    int64_t clock = cpu.clock;
    cpu = saved;
    cpu.clock = clock;
}

}  // namespace

int drvsub_install(uint32_t path) {
    char name[32];
    os9_read_name(cpu.a[0], name, sizeof name);
    ModuleDirEntry* e = module_find(name);
    if (!e) {
        log_message(1, "SetStat $5A: subroutine module '%s' not found", name);
        return 0;
    }
    native_call_state.drvsub_module = e->address;
    uint32_t entry = module_entry(e->address);
    // Words at the entry are offsets from the entry itself: the first leads to init, the second to
    // set-status. An entry at 0x10050 holding 0x0100 gives init at 0x10150.
    uint32_t init = entry + cpu_read16(entry);
    log_message(1, "driver subroutine module '%s' at %06x installed (init %06x)", name, e->address, init);
    CpuState saved = cpu;
    driver_registers(path);
    proc_call_68k(init, false);
    restore_but_clock(saved);
    return 0;
}

int drvsub_call_setstat(uint32_t path) {
    uint32_t entry = module_entry(native_call_state.drvsub_module);
    uint32_t routine = entry + cpu_read16(entry + 2);
    for (int i = 0; i < 8; i++) {
        cpu_write32(kDrvsubRegisterArea + 4 * i, static_cast<uint32_t>(cpu.d[i]));
        cpu_write32(kDrvsubRegisterArea + 0x20 + 4 * i, cpu.a[i]);
    }
    cpu_write8(kDrvsubRegisterArea + 0x40, cpu.sr_system);
    cpu_write8(kDrvsubRegisterArea + 0x41, cpu_ccr());
    CpuState saved = cpu;
    driver_registers(path);
    if (log_state.level >= 2)
        log_message(2, "drvsub setstat %x fn %x", static_cast<uint32_t>(cpu.d[1]) & 0xFFFF,
                    cpu_read16(kDrvsubRegisterArea + 8 + 2));
    proc_call_68k(routine, false);
    // Carry and D1 hold the routine's error and must be read before the restore overwrites them.
    int result = cpu.flag_c ? static_cast<int>(static_cast<uint32_t>(cpu.d[1]) & 0xFFFF) : 0;
    restore_but_clock(saved);
    for (int i = 0; i < 8; i++) cpu.d[i] = static_cast<int32_t>(cpu_read32(kDrvsubRegisterArea + 4 * i));
    // Stops at A6: the caller's stack pointer comes from the saved state, whatever the routine
    // left in the area.
    for (int i = 0; i < 7; i++) cpu.a[i] = cpu_read32(kDrvsubRegisterArea + 0x20 + 4 * i);
    return result;
}
