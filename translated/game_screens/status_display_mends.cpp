// Declared changes to the status display (the `mend` records of
// status_display.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kGameStateCell = 0x7fd8;  // below A6
constexpr uint32_t kIconCount = 7850, kIcons = 7002, kIconSize = 60, kIconRecords = 14;

uint32_t game_state() { return cpu_read32(cpu.a[6] - kGameStateCell); }

}  // namespace

// At the test of the append loop (the count is read afresh there): a
// maximum of 300 hit points or more gives more icons than the 14 records,
// and the loop would link the records that follow them (the sprite blocks'
// addresses, the emblem) as icons. The count stored at GameState+7850 is
// bounded by the records first, so the caller's result is bounded too.
MendAction icon_count_bounded() {
    const uint32_t count_at = game_state() + kIconCount;
    const int16_t count = static_cast<int16_t>(cpu_read16(count_at));
    if (count <= static_cast<int16_t>(kIconRecords)) return kMendRun;
    if (mend_first_note())
        log_message(1, "health icons: %d icons for %d hit points, shown as 14", count,
                    static_cast<int16_t>(cpu_read16(game_state() + 5106)));
    cpu_write16(count_at, kIconRecords);
    return kMendRun;
}

// Where a full icon passes its next half on (A2 the full icon, its word +38
// about to become 2): from icon 13 the half would land in the emblem's
// record, which follows the icons, and change its routines. The last icon
// is set full and the fill ends there, as it does after the last linked
// icon.
MendAction fill_stops_at_last_icon() {
    const uint32_t last = game_state() + kIcons + (kIconRecords - 1) * kIconSize;
    if (cpu.a[2] < last) return kMendRun;
    cpu_write16(cpu.a[2] + 38, 2);
    return kMendJump;  // after the fill loop
}

}  // namespace mends
