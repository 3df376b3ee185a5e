/*
 * Replaces the memory and directory-stream routines with short 68k code that answers from fixed
 * cells in emulated memory. put_entries() builds a linked list, and the code at 0x11bb2c returns
 * its head in D0 and stores that entry's link as the new head, until the head is 0.
 */
#include "tests/translated/signed_files_standins.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "harness/m68k_assemble.h"
#include "tests/translated/standin_routines.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"

namespace signed_files_standins {

bool place(std::string& error) {
    const StandinRoutine stand_ins[] = {
        {0x11aa4e, "        MOVE.L  0x2ff00,D0\n        RTS\n"},  // alloc_coloured_memory
        {0x11aa7a, "        RTS\n"},                          // free_coloured_memory
        {0x11bac6, "        MOVE.L  0x2ff04,D0\n        RTS\n"},  // stream_open
        {0x11bb2c,
         "        MOVE.L  0x2ff08,D0\n        BEQ.S   1f\n        MOVE.L  A0,-(A7)\n        MOVEA.L D0,A0\n"
         "        MOVE.L  (A0),0x2ff08\n        MOVEA.L (A7)+,A0\n1:      RTS\n"},  // stream_read
        {0x11bcb0, "        RTS\n"},  // stream_close
    };
    return place_standin_routines(stand_ins, error);
}

void put_entries(uint32_t at, const std::vector<std::string>& names) {
    cpu_write32(kNextEntry, names.empty() ? 0 : at);
    for (size_t i = 0; i < names.size(); i++) {
        // The name starts at +8, so with its NUL it has 56 bytes; a longer one would overlap the
        // next entry.
        const uint32_t entry = at + static_cast<uint32_t>(i) * 64;
        cpu_write32(entry, i + 1 < names.size() ? entry + 64 : 0);
        cpu_copy_to_memory(entry + 8, names[i].data(), static_cast<uint32_t>(names[i].size()));
        cpu_write8(entry + 8 + static_cast<uint32_t>(names[i].size()), 0);
    }
}

}  // namespace signed_files_standins
