// Declared changes to the item screen's reveal (the `mend` records of
// item_screen_reveal.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

// After the lookup of a box table's count entry (D0 = the entry, 0 when the
// played tree lacks it). The game takes the long at entry + 8 as the count
// even for no entry, so the long at 68k address 8 (an exception vector)
// becomes the number of records to prepare, and the preparation writes
// that many 122- or 30-byte records over whatever follows the table. A
// missing entry is taken as not found: the table is neither prepared nor
// chained to the input object. The stack and A2 are left as the skipped
// code leaves them at the jump's label (A2 the entry, the record size the
// label's block removes still stacked).
MendAction unless_count_missing(const char* which) {
    if (cpu.d[0] != 0) return kMendRun;
    if (mend_first_note()) log_message(1, "item screen: no count entry for the %s boxes, the table is not bound", which);
    cpu.a[2] = 0;
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], 0);
    return kMendJump;
}

}  // namespace

MendAction item_buttons_count_missing() { return unless_count_missing("122-byte"); }

MendAction item_areas_count_missing() { return unless_count_missing("30-byte"); }

}  // namespace mends
