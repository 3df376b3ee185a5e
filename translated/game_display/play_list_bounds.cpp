#include "translated/game_display/play_list_bounds.h"

#include "base/log.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kListSectors = 14, kEntryBytes = 8;
// The bytes a sector of each kind carries into memory: video and audio go
// in form 2 sectors (2324 and 2304 bytes, the most either form carries),
// data in form 1 sectors of 2048, for which the game sizes its data
// buffers.
constexpr uint32_t kSectorPayload[3] = {2324, 2304, 2048};
const char* const kKindName[3] = {"video", "audio", "data"};

}  // namespace

void cut_play_list_to_entry(PlayListKind kind, uint32_t list, uint32_t entry, const char* how) {
    const uint32_t buffer = cpu_read32(entry + kEntryBytes);
    if (buffer == 0) return;
    const uint32_t sectors = cpu_read32(list + kListSectors);
    const uint32_t most = buffer / kSectorPayload[kind];
    if (sectors <= most) return;
    if (mend_first_note())
        log_message(1, "stream play: a %s list %s %u sectors for a buffer of %u bytes, cut to %u sectors; "
                       "further ones are not logged",
                    kKindName[kind], how, sectors, buffer, most);
    cpu_write32(list + kListSectors, most);
}

}  // namespace mends
