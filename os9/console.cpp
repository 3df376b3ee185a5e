#include "os9/console.h"

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/device.h"
#include "os9/path.h"
#include "os9/syscall.h"

namespace {

constexpr uint32_t kConsoleTextMax = 511;

// Console output becomes one log line per call, CRs turned into line ends.
int console_write(PathRecord&, uint32_t address, uint32_t* count, bool line) {
    char text[kConsoleTextMax + 1];
    uint32_t n = 0;
    while (n < *count && n < kConsoleTextMax) {
        uint8_t c = static_cast<uint8_t>(cpu_read8(address + n));
        text[n++] = c == 0x0D ? '\n' : static_cast<char>(c);
        if (line && c == 0x0D) break;
    }
    text[n] = 0;
    log_message(1, "[console] %s", text);
    *count = n;
    return 0;
}

// Code 0 reads the path options (all zero); nothing is ever ready to read.
int character_getstat(PathRecord&, uint32_t code) {
    if (code == 0) {
        cpu_fill_memory(cpu.a[0], 0, 128);
        return 0;
    }
    return code == 1 ? E_NotReady : E_UnkSvc;
}

int accept_setstat(PathRecord&, uint32_t) { return 0; }

DeviceEntry character_device(const char* name, uint32_t type) {
    DeviceEntry device{};
    device.name = name;
    device.path_type = type;
    device.getstat = character_getstat;
    device.setstat = accept_setstat;
    return device;
}

}  // namespace

void console_register_devices() {
    DeviceEntry console = character_device("console", kPathConsole);
    console.write = console_write;
    device_register(console);
    DeviceEntry null = character_device("null", kPathNull);
    null.prefixes[0] = "/nil";
    null.prefixes[1] = "/term";
    null.prefixes[2] = "/t1";
    device_register(null);
    DeviceEntry keyboard = character_device("keyboard", kPathKeyboard);
    keyboard.prefixes[0] = "/kb";
    device_register(keyboard);
}
