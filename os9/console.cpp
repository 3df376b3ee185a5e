#include "os9/console.h"

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/device.h"
#include "os9/path.h"
#include "os9/syscall.h"

namespace {

constexpr uint32_t kConsoleTextMax = 511;

// Console output becomes log lines: one per line of text, a CR ending a
// line (the log adds its own line end, so the CR is not written); text after
// the last CR is a line of its own.
int console_write(PathRecord&, uint32_t address, uint32_t* count, bool line) {
    char text[kConsoleTextMax + 1];
    uint32_t n = 0, start = 0;
    while (n < *count && n < kConsoleTextMax) {
        uint8_t c = static_cast<uint8_t>(cpu_read8(address + n));
        text[n++] = c == 0x0D ? 0 : static_cast<char>(c);
        if (c != 0x0D) continue;
        log_message(1, "[console] %s", text + start);
        start = n;
        if (line) break;
    }
    text[n] = 0;
    if (start < n) log_message(1, "[console] %s", text + start);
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

}  // namespace

void console_register_devices() {
    device_register({.name = "console",
                     .path_type = kPathConsole,
                     .write = console_write,
                     .getstat = character_getstat,
                     .setstat = accept_setstat});
    device_register({.name = "null",
                     .path_type = kPathNull,
                     .prefixes = {"/nil", "/term", "/t1"},
                     .getstat = character_getstat,
                     .setstat = accept_setstat});
    device_register({.name = "keyboard",
                     .path_type = kPathKeyboard,
                     .prefixes = {"/kb"},
                     .getstat = character_getstat,
                     .setstat = accept_setstat});
}
