#include "translated/game_main/pending_call.h"

#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace mends {
namespace {

constexpr uint32_t kPendingRoutine = 0x6a54, kPendingArgument = 0x6a50;  // below A6

}  // namespace

bool pending_call_keep(uint32_t routine, uint32_t argument) {
    if (cpu_read32(cpu.a[6] - kPendingRoutine) != 0) return false;
    cpu_write32(cpu.a[6] - kPendingRoutine, routine);
    cpu_write32(cpu.a[6] - kPendingArgument, argument);
    return true;
}

}  // namespace mends
