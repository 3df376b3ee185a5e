// Declared changes to the script interpreter (the `mend` records of
// scripts.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

// The progress record is 2048 bytes: word operand a lies inside it, but a
// name field at word a reaches byte 2a + 5.
constexpr uint32_t kProgressBytes = 2048;
constexpr uint32_t kNameFieldEnd = 5;

// run_script_list keeps its list at the top of its frame (-32(A5)); the
// list's clause count is its long +8.
uint32_t list_clause_count() { return cpu_read32(cpu_read32(cpu.a[5] - 32) + 8); }

// run_script_list reads the then-clause (i + 1) or the else-clause (i + 2)
// of the triple at D4 = i without comparing the index with the count: a
// count that is not a multiple of three makes it take a long past the
// clause array as a clause. A clause that is not there runs nothing, and
// the triple is done (D4 = i + 3, the loop test).
MendAction missing_clause(uint32_t offset, const char* which) {
    const uint32_t count = list_clause_count();
    const uint32_t index = static_cast<uint32_t>(cpu.d[4]) + offset;
    if (index < count) return kMendRun;
    if (mend_first_note())
        log_message(1, "script list of %u clauses has no %s-clause %u: nothing runs; further ones are not logged",
                    count, which, index);
    cpu.d[4] = static_cast<int32_t>(static_cast<uint32_t>(cpu.d[4]) + 3);
    return kMendJump;
}

}  // namespace

MendAction script_then_clause_missing() { return missing_clause(1, "then"); }
MendAction script_else_clause_missing() { return missing_clause(2, "else"); }

// run_script_command's scene-change handler (D5 = operand a) passes the name
// field at word a; request_scene_change writes 0 into byte 5 of the field
// and the scene change reads the name up to there, past the progress record
// for a = 1022 and 1023. Such a field counts as an empty name: nothing is
// posted and the handler's follow-up is skipped, as for any empty name.
MendAction script_name_field_outside() {
    const uint32_t a = static_cast<uint32_t>(cpu.d[5]);
    if (2 * a + kNameFieldEnd < kProgressBytes) return kMendRun;
    if (mend_first_note())
        log_message(1, "script scene change: the name field at word %u runs past the progress record; "
                    "nothing posted, further ones are not logged", a);
    return kMendJump;  // the command's exit
}

}  // namespace mends
