// Declared changes to the piece groups (the `mend` records of
// piece_groups.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kSwitchTable = 0x1147b2;  // the command's operation, commands 1-6
constexpr uint32_t kNewPiece = 0x1146da;
constexpr int kPieces = 8;
constexpr uint32_t kMostCommands = 4096;     // a list without its zero long within this is damaged

// Why the list at `list` cannot be built, or nullptr. It takes the commands
// as the build takes them: up to a zero long, a command word outside 1-6
// skipped, the others through the switch table as it lies in memory.
const char* refusal(uint32_t list, int& pieces) {
    pieces = 0;
    if (list == 0) return "no command list";
    for (uint32_t n = 0;; n++) {
        if (n == kMostCommands) return "no end to the command list";
        const uint32_t at = list + 4 * n;
        if (cpu_read32(at) == 0) break;
        const uint16_t command = cpu_read16(at);
        if (command < 1 || command > 6) continue;
        const uint32_t body =
            kSwitchTable + static_cast<uint32_t>(static_cast<int16_t>(cpu_read16(kSwitchTable + 2 * (command - 1u))));
        if (body == kNewPiece) {
            if (++pieces > kPieces) return "more than eight pieces";
        } else if (pieces == 0) {
            return "a command before the first piece";
        }
    }
    // The pool's free chain (the object list at GameState+178: +32 the first
    // free object, +56 each one's link) must hold an object for every piece.
    const uint32_t objects = cpu_read32(cpu_read32(cpu.a[6] - 0x7fd8) + 178);
    int free_objects = 0;
    if (objects != 0)
        for (uint32_t o = cpu_read32(objects + 32); o != 0 && free_objects < pieces; o = cpu_read32(o + 56))
            free_objects++;
    if (free_objects < pieces) return "too few free objects in the pool";
    return nullptr;
}

}  // namespace

// build_piece_group, after the lookup of the command list (D0 the list, A2
// the group record; the group's old objects are already out of the list and
// freed). The build would act on an unset piece for a list that does not
// start with a new piece, write past the eight pieces for a ninth, read
// through address 0 for a missing list, and give pieces no object when the
// pool runs dry. Such a list is refused whole: the group is left with no
// pieces (+444 and +446 both 0) and the routine returns; logged once per run.
MendAction piece_group_refuse_bad_list() {
    int pieces = 0;
    const char* why = refusal(static_cast<uint32_t>(cpu.d[0]), pieces);
    if (why == nullptr) return kMendRun;
    if (mend_first_note())
        log_message(1, "piece group at %06x not built: %s; further refusals are not logged", cpu.a[2], why);
    cpu_write16(cpu.a[2] + 444, 0);
    cpu_write16(cpu.a[2] + 446, 0);
    return kMendJump;  // the routine's exit
}

}  // namespace mends
