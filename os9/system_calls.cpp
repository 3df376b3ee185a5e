// F$Time, F$SetSys and F$Mem.
#include "os9/system_calls.h"

#include <ctime>

#include "base/host.h"
#include "base/log.h"
#include "machine/cpu_state.h"
#include "os9/clock.h"
#include "os9/syscall.h"

uint32_t os9_f_time(uint32_t after) {
    if (host_state.game_time_start == 0)
        host_state.game_time_start = host_state.headless ? kOs9HeadlessEpoch : static_cast<int64_t>(std::time(nullptr));
    const int64_t seconds = host_state.game_time_start + cpu.clock / kTicksPerSecond;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A failed conversion leaves local all zero, which packs as time 0 and date 1900, month 1, day
    // 0.
    if (const std::tm* converted = std::localtime(&t)) local = *converted;
    // Each field keeps its own bits: 13:05:09 gives 0x000D0509 here, and 1 January 1996 gives
    // 0x07CC0101 in D1.
    cpu.d[0] = local.tm_hour << 16 | local.tm_min << 8 | local.tm_sec;
    cpu.d[1] = (local.tm_year + 1900) << 16 | (local.tm_mon + 1) << 8 | local.tm_mday;
    int64_t ticks = cpu.clock / kOsTick;
    cpu.d[3] = static_cast<int32_t>(ticks);
    // The high word is 100, the modulus of the low word: 12345 ticks give 0x0064002D.
    cpu.d[2] = static_cast<int32_t>(0x640000 | (ticks % 100));
    return os9_ok(after);
}

uint32_t os9_f_setsys(uint32_t after) {
    uint32_t offset = cpu.d[0] & 0xFFFF;
    // Bit 31 of D1 selects a read; offset 14 answers 100 and other offsets answer the tick count.
    if (static_cast<uint32_t>(cpu.d[1]) & 0x80000000u) {
        uint32_t value = offset == 14 ? 100 : static_cast<uint32_t>(cpu.clock / kOsTick);
        cpu.d[2] = static_cast<int32_t>(value);
        if (log_state.level >= 2) log_message(2, "F$SetSys read %x -> %u", offset, value);
    } else if (log_state.level >= 2) {
        log_message(2, "F$SetSys write %x = %x (ignored)", offset, cpu.d[2]);
    }
    return os9_ok(after);
}

// Grants nothing: the call succeeds with D0 and A1 set to zero.
uint32_t os9_f_mem(uint32_t after) {
    cpu.d[0] = 0;
    cpu.a[1] = 0;
    return os9_ok(after);
}
