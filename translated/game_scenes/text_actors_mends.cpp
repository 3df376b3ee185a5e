// Declared changes to the text actors' command lists (the `mend` records of
// text_actors.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kGameStateCell = 0x140028;
constexpr uint32_t kActorTable = 9120, kScriptRecordSize = 76;

}  // namespace

// show_named_text_actor, at a code-1 command (D6 = the script record in use,
// before the new one). Only two script records lie before the actor table;
// a third code-1 command would make the table's header the third script
// record, and the code-3 command after it would write the script's start
// over it. The list is taken to end there: the actors made so far are set
// up, the commands from the third actor on are left out.
MendAction text_actor_third_actor() {
    const uint32_t game_state = cpu_read32(kGameStateCell);
    const uint32_t next = static_cast<uint32_t>(cpu.d[6]) + kScriptRecordSize;
    if (next + kScriptRecordSize <= game_state + kActorTable) return kMendRun;
    if (mend_first_note()) log_message(1, "text actors: a command list with more than two actors; the rest is left out");
    return kMendJump;
}

// text_actor_state_10b0e4, before the script advances (A4 = the script).
// When the current command is the list's end the script has no command of
// its own (a code-3 command right before the end): advancing would carry it
// past the end into whatever follows the list, run as commands. Such a
// script stays where it is and does nothing.
MendAction text_script_empty() {
    const uint32_t current = cpu_read32(cpu.a[4] + 4);
    if (cpu_read32(current) != 0) return kMendRun;
    if (mend_first_note()) log_message(1, "text actors: a script without commands stays at the list's end");
    return kMendJump;
}

}  // namespace mends
